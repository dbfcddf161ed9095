#pragma once
// A growable block of bytes with one cursor, written and read in little-endian order. Every server message,
// the message envelope and the game's own binary files (the packed profile storage, the pizza history, the
// remote-configuration cache, the analytics caches) are built in one and read back from one. It knows
// nothing of what it holds: a format is a plain run of bytes, 16/32-bit integers, floats and strings
// (a 16-bit byte count, then the bytes, no terminator).
//
// A buffer is either built empty and written from the start (the cursor then always equals `length`) or
// built from loaded bytes and read from the start. Readers that run out of bytes get 0 (an empty string,
// false) and the cursor stays where it was: the formats above decide for themselves whether data is damaged.
// `data`, `length` and `position` are read and set directly by the envelope, the transport and the file
// writers.
#include <cstddef>
#include <cstdint>
#include <string>

class DataBuffer {
public:
    // An empty buffer for writing, 1024 bytes of room.
    DataBuffer();
    // A buffer for reading, holding a copy of `count` bytes; the cursor at 0.
    DataBuffer(const void* bytes, unsigned count);
    virtual ~DataBuffer();

    DataBuffer(const DataBuffer&) = delete;
    DataBuffer& operator=(const DataBuffer&) = delete;

    // Writes store at the cursor, advance it and `length`, and grow the block in steps of 1024 bytes.
    bool writeByte(uint8_t value);
    bool writeUInt16(uint16_t value);
    bool writeUInt32(uint32_t value);
    bool writeFloat(float value);
    bool writeBytes(const void* bytes, size_t count);
    // A 16-bit byte count and the bytes. A text of 65536 bytes or more cannot be counted in 16 bits: it is
    // refused (nothing written, false), so the format never carries a count that disagrees with its bytes.
    bool writeString(const std::string& text);

    uint8_t readByte();
    uint16_t readUInt16();
    uint32_t readUInt32();
    float readFloat();
    // Copies `count` bytes to `destination` and advances; false (nothing copied) when fewer remain.
    bool readBytes(void* destination, size_t count);
    // Empty when the count is 0 or its bytes are missing; in the latter case the cursor stays behind the count.
    std::string readString();

    // Makes room for `count` more bytes at the cursor in one step, for writers that know their size up front
    // (growing a large body 1024 bytes at a time would copy it over and over).
    bool reserve(size_t count) { return ensureCapacity(count); }

    // Bytes between the cursor and the end of the valid data.
    uint32_t bytesLeft() const { return position < length ? length - position : 0; }

    uint8_t* data = nullptr;
    uint32_t length = 0;
    uint32_t capacity = 0;
    uint32_t position = 0;

private:
    // Makes room for `count` more bytes at the cursor; false only when the size would pass 4 GiB.
    bool ensureCapacity(size_t count);
};
