#pragma once
// ClipPlayer: plays one clip on an interface element or prop, without a controller. The clip's
// position and scale curves set the object's local position and scale while it plays (only the
// curves the clip has); its alpha curve is read through Alpha() by the element's widgets. Clip
// events fire as in Animator.

#include <string_view>

#include "platform/anim/anim_clip.h"
#include "platform/scene/component.h"

namespace engine {

class FieldReader;

class ClipPlayer : public Component {
 public:
  void SetClip(const AnimClip* clip) { clip_ = clip; }
  const AnimClip* Clip() const { return clip_; }

  // Starts the clip from its beginning (the clip given, or the current one) and applies its
  // first keys at once.
  void Play();
  void Play(const AnimClip& clip);
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  float Time() const { return static_cast<float>(time_); }
  // The alpha curve's value now; 1 when the clip has none.
  float Alpha() const { return alpha_; }

  bool loop = false;
  bool playOnEnable = false;
  bool unscaled = false;  // play in unscaled time (screens that run while the game is paused)
  bool Unscaled() const { return unscaled; }

  void Advance(float dt);

  // Data: {"type": "ClipPlayer", "clip": "UI/TextRise", "loop": false, "playOnEnable": true,
  //        "unscaled": false}.
  void Read(const FieldReader& fields);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Animation;
  void Apply();

  const AnimClip* clip_ = nullptr;
  double time_ = 0.0;
  bool fresh_ = true;
  bool playing_ = false;
  float alpha_ = 1.0f;
  int slot_ = -1;
};

}  // namespace engine
