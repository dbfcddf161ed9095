// Fuzzes the readers of untrusted save data: the packed key-value storage (every format version) and the
// byte buffer's reads. Input byte 0 picks the target and the version; the rest is the data.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/ZipUtils.h"
#include "core/KeyValueStorage.h"
#include "engine/base/Log.h"
#include "core/Checksum.h"
#include "core/DataBuffer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    return 0;
}

namespace {

void fuzzStorage(const uint8_t* data, size_t size, int version) {
    DataBuffer buffer(data, unsigned(size));
    velmora::KeyValueStorage storage(buffer, version);
    if (storage.status != velmora::KeyValueStorage::Ok) {
        if (storage.valueCount() != 0 || !storage.children().empty()) __builtin_trap();
        return;
    }
    // Whatever was read packs and reads back to the same values.
    std::string packed = storage.pack();
    DataBuffer again(packed.data() + 1, unsigned(packed.size() - 1));
    velmora::KeyValueStorage reread(again, uint8_t(packed[0]));
    if (reread.status != velmora::KeyValueStorage::Ok || reread.valueCount() != storage.valueCount() ||
        reread.children().size() != storage.children().size())
        __builtin_trap();
    auto clone = storage.clone();
    if (clone->valueCount() != storage.valueCount()) __builtin_trap();
}

void fuzzBufferReads(const uint8_t* data, size_t size) {
    DataBuffer buffer(data, unsigned(size));
    uint8_t scratch[64];
    // Each input byte picks the next read; the cursor must never pass the end.
    for (size_t i = 0; i < size && buffer.bytesLeft() > 0; ++i) {
        switch (data[i] % 6) {
        case 0: buffer.readByte(); break;
        case 1: buffer.readUInt16(); break;
        case 2: buffer.readUInt32(); break;
        case 3: buffer.readFloat(); break;
        case 4: buffer.readString(); break;
        default: buffer.readBytes(scratch, data[i] % sizeof scratch); break;
        }
        if (buffer.position > buffer.length) __builtin_trap();
    }
}

// Wraps the data as a well-formed version-4 body (right checksum, length and deflate), so the body reader
// behind the checks gets fuzzed too.
void fuzzWrappedBody(const uint8_t* data, size_t size) {
    std::vector<uint8_t> compressed = engine::ZipUtils::deflateMemory(data, size);
    DataBuffer packed;
    packed.writeUInt32(computeBytesChecksum(data, size));
    packed.writeUInt32(uint32_t(size));
    packed.writeBytes(compressed.data(), compressed.size());
    fuzzStorage(packed.data, packed.length, 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t selector = data[0];
    if (selector >= 0xF0) fuzzBufferReads(data + 1, size - 1);
    else if (selector >= 0xE0) fuzzWrappedBody(data + 1, size - 1);
    else fuzzStorage(data + 1, size - 1, selector % 6);  // versions 0..5: every reader path
    return 0;
}
