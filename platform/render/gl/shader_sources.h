#pragma once
// The renderer's GLSL, written in the common subset of GLSL 3.30 core and GLSL ES 3.00: only
// the version header differs, so an ES build swaps kShaderHeader and nothing else.
namespace engine::shaders {

// Put before every shader body. ES: "#version 300 es\nprecision highp float;\n".
extern const char* const kShaderHeader;

// Meshes: colour x texture x vertex colour, Lambert from directional lights plus ambient,
// emission, distance fog.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The sky gradient behind perspective cameras: one triangle over the screen.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Sprites, text, UI images and particles: world-space quads with a colour and a texture (or a
// glyph atlas whose red channel is the coverage).
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

inline constexpr int kMaxLights = 4;

}  // namespace engine::shaders
