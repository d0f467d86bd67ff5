// The scene and template loader on any bytes: the input is both the scene file
// and the one template it may name ("templates/t.json"), so templates that use
// themselves and copies with overrides are reached too. Every outcome must be
// a scene or a list of load errors.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/bundle/bundle_source.hpp"
#include "engine/core/log.hpp"
#include "engine/data/scene_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::log::Capture quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string, std::less<>> files = {{"scene.json", text}, {"templates/t.json", text}};
  engine::Content content;
  content.mount(std::make_shared<engine::BundleSource>("fuzz", std::move(files)));
  engine::SceneFiles scenes(content);
  engine::LoadedScene scene = scenes.loadScene("scene.json");
  for (auto& e : scene.errors) (void)e.text();
  std::vector<engine::LoadError> errors;
  scenes.loadTemplate("templates/t.json", errors);
  return 0;
}
