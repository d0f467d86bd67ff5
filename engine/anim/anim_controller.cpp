/*
 * Turns a JSON document into the parameters, layers, states and transitions that an animator walks
 * at run time. Parameter and state names are resolved to indices while parsing, so order matters:
 * parameters are read before the conditions that look them up, and a layer's states before its
 * default and transitions. The helpers report a problem by throwing a Bad that carries the JSON
 * location, and parseAnimController catches it and hands the text back. loadAnimController reads
 * the file, logs a failure and still returns a controller object; the codec calls it for a field
 * that holds a content path.
 */
#include "engine/anim/anim_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/data/content.hpp"

namespace engine {

// Linear search where the first match wins; callers must test for -1 before indexing.
int AnimController::parameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

// Thrown by the helpers and caught in parseAnimController. `why` starts with the JSON path of the
// faulty value, so it reads on from the file name in the log, as in ".layers[0].states[1].name:
// missing".
struct Bad {
  std::string why;
};

// `required` only decides what an absent key does. A key that is present with another type, null
// included, throws even when the text is optional.
std::string text(const json& o, const char* key, const std::string& at, bool required = true) {
  if (!o.contains(key)) {
    if (required) throw Bad{at + "." + key + ": missing"};
    return {};
  }
  if (!o[key].is_string()) throw Bad{at + "." + key + ": expected a text"};
  return o[key].get<std::string>();
}

// The fallback covers an absent key only; a present null or text throws.
float number(const json& o, const char* key, const std::string& at, float fallback) {
  if (!o.contains(key)) return fallback;
  if (!o[key].is_number()) throw Bad{at + "." + key + ": expected a number"};
  return o[key].get<float>();
}

// Searches just the states already pushed into `layer`, so it must run after the loop that fills
// them. With duplicate names the first state wins. The index is what gets stored, so the states
// must not be reordered afterwards.
int stateIndex(const AnimLayerInfo& layer, const std::string& name, const std::string& at) {
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == name) return static_cast<int>(i);
  throw Bad{at + ": no state named '" + name + "' in this layer"};
}

// Picks the kind from the keys present and checks it against the parameter's declared type, so `c`
// must already hold the parameters. For a float parameter "speed", {"parameter": "speed", "above":
// 0.5} gives Kind::above with threshold 0.5. One condition holds one bound, so a range takes two
// conditions, which the transition then requires together.
AnimCondition condition(const AnimController& c, const json& j, const std::string& at) {
  if (!j.is_object()) throw Bad{at + ": expected {\"parameter\": ..., and one of \"is\", \"above\", \"below\"}"};
  AnimCondition out;
  const std::string name = text(j, "parameter", at);
  out.parameter = c.parameterIndex(name);
  if (out.parameter < 0) throw Bad{at + ".parameter: no parameter named '" + name + "'"};
  const AnimParameter::Type type = c.parameters[out.parameter].type;
  if (j.contains("is")) {
    if (!j["is"].is_boolean() || type != AnimParameter::Type::boolean) throw Bad{at + ".is: true or false, for a bool parameter"};
    out.kind = j["is"].get<bool>() ? AnimCondition::Kind::isTrue : AnimCondition::Kind::isFalse;
  } else if (j.contains("above") || j.contains("below")) {
    if (type != AnimParameter::Type::number) throw Bad{at + ": above and below need a float parameter"};
    out.kind = j.contains("above") ? AnimCondition::Kind::above : AnimCondition::Kind::below;
    out.threshold = number(j, j.contains("above") ? "above" : "below", at, 0);
  } else {
    // A trigger is the one type that needs no comparison key; a bool or float without one is an
    // error.
    if (type != AnimParameter::Type::trigger) throw Bad{at + ": a condition on '" + name + "' needs \"is\", \"above\" or \"below\""};
    out.kind = AnimCondition::Kind::trigger;
  }
  return out;
}

}  // namespace

// Appends to `out` as it goes and leaves it partly filled on failure, so pass a fresh object and
// discard it when the result is false. `why` is written only in that case.
bool parseAnimController(const json& doc, AnimController& out, std::string& why) {
  try {
    if (!doc.is_object()) throw Bad{": expected an object {\"parameters\": ..., \"layers\": [...]}"};
    if (doc.contains("parameters")) {
      const json& ps = doc["parameters"];
      if (!ps.is_object()) throw Bad{".parameters: expected an object of name: type"};
      for (auto& [name, type] : ps.items()) {
        // The file gives a type but no starting value, so `initial` stays 0: false, 0.0 or a
        // trigger that is not set.
        AnimParameter p{name};
        const std::string t = type.is_string() ? type.get<std::string>() : "";
        if (t == "bool") p.type = AnimParameter::Type::boolean;
        else if (t == "float") p.type = AnimParameter::Type::number;
        else if (t == "trigger") p.type = AnimParameter::Type::trigger;
        else throw Bad{".parameters." + name + ": expected \"bool\", \"float\" or \"trigger\""};
        out.parameters.push_back(p);
      }
    }
    if (!doc.contains("layers") || !doc["layers"].is_array() || doc["layers"].empty())
      throw Bad{".layers: expected a non-empty array"};
    const json& layers = doc["layers"];
    for (size_t l = 0; l < layers.size(); ++l) {
      const std::string at = ".layers[" + std::to_string(l) + "]";
      const json& lj = layers[l];
      if (!lj.is_object()) throw Bad{at + ": expected an object"};
      AnimLayerInfo layer;
      layer.name = text(lj, "name", at, false);
      // The base layer defaults to full weight and the others to 0, so an extra layer does not
      // show until the file or setLayerWeight raises it.
      layer.weight = number(lj, "weight", at, l == 0 ? 1.0f : 0.0f);
      if (!lj.contains("states") || !lj["states"].is_array() || lj["states"].empty()) throw Bad{at + ".states: expected a non-empty array"};
      for (size_t s = 0; s < lj["states"].size(); ++s) {
        const std::string sat = at + ".states[" + std::to_string(s) + "]";
        const json& sj = lj["states"][s];
        if (!sj.is_object()) throw Bad{sat + ": expected an object"};
        AnimStateInfo state;
        state.name = text(sj, "name", sat);
        state.speed = number(sj, "speed", sat, 1);
        const std::string clip = text(sj, "clip", sat, false);
        if (!clip.empty()) state.clip = loadAnimClip(clip);
        layer.states.push_back(std::move(state));
      }
      // Resolved after the states loop because stateIndex searches the finished list. Without the
      // key, index 0 is valid since an empty states array was rejected above.
      layer.defaultState = lj.contains("default") ? stateIndex(layer, text(lj, "default", at), at + ".default") : 0;
      if (lj.contains("transitions")) {
        const json& ts = lj["transitions"];
        if (!ts.is_array()) throw Bad{at + ".transitions: expected an array"};
        for (size_t t = 0; t < ts.size(); ++t) {
          const std::string tat = at + ".transitions[" + std::to_string(t) + "]";
          const json& tj = ts[t];
          if (!tj.is_object()) throw Bad{tat + ": expected an object"};
          AnimTransition tr;
          const std::string from = text(tj, "from", tat, false);
          // A missing "from" and "*" both mean any state, stored as -1. Names are looked up in
          // this layer only, so a transition cannot lead into another layer.
          tr.from = from.empty() || from == "*" ? -1 : stateIndex(layer, from, tat + ".from");
          tr.to = stateIndex(layer, text(tj, "to", tat), tat + ".to");
          // A negative duration becomes 0, which the animator treats as a switch without a
          // cross-fade.
          tr.duration = std::max(0.0f, number(tj, "duration", tat, 0));
          tr.exitTime = number(tj, "exitTime", tat, -1);
          if (tj.contains("conditions")) {
            if (!tj["conditions"].is_array()) throw Bad{tat + ".conditions: expected an array"};
            for (size_t c = 0; c < tj["conditions"].size(); ++c)
              tr.conditions.push_back(condition(out, tj["conditions"][c], tat + ".conditions[" + std::to_string(c) + "]"));
          }
          // With neither gate the transition would be taken as soon as its source state was
          // current. An exitTime of 0 counts as given; only negative values mean none.
          if (tr.conditions.empty() && tr.exitTime < 0) throw Bad{tat + ": needs conditions or an exitTime"};
          layer.transitions.push_back(std::move(tr));
        }
      }
      // Layers keep their file order, which is also the order in which the animator blends them.
      out.layers.push_back(std::move(layer));
    }
    return true;
  } catch (const Bad& b) {
    why = b.why;
    return false;
  }
}

// Parses into a temporary, so a half-read controller does not reach the caller: after a reported
// failure the result has a path but no layers, and Animator::advance returns early on it.
AnimControllerRef loadAnimController(std::string_view contentPath) {
  auto c = std::make_shared<AnimController>();
  const std::string key(contentPath);
  // A path that fails the check is not read at all and is reported like a missing file.
  std::optional<std::string> bytes = isSafeContentPath(key) ? Content::get().read(key) : std::nullopt;
  std::string why;
  if (!bytes) {
    log::error("animation controller '" + key + "': no such file in the content");
  } else {
    // The final false turns off parse exceptions; malformed text yields a discarded value instead,
    // which has to be tested before the document is used.
    json doc = json::parse(*bytes, nullptr, false);
    AnimController parsed;
    if (doc.is_discarded())
      log::error("animation controller '" + key + "': not valid JSON; the figure keeps its pose");
    else if (!parseAnimController(doc, parsed, why))
      log::error("animation controller '" + key + "' at " + why + "; the figure keeps its pose");
    else
      *c = std::move(parsed);
  }
  // Set after the move, which would overwrite it, and on failure too, so the codec can write the
  // same path back for a file that did not load.
  c->path = key;
  return c;
}

// Null clears the reference, and other values that are not text throw FieldError. After a text
// value the reference is not null even if the file could not be loaded.
void Codec<AnimControllerRef>::read(AnimControllerRef& v, const json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_string()) throw FieldError("a controller file's content path, e.g. \"anim/robot.controller.json\", or null");
  v = loadAnimController(ctx.resolveAsset(j.get<std::string>()));
}

}  // namespace engine
