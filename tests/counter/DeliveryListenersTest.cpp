// The counter's delivery listeners: every one joins the list at the front, so the newest hears first, and
// leaves it when it goes; the start-up's wiring of the screen's delivery slots tells every listener alive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "counter/DeliveryEventListener.h"
#include "game/ScreenLinks.h"

namespace {

TEST(DeliveryListeners, NewestFirstUntilTheyGo) {
    struct Listener : DeliveryEventListener {};
    const size_t before = DeliveryEventListener::getListeners().size();
    Listener older;
    {
        Listener newer;
        ASSERT_EQ(DeliveryEventListener::getListeners().size(), before + 2);
        EXPECT_EQ(DeliveryEventListener::getListeners().front(), &newer);
    }
    EXPECT_EQ(DeliveryEventListener::getListeners().size(), before + 1);
    EXPECT_EQ(DeliveryEventListener::getListeners().front(), &older);
}

TEST(DeliveryListeners, TheWiredSlotsTellEveryListener) {
    struct Heard : DeliveryEventListener {
        void onDeliveryDue(int index) override { heard.push_back("due " + std::to_string(index)); }
        void onDeliveryReminder(int index) override { heard.push_back("reminder " + std::to_string(index)); }
        std::vector<std::string> heard;
    };
    Heard first, second;
    screen_links::call(&screen_links::Slots::deliveryReminder, 1);
    screen_links::call(&screen_links::Slots::deliveryDue, 1);
    const std::vector<std::string> expected = {"reminder 1", "due 1"};
    EXPECT_EQ(first.heard, expected);
    EXPECT_EQ(second.heard, expected);
}

}  // namespace
