/*
 * Converts between a Graph of class objects and a byte stream in the .NET binary serialization
 * format (NRBF). Encode hands the graph to a Writer, which walks it from the root and emits
 * records; Decode hands the bytes to a Reader, which rebuilds the graph record by record and then
 * links references. Both sides work with the same three notions: object identifiers, libraries
 * declared before use, and class metadata that later records reuse by identifier. Objects refer to
 * each other by index into Graph::objects, so the vector may grow while pieces of the graph are
 * being built. Input is checked as it is read against the bytes left, a memory budget and a depth
 * limit; arrays and remoting records are refused.
 */
#include "host/storage/Nrbf.h"

#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

namespace host::storage::nrbf {
namespace {

// std::bit_cast, which the browser build's standard library lacks.
template <class To, class From>
To BitCast(const From& from) {
    // The sizes must match because memcpy fills `to` completely from `from`; a mismatch stops the
    // build. Copying bytes avoids the undefined behaviour of reading a float through an integer
    // pointer.
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// These numbers are the record type bytes in the stream, so they are fixed by the format and must
// not be renumbered. Some are listed only so that Unexpected can name what it refuses.
enum RecordType : std::uint8_t {
    kSerializedStreamHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
    kMethodCall = 21,
    kMethodReturn = 22,
};

// How a class record declares each member. The value decides two things: what extra type
// information follows in the metadata, and whether the member's value is bare bytes (kPrimitive)
// or a record with its own type byte (the others).
enum BinaryType : std::uint8_t {
    kPrimitive = 0,
    kString = 1,
    kObject = 2,
    kSystemClass = 3,
    kClass = 4,
    kObjectArray = 5,
    kStringArray = 6,
    kPrimitiveArray = 7,
};

// The format's codes for primitive types. 4 is left out of the range, and 0 is no code at all,
// which lets PrimitiveTypeOf and MemberType use 0 for "not a primitive".
enum PrimitiveType : std::uint8_t {
    kBoolean = 1,
    kByte = 2,
    kChar = 3,
    kDecimal = 5,
    kDouble = 6,
    kInt16 = 7,
    kInt32 = 8,
    kInt64 = 9,
    kSByte = 10,
    kSingle = 11,
    kTimeSpan = 12,
    kDateTime = 13,
    kUInt16 = 14,
    kUInt32 = 15,
    kUInt64 = 16,
};

// A code passes when it lies between 1 and 16 and is not the gap at 4, so each accepted code has a
// case in Reader::ReadPrimitive.
bool IsValuePrimitive(std::uint8_t type) { return type >= kBoolean && type <= kUInt64 && type != 4; }

// The primitive type of a value alternative, or 0 for the alternatives that are records.
std::uint8_t PrimitiveTypeOf(const Value& value) {
    // One overload per alternative, so the C++ type alone picks the code. A zero result sends
    // Metadata and BinaryTypeOf on to tell strings, references and nulls apart.
    struct Visitor {
        std::uint8_t operator()(const Null&) const { return 0; }
        std::uint8_t operator()(bool) const { return kBoolean; }
        std::uint8_t operator()(std::uint8_t) const { return kByte; }
        std::uint8_t operator()(std::int8_t) const { return kSByte; }
        std::uint8_t operator()(std::int16_t) const { return kInt16; }
        std::uint8_t operator()(std::uint16_t) const { return kUInt16; }
        std::uint8_t operator()(std::int32_t) const { return kInt32; }
        std::uint8_t operator()(std::uint32_t) const { return kUInt32; }
        std::uint8_t operator()(std::int64_t) const { return kInt64; }
        std::uint8_t operator()(std::uint64_t) const { return kUInt64; }
        std::uint8_t operator()(float) const { return kSingle; }
        std::uint8_t operator()(double) const { return kDouble; }
        std::uint8_t operator()(const Char&) const { return kChar; }
        std::uint8_t operator()(const Decimal&) const { return kDecimal; }
        std::uint8_t operator()(const TimeSpan&) const { return kTimeSpan; }
        std::uint8_t operator()(const DateTime&) const { return kDateTime; }
        std::uint8_t operator()(const std::string&) const { return 0; }
        std::uint8_t operator()(const ObjectRef&) const { return 0; }
    };
    return std::visit(Visitor{}, value);
}

// ---------------------------------------------------------------------------------------------
// Writing

class Writer {
public:
    // Keeps a reference to the graph, so the graph must outlive the writer. The identifier table
    // starts with 0 for each object, meaning that none has been assigned.
    explicit Writer(const Graph& graph) : graph_(graph), ids_(graph.objects.size(), 0) {}

    // Good for a single call: the counter, the tables and the moved-out buffer are not reset.
    // Reference-type objects are written from a queue instead of by recursion, so a long chain of
    // references does not deepen the call stack. The 17-byte header has to carry the root's
    // identifier, which is why that is assigned first and comes out as 1.
    std::vector<std::byte> Run() {
        CheckReferences();
        const std::int32_t rootId = NextId();
        ids_[graph_.root] = rootId;
        Byte(kSerializedStreamHeader);
        Int32(rootId);
        Int32(-1);  // header id: no header objects
        Int32(1);   // major version
        Int32(0);   // minor version
        pending_.push_back(graph_.root);
        while (!pending_.empty()) {
            const std::size_t index = pending_.front();
            pending_.pop_front();
            WriteObject(index, ids_[index], 0);
        }
        Byte(kMessageEnd);
        return std::move(out_);
    }

private:
    // Limit on how deep value-type objects may sit inside one another. They are written inline by
    // recursion, so one that contains itself would otherwise recurse without end.
    static constexpr int kMaxValueTypeDepth = 64;

    // Runs before anything is written, since later code indexes graph_.objects with these
    // references without checking them again. An empty graph fails at the first test, because a
    // root index of 0 is not below a size of 0.
    void CheckReferences() const {
        if (graph_.root >= graph_.objects.size()) throw std::invalid_argument("the graph has no root object");
        for (const ClassObject& object : graph_.objects) {
            for (const Member& member : object.members) {
                if (const auto* ref = std::get_if<ObjectRef>(&member.value);
                    ref && ref->index >= graph_.objects.size()) {
                    throw std::invalid_argument("member " + object.name + "." + member.name +
                                                " refers to an object the graph does not have");
                }
            }
        }
    }

    // One counter serves objects, strings and libraries, so no two of them share a number. The
    // first result is 1, which keeps 0 free as the "not yet" mark in ids_. Stopping at the largest
    // 32-bit value also means a result can be negated without overflow.
    std::int32_t NextId() {
        if (counter_ == std::numeric_limits<std::int32_t>::max()) throw std::invalid_argument("too many objects");
        return ++counter_;
    }

    void Byte(std::uint8_t b) { out_.push_back(static_cast<std::byte>(b)); }
    // Emits the lowest byte first whatever the byte order of the machine: the 32-bit value
    // 0x01020304 becomes 04 03 02 01. Working on the unsigned type keeps the shifts free of sign
    // bits for negative values.
    template <class T>
    void Little(T value) {
        using U = std::make_unsigned_t<T>;
        auto bits = static_cast<U>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            Byte(static_cast<std::uint8_t>(bits & 0xFF));
            bits = static_cast<U>(bits >> 8);
        }
    }
    void Int32(std::int32_t value) { Little(value); }
    void String(std::string_view text) { StringTo(out_, text); }

    // Writes the length in 7-bit groups, lowest first, with the top bit set while more groups
    // follow, then the bytes as they are. A length of 300 gives AC 02: the low seven bits are 2C,
    // plus 80 for "more", then 300 >> 7 = 2. The loop tests at its end so that an empty string
    // still gets its single 00 byte. The length counts bytes, not characters.
    static void StringTo(std::vector<std::byte>& out, std::string_view text) {
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw std::invalid_argument("a string is too long for the format");
        }
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            std::uint8_t b = length & 0x7F;
            length >>= 7;
            if (length != 0) b |= 0x80;
            out.push_back(static_cast<std::byte>(b));
        } while (length != 0);
        for (char c : text) out.push_back(static_cast<std::byte>(c));
    }
    static void Int32To(std::vector<std::byte>& out, std::int32_t value) {
        auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::byte>(bits & 0xFF));
            bits >>= 8;
        }
    }

    // Returns the library's identifier and, on first use, also emits its declaration at the
    // current end of the output. Call it only between records: a declaration emitted halfway
    // through a class record would corrupt that record.
    std::int32_t LibraryId(const std::string& library) {
        const auto it = libraries_.find(library);
        if (it != libraries_.end()) return it->second;
        const std::int32_t id = NextId();
        libraries_.emplace(library, id);
        Byte(kBinaryLibrary);
        Int32(id);
        String(library);
        return id;
    }

    // Everything of a class record after its object id: name, members, their types, library. Two
    // objects with the same bytes here share metadata through ClassWithId.
    std::vector<std::byte> Metadata(const ClassObject& object) {
        // Built in a separate buffer so that WriteObject can compare it with earlier metadata
        // before deciding what to emit. A class "P" without a library and with one Int32 member
        // "X" gives 01 50, 01 00 00 00, 01 58, 00, 08: name, member count, member name, member
        // kind, primitive code.
        std::vector<std::byte> m;
        StringTo(m, object.name);
        if (object.members.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw std::invalid_argument("too many members");
        }
        Int32To(m, static_cast<std::int32_t>(object.members.size()));
        for (const Member& member : object.members) StringTo(m, member.name);
        for (const Member& member : object.members) m.push_back(static_cast<std::byte>(BinaryTypeOf(member.value)));
        // The extra type information forms a second run after all the member kinds, in member
        // order. Strings and nulls add nothing here. References add the target's class name and,
        // if it has one, its library.
        for (const Member& member : object.members) {
            if (const std::uint8_t p = PrimitiveTypeOf(member.value)) {
                m.push_back(static_cast<std::byte>(p));
            } else if (const auto* ref = std::get_if<ObjectRef>(&member.value)) {
                const ClassObject& target = graph_.objects[ref->index];
                StringTo(m, target.name);
                // at() relies on WriteObject having declared the libraries of the object and of
                // its members beforehand; it throws std::out_of_range if that order is broken.
                if (!target.library.empty()) Int32To(m, libraries_.at(target.library));
            }
        }
        if (!object.library.empty()) Int32To(m, libraries_.at(object.library));
        return m;
    }

    // The kind follows from the value held now, not from a declared type. Two objects of one class
    // therefore get different metadata when one holds a string where the other holds a null, and
    // each then needs a full record.
    BinaryType BinaryTypeOf(const Value& value) const {
        if (PrimitiveTypeOf(value) != 0) return kPrimitive;
        if (std::holds_alternative<std::string>(value)) return kString;
        if (const auto* ref = std::get_if<ObjectRef>(&value)) {
            return graph_.objects[ref->index].library.empty() ? kSystemClass : kClass;
        }
        return kObject;  // a null: its declared type is not known here
    }

    // Writes one class record with its member values. `id` is positive for queued objects and
    // negative for inline values; `depth` counts the inline nesting, starting at 0 for each queued
    // object. Library declarations come first, then the metadata or a pointer to it, then the
    // values in member order.
    void WriteObject(std::size_t index, std::int32_t id, int depth) {
        if (depth > kMaxValueTypeDepth) throw std::invalid_argument("value-type objects contain themselves");
        const ClassObject& object = graph_.objects[index];
        // Libraries are declared before the first record that names them.
        if (!object.library.empty()) LibraryId(object.library);
        for (const Member& member : object.members) {
            if (const auto* ref = std::get_if<ObjectRef>(&member.value)) {
                const std::string& library = graph_.objects[ref->index].library;
                if (!library.empty()) LibraryId(library);
            }
        }

        std::vector<std::byte> metadata = Metadata(object);
        std::string key(reinterpret_cast<const char*>(metadata.data()), metadata.size());
        // The suffix records which of the two record types the metadata belongs to, so that a
        // class without a library cannot match one that ends in a library identifier even if their
        // bytes agree.
        key.push_back(object.library.empty() ? 'S' : 'C');
        // When the same metadata was written before, the record shrinks to its own identifier plus
        // that of the object that carried the metadata first. The second object of a class with
        // equal member kinds thus costs 9 bytes before its values.
        if (const auto it = metadata_.find(key); it != metadata_.end()) {
            Byte(kClassWithId);
            Int32(id);
            Int32(it->second);
        } else {
            // Entered before the members are written, so a value nested in this object can already
            // reuse the metadata. The reader registers metadata at the same point.
            metadata_.emplace(std::move(key), id);
            Byte(object.library.empty() ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes);
            Int32(id);
            out_.insert(out_.end(), metadata.begin(), metadata.end());
        }
        for (const Member& member : object.members) WriteValue(member.value, depth);
    }

    // Primitives go out as bare bytes, since the metadata has already named their type. Nulls,
    // strings and references are not described that closely and start with a record type byte.
    void WriteValue(const Value& value, int depth) {
        struct Visitor {
            Writer& w;
            int depth;
            void operator()(const Null&) const { w.Byte(kObjectNull); }
            void operator()(bool v) const { w.Byte(v ? 1 : 0); }
            void operator()(std::uint8_t v) const { w.Byte(v); }
            void operator()(std::int8_t v) const { w.Little(v); }
            void operator()(std::int16_t v) const { w.Little(v); }
            void operator()(std::uint16_t v) const { w.Little(v); }
            void operator()(std::int32_t v) const { w.Little(v); }
            void operator()(std::uint32_t v) const { w.Little(v); }
            void operator()(std::int64_t v) const { w.Little(v); }
            void operator()(std::uint64_t v) const { w.Little(v); }
            void operator()(float v) const { w.Little(BitCast<std::uint32_t>(v)); }
            void operator()(double v) const { w.Little(BitCast<std::uint64_t>(v)); }
            void operator()(const Char& v) const { w.WriteChar(v.code); }
            void operator()(const Decimal& v) const { w.String(v.text); }
            void operator()(const TimeSpan& v) const { w.Little(v.ticks); }
            void operator()(const DateTime& v) const { w.Little(v.raw); }
            void operator()(const std::string& v) const {
                // Each string gets a new identifier and its full text, even when an equal string
                // was written earlier. The identifier is not kept, so nothing written later refers
                // to it.
                w.Byte(kBinaryObjectString);
                w.Int32(w.NextId());
                w.String(v);
            }
            void operator()(const ObjectRef& ref) const {
                const ClassObject& target = w.graph_.objects[ref.index];
                if (target.valueType) {
                    // Identifiers of values are negative so that nothing can refer to them.
                    w.WriteObject(ref.index, -w.NextId(), depth + 1);
                    return;
                }
                // The first reference to an object assigns its identifier and queues it; later
                // ones only repeat the identifier. Each object is therefore queued once and
                // reference cycles come to an end. The identifier may appear in the stream well
                // before the object does.
                if (w.ids_[ref.index] == 0) {
                    w.ids_[ref.index] = w.NextId();
                    w.pending_.push_back(ref.index);
                }
                w.Byte(kMemberReference);
                w.Int32(w.ids_[ref.index]);
            }
        };
        std::visit(Visitor{*this, depth}, value);
    }

    // Writes the character as UTF-8 in one to four bytes. U+20AC takes the three-byte branch and
    // gives E2 82 AC. Surrogates and codes beyond 10FFFF are refused first because UTF-8 has no
    // form for them.
    void WriteChar(char32_t code) {
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            throw std::invalid_argument("a Char member holds no Unicode character");
        }
        if (code < 0x80) {
            Byte(static_cast<std::uint8_t>(code));
        } else if (code < 0x800) {
            Byte(static_cast<std::uint8_t>(0xC0 | (code >> 6)));
            Byte(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            Byte(static_cast<std::uint8_t>(0xE0 | (code >> 12)));
            Byte(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
            Byte(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        } else {
            Byte(static_cast<std::uint8_t>(0xF0 | (code >> 18)));
            Byte(static_cast<std::uint8_t>(0x80 | ((code >> 12) & 0x3F)));
            Byte(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
            Byte(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        }
    }

    const Graph& graph_;
    std::vector<std::byte> out_;
    std::int32_t counter_ = 0;
    std::vector<std::int32_t> ids_;  // stream identifiers of reference-type objects; 0 = not yet
    // Indexes of objects that have an identifier but are still to be written, in order of first
    // reference.
    std::deque<std::size_t> pending_;
    std::map<std::string, std::int32_t> libraries_;
    // Metadata bytes plus suffix, mapped to the identifier of the object whose record carried them
    // first.
    std::map<std::string, std::int32_t> metadata_;
};

// ---------------------------------------------------------------------------------------------
// Reading

struct MemberType {
    // The default applies to class records that carry no member types: such members are read as
    // records with a type byte of their own.
    std::uint8_t binaryType = kObject;
    std::uint8_t primitive = 0;  // for kPrimitive
};

// The shared description of a class. memberNames and memberTypes have equal lengths and run in
// parallel. It is held by shared_ptr to const, so objects that reuse it neither copy nor change
// it.
struct ClassMetadata {
    std::string name;
    std::string library;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
};

// Reads one stream, once. A failed check throws FormatError out of Run, so a partly built graph is
// not returned.
class Reader {
public:
    // Sets the memory budget in proportion to the input, with 64 KiB on top so that tiny streams
    // can be read. With memoryPerInputByte at 100, a 1,000-byte input may use 100,000 + 65,536 =
    // 165,536 bytes. The division tests for overflow before multiplying, and the cap at half the
    // range leaves room for the addition.
    Reader(std::span<const std::byte> bytes, const DecodeLimits& limits) : bytes_(bytes), limits_(limits) {
        const std::size_t perByte = limits.memoryPerInputByte;
        const std::size_t cap = std::numeric_limits<std::size_t>::max() / 2;
        budget_ = (perByte != 0 && bytes.size() > cap / perByte) ? cap : bytes.size() * perByte;
        budget_ += 64 * 1024;
    }

    Graph Run() {
        if (Byte() != kSerializedStreamHeader) Fail(0, "not a serialization stream: no header record");
        const std::int32_t rootId = Int32();
        Int32();  // header id: not used by object graphs
        const std::int32_t major = Int32();
        const std::int32_t minor = Int32();
        if (major != 1 || minor != 0) {
            // Both version numbers have been read by now, so going back 8 bytes makes the error
            // point at the first of them.
            Fail(pos_ - 8, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        }
        for (;;) {
            // Remembered before the type byte is taken, so that errors name the start of the
            // record.
            const std::size_t at = pos_;
            const std::uint8_t type = Byte();
            if (type == kMessageEnd) break;
            switch (type) {
                case kBinaryLibrary:
                    ReadLibrary();
                    break;
                case kClassWithId:
                case kSystemClassWithMembers:
                case kClassWithMembers:
                case kSystemClassWithMembersAndTypes:
                case kClassWithMembersAndTypes:
                    // Depth 0 marks a record that stands on its own; ReadClass flags the objects
                    // of deeper ones as value types. The returned index is not needed because the
                    // object can be found by its identifier.
                    ReadClass(type, at, 0);
                    break;
                case kBinaryObjectString:
                    ReadString();
                    break;
                default:
                    Unexpected(type, at);
            }
        }
        // Has to wait for the end of the stream, since a reference may point to an object that
        // comes later. The root is looked up afterwards for the same reason.
        ResolveReferences();
        const auto root = objects_.find(rootId);
        if (root == objects_.end()) {
            // Offset 1 is where the header holds the root identifier, right after its type byte.
            if (strings_.count(rootId) != 0) Fail(1, "the root object is a string, not a class record");
            Fail(1, "the root object " + std::to_string(rootId) + " is not in the stream");
        }
        graph_.root = root->second;
        return std::move(graph_);
    }

private:
    // A member that holds a reference not yet resolved. It stores indexes rather than pointers
    // because both vectors may move while reading goes on; `offset` is where the member's value
    // starts, for the error message.
    struct Fixup {
        std::size_t object;
        std::size_t member;
        std::int32_t id;
        std::size_t offset;
    };

    [[noreturn]] static void Fail(std::size_t offset, const std::string& reason) { throw FormatError(offset, reason); }

    // Turns a record that has no place here into an error that says why. The default branch also
    // takes known records in the wrong spot, such as a MessageEnd where a member value is due.
    [[noreturn]] void Unexpected(std::uint8_t type, std::size_t at) const {
        switch (type) {
            case kBinaryArray:
            case kArraySinglePrimitive:
            case kArraySingleObject:
            case kArraySingleString:
                Fail(at, "arrays are not supported");
            case kObjectNullMultiple256:
            case kObjectNullMultiple:
                Fail(at, "a run of nulls outside an array");
            case kMethodCall:
            case kMethodReturn:
                Fail(at, "remoting messages are not supported");
            case kSerializedStreamHeader:
                Fail(at, "a second header record");
            default:
                Fail(at, "unknown record type " + std::to_string(type));
        }
    }

    std::size_t Remaining() const { return bytes_.size() - pos_; }

    // Compares against what is left instead of adding to pos_, so a huge `n` cannot wrap around.
    // pos_ stays at or below the input size because reads advance it only after a check like this
    // one.
    void Need(std::size_t n) const {
        if (n > Remaining()) {
            Fail(pos_, "the stream ends early: " + std::to_string(n) + " more bytes needed, " +
                           std::to_string(Remaining()) + " left");
        }
    }

    // Counts memory the graph is about to take; refuses graphs far larger than their input.
    void Charge(std::size_t n) {
        // Callers charge before they allocate, so an oversized request is refused before the
        // memory is taken.
        if (n > budget_) Fail(pos_, "the graph would take far more memory than its size accounts for");
        budget_ -= n;
    }

    std::uint8_t Byte() {
        Need(1);
        return static_cast<std::uint8_t>(bytes_[pos_++]);
    }

    // Assembles the value lowest byte first, independent of the machine's byte order, and advances
    // only once all its bytes are known to be there. The bytes 2C 01 read as a 16-bit value give
    // 0x2C + (0x01 << 8) = 300.
    template <class T>
    T Little() {
        Need(sizeof(T));
        std::make_unsigned_t<T> bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bits |= static_cast<std::make_unsigned_t<T>>(static_cast<std::uint8_t>(bytes_[pos_ + i])) << (8 * i);
        }
        pos_ += sizeof(T);
        return static_cast<T>(bits);
    }

    std::int32_t Int32() { return Little<std::int32_t>(); }

    // Zero is refused, while negative identifiers are accepted: the writer gives them to inline
    // values.
    std::int32_t ObjectId() {
        const std::size_t at = pos_;
        const std::int32_t id = Int32();
        if (id == 0) Fail(at, "object id 0");
        return id;
    }

    // A LengthPrefixedString: the length in 7-bit groups, least significant first, at most 5 bytes.
    std::string String() {
        const std::size_t at = pos_;
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t b = Byte();
            // The fifth byte holds the top bits of a 31-bit length and ends the prefix.
            if (shift == 28 && b > 0x07) Fail(at, "a string length prefix beyond 2^31 - 1");
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        // Tested before the charge and the copy, so a false length in a short stream causes no
        // large allocation.
        if (length > Remaining()) {
            Fail(at, "a string of " + std::to_string(length) + " bytes, but only " + std::to_string(Remaining()) +
                         " bytes are left");
        }
        Charge(length);
        std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return text;
    }

    std::int32_t Count(const char* what) {
        const std::size_t at = pos_;
        const std::int32_t n = Int32();
        if (n < 0) Fail(at, std::string("a negative ") + what);
        // Every member takes at least one byte further on, so a larger count cannot be honest.
        if (static_cast<std::size_t>(n) > Remaining()) {
            Fail(at, std::string("a ") + what + " of " + std::to_string(n) + ", but only " +
                         std::to_string(Remaining()) + " bytes are left");
        }
        return n;
    }

    // Only checks; the caller enters the identifier afterwards. Strings and objects share one
    // range of identifiers because a MemberReference may name either.
    void Register(std::int32_t id, std::size_t at) {
        if (objects_.count(id) != 0 || strings_.count(id) != 0)
            Fail(at, "object id " + std::to_string(id) + " used twice");
    }

    // Library identifiers have a table of their own, so they are not compared with object
    // identifiers.
    void ReadLibrary() {
        const std::size_t at = pos_;
        const std::int32_t id = Int32();
        std::string name = String();
        if (!libraries_.emplace(id, std::move(name)).second)
            Fail(at, "library id " + std::to_string(id) + " used twice");
    }

    std::string ReadString() {
        const std::size_t at = pos_;
        const std::int32_t id = ObjectId();
        Register(id, at);
        std::string text = String();
        // String() has paid for one copy. This pays for the second: one stays in strings_ for
        // later references, the other becomes the member's value.
        Charge(text.size());
        strings_.emplace(id, text);
        return text;
    }

    std::uint8_t PrimitiveCode() {
        const std::size_t at = pos_;
        const std::uint8_t p = Byte();
        if (!IsValuePrimitive(p)) Fail(at, "primitive type " + std::to_string(p) + " is not a value type");
        return p;
    }

    Value ReadPrimitive(std::uint8_t type) {
        switch (type) {
            case kBoolean:
                // Any byte other than 0 counts as true; the writer puts such a value out again as
                // 1.
                return Byte() != 0;
            case kByte:
                return Byte();
            case kSByte:
                return Little<std::int8_t>();
            case kInt16:
                return Little<std::int16_t>();
            case kUInt16:
                return Little<std::uint16_t>();
            case kInt32:
                return Little<std::int32_t>();
            case kUInt32:
                return Little<std::uint32_t>();
            case kInt64:
                return Little<std::int64_t>();
            case kUInt64:
                return Little<std::uint64_t>();
            case kSingle:
                return BitCast<float>(Little<std::uint32_t>());
            case kDouble:
                return BitCast<double>(Little<std::uint64_t>());
            case kChar:
                return ReadChar();
            case kDecimal:
                // A decimal travels as text and is kept that way, without checking that it is a
                // number.
                return Decimal{String()};
            case kTimeSpan:
                return TimeSpan{Little<std::int64_t>()};
            case kDateTime:
                return DateTime{Little<std::uint64_t>()};
            default:
                Fail(pos_, "primitive type " + std::to_string(type) + " is not a value type");
        }
    }

    // Decodes a single UTF-8 character. The lead byte tells how many bytes follow and supplies the
    // top bits; each following byte adds six. E2 82 AC gives 2, then 0x82, then 0x20AC.
    Char ReadChar() {
        const std::size_t at = pos_;
        const std::uint8_t lead = Byte();
        int extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            return Char{lead};
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            code = lead & 0x07;
        } else {
            Fail(at, "a Char that is not UTF-8");
        }
        for (int i = 0; i < extra; ++i) {
            const std::uint8_t b = Byte();
            if ((b & 0xC0) != 0x80) Fail(at, "a Char that is not UTF-8");
            code = (code << 6) | (b & 0x3F);
        }
        // Refuses characters spelled with more bytes than needed, and values past the Unicode
        // range. E0 80 80 would decode to 0, which is below 0x800; F4 90 80 80 would give
        // 0x110000.
        if (code > 0x10FFFF || (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000)) {
            Fail(at, "a Char that is not UTF-8");
        }
        return Char{code};
    }

    // Reads what follows the object identifier in a record that brings its own metadata. The
    // record type decides which parts are present: member types in the two "AndTypes" kinds, a
    // library identifier in the two kinds that are not system classes.
    std::shared_ptr<const ClassMetadata> ReadMetadata(std::uint8_t type) {
        auto m = std::make_shared<ClassMetadata>();
        m->name = String();
        const std::int32_t count = Count("member count");
        const auto n = static_cast<std::size_t>(count);
        Charge(n * (sizeof(std::string) + sizeof(MemberType)));
        m->memberNames.reserve(n);
        for (std::size_t i = 0; i < n; ++i) m->memberNames.push_back(String());
        m->memberTypes.resize(n);
        if (type == kSystemClassWithMembersAndTypes || type == kClassWithMembersAndTypes) {
            // All member kinds come first and their extra information follows as a second run,
            // hence two loops. Array kinds are accepted at this point because such a member may
            // still hold a null; an actual array record is refused when the value is read.
            for (MemberType& t : m->memberTypes) {
                const std::size_t at = pos_;
                t.binaryType = Byte();
                if (t.binaryType > kPrimitiveArray) Fail(at, "unknown member type " + std::to_string(t.binaryType));
            }
            for (MemberType& t : m->memberTypes) {
                switch (t.binaryType) {
                    case kPrimitive:
                    case kPrimitiveArray:
                        t.primitive = PrimitiveCode();
                        break;
                    case kSystemClass:
                        SkipString();
                        break;
                    case kClass:
                        SkipString();
                        Int32();  // library of the member's declared type
                        break;
                    default:
                        break;
                }
            }
        }
        if (type == kClassWithMembers || type == kClassWithMembersAndTypes) {
            const std::size_t at = pos_;
            const std::int32_t libraryId = Int32();
            // The lookup needs the declaration to have been read already, which is the order in
            // which WriteObject puts them out.
            const auto library = libraries_.find(libraryId);
            if (library == libraries_.end()) {
                Fail(at,
                     "the class refers to library " + std::to_string(libraryId) + ", which is not declared before it");
            }
            Charge(library->second.size());
            m->library = library->second;
        }
        return m;
    }

    void SkipString() {
        // Declared type names are checked like any string but not kept.
        const std::string ignored = String();
        // Gives back what String() charged, as the text is dropped when the function returns.
        budget_ += ignored.size();
    }

    // Reads a class record whose type byte (at offset `at`) has been read; returns its object.
    std::size_t ReadClass(std::uint8_t type, std::size_t at, int depth) {
        const std::int32_t id = ObjectId();
        std::shared_ptr<const ClassMetadata> metadata;
        if (type == kClassWithId) {
            const std::size_t metadataAt = pos_;
            const std::int32_t metadataId = Int32();
            const auto it = metadata_.find(metadataId);
            if (it == metadata_.end()) {
                Fail(metadataAt, "the record reuses the members of object " + std::to_string(metadataId) +
                                     ", which is not defined before it");
            }
            metadata = it->second;
        } else {
            metadata = ReadMetadata(type);
            if (!metadata_.emplace(id, metadata).second) Fail(at, "object id " + std::to_string(id) + " used twice");
        }
        // Comes after the metadata but before the members, so a record nested in this one cannot
        // take the same identifier.
        Register(id, at);

        const std::size_t index = graph_.objects.size();
        Charge(sizeof(ClassObject) + metadata->name.size() + metadata->library.size());
        // A record nested in another becomes a value-type object, the counterpart of the writer's
        // inline values. The object is appended before its members are read, so an outer object
        // has a lower index than those inside it.
        graph_.objects.push_back(ClassObject{metadata->name, metadata->library, {}, depth > 0});
        objects_.emplace(id, index);

        const std::size_t n = metadata->memberNames.size();
        // Needed even though Count checked the same number when the metadata was read: a reusing
        // record is only 9 bytes long but may claim the members of a much larger class, and fewer
        // bytes are left by now.
        if (n > Remaining()) {
            Fail(pos_, "the record has " + std::to_string(n) + " members, but only " + std::to_string(Remaining()) +
                           " bytes are left");
        }
        Charge(n * sizeof(Member));
        graph_.objects[index].members.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::string& name = metadata->memberNames[i];
            Charge(name.size());
            const std::size_t valueAt = pos_;
            std::optional<std::int32_t> reference;
            Value value = ReadMemberValue(metadata->memberTypes[i], depth, reference);
            // The vector may have grown while nested records were read: index, never a reference.
            auto& members = graph_.objects[index].members;
            members.push_back(Member{name, std::move(value)});
            // The member holds a Null until ResolveReferences replaces it.
            if (reference) fixups_.push_back(Fixup{index, members.size() - 1, *reference, valueAt});
        }
        return index;
    }

    // Returns the member's value, or sets `reference` and returns a Null as placeholder. Members
    // declared primitive have no type byte, so they must be handled before a record type is read.
    Value ReadMemberValue(const MemberType& type, int depth, std::optional<std::int32_t>& reference) {
        if (type.binaryType == kPrimitive) return ReadPrimitive(type.primitive);
        for (;;) {
            const std::size_t at = pos_;
            const std::uint8_t record = Byte();
            switch (record) {
                case kBinaryLibrary:
                    // Library declarations may stand between a member's name and its value, as the
                    // writer emits them ahead of an inline object. They yield no value, so the
                    // loop goes on to the next record.
                    ReadLibrary();
                    continue;
                case kObjectNull:
                    return Null{};
                case kMemberReference: {
                    const std::int32_t id = ObjectId();
                    reference = id;
                    return Null{};
                }
                case kBinaryObjectString:
                    return ReadString();
                case kMemberPrimitiveTyped:
                    return ReadPrimitive(PrimitiveCode());
                case kClassWithId:
                case kSystemClassWithMembers:
                case kClassWithMembers:
                case kSystemClassWithMembersAndTypes:
                case kClassWithMembersAndTypes:
                    // Bounds the recursion between this method and ReadClass. With maxDepth at 2,
                    // records at depths 1 and 2 are read and one at depth 3 is refused.
                    if (depth + 1 > limits_.maxDepth)
                        Fail(at, "records nested deeper than " + std::to_string(limits_.maxDepth));
                    return ObjectRef{ReadClass(record, at, depth + 1)};
                default:
                    Unexpected(record, at);
            }
        }
    }

    // Replaces each placeholder by an ObjectRef or, where the identifier belongs to a string, by a
    // copy of its text. The copy is charged because a reference takes 5 bytes whatever the
    // string's length: a thousand of them to a string of 1 MB would need about 1 GB.
    void ResolveReferences() {
        for (const Fixup& f : fixups_) {
            Value& value = graph_.objects[f.object].members[f.member].value;
            if (const auto it = objects_.find(f.id); it != objects_.end()) {
                value = ObjectRef{it->second};
            } else if (const auto s = strings_.find(f.id); s != strings_.end()) {
                Charge(s->second.size());
                value = s->second;
            } else {
                Fail(f.offset, "a reference to object " + std::to_string(f.id) + ", which the stream does not contain");
            }
        }
    }

    std::span<const std::byte> bytes_;
    DecodeLimits limits_;
    std::size_t pos_ = 0;
    // Bytes the graph may still take; Charge lowers it, and SkipString pays back.
    std::size_t budget_ = 0;
    Graph graph_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    // Keyed by the identifier of the object whose record carried the metadata, which is what
    // ClassWithId records refer to.
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassMetadata>> metadata_;
    std::unordered_map<std::int32_t, std::size_t> objects_;
    std::unordered_map<std::int32_t, std::string> strings_;
    std::vector<Fixup> fixups_;
};

}  // namespace

// Searches in member order, so the first of several members with the same name wins; null when
// there is none. The pointer leads into `members` and is good only until that vector changes.
const Value* ClassObject::Find(std::string_view member) const {
    for (const Member& m : members) {
        if (m.name == member) return &m.value;
    }
    return nullptr;
}

// The returned index stays valid as more objects are added, unlike a pointer or reference into
// `objects`. Nothing is checked for duplicates, so adding equal objects gives separate entries.
ObjectRef Graph::Add(ClassObject object) {
    objects.push_back(std::move(object));
    return ObjectRef{objects.size() - 1};
}

// Null both for values that are not references and for references outside the graph, so callers
// need a single test. Adding an object may invalidate the returned pointer.
const ClassObject* Graph::Resolve(const Value& value) const {
    const auto* ref = std::get_if<ObjectRef>(&value);
    return ref && ref->index < objects.size() ? &objects[ref->index] : nullptr;
}

// The message combines offset and reason for display, while both are also kept apart for callers
// that need them separately.
FormatError::FormatError(std::size_t offset, const std::string& reason)
    : std::runtime_error("not a readable object stream: at byte " + std::to_string(offset) + ": " + reason),
      offset_(offset),
      reason_(reason) {}

std::vector<std::byte> Encode(const Graph& graph) { return Writer(graph).Run(); }

Graph Decode(std::span<const std::byte> bytes, const DecodeLimits& limits) { return Reader(bytes, limits).Run(); }

}  // namespace host::storage::nrbf
