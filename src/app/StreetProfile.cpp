/*
 * Writes one fixed shop state into the shared profile and decoration singletons, for a start scene
 * to be built over. Chapter days and progress go in first, then the shop's look: default skins,
 * wall, mascot and placed decorations.
 */
#include "app/StreetProfile.h"

#include "core/PlayerProfile.h"
#include "game/decor/DecorManager.h"

namespace street_profile_detail {

constexpr uint32_t kDay = 80;
constexpr uint32_t kChapter2Done = 30;
constexpr uint32_t kChapter3Done = 40;
constexpr uint32_t kChapter4Progress = 30;
constexpr int kDogMascot = 1;
constexpr int kStarStruckWall = 40;
// Claw, capsule, VR boy, bears, seagull, reindeer lights, carrot light, oil lamps, express, snowman, bistro
// tables and their neon lights: no two share a slot.
constexpr int kPlaced[] = {55, 54, 520, 417, 427, 523, 524, 478, 525, 526, 56, 383};

}  // namespace street_profile_detail

void seedStreetProfile() {
    namespace d = street_profile_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    DecorManager* decor = DecorManager::getInstance();
    profile->setDay(d::kDay);
    profile->setChapter2StartedDay(22);
    profile->setChapter2Progress(d::kChapter2Done);
    profile->setChapter3StartedDay(40);
    profile->setChapter3Progress(d::kChapter3Done);
    profile->setChapter4StartedDay(60);
    profile->setChapter4Progress(d::kChapter4Progress);
    profile->setRevovureOffer(30);
    // Runs before the wall, mascot and decorations are chosen, so the reset cannot undo them.
    decor->resetShopSkinsToDefault();
    profile->unlockWall(d::kStarStruckWall, WriteMode::Active);
    profile->setCurrentWall(d::kStarStruckWall, WriteMode::Active);
    profile->unlockMascot(d::kDogMascot, WriteMode::Active);
    profile->setCurrentMascot(d::kDogMascot, WriteMode::Active);
    // Each id is unlocked before it is placed, so the shop does not show a decoration the profile
    // lacks.
    for (int id : d::kPlaced) {
        profile->unlockDecor(id, WriteMode::Active);
        decor->placeShopItem(id);
    }
}
