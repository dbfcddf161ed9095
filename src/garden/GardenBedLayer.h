#pragma once
// The close-up of one garden bed: its six slots large, the seed bags on the right, the shovel and the
// fertiliser, the money and gem meters with the menu button, the Green Thumb meter when owned, the plant's
// bubble and the back button. The garden pushes it in a scene of its own when an open bed is tapped; Back or
// Escape pops it. The beds are read afresh from the profile before every action and every second, so what the
// night menu or a gadget changed shows at once; each action stores what it changed.
//
// Files: GardenBedLayer.cpp (build, layout, seed bags, tools, timers), GardenBedLayerActions.cpp (taps,
// planting, weeds, shovel, harvest, the gem skip, stone pieces), GardenBedLayerPictures.cpp (slot pictures and
// animations), GardenBedLayerLessons.cpp (the garden lessons' hints).
#include <array>
#include <string>
#include <vector>

#include "core/GardenBeds.h"
#include "core/I18nMarks.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "quests/TutorialSystem.h"
#include "ui/BaseScene.h"
#include "ui/PhotoDelegate.h"

namespace engine {
class Event;
class EventListenerCustom;
class LayerColor;
class Label;
class ProgressTimer;
class Scene;
class Sprite;
class SpriteFrame;
class Touch;
namespace ui {
class ScrollView;
}
}  // namespace engine
class AdvButton;
class GardenPlantStatusPopup;
class HUDLayer;

class GardenBedLayer : public BaseScene, public PhotoDelegate, public TutorialSystem::TutorialListener {
public:
    // Child tags inside the slot nodes and on the seed buttons.
    static constexpr int kReadyIconTag = 43;
    static constexpr int kWaterIconTag = 42;
    static constexpr int kPlantTagTag = 46;
    static constexpr int kWeedTag = 51;
    static constexpr int kFloatingTextTag = 45;
    static constexpr int kCountLabelTag = 41;
    static constexpr int kHintIconTag = 42;
    static constexpr int kEmptySeedTag = 52;
    static constexpr const char* kStonePieceName = "Ch5StonePiece";
    static constexpr I18N::MarkedText kEmptyBedText =
        I18N::marked("The bed is empty.", "floating warning texts showing when player taps on an empty bed in garden.");
    static constexpr I18N::MarkedText kStockFullText =
        I18N::marked("Maximum amount limit is reached.",
                     "Floating texts showing when harvesting a topping that has already reached amount limit.");
    static constexpr I18N::MarkedText kNoGemsText =
        I18N::marked("Not enough Zuzuz Gems.",
                     "text appears when player wants to buy something, but there's not enough Zuzuz Gems.");

    // The close-up of `bed` (0-3) at a time of day (0 dawn ... 1 night), in a scene of its own.
    static engine::Scene* createScene(int bed, float dayTime);
    static GardenBedLayer* create(int bed, float dayTime);
    bool init(int bed, float dayTime);
    ~GardenBedLayer() override;

    void onEnter() override;
    void update(float dt) override;
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);
    // The photo button is not in the garden's menu; nothing to take.
    void onPhotoTaken() override {}

    // What the player sees, for the lessons and the tests.
    int getBedIndex() const { return bedIndex_; }
    int getSelectedSeed() const { return selectedSeed_; }
    bool isShovelOn() const { return shovelMode_; }
    bool isFertilizerOn() const { return fertilizerMode_; }
    float getLayoutScale() const { return layoutScale_; }
    engine::Node* getBedNode() const { return bedNode_.get(); }
    engine::Node* getPlantNode(int slot) const;
    engine::Node* getWeedNode(int slot) const;
    engine::Sprite* getPlantSprite(int slot) const;
    engine::Sprite* getSoilSprite(int slot) const;
    AdvButton* findSeedButton(int seedType) const;
    AdvButton* getShovelButton() const { return shovelButton_.get(); }
    AdvButton* getFertilizerButton() const { return fertilizerButton_.get(); }
    AdvButton* getBackButton() const { return backButton_.get(); }
    GardenPlantStatusPopup* getStatusPopup() const { return statusPopup_.get(); }
    engine::LayerColor* getNightOverlay() const { return nightOverlay_.get(); }
    HUDLayer* getHud() const { return hud_.get(); }
    engine::Label* getGreenThumbLabel() const { return greenThumbLabel_.get(); }
    // Where a slot's middle is on the screen.
    engine::Vec2 slotOnScreen(int slot) const;
    // How many breathing loops run on a slot's plant picture.
    int breathingLoops(int slot) const;
    // The summer lesson's last tap closes the bed to taps for a moment.
    bool isClosedToTaps() const { return summerBlocker_ != nullptr; }

    // The garden lessons (GardenBedLayerLessons.cpp).
    void showGarlicChapterHint2(int slot) override;
    void showRemovePlantHint() override;
    void showBedSlotHint(int slot) override;
    void showGarlicSeedHint() override;
    void showPlantGarlicHint() override;
    void showGarlicInfoHint(int slot) override;
    void showPlantTimerHint() override;
    void showSpeedUpHint() override;
    void showHarvestGarlicHint(int slot) override;
    void showHarvestPlantHint(int slot) override;
    void showBedBackHint() override;
    void showTomatoSeedHint() override;
    void showPlantTomatoHint(int slot) override;
    void showHarvestTomatoHint(int slot) override;
    void showClearForJalapenoHint(int slot) override;
    void showJalapenoSeedHint() override;
    void showPlantJalapenoHint(int slot) override;
    void showSummerGardenHint2() override;
    void showSummerGardenHint3() override;
    void showSummerGardenHint4(int slot) override;
    void showSummerGardenHint5() override;
    void showSummerGardenHint6() override;
    void showSummerGardenHint7(int slot) override;
    void showSummerGardenHint8() override;

protected:
    GardenBedLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    // ---- build, layout, seed bags, tools, timers (GardenBedLayer.cpp)
    void buildLayout();
    void buildSlots();
    void buildSeedInventory();
    void buildBackground();
    void buildHud();
    void buildTools(float g, float inset, float m);
    void buildGreenThumbMeter();
    void refreshGreenThumbMeter(int32_t counter);
    void onSeedButton(int seedType);
    void refreshSeedCounts();
    void showSeedCount(AdvButton* button, int32_t count);
    void hideSeedHints();
    void deselectSeed();
    void toggleShovel(bool forceOff);
    void toggleFertilizer(bool forceOff);
    void refreshFertilizerLabel();
    void openSeedShop();
    void onGardenTimer();
    void refreshEntry();
    void onBackPressed();
    void runEntryLesson(int step);

    // ---- taps and actions (GardenBedLayerActions.cpp)
    bool onSlotTouched(engine::Touch* touch);
    int slotAt(const engine::Vec2& worldPoint) const;
    void plantSelectedSeed(int slot);
    void waterSlot(int slot);
    void fertilizeSlot(int slot);
    void shovelSlot(int slot);
    void emptySlot(int slot, bool saveFile);
    bool pullWeedAt(int slot, engine::Touch* touch);
    void showStatusPopup(int slot);
    void hideStatusPopup();
    void showEmptyText(int slot);
    void harvestSlot(int slot);
    void speedUpSlot(int slot, bool tutorialVariant);
    void placeStonePiece(int32_t piece);
    void addStonePicture(int slot, bool fadeIn);
    GardenPlant& slotRecord(int slot);

    // ---- pictures and animations (GardenBedLayerPictures.cpp)
    void showBed(int bed);
    void refreshSlots();
    void updatePlantSprite(const GardenPlant& plant, int slot);
    void updateSoil(int slot, bool immediate);
    void updateWeeds(int slot);
    void showReadyIcon(int slot, bool show);
    void showWaterIcon(int slot, bool show);
    void showPlantTag(int slot, bool show);
    void updatePlantTag(int slot);
    void clearSlotView(int slot);
    void playWateringAnimation(int slot);
    void playFertilizerAnimation(int slot);
    void playToolAnimation(int slot, const std::string& tool, const std::vector<engine::SpriteFrame*>& frames,
                           float frameTime, const engine::Vec2& offset, float wait);
    void playBoostAnimation(const GardenPlant& plant, engine::Sprite* picture, int slot);
    void playHarvestAnimation(int slot);
    void showHarvestReward(int slot, const std::string& plantName, int32_t yield, bool greenThumb);
    void startPlantIdle(engine::Sprite* picture);
    void clearEffects();
    int pictureKeyOf(int slot) const;
    void setPictureKey(int slot, int key);

    // ---- lessons (GardenBedLayerLessons.cpp)
    void showLessonHint(const char* slotName, int slot);
    void finishSummerGardenTutorial();

    // Shown bed and the player's choices.
    bool built_ = false;
    bool seedHintsShown_ = false;
    int bedIndex_ = 0;
    float dayTime_ = 1.0f;
    GardenBeds beds_;
    int statusPopupSlot_ = -1;
    int selectedSeed_ = -1;
    bool shovelMode_ = false;
    bool fertilizerMode_ = false;
    std::array<bool, GardenBeds::kSlotsPerBed> slotBusy_{};
    std::array<int, GardenBeds::kSlotsPerBed> pictureKeys_{};
    float layoutScale_ = 1.0f;
    engine::Size slotSize_;
    engine::Vec2 gridOrigin_;
    std::vector<std::string> sheets_;

    // The picture.
    engine::RefPtr<HUDLayer> hud_;
    engine::RefPtr<engine::LayerColor> background_;
    engine::RefPtr<engine::Sprite> bedFrame_;
    engine::RefPtr<engine::Node> bedNode_;
    engine::RefPtr<AdvButton> backButton_;
    std::array<engine::RefPtr<engine::Node>, GardenBeds::kSlotsPerBed> plantNodes_;
    std::array<engine::RefPtr<engine::Node>, GardenBeds::kSlotsPerBed> weedNodes_;
    std::array<engine::RefPtr<engine::Sprite>, GardenBeds::kSlotsPerBed> plantSprites_;
    std::array<engine::RefPtr<engine::Sprite>, GardenBeds::kSlotsPerBed> soilSprites_;
    std::array<int, GardenBeds::kSlotsPerBed> soilTags_{};
    engine::RefPtr<engine::Node> inventoryPanel_;
    engine::RefPtr<engine::ui::ScrollView> seedScroll_;
    std::vector<engine::RefPtr<AdvButton>> seedButtons_;
    engine::RefPtr<engine::Node> decorNode_;
    engine::RefPtr<GardenPlantStatusPopup> statusPopup_;
    engine::RefPtr<AdvButton> shovelButton_;
    engine::RefPtr<engine::Sprite> shovelSprite_;
    engine::RefPtr<AdvButton> fertilizerButton_;
    engine::RefPtr<engine::Label> fertilizerCountLabel_;
    engine::RefPtr<engine::ProgressTimer> greenThumbBar_;
    engine::RefPtr<engine::Label> greenThumbLabel_;
    std::vector<engine::RefPtr<engine::Node>> effectNodes_;
    std::vector<engine::SpriteFrame*> fertilizerFrames_;
    std::vector<engine::SpriteFrame*> wateringFrames_;
    engine::RefPtr<engine::LayerColor> nightOverlay_;
    // Held: the node's cleanup drops the dispatcher's hold before the destructor takes them away.
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> summerBlocker_;
    // The step a timer lesson waits on for a tap (0: none shown).
    int timerLessonStep_ = 0;
    // The bed's touch in progress began while that lesson showed.
    bool timerTapBegan_ = false;
    engine::EventListenerCustom* metersListener_ = nullptr;
    engine::EventListenerCustom* greenThumbListener_ = nullptr;
};
