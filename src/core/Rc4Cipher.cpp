/*
 * XORs bytes with a keystream that depends on the key alone, so a second pass restores the input.
 * Each crypt call rebuilds state_ through schedule before drawing keystream from it, so calls on
 * one object do not continue each other.
 */
#include "core/Rc4Cipher.h"

#include <cstring>
#include <utility>

Rc4Cipher::Rc4Cipher(const std::string& key) : key_(key.c_str()) {
    for (int k = 0; k < 256; ++k) state_[k] = uint8_t(k);
}

void Rc4Cipher::schedule(const std::string& key) {
    i_ = 0;
    j_ = 0;
    for (int k = 0; k < 256; ++k) state_[k] = uint8_t(k);
    const size_t keyLength = std::strlen(key.c_str());
    if (keyLength == 0) return;
    const auto* keyBytes = reinterpret_cast<const uint8_t*>(key.c_str());
    int j = 0;
    for (int k = 0; k < 256; ++k) {
        j = (j + state_[k] + keyBytes[k % keyLength]) & 0xFF;
        std::swap(state_[k], state_[j]);
    }
}

uint8_t* Rc4Cipher::crypt(uint8_t* bytes, int length) {
    schedule(key_);
    if (!bytes || length <= 0) return bytes;
    int i = i_, j = j_;
    for (int n = 0; n < length; ++n) {
        // The key repeats over the 256 steps: with 5 key bytes, step 7 uses byte 2.
        i = (i + 1) & 0xFF;
        j = (j + state_[i]) & 0xFF;
        std::swap(state_[i], state_[j]);
        bytes[n] ^= state_[(state_[i] + state_[j]) & 0xFF];
    }
    i_ = i;
    j_ = j;
    return bytes;
}

std::string Rc4Cipher::crypt(std::string text) {
    crypt(reinterpret_cast<uint8_t*>(text.data()), int(text.size()));
    return text;
}
