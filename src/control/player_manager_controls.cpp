// The player manager's work in each frame and each physics step: the idle timer that hands the
// game to the auto modes after half a minute without a touch, the lobby's auto choices, and the
// stick's movement step.

#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

#include "control/ai_auto_button.h"
#include "control/ai_base.h"
#include "control/control_event_log.h"
#include "control/hero_controls.h"
#include "control/joystick.h"
#include "control/player_manager.h"
#include "core/lobby_state.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "units/unit_bace.h"

namespace game {
namespace {

constexpr engine::Key kSkillKeys[] = {engine::Key::kQ, engine::Key::kW, engine::Key::kE,
                                      engine::Key::kR, engine::Key::kF};
constexpr float kStickHold = 0.1f;  // seconds a movement step keeps the AI off the hero

}  // namespace

void PlayerManager::Update() {
  engine::World& world = Object().GetWorld();
  const engine::Input& input = world.Get<engine::Input>();
  const bool keyDown = std::any_of(std::begin(kSkillKeys), std::end(kSkillKeys),
                                   [&](engine::Key k) { return input.GetKeyDown(k); });
  const bool pressed = input.GetMouseButtonDown(0);
  if (pressed || keyDown) {
    noTouchTime = 0.0f;
    if (isnoTouch) {
      if (pressed && IsBotton()) {
        isnoTouch = false;  // the toggle pressed decides the flags itself
      } else {
        SetNoTouch(false);
      }
    }
  }
  // A finger resting on the stick or a held skill key is still playing.
  const bool held =
      input.GetMouseButton(0) || std::any_of(std::begin(kSkillKeys), std::end(kSkillKeys),
                                             [&](engine::Key k) { return input.GetKey(k); });
  if (held) noTouchTime = 0.0f;
  noTouchTime += world.Time().UnscaledDeltaTime();
  if (noTouchTime >= kNoTouchSeconds && !battleAuto) SetNoTouch(true);
}

void PlayerManager::FixedUpdate() {
  const bool lobbyAuto = InLobby() && allAuto;
  if (!hero) {
    if (lobbyAuto) {
      GetHeroRandom();
      GetFriendsRandom(GetFriendsRandom(-1));
    }
    return;
  }
  RefreshTargets();
  if (lobbyAuto) ChooseMissingFriends();
  UnitBace* unit = hero.Get();
  if (!unit) return;  // the refresh's hooks may end the hero's life
  HeroAutoStep(*unit);
  if (isPlayerMove > 0.0f) {
    isPlayerMove -= Object().GetWorld().Time().FixedDeltaTime();
    if (isPlayerMove < 0.0f) isPlayerMove = 0.0f;
  }
  const Joystick* stick = Joystick::Instance();
  if (unit->anim && stick && stick->Shown() && stick->Enabled() && !unit->anim->GetBool("getHit")) {
    PlayerMove();
  }
}

void PlayerManager::SetNoTouch(bool isOn) {
  allAuto = battleAuto = isnoTouch = isOn;
  if (isOn) {
    attackAutoBefor = attackAuto;
    attackAuto = true;
  } else {
    attackAuto = attackAutoBefor;
    attackAutoBefor = false;
  }
  if (HeroControls* controls = HeroControls::Current()) {
    if (AiAutoButton* toggles = controls->AutoButton()) toggles->ShowChecks();
  }
  LogAuto(attackAuto, battleAuto, allAuto, isOn ? "idle" : "touch");
}

bool PlayerManager::IsBotton() const {
  const engine::Input& input = Object().GetWorld().Get<engine::Input>();
  input.RaycastUi(input.PointerPosition(), uiHits_);
  return std::any_of(uiHits_.begin(), uiHits_.end(), [](const engine::UiHit& hit) {
    const std::string& name = hit.object->Name();
    return name == "AttackAuto" || name == "BattleAuto" || name == "AllAuto";
  });
}

void PlayerManager::PlayerMove() {
  UnitBace* unit = hero.Get();
  const Joystick* stick = Joystick::Instance();
  if (!unit || !stick) return;
  const glm::vec2 knob = stick->KnobOffset();
  AiBase* brain = unit->ai.Get();
  const bool attached = brain && brain->my;
  if (knob.x == 0.0f && knob.y == 0.0f) {
    if (!attached || isPlayerMove > 0.0f) unit->PlayAnime("run", true, false);
    if (attached && isPlayerMove > 0.0f) {
      // The stick was let go: the AI takes over in this very step.
      isPlayerMove = 0.0f;
      if (unit->Hp() >= 1) brain->Run();
    }
    return;
  }
  unit->PlayAnime("run", true, true);
  const float moveSpeed = unit->anim ? unit->anim->GetFloat("moveSpeed") : 1.0f;
  const float step = Object().GetWorld().Time().FixedDeltaTime() *
                     static_cast<float>(unit->Move() / 100) * moveSpeed;
  // The knob's offset is a direction from the hero, wherever it stands: screen right is world
  // +x and screen up world +z, as every scene's camera looks along +z.
  engine::Transform& t = unit->Trans();
  const glm::vec3 from = t.Position();
  const glm::vec3 point = from + glm::vec3(knob.x, 0.0f, knob.y);
  const glm::vec3 way = point - from;
  const float length = glm::length(way);
  if (step > 0.0f) t.SetPosition(from + way * std::min(step / length, 1.0f));
  t.LookAt(point);
  isPlayerMove = kStickHold;
}

}  // namespace game
