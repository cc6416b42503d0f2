// The save records (settings and rune presets) from arbitrary text. Whatever a file holds it
// loads or is refused, and what loads writes back to text that loads as the same record.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/option_settings.h"
#include "platform/storage/json_record.h"
#include "runes/rune_save.h"

namespace {

bool Same(const game::OptionSettings& a, const game::OptionSettings& b) {
  return a.qualityLevel == b.qualityLevel && a.seVolume == b.seVolume && a.bgmVolume == b.bgmVolume;
}

bool SameSlots(const std::vector<game::RuneNpc>& a, const std::vector<game::RuneNpc>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name) return false;
  }
  return true;
}

bool Same(const game::RuneNpcList& a, const game::RuneNpcList& b) {
  return a.npcName == b.npcName && SameSlots(a.StartRunes, b.StartRunes) &&
         SameSlots(a.MiddleRunes, b.MiddleRunes) && SameSlots(a.LaterRunes, b.LaterRunes);
}

// Loads `text`; a record that loads must survive writing and reading back unchanged.
void SettingsRoundTrip(std::string_view text) {
  game::OptionSettings record;
  if (!engine::RecordFromJson(text, record)) return;
  game::OptionSettings again;
  if (!engine::RecordFromJson(engine::RecordToJson(record), again) || !Same(record, again)) {
    std::abort();
  }
}

// A loaded rune save holds exactly the numbers its file shows: a number read by wrapping or
// rounding onto some kind (4294967297 as 1) would differ here.
bool SameNumber(const engine::JsonRecord& json, const char* member, int32_t held) {
  const auto found = json.find(member);
  if (found == json.end()) return held == 0;
  if (!found->is_number_integer()) return false;
  if (found->is_number_unsigned()) {
    return held >= 0 && found->get<uint64_t>() == static_cast<uint64_t>(held);
  }
  return found->get<int64_t>() == held;
}

bool HoldsTheFilesNumbers(std::string_view text, const game::RuneNpcList& record) {
  const std::optional<engine::JsonRecord> json = engine::ParseJson(text);
  if (!json || !json->is_object()) return false;
  if (!SameNumber(*json, "npcName", static_cast<int32_t>(record.npcName))) return false;
  const std::pair<const char*, const std::vector<game::RuneNpc>*> sections[] = {
      {"StartRunes", &record.StartRunes},
      {"MiddleRunes", &record.MiddleRunes},
      {"LaterRunes", &record.LaterRunes}};
  for (const auto& [name, slots] : sections) {
    const auto found = json->find(name);
    const size_t count = found == json->end() ? 0 : found->size();
    if (slots->size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
      if (!SameNumber((*found)[i], "name", static_cast<int32_t>((*slots)[i].name))) return false;
    }
  }
  return true;
}

void RuneSaveRoundTrip(std::string_view text) {
  const std::optional<game::RuneNpcList> record = game::ParseRuneSave(std::string(text));
  if (!record) return;
  if (!HoldsTheFilesNumbers(text, *record)) std::abort();
  // What loads is repaired to its nine slots and saved; the saved text loads as the same.
  const game::RuneNpcList repaired = record->Repaired();
  const std::optional<game::RuneNpcList> again = game::ParseRuneSave(game::RuneSaveText(repaired));
  if (!again || !Same(repaired, *again) || !again->HasSlotCounts()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SettingsRoundTrip(text);
  RuneSaveRoundTrip(text);
  if (auto value = engine::ParseJson(text)) {
    engine::FindNonFinite(*value);
    engine::ToPrettyJson(*value);
  }
  return 0;
}
