#pragma once
// The game's one symmetric cipher, RC4 keyed with a short text. It hides the profile file and the protected
// values inside it, the remote-configuration cache, the server message payloads and a few hidden values of
// the data readers. Hold one only for the length of a call: construct it with a key, run crypt once, drop it.
// crypt reschedules the key every time, so every call starts at the first keystream byte; enciphering and
// deciphering are the same call.
#include <cstdint>
#include <string>

class Rc4Cipher {
public:
    // Keeps a copy of the key (a text: a NUL ends it). The state is filled by crypt.
    explicit Rc4Cipher(const std::string& key);

    // The key schedule over `key`; resets both keystream indices. An empty key would divide by zero in the
    // schedule: it leaves the state unmixed instead (every real caller passes a non-empty key).
    void schedule(const std::string& key);

    // Schedules the stored key, then XORs `length` bytes in place with the keystream. Returns `bytes`.
    uint8_t* crypt(uint8_t* bytes, int length);

    // Convenience for a text or a byte string held in a std::string.
    std::string crypt(std::string text);

private:
    uint8_t state_[256];
    std::string key_;
    int32_t i_ = 0;
    int32_t j_ = 0;
};
