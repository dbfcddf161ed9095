/*
 * Checks RC4 output against known ciphertexts compared as spaced hex text, then how one cipher
 * object behaves when used repeatedly, with unusual keys and with an empty buffer.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GeneralUtils.h"
#include "core/Rc4Cipher.h"

namespace {
std::string hexOf(const std::string& bytes) {
    return hexDump(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
}  // namespace

TEST(Rc4Cipher, MatchesThePublishedCipher) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        {"Key", "Plaintext", "bb f3 16 e8 d9 40 af 0a d3"},
        {"Wiki", "pedia", "10 21 bf 04 20"},
        {"Secret", "Attack at dawn", "45 a0 1f 64 5f c3 5b 38 35 52 54 4b 9b f5"},
    };
    for (const Case& c : cases) {
        Rc4Cipher cipher(c.key);
        EXPECT_EQ(hexOf(cipher.crypt(std::string(c.plain))), c.cipher) << c.key;
    }
}

TEST(Rc4Cipher, EveryCallStartsTheKeystreamAgain) {
    Rc4Cipher cipher("profile-key");
    const std::string plain = "funds=12345";
    std::string once = cipher.crypt(plain);
    EXPECT_EQ(cipher.crypt(plain), once);
    // RC4 XORs data with its keystream, so a second pass from the keystream's start restores the
    // plaintext.
    EXPECT_EQ(cipher.crypt(once), plain);

    // Key bytes above 127 are unsigned octets, and a NUL ends the key.
    Rc4Cipher high("\xff\x80");
    EXPECT_EQ(high.crypt(high.crypt(plain)), plain);
    Rc4Cipher shortKey("Key");
    // The length 8 keeps the NUL and "tail" in the string; without it the constructor would stop
    // at "Key" and the comparison would prove nothing.
    Rc4Cipher cutKey(std::string("Key\0tail", 8));
    EXPECT_EQ(cutKey.crypt(plain), shortKey.crypt(plain));

    uint8_t byte = 42;
    EXPECT_EQ(cipher.crypt(&byte, 0), &byte);
    EXPECT_EQ(byte, 42);
}
