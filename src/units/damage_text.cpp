/*
 * Records each combat text in one process-wide struct, then passes it to the current view if there
 * is one, so the record is complete with or without a display.
 */
#include "units/damage_text.h"

namespace game {
namespace {

DamageText& Last() {
  static DamageText last = [] {
    DamageText t;
    t.text.reserve(32);  // texts are short; showing one never allocates
    return t;
  }();
  return last;
}

engine::Ref<DamageTextView> current;

}  // namespace

DamageTextView* DamageTextView::Current() {
  return current.Get();
}

void DamageTextView::Awake() {
  // A view that wakes while another is current is not queued: it receives no texts, even after the
  // first is destroyed.
  if (!current) current = engine::Ref<DamageTextView>(this);
}

void DamageTextView::OnDestroy() {
  if (current.Raw() == this) current = nullptr;
}

void ShowDamageText(std::string_view text, engine::Transform* trans, const glm::vec4& color,
                    int size) {
  DamageText& last = Last();
  last.text.assign(text);
  last.color = color;
  last.size = size;
  ++last.count;
  if (DamageTextView* view = DamageTextView::Current()) view->NewText(text, trans, color, size);
}

const DamageText& LastDamageText() {
  return Last();
}

}  // namespace game
