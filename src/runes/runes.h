#pragma once
// Runes: one rune record, a kind with its levels, the step each level adds, the stronger step
// from `upRank` on, its icon, its description and the apply operation bound by the catalogue.
// Catalogue records are shared by reference (RunesRef); offers, presets and screen rows hold
// copies that share the apply operation and the icon with their catalogue record.

#include <memory>
#include <string>

#include "core/enums/rune_name.h"
#include "platform/scene/hook.h"

namespace game {

class UnitBace;

// The apply operation: (unit, add, level). Applies one level's step to the unit (add true) or
// takes it back (add false); `level` counts the level being applied, 1 for the first.
using RuneApply = engine::Callback<UnitBace*, bool, int>;

struct Runes {
  RuneName name{};
  std::string image;  // sprite name of the rune's icon (imageRunes group)
  std::string description;
  int count = 1;     // a level: 1 in the catalogue; in copies the level the copy stands for
  int max = 0;       // highest level; also the level limit of the rune's buff
  int upRank = 0;    // level from which the stronger step applies; 0 = never
  float upPara = 0;  // multiplier of the stronger step
  float value = 0;   // step of one level
  RuneApply add;
};

using RunesRef = std::shared_ptr<Runes>;

}  // namespace game
