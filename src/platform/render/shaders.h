#pragma once
// GLSL 3.30 sources of the renderer's programs.

namespace engine::shaders {

// Toon shading: three diffuse bands from one directional light, plus a rim term
// (rim colour x rim size x rim switch). Colours above 1 saturate to white, which is how the hit
// flash (8, 8, 8) reads.
extern const char* const kToonVertex;
extern const char* const kToonFragment;
// Soft dark disk on the ground under an object (uv 0..1 across the quad).
extern const char* const kBlobVertex;
extern const char* const kBlobFragment;
// Camera-facing particle quads, vertices built on the CPU.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Screen-space interface quads in pixels (origin bottom-left); the atlas' red channel is the
// coverage.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::shaders
