#pragma once
// The picture of the garden: the ground for the season, the four raised beds with their glow, pulsing "!"
// and locked look, the plants of the 24 slots at their growth picture, the placed garden decorations, a car
// passing on the street, rain, and a night tint. The garden scene scrolls over it; the night menu's
// decoration preview shows it with the item in place; a friend's garden is drawn from a layout string.
// Placed decorations are rebuilt when "GARDEN_DECOR_RELOAD" is heard.
#include <array>
#include <string>
#include <vector>

#include "core/DecorItemInfo.h"
#include "core/GardenBeds.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "garden/GardenPictureRules.h"

namespace engine {
class EventListenerCustom;
class LayerColor;
class Sprite;
}  // namespace engine

class GardenDecorController : public engine::Node {
public:
    // `previewItemId` a garden decoration shown as if placed (-1 for none); `withExtras` adds the street car
    // and the placed decorations.
    static GardenDecorController* create(int previewItemId, bool withExtras);
    // Another player's garden from its layout string; pieces out of range are skipped.
    static GardenDecorController* createWithLayout(const std::string& layout);
    ~GardenDecorController() override;

    // Redraws the plants whose picture changed and the beds' glow, "!" and locked look.
    void refreshBeds(GardenBeds beds);
    void startRain();
    bool isRaining() const { return rainNode_ != nullptr; }
    // The switched-on garden decorations (and the previewed one), then the winter bonus.
    void placeDecorations();
    // Takes every placed decoration away and releases its sheets.
    void removeDecorations();
    // Places one decoration from its catalogue row.
    void addDecoration(const DecorItemInfo& item);

    const std::array<garden_picture::BedOutline, 4>& getBedOutlines() const { return garden_picture::bedOutlines(); }
    std::vector<engine::Sprite*> getBedIcons() const;
    // The outline of `bed` converted into this node's space.
    garden_picture::BedOutline bedOutlineInNode(int bed) const;
    engine::LayerColor* getTintOverlay() const { return tintOverlay_.get(); }
    engine::Sprite* getGround() const { return ground_.get(); }
    engine::Sprite* getPlantSprite(int bed, int slot) const;
    const std::vector<engine::RefPtr<engine::Node>>& getDecorNodes() const { return decorNodes_; }
    size_t getGingerbreadCount() const { return gingerbread_.size(); }

protected:
    GardenDecorController() = default;
    bool initWithPreview(int previewItemId, bool withExtras);
    bool initWithLayout(const std::string& layout);

private:
    bool buildBase();
    void buildGround();
    void buildBeds();
    void drawPlant(int bed, int slot, const GardenPlant& plant);
    engine::Vec2 fromFlowerbed(const engine::Vec2& unit) const;

    engine::Node* makeDecoration(const DecorItemInfo& item, bool sleighPlaced);
    engine::Node* makeAnimatedDecoration(const DecorItemInfo& item);
    engine::Node* makeBrickBorder(const DecorItemInfo& item);
    void placeItem(const DecorItemInfo& item, bool sleighPlaced);
    void refreshGingerbread();

    void buildStreetCar();
    void scheduleDrive();
    void drive();
    void dropRain();

    int previewItemId_ = -1;
    engine::RefPtr<engine::Sprite> ground_;
    engine::RefPtr<engine::Sprite> flowerbed_;
    std::array<engine::RefPtr<engine::Sprite>, 4> bedGlow_;
    std::array<engine::RefPtr<engine::Sprite>, 4> bedIcon_;
    std::array<engine::RefPtr<engine::Sprite>, 4> lockedSign_;
    std::array<engine::RefPtr<engine::Sprite>, 4> lockedWeeds_;
    std::array<engine::RefPtr<engine::Sprite>, 24> plantSprites_;
    engine::RefPtr<engine::Sprite> streetCar_;
    engine::RefPtr<engine::Sprite> poweredCar_;
    engine::RefPtr<engine::Node> rainNode_;
    engine::RefPtr<engine::LayerColor> tintOverlay_;
    std::vector<engine::RefPtr<engine::Node>> decorNodes_;
    std::vector<std::string> loadedSheets_;
    std::vector<engine::RefPtr<engine::Sprite>> gingerbread_;
    std::vector<std::string> baseSheets_;
    engine::EventListenerCustom* reloadListener_ = nullptr;
};
