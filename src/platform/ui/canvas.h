#pragma once
// A screen-overlay canvas: the root of an interface tree. Its rectangle is the whole screen in
// canvas units; ScaleFactor() pixels make one canvas unit.

#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class FieldReader;
class World;

enum class CanvasScaleMode {
  kConstantPixelSize,   // scale factor = constantScale
  kScaleWithScreenSize  // scale factor from the screen against the reference resolution
};

class Canvas : public Component {
 public:
  Canvas() = default;

  CanvasScaleMode scaleMode = CanvasScaleMode::kScaleWithScreenSize;
  glm::vec2 referenceResolution{720.0f, 1280.0f};
  // 0 follows the width, 1 the height, between blends the two (logarithmically).
  float matchWidthOrHeight = 0.0f;
  float constantScale = 1.0f;
  // Canvases draw in ascending order, ties in enabling order; higher ones take touches first.
  int sortOrder = 0;

  float ScaleFactor() const;
  // The canvas's own frame: the screen in canvas units, pivot at the screen's centre.
  UiFrame RootFrame() const;
  // The screen in pixels, origin bottom-left (for elements outside any canvas).
  static UiFrame ScreenFrame(World& world);

  // Fields: "scaleMode" ("constant" | "scaleWithScreen"), "referenceResolution",
  // "matchWidthOrHeight", "scaleFactor" (constant mode), "sortOrder".
  void Read(const FieldReader& fields);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  glm::vec2 laidOutSize_{0.0f};  // root size last told to the elements
};

}  // namespace engine
