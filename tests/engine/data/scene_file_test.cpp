#include "engine/data/scene_file.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <thread>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "tests/support/case_names.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using engine::SceneObject;
using testing_support::TempDir;

enum class Mood { calm, angry };
ENGINE_ENUM(Mood, {{"calm", Mood::calm}, {"angry", Mood::angry}});

struct Wave {
  int count = 0;
  float delay = 0;
};
ENGINE_RECORD(Wave) { record.field("count", &Wave::count).field("delay", &Wave::delay); }

class LoaderProbe : public engine::Behaviour {
 public:
  int hits = 0;
  float speed = 1;
  std::string label;
  engine::vec3 offset{0};
  Mood mood = Mood::calm;
  std::vector<int> steps;
  std::vector<Wave> waves;
  engine::Ref<SceneObject> other;
  engine::Ref<LoaderProbe> partner;
  engine::TemplateRef spawn;
  std::string sound;
};

ENGINE_REGISTER(LoaderProbe, engine::Behaviour, "LoaderProbe") {
  type.field("hits", &LoaderProbe::hits)
      .field("speed", &LoaderProbe::speed)
      .field("label", &LoaderProbe::label)
      .field("offset", &LoaderProbe::offset)
      .field("mood", &LoaderProbe::mood)
      .field("steps", &LoaderProbe::steps)
      .field("waves", &LoaderProbe::waves)
      .field("other", &LoaderProbe::other)
      .field("partner", &LoaderProbe::partner)
      .field("spawn", &LoaderProbe::spawn);
}

class SceneFileTest : public ::testing::Test {
 protected:
  SceneFileTest() { content.mount(std::make_shared<engine::DirectorySource>(dir.path())); }
  engine::LoadedScene load(const std::string& text) {
    dir.write("scene.json", text);
    return files.loadScene("scene.json");
  }

  TempDir dir{"vont-scenes"};
  engine::Content content;
  engine::SceneFiles files{content};
};

TEST_F(SceneFileTest, ReadsObjectsComponentsAndEveryFieldKind) {
  dir.write("templates/crate.json", R"({"name": "Crate", "tag": "Box"})");
  auto scene = load(R"({
    "name": "Yard",
    "objects": [
      {"name": "A", "id": "a", "tag": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
       "scale": [2, 2, 2],
       "components": [{"type": "LoaderProbe", "enabled": false, "hits": 3, "speed": 2.5, "label": "x",
                       "offset": [1, 0, -1], "mood": "angry", "steps": [1, 2, 3],
                       "waves": [{"count": 4, "delay": 0.5}], "other": {"object": "b/Child"},
                       "partner": {"object": "b"}, "spawn": {"template": "templates/crate.json"}}]},
      {"name": "B", "id": "b", "active": false, "components": [{"type": "LoaderProbe"}],
       "children": [{"name": "Child"}]}
    ]})");
  ASSERT_TRUE(scene.ok()) << scene.errors[0].text();
  EXPECT_EQ(scene.name, "Yard");
  ASSERT_EQ(scene.roots.size(), 2u);
  SceneObject& a = *scene.roots[0];
  EXPECT_EQ(a.tag, "Player");
  EXPECT_EQ(a.layer, 8);
  EXPECT_NEAR(a.localEulerAngles().y, 90, 1e-3);
  auto* probe = a.get<LoaderProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_FALSE(probe->enabled());
  EXPECT_EQ(probe->hits, 3);
  EXPECT_EQ(probe->mood, Mood::angry);
  EXPECT_EQ(probe->steps, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(probe->waves.size(), 1u);
  EXPECT_EQ(probe->waves[0].count, 4);
  EXPECT_EQ(probe->other.get(), scene.roots[1]->find("Child"));
  EXPECT_EQ(probe->partner.get(), scene.roots[1]->get<LoaderProbe>());
  ASSERT_TRUE(probe->spawn);
  EXPECT_EQ(probe->spawn.root().tag, "Box");
  EXPECT_FALSE(scene.roots[1]->activeSelf());
}

TEST_F(SceneFileTest, TemplateCopiesTakeOverridesAndKeepTheirOwnReferences) {
  dir.write("templates/car.json", R"({
    "name": "Car", "id": "car",
    "components": [{"type": "LoaderProbe", "speed": 4, "other": {"object": "car/Body/Wheel"}}],
    "children": [{"name": "Body", "children": [{"name": "Wheel", "components": [{"type": "LoaderProbe"}]}]}]})");
  auto scene = load(R"({"objects": [
    {"template": "templates/car.json", "id": "one", "name": "One", "position": [5, 0, 0],
     "components": [{"type": "LoaderProbe", "hits": 7}],
     "overrides": {"Body/Wheel": {"active": false, "components": [{"type": "LoaderProbe", "label": "w"}]}},
     "children": [{"name": "Extra"}]},
    {"template": "templates/car.json", "name": "Two"},
    {"name": "Watcher", "components": [{"type": "LoaderProbe", "other": {"object": "one/Body/Wheel"}}]}]})");
  ASSERT_TRUE(scene.ok()) << scene.errors[0].text();
  SceneObject& one = *scene.roots[0];
  SceneObject& two = *scene.roots[1];
  auto* probe = one.get<LoaderProbe>();
  EXPECT_EQ(one.getAll<LoaderProbe>().size(), 1u) << "components merge by type";
  EXPECT_EQ(probe->hits, 7);
  EXPECT_EQ(probe->speed, 4) << "fields not overridden keep the template's values";
  EXPECT_EQ(probe->other.get(), one.find("Body/Wheel")) << "a copy's references point into the copy";
  EXPECT_EQ(two.get<LoaderProbe>()->other.get(), two.find("Body/Wheel"));
  EXPECT_FALSE(one.find("Body/Wheel")->activeSelf());
  EXPECT_TRUE(two.find("Body/Wheel")->activeSelf());
  EXPECT_EQ(one.find("Body/Wheel")->get<LoaderProbe>()->label, "w");
  EXPECT_NE(one.find("Extra"), nullptr);
  EXPECT_EQ(scene.roots[2]->get<LoaderProbe>()->other.get(), one.find("Body/Wheel"));
}

TEST_F(SceneFileTest, FieldsInAFieldsObjectAndLaterGivenComponentsReadLikeTheOthers) {
  // References are read after every object exists, plain fields as they come:
  // a forward reference inside "fields", and a component given twice whose
  // second entry wins for both kinds of field.
  dir.write("templates/pair.json", R"({"name": "Pair", "id": "pair",
    "components": [{"type": "LoaderProbe", "hits": 1, "other": {"object": "pair"}}],
    "children": [{"name": "Left"}, {"name": "Right"}]})");
  auto scene = load(R"({"objects": [
    {"name": "A", "components": [{"type": "LoaderProbe", "fields": {"type": 1, "other": {"object": "b"}, "hits": 2}}]},
    {"template": "templates/pair.json", "id": "b",
     "components": [{"type": "LoaderProbe", "hits": 3, "other": {"object": "b/Left"}},
                    {"type": "LoaderProbe", "hits": 4, "other": {"object": "b/Right"}}]}]})");
  ASSERT_FALSE(scene.ok()) << "'type' is no field of LoaderProbe";
  ASSERT_EQ(scene.errors.size(), 1u) << scene.errors[0].text();
  EXPECT_EQ(scene.errors[0].path, "/objects/0/components/0/fields/type");

  scene = load(R"({"objects": [
    {"name": "A", "components": [{"type": "LoaderProbe", "fields": {"other": {"object": "b"}, "hits": 2}}]},
    {"template": "templates/pair.json", "id": "b",
     "components": [{"type": "LoaderProbe", "hits": 3, "other": {"object": "b/Left"}},
                    {"type": "LoaderProbe", "hits": 4, "other": {"object": "b/Right"}}]}]})");
  ASSERT_TRUE(scene.ok()) << scene.errors[0].text();
  auto* a = scene.roots[0]->get<LoaderProbe>();
  EXPECT_EQ(a->hits, 2);
  EXPECT_EQ(a->other.get(), scene.roots[1].get());
  SceneObject& b = *scene.roots[1];
  ASSERT_EQ(b.getAll<LoaderProbe>().size(), 1u);
  EXPECT_EQ(b.get<LoaderProbe>()->hits, 4);
  EXPECT_EQ(b.get<LoaderProbe>()->other.get(), b.find("Right"));
}

struct BadCase {
  const char* what;
  const char* scene;
  const char* path;      // JSON path the error must name
  const char* expected;  // a fragment of what was expected
};

void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.what << ": " << (*c.path ? c.path : "the file") << " expects " << c.expected;
}

class BadSceneFile : public SceneFileTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneFile, GivesOneClearErrorAndNoObjects) {
  dir.write("templates/self.json", R"({"template": "templates/self.json"})");
  dir.write("templates/broken.json", R"({"name": 3})");
  const BadCase& c = GetParam();
  auto scene = load(c.scene);
  ASSERT_FALSE(scene.ok()) << c.what;
  EXPECT_TRUE(scene.roots.empty()) << "nothing half-loaded";
  bool found = false;
  for (auto& e : scene.errors)
    if (e.path == c.path && e.expected.find(c.expected) != std::string::npos) found = true;
  std::string all;
  for (auto& e : scene.errors) all += e.text() + "\n";
  EXPECT_TRUE(found) << c.what << ": got\n" << all;
}

const BadCase kBadCases[] = {
    {"not JSON", R"({"objects": [)", "", "valid JSON"},
    {"not an object", R"([1, 2])", "", "a scene"},
    {"objects missing", R"({"name": "x"})", "/objects", "an array of objects"},
    {"unknown top-level key", R"({"objects": [], "extra": 1})", "/extra", "none of them"},
    {"generated note that is not a text", R"({"generated": 5, "objects": []})", "/generated", "a text"},
    {"generated note on an object of a scene", R"({"objects": [{"generated": "x"}]})", "/objects/0/generated",
     "object keys"},
    {"object not an object", R"({"objects": [5]})", "/objects/0", "an object"},
    {"unknown object key", R"({"objects": [{"nmae": "x"}]})", "/objects/0/nmae", "object keys"},
    {"mistyped name", R"({"objects": [{"name": 5}]})", "/objects/0/name", "a text"},
    {"layer out of range", R"({"objects": [{"layer": 40}]})", "/objects/0/layer", "from 0 to 31"},
    {"short position", R"({"objects": [{"position": [1, 2]}]})", "/objects/0/position", "3 numbers"},
    {"unknown component", R"({"objects": [{"components": [{"type": "Nope"}]}]})", "/objects/0/components/0/type",
     "registered component type"},
    {"component without type", R"({"objects": [{"components": [{"hits": 1}]}]})", "/objects/0/components/0",
     "\"type\""},
    {"unknown field", R"({"objects": [{"components": [{"type": "LoaderProbe", "hitz": 1}]}]})",
     "/objects/0/components/0/hitz", "has no 'hitz'"},
    {"mistyped field", R"({"objects": [{"components": [{"type": "LoaderProbe", "hits": "many"}]}]})",
     "/objects/0/components/0/hits", "a whole number"},
    {"fractional int", R"({"objects": [{"components": [{"type": "LoaderProbe", "hits": 1.5}]}]})",
     "/objects/0/components/0/hits", "a whole number"},
    {"int beyond any integer", R"({"objects": [{"components": [{"type": "LoaderProbe", "hits": 1e300}]}]})",
     "/objects/0/components/0/hits", "a whole number"},
    {"int one past the highest", R"({"objects": [{"components": [{"type": "LoaderProbe", "hits": 2147483648.0}]}]})",
     "/objects/0/components/0/hits", "a whole number"},
    {"bad enum", R"({"objects": [{"components": [{"type": "LoaderProbe", "mood": "sad"}]}]})",
     "/objects/0/components/0/mood", "\"calm\""},
    {"bad list item", R"({"objects": [{"components": [{"type": "LoaderProbe", "steps": [1, "x"]}]}]})",
     "/objects/0/components/0/steps", "[1]"},
    {"bad record field", R"({"objects": [{"components": [{"type": "LoaderProbe", "waves": [{"cnt": 1}]}]}]})",
     "/objects/0/components/0/waves", "'cnt'"},
    {"dangling reference", R"({"objects": [{"components": [{"type": "LoaderProbe", "other": {"object": "ghost"}}]}]})",
     "/objects/0/components/0/other", "'ghost'"},
    {"dangling reference in a fields object",
     R"({"objects": [{"components": [{"type": "LoaderProbe", "fields": {"partner": {"object": "ghost"}}}]}]})",
     "/objects/0/components/0/fields/partner", "'ghost'"},
    {"dangling child path",
     R"({"objects": [{"id": "a", "components": [{"type": "LoaderProbe", "other": {"object": "a/No"}}]}]})",
     "/objects/0/components/0/other", "'No'"},
    {"reference to an object without the component",
     R"({"objects": [{"id": "a", "components": [{"type": "LoaderProbe", "partner": {"object": "b"}}]}, {"id": "b"}]})",
     "/objects/0/components/0/partner", "has none"},
    {"duplicate id", R"({"objects": [{"id": "a"}, {"id": "a"}]})", "/objects/1/id", "not used before"},
    {"missing template", R"({"objects": [{"template": "templates/none.json"}]})", "/objects/0/template",
     "a template that loads"},
    {"template containing itself", R"({"objects": [{"template": "templates/self.json"}]})", "/objects/0/template",
     "a template that loads"},
    {"broken template", R"({"objects": [{"template": "templates/broken.json"}]})", "/objects/0/template",
     "a template that loads"},
    {"template path escaping the content", R"({"objects": [{"template": "../outside.json"}]})",
     "/objects/0/template", "a template that loads"},
    {"override of a missing child", R"({"objects": [{"template": "templates/broken.json", "overrides": {"X": {}}}]})",
     "/objects/0/template", "a template that loads"},
    {"number beyond a double", R"({"objects": [{"position": [1e400, 0, 0]}]})", "", "number overflow"},
    {"number beyond a float", R"({"objects": [{"position": [1e39, 0, 0]}]})", "/objects/0/position",
     "in the range of a float"},
    {"float field beyond a float", R"({"objects": [{"components": [{"type": "LoaderProbe", "speed": -1e300}]}]})",
     "/objects/0/components/0/speed", "in the range of a float"},
    {"key given twice", R"({"objects": [{"name": "a", "tag": "t", "name": "b"}]})", "/objects/0/name", "given twice"},
    {"component key given twice", R"({"objects": [{"components": [{"type": "LoaderProbe", "hits": 1, "hits": 2}]}]})",
     "/objects/0/components/0/hits", "given twice"},
    {"missing template field", R"({"objects": [{"components": [{"type": "LoaderProbe", "spawn": {"template": "templates/none.json"}}]}]})",
     "/objects/0/components/0/spawn", "a template that loads"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadSceneFile, ::testing::ValuesIn(kBadCases), testing_support::ByWhat());

// A scene's root objects are built as the file is read; what comes later in
// the file must not change what a walk over the whole file would give.
TEST_P(BadSceneFile, GivesTheSameErrorsAsTheDocumentOfTheWholeFile) {
  dir.write("templates/self.json", R"({"template": "templates/self.json"})");
  dir.write("templates/broken.json", R"({"name": 3})");
  dir.write("scene.json", GetParam().scene);
  auto texts = [](const engine::LoadedScene& scene) {
    std::vector<std::string> out;
    for (auto& e : scene.errors) out.push_back(e.text());
    return out;
  };
  EXPECT_EQ(texts(files.loadScene("scene.json")), texts(files.build(files.parse("scene.json"))));
}

TEST_F(SceneFileTest, TheScenesOwnKeysAreReportedBeforeItsObjectsWhereverTheyStand) {
  auto scene = load(R"({"objects": [{"name": 5}], "extra": 1, "name": 2})");
  ASSERT_EQ(scene.errors.size(), 3u);
  EXPECT_EQ(scene.errors[0].path, "/extra");
  EXPECT_EQ(scene.errors[1].path, "/name");
  EXPECT_EQ(scene.errors[2].path, "/objects/0/name");
}

TEST_F(SceneFileTest, AFaultLaterInTheTextIsTheOnlyErrorAndNamesItsLine) {
  // The first object is built (with an error of its own) before the fault on
  // line 4 is read; only the fault is reported, where nlohmann's parser puts it.
  const std::string text = "{\"objects\": [\n  {\"nmae\": \"A\", \"id\": \"a\"},\n  {\"name\": \"B\"},\n  {\"name\" \"C\"}]}";
  auto scene = load(text);
  ASSERT_EQ(scene.errors.size(), 1u) << scene.errors[0].text();
  EXPECT_TRUE(scene.roots.empty());
  EXPECT_EQ(scene.errors[0].path, "");
  EXPECT_NE(scene.errors[0].expected.find("line 4, column 13"), std::string::npos) << scene.errors[0].text();
}

TEST_F(SceneFileTest, AFileReadTwiceBuildsEachObjectOnce) {
  // The quick scanner leaves an integer beyond 64 bits to nlohmann's parser,
  // which reads the file again from the start: the objects built before are
  // dropped, so their ids are not "used before" and references still resolve.
  dir.write("templates/pair.json", R"({"name": "Pair", "id": "pair", "children": [{"name": "Left"}],
    "components": [{"type": "LoaderProbe", "other": {"object": "pair/Left"}}]})");
  auto scene = load(R"({"objects": [
    {"name": "A", "id": "a", "components": [{"type": "LoaderProbe", "other": {"object": "c"}}]},
    {"template": "templates/pair.json", "id": "b"},
    {"name": "C", "id": "c", "components": [{"type": "LoaderProbe", "partner": {"object": "a"},
                                             "speed": 18446744073709551616}]}]})");
  ASSERT_TRUE(scene.ok()) << scene.errors[0].text();
  ASSERT_EQ(scene.roots.size(), 3u);
  EXPECT_EQ(scene.roots[0]->get<LoaderProbe>()->other.get(), scene.roots[2].get());
  EXPECT_EQ(scene.roots[1]->get<LoaderProbe>()->other.get(), scene.roots[1]->find("Left"));
  EXPECT_EQ(scene.roots[2]->get<LoaderProbe>()->partner.get(), scene.roots[0]->get<LoaderProbe>());
  EXPECT_FLOAT_EQ(scene.roots[2]->get<LoaderProbe>()->speed, 18446744073709551616.0f);
}

TEST_F(SceneFileTest, AGeneratedNoteAtTheTopOfAFileSetsNothing) {
  dir.write("templates/pad.json", R"({"generated": "tools/x.py: do not edit", "name": "Pad", "tag": "Spot"})");
  auto scene = load(R"({"generated": "tools/x.py: do not edit", "name": "Yard",
                        "objects": [{"template": "templates/pad.json"}]})");
  ASSERT_TRUE(scene.ok()) << scene.errors[0].text();
  EXPECT_EQ(scene.name, "Yard");
  ASSERT_EQ(scene.roots.size(), 1u);
  EXPECT_EQ(scene.roots[0]->name, "Pad");
  EXPECT_EQ(scene.roots[0]->tag, "Spot");
}

TEST_F(SceneFileTest, AGeneratedNoteBelowTheTopOfATemplateIsAnError) {
  struct Case {
    const char* what;
    const char* file;
    const char* text;
    const char* path;
  };
  const Case cases[] = {
      {"on a child", "templates/child.json", R"({"name": "T", "children": [{"generated": "x"}]})",
       "/children/0/generated"},
      {"not a text", "templates/text.json", R"({"generated": ["x"], "name": "T"})", "/generated"},
  };
  for (const Case& c : cases) {
    std::string file = c.file;
    dir.write(file, c.text);
    std::vector<engine::LoadError> errors;
    EXPECT_EQ(files.loadTemplate(file, errors), nullptr) << c.what;
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_EQ(errors[0].path, c.path) << c.what;
  }
}

// Files nested deeper than any scene needs are refused before anything
// recurses over them, and error texts show a short excerpt of a bad value.
struct DeepCase {
  const char* what;
  std::string scene;
  const char* expected;
};

std::string nested(const std::string& open, const std::string& inner, const std::string& close, int levels) {
  std::string s;
  s.reserve((open.size() + close.size()) * static_cast<size_t>(levels) + inner.size());
  for (int i = 0; i < levels; ++i) s += open;
  s += inner;
  for (int i = 0; i < levels; ++i) s += close;
  return s;
}

TEST_F(SceneFileTest, DeepNestingIsRefusedWithAClearError) {
  const DeepCase cases[] = {
      {"10,000 levels of children",
       R"({"objects": [)" + nested(R"({"children": [)", "{}", "]}", 10000) + "]}", "nesting no deeper than 128"},
      {"100,000 arrays in a wrong-typed field",
       R"({"objects": [{"components": [{"type": "LoaderProbe", "hits": )" + nested("[", "", "]", 100000) + "}]}]}",
       "nesting no deeper than 128"},
  };
  for (const DeepCase& c : cases) {
    auto scene = load(c.scene);
    ASSERT_EQ(scene.errors.size(), 1u) << c.what;
    EXPECT_EQ(scene.errors[0].path, "") << c.what;
    EXPECT_NE(scene.errors[0].expected.find(c.expected), std::string::npos) << c.what << ": " << scene.errors[0].text();
  }
  // Within the limit, a deep but wrong value is named by a short excerpt.
  auto scene = load(R"({"objects": [{"components": [{"type": "LoaderProbe", "label": )" + nested("[", "", "]", 100) +
                    R"(, "hits": ")" + std::string(1 << 20, 'x') + R"("}]}]})");
  ASSERT_EQ(scene.errors.size(), 2u);
  for (auto& e : scene.errors) EXPECT_LT(e.text().size(), 200u) << e.text().substr(0, 300);
}

TEST_F(SceneFileTest, ALongChainOfTemplatesIsRefused) {
  const int kChain = 4000;
  for (int i = 0; i < kChain; ++i)
    dir.write("templates/t" + std::to_string(i) + ".json",
              R"({"children": [{"template": "templates/t)" + std::to_string(i + 1) + R"(.json"}]})");
  dir.write("templates/t" + std::to_string(kChain) + ".json", R"({"name": "End"})");
  auto scene = load(R"({"objects": [{"template": "templates/t0.json"}]})");
  ASSERT_FALSE(scene.ok());
  bool named = false;
  for (auto& e : scene.errors) named |= e.expected.find("no deeper than 32") != std::string::npos;
  EXPECT_TRUE(named) << scene.errors.front().text();
  // A short chain loads.
  auto shortChain = load(R"({"objects": [{"template": "templates/t3990.json"}]})");
  EXPECT_TRUE(shortChain.ok()) << shortChain.errors.front().text();
}

TEST_F(SceneFileTest, OverrideOfAMissingChildIsAnError) {
  dir.write("templates/t.json", R"({"name": "T"})");
  auto scene = load(R"({"objects": [{"template": "templates/t.json", "overrides": {"Nope": {"active": false}}}]})");
  ASSERT_EQ(scene.errors.size(), 1u);
  EXPECT_EQ(scene.errors[0].path, "/objects/0/overrides/Nope");
}

TEST_F(SceneFileTest, ErrorTextNamesFilePathAndExpectation) {
  auto scene = load(R"({"objects": [{"name": 1}]})");
  ASSERT_EQ(scene.errors.size(), 1u);
  EXPECT_EQ(scene.errors[0].text(), "scene.json: /objects/0/name: expected a text, not 1");
}

// The scene manager keeps the current scene when the next one is bad, and
// replaces it (with hooks) when it is good.
class Counter : public engine::Behaviour {
 public:
  static inline int created = 0, destroyed = 0;
  void onCreate() override { ++created; }
  void onDestroy() override { ++destroyed; }
};
ENGINE_REGISTER(Counter, engine::Behaviour, "LoaderCounter") {}

TEST(SceneManager, ReplacesScenesAndKeepsTheOldOneWhenTheNewOneIsBad) {
  TempDir dir("vont-manager");
  dir.write("scenes/a.json", R"({"objects": [{"name": "InA", "components": [{"type": "LoaderCounter"}]}]})");
  dir.write("scenes/b.json", R"({"objects": [{"name": "InB"}]})");
  dir.write("scenes/bad.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  dir.write("scenes.json", R"({"scenes": [{"name": "A", "file": "scenes/a.json"}, {"name": "B", "file": "scenes/b.json"},
                                         {"name": "Bad", "file": "scenes/bad.json"}]})");
  engine::Content::get().setRoot(dir.path());
  engine::SceneFiles::shared().clearTemplates();
  engine::World world;
  auto& scenes = engine::SceneManager::of(world);
  ASSERT_TRUE(scenes.readBuildList());
  engine::trace::Capture trace;
  engine::log::Capture log;
  Counter::created = Counter::destroyed = 0;

  ASSERT_TRUE(scenes.loadNow("A"));
  EXPECT_EQ(Counter::created, 1);
  EXPECT_EQ(scenes.activeSceneIndex(), 0);

  ASSERT_TRUE(scenes.loadScene("Bad"));
  world.frame(1.0f / 60);
  EXPECT_NE(world.find("InA"), nullptr) << "a bad scene leaves the current one";
  EXPECT_TRUE(log.hasError());
  EXPECT_EQ(scenes.activeSceneName(), "A");

  ASSERT_TRUE(scenes.loadScene(1));
  EXPECT_NE(world.find("InA"), nullptr) << "an immediate load waits for the end of the frame";
  world.frame(1.0f / 60);
  EXPECT_EQ(world.find("InA"), nullptr);
  EXPECT_NE(world.find("InB"), nullptr);
  EXPECT_EQ(Counter::destroyed, 1);
  EXPECT_EQ(scenes.activeSceneName(), "B");

  auto op = scenes.loadSceneAsync("A");
  EXPECT_FALSE(op->done);
  // The file is read on a worker thread; frames go on until it is in.
  for (int i = 0; i < 5000 && !op->done; ++i) {
    world.frame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(op->done);
  EXPECT_EQ(op->progress, 1.0f);
  EXPECT_NE(world.find("InA"), nullptr);

  auto loads = trace.named("scene");
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_EQ(loads[0]["how"], "start");
  EXPECT_EQ(loads[1]["name"], "B");
  EXPECT_EQ(loads[1]["how"], "immediate");
  EXPECT_EQ(loads[2]["how"], "async");

  EXPECT_FALSE(scenes.loadScene("Missing"));
  EXPECT_FALSE(scenes.loadScene(7));
  engine::Content::get().clear();
}

}  // namespace
