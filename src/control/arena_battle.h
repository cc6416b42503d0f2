#pragma once
// ArenaBattle: a stand-alone fight in the loaded arena scene, for the program's arena mode and
// the benchmarks. The hero (AI on) casts its summoning skill for its two companions; direct
// allies and a wave of enemies take the field at the scene's spawn points; the fight is over
// when the hero has died or the last enemy has fallen.

#include <string>
#include <vector>

#include "platform/scene/handle.h"

namespace engine {
class World;
}

namespace game {

class UnitBace;

struct ArenaSetup {
  std::string hero = "RookieNight";
  std::vector<std::string> friends;  // companion kinds of the summoning skill (0 to 2)
  std::vector<std::string> allies;   // further allies placed beside the hero, owned by it
  std::vector<std::string> enemies;
  int level = 1;
};

class ArenaBattle {
 public:
  struct Side {
    int fielded = 0;  // units that took part
    int lost = 0;     // of those, the ones no longer alive
  };

  // What the arena scene lacks for a fight (its managers, the spawn points), as a message; empty
  // when it has everything. A fault of the scene's data, not of the setup.
  static std::string CheckScene(engine::World& world);
  // Sets the fight up in `world`, whose current scene must be the arena. Returns an empty
  // string, or a message naming the unknown or unsuitable kind (or what CheckScene names).
  std::string Start(engine::World& world, const ArenaSetup& setup);
  // Called after each frame: takes note of units that joined either side.
  void Observe();
  bool Over() const;
  // "friends", "enemies", or "" while both sides stand.
  std::string Winner() const;
  Side Friends() const { return Count(friends_); }
  Side Enemies() const { return Count(enemies_); }

 private:
  // A unit in the life it fought in: a handle reads none once that life ends.
  using Member = engine::Ref<UnitBace>;
  static bool Before(const Member& a, const Member& b);
  static void Note(std::vector<Member>& side, UnitBace& unit);
  static bool Alive(const Member& m);
  static Side Count(const std::vector<Member>& side);
  UnitBace* Take(const std::string& kind, int level);

  engine::World* world_ = nullptr;
  Member hero_;
  std::vector<Member> friends_, enemies_;
};

}  // namespace game
