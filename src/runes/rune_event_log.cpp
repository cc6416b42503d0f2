/*
 * Turns rune events and hero values into named records of the world's event log. Each function
 * first asks for the log and returns when there is none, so the arrays and strings are built only
 * when they will be written. The functions only read what they are given and keep no state between
 * calls.
 */
#include "runes/rune_event_log.h"

#include <string>

#include "buffs/buff_base.h"
#include "platform/util/event_log.h"
#include "units/unit_bace.h"
#include "units/unit_event_log.h"

namespace game {

void LogRunePresets(UnitName hero, const std::vector<int>& kinds, bool firstPlay) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  // The kinds go out as plain numbers in slot order, so the position in the array is the slot
  // index.
  log->Write("rune_presets",
             {{"hero", std::string(ToText(hero))}, {"kinds", kinds}, {"firstPlay", firstPlay}});
}

void LogRuneOffer(const std::vector<RunesRef>& offers, std::string_view source, int roomLvTotal) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  // Created as arrays from the start, so an offer without runes is still written as an empty
  // array.
  engine::EventLog::Fields kinds = engine::EventLog::Fields::array();
  engine::EventLog::Fields levels = engine::EventLog::Fields::array();
  for (const RunesRef& rune : offers) {
    // An empty entry is left out of both arrays, which keeps kinds[i] and levels[i] about the same
    // rune.
    if (!rune) continue;
    kinds.push_back(static_cast<int>(rune->name));
    // The count of an offered record serves as its level: GetRuneByRandomInBattle has already
    // added the earlier takings to it.
    levels.push_back(rune->count);
  }
  log->Write("rune_offer", {{"source", std::string(source)},
                            {"roomLvTotal", roomLvTotal},
                            {"kinds", kinds},
                            {"levels", levels}});
}

void LogRuneTake(const Runes& rune, int level, std::string_view source) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  // The kind is written as number and as text; the level comes from the caller and not from
  // rune.count.
  log->Write("rune_take", {{"kind", static_cast<int>(rune.name)},
                           {"name", std::string(ToText(rune.name))},
                           {"level", level},
                           {"source", std::string(source)}});
}

void LogHeroStats(const UnitBace& hero) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  // Maps the name of each buff on the hero to its level, as an object even when the hero has none.
  engine::EventLog::Fields buffs = engine::EventLog::Fields::object();
  for (const auto& [name, buff] : hero.BuffDic) {
    // An entry whose buff no longer exists is skipped.
    if (const BuffBase* b = buff.Get()) buffs[name] = b->buffLv;
  }
  // The values are read at the moment of the call, so a record meant to show the effect of a rune
  // has to be written after the rune was applied.
  log->Write("hero_stats", {{"hero", UnitLabel(&hero)},
                            {"hp", hero.Hp()},
                            {"hpMax", hero.hpMax},
                            {"mp", hero.Mp()},
                            {"mpMax", hero.mpMax},
                            {"attack", hero.attack},
                            {"magic", hero.magic},
                            {"attackSpeed", hero.AttackSpeed()},
                            {"skillSpeed", hero.SkillSpeed()},
                            {"move", hero.Move()},
                            {"armor", hero.armor},
                            {"restoreHp", hero.restoreHp},
                            {"restoreMp", hero.restoreMp},
                            {"critAttack", hero.critAttack},
                            {"critDamage", hero.critDamage},
                            {"dodge", hero.dodge},
                            {"coolDown", hero.coolDown},
                            {"armorBreak", hero.armorBreak},
                            {"armorThorns", hero.armorThorns},
                            {"attackSuck", hero.attackSuck},
                            {"magicSuck", hero.magicSuck},
                            {"itemTimes", hero.itemTimes},
                            {"buffs", buffs}});
}

void LogRuneSave(std::string_view file, int slot, RuneName kind, bool written) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  // The file's own name: the folder differs between machines.
  const size_t slash = file.find_last_of('/');
  // "/data/Rune/RuneA.json" becomes "RuneA.json"; a name without a slash stays whole. Only the
  // local view is shortened, not the caller's text.
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  // A failed save is recorded too, told apart by `written`.
  log->Write("rune_save", {{"file", std::string(file)},
                           {"slot", slot},
                           {"kind", static_cast<int>(kind)},
                           {"written", written}});
}

}  // namespace game
