#pragma once
// The settings popup: music and effect sliders (heard while dragged, kept on release), full screen, graphics
// quality, language, help, data sharing, erasing the save, the account, the community pages, privacy, terms
// and the version. The title's gear adds it over the title (no background); the pause menu passes a picture
// of its scene; the night pushes it alone in a scene of its own (createScene), whose close pops that scene.
//
// A player under 16 gets the young player's layout: no help, sticker, data sharing, account or community
// row, and no statistics id in the version line. The age is read once, when the popup is built. The layout
// decisions, the slider steps and the help address are settings_rules; this class places and wires them.
//
// The title's gear builds it a part a frame (createInSteps): the popup stays hidden until it is whole, so the
// first opening's captions and pictures never all fall on one frame.
//
// The popup closes itself when the signed-in account changes ("BXID_HAS_CHANGED"). Erasing and a new
// language both end by returning to the title.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "game/settings/SettingsRules.h"
#include "ui/PopupView.h"

namespace engine {
class EventListenerCustom;
class EventListenerTouchOneByOne;
class Scene;
class Touch;
namespace ui {
class Scale9Sprite;
}
}  // namespace engine

class SettingsLayer : public PopupView {
public:
    static constexpr int32_t kFullLayoutAge = settings_rules::kFullLayoutAge;
    // Posted when the signed-in account changes; an open settings popup closes.
    static constexpr const char* kAccountChangedEvent = "BXID_HAS_CHANGED";
    static constexpr const char* kFrame = "ui/frames/settings_frame_new";
    static constexpr const char* kYoungFrame = "ui/frames/settings_frame";
    static constexpr const char* kSheet = "Settings Sprites";

    static SettingsLayer* create(engine::Node* background);
    // The same popup, its window made now and its other parts one a frame from the next frame on; it shows once
    // all are in and the pictures they asked for too.
    static SettingsLayer* createInSteps(engine::Node* background);
    static engine::Scene* createScene(engine::Node* background);
    using PopupView::init;
    virtual bool init(engine::Node* background);
    bool init(engine::Node* background, bool inSteps);
    // Whether parts are still to be built (the popup is hidden until none are).
    bool isBuilding() const { return !partsToBuild_.empty(); }

    // Open the community chat and the photo page (a completed press only).
    void openCommunityPage(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void openSocialNetworkPage(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The sticker's press: the promo-code popup over this one.
    void openPromoCode();

    const settings_rules::Layout& getLayout() const { return layout_; }
    // The level each slider shows (0..10).
    int getMusicLevel() const { return music_.level; }
    int getEffectsLevel() const { return effects_.level; }

    // Applies a chosen language: the running day is dropped, the texts and tables are read again, and the
    // game returns to the title.
    static void applyLanguageChange(const std::string& code);
    // Erases the save (progress only; the account and the settings stay) and returns to the title.
    static void eraseSaveData();

    // Over another screen, the popup is a view of its own in the frame readout while it is open.
    void onEnter() override;
    void onExit() override;

protected:
    SettingsLayer() = default;
    ~SettingsLayer() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    std::string viewBefore_;  // the frame readout's view this popup opened over
    struct Slider {
        bool music = true;
        engine::RefPtr<engine::ui::Scale9Sprite> track;
        engine::RefPtr<engine::ui::Scale9Sprite> fill;
        engine::RefPtr<engine::Sprite> knob;
        engine::RefPtr<engine::Sprite> mute;
        engine::RefPtr<AdvLabel> label;
        int level = 0;
        settings_rules::SliderTrack geometry;
    };

    // Builds the next part still to make.
    void buildNextPart();
    // A frame of a stepped build: the next part; once all are built, the popup shows when ready
    // (engine::showWhenReady), so its first drawing waits for no page and meets no way of drawing for the first time.
    void buildStep();
    void buildBackground(engine::Node* background);
    void buildTopButtons();
    void buildSticker();
    void buildSliders();
    void buildSlider(Slider& slider, float y, float volume);
    void buildBottomButtons();
    void buildAccountArea();
    void buildCommunityRow();
    void buildSignInBadge();
    void buildFooter();
    AdvButton* addPinkButton(const std::string& name, const std::string& icon, float x, float y);

    bool onSliderTouchBegan(engine::Touch* touch);
    void onSliderTouchMoved(engine::Touch* touch);
    void onSliderTouchEnded();
    void setSliderLevelFromX(Slider& slider, float x);
    void showSliderLevel(Slider& slider, int level);

    void openLanguages();
    void showLanguageRestartPrompt(const std::string& code);
    void openHelpPage();
    void toggleFullscreen();
    void toggleGraphicsQuality();
    void showRestartNotice(const std::function<void()>& onOkay);
    void openDataSharing();
    void updateDataSharingCaption();
    void onDataSharingChanged(bool changed, const std::function<void()>& followUp);
    void askToErase();
    void askToEraseAgain();
    void onAccountButton();
    void openLogin();
    void openPage(const std::string& address);

    engine::RefPtr<engine::Node> background_;
    settings_rules::Layout layout_;
    Slider music_;
    Slider effects_;
    Slider* activeSlider_ = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> sliderListener_;
    engine::EventListenerCustom* accountListener_ = nullptr;
    engine::RefPtr<AdvButton> dataSharingButton_;
    engine::RefPtr<AdvButton> fullscreenButton_;
    engine::RefPtr<engine::Sprite> graphicsMute_;
    bool sheetLoaded_ = false;
    // The parts a stepped build has still to make, in order.
    std::vector<std::function<void()>> partsToBuild_;
};
