// The content check's pass over content/anim: every JSON file there is read
// as an animation controller (when it has "layers") or as a clip, with the
// parsers the game uses; a controller's clips must be in the same content.

#include "engine/anim/anim_clip.hpp"
#include "engine/anim/anim_controller.hpp"
#include "engine/data/content_check.hpp"

namespace engine {
namespace {
// Splits a parser's message (".tracks[0].keys: expected ...") into where and what.
LoadError parseError(const std::string& file, const std::string& why) {
  std::string at, what = why;
  const size_t colon = why.find(": ");
  if (colon != std::string::npos && (why[0] == '.' || why[0] == ':')) {
    at = why.substr(0, colon);
    what = why.substr(colon + 2);
  }
  if (what.rfind("expected ", 0) == 0)
    what = what.substr(9);
  else
    what = "a valid value (" + what + ")";
  return {file, at, what};
}

void checkAnimFile(const Content& content, const std::string& path, std::vector<LoadError>& errors) {
  std::optional<std::string> text = content.read(path);
  json doc = text ? json::parse(*text, nullptr, false) : json();
  if (!text || doc.is_discarded()) {
    errors.push_back({path, "", "a JSON clip or controller file"});
    return;
  }
  std::string why;
  if (!doc.is_object() || !doc.contains("layers")) {
    AnimClip clip;
    if (!parseAnimClip(doc, clip, why)) errors.push_back(parseError(path, why));
    return;
  }
  AnimController controller;
  if (!parseAnimController(doc, controller, why)) {
    errors.push_back(parseError(path, why));
    return;
  }
  for (size_t l = 0; l < controller.layers.size(); ++l)
    for (size_t s = 0; s < controller.layers[l].states.size(); ++s) {
      const AnimStateInfo& state = controller.layers[l].states[s];
      if (state.clip && !state.clip->path.empty() && !content.exists(state.clip->path))
        errors.push_back({path, ".layers[" + std::to_string(l) + "].states[" + std::to_string(s) + "].clip",
                          "a clip file; '" + state.clip->path + "' is missing"});
    }
}

const bool registered = addContentFileCheck({
    [](const std::string& path) {
      return path.rfind("anim/", 0) == 0 && path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0;
    },
    checkAnimFile,
});
}  // namespace
}  // namespace engine
