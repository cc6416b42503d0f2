#pragma once
// The persistent managers with the HUD they build, a main camera, and plain units (no chance, no
// regeneration) for the hero and its foes; helpers that find the HUD's parts and drive frames.

#include <gtest/gtest.h>

#include <string>

#include "control/player_manager.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/storage/device.h"
#include "platform/ui/gui.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "support/combat_fixture.h"
#include "support/game_world.h"
#include "ui/npc_bar.h"
#include "ui/option_modal.h"
#include "ui/text_damage.h"
#include "ui/ui_manager.h"

namespace game::testing {

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Device::SetQualityLevel(engine::Device::kDefaultQualityLevel);
    BeforeStart();
    CreateRoot();
    ui = UIManager::Instance();
    players = PlayerManager::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->optionModal.Get(), nullptr) << "the HUD was built";
  }
  void TearDown() override {
    UIManager::SetPauseKeys(false);
    engine::Device::SetSystemMemorySizeMb(0);
    engine::Device::SetGraphicsMemorySizeMb(engine::Device::kHeadlessGraphicsMemoryMb);
    engine::Device::SetQualityLevel(engine::Device::kDefaultQualityLevel);
  }
  // Runs before the managers start (files and device facts for the settings).
  virtual void BeforeStart() {}
  // The persistent managers; fixtures that need the on-screen controls take the scenes' root.
  virtual void CreateRoot() { game.CreateManagers(); }

  // A camera tagged MainCamera at `at`, looking at `target`.
  engine::Camera& MainCamera(glm::vec3 at, glm::vec3 target, bool orthographic = false,
                             float size = 32.0f) {
    engine::GameObject& object = game.world.CreateObject("MainCamera");
    object.SetTag("MainCamera");
    object.Trans().SetPosition(at);
    object.Trans().LookAt(target);
    auto& camera = object.AddComponent<engine::Camera>();
    if (orthographic) {
      camera.projection = engine::Projection::kOrthographic;
      camera.orthographicSize = size;
    }
    return camera;
  }

  // A unit of `kind` at `at` with `hp` hit points, on `side` (nullptr: none).
  UnitBace& Unit(const char* kind, const ColliderList* side, glm::vec3 at, int hp = 1000) {
    UnitBace& u = game.TakeUnit(kind, 1, side);
    MakePlain(u, hp);
    u.Trans().SetPosition(at);
    return u;
  }
  // The player's hero: a plain swordsman (no kit of its own) at `at`.
  UnitBace& Hero(glm::vec3 at = glm::vec3(0.0f), int hp = 1000,
                 const char* kind = "KingdomSwordman") {
    UnitBace& hero = Unit(kind, nullptr, at, hp);
    players->SetHero(&hero);
    MakePlain(hero, hp);  // the hero's set-up adds its bonuses (dodge, crits)
    return hero;
  }
  UnitBace& Enemy(glm::vec3 at, int hp = 1000, const char* kind = "Wolf") {
    return Unit(kind, &game.Gm().enemyList, at, hp);
  }

  static NpcBarBase* Bar(const engine::ObjectHandle& handle) {
    engine::GameObject* object = handle.Get();
    return object ? object->GetComponent<NpcBarBase>() : nullptr;
  }
  OptionModal& Options() { return *ui->optionModal.Get(); }
  TextDamageManager& Texts() { return *ui->textDamage.Get(); }

  // The screen centre of the element at `path` under the HUD.
  glm::vec2 CentreOf(const std::string& path) {
    engine::Transform* node = ui->hud.Get()->Trans().Find(path);
    EXPECT_NE(node, nullptr) << path;
    if (!node) return glm::vec2(-1.0f);
    return node->Object().GetComponent<engine::RectTransform>()->ScreenRect().Center();
  }
  engine::ScriptedInput& Script() {
    return game.world.Get<engine::Input>().UseSource<engine::ScriptedInput>();
  }
  double Now() const { return game.world.Time().UnscaledNow(); }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) game.world.Frame(dt);
  }

  GameWorld game;
  UIManager* ui = nullptr;
  PlayerManager* players = nullptr;
};

}  // namespace game::testing
