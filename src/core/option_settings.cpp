#include "core/option_settings.h"

#include <cmath>

#include "platform/storage/json_record.h"

namespace game {
namespace {

// A whole volume as an integer, any other as a float.
engine::JsonRecord Volume(float v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e6f) return static_cast<int>(v);
  return v;
}

// Reads `name` into `out` when present: a number for floats, an integral number for integers.
template <class T>
void ReadMember(const engine::JsonRecord& json, const char* name, T& out) {
  const auto it = json.find(name);
  if (it == json.end()) return;
  if (!it->is_number()) {
    throw engine::JsonRecord::type_error::create(302, std::string(name) + ": expected a number",
                                                 &*it);
  }
  if constexpr (std::is_integral_v<T>) {
    const double d = it->template get<double>();
    if (d != std::floor(d) || std::fabs(d) > 2e9) {
      throw engine::JsonRecord::type_error::create(302, std::string(name) + ": expected an integer",
                                                   &*it);
    }
    out = static_cast<T>(d);
  } else {
    out = it->template get<T>();
  }
}

}  // namespace

OptionSettings DefaultSettings(int systemMemoryMb, int graphicsMemoryMb) {
  OptionSettings s;
  const bool small = systemMemoryMb < kHighQualitySystemMemoryMb ||
                     graphicsMemoryMb < kHighQualityGraphicsMemoryMb;
  s.qualityLevel = small ? kQualityLow : kQualityHigh;
  return s;
}

std::string SettingsProblem(const OptionSettings& s) {
  if (s.qualityLevel != kQualityHigh && s.qualityLevel != kQualityLow) {
    return "qualityLevel: must be 1 or 5, is " + std::to_string(s.qualityLevel);
  }
  if (!(s.seVolume >= 0.0f && s.seVolume <= 1.0f)) return "seVolume: must be from 0 to 1";
  if (!(s.bgmVolume >= 0.0f && s.bgmVolume <= 1.0f)) return "bgmVolume: must be from 0 to 1";
  return {};
}

void to_json(engine::JsonRecord& json, const OptionSettings& s) {
  json = engine::JsonRecord::object();
  json["qualityLevel"] = s.qualityLevel;
  json["seVolume"] = Volume(s.seVolume);
  json["bgmVolume"] = Volume(s.bgmVolume);
}

void from_json(const engine::JsonRecord& json, OptionSettings& s) {
  if (!json.is_object()) {
    throw engine::JsonRecord::type_error::create(302, "expected an object", &json);
  }
  OptionSettings read;
  ReadMember(json, "qualityLevel", read.qualityLevel);
  ReadMember(json, "seVolume", read.seVolume);
  ReadMember(json, "bgmVolume", read.bgmVolume);
  s = read;
}

}  // namespace game
