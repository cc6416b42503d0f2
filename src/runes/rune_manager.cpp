/*
 * Keeps the hero's saved runes, the catalogue of all kinds and the pool from which offers are
 * drawn. Init registers the one manager and finds the screens. Each hero change then reloads the
 * save, rebuilds the catalogue, counts the presets and derives the pool from those counts. In
 * play, offers are drawn out of the pool, takings are counted, and a chosen rune is written back
 * to the save file. Two counts run side by side: RunesCount includes the presets, getRunesCount
 * holds takings only.
 */
#include "runes/rune_manager.h"

#include <algorithm>

#include <cstdio>

#include "control/player_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/storage/storage.h"
#include "platform/util/event_log.h"
#include "platform/util/random.h"
#include "runes/rune_change_modal.h"
#include "runes/rune_event_log.h"
#include "runes/rune_modal.h"
#include "runes/rune_view_in_battle.h"
#include "runes/ui_game_over.h"
#include "units/unit_bace.h"

namespace game {
namespace {
// Does not own the manager; OnDestroy clears it.
engine::Ref<RuneManager> instance;
}  // namespace

// One entry per slot, in slot order. A kind may appear twice, as the first and the sixth entry do,
// and then counts as two.
const RuneName RuneManager::kFirstPlayPresets[kSavedSlots] = {
    RuneName::マジックアロー, RuneName::深淵の邪眼, RuneName::攻撃吸血,
    RuneName::余震攻撃,       RuneName::蘇生,       RuneName::マジックアロー,
    RuneName::攻撃付魔,       RuneName::氷月領域,   RuneName::サンダーボルト};

RuneInBattlePosManger* RuneScreens::Bar() const {
  RuneModal* modal = runeModal.Get();
  return modal ? modal->runeInBattlePosManger.Get() : nullptr;
}

RuneManager* RuneManager::Instance() {
  return instance.Get();
}

void RuneManager::Init() {
  // The first manager stays; a later one returns here and registers nothing.
  if (instance) return;
  instance = engine::Ref<RuneManager>(this);
  folderPath = engine::Storage::PathJoin(engine::Storage::DataFolder(), "Rune");
  // The screens hang somewhere below the persistent root (the UI manager builds them first).
  engine::Transform* root = &Trans();
  while (root->Parent()) root = root->Parent();
  engine::GameObject& tree = root->Object();
  screens.runeModal = tree.GetComponentInChildren<RuneModal>(true);
  screens.runeChangeModal = tree.GetComponentInChildren<RuneChangeModal>(true);
  screens.runeViewInBattle = tree.GetComponentInChildren<RuneViewInBattle>(true);
  screens.gameOverModal = tree.GetComponentInChildren<UIGameOver>(true);
  // Room for what the screens show in play: every row's texts, the pop-up's and the save
  // dialog's.
  std::vector<RuneBaceRow*> rows;
  tree.GetComponentsInChildren(rows, true);
  for (RuneBaceRow* row : rows) row->views.Prepare();
  if (RuneViewInBattle* popUp = screens.runeViewInBattle.Get()) popUp->views.Prepare();
  if (RuneChangeModal* change = screens.runeChangeModal.Get()) change->views.Prepare();
  // Hands itself over last, when the folder path and the screens are set.
  if (PlayerManager* players = PlayerManager::Instance()) players->SetHeroRunes(this, Handle());
}

void RuneManager::OnDestroy() {
  // A manager that Init turned away must not remove the registered one.
  if (instance.Raw() != this) return;
  instance = nullptr;
  if (PlayerManager* players = PlayerManager::Instance()) players->SetHeroRunes(nullptr, {});
}

// The order matters: the path is needed for loading, the loaded slots and the new catalogue for
// counting, and the counts for the pool.
void RuneManager::ResetDicRunesWhenHeroChange() {
  SetFilePath();
  LoadPlayerDate();
  CreatRunesList();
  GetNpcRunesCount();
  InitDicRunesCanAdd();
  if (RuneInBattlePosManger* bar = screens.Bar()) {
    bar->runeGotList.clear();
    bar->runeGotList.reserve(RuneInBattlePosManger::kTakenRoom);  // taking runes allocates nothing
  }
}

void RuneManager::SetFilePath() {
  if (!engine::Storage::DirectoryExists(folderPath)) {
    engine::Storage::CreateDirectory(folderPath);
    // The first play is told by the missing folder, not by a missing hero file. A further hero in
    // an existing folder starts with empty slots instead of the fixed presets.
    isFirstPlay = true;
  }
  const PlayerManager* players = PlayerManager::Instance();
  const UnitBace* hero = players ? players->Hero() : nullptr;
  const UnitName kind = hero ? hero->unitName : UnitName::no;
  filePath = engine::Storage::PathJoin(folderPath, "Rune" + std::string(ToText(kind)) + ".json");
}

// Writes the whole record from memory. `what` only names the occasion in the message, which is
// printed for the first failure alone.
bool RuneManager::Write(const char* what) {
  if (engine::Storage::WriteAllText(filePath, RuneSaveText(HeroRunes))) return true;
  if (!reportedWriteFailure) {
    reportedWriteFailure = true;
    std::fprintf(stderr,
                 "isekai: cannot write the rune save %s (%s); saved runes stay in memory for "
                 "this run\n",
                 filePath.c_str(), what);
  }
  return false;
}

void RuneManager::SetAsideBadFile() {
  // An empty result means the file could not be moved.
  const std::string kept = engine::Storage::SetAside(filePath);
  std::fprintf(stderr, "isekai: %s is not a rune save; %s, the hero starts with no saved runes\n",
               filePath.c_str(),
               kept.empty() ? "it could not be moved aside" : ("kept as " + kept).c_str());
}

void RuneManager::LoadPlayerDate() {
  // Anything in the file's place counts: a folder or FIFO there is set aside like a bad file,
  // or every later write would fail.
  if (!engine::Storage::EntryExists(filePath)) {
    HeroRunes = RuneNpcList::Empty();
    Write("a new record");
    return;
  }
  const engine::Storage::ReadResult read = engine::Storage::ReadFile(filePath);
  // Text is parsed only after a successful read; a failed read and a text that is no save both
  // leave `loaded` empty.
  std::optional<RuneNpcList> loaded =
      read.status == engine::Storage::ReadStatus::kOk ? ParseRuneSave(read.text) : std::nullopt;
  if (!loaded) {
    // A link that leads nowhere is written through, like a missing file.
    if (read.status != engine::Storage::ReadStatus::kMissing) SetAsideBadFile();
    HeroRunes = RuneNpcList::Empty();
    Write("a new record in place of an unreadable one");
    return;
  }
  HeroRunes = std::move(*loaded);
  // A record with the wrong slot counts is repaired and written back at once, so the next load
  // finds it in order.
  if (HeroRunes.HasSlotCounts()) return;
  HeroRunes = HeroRunes.Repaired();
  Write("the repaired record");
}

bool RuneManager::SavePlayerDate() {
  return Write("the saved runes");
}

void RuneManager::CreatRunesList() {
  runesList = std::make_unique<RunesList>();
  dicRunes.clear();
  runesList->Init(dicRunes);
  // Has to follow Init, because the room for the texts is measured on the filled catalogue.
  PrepareOfferRecords();
}

void RuneManager::GetNpcRunesCount() {
  getRunesCount.clear();
  RunesCount.clear();
  // Every kind at 0 from the start, so counting a rune taken in play allocates nothing.
  for (const RunesRef& record : dicRunes.Entries()) {
    getRunesCount.emplace(record->name, 0);
    RunesCount.emplace(record->name, 0);
  }
  RuneInBattlePosManger* bar = screens.Bar();
  auto show = [&](RuneName kind, int slot) {
    const RunesRef record = dicRunes.Find(kind);
    // A kind the catalogue does not know shows as an empty slot and is not counted.
    if (!record) {
      if (bar) bar->PresetRuneInit(nullptr, slot);
      return;
    }
    // The same kind in several slots counts up: the first-play presets hold マジックアロー in slots 0 and
    // 5, shown with counts 1 and 2.
    const int held = ++RunesCount[kind];
    // The count is set on a copy, so the catalogue record keeps its own.
    RunesRef copy = CreatRune(*record);
    copy->count = held;
    if (bar) bar->PresetRuneInit(copy, slot);
  };
  if (isFirstPlay) {
    for (int i = 0; i < kSavedSlots; ++i) show(kFirstPlayPresets[i], i);
    LogPresets();
    return;
  }
  gotRunesCount = 0;
  for (int i = 0; i < kSavedSlots; ++i) {
    const RuneNpc* saved = HeroRunes.Slot(i);
    if (saved && !saved->Empty()) {
      show(saved->name, gotRunesCount);
    } else if (bar) {
      bar->PresetRuneInit(nullptr, gotRunesCount);
    }
    // Empty slots advance the position too, so each saved rune appears at its own slot index.
    ++gotRunesCount;
  }
  LogPresets();
}

void RuneManager::LogPresets() const {
  if (!engine::EventLog::OpenInCurrentWorld()) return;
  std::vector<int> kinds;
  for (int i = 0; i < kSavedSlots; ++i) {
    // A slot that does not exist is logged as 0.
    const RuneNpc* saved = HeroRunes.Slot(i);
    kinds.push_back(isFirstPlay ? static_cast<int>(kFirstPlayPresets[i])
                    : saved     ? static_cast<int>(saved->name)
                                : 0);
  }
  const PlayerManager* players = PlayerManager::Instance();
  const UnitBace* hero = players ? players->Hero() : nullptr;
  LogRunePresets(hero ? hero->unitName : UnitName::no, kinds, isFirstPlay);
}

void RuneManager::InitDicRunesCanAdd() {
  dicRunesCanAdd.clear();
  for (const RunesRef& record : dicRunes.Entries()) {
    const auto held = RunesCount.find(record->name);
    // Kinds the presets already hold to their maximum are not offered. With max 2, two presets
    // keep a kind out and one leaves it in.
    if (held != RunesCount.end() && held->second >= record->max) continue;
    dicRunesCanAdd.push_back(record);
  }
}

// Draws a kind at random and takes it out of the pool, so further draws for the same choice give
// other kinds. AddRuneInDicRunesCanAdd can put a record back. Returns nullptr when the pool is
// empty.
RunesRef RuneManager::GetRuneByRandomInBattle() {
  if (dicRunesCanAdd.empty()) return nullptr;
  engine::Random& rng = Object().GetWorld().Rng();
  const int k = rng.Range(0, static_cast<int>(dicRunesCanAdd.size()));
  RunesRef offer = OfferRecord(*dicRunesCanAdd[static_cast<size_t>(k)]);
  if (const auto applied = getRunesCount.find(offer->name); applied != getRunesCount.end()) {
    // Shows the level the rune would reach: a record with count 1 and two earlier takings is
    // offered as 3. Presets are not part of this number.
    offer->count += applied->second;
  }
  dicRunesCanAdd.erase(dicRunesCanAdd.begin() + k);
  return offer;
}

RunesRef RuneManager::CreatRune(const Runes& runeBace) {
  return std::make_shared<Runes>(runeBace);
}

void RuneManager::PrepareOfferRecords() {
  size_t longest = 0, longestImage = 0;
  for (const RunesRef& record : dicRunes.Entries()) {
    longest = std::max(longest, record->description.size());
    longestImage = std::max(longestImage, record->image.size());
  }
  spareOffers_.reserve(kOfferRecords);
  // Fills up to the fixed number only, so a later hero change adds no records beyond it.
  while (spareOffers_.size() < kOfferRecords) {
    RunesRef record = std::make_shared<Runes>();
    // Room for the longest text of any kind: with descriptions of 40 and 90 bytes, each spare
    // reserves 90.
    record->description.reserve(longest);
    record->image.reserve(longestImage);
    spareOffers_.push_back(std::move(record));
  }
}

RunesRef RuneManager::OfferRecord(const Runes& runeBace) {
  // A spare no screen holds any more is filled in again; its strings have room for any kind.
  for (const RunesRef& spare : spareOffers_) {
    if (spare.use_count() == 1) {
      *spare = runeBace;
      return spare;
    }
  }
  // Every spare is still held, so a new record is made; it joins the spares only while the list
  // has room without growing.
  RunesRef record = CreatRune(runeBace);
  if (spareOffers_.size() < spareOffers_.capacity()) spareOffers_.push_back(record);
  return record;
}

void RuneManager::AddRuneInDicRunesCanAdd(const RunesRef& rune) {
  if (rune) dicRunesCanAdd.push_back(rune);
}

// Memory is changed before the file, so after a failed write the rune still counts for this run.
// An index without a slot changes, writes and logs nothing.
void RuneManager::AdSaveHeroRune(const RuneNpc& rune, int index) {
  RuneNpc* slot = HeroRunes.Slot(index);
  if (!slot) return;
  *slot = rune;
  const bool written = Write("the saved rune");
  LogRuneSave(filePath, index, rune.name, written);
}

// Gives the first empty slot, or 0 when all are filled, so a caller that saves there replaces the
// first rune.
int RuneManager::GetSaveRuneIndex() const {
  for (int i = 0; i < kSavedSlots; ++i) {
    const RuneNpc* slot = HeroRunes.Slot(i);
    if (slot && slot->Empty()) return i;
  }
  return 0;
}

// Returns the number of takings without presets. With two presets of a kind, its first taking
// raises RunesCount to 3 and returns 1.
int RuneManager::CountTaken(RuneName name) {
  ++RunesCount[name];
  return ++getRunesCount[name];
}

}  // namespace game
