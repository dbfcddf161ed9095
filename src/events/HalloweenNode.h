#pragma once
// One night on the Halloween night map: its picture with the night's number and reward, the action button
// under it (Enter, Claim or Unlock), a status box and the small lock and claimed icons. It shows the night's
// stored state (HalloweenNightMap decides the look) and hands its index to the map when its button is
// released; the map decides what happens.
#include <functional>
#include <string>

#include "core/HalloweenLevel.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}
class AdvButton;
class AdvLabel;

class HalloweenNode : public engine::Node {
public:
    static HalloweenNode* create(int index, bool preview);
    virtual bool init(int index, bool preview);
    ~HalloweenNode() override;

    // Builds the child nodes; ends with refresh().
    void build();
    // Shows the night's stored state.
    void refresh();
    void setCallback(const std::function<void(int index)>& callback) { callback_ = callback; }

    // The room the night takes on the map, in its parent's points: its picture and what hangs under it (its
    // button and its status box, shown or not).
    engine::Rect extent() const;

    int getIndex() const { return index_; }
    bool isHard() const { return level_.modifier != HalloweenLevel::NoModifier; }
    const HalloweenLevel& getLevel() const { return level_; }
    AdvButton* getButton() const { return button_; }
    engine::Sprite* getPicture() const { return picture_; }
    engine::Sprite* getRewardIcon() const { return rewardIcon_; }
    AdvLabel* getAmountLabel() const { return amountLabel_; }
    AdvLabel* getStatusLabel() const { return statusLabel_; }

protected:
    HalloweenNode() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    int index_ = 0;
    bool preview_ = false;
    HalloweenLevel level_;
    std::function<void(int)> callback_;
    // Children of the node (the picture) and of the picture.
    engine::Sprite* picture_ = nullptr;
    engine::Sprite* hardOverlay_ = nullptr;
    AdvButton* button_ = nullptr;
    engine::Sprite* statusBox_ = nullptr;
    AdvLabel* statusLabel_ = nullptr;
    engine::Sprite* rewardIcon_ = nullptr;
    AdvLabel* amountLabel_ = nullptr;
    engine::Sprite* claimedIcon_ = nullptr;
    engine::Sprite* lockIcon_ = nullptr;
};
