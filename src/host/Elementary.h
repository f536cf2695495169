#pragma once
// The game's own sine, cosine, arc cosine and arc tangent. The C libraries' versions differ in
// the last bit for some arguments from one platform to the next (glibc on the desktop, the musl
// code that Emscripten ships in the browser: about one argument in a hundred to five hundred), and
// a seeded match must not hang on such a bit. These are computed in double precision with additions,
// multiplications, divisions and square roots only, which IEEE 754 rounds the same everywhere,
// and then rounded once to single precision: the same bits on every platform, and the correctly
// rounded result but for a vanishing share of arguments.
//
// Everything that decides how a match plays calls these rather than std::sin and the rest; code
// whose results are only seen or heard (drawing, the synthesiser) may use either.

namespace host {

float Sin(float x);
float Cos(float x);
// Both of x at the cost of little more than one: the same bits as Sin(x) and Cos(x).
void SinCos(float x, float& sine, float& cosine);
// Angle in radians whose cosine is x, 0..pi; NaN outside -1..1.
float Acos(float x);
// Angle in radians of the point (x, y) from the +x axis, -pi..pi, with the signs of zeros and the
// infinities handled as std::atan2 handles them.
float Atan2(float y, float x);

// The same summed in full for every argument. The functions above sum their series in full only
// where a shorter sum leaves the float in doubt, and answer these bits everywhere; tests hold them
// to it.
namespace full {
float Sin(float x);
float Cos(float x);
float Acos(float x);
float Atan2(float y, float x);
}  // namespace full

}  // namespace host
