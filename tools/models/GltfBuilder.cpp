/*
 * Gathers a glTF model piece by piece in memory and serialises it on request. Vertex data,
 * indices, matrices and keyframes all go through AddAccessor and AddView into one shared binary
 * buffer, and the parts refer to each other by the index each Add call returns. That sets the
 * order of calls: materials before the meshes that use them, a parent before its children, joint
 * nodes before their skin. Apart from the builder, a process-wide registry keeps the named
 * generators sorted for whoever lists them.
 */
#include "GltfBuilder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Models {

// Sets up the single buffer and single scene that AddView, AddNode and Glb address as element 0.
GltfBuilder::GltfBuilder() {
    model_.asset.version = "2.0";
    model_.asset.generator = "Touchline model generator";
    model_.buffers.emplace_back();
    model_.scenes.emplace_back();
    model_.defaultScene = 0;
}

// Appends the bytes to the shared buffer and records where they lie. After a view of 6 bytes, the
// next is padded to start at offset 8; the padding belongs to neither view's length.
int GltfBuilder::AddView(const void* data, std::size_t bytes, int target) {
    auto& buffer = model_.buffers[0].data;
    while (buffer.size() % 4 != 0) buffer.push_back(0);  // every view starts 4-byte aligned
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = buffer.size();
    view.byteLength = bytes;
    view.target = target;
    const auto* p = static_cast<const unsigned char*>(data);
    buffer.insert(buffer.end(), p, p + bytes);
    model_.bufferViews.push_back(view);
    return static_cast<int>(model_.bufferViews.size() - 1);
}

// Gives the data a view of its own, so the accessor's offset is 0. The data must be tightly
// packed: 10 float VEC3 elements are read as 10 * 3 * 4 = 120 bytes.
int GltfBuilder::AddAccessor(const void* data, std::size_t count, int componentType, int type, int target,
                             bool withBounds, bool normalized) {
    const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(type));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(componentType));
    tinygltf::Accessor accessor;
    accessor.bufferView = AddView(data, count * static_cast<std::size_t>(components * size), target);
    accessor.byteOffset = 0;
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = count;
    accessor.normalized = normalized;
    // Bounds are kept per component and only for float data; for another component type the
    // request is passed over. glTF requires them on POSITION and on animation key times, which are
    // the callers that ask.
    if (withBounds && componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
        const auto* f = static_cast<const float*>(data);
        // Starting from the inverted extremes lets the first element replace both. With no
        // elements the extremes would stay, but the callers that want bounds reject empty input
        // first.
        accessor.minValues.assign(static_cast<std::size_t>(components), std::numeric_limits<double>::max());
        accessor.maxValues.assign(static_cast<std::size_t>(components), std::numeric_limits<double>::lowest());
        for (std::size_t i = 0; i < count; ++i) {
            for (int c = 0; c < components; ++c) {
                const double v = f[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)];
                accessor.minValues[static_cast<std::size_t>(c)] =
                    std::min(accessor.minValues[static_cast<std::size_t>(c)], v);
                accessor.maxValues[static_cast<std::size_t>(c)] =
                    std::max(accessor.maxValues[static_cast<std::size_t>(c)], v);
            }
        }
    }
    model_.accessors.push_back(accessor);
    return static_cast<int>(model_.accessors.size() - 1);
}

// The index returned is what a Primitive carries in its material field.
int GltfBuilder::AddMaterial(const MaterialLook& look) {
    tinygltf::Material m;
    m.name = look.name;
    m.pbrMetallicRoughness.baseColorFactor = {look.baseColour[0], look.baseColour[1], look.baseColour[2],
                                              look.baseColour[3]};
    m.pbrMetallicRoughness.metallicFactor = look.metallic;
    m.pbrMetallicRoughness.roughnessFactor = look.roughness;
    m.doubleSided = look.doubleSided;
    m.alphaMode = look.alphaMode;
    m.alphaCutoff = look.alphaCutoff;
    m.emissiveFactor = {look.emissive[0], look.emissive[1], look.emissive[2]};
    model_.materials.push_back(m);
    return static_cast<int>(model_.materials.size() - 1);
}

int GltfBuilder::AddMesh(const std::string& name, const std::vector<Primitive>& primitives) {
    tinygltf::Mesh mesh;
    mesh.name = name;
    for (const Primitive& p : primitives) {
        // Runs before any of this primitive's data is stored. An index count of 7, say, would
        // leave a triangle unfinished.
        if (p.vertices.empty() || p.indices.empty() || p.indices.size() % 3 != 0) {
            throw std::invalid_argument("mesh " + name + ": a primitive needs vertices and whole triangles");
        }
        // The vertices arrive interleaved, but each attribute gets its own packed accessor, so
        // they are split into three float arrays in vertex order.
        std::vector<float> positions, normals, uvs;
        for (const Vertex& v : p.vertices) {
            positions.insert(positions.end(), v.position.begin(), v.position.end());
            normals.insert(normals.end(), v.normal.begin(), v.normal.end());
            uvs.insert(uvs.end(), v.uv.begin(), v.uv.end());
        }
        tinygltf::Primitive prim;
        prim.mode = TINYGLTF_MODE_TRIANGLES;
        prim.material = p.material;
        const std::size_t n = p.vertices.size();
        prim.attributes["POSITION"] = AddAccessor(positions.data(), n, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                  TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER, true);
        prim.attributes["NORMAL"] = AddAccessor(normals.data(), n, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                                                TINYGLTF_TARGET_ARRAY_BUFFER);
        prim.attributes["TEXCOORD_0"] =
            AddAccessor(uvs.data(), n, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, TINYGLTF_TARGET_ARRAY_BUFFER);
        // The optional attributes need no splitting: a vector of std::array is already one packed
        // run of numbers. An empty uv1 simply leaves the attribute out.
        if (!p.uv1.empty()) {
            if (p.uv1.size() != n) throw std::invalid_argument("mesh " + name + ": TEXCOORD_1 needs one per vertex");
            prim.attributes["TEXCOORD_1"] = AddAccessor(p.uv1.data(), n, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                        TINYGLTF_TYPE_VEC2, TINYGLTF_TARGET_ARRAY_BUFFER);
        }
        // Either list being filled makes both compulsory, as skinning needs a weight for each
        // joint reference.
        if (!p.joints.empty() || !p.weights.empty()) {
            if (p.joints.size() != n || p.weights.size() != n) {
                throw std::invalid_argument("mesh " + name + ": joints and weights need one per vertex");
            }
            // These numbers count into the skin's joint list, not into the model's nodes.
            prim.attributes["JOINTS_0"] = AddAccessor(p.joints.data(), n, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                                      TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
            prim.attributes["WEIGHTS_0"] = AddAccessor(p.weights.data(), n, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                       TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
        }
        // At 65535 vertices the highest index is 65534, which still fits 16 bits and stays clear
        // of 65535, the value glTF reserves for primitive restart. One vertex more switches to
        // 32-bit indices.
        const bool small = n <= 65535;
        if (small) {
            // The narrowing loses nothing as long as each index is below the vertex count.
            std::vector<std::uint16_t> shorts(p.indices.begin(), p.indices.end());
            prim.indices = AddAccessor(shorts.data(), shorts.size(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                       TINYGLTF_TYPE_SCALAR, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        } else {
            prim.indices = AddAccessor(p.indices.data(), p.indices.size(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                                       TINYGLTF_TYPE_SCALAR, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        }
        mesh.primitives.push_back(prim);
    }
    model_.meshes.push_back(mesh);
    return static_cast<int>(model_.meshes.size() - 1);
}

// The parent must have been added already, since its index is looked up here; an index past the
// end throws std::out_of_range. A negative mesh leaves the node without one.
int GltfBuilder::AddNode(const std::string& name, int parent, std::array<float, 3> translation,
                         std::array<float, 4> rotation, int mesh) {
    tinygltf::Node node;
    node.name = name;
    node.mesh = mesh;
    // The zero translation and, below, the identity rotation are glTF's defaults, so they are left
    // out of the node.
    if (translation != std::array<float, 3>{}) node.translation = {translation[0], translation[1], translation[2]};
    if (rotation != std::array<float, 4>{0.0f, 0.0f, 0.0f, 1.0f}) {
        node.rotation = {rotation[0], rotation[1], rotation[2], rotation[3]};
    }
    model_.nodes.push_back(node);
    const int index = static_cast<int>(model_.nodes.size() - 1);
    // The scene lists root nodes only; a child is reached through its parent and must not be
    // listed in both places.
    if (parent < 0) {
        model_.scenes[0].nodes.push_back(index);
    } else {
        model_.nodes.at(static_cast<std::size_t>(parent)).children.push_back(index);
    }
    return index;
}

// The two lists run in parallel: matrix i belongs to joints[i], and a vertex's joint number i
// picks that same pair. The matrices get target 0 because they are neither vertex attributes nor
// indices.
int GltfBuilder::AddSkin(const std::string& name, const std::vector<int>& joints,
                         const std::vector<std::array<float, 16>>& inverseBindMatrices, int skeletonRoot) {
    if (joints.size() != inverseBindMatrices.size())
        throw std::invalid_argument("skin " + name + ": one matrix per joint");
    tinygltf::Skin skin;
    skin.name = name;
    skin.joints = joints;
    skin.skeleton = skeletonRoot;
    skin.inverseBindMatrices = AddAccessor(inverseBindMatrices.data(), inverseBindMatrices.size(),
                                           TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, 0);
    model_.skins.push_back(skin);
    return static_cast<int>(model_.skins.size() - 1);
}

// Attached separately because a skin can be made only once its joint nodes have indices.
void GltfBuilder::SetNodeSkin(int node, int skin) { model_.nodes.at(static_cast<std::size_t>(node)).skin = skin; }

// Each channel gets a sampler of its own, even where two share the same key times.
int GltfBuilder::AddAnimation(const std::string& name, const std::vector<Channel>& channels) {
    tinygltf::Animation animation;
    animation.name = name;
    for (const Channel& c : channels) {
        // Any path other than "rotation" counts as three floats per key. With 2 keys a rotation
        // needs 8 values and a translation 6.
        const std::size_t width = c.path == "rotation" ? 4 : 3;
        if (c.times.empty() || c.values.size() != c.times.size() * width) {
            throw std::invalid_argument("animation " + name + ": a channel needs one value per time");
        }
        tinygltf::AnimationSampler sampler;
        sampler.input =
            AddAccessor(c.times.data(), c.times.size(), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, 0, true);
        // The count is the number of keys, not of floats, as each element is a whole VEC3 or VEC4.
        sampler.output = AddAccessor(c.values.data(), c.times.size(), TINYGLTF_COMPONENT_TYPE_FLOAT,
                                     width == 4 ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, 0);
        sampler.interpolation = "LINEAR";
        animation.samplers.push_back(sampler);
        tinygltf::AnimationChannel channel;
        // Sampler indices are local to their animation, so they start from 0 in each one.
        channel.sampler = static_cast<int>(animation.samplers.size() - 1);
        channel.target_node = c.node;
        channel.target_path = c.path;
        animation.channels.push_back(channel);
    }
    model_.animations.push_back(animation);
    return static_cast<int>(model_.animations.size() - 1);
}

namespace {

// Converts parsed JSON recursively into tinygltf's own value type, nested objects and arrays
// included. A JSON null becomes an empty Value.
tinygltf::Value ToValue(const nlohmann::json& j) {
    if (j.is_object()) {
        tinygltf::Value::Object o;
        for (auto it = j.begin(); it != j.end(); ++it) o[it.key()] = ToValue(it.value());
        return tinygltf::Value(std::move(o));
    }
    if (j.is_array()) {
        tinygltf::Value::Array a;
        for (const auto& e : j) a.push_back(ToValue(e));
        return tinygltf::Value(std::move(a));
    }
    if (j.is_boolean()) return tinygltf::Value(j.get<bool>());
    // Has to come before the general number test, which also accepts integers and would turn 3
    // into 3.0.
    if (j.is_number_integer()) return tinygltf::Value(j.get<int>());
    if (j.is_number()) return tinygltf::Value(j.get<double>());
    if (j.is_string()) return tinygltf::Value(j.get<std::string>());
    return {};
}

}  // namespace

// Replaces whatever extras were set before rather than merging with them. Malformed JSON throws
// from the parser.
void GltfBuilder::SetExtras(const std::string& json) { model_.extras = ToValue(nlohmann::json::parse(json)); }

// Takes the index AddAnimation returned; one past the end throws std::out_of_range.
void GltfBuilder::SetAnimationExtras(int animation, const std::string& json) {
    model_.animations.at(static_cast<std::size_t>(animation)).extras = ToValue(nlohmann::json::parse(json));
}

// Works on a copy because the writer takes a non-const model while this method is const, so the
// builder can be added to and written again afterwards.
std::string GltfBuilder::Glb() const {
    tinygltf::TinyGLTF writer;
    std::ostringstream out;
    tinygltf::Model copy = model_;
    // A buffer without a URI is the one that goes into the binary chunk of the .glb; the last two
    // arguments below ask for no pretty-printing and for binary output.
    copy.buffers[0].uri.clear();
    if (!writer.WriteGltfSceneToStream(&copy, out, false, true))
        throw std::runtime_error("the model could not be written");
    return out.str();
}

namespace {

// The list is a local static so that it exists as soon as the first registration asks for it,
// whichever source file's static objects are constructed first.
std::vector<std::pair<std::string, Generator>>& Registry() {
    static std::vector<std::pair<std::string, Generator>> generators;
    return generators;
}

}  // namespace

// Sorting after each insertion makes the order depend on the names alone, as the order of static
// construction across source files is unspecified.
GeneratorRegistration::GeneratorRegistration(const char* name, Generator generator) {
    Registry().emplace_back(name, generator);
    std::sort(Registry().begin(), Registry().end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Hands out the live list, which is complete only once static initialisation has finished.
const std::vector<std::pair<std::string, Generator>>& Generators() { return Registry(); }

}  // namespace Models
