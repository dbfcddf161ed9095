/*
 * Shows a two-page popup in one window: a congratulation, then the rewards. init stores the claim
 * callback, sets up the popup's frame, loads the sheet and builds the first page; the okay button
 * hides that page and builds the second, whose button calls claim(). Both pages are put together
 * by the same three helpers, which place their nodes by fractions of the window's size, so the
 * window must exist before any of them is called. claim() runs the callback once and then closes
 * the popup.
 */
#include "story/PaloozaWinLayer.h"

#include <string>

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/SheetHolds.h"
#include "story/StoryPopupScene.h"

namespace palooza_win_detail {
constexpr const char* kSheet = "Popup Palooza Win Sprites";
const engine::Color3B kText(79, 23, 29);
// The reward text always names the cash as 200, whatever the counter grants.
constexpr const char* kCashShown = "200";

using story_popup_scene::frameSize;
}  // namespace palooza_win_detail

PaloozaWinLayer* PaloozaWinLayer::create(const std::function<void()>& onClaim) {
    return engine::createAndInit<PaloozaWinLayer>(onClaim);
}

engine::Scene* PaloozaWinLayer::createScene(engine::Node* background, const std::function<void()>& onClaim) {
    return story_popup_scene::wrap(create(onClaim), background);
}

// The sheet is given back just when init got as far as loading it. If PopupView::init fails, the
// flag is still false and the holder's count is left alone.
PaloozaWinLayer::~PaloozaWinLayer() {
    if (!sheetLoaded_) return;
    if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(palooza_win_detail::kSheet);
}

bool PaloozaWinLayer::init(const std::function<void()>& onClaim) {
    onClaim_ = onClaim;
    // The window takes the size of its frame picture, and this has to be known before
    // PopupView::init, which receives it in the config.
    const PopupConfig config{palooza_win_detail::frameSize("ui/frames/frame_palooza_win"),
                             I18N::translate("You Won!", "Title for palooza win info popup"), false, WINDOW_FRAME,
                             RIBBON_FRAME};
    if (!PopupView::init(config)) return false;
    setName("paloozaWin");
    // Must come before buildWinPage, whose picture is looked up by a frame name from this sheet.
    SheetHolds::getInstance()->load(palooza_win_detail::kSheet);
    sheetLoaded_ = true;
    buildWinPage();
    return true;
}

// x and y are fractions of the window and give the picture's position: 0.5 and 0.68 in a window of
// 600 by 400 mean (300, 272). The node is named after the frame without its sheet prefix. Returns
// null when the sprite cannot be made.
engine::Node* PaloozaWinLayer::addPicture(const char* frame, float x, float y) {
    engine::ui::Scale9Sprite* window = getWindow();
    engine::Sprite* picture =
        engine::Sprite::createWithSpriteFrameName(std::string(palooza_win_detail::kSheet) + "/" + frame);
    if (!picture) return nullptr;
    picture->setName(frame);
    picture->setPosition(x * window->getContentSize().width, y * window->getContentSize().height);
    window->addChild(picture);
    return picture;
}

// y is the height of the text's middle as a fraction of the window. The box is 0.3 of the height,
// so y = 0.4 covers 0.25 to 0.55, which stays above the button's centre at 0.175. In a window 500
// high the font starts at 30 and shrinks if the text is too long.
engine::Node* PaloozaWinLayer::addText(const std::string& text, float y) {
    engine::ui::Scale9Sprite* window = getWindow();
    const float W = window->getContentSize().width, H = window->getContentSize().height;
    AdvLabel* label =
        AdvLabel::create(getFontName(getGameLanguageCode(false), false), text, engine::TextHAlignment::CENTER);
    if (!label) return nullptr;
    label->setName("text");
    label->setColor(palooza_win_detail::kText);
    label->setFontSize(0.06f * H);
    label->setDimensions(0.84f * W, 0.3f * H);
    label->setOverflow(engine::Label::Overflow::SHRINK);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setPosition(0.5f * W, y * H);
    window->addChild(label);
    return label;
}

AdvButton* PaloozaWinLayer::addButton(const std::string& caption, const char* name) {
    engine::ui::Scale9Sprite* window = getWindow();
    AdvButton* button = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "");
    if (!button) return nullptr;
    const engine::Size frame = palooza_win_detail::frameSize("ui/greenbutton_normal");
    button->setScale9Enabled(true);
    // Size is taken from the normal picture: 100 by 50 becomes 200 by 40. Nine-slice scaling is
    // switched on first so that the picture can be stretched to these proportions.
    button->setContentSize(engine::Size(2.0f * frame.width, 0.8f * frame.height));
    // Both pages put their button at this same spot, so the first one has to be hidden before the
    // second appears.
    button->setPosition(engine::Vec2(0.5f * window->getContentSize().width, 0.175f * window->getContentSize().height));
    button->setClickSound("Audio/Button Back");
    const engine::Color4B colour(palooza_win_detail::kText, 255);
    button->setTitle(caption, getBitmapFontName(getGameLanguageCode(false), false), 0.5f, colour, colour);
    button->setName(name);
    window->addChild(button);
    return button;
}

void PaloozaWinLayer::buildWinPage() {
    engine::Node* picture = addPicture("palooza_win_illustration", 0.5f, 0.68f);
    engine::Node* text = addText(I18N::translate("Congratulations! Your pizzeria has won 1st place in this year\u2019s "
                                                 "ZuzuzPalooza!",
                                                 "Description when player has won the competition."),
                                 0.4f);
    AdvButton* okay = addButton(I18N::translate("Okay", "Button label to confirm palooza win information"), "okay");
    if (!okay) return;
    okay->setClickCallback([this, picture, text, okay](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        // The first page is hidden rather than removed. The button owns the callback that is
        // running now, so destroying it here would destroy the captures while they are still in
        // use. Picture or text may be null if it could not be made.
        for (engine::Node* node : {picture, text, static_cast<engine::Node*>(okay)})
            if (node) node->setVisible(false);
        buildRewardPage();
    });
}

void PaloozaWinLayer::buildRewardPage() {
    addPicture("palooza_win_flag", 0.5f, 0.68f);
    addPicture("palooza_win_cup", 0.4f, 0.6f);
    addPicture("palooza_win_cash", 0.6f, 0.58f);
    // The amount goes in through the %s1 placeholder, so a translation can put it where its
    // grammar needs it.
    addText(formatLocalized(I18N::translate("You have won the Palooza Cup, a Palooza Flag, and %s1 cash!",
                                            "Description when player has won the competition."),
                            palooza_win_detail::kCashShown),
            0.38f);
    if (AdvButton* claimButton =
            addButton(I18N::translate("Claim", "Button label to claim palooza win rewards."), "claim"))
        claimButton->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) claim();
        });
}

void PaloozaWinLayer::claim() {
    // The prize is granted once, however often the button is pressed while the popup fades.
    if (claimed_) return;
    claimed_ = true;
    // The callback runs while the popup still exists, before the closing starts. Closing goes
    // through the popup's own close button, so that whatever PopupView ties to that button runs as
    // for a real press.
    if (onClaim_) onClaim_();
    if (AdvButton* close = getCloseButton()) close->performClick();
}
