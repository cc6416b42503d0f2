/*
 * Turns the screen's pixel size into the root frame that interface elements lay out in. The scale
 * factor comes from the configured mode, and the root frame divides the screen by it. Enabling
 * records the current root size and registers the canvas with UiSystem; disabling takes it out
 * again if that system is found.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/camera/screen.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

namespace engine {

float Canvas::ScaleFactor() const {
  if (scaleMode == CanvasScaleMode::kConstantPixelSize) return constantScale;
  const glm::vec2 screen = Object().GetWorld().Get<Screen>().Size();
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  // Blending logarithms makes doubling one axis and halving the other cancel out at 0.5. A
  // 1440x1280 screen against 720x1280 gives logs 1 and 0, so a match of 0.5 yields 2^0.5, about
  // 1.41.
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  const float match = glm::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(glm::mix(logWidth, logHeight, match));
}

UiFrame Canvas::RootFrame() const {
  const glm::vec2 screen = Object().GetWorld().Get<Screen>().Size();
  float scale = ScaleFactor();
  // Written as a negation so that NaN also falls back to 1, as zero does; the division below needs
  // a positive scale.
  if (!(scale > 0.0f)) scale = 1.0f;
  UiFrame frame;
  frame.origin = screen * 0.5f;
  frame.scale = glm::vec2(scale);
  const glm::vec2 size = screen / scale;
  frame.rect = {-size * 0.5f, size};
  return frame;
}

UiFrame Canvas::ScreenFrame(World& world) {
  UiFrame frame;
  frame.rect = {glm::vec2(0.0f), world.Get<Screen>().Size()};
  return frame;
}

void Canvas::OnEnable() {
  laidOutSize_ = RootFrame().rect.size;
  Object().GetWorld().Get<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = Object().GetWorld().Find<UiSystem>()) ui->RemoveCanvas(*this);
}

void Canvas::Read(const FieldReader& fields) {
  int mode = static_cast<int>(scaleMode);
  fields.ReadChoice("scaleMode", {"constant", "scaleWithScreen"}, mode);
  scaleMode = static_cast<CanvasScaleMode>(mode);
  fields.Read("referenceResolution", referenceResolution);
  fields.Read("matchWidthOrHeight", matchWidthOrHeight);
  fields.Read("scaleFactor", constantScale);
  fields.Read("sortOrder", sortOrder);
  // The negated test rejects NaN as well.
  if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)) {
    fields.Fail("referenceResolution", "must be above 0 on both axes");
  }
  if (!(constantScale > 0.0f)) fields.Fail("scaleFactor", "must be above 0");
  if (!(matchWidthOrHeight >= 0.0f && matchWidthOrHeight <= 1.0f)) {
    fields.Fail("matchWidthOrHeight", "must lie between 0 and 1");
  }
}

}  // namespace engine
