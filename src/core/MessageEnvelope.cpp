/*
 * Turns a plain message into a framed, packed and enciphered buffer and back again. Building takes
 * the checksum of the plain bytes, then packs, then enciphers; parsing deciphers, unpacks and
 * checks the checksum last, so the two must change together. Both fill the same fields of the
 * object, so each call overwrites what the previous one left. The short overloads only fetch the
 * time and checksum constant and pass them on.
 */
#include "core/MessageEnvelope.h"

#include <lz4.h>

#include <string>
#include <vector>

#include "core/Checksum.h"
#include "core/DataBuffer.h"
#include "core/Rc4Cipher.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/services/ZipUtils.h"
#include "platform/GameSettings.h"

// Defined here because the header only forward-declares DataBuffer, and destroying the unique_ptr
// payload needs the complete type.
MessageEnvelope::MessageEnvelope() = default;
MessageEnvelope::~MessageEnvelope() = default;

std::string MessageEnvelope::cipherKey(uint32_t envelopeTime) {
    // The cast to signed is part of the protocol: times from 0x80000000 up give a negative text,
    // and an unsigned one would be a different key.
    return std::to_string(static_cast<int32_t>(envelopeTime));
}

std::unique_ptr<DataBuffer> MessageEnvelope::cipherPayload(uint32_t envelopeTime, const DataBuffer* buffer) {
    if (!buffer) return nullptr;
    auto out = std::make_unique<DataBuffer>(buffer->data, buffer->length);
    // RC4 is its own inverse, so this one call both enciphers and deciphers. The cipher is created
    // anew each time because its key stream must start from the beginning on both sides.
    if (out->length > 0) Rc4Cipher(cipherKey(envelopeTime)).crypt(out->data, static_cast<int>(out->length));
    return out;
}

std::unique_ptr<DataBuffer> MessageEnvelope::build(const DataBuffer& plain) {
    return build(plain, getServerTime(), platform::GameSettings::getInstance().checksumConstant());
}

std::unique_ptr<DataBuffer> MessageEnvelope::build(const DataBuffer& plain, uint32_t envelopeTime,
                                                   uint32_t checksumConstant) {
    // Set again because an earlier parse may have left an older version here, while the header
    // below is written in the layout with lengths.
    version = kWrittenVersion;
    failed = false;
    time = envelopeTime;
    checksum = computeBytesChecksum(plain.data, plain.length, checksumConstant);
    plainLength = plain.length;
    // The record keeps the plain bytes; the packed and enciphered ones go only into the returned
    // buffer.
    payload = std::make_unique<DataBuffer>(plain.data, plain.length);

    auto out = std::make_unique<DataBuffer>();
    out->writeByte(version);
    out->writeUInt32(time);
    out->writeUInt32(checksum);
    out->writeUInt32(plainLength);

    // Packed only when that is strictly shorter: small messages go out as they are.
    std::vector<uint8_t> packed = engine::ZipUtils::deflateMemory(plain.data, plain.length);
    DataBuffer body(nullptr, 0);
    // An empty message fails the second test and goes out stored, which also keeps the division
    // below from dividing by zero.
    if (!packed.empty() && packed.size() < plain.length) {
        // Logs the packed size as a share of the plain one: 50 bytes from 200 gives 25%.
        engine::log("Using gzip : %lu%%", static_cast<unsigned long>(packed.size() * 100 / plain.length));
        compression = kDeflate;
        body.writeBytes(packed.data(), packed.size());
    } else {
        compression = kStored;
        body.writeBytes(plain.data, plain.length);
    }
    out->writeByte(compression);
    std::unique_ptr<DataBuffer> sealed = cipherPayload(time, &body);
    out->writeUInt32(sealed->length);
    out->reserve(sealed->length);
    out->writeBytes(sealed->data, sealed->length);
    return out;
}

void MessageEnvelope::parse(const DataBuffer* input) {
    parse(input, platform::GameSettings::getInstance().checksumConstant());
}

void MessageEnvelope::parse(const DataBuffer* input, uint32_t checksumConstant) {
    time = 0;
    checksum = 0;
    version = kWrittenVersion;
    plainLength = 0;
    compression = kStored;
    payload.reset();
    failed = false;
    if (!input) return;

    DataBuffer reader(input->data, input->length);
    version = reader.readByte();
    time = reader.readUInt32();
    checksum = reader.readUInt32();
    // Older frames lack these two fields, so they keep the values 0 and kStored set above and go
    // straight to the checksum.
    if (version >= kFirstVersionWithLengths) {
        plainLength = reader.readUInt32();
        compression = reader.readByte();
    }
    const uint32_t bodyLength = reader.readUInt32();
    // The body must fill the rest of the input exactly; a single byte too few or too many is
    // refused.
    if (bodyLength != reader.bytesLeft()) {
        engine::log("Wrong allocation found!");
        failed = true;
        return;
    }
    if (plainLength > kMaxPlainLength) {
        failed = true;
        return;
    }
    DataBuffer body(reader.data + reader.position, bodyLength);
    payload = cipherPayload(time, &body);

    if (compression == kLz4Block) {
        std::vector<char> plain(plainLength);
        const int got = LZ4_decompress_safe(reinterpret_cast<const char*>(payload->data), plain.data(),
                                            static_cast<int>(payload->length), static_cast<int>(plainLength));
        // LZ4 returns a negative number for a malformed block, and a shorter count when the block
        // ends early.
        if (got < 0 || static_cast<uint32_t>(got) != plainLength) {
            failed = true;
            payload.reset();
            return;
        }
        payload = std::make_unique<DataBuffer>(plain.data(), plainLength);
    } else if (compression == kDeflate) {
        std::vector<uint8_t> plain;
        if (!engine::ZipUtils::inflateMemoryWithHint(payload->data, payload->length, plainLength, plain) ||
            plain.size() != plainLength) {
            failed = true;
            payload.reset();
            return;
        }
        payload = std::make_unique<DataBuffer>(plain.data(), static_cast<unsigned>(plain.size()));
    }
    // A mismatch leaves the payload in place, unlike the failures above, so callers must look at
    // `failed` before using it.
    failed = computeBytesChecksum(payload->data, payload->length, checksumConstant) != checksum;
}
