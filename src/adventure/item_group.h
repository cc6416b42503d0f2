#pragma once
// Floor pieces that act in groups. ItemGroup: the parent of a set of spike fields or warp pads;
// its executedList holds the units one of its pieces acted on lately, so the whole group acts
// on a unit at most once in that time.
//
// SticksItemCtrl: a spike field; a unit standing in any field of the group loses 10 hit points
// (no attacker, damage type no) every 0.5 s, however many of the group's fields it touches.
// WarpPointBase: a warp pad; a unit stepping on it is passed to the next pad of the group
// (0 -> 1 -> ... -> last -> 0) and cannot be passed again for 10 s (the hero: 0.1 s). The hero
// walking between rooms under the AI is left alone; steered by the player it is passed.
// WarpPointGroup: a group marker kept for scenes that name one; the pads do not read it.

#include <vector>

#include "core/game_manager.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace engine {
class Collider;
class FieldReader;
}  // namespace engine

namespace game {

class ItemGroup : public engine::Behaviour {
 public:
  ColliderList executedList;  // units acted on lately
  int damage = 10;            // a spike field's hit

  void Awake() override { executedList.reserve(16); }
  // Data: "damage" (>= 0).
  void Read(const engine::FieldReader& fields);
};

class SticksItemCtrl : public engine::Behaviour {
 public:
  static constexpr float kRepeat = 0.5f;  // seconds between two hits of one unit

  engine::Ref<ItemGroup> itemGroup;

  // Hurts the unit of `volume` unless the group hurt it within the last 0.5 s.
  void TakeDamage(engine::Collider& volume);

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override { TakeDamage(other); }
  void OnTriggerStay(engine::Collider& other) override { TakeDamage(other); }
  void Read(const engine::FieldReader& /*fields*/) {}

  // Takes `volume` off the group's list after `seconds`. Runs on the group, so a piece that is
  // switched off cannot leave a unit on the list.
  static engine::Routine ReDamageList(engine::Ref<ItemGroup> group,
                                      engine::Ref<engine::Collider> volume, float seconds);
};

class WarpPointBase : public engine::Behaviour {
 public:
  static constexpr float kHeroWait = 0.1f;  // seconds before the hero may be passed again
  static constexpr float kOtherWait = 10.0f;

  engine::Ref<ItemGroup> itemGroup;
  engine::Transform* trs = nullptr;
  int id = 0;     // index among its siblings
  int count = 0;  // number of siblings

  // Passes the unit of `volume` to the next pad.
  void Warp(engine::Collider& volume);

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Read(const engine::FieldReader& /*fields*/) {}
};

class WarpPointGroup : public engine::Behaviour {
 public:
  ColliderList executedList;
  void Read(const engine::FieldReader& /*fields*/) {}
};

}  // namespace game
