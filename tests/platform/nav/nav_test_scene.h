#pragma once
// Loads the navigation of the two-room test scene into a world:
//   room 0 (area 3) x 0-10, z 0-10; room 1 (area 4) x 16-26, z 0-10;
//   corridor A (area 2) x 10-16, z 7-9; corridor B (area 15) x 10-16, z 1-3;
//   a wall in room 1 at x 19-20 from its south edge up to z 8.5.

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/nav/navigation.h"

namespace engine::nav_test {

inline const std::string kSceneFile = std::string(GAME_DATA_DIR) + "/scenes/test_two_rooms.json";

inline nlohmann::json LoadTwoRoomsSection() {
  std::ifstream in(kSceneFile);
  return nlohmann::json::parse(in).at("navigation");
}

inline void BuildTwoRooms(World& world) {
  world.Get<Navigation>().Build(ParseNavMeshSource(LoadTwoRoomsSection(), kSceneFile), kSceneFile);
}

inline constexpr int32_t Bit(int area) {
  return int32_t(1u << area);
}
inline constexpr int32_t kShared = 229380;  // areas 2, 15, 16, 17

}  // namespace engine::nav_test
