#pragma once
// An animator controller as data: parameters, and layers of states joined by transitions. One
// controller is shared by every animator that names it; the per-object values live in Animator.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class AnimParamType { kBool, kFloat, kTrigger };

struct AnimParam {
  std::string name;
  AnimParamType type = AnimParamType::kBool;
  float defaultValue = 0.0f;  // bools and triggers: 0 or 1
};

struct AnimCondition {
  enum class Kind { kBoolEquals, kFloatGreater, kFloatLess, kTriggerSet };
  Kind kind = Kind::kBoolEquals;
  int param = -1;
  bool equals = true;      // kBoolEquals
  float threshold = 0.0f;  // kFloatGreater / kFloatLess (strict)
};

// Taken when every condition holds and, with an exit time, once the state has played that
// fraction of its clip (unwrapped: 2.0 is the end of a looping clip's second pass). Taking it
// consumes the triggers among its conditions. `duration` is read but the switch is instant.
struct AnimTransition {
  int to = -1;
  std::vector<AnimCondition> conditions;
  float exitTime = -1.0f;  // < 0: none
  float duration = 0.0f;
  bool toSelf = false;  // any-state transitions only: may restart the current state
};

struct AnimState {
  std::string name;
  std::string clip;  // key in the animator's clip set
  bool loop = false;
  float speed = 1.0f;
  int speedParam = -1;           // float parameter multiplying `speed`, or -1
  std::vector<int> resetOnExit;  // parameters set back to their defaults when the state is left
  std::vector<AnimTransition> transitions;
};

struct AnimLayer {
  std::string name;
  float weight = 1.0f;  // initial weight; the base layer always counts as 1
  int defaultState = 0;
  std::vector<AnimState> states;
  std::vector<AnimTransition> anyState;  // checked before the current state's own
  int FindState(std::string_view name) const;
};

class AnimController {
 public:
  // Reads a controller file's record; throws DataError naming `file` and the field.
  static std::unique_ptr<AnimController> Parse(const nlohmann::json& record, std::string name,
                                               const std::string& file);

  const std::string& Name() const { return name_; }
  const std::vector<AnimParam>& Params() const { return params_; }
  const std::vector<AnimLayer>& Layers() const { return layers_; }
  int FindParam(std::string_view name) const;
  int FindLayer(std::string_view name) const;

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::string name_;
  std::vector<AnimParam> params_;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> paramIndex_;
  std::vector<AnimLayer> layers_;
};

}  // namespace engine
