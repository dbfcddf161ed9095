#pragma once
// The counter's share of the garden lessons, without a scene: where each of the four lessons starts and which
// bed it opens, what the visitor who sent the player says and gives when the player comes back, and the
// farmer's jalapenos. CounterLayer acts on these; tests/garden_bed checks them.
#include <cstdint>
#include <optional>
#include <string>

class PlayerProfile;

namespace garden_beats {

enum class Lesson { Garlic, Tomato, Jalapeno, Summer };

struct LessonStart {
    bool ensureGardenButton = false;  // build the garden button when the row lacks it
    int firstStep = 0;
    int bedToOpen = -1;  // -1: none
};
// `garlicSlotEmpty`: the bed-2 slot the garlic lesson harvests from holds nothing.
LessonStart lessonStart(Lesson lesson, bool garlicSlotEmpty);

// The steps the counter finds on the player's return, one per lesson.
bool isReturnStep(int step);

struct ReturnBeat {
    const char* doneFlag = "";
    const char* line = "";
    int32_t toppingId = -1;  // the first harvest handed over; -1 none
    int32_t amount = 0;
};
// By the visit's opening line; none for any other visitor.
std::optional<ReturnBeat> returnBeat(const std::string& openingLine);

// The farmer's harvest quest starts counting the garden's harvests from nothing.
void startFarmerQuest(PlayerProfile& profile);

// The farmer tops up an empty jalapeno stock only; none when some is left.
constexpr int32_t kJalapenoTopping = 20;
std::optional<int32_t> farmerJalapenoStock(int32_t stock);

}  // namespace garden_beats
