/*
 * Holds the GLSL for three kinds of program: meshes, the sky and textured quads. The mesh pair is
 * a template steered by defines that go between the version header and the body; both stages need
 * the same values, or their varyings would not match. The sky and quad shaders take no defines and
 * choose their features by uniforms.
 */
#include "platform/render/gl/shader_sources.h"

namespace engine::shaders {

// GLSL accepts nothing but blanks and comments before #version, so feature defines have to follow
// this string.
const char* const kShaderHeader = "#version 330 core\n";

// The mesh shaders are built once per kind of surface, with the features it does not use
// compiled out (a texture, vertex colours, lighting, fog): software rasterisers run every branch
// of a shader for every pixel, and every varying costs an interpolation per pixel.
// The diffuse light is worked out per vertex: with no highlights it looks the same on our
// smooth meshes, and per pixel it was a fifth of a race frame's shading.
//   TEXTURED, VERTEX_COLORS, LIT, TWO_SIDED (lit back faces too): 0 or 1;
//   LIGHTS: 0 to kMaxLights (when LIT); FOG_MODE: 0 none, 1 linear, 2 exponential, 3 exponential squared.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
uniform vec4 u_uvTransform;  // scale xy, offset zw
uniform vec3 u_cameraPosition;
uniform vec3 u_ambient;
uniform vec3 u_lightDirection[4];  // the way the light travels
uniform vec3 u_lightColor[4];
#if LIT
out vec3 v_light;
#if TWO_SIDED
out vec3 v_backLight;
#endif
#endif
#if TEXTURED
out vec2 v_uv;
#endif
#if VERTEX_COLORS
out vec4 v_color;
#endif
#if FOG_MODE != 0
out float v_distance;
#endif
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
#if LIT
  vec3 n = normalize(u_normalMatrix * a_normal);
  v_light = u_ambient;
#if TWO_SIDED
  v_backLight = u_ambient;
#endif
  for (int i = 0; i < LIGHTS; ++i) {
    float facing = dot(n, -u_lightDirection[i]);
    v_light += u_lightColor[i] * max(facing, 0.0);
#if TWO_SIDED
    v_backLight += u_lightColor[i] * max(-facing, 0.0);
#endif
  }
#endif
#if TEXTURED
  v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
#endif
#if VERTEX_COLORS
  v_color = a_color;
#endif
#if FOG_MODE != 0
  v_distance = length(world.xyz - u_cameraPosition);
#endif
  gl_Position = u_viewProjection * world;
}
)";

// Light scales the surface colour, emission is added on top unlit, and fog then covers both while
// alpha stays as it was. f is the share of the surface still seen: with linear fog from 10 to 50,
// a distance of 30 gives (50 - 30) / 40 = 0.5. The 1e-4 floor keeps equal start and end from
// dividing by zero.
const char* const kMeshFragment = R"(
#if LIT
in vec3 v_light;
#if TWO_SIDED
in vec3 v_backLight;
#endif
#endif
#if TEXTURED
in vec2 v_uv;
#endif
#if VERTEX_COLORS
in vec4 v_color;
#endif
#if FOG_MODE != 0
in float v_distance;
#endif
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform vec3 u_emission;
uniform vec3 u_fogColor;
uniform vec3 u_fogParams;  // start, end, density
out vec4 o_color;
void main() {
  vec4 albedo = u_color;
#if VERTEX_COLORS
  albedo *= v_color;
#endif
#if TEXTURED
  albedo *= texture(u_texture, v_uv);
#endif
  vec3 rgb = albedo.rgb;
#if LIT && TWO_SIDED
  rgb *= gl_FrontFacing ? v_light : v_backLight;
#elif LIT
  rgb *= v_light;
#endif
  rgb += u_emission;
#if FOG_MODE == 1
  float f = clamp((u_fogParams.y - v_distance) / max(u_fogParams.y - u_fogParams.x, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
  float f = exp(-u_fogParams.z * v_distance);
#elif FOG_MODE == 3
  float d = u_fogParams.z * v_distance;
  float f = exp(-d * d);
#endif
#if FOG_MODE != 0
  rgb = mix(u_fogColor, rgb, f);
#endif
  o_color = vec4(rgb, albedo.a);
}
)";

// Needs no vertex buffer: ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a triangle that
// contains the whole screen square. z = w = 1 puts it on the far plane, and the fragment stage
// does the divide by w.
const char* const kSkyVertex = R"(
uniform mat4 u_inverseViewProjection;  // of the camera's rotation only
out vec4 v_far;  // homogeneous, so that it interpolates exactly
void main() {
  vec2 ndc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_far = u_inverseViewProjection * vec4(ndc, 1.0, 1.0);
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// Three squarings make glow the eighth power of toSun, a wide halo; the disc is full within about
// 1.6 degrees of the sun and gone by 2.3. A zero sun direction makes toSun 0, so both vanish. For
// clouds, a cover of 0.5 sets edge to 0.5, and a density of 0.55 lies midway between 0.4 and 0.7,
// giving half cloud. The 0.12 keeps uv finite at the horizon, where the layer also fades out.
const char* const kSkyFragment = R"(
in vec4 v_far;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_sunDirection;  // towards the sun; zero: no sun
uniform vec3 u_sunColor;
uniform sampler2D u_clouds;   // red: cloud density, tiling
uniform float u_cloudCover;   // share of the sky under cloud, 0 to 1
uniform vec3 u_cloudColor;
out vec4 o_color;
void main() {
  vec3 direction = normalize(v_far.xyz / v_far.w);
  float up = clamp(direction.y, 0.0, 1.0);
  vec3 rgb = mix(u_horizon, u_top, sqrt(up));
  float toSun = max(dot(direction, u_sunDirection), 0.0);
  float glow = toSun * toSun;
  glow *= glow;
  glow *= glow;
  rgb += u_sunColor * (0.35 * glow + 4.0 * smoothstep(0.9992, 0.9996, toSun));
  // A flat layer overhead, thinner towards the horizon; one plain fetch (no mipmaps) is what
  // a software rasteriser affords on the sky's pixels.
  if (u_cloudCover > 0.0 && direction.y > 0.0) {
    vec2 uv = direction.xz / (direction.y + 0.12) * 0.18;
    float density = textureLod(u_clouds, uv, 0.0).r;
    float edge = 1.0 - u_cloudCover;
    float cloud = smoothstep(edge - 0.1, edge + 0.2, density) * min(direction.y * 4.0, 1.0);
    vec3 shade = u_cloudColor * (0.82 + 0.18 * density) + u_sunColor * 0.35 * glow;
    rgb = mix(rgb, shade, cloud * 0.92);
  }
  o_color = vec4(rgb, 1.0);
}
)";

// Corners arrive in world space, so there is no model matrix and quads of many objects can share a
// draw call.
const char* const kQuadVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// With coverage on, the glyph's red value scales the vertex alpha and the colour passes unchanged.
const char* const kQuadFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_coverage;  // the texture's red channel is coverage (glyph atlas)
out vec4 o_color;
void main() {
  vec4 t = texture(u_texture, v_uv);
  if (u_coverage != 0) t = vec4(1.0, 1.0, 1.0, t.r);
  o_color = v_color * t;
}
)";

}  // namespace engine::shaders
