#include "platform/render/shaders.h"

namespace engine::shaders {

const char* const kToonVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMat * aNormal;
  vUv = aUv;
  gl_Position = uViewProj * world;
}
)";

const char* const kToonFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec4 uRimColor;
uniform float uRimSize;
uniform float uRimOn;
uniform vec2 uTexOffset;
uniform vec3 uEye;
uniform vec3 uLightDir;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 v = normalize(uEye - vWorld);
  if (dot(n, v) < 0.0) n = -n;  // planes and quads seen from behind
  float ndl = dot(n, -uLightDir);
  float band = ndl > 0.45 ? 1.0 : (ndl > 0.0 ? 0.78 : 0.58);
  // A faint scrolling weave so texture offsets show on the untextured primitives.
  vec2 uv = fract(vUv * 4.0 + uTexOffset);
  float weave = 0.98 + 0.02 * step(0.5, uv.x) * step(0.5, uv.y);
  vec3 base = uColor.rgb * band * weave;
  float edge = 1.0 - max(dot(n, v), 0.0);
  float rim = 0.0;
  if (uRimSize > 0.0) {
    float start = 1.0 - clamp(uRimSize, 0.0, 1.0);
    rim = smoothstep(start - 0.08, start + 0.08, edge);
  }
  vec3 color = base + uRimColor.rgb * uRimColor.a * rim * uRimOn;
  fragColor = vec4(color, clamp(uColor.a, 0.0, 1.0));
}
)";

const char* const kBlobVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
}
)";

const char* const kBlobFragment = R"(#version 330 core
in vec2 vUv;
uniform float uStrength;
out vec4 fragColor;
void main() {
  float d = length(vUv - vec2(0.5)) * 2.0;
  float a = (1.0 - smoothstep(0.55, 1.0, d)) * uStrength;
  fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d = length(vUv - vec2(0.5)) * 2.0;
  float a = 1.0 - smoothstep(0.6, 1.0, d);
  fragColor = vec4(vColor.rgb, clamp(vColor.a, 0.0, 1.0) * a);
}
)";

const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aPicture;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vPicture;
void main() {
  vUv = aUv;
  vColor = aColor;
  vPicture = aPicture;
  vec2 ndc = aPos / uScreen * 2.0 - 1.0;  // pixels, origin bottom-left
  gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vPicture;
uniform sampler2D uAtlas;
uniform sampler2D uSprites;
out vec4 fragColor;
void main() {
  if (vPicture > 0.5) {
    fragColor = texture(uSprites, vUv) * vColor;
    return;
  }
  float coverage = texture(uAtlas, vUv).r;
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace engine::shaders
