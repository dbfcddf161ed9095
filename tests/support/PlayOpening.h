#pragma once
// The way every play test from a fresh profile begins, by mouse: the splash, the title's age gate with its knob
// dragged until the digits read 30, and the intro's banner torn open by two swipes, one on each half. After the
// celebration and the dusk street, day 1 opens at the counter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/SplashScene.h"
#include "engine/testing/Harness.h"
#include "support/PlayDriver.h"
#include "title/AgeGate.h"
#include "title/IntroLayer.h"

namespace test_support {

inline void passTheGateAndTheIntro() {
    engine::testing::Harness::runScene(SplashScene::createScene());
    ASSERT_TRUE(PlayDriver::waitFor("ageGate", 15.0f)) << "a fresh profile meets the age gate";
    EXPECT_NE(PlayDriver::shown("intro"), nullptr) << "the intro waits behind the age gate";
    PlayDriver::pass(0.5f);
    auto* gate = dynamic_cast<AgeGate*>(PlayDriver::shown("ageGate"));
    ASSERT_NE(gate, nullptr);
    engine::Node* line = PlayDriver::shown("line", gate);
    engine::Node* knob = PlayDriver::shown("knob", gate);
    ASSERT_TRUE(line && knob);
    float low = 0.0f, high = 1.0f;
    for (int i = 0; i < 20 && gate->getShownText() != "30"; ++i) {
        const float at = (low + high) * 0.5f;
        PlayDriver::drag(PlayDriver::middleOf(knob), PlayDriver::pointOf(line, at, 0.5f), 6);
        const std::string shown = gate->getShownText();
        const int age = shown == "--" ? 0 : std::atoi(shown.c_str());
        if (age < 30) low = at;
        else high = at;
    }
    ASSERT_EQ(gate->getShownText(), "30");
    ASSERT_TRUE(PlayDriver::tap("continue"));

    // Offline, the intro starts by itself.
    ASSERT_TRUE(PlayDriver::waitFor("introHand", 10.0f)) << "the hand shows the swipe";
    PlayDriver::pass(1.5f);
    auto* intro = dynamic_cast<IntroLayer*>(PlayDriver::shown("intro"));
    ASSERT_TRUE(intro && intro->getIntroBanner());
    for (float across : {0.25f, 0.75f}) {
        const engine::Rect& knot = intro->getTearArea();
        const auto at = [&](float up) {
            return intro->getIntroBanner()->convertToWorldSpace(
                engine::Vec2(knot.origin.x + across * knot.size.width, knot.origin.y + up * knot.size.height));
        };
        PlayDriver::drag(at(0.1f), at(0.9f), 4);
        PlayDriver::pass(0.6f);
    }
}

}  // namespace test_support
