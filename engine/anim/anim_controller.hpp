#pragma once
// An animation controller's description (a JSON file under content/anim):
// named parameters, and layers of states joined by transitions whose
// conditions read the parameters. docs/audio-anim.md gives the format.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_clip.hpp"

namespace engine {

struct AnimParameter {
  enum class Type { boolean, number, trigger };
  std::string name;
  Type type = Type::boolean;
  float initial = 0;
};

struct AnimCondition {
  enum class Kind { isTrue, isFalse, above, below, trigger };
  int parameter = 0;
  Kind kind = Kind::isTrue;
  float threshold = 0;
};

struct AnimTransition {
  int from = -1;  // -1: from any state
  int to = 0;
  std::vector<AnimCondition> conditions;  // all must hold
  float duration = 0;   // seconds of cross-fade
  float exitTime = -1;  // normalised time of the source state it waits for; -1: none
};

struct AnimStateInfo {
  std::string name;
  AnimClipRef clip;  // null: an empty state that holds the pose
  float speed = 1;
};

struct AnimLayerInfo {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<AnimStateInfo> states;
  std::vector<AnimTransition> transitions;
};

struct AnimController {
  std::string path;
  std::vector<AnimParameter> parameters;
  std::vector<AnimLayerInfo> layers;

  int parameterIndex(std::string_view name) const;
};

using AnimControllerRef = std::shared_ptr<const AnimController>;

bool parseAnimController(const json& doc, AnimController& out, std::string& why);
// Never null: a bad file logs an error naming it and gives a controller with no layers.
AnimControllerRef loadAnimController(std::string_view contentPath);

template <>
struct Codec<AnimControllerRef> {
  static void read(AnimControllerRef& v, const json& j, LoadContext& ctx);
  static json write(const AnimControllerRef& v) { return v && !v->path.empty() ? json(v->path) : json(nullptr); }
};

}  // namespace engine
