// CSVManager: the timed events (generic events and their task tables, the recurring time-attack event, the
// three-day event, the pizza pass, Halloween nights, the summer popup and the replayable past stories).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/CSVManager.h"
#include "core/CSVManagerParsing.h"
#include "core/CSVManagerTables.h"
#include "engine/base/Log.h"
#include "engine/base/SaturatingAdd.h"

namespace csvmanager_events {

// Ad tickets were folded into gems; tables written before that still name them.
std::string rewardKindAsGems(const std::string& kind) { return kind == "AD_TICKET" ? std::string("GEMS") : kind; }

// A task of even steps writes one step and a count instead of every step. Its steps are shown as a row of
// reward boxes that holds a handful; a count beyond this is a damaged cell, not a task.
constexpr int32_t kMostEvenSteps = 100;

}  // namespace csvmanager_events

// --- generic events -----------------------------------------------------------------------------------

void CSVManager::loadGenericEvents() {
    genericEvents_.clear();
    reader_.read(csvmanager_tables::kGenericEvents, [this](const CsvRow& row) {
        const bool shortForm = row[3] == "generic_short";
        GenericEventInfo event;
        event.enabled = csvmanager_parse::isTrueText(row[0]);
        event.longForm = shortForm ? 0 : 1;
        event.titleKey = row[5];
        event.ribbonDecoration = row[6];
        event.eventId = row[1];
        event.buttonIcon = row[7];
        event.switchKey = row[2] + "_ENABLED";
        event.startDateKey = row[2] + "_START_DATE";
        event.endDateKey = row[2] + "_END_DATE";
        event.shopTab = row[12];
        event.stepCount = shortForm ? 5 : 10;
        event.taskTable = row[13];
        event.artSheet = row[8];
        event.boxOverlay = row[9];
        event.shineImage = row[10];
        event.infoVariant = row[11];
        event.completionStat = row[4];
        genericEvents_.push_back(std::move(event));
    });
}

void CSVManager::loadGenericEventTasks(int stepCount, const std::string& taskTable) {
    readGenericEventTasks(stepCount, taskTable, true);
}

void CSVManager::loadGenericEventTasksNoConditions(int stepCount, const std::string& taskTable) {
    readGenericEventTasks(stepCount, taskTable, false);
}

void CSVManager::readGenericEventTasks(int stepCount, const std::string& taskTable, bool withConditions) {
    genericEventTasks_.clear();
    const std::string member = taskTable + ".csv";
    const size_t steps = size_t(std::max(stepCount, 0));
    // With conditions: name, conditions, task number, the steps and a final reward; without: name, task
    // number and the steps. Column 0 is never read.
    const size_t firstStep = withConditions ? 4 : 3;
    const size_t needed = firstStep + 3 * steps + (withConditions ? 3 : 0);
    reader_.read(TableLayout{.member = member.c_str(), .minFields = needed}, [&](const CsvRow& row) {
        GenericEventTask task;
        task.name = row[1];
        if (withConditions) {
            task.conditions = parseConditionTerms(row[2]);
            task.taskNumber = stringToInt(row[3]);
        } else {
            task.taskNumber = stringToInt(row[2]);
        }
        for (size_t k = 0; k < steps; ++k) {
            const size_t column = firstStep + 3 * k;
            EventReward step;
            step.threshold = stringToInt(row[column]);
            step.kind = withConditions ? csvmanager_events::rewardKindAsGems(row[column + 1]) : row[column + 1];
            step.amount = stringToInt(row[column + 2]);
            task.steps.push_back(std::move(step));
        }
        if (withConditions) {
            const size_t column = firstStep + 3 * steps;
            task.finalThreshold = stringToInt(row[column]);
            task.finalKind = row[column + 1];
            task.finalAmount = stringToInt(row[column + 2]);
        }
        genericEventTasks_.push_back(std::move(task));
    });
}

std::vector<GenericEventTask> CSVManager::getActiveGenericEventTasks(const ConditionCheck& holds) const {
    std::vector<GenericEventTask> active;
    for (const GenericEventTask& task : genericEventTasks_)
        if (task.conditions.empty() || (holds && holds(task.conditions))) active.push_back(task);
    return active;
}

// --- seasonal tables ----------------------------------------------------------------------------------

void CSVManager::loadHalloweenLevels() {
    halloweenLevels_.clear();
    reader_.read(csvmanager_tables::kHalloweenLevels, [this](const CsvRow& row) {
        HalloweenLevel level;
        level.name = row[2];
        level.number3 = stringToInt(row[3]);
        level.number4 = stringToInt(row[4]);
        if (!row[5].empty()) {
            std::vector<std::string> pieces = splitString(row[5], ":");
            static const char* const kModifiers[] = {"wheat_dough", "double_cook", "impatient", "limited_time"};
            for (int m = 0; m < 4; ++m)
                if (pieces[0] == kModifiers[m]) level.modifier = m + 1;
            if (pieces.size() >= 2) level.modifierValue = stringToInt(pieces[1]);
        }
        halloweenLevels_.push_back(std::move(level));
    });
}

void CSVManager::loadSummerEventPopupData() {
    summerEventPopupData_.clear();
    reader_.read(csvmanager_tables::kSummerEventPopupData, [this](const CsvRow& row) {
        summerEventPopupData_.emplace_back(csvmanager_events::rewardKindAsGems(row[0]), stringToInt(row[1]));
    });
}

// --- recurring time-attack event ----------------------------------------------------------------------

void CSVManager::loadRecurringEventRewards() {
    recurringEventRewards_.clear();
    const TableLayout& layout = csvmanager_tables::kRecurringEventRewards;
    const CsvRows rows = reader_.rows(layout);
    if (rows.empty()) return;
    // Every row's threshold is a multiple of the step written in the first row.
    if (!rowHasFields(rows[0], 3, layout.member, 0)) return;
    const int32_t step = stringToInt(rows[0][2]);
    forEachRecord(rows, layout, [&](const CsvRow& row, size_t i) {
        EventReward reward;
        reward.threshold = int32_t(i + 1) * step;
        reward.kind = row[0];
        reward.amount = stringToInt(row[1]);
        recurringEventRewards_.push_back(std::move(reward));
    });
}

void CSVManager::loadRecurringEventTasks() {
    recurringEventTasks_.clear();
    reader_.read(csvmanager_tables::kRecurringEventTasks, [this](const CsvRow& row, size_t i) {
        // Task 5 is retired; a switched-off task is not offered at all.
        if (row[2] != "true" || row[0] == "5") return;
        const bool evenSteps = row[4] == "true";
        if (evenSteps && !rowHasFields(row, 9, "recurringEventTasks.csv", i)) return;
        RecurringEventTask task;
        task.taskNumber = stringToInt(row[0]);
        task.text1 = row[1];
        task.text3 = row[3];
        task.stepCount = stringToInt(row[6]);
        if (evenSteps && task.stepCount > csvmanager_events::kMostEvenSteps) {
            engine::log("recurringEventTasks.csv: row %zu counts %d steps, more than a task can show; skipped", i + 1,
                        task.stepCount);
            return;
        }
        if (evenSteps) {
            const int32_t step = stringToInt(row[5]);
            const int32_t reward = engine::saturatingAdd(stringToInt(row[7]), stringToInt(row[8]));
            int32_t threshold = 0;
            for (int32_t k = 1; k <= task.stepCount; ++k) {
                threshold = engine::saturatingAdd(threshold, step);
                task.stepThresholds.push_back(threshold);
                task.stepRewards.push_back(reward);
            }
        } else {
            task.stepThresholds = splitStringToInts(row[5], ",");
            task.stepRewards = splitStringToInts(row[7], ",");
        }
        recurringEventTasks_.push_back(std::move(task));
    });
}

void CSVManager::loadRecurringEventTimeAttacks() {
    timeAttackLevels_.clear();
    reader_.read(csvmanager_tables::kRecurringEventTimeAttacks, [this](const CsvRow& row, size_t i) {
        TimeAttackLevel level;
        level.number0 = stringToInt(row[0]);
        level.number1 = stringToInt(row[1]);
        level.entries = splitStringToInts(row[2], ",");
        for (const std::string& name : splitString(row[12], ","))
            level.names.push_back(csvmanager_parse::withoutBlanks(name));
        // A tier's threshold: its fraction (in whole percent) of 200 points per entry. A fraction whose
        // threshold no score can hold is a damaged cell, like one that is no number.
        const int64_t perLevel = 200 * int64_t(level.entries.size());
        int32_t thresholds[3] = {0, 0, 0};
        bool numbers = true;
        bool fits = true;
        for (int tier = 0; tier < 3; ++tier) {
            float fraction = 0;
            if (!csvmanager_parse::parseFraction(row[3 + 3 * tier], fraction)) {
                numbers = false;
                continue;
            }
            const float percent = std::trunc(fraction * 100.0f);
            if (!(std::fabs(percent) < 2147483648.0f)) {
                fits = false;
                continue;
            }
            const int64_t threshold = int64_t(percent) * perLevel / 100;
            if (threshold < INT32_MIN || threshold > INT32_MAX) fits = false;
            else thresholds[tier] = int32_t(threshold);
        }
        if (!numbers) {
            engine::log("recurringEventTimeAttack.csv: row %zu has a tier that is not a number; skipped", i + 1);
            return;
        }
        if (!fits) {
            engine::log("recurringEventTimeAttack.csv: row %zu has a tier beyond any score; skipped", i + 1);
            return;
        }
        level.tier1Threshold = thresholds[0];
        level.tier1Kind = row[4];
        level.tier1Amount = stringToInt(row[5]);
        level.tier2Threshold = thresholds[1];
        level.tier2Kind = row[7];
        level.tier2Amount = stringToInt(row[8]);
        level.tier3Threshold = thresholds[2];
        level.tier3Kind = row[10];
        level.tier3Amount = stringToInt(row[11]);
        timeAttackLevels_.push_back(std::move(level));
    });
}

// --- three-day event ----------------------------------------------------------------------------------

void CSVManager::loadThreeDayEventTasks() {
    threeDayEventTasks_.clear();
    reader_.read(csvmanager_tables::kThreeDayEventTasks, [this](const CsvRow& row, size_t i) {
        ThreeDayEventTask task;
        task.taskNumber = stringToInt(row[2]);
        // The first task is the short one.
        const size_t steps = task.taskNumber == 1 ? 3 : 5;
        if (!rowHasFields(row, 11 + 3 * steps, "threeDayEventTasks.csv", i)) return;
        task.text0 = row[0];
        task.group = stringToInt(row[1]);
        task.text3 = row[3];
        task.text4 = row[4];
        task.text5 = row[5];
        task.number6 = stringToInt(row[6]);
        task.conditions = parseConditionTerms(row[7]);
        task.stepCount = int32_t(steps) + 1;
        for (size_t k = 0; k < steps; ++k) {
            EventReward step;
            step.threshold = stringToInt(row[11 + 3 * k]);
            step.kind = row[12 + 3 * k];
            step.amount = stringToInt(row[13 + 3 * k]);
            task.steps.push_back(std::move(step));
        }
        task.number8 = stringToInt(row[8]);
        task.text9 = row[9];
        task.number10 = stringToInt(row[10]);
        threeDayEventTasks_[task.taskNumber] = std::move(task);
    });
}

// --- pizza pass ---------------------------------------------------------------------------------------

void CSVManager::loadZuzuzPass() {
    zuzuzPassSeasons_.clear();
    // Level i of a track sits in four columns from 5 + 4i: threshold, kind, id, amount. A row that stops short
    // inside its last level reads the missing cells as empty (so 0 for the numbers) rather than dropping the
    // season.
    constexpr size_t kFirstLevelColumn = 5;
    constexpr size_t kColumnsPerLevel = 4;
    ZuzuzPassSeason* open = nullptr;  // the season whose chef row comes next
    reader_.read(csvmanager_tables::kZuzuzPass, [&](const CsvRow& row) {
        // A line that begins with the separator is a comment.
        if (row.size() > 1 && row[0].empty()) return;
        if (!open) {
            ZuzuzPassSeason season;
            season.id = csvCell(row, 0);
            season.toppingCode = csvCell(row, 1);
            season.number = stringToInt(csvCell(row, 2));
            season.contentKey = csvCell(row, 3);
            // The count is the table's word, but a level is only what its row holds: no more levels than the
            // row has level cells (a last level cut short still counts).
            const int32_t written = std::max(stringToInt(csvCell(row, 4)), 0);
            const size_t levelCells = row.size() > kFirstLevelColumn ? row.size() - kFirstLevelColumn : 0;
            const int32_t held = int32_t((levelCells + kColumnsPerLevel - 1) / kColumnsPerLevel);
            if (written > held)
                engine::log("zuzuzPass.csv: season \"%s\" counts %d levels but its row holds %d; %d read",
                            season.id.c_str(), written, held, held);
            season.levelCount = std::min(written, held);
            for (int32_t i = 0; i < season.levelCount; ++i) {
                const size_t column = kFirstLevelColumn + kColumnsPerLevel * size_t(i);
                ZuzuzPassLevel level;
                level.threshold = stringToInt(csvCell(row, column));
                level.kind = csvCell(row, column + 1);
                level.id = csvCell(row, column + 2);
                level.amount = stringToInt(csvCell(row, column + 3));
                season.freeLevels.push_back(std::move(level));
            }
            const bool hasId = !season.id.empty();
            ZuzuzPassSeason& stored = zuzuzPassSeasons_[season.id];
            stored = std::move(season);
            // A season without an id gets no chef row: the next row opens a season again.
            if (hasId) open = &stored;
            return;
        }
        // The chef track on the free track's thresholds.
        ZuzuzPassSeason& season = *open;
        open = nullptr;
        season.chefLevels.clear();
        for (size_t i = 0; i < season.freeLevels.size(); ++i) {
            const size_t column = kFirstLevelColumn + kColumnsPerLevel * i;
            ZuzuzPassLevel level;
            level.threshold = season.freeLevels[i].threshold;
            level.kind = csvCell(row, column + 1);
            level.id = csvCell(row, column + 2);
            level.amount = stringToInt(csvCell(row, column + 3));
            season.chefLevels.push_back(std::move(level));
        }
    });
}

// --- past event stories -------------------------------------------------------------------------------

void CSVManager::loadPastEventStories() {
    pastEventStories_.clear();
    reader_.read(csvmanager_tables::kPastEventStories, [this](const CsvRow& row) {
        PastEventStory story;
        story.enabled = row[0] == "true";
        story.id = row[1];
        story.startDateKey = row[2] + "_START_DATE";
        story.endDateKey = row[2] + "_END_DATE";
        story.titleKey = row[3];
        story.descriptionKey = row[4];
        story.art = row[5];
        story.order = row[6].empty() ? -1 : stringToInt(row[6]);
        pastEventStories_[story.id] = std::move(story);
    });
}

std::vector<PastEventStory> CSVManager::getPastEventStories() const {
    std::vector<PastEventStory> stories;
    for (const auto& [id, story] : pastEventStories_)
        if (story.enabled) stories.push_back(story);
    // Date-driven stories (order 0 or below) lead, lowest first; then the fixed ones, highest first.
    std::stable_sort(stories.begin(), stories.end(), [](const PastEventStory& a, const PastEventStory& b) {
        const bool aDated = a.order <= 0, bDated = b.order <= 0;
        if (aDated != bDated) return aDated;
        return aDated ? a.order < b.order : a.order > b.order;
    });
    return stories;
}
