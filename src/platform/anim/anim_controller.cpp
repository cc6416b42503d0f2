/*
 * Reads an animator controller from JSON into lists joined by index. Parsing runs in a fixed
 * order: parameters first, then for each layer its states, its default state and its transitions,
 * because each step looks up names that earlier ones stored. Parameter and state names become
 * positions in their lists, so those lists must keep their order afterwards. An unknown or
 * duplicate parameter or state throws a DataError with the field path, and the half-built
 * controller is destroyed with its owning pointer.
 */
#include "platform/anim/anim_controller.h"

#include "platform/util/json_fields.h"

namespace engine {

// Linear search; -1 when no state has the name. Parsing also calls it on the layer being built, to
// spot duplicates and to resolve targets.
int AnimLayer::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

// The map's transparent hash lets a string_view be looked up without building a std::string.
int AnimController::FindParam(std::string_view paramName) const {
  auto it = paramIndex_.find(paramName);
  return it == paramIndex_.end() ? -1 : it->second;
}

int AnimController::FindLayer(std::string_view layerName) const {
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].name == layerName) return static_cast<int>(i);
  }
  return -1;
}

namespace {

using jsonf::Json;

// Resolves names against a controller still being parsed. It holds references only, so it must not
// outlive the controller or the file name.
struct Reader {
  const AnimController& controller;
  const std::string& file;

  // Checks the type as well as the name, so a condition cannot, say, compare a trigger with a
  // threshold.
  int Param(const std::string& name, AnimParamType type, const std::string& field) const {
    const int index = controller.FindParam(name);
    if (index < 0) throw DataError(file, field, "unknown parameter \"" + name + "\"");
    if (controller.Params()[static_cast<size_t>(index)].type != type) {
      throw DataError(file, field, "parameter \"" + name + "\" has another type");
    }
    return index;
  }

  // {"bool": "run", "equals": true} | {"float": "moveSpeed", "greater": 0.65} |
  // {"float": "moveSpeed", "less": 1.5} | {"trigger": "attack"}
  AnimCondition Condition(const Json& c, const std::string& field) const {
    jsonf::OnlyMembers(c, {"bool", "equals", "trigger", "float", "greater", "less"}, file, field);
    AnimCondition out;
    if (jsonf::Member(c, "bool")) {
      out.kind = AnimCondition::Kind::kBoolEquals;
      out.param = Param(jsonf::RequireText(c, "bool", file, field), AnimParamType::kBool, field);
      out.equals = jsonf::Bool(c, "equals", true, file, field);
    } else if (jsonf::Member(c, "trigger")) {
      out.kind = AnimCondition::Kind::kTriggerSet;
      out.param =
          Param(jsonf::RequireText(c, "trigger", file, field), AnimParamType::kTrigger, field);
    } else if (jsonf::Member(c, "float")) {
      out.param = Param(jsonf::RequireText(c, "float", file, field), AnimParamType::kFloat, field);
      // One condition holds one comparison, so a range such as 0.65 to 1.5 takes two conditions:
      // one "greater" and one "less".
      if (jsonf::Member(c, "greater")) {
        out.kind = AnimCondition::Kind::kFloatGreater;
        out.threshold = jsonf::Number(c, "greater", 0.0f, file, field);
      } else if (jsonf::Member(c, "less")) {
        out.kind = AnimCondition::Kind::kFloatLess;
        out.threshold = jsonf::Number(c, "less", 0.0f, file, field);
      } else {
        throw DataError(file, field, "a float condition needs \"greater\" or \"less\"");
      }
    } else {
      throw DataError(file, field, "expected a \"bool\", \"float\" or \"trigger\" condition");
    }
    return out;
  }

  // Targets are looked up in `layer` alone, so a transition cannot lead into another layer, and
  // the layer's states must all be in place before this runs.
  AnimTransition Transition(const AnimLayer& layer, const Json& t, const std::string& field) const {
    jsonf::OnlyMembers(t, {"from", "to", "exitTime", "duration", "toSelf", "conditions"}, file,
                       field);
    AnimTransition out;
    const std::string to = jsonf::RequireText(t, "to", file, field);
    out.to = layer.FindState(to);
    if (out.to < 0) throw DataError(file, field + ".to", "unknown state \"" + to + "\"");
    out.exitTime = jsonf::Number(t, "exitTime", -1.0f, file, field);
    out.duration = jsonf::Number(t, "duration", 0.0f, file, field);
    out.toSelf = jsonf::Bool(t, "toSelf", false, file, field);
    if (const Json* conditions = jsonf::Array(t, "conditions", file, field)) {
      for (size_t i = 0; i < conditions->size(); ++i) {
        out.conditions.push_back(
            Condition((*conditions)[i], field + ".conditions[" + std::to_string(i) + "]"));
      }
    }
    // With no conditions there is nothing to wait for, so an exit time must say when to leave. An
    // exit time of 0 is enough to pass; a negative one reads as none.
    if (out.conditions.empty() && out.exitTime < 0.0f) {
      throw DataError(file, field, "a transition needs conditions or an exit time");
    }
    return out;
  }
};

AnimParamType ParamType(const std::string& text, const std::string& file,
                        const std::string& field) {
  if (text == "bool") return AnimParamType::kBool;
  if (text == "float") return AnimParamType::kFloat;
  if (text == "trigger") return AnimParamType::kTrigger;
  throw DataError(file, field, "expected \"bool\", \"float\" or \"trigger\"");
}

}  // namespace

std::unique_ptr<AnimController> AnimController::Parse(const nlohmann::json& record,
                                                      std::string name, const std::string& file) {
  if (!record.is_object()) throw DataError(file, "", "expected a controller record");
  jsonf::OnlyMembers(record, {"parameters", "layers"}, file, "");
  auto c = std::make_unique<AnimController>();
  c->name_ = std::move(name);

  if (const Json* params = jsonf::Array(record, "parameters", file, "")) {
    for (size_t i = 0; i < params->size(); ++i) {
      const Json& p = (*params)[i];
      const std::string field = "parameters[" + std::to_string(i) + "]";
      jsonf::OnlyMembers(p, {"name", "type", "default"}, file, field);
      AnimParam param;
      param.name = jsonf::RequireText(p, "name", file, field);
      param.type = ParamType(jsonf::RequireText(p, "type", file, field), file, field + ".type");
      // Triggers read no default and keep 0; bools are stored as 0 or 1 in the same float.
      if (param.type == AnimParamType::kFloat) {
        param.defaultValue = jsonf::Number(p, "default", 0.0f, file, field);
      } else if (param.type == AnimParamType::kBool) {
        param.defaultValue = jsonf::Bool(p, "default", false, file, field) ? 1.0f : 0.0f;
      }
      if (c->paramIndex_.count(param.name)) {
        throw DataError(file, field + ".name", "duplicate parameter \"" + param.name + "\"");
      }
      // The index is the list's size before the push, so these two lines must stay in this order:
      // the first parameter gets 0, the second 1.
      c->paramIndex_.emplace(param.name, static_cast<int>(c->params_.size()));
      c->params_.push_back(std::move(param));
    }
  }

  const Json* layers = jsonf::Array(record, "layers", file, "");
  if (!layers || layers->empty()) throw DataError(file, "layers", "needs at least one layer");
  // Used only after the parameters are read, since conditions and speed parameters are resolved
  // through the controller's index.
  const Reader reader{*c, file};
  for (size_t li = 0; li < layers->size(); ++li) {
    const Json& l = (*layers)[li];
    const std::string lf = "layers[" + std::to_string(li) + "]";
    jsonf::OnlyMembers(l, {"name", "weight", "states", "default", "transitions"}, file, lf);
    AnimLayer layer;
    layer.name = jsonf::RequireText(l, "name", file, lf);
    // Only the first layer defaults to full weight; later ones get 0 unless the data gives a
    // weight.
    layer.weight = jsonf::Number(l, "weight", li == 0 ? 1.0f : 0.0f, file, lf);
    const Json* states = jsonf::Array(l, "states", file, lf);
    if (!states || states->empty()) throw DataError(file, lf + ".states", "needs a state");
    // States first, so transitions may name states listed after them.
    for (size_t si = 0; si < states->size(); ++si) {
      const Json& s = (*states)[si];
      const std::string sf = lf + ".states[" + std::to_string(si) + "]";
      jsonf::OnlyMembers(s, {"name", "clip", "loop", "speed", "speedParameter", "resetOnExit"},
                         file, sf);
      AnimState state;
      state.name = jsonf::RequireText(s, "name", file, sf);
      // The new state is not in the list yet, so a hit here is an earlier one of the same name.
      // Unique names keep the lookups below unambiguous.
      if (layer.FindState(state.name) >= 0) {
        throw DataError(file, sf + ".name", "duplicate state \"" + state.name + "\"");
      }
      // A state without a clip name uses its own name as the clip key, so "idle" plays "idle". The
      // key is resolved later, in the animator's clip set.
      state.clip = jsonf::Text(s, "clip", state.name, file, sf);
      state.loop = jsonf::Bool(s, "loop", false, file, sf);
      state.speed = jsonf::Number(s, "speed", 1.0f, file, sf);
      if (state.speed < 0.0f) throw DataError(file, sf + ".speed", "must not be negative");
      // The parameter must be a float because it multiplies the speed; without one the index stays
      // -1.
      if (jsonf::Member(s, "speedParameter")) {
        state.speedParam = reader.Param(jsonf::RequireText(s, "speedParameter", file, sf),
                                        AnimParamType::kFloat, sf + ".speedParameter");
      }
      if (const Json* resets = jsonf::Array(s, "resetOnExit", file, sf)) {
        for (size_t i = 0; i < resets->size(); ++i) {
          const std::string rf = sf + ".resetOnExit[" + std::to_string(i) + "]";
          if (!(*resets)[i].is_string()) throw DataError(file, rf, "expected a parameter name");
          const std::string pname = (*resets)[i].get<std::string>();
          const int index = c->FindParam(pname);
          if (index < 0) throw DataError(file, rf, "unknown parameter \"" + pname + "\"");
          state.resetOnExit.push_back(index);
        }
      }
      layer.states.push_back(std::move(state));
    }
    // Without a "default" the first state listed is used, which is sure to exist because an empty
    // list was turned away above.
    const std::string def = jsonf::Text(l, "default", layer.states.front().name, file, lf);
    layer.defaultState = layer.FindState(def);
    if (layer.defaultState < 0) {
      throw DataError(file, lf + ".default", "unknown state \"" + def + "\"");
    }
    if (const Json* transitions = jsonf::Array(l, "transitions", file, lf)) {
      for (size_t ti = 0; ti < transitions->size(); ++ti) {
        const Json& t = (*transitions)[ti];
        const std::string tf = lf + ".transitions[" + std::to_string(ti) + "]";
        const std::string from = jsonf::RequireText(t, "from", file, tf);
        AnimTransition transition = reader.Transition(layer, t, tf);
        // "any" is a reserved source: such a transition goes to the layer's own list rather than
        // to one state.
        if (from == "any") {
          layer.anyState.push_back(std::move(transition));
        } else {
          const int fromIndex = layer.FindState(from);
          if (fromIndex < 0) {
            throw DataError(file, tf + ".from", "unknown state \"" + from + "\" (or \"any\")");
          }
          layer.states[static_cast<size_t>(fromIndex)].transitions.push_back(std::move(transition));
        }
      }
    }
    c->layers_.push_back(std::move(layer));
  }
  return c;
}

}  // namespace engine
