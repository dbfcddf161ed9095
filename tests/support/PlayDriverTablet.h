#pragma once
// The play driver's hands on the tablet and with the guide that leads to it: a lesson's dimmed screen tapped
// where its cut-out shows, an app opened by its icon and left by its own close button or the tablet's home
// button, and the tablet put away with a tap beside the device. Each acts only on what shows.
//
//     test_support::PlayDriverTablet::followGuide();
//     EXPECT_TRUE(test_support::PlayDriverTablet::leaveApp());
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "quests/MypadLayer.h"
#include "quests/TutorialOverlay.h"
#include "support/PlayDriver.h"
#include "support/PlayDriverKitchen.h"
#include "support/TopmostHit.h"
#include "ui/AdvButton.h"

namespace test_support {

class PlayDriverTablet {
public:
    // The tablet on screen, or null.
    static MypadLayer* tablet() { return PlayDriver::shownOfKind<MypadLayer>(); }

    // The guide's dimmed overlay on screen, or null.
    static TutorialOverlay* guideOverlay() {
        return dynamic_cast<TutorialOverlay*>(PlayDriver::shown("tutorial_overlay"));
    }

    // One tap where the guide's dimmed overlay cuts its hole, once the overlay listens, and `settle` seconds to
    // let it act; false (no tap) when no overlay shows by then.
    static bool tapGuideCutOut(float settle = 1.0f) {
        if (!guideOverlay()) return false;
        PlayDriverKitchen::waitOutGuideOverlay();
        TutorialOverlay* overlay = guideOverlay();
        if (!overlay) return false;  // it went while the player waited
        PlayDriver::tapAt(PlayDriver::middleOf(overlay->getCutOut()));
        PlayDriver::pass(settle);
        return true;
    }

    // Follows the guide while it shows: its lessons tapped through, and a tap where its dimmed overlay's cut-out
    // points.
    static void followGuide() {
        for (int i = 0; i < 12; ++i) {
            if (PlayDriver::shown("tapOverlay")) {
                PlayDriverKitchen::passLessons();
                continue;
            }
            if (!guideOverlay()) return;
            tapGuideCutOut();
        }
    }

    // Leaves the app on screen: one that opens a screen of its own (the story app) by its close button, one that
    // opens a page of the tablet by the tablet's home button. False when neither shows.
    static bool leaveApp() {
        if (engine::Node* bar = PlayDriver::shown("status_bar")) {
            if (!PlayDriver::tap(PlayDriver::shown("close", bar))) return false;
            PlayDriver::pass(1.5f);
            return true;
        }
        MypadLayer* pad = tablet();
        if (!pad || !PlayDriver::tap(PlayDriver::shown("home", pad))) return false;
        PlayDriver::pass(1.5f);
        return true;
    }

    // Taps the icon of an app on the tablet; false when the icon does not show or is switched off.
    static bool openApp(int pageId) {
        MypadLayer* pad = tablet();
        AdvButton* icon = pad ? pad->getIcon(pageId) : nullptr;
        if (!icon || !PlayDriver::showing(icon) || !icon->isEnabled()) return false;
        if (!PlayDriver::tap(icon)) return false;
        PlayDriver::pass(1.5f);
        return true;
    }

    // A tap beside the device puts the tablet away; false when no tablet shows.
    static bool putAway() {
        MypadLayer* pad = tablet();
        if (!pad) return false;
        const engine::Rect body = pad->getDeviceBody()->getBoundingBox();
        PlayDriver::tapAt(engine::Vec2(body.getMinX() / 2, body.getMinY() / 2));
        PlayDriver::pass(1.5f);
        return true;
    }

    // Taps a point of the node that is on top, beside a lesson's pointing hand; false when none of a grid of its
    // points is.
    static bool tapBesideHand(engine::Node* node) {
        for (float fy : {0.5f, 0.3f, 0.7f, 0.2f})
            for (float fx : {0.5f, 0.3f, 0.7f}) {
                const engine::Vec2 point = PlayDriver::pointOf(node, fx, fy);
                if (!TopmostHit::reaches(node, point)) continue;
                PlayDriver::tapAt(point);
                return true;
            }
        return false;
    }
};

}  // namespace test_support
