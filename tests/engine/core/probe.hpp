#pragma once
// A registered behaviour for the engine core tests. Every hook and named method
// writes an entry into a shared journal (label, what ran, the frame and the
// scaled clock), and a test can attach an action to any of them.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/routine.hpp"
#include "engine/core/world.hpp"

namespace coretest {

struct Entry {
  std::string label;
  std::string what;
  int64_t frame;
  double time;
};

// What ran, in order, since the last clear.
class Journal {
 public:
  static Journal& shared();

  void add(const std::string& label, const std::string& what);
  void clear() { entries_.clear(); }
  const std::vector<Entry>& entries() const { return entries_; }
  // "label.what" for every entry, or only for those whose `what` is in `only`.
  std::vector<std::string> lines(const std::vector<std::string>& only = {}) const;
  // The frames in which `label.what` ran.
  std::vector<int64_t> frames(const std::string& label, const std::string& what) const;
  int count(const std::string& label, const std::string& what) const;

 private:
  std::vector<Entry> entries_;
};

class Probe : public engine::Behaviour {
 public:
  using Action = std::function<void(Probe&)>;

  explicit Probe(std::string name = "probe") : label(std::move(name)) {}

  std::string label;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Probe> buddy;
  std::vector<engine::Ref<engine::SceneObject>> targets;
  // Hook or method name -> what to do right after it is journalled.
  std::map<std::string, Action> actions;

  void onCreate() override { ran("onCreate"); }
  void onActivate() override { ran("onActivate"); }
  void onDeactivate() override { ran("onDeactivate"); }
  void onFirstFrame() override { ran("onFirstFrame"); }
  void onFrame() override { ran("onFrame"); }
  void onLateFrame() override { ran("onLateFrame"); }
  void onPhysicsStep() override { ran("onPhysicsStep"); }
  void onDestroy() override { ran("onDestroy"); }

  void Fire() { ran("Fire"); }
  void Again() { ran("Again"); }
  void Take(int value) { ran("Take" + std::to_string(value)); }

  void ran(const std::string& what);
};

// A behaviour that overrides no hook.
class Quiet : public engine::Behaviour {
 public:
  int value = 0;
};

// Names parameterised cases after their `name` member.
struct ByName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& param) const {
    return param.param.name;
  }
};

// A fresh world, a cleared journal and a log capture per test.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal::shared().clear(); }
  void TearDown() override { Journal::shared().clear(); }

  Journal& journal() { return Journal::shared(); }
  Probe& probe(engine::SceneObject& object, const std::string& label) {
    return object.add<Probe>(label);
  }

  engine::World world;
};

}  // namespace coretest
