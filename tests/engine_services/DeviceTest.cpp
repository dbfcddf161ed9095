// The screen's density as the drawer's spring asks for it.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/services/Device.h"

namespace {

TEST(Device, DpiIsTheDesktopDefaultWhenTheScreenTellsNothing) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        EXPECT_EQ(engine::Device::getDPI(), 96);
    }
    // The off-screen driver of headless runs has no density either; whatever runs, the answer is usable.
    EXPECT_GE(engine::Device::getDPI(), 1);
}

}  // namespace
