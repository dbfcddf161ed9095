#pragma once
// Turns decoration records of the catalogue into nodes of one shop view and remembers what it placed: which
// node class a decoration gets (by sub-type and sprite name), where it goes (wall, counter, over the floor),
// which sprite sheet it holds, which placed decorations it pushes out of their slot, and how table sets and
// the table decorations on them find each other.
//
// Owned by value by the shop view (ShopInteriorController), which hands itself in as the DecorViewHost and
// forwards its `createDecorNode (record, animated)` here. The view's build calls it for the base look and the
// placed shop items; the interior reload, the drop-ins and the plant and vase swap call it for single records.
// A sheet loaded for a decoration stays loaded while its node is placed; it is unloaded when a later record
// displaces the node, when clearPlacedDecorations runs, or when the factory goes with its view.
#include <map>
#include <string>
#include <vector>

#include "core/DecorItemInfo.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class DecorViewHost;

// A decoration the view shows: its record with the nodes built for it. The catalogue's record carries no
// nodes, so the view keeps them here.
struct PlacedDecor {
    DecorItemInfo info;
    engine::Node* node = nullptr;
    std::vector<engine::Node*> extraNodes;
};

class DecorNodeFactory {
public:
    explicit DecorNodeFactory(DecorViewHost& host);
    ~DecorNodeFactory();
    DecorNodeFactory(const DecorNodeFactory&) = delete;
    DecorNodeFactory& operator=(const DecorNodeFactory&) = delete;

    // Builds and places the record's nodes (or records it as pending, or repaints the counter or the door
    // frame). `animated`: the decoration runs its frame animation. A preview view writes nothing to the profile.
    void createDecorNode(DecorItemInfo record, bool animated);
    // The record's picture: the frame at its sprite path, else its "-part01", "-part02"... frames stacked
    // (the first is the node); null when there is no frame at all.
    engine::Node* createPartedSprite(const DecorItemInfo& record);

    // Takes every placed decoration down (nodes removed, sheets released) and forgets the table set, the
    // pending table decorations, the neon sign, the frosty windows, the lamppost, the plant pot and the vase.
    void clearPlacedDecorations();
    // The placed record of that sub-type and id; null when none.
    PlacedDecor* findPlacedDecoration(const std::string& subType, int id);
    // A sheet the view loaded for one of its nodes (the star-struck wall): released with that node.
    void rememberSheet(engine::Node* node, const std::string& sheet);

    // The frames of a record live under "sprites/" (every shop decoration but those naming a folder of
    // their own).
    static bool framesUnderSprites(const DecorItemInfo& record);
    // "sprites/<name>" when the frames live there, else the bare name; the folder path is always the first.
    static std::string spritePath(const DecorItemInfo& record);
    static std::string folderPath(const DecorItemInfo& record);

    const std::vector<PlacedDecor>& getPlacedDecor() const { return placed_; }
    const std::vector<DecorItemInfo>& getPendingTableItems() const { return pendingTableItems_; }
    const std::map<engine::Node*, std::string>& getDecorSheets() const { return decorSheets_; }
    bool hasTables() const { return hasTables_; }
    bool hasRoundTables() const { return roundTables_; }
    bool hasFestiveTables() const { return festiveTables_; }
    bool hasFloatingTableItems() const { return floatingTableItems_; }
    engine::Node* getTipJar() const { return tipJar_; }
    engine::Node* getCounterItem() const { return counterItem_; }
    engine::Node* getNeonOpenSign() const { return neonOpenSign_; }
    engine::Node* getFrostyWindows() const { return frostyWindows_; }
    engine::Node* getFestiveLamppost() const { return festiveLamppost_; }
    engine::Node* getPlantPot() const { return plantPot_; }
    engine::Node* getFlowerVase() const { return flowerVase_; }

private:
    void displaceConflicting(const DecorItemInfo& record);
    void takeUpTableSet(const DecorItemInfo& record);
    void removeNodes(PlacedDecor& placed);
    void removeCounterPlants();
    // The node of the record per the selection table; `stop` says the record needs no placement after.
    engine::Node* selectNode(const DecorItemInfo& record, bool animated, std::vector<engine::Node*>& extras,
                             bool& stop);
    engine::Node* buildTableDecorations(const DecorItemInfo& record, bool animated);
    engine::Node* buildLayeredAnimation(const DecorItemInfo& record, bool animated);
    engine::Node* buildTelevision(const DecorItemInfo& record, bool animated);
    void place(const DecorItemInfo& record, engine::Node* node, std::vector<engine::Node*> extras,
               const std::string& sheet);

    DecorViewHost& host_;
    std::vector<PlacedDecor> placed_;
    std::vector<DecorItemInfo> pendingTableItems_;
    std::map<engine::Node*, std::string> decorSheets_;
    bool hasTables_ = false;
    bool roundTables_ = false;
    bool festiveTables_ = false;
    bool floatingTableItems_ = false;
    engine::Node* tipJar_ = nullptr;
    engine::Node* counterItem_ = nullptr;
    engine::Node* neonOpenSign_ = nullptr;
    engine::Node* frostyWindows_ = nullptr;
    engine::Node* festiveLamppost_ = nullptr;
    engine::Node* plantPot_ = nullptr;
    engine::Node* flowerVase_ = nullptr;
};
