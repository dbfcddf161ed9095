#pragma once
// One card of the chapter-4 promotional-ads chooser: the ad's picture in its tier's frame, its headline and
// the week's text, and a green button with the price (or "Free!") that buys it. A card whose ad has no tier
// stays hidden. Sizes are fractions of the frame, measured from the card's centre.
#include <functional>

#include "core/PromoAdInfo.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

class PromoAdItem : public engine::Node {
public:
    static PromoAdItem* create(int slot);
    using engine::Node::init;
    virtual bool init(int slot);

    // Shows the ad (hidden for tier -1), priced at nothing when `free`; the button calls `onPurchase`.
    void setAd(const PromoAdInfo& ad, bool free, const std::function<void()>& onPurchase);

    int getSlot() const { return slot_; }
    const PromoAdInfo& getAd() const { return ad_; }
    AdvButton* getButton() const { return button_.get(); }
    engine::Sprite* getFrame() const { return frame_.get(); }

protected:
    PromoAdItem() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    int slot_ = 0;
    PromoAdInfo ad_;
    engine::RefPtr<engine::Sprite> picture_;
    engine::RefPtr<engine::Sprite> frame_;
    engine::RefPtr<AdvLabel> title_;
    engine::RefPtr<AdvLabel> text_;
    engine::RefPtr<AdvButton> button_;
};
