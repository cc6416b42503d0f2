/*
 * Runs a prop from full hit points to its removal. Awake sets up the layer, tag, hit points and
 * materials, and TakeDamage then either flashes the rim or breaks the prop. The flash ends through
 * a delayed call by name to ResetMaterialColor, while breaking plays the burst and goes on to
 * DestroyPar.
 */
#include "adventure/can_break_items.h"

#include <glm/gtc/quaternion.hpp>

#include "adventure/hazard_support.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "platform/data/field_reader.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/gfx/particle_emitter.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace game {

// Invoke finds ResetMaterialColor by this name, so the string here and those in TakeDamage must
// agree.
const engine::OperationTable& CanBreakItems::ClassOperations() {
  static const engine::OperationTable table(
      &Behaviour::ClassOperations(),
      {engine::Operation::Of<&CanBreakItems::ResetMaterialColor>("ResetMaterialColor"),
       engine::Operation::Of<&CanBreakItems::DestroyPar>("DestroyPar")});
  return table;
}

void CanBreakItems::Read(const engine::FieldReader& fields) {
  fields.Read("maxhp", maxhp);
  if (maxhp < 1) fields.Fail("maxhp", "must be at least 1");
  fields.Read("shatterColor", shatterColor);
  if (fields.Has("materObjList")) fields.ReadRefs("materObjList", materObjList);
  if (fields.Has("parent")) fields.ReadRef("parent", parent);
}

void CanBreakItems::Awake() {
  emitters_.reserve(8);
  obj = &Object();
  trs = &Trans();
  obj->SetLayer(kPropLayer);
  obj->SetTag("canBreakObj");
  // Relies on Read having filled maxhp before.
  hp = maxhp;
  if (!parent) {
    engine::Transform* up = trs->Parent();
    parent = up ? up->Object().Handle() : obj->Handle();
  }
  materialList.clear();
  for (const engine::ObjectHandle& handle : materObjList) {
    engine::GameObject* part = handle.Get();
    if (auto* renderer = part ? part->GetComponent<engine::MeshRenderer>() : nullptr) {
      materialList.push_back(renderer->Material());
    }
  }
}

// With 5 hit points and hits of 2, the prop flashes at 3 and 1 and breaks at -1 on the third hit.
void CanBreakItems::TakeDamage(int damage, engine::Transform* tarTrs) {
  // Further hits after the break must not play a second burst.
  if (broken_) return;
  hp -= damage;
  if (hp > 0) {
    if (const GameManager* gm = GameManager::Instance()) SetMaterialColor(gm->ColorNorHit, 1.0f, 1);
    // Drops the reset still pending from an earlier hit; otherwise a hit 0.2 s after the first
    // would lose its flash after 0.1 s.
    CancelInvoke("ResetMaterialColor");
    Invoke("ResetMaterialColor", kFlashTime);
    return;
  }
  broken_ = true;
  if (const GameConf* conf = ItemConf()) {
    PlayItemSound(conf->sounds.MagicBurst);
    if (engine::Transform* burst = PoolManager::Instance().GetObj(conf->h_Effects.h_Hit_block)) {
      burst->SetPosition(trs->Position());
      if (tarTrs) {
        glm::vec3 toward = tarTrs->Position();
        // Levelled to the prop's height so the burst turns without tilting. A striker straight
        // above then gives the same point, which has no direction to look in and is skipped.
        toward.y = trs->Position().y;
        if (toward != trs->Position()) burst->LookAt(toward);
      }
      burst->SetRotation(burst->Rotation() *
                         glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
      emitters_.clear();
      burst->Object().GetComponentsInChildren(emitters_, true);
      for (engine::ParticleEmitter* e : emitters_) e->startColor = shatterColor;
    }
  }
  DestroyPar();
}

void CanBreakItems::DestroyPar() {
  // Does nothing if the parent is already gone.
  if (engine::GameObject* target = parent.Get()) obj->GetWorld().Destroy(*target);
}

void CanBreakItems::SetMaterialColor(const glm::vec4& color, float rimSize, int on) {
  for (const engine::MaterialPtr& material : materialList) {
    material->rimOn = on == 1;
    material->rimColor = color;
    material->rimSize = rimSize;
  }
}

void CanBreakItems::ResetMaterialColor() {
  SetMaterialColor(glm::vec4(1.0f), 0.0f, 0);
}

}  // namespace game
