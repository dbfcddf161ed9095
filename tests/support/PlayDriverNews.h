#pragma once
// The play driver's hands between Next Day and the next counter: the morning news tapped through (its skip
// button when it shows, else a tap in the middle of the screen), and when a chapter starts instead, the way
// through the title: the festival's reward collected, the account reminder and the title's popups closed, and
// the new chapter's play button pressed.
//
//     const test_support::PlayDriverNews::Morning morning = test_support::PlayDriverNews::toCounter();
//     ASSERT_TRUE(morning.atCounter);
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "support/PlayDriver.h"
#include "ui/ChapterButton.h"

namespace test_support {

class PlayDriverNews {
public:
    // The newest chapter's play button on the title (the highest chapter shown without its lock: the next
    // chapter shows locked once the story nears it), or null.
    static engine::Node* newestChapterButton() {
        for (int chapter = 6; chapter >= 1; --chapter) {
            engine::Node* button = PlayDriver::shown("chapter" + std::to_string(chapter));
            auto* chapterButton = dynamic_cast<ChapterButton*>(button);
            if (button && !(chapterButton && chapterButton->isLocked())) return button;
        }
        return nullptr;
    }

    // What the way to the counter met.
    struct Morning {
        bool atCounter = false;  // the counter opened
        bool sawNews = false;    // the news show played
        int chapterSteps = 0;    // chapters started from the title
    };
    // From Next Day to the counter, within `seconds` of game time.
    static Morning toCounter(float seconds = 120.0f) {
        const engine::Size window = PlayDriver::windowSize();
        Morning morning;
        // Taps the popup's button while it still listens (a popup fading out has switched its buttons off).
        const auto closeOf = [](const std::string& popup, const std::string& button) {
            engine::Node* shownPopup = PlayDriver::shown(popup);
            auto* widget =
                dynamic_cast<engine::ui::Widget*>(shownPopup ? PlayDriver::shown(button, shownPopup) : nullptr);
            if (!widget || !widget->isEnabled()) return false;
            PlayDriver::tap(widget);
            PlayDriver::pass(0.6f);
            return true;
        };
        morning.atCounter = PlayDriver::dayLoop(
            {[&] { return closeOf("signUpReminder", "close"); }, [&] { return closeOf("festivalReward", "collect"); },
             [&] { return closeOf("titlePopups", "close"); },
             [&] {
                 if (!PlayDriver::onScreen("intro") || PlayDriver::onScreen("titlePopups")) return false;
                 engine::Node* play = newestChapterButton();
                 if (!play || !PlayDriver::tap(play)) return false;
                 ++morning.chapterSteps;
                 PlayDriver::pass(1.0f);
                 return true;
             },
             [&] {
                 if (!PlayDriver::onScreen("news")) return false;
                 morning.sawNews = true;
                 if (!PlayDriver::tap("skip"))
                     PlayDriver::tapAt(engine::Vec2(window.width * 0.5f, window.height * 0.5f));
                 PlayDriver::pass(0.1f);
                 return true;
             }},
            [] { return PlayDriver::onScreen("counter"); }, seconds);
        return morning;
    }
};

}  // namespace test_support
