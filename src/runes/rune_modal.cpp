/*
 * Runs the rune choice panel and the bar of runes taken and presets waiting. Show collects the
 * rows and settles an offer still open, then AddRune fills the rows, so Show has to come first. A
 * click or the auto countdown makes a row take its offer, and the row hands the rune to the bar.
 * There the length of runeGotList decides when presets are switched on, and each preset raises the
 * hero's applied level through the rune manager.
 */
#include "runes/rune_modal.h"

#include "control/player_manager.h"
#include "core/quest_state.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/util/random.h"
#include "runes/rune_event_log.h"
#include "runes/rune_manager.h"
#include "runes/rune_view_in_battle.h"
#include "runes/rune_views.h"
#include "units/unit_bace.h"

namespace game {
namespace {

// The components of one kind on the children of `container`, in child order.
template <class T>
std::vector<engine::Ref<T>> ChildComponents(const engine::ObjectHandle& container) {
  // Children without the component are skipped, so an index counts matching children, not child
  // positions. An empty handle gives an empty list.
  std::vector<engine::Ref<T>> found;
  if (engine::GameObject* parent = container.Get()) {
    for (engine::Transform* child : parent->Trans().Children()) {
      if (T* c = child->Object().GetComponent<T>()) found.emplace_back(c);
    }
  }
  return found;
}

// Switched on with the rune bar's n-th taken rune: the start slot, the middle slots, the late
// slots.
constexpr int kStartAt = 1, kMiddleAt = 8, kLateAt = 14;

}  // namespace

// --- RuneInBattlePosManger ----------------------------------------------------------------

void RuneInBattlePosManger::Read(const engine::FieldReader& fields) {
  if (fields.Has("inBattleGroup")) fields.ReadRef("inBattleGroup", inBattleGroup);
  if (fields.Has("presetGroup")) fields.ReadRef("presetGroup", presetGroup);
}

void RuneInBattlePosManger::Awake() {
  Collect();
}

// Runs once, from Awake or from an earlier call that needs the slots, so a preset set before Awake
// still finds its slot.
void RuneInBattlePosManger::Collect() {
  if (collected) return;
  collected = true;
  runeInBattleGroup = ChildComponents<RuneShow>(inBattleGroup);
  runePresetGroup = ChildComponents<RuneShow>(presetGroup);
  ShowHeldSlots();
}

void RuneInBattlePosManger::ShowHeldSlots() {
  for (auto* group : {&runePresetGroup, &runeInBattleGroup}) {
    for (const engine::Ref<RuneShow>& slot : *group) {
      if (RuneShow* s = slot.Get()) s->Object().SetActive(s->rune != nullptr);
    }
  }
}

// shown_ starts true, so a first frame outside a run hides both groups; after that they are
// touched only when a run begins or ends.
void RuneInBattlePosManger::Update() {
  const bool inRun = QuestState::Current() != nullptr;
  if (inRun == shown_) return;
  shown_ = inRun;
  SetShown(inBattleGroup, inRun);
  SetShown(presetGroup, inRun);
}

void RuneInBattlePosManger::AddRuneShow(const RunesRef& rune, bool isPreset, bool presetOn) {
  Collect();
  // The list length before the push is the slot index, so the first rune goes to slot 0. Past the
  // last slot the rune is still listed, and the count that switches presets on keeps growing.
  const size_t index = runeGotList.size();
  if (index < runeInBattleGroup.size()) {
    if (RuneShow* slot = runeInBattleGroup[index].Get()) {
      slot->Init(rune, isPreset, presetOn);
      slot->Object().SetActive(slot->rune != nullptr);
    }
  }
  runeGotList.push_back(rune);
  // Matching the exact count fires each group once as the list grows: the 8th rune switches on
  // slots 1 to 3, the 9th nothing.
  switch (static_cast<int>(runeGotList.size())) {
    case kStartAt:
      PresetRunePlus(0);
      break;
    case kMiddleAt:
      for (int i = 1; i <= 3; ++i) PresetRunePlus(i);
      break;
    case kLateAt:
      for (int i = 4; i <= 8; ++i) PresetRunePlus(i);
      break;
    default:
      break;
  }
}

// Each call adds a level: with two levels of the kind applied, the preset becomes the third. A
// slot already switched on is not skipped, so call this once per slot in a run.
void RuneInBattlePosManger::PresetRunePlus(int num) {
  Collect();
  if (num < 0 || num >= static_cast<int>(runePresetGroup.size())) return;
  RuneShow* slot = runePresetGroup[static_cast<size_t>(num)].Get();
  RuneManager* runes = RuneManager::Instance();
  if (!slot || !slot->rune || !runes) return;
  const RunesRef rune = slot->rune;
  // The preset was counted among the levels held when it was loaded.
  rune->count = ++runes->getRunesCount[rune->name];
  PlayerManager* players = PlayerManager::Instance();
  UnitBace* hero = players ? players->Hero() : nullptr;
  rune->add(hero, true, rune->count);
  LogRuneTake(*rune, rune->count, "preset");
  if (hero) LogHeroStats(*hero);
  // Passing no rune keeps the one in the slot and redraws it with the raised count and the overlay
  // on.
  slot->Init(nullptr, true, true);
  if (RuneViewInBattle* popup = runes->screens.runeViewInBattle.Get()) popup->Init(rune);
}

void RuneInBattlePosManger::PresetRuneInit(const RunesRef& rune, int i) {
  Collect();
  if (i < 0 || i >= static_cast<int>(runePresetGroup.size())) return;
  RuneShow* slot = runePresetGroup[static_cast<size_t>(i)].Get();
  if (!slot) return;
  if (rune) {
    slot->Init(rune, true, false);
  } else {
    slot->Exit();
  }
  slot->Object().SetActive(slot->rune != nullptr);
}

// Being const, this does not collect the slots; before the first Collect it returns nullptr.
RunesRef RuneInBattlePosManger::GetPresetRune(int i) const {
  if (i < 0 || i >= static_cast<int>(runePresetGroup.size())) return nullptr;
  const RuneShow* slot = runePresetGroup[static_cast<size_t>(i)].Get();
  return slot ? slot->rune : nullptr;
}

void RuneInBattlePosManger::runeClear() {
  Collect();
  for (auto* group : {&runePresetGroup, &runeInBattleGroup}) {
    for (const engine::Ref<RuneShow>& slot : *group) {
      if (RuneShow* s = slot.Get()) s->Exit();
    }
  }
  ShowHeldSlots();
}

// --- RuneModal ----------------------------------------------------------------------------

void RuneModal::Read(const engine::FieldReader& fields) {
  if (fields.Has("obj")) fields.ReadRef("obj", obj);
  if (fields.Has("trs")) fields.ReadRef("trs", trs);
  if (fields.Has("runeInBattlePosManger")) fields.ReadRef("runeInBattlePosManger", bar);
}

void RuneModal::Awake() {
  if (engine::GameObject* o = bar.Get()) {
    runeInBattlePosManger = o->GetComponent<RuneInBattlePosManger>();
  }
}

bool RuneModal::IsShown() const {
  return game::IsShown(obj);
}

void RuneModal::CollectRows() {
  // An empty list means the rows are not collected yet; clearing them then makes each start
  // without an offer.
  if (!runeRowList.empty()) return;
  runeRowList = ChildComponents<RuneBaceRow>(trs);
  ClearRune();
}

RuneBaceRow* RuneModal::RandomOfferedRow() {
  std::vector<RuneBaceRow*> offered;
  for (const engine::Ref<RuneBaceRow>& row : runeRowList) {
    if (RuneBaceRow* r = row.Get(); r && r->Shown()) offered.push_back(r);
  }
  if (offered.empty()) return nullptr;
  engine::Random& rng = Object().GetWorld().Rng();
  return offered[static_cast<size_t>(rng.Range(0, static_cast<int>(offered.size())))];
}

void RuneModal::Show() {
  CollectRows();
  // Settling calls the row's AddRune directly, which grants the rune and clears the rows but
  // leaves the panel open for the next offer.
  if (IsShown()) {
    if (RuneBaceRow* row = RandomOfferedRow()) row->AddRune();
  }
  SetShown(obj, true);
}

void RuneModal::AddRune() {
  RuneManager* runes = RuneManager::Instance();
  std::vector<RunesRef> offers;
  for (const engine::Ref<RuneBaceRow>& row : runeRowList) {
    RuneBaceRow* r = row.Get();
    if (!r) continue;
    RunesRef offer = runes ? runes->GetRuneByRandomInBattle() : nullptr;
    if (offer) {
      r->Init(offer);
      offers.push_back(offer);
    } else {
      r->Exit();
    }
  }
  LogRuneOffer(offers, offerSource, offerRoomLvTotal);
  // Set before the empty check, because Hide puts the countdown back to zero.
  aiChoseRune = kChoiceSeconds;
  // Nothing left to offer: there is no choice to make.
  if (offers.empty()) Hide();
}

void RuneModal::ClearRune() {
  for (const engine::Ref<RuneBaceRow>& row : runeRowList) {
    if (RuneBaceRow* r = row.Get()) r->Exit();
  }
}

void RuneModal::Hide() {
  aiChoseRune = 0.0f;
  SetShown(obj, false);
}

void RuneModal::AddRuneShow(const RunesRef& rune, bool isPreset, bool presetOn) {
  if (RuneInBattlePosManger* b = runeInBattlePosManger.Get())
    b->AddRuneShow(rune, isPreset, presetOn);
}

void RuneModal::Update() {
  if (aiChoseRune <= 0.0f || !IsShown()) return;
  aiChoseRune -= Object().GetWorld().Time().FixedUnscaledDeltaTime();
  if (aiChoseRune > 0.0f) return;
  // Restarted before the click, which zeroes it when the offer is taken. With battle auto off
  // another 7 s run, so switching auto on takes effect at the next expiry.
  aiChoseRune = kChoiceSeconds;
  const PlayerManager* players = PlayerManager::Instance();
  if (!players || !players->battleAuto) return;
  if (RuneBaceRow* row = RandomOfferedRow()) row->OnClickInRuneChoiceCanvas();
}

}  // namespace game
