#pragma once
// Fast-forward of a window session: the speed button (top left) and the Tab key cycle the game
// clock through 1×, 2× and 4× (GameTime::SetFastForward). Sound plays at its own pitch; only the
// game's clock runs faster. It lives on a canvas of its own, kept across scene loads, above
// every screen of the game, so a modal screen never hides it.
//
// It reads the world's own input, so a recording of the session holds every speed change and a
// replay that installs it too (headless or not) plays each at the frame it happened. Plain
// headless runs have none.

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace app {

class FastForward : public engine::Behaviour {
 public:
  static constexpr float kFactors[] = {1.0f, 2.0f, 4.0f};

  FastForward() : Behaviour(engine::kTickUpdate) {}

  // Builds the canvas and its button in `world` at 1×, and returns the control.
  static FastForward& Install(engine::World& world);

  float Factor() const { return kFactors[index_]; }
  // The next factor, after 4× 1× again.
  void Cycle();

  void Update() override;

 private:
  void Show();

  engine::Ref<engine::Text> label_;
  int index_ = 0;
};

}  // namespace app
