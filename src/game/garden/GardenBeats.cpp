#include "game/garden/GardenBeats.h"

#include "core/PlayerProfile.h"

namespace garden_beats {

LessonStart lessonStart(Lesson lesson, bool garlicSlotEmpty) {
    switch (lesson) {
    // With nothing to harvest first, the garlic lesson begins at the shovel.
    case Lesson::Garlic: return {true, garlicSlotEmpty ? 27 : 23, 2};
    case Lesson::Tomato: return {false, 45, 3};
    // The jalapenos go into the tomatoes' bed: it opens here too, for a farmer who comes before the tomato lesson.
    case Lesson::Jalapeno: return {false, 54, 3};
    case Lesson::Summer: return {true, 66, 2};
    }
    return {};
}

bool isReturnStep(int step) { return step == 44 || step == 53 || step == 65 || step == 80; }

std::optional<ReturnBeat> returnBeat(const std::string& openingLine) {
    static constexpr struct {
        const char* opening;
        ReturnBeat beat;
    } kBeats[] = {
        {"Ch4_PlantLady_Visit1", {"chapter_4_garden_garlic_tutorial_done", "Ch4_PlantLady_Visit1_8", 18, 25}},
        {"Ch4_PlantLady_Visit3", {"chapter_4_garden_tomato_tutorial_done", "Ch4_PlantLady_Visit3_5", 19, 25}},
        {"Ch4_Farmer_Visit2_1", {"chapter_4_garden_jalapeno_tutorial_done", "Ch4_Farmer_Visit2_3", -1, 0}},
        {"2022_bonfyre_fest_plant3_1", {"SUMMER23_GARDEN_TUTORIAL_DONE", "2022_bonfyre_fest_plant3_lock5", -1, 0}},
    };
    for (const auto& each : kBeats)
        if (openingLine == each.opening) return each.beat;
    return std::nullopt;
}

std::optional<int32_t> farmerJalapenoStock(int32_t stock) {
    constexpr int32_t kGift = 125;
    if (stock != 0) return std::nullopt;
    return kGift;
}

void startFarmerQuest(PlayerProfile& profile) {
    profile.setBool("chapter_4_farmer_quest_started", true, true);
    profile.setInt("chapter_4_farmer_quest_current_amount", 0, true);
}

}  // namespace garden_beats
