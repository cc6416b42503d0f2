#pragma once
// The entry point through which damage and healing show their floating numbers. The floating
// text display takes the texts from here; the last text shown is kept so that the damage rules
// can be checked without a screen.

#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace engine {
class Transform;
}

namespace game {

struct DamageText {
  std::string text;
  glm::vec4 color{1.0f};
  int size = 0;
  int count = 0;  // texts shown so far in this process
};

// Shows `text` at `trans` (the struck unit's node) in `color` at `size` (100 is normal).
void ShowDamageText(std::string_view text, engine::Transform* trans, const glm::vec4& color,
                    int size);
const DamageText& LastDamageText();

}  // namespace game
