#include "kits/ghost_acid_claw_wave.h"

#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "units/unit_bace.h"

namespace game {
namespace {

constexpr float kWaveSpeed = 15.0f;
const glm::vec3 kWaveOffset{0.0f, 2.5f, 1.5f};

}  // namespace

BulletBase* ThrowClawWave(UnitBace& caster, const glm::quat& rotation, const SkillPara& skillPara,
                          const ClawWave& wave) {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return nullptr;
  engine::Transform* node = PoolManager::Instance().GetObj(gm->GameConf.bullets.Bullet_Slash_Green);
  auto* bullet = node ? node->Object().GetComponent<BulletBase>() : nullptr;
  if (!bullet) return nullptr;
  node->SetRotation(rotation);
  // The offset turns with the wave, tilted further by its own forward direction read as Euler
  // degrees (a slight lean of at most a degree on each axis).
  const glm::quat lean = engine::Transform::FromEuler(node->Forward()) * node->Rotation();
  node->SetPosition(caster.Trans().Position() + lean * kWaveOffset);
  bullet->Init(&caster, BulletType::Line, &skillPara, wave.attack, kWaveSpeed, wave.destroyDis,
               false, 1, DamageType::attack, nullptr, wave.damageAttenuation, 0.0f, wave.group, {},
               {}, false, {}, {}, kNoColor);
  return bullet;
}

}  // namespace game
