#pragma once
// GLSL 3.30 sources of the renderer's programs.

namespace engine::shaders {

// Instanced toon shading: three diffuse bands from one directional light, plus a rim term
// (rim colour x rim size x rim switch) and distance fog. Colours above 1 saturate to white,
// which is how the hit flash (8, 8, 8) reads. Bodies without "#version": the renderer prefixes
// the version, "#define FOG" for the variant with fog and "#define PATTERN" for the one that
// shows texture offsets.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Soft dark disks on the ground under objects, vertices built on the CPU (uv 0..1 across a
// disk, then its strength).
extern const char* const kBlobVertex;
extern const char* const kBlobFragment;
// Camera-facing particle quads and trail ribbons, vertices built on the CPU.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// An area's shape on the ground: disc or box with a bright rim and an optional hole.
extern const char* const kDecalVertex;
extern const char* const kDecalFragment;
// Flat colour in clip space (the vignette).
extern const char* const kScreenVertex;
extern const char* const kScreenFragment;
// Screen-space interface quads in pixels (origin bottom-left); the atlas' red channel is the
// coverage.
extern const char* const kUiVertex;
extern const char* const kUiFragment;
// The same for a batch without pictures: the glyph atlas only.
extern const char* const kUiGlyphFragment;

}  // namespace engine::shaders
