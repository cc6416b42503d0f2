// The animation, sound and sky components as data records.
#include <gtest/gtest.h>

#include "platform/anim/anim_components.h"
#include "platform/anim/anim_library.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_components.h"
#include "platform/audio/audio_source.h"
#include "platform/data/component_registry.h"
#include "platform/scene/world.h"
#include "platform/sky/sky.h"

namespace engine {
namespace {

// Builds components through the registry from small JSON records, the way data files describe
// them, and checks the values they take or the error they raise.
class ComponentRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    // Records refer to clips, controllers and sounds by name, so the libraries need their data
    // before a component is built.
    AnimLibrary::Instance().SetDataDir(GAME_DATA_DIR);
    SoundLibrary::Instance().LoadDirectory(GAME_DATA_DIR "/sounds");
    ComponentRegistry& registry = ComponentRegistry::Instance();
    RegisterAnimComponents(registry);
    RegisterAudioComponents(registry);
    RegisterSkyComponents(registry);
  }
  // Finds the factory by type name and runs it on a new object. The type must have been registered
  // in SetUp. The path given to the reader is just a label, which comes back as the error's file.
  Component& Build(const char* type, const char* record) {
    const auto json = nlohmann::json::parse(record);
    const ComponentFactory* factory = ComponentRegistry::Instance().Find(type);
    EXPECT_NE(factory, nullptr) << type;
    FieldReader fields(json, "data/templates/Cat.json", type, nullptr);
    return (*factory)(world.CreateObject("x"), fields);
  }
  World world;
};

TEST_F(ComponentRecords, BuildFromTheirRecords) {
  auto& anim = static_cast<Animator&>(
      Build("Animator", R"({"controller": "Unit", "clips": "CatMagician", "speed": 1.5})"));
  ASSERT_NE(anim.Controller(), nullptr);
  // Comparing addresses shows that the animator uses the library's own clip and not a copy.
  EXPECT_EQ(anim.Clip("attack"), &AnimLibrary::Instance().Clip("CatMagician/attack"));
  EXPECT_FLOAT_EQ(anim.Speed(), 1.5f);
  // No frame has run yet, so this is the state the controller starts in.
  EXPECT_EQ(anim.CurrentStateName(), "idle");

  auto& player = static_cast<ClipPlayer&>(
      Build("ClipPlayer", R"({"clip": "UI/TextRise", "playOnEnable": true})"));
  EXPECT_TRUE(player.playOnEnable);
  EXPECT_EQ(player.Clip(), &AnimLibrary::Instance().Clip("UI/TextRise"));

  auto& source = static_cast<AudioSource&>(
      Build("AudioSource", R"({"clip": "LobbyBGM", "loop": true, "volume": 0.5})"));
  EXPECT_EQ(source.clip, SoundLibrary::Instance().Find("LobbyBGM"));
  EXPECT_TRUE(source.loop);
  EXPECT_FLOAT_EQ(source.volume, 0.5f);

  auto& sky = static_cast<Sky&>(Build("Sky", R"({"timeOfDay": 0.25})"));
  EXPECT_FLOAT_EQ(sky.TimeOfDay(), 0.25f);
}

TEST_F(ComponentRecords, BadRecordsNameTheField) {
  // The cases cover a missing required member, names the libraries do not know, and numbers out of
  // range, such as a volume of 2.
  struct Case {
    const char* type;
    const char* record;
    const char* field;
  };
  const Case cases[] = {
      {"Animator", R"({})", "controller"},
      {"Animator", R"({"controller": "Unit", "clips": "NoSuchSet"})", "clips"},
      {"Animator", R"({"controller": "NoSuchController"})", "controller"},
      {"ClipPlayer", R"({"clip": "UI/Nope"})", "clip"},
      {"AudioSource", R"({"clip": "NoSuchSound"})", "clip"},
      {"AudioSource", R"({"volume": 2})", "volume"},
      {"Sky", R"({"timeOfDay": 3})", "timeOfDay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    try {
      Build(c.type, c.record);
      // Reached only when the factory did not throw, which means that a bad record got through.
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_EQ(e.File(), "data/templates/Cat.json");
      // Looks for the name within the field, so a longer path that contains it passes too.
      EXPECT_NE(e.Field().find(c.field), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
