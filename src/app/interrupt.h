#pragma once
// Ctrl-C in the terminal modes: the first SIGINT only raises a flag, so the run finishes its
// frame, writes its summary and the event log's closing "end" event, and exits with
// kExitInterrupted; no line of the log is ever torn.

namespace app {

inline constexpr int kExitInterrupted = 130;

// Installs the handler until the guard ends (the default action comes back then).
class InterruptGuard {
 public:
  InterruptGuard();
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

  // Whether SIGINT arrived since the guard was made.
  static bool Interrupted();
};

}  // namespace app
