#pragma once
// GLSL sources of the renderer, written to run as GLSL 3.30 core and as
// GLSL ES 3.00 alike (the version line is added when they are built).

namespace engine::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kScreenVertex;
extern const char* const kScreenFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace engine::shaders
