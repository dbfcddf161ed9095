/*
 * Builds the tablet's achievements screen: a summary page of cards, one page with a scrolling list
 * for each further category, and the tabs that switch between them. Each list page keeps copies of
 * its records, a small pool of row views and a window, the first and last record index those rows
 * show; scrolling moves rows from one end to the other instead of creating more. Claims check the
 * player profile rather than the copies, mark the achievement there, pay the gems and then bring
 * copies, rows, title and button up to date. Most steps work on the current category, so a page
 * has to be selected before its list scrolls or claims.
 */
#include "quests/tablet/AchievementLayer.h"

#include <algorithm>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/net/Analytics.h"
#include "quests/tablet/AchievementViewItem.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "game/money/Wallet.h"

namespace achievementlayer_detail {
constexpr const char* kCardFrame = "ui/frames/frame_achievements_card";
constexpr const char* kInfoFrame = "MyPad Achievements/info_button_round";
constexpr const char* kBorderFrame = "ui/mypad_border_panel";
// The border panel's frame is 17.5 of its border widths high.
constexpr float kBorderOverFrame = 0.057142857f;
// Width over height of the claim-all button: a frame 50 high gives a button 156 wide.
constexpr float kClaimAllAspect = 3.12f;
// The caption keeps a margin to the button's rounded ends.
constexpr float kClaimAllCaptionWidth = 0.76f;
// The titles, and the summary cards' writing, are dark on the light pages and cards.
const engine::Color3B kTitleColor(79, 23, 29);
const engine::Color4B kClaimAllCaption(21, 0, 50, 255);
// A summary card's writing keeps this share of the card's width from its edges (and the title as much from
// the top); "Collected" stands on its own row above the counts, both on the card's pale lower part.
constexpr float kCardMargin = 0.05f;
// Tops and heights are shares of the card's height, measured from its bottom. "Collected" fills
// 0.27 down to 0.18 and the counts 0.17 down to 0.05, so the rows don't overlap and the lower one
// ends at the card margin.
constexpr float kCollectedTop = 0.27f;
constexpr float kCollectedHeight = 0.09f;
constexpr float kCountsTop = 0.17f;
constexpr float kCountsHeight = 0.12f;
// The claimed row fades out and back in before it greys.
constexpr float kFadeOutSeconds = 0.25f;
constexpr float kFadeInSeconds = 0.15f;
// Long enough that the scroll bar stays for as long as the player looks.
constexpr float kScrollBarHideSeconds = 1000.0f;

std::string language() { return getGameLanguageCode(false); }

// Opacity passes from parent to child only where cascading is on, so it is switched on for both
// the view and its inner container; without either one the contents would not fade with the page.
// The zero anchor makes positions mean the lower left corner; buildList() changes that to the
// centre.
engine::ui::ScrollView* makeScrollView(const engine::Size& view, const engine::Size& inner, bool horizontal) {
    engine::ui::ScrollView* scroll = engine::ui::ScrollView::create();
    scroll->setDirection(horizontal ? engine::ui::ScrollView::Direction::HORIZONTAL
                                    : engine::ui::ScrollView::Direction::VERTICAL);
    scroll->setContentSize(view);
    scroll->setInnerContainerSize(inner);
    scroll->setInertiaScrollEnabled(true);
    scroll->setAnchorPoint(engine::Vec2::ZERO);
    scroll->setCascadeOpacityEnabled(true);
    scroll->getInnerContainer()->setCascadeOpacityEnabled(true);
    return scroll;
}

// The claimed state as the profile has it now: the list's copies may be older than a claim made through a link.
int32_t profileState(int32_t id) {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // Reported is tested first because an achievement can be both completed and reported; the
    // other order would show it as claimable again after it was paid.
    if (profile->isAchievementReported(id)) return AchievementInfo::kClaimed;
    return profile->isAchievementCompleted(id) ? AchievementInfo::kCompleted : AchievementInfo::kOpen;
}
}  // namespace achievementlayer_detail

// The tabs come first because the layout below measures tab 0, and the pages come before
// selectCategory(), which hides all but one of them. A failed base init or a tab that can't be
// made ends the setup with false.
bool AchievementLayer::init(const std::string& clockText) {
    namespace d = achievementlayer_detail;
    if (!FullScreenAppLayer::init(clockText)) return false;
    loadAppSheet("Achievements");
    loadAppSheet("MyPad Achievements");
    loadAppSheet("MyPad_Apps");
    setTiledBackground("MyPad_Apps/innerbg_bluechecker");
    setSideBarBackground("MyPad_Apps/left_side_bar_blue");

    AchievementSystem* system = AchievementSystem::getInstance();
    for (int i = 0; i < kCategories; ++i) {
        const std::string name = CATEGORY_NAMES[i];
        // The summary tab, index 0, never gets a badge. For the others the count is taken here,
        // when the tab is built.
        const bool badge = i > 0 && system->countClaimable(name) > 0;
        AdvButton* button = addCategoryButton(
            "MyPad Achievements/" + name + "_button_normal", "MyPad Achievements/" + name + "_button_selected",
            [this, i] { selectCategory(i); }, badge);
        if (!button) return false;
        button->setName("tab_" + name);
        getFrameNode()->addChild(button);
        categoryButtonsByIndex_[i] = button;
    }

    const engine::Size frame = getFrameNode()->getContentSize();
    const float m = getMargin(), s = getSafeInset(), c = getCategoryButtonSize().width;
    // The page leaves three margins between the tab column and its left edge, and one margin plus
    // the safe inset at its right: 3m + s + c + width comes to the frame's width less s and m.
    // Below it lies one margin, and another separates it from the status bar.
    const engine::Size page(frame.width - 2 * s - c - 4 * m, frame.height - getStatusBarHeight() - 2 * m);
    const engine::Vec2 at(3 * m + s + c, m);
    buildSummaryPage(page, at);
    for (int i = 1; i < kCategories; ++i) buildCategoryPage(i, page, at);
    // Half a tab below the page's top edge, which is at page.height + m, so that a tab centred
    // there ends level with the page.
    layoutCategoryButtons(page.height + m - categoryButtonsByIndex_[0]->getContentSize().height / 2);
    selectCategory(0);
    return true;
}

// Fills page 0 with a card for each category in a horizontal scroll view. The counts are written
// once here; the claim methods refresh the list pages' titles but not these cards.
void AchievementLayer::buildSummaryPage(const engine::Size& page, const engine::Vec2& at) {
    namespace d = achievementlayer_detail;
    const float m = getMargin();
    engine::Node* node = engine::Node::create();
    node->setContentSize(page);
    node->setPosition(at);
    node->setName("page_ALL");
    getFrameNode()->addChild(node);
    pages_[0] = node;

    const engine::Size card = FullScreenAppLayer::frameSize(d::kCardFrame);
    const float gap = 0.8f * m;
    // The view starts one margin left of the page and is wide enough to end at the frame's right
    // edge, so cards slide under the page margins instead of being cut at them.
    engine::ui::ScrollView* scroll =
        d::makeScrollView(engine::Size(m + page.width + m + getSafeInset(), page.height),
                          engine::Size(kCategories * card.width + (kCategories + 1) * gap, page.height), true);
    scroll->setScrollBarEnabled(false);
    scroll->setPositionX(-m);
    node->addChild(scroll);

    AchievementSystem* system = AchievementSystem::getInstance();
    CSVManager* lines = CSVManager::getInstance();
    const std::string font = getFontName(d::language(), false);
    for (int i = 0; i < kCategories; ++i) {
        const std::string name = CATEGORY_NAMES[i];
        engine::Sprite* art = engine::Sprite::create("achievement_card_" + name + ".ccz");
        // A card without art is left out, but its place stays empty, because positions are
        // computed from i.
        if (!art) continue;
        art->setContentSize(card);
        art->setAnchorPoint(engine::Vec2::ZERO);
        art->setCascadeOpacityEnabled(true);
        // The margin makes up for the view's shift of -m, so the first card starts at the page's
        // left edge. After the last card 2 * gap - m remains, which is 0.6 of a margin.
        art->setPosition(m + i * (card.width + gap), (page.height - card.height) / 2);
        art->setName("card_" + name);
        scroll->getInnerContainer()->addChild(art);

        if (AdvLabel* total = AdvLabel::create(font, lines->getMiscLine("achievement_total_collected"))) {
            total->setFontSize(0.7f * total->getFontSize());
            total->enableWrap(true);
            total->setDimensions(0.9f * card.width, d::kCollectedHeight * card.height);
            total->setOverflow(engine::Label::Overflow::SHRINK);
            total->setAnchorPoint(engine::Vec2(0, 1));
            total->setPosition(d::kCardMargin * card.width, d::kCollectedTop * card.height);
            total->setColor(d::kTitleColor);
            total->setName("collected");
            art->addChild(total);
        }
        const std::string counts =
            std::to_string(system->countDone(name)) + "/" + std::to_string(system->countShown(name));
        // The box begins at 0.1 of the card's width and is 0.85 wide, so it ends at 0.95, the same
        // right edge as the title's.
        if (AdvLabel* count = AdvLabel::create(font, counts)) {
            count->enableWrap(false);
            count->setDimensions(0.85f * card.width, d::kCountsHeight * card.height);
            count->setOverflow(engine::Label::Overflow::SHRINK);
            count->setAnchorPoint(engine::Vec2(0, 1));
            count->setPosition(0.1f * card.width, d::kCountsTop * card.height);
            count->setColor(d::kTitleColor);
            count->setName("counts");
            art->addChild(count);
        }
        if (AdvLabel* title = AdvLabel::create(font, lines->getMiscLine("achievement_tab_title_" + name))) {
            title->setDimensions(0.9f * card.width, 0.15f * card.height);
            title->setOverflow(engine::Label::Overflow::SHRINK);
            title->setAnchorPoint(engine::Vec2(0, 1));
            title->setPosition(d::kCardMargin * card.width, (1 - d::kCardMargin) * card.height);
            title->setName("title");
            title->setColor(d::kTitleColor);
            art->addChild(title, 1);
        }
    }
}

// Builds the page of one category: the claim-all button, the title, then the bordered panel with
// its list. The button comes first because the title takes its height, and the list comes before
// updateClaimAll(), which reads the records the list stores.
void AchievementLayer::buildCategoryPage(int index, const engine::Size& page, const engine::Vec2& at) {
    namespace d = achievementlayer_detail;
    const float m = getMargin();
    engine::Node* node = engine::Node::create();
    node->setContentSize(page);
    node->setAnchorPoint(engine::Vec2::ZERO);
    node->setPosition(at);
    node->setName(std::string("page_") + CATEGORY_NAMES[index]);
    getFrameNode()->addChild(node);
    pages_[index] = node;

    const float infoH = FullScreenAppLayer::frameSize(d::kInfoFrame).height;
    const float border = d::kBorderOverFrame * FullScreenAppLayer::frameSize(d::kBorderFrame).height;
    // The panel takes what the header leaves of the page; the list inside it loses one border at
    // the top and one at the bottom.
    const engine::Size panelSize(page.width, page.height - infoH + border - 2 * m);
    const engine::Size list(panelSize.width, panelSize.height - 2 * border);
    // The lower of two limits sets the row height: 3.5 rows must fit into the list, and a row may
    // be at most an eighth of the list's width. A list of 800 by 280 gives min(80, 100), so 80.
    // Each page writes the same value, as all pages share one size.
    rowSize_ = engine::Size(list.width - 2 * m, std::min(list.height / 3.5f, 0.125f * list.width));
    const engine::Size coin = FullScreenAppLayer::frameSize("MyPad_Apps/coin_panel");
    const float white = FullScreenAppLayer::frameSize("MyPad_Apps/whitepanel").height;
    // Scales with the row height. Without the white panel's frame the height is 0, and the test
    // avoids dividing by it; the button then keeps its own scale.
    const float rewardWidth = white > 0 ? coin.width * 6.266f * rowSize_.height / white : 0;

    AdvButton* button = AdvButton::create("MyPad Achievements/claim_all_normal", "MyPad Achievements/claim_all_pressed",
                                          "ui/greenbutton_gray", false, 0.1f);
    if (button) {
        button->setScale9Enabled(true);
        const float h = button->getContentSize().height;
        button->setContentSize(engine::Size(d::kClaimAllAspect * h, h));
        button->setAnchorPoint(engine::Vec2(1, 1));
        button->setPosition(panelSize.width - 0.5f * m - 5.5f * border, page.height - m);
        button->setName("claim_all");
        // Scales the button to exactly the reward width: a button 156 wide and a reward width of
        // 234 give a scale of 1.5.
        if (rewardWidth > 0) button->setBaseScale(rewardWidth / button->getContentSize().width);
        button->setClickSound("Audio/Button Forward", 1.0f);
        button->setTitle(I18N::translate("Claim All", "Button label to claim all the rewards for event."),
                         getBitmapFontName(d::language(), true), 0.45f, d::kClaimAllCaption, d::kClaimAllCaption,
                         d::kClaimAllCaptionWidth, 0.9f);
        // Stays disabled until the list is built and updateClaimAll() finds something to claim; if
        // the panel can't be made it is never enabled here.
        button->setEnabled(false);
        button->setClickCallback([this, button](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED) return;
            // Disabled before the claims start, so a second tap can't begin another round. The
            // rebuild at the end of claimAll() decides anew whether it is enabled.
            button->setEnabled(false);
            claimAll();
        });
        node->addChild(button);
        claimAllButtons_[index] = button;
    }

    if (AdvLabel* title = AdvLabel::create(getFontName(d::language(), false), "")) {
        title->setAnchorPoint(engine::Vec2(0, 1));
        title->setPosition(0, page.height - 0.6f * m);
        title->setDimensions(panelSize.width / 2,
                             claimAllButtons_[index] ? claimAllButtons_[index]->getContentSize().height : infoH);
        title->setOverflow(engine::Label::Overflow::SHRINK);
        title->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
        title->setColor(d::kTitleColor);
        title->setName("title");
        node->addChild(title);
        titleLabels_[index] = title;
        // Must follow the assignment above, since setTitle() does nothing while the label isn't
        // stored.
        setTitle(index);
    }

    engine::ui::Scale9Sprite* panel = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kBorderFrame);
    if (!panel) return;
    panel->setPreferredSize(panelSize);
    panel->setAnchorPoint(engine::Vec2::ZERO);
    panel->setPosition(0, m);
    panel->setCascadeOpacityEnabled(true);
    node->addChild(panel);
    buildList(index, panel, list);
    updateClaimAll(index);
}

std::vector<AchievementInfo> AchievementLayer::listedRecords(int index) const {
    std::vector<AchievementInfo> records =
        AchievementSystem::getInstance()->getVisibleAchievements(CATEGORY_NAMES[index]);
    // A secret achievement shows only once it is done.
    records.erase(
        std::remove_if(records.begin(), records.end(),
                       [](const AchievementInfo& r) { return r.secret && r.state == AchievementInfo::kOpen; }),
        records.end());
    return records;
}

// Shows the records in reverse: the last record is the top row, and the row at position j holds
// record n - 1 - j. With 10 records and 6 rows the window is {4, 9}, the top row showing record 9
// and the bottom one record 4. An empty list gives the window {0, -1}, which contains no record.
void AchievementLayer::buildList(int index, engine::Node* panel, const engine::Size& list) {
    const float m = getMargin(), gap = getRowGap();
    records_[index] = listedRecords(index);
    const int n = int(records_[index].size());
    const float content = n * rowSize_.height + (n + 1) * gap;
    // Never less than the view's height, so that a short list hangs from the top of the view
    // rather than resting at its bottom.
    const float innerH = std::max(list.height, content);
    const int k = std::min(n, kMaxRowViews);

    engine::ui::ScrollView* scroll =
        achievementlayer_detail::makeScrollView(list, engine::Size(list.width, innerH), false);
    scroll->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    scroll->setPosition(panel->getContentSize().width / 2, panel->getContentSize().height / 2);
    scroll->setName("list");
    panel->addChild(scroll);
    listViews_[index] = scroll;

    for (int j = 0; j < k; ++j) {
        AchievementViewItem* row = AchievementViewItem::create(
            records_[index][n - 1 - j], rowSize_, [this](int32_t id, AchievementViewItem* r) { onClaim(id, r); });
        if (!row) continue;
        // When the content fills the container this equals record * (rowHeight + gap) + gap, the
        // position onListScrolled() computes for rows it moves. Both formulas have to stay in
        // step, or recycled rows would land off the grid.
        row->setPosition(m, innerH - (j + 1) * (rowSize_.height + gap));
        scroll->getInnerContainer()->addChild(row);
        rowViews_[index].push_back(row);
    }
    windows_[index] = {n - k, n - 1};
    scroll->addEventListener([this, index](engine::Ref*, engine::ui::ScrollView::EventType type) {
        if (type == engine::ui::ScrollView::EventType::CONTAINER_MOVED) onListScrolled(index);
    });
    scroll->jumpToTop();
    // Read after the jump to the top, so the first scroll is compared with the place where the
    // list really starts.
    lastContainerY_[index] = scroll->getInnerContainer()->getPositionY();
    scroll->setScrollBarEnabled(true);
    scroll->setScrollBarWidth(0.5f * m);
    scroll->setScrollBarAutoHideTime(achievementlayer_detail::kScrollBarHideSeconds);
}

void AchievementLayer::setTitle(int index) {
    if (!titleLabels_[index]) return;
    AchievementSystem* system = AchievementSystem::getInstance();
    const std::string name = CATEGORY_NAMES[index];
    titleLabels_[index]->setString(CSVManager::getInstance()->getMiscLine("achievement_tab_title_" + name) + " (" +
                                   std::to_string(system->countDone(name)) + "/" +
                                   std::to_string(system->countShown(name)) + ")");
}

// Reads the stored copies, so a claim has to update or reload them before calling this; otherwise
// the button would stay enabled with nothing left to pay.
void AchievementLayer::updateClaimAll(int index) {
    if (!claimAllButtons_[index]) return;
    bool any = false;
    for (const AchievementInfo& r : records_[index]) any = any || r.state == AchievementInfo::kCompleted;
    claimAllButtons_[index]->setEnabled(any);
}

// An index outside the categories is ignored. Pages are shown and hidden, not rebuilt, so each
// list keeps its rows and scroll position.
void AchievementLayer::selectCategory(int index) {
    if (index < 0 || index >= kCategories) return;
    for (int i = 0; i < kCategories; ++i) {
        if (categoryButtonsByIndex_[i]) categoryButtonsByIndex_[i]->setSelected(i == index);
        if (pages_[i]) pages_[i]->setVisible(i == index);
    }
    currentCategory_ = index;
}

// Index 0 gives null as well, because the summary page has cards and no list.
engine::ui::ScrollView* AchievementLayer::getListView(int index) const {
    return index > 0 && index < kCategories ? listViews_[index] : nullptr;
}

// The world position from which gems fly; the zero point when there is no row or the row has no
// reward panel.
engine::Vec2 AchievementLayer::panelCentre(AchievementViewItem* row) {
    engine::Node* panel = row ? static_cast<engine::Node*>(row->getRewardPanel()) : nullptr;
    if (!panel) return engine::Vec2::ZERO;
    const engine::Size size = panel->getContentSize();
    return panel->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// Claims the single achievement whose row was tapped. Unlike claimAll() it leaves the list as it
// is and changes only the matching copy, so no row moves under the player's finger. Saving comes
// after the mark and the payment, so both are kept together.
void AchievementLayer::onClaim(int32_t id, AchievementViewItem* row) {
    namespace d = achievementlayer_detail;
    AchievementInfo record = AchievementSystem::getInstance()->getAchievementById(id);
    // Claimed already, or not reached: nothing to pay.
    if (record.id == 0 || d::profileState(id) != AchievementInfo::kCompleted) return;
    const int32_t gems = record.getGems();
    PlayerProfile::getInstance()->setAchievementReported(id);
    Wallet::grantGems(Wallet::Posting::QuestReward, gems);
    flyGemsToMeter(panelCentre(row), gems, true);
    // Listeners receive the address of this local and must read the amount during the dispatch.
    int32_t data = gems;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GEMS_EVENT, &data);
    AchievementSystem::getInstance()->recheckAll();

    std::vector<AchievementInfo>& records = records_[currentCategory_];
    for (AchievementInfo& r : records)
        if (r.id == id) r.state = AchievementInfo::kClaimed;
    updateClaimAll(currentCategory_);
    if (row) {
        AchievementViewItem* shown = row;
        // The row takes its claimed look when both fades are over, 0.4 seconds after the tap; the
        // payment is already done by then.
        row->runAction(engine::Sequence::create(
            engine::FadeOut::create(d::kFadeOutSeconds), engine::FadeIn::create(d::kFadeInSeconds),
            engine::CallFunc::create([shown] { shown->setClaimed(true); }), nullptr));
    }
    setTitle(currentCategory_);
    PlayerProfile::getInstance()->save();
    Analytics::getInstance()->logAchievementGems(gems);
}

// Pays one record and, through linkedId, the achievements behind it, and adds up the gems. When
// the record has a row in the window, the whole sum flies from there and 0 is returned; otherwise
// the sum is returned for the caller to show. A record paying 5 linked to one paying 3 gives a
// single flight of 8. The index is the record's place in the current list.
int32_t AchievementLayer::claimOne(const AchievementInfo& record, int index, bool chained) {
    namespace d = achievementlayer_detail;
    // The profile decides, not the list's copy: a link may have paid this one a moment ago.
    if (record.id == 0 || d::profileState(record.id) != AchievementInfo::kCompleted) return 0;
    // Marked before paying, so a claim reached again through a link pays nothing.
    PlayerProfile::getInstance()->setAchievementReported(record.id);
    const int32_t gems = record.getGems();
    Analytics::getInstance()->logAchievementGems(gems);
    Wallet::grantGems(Wallet::Posting::QuestReward, gems);
    int32_t data = gems;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GEMS_EVENT, &data);

    int32_t total = gems;
    // An id of 0 means no link. The chain ends there, or at the first achievement that isn't
    // completed and unclaimed, which adds 0.
    if (record.linkedId != 0)
        total += claimOne(AchievementSystem::getInstance()->getAchievementById(record.linkedId), index, true);
    // A linked claim hands its gems back to the record that led to it, so the chain shows one
    // flight; the index belongs to that first record, not to this one.
    if (chained) return total;
    if (AchievementViewItem* row = rowShowing(currentCategory_, index)) {
        flyGemsToMeter(panelCentre(row), total, true);
        return 0;
    }
    return total;
}

// Rows run from the top down while record indexes fall, so the position counts back from the
// window's end: with the window {4, 9}, record 7 is in the row at position 2. Records outside the
// window give null.
AchievementViewItem* AchievementLayer::rowShowing(int index, int record) const {
    const auto [first, last] = windows_[index];
    if (record < first || record > last) return nullptr;
    const int position = last - record;
    const auto& rows = rowViews_[index];
    return position >= 0 && position < int(rows.size()) ? rows[size_t(position)] : nullptr;
}

// Claims every payable record of the current page. Records with a row send their own gems flying,
// so the sum holds just those scrolled out of the window. With the window {4, 9}, record 7 paying
// 3 and record 2 paying 5, the 3 fly from record 7's row and the remaining 5 from the lowest row.
void AchievementLayer::claimAll() {
    const int index = currentCategory_;
    if (index <= 0) return;
    int32_t sum = 0;
    // A copy, so the loop doesn't depend on the stored list staying unchanged while claims notify
    // listeners. Its order must match the window, as i is used to find the row.
    const std::vector<AchievementInfo> records = records_[index];
    for (size_t i = 0; i < records.size(); ++i) sum += claimOne(records[i], int(i), false);
    if (sum > 0 && !rowViews_[index].empty()) flyGemsToMeter(panelCentre(rowViews_[index].back()), sum, true);
    AchievementSystem::getInstance()->recheckAll();
    // Has to wait until the loop is done, because it reloads the records and resets the window
    // that claimOne() uses to find rows.
    rebuildCurrentList();
    setTitle(index);
    // The claimed states and the gems are kept at once: quitting now must not lose them.
    PlayerProfile::getInstance()->save();
}

// Reloads the current page's records into the existing row views; it makes no new ones. The window
// returns to the top end of the list, and the container's height follows the new record count.
void AchievementLayer::rebuildCurrentList() {
    const int index = currentCategory_;
    engine::ui::ScrollView* scroll = listViews_[index];
    if (!scroll) return;
    const float gap = getRowGap();
    records_[index] = listedRecords(index);
    const int n = int(records_[index].size());
    const float content = n * rowSize_.height + (n + 1) * gap;
    const float innerH = std::max(scroll->getContentSize().height, content);
    scroll->setInnerContainerSize(engine::Size(scroll->getInnerContainer()->getContentSize().width, innerH));
    auto& rows = rowViews_[index];
    const int k = std::min<int>(n, int(rows.size()));
    windows_[index] = {n - k, n - 1};
    for (int j = 0; j < int(rows.size()); ++j) {
        AchievementViewItem* row = rows[size_t(j)];
        // With fewer records than rows, the surplus rows are hidden but stay in the pool, and they
        // are given no record.
        row->setVisible(j < k);
        if (j >= k) continue;
        row->setAchievement(records_[index][size_t(n - 1 - j)]);
        row->setPositionY(innerH - (j + 1) * (rowSize_.height + gap));
    }
    lastContainerY_[index] = scroll->getInnerContainer()->getPositionY();
    updateClaimAll(index);
}

// Slides the window over the records as the container moves. Moves of a page other than the
// current one are ignored, and so is everything while the summary is selected.
void AchievementLayer::onListScrolled(int index) {
    if (currentCategory_ == 0 || index != currentCategory_) return;
    engine::ui::ScrollView* scroll = listViews_[index];
    auto& rows = rowViews_[index];
    if (!scroll || rows.empty()) return;
    const float y = scroll->getInnerContainer()->getPositionY();
    const float gap = getRowGap();
    const float rowH = rows.front()->getContentSize().height;
    const float viewH = scroll->getContentSize().height;
    // The container sinks when the player goes back towards the top of the list, where the higher
    // record indexes are; it rises on the way to the lower ones.
    const bool movingDown = lastContainerY_[index] > y;
    lastContainerY_[index] = y;
    const int n = int(records_[index].size());
    // Bound by reference, so that the increments below change the stored window.
    auto& [first, last] = windows_[index];
    // A fast fling may pass several rows in one step: re-fill until the rows cover the view again.
    for (size_t moved = 0; moved < rows.size(); ++moved) {
        // The bottom row is reused once its upper edge is below the view: a row at 410, 80 high,
        // with the container at -500 ends at -10. It becomes the top row and shows the next higher
        // record. Deque order and window must change together, or rowShowing() would find the
        // wrong row.
        if (movingDown) {
            AchievementViewItem* back = rows.back();
            if (!(back->getPositionY() + rowH + y < 0 && last + 1 < n)) break;
            rows.pop_back();
            rows.push_front(back);
            ++first;
            ++last;
            back->setAchievement(records_[index][size_t(last)]);
            back->setPositionY(last * (rowH + gap) + gap);
        } else {
            AchievementViewItem* front = rows.front();
            // The mirror case: the top row's lower edge has passed the view's upper edge, and
            // there is still a lower record to show at the bottom.
            if (!(viewH < front->getPositionY() + y && first > 0)) break;
            rows.pop_front();
            rows.push_back(front);
            --first;
            --last;
            front->setAchievement(records_[index][size_t(first)]);
            // The same grid as in the other branch: with rows of 80 and gaps of 10, record 4 is at
            // 5 * 10 + 4 * 80 = 370, as is 4 * 90 + 10.
            front->setPositionY((first + 1) * gap + first * rowH);
        }
    }
}
