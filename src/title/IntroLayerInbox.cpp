// The title's bell: the bubble that reminds the player of the nearest event in the server's inbox, the inbox
// it opens, and the pizza pass the title's link opens.
#include <algorithm>

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/ColorActions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShowWhenReady.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "events/EventNotificationView.h"
#include "events/ZuzuzPassLayer.h"
#include "game/events/EventReminder.h"
#include "game/net/ServerAPI.h"
#include "title/IntroLayer.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"
#include "ui/GotFundsInformer.h"
#include "ui/LabelMarkup.h"

namespace intro_inbox_detail {
constexpr const char* kBubbleFrame = "dialogue_bubble";
// The speech-bubble skin whose top edge is taller.
constexpr uint32_t kTallTopSkin = 12;
constexpr float kBubbleScale = 0.25f;
constexpr float kLeftInset = 0.117f, kRightInset = 0.07f, kBottomInset = 0.39f;
// The reminder is drawn above the start-up popups (z 1000) and their dim: it stays readable while they queue.
constexpr int kBubbleZ = 1001;
constexpr int kInboxZ = 100;
// The gap between the event reminder and what hangs above it, as a share of the screen's height.
constexpr float kReminderGap = 0.012f;
// The room between the reminder's words and the bubble's rim at either end, as a share of the text's size.
constexpr float kTextMargin = 0.35f;
constexpr float kFadeSeconds = 0.2f;
const engine::Color3B kTextColor(79, 23, 29);
}  // namespace intro_inbox_detail

void IntroLayer::pickEventReminder() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const std::optional<event_reminder::Choice> choice =
        event_reminder::pick(ServerAPI::getInstance()->getNotifications(), getServerTime(),
                             [profile](uint32_t id) { return profile->isNotificationSeen(int(id)); });
    // Nothing new: the last choice stays.
    if (!choice) return;
    reminder_ = choice->message;
    showEventReminder(reminder_, choice->running);
}

void IntroLayer::showEventReminder(const NotificationInfo& entry, bool running) {
    namespace d = intro_inbox_detail;
    engine::Node* news = nullptr;
    if (menuBox_)
        for (const auto& button : menuBox_->getSubButtons())
            if (button->getName() == "newsButton") news = button.get();
    if (!news) return;
    if (reminderBubble_) reminderBubble_->removeFromParent();
    reminderBubble_ = nullptr;
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(d::kBubbleFrame);
    if (!frame) return;
    const engine::Size size = frame->getOriginalSize();
    const float top =
        (PlayerProfile::getInstance()->getCurrentDialogueBox() == d::kTallTopSkin ? 0.325f : 0.17f) * size.height;
    const float bottom = d::kBottomInset * size.height;
    const float left = d::kLeftInset * size.width, right = d::kRightInset * size.width;
    engine::ui::Scale9Sprite* bubble = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        d::kBubbleFrame, engine::Rect(left, top, size.width - left - right, size.height - top - bottom));
    if (!bubble) return;
    bubble->setName("eventReminder");
    bubble->setScale(d::kBubbleScale);
    bubble->setFlippedX(true);
    const std::string text = event_reminder::bubbleText({entry, running}, getServerTime());
    // The server's words are shown as written: no icon or colour of the game's labels.
    AdvLabel* label = AdvLabel::create(getFontName(getGameLanguageCode(false), false), escapeLabelMarkup(text));
    if (label) {
        label->setName("reminderText");
        const float fontSize = std::max(1.0f, size.height - top - bottom);
        const float margin = d::kTextMargin * fontSize;
        label->setFontSize(fontSize);
        label->setColor(d::kTextColor);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(engine::Vec2(right + margin, bottom + (size.height - bottom) / 2));
        bubble->addChild(label);
        const float width = left + label->getContentSize().width + right + 2 * margin;
        bubble->setContentSize(engine::Size(width, size.height));
        bubble->setAnchorPoint(engine::Vec2(1 - left / width, 0));
    }
    addChild(bubble, d::kBubbleZ);
    reminderBubble_ = bubble;
    placeEventReminder();
}

void IntroLayer::placeEventReminder() {
    engine::Node* bubble = reminderBubble_.get();
    engine::Node* news = nullptr;
    if (menuBox_)
        for (const auto& button : menuBox_->getSubButtons())
            if (button->getName() == "newsButton") news = button.get();
    if (!bubble || !news) return;
    const engine::Size button = news->getContentSize();
    const engine::Vec2 world = news->convertToWorldSpace(engine::Vec2(0.5f * button.width, button.height / 3));
    bubble->setPosition(convertToNodeSpace(world));
    // The bell sits in the row of buttons along the top-right edge: the bubble hangs under that row, where no
    // button covers it, and moves in as far as it would stick out of the screen. A gift box's meters hang under
    // the same row: then the bubble goes under them. A small gap keeps it clear of both.
    const engine::Rect box = bubble->getBoundingBox();
    const engine::Vec2 low = convertToNodeSpace(origin_),
                       high = convertToNodeSpace(origin_ + engine::Vec2(visibleSize_.width, visibleSize_.height));
    float rowBottom = convertToNodeSpace(news->convertToWorldSpace(engine::Vec2::ZERO)).y;
    for (const engine::Node* child : getChildren()) {
        if (!dynamic_cast<const GotFundsInformer*>(child)) continue;
        for (const char* name : {"gemMeter", "moneyMeter"}) {
            const engine::Node* meter = child->getChildByName(name);
            if (!meter || !meter->isVisible()) continue;
            const engine::Rect hung = child->getNodeToWorldTransform().applyRect(meter->getBoundingBox());
            if (hung.getMaxX() > convertToWorldSpace(box.origin).x)
                rowBottom = std::min(rowBottom, convertToNodeSpace(engine::Vec2(0, hung.getMinY())).y);
        }
    }
    rowBottom -= intro_inbox_detail::kReminderGap * visibleSize_.height;
    const float dx = std::max(std::min(0.0f, high.x - safeAreaMargin_ - box.getMaxX()), low.x - box.getMinX());
    const float dy = std::max(std::min(0.0f, std::min(high.y, rowBottom) - box.getMaxY()), low.y - box.getMinY());
    bubble->setPosition(bubble->getPosition() + engine::Vec2(dx, dy));
}

void IntroLayer::onNewsButton() {
    namespace d = intro_inbox_detail;
    if (reminderBubble_) reminderBubble_->removeFromParent();
    reminderBubble_ = nullptr;
    if (reminder_.title.empty()) {
        FloatingTextLayer::show(
            I18N::translate("Nothing new to share yet. Please check again later!",
                            "Message shown when there is no new notifications on the title screen."));
        return;
    }
    // Its pictures decode on the side; it fades in once they are in.
    engine::addWhenReady(
        this, d::kInboxZ, [this] { return EventNotificationView::create(reminder_, false); }, d::kFadeSeconds);
    pickEventReminder();
}

void IntroLayer::openZuzuzPass() {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    // The pass's meters stand in the title's top-right corner.
    const engine::Vec2 gems(0.9f * screen.width, 0.95f * screen.height);
    const engine::Vec2 money(0.7f * screen.width, 0.95f * screen.height);
    if (engine::Scene* pass = ZuzuzPassLayer::createScene(gems, money))
        engine::Director::getInstance()->pushScene(pass);
}
