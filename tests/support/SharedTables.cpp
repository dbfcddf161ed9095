// The shipped tables, decrypted once per test program: the data archive is held open from before the first test
// to after the last, so every load of the game's tables (a fresh game in each test) takes the members already
// read instead of deriving each member's key again. The build adds this to the scene suites that do not read an
// archive of their own (a damaged, missing or re-keyed one): those load it afresh in every test.
#include <gtest/gtest.h>

#include <optional>

#include "core/CsvReader.h"

namespace {

class SharedTables : public ::testing::Environment {
public:
    void SetUp() override { session_.emplace(); }
    void TearDown() override { session_.reset(); }

private:
    std::optional<DataArchiveSession> session_;
};

::testing::Environment* const sharedTables = ::testing::AddGlobalTestEnvironment(new SharedTables);

}  // namespace
