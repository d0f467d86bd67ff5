// The world's dense lists of enabled behaviours of one kind: who is in them
// after each change of activity, and the scene order used to break ties.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/active_list.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"

namespace {

// The base takes the class itself as its argument, so the list asked for below is the one of this
// type alone. The label is what lets a test tell the entries apart.
struct Marked : engine::ListedBehaviour<Marked> {
  std::string label;
};
// Registered, so that copies of trees take it along.
ENGINE_REGISTER(Marked, engine::Behaviour, "ActiveListTestMarked") { type.field("label", &Marked::label); }

// Sorted because only membership is compared here, not the order inside the list. Duplicates stay
// in, so a behaviour listed twice would make the comparison fail.
std::vector<std::string> listed(engine::World& world) {
  std::vector<std::string> out;
  for (Marked* m : engine::ActiveList<Marked>::of(world).items()) out.push_back(m->label);
  std::sort(out.begin(), out.end());
  return out;
}

// A root "A" with children "B" and "C", each carrying a behaviour of its name.
struct Scene {
  // Members are initialised in declaration order: the world first, then the objects, then their
  // behaviours. B and C need A as their parent, so moving a line up would use a reference before
  // it is bound.
  engine::World world;
  engine::SceneObject& a = world.create("A");
  engine::SceneObject& b = world.create("B", &a);
  engine::SceneObject& c = world.create("C", &a);
  Marked& ma = mark(a);
  Marked& mb = mark(b);
  Marked& mc = mark(c);
  // Static, so that a test with a world of its own can use it without building a Scene.
  static Marked& mark(engine::SceneObject& o) {
    auto& m = o.add<Marked>();
    m.label = o.name;
    return m;
  }
};

struct Change {
  const char* what;
  std::function<void(Scene&)> apply;
  std::vector<std::string> expected;
};

TEST(ActiveList, HoldsExactlyTheEnabledBehavioursOnActiveObjects) {
  const Change changes[] = {
      {"nothing", [](Scene&) {}, {"A", "B", "C"}},
      {"a behaviour disabled", [](Scene& s) { s.mb.setEnabled(false); }, {"A", "C"}},
      {"disabled and enabled again", [](Scene& s) { s.mb.setEnabled(false); s.mb.setEnabled(true); }, {"A", "B", "C"}},
      {"a child deactivated", [](Scene& s) { s.c.setActive(false); }, {"A", "B"}},
      {"the parent deactivated", [](Scene& s) { s.a.setActive(false); }, {}},
      {"the parent back on, a child still off",
       [](Scene& s) {
         // B's own switch and the parent's are separate: turning A back on brings back A and C,
         // while B stays out until it is switched on itself.
         s.b.setActive(false);
         s.a.setActive(false);
         s.a.setActive(true);
       },
       {"A", "C"}},
      {"a child destroyed at the end of the frame",
       [](Scene& s) {
         s.world.destroy(s.b);
         s.world.frame(0.02f);
       },
       {"A", "C"}},
      {"a behaviour destroyed now", [](Scene& s) { s.world.destroyImmediate(s.ma); }, {"B", "C"}},
      {"moved under an inactive parent",
       [](Scene& s) {
         auto& off = s.world.create("Off");
         off.setActive(false);
         s.c.setParent(&off);
       },
       {"A", "B"}},
      {"a copy of the tree placed in the scene",
       [](Scene& s) { s.world.instantiate(s.a); },
       {"A", "A", "B", "B", "C", "C"}},
      {"the scene cleared", [](Scene& s) { s.world.clearScene(); }, {}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Scene s;
    change.apply(s);
    EXPECT_EQ(listed(s.world), change.expected);
  }
}

TEST(ActiveList, ACopyOutsideTheSceneIsNotListedUntilPlaced) {
  Scene s;
  // The copy carries three behaviours of its own but belongs to no world yet, so the count stays
  // 3. Adopting hands over ownership and makes it 3 + 3 = 6.
  auto copy = engine::World::copyTree(s.a);
  EXPECT_EQ(engine::ActiveList<Marked>::of(s.world).size(), 3u);
  s.world.adopt(std::move(copy));
  EXPECT_EQ(engine::ActiveList<Marked>::of(s.world).size(), 6u);
}

TEST(ActiveList, RemovalInTheMiddleKeepsEveryOtherEntryReachable) {
  engine::World world;
  std::vector<Marked*> marks;
  for (int i = 0; i < 6; ++i) {
    auto& o = world.create("O" + std::to_string(i));
    marks.push_back(&Scene::mark(o));
  }
  // One entry from the middle, one near the end and the first leave, then O4 comes back: 6 - 3 + 1
  // = 4 entries remain.
  marks[1]->setEnabled(false);
  marks[4]->setEnabled(false);
  marks[0]->setEnabled(false);
  marks[4]->setEnabled(true);
  EXPECT_EQ(listed(world), (std::vector<std::string>{"O2", "O3", "O4", "O5"}));
  // Each entry can still leave: its slot followed it when others moved.
  for (Marked* m : {marks[5], marks[2], marks[4], marks[3]}) m->setEnabled(false);
  EXPECT_EQ(listed(world), std::vector<std::string>{});
}

TEST(TreeOrder, ParentsComeBeforeChildrenAndEarlierSiblingsFirst) {
  engine::World world;
  auto& a = world.create("A");
  auto& a1 = world.create("A1", &a);
  auto& a11 = world.create("A11", &a1);
  auto& a2 = world.create("A2", &a);
  auto& b = world.create("B");
  const std::vector<engine::SceneObject*> order = {&a, &a1, &a11, &a2, &b};
  // All 25 pairs are compared, in both directions. Where i equals j the answer must be false,
  // which a strict order for sorting needs.
  for (size_t i = 0; i < order.size(); ++i)
    for (size_t j = 0; j < order.size(); ++j)
      EXPECT_EQ(engine::treeOrderBefore(*order[i], *order[j]), i < j) << order[i]->name << " / " << order[j]->name;
}

}  // namespace
