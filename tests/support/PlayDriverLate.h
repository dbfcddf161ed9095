#pragma once
// The play driver's hands for the later chapters, asked beside the counter day's (PlayDriverDay) as its extra
// handlers: wherever the guide dims the screen (the garden's lessons lead from the counter into the garden and its
// bed, the seed sale, the timer and back), the player taps where it points: the cut-out of its overlay, the offer's
// buy button that the hand taps in the seed sale, anywhere on a hint that only talks. The House Special a lesson
// leaves the player to make in the recipe book is saved and the book put away, the contest's win is claimed and a
// visitor's gift put away.
//
//     test_support::PlayDriverLate late;
//     hands.playUntilNight(day, late.handlers());
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/ClippingNode.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "night/NMVItem.h"
#include "quests/TutorialOverlay.h"
#include "quests/TutorialSystem.h"
#include "support/PlayDriver.h"
#include "support/PlayDriverKitchen.h"
#include "ui/AdvButton.h"

namespace test_support {

class PlayDriverLate {
public:
    using Handler = PlayDriver::Handler;

    // The lesson's step in the garden's seed sale, where the hand taps the highlighted offer's buy button.
    static constexpr int kSeedSaleStep = 34;

    // The topmost overlay of the guide that shows, in any scene (the counter's, the garden's), or null.
    static TutorialOverlay* shownGuide() {
        TutorialOverlay* top = nullptr;
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (!node || !node->isVisible()) return;
            if (auto* overlay = dynamic_cast<TutorialOverlay*>(node)) top = overlay;
            for (engine::Node* child : node->getChildren()) walk(child);
        };
        walk(engine::testing::Harness::runningScene());
        return top;
    }

    // Where the guide points: the buy button of the highlighted offer in the seed sale, the middle of the
    // overlay's cut-out, or the middle of the screen for a hint that only talks.
    static engine::Vec2 guidePoint(TutorialOverlay* overlay) {
        if (TutorialSystem::getInstance()->step == kSeedSaleStep)
            if (auto* row = dynamic_cast<NMVItem*>(PlayDriver::shown("gardenOfferRow")); row && row->getBuyButton())
                return PlayDriver::middleOf(row->getBuyButton());
        const engine::Rect box = overlay->getCutOut()->getBoundingBox();
        if (box.size.width <= 1 || box.size.height <= 1) {
            const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
            return engine::Vec2(screen.width / 2, screen.height / 2);
        }
        const engine::Vec2 low = overlay->getClipper()->convertToWorldSpace(box.origin);
        const engine::Vec2 high =
            overlay->getClipper()->convertToWorldSpace(engine::Vec2(box.getMaxX(), box.getMaxY()));
        // A cut-out around a card shows its button, where the hand points (an advert's price): the button in the
        // cut-out nearest the hand.
        engine::Node* hand = PlayDriver::shown("tutorial_hand");
        engine::Node* button = nullptr;
        float nearest = 0;
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (!node || !node->isVisible()) return;
            if (dynamic_cast<AdvButton*>(node) && PlayDriver::showing(node)) {
                const engine::Vec2 at = PlayDriver::middleOf(node);
                const float distance = at.distance(PlayDriver::middleOf(hand));
                if (at.x > low.x && at.x < high.x && at.y > low.y && at.y < high.y && (!button || distance < nearest)) {
                    button = node;
                    nearest = distance;
                }
            }
            for (engine::Node* child : node->getChildren()) walk(child);
        };
        if (hand) walk(engine::testing::Harness::runningScene());
        if (button) return PlayDriver::middleOf(button);
        return (low + high) * 0.5f;
    }

    // One tap where the guide points, once its overlay listens; false when no guide shows.
    bool followGuide() {
        if (!shownGuide()) return false;
        PlayDriverKitchen::waitOutGuideOverlay();
        TutorialOverlay* overlay = shownGuide();
        if (!overlay) return true;  // it went while the player waited
        PlayDriver::tapAt(guidePoint(overlay));
        ++guidedTaps;
        PlayDriver::pass(0.6f);
        return true;
    }

    // The recipe book once its lesson has nothing more to point at in it: the House Special's editor turned to
    // its last spread and saved as it stands, then the book put away with its close button (the lesson ends back
    // at the counter).
    static bool finishWithBook() {
        engine::Node* book = PlayDriver::shown("recipeBook");
        if (!book || shownGuide()) return false;
        for (const char* button : {"save", "next", "close"}) {
            if (!PlayDriver::tap(PlayDriver::shown(button, book))) continue;
            PlayDriver::pass(1.0f);
            return true;
        }
        return false;
    }

    // The contest's win shown after the final's day: its Okay, then Claim for the prizes.
    static bool claimContestWin() {
        engine::Node* win = PlayDriver::shown("paloozaWin");
        if (!win) return false;
        for (const char* button : {"okay", "claim"}) {
            if (!PlayDriver::tap(PlayDriver::shown(button, win))) continue;
            PlayDriver::pass(1.0f);
            return true;
        }
        return false;
    }

    // A gift a visitor hands over (the plant lady's dust), shown in a popup over the counter: put away with its
    // own button.
    static bool closeGift() {
        engine::Node* gift = PlayDriver::shown("giftPopup");
        if (!gift) return false;
        for (const char* button : {"close", "okay", "collect"}) {
            if (!PlayDriver::tap(PlayDriver::shown(button, gift))) continue;
            PlayDriver::pass(1.0f);
            return true;
        }
        return false;
    }

    // The plant lady's dust, offered as the kitchen opens on a contest judge's order: answered `use` once the
    // prompt's buttons show; false when no prompt shows.
    static bool answerDust(bool use) {
        engine::Node* prompt = PlayDriver::shown("vialUse");
        if (!prompt) return false;
        engine::Node* answer = nullptr;
        PlayDriver::waitUntil(
            [&] {
                answer = PlayDriver::shown(use ? "yes" : "no", prompt);
                return answer && answer->getOpacity() == 255;
            },
            3.0f);
        if (!PlayDriver::tap(answer)) return false;
        PlayDriver::pass(0.5f);
        return true;
    }

    // The handlers, asked after the counter's own lessons and before the kitchen.
    std::vector<Handler> handlers() {
        return {[this] { return followGuide(); }, [] { return finishWithBook(); }, [] { return claimContestWin(); },
                [] { return closeGift(); }};
    }

    int guidedTaps = 0;  // taps where the guide pointed, over the whole play
};

}  // namespace test_support
