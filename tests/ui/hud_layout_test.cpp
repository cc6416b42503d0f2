// The HUD's layout at the screen shapes the game supports, read from the live canvases: in a run,
// with the hero's controls, a full rune bar, the tip line, the room banner and the rune pop-up
// all showing, no two touchable controls overlap and nothing else the HUD draws lies over a
// control. The option screen, open, is checked on its own (its backdrop takes every touch).

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "control/joystick.h"
#include "control/joystick_skill.h"
#include "core/quest_state.h"
#include "hud_fixture.h"
#include "platform/camera/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "runes/rune_manager.h"
#include "runes/rune_modal.h"
#include "runes/rune_view_in_battle.h"
#include "runes/rune_views.h"

namespace game::testing {
namespace {

struct RunQuest : QuestState {};

// One drawn graphic: where it is, whether it shows and takes touches, and the control it is
// part of (the nearest object up the tree that is a control, else its own object).
struct Piece {
  std::string path;
  engine::UiRect rect;
  bool visible = false;
  bool touch = false;
  const engine::GameObject* object = nullptr;
  const engine::GameObject* control = nullptr;
};

bool IsControl(const engine::GameObject& o) {
  return o.GetComponent<engine::Selectable>() || o.GetComponent<JoystickSkill>() ||
         o.GetComponent<Joystick>();
}

const engine::GameObject* ControlOf(const engine::GameObject& object) {
  for (const engine::Transform* t = &object.Trans(); t; t = t->Parent()) {
    if (IsControl(t->Object())) return &t->Object();
  }
  return &object;
}

bool IsUnder(const engine::GameObject& object, const engine::GameObject& ancestor) {
  for (const engine::Transform* t = &object.Trans(); t; t = t->Parent()) {
    if (&t->Object() == &ancestor) return true;
  }
  return false;
}

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.Name();
  for (const engine::Transform* t = object.Trans().Parent(); t; t = t->Parent()) {
    path = t->Object().Name() + "/" + path;
  }
  return path;
}

// Bars and floating texts follow the units; they are not part of the layout.
bool FollowsAUnit(const engine::GameObject& object) {
  for (const engine::Transform* t = &object.Trans(); t; t = t->Parent()) {
    const engine::GameObject& o = t->Object();
    if (o.GetComponent<NpcBarBase>() || o.GetComponent<TextDamage>()) return true;
  }
  return false;
}

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  const glm::vec2 low = glm::max(a.min, b.min);
  const glm::vec2 high = glm::min(a.Max(), b.Max());
  return high.x - low.x > 0.5f && high.y - low.y > 0.5f;
}

struct Shape {
  const char* name;
  int width, height;
};
constexpr Shape kShapes[] = {{"9:16", 1080, 1920}, {"9:19.5", 1080, 2340}, {"9:21", 1080, 2520},
                             {"3:4", 1536, 2048},  {"16:9", 1920, 1080},   {"19.5:9", 2340, 1080},
                             {"4:3", 2048, 1536}};

class HudLayoutTest : public HudTest {
 protected:
  void CreateRoot() override { game.CreateGameRoot(); }

  // Every drawn graphic of the interface (under `only`, when given), back to front.
  std::vector<Piece> Pieces(const engine::GameObject* only = nullptr) {
    std::vector<Piece> pieces;
    game.world.Get<engine::UiSystem>().ForEachGraphic(
        [&](engine::Graphic& graphic, const engine::UiWalkState& state) {
          const engine::GameObject& object = graphic.Object();
          if (FollowsAUnit(object) || (only && !IsUnder(object, *only))) return;
          Piece p;
          p.path = PathOf(object);
          p.rect = state.frame.ScreenRect();
          p.visible = graphic.color.a * state.group.alpha > 0.01f;
          p.touch = graphic.raycastTarget && state.group.blocksRaycasts;
          p.object = &object;
          p.control = ControlOf(object);
          pieces.push_back(p);
        });
    return pieces;
  }

  // No two controls share a touch, and nothing drawn of another element lies over a control.
  // Each fault is named once per pair of elements.
  static void ExpectNoOverlap(const std::vector<Piece>& pieces) {
    std::set<std::string> faults;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const Piece& a = pieces[i];
      if (!a.touch) continue;
      for (size_t j = 0; j < pieces.size(); ++j) {
        const Piece& b = pieces[j];
        if (i == j || b.control == a.control || IsUnder(*a.control, *b.control) ||
            IsUnder(*b.object, *a.control) || !Overlap(a.rect, b.rect)) {
          continue;  // apart, or one control's own parts, or a control inside another's panel
        }
        if (b.touch) {
          std::string first = PathOf(*a.control), second = PathOf(*b.control);
          if (second < first) std::swap(first, second);
          faults.insert("touchable controls overlap: " + first + " and " + second);
        } else if (a.visible && b.visible) {
          faults.insert(PathOf(*b.control) + " lies over the control " + PathOf(*a.control));
        }
      }
    }
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
  }

  // The HUD of a fight in a run: hero and controls, every rune slot held, tips, banner and pop-up.
  void ShowEverything() {
    game.world.CreateObject("Quest").AddComponent<RunQuest>();
    Hero();
    RuneManager* runes = RuneManager::Instance();
    ASSERT_NE(runes, nullptr);
    RuneInBattlePosManger* bar = ui->runeModal->runeInBattlePosManger.Get();
    ASSERT_NE(bar, nullptr);
    const RunesRef rune = runes->dicRunes.Find(RuneName::マナ);
    ASSERT_NE(rune, nullptr);
    for (int i = 0; i < 9; ++i) bar->PresetRuneInit(rune, i);
    for (size_t i = 0; i < bar->runeInBattleGroup.size(); ++i) bar->AddRuneShow(rune, false, true);
    ui->tips.Show();
    ui->SpawnShowRow.Show(3);
    Frames(2);
    for (const auto& slot : bar->runeInBattleGroup) ASSERT_TRUE(slot->Object().ActiveInHierarchy());
    ASSERT_TRUE(IsShown(ui->runeViewInBattle->views.m_Obj))
        << "the pop-up shows the presets switched on";
  }
};

TEST_F(HudLayoutTest, NoControlIsOverlappedInAFightAtAnySupportedShape) {
  ShowEverything();
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    game.world.Get<engine::Screen>().SetSize(shape.width, shape.height);
    Frames(1);
    const std::vector<Piece> pieces = Pieces();
    int controls = 0;
    for (const Piece& p : pieces) controls += p.touch && IsControl(*p.control) ? 1 : 0;
    ASSERT_GE(controls, 8) << "the stick, five buttons and three toggles are on the screen";
    ExpectNoOverlap(pieces);
  }
}

TEST_F(HudLayoutTest, TheOptionScreensControlsKeepApartAtAnySupportedShape) {
  Hero();
  Options().Show();
  engine::GameObject& window = ui->hud->Trans().Find("OptionCanvas/Panel/Window")->Object();
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    game.world.Get<engine::Screen>().SetSize(shape.width, shape.height);
    Frames(1);
    ExpectNoOverlap(Pieces(&window));
  }
  Options().Hide();
}

}  // namespace
}  // namespace game::testing
