#include "game/kelda/kelda_main_menu_transformation.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/data/registry.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_MainMenuTransformation, engine::Behaviour, "Kelda_MainMenuTransformation") {
  type.field("robotTransform", &Kelda_MainMenuTransformation::robotTransform)
      .field("delayTransform", &Kelda_MainMenuTransformation::delayTransform)
      .method("StartTransformation", &Kelda_MainMenuTransformation::StartTransformation)
      .method("EnableTransformation", &Kelda_MainMenuTransformation::EnableTransformation)
      .method("DisableTransformation", &Kelda_MainMenuTransformation::DisableTransformation)
      .check([](const Kelda_MainMenuTransformation& t) { return t.showProblem(); });
}

std::string Kelda_MainMenuTransformation::showProblem() const {
  if (delayTransform.size() != robotTransform.size())
    return "one 'delayTransform' for each of the " + std::to_string(robotTransform.size()) +
           " figures in 'robotTransform'; it has " + std::to_string(delayTransform.size());
  for (float delay : delayTransform)
    if (!(delay > 0)) return "every 'delayTransform' above 0 seconds";
  return "";
}

void Kelda_MainMenuTransformation::onActivate() { StartTransformation(); }

void Kelda_MainMenuTransformation::StartTransformation() { startRoutine(show()); }

void Kelda_MainMenuTransformation::EnableTransformation() { StartTransformation(); }

void Kelda_MainMenuTransformation::DisableTransformation() {
  for (auto& figure : robotTransform)
    if (figure) figure->setActive(false);
  object().setActive(false);
}

// A show without figures ends at once, and every pass round the figures waits
// at least a frame, so that a show of missing figures or zero delays never
// spins without a frame.
engine::Routine Kelda_MainMenuTransformation::show() {
  if (robotTransform.empty()) co_return;
  for (;;) {
    bool waited = false;
    for (size_t i = 0; i < robotTransform.size(); ++i) {
      engine::SceneObject* figure = robotTransform[i];
      if (!figure) continue;
      figure->setActive(true);
      if (auto* animator = figure->get<engine::Animator>()) animator->setTrigger(figure->name);
      // Every wait, even of 0 s, resumes on a later frame.
      co_await engine::seconds(i < delayTransform.size() ? delayTransform[i] : 0);
      waited = true;
      figure = robotTransform[i];
      if (figure) figure->setActive(false);
    }
    if (!waited) co_await engine::nextFrame();
  }
}

}  // namespace kelda
