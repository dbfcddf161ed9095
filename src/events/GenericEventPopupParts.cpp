/*
 * Supplies the pieces that event popups are assembled from: labels and buttons, a scene wrapper,
 * the countdown line and the flight of a reward into the meters. The makers return null when the
 * engine fails to build a node, and take their actions as callbacks that run through onRelease().
 * playRewardFlight() sends funds and gems to the meters; for other kinds it asks flyingCopies()
 * how many icon copies to launch and flightSeconds() how long each one flies. No state is kept
 * here between calls: popup, icon and meters belong to the caller.
 */
#include "events/GenericEventPopupParts.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/NumberFormat.h"
#include "core/SystemInfoUtils.h"
#include "decor/RewardManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "events/EventInfoPopup.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/PopupView.h"

namespace generic_event_parts {

const engine::Color3B kDarkText(79, 23, 29);
const engine::Color3B kWarningText(165, 28, 62);  // a warning red deep enough for the cream window

namespace {
constexpr float kClaimAllWidth = 1.6f;
constexpr float kClaimAllHeight = 0.6f;
constexpr float kCaptionSize = 0.45f;
constexpr int kInfoZ = 1000;
// The flight's first control point: up to 3.27 radians round the start, 0.3 x (0.8 .. 1.2) of the way.
constexpr float kControlAngle = 3.27f;
constexpr float kControlReach = 0.3f;
}  // namespace

std::string fontName() { return getFontName(getGameLanguageCode(false), false); }

engine::Size frameSize(const std::string& name) {
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
    // An unknown name gives a zero size instead of failing, so a caller that divides by the result
    // has to test it first, as HalloweenPopup::buildMap() does with the width.
    return frame ? frame->getOriginalSize() : engine::Size();
}

AdvLabel* makeLabel(const std::string& text, float fontSize) {
    AdvLabel* label = AdvLabel::create(fontName(), "", engine::TextHAlignment::CENTER);
    if (!label) return nullptr;
    label->setFontSize(fontSize);
    label->setColor(kDarkText);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setString(text);
    return label;
}

engine::Scene* sceneWithPopup(PopupView* popup, engine::Node* background, const std::string& name) {
    engine::Scene* scene = engine::Scene::create();
    // Without a popup the scene is handed back empty, and the background is not added either.
    if (!scene || !popup) return scene;
    popup->shownAsScene = true;
    if (background) {
        background->setPosition(scene->getContentSize().width * 0.5f, scene->getContentSize().height * 0.5f);
        scene->addChild(background, 0);
    }
    popup->setName(name);
    scene->addChild(popup, 1);
    return scene;
}

void onRelease(AdvButton* button, const std::function<void()>& action) {
    if (!button) return;
    button->setClickCallback([action](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // Only the ENDED touch runs the action, so a press that is cancelled or still held does
        // nothing. The action is called unchecked, and an empty std::function would throw here,
        // which is why the two button makers wrap their callbacks in a test.
        if (type == engine::ui::Widget::TouchEventType::ENDED) action();
    });
}

GenericEventProgress::Grant rewardGrant() {
    return [](const std::string& kind, int32_t amount) {
        return RewardManager::getInstance()->grantReward(kind, amount, false);
    };
}

AdvButton* makeClaimAllButton(const engine::Size& window, const std::function<void()>& onClaim) {
    AdvButton* button =
        AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/nightmenu_board_grey_button_normal");
    if (!button) return nullptr;
    button->setName("claimAllButton");
    button->setScale9Enabled(true);
    const engine::Size frame = button->getContentSize();
    button->setContentSize(engine::Size(frame.width * kClaimAllWidth, frame.height * kClaimAllHeight));
    const engine::Color4B dark(kDarkText.r, kDarkText.g, kDarkText.b, 255);
    button->setTitle(I18N::translate("Claim All", "Button label to claim all the rewards for event."), fontName(),
                     kCaptionSize, dark, dark);
    button->setClickSound(PopupView::CLICK_SOUND, PopupView::CLICK_VOLUME);
    const engine::Size size = button->getContentSize();
    // Uses the stretched size, so it has to come after setContentSize(). A button 200 wide and 50
    // high is put 144 in from the window's right edge and 55 up from its foot.
    button->setPosition(engine::Vec2(window.width - 0.72f * size.width, 1.1f * size.height));
    onRelease(button, [onClaim] {
        if (onClaim) onClaim();
    });
    return button;
}

void setClaimAllBright(AdvButton* button, bool bright) {
    if (button) button->setBright(bright);
}

AdvButton* makeInfoButton(const std::function<void()>& onOpen) {
    AdvButton* button = AdvButton::create("GenericEvent/infobutton_normal", "GenericEvent/infobutton_normal_pressed",
                                          "GenericEvent/infobutton_normal");
    if (!button) return nullptr;
    button->setName("infoButton");
    button->setClickSound(PopupView::CLICK_SOUND, 1.0f);
    onRelease(button, [onOpen] {
        if (onOpen) onOpen();
    });
    return button;
}

void openInfoPage(PopupView* popup, bool matchWindow) {
    if (!popup || !popup->getWindow()) return;
    EventInfoPopup* info = EventInfoPopup::create(popup->getWindow()->getContentSize());
    if (!info) return;
    info->setName("eventInfoPopup");
    info->showGenericEventPage();
    if (matchWindow) info->matchWindow(popup->getWindow());
    popup->addChild(info, kInfoZ);
}

std::string countdownText(const GenericEventInfo& event) {
    const int64_t remaining = GenericEventProgress::remainingSeconds(event);
    // Zero still counts as inside the event and gives a countdown; only a negative value yields
    // the empty string.
    if (remaining < 0) return std::string();
    return I18N::translate("Event ends in:", "timer prefix description, followed by a timer") + " " +
           formatCountdown(remaining, true);
}

// A display amount of 3 flies 3 copies, 25 is cut to 10, and 0 or a negative amount flies none.
int flyingCopies(int32_t displayAmount) { return displayAmount < 1 ? 0 : std::min(displayAmount, kMostFlyingCopies); }

float flightSeconds(float startY, int index) {
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    const float sceneHeight = screen.height > 0.0f ? screen.height : 1.0f;
    // The lower the start, the longer the flight. On a screen 1000 high a start at 500 gives t =
    // (0.1 + 0.3) x 1.5 = 0.6, so copy 0 flies 1.8 seconds and each later copy 0.09 longer, copy 9
    // taking 2.61. The spread makes copies launched together arrive one after another.
    const float t = ((screen.height - startY) * 0.2f / sceneHeight + 0.3f) * 1.5f;
    return 3.0f * t + float(index) * 0.15f * t;
}

void playRewardFlight(PopupView* popup, engine::Node* icon, const std::string& kind, int32_t amount) {
    if (popup) playRewardFlight(popup->getCoinMeter(), popup->getMoneyMeter(), icon, kind, amount);
}

void playRewardFlight(CoinMeter* gems, MoneyMeter* money, engine::Node* icon, const std::string& kind, int32_t amount) {
    if (!icon || !icon->getParent()) return;
    const engine::Vec2 start = icon->getParent()->convertToWorldSpace(icon->getPosition());
    if (kind == "FUNDS") {
        // A missing meter drops the animation but the method still returns, so funds never fall
        // through to the flying copies.
        if (money) money->playGainAnimation(amount, start.x, start.y);
        return;
    }
    if (kind == "GEMS") {
        if (gems) gems->playGainAnimation(amount, start.x, start.y);
        return;
    }
    auto* sprite = dynamic_cast<engine::Sprite*>(icon);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const int copies = flyingCopies(RewardManager::getInstance()->getDisplayAmount(kind, amount, false));
    if (!sprite || !scene || copies == 0) return;
    AudioManager::getInstance()->playEffect(kFlightSound);
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 corner(screen.width, screen.height);
    const float distance = start.distance(corner);
    for (int i = 0; i < copies; ++i) {
        engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(sprite->getSpriteFrame());
        if (!copy) continue;
        copy->setName("flyingReward");
        copy->setScale(icon->getScale());
        copy->setPosition(start);
        // The copy hangs on the running scene, not on the popup, and its start is in world points;
        // the two agree as long as the scene itself is neither moved nor scaled.
        scene->addChild(copy, kInfoZ);
        const float angle = kControlAngle * float(randomInt(1000)) / 1000.0f;
        const float reach = kControlReach * (0.8f + float(randomInt(400)) / 1000.0f) * distance;
        // The fields run end, first control point, second control point. With the second one on
        // the corner itself, the copy swings out from the icon and then settles onto the corner.
        engine::BezierConfig curve{corner, start + engine::Vec2(std::cos(angle), std::sin(angle)) * reach, corner};
        copy->runAction(engine::Sequence::create(
            engine::EaseSineInOut::create(engine::BezierTo::create(flightSeconds(start.y, i), curve)),
            engine::CallFunc::create([] { AudioManager::getInstance()->playEffect(kFlightSound); }),
            engine::RemoveSelf::create()));
    }
}

}  // namespace generic_event_parts
