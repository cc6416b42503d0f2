#pragma once
// How game code ends a run: the headless runner stops after the frame in which EndRun was
// called, and a window front end returns to its menu or quits.
//   world.Get<RunControl>().EndRun("won");

#include <string>

#include "platform/scene/world.h"

namespace engine {

class RunControl : public WorldSystem {
 public:
  explicit RunControl(World& /*world*/) {}

  // The first call wins; later ones keep the first result.
  void EndRun(std::string result) {
    if (ended_) return;
    ended_ = true;
    result_ = std::move(result);
  }
  bool Ended() const { return ended_; }
  // The text given to EndRun ("won", "lost", ...); empty while the run goes on.
  const std::string& Result() const { return result_; }

 private:
  bool ended_ = false;
  std::string result_;
};

}  // namespace engine
