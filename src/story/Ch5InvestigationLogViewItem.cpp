/*
 * Builds a column that works as an accordion: a stack of character rows of which one is open, with
 * its grid of evidence cells pushing the later rows down. Building and placing are separate steps.
 * The add methods create nodes and record them in rows_ and cells_, tied together by the character
 * string, which is also the row's node name. layoutRows then walks both from the top and sets the
 * positions. A tap goes through expandCharacter, which changes expanded_ and runs the same layout
 * again, so no node is rebuilt.
 */
#include "story/Ch5InvestigationLogViewItem.h"

#include <algorithm>

#include "core/CSVManager.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/SheetHolds.h"
#include "quests/tablet/FullScreenAppLayer.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace logviewitem_detail {

constexpr const char* kSheet = "MyPad_Collection";
constexpr const char* kFrame = "MyPad_Collection/log/log_item_frame";
constexpr const char* kPortraitForHeight = "MyPad_Collection/log/character_revovure";
constexpr const char* kTitleDecor = "MyPad_Collection/title_decor";
constexpr const char* kArrowRight = "MyPad_Collection/log/arrow_right";
constexpr const char* kArrowDown = "MyPad_Collection/log/arrow_down";
// The central column the rows and cells fill, as a share of the item's width; four cells to a line.
constexpr float kColumn = 0.8f;
// The cell size in init subtracts three gaps, one fewer than this count, so the two must change
// together.
constexpr int kCellsPerLine = 4;
// Top edge of the first row, as a share of the item's height from the bottom. The title box,
// centred at 0.9 and 0.06 high, ends at 0.87 and so stays above it.
constexpr float kFirstRowAt = 0.84f;
constexpr float kTitleAt = 0.9f;
constexpr float kCellPictureScale = 0.24f;
const engine::Color3B kTitleInk(79, 23, 29);

std::string bitmapFont() { return getBitmapFontName(getGameLanguageCode(false), false); }

}  // namespace logviewitem_detail

Ch5InvestigationLogViewItem* Ch5InvestigationLogViewItem::create() {
    return engine::createAndInit<Ch5InvestigationLogViewItem>();
}

// Gives back the hold taken in init. sheetLoaded_ stays false if init stopped before the load, so
// no hold is released that was not taken.
Ch5InvestigationLogViewItem::~Ch5InvestigationLogViewItem() {
    if (!sheetLoaded_) return;
    if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(logviewitem_detail::kSheet);
}

bool Ch5InvestigationLogViewItem::init() {
    namespace d = logviewitem_detail;
    if (!engine::Sprite::init()) return false;
    // Loaded before the sheet's frames are looked up below.
    SheetHolds::getInstance()->load(d::kSheet);
    sheetLoaded_ = true;
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(d::kFrame))
        setSpriteFrame(frame);
    // Read after setSpriteFrame, because the frame sets the content size from which the margin,
    // the gap and the cell size follow. A width of 500 gives a margin of 20, a gap of 10 and cells
    // of (400 - 30) / 4 = 92.5.
    const float width = getContentSize().width;
    margin_ = 0.04f * width;
    spacing_ = 0.02f * width;
    // One portrait's height serves for all rows, so they stay equal whatever portrait each one
    // carries.
    rowHeight_ = FullScreenAppLayer::frameSize(d::kPortraitForHeight).height;
    cellSize_ = (d::kColumn * width - 3 * spacing_) / d::kCellsPerLine;
    setCascadeOpacityEnabled(true);
    return true;
}

// Places the ornaments first and adds up their widths, because the label gets what is left of the
// column. In an item 500 wide with ornaments of 60, that is 400 - 120 = 280. An ornament that
// can't be created takes no width.
void Ch5InvestigationLogViewItem::setTitle(const std::string& text) {
    namespace d = logviewitem_detail;
    const engine::Size size = getContentSize();
    const float y = d::kTitleAt * size.height;
    const float columnLeft = (1 - d::kColumn) * size.width / 2;
    float decorWidth = 0;
    for (int side : {-1, 1}) {
        engine::Sprite* ornament = engine::Sprite::createWithSpriteFrameName(d::kTitleDecor);
        if (!ornament) continue;
        const float w = ornament->getContentSize().width;
        decorWidth += w;
        // The right ornament mirrors the left one.
        ornament->setFlippedX(side > 0);
        ornament->setPosition(side < 0 ? columnLeft + w / 2 : size.width - columnLeft - w / 2, y);
        addChild(ornament);
    }
    AdvLabel* label = AdvLabel::create(d::bitmapFont(), text);
    if (!label) return;
    label->setFontSize(0.04f * size.height);
    label->setColor(logviewitem_detail::kTitleInk);
    // At least 1, even where the ornaments fill the whole column.
    label->setDimensions(std::max(1.0f, d::kColumn * size.width - decorWidth), 0.06f * size.height);
    label->setOverflow(engine::Label::Overflow::SHRINK);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setPosition(size.width / 2, y);
    label->setName("title");
    addChild(label);
}

// Creates a row and its contents but leaves its place to layoutRows. The contents are positioned
// inside the row, from its lower left corner.
void Ch5InvestigationLogViewItem::addCharacterRow(const std::string& character) {
    namespace d = logviewitem_detail;
    AdvButton* row = AdvButton::create("MyPad_Collection/log/frame_gray", "MyPad_Collection/log/frame_yellow",
                                       "MyPad_Collection/log/frame_gray", false, 0);
    if (!row) return;
    const float width = d::kColumn * getContentSize().width;
    row->setScale9Enabled(true);
    row->setContentSize(engine::Size(width, rowHeight_));
    row->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    row->exclusiveSelection = false;
    // The name is the key: layoutRows finds the row's cells by it, and expandCharacter compares it
    // with the chosen character.
    row->setName(character);
    float left = 0;
    if (engine::Sprite* portrait =
            engine::Sprite::createWithSpriteFrameName("MyPad_Collection/log/character_" + character)) {
        portrait->setAnchorPoint(engine::Vec2(0, 0.5f));
        portrait->setPosition(0, rowHeight_ / 2);
        row->addChild(portrait, 1);
        left = portrait->getContentSize().width;
    }
    // The name label runs from the portrait to the arrow's left edge. In a row 400 wide with an
    // arrow of 24, that edge is 368 - 12 = 356; without an arrow the label may use the full width.
    float arrowLeft = width;
    if (engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName(d::kArrowRight)) {
        arrow->setPosition(0.92f * width, rowHeight_ / 2);
        arrow->setName("arrow");
        row->addChild(arrow, 1);
        arrowLeft = 0.92f * width - arrow->getContentSize().width / 2;
    }
    // Where the character table has no text, the character's key is shown instead.
    const std::string name = CSVManager::getInstance()->getCh5CharacterInfo(character).text1;
    if (AdvLabel* label = AdvLabel::create(d::bitmapFont(), name.empty() ? character : name)) {
        const float x = left + 0.08f * rowHeight_;
        label->setFontSize(0.4f * rowHeight_);
        label->setColor(engine::Color3B::WHITE);
        label->setDimensions(std::max(1.0f, arrowLeft - x), 0.6f * rowHeight_);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(x, 0.45f * rowHeight_);
        label->setName("name");
        row->addChild(label, 1);
    }
    // The character is captured by copy, since the reference passed in may not outlive this call.
    row->setClickCallback([this, character](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) expandCharacter(character);
    });
    addChild(row);
    rows_.push_back(row);
    // Opens the first row. It must follow the push_back, because expandCharacter reaches the row
    // through rows_.
    if (expanded_.empty()) expandCharacter(character);
}

// Appends a cell to the character's list, whose order is the order in the grid. layoutRows reaches
// cells through rows_, so the character needs a row as well. Evidence without a picture leaves a
// plain white cell.
void Ch5InvestigationLogViewItem::addEvidenceCell(const std::string& evidence, const std::string& character) {
    engine::ui::Scale9Sprite* cell =
        engine::ui::Scale9Sprite::createWithSpriteFrameName("MyPad_Collection/log/frame_white");
    if (!cell) return;
    cell->setPreferredSize(engine::Size(cellSize_, cellSize_));
    cell->setName("cell_" + evidence);
    if (engine::Sprite* picture =
            engine::Sprite::createWithSpriteFrameName("CollectionIconSprites/Evidence/" + evidence)) {
        picture->setScale(logviewitem_detail::kCellPictureScale);
        picture->setPosition(cellSize_ / 2, cellSize_ / 2);
        cell->addChild(picture);
    }
    addChild(cell);
    cells_[character].push_back(cell);
}

// Here y is the top edge of whatever comes next and moves down as rows and open cells take their
// space. Every position is worked out afresh from the stored nodes, so it can be run any number of
// times.
void Ch5InvestigationLogViewItem::layoutRows() {
    namespace d = logviewitem_detail;
    const engine::Size size = getContentSize();
    const float left = (1 - d::kColumn) * size.width / 2;
    float y = d::kFirstRowAt * size.height;
    for (AdvButton* row : rows_) {
        // Half the row's height goes before the placing and half after, because a row is
        // positioned by its centre.
        y -= rowHeight_ / 2;
        row->setPosition(size.width / 2, y);
        y -= rowHeight_ / 2 + margin_;
        // For a character without evidence this adds an empty list, and the row then counts as
        // closed even when it is the expanded one.
        std::vector<engine::Node*>& cells = cells_[row->getName()];
        const bool open = row->getName() == expanded_ && !cells.empty();
        for (size_t j = 0; j < cells.size(); ++j) {
            engine::Node* cell = cells[j];
            cell->setVisible(open);
            if (!open) continue;
            const float column = float(j % d::kCellsPerLine), line = float(j / d::kCellsPerLine);
            cell->setPosition(column * (cellSize_ + spacing_) + cellSize_ / 2 + left,
                              y - cellSize_ / 2 - line * (spacing_ + cellSize_));
        }
        if (open) {
            // Rounds up to whole lines: four cells give 1, five give 2. An open row has at least
            // one cell, so the unsigned subtraction can't wrap. Two lines of 92.5 with a gap of 10
            // and a margin of 20 move y down by 215.
            const float lines = float((cells.size() - 1) / d::kCellsPerLine + 1);
            y -= (lines - 1) * spacing_ + lines * cellSize_ + margin_;
        }
    }
}

// Sets every row again, not just the tapped one, so the row that was open gets its right arrow
// back and is released. Choosing the open character again leaves it open; there is no toggle.
void Ch5InvestigationLogViewItem::expandCharacter(const std::string& character) {
    namespace d = logviewitem_detail;
    expanded_ = character;
    for (AdvButton* row : rows_) {
        const bool mine = row->getName() == character;
        if (auto* arrow = dynamic_cast<engine::Sprite*>(row->getChildByName("arrow")))
            if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(
                    mine ? d::kArrowDown : d::kArrowRight))
                arrow->setSpriteFrame(frame);
        row->setHoldPressed(mine);
    }
    layoutRows();
}
