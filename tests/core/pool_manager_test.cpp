/*
 * Checks how template copies circulate through the pool. GetObj hands out the oldest parked copy
 * of a name or makes a new one, and PushObj parks a copy under a group node below the pool root.
 * Handles taken before either step must go dead, and parked copies are forgotten once their root
 * or their world is gone.
 */
#include "core/pool_manager.h"

#include <gtest/gtest.h>

#include "support/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

TEST(PoolManager, ANewCopyIsActiveAndNamedExactlyLikeItsTemplate) {
  GameWorld game;
  engine::Transform* node = PoolManager::Instance().GetObj("DarkFlame");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->Object().Name(), "DarkFlame");
  EXPECT_TRUE(node->Object().ActiveInHierarchy());
  EXPECT_EQ(PoolManager::Instance().GetObj("NoSuchTemplate"), nullptr);
}

TEST(PoolManager, ParkedCopiesWaitUnderTheirGroupAndComeBackOldestFirst) {
  GameWorld game;
  PoolManager& pool = PoolManager::Instance();
  engine::Transform* a = pool.GetObj("HPoint");
  engine::Transform* b = pool.GetObj("HPoint");
  // Moved away from the origin so that the parking position checked below must have been set by
  // PushObj.
  a->SetPosition({3, 0, 4});
  pool.PushObj(*a);
  pool.PushObj(*b);

  engine::GameObject* root = pool.PoolRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "poolObj");
  engine::Transform* group = root->Trans().Find("HPoint");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->ChildCount(), 2u);
  EXPECT_EQ(a->Parent(), group);
  EXPECT_EQ(a->Position(), glm::vec3(0, -50, 0));

  EXPECT_EQ(pool.GetObj("HPoint"), a);
  EXPECT_EQ(a->Parent(), nullptr) << "detached from the pool";
  EXPECT_EQ(a->Position(), glm::vec3(0, -50, 0)) << "keeps the parking position";
  // First in, first out: a was parked before b, so b comes second.
  EXPECT_EQ(pool.GetObj("HPoint"), b);
  EXPECT_NE(pool.GetObj("HPoint"), b) << "the list is empty: a new copy";
}

// The same object is reused, so a stale handle would otherwise point at its next life. Parking
// also ends the keep-alive mark.
TEST(PoolManager, EachTimeACopyIsParkedOrHandedOutItsLifeEnds) {
  GameWorld game;
  PoolManager& pool = PoolManager::Instance();
  engine::Transform* node = pool.GetObj("HPoint");
  engine::GameObject& copy = node->Object();
  const engine::ObjectHandle out = copy.Handle();
  game.world.KeepAlive(copy);  // a hero kept across scenes, say
  copy.SetActive(false);
  pool.PushObj(*node);
  EXPECT_FALSE(out) << "parked: the life it was handed out for is over";
  EXPECT_FALSE(game.world.IsKeptAlive(copy));
  // Taken while parked, this handle must end when the copy is handed out again.
  const engine::ObjectHandle parked = copy.Handle();
  ASSERT_EQ(pool.GetObj("HPoint"), node);
  EXPECT_FALSE(parked);
  EXPECT_EQ(copy.Handle().Get(), &copy);

  // Taken out again, it is an ordinary scene object: a scene load takes it.
  const engine::ObjectHandle own = copy.Handle().Own();
  game.world.DestroySceneObjects();
  EXPECT_FALSE(own);
}

TEST(PoolManager, AfterTheRootWentWithASceneTheOldParkingIsForgotten) {
  GameWorld game;
  PoolManager& pool = PoolManager::Instance();
  pool.PushObj(*pool.GetObj("HPoint"));
  ASSERT_EQ(pool.ParkedCount("HPoint"), 1u);

  // Destroys the pool root with the parked copy below it, so GetObj must not return the old
  // pointer.
  game.world.DestroySceneObjects();
  engine::Transform* fresh = pool.GetObj("HPoint");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Parent(), nullptr);
  EXPECT_EQ(pool.ParkedCount("HPoint"), 0u);

  pool.PushObj(*fresh);
  ASSERT_NE(pool.PoolRoot(), nullptr) << "a new root is made on the next park";
  EXPECT_EQ(pool.ParkedCount("HPoint"), 1u);
}

// Instance() is reached without a world, yet nothing parked in the first world may show up in the
// next.
TEST(PoolManager, EachWorldStartsWithAnEmptyPool) {
  {
    GameWorld game;
    PoolManager::Instance().PushObj(*PoolManager::Instance().GetObj("HPoint"));
  }
  GameWorld next;
  EXPECT_EQ(PoolManager::Instance().ParkedCount("HPoint"), 0u);
  EXPECT_EQ(PoolManager::Instance().PoolRoot(), nullptr);
}

}  // namespace
}  // namespace game
