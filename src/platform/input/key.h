#pragma once
// Keyboard keys the game and the tools read. The window source maps its key codes onto these.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// clang-format off
enum class Key : uint8_t {
  kNone,
  // Letters (Q W E R F press the skill buttons).
  kA, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM,
  kN, kO, kP, kQ, kR, kS, kT, kU, kV, kW, kX, kY, kZ,
  kDigit0, kDigit1, kDigit2, kDigit3, kDigit4, kDigit5, kDigit6, kDigit7, kDigit8, kDigit9,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kUp, kDown, kLeft, kRight,
  kEscape, kSpace, kReturn, kTab, kBackspace, kLeftShift, kLeftControl,
  kCount
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::kCount);

// The key's name as files write it: "A" ... "Z", "0" ... "9", "F1" ... "F12", "Up", "Down",
// "Left", "Right", "Escape", "Space", "Return", "Tab", "Backspace", "LeftShift", "LeftControl";
// "None" for kNone and out-of-range values.
std::string_view KeyName(Key key);
// The key of a name KeyName gives; nothing for any other text.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
