/*
 * Holds the GLSL sources for lit meshes, the shadow pass, the sky, screen-space drawing and
 * particles. The strings carry no #version line, so one must be put ahead of them before
 * compiling. Attribute locations and uniform names are a contract with the C++ side: SceneRenderer
 * sets uniforms by these names and points locations 3 to 8 at its per-instance data.
 */
#include "engine/render/shaders.hpp"

namespace engine::shaders {

// The instance inputs follow the order of Instance: four model columns, colour, then offset and
// scale for the picture. A uv of 0.5 with scale 2 and offset 0.25 becomes 1.25. Normals leave here
// unnormalised; the fragment shader does that.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvTransform;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLight;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  mat3 m = mat3(model);
  // The cofactor matrix carries normals through any scale.
  mat3 normalMatrix = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  vWorld = world.xyz;
  vNormal = normalMatrix * aNormal;
  vUv = aUv * iUvTransform.zw + iUvTransform.xy;
  vColor = iColor;
  vLight = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// lit() averages four depth comparisons 0.75 texels either side of the point; two passing at
// strength 0.5 gives 0.75. Points outside the map count as lit, and the 0.0015 bias stops surfaces
// shadowing themselves. Faces turned from the light skip the lookups, as their diffuse term is
// zero. Ambient runs from 0.6 for normals facing down to full for those facing up.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLight;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDirection;   // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;  // 0: no shadows
uniform float uShadowTexel;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
uniform vec2 uFogRange;         // start, end; end <= start: no fog
out vec4 fragColor;

float lit() {
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (uShadowStrength <= 0.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float sum = 0.0;
  for (int i = 0; i < 4; ++i) {
    vec2 o = vec2(float(i % 2) - 0.5, float(i / 2) - 0.5) * uShadowTexel * 1.5;
    sum += texture(uShadowMap, vec3(p.xy + o, p.z - 0.0015));
  }
  return mix(1.0, sum * 0.25, uShadowStrength);
}

void main() {
  vec4 base = texture(uTexture, vUv) * vColor;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  float shade = diffuse > 0.0 ? lit() : 1.0;
  vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
  vec3 color = base.rgb * (ambient + uLightColor * diffuse * shade);
  if (uFogRange.y > uFogRange.x) {
    float d = distance(vWorld, uCameraPosition);
    float f = clamp((d - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) * uFogColor.a;
    color = mix(color, uFogColor.rgb, f);
  }
  fragColor = vec4(color, base.a);
}
)";

// Must place vertices exactly as vLight does in the lit shader, or the depths compared there would
// not match.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// The shadow framebuffer has no draw buffer, so this colour goes nowhere and only depth is kept.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Needs no vertex data: ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), one
// triangle covering the whole view. Subtracting the near point from the far one leaves the
// direction of view without the camera's position.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vec4 near = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vDirection = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Below the horizon the ground colour is reached in full at d.y = -1/6. The power of 600 draws the
// small sun disc and the power of 12 the wide, faint glow around it.
const char* const kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vDirection);
  vec3 sky = d.y >= 0.0 ? mix(uHorizon, uTop, pow(d.y, 0.6)) : mix(uHorizon, uGround, min(-d.y * 6.0, 1.0));
  float sun = max(dot(d, uSunDirection), 0.0);
  sky += uSunColor * (pow(sun, 600.0) * 2.0 + pow(sun, 12.0) * 0.15);
  fragColor = vec4(sky, 1.0);
}
)";

// Maps pixels to clip space and flips y, as pixels count downwards: on 800 by 600, (400, 150)
// becomes (0, 0.5).
const char* const kScreenVertex = R"(
layout(location = 0) in vec2 aPosition;  // pixels from the top left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kScreenFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Particle sprites: a soft round spot, full at the centre and gone at the rim.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Opacity is full up to 0.35 of the radius and half at 0.675. The sprite's corners, beyond radius
// 1, are discarded.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  if (r >= 1.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.35, 1.0, r)));
}
)";

}  // namespace engine::shaders
