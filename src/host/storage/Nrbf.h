#pragma once
// The .NET binary object format, MS-NRBF: the object graphs that .NET's BinaryFormatter writes,
// limited to class records (with or without member types, with metadata shared through
// ClassWithId), strings, nulls, references and boxed primitives. Arrays and remoting messages
// are refused.
//
// A graph is a table of class objects; members refer to other objects by index, so shared and
// cyclic references need no ownership. The decoder treats its input as hostile: every length and
// count is checked against the bytes that remain before anything is allocated for it, inline
// nesting is bounded, the memory of the result is bounded by the input's size, and every fault is
// a FormatError naming the offset.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace host::storage::nrbf {

struct Null {
    bool operator==(const Null&) const = default;
};
// A Char member: one UTF-16 code unit or code point, stored as UTF-8.
struct Char {
    char32_t code = 0;
    bool operator==(const Char&) const = default;
};
// A Decimal member, kept as the invariant-culture text the format stores it as.
struct Decimal {
    std::string text;
    bool operator==(const Decimal&) const = default;
};
struct TimeSpan {
    std::int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};
// A DateTime member: ticks in the low 62 bits, the kind in the top two, as stored.
struct DateTime {
    std::uint64_t raw = 0;
    bool operator==(const DateTime&) const = default;
};
// Another object of the same graph, by its index in Graph::objects.
struct ObjectRef {
    std::size_t index = 0;
    bool operator==(const ObjectRef&) const = default;
};

// A member's value. The alternative decides the member's type in the stream: the primitives
// (bool Boolean, uint8_t Byte, int8_t SByte, int16_t Int16, uint16_t UInt16, int32_t Int32,
// uint32_t UInt32, int64_t Int64, uint64_t UInt64, float Single, double Double, Char, Decimal,
// TimeSpan, DateTime), std::string a String object, ObjectRef a class object, Null a null.
using Value =
    std::variant<Null, bool, std::uint8_t, std::int8_t, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t,
                 std::int64_t, std::uint64_t, float, double, Char, Decimal, TimeSpan, DateTime, std::string, ObjectRef>;

struct Member {
    std::string name;
    Value value;
    bool operator==(const Member&) const = default;
};

struct ClassObject {
    // The full type name; a nested type is joined to its container by '+' ("Others.Enums+Difficulty").
    std::string name;
    // The full name of the library (assembly) that defines the type; empty for the system library.
    std::string library;
    std::vector<Member> members;
    // Written inline where it is used, with an identifier no record can refer to, as .NET writes
    // structs and enumeration values. A decoded object has it when it was stored inline.
    bool valueType = false;

    // The member's value, or null when there is no member of that name.
    const Value* Find(std::string_view member) const;
    // The member's value when it holds a T, else null.
    template <class T>
    const T* Get(std::string_view member) const {
        const Value* value = Find(member);
        return value ? std::get_if<T>(value) : nullptr;
    }
    bool operator==(const ClassObject&) const = default;
};

struct Graph {
    std::vector<ClassObject> objects;
    std::size_t root = 0;

    ObjectRef Add(ClassObject object);
    const ClassObject& Root() const { return objects.at(root); }
    // The object a value refers to, or null when the value is no reference.
    const ClassObject* Resolve(const Value& value) const;
    bool operator==(const Graph&) const = default;
};

class FormatError : public std::runtime_error {
public:
    FormatError(std::size_t offset, const std::string& reason);
    std::size_t Offset() const { return offset_; }
    const std::string& Reason() const { return reason_; }

private:
    std::size_t offset_;
    std::string reason_;
};

struct DecodeLimits {
    // Deepest nesting of records stored inline inside another record's members.
    int maxDepth = 32;
    // The decoded graph may take this many bytes of memory per byte of input, plus a fixed 64 KiB.
    std::size_t memoryPerInputByte = 256;
};

// The stream for `graph`, rooted at graph.root: header, libraries, the records in the order the
// .NET writer uses (value-type objects inline, other objects after the one that first refers to
// them), message end. std::invalid_argument when the graph refers to an object it does not have or
// its value-type objects contain themselves.
std::vector<std::byte> Encode(const Graph& graph);

// The graph in `bytes`; the data after the message end record is not read. FormatError when the
// bytes are not such a stream.
Graph Decode(std::span<const std::byte> bytes, const DecodeLimits& limits = {});

}  // namespace host::storage::nrbf
