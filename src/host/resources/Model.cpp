/*
 * Turns the bytes of a glTF file, text or binary, into a ModelData mirrored into the game's space.
 * LoadModel reads the file and hands its bytes to ReadModel, which checks size, layout and
 * nesting, lets tinygltf parse under callbacks that confine file access and picture size, then
 * calls Convert. Convert reads materials, then the skeleton, then meshes and clips, because the
 * later steps need the joint numbering the skeleton step leaves in a map. Numeric data goes
 * through one Accessors object, whose float budget spans the file. Failures leave as ModelError,
 * and SharedModel caches successful loads by path.
 */
#define TINYGLTF_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include "host/resources/Model.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <new>

#include "host/resources/TinyGltf.h"
#include "host/text/JsonNesting.h"
#include "host/text/Printable.h"

namespace host::resources {
namespace {

// Callers rely on this not returning: after a failed check they carry on with no return of their
// own, and a Refuse ends the default branch of the component switch. The message may hold names
// taken from the file, so the whole of it goes through Printable.
[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
    throw ModelError(text::Printable(path + ": " + why));
}

// What a model may cost: far more than the game draws, far less than would run it out of memory.
constexpr std::size_t kMaxModelBytes = 64u << 20;   // the file, and each buffer it names
constexpr int kMaxTextureSide = 4096;               // pixels
// Comes to 16777216 floats, or 64 MB once stored. It also bounds a primitive's vertices to a third
// of that, 5592405, which a float still counts exactly; ReadIndices depends on this.
constexpr std::size_t kMaxModelFloats = 16u << 20;  // all accessors read, together

// a + b * c within `limit`, without wrapping.
bool FitsIn(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t limit) {
    // The order matters: once a is known to be within the limit, limit - a cannot wrap.
    if (a > limit) return false;
    // Dividing avoids the product that might overflow. With a = 10, b = 4 and limit = 50, c may be
    // at most 40 / 4 = 10, and 10 + 4 * 10 is exactly 50. A zero b is let through first, since the
    // product is then zero and the division would trap.
    if (b != 0 && c > (limit - a) / b) return false;
    return true;
}

std::string Index(const char* what, int index) { return std::string(what) + " " + std::to_string(index); }

// Reads accessors within a budget shared by the whole file, which names what it reads by index:
// every index and every extent is checked against what the file holds.
class Accessors {
public:
    // Keeps references only, so the model and the path must outlive this object.
    Accessors(const tinygltf::Model& m, const std::string& path) : m_(m), path_(path) {}

    // Every element of an accessor as floats (normalised integers as glTF 2.0 reads them).
    std::vector<float> Floats(int index, int wantComponents);

private:
    const tinygltf::Model& m_;
    const std::string& path_;
    // Only ever goes down. An accessor read twice, say by two primitives that share positions, is
    // charged twice, because each read makes its own copy.
    std::size_t floatsLeft_ = kMaxModelFloats;
};

std::vector<float> Accessors::Floats(int index, int wantComponents) {
    const tinygltf::Model& m = m_;
    const std::string& path = path_;
    // The sign is tested before the cast, which would turn -1 into a huge index. Absent references
    // reach here as negative numbers, so they are refused too.
    if (index < 0 || static_cast<std::size_t>(index) >= m.accessors.size()) Refuse(path, "an accessor is missing");
    const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(index)];
    const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    // Also keeps an unknown type out: callers ask for 1, 2, 3, 4 or 16, so past this line the
    // count is positive and can be cast to unsigned.
    if (components != wantComponents)
        Refuse(path, Index("accessor", index) + " has " + std::to_string(components) + " components, not " +
                         std::to_string(wantComponents));
    // Checked before anything is allocated, as the count is merely a number in the file and needs
    // no data behind it. Passing also proves that count times components does not wrap in the
    // lines below.
    if (!FitsIn(0, a.count, static_cast<std::uint64_t>(components), floatsLeft_))
        Refuse(path,
               Index("accessor", index) + " holds more than a model may (" + std::to_string(a.count) + " elements)");
    floatsLeft_ -= a.count * static_cast<std::size_t>(components);
    std::vector<float> out(a.count * static_cast<std::size_t>(components), 0.0f);
    if (a.bufferView < 0) return out;  // all zero, as glTF 2.0 has it
    if (static_cast<std::size_t>(a.bufferView) >= m.bufferViews.size())
        Refuse(path, Index("accessor", index) + " names a buffer view the file lacks");
    const tinygltf::BufferView& view = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= m.buffers.size())
        Refuse(path, Index("buffer view", a.bufferView) + " names a buffer the file lacks");
    const tinygltf::Buffer& buffer = m.buffers[static_cast<std::size_t>(view.buffer)];
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    const int stride = a.ByteStride(view);
    // ByteStride takes the view's own stride or, when that is zero, the packed element size, and
    // gives -1 when the layout is invalid. Either number at zero or below would spoil the extent
    // checks that follow.
    if (size <= 0 || stride <= 0) Refuse(path, Index("accessor", index) + " has a bad layout");
    // The view must lie within the bytes really loaded, not the length the file declares for the
    // buffer.
    if (!FitsIn(view.byteOffset, 1, view.byteLength, buffer.data.size()))
        Refuse(path, Index("buffer view", a.bufferView) + " runs past its buffer");
    const std::uint64_t element = static_cast<std::uint64_t>(components) * static_cast<std::uint64_t>(size);
    // The last element needs only its own bytes, not a full stride. With 3 elements of 12 bytes at
    // stride 16, it starts at 32 and ends at 44, so a view of 44 bytes is enough. The first test
    // shows that the start fits, which keeps the sum in the second from wrapping. An empty
    // accessor is let by, since count - 1 would wrap.
    if (a.count > 0 &&
        (!FitsIn(a.byteOffset, a.count - 1, static_cast<std::uint64_t>(stride), view.byteLength) ||
         !FitsIn(a.byteOffset + (a.count - 1) * static_cast<std::uint64_t>(stride), 1, element, view.byteLength))) {
        Refuse(path, Index("accessor", index) + " runs past its buffer view");
    }
    // Both offsets are now known to lie within the buffer whenever there is an element to read, so
    // the loop needs no further bounds checks.
    const std::size_t start = view.byteOffset + a.byteOffset;
    for (std::size_t i = 0; i < a.count; ++i) {
        const unsigned char* element = buffer.data.data() + start + i * static_cast<std::size_t>(stride);
        for (int c = 0; c < components; ++c) {
            const unsigned char* p = element + c * size;
            float v = 0.0f;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    // Copied rather than read through a cast pointer, because offsets from the
                    // file need not be aligned for the type.
                    std::memcpy(&v, p, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    // Normalised bytes spread 0 to 255 over 0 to 1, so 51 becomes 0.2; otherwise
                    // 51 stays 51.0, which is what joint numbers and indices need.
                    v = a.normalized ? *p / 255.0f : *p;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t s = 0;
                    std::memcpy(&s, p, 2);
                    v = a.normalized ? s / 65535.0f : s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_BYTE:
                    // Signed types have one more negative step than positive: -128 / 127 is about
                    // -1.008, so it is clamped to -1.
                    v = a.normalized ? std::max(*reinterpret_cast<const signed char*>(p) / 127.0f, -1.0f)
                                     : *reinterpret_cast<const signed char*>(p);
                    break;
                case TINYGLTF_COMPONENT_TYPE_SHORT: {
                    std::int16_t s = 0;
                    std::memcpy(&s, p, 2);
                    v = a.normalized ? std::max(s / 32767.0f, -1.0f) : s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    std::uint32_t u = 0;
                    std::memcpy(&u, p, 4);
                    v = static_cast<float>(u);
                    break;
                }
                default:
                    Refuse(path, "an accessor has an unknown component type");
            }
            out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = v;
        }
    }
    return out;
}

// Gives a triangle list whose every entry is below the vertex count. A primitive without indices
// gets 0, 1, 2 and so on, one for each vertex in order.
std::vector<std::uint32_t> ReadIndices(Accessors& accessors, int index, std::size_t vertices, const std::string& path) {
    std::vector<std::uint32_t> out;
    if (index < 0) {
        for (std::size_t i = 0; i < vertices; ++i) out.push_back(static_cast<std::uint32_t>(i));
        return out;
    }
    for (float f : accessors.Floats(index, 1)) {
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // as well. The test comes before the cast, which is undefined for values the integer
        // cannot hold. Going through float loses nothing here, since valid indices stay below
        // 2^24.
        if (!(f >= 0.0f && f < static_cast<float>(vertices))) Refuse(path, "an index points past the vertices");
        out.push_back(static_cast<std::uint32_t>(f));
    }
    if (out.size() % 3 != 0) Refuse(path, "a primitive's indices are not whole triangles");
    return out;
}

// The file's right-handed space into the game's: x the other way.
void MirrorPoints(std::vector<float>& xyz) {
    for (std::size_t i = 0; i < xyz.size(); i += 3) xyz[i] = -xyz[i];
}
// Mirroring x keeps the part of a rotation about x and reverses those about y and z. A quarter
// turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
Quat MirrorRotation(Quat q) { return {q.x, -q.y, -q.z, q.w}; }
Mat4 MirrorMatrix(Mat4 m) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // Equals S * M * S, where S negates x. Entries in the first row or the first column
            // change sign, and the corner they share is negated twice and so stays. The x
            // translation, at m[12], is among those that flip.
            if ((r == 0) != (c == 0)) m.m[c * 4 + r] = -m.m[c * 4 + r];
        }
    }
    return m;
}

MaterialInfo ReadMaterial(const tinygltf::Model& m, const tinygltf::Material& source) {
    MaterialInfo info;
    info.name = source.name;
    const auto& pbr = source.pbrMetallicRoughness;
    // Stops at the shorter of the two lengths, so a factor list with too few numbers leaves
    // MaterialInfo's defaults in the remaining places.
    for (std::size_t i = 0; i < 4 && i < pbr.baseColorFactor.size(); ++i)
        info.baseColour[i] = static_cast<float>(pbr.baseColorFactor[i]);
    for (std::size_t i = 0; i < 3 && i < source.emissiveFactor.size(); ++i)
        info.emissive[i] = static_cast<float>(source.emissiveFactor[i]);
    // Overwrites MaterialInfo's own default in every case: a file that says nothing gets the value
    // tinygltf fills in, as with roughness and the cutoff below.
    info.metallic = static_cast<float>(pbr.metallicFactor);
    info.roughness = static_cast<float>(pbr.roughnessFactor);
    info.doubleSided = source.doubleSided;
    info.alphaMode = source.alphaMode == "MASK"    ? AlphaMode::mask
                     : source.alphaMode == "BLEND" ? AlphaMode::blend
                                                   : AlphaMode::opaque;
    info.alphaCutoff = static_cast<float>(source.alphaCutoff);
    const int texture = pbr.baseColorTexture.index;
    // A bad texture or image number is not refused as accessors are; the material simply stays
    // without a picture.
    if (texture >= 0 && static_cast<std::size_t>(texture) < m.textures.size()) {
        const int source_image = m.textures[static_cast<std::size_t>(texture)].source;
        if (source_image >= 0 && static_cast<std::size_t>(source_image) < m.images.size()) {
            const tinygltf::Image& image = m.images[static_cast<std::size_t>(source_image)];
            // This is the form LoadPicture stores. The width and height are set together with the
            // pixels, so an empty image in MaterialInfo goes with zero sizes.
            if (image.component == 4 && image.bits == 8 && !image.image.empty()) {
                info.imageWidth = image.width;
                info.imageHeight = image.height;
                info.image = image.image;
            }
        }
    }
    return info;
}

// Fills out.skeleton from the first skin, parents first, and records in jointOfNode which joint
// each node became. Convert needs that map for vertex joints and for clip targets. A file without
// a skin leaves both empty.
void ReadSkeleton(const tinygltf::Model& m, Accessors& accessors, const std::string& path, ModelData& out,
                  std::map<int, int>& jointOfNode) {
    if (m.skins.empty()) return;
    const tinygltf::Skin& skin = m.skins.front();
    // Done for the whole list up front, since the loops below index m.nodes with these numbers
    // unchecked.
    for (const int node : skin.joints) {
        if (node < 0 || static_cast<std::size_t>(node) >= m.nodes.size())
            Refuse(path, "the skin names a node the file lacks");
    }
    std::vector<float> inverse;
    if (skin.inverseBindMatrices >= 0) inverse = accessors.Floats(skin.inverseBindMatrices, 16);
    // Parents first: a joint's parent is the joint whose node has it as a child.
    std::map<int, int> parentNode;
    // glTF nodes name only their children, so the link from child to parent is built here.
    for (std::size_t n = 0; n < m.nodes.size(); ++n) {
        for (int child : m.nodes[n].children) parentNode[child] = static_cast<int>(n);
    }
    std::vector<int> pending(skin.joints.begin(), skin.joints.end());
    // Position in the skin's own list, or the list's size when the node is not a joint, as with
    // std::find's end.
    const auto skinIndex = [&skin](int node) {
        return static_cast<std::size_t>(std::find(skin.joints.begin(), skin.joints.end(), node) - skin.joints.begin());
    };
    // Each pass places the joints whose parent is already placed. With the list {5, 3} and node 3
    // the parent of 5, the first pass skips 5 and places 3 as joint 0; the second places 5 as
    // joint 1 with parent 0.
    while (!pending.empty()) {
        const std::size_t before = pending.size();
        for (auto it = pending.begin(); it != pending.end();) {
            const int node = *it;
            const auto parent = parentNode.find(node);
            // A node whose parent is outside the skin counts as a root and gets parent -1.
            const bool parentIsJoint = parent != parentNode.end() && skinIndex(parent->second) < skin.joints.size();
            if (parentIsJoint && !jointOfNode.count(parent->second)) {
                ++it;
                continue;
            }
            const tinygltf::Node& source = m.nodes[static_cast<std::size_t>(node)];
            Joint joint;
            joint.name = source.name;
            joint.parent = parentIsJoint ? jointOfNode[parent->second] : -1;
            if (source.translation.size() == 3) {
                // Only x changes sign, matching MirrorPoints.
                joint.translation = {-static_cast<float>(source.translation[0]),
                                     static_cast<float>(source.translation[1]),
                                     static_cast<float>(source.translation[2])};
            }
            if (source.rotation.size() == 4) {
                joint.rotation =
                    MirrorRotation({static_cast<float>(source.rotation[0]), static_cast<float>(source.rotation[1]),
                                    static_cast<float>(source.rotation[2]), static_cast<float>(source.rotation[3])});
            }
            if (source.scale.size() == 3) {
                // Scale needs no mirroring: the two sign changes along x cancel.
                joint.scale = {static_cast<float>(source.scale[0]), static_cast<float>(source.scale[1]),
                               static_cast<float>(source.scale[2])};
            }
            // The file orders its inverse bind matrices by the skin's list, not by the order
            // joints are placed in here, so the position is looked up by node.
            const std::size_t k = skinIndex(node);
            // A list that is absent or too short leaves the remaining joints with Mat4's default.
            if (inverse.size() >= (k + 1) * 16) {
                Mat4 ibm;
                std::copy(inverse.begin() + static_cast<std::ptrdiff_t>(k * 16),
                          inverse.begin() + static_cast<std::ptrdiff_t>(k * 16 + 16), ibm.m);
                joint.inverseBind = MirrorMatrix(ibm);
            }
            jointOfNode[node] = static_cast<int>(out.skeleton.joints.size());
            out.skeleton.joints.push_back(joint);
            it = pending.erase(it);
        }
        // A pass that places nothing means the joints left wait on one another in a cycle; without
        // this the loop would not end.
        if (pending.size() == before) Refuse(path, "the skin's joints do not form a tree");
    }
}

// Recurses once per level of nesting, which ReadModel has bounded before the file was parsed.
nlohmann::json ToJson(const tinygltf::Value& v) {
    if (v.IsObject()) {
        nlohmann::json o = nlohmann::json::object();
        for (const std::string& key : v.Keys()) o[key] = ToJson(v.Get(key));
        return o;
    }
    if (v.IsArray()) {
        nlohmann::json a = nlohmann::json::array();
        for (std::size_t i = 0; i < v.ArrayLen(); ++i) a.push_back(ToJson(v.Get(static_cast<int>(i))));
        return a;
    }
    if (v.IsBool()) return v.Get<bool>();
    // Must come before IsNumber, which is true for integers too and would turn them into doubles.
    if (v.IsInt()) return v.Get<int>();
    if (v.IsNumber()) return v.GetNumberAsDouble();
    if (v.IsString()) return v.Get<std::string>();
    // Null stands for whatever matched nothing above, such as extras the file does not have.
    return nullptr;
}

}  // namespace

int Skeleton::Find(const std::string& name) const {
    // The first match wins when names repeat, and FindMesh and FindClip do the same.
    for (std::size_t i = 0; i < joints.size(); ++i) {
        if (joints[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const MeshData* ModelData::FindMesh(const std::string& name) const {
    for (const MeshData& mesh : meshes) {
        // The pointer leads into the model's own vector, so it is good only while the ModelData
        // lives and its meshes are left alone.
        if (mesh.name == name) return &mesh;
    }
    return nullptr;
}

const Clip* ModelData::FindClip(const std::string& name) const {
    for (const Clip& clip : clips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

namespace {

// External files a model names (its buffers) are read only from the model's own folder: no
// absolute path, no way up and out, no expansion of ~ or $variables, and no more than a model
// may hold.
struct Folder {
    // The trailing separator makes the prefix test in Inside stop at a whole folder name: /a/m/
    // does not match /a/m2/x.bin.
    std::filesystem::path root;  // lexically normal, with a trailing separator
};

bool Inside(const std::string& file, void* user) {
    const Folder* folder = static_cast<const Folder*>(user);
    if (folder->root.empty()) return false;  // read from memory: nothing beside it
    std::error_code ec;
    // Dots are folded away before comparing, so with root /a/m/ the name /a/m/../k.bin becomes
    // /a/k.bin and fails the prefix test.
    const std::string normal = std::filesystem::absolute(file, ec).lexically_normal().string();
    const std::string root = folder->root.string();
    return !ec && normal.size() > root.size() && normal.compare(0, root.size(), root) == 0;
}

bool FileExistsInside(const std::string& file, void* user) {
    std::error_code ec;
    // The order keeps files outside the folder from being looked up on disk at all.
    return Inside(file, user) && std::filesystem::is_regular_file(file, ec);
}

std::string KeepPath(const std::string& file, void*) { return file; }

// Up to `limit` bytes of a regular file, or why not.
std::string ReadBounded(const std::string& file, std::size_t limit, std::vector<unsigned char>& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return "it is missing or not a regular file";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "it cannot be opened";
    out.clear();
    char buffer[64 * 1024];
    // The last read usually comes up short and fails, yet has delivered bytes, hence the test of
    // gcount. A file of 100 KB gives 64 KB, then 36 KB with the stream failed, then nothing, which
    // ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        out.insert(out.end(), buffer, buffer + in.gcount());
        // Counted as bytes arrive rather than from a size asked beforehand, so memory stays within
        // one buffer of the limit even if the file grows meanwhile.
        if (out.size() > limit) return "it is larger than " + std::to_string(limit >> 20) + " MB";
    }
    if (in.bad()) return "it cannot be read";
    return {};
}

bool ReadInside(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* user) {
    // Tests the path itself instead of relying on FileExistsInside having been called first. The
    // limit below applies to each buffer separately.
    if (!Inside(file, user)) {
        if (err) *err += "a buffer lies outside the model's folder (" + file + ")";
        return false;
    }
    const std::string why = ReadBounded(file, kMaxModelBytes, *out);
    if (!why.empty() && err) *err += file + ": " + why;
    return why.empty();
}

// Fills the write slot of tinygltf's callbacks, so a write request fails with a message and
// touches no file.
bool NeverWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "a model is never written";
    return false;
}

// Pictures a model carries, as 8-bit RGBA, refused beyond the largest texture the game draws
// before any pixel is decoded.
bool LoadPicture(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
    int w = 0, h = 0, channels = 0;
    // Reads only the picture's header, which gives the size without allocating room for the
    // pixels.
    if (!stbi_info_from_memory(bytes, size, &w, &h, &channels)) {
        if (err) *err += "image " + std::to_string(index) + " is not a PNG or JPEG picture";
        return false;
    }
    if (w < 1 || h < 1 || w > kMaxTextureSide || h > kMaxTextureSide) {
        if (err)
            *err += "image " + std::to_string(index) + " is " + std::to_string(w) + " x " + std::to_string(h) +
                    " pixels, more than " + std::to_string(kMaxTextureSide) + " x " + std::to_string(kMaxTextureSide);
        return false;
    }
    // The final 4 asks for RGBA whatever the file holds, while channels reports the file's own
    // count; that is why component is set to 4 below and not to channels.
    unsigned char* pixels = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
    if (!pixels) {
        if (err) *err += "image " + std::to_string(index) + " cannot be decoded";
        return false;
    }
    image->width = w;
    image->height = h;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    // At the largest side this is 4096 * 4096 * 4 bytes, or 64 MB. The pixels are copied because
    // stb_image owns its block and frees it itself.
    image->image.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return true;
}

// Assembled byte by byte, so the result does not depend on the machine's byte order. The caller
// must make sure that at + 3 is within the bytes.
std::uint32_t Little32(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The JSON text of a file: all of a .gltf, the first chunk of a .glb (whose layout is checked).
std::string_view JsonOf(const std::vector<unsigned char>& bytes, bool binary, const std::string& path) {
    // The view points into bytes and is good only as long as they are.
    if (!binary) return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    // Twelve bytes of file header and eight of chunk header; every fixed offset read below lies
    // within them, and the size - 20 further down cannot wrap.
    if (bytes.size() < 20) Refuse(path, "is too short for a binary glTF file");
    if (Little32(bytes, 4) != 2) Refuse(path, "is not glTF 2.0");
    if (Little32(bytes, 8) != bytes.size()) Refuse(path, "says it is of another length than it is");
    const std::uint32_t jsonLength = Little32(bytes, 12);
    if (Little32(bytes, 16) != 0x4e4f534au /* JSON */ || jsonLength > bytes.size() - 20)
        Refuse(path, "has no JSON chunk within it");
    const std::size_t next = 20 + static_cast<std::size_t>(jsonLength);
    // A second chunk is optional. In a file of 100 bytes with 60 of JSON, next is 80, which leaves
    // 20 bytes: 8 for the chunk's header and at most 12 for its data.
    if (next < bytes.size()) {
        if (bytes.size() - next < 8 || Little32(bytes, next) > bytes.size() - next - 8)
            Refuse(path, "has a chunk that runs past its end");
    }
    return {reinterpret_cast<const char*>(bytes.data()) + 20, jsonLength};
}

// Declared ahead because ReadModel calls it before its definition, further down in the same
// unnamed namespace.
ModelData Convert(const tinygltf::Model& m, const std::string& path);

}  // namespace

ModelData ReadModel(const std::string& path, const std::vector<unsigned char>& bytes, const std::string& folder) {
    if (bytes.size() > kMaxModelBytes) Refuse(path, "is larger than " + std::to_string(kMaxModelBytes >> 20) + " MB");
    // Told by the opening bytes, not by the file's extension, so a misnamed file is still read
    // correctly.
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    // Runs on the raw text, before the parser or ToJson can recurse into it. JsonOf also checks
    // the binary layout on the way.
    if (const auto line = text::LineNestedDeeperThan(JsonOf(bytes, binary, path)))
        Refuse(path, "line " + std::to_string(*line) + ": nests more than " + std::to_string(text::kMaxJsonNesting) +
                         " levels deep");
    try {
        Folder inside;
        // An empty folder leaves root empty, which makes Inside turn down every file.
        if (!folder.empty()) inside.root = std::filesystem::absolute(folder).lexically_normal() / "";
        tinygltf::TinyGLTF loader;
        // The loader keeps a pointer to inside, so that object must live until loading is done.
        loader.SetFsCallbacks({&FileExistsInside, &KeepPath, &ReadInside, &NeverWrite, &inside});
        loader.SetImageLoader(&LoadPicture, nullptr);
        tinygltf::Model m;
        std::string error, warning;
        const std::string base = folder.empty() ? std::string() : inside.root.string();
        const bool ok =
            binary ? loader.LoadBinaryFromMemory(&m, &error, &warning, bytes.data(),
                                                 static_cast<unsigned int>(bytes.size()), base)
                   : loader.LoadASCIIFromString(&m, &error, &warning, reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<unsigned int>(bytes.size()), base);
        // Only the first line of tinygltf's report is kept, after trailing newlines and spaces are
        // cut so that the search does not stop at the end of the text.
        if (!ok) {
            while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
            if (const auto newline = error.find('\n'); newline != std::string::npos) error.erase(newline);
            Refuse(path, error.empty() ? "cannot be read as glTF" : error);
        }
        return Convert(m, path);
    } catch (const ModelError&) {
        // ModelError is itself a std::exception; without this the last handler would wrap a
        // finished message and name the path twice.
        throw;
    } catch (const std::bad_alloc&) {
        Refuse(path, "needs more memory than there is");
    } catch (const std::exception& e) {
        Refuse(path, std::string("cannot be read as glTF: ") + e.what());
    }
}

ModelData LoadModel(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (const std::string why = ReadBounded(path, kMaxModelBytes, bytes); !why.empty()) Refuse(path, why);
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare name such as x.glb has an empty parent path, which ReadModel would take as no folder
    // at all; the dot lets it find buffers beside the file.
    if (folder.empty()) folder = ".";
    return ReadModel(path, bytes, folder);
}

namespace {

ModelData Convert(const tinygltf::Model& m, const std::string& path) {
    Accessors accessors(m, path);
    ModelData out;
    // Comes before the meshes, which check their material numbers against this list. One entry is
    // made per source material, so the file's numbers stay valid.
    for (const tinygltf::Material& material : m.materials) out.materials.push_back(ReadMaterial(m, material));
    std::map<int, int> jointOfNode;
    ReadSkeleton(m, accessors, path, out, jointOfNode);
    for (const tinygltf::Mesh& source : m.meshes) {
        MeshData mesh;
        mesh.name = source.name;
        for (const tinygltf::Primitive& p : source.primitives) {
            // -1 is tinygltf's mark for a mode left unset, taken as triangles. Points, lines and
            // strips are dropped without an error, so a mesh can end up with no primitives.
            if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) continue;
            const auto attribute = [&p](const char* name) {
                const auto it = p.attributes.find(name);
                return it == p.attributes.end() ? -1 : it->second;
            };
            if (attribute("POSITION") < 0) Refuse(path, "mesh " + mesh.name + " has a primitive without positions");
            MeshPrimitive prim;
            prim.positions = accessors.Floats(attribute("POSITION"), 3);
            // The positions set the vertex count that the other attributes and the indices are
            // measured against.
            const std::size_t n = prim.VertexCount();
            prim.normals =
                attribute("NORMAL") >= 0 ? accessors.Floats(attribute("NORMAL"), 3) : std::vector<float>(n * 3, 0.0f);
            prim.uvs = attribute("TEXCOORD_0") >= 0 ? accessors.Floats(attribute("TEXCOORD_0"), 2)
                                                    : std::vector<float>(n * 2, 0.0f);
            if (attribute("TEXCOORD_1") >= 0) prim.uvs1 = accessors.Floats(attribute("TEXCOORD_1"), 2);
            if (attribute("JOINTS_0") >= 0 && attribute("WEIGHTS_0") >= 0) {
                if (m.skins.empty()) Refuse(path, "mesh " + mesh.name + " is skinned, and the file has no skin");
                // With the skin's list {5, 3} placed as in ReadSkeleton, a file's joint 0 is node
                // 5, which is our joint 1. The range is tested before the cast, and numbers beyond
                // the list, or NaN, end up at joint 0.
                for (float j : accessors.Floats(attribute("JOINTS_0"), 4)) {
                    // Joints are numbered by the skin's list; ours by parents first.
                    const auto k =
                        j >= 0.0f && j < 65536.0f ? static_cast<std::size_t>(j) : m.skins.front().joints.size();
                    const int node = k < m.skins.front().joints.size() ? m.skins.front().joints[k] : -1;
                    const auto it = jointOfNode.find(node);
                    prim.joints.push_back(static_cast<std::uint16_t>(it == jointOfNode.end() ? 0 : it->second));
                }
                prim.weights = accessors.Floats(attribute("WEIGHTS_0"), 4);
                mesh.skinned = true;
            }
            // Floats checks each accessor alone, so two may be sound and still differ in length.
            // The second uvs and the joints are optional, and empty passes.
            if (prim.normals.size() != n * 3 || prim.uvs.size() != n * 2 ||
                (!prim.uvs1.empty() && prim.uvs1.size() != n * 2) ||
                (!prim.joints.empty() && prim.joints.size() != n * 4)) {
                Refuse(path, "mesh " + mesh.name + " has attributes of different lengths");
            }
            prim.indices = ReadIndices(accessors, p.indices, n, path);
            MirrorPoints(prim.positions);
            MirrorPoints(prim.normals);
            prim.material = p.material;
            // A number past the list becomes -1, no material, instead of an error.
            if (prim.material >= static_cast<int>(out.materials.size())) prim.material = -1;
            mesh.primitives.push_back(std::move(prim));
        }
        out.meshes.push_back(std::move(mesh));
    }

    for (const tinygltf::Animation& source : m.animations) {
        Clip clip;
        clip.name = source.name;
        clip.extras = ToJson(source.extras);
        for (const tinygltf::AnimationChannel& c : source.channels) {
            const auto joint = jointOfNode.find(c.target_node);
            // Channels that move nodes outside the skeleton are left out, which includes every
            // channel in a file without a skin.
            if (joint == jointOfNode.end()) continue;
            if (c.sampler < 0 || static_cast<std::size_t>(c.sampler) >= source.samplers.size())
                Refuse(path, "clip " + clip.name + " names a sampler it lacks");
            const tinygltf::AnimationSampler& sampler = source.samplers[static_cast<std::size_t>(c.sampler)];
            ClipChannel channel;
            channel.joint = joint->second;
            // Three is right for translation and scale; any other path leaves through the continue
            // below before the width is used.
            const int width = c.target_path == "rotation" ? 4 : 3;
            if (c.target_path == "translation")
                channel.path = ClipChannel::Path::translation;
            else if (c.target_path == "rotation")
                channel.path = ClipChannel::Path::rotation;
            else if (c.target_path == "scale")
                channel.path = ClipChannel::Path::scale;
            else
                continue;
            channel.times = accessors.Floats(sampler.input, 1);
            channel.values = accessors.Floats(sampler.output, width);
            // Five rotation keys need exactly 20 floats. Cubic spline samplers store three values
            // a key, so they do not match and are refused.
            if (channel.values.size() != channel.times.size() * static_cast<std::size_t>(width)) {
                Refuse(path, "clip " + clip.name + " has a channel whose keys and values differ in number");
            }
            for (std::size_t i = 0; i < channel.times.size(); ++i) {
                float* v = &channel.values[i * static_cast<std::size_t>(width)];
                // The same mirroring as the rest pose gets in ReadSkeleton; the two must change
                // together or clips would no longer fit the skeleton.
                if (channel.path == ClipChannel::Path::translation) v[0] = -v[0];
                if (channel.path == ClipChannel::Path::rotation) {
                    v[1] = -v[1];
                    v[2] = -v[2];
                }
            }
            // The last key is taken as the channel's latest, which relies on times rising; the
            // clip lasts as long as its longest channel.
            if (!channel.times.empty()) clip.duration = std::max(clip.duration, channel.times.back());
            clip.channels.push_back(std::move(channel));
        }
        out.clips.push_back(std::move(clip));
    }
    out.extras = ToJson(m.extras);
    return out;
}

}  // namespace

std::shared_ptr<const ModelData> SharedModel(const std::string& path) {
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<const ModelData>> loaded;
    // Held through the load, so two threads asking for one path read it once, while requests for
    // other paths wait as well.
    const std::lock_guard lock(guard);
    // Paths are compared as written, so a.glb and ./a.glb are loaded and kept separately.
    if (const auto it = loaded.find(path); it != loaded.end()) return it->second;
    // If loading throws, nothing has been stored yet, and the next call tries the file again.
    auto model = std::make_shared<const ModelData>(LoadModel(path));
    // The map keeps its own reference, so a loaded model stays in memory after its readers let go
    // of it.
    loaded.emplace(path, model);
    return model;
}

}  // namespace host::resources
