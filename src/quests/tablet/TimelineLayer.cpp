/*
 * Fills the tablet's full-screen frame with three switchable pages: chapter cards, the current
 * event story and past event cards. init lays out the side bar and builds all three pages up
 * front, and selectCategory then only toggles which one is visible. Profile, remote configuration
 * and event state are read while the pages are built, so a page keeps showing what was true when
 * the app opened. The story page is assembled from a progress panel and a scrolling column of step
 * cards; a step with a shopping goal can add a Shop button, which is remembered in shopButton_ so
 * the tutorial can point at it. Pressing that button closes the app and opens the night shop.
 * Missing pictures mostly cost one element, not the whole page.
 */
#include "game/events/SeasonStories.h"
#include "quests/tablet/TimelineLayer.h"

#include <algorithm>
#include <vector>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/events/EventSystem.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/decor/DecorManager.h"
#include "game/quests/TimelineStatus.h"
#include "quests/TutorialOverlay.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CoinMeter.h"
#include "ui/MacroText.h"

namespace timelinelayer_detail {
// The untrimmed size of this frame is the size of a card on both card pages; the art is stretched
// to it.
constexpr const char* kCardFrame = "ui/frames/frame_timeline_card";
// Prefix of the frame names in the timeline's own sheet. The sheet has to be loaded before a name
// built from it is looked up, which init does first.
constexpr const char* kSheet = "MyPad Timeline/";
constexpr const char* kBorderFrame = "ui/mypad_border_panel";
// Share of the border picture's height that its edge takes. The step list loses it twice, at top
// and bottom, so that scrolling cards stay off the border.
constexpr float kBorderOverFrame = 0.057142857f;
// Pixels of the card's shape at or below this alpha are outside the card.
constexpr float kCardShapeAlpha = 0.01f;
const engine::Color3B kBodyText(79, 23, 29);
// A card's title over the dark cover of a locked card.
const engine::Color3B kCardTitle(252, 246, 174);
const engine::Color3B kLightText(240, 229, 238);
const engine::Color3B kDaysLeft(105, 100, 98);
// Markers up to and including the step reached get this colour, those after it the next one.
const engine::Color3B kReachedMarker(216, 113, 103);
const engine::Color3B kLaterMarker(212, 194, 193);
const engine::Color4B kShopCaption(75, 24, 29, 255);
constexpr int kSecondsPerDay = 86400;
// The story page's left panel: its padding, the title bar's height when the "i" has no picture, and how much
// of its share of the width a step marker may take.
constexpr float kPanelPaddingOverWidth = 0.05f;
// Text sizes in the progress panel derive from the bar height, so a missing "i" picture needs a
// usable value here; zero would give lettering of size zero.
constexpr float kFallbackBarHeight = 44.0f;
// With a share of 40 points a marker may be 34 wide, which leaves a gap between neighbours.
constexpr float kMarkerOverShare = 0.85f;
// The event steps whose card shows how far the player is towards a goal, and the night shop's tab its Shop
// button opens. The summer revenue is earned at the counter, not bought: its card has no Shop button, since a
// button that goes nowhere would only puzzle the player.
struct ShoppingStep {
    // Compared with the story's id as text; id and step together pick the row.
    const char* storyId;
    // Counted from 0, like the story's progress.
    int step;
    // Revenue for the summer row, owned pieces for the other two. The card counts as completed
    // once the progress equals or passes it.
    int target;
    const char* tab;  // nullptr: no Shop button
};
// A new row also needs its own branch in shoppingProgress, because an id that is not named there
// is counted as the Mother's Day set.
constexpr ShoppingStep kShoppingSteps[] = {
    {"SUMMER_21_EVENT", 4, 10000, nullptr},
    {"VALENTINES_23_PROPOSAL", 5, 9, "VALENTINES_PROPOSAL"},
    {"MOTHERS_DAY_23_EVENT", 5, 8, "MOTHERS_DAY_REVOVURE"},
};
// The summer revenue counts in whole hundreds.
constexpr int kRevenueStep = 100;

std::string font() { return getFontName(getGameLanguageCode(false), false); }

// A story's cover: a picture of the tablet's timeline sheet, or a picture file of its own.
engine::Sprite* storyCover(const std::string& name) {
    // The cache is asked first, so a name that is no loaded frame is tried as a file. The result
    // can still be null, and the caller checks it.
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        return engine::Sprite::createWithSpriteFrameName(name);
    return engine::Sprite::create(name);
}

// Makes a label confined to `box`: text too long for it is shrunk instead of spilling out. Returns
// nullptr when the label cannot be made, which is why callers wrap the call in an if. The label is
// not yet attached to a parent.
AdvLabel* label(const std::string& text, const engine::Color3B& color, const engine::Size& box, bool wrap) {
    AdvLabel* made = AdvLabel::create(font(), text);
    if (!made) return nullptr;
    made->setColor(color);
    made->enableWrap(wrap);
    made->setDimensions(box.width, box.height);
    made->setOverflow(engine::Label::Overflow::SHRINK);
    return made;
}

// The pointer returned leads into the constant table, so it stays valid and needs no release.
// nullptr means an ordinary step without a goal.
const ShoppingStep* shoppingStep(const EventStory& story, int step) {
    for (const ShoppingStep& s : kShoppingSteps)
        if (story.id == s.storyId && step == s.step) return &s;
    return nullptr;
}

// How far the step is: the summer revenue, or the owned pieces of the set to buy.
int shoppingProgress(const ShoppingStep& step) {
    // The copy into a std::string makes the comparisons below compare characters; two plain char
    // pointers would compare addresses.
    const std::string story = step.storyId;
    if (story == "SUMMER_21_EVENT") {
        const int revenue = PlayerProfile::getInstance()->getBodii100RevenueCurrentAmount();
        // Rounds down, so the goal cannot seem reached too early: 9950 becomes 9900 and 9999
        // becomes 9900 as well, and only 10000 meets a target of 10000.
        return revenue - revenue % kRevenueStep;
    }
    if (story == "VALENTINES_23_PROPOSAL") return DecorManager::getInstance()->countOwnedItemsInSet("VALENTINES_22");
    // Reached by whatever id was not handled above, which with the present table is the Mother's
    // Day story alone.
    return SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).getMothersDaySetPieceCount();
}

// A card of the card pages: the art, its description and title, and the status banner.
// On a locked card (`dim`: the dark cover lies over the art) the writing is light and drawn over the cover; on
// the open, pale cards it is dark.
engine::Node* makeCard(const std::string& art, const std::string& description, const std::string& title,
                       const std::string& status, const std::string& caption, bool bannerIsButton, bool dim) {
    namespace d = timelinelayer_detail;
    const engine::Size card = FullScreenAppLayer::frameSize(d::kCardFrame);
    engine::Sprite* picture = engine::Sprite::create(art);
    // Without its art there is no card at all; both card pages skip a null result.
    if (!picture) return nullptr;
    // Art of whatever size is stretched to the card's size, since the layout below works in
    // fractions of `card`.
    picture->setContentSize(card);
    picture->setAnchorPoint(engine::Vec2::ZERO);
    picture->setCascadeOpacityEnabled(true);
    // The card shows only inside the white panel's rounded shape, so the picture's corners are cut round.
    engine::Node* sprite = picture;
    // When the panel frame is missing the bare picture serves as the card, with square corners.
    // From here on `sprite` is whichever of the two nodes is the card, and the writing and banner
    // hang on it.
    if (auto* shape = engine::ui::Scale9Sprite::createWithSpriteFrameName(std::string(d::kSheet) + "whitepanel")) {
        shape->setPreferredSize(card);
        shape->setAnchorPoint(engine::Vec2::ZERO);
        engine::ClippingNode* clip = engine::ClippingNode::create(shape);
        clip->setAlphaThreshold(d::kCardShapeAlpha);
        clip->setContentSize(card);
        clip->setCascadeOpacityEnabled(true);
        // The picture goes in at order 0. The writing uses 1 and the banner 2, which lets a caller
        // slip a cover in at 0 after the picture: above the art, beneath the text.
        clip->addChild(picture);
        sprite = clip;
    }
    if (AdvLabel* text = label(description, dim ? d::kLightText : d::kBodyText,
                               engine::Size(0.9f * card.width, 0.22f * card.height), true)) {
        text->setFontSize(0.7f * text->getFontSize());
        text->setAnchorPoint(engine::Vec2(0, 1));
        // The top left corner of the text box stands at 34% of the height and the box is 22% high,
        // so it ends at 12%. On a card 500 high it spans 170 down to 60.
        text->setPosition(0.05f * card.width, 0.34f * card.height);
        text->setName("description");
        sprite->addChild(text, 1);
    }
    if (AdvLabel* name = label(title, dim ? d::kCardTitle : d::kBodyText,
                               engine::Size(0.9f * card.width, 0.15f * card.height), false)) {
        name->setAnchorPoint(engine::Vec2(0, 0.5f));
        // Anchored at its middle, the title's 15% box reaches from 32.5% to 47.5% of the card's
        // height, just above the description.
        name->setPosition(0.05f * card.width, 0.4f * card.height);
        name->setName("title");
        sprite->addChild(name, 1);
    }
    // The status word is itself part of the frame names for the banner and the icon, and of the
    // node's name. A new status therefore needs both pictures in the sheet under that word.
    const std::string bannerFrame = std::string(d::kSheet) + status + "_banner";
    engine::Node* banner = nullptr;
    if (bannerIsButton) {
        // The chapters' banner is a button that does nothing: it only looks pressable.
        banner = AdvButton::create(bannerFrame, bannerFrame, bannerFrame, false, 0);
    } else {
        banner = engine::Sprite::createWithSpriteFrameName(bannerFrame);
    }
    // A card without a banner picture is still returned with its art and writing.
    if (!banner) return sprite;
    banner->setAnchorPoint(engine::Vec2(1, 0));
    banner->setPosition(0.97f * card.width, 0.03f * card.height);
    banner->setName("banner_" + status);
    sprite->addChild(banner, 2);
    const engine::Size b = banner->getContentSize();
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(std::string(d::kSheet) + status + "_icon");
    // Zero for a missing icon, which gives the caption the banner's full width.
    const float iconW = icon ? icon->getContentSize().width : 0;
    if (icon) {
        icon->setAnchorPoint(engine::Vec2(1, 0.5f));
        icon->setPosition(b.width - 0.35f * iconW, b.height / 2);
        banner->addChild(icon);
    }
    // Width left for the caption beside the icon and the space around it. A banner 200 wide with
    // an icon of 40 leaves 200 - 40 - 21 = 139.
    const float room = b.width - iconW - 0.525f * iconW;
    if (AdvLabel* text = label(caption, d::kBodyText, engine::Size(room, 0.8f * b.height), false)) {
        text->setFontSize(0.4f * b.height);
        text->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        text->setPosition(0.55f * room, 0.57f * b.height);
        text->setName("caption");
        banner->addChild(text);
    }
    return sprite;
}
}  // namespace timelinelayer_detail

bool TimelineLayer::init(const std::string& clockText) {
    namespace d = timelinelayer_detail;
    // The frame has to exist first: the margin, status bar height, online flag and frame node read
    // below are all its work.
    if (!FullScreenAppLayer::init(clockText)) return false;
    // Both sheets are loaded before the background, side bar and buttons ask for frames out of
    // them. The frame base class unloads them when the app goes.
    loadAppSheet("MyPad Timeline");
    loadAppSheet("MyPad_Apps");
    setTiledBackground("MyPad_Apps/innerbg");
    setSideBarBackground("MyPad Timeline/left_side_bar");

    const char* names[kTabs] = {"chapter", "story", "event"};
    for (int i = 0; i < kTabs; ++i) {
        const std::string base = std::string(d::kSheet) + names[i] + "_button_";
        // The callback captures the index by value, since the loop variable is gone by the time of
        // a tap. Opening the chapters by tap also refreshes and shows the gem meter; the selection
        // made at the end of init goes straight to selectCategory and skips that.
        AdvButton* button = addCategoryButton(
            base + "normal", base + "selected",
            [this, i] {
                if (i == kChaptersTab && getGemMeter()) {
                    getGemMeter()->refresh(0);
                    getGemMeter()->setVisible(true);
                }
                selectCategory(i);
            },
            false);
        // A missing tab button fails the whole init, so the scene factory yields no app.
        if (!button) return false;
        button->setName(std::string("tab_") + names[i]);
        // addCategoryButton leaves attaching to the caller; without this line the button would be
        // laid out but not shown.
        getFrameNode()->addChild(button);
        tabButtons_[i] = button;
    }

    const engine::Size frame = getFrameNode()->getContentSize();
    const float m = getMargin(), s = getSafeInset(), c = getCategoryButtonSize().width;
    // Of the three margins two stand left of the page and one right of it. With a frame 1000 wide,
    // no inset, buttons 150 wide and a margin of 20, the page is 1000 - 150 - 60 = 790 wide and
    // starts at 190, so it ends at 980.
    const engine::Size page(frame.width - 2 * s - c - 3 * m, frame.height - getStatusBarHeight() - 2 * m);
    const engine::Vec2 at(2 * m + s + c, m);
    buildChapterCards(makePage(kChaptersTab, page, at));

    // Has to come before shownStory is used for the page, because it also brings the story states
    // up to date.
    const bool storyAvailable = isStoryTabAvailable();
    const std::string noInternet = CSVManager::getInstance()->getMiscLine("no_internet_connection");
    engine::Node* storyPage = makePage(kStoryTab, page, at);
    EventStory* story = storyAvailable ? shownStory() : nullptr;
    // Three outcomes: a story to show, a note that there is none at present, or the connection
    // note when offline.
    if (story) buildStoryPage(storyPage, *story);
    else if (isOnline())
        buildEmptyPage(storyPage, I18N::translate("Currently, there are no stories available, come back later!",
                                                  "Valentine's Day no events description"));
    else buildEmptyPage(storyPage, noInternet);

    engine::Node* eventsPage = makePage(kEventsTab, page, at);
    // Past events are built only when online. The chapter cards above have no such condition.
    if (isOnline()) buildPastEventCards(eventsPage);
    else buildEmptyPage(eventsPage, noInternet);

    const float cardH = FullScreenAppLayer::frameSize(d::kCardFrame).height;
    // Measures from the top edge of a vertically centred card, less one margin. With a page 600
    // high, cards of 500 and a margin of 20 the value is 50 + 500 - 20 = 530.
    layoutCategoryButtons((page.height - cardH) / 2 + cardH - m);
    // Comes last because selecting hides the other pages, which must all exist by now. The start
    // tab depends on the player's day and on whether a story can be shown.
    selectCategory(timeline_status::startTab(int(PlayerProfile::getInstance()->getDay()), storyAvailable));
    return true;
}

// Creates an empty page, attaches it to the frame node and records it in pages_ for
// selectCategory. `index` is used unchecked on two arrays, so it must be one of the tab constants.
engine::Node* TimelineLayer::makePage(int index, const engine::Size& page, const engine::Vec2& at) {
    static const char* const kNames[kTabs] = {"page_chapters", "page_story", "page_events"};
    engine::Node* node = engine::Node::create();
    node->setContentSize(page);
    node->setPosition(at);
    node->setName(kNames[index]);
    getFrameNode()->addChild(node);
    pages_[index] = node;
    return node;
}

void TimelineLayer::selectCategory(int index) {
    // An index outside the tabs is ignored and the current page stays.
    if (index < 0 || index >= kTabs) return;
    for (int i = 0; i < kTabs; ++i) {
        // Buttons and pages are switched in the same loop, so the highlighted tab and the visible
        // page cannot drift apart.
        if (tabButtons_[i]) tabButtons_[i]->setSelected(i == index);
        if (pages_[i]) pages_[i]->setVisible(i == index);
    }
    currentCategory_ = index;
}

bool TimelineLayer::isStoryTabAvailable() const {
    if (!isOnline()) return false;
    // The states must be refreshed before shownStory reads them; otherwise a story that has just
    // begun or ended could be judged by old data.
    EventSystem::getInstance()->updateStoryStates();
    return shownStory() != nullptr;
}

EventStory* TimelineLayer::shownStory() const {
    EventSystem* events = EventSystem::getInstance();
    // A new story takes precedence over one already started. nullptr when there is neither; the
    // story belongs to the event system, not to this layer.
    if (EventStory* fresh = events->getFirstNewStory()) return fresh;
    const std::string started = events->getFirstStartedStoryId();
    return started.empty() ? nullptr : events->getStory(started);
}

namespace {
// A horizontal strip of cards in the page, as both card pages show them.
engine::ui::ScrollView* cardStrip(engine::Node* page, int cards, float margin, float inset) {
    namespace d = timelinelayer_detail;
    const engine::Size size = page->getContentSize();
    const engine::Size card = FullScreenAppLayer::frameSize(d::kCardFrame);
    engine::ui::ScrollView* scroll = engine::ui::ScrollView::create();
    scroll->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    // The page stops one margin and the safe inset short of the frame's right edge. Adding both
    // back lets cards slide all the way to that edge instead of being cut off before it.
    scroll->setContentSize(engine::Size(size.width + margin + inset, size.height));
    // One margin before the first card and one after each card: five cards of 300 with a margin of
    // 20 need 6 * 20 + 5 * 300 = 1620. An empty list leaves a single margin.
    scroll->setInnerContainerSize(engine::Size((cards + 1) * margin + cards * card.width, size.height));
    scroll->setInertiaScrollEnabled(true);
    scroll->setScrollBarEnabled(false);
    scroll->setAnchorPoint(engine::Vec2::ZERO);
    scroll->setCascadeOpacityEnabled(true);
    scroll->setName("cards");
    page->addChild(scroll);
    return scroll;
}
void placeCard(engine::ui::ScrollView* scroll, engine::Node* card, int i, float margin, float pageHeight) {
    if (!card) return;
    const engine::Size size = card->getContentSize();
    // The place follows from the index alone: with a width of 300 and a margin of 20, card 2
    // starts at 20 + 2 * 320 = 660. A card that could not be built therefore leaves its slot
    // empty, and the others do not move up.
    card->setPosition(margin + i * (size.width + margin), (pageHeight - size.height) / 2);
    scroll->getInnerContainer()->addChild(card);
}
}  // namespace

// Builds one card per chapter, numbered from 1. The status decides the caption, the banner and
// whether the card is dimmed; a locked chapter keeps its title but gets the common "coming soon"
// text for its description.
void TimelineLayer::buildChapterCards(engine::Node* page) {
    namespace d = timelinelayer_detail;
    namespace ts = timeline_status;
    const float m = getMargin();
    engine::ui::ScrollView* scroll = cardStrip(page, kChapters, m, getSafeInset());
    const int chapter = PlayerProfile::getInstance()->getCurrentChapter();
    const std::string lastProgress = PlayerProfile::getInstance()->getStoryProgress("Ch5");
    CSVManager* lines = CSVManager::getInstance();
    for (int t = 1; t <= kChapters; ++t) {
        const std::string status = ts::chapterStatus(t, chapter, lastProgress);
        const bool locked = status == ts::kLocked;
        const std::string n = std::to_string(t);
        std::string caption;
        if (locked)
            caption = I18N::translate("Locked", "Caption for Start button for main game, if function unavailable");
        else if (status == ts::kInProgress)
            caption = I18N::translate("In Progress",
                                      "Caption for reward button if player has not met requirements to claim reward.");
        else caption = I18N::translate("Completed", "Story Quest progress is completed");
        engine::Node* card =
            d::makeCard("timeline_card_chapter" + n + "_active.ccz",
                        lines->getStoryAppLine(locked ? "chapter_coming_soon" : "chapter" + n + "_story_description"),
                        lines->getStoryAppLine("chapter" + n + "_story_title"), status, caption, true, locked);
        if (!card) continue;
        card->setName("chapter_" + n);
        if (locked) {
            // Added at order 0 after the art, so it darkens the picture while the light title and
            // description at order 1 stay readable. As a child of the card it is cut to the same
            // round corners.
            if (engine::Sprite* cover = engine::Sprite::create("timeline_card_chapter" + n + "_locked.ccz")) {
                cover->setContentSize(card->getContentSize());
                cover->setAnchorPoint(engine::Vec2::ZERO);
                card->addChild(cover, 0);
            }
        }
        // Chapters count from 1, slots from 0.
        placeCard(scroll, card, t - 1, m, page->getContentSize().height);
    }
    // Opens the strip at the player's chapter, a quarter of the way per chapter: chapter 1 gives
    // 0%, chapter 3 gives 50%. The clamp keeps a chapter number outside the range from scrolling
    // past the ends.
    scroll->jumpToPercentHorizontal(float(std::clamp(chapter, 1, kChapters) - 1) * 25.0f);
}

void TimelineLayer::buildPastEventCards(engine::Node* page) {
    namespace d = timelinelayer_detail;
    const float m = getMargin();
    const std::vector<PastEventStory> events = CSVManager::getInstance()->getPastEventStories();
    // The strip's inner width is fixed from the full list, before it is known whether each card
    // can be built.
    engine::ui::ScrollView* scroll = cardStrip(page, int(events.size()), m, getSafeInset());
    CSVManager* lines = CSVManager::getInstance();
    for (size_t i = 0; i < events.size(); ++i) {
        const PastEventStory& event = events[i];
        // The status is worked out from the facts read for this event, then used twice: for the
        // banner pictures and as the end of the caption's key.
        const std::string status = timeline_status::pastEventStatus(event, timeline_status::readPastEventFacts(event));
        engine::Node* card = d::makeCard(event.art + ".ccz", lines->getStoryAppLine(event.descriptionKey),
                                         lines->getStoryAppLine(event.titleKey), status,
                                         lines->getMiscLine("event_card_progress_" + status), false, false);
        if (!card) continue;
        card->setName("event_" + event.id);
        placeCard(scroll, card, int(i), m, page->getContentSize().height);
    }
}

void TimelineLayer::buildEmptyPage(engine::Node* page, const std::string& text) {
    namespace d = timelinelayer_detail;
    const engine::Size size = page->getContentSize();
    engine::Sprite* boy = engine::Sprite::createWithSpriteFrameName("ui/sleeping_zuzuz_boy");
    // The note is positioned by the picture, so without the picture the page stays blank.
    if (!boy) return;
    boy->setPosition(size.width / 2, size.height / 2);
    page->addChild(boy);
    if (AdvLabel* note = d::label(text, d::kBodyText, engine::Size(0.6f * size.width, 0.2f * size.height), false)) {
        note->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
        note->setAnchorPoint(engine::Vec2(0.5f, 1));
        // Hangs from its top edge, two margins below the picture.
        note->setPosition(boy->getPositionX(),
                          boy->getPositionY() - boy->getContentSize().height / 2 - 2 * getMargin());
        note->setName("empty_text");
        page->addChild(note);
    }
}

namespace {
// The story's left panel below its cover: the progress title, one marker per step (coloured up to the step
// reached, locked until its day for a story whose parts open on set days), the line saying when the next part
// opens and the days the event still runs. Sizes follow the title bar's height `barHeight`.
void buildProgressPanel(engine::Node* panel, const EventStory& story, float barHeight) {
    namespace d = timelinelayer_detail;
    const engine::Size bg = panel->getContentSize();
    // Padding is 5% of the width, and lines are indented by two paddings on either side. A panel
    // 400 wide has a padding of 20, text starting at 40 and a text width of 320.
    const float p = d::kPanelPaddingOverWidth * bg.width;
    // A bar 50 high gives a title of size 20 and lines of size 16.
    const float titleSize = 0.8f * 0.5f * barHeight;
    const float lineSize = 0.8f * titleSize;
    const float textWidth = bg.width - 4 * p;
    // Makes a wrapped line of fixed width whose height grows with its text, and attaches it
    // without a position. Heights must be known before the cover can be sized, so positions are
    // set further down.
    auto line = [&](const std::string& text, const engine::Color3B& color, float size, const std::string& name) {
        AdvLabel* made = AdvLabel::create(d::font(), text);
        if (!made) return made;
        made->setColor(color);
        made->setFontSize(size);
        made->enableWrap(true);
        made->setDimensions(textWidth, 0);
        made->setAnchorPoint(engine::Vec2(0, 1));
        made->setName(name);
        panel->addChild(made);
        return made;
    };
    // A label that could not be made counts as height 0, so the layout closes up around it.
    auto heightOf = [](const engine::Node* node) { return node ? node->getContentSize().height : 0.0f; };

    // Days since the event began, for a story whose parts open on set days; -1 for any other.
    const std::string startDate = RemoteConfig::getInstance()->getString(story.startDateKey);
    const int daysIn =
        story.unlockDayOffsets.empty() || startDate.empty() ? -1 : getDaysSinceDate(startDate, getServerTime());
    // At least one step, which keeps the clamp below within a valid range and the division of the
    // width away from zero.
    const int steps = std::max(1, story.progressCount);
    bool showNext = true;
    if (daysIn >= 0) {
        const size_t next = size_t(std::clamp(story.progress + 1, 0, steps - 1));
        // The line about the next part shows only while that part's day is still to come. With
        // offsets 0, 2, 4 and progress 0, the next part is number 1: on day 1 the line shows,
        // since 2 > 1, and on day 2 it goes. A completed story drops it as well.
        showNext = !story.completed && next < story.unlockDayOffsets.size() && story.unlockDayOffsets[next] > daysIn;
    }
    const std::string end = RemoteConfig::getInstance()->getString(story.endDateKey);
    const int64_t secondsLeft = end.empty() ? 0 : getNextOccurrenceTime(end) - int64_t(getServerTime());
    // Whole days, rounded down: 90000 seconds are 1 day and 86399 are 0. A missing end date and a
    // time already past both give 0.
    const int days = int(std::max<int64_t>(0, secondsLeft) / d::kSecondsPerDay);

    AdvLabel* title =
        line(CSVManager::getInstance()->getMiscLine("story_progress_title"), d::kBodyText, titleSize, "progress_title");
    // Whether this line exists also changes the space the cover gets, through `below`.
    AdvLabel* next = showNext ? line(story.getLockedLine(), d::kBodyText, lineSize, "next_step") : nullptr;
    AdvLabel* daysLeft =
        line(macroText(formatLocalized(I18N::translate("Event ends in: %s1 days", "%s1 is days event remains."),
                                       std::to_string(days))),
             d::kDaysLeft, lineSize, "days_left");

    // Eight markers share the width: they narrow when their picture is wider than a share.
    const engine::Size markerFrame = FullScreenAppLayer::frameSize(std::string(d::kSheet) + "progressbar");
    // A text width of 320 over 8 steps gives shares of 40. A marker picture 68 wide may then take
    // 34, so it is drawn at scale 0.5; a picture already narrower than that is not enlarged.
    const float share = textWidth / float(steps);
    const float markerScale =
        markerFrame.width > 0 ? std::min(1.0f, d::kMarkerOverShare * share / markerFrame.width) : 1.0f;
    const engine::Size marker(markerScale * markerFrame.width, markerScale * markerFrame.height);

    // What stands below the cover, and the room the cover keeps.
    const float below = p + heightOf(title) + 0.5f * p + marker.height + p + (next ? heightOf(next) + 2.5f * p : 0) +
                        heightOf(daysLeft) + 2 * p;
    float y = bg.height - 2 * p;
    engine::Sprite* cover = d::storyCover(story.imageName);
    if (cover && cover->getContentSize().width > 0 && cover->getContentSize().height > 0) {
        const float room = y - below;
        // The tightest limit wins, and nothing is enlarged. A cover of 400 by 300 with a text
        // width of 320 and a room of 180 gets min(1, 0.8, 0.6) = 0.6.
        const float scale =
            std::min({1.0f, textWidth / cover->getContentSize().width, room / cover->getContentSize().height});
        // When the lines alone fill the panel the room is zero or negative; the cover is then left
        // out and `y` stays where it was.
        if (scale > 0) {
            cover->setScale(scale);
            cover->setAnchorPoint(engine::Vec2(0.5f, 1));
            cover->setPosition(bg.width / 2, y);
            cover->setName("cover");
            panel->addChild(cover);
            y -= scale * cover->getContentSize().height;
        }
    }
    y -= p;
    if (title) title->setPosition(2 * p, y);
    y -= heightOf(title) + 0.5f * p;
    for (int i = 0; i < steps; ++i) {
        engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName(std::string(d::kSheet) + "progressbar");
        if (!dot) break;
        dot->setScale(markerScale);
        dot->setAnchorPoint(engine::Vec2(0.5f, 1));
        // Centred in its share, so the row stays even whatever scale the markers have.
        dot->setPosition(share * float(i) + share / 2 + 2 * p, y);
        // Progress is the index of the step reached, so progress 2 colours markers 0, 1 and 2.
        dot->setColor(i <= story.progress ? d::kReachedMarker : d::kLaterMarker);
        dot->setName("marker_" + std::to_string(i));
        panel->addChild(dot);
        // A step whose day has not come yet carries a lock.
        if (daysIn >= 0 && size_t(i) < story.unlockDayOffsets.size() && story.unlockDayOffsets[size_t(i)] > daysIn) {
            if (engine::Sprite* lock =
                    engine::Sprite::createWithSpriteFrameName(std::string(d::kSheet) + "lock_icon")) {
                // Centre of the marker in its own unscaled space, as the lock is its child.
                lock->setPosition(markerFrame.width / 2, markerFrame.height / 2);
                // Cancels the marker's scale, so the lock keeps its full size on a narrowed
                // marker.
                lock->setScale(1.0f / markerScale);
                lock->setName("lock");
                dot->addChild(lock);
            }
        }
    }
    y -= marker.height + p;
    if (next) {
        next->setPosition(2 * p, y);
        y -= heightOf(next) + 2.5f * p;
    }
    if (daysLeft) daysLeft->setPosition(2 * p, y);
}
}  // namespace

void TimelineLayer::buildStoryPage(engine::Node* page, EventStory& story) {
    namespace d = timelinelayer_detail;
    const float m = getMargin();
    const engine::Size bg = FullScreenAppLayer::frameSize(std::string(d::kSheet) + "story_progress_bg");
    const engine::Size pageSize = page->getContentSize();
    // The layout needs two margins and 2.2 times the left panel's width. With a margin of 20 and a
    // panel of 400 that is 920; a page 736 wide gives 0.8, and a wider page than 920 stays at 1.
    const float k = std::min(1.0f, pageSize.width / (2 * m + 2.2f * bg.width));
    engine::Node* content = engine::Node::create();
    // Dividing by the scale makes the scaled node cover the page exactly: 736 / 0.8 = 920, drawn
    // at 0.8. All measures below are in this larger space.
    content->setContentSize(engine::Size(pageSize.width / k, pageSize.height / k));
    content->setScale(k);
    content->setAnchorPoint(engine::Vec2::ZERO);
    content->setName("story");
    page->addChild(content);
    const float w = content->getContentSize().width, h = content->getContentSize().height;

    // Title bar and the "i" that explains the event.
    engine::ui::Scale9Sprite* bar =
        engine::ui::Scale9Sprite::createWithSpriteFrameName(std::string(d::kSheet) + "title_bg");
    AdvButton* info =
        AdvButton::create(std::string(d::kSheet) + "info_button_round", std::string(d::kSheet) + "info_button_round",
                          std::string(d::kSheet) + "info_button_round", false, 0);
    // The bar takes its height from the button, so the two are shown together or not at all.
    if (bar && info) {
        const float barH = info->getContentSize().height;
        // Level with the top of the left panel, which is centred on the page, and one margin to
        // the right of it.
        const engine::Vec2 barAt(2 * m + bg.width, h / 2 + bg.height / 2);
        bar->setAnchorPoint(engine::Vec2(0, 1));
        bar->setPosition(barAt);
        content->addChild(bar);
        AdvLabel* title = AdvLabel::create(d::font(), story.title);
        float titleW = 0;
        if (title) {
            title->setColor(d::kLightText);
            title->setFontSize(barH / 2);
            title->setAnchorPoint(engine::Vec2(0, 0.5f));
            title->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2), 0);
            // What remains of the width after the button and the bar's padding. Only a title wider
            // than this is boxed and shrunk; a shorter one keeps its natural width, which the bar
            // then follows.
            const float room = w - barAt.x - info->getContentSize().width - barH;
            if (title->getContentSize().width > room) {
                title->setDimensions(room, barH);
                title->setOverflow(engine::Label::Overflow::SHRINK);
            }
            title->setPosition(barAt.x + barH / 2, barAt.y - 0.5f * barH);
            title->setName("story_title");
            // A sibling of the bar, not its child, so it needs a higher order to be drawn over it.
            content->addChild(title, 1);
            titleW = title->getContentSize().width;
        }
        // Sized only now because the title had to be measured first. The extra bar height in width
        // is half of it on each side of the text.
        bar->setPreferredSize(engine::Size(titleW + barH, barH));
        info->setAnchorPoint(engine::Vec2(0, 1));
        // Reads the bar's width, so it has to follow the resizing above.
        info->setPosition(barAt.x + bar->getContentSize().width + 0.5f * m, barAt.y);
        info->setName("info");
        info->setClickSound("Audio/Button Forward", 1.0f);
        info->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED) return;
            // The panel comes from another screen through a link and may be absent, in which case
            // the tap does nothing. It is laid over the whole app, not inside the scaled page.
            if (engine::Node* panel = screen_links::call(&screen_links::Slots::storyEventInfo)) addChild(panel, 100);
        });
        content->addChild(info);
    }

    // Left: the cover, the steps as markers, when the next part opens and how long the event still runs. The
    // lines take the room they need at a size a player reads; the cover shrinks into what is left, so every
    // line stays inside the panel.
    if (engine::ui::Scale9Sprite* left = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kBorderFrame)) {
        left->setPreferredSize(bg);
        left->setAnchorPoint(engine::Vec2(0, 0.5f));
        left->setPosition(m, h / 2);
        left->setCascadeOpacityEnabled(true);
        left->setName("progress_panel");
        content->addChild(left);
        buildProgressPanel(left, story, info ? info->getContentSize().height : d::kFallbackBarHeight);
    }

    // Right: the steps, the reached ones with their text, the next one as a question mark.
    const float infoH = info ? info->getContentSize().height : 0;
    engine::ui::Scale9Sprite* right = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kBorderFrame);
    if (!right) return;
    // Shares its lower edge with the left panel and gives up 1.2 button heights at the top for the
    // title bar. With a panel of 500 and a button of 50 it is 440 high, leaving the bar's 50 and a
    // gap of 10.
    const engine::Size panel(w - 2 * m - bg.width - m, bg.height - 1.2f * infoH);
    right->setPreferredSize(panel);
    right->setAnchorPoint(engine::Vec2::ZERO);
    right->setPosition(2 * m + bg.width, h / 2 - bg.height / 2);
    right->setCascadeOpacityEnabled(true);
    content->addChild(right);
    const float border = d::kBorderOverFrame * FullScreenAppLayer::frameSize(d::kBorderFrame).height;
    const engine::Size view(panel.width - m, panel.height - 2 * border);
    std::vector<engine::Node*> cards;
    // The saved step is read as it is; a damaged one past the story's end shows the finished story.
    const int progress = std::clamp(story.progress, 0, std::max(0, story.progressCount));
    // With 8 steps and progress 2 the cards are 0, 1 and 2 plus a question mark for 3; at progress
    // 7 all eight are reached and no question mark follows.
    for (int step = 0; step <= progress; ++step) cards.push_back(makeStepCard(story, step, true, view.width));
    if (progress < story.progressCount - 1) cards.push_back(makeStepCard(story, progress + 1, false, view.width));
    // Half a margin above the first card and after each card. Null cards are left out here and in
    // the placing loop alike, so the sum matches what is placed.
    float inner = 0.5f * m;
    for (engine::Node* card : cards)
        if (card) inner += card->getContentSize().height + 0.5f * m;
    engine::ui::ScrollView* scroll = engine::ui::ScrollView::create();
    scroll->setContentSize(view);
    scroll->setInnerContainerSize(engine::Size(view.width, std::max(view.height, inner)));
    scroll->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    scroll->setPosition(panel.width / 2, panel.height / 2);
    scroll->setName("steps");
    right->addChild(scroll);
    // The steps run from the top down while y grows upwards, so placing starts at the container's
    // top. A margin of 20 and two cards of 100 need 230; in a view of 400 they stand at 290 and
    // 180, filling from the top.
    float y = std::max(view.height, inner);
    for (engine::Node* card : cards) {
        if (!card) continue;
        y -= 0.5f * m + card->getContentSize().height;
        card->setPosition(0, y);
        scroll->getInnerContainer()->addChild(card);
    }
    // The newest step is the lowest card, so the list opens there.
    scroll->jumpToBottom();
}

engine::Node* TimelineLayer::makeStepCard(const EventStory& story, int step, bool reached, float width) {
    namespace d = timelinelayer_detail;
    const float m = getMargin();
    const std::string cellFrame = std::string(d::kSheet) + (reached ? "completed" : "locked") + "_cell";
    engine::ui::Scale9Sprite* cell = engine::ui::Scale9Sprite::createWithSpriteFrameName(cellFrame);
    // The caller keeps the null in its list and skips it when measuring and placing.
    if (!cell) return nullptr;
    cell->setAnchorPoint(engine::Vec2::ZERO);
    cell->setName("step_" + std::to_string(step));
    if (!reached) {
        engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(std::string(d::kSheet) + "question_mark");
        const float markH = mark ? mark->getContentSize().height : 0;
        if (mark) {
            mark->setScale(0.7f);
            mark->setPosition(width / 2, markH / 2 + 0.5f * m);
            cell->addChild(mark);
        }
        // A question mark card has no text; its height comes from the picture alone, and it ends
        // here.
        cell->setPreferredSize(engine::Size(width, m + markH));
        return cell;
    }
    const engine::Size banner = FullScreenAppLayer::frameSize(std::string(d::kSheet) + "completed_banner");
    // Height of the bottom row, which holds either the banner or the progress bar and Shop button.
    // The step's text starts above it.
    float top = 0.5f * m + banner.height;
    // Only the step the player stands on can show a goal. Earlier steps are behind them and get
    // the completed banner.
    const d::ShoppingStep* shopping = step == story.progress ? d::shoppingStep(story, step) : nullptr;
    const int current = shopping ? d::shoppingProgress(*shopping) : 0;
    if (shopping && shopping->target > current) {
        // A goal without a tab gets no button, and the progress bar then takes the whole row.
        AdvButton* shop = shopping->tab ? AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed",
                                                            "ui/greenbutton_disabled", false, 0.1f)
                                        : nullptr;
        float shopW = 0;
        if (shop) {
            shop->setScale9Enabled(true);
            // A share of the card's width, at most as wide as the banner but no less than 2.5
            // times its height. With a banner of 200 by 40, a card 620 wide and a margin of 20:
            // 560 / 3.5 = 160, which lies between 100 and 200.
            shopW = std::max(2.5f * banner.height, std::min(banner.width, (width - 3 * m) / 3.5f));
            shop->setContentSize(engine::Size(shopW, banner.height));
            shop->setAnchorPoint(engine::Vec2(1, 0));
            shop->setPosition(width - m, 0.5f * m);
            shop->setClickSound("Audio/Button Forward", 1.0f);
            shop->setTitle(I18N::translate("Shop", "button label, leads to decoration menu"),
                           getBitmapFontName(getGameLanguageCode(false), true), 0.45f, d::kShopCaption, d::kShopCaption,
                           0.9f, 0.9f);
            shop->setName("shop");
            // Not null here, since the button exists only for a goal with a tab. The callback
            // keeps its own copy of the text.
            const std::string tab = shopping->tab;
            const bool valentine = tab == "VALENTINES_PROPOSAL";
            shop->setClickCallback([this, tab, valentine](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                // The Valentine's tab takes the app's place in the scene stack; the other tab
                // closes the app before the shop opens.
                if (type == engine::ui::Widget::TouchEventType::ENDED) openNightShop(tab, !valentine);
            });
            cell->addChild(shop);
            // Kept for getTimelinePosition and showTimelineHint, which do nothing useful without
            // it.
            shopButton_ = shop;
        }
        engine::ui::Scale9Sprite* dark =
            engine::ui::Scale9Sprite::createWithSpriteFrameName(std::string(d::kSheet) + "progressbar_dark");
        if (dark) {
            // Leaves out the button, if there is one, and the margins around it: 620 - 60 - 160 =
            // 400, or 580 without a button.
            const engine::Size darkSize(shop ? width - 3 * m - shopW : width - 2 * m, 0.9f * banner.height);
            dark->setPreferredSize(darkSize);
            dark->setAnchorPoint(engine::Vec2::ZERO);
            dark->setPosition(m, 0.05f * banner.height + 0.5f * m);
            cell->addChild(dark);
            const float e = 0.05f * darkSize.height;
            if (auto* green =
                    engine::ui::Scale9Sprite::createWithSpriteFrameName(std::string(d::kSheet) + "progressbar_green")) {
                green->setAnchorPoint(engine::Vec2::ZERO);
                green->setPosition(e, e);
                // The green part fills the inside of the dark bar in proportion: 3 of 9 pieces
                // fill a third. This branch runs only below the target, so the bar is not full
                // here.
                green->setPreferredSize(
                    engine::Size((darkSize.width - 2 * e) * std::min(1.0f, float(current) / float(shopping->target)),
                                 darkSize.height - 2 * e));
                dark->addChild(green);
            }
            if (AdvLabel* amount =
                    AdvLabel::create(d::font(), std::to_string(current) + "/" + std::to_string(shopping->target))) {
                amount->setFontSize(0.6f * darkSize.height);
                amount->setPosition(darkSize.width / 2, 0.45f * darkSize.height);
                amount->setName("shop_progress");
                dark->addChild(amount);
            }
        }
    } else if (engine::Sprite* done =
                   engine::Sprite::createWithSpriteFrameName(std::string(d::kSheet) + "completed_banner")) {
        // Takes the same bottom right corner the Shop button would have.
        done->setAnchorPoint(engine::Vec2(1, 0));
        done->setPosition(width - m, 0.5f * m);
        cell->addChild(done);
        if (AdvLabel* text = d::label(I18N::translate("Completed", "Story Quest progress is completed"), d::kBodyText,
                                      engine::Size(0.7f * banner.width, 0.8f * banner.height), false)) {
            text->setPosition(0.5f * banner.width, 0.5f * banner.height);
            done->addChild(text);
        }
    }
    const float cellH = FullScreenAppLayer::frameSize(cellFrame).height;
    AdvLabel* text = AdvLabel::create(d::font(), story.getDescriptionLine(step));
    float textH = 0;
    if (text) {
        text->setColor(d::kBodyText);
        // A quarter of the cell picture's natural height, independent of how tall this card grows.
        text->setFontSize(cellH / 4);
        // Fixed width and free height: the text wraps and the label grows. Font size, width and
        // wrapping must all be set before the height is read below.
        text->setDimensions(width - 2 * m, 0);
        text->enableWrap(true);
        text->setAnchorPoint(engine::Vec2::ZERO);
        text->setPosition(m, top + 0.5f * m);
        text->setName("step_text");
        cell->addChild(text);
        textH = text->getContentSize().height;
    }
    // The card grows with its text. With a margin of 20, a banner of 40 and a text 60 high: 50 +
    // 10 + 60 + 10 = 130.
    cell->setPreferredSize(engine::Size(width, top + 0.5f * m + textH + 0.5f * m));
    return cell;
}

// Builds the shop first, then takes the app away by one of three routes and shows the shop. After
// that it announces that the tablet should close and moves the tutorial on.
void TimelineLayer::openNightShop(const std::string& tab, bool closeFirst) {
    // The night's shop-only entry from a caller, as a single panel with a back button: nothing charged.
    constexpr int kShopFlags = 19;
    engine::Scene* shop = screen_links::call(&screen_links::Slots::nightShopScene, kShopFlags, tab);
    // Checked before anything is closed, so if there is no shop to open the player stays in the
    // app.
    if (!shop) return;
    // Held in a local because each route below takes the app out of its scene or stack, which may
    // destroy this layer. The code after them must not touch members, nor `tab`, which belongs to
    // the button's callback.
    engine::Director* director = engine::Director::getInstance();
    if (closeFirst) {
        // The Mother's Day shop opens over whatever the app was opened from.
        closeApp();
        director->pushScene(shop);
    } else if (isOpenedAsScene()) {
        // The shop takes the app's place in the stack, so going back from it does not return to
        // the timeline.
        director->replaceScene(shop);
    } else {
        // An app shown as a plain layer has no scene of its own to replace: it is removed, and the
        // shop goes on top of the running scene.
        removeFromParent();
        director->pushScene(shop);
    }
    director->getEventDispatcher()->dispatchCustomEvent(CLOSE_TABLET_EVENT);
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // Advances only when the tutorial is waiting for this very step, so an ordinary visit to the
    // shop leaves it alone.
    if (tutorial->step == kShopTutorialStep) tutorial->nextStep();
}

// Centre of the Shop button in this layer's space, or zero when the story page has none. The way
// through world space takes in the scales of the frame and the page and the scroll position of the
// list.
engine::Vec2 TimelineLayer::getTimelinePosition() {
    if (!shopButton_) return engine::Vec2::ZERO;
    const engine::Size size = shopButton_->getContentSize();
    return convertToNodeSpace(shopButton_->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

void TimelineLayer::showTimelineHint(Hint hint) {
    // Without a Shop button there is nothing to point at, and the passed hint is not added.
    if (!shopButton_) return;
    const engine::Size size = shopButton_->getContentSize();
    // The marked area is half as large again as the button in both directions, around its centre.
    TutorialOverlay* overlay =
        TutorialOverlay::create(getTimelinePosition(), engine::Size(1.5f * size.width, 1.5f * size.height), nullptr);
    std::vector<engine::Node*> made;
    if (overlay) {
        addChild(overlay, 1000);
        made.push_back(overlay);
    }
    // The hint is optional. It joins at the same order as the overlay but after it.
    if (hint) {
        addChild(hint, 1000);
        made.push_back(hint);
    }
    // Hands over the nodes just added, so the tutorial system knows which ones belong to this
    // step.
    TutorialSystem::getInstance()->addOverlayNodes(made);
}
