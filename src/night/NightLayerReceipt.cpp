// The night's receipt: the day's accounts on a purple paper typed out line by line (a day ribbon, income and
// expense lines, the supplies with their breakdown by topping, the total and a remark), the Okay and Restart
// Day buttons, what the end of the reveal books, the confetti of a profitable day and the game-saved notice.
#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/base/SaturatingAdd.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/net/Analytics.h"
#include "night/NightLayer.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/DropDownPopupManager.h"
#include "ui/SmallNotificationPopup.h"

namespace night_receipt_detail {

constexpr const char* kTopFrame = "receipt_purple_top";
constexpr const char* kMiddleFrame = "receipt_purple_middle";
constexpr const char* kBottomFrame = "receipt_purple_bottom";
constexpr const char* kSeparatorFrame = "Daily_Results_Line";
constexpr const char* kRibbonFrame = "ui/ui_ribbon";
constexpr const char* kPlusFrame = "ui/supplies_plus";
constexpr const char* kMinusFrame = "ui/supplies_minus";
constexpr const char* kMoneyIconFrame = "ui/money_icon";
constexpr const char* kSavedLine = "notification_game_saved";
constexpr const char* kNotSavedLine = "notification_game_not_saved_desc";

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
// Topping ids with a breakdown line of their own; the dough is booked under id 30.
constexpr int32_t kLastToppingLineId = 29;
constexpr int32_t kDoughId = 30;
// Selling the pizzeria pays this much, shown on the receipt and added to its total.
constexpr int32_t kPizzeriaSale = 20000000;
// The reveal: when the first line shows, the pause before the remark, and the breakdown's slide.
constexpr float kRevealStart = 1.0f;
constexpr float kRemarkPause = 0.5f;
constexpr float kRevealStepUnit = 0.25f;
// Pause in seconds for any index the table has no entry for, already in seconds while the table's
// own entries are quarter seconds.
constexpr float kLateStep = 0.5f;
constexpr float kSlideTime = 0.1f;
// Ten updates 0.01 s apart span the 0.1 s of kSlideTime, so the lines are re-checked for about as
// long as the foot moves. Change the slide time and these two values together.
constexpr float kCoverInterval = 0.01f;
constexpr unsigned int kCoverRepeats = 9;  // ten updates in all
constexpr int32_t kTypingSounds = 3;
constexpr int32_t kConfettiChapters = 4;
constexpr int32_t kConfettiSides = 3;

// One fixed line of the receipt: `key` is what lineText looks up, `text` is the string handed to
// translation, and `context` is the note passed along with it.
struct LineText {
    const char* key;
    const char* text;
    const char* context;
};
// The keys must match the ones buildResultsTab passes to its `spec` helper. A key that is not here
// gives an empty label, and the line then shows only its amount.
const LineText kLineTexts[] = {
    {"revenue", "Revenue", "Line label the day’s total revenue (money received)"},
    {"tips", "Tips", "Line label the day’s total tips (money received as bonus)"},
    {"breakins", "Loss to theft", "Line label the day’s total money lost to the theif"},
    {"rent", "Rent", "Line label the day’s rent"},
    {"refunds", "Refunds", "Line label the day’s refunds"},
    {"supplies", "Supplies Used:", "Line label the supplies used during the day"},
    {"dough", "Dough", "Zuzuz dough"},
    {"total", "Total Profit:", "Line label for the day’s total profit (revenue minus expenses)"},
    {"infests", "Infestation fine", "Line label the day’s total money lost to the infestation fine"},
    {"invests", "Investments", "Line label the day's investments"},
    {"salary", "Employees", "Line label the day's hiring costs"},
    {"pizzeria_sold", "Pizzeria Sold", "Line label for the money player get from selling the pizzeria"},
};

// The order matters: the day number modulo the length of this list picks the tip, so inserting one
// shifts the tips of the later days.
const char* const kTips[] = {
    "The perfect topping amount for pizzas is 18!",
    "Asking a customer, “What?” will lower their patience!",
    "Make sure to spread out sauce and cheese evenly!",
    "Unless the customer asks for no sauce, always add sauce to the pizza!",
    "Make sure to spread out your toppings!",
    "For half and half pizzas put the topping only on one side of the pizza!",
    "Unless the customer asks for a specific slice amount, always cut a pizza into 6 slices!",
    "Put a cooked pizza back into the oven to make it well done!",
};
// Counted from the array, so a new tip also lengthens the period in which tips show, which is two
// rounds of the list: 8 tips cover the days up to 16.
constexpr int32_t kTipCount = int32_t(sizeof(kTips) / sizeof(kTips[0]));

// Reveal pauses in quarter seconds, by the number of revealed lines: the first row serves up to five lines,
// the next ones six to twelve. Entry i is the pause before line i; the entry after the last line is the pause
// before the total's amount.
const std::vector<std::vector<float>> kRevealRows = {
    {0, 3, 3, 3, 1, 2},
    {0, 3, 1, 2, 3, 1, 2},
    {0, 1, 2, 1, 2, 3, 1, 2},
    {0, 1, 2, 0.5f, 0.5f, 2, 3, 1, 2},
    {0, 1, 0.5f, 0.5f, 2, 2, 3, 0.5f, 0.5f, 2},
    {0, 1, 2, 0.5f, 0.5f, 2, 3, 1, 1, 0.5f, 0.5f},
    {0, 1, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 2, 3, 1, 2},
    {0, 1, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 2, 3, 0.5f, 0.5f, 2},
};
constexpr int32_t kFirstOwnRow = 5;  // the first row serves every count up to this one

// An unknown or empty key gives an empty string. The topping lines rely on this: they ask with an
// empty key and fill in the topping's name afterwards.
std::string lineText(const std::string& key) {
    for (const LineText& line : kLineTexts)
        if (key == line.key) return I18N::translate(line.text, line.context);
    return std::string();
}

// An expense entry as the receipt shows it; the most negative entry cannot flip sign.
int32_t negated(int32_t amount) {
    // Negating the lowest 32-bit value overflows, because its positive counterpart does not fit,
    // so that one input becomes the highest value instead. An entry of 250 becomes -250, and an
    // entry of -250 becomes 250.
    return amount == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -amount;
}

// Zero is neither gain nor loss and keeps the paper's plain text colour, so a day without refunds
// shows a dark 0 rather than a red one.
engine::Color3B amountColor(int32_t amount) { return amount > 0 ? kPositive : amount < 0 ? kNegative : kText; }

// A single-line label wider than `maxWidth` shrinks until it fits.
void fitWidth(AdvLabel* label, float maxWidth) {
    // With no room at all the label is left as it is, since a width of 0 would not limit it. The
    // text must already be set, because the width is measured here.
    if (maxWidth <= 0 || label->getContentSize().width <= maxWidth) return;
    label->setOverflow(engine::Label::Overflow::SHRINK);
    label->setDimensions(maxWidth, 0);
}

// The box of a node and everything under it, in world space.
engine::Rect worldCascadeBox(const engine::Node* node) {
    // A receipt line is a bare node of size zero, so its box comes wholly from its children. `any`
    // records whether a real box was found yet; joining the first child with the empty starting
    // box would stretch the result to the world's origin.
    engine::Rect box;
    bool any = false;
    const engine::Size size = node->getContentSize();
    if (size.width > 0 || size.height > 0) {
        box = node->getNodeToWorldTransform().applyRect(engine::Rect(engine::Vec2::ZERO, size));
        any = true;
    }
    // Visibility is not looked at, so a hidden line still gives its true box.
    // updateReceiptLineVisibility needs that to decide when such a line may show again.
    for (const engine::Node* child : node->getChildren()) {
        const engine::Rect childBox = worldCascadeBox(child);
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

// Plays one of the numbered typing sounds, picked at random each time a line appears. The longest
// name built here, such as "Audio/typereceipt1", takes 19 bytes with its terminator, so the buffer
// has room to spare.
void typingSound() {
    char name[32];
    std::snprintf(name, sizeof name, "Audio/typereceipt%d", 1 + randomInt(kTypingSounds));
    AudioManager::getInstance()->playEffect(name);
}

}  // namespace night_receipt_detail

// Sets up the receipt in a fixed order: the listeners first, because the reveal started by
// buildReceiptView ends in RECEIPT_DONE_EVENT, then the holding node, which the view is added to,
// and then the buttons. Both buttons stay hidden until onReceiptAnimationDone picks one.
void NightLayer::startReceipt() {
    const engine::Size visible = getContentSize();
    listen(RECEIPT_DONE_EVENT, [this](void*) { onReceiptAnimationDone(); });
    customListeners_.emplace_back(getEventDispatcher()->addCustomEventListener(
        "SHOW_GAME_SAVED_MESSAGE", [this](engine::EventCustom* event) { onGameSavedMessage(event); }));
    receiptNode = engine::Node::create();
    receiptNode->setName("receiptNode");
    addChild(receiptNode, 3);
    buildReceiptView();

    const float x = 0.975f * visible.width;
    // The panel is centred, so half of the leftover height lies below it and a quarter is the
    // middle of that strip. With a screen 768 high and a panel of 600, the strip is 84 high and
    // the button's centre sits at 42.
    const float y = (visible.height - panelSize) * 0.25f;
    okayButton = makeWideButton("ui/nextday_green_normal", "ui/nextday_green_pressed", I18N::translateNoComment("Okay"),
                                "okayButton");
    okayButton->setClickSound("Audio/Button Back");
    // The content size is the unscaled one, so half of it is multiplied by the button's scale to
    // bring the right edge to 97.5% of the screen's width.
    okayButton->setPosition(engine::Vec2(x - 0.5f * okayButton->getContentSize().width * nextDayScale, y));
    okayButton->setVisible(false);
    okayButton->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) onReceiptContinueTouched();
    });
    receiptNode->addChild(okayButton, 6);

    restartButton =
        makeWideButton("ui/result_normal", "ui/result_pressed",
                       I18N::translate("Restart Day", "Button label to restart the current day"), "restartButton");
    // Both buttons share one place, which works because only one of them is made visible at the
    // end of the reveal.
    restartButton->setPosition(okayButton->getPosition());
    restartButton->setVisible(false);
    restartButton->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) onRestartTouched();
    });
    receiptNode->addChild(restartButton, 6);
    addEventIcons();
}

// Builds a button stretched to 3.11 times the height of its normal picture: a picture 100 high
// gives a button 311 wide. The frame named by `normal` must be obtainable from the frame cache, as
// its height is read straight away.
AdvButton* NightLayer::makeWideButton(const std::string& normal, const std::string& pressed, const std::string& title,
                                      const std::string& name) {
    const engine::Color4B textColor(38, 18, 73, 255);
    AdvButton* button = AdvButton::create(normal, pressed, "");
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(normal);
    const float height = frame->getOriginalSize().height;
    button->setScale9Enabled(true);
    // Lets the button keep the size given on the next line instead of taking its picture's own
    // size.
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(engine::Size(3.11f * height, height));
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setBaseScale(nextDayScale);
    button->setTitle(title, getFontName(getGameLanguageCode(false), true), 0.45f, textColor, textColor, 0.9f, 0.9f);
    button->setName(name);
    return button;
}

// Builds the view anew from the current receipt and may be called again: the old view is taken out
// first. It needs receiptNode in place, and it replaces the unscaled size and position that
// buildResultsTab gave the paper with ones that include receiptScale.
void NightLayer::buildReceiptView() {
    if (receiptView) receiptView->removeFromParent();
    const engine::Size visible = getContentSize();
    receiptView = buildResultsTab(visible, nightDay, receipt);
    engine::Node* sprite = receiptView->getInnerContainer()->getChildByTag(RECEIPT_SPRITE_TAG);
    sprite->setScale(receiptScale);
    const engine::Size view = receiptView->getContentSize();
    const float width = sprite->getContentSize().width * receiptScale;
    // The height is the paper plus a margin above and below, but never less than the view. With a
    // margin of 120, a body of 980, a scale of 0.5 and a view of 600, the paper needs (240 + 980)
    // * 0.5 = 610, so the content is 610 high.
    receiptView->setInnerContainerSize(
        engine::Size(width, std::max((2 * receiptTopHeight + receiptBodyHeight) * receiptScale, view.height)));
    // The paper hangs down from its node's origin, so this sets its top edge. In the example above
    // that is max(600 - 120, (120 + 980) * 0.5) = 550, leaving 60 of the 610 free above it.
    sprite->setPosition(view.width / 2 - width / 2, std::max(view.height - receiptTopHeight,
                                                             (receiptTopHeight + receiptBodyHeight) * receiptScale));
    receiptView->setPosition(engine::Vec2(visible.width / 2 - view.width / 2, visible.height / 2 - view.height / 2));
    receiptNode->addChild(receiptView);
}

// Gives the pause in seconds before revealed line `index` of `nodeCount`; passing index ==
// nodeCount asks for the pause before the total's amount. For 6 lines the second row applies, and
// index 1 gives 0.25 * 3 = 0.75 s.
float NightLayer::getReceiptRevealStep(int32_t nodeCount, int32_t index) {
    namespace d = night_receipt_detail;
    const int32_t rows = int32_t(d::kRevealRows.size());
    // The eight rows reach up to 5 + 8 - 1 = 12 lines. That is also the longest receipt
    // buildResultsTab can make: six fixed entries and six conditional ones. A new kind of line
    // needs a new row, or the whole reveal falls back to the even pause.
    if (index < 0 || nodeCount > d::kFirstOwnRow + rows - 1) return d::kLateStep;
    const std::vector<float>& row = d::kRevealRows[size_t(std::max(0, nodeCount - d::kFirstOwnRow))];
    if (index >= int32_t(row.size())) return d::kLateStep;
    return d::kRevealStepUnit * row[size_t(index)];
}

// Builds the paper top to bottom with one cursor `y`, which starts at 0 and grows more negative.
// Everything is laid out with the breakdown open; the foot is then pushed up over it, the paper is
// put in a scroll view, and the timed reveal is started. A day number below 1 gives a short paper
// with a "No results" label.
engine::ui::ScrollView* NightLayer::buildResultsTab(const engine::Size& viewSize, int32_t dayNumber,
                                                    DayReceipt dayReceipt) {
    namespace d = night_receipt_detail;
    // These fields may still refer to the nodes of a view that was just removed. They are emptied
    // first because the empty receipt does not fill them again, and the other methods test them
    // for null.
    receiptPaperPieces.clear();
    receiptDetailLines.clear();
    suppliesPlusButton = suppliesMinusButton = nullptr;
    suppliesAmountLabel = receiptSeparator = receiptBottom = totalMoneyIcon = totalAmountLabel = nullptr;
    // Equal values make the fold height 0, so an empty receipt is not shifted or shortened further
    // down.
    breakdownTop = breakdownBottom = 0;

    receiptRoot = engine::Node::create();
    receiptRoot->setName("receiptRoot");
    receiptFoot = engine::Node::create();
    receiptFoot->setName("receiptFoot");
    // The foot carries all that slides: separator, total, remark and torn bottom. It lies over the
    // paper pieces (order 0) but under the text lines (order 2), so it cannot cover the
    // breakdown's text by itself; updateReceiptLineVisibility has to hide those lines.
    receiptRoot->addChild(receiptFoot, 1);
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName(d::kTopFrame);
    const engine::Size topSize = top->getContentSize();
    const float width = topSize.width;
    // Divided by the scale because the whole paper is scaled later, so the margin on screen stays
    // 0.3 of the top piece. For a top piece 200 high at scale 0.5, the margin is 120 here and 60
    // once scaled. A scale of zero or less counts as 1.
    receiptTopMargin = d::kTopMarginShare * topSize.height / (receiptScale > 0 ? receiptScale : 1.0f);
    top->setAnchorPoint(engine::Vec2(0, 1));
    top->setPosition(0, -receiptTopMargin);
    top->setName("receiptTop");
    receiptRoot->addChild(top);
    // The root's height doubles as the length of paper laid so far, and addReceiptLine compares
    // the cursor with it to add more. The cursor starts exactly at that lower edge: a margin of
    // 120 and a top piece of 200 give a height of 320 and y = -320.
    receiptRoot->setContentSize(engine::Size(width, topSize.height + receiptTopMargin));
    float y = -topSize.height - receiptTopMargin;
    const float step = d::kLineStepShare * width;

    // The nodes in the order they are typed out. Breakdown lines are not put in here, as their
    // visibility follows the foot's position instead of the clock.
    std::vector<engine::Node*> revealed;
    engine::Node* remark = nullptr;
    if (dayNumber < 1) {
        engine::Sprite* bottom = engine::Sprite::createWithSpriteFrameName(d::kBottomFrame);
        const engine::Size bottomSize = bottom->getContentSize();
        bottom->setAnchorPoint(engine::Vec2(0, 1));
        bottom->setPosition(0, y);
        bottom->setName("receiptBottom");
        receiptRoot->addChild(bottom);
        AdvLabel* empty = AdvLabel::create(getFontName(getGameLanguageCode(false), false),
                                           I18N::translate("No results", "Label for empty results tab"),
                                           engine::TextHAlignment::CENTER);
        if (empty) {
            empty->setFontSize(d::kTextShare * step);
            empty->setColor(d::kText);
            empty->setAnchorPoint(engine::Vec2(0.5f, 0));
            empty->setPosition(bottomSize.width / 2, bottomSize.height / 2 - 1);
            empty->setName("receiptEmptyLabel");
            bottom->addChild(empty);
        }
        receiptRoot->setContentSize(engine::Size(width, topSize.height + bottomSize.height));
    } else {
        // The day's ribbon across the top piece.
        const std::string dayText = formatLocalized(
            I18N::translate("DAY: %s1", "Label for the day of the month. %s1 is from 1-31"), std::to_string(dayNumber));
        AdvLabel* dayLabel =
            AdvLabel::create(getFontName(getGameLanguageCode(false), true), "", engine::TextHAlignment::CENTER);
        if (dayLabel) {
            dayLabel->setFontSize(d::kTextShare * step * d::kTotalScale);
            dayLabel->enableWrap(false);
            dayLabel->setString(dayText);
        }
        engine::SpriteFrame* ribbonFrame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(d::kRibbonFrame);
        const engine::Size frameSize = ribbonFrame->getOriginalSize();
        auto* ribbon = engine::ui::Scale9Sprite::createWithSpriteFrame(
            ribbonFrame, engine::Rect(0.4f * frameSize.width, 0.5f * frameSize.height, 0.2f * frameSize.width, 0));
        const float labelWidth = dayLabel ? dayLabel->getContentSize().width : 0.0f;
        // At least half the paper, wide enough for the label plus one ribbon picture, and never
        // wider than the paper. On paper 400 wide with a picture of 100, a label of 80 gives 200,
        // and a label of 350 would need 450 and gets 400.
        const float ribbonWidth = std::min(width, std::max(width / 2, labelWidth + frameSize.width));
        ribbon->setContentSize(engine::Size(ribbonWidth, frameSize.height));
        ribbon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        ribbon->setPosition(width / 2, -topSize.height / 2 - receiptTopMargin);
        ribbon->setName("receiptRibbon");
        receiptRoot->addChild(ribbon, 2);
        if (dayLabel) {
            dayLabel->setColor(engine::Color3B::WHITE);
            // Takes effect only when the ribbon was held to the paper's width; otherwise it is
            // already wide enough. In the second case above, the label of 350 shrinks to 300.
            d::fitWidth(dayLabel, ribbonWidth - frameSize.width);
            dayLabel->enableShadow(d::kRibbonShadow, engine::Size(0, -0.05f * dayLabel->getContentSize().height));
            dayLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            dayLabel->setPosition(ribbonWidth / 2, 0.6f * frameSize.height);
            dayLabel->setName("dayLabel");
            ribbon->addChild(dayLabel);
        }

        // Prepares a line with the shared settings. It passes the address of `y`, so each
        // addReceiptLine call moves this method's cursor and the order of the `add` calls is the
        // order on the paper.
        auto spec = [&](const std::string& key, int32_t amount) {
            ReceiptLineSpec line;
            line.parent = receiptRoot;
            line.y = &y;
            line.label = d::lineText(key);
            line.labelColor = d::kText;
            line.hasAmount = true;
            line.amount = amount;
            return line;
        };
        auto add = [&](const std::string& key, const ReceiptLineSpec& line) {
            engine::Node* node = addReceiptLine(line);
            node->setName("receipt_" + key);
            return node;
        };

        // The sum is held at the limits of the number type, so two huge incomes cannot wrap round
        // into a loss.
        revealed.push_back(
            add("revenue", spec("revenue", engine::saturatingAdd(dayReceipt.revenue, dayReceipt.otherIncome))));
        ReceiptLineSpec tips = spec("tips", dayReceipt.tips);
        tips.tipsRow = true;
        revealed.push_back(add("tips", tips));
        // Losses are stored as positive amounts and shown negated. A line without a loss is left
        // out, which shortens the reveal and selects another row of pauses.
        if (dayReceipt.theftLoss > 0)
            revealed.push_back(add("breakins", spec("breakins", d::negated(dayReceipt.theftLoss))));
        if (dayReceipt.infestationFine > 0)
            revealed.push_back(add("infests", spec("infests", d::negated(dayReceipt.infestationFine))));
        // Investments and salaries are tested for non-zero rather than above zero, so a negative
        // entry is shown too: -500 appears as a green 500.
        if (dayReceipt.investments != 0)
            revealed.push_back(add("invests", spec("invests", d::negated(dayReceipt.investments))));
        if (dayReceipt.salaries != 0)
            revealed.push_back(add("salary", spec("salary", d::negated(dayReceipt.salaries))));
        const bool sold = PlayerProfile::getInstance()->isPizzeriaSold();
        if (sold) revealed.push_back(add("pizzeria_sold", spec("pizzeria_sold", d::kPizzeriaSale)));
        if (dayReceipt.rent > 0) revealed.push_back(add("rent", spec("rent", d::negated(dayReceipt.rent))));
        // Refunds always have a line, even at 0. The wider spacing of 1.75 steps sets the supplies
        // apart from the lines above.
        ReceiptLineSpec refunds = spec("refunds", d::negated(dayReceipt.refunds));
        refunds.spacing = 1.75f;
        revealed.push_back(add("refunds", refunds));
        ReceiptLineSpec supplies = spec("supplies", d::negated(dayReceipt.getSuppliesTotal()));
        supplies.labelColor = d::kSuppliesLabel;
        supplies.breakdownButtons = true;
        revealed.push_back(add("supplies", supplies));
        // Taken after the supplies line has moved the cursor, so it marks where the breakdown
        // starts. Its distance to breakdownBottom is how far the foot slides.
        breakdownTop = y;

        // The breakdown: the dough, then every topping with a cost, by id.
        const auto dough = dayReceipt.supplyCosts.find(d::kDoughId);
        // The dough always gets a line, with 0 when nothing was booked, so the breakdown is never
        // empty when it is opened.
        receiptDetailLines.push_back(
            add("dough", spec("dough", dough == dayReceipt.supplyCosts.end() ? 0 : d::negated(dough->second))));
        GameManager* manager = GameManager::getInstance();
        for (const auto& [id, cost] : dayReceipt.supplyCosts) {
            // This also skips the dough, whose id 30 is above the limit and which already has its
            // line.
            if (id < 0 || id > d::kLastToppingLineId || cost <= 0) continue;
            ReceiptLineSpec topping = spec("", d::negated(cost));
            topping.label = manager->getToppingName(id, false, true, false);
            receiptDetailLines.push_back(add("topping_" + std::to_string(id), topping));
        }
        breakdownBottom = y;
        y -= step;

        // The foot: separator, total, remark and the torn bottom.
        engine::Sprite* separator = engine::Sprite::createWithSpriteFrameName(d::kSeparatorFrame);
        separator->setPosition(width / 2, y);
        separator->setName("receiptSeparator");
        receiptFoot->addChild(separator);
        receiptSeparator = separator;
        revealed.push_back(separator);
        y -= 1.25f * step;

        // The sale is not part of the receipt's own total, so it is added here, held at the number
        // type's limits.
        ReceiptLineSpec total = spec("total", engine::saturatingAdd(receipt.getTotal(), sold ? d::kPizzeriaSale : 0));
        total.totalStyle = true;
        engine::Node* totalLine = add("total", total);
        // The total is first built under the root, because addReceiptLine takes width and paper
        // length from its parent and the foot has no size. It then moves to the foot, whose
        // coordinates match the root's while the foot is at the origin. The extra reference keeps
        // the line alive between leaving one parent and joining the other.
        engine::RefPtr<engine::Node> keep(totalLine);
        totalLine->removeFromParent();
        receiptFoot->addChild(totalLine, 2);
        // The amount and its icon are held back separately, so the words "Total Profit:" appear
        // first and the sum follows after one more pause.
        if (totalAmountLabel) totalAmountLabel->setVisible(false);
        if (totalMoneyIcon) totalMoneyIcon->setVisible(false);
        revealed.push_back(totalLine);
        y -= 1.2f * step;

        // A sold pizzeria has its own remark in place of a tip. Otherwise tips show up to day 16,
        // and after that the text stays empty and no label is made.
        std::string remarkText;
        if (sold) {
            remarkText = "* " + I18N::translate("You earned a lot, but was selling really the right thing to do?",
                                                "Description on night menu receipt when player chooses to sell the "
                                                "pizzeria to Zuvoruve");
        } else if (const int32_t day = manager->getDay(); day <= 2 * d::kTipCount) {
            // Day 1 takes entry 1, day 8 takes entry 0 and day 9 takes entry 1 again. Adding the
            // count and taking the remainder twice keeps a negative day inside the list: -3 gives
            // 5.
            remarkText = "* " + I18N::translate(d::kTips[((day % d::kTipCount) + d::kTipCount) % d::kTipCount], "Tip");
        }
        if (!remarkText.empty()) {
            AdvLabel* label = AdvLabel::create(getFontName(getGameLanguageCode(false), false), "");
            if (label) {
                label->enableWrap(true);
                label->setMaxLineWidth(d::kRemarkWidthShare * width);
                label->setFontSize(d::kRemarkFontShare * label->getFontSize());
                label->setString(remarkText);
                label->setColor(d::kTip);
                // Anchored at its lower left corner, so a remark that wraps onto more rows grows
                // upwards from `y`.
                label->setAnchorPoint(engine::Vec2(0, 0));
                label->setPosition(d::kSideMarginShare * width, y);
                label->setVisible(false);
                label->setName("receiptRemark");
                receiptFoot->addChild(label, 3);
                remark = label;
            }
        }

        engine::Sprite* bottom = engine::Sprite::createWithSpriteFrameName(d::kBottomFrame);
        const float bottomHeight = bottom->getContentSize().height;
        const float rootHeight = receiptRoot->getContentSize().height;
        bottom->setAnchorPoint(engine::Vec2(0, 1));
        // The torn bottom starts a little above the paper's lower edge. With 900 of paper and a
        // bottom piece 100 high, its top is at 20 - 900 + 1 = -879 and its lower edge at -979.
        bottom->setPosition(0, d::kBottomOverlapShare * bottomHeight - rootHeight + 1);
        bottom->setName("receiptBottom");
        receiptFoot->addChild(bottom);
        receiptBottom = bottom;
        // The same example gives 80 + 900 - 1 = 979, which matches that lower edge, and then a
        // margin of free room is added beneath it.
        receiptRoot->setContentSize(
            engine::Size(width, (1 - d::kBottomOverlapShare) * bottomHeight + rootHeight - 1 + receiptTopMargin));
    }
    // Must be read before the fold is taken off below; onSuppliesExpanded sizes the scroll content
    // from it.
    receiptExpandedHeight = receiptRoot->getContentSize().height;

    // Closed at first: the foot covers the breakdown.
    const float fold = breakdownTop - breakdownBottom;
    // Moves the foot up by the height of the breakdown. With the breakdown from -400 to -520 the
    // fold is 120, and a paper 1100 high when open becomes 980.
    receiptFoot->setPosition(0, fold);
    // Must come after the foot has moved, since the check measures the breakdown lines against the
    // foot's present place.
    updateReceiptLineVisibility();
    receiptRoot->setContentSize(engine::Size(width, receiptExpandedHeight - fold));
    receiptCollapsedHeight = receiptRoot->getContentSize().height;
    // The night scene sizes and places the view from these two.
    receiptTopHeight = receiptTopMargin;
    receiptBodyHeight = receiptCollapsedHeight;

    auto* view = engine::ui::ScrollView::create();
    view->setName("receiptView");
    view->setContentSize(viewSize);
    view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    view->setScrollBarEnabled(false);
    view->setInertiaScrollEnabled(true);
    view->setInnerContainerSize(receiptRoot->getContentSize());
    // buildReceiptView finds the paper in the scroll view's content by this tag.
    receiptRoot->setTag(RECEIPT_SPRITE_TAG);
    receiptRoot->setPosition((viewSize.width - width) / 2,
                             std::max(viewSize.height, receiptRoot->getContentSize().height));
    view->getInnerContainer()->addChild(receiptRoot);

    // The reveal: every line was built visible; each is hidden now and typed out in turn.
    using namespace engine;
    // `t` adds up the pauses, and each node waits its full time from the same start instead of one
    // action starting the next. For 6 lines they show at 1.0, 1.75, 2.0, 2.5, 3.25 and 3.5 s, the
    // amount at 4.0 s and the remark at 4.5 s.
    float t = d::kRevealStart;
    const int32_t count = int32_t(revealed.size());
    for (int32_t i = 0; i < count; ++i) {
        t += getReceiptRevealStep(count, i);
        revealed[size_t(i)]->setVisible(false);
        revealed[size_t(i)]->runAction(Sequence::create(DelayTime::create(t), CallFunc::create(d::hapticTick),
                                                        Show::create(), CallFunc::create(d::typingSound), nullptr));
    }
    if (totalMoneyIcon && totalAmountLabel) {
        // Using the count as the index reads the entry after the last line, which every row from 6
        // to 12 lines has.
        t += getReceiptRevealStep(count, count);
        totalMoneyIcon->runAction(
            Sequence::create(DelayTime::create(t), Show::create(), CallFunc::create(d::typingSound), nullptr));
        // The amount's appearance ends the reveal: its last step sends the event that startReceipt
        // passes on to onReceiptAnimationDone. The remark comes half a second later, so the
        // buttons do not wait for it.
        totalAmountLabel->runAction(Sequence::create(
            DelayTime::create(t), CallFunc::create(d::hapticTick), Show::create(), CallFunc::create([] {
                Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(RECEIPT_DONE_EVENT);
            }),
            nullptr));
        t += d::kRemarkPause;
    }
    if (remark)
        remark->runAction(
            Sequence::create(DelayTime::create(t), Show::create(), CallFunc::create(d::typingSound), nullptr));
    return view;
}

// Lays one line at the cursor and moves the cursor down past it. Without a `y` the line sits at 0
// and the new position is dropped. It also adds paper to the parent when the cursor runs over the
// edge, so the parent must already have its width and height set.
engine::Node* NightLayer::addReceiptLine(ReceiptLineSpec spec) {
    namespace d = night_receipt_detail;
    engine::Node* parent = spec.parent ? spec.parent : receiptRoot;
    float fallbackY = 0;
    float& y = spec.y ? *spec.y : fallbackY;
    const std::string language = getGameLanguageCode(false);
    const float width = parent->getContentSize().width;
    const float margin = d::kSideMarginShare * width;
    const float column = d::kAmountColumnShare * width;
    const float scale = spec.totalStyle ? d::kTotalScale : 1.0f;
    const float step = d::kLineStepShare * width * scale;
    // Left without the total's factor, because single-line texts get it through setScale. A
    // wrapped label is not scaled and so takes its size from `step`, which already contains the
    // factor.
    const float fontSize = d::kTextShare * d::kLineStepShare * width;
    const float raise = getLanguageTextAdjustment(language) * step;

    // The line node stays at its parent's origin with no size, and its children hold positions in
    // the parent's coordinates. That is why the total can move from root to foot without being
    // placed again.
    engine::Node* line = engine::Node::create();
    parent->addChild(line, 2);

    float labelX = margin;
    if (spec.breakdownButtons) {
        auto makeButton = [&](const char* frame, const char* name) {
            AdvButton* button = AdvButton::create(frame, frame, frame);
            // A button taller than the line would reach into the breakdown's first line.
            const float tallest = d::kButtonLineSteps * step;
            // Only shrinks. A button 60 high on a line that allows 24 gets a scale of 0.4, while a
            // small one keeps its size.
            if (button->getContentSize().height > tallest)
                button->setBaseScale(tallest / button->getContentSize().height);
            // Read after the scale is set, so the position fits the button as drawn. Plus and
            // minus use the same formula and so take the same spot, with only one showing at a
            // time.
            const engine::Size size = button->getBoundingBox().size;
            button->setPosition(engine::Vec2(size.width / 2 + margin, y - 0.2f * size.height));
            button->setName(name);
            line->addChild(button, 2);
            return button;
        };
        suppliesPlusButton = makeButton(d::kPlusFrame, "suppliesPlus");
        suppliesPlusButton->setClickCallback(
            [this](engine::Ref* sender, TouchType type) { onSuppliesExpandTouched(sender, type); });
        suppliesMinusButton = makeButton(d::kMinusFrame, "suppliesMinus");
        suppliesMinusButton->setClickCallback(
            [this](engine::Ref* sender, TouchType type) { onSuppliesCollapseTouched(sender, type); });
        suppliesMinusButton->setVisible(false);
        // The label starts after the button, with a fifth of its width between them.
        labelX = 1.2f * suppliesPlusButton->getBoundingBox().size.width + margin;
    }
    // A number wins over the free text on the right. hasAmount is a flag of its own so that an
    // amount of 0 still gets printed.
    const bool amountShown = spec.hasAmount || !spec.rightText.empty();
    if (!spec.label.empty()) {
        AdvLabel* label = AdvLabel::create(getFontName(language, false), "");
        if (label) {
            // The room left of the amount column. On paper 400 wide, with a margin of 20 and a
            // column of 80, a plain label gets 400 - 20 - 20 - 100 = 260.
            const float maxWidth = width - labelX - margin - (amountShown ? column + margin : 0.0f);
            if (spec.wrappedLabel) {
                label->setFontSize(d::kTextShare * step);
                label->enableWrap(true);
                label->setDimensions(std::max(0.0f, maxWidth), 0);
                label->setString(spec.label);
                // A wrapped label hangs down from the cursor, while a single-line label is centred
                // on it.
                label->setAnchorPoint(engine::Vec2(0, 1));
            } else {
                label->setFontSize(fontSize);
                label->enableWrap(false);
                label->setString(spec.label);
                // The limit applies before scaling, so it is divided by the scale: the total's 260
                // becomes about 217, which drawn at 1.2 fills 260 again.
                d::fitWidth(label, maxWidth / scale);
                label->setAnchorPoint(engine::Vec2(0, 0.5f));
                label->setScale(scale);
            }
            label->setColor(spec.labelColor);
            label->setPosition(labelX, y);
            label->setName("label");
            line->addChild(label);
        }
    }
    AdvLabel* amount = nullptr;
    if (amountShown) {
        amount = AdvLabel::create(getBitmapFontName(language, false), "", engine::TextHAlignment::RIGHT);
        if (amount) {
            amount->setFontSize(fontSize);
            amount->enableWrap(false);
            amount->setString(spec.hasAmount ? formatNumber(spec.amount, false) : spec.rightText);
            d::fitWidth(amount, column);
            // Anchored on the right, so all amounts end at the same margin however many digits
            // they have.
            amount->setAnchorPoint(engine::Vec2(1, 0.5f));
            amount->setPosition(width - margin, y + raise);
            amount->setScale(scale);
            amount->setColor(spec.hasAmount ? d::amountColor(spec.amount) : d::kText);
            amount->setName("money");
            line->addChild(amount);
            // Kept so that opening the breakdown can hide the sum while its parts are listed.
            if (spec.breakdownButtons) suppliesAmountLabel = amount;
        }
    }
    // Comes on top of the usual advance below, so the tips line takes up twice its spacing and
    // leaves a gap after the income.
    if (spec.tipsRow) y -= step * spec.spacing;
    if (spec.totalStyle && amount) {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(d::kMoneyIconFrame);
        icon->setScale(d::kTotalScale);
        icon->setName("icon");
        // Leaves one unscaled icon width to the left of the amount. With the amount ending at 380,
        // 50 wide before scaling, and an icon of 20, the icon is placed at 380 - 20 - 60 = 300 and
        // the amount starts at 320.
        icon->setPosition(
            amount->getPositionX() - icon->getContentSize().width - d::kTotalScale * amount->getContentSize().width,
            amount->getPositionY() - 0.06f * amount->getContentSize().height);
        line->addChild(icon);
        totalMoneyIcon = icon;
        totalAmountLabel = amount;
    }
    y -= step * spec.spacing;

    // More paper below while the lines run past it.
    const float overlap = d::kPaperOverlapPixels * engine::Director::getInstance()->getContentScaleFactor();
    // The cursor is negative, so -y is the depth reached. With 320 of paper, a cursor at -350,
    // pieces 100 high and an overlap of 3, one piece goes in with its top at -317 and the paper
    // grows to 417.
    while (-y > parent->getContentSize().height) {
        engine::Sprite* piece = engine::Sprite::createWithSpriteFrameName(spec.paperFrame);
        const float pieceHeight = piece->getContentSize().height;
        // A piece no taller than the overlap would not lengthen the paper, and the loop would
        // never end.
        if (pieceHeight <= overlap) break;
        const engine::Size size = parent->getContentSize();
        piece->setAnchorPoint(engine::Vec2(0, 1));
        piece->setPosition(0, overlap - size.height);
        parent->addChild(piece, 0);
        parent->setContentSize(engine::Size(size.width, size.height + pieceHeight - overlap));
        receiptPaperPieces.push_back(piece);
    }
    return line;
}

// Hides what the foot has slid over and brings back what it has uncovered. It works from the
// present positions alone, so it can run at any moment of the slide. An empty receipt has no
// bottom piece and returns at once.
void NightLayer::updateReceiptLineVisibility() {
    namespace d = night_receipt_detail;
    if (!receiptBottom || !receiptFoot) return;
    // Paper below the top of the torn bottom would show under it: hidden.
    const float cover = receiptBottom->getBoundingBox().getMaxY() + receiptFoot->getPositionY();
    // Both sides are in the root's coordinates: the bottom piece's top plus the foot's offset.
    // With that top at -879 and the foot raised by 120 the limit is -759, so a piece starting at
    // -700 stays and one starting at -800 is hidden.
    for (engine::Node* piece : receiptPaperPieces) piece->setVisible(piece->getBoundingBox().getMaxY() >= cover);
    if (!receiptSeparator) return;
    const float separatorTop = d::worldCascadeBox(receiptSeparator).getMaxY();
    for (engine::Node* line : receiptDetailLines) {
        const engine::Rect box = d::worldCascadeBox(line);
        line->setVisible(box.getMinY() >= box.size.height / 2 + separatorTop);
    }
}

// Opens the breakdown. The plus button and the sum go at once, but the minus button comes only
// when the slide ends, so there is no button to tap while the foot is moving.
void NightLayer::onSuppliesExpandTouched(engine::Ref*, TouchType type) {
    namespace d = night_receipt_detail;
    if (type != TouchType::ENDED || !receiptFoot) return;
    if (suppliesPlusButton) suppliesPlusButton->setVisible(false);
    if (suppliesAmountLabel) suppliesAmountLabel->setVisible(false);
    // Drops a slide still under way, along with its closing callback, so that two movements cannot
    // pull the foot in different directions.
    receiptFoot->stopAllActions();
    // The origin is the foot's place in the open layout, in which everything was first positioned.
    receiptFoot->runAction(engine::Sequence::create(engine::MoveTo::create(d::kSlideTime, engine::Vec2(0, 0)),
                                                    engine::CallFunc::create([this] { onSuppliesExpanded(); }),
                                                    nullptr));
    // Reveals the breakdown lines one after another as the foot passes them. The call at the end
    // of the slide checks once more at the final position.
    receiptFoot->schedule([this](float) { updateReceiptLineVisibility(); }, d::kCoverInterval, d::kCoverRepeats, 0,
                          "receipt_cover");
}

// The reverse of opening: the foot returns to the fold height it was built with, and the plus
// button and the sum come back when the slide ends.
void NightLayer::onSuppliesCollapseTouched(engine::Ref*, TouchType type) {
    namespace d = night_receipt_detail;
    if (type != TouchType::ENDED || !receiptFoot) return;
    if (suppliesMinusButton) suppliesMinusButton->setVisible(false);
    receiptFoot->stopAllActions();
    receiptFoot->runAction(
        engine::Sequence::create(engine::MoveTo::create(d::kSlideTime, engine::Vec2(0, breakdownTop - breakdownBottom)),
                                 engine::CallFunc::create([this] { onSuppliesCollapsed(); }), nullptr));
    receiptFoot->schedule([this](float) { updateReceiptLineVisibility(); }, d::kCoverInterval, d::kCoverRepeats, 0,
                          "receipt_cover");
}

void NightLayer::onSuppliesExpanded() {
    if (suppliesMinusButton) suppliesMinusButton->setVisible(true);
    updateReceiptLineVisibility();
    if (!receiptView || !receiptRoot) return;
    const float viewHeight = receiptView->getContentSize().height;
    // The scroll content grows to the open paper only now, after the slide. With a margin of 120,
    // an open height of 1100, a scale of 0.5 and a view of 600, it becomes (240 + 1100) * 0.5 =
    // 670.
    receiptView->setInnerContainerSize(
        engine::Size(receiptScale * receiptRoot->getContentSize().width,
                     std::max(viewHeight, (2 * receiptTopMargin + receiptExpandedHeight) * receiptScale)));
    // The content has grown, so the paper's top edge must move with it: 0.5 * (120 + 1100) = 610
    // in the same example, again 60 below the upper end.
    receiptRoot->setPositionY(
        std::max(viewHeight - receiptTopMargin, receiptRoot->getScale() * (receiptTopMargin + receiptExpandedHeight)));
}

void NightLayer::onSuppliesCollapsed() {
    if (suppliesPlusButton) suppliesPlusButton->setVisible(true);
    if (suppliesAmountLabel) suppliesAmountLabel->setVisible(true);
    updateReceiptLineVisibility();
    if (!receiptView || !receiptRoot) return;
    const float viewHeight = receiptView->getContentSize().height;
    // Uses the same sums as buildReceiptView, so closing the breakdown restores the size and
    // position the receipt had at first.
    receiptView->setInnerContainerSize(
        engine::Size(receiptScale * receiptRoot->getContentSize().width,
                     std::max(viewHeight, (2 * receiptTopMargin + receiptCollapsedHeight) * receiptScale)));
    receiptRoot->setPositionY(
        std::max(viewHeight - receiptTopMargin, (receiptTopMargin + receiptCollapsedHeight) * receiptScale));
}

// Only the nights listed have a point. -1 means there is none, and the caller logs only values
// from 0 up.
int32_t NightLayer::receiptDoneFunnelPoint(int32_t night) {
    switch (night) {
    case 1: return 22;
    case 2: return 47;
    case 3: return 53;
    case 4: return 57;
    case 7: return 65;
    default: return -1;
    }
}

// Books the results of the day once the total is on the paper, then offers the way on. The order
// counts: the statistics and the played time are updated before the achievements are checked
// again, and receiptDone is set before the saved notice, which tests it.
void NightLayer::onReceiptAnimationDone() {
    // Each reveal sends the event, so a view built again would bring it here a second time. The
    // flag keeps the statistics from being counted twice.
    if (receiptDone) return;
    DropDownPopupManager::getInstance()->setPaused(false);
    AchievementSystem* achievements = AchievementSystem::getInstance();
    // One point for each full 100 of income: 1234 adds 12 and anything below 100 adds 0. A
    // negative sum counts as 0, so the statistic never goes down.
    achievements->addStat(std::max(0, receipt.revenue + receipt.otherIncome) / 100, true, "total_revenue");
    if (receipt.refunds == 0) achievements->addStat(1, true, "no_refund");
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (nightDay == 8 && profile->getFunds() >= 10000) achievements->setStat(1, true, "balance_for_8_days");
    // stand-in: the upgrades work counts the days without a switched-on topping buddy ("no_auto_buddy_days").
    GameManager::getInstance()->updatePlayedTime(true);
    achievements->recheckAll();
    const bool sold = profile->isPizzeriaSold();
    // After a sale the player can only restart the day; in all other cases only Okay is offered.
    restartButton->setVisible(sold);
    okayButton->setVisible(!sold);
    if (const int32_t point = receiptDoneFunnelPoint(nightDay); point >= 0)
        Analytics::getInstance()->logFunnelPoint(point);
    // Looks at the day's own total without the sale price, so selling the pizzeria does not turn a
    // losing day into a celebrated one.
    if (receipt.getTotal() > 0) scheduleOnce([this](float) { playReceiptConfetti(); }, 0.5f, "receipt_confetti");
    receiptDone = true;
    showGameSavedNotice();
}

void NightLayer::playReceiptConfetti() {
    namespace d = night_receipt_detail;
    const engine::Size visible = getContentSize();
    // Chapters past the last confetti set reuse it: chapter 6 loads "ReceiptConfettiSide4-1.plist"
    // to "ReceiptConfettiSide4-3.plist".
    const int32_t chapter = std::clamp(GameManager::getInstance()->getCurrentChapter(), 1, d::kConfettiChapters);
    for (int32_t side = 1; side <= d::kConfettiSides; ++side) {
        char file[64];
        std::snprintf(file, sizeof file, "ReceiptConfettiSide%d-%d.plist", chapter, side);
        // Each effect is made twice, at 85% and at 15% of the width, giving up to six emitters. A
        // file that cannot be loaded is passed over and the rest still play.
        for (int copy = 0; copy < 2; ++copy) {
            engine::ParticleSystemQuad* confetti = engine::ParticleSystemQuad::create(file);
            if (!confetti) continue;
            confetti->setName("confetti");
            confetti->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            confetti->setPosition(copy == 0 ? 0.85f * visible.width : 0.15f * visible.width, 0);
            confetti->setScale(visible.height / 768.0f);
            // The left copy is mirrored. This must follow setScale, which would overwrite the
            // negative horizontal scale.
            if (copy == 1) confetti->setScaleX(-confetti->getScaleX());
            receiptNode->addChild(confetti);
        }
    }
    AudioManager::getInstance()->playEffect("Audio/fanfare banner");
}

void NightLayer::addEventIcons() {
    // No event offers for a sold pizzeria or a player out of funds.
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile->isPizzeriaSold() || profile->getFunds() < 0) return;
    const GameManager* manager = GameManager::getInstance();
    const bool recurring = manager->isRecurringEventActive() && manager->getDay() >= 3;
    const bool summer = manager->isSummer23Active();
    // stand-in: the events work adds the icon buttons here ("ui/recurring_event_icon" under the top heads-up
    // button, "ui/summer_event_icon" above the results button, both into the receipt's node at z 6, the last
    // one made becoming `eventIcon`), with their countdowns and popups.
    if (recurring || summer)
        engine::logOnce("night-event-icons", "Night: the %s event's icon waits for the event buttons",
                        recurring ? "recurring" : "summer");
}

void NightLayer::onGameSavedMessage(engine::EventCustom* event) {
    if (!event) return;
    saveReported = true;
    // Only the presence of the user data matters: any non-null pointer means the save worked, and
    // what it points to is not read.
    saveSucceeded = event->getUserData() != nullptr;
    showGameSavedNotice();
}

void NightLayer::showGameSavedNotice() {
    namespace d = night_receipt_detail;
    // Once per night, at the later of the receipt's end and the save's answer.
    if (!receiptDone || !saveReported || savedNoticeShown) return;
    // Set before the popup is made, so the notice is tried just once, even if the popup cannot be
    // created.
    savedNoticeShown = true;
    const std::string text = CSVManager::getInstance()->getMiscLine(saveSucceeded ? d::kSavedLine : d::kNotSavedLine);
    if (SmallNotificationPopup* notice = SmallNotificationPopup::create(text, nullptr)) {
        notice->setName("gameSavedNotice");
        DropDownPopupManager::getInstance()->enqueue(notice);
    }
}
