#pragma once
// The card the night menu shows before the player buys an upgrade, a pizza box or a topping: a framed window
// sized by the item kind's frame, the item's title and description (or, for a topping, a picture of a pizza
// with it and its container) and one green button whose caption is the price. The button calls the caller's
// confirm callback with the popup; the popup itself checks no funds, charges nothing and saves nothing, and
// closes like every popup (its close button, or the caller removes it).
//
// The night menu adds it to the running scene at z-order 1000 and keeps nothing else.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "ui/PopupView.h"

class PurchasePreviewLayer : public PopupView {
public:
    // The kinds the callers pass.
    static constexpr int32_t KIND_UPGRADE = 0;
    static constexpr int32_t KIND_PIZZA_BOX = 1;
    static constexpr int32_t KIND_TOPPING = 2;
    static constexpr int32_t KIND_LARGE_UPGRADE = 5;

    using ConfirmCallback = std::function<void(engine::Ref* popup)>;

    // `itemId` is the topping for a topping card (other kinds pass 30); `priceText` is the ready caption
    // (formatPrice). nullptr when the window cannot be made.
    static PurchasePreviewLayer* create(int32_t kind, int32_t itemId, const std::string& priceText,
                                        const std::string& title, const std::string& description,
                                        const ConfirmCallback& onConfirm);
    virtual bool initWithItem(int32_t kind, int32_t itemId, const std::string& priceText, const std::string& title,
                              const std::string& description, const ConfirmCallback& onConfirm);
    // The window frame of a kind and how much larger than that frame the window is.
    static std::string frameForKind(int32_t kind);
    static float sizeFactorForKind(int32_t kind);

    int32_t getKind() const { return kind; }
    AdvButton* getPriceButton() const { return priceButton_.get(); }
    engine::Sprite* getPreviewSprite() const { return previewSprite; }

    engine::Sprite* previewSprite = nullptr;
    std::string title;
    std::string description;
    ConfirmCallback onConfirm;
    int32_t kind = 0;

    // Releases the sheets the card loaded.
    ~PurchasePreviewLayer() override;

protected:
    PurchasePreviewLayer() = default;

private:
    void buildContent(int32_t itemId, const std::string& priceText);
    void buildToppingPreview(int32_t itemId);

    engine::RefPtr<AdvButton> priceButton_;
    bool sheetsLoaded_ = false;
};
