/*
 * Steps the graphics quality through its levels and keeps a label in line with it. Cycle starts
 * from the level shown, stores the next one, applies it to a renderer if there is one, and
 * refreshes the label.
 */
#include "engine/ui/quality_button.hpp"

#include <cctype>

#include "engine/services/preference_store.hpp"
#include "engine/data/registry.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/button.hpp"

namespace engine {

ENGINE_REGISTER(QualityButton, Behaviour, "QualityButton") {
  type.field("label", &QualityButton::label).method("Cycle", &QualityButton::Cycle);
}

Quality QualityButton::next(Quality quality) {
  switch (quality) {
    case Quality::low: return Quality::medium;
    case Quality::medium: return Quality::high;
    case Quality::high: return Quality::automatic;
    case Quality::automatic: return Quality::low;
  }
  // Reached only by a value outside the four levels.
  return Quality::high;
}

std::string QualityButton::caption(Quality quality) {
  std::string name(qualityName(quality));
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "GRAPHICS: " + name;
}

void QualityButton::onCreate() {
  // The Button is looked up only here, so one added to the object later does not call Cycle on a
  // tap.
  if (auto* button = object().get<Button>()) button->addAction([this] { Cycle(); });
}

void QualityButton::onActivate() { refresh(); }
void QualityButton::onFirstFrame() { refresh(); }

Quality QualityButton::shown() const {
  if (auto* render = world().findSystem<RenderSystem>()) return render->quality();
  return storedQuality();
}

void QualityButton::Cycle() {
  const Quality chosen = next(shown());
  storeQuality(chosen);
  // A setting, not progress: written now so a killed app keeps it too.
  PreferenceStore::current().flush();
  // Without a renderer the choice is only stored, and shown then reads it back from there.
  if (auto* render = world().findSystem<RenderSystem>()) render->setQuality(chosen);
  refresh();
}

Text* QualityButton::labelText() const {
  if (label) return label.get();
  return object().getInChildren<Text>();
}

void QualityButton::refresh() {
  if (Text* text = labelText()) text->SetText(caption(shown()));
}

}  // namespace engine
