#pragma once
// One popup of the title screen, drawn from a row of the title-popup tables (TitlePopupInfo): an announcement
// with a picture, a decoration set or sale previewed in a little shop or garden, an event counting down to its
// start or end, or a store offer with its contents, its countdown and its price. One green action button at the
// bottom closes it and then does what the row's action names (see title_popups::planAction): open a night-shop
// tab, ask the start-up series for a follow-up popup, switch haptics on, or try to buy the row's product.
//
// Three owners make them: the start-up series on the title (TitleScreenPopupHandler), the title's event start
// popups (TitleStartPopups.cpp) and the counter's closing popup, which pushes createScene over a snapshot. The
// owner may set onDestroyed, which runs when the popup is destroyed. Building a popup raises its row's seen
// count ("<id>_popup_title_seen"). Offers ask the store stand-in for their prices and hear them on the next
// frame; a purchase update closes an offer only for its own products. Countdowns tick once a second
// ("time_update") and stop at zero.
//
// Bodies by area: TitleScreenPopup.cpp (creation, plain layouts, previews, event timers),
// TitleScreenPopupActions.cpp (the action button, prices and purchases), TitleScreenPopupOffers.cpp (the starter,
// helper and store bundles).
#include <functional>
#include <string>
#include <vector>

#include "core/DecorItemInfo.h"
#include "core/TitlePopupInfo.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "platform/StoreProducts.h"
#include "title/TitleScreenPopupRules.h"
#include "ui/PopupView.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class TitleScreenPopup : public PopupView,
                         public platform::ProductPriceListener,
                         public platform::PurchaseUpdateListener {
public:
    static constexpr const char* SHEET = "BundleTemplate";
    static constexpr const char* kTimerScheduleKey = "time_update";
    static const engine::Color3B TEXT_COLOR;
    static const engine::Color3B HIGHLIGHT_COLOR;
    // Dispatched when the chapter-5 helper bundle is bought.
    static constexpr const char* HELPERS_BOUGHT_EVENT = "CH5_AUTOBUDDY_PURCHASED";
    // The night scene's entry flags for a shop opened from a title popup.
    static constexpr int kNightShopOrigin = 11;

    // nullptr when the popup cannot be built.
    static TitleScreenPopup* create(const TitlePopupInfo& row);
    // A scene holding the popup alone over `background` (a picture of the opener, may be null); closing the popup
    // pops the scene. The caller pushes it.
    static engine::Scene* createScene(const TitlePopupInfo& row, engine::Node* background);
    using PopupView::init;
    virtual bool init(const TitlePopupInfo& row);
    ~TitleScreenPopup() override;

    void onProductPrice(const std::string& productId, const std::string& priceText) override;
    void onPurchaseUpdated(const std::string& productId, int state, const std::string& receipt) override;

    // Set by the owner; runs when the popup is destroyed.
    std::function<void()> onDestroyed;

    // What the player sees, for the owners and the tests.
    const TitlePopupInfo& getPopupInfo() const { return popupInfo_; }
    AdvButton* getActionButton() const { return actionButton_.get(); }
    AdvLabel* getDescriptionLabel() const { return descriptionLabel_.get(); }
    AdvLabel* getCountdownLabel() const { return countdownLabel_.get(); }
    AdvLabel* getDateLabel() const { return dateLabel_.get(); }
    AdvLabel* getStrikePriceLabel() const { return strikePriceLabel_.get(); }
    AdvLabel* getPriceLabel() const { return priceLabel_.get(); }
    AdvButton* getPreviewButton() const { return previewButton_.get(); }
    engine::Node* getPreviewNode() const { return previewNode_.get(); }
    engine::Node* getMainNode() const { return mainNode_.get(); }
    // The decorations the shop preview put up, and the garden preview's items; empty without that preview.
    const std::vector<DecorItemInfo>& getPreviewItems() const { return previewItems_; }
    // The rows of a store bundle's list and how many of them show at once.
    size_t getBundleRowCount() const { return bundle_.entries.size(); }
    const title_popups::BundleContents& getBundleContents() const { return bundle_; }
    float getVisibleListRows() const { return visibleRows_; }
    const std::string& getProductId() const { return plan_.productId; }
    bool isPriceReceived() const { return priceReceived_; }

    // Opens the night scene as a shop on the tab, over the running scene.
    static void openTitleShopTab(const std::string& tabKey);

protected:
    TitleScreenPopup() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    static std::string getTitleText(const std::string& key);
    void buildContent();
    engine::Sprite* buildStandardLayout();
    void buildDecorSetLayout();
    void buildPremiumSaleLayout();
    void buildGardenSetLayout();
    void addEventTimers(engine::Sprite* image);
    void updateEventCountdown();
    AdvLabel* addDescription(const std::string& text, float pictureCentreY, float pictureHeight, float boxHeight,
                             const engine::Color3B& color);
    engine::Size buildShopPreview(const std::vector<DecorItemInfo>& items, const engine::Vec2& centre, float scale,
                                  engine::Node* parent);
    engine::Size buildGardenPreview(const std::vector<DecorItemInfo>& items, const engine::Vec2& centre, float scale,
                                    engine::Node* parent);

    // Offers (TitleScreenPopupOffers.cpp).
    void buildStarterBundleOffer();
    void buildAutobuddyOffer();
    void buildBundleSetOffer();
    void buildBundleContents();
    void buildOfferFrame(const std::string& iconFrame, const std::string& valueKey, bool showAdBadge,
                         const std::vector<std::string>& contentLines,
                         const std::vector<std::pair<std::string, std::string>>& boxes, const std::string& timerName,
                         const std::string& descriptionKey, engine::Node* viewNode);
    // Parts of the offer frame: the row of content boxes under the contents, the countdown box with its clock,
    // and the green buy button with its prices.
    void addOfferBoxes(engine::Node* background, const std::vector<std::pair<std::string, std::string>>& boxes);
    void buildOfferTimer(engine::Node* background, const std::string& timerName);
    void styleOfferButton(float windowWidth);
    // One of an offer's two views (the offer itself, and its preview), in the window.
    engine::Node* addViewNode(const std::string& name, bool visible);
    void addPreviewToggle(const std::string& normal, const std::string& pressed, float sizeFactor);
    void addRequirementNote(const DecorItemInfo& item, engine::Node* rowBackground);
    void updateOfferCountdown();
    void tickOfferTimer();

    // Actions, prices and purchases (TitleScreenPopupActions.cpp).
    void setupActionButton();
    void onActionReleased();
    void askForPrices();

    // Loads the first sheet the text names and records it for the destructor.
    void loadSheet(const std::string& names);

    std::vector<std::string> loadedSheets_;
    TitlePopupInfo popupInfo_;
    engine::RefPtr<AdvButton> actionButton_;
    engine::RefPtr<AdvLabel> strikePriceLabel_;
    engine::RefPtr<AdvLabel> priceLabel_;
    engine::RefPtr<AdvLabel> descriptionLabel_;
    engine::RefPtr<AdvLabel> countdownLabel_;
    engine::RefPtr<AdvLabel> dateLabel_;
    engine::RefPtr<AdvButton> previewButton_;
    engine::RefPtr<engine::Node> previewNode_;
    engine::RefPtr<engine::Node> mainNode_;
    engine::RefPtr<engine::Node> clockHand_;
    std::vector<DecorItemInfo> previewItems_;
    title_popups::BundleContents bundle_;
    title_popups::ActionPlan plan_;
    title_popups::OfferEnd offerEnd_;
    float visibleRows_ = 0;
    bool priceReceived_ = false;
    bool sheetLoaded_ = false;
    bool pricesAsked_ = false;
};
