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
    if (!kind) fields.Fail("unitName", "no unit kind named \"" + name + "\"");
    unitName = *kind;
  }
  fields.Read("isUnit", isUnit);
  fields.Read("isHero", isHero);
  fields.Read("expIn", expIn);
  fields.Read("expLv", expLv);
  fields.Read("expUpIn", expUpIn);
  fields.Read("expUpLv", expUpLv);
  fields.Read("hpIn", hpIn);
  fields.Read("hpLv", hpLv);
  fields.Read("attackIn", attackIn);
  fields.Read("attackLv", attackLv);
  fields.Read("mpIn", mpIn);
  fields.Read("magicIn", magicIn);
  fields.Read("attackDistanceIn", attackDistanceIn);
  fields.Read("attackMissDistanceIn", attackMissDistanceIn);
  fields.Read("bulletsLevelIn", bulletsLevelIn);
  fields.Read("rotateSpeedIn", rotateSpeedIn);
  fields.Read("critAttackIn", critAttackIn);
  fields.Read("critDamageIn", critDamageIn);
  fields.Read("armorIn", armorIn);
  fields.Read("restoreHpIn", restoreHpIn);
  fields.Read("restoreMpIn", restoreMpIn);
  fields.Read("moveIn", moveIn);
  fields.Read("mpLv", mpLv);
  fields.Read("magicLv", magicLv);
  fields.Read("attackDistanceLv", attackDistanceLv);
  fields.Read("critAttackLv", critAttackLv);
  fields.Read("armorLv", armorLv);
  fields.Read("restoreHpLv", restoreHpLv);
  fields.Read("restoreMpLv", restoreMpLv);
  fields.Read("canChangeAnim", canChangeAnim);
  fields.ReadRefs("materObjList", materObjList);
  fields.Read("weaponAudio", weaponAudio);
  fields.ReadRef("bulletPosLeft", bulletPosLeft);
  fields.ReadRef("bulletPosRight", bulletPosRight);
  fields.ReadRef("bulletPosMiddle", bulletPosMiddle);
  fields.ReadRef("beHitPos", beHitPos);
  fields.Read("lv", lv);
  if (lv < 0) fields.Fail("lv", "must not be negative");
  if (hpIn < 1) fields.Fail("hpIn", "must be at least 1");
}

}  // namespace game
