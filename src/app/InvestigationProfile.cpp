/*
 * Writes a fixed mid-investigation state into the PlayerProfile singleton and opens the
 * investigation layer over it. The constants hold that state, and seedInvestigationProfile passes
 * them through the profile's setters. createInvestigationStartScene seeds before it creates the
 * layer, so that the layer is built with the state in place. The seeding can also run alone, for
 * code that needs the profile but no scene.
 */
#include "app/InvestigationProfile.h"

#include <string>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "engine/scene/Scene.h"
#include "story/Ch5InvestigationLayer.h"

namespace investigationprofile_detail {

// Lies after both logged days (3 and 5), so the log reads as past days.
constexpr int32_t kDay = 6;
constexpr int32_t kAct = 3;
constexpr const char* kStoryStep = "act3_sealing_process";
constexpr const char* kAvailable[] = {"diary_entry",    "stone_slab",     "zucchini_seed_bag",
                                      "photo_revovure", "security_photo", "article"};
constexpr const char* kUsed = "lockpick";
constexpr int32_t kItems[] = {1, 3, 12, 13, 26};
constexpr const char* kCharacters[] = {"revovure", "keh", "cicero", "flash", "octavia", "N"};
constexpr const char* kFacts[] = {"revovure_1", "keh_1", "octavia_1"};
// Two logged days, the later with N's hint and N's own entry in one row.
constexpr const char* kFirstDayLog = "revovure:zucchini_seed_bag,keh:security_photo";
constexpr const char* kSecondDayLog = "N:photo_revovure,N_hint:security_photo,cicero:article";
constexpr int32_t kFirstLoggedDay = 3;
constexpr int32_t kSecondLoggedDay = 5;
// New entries of the three kinds: a fact, two pieces of evidence and an item.
constexpr const char* kBuffer = "description:keh_1,evidence:diary_entry,evidence:security_photo,item:3";

}  // namespace investigationprofile_detail

void seedInvestigationProfile() {
    namespace d = investigationprofile_detail;
    CSVManager* tables = CSVManager::getInstance();
    // Loads the chapter's tables only when no keys are there yet, so seeding again, or after the
    // program has loaded them, does not load them twice.
    if (tables->getCh5InvestigationKeys().empty()) tables->loadChapter5Tables();
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Stays ahead of the setters below, so that none of the seeded values goes to disk.
    profile->keepInMemory();
    profile->setDay(d::kDay);
    profile->setStoryProgress("Ch5", d::kStoryStep);
    profile->setChapter5CurrentAct(d::kAct);
    for (const char* character : d::kCharacters) profile->setCh5CallCharacterStep(character, "default");
    for (const char* fact : d::kFacts) profile->setCh5CharacterDescUnlocked(fact, true);
    for (const char* key : d::kAvailable) profile->setCh5EvidenceStep(0, key);
    // The step comes first here and the key second, the reverse of the character setter above:
    // found evidence gets 0, the used piece -2.
    profile->setCh5EvidenceStep(-2, d::kUsed);
    for (int32_t item : d::kItems) profile->setChapter5ItemCollected(item, true);
    for (int32_t piece = 1; piece <= 7; ++piece) profile->setChapter5StonePieceCollected(piece, true);
    // Gives "3,5". The two logs below are stored under the same day numbers, so the list and the
    // logs must change together.
    profile->setCh5InvestigatedDays(std::to_string(d::kFirstLoggedDay) + "," + std::to_string(d::kSecondLoggedDay));
    profile->setCh5InvestigationLog(d::kFirstLoggedDay, d::kFirstDayLog);
    profile->setCh5InvestigationLog(d::kSecondLoggedDay, d::kSecondDayLog);
    profile->setCollectionAppUnlocked(true);
    profile->setCollectionAppNotifBuffer(d::kBuffer);
}

engine::Scene* createInvestigationStartScene() {
    seedInvestigationProfile();
    engine::Scene* scene = Ch5InvestigationLayer::createScene("10:30");
    // front() on an empty child list is undefined, so a scene without children goes back as it is,
    // as does a null one.
    if (!scene || scene->getChildren().empty()) return scene;
    if (auto* app = dynamic_cast<Ch5InvestigationLayer*>(scene->getChildren().front()))
        app->selectTab(Ch5InvestigationLayer::kEvidenceTab);
    return scene;
}
