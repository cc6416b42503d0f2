#pragma once
// SpawnEnemDate: one entry of a map's spawn table, a plain record filled in the scene. Besides
// the template and its weight it tells the AI of a wave enemy which slot skills it may cast,
// which movement pattern each forces, and how much every cast is slowed.

#include <string>

#include "core/enums/ai_type.h"

namespace game {

struct SpawnEnemDate {
  std::string enemy;  // unit template name
  int count = 1;      // weight in the draw
  float skillColdPlus = 2.0f;
  bool attackAble = true;
  AiType attackAi = AiType::no;
  bool skillAble = false;
  AiType skillAi = AiType::no;
  bool ultimateAble = false;
  AiType ultimateAi = AiType::no;
  bool itemAble = false;
  AiType itemAi = AiType::no;
};

}  // namespace game
