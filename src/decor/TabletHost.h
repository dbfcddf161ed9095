#pragma once
// What the tablet on the counter needs from the scene it stands in: the pictures and positions the tablet app
// opens over, the app itself on a page, and the two apps the shop's tablet events open directly. The day's
// counter implements it and hands itself to the device when it builds its shop; views without a host (the
// night menu's previews, reward pictures) have a tablet that opens nothing.
//
// The daily-quest amounts and the tutorial step have defaults read from the rules, so a host only answers
// them when its tablet should see something else.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class RenderTexture;
}

class TabletHost {
public:
    virtual ~TabletHost() = default;

    // The clock's text as the tablet's status bar shows it.
    virtual std::string getClockText() const = 0;
    // A picture of the scene for the tablet app to lie over (null when none can be taken).
    virtual engine::RenderTexture* captureScreen() = 0;
    virtual engine::Vec2 getMoneyMeterPosition() = 0;
    virtual engine::Vec2 getMeterPositionA() = 0;
    // Pushes the tablet app on a page ("" for the home screen); closing it refreshes the counter's tablet.
    // False when the app could not be made.
    virtual bool openTablet(const std::string& startPage) = 0;
    // The achievements app straight away, over the scene.
    virtual void openAchievementsApp() = 0;
    // The story timeline app straight away, over the scene.
    virtual void openTabletTimeline() = 0;
    // The castle night's counter: its tablet shows only the event's stories.
    virtual bool isCastleVenue() const { return false; }

    // The daily quests' amounts per slot, and the tutorial step that is on (0 for none).
    virtual std::vector<uint32_t> getQuestAmounts() const { return rulesQuestAmounts(); }
    virtual int getTutorialStep() const { return rulesTutorialStep(); }

    static std::vector<uint32_t> rulesQuestAmounts();
    static int rulesTutorialStep();
};
