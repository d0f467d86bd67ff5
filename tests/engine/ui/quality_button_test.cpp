// The pause panel's graphics button: each tap moves the choice on, shows it
// and has it on disk at once.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/world.hpp"
#include "engine/render/quality.hpp"
#include "engine/services/platform.hpp"
#include "engine/services/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/quality_button.hpp"
#include "engine/ui/text.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

TEST(QualityButton, EachTapMovesTheChoiceOnShowsItAndStoresItOnDisk) {
  testing_support::TempDir dir("quality-button");
  const auto file = dir.path() / "prefs.json";
  // The platform kind is shared by the whole process, so it is remembered here and put back at the
  // end. The default choice depends on it, hence the fixed desktop below.
  const auto platform = engine::platform::kind();
  engine::platform::setKind(engine::platform::Kind::desktop);
  {
    // The store is declared before the world, so it is destroyed after it.
    engine::PreferenceStore store(file);
    engine::PreferenceStore::install(&store);
    engine::World world;
    auto& o = world.create("Quality");
    auto& button = o.add<engine::Button>();
    o.add<engine::QualityButton>();
    // No label is set on this button, so it has to find the text on its child object by itself.
    auto& caption = world.create("Caption", &o).add<engine::Text>();
    world.frame(1.0f / 60);
    EXPECT_EQ(caption.text, "GRAPHICS: HIGH") << "nothing stored: the desktop's default";

    // Each row holds the stored word and the caption shown for it. The walk starts from the
    // default, high, so its first step is the wrap round to auto.
    const char* walk[][2] = {{"auto", "GRAPHICS: AUTO"},
                             {"low", "GRAPHICS: LOW"},
                             {"medium", "GRAPHICS: MEDIUM"},
                             {"high", "GRAPHICS: HIGH"}};
    for (const auto& step : walk) {
      SCOPED_TRACE(step[0]);
      ASSERT_TRUE(button.tap());
      EXPECT_EQ(caption.text, step[1]);
      // Reads the file itself and not the store, with no frame run since the tap, so a write put
      // off until later would fail here.
      const auto onDisk = nlohmann::json::parse(testing_support::readFile(file));
      EXPECT_EQ(onDisk["text"]["GraphicsQuality"], step[0]) << "written before the next frame";
    }
    // The installed pointer is taken back while the store it points to still exists.
    engine::PreferenceStore::install(nullptr);
  }
  {
    engine::PreferenceStore store(file);
    // The walk above left "high" in this file, so seeing LOW can come neither from the default nor
    // from the earlier run.
    store.setText(engine::kQualityKey, "low");
    engine::PreferenceStore::install(&store);
    engine::World world;
    auto& o = world.create("Quality");
    o.add<engine::Button>();
    // This text is not a child of the button's object, so only the label set below leads to it.
    auto& label = world.create("Elsewhere").add<engine::Text>();
    o.add<engine::QualityButton>().label = label;
    world.frame(1.0f / 60);
    EXPECT_EQ(label.text, "GRAPHICS: LOW") << "the stored choice, on the text it names";
    engine::PreferenceStore::install(nullptr);
  }
  engine::platform::setKind(platform);
}

}  // namespace
