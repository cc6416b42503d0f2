// Grass concealment of a unit. The concealment rules come with the grass tufts; until then a
// unit is never hidden and only forgets the grass it stood in.

#include "units/unit_bace.h"

namespace game {

void UnitBace::ClearGrass() {
  GrassOfEnter = {};
  isInsideGrass = false;
  grassList.clear();
  _grassEnterCounter = 0;
}

void UnitBace::CheckGrassStates() {}

// Reveals a hidden unit. The grass layer switch comes with the concealment rules.
void UnitBace::ViewInGrass() {
  isInsideGrass = false;
}

}  // namespace game
