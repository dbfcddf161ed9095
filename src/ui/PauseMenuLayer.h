#pragma once
// The pause menu: a scene of its own, pushed over a running day or garden scene by its HUD menu button. It
// shows a frozen picture of that scene and, where the HUD button was, the same button already unfolded into
// its column: settings, the character collection, the recipe book, the photo, the night shop and home. The
// menu button (or a tap on the dark) folds the column and pops the scene, and the scene below carries on.
//
// The garden's HUD pushes createScene (the column unfolds as the menu enters); the day counters build the
// layer with create(…, openOnEnter false, …) so the column is open at once, and wrap it in a scene themselves.
// Settings, the collection and the quit question open over the menu and leave it open; the recipe book, the
// shop and the photo close it first. The scenes it opens from folders above the toolkit come through
// screen_links; the lessons that point at its share and recipe-book buttons are the opener's (the counter
// answers the tutorial and places the hand on this menu).
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "ui/BaseScene.h"

class AdvButton;
class ExpandMenuButton;
class PhotoDelegate;
namespace engine {
class Scene;
}

// Which scene opened the menu.
enum class PauseMenuMode : int32_t {
    Day = 0,            // the day counter, its day under way
    DayNotStarted = 1,  // the day counter before its first customer (the same menu as Day)
    Garden = 2,         // the garden scenes: no paused badge, collection or recipe book; the shop sells seeds
    Calm = 3,           // the calm counter: settings and home only, home asks through a simple prompt
};

class PauseMenuLayer : public BaseScene {
public:
    // The sub-buttons' names, in the column's order, and the notice badges' child tag.
    static constexpr const char* SETTINGS_BUTTON = "settings";
    static constexpr const char* COLLECTION_BUTTON = "collection";
    static constexpr const char* RECIPE_BOOK_BUTTON = "recipeBook";
    static constexpr const char* PHOTO_BUTTON = "photo";
    static constexpr const char* SHOP_BUTTON = "shop";
    static constexpr const char* HOME_BUTTON = "home";
    static constexpr int BADGE_TAG = 42;
    // The quit question's node name.
    static constexpr const char* QUIT_POPUP = "quitPopup";

    // A new scene holding a menu that unfolds as it enters; the caller pushes it.
    static engine::Scene* createScene(engine::Node* backdrop, engine::Vec2 buttonPosition, PauseMenuMode mode,
                                      PhotoDelegate* photo = nullptr);
    // `backdrop` (usually a window-sized picture of the opener, or none) becomes the menu's child;
    // `buttonPosition` is where the opener's HUD menu button stands; `photo` is what the photo button asks.
    static PauseMenuLayer* create(engine::Node* backdrop, bool openOnEnter, engine::Vec2 buttonPosition,
                                  PauseMenuMode mode, PhotoDelegate* photo = nullptr);
    bool init(engine::Node* backdrop, bool openOnEnter, engine::Vec2 buttonPosition, PauseMenuMode mode,
              PhotoDelegate* photo);
    using BaseScene::init;
    void onEnter() override;

    // The player's ways out and in; each acts only while the menu is open (a press on the recipe book still
    // clears its badge and the new-recipe mark).
    // Pops the menu's scene; folding the column (the menu button, a tap on the dark) ends here.
    void close();
    void openSettings();
    void openCharacterCollection();
    void openRecipeBook();
    void takePhoto();
    void openNightShop();
    // The quit question over the open menu.
    void confirmQuit();

    // The buttons the share and recipe-book lessons point at, or nullptr when the mode has none.
    AdvButton* getShareButton() const { return photoButton_.get(); }
    AdvButton* getRecipeBookButton() const { return recipeBookButton_.get(); }
    // The centre of `node` in the menu's space.
    engine::Vec2 centreInMenu(const engine::Node* node) const;

    PauseMenuMode getMode() const { return mode_; }
    bool isOpen() const { return open_; }
    ExpandMenuButton* getMenuButton() const { return menuButton_.get(); }

protected:
    PauseMenuLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildMenu(engine::Node* backdrop, engine::Vec2 buttonPosition);
    AdvButton* addSubButton(const char* name, const char* icon, float iconRaise, const std::string& caption,
                            void (PauseMenuLayer::*action)());
    void addBadge(AdvButton* button, bool shown);
    // Clears the open flag and pops the menu's scene; false when it was not open (a second press).
    bool leave();
    void showQuitPrompt();

    engine::RefPtr<ExpandMenuButton> menuButton_;
    engine::RefPtr<AdvButton> recipeBookButton_;
    engine::RefPtr<AdvButton> photoButton_;
    PhotoDelegate* photo_ = nullptr;
    bool open_ = false;
    bool openOnEnter_ = true;
    PauseMenuMode mode_ = PauseMenuMode::Day;
};
