// The readers of saved data: the packed key-value storage (every format version) and the byte buffer's reads.
// Input byte 0 picks the reader and the version; the rest is the data.
#include <string>
#include <vector>

#include "core/Checksum.h"
#include "core/DataBuffer.h"
#include "core/KeyValueStorage.h"
#include "engine/services/ZipUtils.h"
#include "fuzz/targets/FuzzTargets.h"

namespace fuzz_targets {

namespace {

void readStorage(const uint8_t* data, size_t size, int version) {
    DataBuffer buffer(data, unsigned(size));
    velmora::KeyValueStorage storage(buffer, version);
    if (storage.status != velmora::KeyValueStorage::Ok) {
        fuzz_support::check(storage.valueCount() == 0 && storage.children().empty(),
                            "a storage that fails to read holds nothing");
        return;
    }
    // Whatever was read packs and reads back to the same values.
    std::string packed = storage.pack();
    DataBuffer again(packed.data() + 1, unsigned(packed.size() - 1));
    velmora::KeyValueStorage reread(again, uint8_t(packed[0]));
    fuzz_support::check(reread.status == velmora::KeyValueStorage::Ok && reread.valueCount() == storage.valueCount() &&
                            reread.children().size() == storage.children().size(),
                        "a read storage packs and reads back the same");
    auto clone = storage.clone();
    fuzz_support::check(clone->valueCount() == storage.valueCount(), "a clone holds the same values");
}

void readBufferSteps(const uint8_t* data, size_t size) {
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
        fuzz_support::check(buffer.position <= buffer.length, "the buffer's cursor stays inside it");
    }
}

// Wraps the data as a well-formed version-4 body (right checksum, length and deflate), so the body reader
// behind the checks gets the bytes too.
void readWrappedBody(const uint8_t* data, size_t size) {
    std::vector<uint8_t> compressed = engine::ZipUtils::deflateMemory(data, size);
    DataBuffer packed;
    packed.writeUInt32(computeBytesChecksum(data, size));
    packed.writeUInt32(uint32_t(size));
    packed.writeBytes(compressed.data(), compressed.size());
    readStorage(packed.data, packed.length, 4);
}

}  // namespace

void readPackedStorage(const uint8_t* data, size_t size) {
    fuzz_support::prepare();
    if (size == 0) return;
    const uint8_t selector = data[0];
    if (selector >= 0xF0) readBufferSteps(data + 1, size - 1);
    else if (selector >= 0xE0) readWrappedBody(data + 1, size - 1);
    else readStorage(data + 1, size - 1, selector % 6);  // versions 0..5: every reader path
}

}  // namespace fuzz_targets
