/*
 * Converts a hero's saved rune slots between memory and JSON text, and maps global slot numbers
 * onto the three sections. Parsing rejects the whole text at the first bad value but does not
 * check section lengths; HasSlotCounts and Repaired deal with those afterwards.
 */
#include "runes/rune_save.h"

#include <cstdint>

namespace game {
namespace {

// These names, kLengths and kMembers in SectionOf are indexed by the same section number, so their
// order must stay the same.
constexpr const char* kSections[] = {"StartRunes", "MiddleRunes", "LaterRunes"};
constexpr int kLengths[] = {StartRuneCount, MiddleRuneCount, LaterRuneCount};

std::vector<RuneNpc> RuneNpcList::*SectionOf(int section) {
  static std::vector<RuneNpc> RuneNpcList::*const kMembers[] = {
      &RuneNpcList::StartRunes, &RuneNpcList::MiddleRunes, &RuneNpcList::LaterRunes};
  return kMembers[section];
}

// A slot's kind: an integer that is 0 or names a rune.
std::optional<RuneName> ReadKind(const engine::JsonRecord& slot) {
  // No value means a bad slot, which fails the whole parse, while RuneName{} means an empty one.
  // An object without "name" counts as empty.
  if (!slot.is_object()) return std::nullopt;
  const auto name = slot.find("name");
  if (name == slot.end()) return RuneName{};
  if (!name->is_number_integer()) return std::nullopt;
  const auto number = name->get<long long>();
  if (number == 0) return RuneName{};
  // The range is checked while the number is still 64 bits wide: 4294967323 cast to a 32-bit int
  // would wrap to 27 and could pass for a rune.
  if (number < 0 || number > 1000) return std::nullopt;
  return EnumFromInt<RuneName>(static_cast<int>(number));
}

}  // namespace

RuneNpcList RuneNpcList::Empty() {
  RuneNpcList record;
  for (int s = 0; s < 3; ++s) (record.*SectionOf(s)).assign(static_cast<size_t>(kLengths[s]), {});
  return record;
}

bool RuneNpcList::HasSlotCounts() const {
  for (int s = 0; s < 3; ++s) {
    if ((this->*SectionOf(s)).size() != static_cast<size_t>(kLengths[s])) return false;
  }
  return true;
}

// Starting from Empty fixes the lengths: of four middle entries the first three are kept, and two
// late entries leave global slots 6 to 8 empty.
RuneNpcList RuneNpcList::Repaired() const {
  RuneNpcList record = Empty();
  record.npcName = npcName;
  for (int s = 0; s < 3; ++s) {
    const std::vector<RuneNpc>& loaded = this->*SectionOf(s);
    std::vector<RuneNpc>& repaired = record.*SectionOf(s);
    for (size_t i = 0; i < repaired.size() && i < loaded.size(); ++i) repaired[i] = loaded[i];
  }
  return record;
}

RuneNpc* RuneNpcList::Slot(int index) {
  return const_cast<RuneNpc*>(static_cast<const RuneNpcList*>(this)->Slot(index));
}

const RuneNpc* RuneNpcList::Slot(int index) const {
  // Index 5 becomes 4 after the start section and 1 after the middle one, giving LaterRunes[1].
  // The subtraction uses the nominal lengths, so the numbering holds only for a record that passes
  // HasSlotCounts. If a section is too short, the index turns negative and ends the loop with
  // nullptr.
  for (int s = 0; s < 3 && index >= 0; ++s) {
    const std::vector<RuneNpc>& section = this->*SectionOf(s);
    if (index < static_cast<int>(section.size())) return &section[static_cast<size_t>(index)];
    index -= kLengths[s];
  }
  return nullptr;
}

void to_json(engine::JsonRecord& json, const RuneNpc& slot) {
  json = engine::JsonRecord::object();
  json["name"] = static_cast<int>(slot.name);
}

void to_json(engine::JsonRecord& json, const RuneNpcList& record) {
  json = engine::JsonRecord::object();
  json["npcName"] = static_cast<int>(record.npcName);
  for (int s = 0; s < 3; ++s) json[kSections[s]] = record.*SectionOf(s);
}

std::string RuneSaveText(const RuneNpcList& record) {
  std::string text = engine::ToPrettyJson(engine::JsonRecord(record));
  // The file ends with its closing brace.
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::optional<RuneNpcList> ParseRuneSave(const std::string& text) {
  std::optional<engine::JsonRecord> json = engine::ParseJson(text);
  if (!json || !json->is_object()) return std::nullopt;
  RuneNpcList record;
  if (const auto npc = json->find("npcName"); npc != json->end()) {
    // A unit kind's number; anything else (a number beyond 32 bits included, which would wrap
    // onto some kind) is no record of ours.
    if (!npc->is_number_integer()) return std::nullopt;
    const auto number = npc->get<long long>();
    if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
    const auto kind = EnumFromInt<UnitName>(static_cast<int32_t>(number));
    if (!kind) return std::nullopt;
    record.npcName = *kind;
  }
  for (int s = 0; s < 3; ++s) {
    const auto section = json->find(kSections[s]);
    // An absent section stays empty here, so the result may have fewer than nine slots.
    if (section == json->end()) continue;
    if (!section->is_array()) return std::nullopt;
    for (const engine::JsonRecord& entry : *section) {
      const std::optional<RuneName> kind = ReadKind(entry);
      if (!kind) return std::nullopt;
      (record.*SectionOf(s)).push_back(RuneNpc{*kind});
    }
  }
  return record;
}

}  // namespace game
