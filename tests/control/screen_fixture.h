#pragma once
// The game's own persistent root with its on-screen controls, played through scripted pointer
// and key input on the 720 x 1280 headless screen, with the two-room test navigation.

#include <gtest/gtest.h>

#include "control/ai_auto_button.h"
#include "control/hero_controls.h"
#include "control/joystick.h"
#include "control/joystick_skill.h"
#include "control_fixture.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace game::testing {

// The last skill operation a scripted cast reached.
struct CastSeen {
  int count = 0;
  float keepTime = 0.0f;
  bool isAssDir = false;
};
inline CastSeen castSeen;
inline void SeeCast(UnitBace*, UnitBace*, Skill&, SkillPara& para) {
  ++castSeen.count;
  castSeen.keepTime = para.keepTime;
  castSeen.isAssDir = para.isAssDir;
}

class ScreenTest : public ControlTest {
 protected:
  void CreateRoot() override { game.CreateGameRoot(); }
  void SetUp() override {
    ControlTest::SetUp();
    castSeen = {};
    script = &game.world.Get<engine::Input>().UseSource<engine::ScriptedInput>();
    controls = HeroControls::Current();
    ASSERT_NE(controls, nullptr);
    stick = Joystick::Instance();
    ASSERT_NE(stick, nullptr);
    // The player plays by hand unless a test hands the hero to the AI.
    players->attackAuto = players->battleAuto = players->allAuto = false;
  }

  // A skill of `spell` in `slot` whose operation SeeCast records.
  static SkillRef ButtonSkill(SkillAni slot, SpellType spell, float coolTime = 2.0f,
                              float keepTime = 0.0f, int cost = 0) {
    SkillRef s = MakeSkill(SkillName::斬撃, slot, 3.0f, cost, coolTime);
    s->spell = spell;
    s->keepTime = keepTime;
    s->skill = SkillOperation::Of(&SeeCast);
    return s;
  }

  // A hero at (5, 0, 5) given `skills`, assigned (its controls shown and bound) and then,
  // since the assignment draws an item skill, given `item` and rebound.
  UnitBace& Hero(const SkillUnit& skills, const SkillRef& item = nullptr,
                 const char* kind = "RookieNight") {
    UnitBace& hero = Unit(kind, nullptr, {5, 0, 5});
    hero.skills = skills;
    players->SetHero(&hero);
    hero.skills.item = item;
    controls->ShowHeroControls(true);
    return hero;
  }

  JoystickSkill& Button(int n) { return *stick->Button(n); }
  static glm::vec2 Centre(const engine::GameObject& object) {
    return object.GetComponent<engine::RectTransform>()->ScreenRect().Center();
  }
  glm::vec2 ButtonAt(int n) { return Centre(Button(n).Object()); }
  glm::vec2 ToggleAt(const char* name) {
    return Centre(controls->buttonAuto.Get()->Trans().Find(name)->Object());
  }
  // Unscaled seconds from now, the clock scripted input runs on.
  double In(double seconds) { return game.world.Time().UnscaledNow() + seconds; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.world.Frame(0.02f);
  }
  static bool Shown(const engine::Ref<engine::Image>& image) { return image && image->Enabled(); }

  engine::ScriptedInput* script = nullptr;
  HeroControls* controls = nullptr;
  Joystick* stick = nullptr;
};

}  // namespace game::testing
