/*
 * Checks the codec that turns graphs of class objects into a binary record stream and back. A rich
 * graph must survive encoding and decoding, and since table positions may change on the way,
 * Describe turns both graphs into text that does not depend on them. Bytes writes streams record
 * by record, so the decoding tests can use forms the encoder need not produce, including broken
 * ones. Those must end in a FormatError that names the reason and an offset within the stream. The
 * last tests hold the decoder to its limits on nesting and memory.
 */
#include "host/storage/Nrbf.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace host::storage::nrbf;

const std::string kLibrary = "Touchline, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Hand-built streams, record by record.
class Bytes {
public:
    Bytes& U8(std::uint8_t b) {
        data_.push_back(static_cast<std::byte>(b));
        return *this;
    }
    // Least significant byte first: 1 becomes 01 00 00 00. The value goes through an unsigned type
    // so that shifting a negative one is well defined; -1 becomes four FF bytes.
    Bytes& I32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(u >> (8 * i)));
        return *this;
    }
    // The length comes first, seven bits per byte with the lowest group first, and the high bit
    // says that another byte follows. A length of 300 becomes AC 02. The loop tests its condition
    // at the end so that an empty string still writes its single zero byte.
    Bytes& Str(const std::string& s) {
        auto n = static_cast<std::uint32_t>(s.size());
        do {
            U8(static_cast<std::uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
            n >>= 7;
        } while (n != 0);
        for (char c : s) U8(static_cast<std::uint8_t>(c));
        return *this;
    }
    // Record type 0, then the root's id, a header id of -1 and the version as major 1 and minor 0.
    // The root id must match an object later in the stream.
    Bytes& Header(std::int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    Bytes& Library(std::int32_t id = 2) { return U8(12).I32(id).Str(kLibrary); }
    // ClassWithMembersAndTypes of class `name` with one Int32 member "n" = value.
    Bytes& IntClass(std::int32_t id, const std::string& name, std::int32_t value, std::int32_t library = 2) {
        // In order: record type 5, object id, class name, member count, member name, 0 for a
        // primitive member, 8 for Int32, library id and finally the value. The types stand before
        // the library, and the values come last.
        return U8(5).I32(id).Str(name).I32(1).Str("n").U8(0).U8(8).I32(library).I32(value);
    }
    Bytes& End() { return U8(11); }
    std::vector<std::byte> Get() const { return data_; }

private:
    std::vector<std::byte> data_;
};

// A canonical text of the graph reachable from the root: objects are numbered in the order they
// are first reached, so two graphs compare equal whatever their table order.
std::string Describe(const Graph& graph) {
    std::map<std::size_t, int> number;
    std::string out;
    std::vector<std::size_t> todo = {graph.root};
    number[graph.root] = 0;
    // The list grows while it is walked, so it is indexed afresh each time; an iterator could be
    // invalidated by push_back.
    for (std::size_t i = 0; i < todo.size(); ++i) {
        const ClassObject& object = graph.objects[todo[i]];
        out += "#" + std::to_string(i) + " " + object.name + " [" + object.library + "]" +
               (object.valueType ? " value" : "") + " {";
        for (const Member& m : object.members) {
            out += " " + m.name + "=";
            if (const auto* ref = std::get_if<ObjectRef>(&m.value)) {
                auto [it, added] = number.emplace(ref->index, static_cast<int>(todo.size()));
                if (added) todo.push_back(ref->index);
                out += "#" + std::to_string(it->second);
            } else {
                // The index of the variant's alternative is written too, so a 1 read back as
                // another integer type does not pass as equal.
                out += "v" + std::to_string(m.value.index()) + ":" +
                       std::visit(
                           [](const auto& v) -> std::string {
                               using T = std::decay_t<decltype(v)>;
                               // The choice is made at compile time because std::to_string does
                               // not compile for the struct types. References were handled above
                               // and appear here only because the visitor must accept every
                               // alternative.
                               if constexpr (std::is_same_v<T, std::string>)
                                   return v;
                               else if constexpr (std::is_same_v<T, Decimal>)
                                   return v.text;
                               else if constexpr (std::is_same_v<T, Char>)
                                   return std::to_string(v.code);
                               else if constexpr (std::is_same_v<T, TimeSpan>)
                                   return std::to_string(v.ticks);
                               else if constexpr (std::is_same_v<T, DateTime>)
                                   return std::to_string(v.raw);
                               else if constexpr (std::is_same_v<T, Null> || std::is_same_v<T, ObjectRef>)
                                   return "";
                               else
                                   return std::to_string(v);
                           },
                           m.value);
            }
        }
        out += " }\n";
    }
    return out;
}

Graph RichGraph() {
    Graph g;
    // Added without members, since they refer to objects that do not exist yet; they are filled in
    // below by index.
    g.root = g.Add({"Managers.Roster", kLibrary, {}, false}).index;
    const ObjectRef level = g.Add({"Others.Enums+Difficulty", kLibrary, {{"value__", std::int32_t{2}}}, true});
    // The same class as level but a separate object, so that the encoder has a second one for
    // which it can reuse the class description.
    const ObjectRef level2 = g.Add({"Others.Enums+Difficulty", kLibrary, {{"value__", std::int32_t{0}}}, true});
    const ObjectRef shared = g.Add({"Managers.Settings", kLibrary, {{"music", true}, {"volume", 0.25f}}, false});
    const ObjectRef system = g.Add({"System.Version", "", {{"_Major", std::int32_t{4}}}, false});
    const ObjectRef inner = g.Add({"Managers.Roster", kLibrary, {}, false});
    // Refers back to the root, which closes a cycle, and to shared, which the root also refers to
    // twice.
    g.objects[inner.index].members = {{"back", ObjectRef{g.root}}, {"first", shared}};
    // The numbers are chosen to expose a wrong width or sign: 200 does not fit a signed byte,
    // 4000000000 exceeds a signed 32-bit integer and 18000000000000000000 a signed 64-bit one. The
    // second character lies beyond 16 bits, the date has bit 62 set above its ticks, and the text
    // holds a two-byte UTF-8 character. An empty string and a null stand side by side because they
    // must stay different.
    g.objects[g.root].members = {
        {"flag", true},
        {"byte", std::uint8_t{200}},
        {"sbyte", std::int8_t{-100}},
        {"i16", std::int16_t{-30000}},
        {"u16", std::uint16_t{60000}},
        {"i32", std::int32_t{-123456789}},
        {"u32", std::uint32_t{4000000000u}},
        {"i64", std::int64_t{-5000000000LL}},
        {"u64", std::uint64_t{18000000000000000000ULL}},
        {"single", 0.1f},
        {"double", 0.1},
        {"char", Char{0x20AC}},
        {"astral", Char{0x1F600}},
        {"decimal", Decimal{"12.5"}},
        {"span", TimeSpan{900000000}},
        {"when", DateTime{(1ULL << 62) | 638515008000000000ULL}},
        {"text", std::string("Caf\xC3\xA9 league")},
        {"empty", std::string()},
        {"nothing", Null{}},
        {"level", level},
        {"level2", level2},
        {"first", shared},
        {"again", shared},
        {"system", system},
        {"next", inner},
    };
    return g;
}

TEST(NrbfCodec, RoundTripKeepsPrimitivesStringsNullsValueTypesAndSharedOrCyclicReferences) {
    const Graph original = RichGraph();
    const Graph decoded = Decode(Encode(original));
    EXPECT_EQ(Describe(decoded), Describe(original));

    // The two references to one object still meet in one object, and the cycle closes on the root.
    const ClassObject& root = decoded.Root();
    // Compares positions within the decoded graph only; they need not equal those of the original.
    EXPECT_EQ(std::get<ObjectRef>(*root.Find("first")), std::get<ObjectRef>(*root.Find("again")));
    const ClassObject* inner = decoded.Resolve(*root.Find("next"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(std::get<ObjectRef>(*inner->Find("back")).index, decoded.root);
}

TEST(NrbfCodec, RepeatedClassesShareMetadataAndValueTypesGetIdsNothingCanReferTo) {
    const std::vector<std::byte> bytes = Encode(RichGraph());
    // Built with an explicit length, because the stream contains zero bytes that would end a C
    // string.
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const auto count = [&](const std::string& needle) {
        int n = 0;
        for (auto pos = text.find(needle); pos != std::string::npos; pos = text.find(needle, pos + 1)) ++n;
        return n;
    };
    // A class's members are described once; later objects of the class refer back to them.
    EXPECT_EQ(count("\x07value__"), 1) << "the second Difficulty must reuse the first one's members";
    EXPECT_EQ(count(kLibrary), 1) << "a library is declared once";
    EXPECT_EQ(count("\x06_Major"), 1);
}

TEST(NrbfCodec, EncodeRefusesGraphsItCannotWrite) {
    Graph dangling;
    // The graph has one object, so a reference to position 7 points outside the table.
    dangling.root = dangling.Add({"A", kLibrary, {{"x", ObjectRef{7}}}, false}).index;
    EXPECT_THROW(Encode(dangling), std::invalid_argument);

    Graph selfContaining;
    selfContaining.root = selfContaining.Add({"A", kLibrary, {}, false}).index;
    const ObjectRef v = selfContaining.Add({"V", kLibrary, {}, true});
    // A value type is written inside its holder, so one that contains itself would have no end.
    // The cycle through the root in RichGraph is fine because ordinary classes are written as
    // references.
    selfContaining.objects[v.index].members = {{"self", v}};
    selfContaining.objects[selfContaining.root].members = {{"v", v}};
    EXPECT_THROW(Encode(selfContaining), std::invalid_argument);

    Graph noRoot;
    EXPECT_THROW(Encode(noRoot), std::invalid_argument);
}

TEST(NrbfCodec, DecodeReadsRecordsWithoutMemberTypesLibrariesBeforeMembersAndStopsAtTheEnd) {
    // ClassWithMembers (no types: every value is a record), a library declared just before the
    // member that uses it, a boxed primitive, a back reference to a string, and bytes after the end.
    const std::vector<std::byte> bytes = Bytes()
                                             .Header()
                                             .Library(2)
                                             .U8(3)
                                             .I32(1)
                                             .Str("Outer")
                                             .I32(3)
                                             .Str("a")
                                             .Str("b")
                                             .Str("c")
                                             .I32(2)
                                             .Library(3)
                                             .IntClass(-4, "Inner", 9, 3)
                                             .U8(6)
                                             .I32(5)
                                             .Str("hello")
                                             .U8(9)
                                             .I32(5)
                                             .End()
                                             .U8(0xEE)
                                             .U8(0xEE)
                                             .Get();
    // Declared outside the macro, which wraps its statement in a block of its own; the graph is
    // needed afterwards.
    Graph g;
    ASSERT_NO_THROW(g = Decode(bytes));
    const ClassObject& outer = g.Root();
    EXPECT_EQ(outer.name, "Outer");
    const ClassObject* inner = g.Resolve(*outer.Find("a"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->name, "Inner");
    EXPECT_EQ(inner->library, kLibrary);
    // The negative id -4 marks the object as a value type. Its class names library 3, which was
    // declared only just before it, inside the outer object's values.
    EXPECT_TRUE(inner->valueType);
    EXPECT_EQ(*inner->Get<std::int32_t>("n"), 9);
    EXPECT_EQ(*outer.Get<std::string>("b"), "hello");
    // Stored as a reference to string id 5, so it must come out equal to "b" although its text
    // stands in the stream once.
    EXPECT_EQ(*outer.Get<std::string>("c"), "hello");
}

struct Malformed {
    const char* name;
    std::vector<std::byte> bytes;
    const char* reason;  // a phrase the error must contain
};

std::vector<Malformed> MalformedStreams() {
    // Takes the builder by value and returns a copy, so the result does not refer to the lambda's
    // own parameter. Despite its name it writes only the header and the library; each row adds its
    // own root.
    const auto withRoot = [](Bytes b) { return b.Header().Library(); };
    // Most rows break one rule in an otherwise plausible stream. The length bytes FF FF FF FF 07
    // give 28 set bits plus 7 << 28, or 2147483647, the greatest length allowed, so that row fails
    // for lack of data; ending in 0F they pass 2^31. Counts and lengths must be compared with what
    // is left before memory is reserved for them. In the last row C3 opens a two-byte character
    // that 28 cannot complete.
    return {
        {"empty", {}, "ends early"},
        {"no header", Bytes().Library().End().Get(), "no header"},
        {"other version", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().Get(), "version 2.0"},
        {"header only", Bytes().Header().Get(), "ends early"},
        {"no message end", withRoot({}).IntClass(1, "A", 1).Get(), "ends early"},
        {"string longer than the stream", withRoot({}).U8(5).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).Get(),
         "2147483647 bytes"},
        {"string length beyond 2^31", withRoot({}).U8(5).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x0F).Get(),
         "beyond 2^31"},
        {"string length of six bytes",
         withRoot({}).U8(5).I32(1).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x00).Get(), "beyond 2^31"},
        {"negative member count", withRoot({}).U8(5).I32(1).Str("A").I32(-1).End().Get(), "negative member count"},
        {"member count beyond the stream", withRoot({}).U8(5).I32(1).Str("A").I32(0x7FFFFFFF).End().Get(),
         "member count of 2147483647"},
        {"unknown member type", withRoot({}).U8(5).I32(1).Str("A").I32(1).Str("x").U8(9).End().Get(),
         "unknown member type 9"},
        {"primitive type null", withRoot({}).U8(5).I32(1).Str("A").I32(1).Str("x").U8(0).U8(17).End().Get(),
         "not a value type"},
        {"primitive type 4", withRoot({}).U8(5).I32(1).Str("A").I32(1).Str("x").U8(0).U8(4).End().Get(),
         "not a value type"},
        {"undeclared library", Bytes().Header().IntClass(1, "A", 1, 9).End().Get(), "library 9"},
        {"metadata of an unknown object", withRoot({}).U8(1).I32(1).I32(42).End().Get(), "not defined before it"},
        {"object id used twice", withRoot({}).IntClass(1, "A", 1).IntClass(1, "A", 2).End().Get(), "used twice"},
        {"library id used twice", withRoot({}).Library().IntClass(1, "A", 1).End().Get(), "library id 2 used twice"},
        {"object id 0", withRoot({}).IntClass(0, "A", 1).End().Get(), "object id 0"},
        {"reference to nothing",
         withRoot({}).U8(5).I32(1).Str("A").I32(1).Str("x").U8(2).I32(2).U8(9).I32(77).End().Get(),
         "reference to object 77"},
        {"root not in the stream", withRoot({}).IntClass(3, "A", 1).End().Get(), "root object 1 is not"},
        {"root is a string", Bytes().Header().U8(6).I32(1).Str("text").End().Get(), "root object is a string"},
        {"array", withRoot({}).U8(15).I32(1).I32(1).U8(8).I32(5).End().Get(), "arrays are not supported"},
        {"run of nulls in a class",
         withRoot({}).U8(5).I32(1).Str("A").I32(2).Str("x").Str("y").U8(2).U8(2).I32(2).U8(13).U8(2).End().Get(),
         "run of nulls"},
        {"remoting message", Bytes().Header().U8(21).End().Get(), "remoting"},
        {"unknown record", Bytes().Header().U8(0x33).End().Get(), "unknown record type 51"},
        {"second header", Bytes().Header().Header().End().Get(), "second header"},
        {"char that is not UTF-8",
         withRoot({}).U8(5).I32(1).Str("A").I32(1).Str("c").U8(0).U8(3).I32(2).U8(0xC3).U8(0x28).End().Get(), "UTF-8"},
    };
}

TEST(NrbfCodec, MalformedStreamsFailWithTheirReason) {
    for (const Malformed& c : MalformedStreams()) {
        // Adds the row's name to each failure, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        try {
            Decode(c.bytes);
            ADD_FAILURE() << "decoded without complaint";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            // May equal the size, as when the stream ends early and the fault lies just past the
            // last byte.
            EXPECT_LE(e.Offset(), c.bytes.size());
        }
    }
}

// Records nested inline, each holding the next: class "N" with one member of class N.
std::vector<std::byte> Nested(int depth) {
    Bytes b;
    b.Header().Library();
    for (int i = 0; i < depth; ++i) {
        // Each level repeats the full class description: one member "n" of kind 4, a class,
        // followed by that class's name and library, then the library of the outer class. The
        // value comes next, which is the following level's record. Ids run from 1 to depth, so
        // none is used twice.
        b.U8(5).I32(i + 1).Str("N").I32(1).Str("n").U8(4).Str("N").I32(2).I32(2);
    }
    b.U8(10);  // the innermost holds null
    return b.End().Get();
}

// A depth of exactly 32 passes by default. The 200000-deep stream must end in a FormatError, where
// plain recursion would run out of stack and end the whole test program.
TEST(NrbfCodec, InlineNestingIsBoundedInsteadOfRecursedWithoutEnd) {
    EXPECT_NO_THROW(Decode(Nested(32)));
    try {
        Decode(Nested(200000));
        ADD_FAILURE() << "a 200000-deep stream decoded";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than 32"), std::string::npos) << e.what();
    }
    // A caller may allow more, within what the stack holds (a sanitized build's frames are large).
    DecodeLimits deep;
    deep.maxDepth = 256;
    EXPECT_NO_THROW(Decode(Nested(256), deep));
}

TEST(NrbfCodec, ResultMemoryIsBoundedByTheInputSize) {
    // One class with a 60 KB member name, then thousands of 10-byte records reusing it: each would
    // copy the name, a thousandfold blow-up of the input.
    Bytes b;
    b.Header().Library();
    // The member is a primitive of type 1, a Boolean, so each later object needs only one byte for
    // its value.
    b.U8(5).I32(1).Str("A").I32(1).Str(std::string(60000, 'm')).U8(0).U8(1).I32(2).U8(1);
    // Each record is type 1, a new id, the id of the object whose description it reuses, and the
    // value: 1 + 4 + 4 + 1 = 10 bytes. The input stays near 260 KB, while 20000 copies of a
    // 60000-byte name would take 1.2 GB.
    for (int i = 0; i < 20000; ++i) b.U8(1).I32(i + 2).I32(1).U8(1);
    const std::vector<std::byte> bytes = b.End().Get();
    try {
        Decode(bytes);
        ADD_FAILURE() << "decoded " << bytes.size() << " bytes into gigabytes";
    } catch (const FormatError& e) {
        // Searching for the word shows that the memory limit stopped the decoding and not some
        // other fault in the stream.
        EXPECT_NE(std::string(e.what()).find("memory"), std::string::npos) << e.what();
    }
}

}  // namespace
