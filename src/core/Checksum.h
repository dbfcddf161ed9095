#pragma once
// The game's 32-bit checksum: a table-driven reflected CRC-32 that starts at 0, has no final inversion and
// mixes the game's own constant (a setting) into every byte step. The server envelope, the packed profile
// storage and the remote-configuration cache all use it, so the constant must be the same everywhere and
// the same as the server's. A state is built afresh for every computation.
#include <cstddef>
#include <cstdint>

class DataBuffer;

struct ChecksumState {
    uint32_t table[256];
    uint32_t value = 0;
    uint32_t constant = 0;  // the per-byte mixing constant, taken from the settings by checksumInitTable
};

// Fills the table, zeroes the running value and picks up the mixing constant.
void checksumInitTable(ChecksumState& state);
// The same with the constant given: the development server checks envelopes without the game's settings.
void checksumInitTableWithConstant(ChecksumState& state, uint32_t constant);
// Runs bytes through the state; consecutive pieces give the same value as one call over the whole.
void checksumUpdate(ChecksumState& state, const uint8_t* bytes, size_t count);
// The checksum of the buffer's `length` bytes; 0 for no buffer.
uint32_t computeBufferChecksum(const DataBuffer* buffer);
// The checksum of a block of bytes in one pass.
uint32_t computeBytesChecksum(const uint8_t* bytes, size_t count);
uint32_t computeBytesChecksum(const uint8_t* bytes, size_t count, uint32_t constant);
