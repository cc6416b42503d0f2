#pragma once
// RuneManager: the game-wide owner of rune state. For the current hero it keeps the rune save
// file (nine saved runes per hero kind), the catalogue, the levels of each kind held in this
// run and the pool offers are drawn from; it draws the offers the rune choice screen shows and
// writes a saved rune into the file when the player picks one at the end of a run.
//
// Bad files never stop the game: a save that is not such a record (not JSON, wrong types, a
// number that names no rune) is set aside as "<file>.bad" and the hero starts from an empty
// record, written in its place; a folder or file that cannot be written leaves the run
// playable with the record in memory and is reported once on stderr.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "control/player_manager.h"
#include "core/enums/unit_name.h"
#include "platform/scene/component.h"
#include "runes/rune_save.h"
#include "runes/runes_list.h"

namespace engine {
class FieldReader;
}

namespace game {

class RuneModal;
class RuneChangeModal;
class RuneViewInBattle;
class RuneInBattlePosManger;
class UIGameOver;

// The rune screens of the game's canvas; filled by whoever builds the canvas (the UI manager).
struct RuneScreens {
  engine::Ref<RuneModal> runeModal;
  engine::Ref<RuneChangeModal> runeChangeModal;
  engine::Ref<RuneViewInBattle> runeViewInBattle;
  engine::Ref<UIGameOver> gameOverModal;
  // The rune bar, held by the choice screen; nullptr without one.
  RuneInBattlePosManger* Bar() const;
};

class RuneManager : public engine::Behaviour, public HeroRunes {
 public:
  static RuneManager* Instance();

  std::string folderPath;   // persistent data folder + "/Rune"
  std::string filePath;     // the current hero's save file
  RuneNpcList HeroRunes;    // the current hero's saved runes
  int gotRunesCount = 0;    // saved slots walked at the last preset load (9; 0 on a first play)
  RuneDictionary dicRunes;  // the catalogue, in insertion order
  std::map<RuneName, int> RunesCount;     // levels held this run: presets + offers taken
  std::vector<RunesRef> dicRunesCanAdd;   // the offer pool; index = key 0 .. n-1
  std::map<RuneName, int> getRunesCount;  // levels applied to the hero this run
  bool isFirstPlay = false;               // the rune folder was created since the program started
  RuneScreens screens;

  // Becomes the Instance unless one is set already: sets folderPath, finds the rune screens in
  // the persistent tree and joins the player manager's hero set-up.
  void Init();

  // The hero changed: file path, load, new catalogue, counts and presets, offer pool, and the
  // rune bar's list of runes taken in battle emptied.
  void ResetDicRunesWhenHeroChange() override;
  bool IsFirstPlay() const override { return isFirstPlay; }
  void SetFilePath();
  void LoadPlayerDate();
  // Writes HeroRunes as it is; false when the file could not be written.
  bool SavePlayerDate();
  void CreatRunesList();
  void GetNpcRunesCount();
  // Rebuilds the offer pool: every catalogue kind not yet held at its maximum.
  void InitDicRunesCanAdd();
  // One offer drawn from the pool and removed from it, showing the level it will have when
  // taken; nullptr when the pool is empty.
  RunesRef GetRuneByRandomInBattle();
  static RunesRef CreatRune(const Runes& runeBace);
  // A copy of `runeBace` for an offer: one of the records kept for offers that no screen
  // holds any more, else a new one.
  RunesRef OfferRecord(const Runes& runeBace);
  void AddRuneInDicRunesCanAdd(const RunesRef& rune);
  // Stores `rune` in global slot `index` (0-8) and writes the file. An index outside 0-8
  // stores nothing.
  void AdSaveHeroRune(const RuneNpc& rune, int index);
  // The first empty saved slot, or 0 when all nine are filled.
  int GetSaveRuneIndex() const;
  bool CheckRuneFull() const { return gotRunesCount == kSavedSlots; }

  // Counts one more level of `name` in both counts and returns the applied level.
  int CountTaken(RuneName name);

  // The preset kinds of a first play, in slot order.
  static const RuneName kFirstPlayPresets[kSavedSlots];

  void OnDestroy() override;
  void Read(const engine::FieldReader& /*fields*/) {}

 private:
  // Writes the record; on failure reports once on stderr and goes on.
  bool Write(const char* what);
  void SetAsideBadFile();
  void LogPresets() const;

  // Records for offers, made with the catalogue: the rows of the open offer, the rune bar and
  // the game-over screen hold a few at a time.
  static constexpr size_t kOfferRecords = 24;
  void PrepareOfferRecords();

  std::unique_ptr<RunesList> runesList;
  bool reportedWriteFailure = false;
  std::vector<RunesRef> spareOffers_;
};

}  // namespace game
