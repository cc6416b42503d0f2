/*
 * Plays a single clip on an object by advancing a time, posing the object from the curves, then
 * firing the events passed. Play rewinds and poses at once, while events at time 0 wait for the
 * next Advance.
 */
#include "platform/anim/clip_player.h"

#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

void ClipPlayer::Play(const AnimClip& clip) {
  clip_ = &clip;
  Play();
}

void ClipPlayer::Play() {
  if (!clip_) return;
  time_ = 0.0;
  fresh_ = true;
  playing_ = true;
  Apply();
}

void ClipPlayer::Apply() {
  // A loop wraps and a one-shot holds its end: at time 5, a 2 second clip is sampled at 1 or at 2.
  const float t = loop ? static_cast<float>(std::fmod(time_, clip_->length))
                       : static_cast<float>(std::min<double>(time_, clip_->length));
  if (!clip_->position.Empty()) Trans().SetLocalPosition(clip_->position.Sample(t));
  if (!clip_->scale.Empty()) Trans().SetLocalScale(clip_->scale.Sample(t));
  alpha_ = clip_->alpha.Empty() ? 1.0f : clip_->alpha.Sample(t).x;
}

void ClipPlayer::Advance(float dt) {
  if (!playing_ || !clip_ || !(dt > 0.0f)) return;
  const AnimClip* clip = clip_;
  const double from = time_;
  const bool fresh = fresh_;
  time_ += dt;
  fresh_ = false;
  if (!loop && time_ >= clip->length) {
    // Cut to the length so that the event range ends exactly at the clip's end.
    time_ = clip->length;
    playing_ = false;
  }
  const double to = time_;
  Apply();
  ForEachCrossedEvent(*clip, loop, from, to, fresh, [&](const AnimEvent& e) {
    SendAnimEvent(Object(), e);
    // Stop when the event restarted, stopped or disabled this player.
    return IsActiveAndEnabled() && clip_ == clip && time_ == to;
  });
}

void ClipPlayer::OnEnable() {
  Object().GetWorld().Get<Animation>().Add(*this);
  if (playOnEnable) Play();
}

void ClipPlayer::OnDisable() {
  // Time and the playing flag are kept, so without playOnEnable a player switched back on
  // continues where it was.
  if (auto* system = Object().GetWorld().Find<Animation>()) system->Remove(*this);
}

}  // namespace engine
