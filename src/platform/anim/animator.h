#pragma once
// Animator: plays a controller's state machines on one object with that object's parameter
// values, clip set and clip overrides, and calls the clips' events on the object's behaviours.
//
// Event contract: an event fires exactly once each time play crosses its time, however large the
// frame step (every pass of a looping clip fires its events again); nothing fires while the
// state's speed is 0; an event past the point where the state is left does not fire. Events of a
// layer other than the base fire only while its weight is above 0. An event may change this
// animator (Play, parameters, overrides); play of that layer then resumes in the next frame.
//
// Enabling (the object switched on, as the pool does when it hands a unit out) starts every
// layer in its default state with every parameter and layer weight at the controller's
// defaults; the speed and clip overrides stay.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_clip.h"
#include "platform/anim/anim_controller.h"
#include "platform/scene/component.h"

namespace engine {

class FieldReader;
class GameObject;

// Calls the event's operation on every behaviour of `object` (CallOperation(op, text)).
void SendAnimEvent(GameObject& object, const AnimEvent& event);

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  // Uses `controller` with `clips`; every state's clip key must be in the set (DataError naming
  // the clip set and the key otherwise). Starts every layer in its default state.
  void Bind(const AnimController& controller, const ClipSet& clips);
  // The same by names, through AnimLibrary.
  void Bind(std::string_view controllerName, std::string_view clipSetName);
  const AnimController* Controller() const { return controller_; }

  // Parameters. Unknown names and calls for another parameter type do nothing; reads of them
  // give false / 0. GetBool also reads whether a trigger is set.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // A trigger stays set until a transition that tests it is taken or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  int LayerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;  // -1 when absent
  // 0..1; out-of-range layers are ignored.
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;

  // Enters the state at once at time 0 (a state already playing restarts). `layer` -1 plays the
  // first layer having that state. Unknown states do nothing.
  void Play(std::string_view state, int layer = 0);
  // "" when unbound or the layer does not exist.
  const std::string& CurrentStateName(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const;
  // Time in the current state over its clip's length; unwrapped (1.5 is halfway through a
  // looping clip's second pass; a finished one-shot clip reads 1 or more).
  float NormalizedTime(int layer = 0) const;

  // What a layer plays now, for presentation only (the window poses models from it): the
  // clip, the clip seconds since the state was entered (unwrapped), whether the state loops,
  // the layer's weight, and a count that changes on every entry, so a restart of the same state
  // can be told from playing on. A default view (no clip) for unbound animators and bad layers.
  struct LayerView {
    const AnimClip* clip = nullptr;
    double time = 0.0;
    bool loop = false;
    float weight = 0.0f;
    int state = -1;         // index in the layer; 0 is the first state of the layer's list
    bool isDefault = true;  // the layer's default state
    uint32_t entries = 0;
  };
  LayerView View(int layer) const;

  // Multiplies every state's speed; 0 freezes the animator (no time, no events, no transitions).
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }

  // Clips. The set is shared with every object using it until this object's first override,
  // which gives the object its own copy; objects never see each other's overrides. Overriding
  // the clip of a playing state switches it at once, keeping the time.
  const ClipSet& Clips() const;
  const AnimClip* Clip(std::string_view key) const;
  void OverrideClip(std::string_view key, const AnimClip& clip);
  bool HasOwnClips() const { return ownClips_ != nullptr; }

  // Moves play on by `dt` seconds (the Animation system calls this with the frame time).
  void Advance(float dt);

  // Data: {"type": "Animator", "controller": "Unit", "clips": "Unit", "speed": 1}.
  void Read(const FieldReader& fields);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Animation;
  struct LayerPlay {
    int state = -1;
    const AnimClip* clip = nullptr;
    double time = 0.0;  // clip seconds since the state was entered, unwrapped
    bool fresh = true;  // nothing played yet: events at time 0 are still due
    uint32_t entries = 0;
    float weight = 1.0f;
  };

  int Param(std::string_view name, AnimParamType type) const;
  bool Holds(const AnimTransition& t, const LayerPlay& play) const;
  double ExitClipTime(const AnimTransition& t, const LayerPlay& play) const;
  bool TakeReadyTransition(int layer);
  void Enter(int layer, int state);
  float StateRate(const AnimState& state) const;
  double NextExitLimit(int layer) const;
  void ResetToDefaults();

  const AnimController* controller_ = nullptr;
  const ClipSet* sharedClips_ = nullptr;
  std::unique_ptr<ClipSet> ownClips_;
  std::vector<float> values_;
  std::vector<LayerPlay> layers_;
  float speed_ = 1.0f;
  uint32_t binds_ = 0;  // changes on every Bind, so an event that rebinds stops the advance
  int slot_ = -1;       // place in the Animation system's list
};

}  // namespace engine
