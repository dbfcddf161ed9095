// The tablet's home screen: the mascot on a soft background and the grid of app icons, each with its caption
// and a pulsing badge when something waits in the app; the social app's lock; the two icons that push apps of
// other folders (social, collection) through the screen links.
#include <algorithm>

#include "core/CSVManager.h"
#include "core/ConditionTerm.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/quests/TabletBadges.h"
#include "game/NamedConditions.h"
#include "quests/MypadLayer.h"
#include "quests/TutorialOverlay.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"

namespace mypadhome_detail {
const engine::Color4B kHomeColour(246, 226, 217, 255);
const engine::Color3B kCaptionColour(254, 248, 237);
const engine::Color3B kDarkCaption(79, 23, 29);
constexpr const char* kMascotFrame = "MyPad Layer Sprites/mypad_pizzaboy";
// A bare disc: the badge writes its count on it.
constexpr const char* kBadgeFrame = "ui/mypad_notification_count";
constexpr const char* kLockFrame = "ui/unlock01";
constexpr const char* kForwardSound = "Audio/Button Forward";
constexpr const char* kSocialUnlockCondition = "rizevad_unlock_day";
// Read in two places: buildHomeScreen uses it to decide whether the collection icon is shown, and
// getCollectionAppPosition to decide whether the story step still has to be set. The key must stay
// the same for both.
constexpr const char* kCollectionUnlockedKey = "collection_app_unlocked";
constexpr const char* kCollectionStoryStep = "act1_octavia_conv3";
// Four icons to a row; the gaps share what the four leave of the width.
constexpr int kIconsPerRow = 4;
// Applied to the width left over after four icons. On a page 1000 wide with icons 150 wide, 400 is
// left and the gap is 72. The left margin and the three gaps between icons use one share apiece,
// and the remaining 0.28 falls to the right margin.
constexpr float kGapShare = 0.18f;
// A fraction of the page width, although layoutHomeIcons subtracts it from a height, so the drop
// does not grow on taller pages.
constexpr float kRowDrop = 0.057f;
// An icon cannot be tapped again for this long after a tap.
constexpr float kReclickSeconds = 0.5f;
constexpr float kBadgePulseSeconds = 0.25f;
constexpr float kBadgePulseScale = 0.8f;
constexpr int kHintZ = 1000;
constexpr unsigned char kMascotOpacity = 90;
}  // namespace mypadhome_detail

// Builds the layer in two passes: addHomeIcon creates the icons and records them in icons_, then
// layoutHomeIcons gives them their positions. The order of the blocks below therefore does not
// place anything by itself; the iteration order of icons_ does. Returns null when the background
// layer cannot be created.
engine::Node* MypadLayer::buildHomeScreen(float pageWidth, float pageHeight) {
    namespace d = mypadhome_detail;
    engine::LayerColor* home = engine::LayerColor::create(d::kHomeColour, 0.998f * pageWidth, pageHeight);
    if (!home) return nullptr;
    // The layer is 0.998 of the page wide, so this small shift leaves about the same sliver of
    // page on both sides.
    home->setPosition(0.001f * home->getContentSize().width, 0);
    home->setName("home_screen");
    home->setCascadeOpacityEnabled(true);
    if (engine::Sprite* mascot = engine::Sprite::createWithSpriteFrameName(d::kMascotFrame)) {
        mascot->setPosition(home->getContentSize().width / 2, pageHeight / 2);
        // A faint mascot behind the icons, never over a caption.
        mascot->setOpacity(d::kMascotOpacity);
        mascot->setName("mascot");
        // The negative order puts the mascot behind the icons, which addHomeIcon adds at order 1.
        home->addChild(mascot, -1);
    }

    PlayerProfile* profile = PlayerProfile::getInstance();
    const bool restricted = request_.restricted;
    // In restricted mode the pie chart, DuVire, quest and achievement icons are left out. Code
    // that looks one of them up through getIcon has to cope with its absence, as the tutorial
    // hooks below do.
    if (!restricted && profile->getChapter2Progress() >= 1)
        addHomeIcon(home, kPieChart, "piechart", "MyPad Layer Sprites/mypad_appicon_piechart",
                    I18N::translate("Pie Chart", "Pie Chart icon caption, keep it short as possible"),
                    TabletBadges::getInstance().hasNewReviewNotice() ? 1 : 0);
    if (!restricted && profile->isDuvireUnlocked())
        addHomeIcon(home, kDuVire, "duvire", "MyPad Layer Sprites/mypad_appicon_duvire",
                    I18N::translate("DuVire", "DuVire icon caption, keep it short as possible"),
                    TabletBadges::getInstance().getDeliveryAppBadgeCount());
    if (!restricted)
        addHomeIcon(home, kQuests, "quests", "MyPad Layer Sprites/mypad_appicon_quest",
                    I18N::translate("Quest", "Quest icon caption, keep it short as possible"),
                    TabletBadges::getInstance().getQuestAppBadgeCount());
    if (!restricted) {
        // Must run before the badge count is read three lines down, so that the count is taken
        // from freshly checked achievements.
        AchievementSystem::getInstance()->recheckAll();
        addHomeIcon(home, kAchievement, "achievement", "MyPad Layer Sprites/mypad_appicon_achievement",
                    I18N::translate("Achievement", "Achievement icon caption, keep it short as possible"),
                    TabletBadges::getInstance().getAchievementAppBadgeCount());
    }
    // The story and social icons are added in restricted mode too.
    addHomeIcon(home, kStory, "stories", "MyPad Layer Sprites/mypad_appicon_story",
                I18N::translate("Story", "Story app's icon caption, keep it short as possible"),
                TabletBadges::getInstance().hasNewEventStory() ? 1 : 0);

    // Evaluated once and used twice. On the unlock day the badge shows 1 whatever the app's own
    // count is, and the lock is left off, even though the profile is not marked unlocked until the
    // player taps the icon in onSocialApp.
    const bool unlockDay = isSocialUnlockDay();
    addHomeIcon(home, kSocial, "social", "MyPad Layer Sprites/mypad_appicon_rizevad",
                I18N::translate("RizevAd", "Social network RizevAd app's icon caption, keep it short as possible"),
                unlockDay ? 1 : TabletBadges::getInstance().getSocialAppBadgeCount());
    if (!profile->isRizevadUnlocked() && !unlockDay) {
        if (AdvButton* icon = getIcon(kSocial)) {
            if (engine::Sprite* lock = engine::Sprite::createWithSpriteFrameName(d::kLockFrame)) {
                const engine::Size size = icon->getContentSize();
                lock->setPosition(0.5f * size.width, 0.55f * size.height);
                lock->setScale(0.6f);
                // onSocialApp removes the lock by this name, so the two strings must match.
                lock->setName("lock");
                // Order 2 draws the lock over the icon picture and leaves order 3 to the badge,
                // which stays visible on top.
                icon->addChild(lock, 2);
            }
        }
    }

    // The story step counts as well as the flag because the tutorial needs the icon on screen
    // before the app is unlocked: getCollectionAppPosition sets the unlock while it is pointing at
    // this icon.
    const bool collectionShown = profile->getBool(d::kCollectionUnlockedKey, false) ||
                                 profile->getStoryProgress("Ch5") == d::kCollectionStoryStep;
    if (collectionShown) {
        addHomeIcon(home, kCollection, "collection", "MyPad Layer Sprites/mypad_appicon_collection",
                    CSVManager::getInstance()->getMiscLine("collection_app_name"),
                    countBufferEntries(profile->getCollectionAppNotifBuffer()));
        // The callback captures this layer, so the listener must not outlive it;
        // collectionListener_ keeps the handle needed to remove it.
        collectionListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            COLLECTION_NOTIFS_EVENT, [this](engine::EventCustom*) { refreshCollectionBadge(); });
    }
    // Has to come last, since it places just the icons that are already in icons_.
    layoutHomeIcons(home, pageWidth, pageHeight);
    return home;
}

void MypadLayer::addHomeIcon(engine::Node* home, int id, const std::string& name, const std::string& frame,
                             const std::string& caption, int badge) {
    namespace d = mypadhome_detail;
    // One frame serves all three button states, so the picture itself does not change when the
    // icon is pressed or disabled.
    AdvButton* icon = AdvButton::create(frame, frame, frame);
    if (!icon) return;
    icon->setName(name);
    const engine::Size size = icon->getContentSize();
    const std::string language = getGameLanguageCode(false);
    if (AdvLabel* label = AdvLabel::create(getFontName(language, false), caption, engine::TextHAlignment::CENTER)) {
        // The caption hangs below the picture as a child of the icon. Its box is half an icon high
        // and centred at -0.21 of the height, so it reaches from 0.04 above the icon's lower edge
        // to 0.46 below it.
        label->setPosition(0.5f * size.width, -0.21f * size.height);
        // Japanese captions start smaller: on an icon 200 wide the size is 28.8 instead of 36. A
        // caption still too long for the box is shrunk by the overflow mode set below.
        label->setFontSize((language == "ja" ? 0.144f : 0.18f) * size.width);
        label->setDimensions(1.2f * size.width, 0.5f * size.height);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        // Arabic captions are dark and go without the outline; the other languages get a light
        // fill and depend on the outline to be readable.
        label->setColor(isArabicLanguage(language) ? d::kDarkCaption : d::kCaptionColour);
        // Light captions stand on the light home screen through a dark rim.
        if (!isArabicLanguage(language)) label->enableOutline(engine::Color4B(79, 23, 29, 255), 2);
        label->setName("caption");
        icon->addChild(label);
    }
    icon->setClickSound(d::kForwardSound, 1.0f);
    icon->autoReleaseDelay = d::kReclickSeconds;
    // All home icons share onIconTouch, which receives the sender and the raw touch type, so
    // telling the icons apart and filtering touch phases is left to that handler.
    icon->setClickCallback([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        onIconTouch(sender, static_cast<int>(type));
    });
    home->addChild(icon, 1);
    icons_[id] = icon;
    iconFrames_[id] = frame;
    // A count of zero or less means no badge.
    if (badge >= 1) addBadge(icon, badge);
}

void MypadLayer::layoutHomeIcons(engine::Node* home, float pageWidth, float pageHeight) {
    namespace d = mypadhome_detail;
    (void)home;
    // The line below dereferences the first entry, which would be undefined behaviour on an empty
    // map.
    if (icons_.empty()) return;
    // The first icon's width stands for all of them, so icon frames of different widths would make
    // the gaps uneven.
    const float n = icons_.begin()->second->getContentSize().width;
    const float gap = (pageWidth - d::kIconsPerRow * n) * d::kGapShare;
    engine::Vec2 at(n / 2 + gap, pageHeight - d::kRowDrop * pageWidth);
    int placed = 0;
    for (const auto& [id, icon] : icons_) {
        // With the anchor at the top middle, the position is the icon's upper edge. Icons in a row
        // thus line up at the top, and iconCentre relies on this anchor when it works out the
        // middle.
        icon->setAnchorPoint(engine::Vec2(0.5f, 1));
        icon->setPosition(at);
        ++placed;
        // Equality makes this jump happen once, after the fourth icon; later ones keep moving
        // right along the second row. buildHomeScreen adds at most seven icons, which gives four
        // above and three below. More than eight would need a further row here.
        if (placed == d::kIconsPerRow) at = engine::Vec2(n / 2 + gap, pageHeight / 2 - d::kRowDrop * pageWidth);
        else at.x += gap + n;
    }
}

void MypadLayer::addBadge(AdvButton* icon, int count) {
    namespace d = mypadhome_detail;
    if (!icon || count < 1) return;
    // Any earlier badge goes first, so a refresh replaces the number instead of stacking a second
    // disc on the icon.
    icon->removeChildByTag(kBadgeTag);
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(d::kBadgeFrame);
    if (!badge) return;
    const engine::Size size = icon->getContentSize();
    // The badge is centred almost on the upper right corner, so a good part of it stands outside
    // the icon.
    badge->setPosition(0.98f * size.width, 0.98f * size.height);
    badge->setTag(kBadgeTag);
    badge->setName("badge");
    const engine::Size b = badge->getContentSize();
    const std::string language = getGameLanguageCode(false);
    if (AdvLabel* number = AdvLabel::create(getBitmapFontName(language, false), std::to_string(count),
                                            engine::TextHAlignment::CENTER)) {
        number->setPosition(0.495f * b.width, 0.56f * b.height);
        number->setFontSize(0.6f * b.height);
        number->setName("count");
        badge->addChild(number);
    }
    // One pulse lasts half a second: a quarter to shrink to 0.8 and a quarter to grow back. The
    // number is a child of the disc and scales with it.
    badge->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(d::kBadgePulseSeconds, d::kBadgePulseScale),
                                 engine::ScaleTo::create(d::kBadgePulseSeconds, 1.0f))));
    icon->addChild(badge, 3);
}

void MypadLayer::refreshCollectionBadge() {
    const std::string buffer = PlayerProfile::getInstance()->getCollectionAppNotifBuffer();
    // An empty buffer leaves the present badge alone; removing it is done by onCollectionApp when
    // the app is opened.
    if (buffer.empty()) return;
    addBadge(getIcon(kCollection), countBufferEntries(buffer));
}

int MypadLayer::countBufferEntries(const std::string& buffer) {
    if (buffer.empty()) return 0;
    // Entries are separated by commas, so there is one more entry than commas: "a,b,c" gives 3.
    // The empty string is handled above because this formula would count it as 1.
    return static_cast<int>(std::count(buffer.begin(), buffer.end(), ',')) + 1;
}

bool MypadLayer::isSocialUnlockDay() const {
    return checkConditions(parseConditionTerms(mypadhome_detail::kSocialUnlockCondition));
}

void MypadLayer::onSocialApp(AdvButton* icon) {
    // Stops a further tap from pushing another scene when one is already pushed or the tablet is
    // closing.
    if (appScenePushed_ || closing_) return;
    if (icon) icon->removeChildByTag(kBadgeTag);
    PlayerProfile* profile = PlayerProfile::getInstance();
    const bool unlockDay = isSocialUnlockDay();
    if (unlockDay) {
        // The unlock is stored before isRizevadUnlocked is asked below, so the very tap made on
        // the unlock day can open the app. The unlockDay value is still passed on to the new scene
        // afterwards.
        profile->setRizevadUnlocked(true, WriteMode::Persistent);
        if (icon) icon->removeChildByName("lock");
    }
    if (profile->isRizevadUnlocked()) {
        pushAppScene(screen_links::call(&screen_links::Slots::makeSocialHubScene, request_.clockText, unlockDay));
    } else if (profile->getChapter3Progress() < 1) {
        // The message appears just while chapter 3 has not begun. If the app is still locked later
        // than that, a tap shows nothing.
        FloatingTextLayer::show(formatLocalized(CSVManager::getInstance()->getPopupLine("rizevad_locked_chapter")));
    }
}

void MypadLayer::onCollectionApp(AdvButton* icon) {
    if (appScenePushed_ || closing_) return;
    if (icon) icon->removeChildByTag(kBadgeTag);
    pushAppScene(screen_links::call(&screen_links::Slots::makeCollectionAppScene, request_.clockText));
}

// ---- tutorial hooks of the icons -----------------------------------------------------------------------------

engine::Vec2 MypadLayer::iconCentre(int pageId) const {
    AdvButton* icon = getIcon(pageId);
    // The zero vector doubles as the answer for "no such icon". The parent is needed too, because
    // the position is expressed in the parent's space.
    if (!icon || !icon->getParent()) return engine::Vec2::ZERO;
    const engine::Vec2 top = icon->getPosition();
    // Position is the top edge, so the middle lies half the scaled height lower: an icon 200 high
    // at y 900 and scale 1 has its centre at 800.
    const engine::Vec2 centre(top.x, top.y - icon->getContentSize().height * icon->getScaleY() / 2);
    return convertToNodeSpace(icon->getParent()->convertToWorldSpace(centre));
}

void MypadLayer::showIconHint(int pageId, Hint hint) {
    namespace d = mypadhome_detail;
    AdvButton* icon = getIcon(pageId);
    if (!icon) return;
    const engine::Size size = icon->getContentSize();
    // A world point somewhat below the icon's middle, toward the caption; together with the 1.9
    // heights given to the overlay it takes the caption into account.
    const engine::Vec2 at = icon->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.33f * size.height));
    std::vector<engine::Node*> made;
    if (TutorialOverlay* overlay =
            TutorialOverlay::create(at, engine::Size(1.5f * size.width, 1.9f * size.height), nullptr)) {
        addChild(overlay, d::kHintZ);
        made.push_back(overlay);
    }
    // The hint is added after the overlay at the same order, so it is drawn over it. A null hint
    // is allowed and leaves the overlay alone.
    if (hint) {
        addChild(hint, d::kHintZ);
        made.push_back(hint);
    }
    TutorialSystem::getInstance()->addOverlayNodes(made);
}

engine::Vec2 MypadLayer::getDuvireAppPosition() { return iconCentre(kDuVire); }
void MypadLayer::showDuvireAppHint(Hint hint) { showIconHint(kDuVire, hint); }
engine::Vec2 MypadLayer::getQuestsAppPosition() { return iconCentre(kQuests); }
void MypadLayer::showQuestsAppHint(Hint hint) { showIconHint(kQuests, hint); }
engine::Vec2 MypadLayer::getStoriesAppPosition() { return iconCentre(kStory); }
void MypadLayer::showStoriesAppHint(Hint hint) { showIconHint(kStory, hint); }

engine::Vec2 MypadLayer::getCollectionAppPosition() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // This getter also changes the profile. The flag is tested before setCollectionAppUnlocked
    // runs, so that the call step is set while the app is not yet marked as unlocked and is not
    // set again by later calls.
    if (!profile->getBool(mypadhome_detail::kCollectionUnlockedKey, false))
        profile->setCh5CallCharacterStep("octavia", "intro");
    profile->setCollectionAppUnlocked(true);
    return iconCentre(kCollection);
}

void MypadLayer::showCollectionAppHint(Hint hint) { showIconHint(kCollection, hint); }
