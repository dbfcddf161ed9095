/*
 * Builds and runs the in-game tablet as its own scene on top of the shop. A request bundles the
 * caller's options; init() then builds from the outside in (dimmed snapshot, meters, device body,
 * screen, status bar, clipping node), and later parts measure themselves against earlier ones, so
 * that order matters. The home screen is built at once and the app pages are queued, landing
 * hidden in pages_. Icon taps are sorted by button name and lead to openPage(), which either zooms
 * a page out of its icon or pushes another scene. goHome() reverses the zoom with the icon
 * geometry that openPage() stored, or closes the tablet when no page is showing. The flags
 * closing_ and appScenePushed_ keep taps from acting twice.
 */
#include "game/quests/TabletBadges.h"
#include "quests/MypadLayer.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/WorkBudget.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/SheetHolds.h"
#include "game/events/EventSystem.h"
#include "game/GameManager.h"
#include "game/quests/QuestManager.h"
#include "quests/DuvireViewItem.h"
#include "quests/TutorialOverlay.h"
#include "quests/tablet/AchievementLayer.h"
#include "quests/tablet/TimelineLayer.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CoinMeter.h"
#include "ui/MoneyMeter.h"
#include "game/art/LowEndGpu.h"

namespace mypad_detail {
constexpr const char* kDeviceFrame = "ui/frames/mypad_frame";
// init() loads these sheets and the destructor unloads the same list, so a sheet added here is
// both taken and given back.
constexpr const char* kSheets[] = {"MyPad Layer Sprites", "MyPad_Apps", "MyPad_Quests"};
// Ends in a slash because it is put straight in front of frame paths: with kBodyFrame it gives
// "Bat Case/MyPad Layer Sprites/mypad_bg".
constexpr const char* kBatCase = "Bat Case/";
constexpr const char* kBodyFrame = "MyPad Layer Sprites/mypad_bg";
constexpr const char* kWingFrame = "ui/wing";
constexpr const char* kHomeButtonFrame = "MyPad Layer Sprites/mypad_homebutton";
constexpr const char* kMaskFrame = "MyPad Layer Sprites/mypad_innermask";
constexpr const char* kBatteryFrame = "ui/mypad_battery";
constexpr const char* kWifiLost = "ui/mypad_wifi_lost";
constexpr const char* kWifiHalf = "ui/mypad_wifi_half";
constexpr const char* kWifiFull = "ui/mypad_wifi_full";
constexpr const char* kArrowCursor = "ui/mouse_arrow";
constexpr const char* kHandCursor = "ui/mouse_hand";
constexpr const char* kForwardSound = "Audio/Button Forward";
// The picture of the shop behind a rendered snapshot is darkened to this tint.
constexpr unsigned char kDimRed = 62, kDimGreen = 49, kDimBlue = 52;
// Out of 255, so the black layer over the snapshot covers about 59 percent.
constexpr unsigned char kDimAlpha = 150;
// The device stands a little larger than its frame.
constexpr float kBodyScale = 1.15f;
// The status bar takes the top tenth of the screen.
constexpr float kStatusBarShare = 0.1f;
// Opening from an icon and every way back take this long.
constexpr float kIconZoomSeconds = 0.1f;
constexpr float kEscapeVolume = 0.75f;
// One opening in ten shows a weak signal.
constexpr int kWifiDraws = 10;
constexpr float kMeterRefreshSeconds = 0.5f;
// Higher than the other layer children added here: the device sits at 1, the meters at 5 and the
// cursor at 100.
constexpr int kHintZ = 1000;
// The tutorial steps at which opening the tablet hands the step machine on (the icon hints follow).
constexpr int kOpeningSteps[] = {3, 14, 86, 117, 122};
// These steps pair with kOpeningSteps: opening the tablet at step 3, 14 or 86 moves the lesson on,
// and 4, 15 and 87 are then the steps at which opening the matching app moves it on again.
// Renumbering the lesson means changing both lists together.
constexpr int kDuvireAppStep = 4;
constexpr int kQuestsAppStep = 15;
constexpr int kClaimStep = 16;
constexpr int kTimelineStep = 87;
const engine::Color3B kStatusColour(255, 235, 204);
}  // namespace mypad_detail

// ---- creation ------------------------------------------------------------------------------------------------

engine::Scene* MypadLayer::createScene(engine::Node* snapshot, bool tutorialDemo, const std::string& clockText,
                                       const engine::Vec2& gemMeterPos, const engine::Vec2& fundsMeterPos,
                                       const std::function<void()>& onClose, const std::string& startPage,
                                       bool restricted, bool fromPass) {
    // The arguments travel as one request, which the layer copies into request_ and keeps for its
    // whole life, because the page builders, the home button and the destructor read it long after
    // this call.
    OpenRequest request;
    request.snapshot = snapshot;
    request.tutorialDemo = tutorialDemo;
    request.clockText = clockText;
    request.gemMeterPos = gemMeterPos;
    request.fundsMeterPos = fundsMeterPos;
    request.onClose = onClose;
    request.startPage = startPage;
    request.restricted = restricted;
    request.fromPass = fromPass;
    engine::Scene* scene = engine::Scene::create();
    // Named for the frame readout.
    scene->setName("tablet");
    MypadLayer* layer = create(request);
    // Callers get nullptr rather than an empty scene when the layer cannot be made, so the result
    // needs a check before it is pushed.
    if (!layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

MypadLayer* MypadLayer::create(const OpenRequest& request) { return engine::createAndInit<MypadLayer>(request); }

MypadLayer::~MypadLayer() {
    if (SheetHolds* holds = SheetHolds::getExistingInstance())
        for (const char* sheet : mypad_detail::kSheets) holds->unload(sheet);
    // openPage() marks the achievements as seen; clearing that here limits the mark to one visit
    // to the tablet.
    if (TabletBadges* badges = TabletBadges::getExistingInstance())
        badges->setSeen(TabletBadges::App::Achievements, false);
    unschedule("COUNTDOWN_TIMER");
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // These listeners were registered on the dispatcher without a node, and their callbacks
    // capture this. They have to be removed here, or a later event would call into a destroyed
    // layer.
    for (engine::EventListenerCustom* listener : customListeners_) dispatcher->removeEventListener(listener);
    if (collectionListener_) dispatcher->removeEventListener(collectionListener_);
    // The caller's callback runs when the layer is destroyed, not at the moment close() is called.
    // It comes last, after the sheets and listeners have been given up. If the base layer's init
    // fails, request_ has not been filled yet and nothing is called.
    if (request_.onClose) request_.onClose();
}

bool MypadLayer::init(const OpenRequest& request) {
    namespace d = mypad_detail;
    engine::SpriteFrame* deviceFrame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(d::kDeviceFrame);
    // Without the frame picture the device still gets a usable shape, 1000 by 640, so the layout
    // below never divides by a missing size.
    frameSize_ = deviceFrame ? deviceFrame->getOriginalSize() : engine::Size(1000, 640);
    if (!engine::Layer::init()) return false;
    // The sheets have to be held before the builders below ask for sprites by frame name.
    for (const char* sheet : d::kSheets) SheetHolds::getInstance()->load(sheet);
    request_ = request;
    snapshot_ = request.snapshot;
    setCascadeOpacityEnabled(true);

    buildBackground();
    buildMeters();
    // The case prefix picks the look of the body, the screen and the home button. A restricted
    // tablet takes the bat case whatever case the profile has chosen.
    const std::string casePrefix =
        request_.restricted ? std::string(d::kBatCase) : PlayerProfile::getInstance()->getCurrentMyPadCase(true);
    // buildDevice() sets body_, which buildScreen() measures; buildScreen() sets screen_ and
    // pageSize_, which the status bar, the clipping node and the pages need. Swapping these calls
    // would use null pointers or a size of zero.
    buildDevice(casePrefix);
    buildScreen(casePrefix);
    buildStatusBar();
    buildClipping();

    PlayerProfile* profile = PlayerProfile::getInstance();
    // Done before the pages are queued, because the delivery page below is added on
    // isDuvireUnlocked(). Progress 4 unlocks it on this very opening, progress 3 does not.
    if (profile->getChapter3Progress() > 3 && !profile->isDuvireUnlocked()) profile->setDuvireUnlocked();

    homeNode_ = buildHomeScreen(pageSize_.width, pageSize_.height);
    if (homeNode_) clipper_->addChild(homeNode_);
    // The apps' pages open hidden: each is a step of the tablet's arrival (the scene change runs them over the
    // frames before the tablet shows), so the tap that opens it builds the device and the home screen alone.
    auto addPage = [this](int id, std::function<engine::Node*()> build) {
        // A builder that returns nullptr leaves no entry in pages_, so getPage() answers nullptr
        // and openPage() does nothing for that id. The page is hidden because visibility is how
        // goHome() tells an open page from a closed one.
        pageBuild_.add([this, id, build = std::move(build)] {
            engine::Node* page = build();
            if (!page) return;
            page->setVisible(false);
            clipper_->addChild(page);
            pages_[id] = page;
        });
    };
    // The achievements and the stories open as scenes of their own, yet openPage() gives up when
    // an id has no page. An empty node of page size gets them past that check; it stays hidden, as
    // those cases return before showing it.
    auto placeholder = [this] {
        engine::Node* node = engine::Node::create();
        node->setContentSize(pageSize_);
        return node;
    };
    // A restricted tablet gets the story entry alone. Otherwise the reviews wait for the first
    // progress in chapter 2, and deliveries need the unlock and a tablet that was not opened from
    // the pass.
    if (!request_.restricted) {
        if (profile->getChapter2Progress() > 0)
            addPage(kPieChart, [this] { return buildReviewsPage(pageSize_.width, pageSize_.height); });
        addPage(kQuests, [this] { return buildQuestsPage(pageSize_.width, pageSize_.height); });
        if (profile->isDuvireUnlocked() && !request_.fromPass)
            addPage(kDuVire, [this] { return buildDuvirePage(pageSize_.width, pageSize_.height); });
        addPage(kAchievement, placeholder);
    }
    addPage(kStory, placeholder);
    // A test looks at the tablet as soon as it is made.
    if (engine::work_budget::waitsForSideWork()) pageBuild_.finish();

    TutorialSystem* tutorial = TutorialSystem::getInstance();
    if (std::find(std::begin(d::kOpeningSteps), std::end(d::kOpeningSteps), tutorial->step) !=
        std::end(d::kOpeningSteps)) {
        // The lesson's next step points into the pages.
        pageBuild_.finish();
        tutorial->nextStep();
    }

    // The start page opens once the tablet is on stage: an app pushed before the opener pushes the tablet
    // would end up beneath it.
    QuestManager::getInstance()->addProgress(QuestManager::kTypeLogIn, 1);
    addCursor();
    addListeners();
    scheduleUpdate();
    return true;
}

void MypadLayer::buildBackground() {
    namespace d = mypad_detail;
    if (!snapshot_) return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    engine::Node* picture = snapshot_.get();
    if (auto* texture = dynamic_cast<engine::RenderTexture*>(picture)) {
        if (engine::Sprite* sprite = texture->getSprite())
            sprite->setColor(engine::Color3B(d::kDimRed, d::kDimGreen, d::kDimBlue));
    }
    // The shop stays in sight but steps back behind the device, however the picture draws its tint.
    if (engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, d::kDimAlpha))) {
        // At -1 the black layer lies over the snapshot at -2, and both stay behind the device at
        // 1.
        dim->setName("dim");
        addChild(dim, -1);
    }
    const engine::Size size = picture->getContentSize();
    // The picture may come in with its own anchor settings, so both are set before it is placed by
    // its centre.
    picture->setIgnoreAnchorPointForPosition(false);
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    picture->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    // The larger of the two ratios fills the window and lets the surplus run off the edges. A 1000
    // by 500 picture in a 1200 by 800 window has ratios 1.2 and 1.6, takes 1.6 and is drawn 1600
    // by 800. A picture without a size keeps its scale, which avoids dividing by zero.
    if (size.width > 0 && size.height > 0)
        picture->setScale(std::max(visible.width / size.width, visible.height / size.height));
    picture->setName("snapshot");
    // A node can have one parent at a time, so a picture that still hangs in another scene is
    // detached first.
    if (picture->getParent()) picture->removeFromParent();
    addChild(picture, -2);
}

void MypadLayer::buildMeters() {
    namespace d = mypad_detail;
    const float scale = getAspectScale();
    gemMeter_ = CoinMeter::create(false, true);
    if (gemMeter_) {
        gemMeter_->setPosition(request_.gemMeterPos);
        gemMeter_->setScale(scale);
        gemMeter_->setName("gem_meter");
        // The gem meter is made on a restricted tablet too, just hidden, so the refresh below
        // needs no special case.
        gemMeter_->setVisible(!request_.restricted);
        addChild(gemMeter_, 5);
    }
    fundsMeter_ = MoneyMeter::create(false, true);
    if (fundsMeter_) {
        fundsMeter_->setPosition(request_.fundsMeterPos);
        fundsMeter_->setScale(scale);
        fundsMeter_->setName("funds_meter");
        addChild(fundsMeter_, 5);
    }
    schedule(
        [this](float dt) {
            // Either meter may be missing if it could not be made, and the timer runs all the
            // same.
            if (gemMeter_) gemMeter_->refresh(dt);
            if (fundsMeter_) fundsMeter_->refresh(dt);
        },
        d::kMeterRefreshSeconds, "coinsUpdate");
}

void MypadLayer::buildDevice(const std::string& casePrefix) {
    namespace d = mypad_detail;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    body_ = engine::ui::Scale9Sprite::createWithSpriteFrameName(casePrefix + d::kBodyFrame);
    // Falls back from the case's own body to the plain one and then to an empty sprite, since the
    // builders that follow use body_ without checking it.
    if (!body_) body_ = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kBodyFrame);
    if (!body_) body_ = engine::ui::Scale9Sprite::create();
    const engine::Size original = body_->getOriginalSize();
    // Sets which part of the picture stretches. For a 400 by 300 original the middle starts at
    // (100, 99) and is 100 by 99; the 100 points to its left and the 200 to its right keep their
    // width when the body grows to frameSize_.
    body_->setCapInsets(
        engine::Rect(0.25f * original.width, 0.33f * original.height, 0.25f * original.width, 0.33f * original.height));
    body_->setPreferredSize(frameSize_);
    body_->setPosition(visible.width / 2, visible.height / 2);
    // The device keeps its shape on any window: it grows by its own scale, then shrinks to fit.
    float scale = d::kBodyScale;
    // For a 1000 by 640 frame in a 1100 by 700 window, 1.15 would make it 1150 wide, so the scale
    // drops to 1.1. The height is then 704, still too tall, so it drops again to 700 / 640, about
    // 1.094. Testing the height with the already reduced scale, and taking the minimum, keeps both
    // sides inside.
    if (frameSize_.width * scale > visible.width) scale = visible.width / frameSize_.width;
    if (frameSize_.height * scale > visible.height) scale = std::min(scale, visible.height / frameSize_.height);
    body_->setScale(scale);
    body_->setCascadeOpacityEnabled(true);
    body_->setName("device");
    addChild(body_, 1);
    if (casePrefix == d::kBatCase) {
        const engine::Size bodySize = body_->getContentSize();
        // The first wing stands on the top edge by its bottom-left corner; the second is flipped
        // and hangs from the bottom edge by its top-left corner. Both lie behind the body at -1.
        for (int side = 0; side < 2; ++side) {
            engine::Sprite* wing = engine::Sprite::createWithSpriteFrameName(casePrefix + d::kWingFrame);
            if (!wing) continue;
            const float x = wing->getContentSize().width / 3;
            wing->setAnchorPoint(side == 0 ? engine::Vec2(0, 0) : engine::Vec2(0, 1));
            wing->setPosition(x, side == 0 ? bodySize.height : 0);
            wing->setFlippedY(side == 1);
            wing->setName("wing");
            body_->addChild(wing, -1);
        }
    }

    // A tap outside the device closes the tablet, whatever page is open.
    outsideTouch_ = engine::EventListenerTouchOneByOne::create();
    outsideTouch_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (!body_ || closing_) return false;
        // The bounding box is given in the parent's space, with the device's scale in it, so the
        // touch is converted to that space before the two are compared.
        const engine::Vec2 at = body_->getParent()->convertToNodeSpace(touch->getLocation());
        // Returning true claims the touch, and onTouchEnded follows for claimed touches alone. A
        // tap on the device returns false and goes on to the buttons and pages.
        return !body_->getBoundingBox().containsPoint(at);
    };
    outsideTouch_->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        // Switched off before closing, so a second tap while the scene is going away is not
        // claimed again.
        outsideTouch_->setEnabled(false);
        close();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(outsideTouch_, this);
}

void MypadLayer::buildScreen(const std::string& casePrefix) {
    namespace d = mypad_detail;
    const engine::Size bodySize = body_->getContentSize();
    // Here the case prefix goes into the middle of the path, not in front as for the body. The
    // fallbacks run the same way: case frame, plain frame, empty sprite, so that screen_ can be
    // used unchecked.
    screen_ = engine::ui::Scale9Sprite::createWithSpriteFrameName("MyPad Layer Sprites/mypad/" + casePrefix +
                                                                  "mypad_innerbg");
    if (!screen_)
        screen_ = engine::ui::Scale9Sprite::createWithSpriteFrameName("MyPad Layer Sprites/mypad/mypad_innerbg");
    if (!screen_) screen_ = engine::ui::Scale9Sprite::create();
    const engine::Size original = screen_->getOriginalSize();
    screen_->setCapInsets(
        engine::Rect(0.33f * original.width, 0.66f * original.height, 0.33f * original.width, 0.2f * original.height));
    // The shares leave a strip on the right for the home button. On a 1000 by 640 body the screen
    // is about 867 by 582 at (24, 32), so it ends at x = 891, and the button is placed at x = 909.
    screen_->setPreferredSize(engine::Size(0.867f * bodySize.width, 0.909f * bodySize.height));
    screen_->setAnchorPoint(engine::Vec2(0, 0));
    screen_->setPosition(0.024f * bodySize.width, 0.05f * bodySize.height);
    screen_->setCascadeOpacityEnabled(true);
    screen_->setName("screen");
    body_->addChild(screen_, 1);
    const engine::Size screenSize = screen_->getContentSize();
    const float bar = d::kStatusBarShare * screenSize.height;
    // Pages get the screen without the status bar: with a screen 582 high, the bar takes 58 and a
    // page is left with about 524.
    pageSize_ = engine::Size(screenSize.width, screenSize.height - bar);

    homeButton_ = AdvButton::create(casePrefix + d::kHomeButtonFrame, casePrefix + d::kHomeButtonFrame,
                                    casePrefix + d::kHomeButtonFrame);
    if (!homeButton_) homeButton_ = AdvButton::create(d::kHomeButtonFrame, d::kHomeButtonFrame, d::kHomeButtonFrame);
    if (homeButton_) {
        homeButton_->setClickSound(d::kForwardSound);
        homeButton_->setPosition(0.909f * bodySize.width, 0.5f * bodySize.height);
        // onAppButton() chooses its action by this name, so the button would stop going home if it
        // were renamed.
        homeButton_->setName("home");
        // A tablet opened from the pass closes on release, whatever page is showing. Otherwise the
        // button takes the same path as the app icons, through onIconTouch() and onAppButton() to
        // goHome().
        if (request_.fromPass) {
            homeButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                if (type == engine::ui::Widget::TouchEventType::ENDED) close();
            });
        } else {
            homeButton_->setClickCallback([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
                onIconTouch(sender, static_cast<int>(type));
            });
        }
        body_->addChild(homeButton_, 2);
    }
}

void MypadLayer::buildStatusBar() {
    namespace d = mypad_detail;
    const engine::Size screenSize = screen_->getContentSize();
    const float bar = d::kStatusBarShare * screenSize.height;
    const float y = screenSize.height - bar / 2;
    const std::string font = getFontName(getGameLanguageCode(false), false);

    engine::Sprite* battery = engine::Sprite::createWithSpriteFrameName(d::kBatteryFrame);
    // Starts at the battery's centre and moves to its left edge once the battery exists. If the
    // picture is missing, the wifi sign still has a place to line up with.
    float batteryLeft = 0.933f * screenSize.width;
    if (battery) {
        battery->setPosition(0.933f * screenSize.width, y);
        battery->setName("battery");
        screen_->addChild(battery, 2);
        batteryLeft -= battery->getContentSize().width / 2;
    }
    if (AdvLabel* clock = AdvLabel::create(font, request_.clockText)) {
        clock->setAnchorPoint(engine::Vec2(0, 0.5f));
        clock->setPosition(bar / 2, y);
        clock->setFontSize(0.55f * bar);
        clock->setColor(d::kStatusColour);
        clock->setName("clock");
        screen_->addChild(clock, 2);
    }
    if (AdvLabel* brand = AdvLabel::create(font, I18N::translate("MYPAD", "device brand name for in-game tablet"))) {
        brand->setPosition(screenSize.width / 2, y);
        brand->setFontSize(0.55f * bar);
        brand->setColor(d::kStatusColour);
        brand->setName("brand");
        screen_->addChild(brand, 2);
    }
    // An empty remote configuration shows the lost signal. With one present, the weak signal comes
    // up when the draw from kWifiDraws is 0.
    const char* wifiFrame = RemoteConfig::getInstance()->isEmpty()
                                ? d::kWifiLost
                                : (randomInt(d::kWifiDraws) == 0 ? d::kWifiHalf : d::kWifiFull);
    if (engine::Sprite* wifi = engine::Sprite::createWithSpriteFrameName(wifiFrame)) {
        wifi->setAnchorPoint(engine::Vec2(1, 0.5f));
        wifi->setPosition(batteryLeft - 0.3f * bar, screenSize.height - bar + 0.53f * bar);
        // Named after its frame, so the signal that was drawn can be read back from the node.
        wifi->setName(wifiFrame);
        screen_->addChild(wifi, 2);
    }
}

void MypadLayer::buildClipping() {
    namespace d = mypad_detail;
    const engine::Size screenSize = screen_->getContentSize();
    if (isLowEndGpu()) {
        // A plain rectangle cannot follow the screen's rounded edge, so it is pulled in a little
        // on all four sides. The left cap is 0.33 of the picture's width: for a 300 wide picture
        // that is 99, giving an inset of about 11.
        const float inset = 0.11f * screen_->getCapInsets().origin.x;
        auto* rect = engine::ClippingRectangleNode::create(
            engine::Rect(inset, inset, screenSize.width - 2 * inset, screenSize.height - 2 * inset));
        clipper_ = rect;
    } else {
        engine::ui::Scale9Sprite* mask = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kMaskFrame);
        engine::ClippingNode* clip = engine::ClippingNode::create();
        if (mask) {
            // With the same caps and size as the screen, the mask stretches exactly as the screen
            // does and its edge stays on the screen's edge.
            mask->setCapInsets(screen_->getCapInsets());
            mask->setPreferredSize(screenSize);
            mask->setAnchorPoint(engine::Vec2(0, 0));
            clip->setStencil(mask);
            // The mask's frame is see-through where the screen shows: the stencil keeps what the mask is not.
            clip->setInverted(true);
            // Mask pixels below half opacity do not count towards the stencil. Without a threshold
            // the see-through middle would count as mask as well, and the inversion would cut the
            // pages away.
            clip->setAlphaThreshold(0.5f);
        }
        clipper_ = clip;
    }
    // The clipping area spans the whole screen, but the node's size is the page area below the
    // status bar, matching pageSize_.
    clipper_->setContentSize(
        engine::Size(screenSize.width, screenSize.height - d::kStatusBarShare * screenSize.height));
    clipper_->setCascadeOpacityEnabled(true);
    clipper_->setName("pages");
    screen_->addChild(clipper_, 1);
}

void MypadLayer::onEnter() {
    engine::Layer::onEnter();
    // onEnter() runs again when an app scene pushed over the tablet is popped. Without this flag
    // the start page would open a second time, and a start page that is a scene would come
    // straight back.
    if (startPageOpened_) return;
    startPageOpened_ = true;
    openStartPage();
}

void MypadLayer::openStartPage() {
    int id = 0;
    if (request_.startPage == "Achievement") id = kAchievement;
    else if (request_.startPage == "Events") id = kStory;
    else if (request_.startPage == "Quests") id = kQuests;
    // An unrecognised start page leaves the home screen showing.
    if (id == 0) return;
    // A duration of zero shows the page at once, without the zoom. The icon may be null;
    // openPage() handles that, and it also ignores a page this tablet does not have.
    openPage(0, id, getIcon(id));
}

void MypadLayer::addCursor() {
    namespace d = mypad_detail;
    cursor_ = engine::Sprite::createWithSpriteFrameName(d::kArrowCursor);
    if (!cursor_) return;
    // The anchor is the cursor's hot spot, near the picture's top left, so setting the node's
    // position puts that spot on the mouse.
    cursor_->setAnchorPoint(engine::Vec2(0.17f, 0.95f));
    cursor_->setGlobalZOrder(2);
    // Cancels the layer's own scale so that the cursor keeps its size on a scaled tablet.
    cursor_->setScale(getScale() > 0 ? 1 / getScale() : 1);
    cursor_->setName("cursor");
    // Stays hidden until onMouseMove() reports a position, so it never shows at the corner first.
    cursor_->setVisible(false);
    addChild(cursor_, 100);
}

void MypadLayer::addListeners() {
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    customListeners_.push_back(
        dispatcher->addCustomEventListener(CLOSE_EVENT, [this](engine::EventCustom*) { close(); }));
    // While an app scene is on top, openPage() refuses to open anything; this event lifts that
    // block, so it has to be sent when the app is left or the icons stay dead.
    customListeners_.push_back(dispatcher->addCustomEventListener(
        ENABLE_APPS_EVENT, [this](engine::EventCustom*) { appScenePushed_ = false; }));
}

// ---- navigation ----------------------------------------------------------------------------------------------

engine::Node* MypadLayer::getPage(int pageId) const {
    // Asked for before the tablet is on stage, the pages are built first.
    pageBuild_.finish();
    auto it = pages_.find(pageId);
    return it == pages_.end() ? nullptr : it->second;
}

AdvButton* MypadLayer::getIcon(int pageId) const {
    auto it = icons_.find(pageId);
    return it == icons_.end() ? nullptr : it->second;
}

std::vector<AdvButton*> MypadLayer::getIconsInOrder() const {
    std::vector<AdvButton*> icons;
    for (const auto& [id, icon] : icons_) icons.push_back(icon);
    return icons;
}

engine::Node* MypadLayer::getDeviceBody() const { return body_; }

engine::Scene* MypadLayer::runningScene() const {
    // Falls back to the scene that holds this layer when the director has none running yet.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene : getScene();
}

bool MypadLayer::pushAppScene(engine::Scene* scene) {
    // An app that cannot be made leaves the icons working.
    if (!scene) return false;
    // Set before the push, so another tap arriving around the scene change is turned away by
    // openPage(). The return value tells the caller whether the app really opened.
    appScenePushed_ = true;
    engine::Director::getInstance()->pushScene(scene);
    return true;
}

void MypadLayer::onIconTouch(engine::Ref* sender, int touchType) {
    auto* button = dynamic_cast<AdvButton*>(sender);
    if (!button) return;
    using Type = engine::ui::Widget::TouchEventType;
    const Type type = static_cast<Type>(touchType);
    // The button is darkened to half while pressed, and both ways of ending the touch restore it.
    // A cancelled touch restores the colour without opening the app.
    if (type == Type::BEGAN) {
        button->setColor(engine::Color3B(127, 127, 127));
    } else if (type == Type::CANCELED) {
        button->setColor(engine::Color3B::WHITE);
    } else if (type == Type::ENDED) {
        button->setColor(engine::Color3B::WHITE);
        onAppButton(button);
    }
}

void MypadLayer::onAppButton(engine::Ref* sender) {
    namespace d = mypad_detail;
    auto* button = dynamic_cast<AdvButton*>(sender);
    if (!button) return;
    // The names are the link between the icons and their actions: an icon whose name is not listed
    // here does nothing when tapped.
    const std::string& name = button->getName();
    if (name == "piechart") openPage(d::kIconZoomSeconds, kPieChart, button);
    else if (name == "duvire") openPage(d::kIconZoomSeconds, kDuVire, button);
    else if (name == "quests") openPage(d::kIconZoomSeconds, kQuests, button);
    else if (name == "achievement") openPage(d::kIconZoomSeconds, kAchievement, button);
    else if (name == "stories") openPage(d::kIconZoomSeconds, kStory, button);
    else if (name == "home") goHome();
    else if (name == "social") onSocialApp(button);
    else if (name == "collection") onCollectionApp(button);
}

void MypadLayer::openPage(float duration, int pageId, AdvButton* icon) {
    namespace d = mypad_detail;
    if (appScenePushed_ || closing_) return;
    // If page builds are still queued, getPage() finishes them first, so an early tap finds its
    // page.
    engine::Node* page = getPage(pageId);
    if (!page) return;
    if (icon) icon->removeChildByTag(kBadgeTag);
    EventSystem::getInstance()->markStoriesSeen();
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // Cases that break go on to show the page below. Achievements and stories return instead,
    // leaving their placeholder hidden, so a later goHome() sees no open page for them.
    switch (pageId) {
    case kPieChart: PlayerProfile::getInstance()->setPiechartHasNewReview(false); break;
    case kDuVire:
        TabletBadges::getInstance().setSeen(TabletBadges::App::Deliveries, true);
        if (tutorial->step == d::kDuvireAppStep) tutorial->nextStep();
        break;
    case kQuests:
        TabletBadges::getInstance().setSeen(TabletBadges::App::Quests, true);
        // The rows show what is reached now: opening the tablet has just reached the log-in quest.
        refreshQuestRows();
        if (tutorial->step == d::kQuestsAppStep) {
            // The step is read again after nextStep(), and the rows were refreshed just above, so
            // the check for a claim button sees the current state. At step 15 with nothing to
            // claim, the lesson passes through 16 and moves on at once.
            tutorial->nextStep();
            // With nothing to claim the lesson ends here, rather than dimming the tablet round a button that
            // cannot be pressed.
            if (tutorial->step == d::kClaimStep && !firstClaimButton()) tutorial->nextStep();
        }
        break;
    case kAchievement:
        TabletBadges::getInstance().setSeen(TabletBadges::App::Achievements, true);
        pushAppScene(AchievementLayer::createScene(request_.clockText));
        return;
    case kStory:
        // The push comes first in the condition, so the lesson advances when the timeline was
        // really opened and stays on its step when the scene could not be made.
        if (pushAppScene(TimelineLayer::createScene(request_.clockText)) && tutorial->step == d::kTimelineStep)
            tutorial->nextStep();
        return;
    default: break;
    }

    page->setVisible(true);
    page->setLocalZOrder(2);
    // A page caught while zooming back still has a Hide at the end of its sequence. Left running,
    // it would make the page vanish just after being reopened.
    page->stopAllActions();
    const engine::Size size = page->getContentSize();
    // Without an icon, a duration or a page size there is nothing to animate, so the page is put
    // in its final state directly. The icon's geometry is stored all the same, because goHome()
    // needs it for the way back; with no icon the page shrinks to a tenth at the origin.
    if (!icon || duration <= 0 || size.width <= 0 || size.height <= 0) {
        page->setPosition(0, 0);
        page->setScale(1);
        page->setOpacity(255);
        iconOrigin_ = icon ? icon->getBoundingBox().origin : engine::Vec2();
        iconScaleX_ = icon && size.width > 0 ? icon->getBoundingBox().size.width / size.width : 0.1f;
        iconScaleY_ = icon && size.height > 0 ? icon->getBoundingBox().size.height / size.height : 0.1f;
        iconFrame_ = iconFrames_.count(pageId) ? iconFrames_.at(pageId) : "";
        return;
    }
    const engine::Rect box = icon->getBoundingBox();
    // The icon's own box is in the home screen's space, which lies over the page area at (almost) its origin.
    iconOrigin_ = box.origin + (homeNode_ ? homeNode_->getPosition() : engine::Vec2());
    // The page is squeezed to the icon's size, each axis on its own. A 100 by 100 icon and an 867
    // by 524 page give about 0.115 and 0.191, from which the page grows to 1.
    iconScaleX_ = box.size.width / size.width;
    iconScaleY_ = box.size.height / size.height;
    page->setPosition(iconOrigin_);
    page->setScale(iconScaleX_, iconScaleY_);
    page->setOpacity(0);
    page->runAction(engine::EaseSineIn::create(
        engine::Spawn::create(engine::FadeIn::create(duration), engine::MoveTo::create(duration, engine::Vec2(0, 0)),
                              engine::ScaleTo::create(duration, 1, 1))));

    iconFrame_ = iconFrames_.count(pageId) ? iconFrames_.at(pageId) : "";
    // A copy of the icon's picture lies over the page and grows with it while fading out, so the
    // icon appears to turn into the page. It takes the icon's anchor to start exactly on top of
    // it, and removes itself when done. A 100 by 100 cover ends at scales 8.67 and 5.24 on an 867
    // by 524 page.
    if (engine::Sprite* cover = engine::Sprite::createWithSpriteFrameName(iconFrame_)) {
        cover->setAnchorPoint(icon->getAnchorPoint());
        cover->setPosition(icon->getPosition() + (homeNode_ ? homeNode_->getPosition() : engine::Vec2()));
        cover->setName("zoom_cover");
        page->getParent()->addChild(cover, 3);
        const engine::Size c = cover->getContentSize();
        cover->runAction(
            engine::Sequence::create(engine::EaseSineIn::create(engine::Spawn::create(
                                         engine::MoveTo::create(duration, engine::Vec2(0.5f * size.width, size.height)),
                                         engine::ScaleTo::create(duration, c.width > 0 ? size.width / c.width : 1,
                                                                 c.height > 0 ? size.height / c.height : 1),
                                         engine::FadeOut::create(duration))),
                                     engine::RemoveSelf::create()));
    }
}

void MypadLayer::goHome() {
    namespace d = mypad_detail;
    // Serves both the home button and Escape. An open page zooms back to its icon; with no page
    // showing, the tablet closes.
    if (closing_) return;
    if (homeNode_) homeNode_->setVisible(true);
    bool anyVisible = false;
    for (const auto& [id, page] : pages_) {
        if (!page->isVisible()) continue;
        anyVisible = true;
        // A page still zooming neither zooms again nor lets the tablet close.
        if (page->getNumberOfRunningActions() > 0) continue;
        // Uses the geometry stored by the latest openPage(). Hide has to come last: the page
        // counts as visible until the zoom ends, so a second press within that tenth of a second
        // does nothing, and a press after it closes the tablet.
        page->runAction(
            engine::Sequence::create(engine::EaseSineOut::create(engine::Spawn::create(
                                         engine::ScaleTo::create(d::kIconZoomSeconds, iconScaleX_, iconScaleY_),
                                         engine::MoveTo::create(d::kIconZoomSeconds, iconOrigin_))),
                                     engine::Hide::create()));
        if (engine::Sprite* cover = engine::Sprite::createWithSpriteFrameName(iconFrame_)) {
            const engine::Size c = cover->getContentSize();
            const engine::Size size = page->getContentSize();
            cover->setAnchorPoint(engine::Vec2(0, 0));
            cover->setOpacity(0);
            // The opening zoom in reverse: the cover starts at page size and fully transparent,
            // then fades in as it shrinks to its own size. Anchored at its lower left corner, it
            // moves to iconOrigin_ along with the page.
            cover->setScale(c.width > 0 ? size.width / c.width : 1, c.height > 0 ? size.height / c.height : 1);
            cover->setName("zoom_cover");
            page->getParent()->addChild(cover, 3);
            cover->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::Spawn::create(
                                                          engine::FadeIn::create(d::kIconZoomSeconds),
                                                          engine::MoveTo::create(d::kIconZoomSeconds, iconOrigin_),
                                                          engine::ScaleTo::create(d::kIconZoomSeconds, 1, 1))),
                                                      engine::RemoveSelf::create()));
        }
    }
    // Pages still zooming have set anyVisible too, so the tablet closes from the bare home screen
    // alone.
    if (!anyVisible) close();
}

void MypadLayer::close() {
    // The outside tap, the home button, the close event and Escape can all end up here. A second
    // popScene() would take away the scene beneath the tablet as well.
    if (closing_) return;
    closing_ = true;
    engine::Director::getInstance()->popScene();
}

void MypadLayer::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    namespace d = mypad_detail;
    if (key != engine::EventKeyboard::KeyCode::KEY_ESCAPE) return;
    // Stops the same key press from also reaching listeners further down, such as those of the
    // scene below.
    if (event) event->stopPropagation();
    goHome();
    // The key does not pass through the home button, whose click sound would otherwise play, so
    // the sound is started here.
    AudioManager::getInstance()->playEffectWithVolume(d::kForwardSound, d::kEscapeVolume);
}

void MypadLayer::update(float dt) {
    engine::Layer::update(dt);
    // Both parts of the shop name sign must exist before there is anything to limit.
    if (!shopNameField_ || !editPencil_) return;
    const float width = shopNameField_->getContentSize().width;
    // Checked each frame, since letter widths differ and no fixed count fits the sign. If a name
    // of 9 letters becomes too wide, the limit drops to 9, or to kMaxShopNameLetters if that is
    // smaller. Once letters are deleted and the name fits again, the other branch restores the
    // full limit. The lower bound of 1 keeps an empty field from being limited to nothing.
    if (shopNameRoom_ > 0 && width > shopNameRoom_) {
        // The sign is full: no more letters, and the pencil follows the name's end.
        shopNameField_->setMaxLength(std::min(kMaxShopNameLetters, std::max(1, shopNameField_->getStringLength())));
        shopNameField_->setMaxLengthEnabled(true);
        editPencil_->setPosition(shopNameField_->getPositionX() + width, shopNameField_->getPositionY());
    } else {
        // The name never grows past what the shop's sign holds, however narrow its letters.
        shopNameField_->setMaxLength(kMaxShopNameLetters);
        shopNameField_->setMaxLengthEnabled(true);
    }
}

// ---- cursor ----------------------------------------------------------------------------------------------------

void MypadLayer::onHoverStart() {
    namespace d = mypad_detail;
    if (!cursor_) return;
    cursor_->setSpriteFrame(d::kHandCursor);
    // The two cursor pictures have their hot spots in different places, so the anchor has to
    // change together with the frame; otherwise the spot under the mouse would jump.
    cursor_->setAnchorPoint(engine::Vec2(0.06f, 0.93f));
}

void MypadLayer::onHoverEnd() {
    namespace d = mypad_detail;
    if (!cursor_) return;
    cursor_->setSpriteFrame(d::kArrowCursor);
    cursor_->setAnchorPoint(engine::Vec2(0.17f, 0.95f));
}

void MypadLayer::onMouseMove(float x, float y) {
    if (!cursor_) return;
    cursor_->setVisible(true);
    // The mouse position comes in world coordinates, while the cursor is a child of this layer.
    cursor_->setPosition(convertToNodeSpace(engine::Vec2(x, y)));
}

// ---- tutorial hooks of the shell -----------------------------------------------------------------------------

engine::Vec2 MypadLayer::getTabletTargetPosition() {
    if (!homeButton_) return engine::Vec2::ZERO;
    const engine::Size size = homeButton_->getContentSize();
    // The button sits inside the scaled device, so its centre goes through world space to reach
    // layer coordinates, where the overlay is placed.
    return convertToNodeSpace(homeButton_->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

void MypadLayer::showTabletTargetHint(Hint hint) {
    namespace d = mypad_detail;
    if (!homeButton_) return;
    std::vector<engine::Node*> made;
    // The highlight is sized from the button: a button 80 wide gives 60.
    if (TutorialOverlay* overlay = TutorialOverlay::createSimple(
            getTabletTargetPosition(), 0.75f * homeButton_->getContentSize().width, nullptr)) {
        addChild(overlay, d::kHintZ);
        made.push_back(overlay);
    }
    if (hint) {
        addChild(hint, d::kHintZ);
        made.push_back(hint);
    }
    // Lists just the nodes that were really made, so the tutorial system is never handed a null.
    TutorialSystem::getInstance()->addOverlayNodes(made);
}

// Leaving the tablet is all that happens here; the opener's onClose callback follows when the
// layer is destroyed.
void MypadLayer::sendDuvireIntroToKitchen() { close(); }

void MypadLayer::addTutorialOverlay(const engine::Rect& highlight, Hint hint, engine::Node* extra) {
    namespace d = mypad_detail;
    std::vector<engine::Node*> made;
    TutorialOverlay* overlay =
        TutorialOverlay::create(engine::Vec2(highlight.getMidX(), highlight.getMidY()), highlight.size, nullptr);
    if (overlay) {
        addChild(overlay, d::kHintZ);
        made.push_back(overlay);
        if (extra) {
            // The extra node lives inside the overlay. If the overlay could not be made, the extra
            // is neither shown nor reported, and the caller's node stays without a parent.
            overlay->addChild(extra);
            made.push_back(extra);
        }
    }
    if (hint) {
        // The hint is a sibling of the overlay at the same height; being added after it, it is
        // drawn on top and is not covered by the dimming.
        addChild(hint, d::kHintZ);
        made.push_back(hint);
    }
    TutorialSystem::getInstance()->addOverlayNodes(made);
}
