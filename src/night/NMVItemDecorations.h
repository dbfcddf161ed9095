#pragma once
// A decoration row of the night menu (decorations, garden decorations, trophy emblems, flowers): besides the
// buy button an Activate (switched items) or Select (exclusive items) button, an Activated button or the
// checkmark for the item in use, a Delivery button for an item bought today and delivered tomorrow, and a
// preview button at the card's top-right corner.
#include "night/NMVItem.h"

class NMVItemDecorations : public NMVItem {
public:
    static NMVItemDecorations* create(const std::string& iconName, const std::string& itemName,
                                      const std::string& description, const Price& price, bool inUse, bool owned,
                                      bool activatable, bool awaitingDelivery);

    void setButtonCallback(const ButtonCallback& callback) override;
    void updateLook(bool inUse, bool animate) override;
    void setLocked(const std::string& message) override;
    // A note in the warning colour in the description's place, raised above the buttons or at their height.
    void setRequirementNote(const std::string& text, bool raised);
    // Hides every action (items that need another item first).
    void hideActions();
    void removePreviewButton();

    AdvButton* getActivateButton() const { return activateButton_.get(); }
    AdvButton* getActivatedButton() const { return activatedButton_.get(); }
    AdvButton* getDeliveryButton() const { return deliveryButton_.get(); }
    AdvButton* getPreviewButton() const { return previewButton_.get(); }

protected:
    NMVItemDecorations() = default;
    bool initDecoration(const std::string& iconName, const std::string& itemName, const std::string& description,
                        const Price& price, bool inUse, bool owned, bool activatable, bool awaitingDelivery);

private:
    engine::RefPtr<AdvButton> activateButton_;
    engine::RefPtr<AdvButton> activatedButton_;
    engine::RefPtr<AdvButton> deliveryButton_;
    engine::RefPtr<AdvButton> previewButton_;
};
