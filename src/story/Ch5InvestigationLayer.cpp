/*
 * Runs the investigation app: a side bar of tabs, a page for each tab, and detail panels that open
 * over the pages. init() reads the stored notices once, uses them to mark what is new and adds
 * only the tabs that have something to show. Leaving a tab or going back from a detail goes
 * through leaveTab(), which closes the open panel and drops the marks the player has seen. The
 * maps of badges are therefore the record of what is still new, and the destructor turns them back
 * into the stored buffer with composeBuffer().
 */
#include "story/Ch5InvestigationLayer.h"

#include <algorithm>
#include <set>

#include "core/PlayerProfile.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/story/InvestigationRules.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"
#include "quests/TutorialSystem.h"
#include "ui/AdvButton.h"

namespace ch5investigation_detail {

constexpr const char* kSheets[] = {"MyPad_Collection", "MyPad_Apps", "CollectionIconSprites", "MyPad UI Sprites"};
constexpr const char* kBadgeFrame = "ui/mypad_notification";
constexpr const char* kTabBadgeName = "badge";
constexpr float kTabBadgeScale = 0.9f;
constexpr float kTabBadgeAt = 0.92f;
constexpr const char* kBackNormal = "MyPad_Apps/button_back_normal";
constexpr const char* kBackPressed = "MyPad_Apps/button_back_pressed";
constexpr const char* kForwardSound = "Audio/Button Forward";
// The tutorial steps the app moves on when it opens (the player found the app), and the ones that follow,
// which point at Octavia's and Revovure's call buttons.
constexpr int kFirstTutorialStep = 118;
// Opening the app at either of these steps moves the tutorial on by one; at other steps it is left
// alone.
constexpr int kSecondTutorialStep = 123;
constexpr int kOverlayZ = 1000;
constexpr int kHandZ = 1001;

// Gives the page nodes fixed names. An index that is none of the three listed tabs gets the log's
// name.
const char* pageName(int index) {
    switch (index) {
    case Ch5InvestigationLayer::kCharactersTab: return "page_characters";
    case Ch5InvestigationLayer::kEvidenceTab: return "page_evidence";
    case Ch5InvestigationLayer::kItemsTab: return "page_items";
    default: return "page_log";
    }
}

}  // namespace ch5investigation_detail

engine::Scene* Ch5InvestigationLayer::createScene(const std::string& clockText) {
    return createAppScene<Ch5InvestigationLayer>(clockText);
}

Ch5InvestigationLayer* Ch5InvestigationLayer::create(const std::string& clockText) {
    return createApp<Ch5InvestigationLayer>(clockText);
}

bool Ch5InvestigationLayer::init(const std::string& clockText) {
    namespace d = ch5investigation_detail;
    if (!FullScreenAppLayer::init(clockText)) return false;
    setName("investigation");
    for (const char* sheet : d::kSheets) loadAppSheet(sheet);
    setTiledBackground("MyPad_Apps/innerbg");
    setSideBarBackground("MyPad_Apps/left_side_bar_tan");

    // Every page and detail page fills the content area right of the side bar.
    const engine::Size frame = getFrameNode()->getContentSize();
    const float m = getMargin(), s = getSafeInset(), c = getCategoryButtonSize().width;
    // Three margins are taken off the width: left of the side bar, between bar and page, and right
    // of the page. With a frame 1000 wide, inset 20, buttons 100 and margin 10, the page is 830
    // wide, starts at 140 and ends at 970, which is the inset plus one margin from the edge.
    pageSize_ = engine::Size(frame.width - 2 * s - c - 3 * m, frame.height - getStatusBarHeight() - 2 * m);
    pageOrigin_ = engine::Vec2(2 * m + s + c, m);

    const investigation::Notices notices =
        investigation::readNotices(PlayerProfile::getInstance()->getCollectionAppNotifBuffer());
    // Kept beyond init() because composeBuffer() compares the facts announced at opening with
    // those that really received a mark.
    factNotices_ = notices.factsByCharacter;
    makePage(kCharactersTab, buildCharacterPage(pageSize_, notices.factsByCharacter));
    addTab(kCharactersTab, "character", !notices.factsByCharacter.empty());
    // This tab and the two below exist only once there is something in them, so the tab maps may
    // lack their keys and are searched with find() elsewhere.
    if (investigation::hasCollectedItem()) {
        makePage(kItemsTab, buildItemPage(pageSize_, notices.items));
        addTab(kItemsTab, "item", !notices.items.empty());
    }
    if (investigation::hasFoundEvidence()) {
        makePage(kEvidenceTab, buildEvidencePage(pageSize_, notices.evidence));
        addTab(kEvidenceTab, "evidence", !notices.evidence.empty());
    }
    if (investigation::hasInvestigatedDay()) {
        makePage(kLogTab, buildLogPage(pageSize_));
        addTab(kLogTab, "log", false);
    }

    float topY = frame.height - getStatusBarHeight() - m;
    // The button takes the top place in the side bar and starts hidden; openDetail() shows it.
    backButton_ = AdvButton::create(d::kBackNormal, d::kBackPressed, d::kBackNormal, false, 0);
    if (backButton_) {
        backButton_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        backButton_->setClickSound(d::kForwardSound, 1.0f);
        backButton_->setName("back");
        const float h = backButton_->getContentSize().height;
        backButton_->setPosition(m + s + c / 2, topY - h / 2);
        backButton_->setVisible(false);
        backButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            // The callback is told of each phase of a touch; acting only on its end makes one tap
            // go back once.
            if (type == engine::ui::Widget::TouchEventType::ENDED) onBackButton();
        });
        getFrameNode()->addChild(backButton_, 2);
        // The tabs start below the back button even while it is hidden, so they do not jump when
        // it appears. If it could not be made, they move up into its place.
        topY -= h + m;
    }
    // Passes the centre of the first tab, hence half a button below the top.
    layoutCategoryButtons(topY - getCategoryButtonSize().height / 2);
    // Needs the pages and tab buttons in place, since it sets the visibility and selection of
    // those already registered.
    selectTab(kCharactersTab);

    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // Done after the pages are built, because the steps that follow point at buttons inside them.
    if (tutorial->step == d::kFirstTutorialStep || tutorial->step == d::kSecondTutorialStep) tutorial->nextStep();
    return true;
}

Ch5InvestigationLayer::~Ch5InvestigationLayer() {
    // Leaving the current tab consumes what it showed; what is still marked is written back.
    closeCharacterPanel();
    // Switching tabs runs leaveTab() for the tab that was open, so its marks are dropped before
    // composeBuffer() looks at them. The child nodes still exist here, as the base class has not
    // been destroyed yet.
    selectTab(kCharactersTab);
    if (PlayerProfile* profile = PlayerProfile::getExistingInstance())
        profile->setCollectionAppNotifBuffer(composeBuffer());
    // Sent after the buffer is stored, so a listener that reads the profile finds the new state.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(NOTIFS_EVENT);
}

engine::Node* Ch5InvestigationLayer::makePage(int index, engine::Node* content) {
    // A missing content is replaced by an empty node, so the tab still has a page to show and
    // hide.
    engine::Node* page = content ? content : engine::Node::create();
    page->setContentSize(pageSize_);
    page->setAnchorPoint(engine::Vec2::ZERO);
    page->setPosition(pageOrigin_);
    page->setName(ch5investigation_detail::pageName(index));
    // Pages lie at z 1, below the tab and back buttons at z 2.
    getFrameNode()->addChild(page, 1);
    tabPages_[index] = page;
    return page;
}

void Ch5InvestigationLayer::addTab(int index, const std::string& frames, bool badge) {
    namespace d = ch5investigation_detail;
    const std::string base = "MyPad_Collection/" + frames + "_button_";
    AdvButton* button = addCategoryButton(
        base + "normal", base + "selected", [this, index] { selectTab(index); }, false);
    if (!button) return;
    button->setName("tab_" + frames);
    getFrameNode()->addChild(button, 2);
    tabButtons_[index] = button;
    // Only marked tabs get an entry in tabBadges_, so a missing entry means there is no mark to
    // clear.
    if (!badge) return;
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(d::kBadgeFrame);
    if (!mark) return;
    mark->setName(d::kTabBadgeName);
    mark->setScale(d::kTabBadgeScale);
    const engine::Size size = button->getContentSize();
    // Close to the button's upper right corner: on a button of 100 by 100 the mark is centred at
    // (92, 92).
    mark->setPosition(d::kTabBadgeAt * size.width, d::kTabBadgeAt * size.height);
    button->addChild(mark, 3);
    tabBadges_[index] = mark;
}

void Ch5InvestigationLayer::selectTab(int index) {
    // Every button and page is set, not just the old and new ones, so a page hidden by
    // openDetail() comes back as well. Selecting the current tab again thus works like the back
    // button.
    for (const auto& [i, button] : tabButtons_) button->setSelected(i == index);
    for (const auto& [i, page] : tabPages_) page->setVisible(i == index);
    if (backButton_) backButton_->setVisible(false);
    // Must run before currentTab_ changes, since the marks to drop are those of the tab being
    // left.
    leaveTab(currentTab_);
    currentTab_ = index;
}

void Ch5InvestigationLayer::leaveTab(int index) {
    // The log has no detail panel and no marks, so it needs no branch here.
    if (index == kCharactersTab) closeCharacterPanel();
    else if (index == kItemsTab) closeItemPanel();
    else if (index == kEvidenceTab) closeEvidencePanel();
}

void Ch5InvestigationLayer::onBackButton() {
    if (backButton_) backButton_->setVisible(false);
    // Going back counts as having seen the tab: for items and evidence it clears the marks of the
    // whole list, not only that of the open entry.
    leaveTab(currentTab_);
    auto page = tabPages_.find(currentTab_);
    if (page != tabPages_.end()) page->second->setVisible(true);
}

void Ch5InvestigationLayer::openDetail() {
    if (backButton_) backButton_->setVisible(true);
    auto page = tabPages_.find(currentTab_);
    // The page is hidden while its detail is open, but currentTab_ stays the same, which is how
    // onBackButton() finds the page again.
    if (page != tabPages_.end()) page->second->setVisible(false);
}

void Ch5InvestigationLayer::showCharacterPanel(const std::string& characterId) {
    auto panel = characterPanels_.find(characterId);
    // An id without a panel changes nothing, and openCharacter_ keeps its value.
    if (panel == characterPanels_.end()) return;
    panel->second->setVisible(true);
    // Remembered so that closeCharacterPanel() knows which panel to hide and whose marks to drop.
    openCharacter_ = characterId;
}

void Ch5InvestigationLayer::closeCharacterPanel() {
    // With no character open this finds nothing, so closing twice in a row, as the destructor can
    // do, does no harm.
    auto panel = characterPanels_.find(openCharacter_);
    if (panel != characterPanels_.end()) panel->second->setVisible(false);
    auto badges = descriptionBadges_.find(openCharacter_);
    if (badges != descriptionBadges_.end()) {
        for (engine::Node* badge : badges->second) badge->setVisible(false);
        // Erasing the entry is what makes the facts count as seen, since composeBuffer() walks
        // this map. The marks of characters that were not opened stay.
        descriptionBadges_.erase(badges);
    }
    openCharacter_.clear();
}

void Ch5InvestigationLayer::closeItemPanel() {
    auto panel = itemPanels_.find(openItem_);
    if (panel != itemPanels_.end()) panel->second->setVisible(false);
    auto badge = tabBadges_.find(kItemsTab);
    if (badge != tabBadges_.end()) {
        badge->second->setVisible(false);
        tabBadges_.erase(badge);
    }
    // All item marks go together, whether or not each item was opened: with two new items, looking
    // at one and going back clears both.
    for (engine::Node* mark : itemBadges_) mark->setVisible(false);
    itemBadges_.clear();
    openItem_.clear();
}

void Ch5InvestigationLayer::closeEvidencePanel() {
    auto panel = evidencePanels_.find(openEvidence_);
    if (panel != evidencePanels_.end()) panel->second->setVisible(false);
    auto badge = tabBadges_.find(kEvidenceTab);
    // An unsolved puzzle keeps the tab marked.
    const bool puzzleMarked = std::any_of(puzzleBadges_.begin(), puzzleBadges_.end(), [](const auto& entry) {
        return !entry.second.empty() && entry.second.front()->isVisible();
    });
    if (badge != tabBadges_.end() && !puzzleMarked) {
        badge->second->setVisible(false);
        tabBadges_.erase(badge);
    }
    for (engine::Node* mark : evidenceBadges_) {
        // Keeps the part of the name after the first colon: "a:7" gives "7". Without a colon
        // find() returns npos, adding 1 wraps to 0, and the whole name is kept. This has to be
        // read before the mark is hidden on the next line.
        if (mark->isVisible()) seenEvidence_.insert(mark->getName().substr(mark->getName().find(':') + 1));
        mark->setVisible(false);
    }
    evidenceBadges_.clear();
    openEvidence_.clear();
}

// Builds the buffer from the marks still held, each with its node's name as id and its visibility
// as the flag. Marks dropped by the close methods are no longer in the maps and so are left out.
std::string Ch5InvestigationLayer::composeBuffer() const {
    using investigation::Badge;
    std::map<std::string, std::vector<Badge>> facts;
    for (const auto& [character, badges] : descriptionBadges_)
        for (const engine::Node* badge : badges) facts[character].push_back({badge->getName(), badge->isVisible()});
    // A fact no profile could show yet (its character hidden, the fact not yet found) stays new, once; a fact the
    // table lacks has nowhere to show and is dropped.
    for (const auto& [character, ids] : factNotices_) {
        if (character.empty()) continue;
        std::set<std::string> seen;
        // markedFacts_ tells a fact that was never shown from one whose mark has been seen and
        // dropped; without it, seen facts would come back as new. `seen` removes repeats: ids 3,
        // 3, 5 with 5 already marked add a single 3.
        for (const std::string& id : ids)
            if (!markedFacts_.count(character + ":" + id) && seen.insert(id).second)
                facts[character].push_back({id, true});
    }
    std::vector<Badge> evidence, items;
    for (const engine::Node* badge : evidenceBadges_) evidence.push_back({badge->getName(), badge->isVisible()});
    for (const engine::Node* badge : itemBadges_) items.push_back({badge->getName(), badge->isVisible()});
    std::map<std::string, std::vector<Badge>> puzzles;
    for (const auto& [key, nodes] : puzzleBadges_)
        for (const engine::Node* node : nodes) puzzles[key].push_back({node->getName(), node->isVisible()});
    return investigation::composeNotices(facts, evidence, items, puzzles);
}

void Ch5InvestigationLayer::showInvestigationHint1() { highlightCallButton(octaviaButton_); }

void Ch5InvestigationLayer::showInvestigationHint2() { highlightCallButton(revovureButton_); }

void Ch5InvestigationLayer::highlightCallButton(AdvButton* button) {
    namespace d = ch5investigation_detail;
    // Without a button placed on a page there is nothing to point at, and no hint is added.
    if (!button || !button->getParent()) return;
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // The position is relative to the button's parent, so the parent does the conversion to world
    // space.
    engine::Vec2 centre = button->getParent()->convertToWorldSpace(button->getPosition());
    if (running) centre = running->convertToNodeSpace(centre);
    std::vector<engine::Node*> hints;
    if (engine::Sprite* hand = showTutorialHand({centre}, 0)) {
        hand->setScale(button->getScale());
        addChild(hand, d::kHandZ);
        hints.push_back(hand);
    }
    const engine::Size size = button->getContentSize();
    const float scale = getFrameScale();
    if (TutorialOverlay* overlay =
            TutorialOverlay::create(centre, engine::Size(size.width * scale, size.height * scale), nullptr)) {
        addChild(overlay, d::kOverlayZ);
        hints.push_back(overlay);
    }
    TutorialSystem::getInstance()->addOverlayNodes(hints);
}
