/*
 * Chooses first-start options by device memory and converts options to and from JSON.
 */
#include "core/option_settings.h"

#include <cmath>

namespace game {
namespace {

// A whole volume as an integer, any other as a float.
engine::JsonRecord Volume(float v) {
  // The magnitude test keeps the cast within int's range; 1.0 becomes 1, while 0.5 stays a float.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e6f) return static_cast<int>(v);
  return v;
}

}  // namespace

OptionSettings DefaultSettings(int systemMemoryMb, int graphicsMemoryMb) {
  OptionSettings s;
  // Either shortfall is enough: 8000 MB of system memory with 1500 MB of graphics memory gives low
  // quality.
  const bool small = systemMemoryMb < kHighQualitySystemMemoryMb ||
                     graphicsMemoryMb < kHighQualityGraphicsMemoryMb;
  s.qualityLevel = small ? kQualityLow : kQualityHigh;
  return s;
}

void to_json(engine::JsonRecord& json, const OptionSettings& s) {
  json = engine::JsonRecord::object();
  json["qualityLevel"] = s.qualityLevel;
  json["seVolume"] = Volume(s.seVolume);
  json["bgmVolume"] = Volume(s.bgmVolume);
}

void from_json(const engine::JsonRecord& json, OptionSettings& s) {
  engine::record_detail::RequireObject(json);
  // Read into a fresh record, so a member that throws leaves `s` unchanged.
  OptionSettings read;
  engine::record_detail::ReadMember(json, "qualityLevel", read.qualityLevel);
  engine::record_detail::ReadMember(json, "seVolume", read.seVolume);
  engine::record_detail::ReadMember(json, "bgmVolume", read.bgmVolume);
  s = read;
}

}  // namespace game
