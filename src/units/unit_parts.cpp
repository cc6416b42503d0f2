/*
 * Holds the program's single UnitPartMakers, created on the first PartMakers call.
 */
#include "units/unit_parts.h"

namespace game {

UnitPartMakers& PartMakers() {
  static UnitPartMakers makers;
  return makers;
}

}  // namespace game
