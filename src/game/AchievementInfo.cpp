/*
 * Stores the gem reward as four enciphered bytes, least significant first, and reverses this on
 * reading. RC4 is symmetric, so one crypt() serves both ways, provided the key is the same for
 * both calls.
 */
#include "game/AchievementInfo.h"

#include "core/Rc4Cipher.h"
#include "platform/GameSettings.h"

namespace achievementinfo_detail {

std::string crypt(std::string bytes) {
    return Rc4Cipher(platform::GameSettings::getInstance().protectedValueKey()).crypt(std::move(bytes));
}

}  // namespace achievementinfo_detail

int32_t AchievementInfo::getGems() const {
    // A reward never set has no bytes and reads as 0.
    if (protectedGems_.size() != 4) return 0;
    const std::string plain = achievementinfo_detail::crypt(protectedGems_);
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(plain[static_cast<size_t>(i)]);
    return static_cast<int32_t>(value);
}

void AchievementInfo::setGems(int32_t gems) {
    const uint32_t value = static_cast<uint32_t>(gems);
    std::string plain(4, '\0');
    // 300 is 0x12C, giving the plain bytes 2C 01 00 00.
    for (size_t i = 0; i < 4; ++i) plain[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    protectedGems_ = achievementinfo_detail::crypt(plain);
}
