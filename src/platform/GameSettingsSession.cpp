// The account's session kept at rest: one small file in the writable folder, readable by the player's user
// alone, holding a random nonce, the session sealed with AES-256-GCM and its tag. The key is drawn from the
// protected-value key with SHA-256 and a purpose text, so it is never the key of any other file. That key is in
// every copy of the game, so the seal only keeps the session from being read at a glance or copied into another
// file by hand: the file's owner-only mode is what keeps other users out. Nothing here logs the session or any
// byte of the file.
#include "platform/GameSettings.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"

namespace platform {

namespace game_settings_session_detail {

constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;
constexpr unsigned char kFormat = 1;
// A session is a short text; a file far larger than one is damage and is not read.
constexpr size_t kMaxSessionBytes = 4096;
constexpr size_t kMaxFileBytes = 1 + kNonceBytes + kMaxSessionBytes + kTagBytes;
constexpr const char* kKeyPurpose = "fornalia session at rest";

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::string sealingKey(const std::string& protectedValueKey) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const std::string material = std::string(kKeyPurpose) + '\0' + protectedValueKey;
    if (EVP_Digest(material.data(), material.size(), digest, &length, EVP_sha256(), nullptr) != 1 || length != 32)
        return std::string();
    return std::string(reinterpret_cast<const char*>(digest), length);
}

// The file's bytes: format, nonce, sealed session, tag. Empty when sealing failed.
std::string seal(const std::string& key, const std::string& session) {
    if (key.size() != 32 || session.size() > kMaxSessionBytes) return std::string();
    unsigned char nonce[kNonceBytes];
    if (RAND_bytes(nonce, sizeof nonce) != 1) return std::string();
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::string sealed(session.size() + kTagBytes, '\0');
    int written = 0, finalWritten = 0;
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.data()), nonce) != 1 ||
        EVP_EncryptUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(session.data()),
                          static_cast<int>(session.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out + written, &finalWritten) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, out + session.size()) != 1)
        return std::string();
    return std::string(1, char(kFormat)) + std::string(reinterpret_cast<const char*>(nonce), kNonceBytes) + sealed;
}

// The session of a file's bytes; false for a damaged or foreign file (the tag does not match).
bool open(const std::string& key, const std::string& bytes, std::string& session) {
    if (key.size() != 32 || bytes.size() < 1 + kNonceBytes + kTagBytes || bytes.size() > kMaxFileBytes ||
        static_cast<unsigned char>(bytes[0]) != kFormat)
        return false;
    const auto* nonce = reinterpret_cast<const unsigned char*>(bytes.data() + 1);
    const size_t sealedBytes = bytes.size() - 1 - kNonceBytes - kTagBytes;
    const auto* sealed = nonce + kNonceBytes;
    std::string tag = bytes.substr(bytes.size() - kTagBytes);
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::string plain(sealedBytes, '\0');
    int written = 0, finalWritten = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    if (!context ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.data()), nonce) != 1 ||
        EVP_DecryptUpdate(context.get(), out, &written, sealed, static_cast<int>(sealedBytes)) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(context.get(), out + written, &finalWritten) != 1)
        return false;
    session = std::move(plain);
    return true;
}

// Writes `bytes` to `path` for the owner alone: a new temporary file of a name no one can plant beforehand
// (made with mode 0600), synced, renamed over. A link planted at `path` is replaced, never written through.
bool writeOwnerOnly(const std::string& path, const std::string& bytes) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string temporary = files->writeTemporaryFileBeside(bytes.data(), bytes.size(), path);
    return !temporary.empty() && files->commitTemporaryFile(temporary, path);
}

}  // namespace game_settings_session_detail

void GameSettings::keepSessionInMemory() {
    session();
    sessionInMemory_ = true;
}

std::string GameSettings::session() {
    namespace d = game_settings_session_detail;
    if (sessionInMemory_) return session_;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = files->getWritablePath();
    if (!sessionRead_ || folder != sessionFolder_) {
        sessionRead_ = true;
        sessionFolder_ = folder;
        session_.clear();
        const std::string bytes = files->getStringFromFileWithLimit(folder + kSessionFileName, d::kMaxFileBytes);
        std::string kept;
        if (!bytes.empty() && d::open(d::sealingKey(protectedValueKey_), bytes, kept)) session_ = std::move(kept);
        else if (!bytes.empty()) engine::logOnce("session-file-damaged", "Settings: the kept session cannot be read");
    }
    // An older build kept the session in the user defaults in the clear: it moves here once and goes from there.
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    const std::string old = defaults->getStringForKey(kOldSessionDefaultKey, "");
    // It leaves the old place only once it is kept in the new one: otherwise the player would be signed out.
    if (!old.empty() && storeSession(old)) {
        defaults->setStringForKey(kOldSessionDefaultKey, "");
        defaults->flush();
    }
    return session_;
}

bool GameSettings::storeSession(const std::string& session) {
    namespace d = game_settings_session_detail;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    session_ = session;
    if (sessionInMemory_) return true;
    sessionRead_ = true;
    sessionFolder_ = files->getWritablePath();
    const std::string path = sessionFolder_ + kSessionFileName;
    if (session.empty()) {
        if (files->isFileExist(path)) files->removeFile(path);
        return true;
    }
    const std::string bytes = d::seal(d::sealingKey(protectedValueKey_), session);
    if (bytes.empty() || !d::writeOwnerOnly(path, bytes)) {
        engine::logOnce("session-file-unwritten", "Settings: the session could not be kept on disk");
        return false;
    }
    return true;
}

}  // namespace platform
