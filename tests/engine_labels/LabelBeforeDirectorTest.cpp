// A label made before anything has asked for the Director: the Director appears in the middle of the label's
// making (the label asks it for the content scale) and must not free the half-made label. It needs a process of
// its own, where no Director exists yet, so the case runs in a fresh copy of the test program.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/scene/Label.h"

namespace {

TEST(LabelBeforeDirector, IsMadeWholeWhenTheDirectorAppearsDuringItsMaking) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            engine::Label* label = engine::Label::createWithBMFont("ChalkboardSE-Regular.fnt", "Margherita");
            std::exit(label != nullptr && label->getString() == "Margherita" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
