/*
 * Holds the GLSL text for lit meshes, ground shadows, particles, decals, flat screen colour and
 * interface quads. Vertex stages place the geometry and pass values on; fragment stages turn these
 * into colour and alpha, mostly leaving the fade to the blending set by the caller. Attribute
 * locations and uniform names are a contract with the code that fills the vertex arrays and calls
 * ShaderProgram::Set. The lit pair must be compiled with the same PATTERN setting in both stages,
 * since vUv is written by one and read by the other.
 */
#include "platform/render/shaders.h"

namespace engine::shaders {

// Instanced toon shading. Lighting, rim angle and fog are worked out per vertex and only
// banded per pixel: a software rasteriser spends most of a frame on pixels, so the pixel stage
// keeps to a few operations.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aLift;
layout(location = 4) in vec4 iRow0;
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
layout(location = 7) in vec4 iNormal0;  // w: capsule lift
layout(location = 8) in vec4 iNormal1;  // w: texture offset x
layout(location = 9) in vec4 iNormal2;  // w: texture offset y
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iRim;     // rgb: rim colour x alpha x switch; w: rim start
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uLightDir;
out vec2 vShade;  // light, edge
flat out vec4 vColor;
flat out vec4 vRim;
#ifdef PATTERN
out vec2 vUv;
#endif
void main() {
  vec4 local = vec4(aPos + vec3(0.0, aLift * iNormal0.w, 0.0), 1.0);
  vec3 world = vec3(dot(iRow0, local), dot(iRow1, local), dot(iRow2, local));
  mat3 normalMatrix = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz);
  vec3 n = normalize(normalMatrix * aNormal);
  // The rim follows a rounded normal (leaning out toward corners), so the rim of a box rings
  // its outline instead of lighting whole faces that are seen at a slant.
  vec3 round = normalize(normalMatrix * (aNormal + 2.0 * aPos));
  vec3 toEye = uEye - world;
  float dist = length(toEye);
  float facing = dot(n, toEye) / max(dist, 1e-4);
  float roundFacing = dot(round, toEye) / max(dist, 1e-4);
  if (facing < 0.0) {  // the far side of planes and quads
    n = -n;
    roundFacing = -roundFacing;
  }
  vShade = vec2(dot(n, -uLightDir), 1.0 - max(roundFacing, 0.0));
  vColor = iColor;
  vRim = iRim;
#ifdef PATTERN
  vUv = aUv * 4.0 + vec2(iNormal1.w, iNormal2.w);
#endif
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Light of 0.6, 0.3 and -0.2 falls into the bands 1.0, 0.78 and 0.58. The rim is added after
// banding, so shade does not dim it, and it fades in over 0.16 centred on its start value. Fog
// turns window depth back into eye depth, which assumes the default 0..1 depth range. With fog
// from 20 to 60, uFog.y is 0.025, so a pixel at depth 40 is half fog colour, unless uFog.z caps it
// lower.
const char* const kLitFragment = R"(
in vec2 vShade;
flat in vec4 vColor;
flat in vec4 vRim;
#ifdef PATTERN
in vec2 vUv;
#endif
#ifdef FOG
uniform vec3 uFog;       // start, 1 / (end - start), most
uniform vec2 uDepth;     // eye depth = x / (depth in clip space + y)
uniform vec3 uFogColor;
#endif
out vec4 fragColor;
void main() {
  float band = vShade.x > 0.45 ? 1.0 : (vShade.x > 0.0 ? 0.78 : 0.58);
  vec3 color = vColor.rgb * band;
#ifdef PATTERN
  // A faint weave, so texture offsets show on the untextured primitives.
  vec2 uv = fract(vUv);
  color *= 0.94 + 0.06 * step(0.5, uv.x) * step(0.5, uv.y);
#endif
  color += vRim.rgb * smoothstep(vRim.w - 0.08, vRim.w + 0.08, vShade.y);
#ifdef FOG
  // From the depth buffer's value: exact per pixel, also across the ground's large triangles.
  float depth = uDepth.x / (gl_FragCoord.z * 2.0 - 1.0 + uDepth.y);
  color = mix(color, uFogColor, clamp((depth - uFog.x) * uFog.y, 0.0, uFog.z));
#endif
  fragColor = vec4(color, clamp(vColor.a, 0.0, 1.0));
}
)";

// Positions are already in world space. The third attribute component is the strength, carried
// beside the uv so that many disks can share one draw.
const char* const kBlobVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aUvStrength;
uniform mat4 uViewProj;
out vec3 vUvStrength;
void main() {
  vUvStrength = aUvStrength;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kBlobFragment = R"(#version 330 core
in vec3 vUvStrength;
out vec4 fragColor;
void main() {
  float d = length(vUvStrength.xy - vec2(0.5)) * 2.0;
  float a = (1.0 - smoothstep(0.55, 1.0, d)) * vUvStrength.z;
  fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

// Corners arrive in world space, already turned to the camera. Colour is per vertex, which lets a
// ribbon change or fade along its length.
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

// The round falloff goes into alpha alone and rgb is left unscaled, so the blend function has to
// weigh the source by its alpha for the soft edge to show.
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

// vLocal stays in world units so that the fragment stage can measure rim width and hole radius
// directly. Half extents (3, 2) put corner (1, -1) at x 3, z -2 before uModel is applied.
const char* const kDecalVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;  // -1..1
uniform mat4 uModel;                   // shape space (x, z on the ground) to world
uniform mat4 uViewProj;
uniform vec4 uShape;  // x: 0 circle, 1 box; yz: half extents (circle: radius, radius); w: rim
out vec2 vLocal;      // the shape's space, world units, centre at 0
void main() {
  vLocal = aCorner * uShape.yz;
  gl_Position = uViewProj * uModel * vec4(vLocal.x, 0.0, vLocal.y, 1.0);
}
)";

// Dividing by the half extents, which must not be zero, makes r exactly 1 on the outline of either
// shape. uOpen scales the drawn reach: for a circle of radius 4 with rim 0.2, rimAt is 0.95, so at
// uOpen 0.5 the decal ends at r 0.5 and its rim rises from 0.455 to 0.475. The inside keeps alpha
// 0.35. The hole is measured in unscaled units and does not grow with uOpen; its bright edge is
// joined by max, so it never dims the outer rim.
const char* const kDecalFragment = R"(#version 330 core
in vec2 vLocal;
uniform vec4 uColor;
uniform vec4 uShape;  // x: 0 circle, 1 box; yz: half extents (circle: radius, radius); w: rim
uniform vec3 uHole;   // xy: the hole's centre in shape space; z: its radius (0 none)
uniform float uOpen;  // 0..1 while the decal opens
out vec4 fragColor;
void main() {
  vec2 q = abs(vLocal) / uShape.yz;
  float r = uShape.x < 0.5 ? length(q) : max(q.x, q.y);
  float rimAt = 1.0 - uShape.w / uShape.y;
  float reach = uOpen;
  if (r > reach) discard;
  float rim = smoothstep(reach * rimAt - 0.02, reach * rimAt, r);
  float a = mix(0.35, 1.0, rim);
  if (uHole.z > 0.0) {
    float h = length(vLocal - uHole.xy);
    if (h < uHole.z) discard;
    a = max(a, 1.0 - smoothstep(uHole.z, uHole.z + uShape.w, h));
  }
  fragColor = vec4(uColor.rgb, uColor.a * a);
}
)";

// No matrix is applied, and z is 0, the middle of the depth range, so nearer geometry hides this
// unless depth testing is off.
const char* const kScreenVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;  // clip space
layout(location = 1) in vec4 aColor;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

// Any gradient comes from interpolating the vertex colours.
const char* const kScreenFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

// On an 800 x 600 screen, pixel (200, 450) maps to (-0.5, 0.5). The vertices of a quad need the
// same aPicture, as it is interpolated on the way to the fragment stage.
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

// vPicture is declared to match the shared vertex stage but not read, which saves the branch and
// the second sampler.
const char* const kUiGlyphFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vPicture;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

// Pictures are multiplied by the vertex colour, so white shows them unchanged. Glyphs take their
// colour from the vertex and only coverage from the atlas. The two samplers need different texture
// units to read different textures.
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
