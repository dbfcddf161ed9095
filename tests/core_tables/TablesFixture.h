/*
 * Lets a test write small tables as text, run the real CSVManager on them and then check what was
 * asked for and what was logged. SetUp connects the fresh registry to tables_ while that is still
 * empty; a test then fills it through table() or allTablesEmpty() and starts the load. The source
 * serves the members and notes the requests in reads_, while log_ collects the messages that
 * logged() searches. Rows must therefore be given before the load that needs them.
 */
#pragma once
// A fresh table registry per test (every singleton made afresh), fed from texts in memory instead of the data
// archive, with the engine log captured so a test can see which rows were skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/CSVManager.h"
#include "core/CsvReader.h"
#include "engine/base/Log.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/MemoryTables.h"

class TablesFixture : public ::testing::Test {
protected:
    // The singletons are reset first, so the source set at the end goes to the new registry and
    // not to one about to be dropped. Capturing starts after the reset, which keeps messages of
    // the old singletons out of the test's log.
    void SetUp() override {
        test_support::resetSingletons();
        engine::resetLogOnce();
        log_.start();
        registry()->setTableSource(tables_.source());
    }
    // The registry was given a source that reads from tables_, so the singletons go first, while
    // the fixture's members still exist.
    void TearDown() override {
        test_support::resetSingletons();
        log_.stop();
    }

    // Every member loadAll reads (chapter 5 included), each a header line only.
    void allTablesEmpty() {
        // Base names without a language suffix: when a test sets a language, its translated names
        // are missing here and the load falls back to these.
        static const char* const kMembers[] = {"scoreReference.csv",
                                               "relationshipReference.csv",
                                               "upgrades.csv",
                                               "repairs.csv",
                                               "gardenPrepStoreItems.csv",
                                               "gardenPrepPlantData.csv",
                                               "gardenPrepWeedRewards.csv",
                                               "genericEventsInfo.csv",
                                               "myPadQuests.csv",
                                               "myPadPremiumQuests.csv",
                                               "promoAdData.csv",
                                               "promoAdChance.csv",
                                               "chapter4PromoAd.csv",
                                               "drPriceItems.csv",
                                               "flowerItems.csv",
                                               "halloween2021.csv",
                                               "SummerEventPopupData.csv",
                                               "autoOrderBalance.csv",
                                               "popupLines.csv",
                                               "questAppLines.csv",
                                               "storyAppLines.csv",
                                               "miscLines.csv",
                                               "recurringEventRewards.csv",
                                               "recurringEventTasks.csv",
                                               "recurringEventTimeAttack.csv",
                                               "refuseResponses.csv",
                                               "AvatarComponents.csv",
                                               "AvatarColors.csv",
                                               "iapStoreItems.csv",
                                               "iapStoreBundleItems.csv",
                                               "iapStoreGroups.csv",
                                               "titlePopups.csv",
                                               "zuzuzPassTitlePopups.csv",
                                               "threeDayEventTasks.csv",
                                               "zuzuzPass.csv",
                                               "news.csv",
                                               "pastEventStories.csv",
                                               "ch5Investigation.csv",
                                               "ch5Appointment.csv",
                                               "ch5CollectableItems.csv",
                                               "ch5CharacterDescriptions.csv",
                                               "ch5CharacterInfo.csv",
                                               "zuzuzOrderCodes.csv"};
        // This replaces rows given earlier for the same member, so call allTablesEmpty() first and
        // then fill the tables the test is about.
        for (const char* member : kMembers) table(member, "");
    }

    // Fetched anew each time instead of being kept in a member, because resetSingletons replaces
    // the instance.
    static CSVManager* registry() { return CSVManager::getInstance(); }
    // A member: a header line, then the rows as given.
    void table(const std::string& member, const std::string& rows, const std::string& header = "header") {
        // With the default header, rows "1#x\n" become "header\n1#x\n". A second call for the same
        // member replaces its text and doesn't append.
        members_[member] = header + "\n" + rows;
    }
    bool logged(const std::string& fragment) const { return log_.contains(fragment); }

    // Declared before the two references below, which bind to its fields and are just shorter
    // names for them.
    test_support::MemoryTables tables_;
    std::map<std::string, std::string>& members_ = tables_.members;
    std::vector<std::string>& reads_ = tables_.reads;
    test_support::CapturedLog log_;
};
