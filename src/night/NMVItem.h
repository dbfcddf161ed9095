#pragma once
// One card of a night-menu shop list: a board with the item's picture, a name plate, an optional corner
// banner, description or sale countdown, and a buy button that shows the price or the action. The night
// scene's list builders make the rows (through the subclasses for decorations, bundles, garden offers,
// repairs, upgrades and toppings), give them their data and one press callback, and lay them out in a
// scroll view; the purchase handlers change `owned` / `awaitingDelivery` (NightShopRow) and call updateLook.
// A row never changes its own flags.
//
// A locked row shows "? ? ?", the lock message and a lock on a disabled button, and ignores updateLook from
// then on. Every child may be absent (a frame that does not exist, a part a subclass leaves out); the
// operations skip what is missing.
#include <cstdint>
#include <functional>
#include <string>

#include "core/DecorItemInfo.h"
#include "core/Price.h"
#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Widget.h"
#include "night/NightShopRow.h"
#include "ui/AdvLabel.h"

namespace engine {
class Sprite;
}
class AdvButton;

class NMVItem : public engine::ui::Scale9Sprite, public NightShopRow {
public:
    using ButtonCallback = std::function<void(engine::Ref* sender, engine::ui::Widget::TouchEventType type)>;

    static constexpr const char* COUNTDOWN_KEY = "COUNTDOWN_TIMER";
    static constexpr const char* ROW_FRAME = "ui/frames/frame_nightmenu_item";
    static inline const engine::Color3B kBoardText{38, 18, 73};
    static inline const engine::Color3B kWarning{165, 28, 62};  // reads at 4.5:1 on the beige panel
    static inline const engine::Color3B kDarkText{79, 23, 29};
    static inline const engine::Color3B kLockedGrey{96, 96, 96};
    // Captions on the row's buttons: font size as a share of the button's height, caption box as a share of
    // its size (the buy button's, and the yellow action buttons').
    static constexpr float kCaptionSize = 0.45f;
    static constexpr float kBuyCaptionBox = 0.8f;
    static constexpr float kActionCaptionBox = 0.9f;
    // The yellow action buttons' words ("Activate", "Activated", "Delivery") are longer than a price: smaller,
    // with the buy button's room around them.
    static constexpr float kActionCaptionSize = 0.34f;

    ~NMVItem() override;

    // True when the row carries a visible new-item mark.
    virtual bool hasNewMark() const;
    // The press callback of the buy button (subclasses also put it on their own action buttons).
    virtual void setButtonCallback(const ButtonCallback& callback);
    // Redraws the row for the in-use state; `animate` pops the checkmark.
    void updateLook(bool inUse, bool animate) override;
    // The locked look with `message` as its description.
    virtual void setLocked(const std::string& message);
    virtual std::string getItemName() const { return itemName_; }
    virtual void setItemName(const std::string& name) { itemName_ = name; }
    virtual int32_t getItemId() const { return itemId_; }
    virtual void setItemId(int32_t id) { itemId_ = id; }
    DecorItemInfo getItem() const override { return item_; }
    virtual void setItem(DecorItemInfo item) { item_ = std::move(item); }
    // The common card: board, icon ("icons/" + iconName, none for an empty name), name plate, description,
    // buy button with the price. `scale` grows the board (bundles use 1.5).
    virtual bool initRow(const std::string& iconName, const std::string& itemName, const std::string& description,
                         const Price& price, bool inUse, bool owned, bool activatable, float scale);

    // The corner banner (a longer frame when the text does not fit the default one).
    void setBanner(const std::string& text);
    void setDescription(const std::string& text);
    // Counts down to `endTime` (server clock seconds) once a second; nothing when it has passed or the item
    // is owned. After the end it keeps showing zero.
    void startCountdown(uint32_t endTime);
    void setButtonCaption(const std::string& text);
    // A price to pay becomes the caption; a free one turns the row in use.
    void updatePrice(const Price& price);
    // The same for a price in funds (a batch topping's next batch).
    void updatePrice(int32_t amount) override;

    // ---- parts, for the handlers and tests ----------------------------------------------------------------
    AdvButton* getBuyButton() const { return buyButton_.get(); }
    engine::Sprite* getCheckmark() const { return checkmark_.get(); }
    engine::Sprite* getIcon() const { return icon_.get(); }
    engine::Sprite* getBanner() const { return banner_.get(); }
    AdvLabel* getNameLabel() const { return nameLabel_.get(); }
    AdvLabel* getDescriptionLabel() const { return descriptionLabel_.get(); }
    AdvLabel* getCountdownLabel() const { return countdownLabel_.get(); }
    engine::Sprite* getNewMark() const { return newMark_.get(); }
    uint32_t getCountdownEnd() const { return countdownEnd_; }

    // `owned` and `awaitingDelivery` are the shop row's.
    bool activatable = false;
    bool locked = false;

protected:
    NMVItem() = default;

    // Shows the checkmark growing from 0.3 to full size.
    void popCheckmark();
    // A yellow action button at the buy button's place ("Activate", "Select", "Activated", "Delivery").
    AdvButton* makeActionButton(const std::string& normal, const std::string& pressed, const std::string& caption,
                                const std::string& name);
    // The checkmark at the buy button's place.
    void placeCheckmarkAtButton();
    // The pulsing new-item mark at (x, y).
    void addNewMark(float x, float y);
    // Seconds left on the countdown now (0 once passed, or for an owned item).
    int64_t countdownSecondsLeft() const;
    void showCountdown();
    std::string subtitleFont() const;
    // The locked rows' grey picture.
    void tintIconGrey();
    // The mark exists and shows (rows that carry one answer hasNewMark with this).
    bool newMarkShown() const;

    engine::RefPtr<engine::Sprite> icon_;
    engine::RefPtr<engine::Sprite> banner_;
    engine::RefPtr<engine::ui::Scale9Sprite> namePlate_;
    engine::RefPtr<AdvLabel> nameLabel_;
    engine::RefPtr<AdvLabel> descriptionLabel_;
    engine::RefPtr<engine::Sprite> checkmark_;
    engine::RefPtr<AdvLabel> countdownLabel_;
    engine::RefPtr<AdvButton> buyButton_;
    engine::RefPtr<engine::Sprite> newMark_;
    uint32_t countdownEnd_ = 0;
    std::string itemName_;
    int32_t itemId_ = -1;
    DecorItemInfo item_;
    float rowScale_ = 1.0f;
};
