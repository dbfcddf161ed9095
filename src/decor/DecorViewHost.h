#pragma once
// What the shop-interior helpers (the decoration node factory, the street crowd, the flames and the interior
// reload) need of the shop view that holds them. ShopInteriorController implements it; tests implement it
// with a bare node. The helpers keep no ownership of what they are handed: every node returned lives in
// the view's scene graph.
#include <string>

class MusicItemList;
namespace engine {
class Node;
class Sprite;
}  // namespace engine

class DecorViewHost {
public:
    virtual ~DecorViewHost() = default;

    // The view node: wall decorations, frosty windows, the lamppost and the flames are its children.
    virtual engine::Node* getDecorView() = 0;
    // The counter sprite (counter decorations, the tip jar, the plant pot and the vase sit on it).
    virtual engine::Sprite* getDecorCounter() = 0;
    // The door-frame sprite a door-frame decoration repaints.
    virtual engine::Sprite* getDecorDoorFrame() = 0;
    // A look-only view writes nothing to the profile.
    virtual bool isDecorPreview() const = 0;
    // Seconds since the view was built: the shared clock of the floating decorations.
    virtual float getDecorClock() const = 0;

    // The view's music decorations, of which one plays at a time; null: the view has none.
    virtual MusicItemList* getDecorMusic() { return nullptr; }
    // A new decoration node takes the weather's item tint.
    virtual void tintDecorNode(engine::Node* /*node*/) {}
    // A tip jar was placed: it shows the tips collected so far.
    virtual void onTipJarPlaced(engine::Node* /*jar*/) {}

    // ---- what the interior reload swaps beside the decorations ----
    virtual std::string getFloorTextureFile() const { return {}; }
    virtual void setFloorTexture(const std::string& /*file*/) {}
    virtual std::string getWallTextureFile() const { return {}; }
    virtual void setWallTexture(const std::string& /*file*/) {}
    virtual std::string getBoxSheet() const { return {}; }
    // Takes the new pizza-box sheet (already loaded by the reload) and shows it on the counter boxes.
    virtual void setBoxSheet(const std::string& /*sheet*/) {}
    virtual void applyWeatherTint() {}
    // The counter tablet re-reads its quests.
    virtual void refreshTablet() {}
};
