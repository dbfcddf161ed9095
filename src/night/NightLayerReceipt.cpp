// The night's receipt: the results view with its lines revealed one by one, the Okay and Restart Day
// buttons, what the end of the reveal books, and the confetti of a profitable day.
#include <algorithm>
#include <cstdio>

#include "core/AudioManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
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
#include "net/Analytics.h"
#include "night/NightLayer.h"
#include "ui/AdvButton.h"
#include "ui/DropDownPopupManager.h"

namespace night_receipt_detail {

constexpr const char* kTopFrame = "receipt_purple_top";
constexpr const char* kBodyFrame = "receipt_purple_body";
constexpr const char* kBottomFrame = "receipt_purple_bottom";
// One receipt line: its height, and the pause before the next one shows.
constexpr float kLineHeight = 34.0f;
constexpr float kLineDelay = 0.25f;
const engine::Color4B kCaption(38, 18, 73, 255);
const engine::Color4B kSuppliesCaption(198, 163, 215, 255);
const engine::Color4B kNegative(189, 40, 79, 255);
const engine::Color4B kZero(38, 18, 73, 255);
const engine::Color4B kPositive(84, 129, 74, 255);
constexpr int32_t kConfettiChapters = 4;
constexpr int32_t kConfettiSides = 3;

struct ReceiptLine {
    std::string caption;
    int32_t amount;
    engine::Color4B captionColor;
};

std::vector<ReceiptLine> linesOf(const DayReceipt& receipt) {
    auto text = [](const char* english) { return I18N::translate(english, "Line of the day's results receipt"); };
    std::vector<ReceiptLine> lines = {
        {text("Revenue"), receipt.revenue, kCaption},
        {text("Tips"), receipt.tips, kCaption},
        {text("Other income"), receipt.otherIncome, kCaption},
        {text("Supplies"), -receipt.getSuppliesTotal(), kSuppliesCaption},
    };
    auto cost = [&](const char* english, int32_t amount) {
        if (amount != 0) lines.push_back({text(english), -amount, kCaption});
    };
    cost("Salaries", receipt.salaries);
    cost("Refunds", receipt.refunds);
    cost("Investments", receipt.investments);
    cost("Theft", receipt.theftLoss);
    cost("Pest fine", receipt.infestationFine);
    lines.push_back({text("Rent"), -receipt.rent, kCaption});
    lines.push_back({text("Total"), receipt.getTotal(), kCaption});
    return lines;
}

engine::Color4B amountColor(int32_t amount) { return amount < 0 ? kNegative : amount == 0 ? kZero : kPositive; }

}  // namespace night_receipt_detail

void NightLayer::startReceipt() {
    const engine::Size visible = getContentSize();
    listen(RECEIPT_DONE_EVENT, [this](void*) { onReceiptAnimationDone(); });
    listen("SHOW_GAME_SAVED_MESSAGE", [this](void*) { showGameSavedNotice(); });
    receiptNode = engine::Node::create();
    receiptNode->setName("receiptNode");
    addChild(receiptNode, 3);
    buildReceiptView();

    const float x = 0.975f * visible.width;
    const float y = (visible.height - panelSize) * 0.25f;
    okayButton = makeWideButton("ui/nextday_green_normal", "ui/nextday_green_pressed", I18N::translateNoComment("Okay"),
                                "okayButton");
    okayButton->setClickSound("Audio/Button Back");
    okayButton->setPosition(engine::Vec2(x - 0.5f * okayButton->getContentSize().width * nextDayScale, y));
    okayButton->setVisible(false);
    okayButton->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) onReceiptContinueTouched();
    });
    receiptNode->addChild(okayButton, 6);

    restartButton =
        makeWideButton("ui/result_normal", "ui/result_pressed",
                       I18N::translate("Restart Day", "Button label to restart the current day"), "restartButton");
    restartButton->setPosition(okayButton->getPosition());
    restartButton->setVisible(false);
    restartButton->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) onRestartTouched();
    });
    receiptNode->addChild(restartButton, 6);
    addEventIcons();
}

AdvButton* NightLayer::makeWideButton(const std::string& normal, const std::string& pressed, const std::string& title,
                                      const std::string& name) {
    const engine::Color4B textColor(38, 18, 73, 255);
    AdvButton* button = AdvButton::create(normal, pressed, "");
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(normal);
    const float height = frame->getOriginalSize().height;
    button->setScale9Enabled(true);
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(engine::Size(3.11f * height, height));
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setBaseScale(nextDayScale);
    button->setTitle(title, getFontName(getGameLanguageCode(false), true), 0.45f, textColor, textColor, 0.9f, 0.9f);
    button->setName(name);
    return button;
}

void NightLayer::buildReceiptView() {
    if (receiptView) receiptView->removeFromParent();
    const engine::Size visible = getContentSize();
    receiptView = buildResultsTab(visible, nightDay, receipt);
    engine::Node* sprite = receiptView->getInnerContainer()->getChildByTag(RECEIPT_SPRITE_TAG);
    sprite->setScale(receiptScale);
    const engine::Size view = receiptView->getContentSize();
    const float width = sprite->getContentSize().width * receiptScale;
    receiptView->setInnerContainerSize(
        engine::Size(width, std::max((2 * receiptTopHeight + receiptBodyHeight) * receiptScale, view.height)));
    sprite->setPosition(view.width / 2 - width / 2, std::max(view.height - receiptTopHeight,
                                                             (receiptTopHeight + receiptBodyHeight) * receiptScale));
    receiptView->setPosition(engine::Vec2(visible.width / 2 - view.width / 2, visible.height / 2 - view.height / 2));
    receiptNode->addChild(receiptView);
}

engine::ui::ScrollView* NightLayer::buildResultsTab(const engine::Size& visibleSize, int32_t dayNumber,
                                                    DayReceipt dayReceipt) {
    namespace d = night_receipt_detail;
    const std::string language = getGameLanguageCode(false);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const engine::Size topSize = frames->getSpriteFrameForSprite(d::kTopFrame)->getOriginalSize();
    const std::vector<d::ReceiptLine> lines = d::linesOf(dayReceipt);
    // The title line, the receipt's lines, and a line's room above and below.
    receiptTopHeight = topSize.height;
    receiptBodyHeight = d::kLineHeight * float(lines.size() + 3);

    auto* view = engine::ui::ScrollView::create();
    view->setName("receiptView");
    view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    view->setBounceEnabled(true);
    view->setScrollBarEnabled(false);
    view->setContentSize(engine::Size(topSize.width * receiptScale, 0.86f * visibleSize.height));

    // The body, with the top piece above it and the bottom piece below; anchored at its top-left corner.
    auto* body = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kBodyFrame);
    body->setPreferredSize(engine::Size(topSize.width, receiptBodyHeight));
    body->setAnchorPoint(engine::Vec2(0, 1));
    body->setTag(RECEIPT_SPRITE_TAG);
    body->setName("receiptSprite");
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName(d::kTopFrame);
    top->setAnchorPoint(engine::Vec2(0, 0));
    top->setPosition(0, receiptBodyHeight);
    body->addChild(top);
    engine::Sprite* bottom = engine::Sprite::createWithSpriteFrameName(d::kBottomFrame);
    bottom->setAnchorPoint(engine::Vec2(0, 1));
    bottom->setPosition(0, 0);
    body->addChild(bottom);
    view->addChild(body);

    std::string title = I18N::translate("Day %d1 results", "Title of the day's results receipt");
    if (const size_t mark = title.find("%d1"); mark != std::string::npos)
        title.replace(mark, 3, std::to_string(dayNumber));
    engine::Label* heading = engine::Label::createWithTTF(title, getFontName(language, true), 0.8f * d::kLineHeight);
    heading->setTextColor(d::kCaption);
    heading->setPosition(topSize.width / 2, receiptBodyHeight - d::kLineHeight);
    body->addChild(heading);

    const float leftX = 0.1f * topSize.width, rightX = 0.9f * topSize.width;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float y = receiptBodyHeight - d::kLineHeight * float(i + 2.5f);
        engine::Node* row = engine::Node::create();
        row->setName("receiptLine" + std::to_string(i));
        row->setVisible(false);
        body->addChild(row);
        engine::Label* caption =
            engine::Label::createWithTTF(lines[i].caption, getFontName(language, false), 0.6f * d::kLineHeight);
        caption->setName("caption");
        caption->setTextColor(lines[i].captionColor);
        caption->setAnchorPoint(engine::Vec2(0, 0.5f));
        caption->setPosition(leftX, y);
        row->addChild(caption);
        engine::Label* amount = engine::Label::createWithTTF(formatNumber(lines[i].amount, false),
                                                             getFontName(language, false), 0.6f * d::kLineHeight);
        amount->setName("amount");
        amount->setTextColor(d::amountColor(lines[i].amount));
        amount->setAnchorPoint(engine::Vec2(1, 0.5f));
        amount->setPosition(rightX, y);
        row->addChild(amount);
        const bool last = i + 1 == lines.size();
        view->scheduleOnce(
            [row, last](float) {
                row->setVisible(true);
                AudioManager::getInstance()->playEffect("Audio/receipt line");
                if (last)
                    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(RECEIPT_DONE_EVENT);
            },
            d::kLineDelay * float(i + 1), "receipt_line_" + std::to_string(i));
    }
    return view;
}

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

void NightLayer::onReceiptAnimationDone() {
    if (receiptDone) return;
    DropDownPopupManager::getInstance()->setPaused(false);
    AchievementSystem* achievements = AchievementSystem::getInstance();
    achievements->addStat(std::max(0, receipt.revenue + receipt.otherIncome) / 100, true, "total_revenue");
    if (receipt.refunds == 0) achievements->addStat(1, true, "no_refund");
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (nightDay == 8 && profile->getFunds() >= 10000) achievements->setStat(1, true, "balance_for_8_days");
    // stand-in: the upgrades work counts the days without a switched-on topping buddy ("no_auto_buddy_days").
    GameManager::getInstance()->updatePlayedTime(true);
    achievements->recheckAll();
    const bool sold = profile->isPizzeriaSold();
    restartButton->setVisible(sold);
    okayButton->setVisible(!sold);
    if (const int32_t point = receiptDoneFunnelPoint(nightDay); point >= 0)
        Analytics::getInstance()->logFunnelPoint(point);
    if (receipt.getTotal() > 0) scheduleOnce([this](float) { playReceiptConfetti(); }, 0.5f, "receipt_confetti");
    receiptDone = true;
    showGameSavedNotice();
}

void NightLayer::playReceiptConfetti() {
    namespace d = night_receipt_detail;
    const engine::Size visible = getContentSize();
    const int32_t chapter = std::clamp(GameManager::getInstance()->getCurrentChapter(), 1, d::kConfettiChapters);
    for (int32_t side = 1; side <= d::kConfettiSides; ++side) {
        char file[64];
        std::snprintf(file, sizeof file, "ReceiptConfettiSide%d-%d.plist", chapter, side);
        for (int copy = 0; copy < 2; ++copy) {
            engine::ParticleSystemQuad* confetti = engine::ParticleSystemQuad::create(file);
            if (!confetti) continue;
            confetti->setName("confetti");
            confetti->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            confetti->setPosition(copy == 0 ? 0.85f * visible.width : 0.15f * visible.width, 0);
            confetti->setScale(visible.height / 768.0f);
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

void NightLayer::showGameSavedNotice() {
    // stand-in: the notices work shows the small game-saved notice.
}
