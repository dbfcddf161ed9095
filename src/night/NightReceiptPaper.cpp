/*
 * Lays out the night's receipt as a tree of nodes, puts it in a vertical scroll view and types its
 * lines out over time. build() works from the top edge down, with y_ as a falling cursor and the
 * content height of root_ as the depth of paper laid so far, so its steps depend on their order.
 * What stands below the supplies breakdown hangs on foot_, which is raised to cover the breakdown
 * and lowered to open it. The plus and minus buttons start those slides, and when one ends the
 * line visibility and then the scroll range are brought up to date.
 */
#include "night/NightReceiptPaper.h"

#include <algorithm>
#include <cstdio>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "night/NightReceiptSheet.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace night_receipt_paper_detail {

constexpr const char* kTopFrame = "receipt_purple_top";
constexpr const char* kBottomFrame = "receipt_purple_bottom";
constexpr const char* kSeparatorFrame = "Daily_Results_Line";
constexpr const char* kRibbonFrame = "ui/ui_ribbon";
constexpr const char* kPlusFrame = "ui/supplies_plus";
constexpr const char* kMinusFrame = "ui/supplies_minus";
constexpr const char* kMoneyIconFrame = "ui/money_icon";

const engine::Color3B kText(38, 18, 73);
const engine::Color3B kSuppliesLabel(198, 163, 215);
const engine::Color3B kPositive(84, 129, 74);
const engine::Color3B kNegative(189, 40, 79);
const engine::Color3B kTip(191, 140, 123);
const engine::Color4B kRibbonShadow(92, 24, 56, 255);

// The paper: the room above it is this share of the top piece; a line step is this share of its width; the
// side margin and the amount column are these shares; the total is written this much larger.
constexpr float kTopMarginShare = 0.3f;
constexpr float kLineStepShare = 0.047f;
constexpr float kSideMarginShare = 0.05f;
constexpr float kAmountColumnShare = 0.2f;
constexpr float kTotalScale = 1.2f;
// Line texts fill this share of a line step; the remark is this share of a label's usual size.
constexpr float kTextShare = 0.85f;
constexpr float kRemarkFontShare = 0.6f;
constexpr float kRemarkWidthShare = 0.9f;
// The breakdown's buttons are at most this many line steps high.
constexpr float kButtonLineSteps = 1.2f;
// Paper pieces overlap the one above by this many pixels, so no seam shows.
constexpr float kPaperOverlapPixels = 3.0f;
// The bottom piece reaches this share of its height up over the paper above it.
constexpr float kBottomOverlapShare = 0.2f;
// The breakdown's slide, and the covering it updates on the way.
constexpr float kSlideTime = 0.1f;
// Ten updates at this interval take 0.1 s, the same as the slide, so a change to kSlideTime needs
// a matching change here or in kCoverRepeats.
constexpr float kCoverInterval = 0.01f;
constexpr unsigned int kCoverRepeats = 9;  // ten updates in all
constexpr int32_t kTypingSounds = 3;

engine::Color3B amountColor(int32_t amount) { return amount > 0 ? kPositive : amount < 0 ? kNegative : kText; }

std::string language() { return getGameLanguageCode(false); }

// A single-line label wider than `maxWidth` shrinks until it fits.
void fitWidth(AdvLabel* label, float maxWidth) {
    // A limit of zero or less counts as no limit, so the label then keeps its size. The ribbon can
    // ask for this: when it is no wider than its frame, nothing is left for the day label.
    if (maxWidth <= 0 || label->getContentSize().width <= maxWidth) return;
    label->setOverflow(engine::Label::Overflow::SHRINK);
    label->setDimensions(maxWidth, 0);
}

// The box of a node and everything under it, in world space.
engine::Rect worldCascadeBox(const engine::Node* node) {
    // Visibility is not looked at, so hidden nodes are measured too. updateLineVisibility() relies
    // on this to bring back lines it hid earlier. A line node has no size of its own here, so its
    // box comes from its children.
    engine::Rect box;
    bool any = false;
    const engine::Size size = node->getContentSize();
    if (size.width > 0 || size.height > 0) {
        box = node->getNodeToWorldTransform().applyRect(engine::Rect(engine::Vec2::ZERO, size));
        any = true;
    }
    for (const engine::Node* child : node->getChildren()) {
        const engine::Rect childBox = worldCascadeBox(child);
        // An empty child box sits at the origin, and joining it in would stretch the result all
        // the way there.
        if (childBox.size.width <= 0 && childBox.size.height <= 0) continue;
        box = any ? box.unionWithRect(childBox) : childBox;
        any = true;
    }
    return box;
}

void hapticTick() {
    // Phones feel the receipt type out; this platform has nothing to buzz, so the setting is only read.
    (void)PlayerProfile::getInstance()->isHapticsEnabled();
}

void typingSound() {
    // The prefix is 17 characters, so even the longest int, 11 characters, fits with the
    // terminator.
    char name[32];
    std::snprintf(name, sizeof name, "Audio/typereceipt%d", 1 + randomInt(kTypingSounds));
    AudioManager::getInstance()->playEffect(name);
}

}  // namespace night_receipt_paper_detail

namespace nrp = night_receipt_paper_detail;

engine::ui::ScrollView* NightReceiptPaper::build(const engine::Size& viewSize, int32_t dayNumber,
                                                 const DayReceipt& receipt, float scale) {
    // Has to come first: later steps and the touch handlers test these pointers for null, and an
    // empty paper leaves most of them unset.
    reset();
    scale_ = scale;
    buildTop();
    std::vector<engine::Node*> revealed;
    engine::Node* remark = nullptr;
    if (dayNumber < 1) {
        buildEmptyPaper();
    } else {
        const NightReceiptSheet sheet = NightReceiptSheet::of(receipt, PlayerProfile::getInstance()->isPizzeriaSold(),
                                                              GameManager::getInstance()->getDay());
        buildRibbon(dayNumber);
        revealed = buildAccounts(sheet);
        buildBreakdown(sheet);
        remark = buildFoot(sheet, revealed);
    }
    // Folding comes before wrapping, because the scroll view takes its inner size and the
    // receipt's position from the folded height.
    fold();
    wrapInView(viewSize);
    scheduleReveal(revealed, remark);
    return view_;
}

NightReceiptPaper::LineSpec NightReceiptPaper::amountLine(const NightReceiptSheet::Line& entry) {
    LineSpec line;
    line.label = entry.label;
    line.labelColor = nrp::kText;
    line.hasAmount = true;
    line.amount = entry.amount;
    return line;
}

// Forgets the nodes of an earlier build without removing them from their parents. Both breakdown
// marks go back to 0, so an empty paper, which never sets them, folds by 0.
void NightReceiptPaper::reset() {
    paperPieces_.clear();
    detailLines_.clear();
    plusButton_ = minusButton_ = nullptr;
    suppliesAmount_ = separator_ = bottom_ = totalIcon_ = totalAmount_ = nullptr;
    breakdownTop_ = breakdownBottom_ = 0;
}

// Sets the coordinates the other steps use: the receipt's top edge is y = 0 and everything below
// it is negative. The foot is at depth 1, above the paper at 0 but below the lines at 2, so it
// can't cover the breakdown lines by drawing over them; updateLineVisibility() hides them instead.
void NightReceiptPaper::buildTop() {
    root_ = engine::Node::create();
    root_->setName("receiptRoot");
    foot_ = engine::Node::create();
    foot_->setName("receiptFoot");
    root_->addChild(foot_, 1);
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName(nrp::kTopFrame);
    const engine::Size topSize = top->getContentSize();
    width_ = topSize.width;
    // Divided by the scale so that the margin keeps its size once the receipt is drawn at that
    // scale: a top piece 100 high at scale 0.5 gives 60 here, which is 30 when drawn. A scale of
    // zero or less counts as 1.
    topMargin_ = nrp::kTopMarginShare * topSize.height / (scale_ > 0 ? scale_ : 1.0f);
    top->setAnchorPoint(engine::Vec2(0, 1));
    top->setPosition(0, -topMargin_);
    top->setName("receiptTop");
    root_->addChild(top);
    root_->setContentSize(engine::Size(width_, topSize.height + topMargin_));
    y_ = -topSize.height - topMargin_;
    // A width of 400 gives a step of 18.8, and line texts of about 16.
    step_ = nrp::kLineStepShare * width_;
}

// The paper for a day number below 1: the bottom piece joins straight onto the top one. bottom_
// and separator_ stay null, so updateLineVisibility() returns at once for this paper.
void NightReceiptPaper::buildEmptyPaper() {
    const float topHeight = root_->getContentSize().height - topMargin_;
    engine::Sprite* bottom = engine::Sprite::createWithSpriteFrameName(nrp::kBottomFrame);
    const engine::Size bottomSize = bottom->getContentSize();
    bottom->setAnchorPoint(engine::Vec2(0, 1));
    bottom->setPosition(0, y_);
    bottom->setName("receiptBottom");
    root_->addChild(bottom);
    AdvLabel* empty =
        AdvLabel::create(getFontName(nrp::language(), false),
                         I18N::translate("No results", "Label for empty results tab"), engine::TextHAlignment::CENTER);
    if (empty) {
        empty->setFontSize(nrp::kTextShare * step_);
        empty->setColor(nrp::kText);
        empty->setAnchorPoint(engine::Vec2(0.5f, 0));
        empty->setPosition(bottomSize.width / 2, bottomSize.height / 2 - 1);
        empty->setName("receiptEmptyLabel");
        bottom->addChild(empty);
    }
    root_->setContentSize(engine::Size(width_, topHeight + bottomSize.height));
}

void NightReceiptPaper::buildRibbon(int32_t dayNumber) {
    // Only the top piece may be on the paper at this point. Lines added earlier could have
    // lengthened root_, and the ribbon would no longer sit in the middle of the top piece.
    const float topHeight = root_->getContentSize().height - topMargin_;
    const std::string dayText = formatLocalized(
        I18N::translate("DAY: %s1", "Label for the day of the month. %s1 is from 1-31"), std::to_string(dayNumber));
    AdvLabel* dayLabel = AdvLabel::create(getFontName(nrp::language(), true), "", engine::TextHAlignment::CENTER);
    if (dayLabel) {
        dayLabel->setFontSize(nrp::kTextShare * step_ * nrp::kTotalScale);
        // Wrapping is turned off before the text is set, so the width read below is that of a
        // single line.
        dayLabel->enableWrap(false);
        dayLabel->setString(dayText);
    }
    engine::SpriteFrame* ribbonFrame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(nrp::kRibbonFrame);
    const engine::Size frameSize = ribbonFrame->getOriginalSize();
    auto* ribbon = engine::ui::Scale9Sprite::createWithSpriteFrame(
        ribbonFrame, engine::Rect(0.4f * frameSize.width, 0.5f * frameSize.height, 0.2f * frameSize.width, 0));
    const float labelWidth = dayLabel ? dayLabel->getContentSize().width : 0.0f;
    // At least half the paper and at most all of it. With a paper of 400 and a frame of 100, a
    // label of 60 gives 200, while one of 350 would need 450 and gets 400, so the label is then
    // shrunk to 300.
    const float ribbonWidth = std::min(width_, std::max(width_ / 2, labelWidth + frameSize.width));
    ribbon->setContentSize(engine::Size(ribbonWidth, frameSize.height));
    ribbon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    ribbon->setPosition(width_ / 2, -topHeight / 2 - topMargin_);
    ribbon->setName("receiptRibbon");
    root_->addChild(ribbon, 2);
    if (!dayLabel) return;
    dayLabel->setColor(engine::Color3B::WHITE);
    nrp::fitWidth(dayLabel, ribbonWidth - frameSize.width);
    dayLabel->enableShadow(nrp::kRibbonShadow, engine::Size(0, -0.05f * dayLabel->getContentSize().height));
    dayLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    dayLabel->setPosition(ribbonWidth / 2, 0.6f * frameSize.height);
    dayLabel->setName("dayLabel");
    ribbon->addChild(dayLabel);
}

std::vector<engine::Node*> NightReceiptPaper::buildAccounts(const NightReceiptSheet& sheet) {
    std::vector<engine::Node*> revealed;
    for (const NightReceiptSheet::Line& entry : sheet.accounts) {
        LineSpec line = amountLine(entry);
        line.tipsRow = entry.key == "tips";
        // Leaves extra room below the refunds line.
        if (entry.key == "refunds") line.spacing = 1.75f;
        if (entry.key == "supplies") {
            line.labelColor = nrp::kSuppliesLabel;
            line.breakdownButtons = true;
        }
        engine::Node* node = addLine(line);
        node->setName("receipt_" + entry.key);
        revealed.push_back(node);
    }
    // The cursor after the last account line marks where the breakdown starts, and so how far the
    // foot may rise.
    breakdownTop_ = y_;
    return revealed;
}

// These lines are laid out at their open positions and kept out of the reveal list, since they
// belong to the sliding cover and not to the typing.
void NightReceiptPaper::buildBreakdown(const NightReceiptSheet& sheet) {
    for (const NightReceiptSheet::Line& entry : sheet.breakdown) {
        engine::Node* node = addLine(amountLine(entry));
        node->setName("receipt_" + entry.key);
        detailLines_.push_back(node);
    }
    // Taken before the extra step below, so that step stays as space above the separator both open
    // and closed.
    breakdownBottom_ = y_;
    y_ -= step_;
}

// Builds what moves with the slide, so the separator, total, remark and torn bottom are children
// of foot_. The separator and the total line are added to the reveal list in that order, after the
// accounts; the remark is returned because it has its own time.
engine::Node* NightReceiptPaper::buildFoot(const NightReceiptSheet& sheet, std::vector<engine::Node*>& revealed) {
    engine::Sprite* separator = engine::Sprite::createWithSpriteFrameName(nrp::kSeparatorFrame);
    separator->setPosition(width_ / 2, y_);
    separator->setName("receiptSeparator");
    foot_->addChild(separator);
    separator_ = separator;
    revealed.push_back(separator);
    y_ -= 1.25f * step_;

    LineSpec total = amountLine({"total", NightReceiptSheet::lineLabel("total"), sheet.total});
    total.totalStyle = true;
    engine::Node* totalLine = addLine(total);
    totalLine->setName("receipt_total");
    // addLine() hangs each line on root_, but the total has to slide with the foot. The reference
    // keeps the line alive while it has no parent.
    engine::RefPtr<engine::Node> keep(totalLine);
    totalLine->removeFromParent();
    foot_->addChild(totalLine, 2);
    // The amount and its icon are hidden apart from their line, so the word shows first and the
    // sum later.
    if (totalAmount_) totalAmount_->setVisible(false);
    if (totalIcon_) totalIcon_->setVisible(false);
    revealed.push_back(totalLine);
    y_ -= 1.2f * step_;

    AdvLabel* remark = nullptr;
    if (!sheet.remark.empty()) remark = AdvLabel::create(getFontName(nrp::language(), false), "");
    if (remark) {
        remark->enableWrap(true);
        remark->setMaxLineWidth(nrp::kRemarkWidthShare * width_);
        // A share of the label's own default size, so it has to be read from the label before it
        // is replaced.
        remark->setFontSize(nrp::kRemarkFontShare * remark->getFontSize());
        remark->setString(sheet.remark);
        remark->setColor(nrp::kTip);
        remark->setAnchorPoint(engine::Vec2(0, 0));
        // Anchored at its lower left corner, so a remark of several lines grows upwards from the
        // cursor.
        remark->setPosition(nrp::kSideMarginShare * width_, y_);
        remark->setVisible(false);
        remark->setName("receiptRemark");
        foot_->addChild(remark, 3);
    }

    engine::Sprite* bottom = engine::Sprite::createWithSpriteFrameName(nrp::kBottomFrame);
    const float bottomHeight = bottom->getContentSize().height;
    const float rootHeight = root_->getContentSize().height;
    bottom->setAnchorPoint(engine::Vec2(0, 1));
    // With paper 500 deep and a bottom piece 100 high, its top edge lies at -479 and its lower
    // edge at -579. The height set below is then 579 plus the top margin.
    bottom->setPosition(0, nrp::kBottomOverlapShare * bottomHeight - rootHeight + 1);
    bottom->setName("receiptBottom");
    foot_->addChild(bottom);
    bottom_ = bottom;
    root_->setContentSize(
        engine::Size(width_, (1 - nrp::kBottomOverlapShare) * bottomHeight + rootHeight - 1 + topMargin_));
    return remark;
}

void NightReceiptPaper::fold() {
    // Kept before the height is cut, because onExpanded() needs the open height later.
    expandedHeight_ = root_->getContentSize().height;
    // Closed at first: the foot covers the breakdown.
    const float fold = breakdownTop_ - breakdownBottom_;
    // The distance is positive: marks at -300 and -380 raise the foot by 80 and shorten the
    // receipt by 80. The foot has to move before the visibility update, which reads its position.
    foot_->setPosition(0, fold);
    updateLineVisibility();
    root_->setContentSize(engine::Size(width_, expandedHeight_ - fold));
    collapsedHeight_ = root_->getContentSize().height;
}

engine::ui::ScrollView* NightReceiptPaper::wrapInView(const engine::Size& viewSize) {
    view_ = engine::ui::ScrollView::create();
    view_->setName("receiptView");
    view_->setContentSize(viewSize);
    view_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    view_->setScrollBarEnabled(false);
    view_->setInertiaScrollEnabled(true);
    view_->setInnerContainerSize(root_->getContentSize());
    root_->setTag(kRootTag);
    // The receipt hangs down from its position, so this is the height of its top edge. In a view
    // 600 high, a receipt of 400 is placed at 600 and one of 900 at 900, with the rest reached by
    // scrolling.
    root_->setPosition((viewSize.width - width_) / 2, std::max(viewSize.height, root_->getContentSize().height));
    view_->getInnerContainer()->addChild(root_);
    return view_;
}

void NightReceiptPaper::scheduleReveal(const std::vector<engine::Node*>& revealed, engine::Node* remark) {
    using namespace engine;
    // Every line was built visible; each is hidden now and typed out in turn.
    const NightReceiptSheet::Reveal times = NightReceiptSheet::revealTimes(int32_t(revealed.size()));
    // The delays all start now and run side by side, one on each node, so the order on screen
    // comes from the times alone.
    for (size_t i = 0; i < revealed.size(); ++i) {
        revealed[i]->setVisible(false);
        revealed[i]->runAction(Sequence::create(DelayTime::create(times.lines[i]), CallFunc::create(nrp::hapticTick),
                                                Show::create(), CallFunc::create(nrp::typingSound), nullptr));
    }
    // Without a total amount the remark appears together with the last line, or at the start time
    // if there are no lines.
    float remarkAt = times.lines.empty() ? NightReceiptSheet::kRevealStart : times.lines.back();
    // Both are null on an empty paper, so no done event is sent for it.
    if (totalIcon_ && totalAmount_) {
        totalIcon_->runAction(Sequence::create(DelayTime::create(times.totalAmount), Show::create(),
                                               CallFunc::create(nrp::typingSound), nullptr));
        // The done event goes out when the sum appears, before any wait for the remark. The sound
        // for this moment is played by the icon's sequence, so the amount doesn't play one too.
        totalAmount_->runAction(Sequence::create(
            DelayTime::create(times.totalAmount), CallFunc::create(nrp::hapticTick), Show::create(),
            CallFunc::create([] { Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kDoneEvent); }),
            nullptr));
        remarkAt = times.remark;
    }
    if (remark)
        remark->runAction(
            Sequence::create(DelayTime::create(remarkAt), Show::create(), CallFunc::create(nrp::typingSound), nullptr));
}

// ---- one line -----------------------------------------------------------------------------------------------

engine::Node* NightReceiptPaper::addLine(const LineSpec& spec) {
    // Places one line at the cursor, moves the cursor down and adds paper if the line ran past it.
    // The children are positioned in receipt coordinates and the line node itself stays at the
    // origin, which is why the total can change parents without moving.
    const std::string language = nrp::language();
    const float margin = nrp::kSideMarginShare * width_;
    const float column = nrp::kAmountColumnShare * width_;
    const float scale = spec.totalStyle ? nrp::kTotalScale : 1.0f;
    const float step = step_ * scale;
    const float fontSize = nrp::kTextShare * step_;
    const float raise = getLanguageTextAdjustment(language) * step;

    engine::Node* line = engine::Node::create();
    root_->addChild(line, 2);

    float labelX = margin;
    if (spec.breakdownButtons) {
        // Has to run before the label is placed, as it sets the plusButton_ measured next.
        addBreakdownButtons(line, step, margin);
        // The label starts after the button, with a fifth of its width between them.
        labelX = 1.2f * plusButton_->getBoundingBox().size.width + margin;
    }
    if (!spec.label.empty()) {
        if (AdvLabel* label = AdvLabel::create(getFontName(language, false), "")) {
            // On a paper 400 wide the margin is 20 and the amount column 80, so a label with an
            // amount gets 400 - 20 - 20 - 100 = 260.
            const float maxWidth = width_ - labelX - margin - (spec.hasAmount ? column + margin : 0.0f);
            label->setFontSize(fontSize);
            label->enableWrap(false);
            label->setString(spec.label);
            // The limit is divided by the scale because the label is enlarged afterwards: 260 for
            // the total becomes about 217 here, and 260 again at 1.2.
            nrp::fitWidth(label, maxWidth / scale);
            label->setAnchorPoint(engine::Vec2(0, 0.5f));
            label->setScale(scale);
            label->setColor(spec.labelColor);
            label->setPosition(labelX, y_);
            label->setName("label");
            line->addChild(label);
        }
    }
    AdvLabel* amount = nullptr;
    if (spec.hasAmount)
        amount = AdvLabel::create(getBitmapFontName(language, false), "", engine::TextHAlignment::RIGHT);
    if (amount) {
        amount->setFontSize(fontSize);
        amount->enableWrap(false);
        amount->setString(formatNumber(spec.amount, false));
        nrp::fitWidth(amount, column);
        amount->setAnchorPoint(engine::Vec2(1, 0.5f));
        // Anchored at the right edge, so amounts of different lengths line up there.
        amount->setPosition(width_ - margin, y_ + raise);
        amount->setScale(scale);
        amount->setColor(nrp::amountColor(spec.amount));
        amount->setName("money");
        line->addChild(amount);
        if (spec.breakdownButtons) suppliesAmount_ = amount;
    }
    // The tips row moves the cursor here and again in the common step below, so it takes twice the
    // usual room.
    if (spec.tipsRow) y_ -= step * spec.spacing;
    if (spec.totalStyle && amount) {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(nrp::kMoneyIconFrame);
        icon->setScale(nrp::kTotalScale);
        icon->setName("icon");
        // Counts back from the right edge of the amount, past its enlarged width and one icon
        // width: an edge at 380, an amount of 50 and an icon of 20 give 380 - 20 - 60 = 300. The
        // amount must therefore have its text and position already.
        icon->setPosition(
            amount->getPositionX() - icon->getContentSize().width - nrp::kTotalScale * amount->getContentSize().width,
            amount->getPositionY() - 0.06f * amount->getContentSize().height);
        line->addChild(icon);
        totalIcon_ = icon;
        totalAmount_ = amount;
    }
    y_ -= step * spec.spacing;
    addPaperBelow(spec.paperFrame);
    return line;
}

// Puts both buttons in the same place, with one shown at a time. Their callbacks hold this
// object's pointer, so it has to outlive them.
void NightReceiptPaper::addBreakdownButtons(engine::Node* line, float step, float margin) {
    auto makeButton = [&](const char* frame, const char* name) {
        AdvButton* button = AdvButton::create(frame, frame, frame);
        // A button taller than the line would reach into the breakdown's first line.
        const float tallest = nrp::kButtonLineSteps * step;
        // Only ever shrinks: with a step of 20 the limit is 24, so a button 48 high gets a scale
        // of 0.5 and one 20 high is left alone.
        if (button->getContentSize().height > tallest) button->setBaseScale(tallest / button->getContentSize().height);
        const engine::Size size = button->getBoundingBox().size;
        button->setPosition(engine::Vec2(size.width / 2 + margin, y_ - 0.2f * size.height));
        button->setName(name);
        line->addChild(button, 2);
        return button;
    };
    plusButton_ = makeButton(nrp::kPlusFrame, "suppliesPlus");
    plusButton_->setClickCallback([this](engine::Ref*, TouchType type) { onExpandTouched(type); });
    minusButton_ = makeButton(nrp::kMinusFrame, "suppliesMinus");
    minusButton_->setClickCallback([this](engine::Ref*, TouchType type) { onCollapseTouched(type); });
    minusButton_->setVisible(false);
}

void NightReceiptPaper::addPaperBelow(const std::string& frame) {
    // More paper below while the lines run past it.
    const float overlap = nrp::kPaperOverlapPixels * engine::Director::getInstance()->getContentScaleFactor();
    // With an overlap of 3, pieces 50 high and a cursor at -290, a paper of 200 grows to 247 and
    // then 294, so two pieces are added.
    while (-y_ > root_->getContentSize().height) {
        engine::Sprite* piece = engine::Sprite::createWithSpriteFrameName(frame);
        const float pieceHeight = piece->getContentSize().height;
        // Such a piece would add no height and the loop would never end.
        if (pieceHeight <= overlap) break;
        const engine::Size size = root_->getContentSize();
        piece->setAnchorPoint(engine::Vec2(0, 1));
        piece->setPosition(0, overlap - size.height);
        root_->addChild(piece, 0);
        root_->setContentSize(engine::Size(size.width, size.height + pieceHeight - overlap));
        paperPieces_.push_back(piece);
    }
}

// ---- the breakdown opening and closing --------------------------------------------------------------------

void NightReceiptPaper::updateLineVisibility() {
    // Called while folding, during a slide and at its end. It works from current positions alone,
    // so it can be repeated at any moment of the slide.
    if (!bottom_ || !foot_) return;
    // Paper below the top of the torn bottom would show under it: hidden.
    const float cover = bottom_->getBoundingBox().getMaxY() + foot_->getPositionY();
    for (engine::Node* piece : paperPieces_) piece->setVisible(piece->getBoundingBox().getMaxY() >= cover);
    if (!separator_) return;
    const float separatorTop = nrp::worldCascadeBox(separator_).getMaxY();
    for (engine::Node* line : detailLines_) {
        const engine::Rect box = nrp::worldCascadeBox(line);
        line->setVisible(box.getMinY() >= box.size.height / 2 + separatorTop);
    }
}

// The supplies amount is hidden while the breakdown is open and returns in onCollapsed(). The
// minus button waits for the end of the slide.
void NightReceiptPaper::onExpandTouched(TouchType type) {
    if (type != TouchType::ENDED || !foot_) return;
    if (plusButton_) plusButton_->setVisible(false);
    if (suppliesAmount_) suppliesAmount_->setVisible(false);
    slideFoot(0, &NightReceiptPaper::onExpanded);
}

void NightReceiptPaper::onCollapseTouched(TouchType type) {
    if (type != TouchType::ENDED || !foot_) return;
    if (minusButton_) minusButton_->setVisible(false);
    // The same distance fold() used, so closing brings the foot back exactly to where it began.
    slideFoot(breakdownTop_ - breakdownBottom_, &NightReceiptPaper::onCollapsed);
}

void NightReceiptPaper::slideFoot(float y, void (NightReceiptPaper::*done)()) {
    // Drops a slide still under way together with its final callback, so an interrupted opening
    // can't show its button after a closing has begun. The reveal is untouched, as its actions run
    // on the foot's children.
    foot_->stopAllActions();
    foot_->runAction(engine::Sequence::create(engine::MoveTo::create(nrp::kSlideTime, engine::Vec2(0, y)),
                                              engine::CallFunc::create([this, done] { (this->*done)(); }), nullptr));
    // Lines and paper have no movement of their own, so they are shown or hidden step by step as
    // the foot passes them. The final callback updates them once more at the resting position.
    foot_->schedule([this](float) { updateLineVisibility(); }, nrp::kCoverInterval, nrp::kCoverRepeats, 0,
                    "receipt_cover");
}

void NightReceiptPaper::onExpanded() {
    if (minusButton_) minusButton_->setVisible(true);
    updateLineVisibility();
    // The open height is passed in because root_ keeps its folded content height after fold().
    fitView(expandedHeight_, root_ ? root_->getScale() : scale_);
}

void NightReceiptPaper::onCollapsed() {
    if (plusButton_) plusButton_->setVisible(true);
    if (suppliesAmount_) suppliesAmount_->setVisible(true);
    updateLineVisibility();
    fitView(collapsedHeight_, scale_);
}

// Sets the scroll range and the receipt's top edge for an unscaled height. At scale 0.5 with a
// margin of 60 and a view of 400, a height of 1000 gives a range of 560 and a position of 530. A
// height of 300 fits the view, so the range is 400 and the position 340.
void NightReceiptPaper::fitView(float height, float rootScale) {
    if (!view_ || !root_) return;
    const float viewHeight = view_->getContentSize().height;
    view_->setInnerContainerSize(
        engine::Size(scale_ * root_->getContentSize().width, std::max(viewHeight, (2 * topMargin_ + height) * scale_)));
    root_->setPositionY(std::max(viewHeight - topMargin_, rootScale * (topMargin_ + height)));
}
