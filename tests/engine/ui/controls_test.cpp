// Sliders and fill amounts keep to their ranges; button actions from scene
// files and from code, replaced and added; bad actions in scene files.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/render/offscreen_gl.hpp"

namespace {

using nlohmann::json;
using testing_support::ContentFolder;

TEST(Slider, KeepsItsValueInRange) {
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  // Whole-number sliders round to the nearest step, 3.4 to 3 and 3.6 to 4, and still keep to the
  // range: 11.2 ends at 10.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1},   {0, 1, false, -2, 0},     {10, 20, false, 5, 10},
      {10, 20, false, 25, 20},     {0, 10, true, 3.4f, 3},   {0, 10, true, 3.6f, 4},   {0, 10, true, 11.2f, 10},
  };
  for (const Case& c : cases) {
    engine::Slider s;
    s.minValue = c.min;
    s.maxValue = c.max;
    s.wholeNumbers = c.whole;
    // Assigned directly, so that each case starts from a value inside its own range before
    // SetValue is tried.
    s.value = c.min;
    s.SetValue(c.set);
    EXPECT_FLOAT_EQ(s.value, c.expected) << "range " << c.min << ".." << c.max << ", set " << c.set;
  }
}

TEST(Slider, NotifiesOnlyWhenTheValueChanges) {
  engine::Slider s;
  std::vector<float> seen;
  s.addListener([&](float v) { seen.push_back(v); });
  s.SetValue(0.5f);
  s.SetValue(0.5f);
  s.SetValue(7);  // clamped to 1
  s.AddValue(1);  // still 1
  // Four calls, two notifications. The repeated 0.5 changes nothing, 7 is reported as the clamped
  // 1, and 1 + 1 is clamped back to the 1 already held.
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1}));
}

TEST(Image, FillAmountStaysWithinZeroAndOne) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to a plain function pointer, which lets each case carry its
    // own way of changing the image.
    void (*change)(engine::Image&);
    float expected;
  };
  // The limit holds for plain assignment and += as well as for the two methods. Ninety steps of
  // 0.0125 would add up to 1.125 without it.
  const Case cases[] = {
      {"set inside", [](engine::Image& i) { i.fillAmount = 0.3f; }, 0.3f},
      {"set above", [](engine::Image& i) { i.fillAmount = 1.7f; }, 1},
      {"set below", [](engine::Image& i) { i.SetFillAmount(-0.2f); }, 0},
      {"grown past full", [](engine::Image& i) { for (int k = 0; k < 90; ++k) i.fillAmount += 0.0125f; }, 1},
      {"shrunk past empty", [](engine::Image& i) { i.AddFillAmount(-3); }, 0},
  };
  for (const Case& c : cases) {
    engine::Image image;
    c.change(image);
    EXPECT_FLOAT_EQ(image.fillAmount, c.expected) << c.name;
  }
}

// A scene with a button whose onClick list comes from the file.
json buttonScene(json onClick) {
  // The order matters to the tests below: the button is the third object and has a single
  // component, which gives the path /objects/2/components/0/onClick in load errors. Actions refer
  // to their targets by id, while the tests find objects by name.
  return {{"name", "Menu"},
          {"objects",
           {{{"name", "Title"}, {"id", "title"}, {"components", {{{"type", "Text"}, {"text", "Hello"}}}}},
            {{"name", "Bar"}, {"id", "bar"}, {"components", {{{"type", "Image"}, {"fillAmount", 0.2}}}}},
            {{"name", "Go"}, {"components", {{{"type", "Button"}, {"onClick", std::move(onClick)}}}}}}}};
}

TEST(Button, SceneActionsRunAndCodeReplacesOrAddsToThem) {
  ContentFolder content;
  engine::World world;
  // Three actions on two targets: a number argument, a text argument and none. The component
  // "SceneObject" means the object itself and not one of its components.
  ASSERT_TRUE(content.load(
      world, buttonScene({{{"target", {{"object", "bar"}}}, {"component", "Image"}, {"method", "AddFillAmount"},
                           {"argument", 0.5}},
                          {{"target", {{"object", "title"}}}, {"component", "Text"}, {"method", "SetText"},
                           {"argument", "Tapped"}},
                          {{"target", {{"object", "title"}}}, {"component", "SceneObject"},
                           {"method", "ToggleActive"}}})));
  auto* button = world.find("Go")->get<engine::Button>();
  auto* bar = world.find("Bar")->get<engine::Image>();
  auto* title = world.find("Title");
  // The pointers are taken before the first tap, which turns the title off, and are used to the
  // end of the test.
  ASSERT_TRUE(button && bar && title);

  EXPECT_TRUE(button->tap());
  // The file starts the bar at 0.2 and the action adds 0.5. The second tap would make 1.2, which
  // the image holds at 1.
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.7f);
  EXPECT_EQ(title->get<engine::Text>()->text, "Tapped");
  EXPECT_FALSE(title->activeSelf());

  int added = 0;
  button->addAction([&] { ++added; });
  EXPECT_TRUE(button->tap());
  EXPECT_FLOAT_EQ(bar->fillAmount, 1);  // the file's actions still run, then the added one
  EXPECT_EQ(added, 1);

  int replaced = 0;
  // The two replacements add different amounts: 1 from the first tap and 10 from the second make
  // 11. Had the first action survived the second setAction, the sum would be 12.
  button->setAction([&] { ++replaced; });
  button->tap();
  button->setAction([&] { replaced += 10; });
  button->tap();
  EXPECT_EQ(replaced, 11);  // each setAction left exactly one action
  EXPECT_EQ(added, 1);
  EXPECT_TRUE(title->activeSelf());  // toggled twice before the replacement, then never again
  EXPECT_EQ(button->actionCount(), 1u);

  // A button that is not interactable returns false from tap() and runs none of its actions.
  button->interactable = false;
  EXPECT_FALSE(button->tap());
  EXPECT_EQ(replaced, 11);
}

TEST(Button, ItsShortcutTapsItWhenTheVirtualButtonGoesDown) {
  engine::VirtualInput& in = engine::VirtualInput::get();
  // The virtual input is shared by the whole process, so keys left down by another test are
  // cleared first, and again at the end.
  in.clear();
  engine::World world;
  engine::InputSystem::of(world);  // reads the virtual input at the start of each frame
  auto& o = world.create("Pause");
  auto& button = o.add<engine::Button>();
  button.shortcut = "Pause";
  int taps = 0;
  button.setAction([&] { ++taps; });
  // Press and release each get a frame of their own, so that the button sees the key go down and
  // then up, and the next call counts as a new press.
  auto press = [&] {
    in.press("Pause");
    world.frame(1.0f / 60);
    in.release("Pause");
    world.frame(1.0f / 60);
  };
  // Gives the button a frame on screen before the first press; as shown further down, a press in
  // the frame it appears does not count.
  world.frame(1.0f / 60);
  press();
  EXPECT_EQ(taps, 1);
  world.frames(10, 1.0f / 60);
  EXPECT_EQ(taps, 1) << "held or not, only the press taps";
  button.interactable = false;
  press();
  EXPECT_EQ(taps, 1) << "not interactable";
  button.interactable = true;
  // Shown in the frame the key goes down: that press belongs to whatever was there before.
  o.setActive(false);
  // The key goes down while the button is hidden, and the button is shown before the frame that
  // reads the key.
  in.press("Pause");
  o.setActive(true);
  world.frame(1.0f / 60);
  in.release("Pause");
  world.frame(1.0f / 60);
  EXPECT_EQ(taps, 1);
  // Once the button has been through a frame, a new press taps it as usual.
  press();
  EXPECT_EQ(taps, 2);
  in.clear();
}

TEST(Button, BadActionsInSceneFilesAreLoadErrors) {
  struct Case {
    const char* name;
    json action;
    const char* expected;  // a fragment of the error
  };
  // Every fragment names what is wrong or what was expected: the missing component, the method,
  // the required "target", or the unknown key.
  const Case cases[] = {
      {"unknown type", {{"target", {{"object", "bar"}}}, {"component", "Nope"}, {"method", "X"}}, "registered component"},
      {"target lacks it", {{"target", {{"object", "title"}}}, {"component", "Image"}, {"method", "SetFillAmount"}},
       "it has no Image"},
      {"no such method", {{"target", {{"object", "bar"}}}, {"component", "Image"}, {"method", "Explode"}}, "Explode"},
      {"no such object method", {{"target", {{"object", "bar"}}}, {"component", "SceneObject"}, {"method", "Fly"}},
       "SetActive"},
      {"no target", {{"component", "Image"}, {"method", "SetFillAmount"}}, "\"target\""},
      {"unknown key", {{"target", {{"object", "bar"}}}, {"component", "Image"}, {"method", "SetFillAmount"}, {"x", 1}},
       "'x'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContentFolder content;
    content.dir.write("scene.json", buttonScene({c.action}).dump());
    // Loaded through SceneFiles alone, without a world, because the list of errors is what is
    // checked here.
    engine::SceneFiles files(engine::Content::get());
    auto loaded = files.loadScene("scene.json");
    // One mistake has to give exactly one error. The check is fatal because the lines below read
    // the first entry.
    ASSERT_EQ(loaded.errors.size(), 1u);
    // The path is the same for all cases: it leads to the button's onClick field, and the text of
    // the error tells the cases apart.
    EXPECT_EQ(loaded.errors[0].path, "/objects/2/components/0/onClick");
    EXPECT_NE(loaded.errors[0].expected.find(c.expected), std::string::npos) << loaded.errors[0].text();
  }
}

}  // namespace
