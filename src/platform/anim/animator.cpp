/*
 * Runs a controller's layers for one object. Bind checks and stores the shared data and sizes the
 * per-object values, and each Advance then alternates between taking ready transitions and playing
 * the clip up to the next exit or the end of the frame. Every state change goes through Enter,
 * which counts entries; Advance compares that count, and the count of binds, after each event to
 * learn whether the event changed what it was playing.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <limits>

#include "platform/anim/anim_library.h"
#include "platform/anim/animation_system.h"
#include "platform/data/data_error.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

namespace {

// A layer leaves and enters at most this many states per frame, so transitions that keep
// answering each other cannot hang a frame.
constexpr int kMaxStepsPerFrame = 8;

// Needs static storage because CurrentStateName returns a reference.
const std::string kNoName;

}  // namespace

void SendAnimEvent(GameObject& object, const AnimEvent& event) {
  // By index: an operation may add components to the object.
  const auto& components = object.Components();
  for (size_t i = 0; i < components.size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(components[i].get())) {
      b->CallOperation(event.op, event.text);
    }
  }
}

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Bind(const AnimController& controller, const ClipSet& clips) {
  // All keys are checked before any member changes, so a Bind that throws leaves the animator
  // playing what it played before.
  for (const AnimLayer& layer : controller.Layers()) {
    for (const AnimState& state : layer.states) {
      if (!clips.Find(state.clip)) {
        throw DataError("clips/" + clips.name, "clips." + state.clip,
                        "missing: state \"" + state.name + "\" of controller \"" +
                            controller.Name() + "\" plays it");
      }
    }
  }
  controller_ = &controller;
  sharedClips_ = &clips;
  // Overrides belong to the old set and end with it.
  ownClips_.reset();
  ++binds_;
  values_.clear();
  for (const AnimParam& p : controller.Params()) values_.push_back(p.defaultValue);
  // Fresh entries have state -1, so the first Enter does not apply exit resets with state indices
  // of the previous controller.
  layers_.assign(controller.Layers().size(), LayerPlay{});
  ResetToDefaults();
}

void Animator::Bind(std::string_view controllerName, std::string_view clipSetName) {
  AnimLibrary& library = AnimLibrary::Instance();
  Bind(library.Controller(controllerName), library.Clips(clipSetName));
}

void Animator::ResetToDefaults() {
  if (!controller_) return;
  // Every parameter, bools and floats as well as triggers: an object switched off and on again
  // (a unit back from the pool) starts from the controller, not from its previous life.
  const auto& params = controller_->Params();
  // values_ runs parallel to the controller's parameter list, one float for each whatever its
  // type; bools and triggers are 0 or 1.
  for (size_t i = 0; i < params.size(); ++i) values_[i] = params[i].defaultValue;
  for (size_t i = 0; i < layers_.size(); ++i) {
    layers_[i].weight = controller_->Layers()[i].weight;
    Enter(static_cast<int>(i), controller_->Layers()[i].defaultState);
  }
}

int Animator::Param(std::string_view name, AnimParamType type) const {
  if (!controller_) return -1;
  const int index = controller_->FindParam(name);
  // A name of the wrong type counts as unknown, so SetFloat on a bool parameter cannot store a
  // value such as 0.5 in it.
  if (index < 0 || controller_->Params()[static_cast<size_t>(index)].type != type) return -1;
  return index;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Param(name, AnimParamType::kBool); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
  int i = Param(name, AnimParamType::kBool);
  if (i < 0) i = Param(name, AnimParamType::kTrigger);
  return i >= 0 && values_[i] != 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Param(name, AnimParamType::kFloat); i >= 0) values_[i] = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Param(name, AnimParamType::kFloat);
  return i >= 0 ? values_[i] : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
  if (int i = Param(name, AnimParamType::kTrigger); i >= 0) values_[i] = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Param(name, AnimParamType::kTrigger); i >= 0) values_[i] = 0.0f;
}

int Animator::GetLayerIndex(std::string_view name) const {
  return controller_ ? controller_->FindLayer(name) : -1;
}
void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= LayerCount()) return;
  layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}
float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0.0f;
  return layers_[layer].weight;
}

void Animator::Play(std::string_view state, int layer) {
  if (!controller_) return;
  const auto& layers = controller_->Layers();
  if (layer < 0) {
    for (size_t i = 0; i < layers.size(); ++i) {
      // The search ends at the first layer that knows the state; later layers with a state of the
      // same name are left alone.
      if (int s = layers[i].FindState(state); s >= 0) return Enter(static_cast<int>(i), s);
    }
    return;
  }
  if (layer >= LayerCount()) return;
  if (int s = layers[layer].FindState(state); s >= 0) Enter(layer, s);
}

const std::string& Animator::CurrentStateName(int layer) const {
  if (layer < 0 || layer >= LayerCount() || layers_[layer].state < 0) return kNoName;
  return controller_->Layers()[layer].states[layers_[layer].state].name;
}
bool Animator::IsInState(std::string_view state, int layer) const {
  return layer >= 0 && layer < LayerCount() && layers_[layer].state >= 0 &&
         CurrentStateName(layer) == state;
}
float Animator::NormalizedTime(int layer) const {
  if (layer < 0 || layer >= LayerCount() || !layers_[layer].clip) return 0.0f;
  return static_cast<float>(layers_[layer].time / layers_[layer].clip->length);
}

Animator::LayerView Animator::View(int layer) const {
  LayerView view;
  if (!controller_ || layer < 0 || layer >= LayerCount() || layers_[layer].state < 0) return view;
  const LayerPlay& play = layers_[layer];
  const AnimLayer& data = controller_->Layers()[layer];
  view.clip = play.clip;
  view.time = play.time;
  view.loop = data.states[play.state].loop;
  // The base layer counts as full weight whatever SetLayerWeight stored, just as Advance fires its
  // events without looking at the weight.
  view.weight = layer == 0 ? 1.0f : play.weight;
  view.state = play.state;
  view.isDefault = play.state == data.defaultState;
  view.entries = play.entries;
  return view;
}

const ClipSet& Animator::Clips() const {
  static const ClipSet kEmpty;
  if (ownClips_) return *ownClips_;
  return sharedClips_ ? *sharedClips_ : kEmpty;
}
const AnimClip* Animator::Clip(std::string_view key) const {
  return Clips().Find(key);
}

void Animator::OverrideClip(std::string_view key, const AnimClip& clip) {
  // The copy is taken from the set in use now, so keys that are not overridden keep their shared
  // clips. Only pointers are held: the clip passed in must outlive its use here.
  if (!ownClips_) ownClips_ = std::make_unique<ClipSet>(Clips());
  auto it = ownClips_->clips.find(key);
  if (it == ownClips_->clips.end()) {
    ownClips_->clips.emplace(std::string(key), &clip);
  } else {
    it->second = &clip;
  }
  if (!controller_) return;
  // Layers cache their clip pointer on entry, so those playing this key must be switched by hand.
  // Time and the fresh flag stay as they are.
  for (size_t i = 0; i < layers_.size(); ++i) {
    LayerPlay& play = layers_[i];
    if (play.state >= 0 && controller_->Layers()[i].states[play.state].clip == key) {
      play.clip = &clip;
    }
  }
}

void Animator::Enter(int layer, int state) {
  LayerPlay& play = layers_[layer];
  const AnimLayer& data = controller_->Layers()[layer];
  // Runs on re-entry of the same state too, since that also leaves it. A state of -1 means nothing
  // was playing and there is nothing to reset.
  if (play.state >= 0) {
    for (int p : data.states[play.state].resetOnExit) {
      values_[p] = controller_->Params()[p].defaultValue;
    }
  }
  play.state = state;
  play.clip = Clips().Find(data.states[state].clip);
  play.time = 0.0;
  // Makes events at time 0 due on the next advance; without it a step starting at 0 could not be
  // told from one that had already played them.
  play.fresh = true;
  ++play.entries;
}

bool Animator::Holds(const AnimTransition& t, const LayerPlay& play) const {
  // Conditions are joined by "and", and an empty list passes. Float tests are strict: a value
  // equal to the threshold satisfies neither greater nor less.
  for (const AnimCondition& c : t.conditions) {
    const float v = values_[c.param];
    switch (c.kind) {
      case AnimCondition::Kind::kBoolEquals:
        if ((v != 0.0f) != c.equals) return false;
        break;
      case AnimCondition::Kind::kFloatGreater:
        if (!(v > c.threshold)) return false;
        break;
      case AnimCondition::Kind::kFloatLess:
        if (!(v < c.threshold)) return false;
        break;
      case AnimCondition::Kind::kTriggerSet:
        if (v == 0.0f) return false;
        break;
    }
  }
  // A negative exit time means there is none. Otherwise the test stays true from that moment on,
  // because time is unwrapped and does not fall back when a clip loops.
  return t.exitTime < 0.0f || play.time >= ExitClipTime(t, play);
}

double Animator::ExitClipTime(const AnimTransition& t, const LayerPlay& play) const {
  // Exit time is measured in clip lengths: 0.75 of a 2 second clip is 1.5 clip seconds. A state
  // without a clip counts as 1 second long.
  return static_cast<double>(t.exitTime) * (play.clip ? play.clip->length : 1.0);
}

bool Animator::TakeReadyTransition(int layer) {
  const LayerPlay& play = layers_[layer];
  const AnimLayer& data = controller_->Layers()[layer];
  const AnimTransition* taken = nullptr;
  // Any-state transitions come before the state's own, and within each list the first that holds
  // wins, so the order in the data is the priority.
  for (const AnimTransition& t : data.anyState) {
    if (t.to == play.state && !t.toSelf) continue;
    if (Holds(t, play)) {
      taken = &t;
      break;
    }
  }
  if (!taken) {
    for (const AnimTransition& t : data.states[play.state].transitions) {
      if (Holds(t, play)) {
        taken = &t;
        break;
      }
    }
  }
  if (!taken) return false;
  // Only triggers tested by the transition taken are used up; others stay set for later
  // transitions.
  for (const AnimCondition& c : taken->conditions) {
    if (c.kind == AnimCondition::Kind::kTriggerSet) values_[c.param] = 0.0f;
  }
  Enter(layer, taken->to);
  return true;
}

float Animator::StateRate(const AnimState& state) const {
  float rate = state.speed * speed_;
  if (state.speedParam >= 0) rate *= values_[state.speedParam];
  // Play does not run backwards: a negative product, for example from a negative speed parameter,
  // holds the state still.
  return rate > 0.0f ? rate : 0.0f;
}

// The nearest clip time ahead at which an exit-time transition whose conditions hold now would
// be taken; play stops there so the rest of the frame is spent in the next state.
double Animator::NextExitLimit(int layer) const {
  const LayerPlay& play = layers_[layer];
  const AnimLayer& data = controller_->Layers()[layer];
  double limit = std::numeric_limits<double>::infinity();
  auto consider = [&](const AnimTransition& t) {
    if (t.exitTime < 0.0f) return;
    const double at = ExitClipTime(t, play);
    // Exits already reached are skipped: TakeReadyTransition has just run, so their conditions do
    // not hold now. Of those ahead, only one nearer than the best so far matters.
    if (at <= play.time || at >= limit) return;
    // Holds is asked about a copy moved to the exit time, so its time test passes and only the
    // conditions decide.
    LayerPlay there = play;
    there.time = at;
    if (Holds(t, there)) limit = at;
  };
  for (const AnimTransition& t : data.anyState) {
    if (t.to != play.state || t.toSelf) consider(t);
  }
  for (const AnimTransition& t : data.states[play.state].transitions) consider(t);
  return limit;
}

void Animator::Advance(float dt) {
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (!controller_ || !(dt > 0.0f) || speed_ <= 0.0f) return;
  const uint32_t binds = binds_;
  for (int layer = 0; layer < LayerCount(); ++layer) {
    double remaining = dt;  // game seconds left in this frame for this layer
    for (int step = 0; step < kMaxStepsPerFrame; ++step) {
      // Taking a transition uses up a step but no time. It comes before the rate check, so a state
      // standing still at speed 0 can be left when a condition changes.
      if (TakeReadyTransition(layer)) continue;
      LayerPlay& play = layers_[layer];
      const AnimState& state = controller_->Layers()[layer].states[play.state];
      const double rate = StateRate(state);
      if (rate <= 0.0 || remaining <= 0.0 || !play.clip) break;
      const double limit = NextExitLimit(layer);
      const double target = play.time + remaining * rate;
      // An exit exactly at the target does not count as a stop; the frame is spent by then and the
      // transition is taken at the start of the next one.
      const bool stopsAtExit = limit < target;
      const double from = play.time;
      const double to = stopsAtExit ? limit : target;
      const bool fresh = play.fresh;
      const uint32_t entries = play.entries;
      // Stored before the events fire, because an event may call Play, and writing the time
      // afterwards would undo its restart at 0.
      play.time = to;
      play.fresh = false;
      // Converts the clip time played back to game seconds. With 0.1 s left, rate 2, time 0.9 and
      // an exit at 1.0, the target is 1.1; play stops at 1.0 after 0.05 s and 0.05 s goes to the
      // next state.
      remaining = stopsAtExit ? remaining - (to - from) / rate : 0.0;

      // A layer at weight 0 still moves its time and takes transitions; only its events are held
      // back.
      if (layer == 0 || play.weight > 0.0f) {
        bool moved = false;
        const bool completed =
            ForEachCrossedEvent(*play.clip, state.loop, from, to, fresh, [&](const AnimEvent& e) {
              SendAnimEvent(Object(), e);
              // Must come before layers_ is indexed again: a rebind may have left fewer layers.
              // The play reference is not to be used after one either.
              if (!IsActiveAndEnabled() || binds_ != binds) return false;
              // Compares entries rather than states, so an event that restarts the same state is
              // noticed too.
              moved = layers_[layer].entries != entries;
              return !moved;
            });
        if (!completed && !moved) return;  // disabled, deactivated or rebound by an event
        if (moved) break;
      }
      if (!stopsAtExit) break;
    }
  }
}

void Animator::OnEnable() {
  // Reset first, so that the system's next pass finds each layer at the start of its default
  // state.
  ResetToDefaults();
  Object().GetWorld().Get<Animation>().Add(*this);
}

void Animator::OnDisable() {
  if (auto* system = Object().GetWorld().Find<Animation>()) system->Remove(*this);
}

}  // namespace engine
