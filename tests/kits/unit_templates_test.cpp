// Every unit kind's template as it ships in data/: it instantiates, sets up, and carries what
// fighting needs (a registry volume, an agent, the four anchors, a clip set whose hits and death
// reach the unit) and, for the family, its class and an attack.

#include <gtest/gtest.h>

#include <string>

#include "kits/family_roster.h"
#include "kits/family_unit.h"
#include "platform/anim/anim_clip.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "support/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

// A set that lacks the clip gives false, just like a clip without the event, so a caller cannot
// tell the two apart.
bool ClipRaises(const engine::ClipSet& clips, std::string_view clip, std::string_view op) {
  const engine::AnimClip* c = clips.Find(clip);
  if (!c) return false;
  for (const auto& event : c->events) {
    if (event.op == op) return true;
  }
  return false;
}

// The kinds expected to be flagged as heroes. A new hero kind must be added here too, or the
// isHero comparison below fails for it.
bool IsKitKind(UnitName kind) {
  switch (kind) {
    case UnitName::RookieNight:
    case UnitName::DarkMage:
    case UnitName::GoblinArcher:
    case UnitName::SkeletonFireKing:
    case UnitName::SkeletonPoisonMage:
    case UnitName::GhostAcidClaw:
      return true;
    default:
      return false;
  }
}

TEST(UnitTemplates, EveryKindInstantiatesReadyToFight) {
  GameWorld game;
  game.CreateManagers();
  const auto& catalogue = game.Gm().GameConf.unitList;
  // The enumeration also holds `no`, which has no template, hence one less. An equal count also
  // keeps catalogue[index++] within bounds in the loop.
  ASSERT_EQ(catalogue.size(), AllOf<UnitName>().size() - 1);

  size_t index = 0;
  for (const auto& [kind, text] : AllOf<UnitName>()) {
    if (kind == UnitName::no) continue;
    const std::string name(text);
    SCOPED_TRACE(name);
    // The index moves on only for real kinds, so the catalogue must list them in enumeration order
    // with `no` left out.
    EXPECT_EQ(catalogue[index++], name) << "catalogue out of kind order";

    engine::Transform* node = PoolManager::Instance().GetObj(name);
    // A failed ASSERT ends the whole test, so the kinds after this one go unchecked; a failed
    // EXPECT lets the loop go on.
    ASSERT_NE(node, nullptr);
    auto* unit = node->Object().GetComponent<UnitBace>();
    ASSERT_NE(unit, nullptr);
    unit->Init();

    EXPECT_EQ(unit->unitName, kind);
    EXPECT_TRUE(unit->isUnit);
    EXPECT_EQ(unit->isHero, IsKitKind(kind));
    EXPECT_GE(unit->hpMax, 1);
    EXPECT_EQ(unit->Hp(), unit->hpMax);
    EXPECT_GT(unit->attack, 0);
    EXPECT_GT(unit->attackDistance, 0.0f);
    EXPECT_EQ(unit->Object().Tag(), "unit");
    EXPECT_EQ(unit->Object().Layer(), 8);

    ASSERT_TRUE(unit->col);
    EXPECT_TRUE(unit->col->isTrigger);
    EXPECT_TRUE(unit->capsuleCol);
    ASSERT_TRUE(unit->nav);
    EXPECT_GT(unit->nav->Speed(), 0.0f);
    for (const engine::ObjectHandle* anchor :
         {&unit->bulletPosLeft, &unit->bulletPosRight, &unit->bulletPosMiddle, &unit->beHitPos}) {
      ASSERT_NE(anchor->Get(), nullptr);
      // Each anchor has to be a direct child of the unit, not a deeper descendant.
      EXPECT_EQ(anchor->Get()->Trans().Parent(), &unit->Trans());
    }
    EXPECT_FALSE(unit->materObjList.empty());
    for (const engine::ObjectHandle& part : unit->materObjList) EXPECT_NE(part.Get(), nullptr);

    ASSERT_TRUE(unit->anim);
    const engine::ClipSet& clips = unit->anim->Clips();
    // The two named kinds pass whether or not their attack clip raises "Touch". The death clip
    // below has no such exception.
    EXPECT_TRUE(ClipRaises(clips, "attack", "Touch") || kind == UnitName::CatMagician ||
                kind == UnitName::BakuenMahotukai);
    EXPECT_TRUE(ClipRaises(clips, "death", "Die"));

    // Kinds without family rows skip this part. For the others the cast gives null when the
    // template carries a different unit class.
    if (!FamilyRowsOf(kind).empty()) {
      auto* member = dynamic_cast<FamilyUnit*>(unit);
      ASSERT_NE(member, nullptr) << "template does not carry the kind's class";
      EXPECT_EQ(member->Kind(), kind);
      ASSERT_TRUE(unit->skills.attack);
      EXPECT_FALSE(unit->skills.attack->IsEmpty());
      EXPECT_TRUE(static_cast<bool>(unit->skills.attack->skill));
    }
  }
}

}  // namespace
}  // namespace game
