/*
 * Turns SIGINT into a flag that run loops can poll between frames.
 */
#include "app/interrupt.h"

#include <csignal>

namespace app {
namespace {

// The type a signal handler may portably write.
volatile std::sig_atomic_t g_interrupted = 0;

void OnInterrupt(int) {
  g_interrupted = 1;
}

}  // namespace

InterruptGuard::InterruptGuard() {
  g_interrupted = 0;
  std::signal(SIGINT, OnInterrupt);
}

InterruptGuard::~InterruptGuard() {
  std::signal(SIGINT, SIG_DFL);
}

bool InterruptGuard::Interrupted() {
  return g_interrupted != 0;
}

}  // namespace app
