#pragma once
// Tuning constants of the rune catalogue that other subsystems read.

namespace game {

// Armour points one unit of armour break removes beyond the proportional part: an attacker
// with armorBreak b takes (b * 10 / armorBreakdPara) points of flat armour off its victim.
inline constexpr float armorBreakdPara = 0.3f;

}  // namespace game
