/*
 * Draws the scene and the interface through pairs of vertex and fragment stages. The mesh pair
 * places each instance by its matrix, bends skinned ones by joints read from row a_extra.x of a
 * texture, then lights, fogs and tone-maps the pixels. The shadow pair reads the same attributes
 * and joints but flattens the mesh along the sun's direction, so both copies of Joint and the
 * attribute locations must change together, or shadows part from their bodies. SKINNED, NUMBERS
 * and CUTOUT choose what a program contains; NUMBERS must reach both mesh stages, since the
 * number's colour passes between them.
 */
#pragma once
// The renderer's GLSL ES 3.00 shaders (they run unchanged on WebGL 2).

namespace platform::render::shaders {

// Meshes, instanced: each instance brings its world matrix, a colour and four more numbers.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec2 a_uv1;
layout(location = 6) in vec4 a_model0;
layout(location = 7) in vec4 a_model1;
layout(location = 8) in vec4 a_model2;
layout(location = 9) in vec4 a_model3;
layout(location = 10) in vec4 a_colour;
layout(location = 11) in vec4 a_extra;
uniform mat4 u_viewProjection;
uniform vec2 u_uvScale;
#ifdef SKINNED
layout(location = 4) in uvec4 a_joints;
layout(location = 5) in vec4 a_weights;
// Every skinned instance's joints: a row a skeleton, three texels a joint (its matrix's rows).
uniform highp sampler2D u_joints;
mat4 Joint(uint joint) {
    int x = int(joint) * 3;
    int row = int(a_extra.x);
    vec4 r0 = texelFetch(u_joints, ivec2(x, row), 0);
    vec4 r1 = texelFetch(u_joints, ivec2(x + 1, row), 0);
    vec4 r2 = texelFetch(u_joints, ivec2(x + 2, row), 0);
    return mat4(vec4(r0.x, r1.x, r2.x, 0.0), vec4(r0.y, r1.y, r2.y, 0.0), vec4(r0.z, r1.z, r2.z, 0.0),
                vec4(r0.w, r1.w, r2.w, 1.0));
}
#endif
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec2 v_uv1;
out vec4 v_colour;
flat out vec4 v_extra;
#ifdef NUMBERS
flat out vec3 v_numberColour;
// A colour packed into one number, 0xRRGGBB, in linear light.
vec3 Unpacked(float rgb) {
    float r = floor(rgb / 65536.0);
    float g = floor((rgb - r * 65536.0) / 256.0);
    float b = rgb - r * 65536.0 - g * 256.0;
    return pow(vec3(r, g, b) / 255.0, vec3(2.2));
}
#endif
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 local = vec4(a_position, 1.0);
    vec3 normal = a_normal;
#ifdef SKINNED
    mat4 skin = Joint(a_joints.x) * a_weights.x + Joint(a_joints.y) * a_weights.y + Joint(a_joints.z) * a_weights.z +
                Joint(a_joints.w) * a_weights.w;
    local = skin * local;
    normal = mat3(skin) * normal;
#endif
    vec4 world = model * local;
    v_world = world.xyz;
    // Scaled meshes are scaled along their own axes; the inverse scale keeps normals upright.
    mat3 turn = mat3(model);
    vec3 s = vec3(dot(turn[0], turn[0]), dot(turn[1], turn[1]), dot(turn[2], turn[2]));
    v_normal = turn * (normal / max(s, vec3(1e-8)));
    v_uv = a_uv * u_uvScale;
    v_uv1 = a_uv1;
    v_colour = a_colour;
    v_extra = a_extra;
#ifdef NUMBERS
    v_numberColour = Unpacked(a_extra.z);
#endif
    gl_Position = u_viewProjection * world;
}
)";

// Fog is mixed in before ToneMap and the 1/2.2 power, so the fog colour is linear and goes through
// the curve too. u_sunDirection must have unit length and point towards the sun; step() drops the
// highlight on faces turned away from it. Number draws nothing for 0 and needs values below 100,
// as each digit indexes ten boxes: for 23, at.x 0.75 gives cell 1, the units digit 3, sampled
// halfway across. In a cut-out, a footprint of 4 texels a pixel gives level 2, so alpha is
// multiplied by 1.5 before the cut-off.
inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_uv1;
in vec4 v_colour;
flat in vec4 v_extra;
uniform sampler2D u_texture;
uniform vec4 u_baseColour;
uniform vec3 u_emissive;
uniform float u_alphaCutoff;
uniform float u_alphaToCoverage;
uniform float u_roughness;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColour;
uniform vec3 u_skyColour;
uniform vec3 u_groundColour;
uniform vec3 u_cameraPosition;
uniform vec3 u_fogColour;
uniform float u_fogDensity;
out vec4 fragColour;
// Each feature a program does not need is left out of it rather than branched over: a software
// rasteriser shades both sides of a branch.
#ifdef NUMBERS
// Shirt numbers: the digits' boxes in a distance-field atlas, drawn where the mesh has its second
// texture coordinates (a square on the back), in the colour the instance brings.
flat in vec3 v_numberColour;
uniform sampler2D u_digits;
uniform vec4 u_digitBoxes[10];

// How much of the number covers this point of the square.
float Number(vec2 at, float number) {
    if (number < 0.5 || at.x < 0.0 || at.y < 0.0 || at.x > 1.0 || at.y > 1.0) return 0.0;
    float tens = floor(number / 10.0);
    float units = number - tens * 10.0;
    float digits = tens > 0.0 ? 2.0 : 1.0;
    // Each digit's cell, side by side, the glyph fitted into it by height.
    float cell = floor(at.x * digits);
    float digit = digits > 1.5 ? (cell < 0.5 ? tens : units) : units;
    vec2 inCell = vec2(fract(at.x * digits), at.y);
    vec4 box = u_digitBoxes[int(digit)];
    // The square is 24 cm wide and 26 cm tall: a glyph as tall as it takes this share of a cell.
    float aspect = (box.z - box.x) / max(box.w - box.y, 1e-5) * (26.0 / 24.0) * digits;
    float x = (inCell.x - 0.5) / min(aspect, 1.0) + 0.5;
    if (x < 0.0 || x > 1.0) return 0.0;
    float d = texture(u_digits, mix(box.xy, box.zw, vec2(x, inCell.y))).r;
    float w = max(fwidth(d) * 0.7, 0.02);
    return smoothstep(0.5 - w, 0.5 + w, d);
}
#endif

// A filmic curve (a fit of the ACES one): highlights roll off instead of clipping.
vec3 ToneMap(vec3 c) {
    c *= 0.62;
    return clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
    vec4 albedo = texture(u_texture, v_uv) * u_baseColour * v_colour;
#ifdef CUTOUT
    {
        // A cut-out's alpha averages away in the smaller mip levels; it is raised with the level
        // so that cords keep their width, then sharpened to the cut-off's edge.
        vec2 texel = v_uv * vec2(textureSize(u_texture, 0));
        vec2 dx = dFdx(texel), dy = dFdy(texel);
        float level = max(0.0, 0.5 * log2(max(dot(dx, dx), dot(dy, dy))));
        albedo.a *= 1.0 + level * 0.25;
        if (u_alphaToCoverage > 0.5) {
            albedo.a = clamp((albedo.a - u_alphaCutoff) / max(fwidth(albedo.a), 1e-4) + 0.5, 0.0, 1.0);
        } else if (albedo.a < u_alphaCutoff) {
            discard;
        }
    }
#endif
#ifdef NUMBERS
    albedo.rgb = mix(albedo.rgb, v_numberColour, Number(v_uv1, v_extra.y));
#endif
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float sun = max(dot(n, u_sunDirection), 0.0);
    vec3 ambient = mix(u_groundColour, u_skyColour, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(u_cameraPosition - v_world);
    vec3 halfway = normalize(toEye + u_sunDirection);
    float shine = mix(80.0, 6.0, u_roughness);
    float highlight = pow(max(dot(n, halfway), 0.0), shine) * (1.0 - u_roughness) * 0.6 * step(0.0001, sun);
    vec3 lit = albedo.rgb * (ambient + u_sunColour * sun) + u_sunColour * highlight + u_emissive;
    float far = length(u_cameraPosition - v_world);
    lit = mix(lit, u_fogColour, 1.0 - exp(-u_fogDensity * far));
    fragColour = vec4(pow(ToneMap(lit), vec3(1.0 / 2.2)), albedo.a);
}
)";

// The sun's shadow of a mesh laid flat on the grass.
inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 6) in vec4 a_model0;
layout(location = 7) in vec4 a_model1;
layout(location = 8) in vec4 a_model2;
layout(location = 9) in vec4 a_model3;
layout(location = 11) in vec4 a_extra;
uniform mat4 u_viewProjection;
uniform vec3 u_sunDirection;
#ifdef SKINNED
layout(location = 4) in uvec4 a_joints;
layout(location = 5) in vec4 a_weights;
uniform highp sampler2D u_joints;
mat4 Joint(uint joint) {
    int x = int(joint) * 3;
    int row = int(a_extra.x);
    vec4 r0 = texelFetch(u_joints, ivec2(x, row), 0);
    vec4 r1 = texelFetch(u_joints, ivec2(x + 1, row), 0);
    vec4 r2 = texelFetch(u_joints, ivec2(x + 2, row), 0);
    return mat4(vec4(r0.x, r1.x, r2.x, 0.0), vec4(r0.y, r1.y, r2.y, 0.0), vec4(r0.z, r1.z, r2.z, 0.0),
                vec4(r0.w, r1.w, r2.w, 1.0));
}
#endif
void main() {
    vec4 local = vec4(a_position, 1.0);
#ifdef SKINNED
    local = (Joint(a_joints.x) * a_weights.x + Joint(a_joints.y) * a_weights.y + Joint(a_joints.z) * a_weights.z +
             Joint(a_joints.w) * a_weights.w) * local;
#endif
    vec4 world = mat4(a_model0, a_model1, a_model2, a_model3) * local;
    vec3 flat_ = world.xyz - u_sunDirection * (max(world.y, 0.0) / u_sunDirection.y);
    flat_.y = 0.02;
    gl_Position = u_viewProjection * vec4(flat_, 1.0);
}
)";

// The vertex stage slides each point along the sun's direction to height 0: with the direction
// (0.6, 0.8, 0), a point 1.8 up moves by 1.8 / 0.8 = 2.25 directions, 1.35 along negative x. The
// sun must therefore stand above the horizon, as its y is the divisor. Height 0.02 then keeps the
// shadow clear of a ground at 0 in the depth test. The strength is only an alpha and shows through
// blending. Flattened triangles overlap, so with ordinary alpha blending two layers at 0.5 leave a
// quarter of the grass's light, not half; holding a pixel to one layer is up to the draw's GL
// state.
inline constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
uniform float u_strength;
out vec4 fragColour;
void main() { fragColour = vec4(0.0, 0.02, 0.0, u_strength); }
)";

// The user interface: pictures and distance-field text, in screen pixels.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in float a_mode;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_colour;
out float v_mode;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    v_mode = a_mode;
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// v_mode is 0 for a picture, 1 for plain text, 2 for text with a dark edge, 3 for a lighter
// picture and 4 for a grey one. It is interpolated, so a triangle's corners must carry the same
// mode; the tests lie halfway between modes to absorb rounding. Text keeps its distance in alpha,
// with the glyph's edge at 0.5, and the floor on w keeps smoothstep's two bounds apart where the
// field is flat. In mode 2 a distance of 0.4 with a small w gives a = 0 and a shade of about 0.48:
// black, partly covering. White in mode 4 becomes 0.6 grey.
inline constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_colour;
in float v_mode;
uniform sampler2D u_texture;
out vec4 fragColour;
void main() {
    // One fetch a pixel, outside the branches: a software rasteriser runs every branch its block
    // of pixels takes, and the fetch's level of detail needs the neighbours' coordinates.
    vec4 t = texture(u_texture, v_uv);
    float w = max(fwidth(t.a) * 0.7, 0.004);
    if (v_mode < 0.5) {
        fragColour = t * v_colour;
    } else if (v_mode > 2.5) {
        // A control's picture under the pointer (lighter) or out of use (grey and dim).
        vec4 c = t * v_colour;
        if (v_mode < 3.5) {
            c.rgb = mix(c.rgb, vec3(1.0), 0.16);
        } else {
            c.rgb = vec3(dot(c.rgb, vec3(0.3, 0.59, 0.11)) * 0.6);
        }
        fragColour = c;
    } else {
        float d = t.a;
        float a = smoothstep(0.5 - w, 0.5 + w, d);
        if (v_mode > 1.5) {
            // A soft dark edge under the text: it stays readable over the match.
            float shade = smoothstep(0.15, 0.5, d) * 0.6;
            fragColour = vec4(v_colour.rgb * a, max(a, shade) * v_colour.a);
        } else {
            fragColour = vec4(v_colour.rgb, v_colour.a * a);
        }
    }
}
)";

// The interface's layer laid over the picture: one triangle that covers it, its corners from the
// vertex's number alone, and the layer read texel for texel.
inline constexpr const char* kUiLayerVertex = R"(#version 300 es
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1));
    gl_Position = vec4(corner - 1.0, 0.0, 1.0);
}
)";

// The vertex stage needs no attributes, just a draw of three vertices: numbers 0, 1 and 2 give the
// corners (-1, -1), (3, -1) and (-1, 3), whose long edge passes through (1, 1), so the whole view
// is covered without a diagonal seam. The pixel at the bottom left has gl_FragCoord 0.5, 0.5,
// which truncates to texel 0, 0. The layer must therefore be at least as large as the area drawn
// and the viewport must start at the origin, or the interface shifts or reads outside the texture.
// Alpha goes out unchanged, so the blend function decides how the layer covers the scene.
inline constexpr const char* kUiLayerFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_layer;
out vec4 fragColour;
void main() {
    fragColour = texelFetch(u_layer, ivec2(gl_FragCoord.xy), 0);
}
)";

}  // namespace platform::render::shaders
