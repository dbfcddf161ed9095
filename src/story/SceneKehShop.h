#pragma once
// Keh's pizza shop, a chapter-5 visit (VisitingScene): a tall picture of the shop with Keh standing in it, the
// curtain to his kitchen, the chain mock-up to find, and the chapter's items hidden in the picture. It is the
// one visit that also opens a kitchen: Keh's order slides his kitchen in for the sealing pizza, whose rules are
// game/story/SealingSession. A pass keeps the pizza and ends the day's visits; a failure brings Octavia with
// her Cheeser and fire in front of the shop, and a failed challenge starts the day over.
//
// Opened by the collection app's visit button and by the counter's "do:go_to_keh_scene" (both through
// createScene). As the kitchen's host it charges nothing and answers most kitchen questions with fixed values.
#include <string>
#include <vector>

#include "game/VisitDefinition.h"
#include "kitchen/KitchenDelegate.h"
#include "story/VisitingScene.h"

class DrawerLayer;
class KitchenLayer;
namespace engine {
class LayerColor;
}

class SceneKehShop : public VisitingScene, public KitchenDelegate {
public:
    static engine::Scene* createScene(const std::string& visitId, bool investigationVisit);
    static SceneKehShop* create(const std::string& visitId, bool investigationVisit);

    // ---- VisitingScene ----
    void buildScene() override;
    void showFullBodyFigure(float duration, const std::function<void()>& done) override;
    void hideFullBodyFigure(float duration, const std::function<void()>& done) override;
    void createDialogueFigure() override;
    void onVisitTimeUp() override;

    // ---- CharacterDelegate ----
    // Keh's order: the sealing session starts.
    void takeOrder(bool free) override;
    // The challenge failed: eyes close, the failure popup, and the day starts over.
    void showSpecialChallengeFailed() override;
    void tryToStay() override;

    // ---- KitchenDelegate ----
    void onToppingsUsed(int toppingId, int amount) override;
    void onToppingUsed(int toppingId) override;
    void setCursor(int cursorKind, int toppingId) override;
    void onZuzuzFinished(std::vector<RatingEntry> ratings) override;
    void addFunds(int amount) override;
    int getInteriorKind() override { return 3; }
    int getCursorKind() override { return cursorKind_; }
    bool canShowKitchenHints() override { return false; }
    void onZuzuzBoxed(bool fromWarmer) override;
    void enterKitchenMode() override;
    void leaveKitchenMode() override;
    void showDialogBanner(std::string text) override;
    void hideDialogBanner() override;
    void showMoneyMeter() override;
    void showCoinMeter() override;
    void hideMoneyMeter() override;
    void hideCoinMeter() override;
    void showRedArrow() override;
    void hideRedArrow() override;
    void unlockKitchenInput() override;
    void resetKitchenFlags() override;
    engine::Vec2 getMeterPositionA() override { return engine::Vec2::ZERO; }
    engine::Vec2 getMoneyMeterPosition() override { return engine::Vec2::ZERO; }
    engine::Vec2 getMeterPositionB() override { return engine::Vec2::ZERO; }
    void shakeEventProp() override;
    void onDeliveryBoxClosed(bool ringBoxed) override;
    bool isKeyboardEnabled() override;
    int getExtraOption() override { return 5; }

    // ---- what tests read ----
    engine::Sprite* getCurtain() const { return curtain_; }
    engine::Sprite* getMockup() const { return mockup_; }
    engine::Node* getEvidenceHighlight() const { return highlight_; }
    const std::vector<engine::Node*>& getHotspots() const { return hotspots_; }
    KitchenLayer* getKitchen() const { return kitchen_; }
    DrawerLayer* getDrawer() const { return drawer_; }
    AdvButton* getTicketButton() const { return ticketButton_; }
    engine::Sprite* getKitchenCursor() const { return kitchenCursor_; }
    int getCursorTopping() const { return cursorTopping_; }
    Character* getOctavia() const { return octavia_; }
    engine::Node* getFire() const { return fire_; }
    // The id the shop plays (with "_failed" after two failures).
    const std::string& getPlayedVisitId() const { return visitId_; }

    ~SceneKehShop() override;

protected:
    SceneKehShop() = default;
    // A retold visit ("_failed") the table does not hold plays its base visit's row.
    VisitDefinition visitDefinition() const override;

private:
    bool onShopTouch(engine::Touch* touch);
    void openCurtain();
    void buildKitchen();
    void buildTicketButton();
    void judge(float score);
    void bringOctavia();
    void bringCheeser();
    void openBigTicket();
    void closeBigTicket();

    engine::RefPtr<engine::EventListenerTouchOneByOne> shopListener_;
    engine::Sprite* curtain_ = nullptr;
    engine::Sprite* foreground_ = nullptr;
    engine::Sprite* mockup_ = nullptr;
    engine::Node* highlight_ = nullptr;
    std::vector<engine::Node*> hotspots_;
    KitchenLayer* kitchen_ = nullptr;
    DrawerLayer* drawer_ = nullptr;
    AdvButton* ticketButton_ = nullptr;
    engine::LayerColor* ticketOverlay_ = nullptr;
    engine::Node* bigTicket_ = nullptr;
    std::vector<std::string> ticketLines_;
    engine::Sprite* kitchenCursor_ = nullptr;
    int cursorKind_ = 0;
    int cursorTopping_ = 30;
    VisitDefinition visit_;
    Character* octavia_ = nullptr;
    engine::Node* fire_ = nullptr;
};
