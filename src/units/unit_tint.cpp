// The unit's tint: the rim colour and rim size of its own material instances.

#include "units/unit_bace.h"

namespace game {

void UnitBace::SetMaterialColor(const glm::vec4& color, float rimSize) {
  for (const engine::MaterialPtr& material : materialList) {
    material->rimColor = color;
    material->rimSize = rimSize;
  }
}

void UnitBace::SetMaterialColorDefult(const glm::vec4& color, float rimSize) {
  colorDefult = color;
  colorRimSize = rimSize;
  SetMaterialColor(color, rimSize);
}

void UnitBace::ResetMaterialColor() {
  SetMaterialColor(colorDefult, colorRimSize);
}

}  // namespace game
