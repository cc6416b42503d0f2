#include "app/mode.h"

#include <algorithm>
#include <cstring>

namespace app {
namespace {

std::vector<Mode>& Registry() {
  static std::vector<Mode> modes;
  return modes;
}

}  // namespace

bool RegisterMode(const Mode& mode) {
  auto& modes = Registry();
  modes.push_back(mode);
  // Static initialisers run in link order; sorting keeps the choice and --help stable.
  std::sort(modes.begin(), modes.end(), [](const Mode& a, const Mode& b) {
    return a.priority != b.priority ? a.priority > b.priority : std::strcmp(a.name, b.name) < 0;
  });
  return true;
}

const std::vector<Mode>& Modes() {
  return Registry();
}

}  // namespace app
