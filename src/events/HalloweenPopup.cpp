/*
 * Runs the Halloween night map: a vertically scrolling map of nights joined by a path, an ending
 * picture after the last one, and a header with back, info, shop, timer and meters. Progress lives
 * in PlayerProfile; claiming and unlocking each read the states afresh, change the copy through
 * HalloweenNightMap, write it back, save and then refresh the nodes. A night's button leads to
 * onNodeAction(), which claims a reward, offers the unlock dialog or enters the night, by state.
 * init() builds background, map and header in that order, and onEnter() redraws the nights and
 * picks the scroll position each time the screen comes back.
 */
#include "events/HalloweenPopup.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/Price.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "decor/RewardManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/ScrollView.h"
#include "events/BatOverlay.h"
#include "events/EventInfoPopup.h"
#include "events/GenericEventPopupParts.h"
#include "events/HalloweenNode.h"
#include "events/SeasonalScreenParts.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "game/events/HalloweenNightMap.h"
#include "game/events/SeasonNights.h"
#include "game/money/Affordability.h"
#include "game/net/Analytics.h"
#include "quests/TutorialSystem.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CaptionContrast.h"
#include "ui/CoinMeter.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/FadeTransitionScene.h"
#include "ui/FloatingTextLayer.h"
#include "ui/LayoutMarks.h"
#include "ui/MoneyMeter.h"
#include "game/money/Wallet.h"

namespace halloween_popup_detail {

using Map = HalloweenNightMap;
namespace parts = generic_event_parts;

// Where the nights and the ending sit on the map, in percent of its width and height.
constexpr float kPlaces[15][2] = {{18, 15}, {33, 20}, {50, 25}, {67, 20}, {82, 25}, {77, 45}, {60, 50}, {43, 55},
                                  {28, 50}, {13, 53}, {20, 78}, {37, 85}, {52, 80}, {69, 85}, {84, 90}};
// The path segments drawn hanging below their start point rather than standing on it.
constexpr bool kFlippedPath[14] = {false, false, false, true,  true,  true, false,
                                   true,  false, false, false, false, true, false};
// Counts from 0: the segment from place 9 to place 10, which climbs from 53 to 78 percent of the
// height, more than the others do.
constexpr int kLongPathSegment = 9;
constexpr const char* kUpdateKey = "event_page_update";
constexpr const char* kTimerKey = "halloween_timer_update";
constexpr const char* kEnterKey = "halloween_popup_on_enter";
constexpr float kEnterRefreshSeconds = 0.2f;
// The ending follows nights 0 to 13; the same index finds its place on the map, its level row and,
// when it is claimed, the night that is entered.
constexpr int kEndingIndex = 14;
constexpr int kEndingPulseTag = 1;
constexpr float kEndingScale = 1.3f;
// The night shop opened from the map: no receipt, nothing charged, straight to the Halloween tab.
constexpr int kShopFlags = 27;
constexpr float kFadeSeconds = 1.0f;
constexpr int kTopZ = 1000;
// The gap kept between the nights the map opens on and the screen's foot or the header, as a share of the view.
constexpr float kScrollMargin = 0.02f;
// The gap between the store's glyph and its Shop button, as a share of the glyph's width.
constexpr float kShopButtonGap = 0.05f;

engine::Size frameSize(const char* name) { return parts::frameSize(name); }

// A button, or words not on a button, as the screen shows them.
struct Piece {
    engine::Rect box;
    bool button = false;
};

// The shown buttons and words under `node`, boxed on screen, or in `space`'s points when it is given.
void collectPieces(engine::Node* node, engine::Node* space, std::vector<Piece>& out, bool onAButton = false) {
    // What stands over the map on purpose is no clash.
    if (!node || !node->isVisible() || LayoutMarks::overlapAllowed(node)) return;
    const bool button = dynamic_cast<engine::ui::Button*>(node) != nullptr;
    const auto* label = dynamic_cast<engine::Label*>(node);
    // A button's caption is not counted apart, as the button's box already covers it, and blank
    // text is ignored.
    const bool words = label && !onAButton && label->getString().find_first_not_of(" \t\n") != std::string::npos;
    if (button || words) {
        engine::Rect box =
            node->getNodeToWorldTransform().applyRect(engine::Rect(engine::Vec2::ZERO, node->getContentSize()));
        // In the inner container's points a box no longer depends on how far the map is scrolled,
        // which headerClashes() relies on.
        if (space) box = space->getWorldToNodeTransform().applyRect(box);
        out.push_back({box, button});
    }
    for (engine::Node* child : node->getChildren()) collectPieces(child, space, out, onAButton || button);
}

}  // namespace halloween_popup_detail

engine::Scene* HalloweenPopup::createScene(bool preview, const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter) {
    engine::Scene* scene = engine::Scene::create();
    HalloweenPopup* popup = create(preview, gemMeter, moneyMeter);
    if (!scene || !popup) return scene;
    // Tells leave() to pop the whole scene; without the flag it only takes the popup off its
    // parent.
    popup->ownScene_ = true;
    scene->addChild(popup);
    return scene;
}

HalloweenPopup* HalloweenPopup::create(bool preview, const engine::Vec2& gemMeter, const engine::Vec2& moneyMeter) {
    return engine::createAndInit<HalloweenPopup>(preview, gemMeter, moneyMeter);
}

// The two meter positions are accepted but not used: buildHeader() places the meters from the
// window's size.
bool HalloweenPopup::init(bool preview, const engine::Vec2&, const engine::Vec2&) {
    namespace d = halloween_popup_detail;
    if (!BaseScene::init()) return false;
    setName("halloweenPopup");
    preview_ = preview;
    // The sheet has to be held before anything is built, since the nodes take their frames from
    // it. sheetLoaded_ ties the destructor's unload() to this load(), so an init() that failed
    // earlier gives nothing back.
    SheetHolds::getInstance()->load(kSheet);
    sheetLoaded_ = true;
    // Brings the stored states up to date before the nodes are built, because each node draws
    // itself from them at once.
    SeasonNights(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).updateHalloweenNights();
    safeInset_ = seasonal_screen_parts::safeAreaInset();
    // All three add children at depth 0, where a later child is drawn over an earlier one: the
    // background must come first, then the map, then the header's mask.
    buildBackground();
    buildMap();
    buildHeader();
    // The header's band hides the map above the header's plate: the map's view ends at the plate's foot, so a
    // night that scrolls under the band is cut where the band hides the cut, and nothing of it sticks out around
    // the plate.
    if (const engine::Node* plate = getChildByName("titlePlate"); plate && map_ && getChildByName("fadeMask")) {
        const float foot = plate->getBoundingBox().getMinY();
        // The header has to be finished by now, as buildHeader() may still shrink the plate at its
        // end and so move its foot up.
        map_->setContentSize(engine::Size(map_->getContentSize().width, std::max(0.0f, foot)));
    }
    // Once a second the stored states are updated, but no node is redrawn by this callback; the
    // nodes change on entering the screen and after a claim or an unlock.
    schedule(
        [](float) {
            SeasonNights(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).updateHalloweenNights();
        },
        1.0f, d::kUpdateKey);
    onHoverEnd();
    return true;
}

HalloweenPopup::~HalloweenPopup() {
    if (sheetLoaded_) SheetHolds::getInstance()->unload(kSheet);
}

void HalloweenPopup::onEnter() {
    namespace d = halloween_popup_detail;
    BaseScene::onEnter();
    // Runs on each return as well, for instance after a pushed night or shop is popped, when the
    // states may have changed. The nodes are redrawn 0.2 seconds later, while the scroll position
    // is set at once.
    scheduleOnce(
        [this](float) {
            for (HalloweenNode* node : nodes_) node->refresh();
            refreshEnding();
        },
        d::kEnterRefreshSeconds, d::kEnterKey);
    if (map_) {
        map_->jumpToPercentVertical(openingScrollPercent());
        // Called by hand so that the background is placed even if the jump raises no scroll event.
        onMapScrolled();
    }
}

float HalloweenPopup::openingScrollPercent() const {
    namespace d = halloween_popup_detail;
    const std::vector<int32_t> states = d::Map::normalised(PlayerProfile::getInstance()->getHalloween23NightStatus());
    const int rows = static_cast<int>(CSVManager::getInstance()->getHalloweenLevels().size());
    const int current = d::Map::currentNight(states);
    // Without a current night there is no node to aim for, so the position follows from the number
    // of nights won.
    if (!map_ || current < 0 || size_t(current) >= nodes_.size())
        return d::Map::openingScrollPercent(d::Map::countWonNights(states), rows);
    // The map opens on the night the player is at, with the nights before and after it, each with its button,
    // whole in the part of the screen the header leaves clear above it.
    const float view = map_->getContentSize().height;
    const float margin = d::kScrollMargin * view;
    std::vector<engine::Rect> header;
    for (const engine::Node* part : {getChildByName("titlePlate"), static_cast<engine::Node*>(backButton_),
                                     static_cast<engine::Node*>(gemMeter_), static_cast<engine::Node*>(moneyMeter_)})
        if (part && part->isVisible()) header.push_back(part->getBoundingBox());
    std::vector<d::Map::Room> rooms;
    for (int night : {current, current - 1, current + 1}) {
        if (night < 0 || size_t(night) >= nodes_.size()) continue;
        // The extent is in the inner container's points, while the header's boxes are in the
        // popup's. The columns can be compared directly because the container is as wide as the
        // window and moves only up and down.
        const engine::Rect room = nodes_[size_t(night)]->extent();
        float ceiling = view;
        // Each night gets its own ceiling, set by the lowest header part standing over its
        // columns. With a view 800 high the margin is 16: under a part reaching down to 760 the
        // limit is 744, with nothing above it 784.
        for (const engine::Rect& part : header)
            if (part.getMaxX() > room.getMinX() && part.getMinX() < room.getMaxX())
                ceiling = std::min(ceiling, part.getMinY());
        rooms.push_back({room.getMinY(), room.getMaxY(), ceiling - margin});
    }
    // No night is cut by the screen's foot either, where a place that shows the rooms and keeps the header's
    // buttons off the map's words allows it; else the header alone is kept clear.
    const std::vector<d::Map::Span> clashes = headerClashes();
    // Two lists of container positions to keep away from: clashes holds only the header's, avoid
    // adds those where the screen's foot would cut through a night.
    std::vector<d::Map::Span> avoid = clashes;
    std::vector<std::pair<float, float>> stretches;
    for (const HalloweenNode* node : nodes_) {
        const engine::Rect stretch = node->extent();
        stretches.emplace_back(stretch.getMinY(), stretch.getMaxY());
    }
    for (const d::Map::Span& cut : d::Map::footCuts(stretches, margin)) avoid.push_back(cut);
    const float inner = map_->getInnerContainerSize().height;
    const float percent = d::Map::scrollPercentShowing(rooms, avoid, margin, view, inner);
    // Turns the percentage back into the container's y, the scale the spans are written in. With
    // an inner height of 2000 and a view of 800, 0 percent gives -1200, 25 percent -900 and 100
    // percent 0.
    const float container = (percent / 100.0f - 1.0f) * (inner - view);
    const bool clear = std::none_of(avoid.begin(), avoid.end(), [container](const d::Map::Span& span) {
        // A position within half a point of a span's end counts as outside it, so rounding does
        // not reject a place chosen right at the edge.
        return container > span.from + 0.5f && container < span.to - 0.5f;
    });
    return clear ? percent : d::Map::scrollPercentShowing(rooms, clashes, margin, view, inner);
}

std::vector<HalloweenNightMap::Span> HalloweenPopup::headerClashes() const {
    namespace d = halloween_popup_detail;
    std::vector<d::Piece> header, map;
    for (engine::Node* child : getChildren())
        if (child != map_ && child != background_) d::collectPieces(child, nullptr, header);
    engine::Node* inner = map_ ? map_->getInnerContainer() : nullptr;
    if (inner) d::collectPieces(inner, inner, map);
    std::vector<HalloweenNightMap::Span> spans;
    for (const d::Piece& top : header)
        for (const d::Piece& below : map) {
            // Words under a button, or a button over words; two labels side by side do no harm.
            if (!top.button && !below.button) continue;
            if (top.box.getMaxX() <= below.box.getMinX() || top.box.getMinX() >= below.box.getMaxX()) continue;
            // A span holds the container positions at which the two boxes overlap in height. A
            // button at 700 to 760 and words at 1200 to 1260 give -560 to -440: at -500 the words
            // stand at 700 to 760, right behind the button. This needs the container to be drawn
            // at the screen's scale.
            spans.push_back({top.box.getMinY() - below.box.getMaxY(), top.box.getMaxY() - below.box.getMinY()});
        }
    return spans;
}

void HalloweenPopup::buildBackground() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    background_ = engine::Sprite::create("halloween_bg.ccz");
    if (!background_) return;
    background_->setName("background");
    const float width = background_->getContentSize().width;
    // Scaled by width alone, so the height follows the picture's proportions; onMapScrolled() uses
    // that scaled height to slide it.
    if (width > 0.0f) background_->setScale(window.width / width);
    background_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    background_->setPosition(engine::Vec2(0.5f * window.width, 0.0f));
    addChild(background_);
}

void HalloweenPopup::buildMap() {
    namespace d = halloween_popup_detail;
    using engine::Vec2;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size level = d::frameSize("Vererov Edad Popup/level_normal");
    // Also keeps the division below from zero. The map then stays null, and the methods that use
    // it test for that.
    if (level.width <= 0.0f) return;
    // Seven normal pictures fill the width: with a window 1400 wide and a picture 250 wide the
    // scale is 1400 / 1750 = 0.8.
    mapScale_ = window.width / (7.0f * level.width);
    const float width = window.width;
    const float height = 7.5f * level.height * mapScale_;

    map_ = engine::ui::ScrollView::create();
    map_->setName("map");
    map_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    map_->setAnchorPoint(Vec2(0.5f, 0.0f));
    map_->setContentSize(window);
    map_->setPosition(Vec2(0.5f * window.width, 0.0f));
    map_->setCascadeOpacityEnabled(true);
    // Places are percentages of height, but the container is a tenth taller. With a picture 300
    // high at scale 0.8, height is 1800 and the container 1980, so the top place at 90 percent
    // lies at 1620 with 360 left above it.
    map_->setInnerContainerSize(engine::Size(width, 1.1f * height));
    map_->setBounceEnabled(false);
    map_->setScrollBarEnabled(false);
    map_->addEventListener([this](engine::Ref*, engine::ui::ScrollView::EventType) { onMapScrolled(); });
    addChild(map_);

    std::vector<Vec2> path;
    for (int i = 0; i < HalloweenNightMap::kNights; ++i) {
        HalloweenNode* node = HalloweenNode::create(i, preview_);
        if (!node) continue;
        const Vec2 place(d::kPlaces[i][0] / 100.0f * width, d::kPlaces[i][1] / 100.0f * height);
        node->setPosition(place);
        node->setScale(mapScale_);
        node->setCallback([this](int index) { onNodeAction(index, false); });
        map_->addChild(node, 1);
        nodes_.push_back(node);
        // The path meets an easy night's picture a little above its centre, a hard night's at its centre.
        const float pictureHeight = node->getPicture() ? node->getPicture()->getContentSize().height : 0.0f;
        path.push_back(node->isHard() ? place : place + Vec2(0.0f, 0.25f * pictureHeight * mapScale_));
    }
    const Vec2 endingPlace(d::kPlaces[d::kEndingIndex][0] / 100.0f * width,
                           d::kPlaces[d::kEndingIndex][1] / 100.0f * height);
    ending_ = engine::Sprite::createWithSpriteFrameName("Vererov Edad Popup/Ending");
    if (ending_) {
        ending_->setName("ending");
        ending_->setPosition(endingPlace);
        map_->addChild(ending_, 1);
    }
    path.push_back(endingPlace);
    const float endingHeight = ending_ ? ending_->getContentSize().height : 0.0f;

    endingButton_ = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_normal");
    if (endingButton_) {
        endingButton_->setName("endingClaim");
        endingButton_->setClickSound("Audio/Button Forward");
        endingButton_->setScale9Enabled(true);
        endingButton_->setContentSize(d::frameSize("Vererov Edad Popup/button"));
        // The button and the Completed box share this spot below the ending; refreshEnding() shows
        // one of them at a time.
        endingButton_->setPosition(endingPlace - Vec2(0.0f, 0.5f * endingHeight));
        endingButton_->setTitle(
            I18N::translate("Claim", "Caption for reward button if reward is ready to be collected."),
            d::parts::fontName(), 0.8f, engine::Color4B(255, 255, 255, 255), engine::Color4B(255, 255, 255, 255));
        d::parts::onRelease(endingButton_, [this] { onEndingClaimPressed(); });
        map_->addChild(endingButton_, 1);
    }
    endingStatus_ = engine::Sprite::createWithSpriteFrameName("Vererov Edad Popup/box_completed");
    if (endingStatus_) {
        endingStatus_->setName("status_box");
        endingStatus_->setPosition(endingPlace - Vec2(0.0f, 0.5f * endingHeight));
        const engine::Size box = endingStatus_->getContentSize();
        if (AdvLabel* done =
                d::parts::makeLabel(I18N::translate("Completed", "Achievement status"), 0.4f * box.height)) {
            const engine::Color4B shown =
                CaptionContrast::readableOn("Vererov Edad Popup/box_completed", engine::Color4B(done->getColor(), 255));
            done->setColor(engine::Color3B(shown.r, shown.g, shown.b));
            done->setOverflow(engine::Label::Overflow::SHRINK);
            done->setDimensions(0.88f * box.width, box.height);
            done->setPosition(Vec2(0.5f * box.width, 0.55f * box.height));
            endingStatus_->addChild(done);
        }
        map_->addChild(endingStatus_, 1);
    }
    // Has to follow the ending's picture, button and box, as it sets the look of all three.
    refreshEnding();

    for (size_t j = 0; j + 1 < path.size(); ++j) {
        const Vec2 from = path[j];
        const Vec2 delta = path[j + 1] - from;
        engine::Sprite* line = engine::Sprite::createWithSpriteFrameName(
            j == size_t(d::kLongPathSegment) ? "Vererov Edad Popup/node_line_long" : "Vererov Edad Popup/node_line");
        if (!line || line->getContentSize().width <= 0.0f) continue;
        line->setAnchorPoint(d::kFlippedPath[j] ? Vec2(0.0f, 1.0f) : Vec2(0.0f, 0.0f));
        line->setFlippedY(d::kFlippedPath[j]);
        line->setPosition(from);
        // Positive rotation runs clockwise while atan2 counts the other way, hence the minus: a
        // step of 100 right and 100 up is 45 degrees and becomes -45.
        line->setRotation(-std::atan2(delta.y, delta.x) * 180.0f / static_cast<float>(M_PI));
        // One scale stretches the line to the distance between the places, and its thickness with
        // it: a distance of 150 with a frame 200 wide gives 0.75. Depth 0 keeps it under the
        // nights, which sit at 1.
        line->setScale(delta.length() / line->getContentSize().width);
        map_->addChild(line, 0);
    }
}

void HalloweenPopup::buildHeader() {
    namespace d = halloween_popup_detail;
    using engine::Vec2;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float aspect = getAspectScale();
    if (engine::Sprite* mask = engine::Sprite::createWithSpriteFrameName("Vererov Edad Popup/fade_mask")) {
        // A sprite draws its frame at the frame's size: the band across the top is stretched by scale.
        const engine::Size frame = mask->getContentSize();
        if (frame.width > 0 && frame.height > 0) {
            mask->setScaleX(window.width / frame.width);
            mask->setScaleY(0.3f * window.height / frame.height);
        }
        mask->setName("fadeMask");
        mask->setAnchorPoint(Vec2(0.0f, 1.0f));
        mask->setPosition(Vec2(0.0f, window.height));
        addChild(mask);
    }
    backButton_ = AdvButton::create("Vererov Edad Popup/back_button", "Vererov Edad Popup/back_button_pressed",
                                    "Vererov Edad Popup/back_button");
    // The back button's size places the plate and limits its width, so without it the rest of the
    // header is not built.
    if (!backButton_) return;
    backButton_->setName("back");
    backButton_->setClickSound("Audio/Button Forward");
    const engine::Size back = backButton_->getContentSize();
    backButton_->setPosition(Vec2(0.8f * back.width, window.height - 0.8f * back.height));
    d::parts::onRelease(backButton_, [this] {
        TutorialSystem* tutorial = TutorialSystem::getInstance();
        // Goes before leave(), after which the popup may be gone and nothing here should touch it.
        if (tutorial->step == 17) tutorial->nextStep();
        leave();
    });
    addChild(backButton_, 2);

    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("Vererov Edad Popup/title");
    if (!plate) return;
    plate->setName("titlePlate");
    plate->setAnchorPoint(Vec2(0.0f, 1.0f));
    // Starts 1.4 button widths from the left edge: 0.8 for the button's centre plus 0.6. The room
    // worked out at the end of this method uses the same 1.4.
    plate->setPosition(Vec2(backButton_->getPositionX() + 0.6f * back.width, window.height - 0.2f * back.height));
    addChild(plate, 1);
    const engine::Size p = plate->getContentSize();
    if (AdvLabel* title = d::parts::makeLabel(
            CSVManager::getInstance()->getPopupLine("halloween_event_start_popup_title"), 0.3f * p.height)) {
        title->setName("title");
        title->setAnchorPoint(Vec2(0.0f, 0.5f));
        title->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
        title->setOverflow(engine::Label::Overflow::SHRINK);
        title->setDimensions(0.45f * p.width, 0.4f * p.height);
        title->setPosition(Vec2(0.08f * p.width, 0.68f * p.height));
        plate->addChild(title);
    }
    timerLabel_ = d::parts::makeLabel("", 0.16f * p.height);
    if (timerLabel_) {
        timerLabel_->setName("timer");
        timerLabel_->setOverflow(engine::Label::Overflow::SHRINK);
        timerLabel_->setDimensions(0.5f * p.width, 0.25f * p.height);
        timerLabel_->setPosition(Vec2(0.34f * p.width, 0.2f * p.height));
        plate->addChild(timerLabel_);
    }
    // Fills the label at once; the scheduled call alone would leave it blank for the first second.
    updateTimer(0.0f);
    schedule([this](float dt) { updateTimer(dt); }, 1.0f, d::kTimerKey);

    AdvButton* info = AdvButton::create("Vererov Edad Popup/infobutton_normal_halloween",
                                        "Vererov Edad Popup/infobutton_pressed_halloween",
                                        "Vererov Edad Popup/infobutton_normal_halloween");
    if (info) {
        info->setName("info");
        info->setClickSound("Audio/Button Forward");
        info->setPosition(Vec2(0.62f * p.width, 0.9f * p.height));
        d::parts::onRelease(info, [this, window] {
            // Both sides come from the window's height: a window 1000 high gives a page of 1000 by
            // 800, whatever the width.
            EventInfoPopup* page = EventInfoPopup::create(engine::Size(window.height, 0.8f * window.height));
            engine::Scene* running = engine::Director::getInstance()->getRunningScene();
            if (page && running) {
                page->showHalloweenPage();
                running->addChild(page, d::kTopZ);
            }
            onHoverEnd();
        });
        plate->addChild(info);
    }
    if (engine::Sprite* shopIcon = engine::Sprite::createWithSpriteFrameName("Vererov Edad Popup/shop_icon")) {
        shopIcon->setName("shopIcon");
        shopIcon->setPosition(Vec2(0.75f * p.width, 0.74f * p.height));
        plate->addChild(shopIcon);
        const engine::Size icon = shopIcon->getContentSize();
        shopButton_ = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_gray");
        if (shopButton_) {
            shopButton_->setName("shop");
            shopButton_->setScale9Enabled(true);
            shopButton_->setAnchorPoint(Vec2(0.0f, 0.5f));
            shopButton_->setContentSize(engine::Size(1.2f * icon.width, 0.58f * icon.height));
            // The button stands beside the store's glyph, which fills its frame: a button started inside the
            // frame would hide part of it.
            shopButton_->setPosition(Vec2(d::kShopButtonGap * icon.width + icon.width, 0.4f * icon.height));
            shopButton_->setEnabled(!preview_);
            shopButton_->setTitle(I18N::translate("Shop", "button label, leads to decoration menu"),
                                  d::parts::fontName(), 0.5f, engine::Color4B(255, 255, 255, 255),
                                  engine::Color4B(255, 255, 255, 255));
            shopButton_->setClickSound("Audio/Button Forward");
            d::parts::onRelease(shopButton_, [this] { openShop(); });
            // The map scrolls under the header's plate: the nights' words that pass behind the plate pass behind
            // its Shop button too.
            LayoutMarks::allowOverlap(shopButton_);
            // The negative depth draws the button behind its parent, the glyph.
            shopIcon->addChild(shopButton_, -1);
        }
    }
    auto tap = [] { AudioManager::getInstance()->playEffect("Audio/Button Forward"); };
    gemMeter_ = CoinMeter::create(false, true, tap);
    if (gemMeter_) {
        gemMeter_->setPosition(Vec2(0.98f * window.width - safeInset_, window.height));
        addChild(gemMeter_, 2);
    }
    moneyMeter_ = MoneyMeter::create(false, true, tap);
    // The money meter is placed from the gem meter's position and width, so it is added only when
    // both exist.
    if (moneyMeter_ && gemMeter_) {
        moneyMeter_->setPosition(
            Vec2(gemMeter_->getPositionX() - aspect * gemMeter_->getContentSize().width, window.height));
        addChild(moneyMeter_, 2);
        const float room =
            moneyMeter_->getPositionX() - aspect * moneyMeter_->getContentSize().width - 1.4f * back.width;
        // Room runs from the plate's left edge to the money meter's left edge. A plate 800 wide
        // with 600 to spare is scaled to 0.75; a plate that fits keeps its size, and the upper
        // left anchor holds its place.
        if (p.width > 0.0f) plate->setScale(std::min(1.0f, room / p.width));
    }
}

void HalloweenPopup::leave() {
    if (ownScene_) engine::Director::getInstance()->popScene();
    else removeFromParent();
}

void HalloweenPopup::updateTimer(float) {
    if (!timerLabel_ || !isTodayInDateWindow(getRemoteConfigString("HALLOWEEN_23_START_DATE"),
                                             getRemoteConfigString("HALLOWEEN_23_END_DATE")))
        return;
    // Held at 0 so that a passed end never shows as a negative time. Outside the date window the
    // method has already returned and the label keeps its last text.
    const int64_t left =
        std::max<int64_t>(0, getNextOccurrenceTime(getRemoteConfigString("HALLOWEEN_23_END_DATE")) - getServerTime());
    timerLabel_->setString(I18N::translate("Event ends in:", "timer prefix description, followed by a timer") +
                           " [color:0xEE4B2B]" + formatCountdown(left, false) + "[/color]");
}

void HalloweenPopup::openShop() {
    namespace d = halloween_popup_detail;
    // A missing shop scene simply leaves the map in place. The pushed shop covers this scene, and
    // onEnter() redraws the nights on the way back.
    if (engine::Scene* shop = screen_links::call(&screen_links::Slots::nightShopScene, d::kShopFlags, "HALLOWEEN"))
        engine::Director::getInstance()->pushScene(shop);
}

void HalloweenPopup::onMapScrolled() {
    if (!map_ || !background_) return;
    const float view = map_->getContentSize().height;
    const float inner = map_->getInnerContainerSize().height;
    const float container = map_->getInnerContainer()->getPositionY();
    // The content size ignores the scale set in buildBackground(), so it has to be multiplied in
    // to get the height on screen.
    const float background = background_->getContentSize().height * background_->getScaleY();
    const float visible = engine::Director::getInstance()->getVisibleSize().height;
    background_->setPositionY(HalloweenNightMap::backgroundY(container, view, inner, background, visible));
}

// Acts on the state stored now, not on what the button showed. A silent call can only claim: it
// skips the claim sound and the two events, and stops before the unlock dialog or the night.
void HalloweenPopup::onNodeAction(int index, bool silent) {
    namespace d = halloween_popup_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    std::vector<int32_t> states = d::Map::normalised(profile->getHalloween23NightStatus());
    const std::vector<HalloweenLevel> levels = CSVManager::getInstance()->getHalloweenLevels();
    // Tested before states is indexed; normalised() is relied on to return an entry for each
    // night.
    if (index < 0 || index >= d::Map::kNights) return;
    const int32_t state = states[size_t(index)];
    if (state == d::Map::Won) {
        d::Map::claim(states, index);
        // The claim is written before the reward, so a reward popup that ends the scene cannot lose it.
        profile->setHalloween23NightDone(states, WriteMode::Persistent);
        profile->save();
        if (size_t(index) < levels.size()) {
            const HalloweenLevel& level = levels[size_t(index)];
            if (RewardManager::getInstance()->grantReward(level.name, level.number3, true))
                playNightRewardAnimation(index);
        }
        if (size_t(index) < nodes_.size()) nodes_[size_t(index)]->refresh();
        if (!silent) {
            AudioManager::getInstance()->playEffect("Audio/Buying upgrades");
            engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
            events->dispatchCustomEvent(kCheckEvent);
            events->dispatchCustomEvent(kCheckNightEvent);
        }
        return;
    }
    if (silent) return;
    if (state == d::Map::Missed) showUnlockNightPopup(index);
    else if (state == d::Map::Available) enterNight(index);
}

void HalloweenPopup::showUnlockNightPopup(int index) {
    namespace d = halloween_popup_detail;
    CustomizedPopupLayer* dialog = CustomizedPopupLayer::create();
    if (!dialog) return;
    dialog->setName("unlockNight");
    dialog->setTitle(I18N::translate("Unlock Session", "Title for popup to unlock a halloween night to play"));
    // The text writes the price as a plain 2, while the button and the charge use kUnlockGems, so
    // they have to be changed together.
    dialog->addText(engine::TextHAlignment::CENTER,
                    I18N::translate("You missed the night, but you can still unlock this session with 2 gems. Do you "
                                    "want to unlock?",
                                    "popup content for unlock a halloween night with gems for when a player missed "
                                    "the chance to play that night"));
    // The buttons live in the popup: they hold it by a plain pointer (a held one would keep it for good),
    // and hold it only while they close it.
    CustomizedPopupLayer* const held = dialog;
    dialog->addGreenAndRedButtons(
        std::to_string(HalloweenNightMap::kUnlockGems) + " [gem]",
        [this, index, held] {
            const engine::RefPtr<CustomizedPopupLayer> keep(held);
            // The dialog closes only when the unlock went through; with too few gems it stays
            // open.
            if (unlockNight(index) && held->getCloseButton()) held->getCloseButton()->performClick();
        },
        I18N::translate("Cancel", ""),
        [held] {
            const engine::RefPtr<CustomizedPopupLayer> keep(held);
            if (held->getCloseButton()) held->getCloseButton()->performClick();
        });
    dialog->layout();
    addChild(dialog, d::kTopZ);
}

bool HalloweenPopup::unlockNight(int index) {
    namespace d = halloween_popup_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    std::vector<int32_t> states = d::Map::normalised(profile->getHalloween23NightStatus());
    // unlock() is given the price or 0 rather than the real balance: it only has to learn whether
    // the price can be paid.
    const int32_t gems =
        Affordability(*PlayerProfile::getInstance()).hasEnoughGems(d::Map::kUnlockGems) ? d::Map::kUnlockGems : 0;
    switch (d::Map::unlock(states, index, gems)) {
    case d::Map::Unlock::Done:
        // Gems and states are both changed before save(), so that one save holds the payment
        // together with the opened night.
        Wallet::spendGems(Wallet::Posting::Purchase, d::Map::kUnlockGems);
        Analytics::getInstance()->logCurrencySpent(Price::kGems, d::Map::kUnlockGems);
        profile->setHalloween23NightDone(states, WriteMode::Persistent);
        profile->save();
        // The unlocked night opens on the map (and may take the Enter button from a later one), and the gems
        // show what is left.
        for (HalloweenNode* node : nodes_) node->refresh();
        if (gemMeter_) gemMeter_->refresh(0);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kCheckNightEvent);
        return true;
    case d::Map::Unlock::NotEnoughGems:
        FloatingTextLayer::show(
            I18N::translate("Not enough Zuzuz Gems.",
                            "text appears when player wants to buy something, but there's not enough Zuzuz Gems."));
        return false;
    case d::Map::Unlock::NotMissed: return false;
    }
    return false;
}

void HalloweenPopup::enterNight(int index) {
    namespace d = halloween_popup_detail;
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // The callback keeps the index and not the popup, so it still works if the popup has gone by
    // the time the overlay calls it.
    BatOverlay* bats = BatOverlay::create(false, [index](engine::Ref*) {
        engine::RefPtr<engine::Scene> night(screen_links::call(&screen_links::Slots::makeCastleNightScene, index));
        if (!night) return;
        // The inner lambda copies the RefPtr, which keeps the night scene alive until the
        // transition asks for it.
        if (engine::Scene* fade =
                FadeTransitionScene::createTransition([night] { return night.get(); }, d::kFadeSeconds))
            engine::Director::getInstance()->pushScene(fade);
    });
    if (bats && running) running->addChild(bats, d::kTopZ);
}

void HalloweenPopup::refreshEnding() {
    namespace d = halloween_popup_detail;
    if (!ending_) return;
    // A pulse stopped halfway leaves the picture at some scale between 1.3 and 1.56, so the base
    // scale is set again before the new look is chosen.
    ending_->stopActionByTag(d::kEndingPulseTag);
    ending_->setScale(d::kEndingScale);
    const std::vector<int32_t> states = PlayerProfile::getInstance()->getHalloween23NightStatus();
    const bool won = d::Map::countWonNights(states) == d::Map::kNights;
    bool claimable = false;
    const std::vector<HalloweenLevel> levels = CSVManager::getInstance()->getHalloweenLevels();
    if (won && levels.size() > size_t(d::kEndingIndex)) {
        const HalloweenLevel& ending = levels[size_t(d::kEndingIndex)];
        // The decoration itself is the record of the claim: while it is not owned the ending can
        // be claimed. A list without the ending's row leaves claimable false.
        claimable = !DecorManager::getInstance()->getItemOfSubtype(ending.name, ending.number3).owned;
    }
    // Three looks follow. Before all nights are won: locked picture and gray button. Won but not
    // owned: pulse and green button. Won and not claimable: no button, the Completed box instead.
    ending_->setSpriteFrame(won ? "Vererov Edad Popup/Ending" : "Vererov Edad Popup/Ending_locked");
    if (endingButton_) endingButton_->setVisible(true);
    if (endingStatus_) endingStatus_->setVisible(false);
    if (won && claimable) {
        using namespace engine;
        // Two swings between 1.3 and 1.56 take 4 x 0.15 seconds and the rest 0.8, so the pulse
        // repeats every 1.4 seconds.
        const float up = 1.2f * d::kEndingScale;
        auto* bounce =
            Sequence::create(EaseSineOut::create(ScaleTo::create(0.15f, up)),
                             EaseSineIn::create(ScaleTo::create(0.15f, d::kEndingScale)),
                             EaseSineOut::create(ScaleTo::create(0.15f, up)),
                             EaseSineIn::create(ScaleTo::create(0.15f, d::kEndingScale)), DelayTime::create(0.8f));
        Action* pulse = RepeatForever::create(bounce);
        pulse->setTag(d::kEndingPulseTag);
        ending_->runAction(pulse);
        if (endingButton_)
            endingButton_->loadTextures("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_normal",
                                        engine::ui::Widget::TextureResType::PLIST);
    } else if (won) {
        if (endingButton_) endingButton_->setVisible(false);
        if (endingStatus_) endingStatus_->setVisible(true);
    } else if (endingButton_) {
        // Only the look turns gray here; a press still arrives, and onEndingClaimPressed() turns
        // it away because the nights are not all won.
        endingButton_->loadTextures("ui/greenbutton_gray", "ui/greenbutton_gray", "ui/greenbutton_gray",
                                    engine::ui::Widget::TextureResType::PLIST);
    }
}

void HalloweenPopup::onEndingClaimPressed() {
    namespace d = halloween_popup_detail;
    const std::vector<int32_t> states = PlayerProfile::getInstance()->getHalloween23NightStatus();
    const std::vector<HalloweenLevel> levels = CSVManager::getInstance()->getHalloweenLevels();
    // Checks again what refreshEnding() showed, since the gray button can be pressed and the
    // picture may be older than the states.
    if (d::Map::countWonNights(states) != d::Map::kNights || levels.size() <= size_t(d::kEndingIndex)) return;
    const HalloweenLevel& ending = levels[size_t(d::kEndingIndex)];
    if (DecorManager::getInstance()->getItemOfSubtype(ending.name, ending.number3).owned) return;
    // The ending is a fifteenth night whose counter grants the decoration.
    enterNight(d::kEndingIndex);
}

void HalloweenPopup::playNightRewardAnimation(int index) {
    namespace d = halloween_popup_detail;
    using namespace engine;
    if (index < 0 || size_t(index) >= nodes_.size()) return;
    HalloweenNode* node = nodes_[size_t(index)];
    Sprite* icon = node->getRewardIcon();
    Scene* running = Director::getInstance()->getRunningScene();
    if (!icon || !running) return;
    const HalloweenLevel& level = node->getLevel();
    const int32_t count = RewardManager::getInstance()->getDisplayAmount(level.name, level.number3, false);
    const Size box = icon->getContentSize();
    // The flight belongs to the running scene, so the icon's centre goes from its own points
    // through the world into the scene's.
    const Vec2 start =
        running->convertToNodeSpace(icon->convertToWorldSpace(Vec2(0.5f * box.width, 0.5f * box.height)));
    if (level.name == "FUNDS") {
        // The displayed count is multiplied by 100 for this meter: 5 becomes 500. Gems go in
        // unchanged.
        if (moneyMeter_) moneyMeter_->playGainAnimation(count * 100, start.x, start.y);
        return;
    }
    if (level.name == "GEMS") {
        if (gemMeter_) gemMeter_->playGainAnimation(count, start.x, start.y);
        return;
    }
    const Size window = Director::getInstance()->getWinSize();
    const Vec2 corner(window.width, window.height);
    // Grows with the distance below the window's top: with window and scene 1000 high, a start at
    // 500 gives 1.5 x (0.1 + 0.3) = 0.6 and a start at 0 gives 0.75.
    const float g = 1.5f * (0.2f * (window.height - start.y) / std::max(1.0f, running->getContentSize().height) + 0.3f);
    const int copies = std::min(count, 10);
    AudioManager::getInstance()->playEffect("Audio/plant_harvest");
    for (int m = 0; m < copies; ++m) {
        Sprite* copy = Sprite::createWithSpriteFrame(icon->getSpriteFrame());
        if (!copy) continue;
        copy->setContentSize(box);
        // The copy hangs on the scene and so loses the node's map scale, which is multiplied back
        // in; otherwise it would differ in size from the icon it leaves.
        copy->setScale(icon->getScale() * node->getScale());
        copy->setPosition(start);
        const float distance = start.distance(corner);
        // The random factor lies between 0.8 and 1.2, so with the corner 1000 points away the
        // first control point is 240 to 360 from the icon, in a direction up to about 3.27 radians
        // round.
        const float reach = 0.3f * distance * static_cast<float>(800 + randomInt(400)) / 1000.0f;
        const float angle = static_cast<float>(randomInt(328)) / 100.0f;
        BezierConfig curve;
        curve.controlPoint_1 = start + Vec2(reach * std::cos(angle), reach * std::sin(angle));
        curve.controlPoint_2 = corner;
        curve.endPosition = corner;
        // With g at 0.6 copy 0 flies 1.8 seconds and copy 9 takes 2.61, so they arrive in a row,
        // each with a sound, and then remove themselves.
        copy->runAction(
            Sequence::create(EaseSineInOut::create(BezierTo::create(3.0f * g + 0.15f * m * g, curve)),
                             CallFunc::create([] { AudioManager::getInstance()->playEffect("Audio/plant_harvest"); }),
                             RemoveSelf::create()));
        running->addChild(copy, d::kTopZ);
    }
}
