// Log lines keep a bounded length whatever value they carry.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "support/CapturedLog.h"

namespace {

TEST(Log, LongValuesAreCutAndSayHowMuchWasCut) {
    test_support::CapturedLog log;
    log.start();
    const std::string euro = "\xE2\x82\xAC";  // three bytes of UTF-8
    std::string longEuros;
    for (int i = 0; i < 20000; ++i) longEuros += euro;
    const struct {
        std::string value;
        bool cut;
    } cases[] = {
        {std::string(60000, 'x'), true},
        {longEuros, true},
        {std::string(3000, 'y'), false},
    };
    for (const auto& c : cases) {
        log.clear();
        engine::log("Profile value: %s", c.value.c_str());
        ASSERT_EQ(log.lines.size(), 1u);
        const std::string& line = log.lines[0];
        EXPECT_LT(line.size(), 4200u);
        EXPECT_EQ(line.find("more bytes cut") != std::string::npos, c.cut);
        EXPECT_EQ(line.compare(0, 20, "Profile value: " + c.value.substr(0, 5)), 0);
        if (c.cut) {
            // The cut never splits a character: what is kept of the value is whole characters.
            const std::string kept = line.substr(15, line.find("... (") - 15);
            EXPECT_EQ(c.value.compare(0, kept.size(), kept), 0);
            if (c.value[0] != 'x') {
                EXPECT_EQ(kept.size() % euro.size(), 0u);
            }
        }
    }
}

}  // namespace
