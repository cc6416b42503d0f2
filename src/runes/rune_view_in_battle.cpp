/*
 * Shows applied runes one after another from a queue whose front is the rune on screen. The
 * repeating call runs only while the queue holds something.
 */
#include "runes/rune_view_in_battle.h"

namespace game {

const engine::OperationTable& RuneViewInBattle::ClassOperations() {
  static const engine::OperationTable table(
      &engine::Behaviour::ClassOperations(),
      {engine::Operation::Of<&RuneViewInBattle::ViewRuneLoop>("ViewRuneLoop")});
  return table;
}

void RuneViewInBattle::Init(const RunesRef& rune) {
  if (!rune) return;
  runelist.push_back(rune);
  ViewRune();
  // Size 1 means the queue was empty, so only then is the timer started; a rune added 0.5 s later
  // waits its turn and appears at 2 s.
  if (runelist.size() == 1) {
    SetShown(views.m_Obj, true);
    InvokeRepeating("ViewRuneLoop", kShowSeconds, kShowSeconds);
  }
}

void RuneViewInBattle::ViewRune() {
  if (!runelist.empty() && runelist.front()) views.Show(*runelist.front());
}

void RuneViewInBattle::ViewRuneLoop() {
  if (!runelist.empty()) runelist.pop_front();
  if (!runelist.empty()) {
    ViewRune();
    return;
  }
  SetShown(views.m_Obj, false);
  CancelInvoke();
}

}  // namespace game
