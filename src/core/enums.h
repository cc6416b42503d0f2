#pragma once
// All shared game enumerations and their text conversions.

#include "core/enums/adventure_kinds.h"
#include "core/enums/ai_type.h"
#include "core/enums/buff_kinds.h"
#include "core/enums/damage_kinds.h"
#include "core/enums/enum_table.h"
#include "core/enums/rune_name.h"
#include "core/enums/skill_kinds.h"
#include "core/enums/skill_name.h"
#include "core/enums/tags.h"
#include "core/enums/text_damage_way.h"
#include "core/enums/unit_name.h"
