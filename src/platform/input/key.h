#pragma once
// Keyboard keys the game and the tools read. The window source maps its key codes onto these.

#include <cstdint>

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

}  // namespace engine
