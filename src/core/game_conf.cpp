/*
 * Turns the catalogue's JSON record into a GameConf and lists its entries again for checking.
 * Reading, refusing unknown names and listing all go through ForEachNamedEntry, which expands the
 * header's list macros, so a new entry in a list reaches all three without a change here. unitList
 * is an array rather than a named entry, so each of them handles it separately. Errors surface as
 * DataError, and the first one ends the read.
 */
#include "core/game_conf.h"

#include <set>
#include <string_view>

#include "platform/data/data_error.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Calls visit(group, entry, field, kind) for every single-name entry of `conf`, groups first;
// `group` is empty for top-level entries. Conf is GameConf or const GameConf.
template <class Conf, class Visit>
void ForEachNamedEntry(Conf& conf, Visit&& visit) {
// Relies on `group` and `owner` being in scope where it expands: each group block below binds them
// to its own record, and the last block binds them to `conf` itself.
#define GAME_CONF_VISIT_ENTRY_(entry, kind) visit(group, #entry, owner.entry, AssetKind::kind);
#define GAME_CONF_VISIT_GROUP_(Type, field, LIST) \
  {                                               \
    const std::string_view group = #field;        \
    auto& owner = conf.field;                     \
    LIST(GAME_CONF_VISIT_ENTRY_)                  \
  }
  // clang-format off
  GAME_CONF_GROUPS(GAME_CONF_VISIT_GROUP_)
  {
    const std::string_view group;
    auto& owner = conf;
    GAME_CONF_TOP_LEVEL(GAME_CONF_VISIT_ENTRY_)
  }
  // clang-format on
#undef GAME_CONF_VISIT_GROUP_
#undef GAME_CONF_VISIT_ENTRY_
}

// Gives "buff.Slow" for a grouped entry and plain "NpcBar" when the group is empty. Error texts,
// the known-name set and the listing share this form, so they can be compared directly.
std::string FullName(std::string_view group, std::string_view entry) {
  if (group.empty()) return std::string(entry);
  return std::string(group) + "." + std::string(entry);
}

std::string ReadName(const Json& value, const std::string& file, const std::string& name) {
  if (!value.is_string()) throw engine::DataError(file, name, "expected an asset name");
  std::string text = value.get<std::string>();
  if (text.empty()) throw engine::DataError(file, name, "must not be empty");
  return text;
}

const Json& RequireObject(const Json& record, std::string_view group, const std::string& file) {
  const auto found = record.find(group);
  if (found == record.end()) throw engine::DataError(file, std::string(group), "is required");
  if (!found->is_object()) throw engine::DataError(file, std::string(group), "expected an object");
  return *found;
}

std::vector<std::string> ReadUnitList(const Json& record, const std::string& file) {
  const auto found = record.find("unitList");
  if (found == record.end()) throw engine::DataError(file, "unitList", "is required");
  if (!found->is_array()) throw engine::DataError(file, "unitList", "expected a list");
  std::vector<std::string> names;
  names.reserve(found->size());
  for (std::size_t i = 0; i < found->size(); ++i) {
    // The index goes into the name, so an empty third element is reported as "unitList[2]".
    names.push_back(ReadName((*found)[i], file, "unitList[" + std::to_string(i) + "]"));
  }
  return names;
}

// Refuses any group or entry of `record` that the catalogue does not have.
void RejectUnknown(const Json& record, const std::string& file) {
  // Holds group names and full entry names together, for example "buff" as well as "buff.Slow".
  // The set absorbs the group name being added again for each of its entries.
  std::set<std::string, std::less<>> known = {"unitList"};
  const GameConf blank;
  ForEachNamedEntry(
      blank, [&](std::string_view group, std::string_view entry, const std::string&, AssetKind) {
        if (!group.empty()) known.emplace(group);
        known.insert(FullName(group, entry));
      });
  for (const auto& [key, value] : record.items()) {
    if (!known.contains(key)) throw engine::DataError(file, key, "unknown entry");
    // Only groups are descended into; unitList and the top-level names have no inner keys to
    // check.
    if (key == "unitList" || !value.is_object()) continue;
    for (const auto& [entry, ignored] : value.items()) {
      const std::string name = FullName(key, entry);
      if (!known.contains(name)) throw engine::DataError(file, name, "unknown entry");
    }
  }
}

}  // namespace

GameConf ReadGameConf(const Json& record, const std::string& file) {
  if (!record.is_object()) throw engine::DataError(file, "GameConf", "expected an object");
  GameConf conf;
  conf.unitList = ReadUnitList(record, file);
  ForEachNamedEntry(
      conf, [&](std::string_view group, std::string_view entry, std::string& out, AssetKind) {
        // The group is looked up again for each of its entries, so a missing group fails at its
        // first entry and is reported under the group's name.
        const Json& owner = group.empty() ? record : RequireObject(record, group, file);
        const std::string name = FullName(group, entry);
        const auto found = owner.find(entry);
        if (found == owner.end()) throw engine::DataError(file, name, "is required");
        out = ReadName(*found, file, name);
      });
  // Runs last, so a misspelt key is normally reported as the required entry it left missing; this
  // step catches surplus names in a record that is otherwise complete.
  RejectUnknown(record, file);
  return conf;
}

std::vector<CatalogueEntry> ListCatalogue(const GameConf& conf) {
  std::vector<CatalogueEntry> entries;
  for (std::size_t i = 0; i < conf.unitList.size(); ++i) {
    entries.push_back(
        {"unitList[" + std::to_string(i) + "]", conf.unitList[i], AssetKind::Template});
  }
  ForEachNamedEntry(conf, [&](std::string_view group, std::string_view entry,
                              const std::string& value, AssetKind kind) {
    entries.push_back({FullName(group, entry), value, kind});
  });
  return entries;
}

}  // namespace game
