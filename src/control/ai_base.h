#pragma once
// AiBase: the per-unit brain. It sits beside the unit, dormant until the unit's AI is started;
// the decisions are added with the unit AI.

#include "platform/scene/component.h"

namespace game {

class AiBase : public engine::Behaviour {};

}  // namespace game
