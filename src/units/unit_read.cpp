// Reading a unit's template fields from data.

#include <string>

#include "platform/data/field_reader.h"
#include "units/unit_bace.h"

namespace game {

void UnitBace::Read(const engine::FieldReader& fields) {
  if (fields.Has("unitName")) {
    std::string name;
    fields.Read("unitName", name);
    const auto kind = ParseEnum<UnitName>(name);
    // The next line dereferences `kind`, so this relies on Fail not returning for an unknown name.
    if (!kind) fields.Fail("unitName", "no unit kind named \"" + name + "\"");
    unitName = *kind;
  }
  fields.Read("isUnit", isUnit);
  fields.Read("isHero", isHero);
  // Ranges keep the level scaling (base + level x increment) far inside 32 bits at every
  // level up to kMaxLevel.
  const auto base = [&](const char* name, int& out, int lo = 0) {
    fields.Read(name, out, lo, kMaxBaseStat);
  };
  // The floor of 0 means that an increment can never make a stat shrink as the level rises.
  const auto perLevel = [&](const char* name, int& out) {
    fields.Read(name, out, 0, kMaxStatPerLevel);
  };
  base("expIn", expIn);
  perLevel("expLv", expLv);
  base("expUpIn", expUpIn);
  perLevel("expUpLv", expUpLv);
  // The only base stat with a floor of 1: a unit at 0 hit points counts as dead, for example in
  // CheckGrassStates.
  base("hpIn", hpIn, 1);
  perLevel("hpLv", hpLv);
  base("attackIn", attackIn);
  perLevel("attackLv", attackLv);
  base("mpIn", mpIn);
  base("magicIn", magicIn);
  fields.Read("attackDistanceIn", attackDistanceIn, 0.0f, 100.0f);
  fields.Read("attackMissDistanceIn", attackMissDistanceIn, 0.0f, 100.0f);
  fields.Read("bulletsLevelIn", bulletsLevelIn, 0, 100);
  fields.Read("rotateSpeedIn", rotateSpeedIn, 0.0f, 1000.0f);
  fields.Read("critAttackIn", critAttackIn, 0.0f, 1.0f);
  fields.Read("critDamageIn", critDamageIn, 0.0f, 100.0f);
  base("armorIn", armorIn);
  base("restoreHpIn", restoreHpIn);
  base("restoreMpIn", restoreMpIn);
  // 100 = one world unit per second; the agent's own bound is far above any kind's pace.
  fields.Read("moveIn", moveIn, 0, 2000);
  perLevel("mpLv", mpLv);
  perLevel("magicLv", magicLv);
  fields.Read("attackDistanceLv", attackDistanceLv, 0.0f, 0.1f);
  // Bounds the increment, not the scaled sum. By base + level x increment, a critAttackIn of 0.2
  // with the largest increment, 0.01, comes to 0.3 at level 10.
  fields.Read("critAttackLv", critAttackLv, 0.0f, 0.01f);
  perLevel("armorLv", armorLv);
  perLevel("restoreHpLv", restoreHpLv);
  perLevel("restoreMpLv", restoreMpLv);
  fields.Read("canChangeAnim", canChangeAnim);
  // These are the objects SetInGrassLayer moves between layers when an enemy hides or is seen, so
  // a part missing from the list keeps its layer.
  fields.ReadRefs("materObjList", materObjList);
  fields.Read("weaponAudio", weaponAudio);
  fields.ReadRef("bulletPosLeft", bulletPosLeft);
  fields.ReadRef("bulletPosRight", bulletPosRight);
  fields.ReadRef("bulletPosMiddle", bulletPosMiddle);
  fields.ReadRef("beHitPos", beHitPos);
  // Shares the kMaxLevel bound that the stat ranges above are chosen for; raising it means
  // checking those ranges again. Level 0 is accepted and adds no increment.
  fields.Read("lv", lv, 0, kMaxLevel);
}

}  // namespace game
