/*
 * Shows the pause menu over a picture of the game and runs what its buttons start. init stores the
 * options and buildMenu creates the expanding menu button, then hands it the sub-buttons that suit
 * the mode. The ways out divide into two groups: closing, the recipe book, the shop and the photo
 * go through leave(), which pops this scene once, while settings, the picture wall and the quit
 * question are added as children over the menu, which stays open. The flag open_, set in onEnter
 * and cleared by leave(), keeps late presses from acting on a menu that is already going.
 */
#include "core/RemoteConfig.h"
#include "game/days/DayRunState.h"
#include "game/days/DayScenes.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/events/SeasonStories.h"
#include "ui/PauseMenuLayer.h"

#include <algorithm>
#include <string>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/ScreenHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/ExpandMenuButton.h"
#include "ui/PhotoDelegate.h"
#include "ui/PopupParts.h"
#include "ui/PopupView.h"
#include "ui/PromptLayer.h"
#include "ui/SceneCapture.h"
#include "ui/TextFit.h"

namespace pausemenu_detail {

constexpr const char* kHudButton = "ui/hudbutton_top_normal";
constexpr const char* kHudButtonPressed = "ui/hudbutton_top_pressed";
constexpr const char* kMenuIcon = "ui/icon_menu";
constexpr const char* kSubButton = "ui/dropdown_purple_buttons";
constexpr const char* kSubButtonPressed = "ui/dropdown_purple_buttons_pressed";
constexpr const char* kBadgeFrame = "ui/notification_Icon";
constexpr const char* kQuitFrame = "ui/frames/settings_frame";
constexpr const char* kClickSound = "Audio/Button Forward";
constexpr float kClickVolume = 0.75f;
// A sub-button's caption: its text height, its gap from the button (past the notice badge) and its widest line,
// all in the button's heights.
constexpr float kCaptionSize = 0.42f;
// For a button 100 high the caption is 42 high, ends 45 left of the button and may be 400 wide.
constexpr float kCaptionGap = 0.45f;
constexpr float kCaptionWidth = 4.0f;
// The settings popup darkens the menu a little more than a popup's usual dimming.
constexpr uint8_t kSettingsDimOpacity = 178;
// The backdrop is at -1 and the settings at 10; the picture wall and the quit question use 100, so
// they lie above both the menu and the settings.
constexpr int kSettingsZ = 10;
constexpr int kOverMenuZ = 100;
constexpr float kQuitFadeSeconds = 0.3f;
// The garden's shop opens on its seeds: the night's shop-only entry from a caller (no receipt, nothing
// charged). The counter's shop opens on the counters' tab as a single panel with a back button.
constexpr int kGardenShopFlags = 3;
constexpr int kCounterShopFlags = 19;
constexpr const char* kGardenShopTab = "GARDEN_SEEDS";
constexpr const char* kCounterShopTab = "COUNTERS";
constexpr const char* kSummerGardenLessonDone = "SUMMER23_GARDEN_TUTORIAL_DONE";
// The quit question's middle line, in the warning colour.
const engine::Color3B kWarningText(189, 40, 79);

// A day that has not started yet offers the same buttons and the same shop as a running one.
bool isDayMode(PauseMenuMode mode) { return mode == PauseMenuMode::Day || mode == PauseMenuMode::DayNotStarted; }

// The garden's seed shop opens from the menu only once the player has learned the garden.
bool gardenShopOpen() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // This lesson is enough by itself at any time of year; the summer lesson below counts just
    // while its season is active, and counts as not done when the profile has no entry for it.
    if (profile->isChapter4GardenGarlicTutorialDone()) return true;
    return SeasonCalendar(*RemoteConfig::getInstance()).isSummer23Active() &&
           profile->getBool(kSummerGardenLessonDone, false);
}

}  // namespace pausemenu_detail

engine::Scene* PauseMenuLayer::createScene(engine::Node* backdrop, engine::Vec2 buttonPosition, PauseMenuMode mode,
                                           PhotoDelegate* photo) {
    engine::Scene* scene = engine::Scene::create();
    // Passes true for openOnEnter, so the menu unfolds in onEnter and not already in init.
    if (PauseMenuLayer* layer = create(backdrop, true, buttonPosition, mode, photo)) scene->addChild(layer);
    return scene;
}

PauseMenuLayer* PauseMenuLayer::create(engine::Node* backdrop, bool openOnEnter, engine::Vec2 buttonPosition,
                                       PauseMenuMode mode, PhotoDelegate* photo) {
    return engine::createAndInit<PauseMenuLayer>(backdrop, openOnEnter, buttonPosition, mode, photo);
}

bool PauseMenuLayer::init(engine::Node* backdrop, bool openOnEnter, engine::Vec2 buttonPosition, PauseMenuMode mode,
                          PhotoDelegate* photo) {
    if (!BaseScene::init()) return false;
    openOnEnter_ = openOnEnter;
    // Mode and photo delegate must be stored before buildMenu, which picks the buttons by them.
    mode_ = mode;
    photo_ = photo;
    if (mode_ == PauseMenuMode::Garden) getEventDispatcher()->dispatchCustomEvent("CHECK_TO_PLAY_BGM");
    buildMenu(backdrop, buttonPosition);
    // A layer that does not open on entering is unfolded here at once. The button is tested
    // because buildMenu may have ended without one.
    if (!openOnEnter_ && menuButton_) menuButton_->setExpanded(true, false);
    return true;
}

void PauseMenuLayer::onEnter() {
    BaseScene::onEnter();
    if (menuButton_ && openOnEnter_) menuButton_->setExpanded(true, true);
    // Until this line runs, leave() refuses and the buttons that test open_ do nothing.
    open_ = true;
}

void PauseMenuLayer::buildMenu(engine::Node* backdrop, engine::Vec2 buttonPosition) {
    namespace d = pausemenu_detail;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    setAnchorPoint(engine::Vec2::ZERO);
    // With its anchor at zero and its position at the visible origin, the layer's own coordinates
    // start at the corner of the visible area.
    setPosition(director->getVisibleOrigin());
    setContentSize(visible);

    if (backdrop) {
        // Covers the screen whatever the picture's shape: the larger of the two scales.
        const engine::Size size = backdrop->getContentSize();
        backdrop->setPosition(visible.width / 2, visible.height / 2);
        // A visible area of 1000 by 500 and a picture of 800 by 500 give 1.0 and 1.25; 1.25 makes
        // it 1000 by 625, with the excess off screen. A picture without width or height keeps its
        // scale, which avoids a division by zero.
        if (size.width > 0 && size.height > 0)
            backdrop->setScale(std::max(visible.height / size.height, visible.width / size.width));
        backdrop->setName("backdrop");
        addChild(backdrop, -1);
    }

    const float scale = getAspectScale();
    // Made just to measure the button picture and not added to the layer. Without the frame the
    // height counts as 0.
    engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName(d::kHudButton);
    const float buttonHeight = probe ? probe->getContentSize().height : 0.0f;
    // With 800 visible, a button 90 high and a scale of 1, the first two arguments are 710 and 30.
    // The first takes off the scaled height, the second uses the unscaled one.
    ExpandMenuButton* menu = ExpandMenuButton::create(visible.height - buttonHeight * scale, buttonHeight / 3,
                                                      d::kHudButton, d::kHudButtonPressed, [this] { close(); });
    // Without the menu button there is nothing to attach the others to, so the layer keeps just
    // its backdrop and menuButton_ stays null.
    if (!menu) return;
    menu->setName("menu");
    menu->dimEnabled = true;
    // The game behind reads as stopped: the same dark as behind any popup.
    if (engine::LayerColor* dim = menu->getDimLayer()) dim->setOpacity(PopupView::DIM_OPACITY);
    menu->setIcon(d::kMenuIcon);
    menu->setPosition(buttonPosition);
    menu->setMenuScale(scale);
    if (mode_ != PauseMenuMode::Garden) menu->showPausedBadge();
    addChild(menu);
    // Must be set before the first addSubButton call, which hands its button to menuButton_.
    menuButton_ = menu;

    const bool day = d::isDayMode(mode_);
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // The menu receives the buttons in the order of these calls: settings, picture wall, recipe
    // book, photo, shop, home. Those that do not suit the mode are left out.
    addSubButton(SETTINGS_BUTTON, "ui/settings_icon_white", 0.0f, I18N::translate("Settings", "Pause menu button"),
                 &PauseMenuLayer::openSettings);
    if (day) {
        AdvButton* collection = addSubButton(COLLECTION_BUTTON, "ui/char_collection_Icon", -0.04f,
                                             I18N::translate("Picture Wall", "Pause menu button"),
                                             &PauseMenuLayer::openCharacterCollection);
        // Hidden until the player has at least one collectible character.
        menu->setSubButtonVisible(collection, profile->getCollectibleCharacterCounter() > 0);
        // A previous count of 3 and a present one of 4 shows the badge; equal counts hide it.
        addBadge(collection, profile->getPrevCollectibleCharacterCounter() < profile->getCollectibleCharacterCounter());
        recipeBookButton_ =
            addSubButton(RECIPE_BOOK_BUTTON, "ui/icon_recipebook", 0.03f,
                         I18N::translate("Recipe Book", "Pause menu button"), &PauseMenuLayer::openRecipeBook);
        addBadge(recipeBookButton_.get(), profile->hasNewRecipe());
        // Only a scene that can take its photo gets the button.
        if (photo_)
            photoButton_ = addSubButton(PHOTO_BUTTON, "ui/icon_camera", 0.0f,
                                        I18N::translate("Photo", "Pause menu button"), &PauseMenuLayer::takePhoto);
    }
    // The calm mode has no shop, and neither does any mode while the proposal story is due. The
    // garden gets the button even before its lesson is done; openNightShop checks that when it is
    // pressed.
    if (mode_ != PauseMenuMode::Calm &&
        !SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).isValentineProposalDue())
        addSubButton(SHOP_BUTTON, "ui/buttonicons_decoration", 0.0f, I18N::translate("Shop", "Pause menu button"),
                     &PauseMenuLayer::openNightShop);
    addSubButton(HOME_BUTTON, "ui/home_icon_white", 0.0f, I18N::translate("Home", "Pause menu button"),
                 &PauseMenuLayer::confirmQuit);
    resetMouseCursor();
}

// Makes one round of the menu: button, icon, click action and caption. `action` is a member
// function of this layer, called on release. Returns null when the button cannot be made, which
// addBadge accepts.
AdvButton* PauseMenuLayer::addSubButton(const char* name, const char* icon, float iconRaise, const std::string& caption,
                                        void (PauseMenuLayer::*action)()) {
    namespace d = pausemenu_detail;
    AdvButton* button = AdvButton::create(d::kSubButton, d::kSubButtonPressed, d::kSubButton);
    if (!button) return nullptr;
    button->setName(name);
    button->setClickSound(d::kClickSound, d::kClickVolume);
    button->setIcon(icon, icon, iconRaise);
    button->setClickCallback([this, action](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) (this->*action)();
    });
    // The caption stands left of its button, on the dimmed game, and slides in with it.
    const engine::Size size = button->getContentSize();
    if (AdvLabel* label = AdvLabel::create(popup_parts::regularFont(), caption, engine::TextHAlignment::RIGHT)) {
        label->setName("caption");
        label->setColor(engine::Color3B::WHITE);
        label->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        // The anchor is the label's right edge, so a longer caption grows to the left, away from
        // the button.
        label->setPosition(-d::kCaptionGap * size.height, size.height / 2);
        // The wanted size is set first and the fitting comes after it; setting the size last would
        // undo the fit.
        TextFit::setFontSize(label, d::kCaptionSize * size.height);
        TextFit::fit(label, engine::Size(d::kCaptionWidth * size.height, size.height));
        TextFit::keepReadable(label);
        button->addChild(label, 1);
    }
    // The menu takes the button from here, so it is not added to this layer as well.
    menuButton_->addSubButton(button);
    return button;
}

// Adds the badge even when it is not shown, hidden in that case. The tag lets openRecipeBook find
// it again later; the place is the middle of the button's left edge.
void PauseMenuLayer::addBadge(AdvButton* button, bool shown) {
    if (!button) return;
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(pausemenu_detail::kBadgeFrame);
    if (!badge) return;
    badge->setPosition(0, button->getContentSize().height / 2);
    badge->setVisible(shown);
    button->addChild(badge, 1, BADGE_TAG);
}

engine::Vec2 PauseMenuLayer::centreInMenu(const engine::Node* node) const {
    const engine::Size size = node->getContentSize();
    // Goes through world space because the node may sit deeper in the tree, under parents with
    // their own position and scale.
    return convertToNodeSpace(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

// ---- the ways out --------------------------------------------------------------------------------------------

bool PauseMenuLayer::leave() {
    // Lets one caller through: a second pop would take away the scene under the menu too. The
    // returned true tells that caller that it may now open what follows.
    if (!open_) return false;
    open_ = false;
    engine::Director::getInstance()->popScene();
    return true;
}

void PauseMenuLayer::close() { leave(); }

void PauseMenuLayer::openRecipeBook() {
    // Hidden before the picture below is taken, so the badge is not in the image the book opens
    // over.
    if (recipeBookButton_)
        if (engine::Node* badge = recipeBookButton_->getChildByTag(BADGE_TAG)) badge->setVisible(false);
    // Cleared before open_ is tested, so even a press that opens nothing marks the new recipe as
    // seen.
    PlayerProfile::getInstance()->setHasNewRecipe(false);
    // A quick second press finds the menu leaving and opens nothing more.
    if (!open_) return;
    // The book opens over a picture of this menu, taken while it still shows.
    engine::RefPtr<engine::RenderTexture> picture(captureSceneToTexture(this));
    // The menu is popped before the book is pushed, so the book takes its place and going back
    // from the book does not lead to the menu. The RefPtr keeps the picture alive across the pop.
    if (!leave()) return;
    // A book that cannot be built opens nothing; the book says so in the log.
    if (engine::Scene* book = screen_links::call(&screen_links::Slots::recipeBookScene, picture.get()))
        engine::Director::getInstance()->pushScene(book);
}

void PauseMenuLayer::openNightShop() {
    namespace d = pausemenu_detail;
    // Leaves first, whatever the mode, and picks the shop afterwards.
    if (!leave()) return;
    engine::Scene* shop = nullptr;
    if (d::isDayMode(mode_)) {
        shop = screen_links::call(&screen_links::Slots::nightShopScene, d::kCounterShopFlags,
                                  std::string(d::kCounterShopTab));
    } else if (mode_ == PauseMenuMode::Garden && d::gardenShopOpen()) {
        shop = screen_links::call(&screen_links::Slots::nightShopScene, d::kGardenShopFlags,
                                  std::string(d::kGardenShopTab));
    }
    // Null when no shop was chosen, as in the garden before its lesson is done, or when the call
    // gave none; the menu has then closed and nothing opens in its place.
    if (shop) engine::Director::getInstance()->pushScene(shop);
}

void PauseMenuLayer::takePhoto() {
    // Without a delegate the menu stays open, because leave() is not reached. The delegate is told
    // after the pop, so the menu is already on its way out when the photo is taken.
    if (!photo_ || !leave()) return;
    photo_->onPhotoTaken();
}

// ---- over the open menu --------------------------------------------------------------------------------------

void PauseMenuLayer::openSettings() {
    namespace d = pausemenu_detail;
    // Tests open_ without calling leave(), because the menu stays open under the settings.
    if (!open_) return;
    engine::RenderTexture* picture = captureSceneToTexture(this);
    // The picture is centred on this layer before it is handed to the popup; when the capture
    // gives none, the popup is still asked for, with null.
    if (picture) picture->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    engine::Node* settings = screen_links::call(&screen_links::Slots::settingsPopup, picture);
    if (!settings) return;
    // The link gives a plain node; one that is not a PopupView keeps whatever dimming it has.
    if (auto* popup = dynamic_cast<PopupView*>(settings))
        if (engine::LayerColor* dim = popup->getDimLayer()) dim->setOpacity(d::kSettingsDimOpacity);
    addChild(settings, d::kSettingsZ);
}

void PauseMenuLayer::openCharacterCollection() {
    if (!open_) return;
    if (engine::Node* collection = screen_links::call(&screen_links::Slots::characterCollection))
        addChild(collection, pausemenu_detail::kOverMenuZ);
}

void PauseMenuLayer::confirmQuit() {
    namespace d = pausemenu_detail;
    // Both kinds of question carry the name QUIT_POPUP, so a further press on Home finds the one
    // on screen and adds no second.
    if (!open_ || getChildByName(QUIT_POPUP)) return;
    // The calm mode asks with a simpler prompt that has no warning about the day.
    if (mode_ == PauseMenuMode::Calm) {
        showQuitPrompt();
        return;
    }
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!popup) return;
    CSVManager* lines = CSVManager::getInstance();
    popup->addText(engine::TextHAlignment::CENTER, lines->getPopupLine("mid_game_quit_confirmation_body_1"));
    popup->addColoredText(engine::TextHAlignment::CENTER, lines->getPopupLine("mid_game_quit_explanation_body_2"),
                          d::kWarningText);
    popup->addText(engine::TextHAlignment::CENTER, lines->getPopupLine("mid_game_quit_explanation_body_3"));
    popup->addGreenAndRedButtons(
        I18N::translate("Resume", "Title for negative button in confirmation popup"),
        [popup] { popup->close(popup->getCloseButton(), engine::ui::Widget::TouchEventType::ENDED); },
        I18N::translate("Quit", "Title for positive button in confirmation popup"),
        [] {
            // The day's unsaved progress goes: the next visit starts the day over.
            PlayerProfile* profile = PlayerProfile::getInstance();
            // Ends the session just when one is running; false gives up what it holds.
            if (profile->isInProvisionalSession()) profile->endProvisionalSession(false);
            // This state is shared and does not go away with the scene, so the flag would stay set
            // unless it is cleared here.
            DayRunState::getInstance().specialVisitorPending = false;
            DayScenes::goToTitleScene();
        });
    popup->hideCloseButton();
    // Just the frame's width is needed, as the least width of the popup; the sprite itself is not
    // shown.
    if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(d::kQuitFrame))
        popup->minimumWidth = static_cast<int>(frame->getContentSize().width);
    // Comes after the texts, the buttons and the minimum width, since it arranges what has been
    // added so far.
    popup->layout();
    popup->setName(QUIT_POPUP);
    // Starts fully transparent so that the fade-in, 0.3 seconds long, does not begin with a flash
    // of the finished popup.
    popup->setOpacity(0);
    popup->runAction(engine::FadeIn::create(d::kQuitFadeSeconds));
    addChild(popup, d::kOverMenuZ);
}

void PauseMenuLayer::showQuitPrompt() {
    namespace d = pausemenu_detail;
    // "Quit" is the red button (the prompt's decline, answering false), "Resume" the green one.
    PromptLayer* prompt = PromptLayer::create(
        CSVManager::getInstance()->getPopupLine("zen_mode_quit_popup_body"),
        I18N::translate("Resume", "Title for negative button in confirmation popup"),
        I18N::translate("Quit", "Title for positive button in confirmation popup"), [](bool resume) {
            // Resume needs nothing from this callback. Quit goes straight to the title; unlike the
            // day's question it touches neither the provisional session nor the special visitor
            // flag.
            if (!resume) DayScenes::goToTitleScene();
        });
    if (!prompt) return;
    // The name confirmQuit looks for before it asks again.
    prompt->setName(QUIT_POPUP);
    prompt->setOpacity(0);
    prompt->runAction(engine::FadeIn::create(d::kQuitFadeSeconds));
    addChild(prompt, d::kOverMenuZ);
}
