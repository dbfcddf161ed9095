#pragma once
// The avatar editor of the social hub: five tabs down the right edge (head, genetics, hair, clothes,
// accessories), each one grid of items or several behind sub-tabs, colours for the hair and the skin.
// Choosing an item puts it on the hub's figure at once; a priced item the player does not own is tried on
// (the unlock preview: "ENABLE_", "UPDATE_" and "DISABLE_AVATAR_UNLOCK_PREVIEW" tell the hub) and bought with
// buyPreviewedItem. Items and colours not looked at yet carry a "new" badge, summed up on their sub-tab, tab
// and the hub's avatar button. Saving and undoing are the hub's. The rules are game/social/SocialHubRules.
#include <map>
#include <string>

#include "core/AvatarComponentInfo.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"

class AdvButton;
class AvatarCharacter;
class CoinMeter;
class MoneyMeter;

class AvatarSubPanel : public engine::Node {
public:
    static AvatarSubPanel* create();
    using engine::Node::init;
    bool init(float width, float height, AvatarCharacter* figure, CoinMeter* gemMeter, MoneyMeter* moneyMeter,
              engine::Node* outerBadge, bool firstVisit);

    // Tab 0 to 4; `subType` 13 from a tab button (the first type with something new), else that sub-tab.
    void selectTab(int tab, int32_t subType, bool keepBadges);
    void selectComponent(const AvatarComponentInfo& item, bool silent);
    void selectColour(int32_t type, int32_t colourId);
    // After the hub rebuilt the figure from the saved string: every grid chooses the figure's parts again.
    void resetToFigure();
    void refreshCheckMarks();
    void buyPreviewedItem();
    // Whether a tab (5: any) lists something the player has not looked at.
    bool hasNewInTab(int tab);

    const AvatarComponentInfo& getPreviewedItem() const { return previewedItem_; }
    bool isPreviewing() const;
    int getCurrentTab() const { return currentTab_; }
    engine::Node* getTabPanel(int tab) const;
    AdvButton* getTabButton(int tab) const;
    AdvButton* getSubTabButton(int32_t type) const;
    // The item button of a type and id (a colour id for 14 and 15); nullptr when the grid has none.
    AdvButton* getItemButton(int32_t type, int32_t id) const;
    AdvButton* getPriceButton(int32_t type, int32_t id) const;
    // The id the selection frame marks in a type's grid; -2 for none.
    int32_t getSelectedId(int32_t type) const;

protected:
    AvatarSubPanel() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    engine::Node* buildGridFrame(int tab, engine::Node* parent, engine::Node** scrollInner, float* innerHeight,
                                 size_t count, int perRow, float rowHeight, float extra);
    engine::Node* buildItemPanel(int tab, int32_t type, engine::Node* parent);
    engine::Node* buildColourPanel(int tab, int32_t type, engine::Node* parent);
    void createTabButton(int index, int tab);
    void createSubTabButton(int index, int tab, int32_t type, engine::Node* parent);
    engine::Sprite* addNewBadge(engine::Node* button);
    void refreshSubTabBadge(int32_t type);
    void refreshTabBadge(int tab);
    void markTypeSeen(int32_t type);
    void hideCurrentTypeBadges();
    void markSelected(int32_t type, int32_t id);
    void refreshCheckMark(int32_t type);
    void unlockPreviewedItem();
    int tabOfType(int32_t type) const;

    std::map<int, engine::RefPtr<AdvButton>> tabButtons_;
    std::map<int, engine::RefPtr<engine::Node>> tabPanels_;
    std::map<int32_t, engine::RefPtr<AdvButton>> subTabButtons_;
    std::map<int32_t, engine::RefPtr<engine::Node>> subPanels_;
    std::map<int32_t, std::map<int32_t, engine::RefPtr<AdvButton>>> itemButtons_;
    std::map<int32_t, std::map<int32_t, AvatarComponentInfo>> items_;
    std::map<int32_t, int32_t> selectedIds_;
    std::map<int32_t, engine::RefPtr<engine::Sprite>> selectionFrames_, checkMarks_;
    std::map<int32_t, std::map<int32_t, engine::RefPtr<AdvButton>>> priceButtons_;
    std::map<int, engine::RefPtr<engine::Sprite>> tabBadges_;
    std::map<int32_t, engine::RefPtr<engine::Sprite>> subTabBadges_;
    std::map<int32_t, std::map<int32_t, engine::RefPtr<engine::Sprite>>> itemBadges_;
    std::map<int32_t, bool> allSeen_;
    bool firstVisit_ = false;
    AvatarCharacter* figure_ = nullptr;
    engine::RefPtr<engine::ui::Scale9Sprite> panelFrame_;
    engine::Size panelSize_;
    CoinMeter* gemMeter_ = nullptr;
    MoneyMeter* moneyMeter_ = nullptr;
    engine::Node* outerBadge_ = nullptr;
    AvatarComponentInfo previewedItem_;
    AvatarComponentInfo replacedItem_;
    int32_t currentType_ = 13;
    int currentTab_ = 3;
};
