/*
 * Builds a message's bytes by appending to one vector. Each writer returns the object itself, so
 * calls chain in wire order; numbers go out low byte first, and a text follows its 16-bit length.
 */
#pragma once
// Bytes of a message written out by hand in a test, field by field, as the server would send them.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataBuffer.h"

namespace net_wire_test {

struct WireBytes {
    std::vector<uint8_t> bytes;
    WireBytes& u8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    WireBytes& u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    WireBytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    WireBytes& f32(float v) {
        uint32_t bits = 0;
        static_assert(sizeof bits == sizeof v);
        // The bits are copied, not converted: 1.5f goes out as 0x3FC00000, where a cast would give
        // 1.
        __builtin_memcpy(&bits, &v, sizeof v);
        return u32(bits);
    }
    WireBytes& str(const std::string& s) {
        u16(static_cast<uint16_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    WireBytes& raw(const std::vector<uint8_t>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    DataBuffer buffer() const { return DataBuffer(bytes.data(), static_cast<unsigned>(bytes.size())); }
};

inline std::vector<uint8_t> bytesOf(const DataBuffer& buffer) { return {buffer.data, buffer.data + buffer.length}; }

}  // namespace net_wire_test
