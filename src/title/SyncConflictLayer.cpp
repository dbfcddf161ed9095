/*
 * Asks the player to pick the local or the cloud save and reports the answer through a callback.
 * Building the popup reads the local figures from the profile and the cloud ones from the server's
 * summary, and makeChoice turns each pair into a button. Both buttons end in choose, which accepts
 * one answer, disables both sides, runs the callback and then closes the popup. How it closes
 * depends on whether it stands in a scene of its own, which side was picked and whether a callback
 * was given.
 */
#include "title/SyncConflictLayer.h"

#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/net/ServerAPI.h"
#include "game/settings/SettingsRules.h"
#include "ui/CaptionContrast.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/PopupParts.h"

namespace sync_conflict_detail {
// Multiplies the button's colours while it is held; white puts them back.
const engine::Color3B kPressedTint(178, 178, 178);
constexpr float kFadeSeconds = 0.5f;
}  // namespace sync_conflict_detail

SyncConflictLayer* SyncConflictLayer::create(const std::function<void(bool)>& callback) {
    return engine::createAndInit<SyncConflictLayer>(callback);
}

bool SyncConflictLayer::init(const std::function<void(bool)>& callback) {
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/frames/settings_frame");
    // The popup takes its size from the frame picture, and still opens at 560 by 420 when that
    // frame is not found.
    const engine::Size size = frame ? frame->getOriginalSize() : engine::Size(560, 420);
    if (!PopupView::init(PopupConfig{size, I18N::translate("Sync Conflict", "Title for Sync Conflict popup"), false,
                                     WINDOW_FRAME, RIBBON_FRAME}))
        return false;
    setName("syncConflict");
    callback_ = callback;
    // Lets the fade at the end of choose reach the window and its contents, not just this layer.
    setCascadeOpacityEnabled(true);
    buildContent();
    return true;
}

// Positions and font sizes are fractions of the window, so the layout follows whatever size init
// settled on.
void SyncConflictLayer::buildContent() {
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    const std::string font = popup_parts::regularFont();
    struct Line {
        std::string text;
        float y;
    };
    const Line lines[] = {
        {I18N::translate("Your local game is more cheesy\nthan the one saved in the Cloud.", "Sync Conflict message"),
         0.77f},
        {I18N::translate("Select one to continue!", "Sync Conflict message second line"), 0.615f}};
    for (const Line& line : lines) {
        AdvLabel* label = AdvLabel::create(font, line.text, engine::TextHAlignment::CENTER);
        if (!label) continue;
        label->setColor(CustomizedPopupLayer::TEXT_COLOR);
        label->setFontSize(0.065f * h);
        label->setDimensions(0.88f * w, 0);
        label->setPosition(engine::Vec2(0.5f * w, line.y * h));
        window->addChild(label, 1);
    }
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // The two centres lie 0.236 of the width either side of the middle. With buttons 0.419 wide
    // this leaves 0.053 between them and about 0.055 at each outer edge.
    localButton_ = makeChoice("local", I18N::translate("Local", "Sync conflict dialog, title for local data variant"),
                              settings_rules::dayText(int32_t(profile->getDay())),
                              settings_rules::fundsText(profile->getFunds()), 0.264f * w);
    // Empty when the summary gives no usable figures; each use below tests it before reading the
    // day or the funds.
    const auto cloud = settings_rules::cloudFigures(ServerAPI::getInstance()->getRemoteProfileSummary());
    const std::string unreadable =
        I18N::translate("The cloud copy could not be read.", "Sync conflict dialog, when the cloud copy is unknown");
    // Without figures the message takes the day's place and the funds line stays blank.
    cloudButton_ = makeChoice("cloud", I18N::translate("Cloud", "Sync conflict dialog, title for cloud data variant"),
                              cloud ? settings_rules::dayText(cloud->day) : unreadable,
                              cloud ? settings_rules::fundsText(cloud->funds) : "", 0.736f * w);
    // An unknown cloud copy cannot be chosen over the game on this computer.
    if (!cloud && cloudButton_) cloudButton_->setEnabled(false);
}

// Returns nullptr when the button cannot be made, so the callers keep a null side and must test
// for it.
AdvButton* SyncConflictLayer::makeChoice(const char* name, const std::string& title, const std::string& day,
                                         const std::string& funds, float x) {
    namespace d = sync_conflict_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    // Both measures come from the window's width, so the button keeps its shape if only the
    // window's height changes. It gets no caption of its own because three labels are laid over it
    // below.
    AdvButton* button =
        popup_parts::makeButton("ui/greenbutton_normal", "ui/greenbutton_pressed", engine::Size(0.419f * w, 0.346f * w),
                                "", popup_parts::darkCaption(), 0.3f, 0.9f, 0.3f);
    if (!button) return nullptr;
    button->setName(name);
    button->setCascadeOpacityEnabled(true);
    button->setPosition(engine::Vec2(x, 0.318f * h));
    const float bw = button->getContentSize().width, bh = button->getContentSize().height;
    // The words stand on the green button's face: in the popup's text colour where it reads there, else in the
    // nearest shade that does, as a caption of that button would be.
    const engine::Color4B ink =
        CaptionContrast::readableOn("ui/greenbutton_normal", engine::Color4B(CustomizedPopupLayer::TEXT_COLOR, 255));
    // Holds a reference, not a copy: the strings are this method's parameters and outlive the
    // loop.
    struct Text {
        const std::string& text;
        float y;
        const char* part;
    };
    for (const Text& text : {Text{title, 0.816f, "Title"}, Text{day, 0.5f, "Day"}, Text{funds, 0.34f, "Funds"}}) {
        AdvLabel* label = AdvLabel::create(popup_parts::regularFont(), text.text, engine::TextHAlignment::CENTER);
        if (!label) continue;
        // The names join side and part, such as "localTitle" or "cloudDay", so each of the six
        // labels can be found by its own name.
        label->setName(std::string(name) + text.part);
        label->setColor(engine::Color3B(ink.r, ink.g, ink.b));
        label->enableWrap(false);
        label->setDimensions(0.9f * bw, 0.3f * bh);
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        // Long translations or large sums get smaller instead of running over the button's edge,
        // as wrapping is off.
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setPosition(engine::Vec2(0.5f * bw, text.y * bh));
        button->addChild(label, 2);
    }
    // Worked out here and captured by value, because the name pointer need not outlive this call.
    const bool cloud = std::string(name) == "cloud";
    button->setClickCallback([this, button, cloud](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        using T = engine::ui::Widget::TouchEventType;
        if (type == T::BEGAN) button->setColor(d::kPressedTint);
        else if (type == T::CANCELED) button->setColor(engine::Color3B::WHITE);
        else if (type == T::ENDED) {
            // The tint is reset before choose, which may close the popup; the button is not
            // touched afterwards.
            button->setColor(engine::Color3B::WHITE);
            choose(cloud);
        }
    });
    window->addChild(button, 1);
    return button;
}

void SyncConflictLayer::choose(bool useCloud) {
    if (chosen_) return;
    AdvButton* pressed = useCloud ? cloudButton_.get() : localButton_.get();
    // Also covers direct calls, since choose is public: an unreadable cloud copy stays out of
    // reach, and chosen_ stays false so the local side can still be picked.
    if (!pressed || !pressed->isEnabled()) return;
    // Set before the callback runs, so a call to choose from inside it returns at the top.
    chosen_ = true;
    // One answer: both sides stop listening at the first press.
    if (localButton_) localButton_->setEnabled(false);
    if (cloudButton_) cloudButton_->setEnabled(false);
    // The member is emptied first, so the function can run once at most. The local copy stays set
    // after the call, and the closing step below uses it to tell whether anybody was there to
    // answer.
    auto callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback(useCloud);
    // Local leaves at once; Cloud leaves with the new game the answer loads, or at once without an answer.
    if (shownAsScene && (!useCloud || !callback)) {
        engine::Director::getInstance()->popScene();
        return;
    }
    // Reached when the popup was laid over another scene, or when Cloud was chosen with a callback
    // while standing in its own scene. It fades for half a second and then removes itself.
    runAction(engine::Sequence::create(engine::FadeOut::create(sync_conflict_detail::kFadeSeconds),
                                       engine::RemoveSelf::create(), nullptr));
}
