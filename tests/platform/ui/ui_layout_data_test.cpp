/*
 * Loads interface templates from data folders and inspects the live objects built from them.
 * Component types are registered first, then a folder is loaded, a template is instantiated by
 * name and its nodes are reached through slash-separated paths. The checks run from plain field
 * values, through links between widgets, to the draw list the world's UiSystem builds. Broken
 * folders must raise a DataError that names the file and the field.
 */
#include <gtest/gtest.h>

#include "platform/data/component_registry.h"
#include "platform/data/template_library.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"

namespace engine {
namespace {

std::string UiData(const std::string& rel) {
  return std::string(GAME_TEST_DATA_DIR) + "/ui/" + rel;
}

class UiLayoutDataTest : public ::testing::Test {
 protected:
  // The registry is a shared instance, so registering again before another test must be harmless.
  // It has to happen before LoadFolder reads component data.
  void SetUp() override { RegisterUiComponents(ComponentRegistry::Instance()); }
  World world;
  // Initialised from `world`, so it must stay declared below it: members are constructed in
  // declaration order.
  TemplateLibrary& library = world.Get<TemplateLibrary>();
};

TEST_F(UiLayoutDataTest, LayoutTemplateBuildsWorkingWidgets) {
  library.LoadFolder(UiData("good"));
  GameObject* panel = library.Instantiate("OptionPanel");
  ASSERT_NE(panel, nullptr);
  Transform& t = panel->Trans();
  EXPECT_EQ(panel->GetComponent<Canvas>()->sortOrder, 3);
  EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->alpha, 0.8f);

  const Text* title = t.Find("Title")->Object().GetComponent<Text>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "オプション");
  EXPECT_EQ(title->alignment, TextAnchor::kMiddleCenter);
  EXPECT_FALSE(title->raycastTarget);

  // The slider drives its fill and handle, which it found through node paths.
  Slider* bgm = t.Find("BgmSlider")->Object().GetComponent<Slider>();
  ASSERT_NE(bgm, nullptr);
  EXPECT_FLOAT_EQ(bgm->Value(), 0.5f);
  EXPECT_FLOAT_EQ(t.Find("BgmSlider/Fill")->Object().GetComponent<RectTransform>()->AnchorMax().x,
                  0.5f);
  bgm->SetValue(0.75f);
  EXPECT_FLOAT_EQ(
      t.Find("BgmSlider/Area/Handle")->Object().GetComponent<RectTransform>()->AnchorMin().x,
      0.75f);
  // The image keeps a fill amount of 0.25 while the slider stands at 0.75, so the two values are
  // separate.
  const Image* fill = t.Find("BgmSlider/Fill")->Object().GetComponent<Image>();
  EXPECT_EQ(fill->type, ImageType::kFilled);
  EXPECT_EQ(fill->fillMethod, FillMethod::kHorizontal);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);

  Toggle* high = t.Find("Quality/High")->Object().GetComponent<Toggle>();
  Toggle* low = t.Find("Quality/Low")->Object().GetComponent<Toggle>();
  ASSERT_TRUE(high && low);
  EXPECT_TRUE(high->IsOn());
  EXPECT_TRUE(t.Find("Quality/High/Check")->Object().GetComponent<Image>()->Enabled());
  // Only `low` is touched here; `high` and its check mark must go off through the group.
  low->SetIsOn(true);
  EXPECT_FALSE(high->IsOn()) << "the group read from data keeps the toggles exclusive";
  EXPECT_FALSE(t.Find("Quality/High/Check")->Object().GetComponent<Image>()->Enabled());

  EXPECT_EQ(t.Find("Grid")->Object().GetComponent<TiledImage>()->uvRect, glm::vec4(0, 0, 5, 1));
  EXPECT_NE(t.Find("Close")->Object().GetComponent<Button>(), nullptr);

  UiDrawList list;
  world.Get<UiSystem>().BuildDrawList(list);
  ASSERT_FALSE(list.items.empty());
  EXPECT_EQ(list.items.front().graphic->Object().Name(), "Title");
  // The 0.8 equals the panel's CanvasGroup alpha, so group alpha must reach the items drawn for
  // its children.
  EXPECT_FLOAT_EQ(list.items.front().color.a, 0.8f);
}

TEST(UiLayoutDataErrorTest, BrokenLayoutsNameTheFileAndTheField) {
  RegisterUiComponents(ComponentRegistry::Instance());
  struct Case {
    const char* folder;
    const char* field;
  };
  const Case cases[] = {{"broken_fill", "fillAmount"}, {"broken_anchor", "anchorMin"}};
  for (const Case& c : cases) {
    World w;
    try {
      w.Get<TemplateLibrary>().LoadFolder(UiData(c.folder));
      // Reached only when loading did not throw. The failure is non-fatal, so the remaining case
      // still runs.
      ADD_FAILURE() << c.folder << ": no error";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find("Bar.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
