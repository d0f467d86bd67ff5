/*
 * Carries out one script command on the running world. runCommand picks a branch by the command's
 * name and reads the arguments by position. Plain input goes straight to the shared VirtualInput
 * and preferences to the current PreferenceStore, while commands aimed at a scene object look it
 * up by path first. The object commands report failure through the log, with the script line in
 * front, and return, so the run continues.
 */
#include "app/commands.hpp"

#include "app/numbers.hpp"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/tappable.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/data/dump.hpp"
#include "engine/data/json_reader.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/render/render_system.hpp"
#include "engine/services/platform.hpp"
#include "engine/services/preference_store.hpp"
#include "engine/ui/ui_system.hpp"

namespace app {
namespace {
using engine::log::error;

std::string where(const ScriptCommand& c) { return "script line " + std::to_string(c.line) + " (" + c.name + "): "; }

engine::SceneObject* findObject(engine::World& world, const ScriptCommand& c, const std::string& path) {
  engine::SceneObject* o = world.find(path);
  if (!o) error(where(c) + "no object at '" + path + "'");
  return o;
}

// The object must exist and be active in the hierarchy before its components are looked at; each
// failure has its own message.
void tap(engine::World& world, const ScriptCommand& c) {
  engine::SceneObject* o = findObject(world, c, c.args[0]);
  if (!o) return;
  if (!o->activeInHierarchy()) {
    error(where(c) + "'" + c.args[0] + "' is not active");
    return;
  }
  // The first Tappable component settles the tap. If it refuses, that is logged and the search
  // still ends, so a second Tappable on the same object is not tried.
  for (auto& component : o->components())
    if (auto* t = dynamic_cast<engine::Tappable*>(component.get())) {
      if (!t->tap()) error(where(c) + "'" + c.args[0] + "' is not interactable");
      return;
    }
  error(where(c) + "'" + c.args[0] + "' has nothing to tap");
}

// Arguments are the object's path, "Type.method" and, optionally, one argument as text. The method
// is looked up through the component's TypeInfo.
void call(engine::World& world, const ScriptCommand& c) {
  engine::SceneObject* o = findObject(world, c, c.args[0]);
  if (!o) return;
  const std::string& target = c.args[1];
  // Splitting at the last dot lets the type name hold dots itself: "a.b.Run" gives type "a.b" and
  // method "Run". Without a dot, npos + 1 wraps to 0 and both names become the whole text.
  size_t dot = target.rfind('.');
  std::string typeName = target.substr(0, dot), methodName = target.substr(dot + 1);
  for (auto& component : o->components()) {
    const engine::TypeInfo* type = component->typeInfo();
    // Components without type information are passed over. The first one whose type matches ends
    // the search, whether or not the call succeeds.
    if (!type || type->name != typeName) continue;
    const engine::MethodInfo* method = type->findMethod(methodName);
    if (!method) {
      error(where(c) + typeName + " has no method '" + methodName + "'");
      return;
    }
    nlohmann::json argument;
    if (c.args.size() > 2) {
      // JSON when it parses, else plain text.
      engine::JsonRead read = engine::readJson(c.args[2]);
      argument = read.ok() ? std::move(read.doc) : nlohmann::json(c.args[2]);
    }
    // The test counts the arguments instead of looking at the JSON value, so a written null counts
    // as given. An argument for a method that takes none is dropped, as nullptr is passed below.
    if (method->takesArgument && c.args.size() < 3) {
      error(where(c) + typeName + "." + methodName + " needs an argument");
      return;
    }
    // An exception derived from std::exception ends this command with a log line instead of ending
    // the run.
    try {
      method->call(*component, method->takesArgument ? &argument : nullptr);
    } catch (const std::exception& e) {
      error(where(c) + typeName + "." + methodName + " failed: " + e.what());
    }
    return;
  }
  error(where(c) + "'" + c.args[0] + "' has no " + typeName);
}

// A touch or mouse pointer, as a window delivers it: to the on-screen controls
// and to the UI, both in the next frame's input phase.
void pointer(engine::World& world, const ScriptCommand& c) {
  using Phase = engine::PointerEvent::Phase;
  using Kind = engine::UiSystem::PointerKind;
  // Any phase other than "down" or "up" is handled as a move.
  const std::string& phase = c.args[0];
  engine::PointerEvent e;
  // The script parser checked every number.
  e.id = app::wholeNumber(c.args[1]).value_or(0);
  e.phase = phase == "down" ? Phase::down : phase == "up" ? Phase::up : Phase::move;
  e.position = {app::floatNumber(c.args[2]).value_or(0.0f), app::floatNumber(c.args[3]).value_or(0.0f)};
  engine::InputSystem::of(world).queuePointer(e);
  engine::UiSystem::of(world).pointer(phase == "down" ? Kind::down : phase == "up" ? Kind::up : Kind::move, e.position, e.id);
}

void dump(engine::World& world, const ScriptCommand& c) {
  if (engine::SceneObject* o = findObject(world, c, c.args[0])) {
    nlohmann::json d = engine::dumpObject(*o);
    // The event carries the path as the script wrote it, so a reader can match the dump to its
    // command.
    d["path"] = c.args[0];
    engine::trace::emit("dump", std::move(d));
  }
}
}  // namespace

// Arguments are indexed without a check, so the caller must pass a command that has the arguments
// its name needs. A name without a branch does nothing. Runner::execute handles "frame-time" and
// "screen" itself before it gets here.
void runCommand(engine::World& world, const ScriptCommand& c) {
  auto& input = engine::VirtualInput::get();
  auto& store = engine::PreferenceStore::current();
  if (c.name == "press") {
    input.press(c.args[0]);
  } else if (c.name == "release") {
    input.release(c.args[0]);
  } else if (c.name == "axis") {
    // "key" after the value: written as keys write it (only 0 and ±1), for readers that shape keys.
    const bool key = c.args.size() > 2 && c.args[2] == "key";
    input.setAxis(c.args[0], floatNumber(c.args[1]).value_or(0.0f),
                  key ? engine::AxisSource::digital : engine::AxisSource::analogue);
  } else if (c.name == "delta-axis") {
    input.setDeltaAxis(c.args[0], floatNumber(c.args[1]).value_or(0.0f));
  } else if (c.name == "pointer") {
    pointer(world, c);
  } else if (c.name == "tap") {
    tap(world, c);
  } else if (c.name == "call") {
    call(world, c);
  } else if (c.name == "network") {
    engine::platform::forceNetwork(engine::platform::parseNetwork(c.args[0]));
  } else if (c.name == "pref-int") {
    // A text that is not a whole number in range is stored as 0: "12.5" stops at the dot and
    // yields nullopt.
    store.setInt(c.args[0], wholeNumber(c.args[1]).value_or(0));
  } else if (c.name == "pref-float") {
    store.setFloat(c.args[0], floatNumber(c.args[1]).value_or(0.0f));
  } else if (c.name == "pref-text") {
    store.setText(c.args[0], c.args[1]);
  } else if (c.name == "dump") {
    dump(world, c);
  } else if (c.name == "screenshot") {
    takeScreenshot(world, c.args[0]);
  }
}

// Also used for the screenshots of the command line, which have no script line to name; the
// message gives the file instead.
void takeScreenshot(engine::World& world, const std::string& file) {
  if (auto* render = engine::RenderSystem::of(world))
    render->requestScreenshot(file);
  else
    error("screenshot '" + file + "': nothing renders in this run (no OpenGL context)");
}

}  // namespace app
