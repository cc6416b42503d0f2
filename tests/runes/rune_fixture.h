#pragma once
// The game's managers with the rune canvas in a world of its own (saves in a fresh temporary
// data folder), and a hero set through the player manager as the game sets one.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "buffs/buff_base.h"
#include "control/player_manager.h"
#include "runes/rune_manager.h"
#include "runes/runes_list.h"
#include "support/combat_fixture.h"
#include "support/game_world.h"

namespace game::testing {

class RuneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.CreateManagers();
    runes = RuneManager::Instance();
    players = PlayerManager::Instance();
    ASSERT_NE(runes, nullptr);
  }

  // A RookieNight (or `kind`) on the player's side, set as the hero.
  UnitBace& MakeHero(const char* kind = "RookieNight") {
    UnitBace& u = game.TakeUnit(kind, 1, nullptr);
    players->SetHero(&u);
    hero = &u;
    return u;
  }
  // The catalogue record of a kind (after a hero change).
  RunesRef Record(RuneName name) const { return runes->dicRunes.Find(name); }
  // Applies one level of `name` as the screens do.
  void Apply(RuneName name, int count, bool add = true) {
    RunesRef record = Record(name);
    ASSERT_NE(record, nullptr);
    record->add(hero, add, count);
  }
  BuffBase* BuffOf(const std::string& templateName) const {
    return hero ? hero->CheckBuffToGet(templateName) : nullptr;
  }
  const GameConf& Conf() const { return GameManager::Instance()->GameConf; }

  // The data folder's rune folder and a hero kind's save file in it.
  std::string RuneFolder() const { return game.dataFolder / "Rune"; }
  std::string SaveFile(const std::string& kind) const {
    return RuneFolder() + "/Rune" + kind + ".json";
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }

  GameWorld game;
  RuneManager* runes = nullptr;
  PlayerManager* players = nullptr;
  UnitBace* hero = nullptr;
};

}  // namespace game::testing
