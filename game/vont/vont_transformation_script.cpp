#include "game/vont/vont_transformation_script.hpp"

#include "engine/data/registry.hpp"
#include "game/vont/vont_game_manager.hpp"

namespace vont {

ENGINE_REGISTER(Vont_TransformationScript, engine::Behaviour, "Vont_TransformationScript") {
  type.method("PlaySound", &Vont_TransformationScript::PlaySound)
      .method("StopCarTransformation", &Vont_TransformationScript::StopCarTransformation)
      .method("StopBikeTransformation", &Vont_TransformationScript::StopBikeTransformation)
      .method("Call", &Vont_TransformationScript::Call);
}

void Vont_TransformationScript::onFirstFrame() {}
void Vont_TransformationScript::PlaySound() {}
void Vont_TransformationScript::StopCarTransformation() {}
void Vont_TransformationScript::StopBikeTransformation() {}
void Vont_TransformationScript::Call() {}

}  // namespace vont
