#define TINYGLTF_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include "host/resources/Model.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "host/resources/TinyGltf.h"

namespace host::resources {
namespace {

[[noreturn]] void Refuse(const std::string& path, const std::string& why) { throw ModelError(path + ": " + why); }

// Every element of an accessor as floats (normalised integers as the spec says to read them).
std::vector<float> ReadFloats(const tinygltf::Model& m, int index, const std::string& path, int wantComponents) {
    if (index < 0 || static_cast<std::size_t>(index) >= m.accessors.size()) Refuse(path, "an accessor is missing");
    const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(index)];
    const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    if (components != wantComponents)
        Refuse(path,
               "an accessor has " + std::to_string(components) + " components, not " + std::to_string(wantComponents));
    std::vector<float> out(a.count * static_cast<std::size_t>(components), 0.0f);
    if (a.bufferView < 0) return out;  // all zero, as the spec says
    const tinygltf::BufferView& view = m.bufferViews.at(static_cast<std::size_t>(a.bufferView));
    const tinygltf::Buffer& buffer = m.buffers.at(static_cast<std::size_t>(view.buffer));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    const int stride = a.ByteStride(view);
    if (size <= 0 || stride <= 0) Refuse(path, "an accessor has a bad layout");
    const std::size_t start = view.byteOffset + a.byteOffset;
    if (a.count > 0 &&
        start + (a.count - 1) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(components * size) >
            buffer.data.size()) {
        Refuse(path, "an accessor runs past its buffer");
    }
    for (std::size_t i = 0; i < a.count; ++i) {
        const unsigned char* element = buffer.data.data() + start + i * static_cast<std::size_t>(stride);
        for (int c = 0; c < components; ++c) {
            const unsigned char* p = element + c * size;
            float v = 0.0f;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    std::memcpy(&v, p, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    v = a.normalized ? *p / 255.0f : *p;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t s = 0;
                    std::memcpy(&s, p, 2);
                    v = a.normalized ? s / 65535.0f : s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_BYTE:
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

std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& m, int index, std::size_t vertices,
                                       const std::string& path) {
    std::vector<std::uint32_t> out;
    if (index < 0) {
        for (std::size_t i = 0; i < vertices; ++i) out.push_back(static_cast<std::uint32_t>(i));
        return out;
    }
    for (float f : ReadFloats(m, index, path, 1)) {
        const auto i = static_cast<std::uint32_t>(f);
        if (i >= vertices) Refuse(path, "an index points past the vertices");
        out.push_back(i);
    }
    if (out.size() % 3 != 0) Refuse(path, "a primitive's indices are not whole triangles");
    return out;
}

// The file's right-handed space into the game's: x the other way.
void MirrorPoints(std::vector<float>& xyz) {
    for (std::size_t i = 0; i < xyz.size(); i += 3) xyz[i] = -xyz[i];
}
Quat MirrorRotation(Quat q) { return {q.x, -q.y, -q.z, q.w}; }
Mat4 MirrorMatrix(Mat4 m) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if ((r == 0) != (c == 0)) m.m[c * 4 + r] = -m.m[c * 4 + r];
        }
    }
    return m;
}

MaterialInfo ReadMaterial(const tinygltf::Model& m, const tinygltf::Material& source) {
    MaterialInfo info;
    info.name = source.name;
    const auto& pbr = source.pbrMetallicRoughness;
    for (std::size_t i = 0; i < 4 && i < pbr.baseColorFactor.size(); ++i)
        info.baseColour[i] = static_cast<float>(pbr.baseColorFactor[i]);
    for (std::size_t i = 0; i < 3 && i < source.emissiveFactor.size(); ++i)
        info.emissive[i] = static_cast<float>(source.emissiveFactor[i]);
    info.metallic = static_cast<float>(pbr.metallicFactor);
    info.roughness = static_cast<float>(pbr.roughnessFactor);
    info.doubleSided = source.doubleSided;
    info.alphaMode = source.alphaMode == "MASK"    ? AlphaMode::mask
                     : source.alphaMode == "BLEND" ? AlphaMode::blend
                                                   : AlphaMode::opaque;
    info.alphaCutoff = static_cast<float>(source.alphaCutoff);
    const int texture = pbr.baseColorTexture.index;
    if (texture >= 0 && static_cast<std::size_t>(texture) < m.textures.size()) {
        const int source_image = m.textures[static_cast<std::size_t>(texture)].source;
        if (source_image >= 0 && static_cast<std::size_t>(source_image) < m.images.size()) {
            const tinygltf::Image& image = m.images[static_cast<std::size_t>(source_image)];
            if (image.component == 4 && image.bits == 8 && !image.image.empty()) {
                info.imageWidth = image.width;
                info.imageHeight = image.height;
                info.image = image.image;
            }
        }
    }
    return info;
}

void ReadSkeleton(const tinygltf::Model& m, const std::string& path, ModelData& out, std::map<int, int>& jointOfNode) {
    if (m.skins.empty()) return;
    const tinygltf::Skin& skin = m.skins.front();
    std::vector<float> inverse;
    if (skin.inverseBindMatrices >= 0) inverse = ReadFloats(m, skin.inverseBindMatrices, path, 16);
    // Parents first: a joint's parent is the joint whose node has it as a child.
    std::map<int, int> parentNode;
    for (std::size_t n = 0; n < m.nodes.size(); ++n) {
        for (int child : m.nodes[n].children) parentNode[child] = static_cast<int>(n);
    }
    std::vector<int> pending(skin.joints.begin(), skin.joints.end());
    const auto skinIndex = [&skin](int node) {
        return static_cast<std::size_t>(std::find(skin.joints.begin(), skin.joints.end(), node) - skin.joints.begin());
    };
    while (!pending.empty()) {
        const std::size_t before = pending.size();
        for (auto it = pending.begin(); it != pending.end();) {
            const int node = *it;
            const auto parent = parentNode.find(node);
            const bool parentIsJoint = parent != parentNode.end() && skinIndex(parent->second) < skin.joints.size();
            if (parentIsJoint && !jointOfNode.count(parent->second)) {
                ++it;
                continue;
            }
            const tinygltf::Node& source = m.nodes.at(static_cast<std::size_t>(node));
            Joint joint;
            joint.name = source.name;
            joint.parent = parentIsJoint ? jointOfNode[parent->second] : -1;
            if (source.translation.size() == 3) {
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
                joint.scale = {static_cast<float>(source.scale[0]), static_cast<float>(source.scale[1]),
                               static_cast<float>(source.scale[2])};
            }
            const std::size_t k = skinIndex(node);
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
        if (pending.size() == before) Refuse(path, "the skin's joints do not form a tree");
    }
}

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
    if (v.IsInt()) return v.Get<int>();
    if (v.IsNumber()) return v.GetNumberAsDouble();
    if (v.IsString()) return v.Get<std::string>();
    return nullptr;
}

}  // namespace

int Skeleton::Find(const std::string& name) const {
    for (std::size_t i = 0; i < joints.size(); ++i) {
        if (joints[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const MeshData* ModelData::FindMesh(const std::string& name) const {
    for (const MeshData& mesh : meshes) {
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

ModelData LoadModel(const std::string& path) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model m;
    std::string error, warning;
    const bool binary = path.size() >= 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
    const bool ok = binary ? loader.LoadBinaryFromFile(&m, &error, &warning, path)
                           : loader.LoadASCIIFromFile(&m, &error, &warning, path);
    if (!ok) Refuse(path, error.empty() ? "cannot be read as glTF" : error);

    ModelData out;
    for (const tinygltf::Material& material : m.materials) out.materials.push_back(ReadMaterial(m, material));
    std::map<int, int> jointOfNode;
    ReadSkeleton(m, path, out, jointOfNode);

    for (const tinygltf::Mesh& source : m.meshes) {
        MeshData mesh;
        mesh.name = source.name;
        for (const tinygltf::Primitive& p : source.primitives) {
            if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) continue;
            const auto attribute = [&p](const char* name) {
                const auto it = p.attributes.find(name);
                return it == p.attributes.end() ? -1 : it->second;
            };
            if (attribute("POSITION") < 0) Refuse(path, "mesh " + mesh.name + " has a primitive without positions");
            MeshPrimitive prim;
            prim.positions = ReadFloats(m, attribute("POSITION"), path, 3);
            const std::size_t n = prim.VertexCount();
            prim.normals = attribute("NORMAL") >= 0 ? ReadFloats(m, attribute("NORMAL"), path, 3)
                                                    : std::vector<float>(n * 3, 0.0f);
            prim.uvs = attribute("TEXCOORD_0") >= 0 ? ReadFloats(m, attribute("TEXCOORD_0"), path, 2)
                                                    : std::vector<float>(n * 2, 0.0f);
            if (attribute("TEXCOORD_1") >= 0) prim.uvs1 = ReadFloats(m, attribute("TEXCOORD_1"), path, 2);
            if (attribute("JOINTS_0") >= 0 && attribute("WEIGHTS_0") >= 0) {
                for (float j : ReadFloats(m, attribute("JOINTS_0"), path, 4)) {
                    // Joints are numbered by the skin's list; ours by parents first.
                    const auto k = static_cast<std::size_t>(j);
                    const int node = k < m.skins.front().joints.size() ? m.skins.front().joints[k] : -1;
                    const auto it = jointOfNode.find(node);
                    prim.joints.push_back(static_cast<std::uint16_t>(it == jointOfNode.end() ? 0 : it->second));
                }
                prim.weights = ReadFloats(m, attribute("WEIGHTS_0"), path, 4);
                mesh.skinned = true;
            }
            if (prim.normals.size() != n * 3 || prim.uvs.size() != n * 2 ||
                (!prim.uvs1.empty() && prim.uvs1.size() != n * 2) ||
                (!prim.joints.empty() && prim.joints.size() != n * 4)) {
                Refuse(path, "mesh " + mesh.name + " has attributes of different lengths");
            }
            prim.indices = ReadIndices(m, p.indices, n, path);
            MirrorPoints(prim.positions);
            MirrorPoints(prim.normals);
            prim.material = p.material;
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
            if (joint == jointOfNode.end()) continue;
            const tinygltf::AnimationSampler& sampler = source.samplers.at(static_cast<std::size_t>(c.sampler));
            ClipChannel channel;
            channel.joint = joint->second;
            const int width = c.target_path == "rotation" ? 4 : 3;
            if (c.target_path == "translation")
                channel.path = ClipChannel::Path::translation;
            else if (c.target_path == "rotation")
                channel.path = ClipChannel::Path::rotation;
            else if (c.target_path == "scale")
                channel.path = ClipChannel::Path::scale;
            else
                continue;
            channel.times = ReadFloats(m, sampler.input, path, 1);
            channel.values = ReadFloats(m, sampler.output, path, width);
            if (channel.values.size() != channel.times.size() * static_cast<std::size_t>(width)) {
                Refuse(path, "clip " + clip.name + " has a channel whose keys and values differ in number");
            }
            for (std::size_t i = 0; i < channel.times.size(); ++i) {
                float* v = &channel.values[i * static_cast<std::size_t>(width)];
                if (channel.path == ClipChannel::Path::translation) v[0] = -v[0];
                if (channel.path == ClipChannel::Path::rotation) {
                    v[1] = -v[1];
                    v[2] = -v[2];
                }
            }
            if (!channel.times.empty()) clip.duration = std::max(clip.duration, channel.times.back());
            clip.channels.push_back(std::move(channel));
        }
        out.clips.push_back(std::move(clip));
    }
    out.extras = ToJson(m.extras);
    return out;
}

std::shared_ptr<const ModelData> SharedModel(const std::string& path) {
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<const ModelData>> loaded;
    const std::lock_guard lock(guard);
    if (const auto it = loaded.find(path); it != loaded.end()) return it->second;
    auto model = std::make_shared<const ModelData>(LoadModel(path));
    loaded.emplace(path, model);
    return model;
}

}  // namespace host::resources
