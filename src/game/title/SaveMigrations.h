#pragma once
// The repairs an old save gets every time the title scene starts: profiles written by older versions of the
// game hold longer story chapters, on/off sound switches, an older mascot and oven model, neighbours that
// moved away, daily quests whose targets changed and chapter-5 story steps that could get stuck. The title
// runs both passes early in its init (IntroLayer::runSaveMigrations and IntroLayer::checkEquippedItems call
// them), before it listens to anything or builds its picture.
//
// One-time migrations are guarded by a profile flag they set when done; the other repairs are written so that
// running them again changes nothing more. Neither pass saves the profile: the changes reach the file with the
// title's next save (the calls into the friends and the avatar components save on their own).
#include <cstdint>

class SaveMigrations {
public:
    // Every migration and repair, in the order old saves need them.
    static void runSaveMigrations();
    // Puts back to nothing the equipped tablet case, wall, floor and pizza box that the game no longer has.
    static void checkEquippedItems();

    // The chapter-1 step a pre-shortening save on `day` stands at (days 1 to 30; 0 for any other day).
    static uint32_t shorterChapter1Step(int32_t day);

private:
    static void repairChapter5();
    static void migrateChapter1();
    static void migrateChapter2();
    static void countOnceAchievements();
    static void repairDailyQuests();
    static void repairMascotsAndOven();
    static void dropRetiredNeighbours();
};
