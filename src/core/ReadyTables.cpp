/*
 * Packs named texts into one compressed, authenticated file and reads them back. make serialises
 * the members, deflates them, writes a plain header and encrypts the body with that header as
 * associated data; open walks the same steps backwards. Both take the archive's bytes only to
 * record or compare their size and checksum. open runs its cheap header checks before deriving a
 * key, and parses the body only after the tag has been verified. The two must agree on field order
 * and sizes, so a layout change belongs in both, with a new format version.
 */
#include "core/ReadyTables.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace ready_tables {

namespace ready_tables_detail {

constexpr char kMagic[8] = {'F', 'N', 'R', 'E', 'A', 'D', 'Y', '1'};
constexpr size_t kSaltSize = 16;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
// Comes to 64 bytes. open uses it to find the sealed body and as the length of the associated
// data, so it must equal what make has written before the body.
constexpr size_t kHeaderSize = 8 + 4 + 4 + kSaltSize + kNonceSize + 8 + 4 + 4 + 4;
// The rounds of PBKDF2-HMAC-SHA-256 the build seals with; a reader accepts no more than the most (a hostile file
// cannot make the game spin on it).
constexpr uint32_t kRounds = 1000;
constexpr uint32_t kMostRounds = 100000;
// Bounds of the opened body: every table of the game together is well under a megabyte.
constexpr size_t kMaxBodySize = size_t(256) << 20;
// make and open both apply the member, name and body limits, so lowering one also makes open
// refuse files that were made under the old value.
constexpr uint32_t kMaxMembers = 4096;
constexpr uint32_t kMaxNameLength = 1024;

// Low byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
void putU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

void putU64(std::vector<uint8_t>& out, uint64_t value) {
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// Reads little-endian numbers and byte runs from a bounded span; every read fails once past its end.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool u32(uint32_t& value) {
        // at_ never passes size_, so the subtraction cannot wrap; comparing what is left also
        // avoids an overflow that at_ plus a large count could cause.
        if (size_ - at_ < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) value |= uint32_t(data_[at_ + size_t(i)]) << (8 * i);
        at_ += 4;
        return true;
    }
    bool u64(uint64_t& value) {
        if (size_ - at_ < 8) return false;
        value = 0;
        for (int i = 0; i < 8; ++i) value |= uint64_t(data_[at_ + size_t(i)]) << (8 * i);
        at_ += 8;
        return true;
    }
    // Hands out a pointer into the span without copying, so it is valid only as long as the
    // underlying buffer lives and is not resized.
    bool bytes(size_t count, const uint8_t*& start) {
        if (size_ - at_ < count) return false;
        start = data_ + at_;
        at_ += count;
        return true;
    }
    bool atEnd() const { return at_ == size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// zlib's crc32 takes its length as a uInt, so a longer vector is fed in chunks, each continuing
// from the previous result.
uint32_t crcOf(const std::vector<uint8_t>& bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t chunk = std::min<size_t>(bytes.size() - at, std::numeric_limits<uInt>::max());
        crc = crc32(crc, bytes.data() + at, uInt(chunk));
        at += chunk;
    }
    return uint32_t(crc);
}

struct CipherDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter>;

// Fills the 32 bytes AES-256 needs. The same password gives another key for another salt or round
// count, which is why both are stored in the header.
bool deriveKey(const std::string& password, const uint8_t* salt, uint32_t rounds, uint8_t (&key)[32]) {
    return PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt, int(kSaltSize), int(rounds), EVP_sha256(),
                             int(sizeof key), key) == 1;
}

}  // namespace ready_tables_detail

std::string pathBeside(const std::string& archivePath) {
    const size_t slash = archivePath.find_last_of('/');
    const size_t dot = archivePath.find_last_of('.');
    // A dot counts only inside the last path component and not as its first character: "a.b/data"
    // becomes "a.b/data.ready" and "dir/.bin" becomes "dir/.bin.ready".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (hasExtension ? archivePath.substr(0, dot) : archivePath) + ".ready";
}

std::vector<uint8_t> make(const std::vector<uint8_t>& archiveBytes,
                          const std::vector<std::pair<std::string, std::string>>& members, const std::string& password,
                          std::string& error) {
    namespace d = ready_tables_detail;
    if (password.empty()) {
        error = "no password";
        return {};
    }
    if (members.size() > d::kMaxMembers) {
        error = "too many members";
        return {};
    }
    std::vector<uint8_t> body;
    d::putU32(body, uint32_t(members.size()));
    for (const auto& [name, text] : members) {
        // Both lengths are written as 32-bit numbers, so a longer text would have its length cut
        // and every later member would be misread.
        if (name.size() > d::kMaxNameLength || text.size() > std::numeric_limits<uint32_t>::max()) {
            error = "a member too large: " + name;
            return {};
        }
        d::putU32(body, uint32_t(name.size()));
        body.insert(body.end(), name.begin(), name.end());
        d::putU32(body, uint32_t(text.size()));
        body.insert(body.end(), text.begin(), text.end());
    }
    if (body.size() > d::kMaxBodySize) {
        error = "the tables are too large";
        return {};
    }
    // compressBound gives the worst-case size for the buffer; compress2 then replaces packedSize
    // with the real size, and the resize below drops the rest.
    uLongf packedSize = compressBound(uLong(body.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, body.data(), uLong(body.size()), Z_BEST_COMPRESSION) != Z_OK) {
        error = "deflate failed";
        return {};
    }
    packed.resize(packedSize);

    // Drawn anew for every file: GCM must not use one nonce twice under the same key, and a new
    // salt changes the key as well.
    uint8_t salt[d::kSaltSize], nonce[d::kNonceSize];
    if (RAND_bytes(salt, int(sizeof salt)) != 1 || RAND_bytes(nonce, int(sizeof nonce)) != 1) {
        error = "no random bytes";
        return {};
    }
    std::vector<uint8_t> out(d::kMagic, d::kMagic + sizeof d::kMagic);
    d::putU32(out, kFormatVersion);
    d::putU32(out, d::kRounds);
    out.insert(out.end(), salt, salt + sizeof salt);
    out.insert(out.end(), nonce, nonce + sizeof nonce);
    d::putU64(out, archiveBytes.size());
    d::putU32(out, d::crcOf(archiveBytes));
    d::putU32(out, uint32_t(body.size()));
    // The last header field. GCM output is as long as its input, so the packed size is also the
    // sealed size and can be written before encrypting.
    d::putU32(out, uint32_t(packed.size()));

    uint8_t key[32];
    d::Cipher cipher(EVP_CIPHER_CTX_new());
    int length = 0;
    const size_t headerEnd = out.size();
    // Sized once for header, body and tag, because the calls below write through pointers into out
    // and a later growth could move it.
    out.resize(headerEnd + packed.size() + d::kTagSize);
    // The order matters: the cipher is chosen and the nonce length set before key and nonce go in,
    // the header is passed with a null output so that it is authenticated but not encrypted, and
    // the tag can be fetched only after the final call. The first failing step stops the chain.
    const bool sealed =
        cipher && d::deriveKey(password, salt, d::kRounds, key) &&
        EVP_EncryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_IVLEN, int(sizeof nonce), nullptr) == 1 &&
        EVP_EncryptInit_ex(cipher.get(), nullptr, nullptr, key, nonce) == 1 &&
        EVP_EncryptUpdate(cipher.get(), nullptr, &length, out.data(), int(headerEnd)) == 1 &&
        EVP_EncryptUpdate(cipher.get(), out.data() + headerEnd, &length, packed.data(), int(packed.size())) == 1 &&
        size_t(length) == packed.size() &&
        EVP_EncryptFinal_ex(cipher.get(), out.data() + headerEnd + packed.size(), &length) == 1 &&
        EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, int(d::kTagSize),
                            out.data() + headerEnd + packed.size()) == 1;
    // Wiped before the result is looked at, so the key leaves the stack on success and failure
    // alike.
    OPENSSL_cleanse(key, sizeof key);
    if (!sealed) {
        error = "sealing failed";
        return {};
    }
    return out;
}

bool open(const std::vector<uint8_t>& fileBytes, const std::vector<uint8_t>& archiveBytes, const std::string& password,
          std::map<std::string, std::string>& members, std::string& why) {
    namespace d = ready_tables_detail;
    members.clear();
    // Every refusal goes through here, so a caller never sees some of the members of a file that
    // failed halfway.
    auto refuse = [&](const char* reason) {
        members.clear();
        why = reason;
        return false;
    };
    if (fileBytes.size() > kMaxFileSize) return refuse("too large");
    d::Reader header(fileBytes.data(), fileBytes.size());
    const uint8_t *magic = nullptr, *salt = nullptr, *nonce = nullptr;
    uint32_t version = 0, rounds = 0, archiveCrc = 0, bodySize = 0, sealedSize = 0;
    uint64_t archiveSize = 0;
    if (!header.bytes(sizeof d::kMagic, magic) || std::memcmp(magic, d::kMagic, sizeof d::kMagic) != 0)
        return refuse("not a ready form");
    if (!header.u32(version) || version != kFormatVersion) return refuse("of another format version");
    if (!header.u32(rounds) || !header.bytes(d::kSaltSize, salt) || !header.bytes(d::kNonceSize, nonce) ||
        !header.u64(archiveSize) || !header.u32(archiveCrc) || !header.u32(bodySize) || !header.u32(sealedSize))
        return refuse("cut short");
    // bodySize is bounded here because it later sets an allocation, and rounds because it sets how
    // long the key derivation takes.
    if (rounds == 0 || rounds > d::kMostRounds || bodySize > d::kMaxBodySize) return refuse("damaged");
    // The size must match exactly, with no trailing bytes: a sealed size of 100 needs a file of 64
    // + 100 + 16 = 180 bytes. The body and tag pointers below rely on this.
    if (fileBytes.size() != d::kHeaderSize + size_t(sealedSize) + d::kTagSize) return refuse("cut short");
    // The sizes are compared first, so the checksum over the whole archive is computed only when
    // they agree.
    if (archiveSize != archiveBytes.size() || archiveCrc != d::crcOf(archiveBytes))
        return refuse("made from another data archive");

    const uint8_t* sealedBody = fileBytes.data() + d::kHeaderSize;
    std::vector<uint8_t> tag(sealedBody + sealedSize, sealedBody + sealedSize + d::kTagSize);
    std::vector<uint8_t> packed(sealedSize);
    uint8_t key[32];
    d::Cipher cipher(EVP_CIPHER_CTX_new());
    int length = 0;
    // Mirrors the sealing chain, except that the expected tag is set before the final call, which
    // does the comparison. Until that call succeeds, the bytes in packed are unverified and must
    // not be used.
    const bool opened = cipher && d::deriveKey(password, salt, rounds, key) &&
                        EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                        EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_IVLEN, int(d::kNonceSize), nullptr) == 1 &&
                        EVP_DecryptInit_ex(cipher.get(), nullptr, nullptr, key, nonce) == 1 &&
                        EVP_DecryptUpdate(cipher.get(), nullptr, &length, fileBytes.data(), int(d::kHeaderSize)) == 1 &&
                        EVP_DecryptUpdate(cipher.get(), packed.data(), &length, sealedBody, int(sealedSize)) == 1 &&
                        size_t(length) == sealedSize &&
                        EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, int(d::kTagSize), tag.data()) == 1 &&
                        EVP_DecryptFinal_ex(cipher.get(), packed.data() + sealedSize, &length) == 1;
    OPENSSL_cleanse(key, sizeof key);
    if (!opened) return refuse("damaged or sealed under another password");

    std::vector<uint8_t> body(bodySize);
    // Goes in as the buffer's capacity and comes back as the length produced; a body that inflates
    // to less than the header promised is refused too.
    uLongf opensTo = bodySize;
    if (uncompress(body.data(), &opensTo, packed.data(), uLong(packed.size())) != Z_OK || opensTo != bodySize)
        return refuse("damaged");

    d::Reader reader(body.data(), body.size());
    uint32_t count = 0;
    if (!reader.u32(count) || count > d::kMaxMembers) return refuse("damaged");
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t nameLength = 0, textLength = 0;
        const uint8_t *name = nullptr, *text = nullptr;
        // The name length is checked before it is used; the text length needs no limit of its own
        // because bytes refuses more than the body has left.
        if (!reader.u32(nameLength) || nameLength > d::kMaxNameLength || !reader.bytes(nameLength, name) ||
            !reader.u32(textLength) || !reader.bytes(textLength, text)) {
            return refuse("damaged");
        }
        // Copies out of body, which ends with this call. If a name occurs twice, the later text
        // replaces the earlier one.
        members[std::string(name, name + nameLength)] = std::string(text, text + textLength);
    }
    // Bytes left after the last member mean that the count and the contents disagree.
    if (!reader.atEnd()) return refuse("damaged");
    return true;
}

}  // namespace ready_tables
