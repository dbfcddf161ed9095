/*
 * Keeps the fixed list of wall visitors and derives each picture's state from the profile's
 * counters and mark. openPicture is the one function that writes: it clears the mark and records
 * the collectible count, then tells listeners.
 */
#include "game/story/PictureWall.h"

#include "core/KeyValueStorage.h"
#include "core/PlayerProfile.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"

// Static storage keeps the pointers returned by find valid.
const std::array<PictureWall::Visitor, 7>& PictureWall::visitors() {
    static const std::array<Visitor, 7> wall = {{
        {"orrin_blenk", "Orrin Blenk", 0.5f, 0.32f},
        {"harrowdeen", "Harrowdeen", 0.2726f, 0.2433f},
        {"quillfeather", "Quillfeather", 0.6124f, 0.7281f},
        {"dorvan", "Dorvan", 0.8643f, 0.6895f},
        {"lurette", "Lurette", 0.3609f, 0.748f},
        {"penwick", "Penwick", 0.1234f, 0.6574f},
        {"tobin_ratch", "Tobin Ratch", 0.7721f, 0.2294f},
    }};
    return wall;
}

const PictureWall::Visitor* PictureWall::find(const std::string& name) {
    for (const Visitor& visitor : visitors())
        if (name == visitor.name) return &visitor;
    return nullptr;
}

bool PictureWall::isMet(const std::string& name) {
    return PlayerProfile::getInstance()->getCharacterCounter(name) >= 1;
}

std::string PictureWall::frameName(const Visitor& visitor) {
    return std::string("famous/frame_") + visitor.key + (isMet(visitor.name) ? "_unlocked" : "_locked");
}

std::string PictureWall::newMark() { return PlayerProfile::getInstance()->getSpecialCharacterMark(); }

bool PictureWall::hasNewMark(const std::string& name) {
    const std::string mark = newMark();
    // Without the empty check, an empty name would match when no picture carries the mark.
    return !mark.empty() && mark == name;
}

bool PictureWall::openPicture(const std::string& name) {
    if (!hasNewMark(name)) return false;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // With no active storage the two writes are skipped, but the event still goes out and the call
    // returns true.
    if (velmora::KeyValueStorage* active = profile->getActiveStorage()) {
        active->setUInt("prev_collectible_character_counter", profile->getCollectibleCharacterCounter());
        active->setString("special_character_mark", "");
    }
    // Sent after the writes, so a listener that asks again sees the stored changes.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kViewedEvent);
    return true;
}

bool PictureWall::menuButtonShown() { return PlayerProfile::getInstance()->getCollectibleCharacterCounter() > 0; }

bool PictureWall::menuBadgeShown() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // Compares the count remembered by openPicture with the current one; a visit counted since
    // then lights the badge.
    return profile->getPrevCollectibleCharacterCounter() < profile->getCollectibleCharacterCounter();
}
