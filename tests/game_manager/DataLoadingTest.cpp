// The start-up data step: a data archive that cannot be read stops the game with the reader's own message.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/GameDataLoading.h"
#include "core/CSVManager.h"
#include "game_manager/GameManagerFixture.h"

namespace {

class DataLoading : public GameManagerFixture {};

TEST_F(DataLoading, ShippedDataLoads) { EXPECT_TRUE(loadGameDataOrExplain()); }

TEST_F(DataLoading, AMissingMemberIsExplainedAndStopsTheStart) {
    CSVManager::getInstance()->setTableSource([](const std::string& member, bool) -> CsvRows {
        throw std::runtime_error("Can't unzip file: " + member + " from archive: Dialog/dialogs.bin");
    });
    EXPECT_FALSE(loadGameDataOrExplain());
    // Headless, the message box is written to the log with its caption.
    EXPECT_TRUE(logged("Error"));
    EXPECT_TRUE(logged("Can't unzip file: "));
    EXPECT_TRUE(logged(" from archive: Dialog/dialogs.bin"));
}

}  // namespace
