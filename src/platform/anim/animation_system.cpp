/*
 * Keeps the lists of active animators and clip players and advances them in AfterUpdate, animators
 * first. Each member stores its list index in slot_, with -1 for not listed, which makes a
 * repeated Add or Remove harmless. Remove only nulls the entry, so indices hold still during the
 * pass, and Compact closes the gaps afterwards.
 */
#include "platform/anim/animation_system.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"

namespace engine {

void Animation::Add(Animator& animator) {
  if (animator.slot_ >= 0) return;
  animator.slot_ = static_cast<int>(animators_.size());
  animators_.push_back(&animator);
}

void Animation::Remove(Animator& animator) {
  if (animator.slot_ < 0) return;
  animators_[static_cast<size_t>(animator.slot_)] = nullptr;
  animator.slot_ = -1;
  ++freedAnimators_;
}

void Animation::Add(ClipPlayer& player) {
  if (player.slot_ >= 0) return;
  player.slot_ = static_cast<int>(players_.size());
  players_.push_back(&player);
}

void Animation::Remove(ClipPlayer& player) {
  if (player.slot_ < 0) return;
  players_[static_cast<size_t>(player.slot_)] = nullptr;
  player.slot_ = -1;
  ++freedPlayers_;
}

template <class T>
void Animation::Compact(std::vector<T*>& list, size_t& freed) {
  if (freed == 0) return;
  size_t kept = 0;
  for (T* item : list) {
    if (!item) continue;
    // Slots must follow the move, or a later Remove would clear another member's entry: in [a,
    // null, b], b goes from slot 2 to 1.
    item->slot_ = static_cast<int>(kept);
    list[kept++] = item;
  }
  list.resize(kept);
  freed = 0;
}

void Animation::AfterUpdate() {
  const float dt = world_.Time().DeltaTime();
  const float unscaled = world_.Time().UnscaledDeltaTime();
  // Animators enabled by an event during the pass start in the next frame.
  const size_t animators = animators_.size();
  for (size_t i = 0; i < animators; ++i) {
    if (Animator* a = animators_[i]) a->Advance(dt);
  }
  // Counted after the animators have run, so a player enabled by an animator's event still
  // advances in this frame.
  const size_t players = players_.size();
  for (size_t i = 0; i < players; ++i) {
    if (ClipPlayer* p = players_[i]) p->Advance(p->Unscaled() ? unscaled : dt);
  }
  Compact(animators_, freedAnimators_);
  Compact(players_, freedPlayers_);
}

}  // namespace engine
