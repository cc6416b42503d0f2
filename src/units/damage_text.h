#pragma once
// The entry point through which damage and healing show their floating numbers. The floating
// text display (TextDamageManager, ui/) derives from DamageTextView and receives every text; the
// last text shown is also kept here, so that the damage rules can be checked without a screen.

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "platform/scene/component.h"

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

// The screen side of the floating numbers. The first one to wake is Current until it is
// destroyed; without one, texts are only recorded.
class DamageTextView : public engine::Behaviour {
 public:
  static DamageTextView* Current();

  // Starts a floating `text` over `trans` in `color` (alpha included) at base size `size`.
  virtual void NewText(std::string_view text, engine::Transform* trans, const glm::vec4& color,
                       int size) = 0;

  void Awake() override;
  void OnDestroy() override;

 protected:
  using Behaviour::Behaviour;
};

// Shows `text` at `trans` (the struck unit's node) in `color` at `size` (100 is normal).
void ShowDamageText(std::string_view text, engine::Transform* trans, const glm::vec4& color,
                    int size);
const DamageText& LastDamageText();

}  // namespace game
