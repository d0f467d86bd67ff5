/*
 * Registers the text component, with its fields and the SetText method, so that scene data and UI
 * actions can reach them by name.
 */
#include "engine/ui/text.hpp"

#include "engine/data/registry.hpp"

namespace engine {

// These spellings stand for the alignments in data, so changing one stops existing scenes that use
// it from loading as before.
ENGINE_ENUM(TextAlign, {{"upperLeft", TextAlign::upperLeft},
                        {"upperCenter", TextAlign::upperCenter},
                        {"upperRight", TextAlign::upperRight},
                        {"middleLeft", TextAlign::middleLeft},
                        {"middleCenter", TextAlign::middleCenter},
                        {"middleRight", TextAlign::middleRight},
                        {"lowerLeft", TextAlign::lowerLeft},
                        {"lowerCenter", TextAlign::lowerCenter},
                        {"lowerRight", TextAlign::lowerRight}});

ENGINE_REGISTER(Text, UiGraphic, "Text") {
  type.field("text", &Text::text)
      .field("font", &Text::font)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("wrap", &Text::wrap)
      .method("SetText", &Text::SetText);
}

}  // namespace engine
