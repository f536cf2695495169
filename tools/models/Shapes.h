#pragma once
// Building blocks for models made in code: flat quads and triangles that are wound to face the
// way their normals point, and the usual solids with normals and UVs.

#include <array>
#include <string>
#include <vector>

#include "GltfBuilder.h"
#include "host/Math.h"

namespace Models {

using host::Vec3;
using Uv = std::array<float, 2>;

Vertex MakeVertex(Vec3 position, Vec3 normal, Uv uv);

// Appends a triangle wound counter-clockwise about its vertices' normals (the order given is
// turned round when it would face the other way). A triangle without area is left out.
void AddTriangle(Primitive& primitive, const Vertex& a, const Vertex& b, const Vertex& c);
// Appends a quad whose corners a b c d go round its edge in either direction.
void AddQuad(Primitive& primitive, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
// A flat quad facing roughly `facing`: every corner gets the quad's own normal.
void AddFlatQuad(Primitive& primitive, const std::array<Vec3, 4>& corners, const std::array<Uv, 4>& uvs, Vec3 facing);

// A tube along from -> to, radius r0 at `from` and r1 at `to`, with smooth sides and flat end caps
// where asked. u goes once round, v is metres along the axis.
struct TubeShape {
    Vec3 from;
    Vec3 to;
    float radiusFrom = 0.1f;
    float radiusTo = 0.1f;
    int sides = 8;
    bool capFrom = true;
    bool capTo = true;
};
void AddTube(Primitive& primitive, const TubeShape& tube);

// A box on its own axes (right, up and forward at right angles), flat faces, UVs in metres.
// Faces can be left out, e.g. one that another material covers.
struct BoxShape {
    Vec3 centre;
    Vec3 right = Vec3::Right();
    Vec3 up = Vec3::Up();
    Vec3 forward = Vec3::Forward();
    Vec3 half{0.5f, 0.5f, 0.5f};  // half the size along right, up and forward
    bool front = true;            // the face towards +forward
    bool bottom = true;
};
void AddBox(Primitive& primitive, const BoxShape& box);

// A sphere about the origin with u = longitude 0..1 (u = 0.5 faces +z, u grows towards +x as
// seen from outside) and v = latitude 0..1 from the north pole (+y) to the south pole. The seam
// column is doubled, so a texture that wraps in u shows no seam.
Primitive UvSphere(float radius, int segments, int rings);

// Rounds every coordinate to a fine binary grid, so that the last bit of a sine or a square root,
// which may differ between compilers and optimisation levels, never changes a file's bytes.
void SnapToGrid(Primitive& primitive);

// Makes vertices that are the same in every attribute one; flat-shaded quads side by side share
// their edges this way, and the file shrinks.
void WeldVertices(Primitive& primitive);

// A mesh of the given name with a node of the same name at the origin; its primitives are
// snapped and welded, and empty ones dropped. Returns the mesh's index.
int AddPlacedMesh(GltfBuilder& builder, const std::string& name, std::vector<Primitive> primitives);

// An sRGB colour written as "#rrggbb", in linear terms with full opacity.
std::array<float, 4> LinearColour(const std::string& hex);

}  // namespace Models
