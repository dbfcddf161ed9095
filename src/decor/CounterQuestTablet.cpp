/*
 * Builds the counter's tablet as a small tree of sprites and keeps its motion in line with what
 * waits in the apps. initTablet holds the sheets, lays out the hit area, fills empty quest slots
 * in a live shop, adds the pictures and ends with refresh, which is called again to pick up later
 * changes. refresh compares quest amounts with questSnapshot_ for the bounce and hands news to
 * startAlert, which also sends up the notes. Shake and bounce run on device_, the blink on badge_
 * and the tap rest on the tablet itself, so stopping one's actions leaves the others alone.
 */
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "decor/CounterQuestTablet.h"

#include <algorithm>
#include <cstdio>

#include "core/GeneralUtils.h"
#include "decor/DecorEffects.h"
#include "decor/DecorItemFrames.h"
#include "decor/ShopInteriorController.h"
#include "decor/TabletHost.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CardinalSplineActions.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "game/events/EventSystem.h"
#include "game/GameManager.h"
#include "game/art/CounterSheets.h"
#include "game/SheetHolds.h"
#include "game/GardenGadgets.h"
#include "game/quests/QuestManager.h"
#include "game/quests/TabletBadges.h"
#include "quests/TutorialSystem.h"

namespace counter_tablet_detail {

// The only case whose tablet lets little notes fly up from it.
constexpr const char* kNotesCase = "Polar Present Case";
constexpr int kNoteCount = 3;
// The golden case, and the cleaning gadget that polishes every case to gold.
constexpr const char* kGoldenCase = "Golden Pad";
constexpr const char* kPolishGadget = "cleaning_machine";
// The cover lies above the badge and the badge above the case's animation. All three are children
// of device_, so they shake and bounce with it.
constexpr int kCoverZ = 10;
constexpr int kCaseAnimationZ = 1;
constexpr int kBadgeZ = 2;
// The hit area: a share of the device picture, reaching a little below the counter's edge.
constexpr float kHitWidthShare = 0.734f;
constexpr float kHitHeightShare = 0.7f;
constexpr float kHitDropShare = 0.082f;
// A note takes off this long after the one before it.
constexpr float kNoteStagger = 0.66f;

// Crabby Case, for example, plays 20 frames at 0.1 s, which is 2 s of motion, then rests for 5 s.
const CounterQuestTablet::CaseAnimation kCaseAnimations[] = {
    {"Wiggly Ears", 5.0f, 1.0f / 24.0f, 26}, {"Eye Pad", 5.0f, 0.1f, 28},   {"Holiday Tree", 0.0f, 0.5f, 2},
    {"Crabby Case", 5.0f, 0.1f, 20},         {"Cyber Case", 0.0f, 0.1f, 4}, {"Floppy Case", 5.0f, 0.1f, 14},
};

// Ends at scale 1 after 0.16 + 0.24 + 0.4 = 0.8 s. It changes only the scale, so it can run
// together with the shake, which turns and moves the device.
engine::FiniteTimeAction* questBounce() {
    return engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.16f, 0.94f, 1.07f)),
                                    engine::EaseQuarticActionIn::create(engine::ScaleTo::create(0.24f, 1.05f, 0.94f)),
                                    engine::EaseSineInOut::create(engine::ScaleTo::create(0.4f, 1.0f, 1.0f)));
}

// One schedule key per note, so that each delayed take-off can be cancelled on its own.
std::string noteKey(size_t index) { return "NoteStart" + std::to_string(index); }

}  // namespace counter_tablet_detail

namespace tablet_d = counter_tablet_detail;

// The result points into the constant table, so the caller must not free it. Names must match
// exactly, capitals included.
const CounterQuestTablet::CaseAnimation* CounterQuestTablet::caseAnimationFor(const std::string& caseName) {
    for (const CaseAnimation& entry : tablet_d::kCaseAnimations)
        if (caseName == entry.caseName) return &entry;
    return nullptr;
}

CounterQuestTablet* CounterQuestTablet::create(ShopInteriorController* owner, bool eventStoryMode,
                                               const std::string& caseName) {
    return engine::autoreleaseIfInit(new CounterQuestTablet(), [&](CounterQuestTablet* tablet) {
        return tablet->initTablet(owner, eventStoryMode, caseName);
    });
}

// host_ is still null throughout, since it can be set only after create returns; nothing here may
// rely on it.
bool CounterQuestTablet::initTablet(ShopInteriorController* owner, bool eventStoryMode, const std::string& caseName) {
    if (!engine::Node::init()) return false;
    caseName_ = caseName;
    eventStoryMode_ = eventStoryMode;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // The plain device's pictures stand under every case: its sheet is held as long as the tablet stands.
    SheetHolds::getInstance()->load(CounterSheets::kTabletSheet);
    deviceSheetHeld_ = true;
    // Without a case, caseFolder_ stays empty and the same picture names lead to the plain device.
    // With one they gain its prefix, as in "Crabby Case/MyPad/mypad_device".
    if (!caseName_.empty()) {
        SheetHolds::getInstance()->load(caseName_);
        caseFolder_ = caseName_ + "/";
    }

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // Measured on the plain device whatever the case, so the hit area and the badge's offset keep
    // one size. The frame belongs to the sheet loaded above, so that load must stay first.
    deviceFrameSize_ = frames->getSpriteFrameForSprite("MyPad/mypad_device")->getOriginalSize();
    const float w = deviceFrameSize_.width;
    const float h = deviceFrameSize_.height;
    // Fully transparent: the layer serves only as a rectangle for touches. For a 100 by 100
    // picture it is 73.4 by 70 and sits at (13.3, 6.8).
    touchArea_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), tablet_d::kHitWidthShare * w,
                                            tablet_d::kHitHeightShare * h);
    // The tablet's box is its picture's, anchored at its middle: the hit area is laid out from the picture's
    // centre.
    touchArea_->setPosition(0.5f * w - 0.5f * tablet_d::kHitWidthShare * w,
                            0.5f * h - 0.5f * tablet_d::kHitHeightShare * h - tablet_d::kHitDropShare * h);
    addChild(touchArea_);
    engine::LayerColor* area = touchArea_;
    decor_item::listenForTouches(area, true, [this, area](engine::Touch* touch) {
        if (!isVisible()) return false;
        const engine::Vec2 local = area->convertToNodeSpace(touch->getLocation());
        const engine::Size size = area->getContentSize();
        if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return false;
        // The handler returns true even when openTablet ignores the tap because taps are off or
        // resting.
        openTablet("");
        return true;
    });

    // A shop the player plays in never shows a tablet with an empty quest slot; look-only shops leave the
    // player's quests alone.
    if (owner && !owner->isPreviewMode()) refillEmptyQuestSlots();

    device_ = engine::Sprite::createWithSpriteFrameName(caseFolder_ + "MyPad/mypad_device");
    device_->setCascadeOpacityEnabled(true);
    device_->setCascadeColorEnabled(true);
    device_->setAnchorPoint(engine::Vec2(0.5f, 0));
    // The device stands on the foot of the tablet's box, so the box is the picture and its position is the
    // picture's middle (a tap at the middle reaches it).
    setContentSize(device_->getContentSize());
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    device_->setPosition(0.5f * getContentSize().width, 0);
    addChild(device_);

    if (owner &&
        (caseName_ == tablet_d::kGoldenCase ||
         GardenGadgets(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive(tablet_d::kPolishGadget)))
        decor_effects::startGoldSparkle(device_, 1.0f, owner->getContentSize().height);

    const engine::Size deviceSize = device_->getContentSize();
    // The cover is optional: without this frame cover_ stays null, so callers of getCover must
    // check it.
    if (engine::SpriteFrame* coverFrame = frames->getSpriteFrameByName(caseFolder_ + "MyPad/mypad_device_cover")) {
        cover_ = engine::Sprite::createWithSpriteFrame(coverFrame);
        cover_->setPosition(0.5f * deviceSize.width, 0.5f * deviceSize.height);
        device_->addChild(cover_, tablet_d::kCoverZ);
    }

    if (caseName_ == tablet_d::kNotesCase) {
        for (int i = 0; i < tablet_d::kNoteCount; ++i) {
            // Notes start transparent with the first picture; flyNote makes them visible and
            // resetNote changes the picture between flights.
            engine::Sprite* note = engine::Sprite::createWithSpriteFrameName(caseFolder_ + "MyPad/note1");
            note->setOpacity(0);
            addChild(note);
            notes_.push_back(note);
        }
    }

    // The task badge is the same in every case.
    badge_ = engine::Sprite::createWithSpriteFrameName("MyPad/mypad_task");
    badge_->setPosition(0.5f * deviceSize.width + 0.01f * w, 0.5f * deviceSize.height + 0.04f * h);
    device_->addChild(badge_, tablet_d::kBadgeZ);

    setVisible(false);
    tappable_ = false;
    // Taken after the refill, so the refresh below finds no difference and a newly built tablet
    // does not bounce for old progress.
    questSnapshot_ = questAmounts();
    refresh();
    return true;
}

// Gives back only what initTablet took: if Node::init failed, the flag is false and the name still
// empty, so nothing is released.
CounterQuestTablet::~CounterQuestTablet() {
    SheetHolds* holds = SheetHolds::getExistingInstance();
    if (!holds) return;
    if (deviceSheetHeld_) holds->unload(CounterSheets::kTabletSheet);
    if (!caseName_.empty()) holds->unload(caseName_);
}

void CounterQuestTablet::refillEmptyQuestSlots() {
    QuestManager* quests = QuestManager::getInstance();
    const int slots = quests->getSlotCount();
    // The index is rebuilt at most once per call, before the first new quest, and not at all when
    // no slot is empty.
    bool indexed = false;
    // Only the empty slots get a new quest: the others keep their progress.
    for (int slot = 0; slot < slots; ++slot) {
        if (quests->getQuest(slot).type != QuestManager::kTypeNone) continue;
        if (!indexed) {
            quests->rebuildQuestIndex();
            indexed = true;
        }
        quests->generateQuest(slot);
    }
}

// Without a host, as during building, the amounts come straight from the rules.
std::vector<uint32_t> CounterQuestTablet::questAmounts() const {
    return host_ ? host_->getQuestAmounts() : TabletHost::rulesQuestAmounts();
}

// Passing false shows the tablet as well: the flag governs only the taps, not the visibility.
void CounterQuestTablet::setTappable(bool tappable) {
    setVisible(true);
    tappable_ = tappable;
}

void CounterQuestTablet::openTablet(const std::string& page) {
    if (!tappable_) return;
    if (host_) host_->openTablet(page);
    // A second tap right after the first opens nothing more.
    tappable_ = false;
    // Runs on the tablet and not on device_, because refresh stops all of device_'s actions and
    // would cancel the rest, leaving taps off.
    runAction(engine::Sequence::create(engine::DelayTime::create(kTapRest),
                                       engine::CallFunc::create([this] { tappable_ = true; })));
}

void CounterQuestTablet::openTimeline() {
    if (!host_) {
        // Calm mode and the time-attack counter show a tablet without the app behind it.
        engine::logOnce("counter_tablet_timeline", "Tablet: no timeline to open on this counter");
        return;
    }
    // Comes after the host check, so stories are not marked as seen when no timeline can open.
    EventSystem::getInstance()->markStoriesSeen();
    host_->openTabletTimeline();
    // Only the tutorial step that waits for the timeline moves on; at any other step the tutorial
    // stays where it is.
    if (host_->getTutorialStep() == kTimelineTutorialStep) TutorialSystem::getInstance()->nextStep();
}

void CounterQuestTablet::refresh() {
    if (!device_) return;
    const std::vector<uint32_t> amounts = questAmounts();
    // Stopping first keeps repeated calls from stacking shakes and blinks on top of each other.
    device_->stopAllActions();
    badge_->stopAllActions();

    if (eventStoryMode_) {
        // The castle's tablet only tells of the event's new stories.
        if (TabletBadges::getInstance().hasNewEventStory()) {
            badge_->setVisible(true);
            startAlert();
        } else {
            badge_->setVisible(false);
        }
        // Leaving here means this mode neither bounces for quests nor plays the case's animation.
        return;
    }

    const TabletBadges& badges = TabletBadges::getInstance();
    const bool news = badges.hasNewReviewNotice() || badges.getDeliveryAppBadgeCount() > 0 ||
                      badges.getQuestAppBadgeCount() != 0 || badges.getAchievementAppBadgeCount() > 0 ||
                      badges.hasNewEventStory();
    if (news) {
        badge_->setVisible(true);
        startAlert();
    } else {
        badge_->setVisible(false);
        stopNotes();
    }

    // A negative slot count is raised to 0 before the cast, which would otherwise turn it into a
    // huge number.
    const size_t slots =
        std::min<size_t>(amounts.size(), size_t(std::max(0, QuestManager::getInstance()->getSlotCount())));
    // The snapshot only grows, and a new entry starts at 0, so a slot first seen with an amount of
    // 2 bounces.
    if (questSnapshot_.size() < slots) questSnapshot_.resize(slots, 0);
    // Must follow startAlert, which stops every action on device_ and would cut the bounce off. An
    // amount going from 2 to 3 bounces; one going from 3 to 0 only updates the snapshot.
    for (size_t slot = 0; slot < slots; ++slot) {
        if (amounts[slot] == questSnapshot_[slot]) continue;
        questSnapshot_[slot] = amounts[slot];
        // Progress bounces the tablet; a slot starting over does not.
        if (amounts[slot] > 0) device_->runAction(tablet_d::questBounce());
    }

    // Built once and kept: its loop runs on its own sprite, which the stops above do not touch.
    if (!caseAnimation_) startCaseAnimation();
}

void CounterQuestTablet::startCaseAnimation() {
    const CaseAnimation* entry = caseAnimationFor(caseName_);
    if (!entry) return;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    char name[256];
    // Frame numbers start at 1 and carry no leading zero: mypad_device_1, mypad_device_2 and so on
    // up to the table's count.
    for (int i = 1; i <= entry->frames; ++i) {
        std::snprintf(name, sizeof name, "%s/MyPad/mypad_device_%d", caseName_.c_str(), i);
        frames.push_back(cache->getSpriteFrameForSprite(name));
    }
    caseAnimation_ = engine::Sprite::createWithSpriteFrame(frames.front());
    caseAnimation_->setAnchorPoint(engine::Vec2(0, 0));
    device_->addChild(caseAnimation_, tablet_d::kCaseAnimationZ);
    caseAnimation_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, entry->frameDelay)),
        engine::DelayTime::create(entry->pause))));
}

// Asks the badge and not the device, because the device also moves for a quest bounce when no news
// waits.
bool CounterQuestTablet::isAlerting() const {
    return badge_ && badge_->isVisible() && badge_->getNumberOfRunningActions() > 0;
}

void CounterQuestTablet::startAlert() {
    device_->stopAllActions();
    // MoveBy is relative, so a shake cut off halfway must first return to height 0, or its offset
    // would stay in every later cycle.
    device_->setPositionY(0);
    device_->setRotation(0);
    struct Step {
        float angle;
        float rise;
    };
    // A quick wobble left and right, then a smaller one; 2.5 s a cycle with the rest.
    const Step steps[] = {{-4, 7}, {0, -7}, {4, 7}, {0, -7}, {-2, 3.5f}, {0, -3.5f}, {2, 3.5f}, {0, -3.5f}};
    // The rises add up to 0, so each cycle ends where it began. Eight steps of 0.05 s make 0.4 s,
    // and the rest adds 2.1 s.
    std::vector<engine::FiniteTimeAction*> shake;
    for (const Step& step : steps)
        shake.push_back(engine::Spawn::create(engine::RotateTo::create(0.05f, step.angle),
                                              engine::MoveBy::create(0.05f, engine::Vec2(0, step.rise))));
    shake.push_back(engine::DelayTime::create(2.1f));
    device_->runAction(engine::RepeatForever::create(engine::Sequence::create(shake)));

    badge_->stopAllActions();
    badge_->setOpacity(255);
    // 0.3 + 0.2 + 0.4 + 1.6 is also 2.5 s, so the blink keeps time with the shake; a change to one
    // cycle needs the same change in the other.
    badge_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.3f), engine::DelayTime::create(0.2f),
                                 engine::FadeIn::create(0.4f), engine::DelayTime::create(1.6f))));
    startNotes();
}

// Tag 1 marks a note as flying or waiting to take off, 0 as idle. The notes are tagged together,
// so the first tagged one is reason enough to leave; repeated refreshes therefore do not restart
// the flights.
void CounterQuestTablet::startNotes() {
    for (size_t i = 0; i < notes_.size(); ++i) {
        engine::Sprite* note = notes_[i];
        // Notes already flying keep their flight.
        if (note->getTag() == 1) return;
        note->stopAllActions();
        unschedule(tablet_d::noteKey(i));
        note->setOpacity(0);
        note->setTag(1);
        // The three notes take off after 0, 0.66 and 1.32 s.
        scheduleOnce([this, i](float) { flyNote(i); }, float(i) * tablet_d::kNoteStagger, tablet_d::noteKey(i));
    }
}

void CounterQuestTablet::flyNote(size_t index) {
    if (index >= notes_.size()) return;
    engine::Sprite* note = notes_[index];
    const engine::Size size = getContentSize();
    const float w = size.width;
    const float h = size.height;
    // The notes rise from the picture's middle and drift up and to the right.
    const engine::Vec2 middle(0.5f * w, 0.5f * h);
    // The points are in the tablet's own coordinates: in a 100 by 100 box the path runs from (90,
    // 90) to (124, 135).
    engine::PointArray* points = engine::PointArray::create(
        {middle + engine::Vec2(0.4f * w, 0.4f * h), middle + engine::Vec2(0.6f * w, 0.55f * h),
         middle + engine::Vec2(0.5f * w, 0.7f * h), middle + engine::Vec2(0.74f * w, 0.85f * h)});
    // After 2 s the note is transparent and 1.7 times its size. The reset follows the 0.5 s pause;
    // without it the later flights would stay invisible.
    note->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Spawn::create(engine::CardinalSplineTo::create(2.0f, points, 0),
                              engine::EaseQuinticActionIn::create(engine::FadeOut::create(2.0f)),
                              engine::EaseCubicActionIn::create(engine::ScaleTo::create(2.0f, 1.7f))),
        engine::DelayTime::create(0.5f), engine::CallFunc::create([this, note] { resetNote(note); }))));
    note->setOpacity(255);
    note->setScale(1);
}

void CounterQuestTablet::resetNote(engine::Sprite* note) {
    const int n = randomInt(3) + 1;
    note->setSpriteFrame(caseFolder_ + "MyPad/note" + std::to_string(n));
    note->setScale(1);
    note->setOpacity(255);
}

// Cancels waiting take-offs as well as flights, or a note not yet started would still rise after
// the news is gone. Tag 0 lets startNotes launch them again.
void CounterQuestTablet::stopNotes() {
    for (size_t i = 0; i < notes_.size(); ++i) {
        unschedule(tablet_d::noteKey(i));
        notes_[i]->stopAllActions();
        notes_[i]->setOpacity(0);
        notes_[i]->setTag(0);
    }
}
