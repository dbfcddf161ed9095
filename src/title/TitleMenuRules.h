#pragma once
// The title scene's decisions that need no pixels: which chapter buttons the play row shows, where the row's
// buttons stand, whether a title entry starts a new calendar day, the deep links the title can open, and the
// small repairs the title makes to an old profile. IntroLayer asks here and builds what the answers say; the
// tests ask here too.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace title_rules {

// What the chapter buttons are decided from.
struct ChapterProgress {
    uint32_t day = 1;
    uint32_t chapter1 = 1, chapter2 = 0, chapter3 = 0, chapter4 = 0;
    int64_t chapter5StartedDay = 0;
    // The chapter-5 story's current step ("STORY_PROGRESS_Ch5").
    std::string chapter5Story;
};

// One chapter button of the play row.
struct ChapterButtonState {
    int chapter = 1;
    bool unlocked = false;
    bool isNew = false;  // just unlocked: shown with the padlock opening
    bool visible = false;
};

// Chapters 1 to 5 in order: the highest unlocked chapter is shown, followed by at most one locked teaser
// (none right after a newly unlocked chapter), and a teaser only once its chapter is within reach.
std::vector<ChapterButtonState> decideChapterButtons(const ChapterProgress& progress);

// The x of each row button: one visible button stays at the centre; with more, the first visible stands left
// of the centre and every further one right of it, a gap of a button width / 11 from the middle. Hidden
// buttons keep the centre.
std::vector<float> layoutPlayRow(const std::vector<bool>& visible, float centreX, float buttonWidth);

// True when the stored month/day text of the last title entry is empty or not today's.
bool isNewCalendarDay(const std::string& lastPlayedDate, const std::string& today);

// The game switches a deep link may need.
enum class LinkSwitch {
    None,  // the link opens nothing
    Winter22,
    Valentines23,
    StPatricks23,
    Easter23,
    Earth23,
    MothersDay23,
    ChildrensDay23,
    Summer23,
    RecurringEvent,
    Autumn22,
    ZuzuzPass1,
    GoldenSet,
    WoodenSet
};

// A known deep link: the switch that must be on and what it opens (an event start popup's id,
// "pizza_pass", or "" for nothing).
struct DeepLink {
    LinkSwitch needs = LinkSwitch::None;
    std::string opens;
};

// The link's entry in the title's table; `onEntry` tells the scene entry from the deep-link event (they name
// the children's-day link apart). An unknown link opens nothing.
DeepLink findDeepLink(const std::string& link, bool onEntry);

// What the link opens when its switch is on ("" otherwise, and for unknown links).
std::string resolveDeepLink(const std::string& link, bool onEntry, const std::function<bool(LinkSwitch)>& isOn);

}  // namespace title_rules
