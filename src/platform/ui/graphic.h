#pragma once
// Drawable interface elements. A graphic fills its object's RectTransform rectangle (or the
// rectangle its object lays out in when it has none); the renderer draws graphics in the order
// of the interface walk (see ui_system.h).

#include <glm/glm.hpp>
#include <string>

#include "platform/scene/component.h"

namespace engine {

class FieldReader;
class RectTransform;

enum class GraphicKind { kImage, kTiledImage, kText };

class Graphic : public Component {
 public:
  virtual GraphicKind Kind() const = 0;

  glm::vec4 color{1.0f};  // multiplied with the canvas groups' alpha when drawn
  // Takes touches: ray casts of the interface find only graphics with this set.
  bool raycastTarget = true;

 protected:
  Graphic() = default;
  // Fields shared by every graphic: "color", "raycastTarget".
  void ReadGraphic(const FieldReader& fields);
};

enum class ImageType { kSimple, kSliced, kTiled, kFilled };
// kHorizontal: origin 0 fills from the left, 1 from the right.
// kVertical: origin 0 fills from the bottom, 1 from the top.
// kRadial360: origin 0 starts at the bottom, 1 the right, 2 the top, 3 the left, and the filled
// sector grows clockwise when `fillClockwise` is set.
enum class FillMethod { kHorizontal, kVertical, kRadial360 };

// A sprite from the asset catalogue, optionally shown only in part (filled images: cooldowns,
// charge bars).
class Image : public Graphic {
 public:
  Image() = default;
  GraphicKind Kind() const override { return GraphicKind::kImage; }

  std::string sprite;  // asset name; empty draws a plain rectangle of `color`
  ImageType type = ImageType::kSimple;
  FillMethod fillMethod = FillMethod::kRadial360;
  int fillOrigin = 0;
  bool fillClockwise = true;

  // Portion shown when `type` is kFilled: 0 none, 1 all. Stored clamped (NaN counts as 0).
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  // Fields: the graphic's, "sprite", "imageType" ("simple" | "sliced" | "tiled" | "filled"),
  // "fillMethod" ("horizontal" | "vertical" | "radial360"), "fillOrigin", "fillClockwise",
  // "fillAmount".
  void Read(const FieldReader& fields);

 private:
  float fillAmount_ = 1.0f;
};

// A texture drawn with a chosen texture rectangle: uv (x, y) to (x + w, y + h). Rectangles
// wider than 1 repeat the texture (the unit bars' grid uses one repeat per 200 hit points).
class TiledImage : public Graphic {
 public:
  TiledImage() = default;
  GraphicKind Kind() const override { return GraphicKind::kTiledImage; }

  std::string texture;
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height

  // Fields: the graphic's, "texture", "uvRect" (4 numbers).
  void Read(const FieldReader& fields);
};

}  // namespace engine
