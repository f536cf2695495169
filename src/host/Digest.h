#pragma once
// A 64-bit digest of values added one by one (FNV-1a over their bytes, least significant first),
// the same on every platform: two runs that add the same values in the same order agree on it.
// Floats are taken by their bit patterns, so that a difference in the last place shows.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace host {

class Digest64 {
public:
    void Add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void Add(std::int64_t value) { Add(static_cast<std::uint64_t>(value)); }
    void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
    void Add(bool value) { Byte(value ? 1 : 0); }
    void Add(float value) {
        std::uint32_t bits = 0;  // the float's bits (std::bit_cast, which the browser build's library lacks)
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    // The length first, so that "ab" + "c" and "a" + "bc" differ.
    void Add(std::string_view text) {
        Add(static_cast<std::uint64_t>(text.size()));
        for (const char c : text) Byte(static_cast<std::uint8_t>(c));
    }

    std::uint64_t Value() const { return hash_; }

private:
    void Byte(std::uint8_t byte) {
        hash_ ^= byte;
        hash_ *= 0x100000001B3ULL;
    }

    std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

}  // namespace host
