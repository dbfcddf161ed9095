#pragma once
// Deflate (zlib stream) of memory blocks for the packed profile storage. The body is deflated on every save
// and inflated on load against the length stored beside it. The stored length is never trusted for
// allocation: nothing is reserved beyond what the input could possibly inflate to.
#include <cstddef>
#include <cstdint>
#include <vector>

// A zlib stream of the block; empty only when zlib itself fails.
std::vector<uint8_t> deflateBytes(const uint8_t* data, size_t size);

// Inflates a zlib stream that should give exactly `expectedSize` bytes. True (and `out` holding them) only
// when it does; a damaged or cut-short stream, or one that gives more or fewer bytes, gives false.
bool inflateBytesExact(const uint8_t* data, size_t size, size_t expectedSize, std::vector<uint8_t>& out);
