// The investigation app's card pages: the items and the evidence, their detail pages,
// the Examine button of the diary and the stone slab, and what happens when their puzzles are solved.
#include <algorithm>
#include <cmath>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/ScrollView.h"
#include "game/story/InvestigationRules.h"
#include "game/story/PuzzleRewards.h"
#include "story/Ch5InvestigationLayer.h"
#include "story/PuzzleDiaryLayer.h"
#include "story/PuzzleStoneLayer.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace ch5investigation_cards_detail {

constexpr const char* kItemFrame = "MyPad_Collection/collection_item_frame";
constexpr const char* kCardBack = "MyPad_Collection/card_bg";
constexpr const char* kPanelBack = "MyPad_Collection/item_bg";
constexpr const char* kTitleDecor = "MyPad_Collection/title_decor";
constexpr const char* kSeparator = "MyPad_Collection/vline";
constexpr const char* kHintFolder = "MyPad_Collection/evidence_hint/";
constexpr const char* kItemIcons = "CollectionIconSprites/Items/";
constexpr const char* kEvidenceIcons = "CollectionIconSprites/Evidence/";
constexpr const char* kBadgeFrame = "ui/mypad_notification";
constexpr const char* kExamineBadgeFrame = "ui/notification_Icon";
// Applied to both sides of the item frame, so an evidence card keeps the item card's proportions
// and its page has room for a header above the two rows.
constexpr float kEvidenceCardScale = 0.85f;
constexpr float kCardBadgeScale = 0.7f;
// A share of the card's width and of its height alike, which puts the badge near the upper right
// corner whatever the card's size.
constexpr float kCardBadgeAt = 0.9f;
const engine::Color3B kCardText(79, 23, 29);
const engine::Color4B kExamineText(21, 0, 50, 255);
// The height of the gap between the two evidence rows, as a share of the page; a little below the
// middle, as the headers stand above the top row.
constexpr float kRowsCentre = 0.475f;

// Looked up on each call instead of being kept, so a label made after a change of language gets
// that language's font.
std::string font() { return getFontName(getGameLanguageCode(false), false); }
// A card's name at most this share of the card's height.
constexpr float kCardNameShare = 0.075f;

// A horizontally scrolling strip of the page's size, named "scroll".
engine::ui::ScrollView* scrollStrip(engine::Node* page, const engine::Size& size, float innerWidth) {
    engine::ui::ScrollView* scroll = engine::ui::ScrollView::create();
    scroll->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    scroll->setContentSize(size);
    // The inner width is never less than the visible one: on a page 1000 wide, cards needing 600
    // still get a container of 1000 and those needing 1400 get 1400. Cards go into the inner
    // container, not into the scroll view's own frame.
    scroll->setInnerContainerSize(engine::Size(std::max(innerWidth, size.width), size.height));
    scroll->setInertiaScrollEnabled(true);
    scroll->setScrollBarEnabled(false);
    scroll->setAnchorPoint(engine::Vec2::ZERO);
    scroll->setName("scroll");
    page->addChild(scroll);
    return scroll;
}

// Shrinking works against fixed dimensions, so the box is set along with the overflow mode. The
// label comes back without a parent, and callers must check for nullptr before placing it.
AdvLabel* fittedLabel(const std::string& text, const engine::Size& box, engine::TextHAlignment align) {
    AdvLabel* label = AdvLabel::create(font(), text);
    if (!label) return nullptr;
    label->setColor(kCardText);
    label->setDimensions(box.width, box.height);
    label->setOverflow(engine::Label::Overflow::SHRINK);
    label->setAlignment(align, engine::TextVAlignment::CENTER);
    return label;
}

// The card's name, in a box of 90 % by 15 % of the card, anchored middle-left at 5 % and 9 %.
void addCardName(engine::Node* card, const std::string& name) {
    // Everything below is a share of the card's content size, so the card must have its final size
    // before its name is added. The same holds for cardBadge.
    const engine::Size size = card->getContentSize();
    // Every card's name in one size, centred in its box: a short name is not blown up beside a long one.
    AdvLabel* label =
        fittedLabel(name, engine::Size(0.9f * size.width, 0.15f * size.height), engine::TextHAlignment::CENTER);
    if (!label) return;
    // The smaller of the label's own size and the cap: on a card 400 high the name gets at most
    // 30.
    label->setFontSize(std::min(label->getFontSize(), kCardNameShare * size.height));
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(0.05f * size.width, 0.09f * size.height);
    label->setName("name");
    card->addChild(label, 2);
}

// The badge is made even when there is nothing new, only hidden, so a card's badge can be tracked
// and switched later without building the card again. Its name carries the kind and the key of the
// notice, such as "item:3".
engine::Sprite* cardBadge(engine::Node* card, const std::string& name, bool visible) {
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(kBadgeFrame);
    if (!badge) return nullptr;
    const engine::Size size = card->getContentSize();
    badge->setScale(kCardBadgeScale);
    badge->setPosition(kCardBadgeAt * size.width, kCardBadgeAt * size.height);
    badge->setName(name);
    badge->setVisible(visible);
    card->addChild(badge, 3);
    return badge;
}

AdvButton* cardButton(const engine::Size& size, const std::string& icon) {
    // The same picture serves all three button states, so a card does not change its background
    // when pressed.
    AdvButton* card = AdvButton::create(kCardBack, kCardBack, kCardBack, false, 0);
    if (!card) return nullptr;
    card->setScale9Enabled(true);
    card->setContentSize(size);
    card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    card->setIcon(icon);
    const float iconWidth = icon.empty() ? 0.0f : FullScreenAppLayer::frameSize(icon).width;
    // Fits the icon to the card's full width: a card 300 wide with an icon 200 wide gives a scale
    // of 1.5. An empty icon, or a frame without width, leaves the scale alone and avoids a
    // division by zero.
    if (iconWidth > 0) card->setIconScale(size.width / iconWidth);
    return card;
}

// A piece of evidence whose step has no row keeps its card, with no picture.
std::string evidenceIcon(const std::string& frame) { return frame.empty() ? "" : kEvidenceIcons + frame; }

bool listed(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// Card i of a two-row strip: column i / 2, the top row for even i.
engine::Vec2 cardCentre(size_t i, const engine::Size& card, float margin, float left, float topY, float bottomY) {
    // Cards fill a column from top to bottom before the next one starts. With cards 200 wide, a
    // margin of 20 and left at 0, card 3 falls in column 1, bottom row, with its centre at 20 +
    // 220 + 100 = 340.
    const float column = float(i / 2);
    return engine::Vec2(left + margin + column * (card.width + margin) + card.width / 2, i % 2 == 0 ? topY : bottomY);
}

// Rounds up, so an odd last card gets a column of its own: 5 cards need 3 columns, and none need
// 0.
size_t columnsFor(size_t count) { return (count + 1) / 2; }

}  // namespace ch5investigation_cards_detail

engine::Node* Ch5InvestigationLayer::buildItemPage(const engine::Size& page, const std::vector<std::string>& notices) {
    namespace d = ch5investigation_cards_detail;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    std::vector<Ch5CollectableItem> shown;
    // The collected items keep the order of the table, not the order in which the player found
    // them; the position in this filtered list decides the card's place.
    for (const Ch5CollectableItem& item : CSVManager::getInstance()->getCh5CollectableItems(""))
        if (profile->isChapter5ItemCollected(item.number)) shown.push_back(item);
    engine::Node* node = engine::Node::create();
    node->setContentSize(page);
    const engine::Size card = FullScreenAppLayer::frameSize(d::kItemFrame);
    const float m = getMargin();
    const size_t columns = d::columnsFor(shown.size());
    // One margin stands before each column and one after the last: 5 items make 3 columns, so the
    // strip is 4 margins and 3 cards wide.
    engine::ui::ScrollView* scroll = d::scrollStrip(node, page, float(columns + 1) * m + float(columns) * card.width);
    for (size_t i = 0; i < shown.size(); ++i) {
        // Item notices are the item numbers written as text, so the number is converted before it
        // is looked up.
        AdvButton* button = buildItemCard(card, shown[i], d::listed(notices, std::to_string(shown[i].number)));
        // The place comes from i, so a card that cannot be built leaves its spot empty and the
        // others do not move up.
        if (!button) continue;
        button->setPosition(d::cardCentre(i, card, m, 0, 0.75f * page.height, 0.25f * page.height));
        scroll->getInnerContainer()->addChild(button);
    }
    return node;
}

AdvButton* Ch5InvestigationLayer::buildItemCard(const engine::Size& card, const Ch5CollectableItem& item, bool notice) {
    namespace d = ch5investigation_cards_detail;
    AdvButton* button = d::cardButton(card, d::kItemIcons + item.text2);
    if (!button) return nullptr;
    button->setName("item_card_" + std::to_string(item.number));
    d::addCardName(button, item.text1);
    if (engine::Sprite* badge = d::cardBadge(button, "item:" + std::to_string(item.number), notice))
        itemBadges_.push_back(badge);
    // The item is captured by copy: the list it comes from is local to buildItemPage and is gone
    // long before the card is clicked. Only the end of a touch counts, as the callback is also
    // told of its other phases.
    button->setClickCallback([this, item](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        showItemPanel(item);
        openDetail();
    });
    return button;
}

// Lays two sections side by side in one strip, the available evidence left and the used right,
// with a separator between them only when both have cards. Building also fills evidenceCards_ and
// the badge lists, so whoever builds the page again must empty those first, as rebuildEvidenceTab
// does.
engine::Node* Ch5InvestigationLayer::buildEvidencePage(const engine::Size& page,
                                                       const std::vector<std::string>& notices) {
    namespace d = ch5investigation_cards_detail;
    const investigation::EvidenceSections sections = investigation::evidenceSections();
    engine::Node* node = engine::Node::create();
    node->setContentSize(page);
    const engine::Size frame = FullScreenAppLayer::frameSize(d::kItemFrame);
    const engine::Size card(d::kEvidenceCardScale * frame.width, d::kEvidenceCardScale * frame.height);
    const float m = getMargin();
    const float headerH = 0.1f * page.height;
    const float separatorW = 2 * FullScreenAppLayer::frameSize(d::kSeparator).width;
    // An empty section takes no width at all, not even a margin. Three keys make 2 columns, hence
    // 3 margins and 2 cards.
    auto sectionWidth = [&](size_t count) {
        const size_t columns = d::columnsFor(count);
        return columns ? float(columns + 1) * m + float(columns) * card.width : 0.0f;
    };
    const bool both = !sections.available.empty() && !sections.used.empty();
    const float availableW = sectionWidth(sections.available.size());
    const float inner = availableW + (both ? separatorW : 0) + sectionWidth(sections.used.size());
    engine::ui::ScrollView* scroll = d::scrollStrip(node, page, inner);
    engine::Node* strip = scroll->getInnerContainer();
    const float centre = d::kRowsCentre * page.height;
    // The rows lie half a card and half a margin from the centre, which leaves one margin between
    // them. On a page 1000 high with cards of 300 and a margin of 20, the centre is 475, the top
    // row 635 and the bottom row 315.
    const float topY = centre + (card.height + m) / 2;
    const float bottomY = centre - (card.height + m) / 2;

    // The left edge is where the section begins, before its first margin. The header text doubles
    // as the key of the caption and as the name of its node.
    auto section = [&](const std::vector<std::string>& keys, float left, const char* header, bool notify) {
        if (keys.empty()) return;
        if (AdvLabel* title = d::fittedLabel(CSVManager::getInstance()->getMiscLine(header),
                                             engine::Size(card.width, headerH), engine::TextHAlignment::LEFT)) {
            title->enableWrap(false);
            title->setAnchorPoint(engine::Vec2::ZERO);
            // Anchored at its lower left corner, the caption stands directly on the upper edge of
            // the top row, in line with the first card.
            title->setPosition(left + m, topY + card.height / 2);
            title->setName(header);
            strip->addChild(title);
        }
        for (size_t i = 0; i < keys.size(); ++i) {
            AdvButton* button = buildEvidenceCard(card, keys[i], notify && d::listed(notices, keys[i]));
            if (!button) continue;
            button->setPosition(d::cardCentre(i, card, m, left, topY, bottomY));
            strip->addChild(button);
            // refreshEvidencePanel finds the card through this entry; a key without one is not
            // refreshed.
            evidenceCards_[keys[i]] = button;
        }
    };
    section(sections.available, 0, "evidence_available", true);
    if (both) {
        if (engine::Sprite* line = engine::Sprite::createWithSpriteFrameName(d::kSeparator)) {
            const engine::Size own = line->getContentSize();
            // Covers both rows with their margins and the header, with some excess: cards of 300,
            // a margin of 20 and a page of 1000 give 640 + 200 + 100 = 940.
            const float height = 2 * (card.height + m) + 0.2f * page.height + headerH;
            // The frame is stretched to the wanted size by scale, so a frame without width or
            // height must not be divided by.
            if (own.width > 0 && own.height > 0) {
                line->setScaleX(separatorW / own.width);
                line->setScaleY(height / own.height);
            }
            line->setPosition(availableW + separatorW / 2, centre);
            line->setName("separator");
            strip->addChild(line);
        }
    }
    // The used evidence never shows as new.
    section(sections.used, availableW + (both ? separatorW : 0), "evidence_used", false);
    return node;
}

AdvButton* Ch5InvestigationLayer::buildEvidenceCard(const engine::Size& card, const std::string& key, bool notice) {
    namespace d = ch5investigation_cards_detail;
    // The card shows the record as it stands now and does not follow later changes; after a
    // puzzle, refreshEvidencePanel has to read it again.
    const Ch5Evidence evidence = investigation::currentEvidence(key);
    AdvButton* button = d::cardButton(card, d::evidenceIcon(evidence.text18));
    if (!button) return nullptr;
    button->setName("evidence_card_" + key);
    d::addCardName(button, evidence.text1);
    if (engine::Sprite* badge = d::cardBadge(button, "evidence:" + key, notice)) {
        if (key == investigation::kDiaryKey || key == investigation::kStoneSlabKey) {
            // Puzzle badges are kept apart by key, so that solving the puzzle can hide them
            // together. The card's badge must stay first in its list: refreshEvidencePanel keeps
            // the first entry and drops the rest as belonging to the detail page.
            puzzleBadges_[key].insert(puzzleBadges_[key].begin(), badge);
        } else {
            evidenceBadges_.push_back(badge);
        }
    }
    const bool hintsShown = investigation::evidenceHintsUnlocked();
    std::vector<engine::Node*>& hints = hintSprites_[key];
    // A rebuilt page makes this card again under the same key; without the clearing, the list
    // would still point at the hints of the removed card.
    hints.clear();
    for (size_t j = 0; j < evidence.list17.size(); ++j) {
        engine::Sprite* hint = engine::Sprite::createWithSpriteFrameName(d::kHintFolder + evidence.list17[j]);
        if (!hint) continue;
        // The hints run down the left edge in steps of 18 % of the height: the first at 0.86, the
        // second at 0.68, the third at 0.50. A hint without a picture leaves its step empty.
        hint->setPosition(0.14f * card.width, (1.04f - 0.18f * float(j + 1)) * card.height);
        // Locked hints are built too, only hidden, so they can be shown later through hintSprites_
        // without a new card.
        hint->setVisible(hintsShown);
        hint->setName("hint_" + evidence.list17[j]);
        button->addChild(hint, 2);
        hints.push_back(hint);
    }
    button->setClickCallback([this, key](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        showEvidencePanel(key);
        openDetail();
    });
    return button;
}

engine::Size Ch5InvestigationLayer::fillPanel(engine::Node* panel, const std::string& picture, const std::string& title,
                                              const std::string& description) {
    namespace d = ch5investigation_cards_detail;
    const float m = getMargin();
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName(d::kPanelBack);
    const engine::Size backSize = back ? back->getContentSize() : engine::Size(pageSize_.width, pageSize_.height);
    // Shrinks the panel when the background and 5 margins do not fit the page, and never enlarges
    // it. A page 1000 wide with a margin of 20 and a background of 1900 gives 1000 / 2000 = 0.5.
    const float scale = backSize.width > 0 ? std::min(1.0f, pageSize_.width / (5 * m + backSize.width)) : 1.0f;
    panel->setScale(scale);
    // Dividing by the scale makes the scaled panel cover exactly the page: at 0.5 it is 2000 wide
    // inside and 1000 on the screen. What follows is laid out in these inner units.
    panel->setContentSize(engine::Size(pageSize_.width / scale, pageSize_.height / scale));
    const engine::Size size = panel->getContentSize();
    // Without the background picture a plain node of the page's size takes its place, so the
    // layout still has a frame and addExamineButton still finds "background" and "inner".
    engine::Node* holder = back ? static_cast<engine::Node*>(back) : engine::Node::create();
    holder->setContentSize(backSize);
    holder->setAnchorPoint(engine::Vec2(0, 0.5f));
    holder->setPosition(2.5f * m, size.height / 2);
    holder->setName("background");
    panel->addChild(holder);
    // The padding is taken from the width and used on all four sides, so the border is equally
    // thick on a background that is not square.
    const float p = 0.0425f * backSize.width;
    const engine::Size inner(backSize.width - 2 * p, backSize.height - 2 * p);
    // The inside of the frame, where the picture and the texts are laid out.
    engine::Node* content = engine::Node::create();
    content->setContentSize(inner);
    content->setPosition(p, p);
    content->setName("inner");
    holder->addChild(content);

    if (engine::Sprite* image = picture.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(picture)) {
        image->setPosition(0.167f * inner.width, inner.height / 2);
        image->setName("picture");
        content->addChild(image);
    }
    const float decorH = FullScreenAppLayer::frameSize(d::kTitleDecor).height;
    if (AdvLabel* heading =
            d::fittedLabel(title, engine::Size(0.417f * inner.width, decorH > 0 ? 1.2f * decorH : 0.1f * inner.height),
                           engine::TextHAlignment::CENTER)) {
        // The title is set as high as its ornaments. When their frame has no height, the label
        // keeps its own size in a box of a tenth of the inner height.
        if (decorH > 0) heading->setFontSize(decorH);
        heading->setPosition(0.62f * inner.width, 0.764f * inner.height);
        heading->setName("title");
        content->addChild(heading);
        const float half = 0.417f * inner.width / 2;
        for (int side : {-1, 1}) {
            engine::Sprite* ornament = engine::Sprite::createWithSpriteFrameName(d::kTitleDecor);
            if (!ornament) continue;
            // Each ornament is anchored on the edge that faces the title, so it grows outward and
            // cannot run into the text whatever its width; the right one is mirrored.
            ornament->setAnchorPoint(engine::Vec2(side < 0 ? 1.0f : 0.0f, 0.5f));
            ornament->setFlippedX(side > 0);
            // With an inner width of 1000 the title's box runs from 411.5 to 828.5, and the
            // ornaments begin 20.5 beyond it, at 391 and 849.
            ornament->setPosition(0.62f * inner.width + float(side) * (half + 0.0205f * inner.width),
                                  0.764f * inner.height);
            content->addChild(ornament);
        }
    }
    if (AdvLabel* text = d::fittedLabel(description, engine::Size(0.571f * inner.width, 0.424f * inner.height),
                                        engine::TextHAlignment::LEFT)) {
        text->setFontSize(0.8f * text->getFontSize());
        text->enableWrap(true);
        // fittedLabel centres the text vertically; a description has to start at the top instead,
        // so that short and long ones begin at the same height below the title. Its box reaches
        // from 0.611 down to 0.187 of the inner height.
        text->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        text->setAnchorPoint(engine::Vec2(0.5f, 1));
        text->setPosition(0.62f * inner.width, 0.611f * inner.height);
        text->setName("description");
        content->addChild(text);
    }
    return inner;
}

engine::Node* Ch5InvestigationLayer::buildItemPanel(const engine::Size&, const Ch5CollectableItem& item) {
    engine::Node* panel = engine::Node::create();
    panel->setName("item_panel_" + std::to_string(item.number));
    fillPanel(panel, ch5investigation_cards_detail::kItemIcons + item.text2, item.text1, item.text10);
    return panel;
}

engine::Node* Ch5InvestigationLayer::buildEvidencePanel(const engine::Size&, const std::string& key) {
    namespace d = ch5investigation_cards_detail;
    // The page is a snapshot of the record and is then kept in evidencePanels_, so a changed
    // record shows only once the old page has been dropped.
    const Ch5Evidence evidence = investigation::currentEvidence(key);
    engine::Node* panel = engine::Node::create();
    panel->setName("evidence_panel_" + key);
    const engine::Size inner = fillPanel(panel, d::evidenceIcon(evidence.text18), evidence.text1, evidence.text19);
    // Has to follow fillPanel, since the button is hung into the nodes that fillPanel creates and
    // names.
    addExamineButton(panel, inner, key, evidence.text18);
    return panel;
}

void Ch5InvestigationLayer::addExamineButton(engine::Node* panel, const engine::Size& inner, const std::string& key,
                                             const std::string& icon) {
    namespace d = ch5investigation_cards_detail;
    // The picture of the current record decides, not the key, so the same piece of evidence can
    // gain, change or lose its button as its record moves on.
    const investigation::Examine examine = investigation::examineFor(icon);
    if (examine == investigation::Examine::None) return;
    engine::Node* content = panel->getChildByName("background");
    if (content) content = content->getChildByName("inner");
    if (!content) return;
    AdvButton* button =
        AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_disabled", false, 0.03f);
    if (!button) return;
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(0.19f * inner.width, 0.129f * inner.height));
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setPosition(0.884f * inner.width, 0.1f * inner.height);
    button->setClickSound("Audio/Button Forward", 1.0f);
    button->setTitle(CSVManager::getInstance()->getMiscLine("examine_text"), d::font(), 0.5f, d::kExamineText,
                     d::kExamineText, 0.85f, 0.8f);
    button->setName("button");
    content->addChild(button, 2);
    if (engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(d::kExamineBadgeFrame)) {
        const engine::Size size = button->getContentSize();
        badge->setPosition(0.9f * size.width, 0.7f * size.height);
        badge->setName("evidence:" + key);
        // The diary's button starts out marked, while the slab's depends on its current picture.
        // The badge is created in either case, so it can join the puzzle's list.
        badge->setVisible(examine == investigation::Examine::Diary || investigation::stoneSlabExamineBadgeShown(icon));
        button->addChild(badge, 3);
        // After the card's own badge.
        puzzleBadges_[key].push_back(badge);
    }
    // Fixed when the page is built, which holds because refreshEvidencePanel builds a new page,
    // with a new callback, when the slab's record changes.
    const bool completed = icon == investigation::kSlabCompleteIcon;
    button->setClickCallback([this, key, examine, completed](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        // The app waits below the puzzle; the callback holds it until the puzzle is gone.
        engine::RefPtr<Ch5InvestigationLayer> self(this);
        engine::Scene* puzzle =
            examine == investigation::Examine::Diary
                ? PuzzleDiaryLayer::createScene([self, key] { self->onDiarySolved(key); })
                : PuzzleStoneLayer::createScene(completed, [self, key] { self->onStoneSlabSolved(key); });
        if (puzzle) engine::Director::getInstance()->pushScene(puzzle);
    });
}

// Detail pages hang on the app's frame, not on the tab's page, so removing a page does not remove
// them; rebuildEvidenceTab takes them off one by one.
void Ch5InvestigationLayer::placePanel(engine::Node* panel) {
    panel->setAnchorPoint(engine::Vec2::ZERO);
    panel->setPosition(pageOrigin_);
    getFrameNode()->addChild(panel, 1);
}

void Ch5InvestigationLayer::showItemPanel(const Ch5CollectableItem& item) {
    const std::string name = item.text1;
    // Pages are built on first opening and kept under the item's name. The reference is to the
    // map's own slot, which starts as nullptr, so the assignment below also stores the page for
    // the next time.
    engine::Node*& panel = itemPanels_[name];
    if (!panel) {
        panel = buildItemPanel(pageSize_, item);
        placePanel(panel);
    }
    panel->setVisible(true);
    openItem_ = name;
}

void Ch5InvestigationLayer::showEvidencePanel(const std::string& key) {
    // Built once and then reused, like the item pages. To get a page with fresh contents, its
    // entry must be erased first, as refreshEvidencePanel does.
    engine::Node*& panel = evidencePanels_[key];
    if (!panel) {
        panel = buildEvidencePanel(pageSize_, key);
        placePanel(panel);
    }
    panel->setVisible(true);
    openEvidence_ = key;
}

void Ch5InvestigationLayer::refreshEvidencePanel(const std::string& key) {
    namespace d = ch5investigation_cards_detail;
    // Without a card on the current Evidence page nothing is done, so the detail page is not
    // opened either.
    auto card = evidenceCards_.find(key);
    if (card == evidenceCards_.end()) return;
    const Ch5Evidence evidence = investigation::currentEvidence(key);
    card->second->setIcon(d::evidenceIcon(evidence.text18));
    // Only the text is replaced, so the name keeps the size and the box it got from addCardName. A
    // card whose name label could not be made is passed over.
    if (auto* name = dynamic_cast<engine::Label*>(card->second->getChildByName("name")))
        name->setString(evidence.text1);
    closeEvidencePanel();
    // The old page's examine badge leaves with it.
    auto old = evidencePanels_.find(key);
    if (old != evidencePanels_.end()) {
        std::vector<engine::Node*>& badges = puzzleBadges_[key];
        // Keeps the card's badge, which is first, and forgets the Examine badge before its node
        // goes; otherwise the next loop over this list would touch a removed node.
        if (badges.size() > 1) badges.resize(1);
        old->second->removeFromParent();
        evidencePanels_.erase(old);
    }
    // The entry was erased above, so this builds the page from the new record, Examine button
    // included, instead of showing the old one.
    showEvidencePanel(key);
}

void Ch5InvestigationLayer::rebuildEvidenceTab() {
    // The page the player leaves uses up what it showed; the new page marks only what is new since (the photo
    // found in the diary), which would otherwise be used up by the very selection that shows it.
    leaveTab(currentTab_);
    investigation::Notices notices =
        investigation::readNotices(PlayerProfile::getInstance()->getCollectionAppNotifBuffer());
    // The profile's buffer still lists evidence already looked at in this session, so those keys
    // are taken out before the new page decides what to mark.
    notices.evidence.erase(std::remove_if(notices.evidence.begin(), notices.evidence.end(),
                                          [this](const std::string& key) { return seenEvidence_.count(key) > 0; }),
                           notices.evidence.end());
    if (investigation::hasFoundEvidence()) {
        if (!tabButtons_.count(kEvidenceTab)) {
            addTab(kEvidenceTab, "evidence", !notices.evidence.empty());
            // A new tab button means the whole column is laid out again. It starts below the
            // status bar, a margin and, if there is one, the back button with its own margin; the
            // centre of the first button lies half a button lower.
            float topY = getFrameNode()->getContentSize().height - getStatusBarHeight() - getMargin();
            if (backButton_) topY -= backButton_->getContentSize().height + getMargin();
            layoutCategoryButtons(topY - getCategoryButtonSize().height / 2);
        }
        auto old = tabPages_.find(kEvidenceTab);
        if (old != tabPages_.end()) {
            old->second->removeFromParent();
            tabPages_.erase(old);
        }
        // These hold plain pointers to nodes of the page and its detail pages, and building the
        // page adds to them, so they must be empty before buildEvidencePage runs.
        evidenceBadges_.clear();
        puzzleBadges_.clear();
        evidenceCards_.clear();
        for (auto& [key, panel] : evidencePanels_) panel->removeFromParent();
        evidencePanels_.clear();
        openEvidence_.clear();
        makePage(kEvidenceTab, buildEvidencePage(pageSize_, notices.evidence));
    }
    // No tab has this index, so selectTab finds nothing to leave and the marks on the new page
    // survive their first showing.
    currentTab_ = -1;  // left above
    selectTab(kEvidenceTab);
}

void Ch5InvestigationLayer::onDiarySolved(const std::string& key) {
    for (engine::Node* badge : puzzleBadges_[key]) badge->setVisible(false);
    // The reward comes before both rebuilding steps, because the card, the detail page and the tab
    // are read from the records as they stand at that moment.
    investigation::rewardDiarySolved();
    refreshEvidencePanel(key);
    // Replaces the pages refreshed just above as well, and ends on the Evidence tab, where a photo
    // newly found in the diary gets its own card.
    rebuildEvidenceTab();
}

void Ch5InvestigationLayer::onStoneSlabSolved(const std::string& key) {
    // The marks go even when the slab was whole before and no reward follows. After a reward only
    // this card and its page are renewed; the new page decides afresh whether its Examine badge
    // shows.
    for (engine::Node* badge : puzzleBadges_[key]) badge->setVisible(false);
    // A slab that is whole already stays as it is: no second count, no new page.
    if (investigation::rewardStoneSlabSolved()) refreshEvidencePanel(key);
}
