#pragma once
// What the script's commands do to the running world.

#include <string>

#include "app/script.hpp"

namespace engine {
class World;
}

namespace app {

// Runs one command; a command that cannot be carried out logs an error and the run goes on.
void runCommand(engine::World& world, const ScriptCommand& command);
// Saves the next rendered frame to `file`; logs an error when nothing renders.
void takeScreenshot(engine::World& world, const std::string& file);

}  // namespace app
