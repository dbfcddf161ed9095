/*
 * Integers are split by shifts into bytes, low byte first, and floats travel as their 32-bit
 * pattern, so the stored order does not depend on the machine. One cursor serves both directions:
 * writes may grow the block, reads stop at length. To read back what was just written, position
 * must first be set to 0.
 */
#include "core/DataBuffer.h"

#include <cstring>

namespace databuffer_detail {
constexpr uint32_t kBlockStep = 1024;
}

DataBuffer::DataBuffer() : data(new uint8_t[databuffer_detail::kBlockStep]), capacity(databuffer_detail::kBlockStep) {}

DataBuffer::DataBuffer(const void* bytes, unsigned count) {
    if (count > 0) {
        data = new uint8_t[count];
        if (bytes) std::memcpy(data, bytes, count);
        else std::memset(data, 0, count);
    }
    length = count;
    capacity = count;
}

DataBuffer::~DataBuffer() { delete[] data; }

bool DataBuffer::ensureCapacity(size_t count) {
    uint64_t needed = uint64_t(position) + count;
    if (needed <= capacity) return true;
    // Rounds up to a whole step: 1025 needed bytes give 2048, and 2048 stay 2048.
    uint64_t rounded =
        (needed + databuffer_detail::kBlockStep - 1) / databuffer_detail::kBlockStep * databuffer_detail::kBlockStep;
    // Refusing before the allocation leaves the old block untouched and keeps the cast to a 32-bit
    // capacity exact.
    if (rounded > UINT32_MAX) return false;
    auto* block = new uint8_t[rounded];
    if (length > 0) std::memcpy(block, data, length);
    delete[] data;
    data = block;
    capacity = uint32_t(rounded);
    return true;
}

// The source must not lie inside this buffer, because growing deletes the old block before the
// copy.
bool DataBuffer::writeBytes(const void* bytes, size_t count) {
    if (count == 0) return true;
    if (!ensureCapacity(count)) return false;
    std::memcpy(data + position, bytes, count);
    position += uint32_t(count);
    // Overwriting earlier bytes keeps the length: with length 10 and position 2, four bytes end at
    // 6 and length stays 10.
    if (position > length) length = position;
    return true;
}

bool DataBuffer::writeByte(uint8_t value) { return writeBytes(&value, 1); }

bool DataBuffer::writeUInt16(uint16_t value) {
    uint8_t bytes[2] = {uint8_t(value), uint8_t(value >> 8)};
    return writeBytes(bytes, 2);
}

bool DataBuffer::writeUInt32(uint32_t value) {
    uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    return writeBytes(bytes, 4);
}

bool DataBuffer::writeFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return writeUInt32(bits);
}

bool DataBuffer::writeString(const std::string& text) {
    if (text.size() > 0xFFFF) return false;
    return writeUInt16(uint16_t(text.size())) && writeBytes(text.data(), text.size());
}

bool DataBuffer::readBytes(void* destination, size_t count) {
    if (count > bytesLeft()) return false;
    if (count > 0) std::memcpy(destination, data + position, count);
    position += uint32_t(count);
    return true;
}

uint8_t DataBuffer::readByte() {
    uint8_t value = 0;
    readBytes(&value, 1);
    return value;
}

uint16_t DataBuffer::readUInt16() {
    uint8_t bytes[2];
    if (!readBytes(bytes, 2)) return 0;
    return uint16_t(bytes[0] | (bytes[1] << 8));
}

uint32_t DataBuffer::readUInt32() {
    uint8_t bytes[4];
    if (!readBytes(bytes, 4)) return 0;
    // The widening comes before the shift because a byte of 128 or more, shifted by 24 as a signed
    // int, would not fit.
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
}

float DataBuffer::readFloat() {
    if (bytesLeft() < 4) return 0.0f;
    uint32_t bits = readUInt32();
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

std::string DataBuffer::readString() {
    uint16_t count = readUInt16();
    // A count that could not be read arrives here as 0 and also gives an empty string.
    if (count == 0 || count > bytesLeft()) return {};
    std::string text(reinterpret_cast<const char*>(data + position), count);
    position += count;
    return text;
}
