#pragma once
// One delivery order as a card: the number of pizzas, the pick-up time, one line per kind of pizza with its
// count, and at the bottom the reward with an Accept button, an "In Progress" panel, or "Completed". The
// tablet's delivery page lays the cards out in a row and hears accepts through the callback.
//
//     DuvireViewItem* card = DuvireViewItem::create(order.index, order.payment, order.dueTime, order.pizzas,
//                                                   order.state, [this](int id) { onDuvireAccept(id); }, "");
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Button.h"

namespace engine {
class Node;
namespace ui {
class Scale9Sprite;
}
}  // namespace engine
class AdvButton;
class AdvLabel;

class DuvireViewItem : public engine::ui::Button {
public:
    // Order states as the card shows them.
    static constexpr int kAccepted = 0;
    static constexpr int kDue = 1;
    static constexpr int kOffered = 2;
    static constexpr int kMissed = 3;
    static constexpr int kDelivered = 4;
    // A card shows at least this many pizza lines, empty ones below the real ones.
    static constexpr int kMinLines = 3;

    using AcceptCallback = std::function<void(int orderId)>;

    // nullptr when the button cannot be made. An empty frame name gives the tablet's white card.
    static DuvireViewItem* create(int orderId, int reward, float pickupTime, const std::vector<std::string>& pizzas,
                                  int status, const AcceptCallback& onAccept, const std::string& frameName);
    virtual bool init(int orderId, const std::vector<std::string>& pizzas, int reward, float pickupTime, int status,
                      const AcceptCallback& onAccept, const std::string& frameName);
    using engine::ui::Button::init;

    void setStatus(int status);
    int getStatus() const { return status_; }
    int getOrderId() const { return orderId_; }
    void onAcceptTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Hides the in-progress panel and widens the reward panel to the accept button's place.
    void stretchRewardPanel();

    // The pizzas counted by name, in name order.
    static std::map<std::string, int> countByName(const std::vector<std::string>& pizzas);
    // The reward as the card shows it: whole units, the hundredths cut off.
    static int shownReward(int reward) { return reward / 100; }
    // The positions of `statuses` in the order the cards stand after an accept: by status (0 first), keeping the
    // previous order within a status.
    static std::vector<size_t> orderByStatus(const std::vector<int>& statuses);

    AdvButton* getAcceptButton() const { return acceptButton_; }
    engine::Node* getRewardPanel() const;
    engine::Node* getProgressPanel() const;
    AdvLabel* getCompletedLabel() const { return completedLabel_; }

protected:
    DuvireViewItem() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    // The card's size and the fonts of its texts.
    struct CardLook {
        float width = 0;
        float height = 0;
        std::string font;
        std::string bitmap;
    };
    // The blue band with the pizza icon and the number of pizzas; answers where the band ends below.
    float buildPizzaCount(const CardLook& look);
    // The clock and the pick-up time above the band.
    void buildPickupTime(const CardLook& look);
    void buildCompletedLabel(const CardLook& look);
    // The reward in funds, bottom left.
    void buildRewardPanel(const CardLook& look);
    // Accept, bottom right, with the "In Progress" panel in its place.
    void buildAcceptButton(const CardLook& look);
    // One line per kind of pizza under the band, at least kMinLines.
    void buildPizzaLines(const CardLook& look, float topBottom);

    AcceptCallback onAccept_;
    int status_ = kOffered;
    float pickupTime_ = 0;
    int reward_ = 0;
    int orderId_ = -1;
    std::vector<std::string> pizzas_;
    AdvLabel* completedLabel_ = nullptr;
    engine::ui::Scale9Sprite* rewardPanel_ = nullptr;
    engine::ui::Scale9Sprite* progressPanel_ = nullptr;
    AdvButton* acceptButton_ = nullptr;
};
