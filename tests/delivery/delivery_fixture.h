#pragma once
// A game world with the real templates and managers, and helpers that place units, projectiles
// and effects for the delivery tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "delivery/bullet_base.h"
#include "delivery/effects_base.h"
#include "platform/physics/collider.h"
#include "support/game_world.h"

namespace game::testing {

// Counts the raises of a unit's aftershock hook, and whether they came from `from`.
struct ShockLog : engine::Behaviour {
  std::vector<engine::Transform*> at;
  std::vector<float> z;  // where along z each raise happened
  void OnShock(engine::Transform* where) {
    at.push_back(where);
    z.push_back(where ? where->Position().z : 0.0f);
  }
  int From(const engine::Transform* node) const {
    int n = 0;
    for (auto* t : at) n += t == node;
    return n;
  }
};

class DeliveryTest : public ::testing::Test {
 protected:
  GameWorld g;
  GameManager* gm = nullptr;

  void SetUp() override {
    g.CreateManagers();
    gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
  }

  // A level-5 unit (405 hit points) without armour (exact damage) at `position`, facing +z
  // turned by `yaw` degrees.
  UnitBace& Unit(const ColliderList* side, const glm::vec3& position, float yaw = 0.0f) {
    UnitBace& u = g.TakeUnit("OrcHead", 5, side);
    u.armor = 0;
    u.critAttack = 0.0f;
    u.Trans().SetPosition(position);
    u.Trans().SetEulerAngles({0.0f, yaw, 0.0f});
    return u;
  }
  int Lost(const UnitBace& u) const { return u.hpMax - u.Hp(); }

  BulletBase& Bullet(const char* name, const glm::vec3& position, float yaw = 0.0f) {
    engine::Transform* node = PoolManager::Instance().GetObj(name);
    node->SetPosition(position);
    node->SetEulerAngles({0.0f, yaw, 0.0f});
    return *node->Object().GetComponent<BulletBase>();
  }
  // A straight projectile without effects, flying from `position` along +z.
  BulletBase& Shoot(UnitBace* owner, BulletType type, float attack, float speed, float range,
                    const glm::vec3& position, const SkillPara* para = nullptr,
                    DamageType damageType = DamageType::attack, bool collisionDestroy = false,
                    GroupDamageList volley = nullptr, float attenuation = 0.0f,
                    const char* endEffect = "") {
    BulletBase& b = Bullet("MissileCircleRed", position);
    b.Init(owner, type, para, attack, speed, range, collisionDestroy, 1, damageType, nullptr,
           attenuation, 0.0f, std::move(volley), "", endEffect, false, "", {}, kNoColor);
    return b;
  }

  EffectsBase& Effect(const char* name, const glm::vec3& position) {
    engine::Transform* node = PoolManager::Instance().GetObj(name);
    node->SetPosition(position);
    return *node->Object().GetComponent<EffectsBase>();
  }
  // An area set up with the values the tests vary; the rest as a kit would leave them.
  void InitArea(EffectsBase& e, UnitBace* owner, float destroyTime, float attack, DamageType type,
                DamageRange range = DamageRange::no, float loopTime = 0.0f, float inner = 0.0f,
                float height = 0.0f, const SkillPara* para = nullptr) {
    e.Init(owner, para, destroyTime, "", "", "", 0.0f, nullptr, attack, type, "", 0.0f,
           BuffType::minus, 0.0f, 0.0f, 0.0f, range, loopTime, inner, height, {}, kNoColor);
  }

  // Whole physics steps.
  void Steps(int n) {
    const float dt = g.world.Time().FixedDeltaTime();
    for (int i = 0; i < n; ++i) g.world.Frame(dt);
  }
  void Seconds(float s) { Steps(static_cast<int>(s / g.world.Time().FixedDeltaTime() + 0.5f)); }

  ShockLog& WatchShocks(UnitBace& u) {
    auto& log = u.Object().AddComponent<ShockLog>();
    u.attackAfterShockEffects.Subscribe<&ShockLog::OnShock>(&log);
    return log;
  }
  // A solid wall (tag "obj") across the z axis at `z`.
  engine::GameObject& Wall(float z) {
    engine::GameObject& w = g.world.CreateObject("Wall");
    w.SetTag("obj");
    w.Trans().SetPosition({0.0f, 1.0f, z});
    w.AddComponent<engine::BoxCollider>().size = {10.0f, 4.0f, 0.2f};
    return w;
  }
};

}  // namespace game::testing
