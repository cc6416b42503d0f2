#pragma once
// Event log records of the lobby: a hero or companion chosen. Nothing is built unless the log
// is on.

namespace game {

class UnitBace;

// `role` "hero" or "friend"; `slot` the companion slot (0 or 1, -1 for the hero); `returned` the
// unit sent back among the candidates by this pick, or nullptr.
void LogPick(const char* role, const UnitBace& unit, int slot, const UnitBace* returned);

}  // namespace game
