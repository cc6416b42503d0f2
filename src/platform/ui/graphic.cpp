/*
 * Loads the settings of images, tiled images and texts from data fields and reports values outside
 * their range. Each Read starts with the fields shared by all graphics, then reads its own.
 */
#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/data/field_reader.h"
#include "platform/ui/text.h"

namespace engine {

void Graphic::ReadGraphic(const FieldReader& fields) {
  fields.Read("color", color);
  fields.Read("raycastTarget", raycastTarget);
}

void Image::SetFillAmount(float amount) {
  // NaN is tested first because clamp's comparisons are all false for it and would let it through.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::Read(const FieldReader& fields) {
  ReadGraphic(fields);
  fields.Read("sprite", sprite);
  // The current value seeds the choice, and the result is cast straight back, so the names must
  // stay in the order of the enumerators.
  int choice = static_cast<int>(type);
  fields.ReadChoice("imageType", {"simple", "sliced", "tiled", "filled"}, choice);
  type = static_cast<ImageType>(choice);
  choice = static_cast<int>(fillMethod);
  fields.ReadChoice("fillMethod", {"horizontal", "vertical", "radial360"}, choice);
  fillMethod = static_cast<FillMethod>(choice);
  fields.Read("fillOrigin", fillOrigin);
  // Needs the fill method read above: origin 3 is valid for radial360, while horizontal and
  // vertical accept only 0 and 1.
  const int origins = fillMethod == FillMethod::kRadial360 ? 4 : 2;
  if (fillOrigin < 0 || fillOrigin >= origins) {
    fields.Fail("fillOrigin", "must be 0 to " + std::to_string(origins - 1) + " for this method");
  }
  fields.Read("fillClockwise", fillClockwise);
  float amount = fillAmount_;
  fields.Read("fillAmount", amount);
  // Data out of range is reported here, whereas SetFillAmount clamps it silently; the negation
  // catches NaN too.
  if (!(amount >= 0.0f && amount <= 1.0f)) fields.Fail("fillAmount", "must lie between 0 and 1");
  fillAmount_ = amount;
}

void TiledImage::Read(const FieldReader& fields) {
  ReadGraphic(fields);
  fields.Read("texture", texture);
  fields.Read("uvRect", uvRect);
}

// A name's position is cast to TextAnchor in Text::Read, so reordering this list changes what
// loaded data means.
const std::vector<std::string_view>& TextAnchorNames() {
  static const std::vector<std::string_view> names = {"upperLeft",  "upperCenter",  "upperRight",
                                                      "middleLeft", "middleCenter", "middleRight",
                                                      "lowerLeft",  "lowerCenter",  "lowerRight"};
  return names;
}

void Text::Read(const FieldReader& fields) {
  ReadGraphic(fields);
  fields.Read("text", text);
  fields.Read("fontSize", fontSize);
  if (fontSize < 1) fields.Fail("fontSize", "must be at least 1");
  int choice = static_cast<int>(alignment);
  fields.ReadChoice("alignment", TextAnchorNames(), choice);
  alignment = static_cast<TextAnchor>(choice);
}

}  // namespace engine
