// The title scene's build: the picture, the logo, the play row and its buttons, the menu box, the age gate
// and the version bookkeeping, and what the buttons do.
#include <algorithm>
#include <cstdio>
#include <map>

#include "core/AppVersion.h"
#include "core/CalendarDates.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SharedConstants.h"
#include "core/StorePlatform.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Application.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "decor/TimeAttackTrophy.h"
#include "events/RecurringEventPopup.h"
#include "game/events/EventSystem.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/SheetHolds.h"
#include "game/days/DayScenes.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/events/TimeAttackRankRewards.h"
#include "game/net/Analytics.h"
#include "game/net/ServerAPI.h"
#include "game/title/GameReset.h"
#include "game/title/TitleRunFlags.h"
#include "platform/StoreClient.h"
#include "game/social/SocialLocalManager.h"
#include "social/SocialAvatarViewItem.h"
#include "social/SocialLayer.h"
#include "title/AgeGate.h"
#include "title/IntroLayer.h"
#include "title/SettingsLayer.h"
#include "title/SocialCategoryButton.h"
#include "title/TitleMenuRules.h"
#include "title/TitleScreenPopupHandler.h"
#include "ui/ActivityIndicator.h"
#include "ui/AdvButton.h"
#include "ui/ChapterButton.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/FloatingTextLayer.h"
#include "ui/PromptLayer.h"
#include "garden/CounterGardenLayer.h"
#include "game/story/StoryProgress.h"
#include "game/decor/DecorManager.h"

namespace intro_build_detail {
const engine::Color4B kCaptionColor(67, 28, 66, 255);
// The small lines over the row's captions, dark enough to read on their green and gold buttons (4.5:1).
const engine::Color4B kChapterColor(28, 44, 24, 255);
const engine::Color4B kTimeAttackDateColor(120, 64, 20, 255);
const engine::Color4B kSkyColor(214, 255, 246, 255);
const engine::Color3B kTimerColor(79, 23, 29);
constexpr int kMenuZ = 53;
// The logo lies just below the menu node, so the play row and the top buttons draw over it; the
// snowflakes at 1 stay behind both, and the popups added from 99 upwards cover both.
constexpr int kLogoZ = 52;
constexpr float kButtonSpacing = 0.125f;
// Height of the row buttons' bottom edge as a share of the visible height, before layoutPlayRow
// raises them: 0.076 of 900 is about 68.
constexpr float kRowHeightFactor = 0.076f;
// Both scales are multiplied by the title's UI scale, so at 0.8 the logo swings between 0.784 and
// 0.816; the seconds count one direction, and a full pulse takes twice that.
constexpr float kLogoRestScale = 0.98f, kLogoPulseScale = 1.02f, kLogoPulseSeconds = 10.0f;
constexpr float kTopButtonVolume = 0.75f;
constexpr int kAgeOfConsent = 16;
// The summer countdown shows at most this far ahead (364 days).
constexpr int64_t kLongestCountdown = 31449600;
// The same key must be used to start the countdown's timer in layoutPlayRow and to stop it in
// updateSummerTimer.
constexpr const char* kSummerTimerKey = "summer_23_timer";
constexpr const char* kTimerBannerName = "summerTimer";

// The frame is used without a check, so the name has to be one that can be found; buildScene
// therefore loads the title's sheets before it measures anything.
engine::Size frameSize(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name)->getOriginalSize();
}
}  // namespace intro_build_detail

// On the first play "Intro" comes first, and just when the game has such a sheet; the other three
// names are returned in either case.
std::vector<std::string> IntroLayer::sheetsToShow(bool firstPlay) {
    std::vector<std::string> sheets;
    if (firstPlay && GameManager::getInstance()->hasSpriteSheet("Intro")) sheets.push_back("Intro");
    for (const char* sheet : {"Intro Sprites", "Zuzuz", "Street Car Sprites"}) sheets.push_back(sheet);
    return sheets;
}

// The two cases are checked one after the other, so the sold flag is read from whatever the
// bankruptcy restore left in the profile. Both write their mark after the restore, so that it
// lands on the restored data.
void IntroLayer::restoreLostShop() {
    // A bankrupt shop plays its last day again; so does a sold one.
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile->getFunds() < 0) {
        // Read before the restore, because the profile may hold the copy's day afterwards and the
        // day of the bankruptcy would be lost.
        const uint32_t day = profile->getDay();
        profile->restoreFromBackup("last_day.dat", false);
        profile->setUInt("last_bankruptcy_day", day, false);
    }
    if (profile->getBool("pizzeria_sold", false)) {
        profile->restoreFromBackup("last_day.dat", false);
        profile->setBool("pizzeria_sold", false, false);
    }
}

// The order of the steps matters. The sheets come first because later steps measure and show their
// frames; the menu node exists before any button is added to it; the play row is complete before
// layoutPlayRow spaces it; and the bottom buttons follow, since they take their place from the
// first row button. firstPlay_ must be settled before the call, as nearly every step branches on
// it.
void IntroLayer::buildScene() {
    namespace d = intro_build_detail;
    engine::Director* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    origin_ = director->getVisibleOrigin();
    centre_ = origin_ + engine::Vec2(visibleSize_.width / 2, visibleSize_.height / 2);
    // One hundredth of the layer's width: 16 on a layer 1600 wide. It is the gap to the screen's
    // side and between the buttons at the top.
    safeAreaMargin_ = 0.01f * getContentSize().width;
    uiScale_ = UI_SCALE;
    // Korean captions are set at 85% of the usual size on the row buttons and on Quit.
    fontScale_ = getGameLanguageCode(false) == "ko" ? 0.85f : 1.0f;
    PlayerProfile* profile = PlayerProfile::getInstance();

    loadedSheets_ = sheetsToShow(firstPlay_);
    for (const std::string& sheet : loadedSheets_) SheetHolds::getInstance()->load(sheet);
    // The car crosses the street in its 4 or 5 seconds over the width of one tile of the street (measured once
    // the street's sheet is in).
    carSpan_ = 0.999f * intro_build_detail::frameSize("mainmenu/tiled_backdrop").width;
    SheetHolds::getInstance()->useBubbleSheet(
        DecorManager::getInstance()->getDialogueBubbleItem(int(profile->getCurrentDialogueBox())).extraSheet);

    buildBackdrop();
    buildLogo();
    menuNode_ = engine::Node::create();
    menuNode_->setName("menu");
    // A fade of the menu node then reaches the buttons under it, so the whole menu can be faded as
    // one.
    menuNode_->setCascadeOpacityEnabled(true);
    addChild(menuNode_.get(), d::kMenuZ);
    buildPlayRow();
    buildTimeAttackButton();
    EventSystem* events = EventSystem::getInstance();
    // Brought up to date before the Mother's day story is looked up, so the look follows the
    // story's present state and not an earlier one.
    events->updateStoryStates();
    if (mothersDayLookShows(events->getStory("MOTHERS_DAY_EVENT_21"))) dressPlayRowForMothersDay();
    // Runs after the chapters, the time attack button and the Mother's day dressing, so it spaces
    // the row as it will be seen, and before buildBottomButtons, which reads the height it sets.
    layoutPlayRow();
    buildBottomButtons();
    buildOwnAvatarButton();
    buildTopMenu();
    // The plush offer takes the street's place on plain, Halloween and winter backdrops.
    const StreetExtra street =
        streetExtraFor(firstPlay_, SeasonCalendar(*RemoteConfig::getInstance()).getSeasonalArtSuffix(),
                       plushOfferShows(getRemoteConfigBool("TITLESCREEN_HOBO_ENABLED"), getSystemCountryCode(),
                                       profile->getPlayerAge(), int32_t(profile->getDay())));
    // streetExtraFor gives a single answer, so the plush and the car never stand in the street
    // together; None builds neither.
    if (street == StreetExtra::Plush) buildPlushButton();
    else if (street == StreetExtra::Car) buildStreetCar();
    resetMouseCursor();
    checkAgeAndVersion();

    // The save comes after checkAgeAndVersion, so the flags and the version set there are written
    // along with this reset.
    profile->setUInt("last_played_time", 0, false);
    profile->save();
    if (summerCompensationDue()) grantSummer22Compensation();

    // Once the run's flag is set, coming back to the title builds no second popup series. The gem
    // and money anchors must have been worked out by now, as they are handed over here. At z 99
    // the series stays under the age gate and the settings, which are added at 100.
    if (!TitleRunFlags::getInstance().titlePopupsShown) {
        if (TitleScreenPopupHandler* queue =
                TitleScreenPopupHandler::create(gemAnchor_[0], gemAnchor_[1], gemAnchor_[2], gemAnchor_[3]))
            addChild(queue, 99);
    }

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    if (profile->getBool("rizevad_unlocked", false)) {
        // The answer brings the friends list: the special accounts 2 and 3 among them befriend their local
        // friends. The callback holds the layer, so the layer goes with it whether it runs or is given up.
        ServerAPI::getInstance()->requestNews([self = engine::RefPtr<IntroLayer>(this)](bool) {
            // The list is read from the server API when the answer arrives, not captured
            // beforehand. The callback's flag is ignored, so the sync runs with whatever list the
            // API holds, after a failed request too.
            const SocialNeighborsListMessage friends = ServerAPI::getInstance()->getFriendsList();
            SocialLocalManager::getInstance()->syncSpecialFriends(friends.getPlayers());
        });
    }

    // Both conditions must hold before anything is wiped: a profile past day 1 keeps its data even
    // when firstPlay_ is set. This block comes last because the intro is prepared on a finished
    // scene.
    if (firstPlay_ && profile->getDay() <= 1) {
        GameReset(*PlayerProfile::getInstance()).run(false);
        if (isDataCollectionAllowed())
            Analytics::getInstance()->sendResetDataLog("INTRO_BUILD", profile->getBrindlexId(), profile->getDay());
        // Stamped after the reset so that the start time belongs to the new profile and is not
        // cleared with the old one.
        profile->setUInt("starter_bundle_time", getServerTime(), false);
        profile->save();
        prepareFirstPlayIntro();
    }
}

// Sky, clouds and picture are added to one node without a z of their own, so the order of adding
// is the order of drawing: the clouds drift in front of the sky and behind the street.
void IntroLayer::buildBackdrop() {
    namespace d = intro_build_detail;
    engine::Node* backdrop = engine::Node::create();
    backdrop->setName("backdrop");
    addChild(backdrop, 0);
    backdrop->addChild(engine::LayerColor::create(d::kSkyColor, getContentSize().width, getContentSize().height));

    engine::Node* clouds = engine::Node::create();
    clouds->setName("clouds");
    backdrop->addChild(clouds);
    // heightFactor is a share of the visible height, and seconds is the time for a full run
    // across. The anchor's x of 1 makes a cloud's position its right edge: at x 0 it is just
    // hidden beyond the left side.
    struct Cloud {
        const char* frame;
        engine::Vec2 anchor;
        float heightFactor, seconds;
    };
    for (const Cloud& cloud : {Cloud{"mainmenu/Cloud1", engine::Vec2(1, 0), 0.55f, 90.0f},
                               Cloud{"mainmenu/Cloud2", engine::Vec2(1, 1), 1.05f, 120.0f}}) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(cloud.frame);
        sprite->setAnchorPoint(cloud.anchor);
        const float y = cloud.heightFactor * visibleSize_.height;
        // A random start in steps of a hundredth of the visible width, so the title does not open
        // with the clouds at the same spot each time.
        sprite->setPosition(randomInt(101) / 100.0f * visibleSize_.width, y);
        // The run ends when the cloud's left edge reaches the right side. A cloud 400 wide on a
        // 1600 view runs 2000; started at x 600 it has 1400 left, which at 90 seconds a run takes
        // 63 seconds.
        const float run = sprite->getContentSize().width + visibleSize_.width;
        // The first drift starts where the cloud was put and keeps the same speed as the later ones.
        const float firstRun = run - sprite->getPositionX();
        sprite->runAction(
            engine::Sequence::create(engine::MoveBy::create(cloud.seconds * firstRun / run, engine::Vec2(firstRun, 0)),
                                     engine::Place::create(engine::Vec2(0, y)), nullptr));
        // This action runs beside the first one and waits exactly its length. If the two times
        // differed, the loop's movement would overlap the first drift or leave the cloud standing
        // for a while.
        sprite->runAction(engine::Sequence::create(engine::DelayTime::create(cloud.seconds * firstRun / run),
                                                   engine::RepeatForever::create(engine::Sequence::create(
                                                       engine::MoveBy::create(cloud.seconds, engine::Vec2(run, 0)),
                                                       engine::Place::create(engine::Vec2(0, y)), nullptr)),
                                                   nullptr));
        clouds->addChild(sprite);
    }

    if (!firstPlay_ && SeasonCalendar(*RemoteConfig::getInstance()).isWinter22Active()) {
        // Three titles in ten get snow, one flake every fifth of a second.
        if (randomInt(10) < 3) schedule([this](float) { dropSnowflake(); }, 0.2f, "snowfall");
        PlayerProfile* profile = PlayerProfile::getInstance();
        if (!profile->getBool("first_play_with_winter_event", false)) {
            // The flag is set whether or not the event may be sent, so a player counts at most
            // once and one who allows data collection later is not counted afterwards.
            profile->setBool("first_play_with_winter_event", true, false);
            profile->save();
            if (isDataCollectionAllowed()) Analytics::getInstance()->logGenericEvent("PLAYERS_DURING_WINTER_EVENT");
        }
    }

    // The first play uses the plain street whatever the season, since the suffix stays empty.
    const std::string suffix = firstPlay_ ? "" : SeasonCalendar(*RemoteConfig::getInstance()).getSeasonalArtSuffix();
    std::string picture = "titlescreen_backdrop" + suffix + ".ccz";
    // When the seasonal picture cannot be loaded the name itself is replaced, because the banner's
    // visibility below is decided by the picture really shown.
    if (!engine::TextureCache::getInstance()->addImage(picture)) picture = "titlescreen_backdrop.ccz";
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setName("backdropPicture");
    const engine::Size size = sprite->getContentSize();
    const engine::Size reference = firstPlay_ ? firstPlayBackdropReference() : size;
    // The larger ratio makes the picture cover the view and lets the rest run over the edges. A
    // 2000 by 1000 picture in a 1600 by 900 view gives 0.8 and 0.9; 0.9 is used, and 100 points
    // are cut off on each side. An empty reference would divide by zero, so the scale is then left
    // alone.
    if (reference.width > 0 && reference.height > 0)
        sprite->setScale(std::max(visibleSize_.width / reference.width, visibleSize_.height / reference.height));
    sprite->setPosition(centre_);
    backdrop->addChild(sprite);

    engine::Sprite* banner =
        engine::Sprite::createWithSpriteFrameName(firstPlay_ ? "mainmenu/bannerL_01" : "mainmenu/bannerL_09");
    banner->setName("banner");
    // These are the picture's own unscaled coordinates: the banner is its child, so it moves and
    // scales with the street.
    banner->setPosition(size.width / 2, size.height / 2);
    banner->setVisible(picture != "titlescreen_backdrop_garden.ccz");
    sprite->addChild(banner);
}

// One call makes one flake, which looks after itself: it falls, fades and removes itself, so
// nothing has to keep track of the flakes.
void IntroLayer::dropSnowflake() {
    // Forty columns; the next flake never falls in the column of the last one.
    constexpr int kColumns = 40;
    static const float kSizeFactors[] = {0.5f, 0.75f, 1.0f};
    // The kind picks both the flake's frame and its sideways factor: with the same wind, kind 0
    // drifts half as far as kind 2.
    const int kind = randomInt(3);
    // The step is 1 to 39 columns, never 0 or 40, so the remainder cannot land on the old column.
    // From column 38 a draw of 5 goes to 44, which wraps to 4.
    snowSlot_ = (snowSlot_ + 1 + randomInt(kColumns - 1)) % kColumns;
    engine::Sprite* flake = engine::Sprite::createWithSpriteFrameName("mainmenu/snow_" + std::to_string(kind + 1));
    const engine::Size size = getContentSize();
    flake->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    // With the anchor at its top edge, a flake placed its own height above the layer has its
    // bottom on the layer's upper edge, so it enters from outside instead of popping up.
    flake->setPosition(float(snowSlot_) / kColumns * size.width, size.height + flake->getContentSize().height);
    flake->setOpacity(192);
    // Sideways it moves by the title's shared wind, downwards by 80 to 99 hundredths of the
    // height. A wind of 0.05 with factor 0.75 on a width of 1600 gives 60 points to the right.
    const engine::Vec2 fall(snowWind_ * kSizeFactors[kind] * size.width, -(80 + randomInt(20)) / 100.0f * size.height);
    // The wait of 3.5 seconds and the fade of 0.5 add up to the 4 seconds of the fall, so the
    // flake is gone from sight just as it stops and is removed.
    flake->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::MoveBy::create(4.0f, fall),
            engine::Sequence::create(engine::DelayTime::create(3.5f), engine::FadeOut::create(0.5f), nullptr), nullptr),
        engine::RemoveSelf::create(), nullptr));
    addChild(flake, 1);
}

void IntroLayer::buildLogo() {
    namespace d = intro_build_detail;
    // A language's own logo when one is shipped or drawn, else the neutral one; English has no code of its
    // own and wears the neutral logo, so nothing is asked for that does not exist.
    const std::string code = normalizeLanguageCode(getGameLanguageCode(false));
    const std::string ownLogo = "Title_logo_" + code + ".ccz";
    const bool hasOwnLogo = !code.empty() && (engine::FileUtils::getInstance()->isFileExist(ownLogo) ||
                                              engine::ArtLibrary::getInstance()->findPicture(ownLogo));
    logoTexture_ = hasOwnLogo ? ownLogo : "Title_logo.ccz";
    engine::Sprite* logo = engine::Sprite::create(logoTexture_);
    logo->setName("logo");
    // Anchored a fifth of the way up, the logo has most of its height above the screen's centre
    // and leaves the lower part to the buttons. The pulse also grows from this point.
    logo->setAnchorPoint(engine::Vec2(0.5f, 0.2f));
    logo->setPosition(centre_);
    logo->setScale(d::kLogoRestScale * uiScale_);
    logo->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::ScaleTo::create(d::kLogoPulseSeconds, d::kLogoPulseScale * uiScale_)),
        engine::EaseSineInOut::create(engine::ScaleTo::create(d::kLogoPulseSeconds, d::kLogoRestScale * uiScale_)),
        nullptr)));
    addChild(logo, d::kLogoZ);
}

// Shared by the chapters, the time attack and the calm mode. The button is added to the menu node,
// so menuNode_ must exist, and the caller still has to unlock it where it should be playable and
// give it a click callback.
ChapterButton* IntroLayer::makeRowButton(const std::string& normal, const std::string& pressed,
                                         const std::string& caption, const std::string& subtitle,
                                         const engine::Color4B& subtitleColor) {
    namespace d = intro_build_detail;
    ChapterButton* button = ChapterButton::create(normal, pressed, normal);
    const std::string font = getFontName(getGameLanguageCode(false), false);
    button->setTitle(caption, font, 0.4f * fontScale_, d::kCaptionColor, d::kCaptionColor, 0.8f, 0.6f);
    button->setSubtitle(subtitle, font, subtitleColor, 0.7f);
    button->setClickSound("Audio/Button Forward");
    button->setAnchorPoint(engine::Vec2(0.5f, 0));
    button->setCascadeOpacityEnabled(true);
    button->setBaseScale(uiScale_);
    // Every button starts at the same spot in the middle, resting on its bottom edge.
    // layoutPlayRow spreads those held in playRow_, and buildBottomButtons moves the calm mode's
    // button itself.
    button->setPosition(engine::Vec2(centre_.x, origin_.y + d::kRowHeightFactor * visibleSize_.height));
    menuNode_->addChild(button);
    return button;
}

// The profile's progress is copied into a plain record, and title_rules decides from it alone
// which buttons exist and how they look. Buttons that are not shown are still created and kept in
// playRow_, so code walking the row has to test isVisible.
void IntroLayer::buildPlayRow() {
    namespace d = intro_build_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    title_rules::ChapterProgress progress;
    progress.day = profile->getDay();
    progress.chapter1 = profile->getChapter1Progress();
    progress.chapter2 = profile->getChapter2Progress();
    progress.chapter3 = profile->getChapter3Progress();
    progress.chapter4 = profile->getChapter4Progress();
    progress.chapter5StartedDay = uint32_t(profile->getLong("chapter_5_started_day", 0));
    progress.chapter5Story = profile->getStoryProgress("Ch5");

    for (const title_rules::ChapterButtonState& state : title_rules::decideChapterButtons(progress)) {
        // Chapter 1 of a fresh profile reads "New Game"; in all other cases the caption is the
        // current day, the same on every button of the row, and the subtitle tells the chapters
        // apart.
        const std::string caption =
            state.chapter == 1 && firstPlay_
                ? I18N::translate("New Game", "Caption for Start button for main game.")
                : formatLocalized(I18N::translate("Day %s1",
                                                  "Start button for main game. %s1 is the current day of "
                                                  "the month (1-31)"),
                                  std::to_string(progress.day));
        const std::string subtitle =
            formatLocalized(I18N::translate("Chapter %s1", "Description for Start button for main menu"),
                            std::to_string(state.chapter));
        ChapterButton* button =
            makeRowButton("ui/gamestart_normal", "ui/gamestart_pressed", caption, subtitle, d::kChapterColor);
        // onChapterButton reads the chapter back from this tag to choose what to start.
        button->setTag(state.chapter);
        button->setName("chapter" + std::to_string(state.chapter));
        if (state.unlocked) button->unlock(state.isNew);
        button->setVisible(state.visible);
        // The button is captured as a plain pointer because the button owns this callback: a
        // counted reference here would make it hold itself and never be freed.
        button->setClickCallback([this, button](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) onChapterButton(button);
        });
        playRow_.emplace_back(button);
    }
}

// Adds nothing when the event is switched off, when today is neither in the event nor in its grace
// time, or before day 3. Must run after buildPlayRow, whose locked buttons it hides, and before
// layoutPlayRow, which places it.
void IntroLayer::buildTimeAttackButton() {
    namespace d = intro_build_detail;
    if (!SeasonCalendar(*RemoteConfig::getInstance()).isRecurringEventEnabled()) return;
    // The end date itself or a day within 1 of it counts as grace. The result is kept because
    // showTimeAttackPopup needs it later to decide whether the leaderboard may still be opened.
    timeAttackGrace_ =
        isTodayInDateWindowUtc(SeasonCalendar(*RemoteConfig::getInstance()).getRecurringEventEndDate(),
                               SeasonCalendar(*RemoteConfig::getInstance()).getRecurringEventEndDate()) ||
        isTodayWithinDaysOf(SeasonCalendar(*RemoteConfig::getInstance()).getRecurringEventEndDate(), 1);
    if (!(SeasonCalendar(*RemoteConfig::getInstance()).isRecurringEventActive() || timeAttackGrace_) ||
        PlayerProfile::getInstance()->getDay() < 3)
        return;
    const std::string dates = SeasonCalendar(*RemoteConfig::getInstance()).getRecurringEventStartDate() + " - " +
                              SeasonCalendar(*RemoteConfig::getInstance()).getRecurringEventEndDate();
    // Without a format line in the tables the bare "start - end" dates serve as the subtitle.
    std::string when = CSVManager::getInstance()->getMiscLine("time_format_gmt");
    when = when.empty() ? dates : formatLocalized(when, dates);
    ChapterButton* button = makeRowButton("mainmenu/yellow_long_text_normal", "mainmenu/yellow_long_text_pressed",
                                          CSVManager::getInstance()->getPopupLine("time_attack_popup_title"), when,
                                          d::kTimeAttackDateColor);
    button->setName("timeAttack");
    button->unlock(false);
    button->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) showTimeAttackPopup();
    });
    // The locked teaser gives its place to this button. It is hidden, not taken out, so the first
    // entry of playRow_ stays available as the measure for the layout.
    for (const auto& row : playRow_)
        if (row->isLocked()) row->setVisible(false);
    // The button gets no chapter tag and has a callback of its own, so a press never goes through
    // onChapterButton.
    playRow_.emplace_back(button);
    requestTimeAttackRewards();
}

// Call it once for each build: the lift is added to the height a button already has, so a second
// call would raise the row again. It measures the first button and takes the others to be the same
// size.
void IntroLayer::layoutPlayRow() {
    if (playRow_.empty()) return;
    const float width = playRow_.front()->getContentSize().width * playRow_.front()->getScaleX();
    const float height = playRow_.front()->getContentSize().height * playRow_.front()->getScaleY();
    std::vector<bool> visible;
    for (const auto& button : playRow_) visible.push_back(button->isVisible());
    // The result is read by the same index as playRow_, so it needs an entry for hidden buttons
    // too; passing the visibility flags for the whole row keeps the two in step.
    const std::vector<float> xs = title_rules::layoutPlayRow(visible, centre_.x, width);
    const float gap = width / 11;
    // Each button rises by half of its height plus the gap: a row button 440 wide and 120 high has
    // a gap of 40 and goes up by 80, which makes room for the buttons below.
    for (size_t i = 0; i < playRow_.size(); ++i)
        playRow_[i]->setPosition(engine::Vec2(xs[i], playRow_[i]->getPositionY() + (gap + height) / 2));

    // The summer look: a countdown banner under each unlocked, shown button.
    if (PlayerProfile::getInstance()->getDay() <= 1 || !SeasonCalendar(*RemoteConfig::getInstance()).isSummer23Active())
        return;
    for (const auto& button : playRow_) {
        // The time attack button is unlocked as well, so while it shows it gets a pineapple and a
        // countdown like the chapters.
        if (button->isLocked() || !button->isVisible()) continue;
        const engine::Size size = button->getContentSize();
        engine::Sprite* pineapple = engine::Sprite::createWithSpriteFrameName("mainmenu/pineapple");
        pineapple->setPosition(0, 0.7f * size.height);
        button->addChild(pineapple);
        auto* banner = engine::ui::Scale9Sprite::createWithSpriteFrameName("mainmenu/timer_banner");
        banner->setPreferredSize(engine::Size(0.85f * size.width, 0.5f * size.height));
        banner->setPosition(size.width / 2, 0);
        // Hidden until the first tick half a second later, because the label has no text before
        // updateSummerTimer fills it.
        banner->setVisible(false);
        banner->setName(intro_build_detail::kTimerBannerName);
        AdvLabel* label =
            AdvLabel::create(getFontName(getGameLanguageCode(false), false), "", engine::TextHAlignment::CENTER);
        label->setName("label");
        label->setColor(intro_build_detail::kTimerColor);
        // Centred by the banner's size, so this has to come after setPreferredSize.
        label->setPosition(banner->getContentSize().width / 2, banner->getContentSize().height / 2);
        banner->addChild(label);
        button->addChild(banner);
    }
    schedule([this](float) { updateSummerTimer(); }, 0.5f, intro_build_detail::kSummerTimerKey);
}

// Finds the banners by name on each row button and skips buttons without one. While the
// configuration is still empty it returns early and leaves the timer running, so the next tick
// tries again.
void IntroLayer::updateSummerTimer() {
    if (RemoteConfig::getInstance()->isEmpty()) return;
    // Signed 64-bit seconds, so that an end date already passed gives a negative number, which
    // summerTimerShows turns down, and not a huge positive one.
    const int64_t remaining =
        getDateTimeThisYear(getRemoteConfigString("SUMMER_23_END_DATE")) - int64_t(getServerTime());
    const bool shown = summerTimerShows(remaining);
    for (const auto& button : playRow_) {
        engine::Node* banner = button->getChildByName(intro_build_detail::kTimerBannerName);
        if (!banner) continue;
        banner->setVisible(shown);
        if (shown)
            if (auto* label = dynamic_cast<engine::Label*>(banner->getChildByName("label")))
                label->setString(formatCountdown(remaining, false));
    }
    // Nothing to show means the event is over or its date is out of range, so the timer stops for
    // this title; the next title built starts its own.
    if (!shown) unschedule(intro_build_detail::kSummerTimerKey);
}

// Both ends are tested: 1 and 31449600 seconds are shown, 0 and 31449601 are not.
bool IntroLayer::summerTimerShows(int64_t remaining) {
    // Past the end (0 or below) or beyond a year ahead there is nothing to count down.
    return remaining > 0 && remaining <= intro_build_detail::kLongestCountdown;
}

// Needs a row that is not empty and already laid out, as the first button gives the width, the gap
// and the height to start from. Up to chapter 1 Quit stands alone in the middle; from chapter 2 it
// shares its line with the calm mode.
void IntroLayer::buildBottomButtons() {
    namespace d = intro_build_detail;
    const std::string font = getFontName(getGameLanguageCode(false), false);
    quitButton_ = AdvButton::create("mainmenu/UI2_title_redbutton_normal", "mainmenu/UI2_title_redbutton_pressed",
                                    "mainmenu/UI2_title_redbutton_normal");
    quitButton_->setName("quit");
    quitButton_->setTitle(I18N::translate("Quit", "Button label for Exit from game"), font, 0.45f * fontScale_,
                          d::kCaptionColor, d::kCaptionColor, 0.8f, 0.8f);
    quitButton_->setClickSound("Audio/Button Forward");
    quitButton_->setAnchorPoint(engine::Vec2(0.5f, 0));
    quitButton_->setBaseScale(uiScale_);
    const ChapterButton* first = playRow_.front().get();
    const float rowWidth = first->getContentSize().width * first->getScaleX();
    const float gap = rowWidth / 11;
    const float height = quitButton_->getContentSize().height * quitButton_->getScaleY();
    // Both buttons are anchored at their bottom edge, so Quit's top ends one gap under the
    // chapters: with the row at 300, a height of 100 and a gap of 40, Quit sits at 160 and reaches
    // up to 260.
    quitButton_->setPosition(engine::Vec2(centre_.x, first->getPositionY() - height - gap));
    quitButton_->setClickCallback([](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        // The background handler runs first, while the store platform is still up; then the
        // platform is shut down, and the director ends last.
        if (engine::Application* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
        shutdownSteam();
        engine::Director::getInstance()->end();
    });
    menuNode_->addChild(quitButton_.get());

    if (PlayerProfile::getInstance()->getCurrentChapter() <= 1) {
        // Quit alone under the chapters keeps the same gap above the screen's bottom edge.
        const float lift = origin_.y + gap - quitButton_->getBoundingBox().getMinY();
        if (lift > 0) {
            // Hidden buttons are lifted too, so the whole row keeps one height.
            for (const auto& button : playRow_) button->setPositionY(button->getPositionY() + lift);
            quitButton_->setPositionY(quitButton_->getPositionY() + lift);
        }
        return;
    }
    CSVManager* tables = CSVManager::getInstance();
    ChapterButton* zen = makeRowButton("ui/gamestart_normal", "ui/gamestart_pressed", tables->getMiscLine("zen_mode"),
                                       tables->getMiscLine("zen_mode_sub_title"), d::kChapterColor);
    zen->setName("zen");
    zen->unlock(false);
    // The two centres lie half a row button plus one gap to either side of the middle, the calm
    // mode on the right and Quit on the left.
    zen->setPosition(engine::Vec2(centre_.x + rowWidth / 2 + gap, quitButton_->getPositionY()));
    quitButton_->setPositionX(centre_.x - rowWidth / 2 - gap);
    // The calm mode's button is taller than Quit: the row goes down until it keeps the gap below the chapters.
    float chaptersBottom = first->getBoundingBox().getMinY();
    // Hidden buttons do not count for the lower edge, apart from the first one, which gave the
    // starting value.
    for (const auto& button : playRow_)
        if (button->isVisible()) chaptersBottom = std::min(chaptersBottom, button->getBoundingBox().getMinY());
    // Positive when the calm mode's top reaches into the gap: with the chapters' bottom at 300, a
    // gap of 40 and a top at 290, both lower buttons go down by 30.
    const float overlap = zen->getBoundingBox().getMaxY() - (chaptersBottom - gap);
    if (overlap > 0) {
        zen->setPositionY(zen->getPositionY() - overlap);
        quitButton_->setPositionY(quitButton_->getPositionY() - overlap);
    }
    // Quit stands level with the calm mode's button, middle to middle.
    quitButton_->setPositionY(quitButton_->getPositionY() + zen->getBoundingBox().getMidY() -
                              quitButton_->getBoundingBox().getMidY());
    // And the row keeps the gap above the screen's bottom edge: the chapters go up with it where they must.
    const float lift = origin_.y + gap - zen->getBoundingBox().getMinY();
    // Checked last, since the step down above may have pushed the line too low. Chapters, calm
    // mode and Quit move by the same amount, so the distances just set between them stay as they
    // are.
    if (lift > 0) {
        for (const auto& button : playRow_) button->setPositionY(button->getPositionY() + lift);
        zen->setPositionY(zen->getPositionY() + lift);
        quitButton_->setPositionY(quitButton_->getPositionY() + lift);
    }
    zen->setClickCallback([](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) DayScenes::goToZenCounterScene();
    });
}

// Builds nothing until the social part is unlocked in the profile. The portrait is made to the
// size of a top button's box and hangs from the top left corner; ownAvatar_ keeps it so that a
// later avatar change can find it.
void IntroLayer::buildOwnAvatarButton() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!profile->getBool("rizevad_unlocked", false)) return;
    SocialAvatarViewItem* avatar = SocialAvatarViewItem::create(profile->getString("avatar_string", ""),
                                                                intro_build_detail::frameSize("mainmenu/topbox"));
    if (!avatar) return;
    avatar->setName("own_avatar");
    avatar->setAnchorPoint(engine::Vec2(0, 1));
    avatar->setCascadeOpacityEnabled(true);
    avatar->setScale(uiScale_);
    avatar->setCallback([this] { openSocialHub(); });
    avatar->setPosition(origin_.x + safeAreaMargin_, origin_.y + visibleSize_.height);
    menuNode_->addChild(avatar);
    ownAvatar_ = avatar;
}

void IntroLayer::openSocialHub() {
    // The hub's tablet clock reads noon, with the "PM" mark where the clock runs to twelve hours.
    std::string clock = "12:00";
    // English on a twelve-hour clock gives "12:00PM" with no space; a language with a 24-hour
    // clock keeps "12:00".
    if (!usesTwentyFourHourClock(getGameLanguageCode(false)))
        clock += I18N::translate("PM", "Post Meridiem time mark for 12h time format");
    // Pushed, not replaced: the title stays underneath and is entered again when the hub is
    // popped.
    if (engine::Scene* hub = SocialLayer::createScene(clock, false)) engine::Director::getInstance()->pushScene(hub);
}

// The settings and the bell go inside the menu box, while the shop and the garden stand beside it.
// If the box cannot be made, none of the four is built.
void IntroLayer::buildTopMenu() {
    namespace d = intro_build_detail;
    menuBox_ = SocialCategoryButton::create("mainmenu/menu_icon");
    if (!menuBox_) return;
    menuBox_->setName("menuBox");
    menuBox_->setBaseScale(uiScale_);
    menuBox_->setPosition(
        engine::Vec2(origin_.x + visibleSize_.width - safeAreaMargin_, origin_.y + visibleSize_.height));
    menuNode_->addChild(menuBox_.get());

    auto makeTopButton = [](const char* name, const char* icon) {
        AdvButton* button = AdvButton::create("mainmenu/topbox", "mainmenu/topbox", "mainmenu/topbox");
        button->setName(name);
        button->setIcon(icon);
        button->setClickSound("Audio/Button Forward", d::kTopButtonVolume);
        return button;
    };
    AdvButton* settings = makeTopButton("settingsButton", "mainmenu/UI2_title_settingsicon");
    settings->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        SettingsLayer* popup = SettingsLayer::createInSteps(nullptr);
        if (!popup) return;
        const engine::Size size = popup->getContentSize();
        // Scaled by the larger ratio so that the settings cover the whole view, and left at their
        // own size when that is empty, which would divide by zero.
        if (size.width > 0 && size.height > 0)
            popup->setScale(std::max(visibleSize_.height / size.height, visibleSize_.width / size.width));
        addChild(popup, 100);
    });
    menuBox_->addSubButton(settings);
    AdvButton* news = makeTopButton("newsButton", "mainmenu/bell_icon");
    news->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) onNewsButton();
    });
    menuBox_->addSubButton(news);
    // Left of the menu box: the shop opened on its toppings (from day 2) and the garden (once it is open).
    float right = origin_.x + visibleSize_.width - safeAreaMargin_ - d::frameSize("mainmenu/topbox").width * uiScale_;
    auto addBesideMenu = [&](AdvButton* button, const std::function<engine::Scene*()>& next) {
        button->setAnchorPoint(engine::Vec2(1, 1));
        button->setScale(uiScale_);
        // `right` is the running left limit of what is already placed. With a view of 1600, a
        // margin of 16 and boxes 80 wide after scaling, it starts at 1504; the first button's
        // right edge goes to 1488 and the second's to 1392. A shortcut that is not offered leaves
        // no hole.
        right -= safeAreaMargin_;
        button->setPosition(engine::Vec2(right, origin_.y + visibleSize_.height));
        right -= button->getContentSize().width * uiScale_;
        // `next` is copied into the callback because the reference ends with this helper's call,
        // long before a press. The helper itself captures local variables by reference, so it must
        // not be kept beyond buildTopMenu.
        button->setClickCallback([next](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED) return;
            if (engine::Scene* scene = next()) engine::Director::getInstance()->pushScene(scene);
        });
        menuNode_->addChild(button);
    };
    if (PlayerProfile::getInstance()->getDay() > 1)
        addBesideMenu(makeTopButton("decorateButton", "mainmenu/title_decorationicon"), [] {
            return screen_links::call(&screen_links::Slots::nightShopScene, 11, std::string("TOPPINGS"));
        });
    if (StoryProgress(*PlayerProfile::getInstance()).isGardenUnlocked())
        addBesideMenu(makeTopButton("gardenButton", "mainmenu/UI2_title_gardenicon"),
                      [] { return CounterGardenLayer::createScene(false, 1.0f, true); });
}

// Two separate checks: first who is playing, then which version ran last. The age part has no
// early return, so the version bookkeeping is done even while the age gate is showing.
void IntroLayer::checkAgeAndVersion() {
    namespace d = intro_build_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Done once per profile, and before the age test below, so that a birth date cleared here
    // brings up the age gate in this same call.
    if (!profile->getBool("HAS_HANDLED_15YO_PLAYERS", false)) {
        // Fifteen-year-olds are asked again, so they get the right screens once they turn 16.
        if (profile->getPlayerMinimumAge() == 15) profile->setPlayerBirthDate(0);
        profile->setBool("HAS_HANDLED_15YO_PLAYERS", true, false);
    }
    // No birth date stored: the stated age is -1 or 0.
    if (profile->getPlayerAge() <= 0) {
        AgeGate* gate = AgeGate::create([this](int age) { onAgeEntered(age); });
        if (gate) {
            // Starts invisible because the fade-in raises the opacity from there over 0.3 seconds.
            gate->setOpacity(0);
            gate->runAction(engine::FadeIn::create(0.3f));
            addChild(gate, 100);
        }
    } else if (profile->getPlayerAge() >= d::kAgeOfConsent && isDataCollectionAllowed() &&
               !profile->getBool("HAS_SEEN_IOS_NATIVE_IDFA_POPUP", false)) {
        profile->setBool("HAS_SEEN_IOS_NATIVE_IDFA_POPUP", true, false);
    }

    const std::string stored = profile->getString("app_version", "N/A");
    const std::string running = getAppVersionString();
    // With an unchanged version the fresh-install mark is left as it is, and nothing is announced.
    if (stored == running) return;
    if (isDataCollectionAllowed()) Analytics::getInstance()->reactivate();
    // A fresh install keeps "N/A": only a rise to a higher version is stored.
    if (stored == "N/A") {
        profile->setFreshInstall(true);
        return;
    }
    profile->setFreshInstall(false);
    // Going from 1.2 to 1.3 stores 1.3 and raises the flag. Going back from 1.3 to 1.2 does
    // neither: the stored 1.3 stays, so returning to 1.3 later is not taken for an update.
    if (AppVersion(running).isHigherThan(AppVersion(stored))) {
        profile->setString("app_version", running, false);
        // The start-up series shows the update gift and the release notes once.
        TitleScreenPopupHandler::raiseVersionFlag();
    }
}

// The privacy choice is settled before anything is sent: first by country, then by age, and
// analytics and sign-in start only if data collection is allowed after both. A first play goes on
// into the intro by itself when the sign-in fails; otherwise it waits for the play button.
void IntroLayer::onAgeEntered(int age) {
    namespace d = intro_build_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const std::vector<std::string>& consent = consentCountryCodes();
    profile->setDataCollectionOptOut(std::find(consent.begin(), consent.end(), getSystemCountryCode()) !=
                                     consent.end());
    // Below 16 the opt-out is set whatever the country says, and the return keeps analytics and
    // the sign-in from starting.
    if (age < d::kAgeOfConsent) {
        profile->setDataCollectionOptOut(true);
        return;
    }
    if (!isDataCollectionAllowed()) return;
    Analytics::getInstance()->activate();
    ServerAPI* server = ServerAPI::getInstance();
    // The callbacks hold the layer until they run or are given up (a sign-in never answered must not keep
    // the whole title).
    const engine::RefPtr<IntroLayer> self(this);
    // Also called directly for the two cases below in which no sign-in is tried; the indicator
    // does not exist yet then, hence the test before hiding it.
    auto failed = [this, self](const std::string& error, int) {
        // The ticket never goes into the log; the error text alone says what went wrong.
        engine::log("Failed! %s", error.c_str());
        if (loginIndicator_) {
            ActivityIndicator::hide();
            loginIndicator_ = nullptr;
        }
        if (firstPlay_) beginNewGameIntro();
    };
    if (server->getGameId().empty()) {
        failed("no game id", 0);
        return;
    }
    // The splash leaves the store platform off while the age is unknown; now that a grown-up has given it, it
    // starts here. Without it there is no store user to sign in as: an id of 0 would put every new player on
    // one shared account, and its cloud save in front of strangers.
    if (!isSteamUp()) initSteam();
    if (!platform::StoreClient::getInstance().isRunning() || platform::StoreClient::getInstance().getUserId() == 0) {
        failed("the store client is not running", 0);
        return;
    }
    // Shown until the sign-in is answered; both callbacks hide it and clear the member, so
    // whichever one runs leaves no indicator behind.
    loginIndicator_ = ActivityIndicator::create();
    if (loginIndicator_) loginIndicator_->show("");
    server->loginWithSteam(
        std::to_string(platform::StoreClient::getInstance().getUserId()), getSteamAuthTicketHex(),
        [this, self](uint32_t revision, const std::map<std::string, std::string>& data) {
            // The login data is handed on with its revision before the indicator goes, so the
            // title looks busy until the data has been dealt with.
            ServerAPI::getInstance()->handleLoginData(data, revision);
            if (loginIndicator_) {
                ActivityIndicator::hide();
                loginIndicator_ = nullptr;
            }
        },
        failed);
}

// A press on a locked button shows the hint and leaves the title usable. For an unlocked one the
// tag chooses the way out: the first play goes into the intro, any other case to the news scene.
void IntroLayer::onChapterButton(ChapterButton* button) {
    if (button->isLocked()) {
        showChapterLockedHint();
        return;
    }
    // The fade into the day takes a second; another press meanwhile must not start a second one.
    if (leaving_) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Set for the tags that really lead somewhere; an unknown tag falls through the switch, and
    // setting the flag for it would leave the row dead.
    if (button->getTag() >= 1 && button->getTag() <= 5) leaving_ = true;
    switch (button->getTag()) {
    case 1:
        if (profile->getDay() == 1) Analytics::getInstance()->logFunnelPoint(1);
        // The first play stays on this title: the button is switched off and the intro starts
        // here, without going to the news scene.
        if (firstPlay_) {
            button->setEnabled(false);
            startFirstPlayIntro();
            return;
        }
        // A profile that gets here without the mark has left the first play behind, so the intro
        // is recorded as done and saved before the scene changes.
        if (!profile->isIntroCompleted()) {
            profile->setIntroCompleted(true);
            profile->save();
        }
        DayScenes(*GameManager::getInstance(), *PlayerProfile::getInstance()).goToNewsScene();
        break;
    // The chapter is not passed on: chapters 2 to 5 take the same call, which works from the
    // profile.
    case 2:
    case 3:
    case 4:
    case 5: DayScenes(*GameManager::getInstance(), *PlayerProfile::getInstance()).goToNewsScene(); break;
    default: break;
    }
}

// Whether the event is active is asked again at the press, while the grace flag dates from the
// build. A running event opens the full popup, the grace time the leaderboard alone; if the event
// ended in between without grace, nothing opens.
void IntroLayer::showTimeAttackPopup() {
    const engine::Vec2 gems(gemAnchor_[0], gemAnchor_[1]);
    const engine::Vec2 money(gemAnchor_[2], gemAnchor_[3]);
    RecurringEventPopup* popup = nullptr;
    if (SeasonCalendar(*RemoteConfig::getInstance()).isRecurringEventActive())
        popup = RecurringEventPopup::create(false, true, gems, money);
    else if (timeAttackGrace_) popup = RecurringEventPopup::createLeaderboardOnly(gems, money);
    if (popup) addChild(popup, 1000);
}

// The first step of a chain: the rewards are asked for, then claimed by id, then applied and
// announced, each step started by the answer to the one before.
void IntroLayer::requestTimeAttackRewards() {
    // The layer stays alive until the answers: the server API owns the requests, not the title. The callbacks
    // hold it, so a request given up lets it go too.
    ServerAPI::getInstance()->getLeaderboardRewards(
        [this, self = engine::RefPtr<IntroLayer>(this)](const std::vector<ServerAPI::RankReward>& rewards) {
            onTimeAttackRewardsReceived(rewards);
        });
}

// An empty list ends the chain without a claim. The rewards are copied into the next callback
// because the claim's answer is just a yes or no and does not repeat them.
void IntroLayer::onTimeAttackRewardsReceived(const std::vector<ServerAPI::RankReward>& rewards) {
    if (rewards.empty()) return;
    engine::log("Rewards got!");
    std::vector<uint32_t> ids;
    for (const ServerAPI::RankReward& reward : rewards) ids.push_back(reward.id);
    ServerAPI::getInstance()->claimLeaderboardRewards(
        ids, [this, self = engine::RefPtr<IntroLayer>(this), rewards](bool success) {
            onTimeAttackRewardsClaimed(success, rewards);
        });
}

// Nothing is granted before the server confirms the claim, so a failed claim leaves the profile as
// it was. The popups are queued for the places that apply returns, not shown at once.
void IntroLayer::onTimeAttackRewardsClaimed(bool success, const std::vector<ServerAPI::RankReward>& rewards) {
    if (!success) return;
    for (int32_t place : TimeAttackRankRewards::apply(rewards)) queueRankRewardPopup(place);
}

void IntroLayer::showTimeAttackRankReward(int rank) {
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!popup) return;
    popup->setName("timeAttackRankReward");
    const CSVManager* lines = CSVManager::getInstance();
    const std::string title = lines->getPopupLine("time_attack_popup_title");
    popup->setTitle(title);
    popup->addText(engine::TextHAlignment::CENTER,
                   formatLocalized(lines->getPopupLine("time_attack_rank_reward_description"), rank, title));
    popup->addText(engine::TextHAlignment::CENTER,
                   I18N::translate("Congratulations!\nYou've got:", "Description on got funds popup."));
    // Without a trophy for this rank the popup still opens, with its texts alone.
    if (TimeAttackTrophy* trophy = TimeAttackTrophy::create(rank)) {
        trophy->setScale(0.8f);
        popup->addContentNode(trophy);
    }
    // At least 55% of the window's width, cut to a whole number: 880 for 1600. It has to be set
    // before layout().
    popup->minimumWidth = int(0.55f * engine::Director::getInstance()->getWinSize().width);
    CustomizedPopupLayer* self = popup;
    // Okay presses the popup's own close button, so both ways of closing run the same code. The
    // popup is held as a plain pointer because it owns this button: a counted reference would keep
    // it alive for good.
    popup->addGreenButton(I18N::translate("Okay!", "default"), [self] {
        if (AdvButton* close = self->getCloseButton()) close->performClick();
    });
    // Comes after the texts, the trophy and the button, so the layout takes them all in. The close
    // button is hidden afterwards and not removed, because Okay still clicks it.
    popup->layout();
    popup->addRibbonDecoration("speed_flag");
    popup->hideCloseButton();
    addChild(popup, 1000);
}
