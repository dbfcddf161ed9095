/*
 * Builds a trophy sprite for one of three places and lays the player's active emblem over it. The
 * place name ties everything together: it picks the stand's picture, the emblem's variant and the
 * item name that placeOfItem recognises.
 */
#include "decor/TimeAttackTrophy.h"

#include "core/PlayerProfile.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/decor/DecorManager.h"

namespace timeattack_trophy_detail {
constexpr const char* kPlaces[] = {"gold", "silver", "bronze"};
constexpr const char* kItemPrefix = "trophy_stand_";
}  // namespace timeattack_trophy_detail

TimeAttackTrophy* TimeAttackTrophy::create(int place) { return engine::createAndInit<TimeAttackTrophy>(place); }

// An empty name marks a place outside 1 to 3, and init relies on that to refuse it.
std::string TimeAttackTrophy::placeName(int place) {
    return place >= 1 && place <= 3 ? timeattack_trophy_detail::kPlaces[place - 1] : "";
}

// "trophy_stand_silver" gives 2; a name that matches no stand gives 0.
int TimeAttackTrophy::placeOfItem(const std::string& spriteName) {
    for (int place = 1; place <= 3; ++place)
        if (spriteName == timeattack_trophy_detail::kItemPrefix + placeName(place)) return place;
    return 0;
}

bool TimeAttackTrophy::init(int place) {
    const std::string name = placeName(place);
    if (name.empty() || !engine::Sprite::init()) return false;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    setSpriteFrame(
        frames->getSpriteFrameForSprite("sprites/" + std::string(timeattack_trophy_detail::kItemPrefix) + name));
    // Lets the emblem fade together with the stand.
    setCascadeOpacityEnabled(true);
    const uint32_t emblem = PlayerProfile::getInstance()->getActiveTrophyEmblem();
    // Having no emblem, or one without a matching item, is no failure: the trophy just stays
    // plain.
    if (emblem == 0) return true;
    const DecorItemInfo item = DecorManager::getInstance()->getItemOfSubtype("TROPHY", int32_t(emblem));
    if (item.spriteName.empty()) return true;
    if (engine::Sprite* badge = engine::Sprite::createWithSpriteFrame(
            frames->getSpriteFrameForSprite("sprites/" + item.spriteName + "_" + name))) {
        badge->setName("emblem");
        // Bottom-left corner on bottom-left corner, so the emblem's picture carries its own offset
        // on the stand.
        badge->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        badge->setPosition(0, 0);
        addChild(badge);
    }
    return true;
}
