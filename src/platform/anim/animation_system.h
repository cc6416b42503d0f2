#pragma once
// The Animation system advances every active animator and clip player once per frame, after
// Update, scheduled calls and routines (the AfterUpdate pass), with the scaled frame time; clip
// players marked unscaled use the unscaled frame time.

#include <vector>

#include "platform/scene/world.h"

namespace engine {

class Animator;
class ClipPlayer;

class Animation : public WorldSystem {
 public:
  explicit Animation(World& world) : world_(world) {}
  int Order() const override { return 100; }
  FrameProfile::Part ProfilePart() const override { return FrameProfile::kAnimation; }
  void AfterUpdate() override;

  // Animators and clip players join while active and enabled (their OnEnable / OnDisable).
  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Add(ClipPlayer& player);
  void Remove(ClipPlayer& player);
  size_t AnimatorCount() const { return animators_.size() - freedAnimators_; }

 private:
  template <class T>
  void Compact(std::vector<T*>& list, size_t& freed);

  World& world_;
  // Removal leaves a gap (an event may disable another animator during the pass); gaps are
  // closed after the pass.
  std::vector<Animator*> animators_;
  std::vector<ClipPlayer*> players_;
  size_t freedAnimators_ = 0;
  size_t freedPlayers_ = 0;
};

}  // namespace engine
