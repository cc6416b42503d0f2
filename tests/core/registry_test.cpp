// Registry membership: an entry counts while it names the same component in the same object
// life; the index gives the same answers however the registry changes.

#include "core/registry.h"

#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace game {
namespace {

class RegistryTest : public ::testing::Test {
 protected:
  engine::Collider& Volume(const char* name) {
    return world.CreateObject(name).AddComponent<engine::BoxCollider>();
  }
  // The registry's and the index's answers for each volume, which must agree.
  std::vector<bool> Answers(const Registry<engine::Collider>& list,
                            std::initializer_list<const engine::Collider*> volumes) {
    index.Track(list);
    std::vector<bool> held;
    for (const engine::Collider* v : volumes) {
      EXPECT_EQ(list.Holds(v), index.Holds(v)) << "index and registry disagree";
      held.push_back(list.Holds(v));
    }
    return held;
  }

  engine::World world;
  RegistryIndex<engine::Collider> index;
};

TEST_F(RegistryTest, HoldsALiveVolumeUntilRemovedAndNeverADestroyedOne) {
  Registry<engine::Collider> list;
  engine::Collider& a = Volume("a");
  engine::Collider& b = Volume("b");
  engine::Collider& c = Volume("c");
  using V = std::vector<bool>;
  EXPECT_EQ(Answers(list, {&a, &b, nullptr}), (V{false, false, false}));

  list.push_back(&a);
  list.emplace_back(&b);
  list.emplace_back(&a);  // no duplicate test
  EXPECT_EQ(Answers(list, {&a, &b, &c, nullptr}), (V{true, true, false, false}));

  EXPECT_TRUE(list.Remove(&a));
  EXPECT_EQ(list.size(), 2u) << "only the first entry goes";
  EXPECT_EQ(list[0].Get(), &b) << "order is kept";
  EXPECT_EQ(Answers(list, {&a, &b}), (V{true, true}));
  EXPECT_FALSE(list.Remove(&c));
  EXPECT_FALSE(list.Remove(nullptr));

  list.push_back(&a);
  list.Forget(&a);
  EXPECT_EQ(list.size(), 1u) << "every entry of the address goes";
  EXPECT_EQ(Answers(list, {&a, &b}), (V{false, true}));

  // An entry whose object has gone stays but holds nothing; its address is no member.
  engine::Ref<engine::Collider> stale(&b);
  world.Destroy(b.Object());
  world.FlushDestroyed();
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Get(), nullptr);
  EXPECT_EQ(Answers(list, {&c}), (V{false}));
  EXPECT_TRUE(list.Remove(stale)) << "a stale entry can still be removed by its reference";
  EXPECT_TRUE(list.empty());

  list.push_back(&c);
  list.clear();
  EXPECT_EQ(Answers(list, {&c}), (V{false}));
}

TEST_F(RegistryTest, EveryChangeGivesANewVersionThatNoOtherRegistryHas) {
  Registry<engine::Collider> first, second;
  engine::Collider& a = Volume("a");
  EXPECT_NE(first.Version(), second.Version());
  const uint64_t before = first.Version();
  first.push_back(&a);
  EXPECT_NE(first.Version(), before);
  const uint64_t added = first.Version();
  first.Forget(&a);
  EXPECT_NE(first.Version(), added);
  const uint64_t forgotten = first.Version();
  first.Forget(&a);
  EXPECT_EQ(first.Version(), forgotten) << "nothing removed, nothing changed";

  // An index moved to another registry answers for that one, even at equal sizes.
  second.push_back(&a);
  index.Track(second);
  EXPECT_TRUE(index.Holds(&a));
  index.Track(first);
  EXPECT_FALSE(index.Holds(&a));
}

}  // namespace
}  // namespace game
