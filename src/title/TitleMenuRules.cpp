/*
 * Turns plain progress values and link names into answers for the title screen, without touching
 * the scene or keeping state between calls. decideChapterButtons walks the chapters in order,
 * using three small predicates for unlocked, new and teaser, and its visible flags are the kind of
 * input layoutPlayRow places. The deep-link half works in two steps: findDeepLink looks up the
 * table row, and resolveDeepLink lets it through only when its switch is on.
 */
#include "title/TitleMenuRules.h"

namespace title_rules {

namespace {

bool isUnlocked(const ChapterProgress& p, int chapter) {
    switch (chapter) {
    case 1: return true;
    case 2: return p.chapter2 >= 1;
    case 3: return p.chapter3 >= 1;
    case 4: return p.chapter4 >= 1;
    case 5: return p.chapter5StartedDay >= 1;
    default: return false;
    }
}

// A chapter counts as new only at its very first step; at 2 the padlock no longer opens. Chapter 1
// is never new.
bool isNew(const ChapterProgress& p, int chapter) {
    switch (chapter) {
    case 2: return p.chapter2 == 1;
    case 3: return p.chapter3 == 1;
    case 4: return p.chapter4 == 1;
    case 5: return p.chapter5Story == "act1_peppertiti_conv1";
    default: return false;
    }
}

// A teaser only shows once the story is close to the locked chapter.
bool isTeaserDue(const ChapterProgress& p, int chapter) {
    switch (chapter) {
    case 2: return p.chapter1 >= 13;
    case 3: return p.day >= 55;
    case 4: return p.chapter3 >= 18;
    case 5: return p.chapter4 >= 35;
    default: return false;
    }
}

}  // namespace

std::vector<ChapterButtonState> decideChapterButtons(const ChapterProgress& progress) {
    std::vector<ChapterButtonState> buttons;
    bool newSeen = false, lockedShown = false;
    for (int chapter = 1; chapter <= 5; ++chapter) {
        ChapterButtonState button;
        button.chapter = chapter;
        if (isUnlocked(progress, chapter)) {
            // Each unlocked chapter hides the one before it, so with progress made in order only
            // the latest stays.
            if (!buttons.empty()) buttons.back().visible = false;
            button.unlocked = true;
            button.isNew = isNew(progress, chapter);
            button.visible = true;
            if (button.isNew) newSeen = true;
        } else {
            // Chapter 2 at step 5, chapter 3 locked and day 60 show 2 and the teaser for 3. On day
            // 40 the teaser is hidden, and 4 and 5 do not replace it because lockedShown is
            // already set. With chapter 2 at step 1, newSeen hides the teaser too.
            button.visible = !newSeen && !lockedShown;
            newSeen = false;
            lockedShown = true;
            if (button.visible && !isTeaserDue(progress, chapter)) button.visible = false;
        }
        buttons.push_back(button);
    }
    return buttons;
}

std::vector<float> layoutPlayRow(const std::vector<bool>& visible, float centreX, float buttonWidth) {
    std::vector<float> xs(visible.size(), centreX);
    int shown = 0;
    for (bool v : visible) shown += v ? 1 : 0;
    // With none or one visible, the centre set above already is the answer.
    if (shown <= 1) return xs;
    const float gap = buttonWidth / 11.0f;
    bool first = true;
    for (size_t i = 0; i < visible.size(); ++i) {
        if (!visible[i]) continue;
        // For a centre of 500 and a width of 220 the gap is 20, giving 370 and 630. A third
        // visible button would also land on 630, so the row is meant for two.
        xs[i] = first ? centreX - buttonWidth / 2 - gap : centreX + buttonWidth / 2 + gap;
        first = false;
    }
    return xs;
}

bool isNewCalendarDay(const std::string& lastPlayedDate, const std::string& today) {
    return lastPlayedDate.empty() || lastPlayedDate != today;
}

DeepLink findDeepLink(const std::string& link, bool onEntry) {
    struct Row {
        const char* name;
        LinkSwitch needs;
        const char* opens;
    };
    static const Row kRows[] = {
        {"winter22", LinkSwitch::Winter22, "winter_start"},
        {"vday22", LinkSwitch::Valentines23, "valentines_start"},
        {"stpatricks23", LinkSwitch::StPatricks23, "stpatricks_start"},
        {"easter23", LinkSwitch::Easter23, "2023easter_start"},
        {"earth23", LinkSwitch::Earth23, "2023earth_start"},
        {"mothersday23", LinkSwitch::MothersDay23, "mother23_start"},
        {"", LinkSwitch::ChildrensDay23, "children23_start"},  // its name depends on the entry point
        {"summer23", LinkSwitch::Summer23, "summer23_start"},
        {"grandpi1", LinkSwitch::RecurringEvent, "grandpi_start"},
        {"halloween23", LinkSwitch::None, ""},
        {"autumn22", LinkSwitch::Autumn22, "autumn_start"},
        {"lunar23", LinkSwitch::None, ""},
        {"pizzapass1", LinkSwitch::ZuzuzPass1, "pizza_pass"},
        {"goldendecors", LinkSwitch::GoldenSet, "gold_decor"},
        {"woodendecors", LinkSwitch::WoodenSet, "wooden_decor"},
    };
    const std::string children = onEntry ? "children23" : "childrens23";
    // The first match wins. Rows that need no switch give the same answer as an unknown link.
    for (const Row& row : kRows) {
        const std::string name = *row.name ? row.name : children;
        if (link == name) return DeepLink{row.needs, row.opens};
    }
    return DeepLink{};
}

std::string resolveDeepLink(const std::string& link, bool onEntry, const std::function<bool(LinkSwitch)>& isOn) {
    const DeepLink found = findDeepLink(link, onEntry);
    // Settled before isOn is asked, so it is never called with None.
    if (found.needs == LinkSwitch::None || found.opens.empty()) return "";
    // An empty isOn function counts as every switch being off.
    return isOn && isOn(found.needs) ? found.opens : "";
}

}  // namespace title_rules
