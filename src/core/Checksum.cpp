/*
 * Computes the checksum in two steps: an init function fills the 256-entry table and resets the
 * running value, then checksumUpdate folds bytes into it. The table has no default values, so the
 * init must come first. The one-shot functions do both on a local state, so calls share nothing
 * but rebuild the table each time.
 */
#include "core/Checksum.h"

#include "core/DataBuffer.h"
#include "platform/GameSettings.h"

void checksumInitTable(ChecksumState& state) {
    checksumInitTableWithConstant(state, platform::GameSettings::getInstance().checksumConstant());
}

void checksumInitTableWithConstant(ChecksumState& state, uint32_t constant) {
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t entry = i;
        for (int bit = 0; bit < 8; ++bit) entry = (entry & 1) ? (entry >> 1) ^ 0xEDB88320u : entry >> 1;
        state.table[i] = entry;
    }
    state.value = 0;
    state.constant = constant;
}

void checksumUpdate(ChecksumState& state, const uint8_t* bytes, size_t count) {
    uint32_t value = state.value;
    const uint32_t constant = state.constant;
    // With constant 0 this is the plain CRC step. From value 0 a zero byte gives just the
    // constant, as table[0] is 0.
    for (size_t i = 0; i < count; ++i) value = (value >> 8) ^ state.table[(value ^ bytes[i]) & 0xFF] ^ constant;
    state.value = value;
}

uint32_t computeBytesChecksum(const uint8_t* bytes, size_t count) {
    ChecksumState state;
    checksumInitTable(state);
    checksumUpdate(state, bytes, count);
    return state.value;
}

uint32_t computeBytesChecksum(const uint8_t* bytes, size_t count, uint32_t constant) {
    ChecksumState state;
    checksumInitTableWithConstant(state, constant);
    checksumUpdate(state, bytes, count);
    return state.value;
}

uint32_t computeBufferChecksum(const DataBuffer* buffer) {
    // An empty buffer also gives 0, since no byte step runs.
    if (!buffer) return 0;
    return computeBytesChecksum(buffer->data, buffer->length);
}
