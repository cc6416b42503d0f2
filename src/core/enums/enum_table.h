#pragma once
// One table per game enumeration pairs every enumerator with its name, so turning a value into
// text and reading it back share a single list. Several enumerations double as texts (animation
// state names, save-file names, object tags, rune names on screen): the text of a value is
// exactly its enumerator's spelling, Japanese names included.
//
// An enumeration is declared with GAME_DEFINE_ENUM from a list macro of X(name, value) pairs;
// the list is the only place an enumerator is written, so the enum and its table cannot drift.
// Values are stored as numbers in templates, skill records and save files: never renumber.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace game {

template <class E>
struct EnumText {
  E value;
  std::string_view text;
};

// Specialised by GAME_DEFINE_ENUM: `kEntries` lists every enumerator in declaration order.
template <class E>
struct EnumTable;

template <class E>
concept TabledEnum = requires {
  EnumTable<E>::kEntries;
};

// Every enumerator of E with its text, in declaration order (for "every kind" loops).
template <TabledEnum E>
constexpr std::span<const EnumText<E>> AllOf() {
  return EnumTable<E>::kEntries;
}

// Exactly the enumerator's name; empty for a number that names no enumerator.
template <TabledEnum E>
constexpr std::string_view ToText(E value) {
  const auto all = AllOf<E>();
  // Most tables run 0, 1, 2, ... so the value is usually its own index.
  const auto index = static_cast<std::size_t>(static_cast<std::int32_t>(value));
  if (index < all.size() && all[index].value == value) return all[index].text;
  for (const auto& entry : all) {
    if (entry.value == value) return entry.text;
  }
  return {};
}

// The enumerator spelled exactly `text` (case-sensitive, no trimming); nothing otherwise.
template <TabledEnum E>
constexpr std::optional<E> ParseEnum(std::string_view text) {
  for (const auto& entry : AllOf<E>()) {
    if (entry.text == text) return entry.value;
  }
  return std::nullopt;
}

// `number` as E when it names an enumerator (checks numbers read from data); nothing otherwise.
template <TabledEnum E>
constexpr std::optional<E> EnumFromInt(std::int32_t number) {
  const E value = static_cast<E>(number);
  if (ToText(value).empty()) return std::nullopt;
  return value;
}

}  // namespace game

#define GAME_ENUM_MEMBER_(name, value) name = value,
#define GAME_ENUM_ENTRY_(name, value) {name, #name},

// Declares `enum class Type : int32_t` from LIST and its text table. Use at namespace game scope.
#define GAME_DEFINE_ENUM(Type, LIST)                                       \
  enum class Type : std::int32_t { LIST(GAME_ENUM_MEMBER_) };              \
  template <>                                                              \
  struct EnumTable<Type> {                                                 \
    using enum Type;                                                       \
    static constexpr EnumText<Type> kEntries[] = {LIST(GAME_ENUM_ENTRY_)}; \
  };
