// Profile keys of the restaurant's rating and the story-content locks.
#include "core/PlayerProfile.h"

uint32_t PlayerProfile::getOverallRating() const { return uint32_t(getLong("overall_rating", 0)); }

void PlayerProfile::setOverallRating(uint32_t rating) {
    writeActive([&](velmora::KeyValueStorage& storage) { storage.setUInt("overall_rating", rating); });
}

bool PlayerProfile::isStoryContentLocked(const std::string& lockName) const {
    return getBool("story_content_lock" + lockName, false);
}

void PlayerProfile::setStoryContentLocked(const std::string& lockName, bool locked) {
    writeActive([&](velmora::KeyValueStorage& storage) { storage.setBool("story_content_lock" + lockName, locked); });
}
