/*
 * Reads typed values out of JSON records and checks both results and refusals. A present field
 * overwrites its target, an absent one leaves it alone, and a bad one throws a DataError whose
 * text joins the file, the path and the field. The reader also remembers which fields were looked
 * at, so CheckAllRead has to come after the reads and on the same reader.
 */
#include "platform/data/field_reader.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

using nlohmann::json;

// The file name and component path are the start of every message expected below. The null last
// argument means there is no tree to look nodes up in, which the node reference test relies on.
FieldReader At(const json& record) {
  return FieldReader(record, "data/templates/Wolf.json", "components[1](Probe)", nullptr);
}

TEST(FieldReaderTest, ReadsPresentFieldsAndLeavesAbsentOnesAlone) {
  const json record = json::parse(R"({"n": 3.0, "u": 7, "f": 2, "s": "x", "b": true,
      "v2": [1, 2], "v3": [1, 2, 3], "rgb": [0.5, 0.5, 0.5], "rgba": [1, 0, 0, 0.25],
      "texts": ["a", "b"], "nums": [1, 2.5], "ints": [4, -5], "mood": "angry",
      "sub": {"k": 1}})");
  const FieldReader f = At(record);
  // absent starts at 42, a value found nowhere in the record, so any write to it would show.
  int n = 0, absent = 42, mood = 0;
  uint32_t u = 0;
  float x = 0;
  std::string s;
  bool b = false;
  glm::vec2 v2{0};
  glm::vec3 v3{0};
  glm::vec4 rgb{0}, rgba{0};
  std::vector<std::string> texts;
  std::vector<float> nums;
  std::vector<int> ints;
  // 3.0 is accepted as an integer because it has no fraction; 2.5 is refused in the table further
  // down.
  f.Read("n", n);
  f.Read("u", u);
  f.Read("f", x);
  f.Read("s", s);
  f.Read("b", b);
  f.Read("v2", v2);
  f.Read("v3", v3);
  f.Read("rgb", rgb);
  f.Read("rgba", rgba);
  f.Read("texts", texts);
  f.Read("nums", nums);
  f.Read("ints", ints);
  f.Read("missing", absent);
  // A choice is stored as its place in the list, so "angry" gives 1.
  f.ReadChoice("mood", {"calm", "angry"}, mood);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(u, 7u);
  EXPECT_EQ(x, 2.0f);
  EXPECT_EQ(s, "x");
  EXPECT_TRUE(b);
  EXPECT_EQ(v2, glm::vec2(1, 2));
  EXPECT_EQ(v3, glm::vec3(1, 2, 3));
  EXPECT_EQ(rgb, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)) << "three numbers are an opaque colour";
  EXPECT_EQ(rgba, glm::vec4(1, 0, 0, 0.25f));
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(nums, (std::vector<float>{1.0f, 2.5f}));
  EXPECT_EQ(ints, (std::vector<int>{4, -5}));
  EXPECT_EQ(absent, 42);
  EXPECT_EQ(mood, 1);
  ASSERT_NE(f.Sub("sub"), nullptr);
  EXPECT_EQ(f.Sub("none"), nullptr);
}

TEST(FieldReaderTest, BadValuesNameFileAndFieldPath) {
  // Each row pairs a record with the read that must refuse it. The message holds just the ending,
  // and the common start is put in front when comparing.
  struct Case {
    const char* record;
    std::function<void(const FieldReader&)> read;
    const char* message;
  };
  int i = 0;
  uint32_t u = 0;
  float x = 0;
  bool b = false;
  std::string s;
  glm::vec3 v3;
  glm::vec4 v4;
  std::vector<int> ints;
  std::vector<std::string> texts;
  const std::string at = "data/templates/Wolf.json: components[1](Probe).";
  // The reads share the targets above by reference, which is fine since the rows check messages
  // and not values. 5000000000 is past the int limit of 2147483647, and 18446744073709551615 is
  // 2^64 - 1, which a careless cast would turn into -1. In a list the message points at the
  // element, as in f[1], whereas a vector is reported as a whole.
  const std::vector<Case> cases = {
      {R"({"f": 2.5})", [&](auto& f) { f.Read("f", i); }, "f: expected an integer"},
      {R"({"f": 5000000000})", [&](auto& f) { f.Read("f", i); }, "f: expected an integer"},
      {R"({"f": -1})", [&](auto& f) { f.Read("f", u); }, "f: expected a non-negative integer"},
      {R"({"f": "3"})", [&](auto& f) { f.Read("f", x); }, "f: expected a number"},
      {R"({"f": 1e39})", [&](auto& f) { f.Read("f", x); }, "f: expected a finite number"},
      {R"({"f": [0, -1e39, 0]})", [&](auto& f) { f.Read("f", v3); }, "f: expected 3 numbers"},
      {R"({"f": 18446744073709551615})", [&](auto& f) { f.Read("f", i); },
       "f: expected an integer"},
      {R"({"f": 101})", [&](auto& f) { f.Read("f", i, 0, 100); },
       "f: expected an integer from 0 to 100"},
      {R"({"f": -0.5})", [&](auto& f) { f.Read("f", x, 0.0f, 1.0f); },
       "f: expected a number from 0 to 1"},
      {R"({"f": 1})", [&](auto& f) { f.Read("f", b); }, "f: expected true or false"},
      {R"({"f": null})", [&](auto& f) { f.Read("f", s); }, "f: expected a text"},
      {R"({"f": [1, 2]})", [&](auto& f) { f.Read("f", v3); }, "f: expected 3 numbers"},
      {R"({"f": [1, 2, "3"]})", [&](auto& f) { f.Read("f", v3); }, "f: expected 3 numbers"},
      {R"({"f": [1, 2, 3, 4, 5]})", [&](auto& f) { f.Read("f", v4); },
       "f: expected 3 or 4 numbers"},
      {R"({"f": [1, 2.5]})", [&](auto& f) { f.Read("f", ints); }, "f[1]: expected an integer"},
      {R"({"f": ["a", 2]})", [&](auto& f) { f.Read("f", texts); }, "f[1]: expected a text"},
      {R"({"f": "sleepy"})",
       [&](auto& f) {
         f.ReadChoice("f", {"calm", "angry"}, i);
       },
       "f: expected one of calm, angry"},
      {R"({})", [&](auto& f) { f.Require("f", i); }, "f: is required"},
      {R"({"f": 3})", [&](auto& f) { f.Sub("f"); }, "f: expected a record or a list"},
  };
  for (const Case& c : cases) {
    const json record = json::parse(c.record);
    try {
      // The temporary reader lives until the end of this statement, long enough for the read. Each
      // row gets a fresh one.
      c.read(At(record));
      ADD_FAILURE() << "no error for " << c.record;
    } catch (const DataError& e) {
      // The whole text is compared, so a change to the wording of a message has to be made in the
      // table too.
      EXPECT_EQ(std::string(e.what()), at + c.message) << c.record;
    }
  }
}

// A field no read looked at is a typing mistake the loader must not pass over.
TEST(FieldReaderTest, FieldsNoReadLookedAtAreRefused) {
  const json record = json::parse(R"({"type": "Probe", "hp": 3, "hpInn": 4, "maybe": 1})");
  const FieldReader f = At(record);
  int hp = 0;
  f.Read("hp", hp);
  EXPECT_TRUE(f.Has("maybe"));  // looking counts, reading or not
  try {
    // "type" is never looked at either, yet the error names hpInn and the later check passes, so
    // that field is exempt.
    f.CheckAllRead();
    ADD_FAILURE() << "hpInn passed";
  } catch (const DataError& e) {
    EXPECT_EQ(e.Field(), "components[1](Probe).hpInn") << e.what();
  }
  // Reading the field marks it as looked at, and the same reader then passes the check that it
  // failed before.
  f.Read("hpInn", hp);
  EXPECT_NO_THROW(f.CheckAllRead());
}

TEST(FieldReaderTest, NodeReferencesNeedATree) {
  const json record = json::parse(R"({"target": "Body"})");
  ObjectHandle target;
  // The field is present and is a text, so the refusal comes from having no tree to search and not
  // from the value.
  EXPECT_THROW(At(record).ReadRef("target", target), DataError);
}

}  // namespace
}  // namespace engine
