#pragma once
// BuffBase: a timed or permanent modifier carried by a unit, kept in the unit's buff map under
// its template's name. The buff framework fills in its life; a unit going back to the pool ends
// every buff it carries through ExitByPool.

#include "platform/scene/component.h"

namespace game {

class BuffBase : public engine::Behaviour {
 public:
  // Ends the buff and parks it, leaving the bearer's map to the caller.
  virtual void ExitByPool();
};

}  // namespace game
