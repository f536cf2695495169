// glTF models as outside input: a small model made here, then damaged in each of the ways that
// once crashed the reader, ran it out of memory or let it read outside the model's folder. Every
// damage must end in one ModelError naming the file and the reason.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/resources/Model.h"
#include "support/TestFiles.h"

namespace {

using host::resources::LoadModel;
using host::resources::ModelError;
using host::resources::ReadModel;
using nlohmann::json;

// Copies the bytes as they lie in memory. glTF data is little-endian, so the files made here are
// right on a little-endian machine.
void Append(std::string& out, const void* data, std::size_t size) { out.append(static_cast<const char*>(data), size); }

std::string BigEndian32(std::uint32_t v) {
    // PNG stores its numbers with the highest byte first: 13 becomes 00 00 00 0d. The braces build
    // the string from four separate characters, so zero bytes are kept.
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The first bytes of a PNG file that says it is `w` x `h` pixels: enough for a reader to learn
// its size, nothing to decode.
std::string PngHeader(std::uint32_t w, std::uint32_t h) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The chunk's 13 bytes are 4 of width, 4 of height and the 5 at the end. Those need an
    // explicit length, because a plain literal would end at its first zero. The whole header comes
    // to 33 bytes.
    png += BigEndian32(13) + "IHDR" + BigEndian32(w) + BigEndian32(h) + std::string("\x08\x06\x00\x00\x00", 5);
    png += BigEndian32(0);  // the checksum, which a size reader does not check
    return png;
}

// A triangle with normals and indices, its buffer in a file of its own beside the model, and a
// picture in the buffer after the triangle.
struct Triangle {
    json doc;
    std::string buffer;

    Triangle() {
        const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        // The fourth index is padding that brings the 6 bytes to 8, and the accessor's count of 3
        // leaves it out. The positions take 36 bytes, so the picture starts at byte 44 and the
        // buffer holds 77 in all.
        const std::uint16_t indices[] = {0, 1, 2, 0};
        Append(buffer, positions, sizeof positions);
        Append(buffer, indices, sizeof indices);
        const std::string png = PngHeader(2, 2);
        buffer += png;
        // The damages below reach into this by index: accessor 0 holds the positions, accessor 1
        // the indices, and buffer view 2 the picture, which no image uses yet. nlohmann turns a
        // brace list of pairs that begin with a string into an object and other lists into arrays,
        // so an array of one object needs one more pair of braces.
        doc = {
            {"asset", {{"version", "2.0"}}},
            {"buffers", {{{"uri", "triangle.bin"}, {"byteLength", buffer.size()}}}},
            {"bufferViews",
             {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
              {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 8}},
              {{"buffer", 0}, {"byteOffset", 44}, {"byteLength", png.size()}}}},
            {"accessors",
             {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
              {{"bufferView", 1}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
            {"meshes", {{{"name", "Triangle"}, {"primitives", {{{"attributes", {{"POSITION", 0}}}, {"indices", 1}}}}}}},
            {"nodes", {{{"mesh", 0}}}}};
    }
};

class ModelSafety : public ::testing::Test {
protected:
    // Writes the model (and its buffer) into the scratch folder and reads it.
    host::resources::ModelData Load(const Triangle& model, const std::string& text = {}) const {
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete on disk before LoadModel opens them. A non-empty text replaces the document but
        // not the buffer.
        std::ofstream(dir / "triangle.bin", std::ios::binary) << model.buffer;
        std::ofstream(dir / "triangle.gltf", std::ios::binary) << (text.empty() ? model.doc.dump() : text);
        return LoadModel((dir / "triangle.gltf").string());
    }
    // The one line a refused model gives.
    std::string Refusal(const Triangle& model, const std::string& text = {}) const {
        try {
            (void)Load(model, text);
        } catch (const ModelError& e) {
            return e.what();
        }
        return "(read without a word)";
    }

    TestSupport::TempDirectory dir;
};

TEST_F(ModelSafety, TheUndamagedModelReads) {
    // The baseline for the tests below: as this model reads, a refusal there comes from the damage
    // done to it.
    const auto model = Load(Triangle());
    ASSERT_EQ(model.meshes.size(), 1u);
    EXPECT_EQ(model.meshes[0].primitives.at(0).VertexCount(), 3u);
    EXPECT_EQ(model.meshes[0].primitives.at(0).indices, (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST_F(ModelSafety, EachDamageIsRefusedInOneLineNamingTheFile) {
    struct Case {
        const char* name;
        std::function<void(Triangle&)> damage;
        // A part of the message to look for. Where it is just the file's name, the wording of the
        // reason is left open.
        const char* reason;
    };
    // Several numbers are chosen to wrap in 64 bits. 6148914691236517206 positions of 12 bytes
    // come to 8, which would seem to fit the view of 36. The offset 18446744073709551600 is 2^64 -
    // 16, so adding 36 gives 20. A count of 4 needs 48 bytes, which the buffer of 77 has but the
    // view has not, so only a check against the view finds it.
    const Case cases[] = {
        {"a count whose size wraps", [](Triangle& t) { t.doc["accessors"][0]["count"] = 6148914691236517206ull; },
         "holds more than a model may"},
        {"a count of 2^40 with no buffer view",
         [](Triangle& t) {
             // Without a view there are no bytes to measure the count against, so it needs a limit
             // of its own: 2^40 positions of 12 bytes would be about 13 TB.
             t.doc["accessors"][0].erase("bufferView");
             t.doc["accessors"][0]["count"] = 1ull << 40;
         },
         "holds more than a model may"},
        {"a byte offset near 2^64", [](Triangle& t) { t.doc["accessors"][0]["byteOffset"] = 18446744073709551600ull; },
         "triangle.gltf"},
        {"a view's offset near 2^64",
         [](Triangle& t) { t.doc["bufferViews"][0]["byteOffset"] = 18446744073709551600ull; }, "triangle.gltf"},
        {"an accessor past its view", [](Triangle& t) { t.doc["accessors"][0]["count"] = 4; },
         "runs past its buffer view"},
        {"a buffer view that is not there", [](Triangle& t) { t.doc["accessors"][0]["bufferView"] = 7; },
         "triangle.gltf"},
        {"joints without a skin",
         [](Triangle& t) {
             // The new accessor gets index 2, as the document starts with two, and serves for both
             // joints and weights.
             t.doc["accessors"].push_back({{"componentType", 5126}, {"count", 3}, {"type", "VEC4"}});
             t.doc["meshes"][0]["primitives"][0]["attributes"]["JOINTS_0"] = 2;
             t.doc["meshes"][0]["primitives"][0]["attributes"]["WEIGHTS_0"] = 2;
         },
         "is skinned, and the file has no skin"},
        {"a skin of a node that is not there",
         [](Triangle& t) {
             t.doc["skins"] = {{{"joints", {9}}}};
         },
         "triangle.gltf"},
        {"a clip's sampler that is not there",
         [](Triangle& t) {
             // The joint is a node that exists, so the fault left is the channel, which asks for
             // sampler 4 where the clip has just sampler 0.
             t.doc["skins"] = {{{"joints", {0}}}};
             t.doc["animations"] = json::parse(R"([{"name": "Wave", "samplers": [{"input": 1, "output": 0}],
                 "channels": [{"sampler": 4, "target": {"node": 0, "path": "translation"}}]}])");
         },
         "names a sampler it lacks"},
        {"a texture of 16384 x 16384",
         [](Triangle& t) {
             const std::string big = PngHeader(16384, 16384);
             // Both headers are 33 bytes long, so the swap leaves the buffer's length and the
             // views true, and only the stated size differs. The image, texture and material added
             // next are what make the reader look at it.
             t.buffer.replace(44, big.size(), big);
             t.doc["images"] = {{{"bufferView", 2}, {"mimeType", "image/png"}}};
             t.doc["textures"] = {{{"source", 0}}};
             t.doc["materials"] = {{{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}}};
         },
         "more than 4096 x 4096"},
        {"a buffer up and out of the folder", [](Triangle& t) { t.doc["buffers"][0]["uri"] = "../../etc/passwd"; },
         "triangle.gltf"},
        {"a buffer at an absolute path", [](Triangle& t) { t.doc["buffers"][0]["uri"] = "/etc/passwd"; },
         "triangle.gltf"},
        {"a buffer with a shell's quotes and variables",
         [](Triangle& t) { t.doc["buffers"][0]["uri"] = "'$(touch hacked)'~$HOME"; }, "triangle.gltf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that damages do not add up.
        Triangle model;
        c.damage(model);
        const std::string why = Refusal(model);
        EXPECT_NE(why.find("triangle.gltf"), std::string::npos) << why;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    }
    // Had a shell run the buffer's name, touch would have left this file in the model's folder or
    // in the working directory, so both are checked.
    EXPECT_FALSE(std::filesystem::exists(dir / "hacked"));
    EXPECT_FALSE(std::filesystem::exists("hacked"));
}

TEST_F(ModelSafety, NestingBeyondTheLimitIsRefusedBeforeTheLibrarySeesIt) {
    // Extras nested two hundred thousand deep once overflowed the library's stack.
    std::string text = Triangle().doc.dump();
    // Takes off the document's closing brace so that another key can follow, and the last piece
    // added below puts it back. The brackets balance, so the text is well-formed JSON and its
    // depth is the only thing to refuse.
    text.pop_back();
    text += ",\"extras\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    EXPECT_NE(Refusal(Triangle(), text).find("nests more than"), std::string::npos);
}

TEST_F(ModelSafety, ABufferInAFolderBelowTheModelIsRead) {
    Triangle model;
    model.doc["buffers"][0]["uri"] = "parts/triangle.bin";
    // An output stream does not create folders, so this one must exist first. Load is not used
    // here because it would also put a buffer beside the model, and the test could no longer tell
    // which one was read.
    std::filesystem::create_directories(dir / "parts");
    std::ofstream(dir / "parts" / "triangle.bin", std::ios::binary) << model.buffer;
    std::ofstream(dir / "triangle.gltf", std::ios::binary) << model.doc.dump();
    EXPECT_EQ(LoadModel((dir / "triangle.gltf").string()).meshes.size(), 1u);
}

TEST_F(ModelSafety, AFileLargerThanAModelMayBeIsNotRead) {
    {
        std::ofstream big(dir / "big.glb", std::ios::binary);
        // Written in a block of its own so that the stream is closed before the file is resized.
        big << "glTF";
    }
    // One byte over 64 * 1048576. Resizing extends the file with zeros, so no 64 MB have to be
    // written from here.
    std::filesystem::resize_file(dir / "big.glb", (64u << 20) + 1);
    try {
        (void)LoadModel((dir / "big.glb").string());
        ADD_FAILURE() << "read";
    } catch (const ModelError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than 64 MB"), std::string::npos) << e.what();
    }
}

TEST(ModelBytes, DamagedBinaryLayoutsAreRefused) {
    const auto glb = [](std::uint32_t total, std::uint32_t jsonLength, const std::string& json) {
        std::string b = "glTF";
        const std::uint32_t fields[] = {2, total, jsonLength, 0x4e4f534au};
        // The four fields follow the 4 bytes of "glTF", which makes 20 bytes before the JSON text,
        // the 20 used in size below.
        for (std::uint32_t f : fields) Append(b, &f, 4);
        return b + json;
    };
    const std::string json = R"({"asset":{"version":"2.0"}})";
    const auto size = static_cast<std::uint32_t>(20 + json.size());
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The JSON is 27 bytes, so an honest total is 47. The chunk length 0xfffffff0 plus the 20
    // bytes before it would wrap to 4 in 32 bits and seem to fit. The last case states its true
    // total, 8 more, so that only the second chunk's length is wrong. Its literal is split because
    // the B of BIN would otherwise be read as part of the hex escape, and its length is given
    // because it ends in a zero byte.
    const Case cases[] = {
        {"too short", "glTF\x02", "too short"},
        {"a length that is not the file's", glb(size + 100, static_cast<std::uint32_t>(json.size()), json),
         "another length"},
        {"a JSON chunk past the end", glb(size, 0xfffffff0u, json), "no JSON chunk"},
        {"a second chunk past the end",
         glb(size + 8, static_cast<std::uint32_t>(json.size()),
             json + std::string("\xff\xff\xff\x7f"
                                "BIN\0",
                                8)),
         "runs past its end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> bytes(c.bytes.begin(), c.bytes.end());
        try {
            (void)ReadModel("m.glb", bytes, "");
            ADD_FAILURE() << "read";
        } catch (const ModelError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // From memory a model has no folder: a buffer it names is not looked for anywhere.
    Triangle t;
    const std::string text = t.doc.dump();
    // The document is the undamaged one, which reads from disk with its buffer beside it, so the
    // missing buffer is the only reason to refuse it here.
    EXPECT_THROW((void)ReadModel("m.gltf", std::vector<unsigned char>(text.begin(), text.end()), ""), ModelError);
}

}  // namespace
