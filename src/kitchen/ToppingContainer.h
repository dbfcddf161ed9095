#pragma once
// One bin on the kitchen's prep table: the bin itself, the heap of one topping in it, an optional stock bar
// of ten segments for toppings kept in a counted stock, the sliding lids (one for sauce-style bins, a pair
// otherwise), the topping's name under the bin, a lock overlay and the two small buttons of the container
// edit mode ("add" on an empty bin, "remove" on a filled one).
//
// The kitchen layer makes one container per topping slot of its prep-table grid, places it and listens to the
// one callback. The container knows nothing of pizzas: picking, charging and placing a topping are the
// kitchen's work; the container shows its topping, stock and lids, answers hit tests and reports three
// actions. It holds one reference of its topping's sprite sheet ("Kitchen Topping <code>") while it lives.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

namespace engine {
class ClippingNode;
namespace ui {
class Button;
}
}  // namespace engine
class AdvButton;
class AdvLabel;

class ToppingContainer : public engine::Sprite {
public:
    enum class ContainerAction {
        ToppingRanOut = 2,  // a stock refresh found the stock empty for a locked or stock-only topping
        RemoveTopping = 3,  // the edit-mode remove button was clicked
        AddTopping = 4,     // the edit-mode add button was clicked
    };
    using ActionCallback = std::function<void(ToppingContainer*, ContainerAction)>;

    static constexpr int kEmptyBin = 30;
    static constexpr int kBarSegments = 10;

    // `frameName` is the bin's frame without the "_sauce" suffix; null when the bin frame cannot be used.
    static ToppingContainer* create(int toppingId, bool showAmountBar, std::string frameName, ActionCallback onAction);
    bool init(int toppingId, bool showAmountBar, std::string frameName, ActionCallback onAction);

    // Shows another topping's heap (30 empties the bin; ids above 30 are ignored).
    void setTopping(int toppingId);
    // Applies a bin skin (the "_sauce" suffix is added here where it belongs).
    void setContainerFrame(std::string frameName);
    // Redraws the stock bar from the topping's stock.
    void refreshAmount();
    void openContainer();
    void closeContainer();
    // Makes the lids on first use, shows them and puts them open or closed as the last request said.
    void showLid();
    void showNameLabel();
    void hideNameLabel();
    void setEditMode(bool on, bool canRemove);
    // Lifts the bin, its heap and its name over the rest of the kitchen while it is dragged.
    void setOnTop(bool on);
    void setGridPosition(int column, int row);
    bool hitTest(const engine::Vec2& worldPoint);
    // The hit rectangle in the parent's space (the bounding box, cached until the grid position changes).
    engine::Rect getTouchRect();
    void hideContents();
    bool isContentShown() const;
    void showLockOverlay();

    int toppingId = kEmptyBin;
    std::vector<engine::RefPtr<engine::Sprite>> amountBars;  // bottom first; empty without a stock bar
    engine::Sprite* toppingSprite = nullptr;
    AdvLabel* nameLabel = nullptr;
    engine::ui::Button* addButton = nullptr;  // covers the whole bin
    AdvButton* removeButton = nullptr;
    engine::ClippingNode* lidClip = nullptr;
    std::vector<engine::Sprite*> lids;  // one (sauce-style bin) or two (left, right)
    engine::Rect touchRect;
    int gridColumn = 0;
    int gridRow = 0;
    bool showAmountBar = false;
    bool lidOpen = false;
    bool editMode = false;
    std::string sheetName;  // the per-topping sheet this container holds; empty when none
    std::string frameFormat = "Topping Containers/topping_%s%02d";
    float lidDuration = 0.4f;
    ActionCallback onAction;

protected:
    ToppingContainer() = default;
    ~ToppingContainer() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    // Sauce-like toppings, and cheese as the long bin of the stacked counter, use the one-lid bin.
    bool usesSauceBin(int id) const;
    // The heap frame `number` (1 to 9) of the current topping, or null when the cache has none.
    engine::SpriteFrame* heapFrame(int number) const;
    void slideLids(bool open, float duration, float delay);
    void placeLidsInstantly();

    engine::Sprite* amountBarBase_ = nullptr;
};
