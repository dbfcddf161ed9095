#pragma once
// The winter festival's rewards: a snowy scene by the fire with nine wrapped gifts, opened one after another
// with Wintermints; each unlocks a wall, floor or decoration of the shop and then shows its picture with a
// check mark. Also the Wintermint balance, the time left, the "i" page and the shop button for the festival's
// add-on content. Pushed as a scene of its own over a picture of the counter by the counter's winter button
// and the winter visitor's beats; `onClosed` runs once the popup is gone.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/PopupView.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine
class AdvButton;
class AdvLabel;

class WinterEventRewardsPopup : public PopupView {
public:
    static constexpr const char* kSheet = "Winter Festival Popup";
    static constexpr const char* kGenericSheet = "GenericEventPopup";

    static WinterEventRewardsPopup* create(std::function<void()> onClosed);
    // A scene of its own over `background` (may be null); nullptr when the popup cannot be built.
    static engine::Scene* createScene(engine::Node* background, std::function<void()> onClosed);
    bool init(std::function<void()> onClosed);
    ~WinterEventRewardsPopup() override;

    void onButton(const std::string& name);
    // The price of the gift on sale now (0: nothing for sale; the buy button is hidden).
    int32_t currentPrice() const { return price_; }

protected:
    WinterEventRewardsPopup() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildContent();
    void buildGifts();
    void updateBuyButton();
    void buyGift();
    void openAddOnPage();

    std::function<void()> onClosed_;
    bool sheetsLoaded_ = false;
    engine::Size window_;
    std::set<std::string> present_;
    std::map<std::string, engine::Sprite*> boxes_;
    std::map<std::string, engine::Sprite*> claimed_;
    std::string firstGift_;
    AdvButton* buyButton_ = nullptr;
    AdvLabel* balanceLabel_ = nullptr;
    int32_t price_ = 0;
    int sizeClass_ = 0;
    int onSale_ = -1;
};
