#pragma once
// The top bar of the garden scenes: a money meter, a gem meter and the menu button that opens the pause
// menu, lined up along the top edge from the anchor they were added under (top-left nodes run rightwards
// from the left edge, top-right ones leftwards from the right edge), at the aspect scale.
#include <map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "ui/AdvButton.h"
#include "ui/CoinMeter.h"
#include "ui/MoneyMeter.h"

class PhotoDelegate;

class HUDLayer : public engine::Layer {
public:
    static HUDLayer* create();
    bool init() override;

    MoneyMeter* addMoneyMeter(const engine::Vec2& anchor);
    CoinMeter* addCoinMeter(const engine::Vec2& anchor);
    // The menu button opens the garden's pause menu; the scene's photo delegate goes with it.
    AdvButton* addMenuButton(const engine::Vec2& anchor, PhotoDelegate* pauseListener = nullptr);
    // What the menu button does: the pause menu over a picture of the running scene.
    void openPauseMenu();
    // Lines up the nodes added under `anchor` along the top edge.
    void layoutAnchor(const engine::Vec2& anchor);
    void refreshMoney();
    void refreshGems();

    MoneyMeter* getMoneyMeter() const { return moneyMeter_.get(); }
    CoinMeter* getCoinMeter() const { return coinMeter_.get(); }
    AdvButton* getMenuButton() const { return menuButton_.get(); }
    float getSpacing() const { return spacing_; }
    float getUiScale() const { return uiScale_; }

protected:
    HUDLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    struct AnchorLess {
        bool operator()(const engine::Vec2& a, const engine::Vec2& b) const {
            return a.x < b.x || (a.x == b.x && a.y < b.y);
        }
    };
    void place(engine::Node* node, const engine::Vec2& anchor);

    std::map<engine::Vec2, std::vector<engine::RefPtr<engine::Node>>, AnchorLess> placement_;
    float uiScale_ = 1.0f;
    float spacing_ = 0.0f;
    engine::RefPtr<MoneyMeter> moneyMeter_;
    engine::RefPtr<CoinMeter> coinMeter_;
    engine::RefPtr<AdvButton> menuButton_;
    PhotoDelegate* pauseListener_ = nullptr;
};
