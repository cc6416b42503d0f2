/*
 * Converts between keys and their names through one table indexed by the enum's value. A key added
 * to the enum needs its name at the same position in the table, or later names shift.
 */
#include "platform/input/key.h"

#include <array>

namespace engine {
namespace {

// In the order of Key.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",  "A",      "B",   "C",         "D",         "E",          "F",    "G",     "H",
    "I",     "J",      "K",   "L",         "M",         "N",          "O",    "P",     "Q",
    "R",     "S",      "T",   "U",         "V",         "W",          "X",    "Y",     "Z",
    "0",     "1",      "2",   "3",         "4",         "5",          "6",    "7",     "8",
    "9",     "F1",     "F2",  "F3",        "F4",        "F5",         "F6",   "F7",    "F8",
    "F9",    "F10",    "F11", "F12",       "Up",        "Down",       "Left", "Right", "Escape",
    "Space", "Return", "Tab", "Backspace", "LeftShift", "LeftControl"};

}  // namespace

std::string_view KeyName(Key key) {
  const auto index = static_cast<size_t>(key);
  return index < kNames.size() ? kNames[index] : kNames[0];
}

std::optional<Key> KeyFromName(std::string_view name) {
  // Skips index 0, so the text "None" gives nothing, just like an unknown name. The match is
  // exact, including case: "A" gives index 1, kA.
  for (size_t i = 1; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Key>(i);
  }
  return std::nullopt;
}

}  // namespace engine
