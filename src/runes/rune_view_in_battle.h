#pragma once
// RuneViewInBattle: the rune pop-up. Every rune applied to the hero is queued and shown for
// about 2 s, in the order applied; the pop-up hides itself when the queue is empty. The 2 s are
// game time, so a paused game holds the pop-up.

#include <deque>

#include "platform/scene/component.h"
#include "runes/rune_views.h"

namespace engine {
class FieldReader;
}

namespace game {

class RuneViewInBattle : public engine::Behaviour {
 public:
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  static constexpr float kShowSeconds = 2.0f;

  RuneViews views;  // m_Obj is the pop-up object
  std::deque<RunesRef> runelist;

  // Queues the rune; the first one of an empty queue opens the pop-up.
  void Init(const RunesRef& rune);
  // Shows the first rune of the queue.
  void ViewRune();
  // Every 2 s while shown: the next rune, or the pop-up closes.
  void ViewRuneLoop();

  // Data: the views' paths.
  void Read(const engine::FieldReader& fields) { views.Read(fields); }
};

}  // namespace game
