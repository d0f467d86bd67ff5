/*
 * Registers the sun light and the scene-wide look with the type registry, pairing a text name with
 * a member pointer for every field. The names are separate strings, so renaming a member in C++
 * leaves its registered name as it was.
 */
#include "engine/render/light.hpp"

#include "engine/data/registry.hpp"

namespace engine {

ENGINE_REGISTER(Light, Behaviour, "Light") {
  type.field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("shadows", &Light::shadows)
      .field("shadowStrength", &Light::shadowStrength)
      .field("shadowDistance", &Light::shadowDistance);
}

ENGINE_REGISTER(RenderSettings, Behaviour, "RenderSettings") {
  type.field("ambientColor", &RenderSettings::ambientColor)
      .field("fog", &RenderSettings::fog)
      .field("fogColor", &RenderSettings::fogColor)
      .field("fogStart", &RenderSettings::fogStart)
      .field("fogEnd", &RenderSettings::fogEnd)
      .field("skyTopColor", &RenderSettings::skyTopColor)
      .field("skyHorizonColor", &RenderSettings::skyHorizonColor)
      .field("skyGroundColor", &RenderSettings::skyGroundColor);
}

}  // namespace engine
