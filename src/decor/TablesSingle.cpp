/*
 * Assembles a dining set from one sprite sized by the whole set's picture, with tables as its
 * children and chairs and pillows as children of the tables. Two constant tables give the layout
 * in shares, so it follows the pictures' sizes. Tables are built first because the chairs find
 * their parent by index in the same list that forEachTable walks. Moving or scaling a table
 * therefore takes its seats along.
 */
#include "decor/TablesSingle.h"

#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"

namespace {

constexpr float kSway = 0.2f;

struct TableSpot {
    float x, y, scale;
    bool flipped;
    int z;
};
// Where the tables stand, as shares of the set's picture, front ones drawn over back ones.
constexpr TableSpot kTableSpots[] = {{0.2136f, 0.60088f, 1.0f, false, 2},
                                     {0.4024f, 0.608706f, 0.8f, true, 3},
                                     {0.5068f, 0.550257f, 1.0f, false, 4},
                                     {0.6706f, 0.611641f, 0.9f, true, 1},
                                     {0.7758f, 0.533627f, 1.0f, true, 5}};

// The table field is a zero-based index into kTableSpots and must stay within it, since it is used
// unchecked. Indexes 0 and 1 get one chair each, 2 and 4 get two, and 3 gets none.
struct ChairSpot {
    int table;
    bool flipped;
    float x, y;  // shares of a table picture's width and height
    int z;       // -1: behind its table
    int chair, pillow;
};
// The third table has no chair.
constexpr ChairSpot kChairSpots[] = {{0, false, 0.24f, 0.2f, 1, 1, 1}, {1, true, 0.2f, 0.3f, 1, 2, 2},
                                     {2, false, -0.1f, 0.2f, 1, 1, 2}, {2, true, 1.0f, 0.4f, -1, 2, 1},
                                     {4, false, 0.1f, 0.0f, 1, 2, 2},  {4, true, 1.1f, 0.43f, -1, 1, 2}};

// Without a playable animation the sprite simply stays still on its first frame.
void sway(engine::Sprite* sprite, const std::vector<engine::SpriteFrame*>& frames) {
    if (engine::ActionInterval* loop = decor_item::playFrames(frames, kSway))
        sprite->runAction(engine::RepeatForever::create(loop));
}

}  // namespace

TablesSingle* TablesSingle::create(const DecorItemInfo& record) {
    return engine::autoreleaseIfInit(new TablesSingle(),
                                     [&](TablesSingle* set) { return set->initWithRecord(record); });
}

bool TablesSingle::initWithRecord(const DecorItemInfo& record) {
    // Must come first, because folder() builds its path from the stored record.
    record_ = record;
    engine::SpriteFrame* whole = decor_item::frameNamed(folder() + record_.spriteName);
    engine::SpriteFrame* table = decor_item::frameNamed(folder() + "table01");
    if (!whole || !table || !initWithSpriteFrame(whole)) return false;
    decor_item::cascade(this);
    const engine::Size own = getContentSize();
    const engine::Size tableSize = table->getOriginalSize();
    const std::vector<engine::SpriteFrame*> tableFrames = decor_item::numberedRange(folder() + "table", 1, 3);
    for (const TableSpot& spot : kTableSpots) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(table);
        sprite->setFlippedX(spot.flipped);
        sprite->setPosition(engine::Vec2(spot.x * own.width, spot.y * own.height));
        sprite->setScale(spot.scale);
        decor_item::cascade(sprite);
        addChild(sprite, spot.z);
        tables_.push_back(sprite);
        sway(sprite, tableFrames);
    }
    for (const ChairSpot& spot : kChairSpots) {
        const std::string chair = folder() + "chair" + std::to_string(spot.chair) + "_";
        engine::SpriteFrame* first = decor_item::frameNamed(chair + "01");
        // A missing chair picture drops that chair with its pillow, but the set is still built;
        // only the whole picture and the first table frame are required.
        if (!first) continue;
        // Shares of the table's unscaled size, as the seat lives in the table's own space and
        // takes on its scale. With a table picture 200 wide, a share of -0.1 puts the seat at x =
        // -20, beyond the left edge.
        const engine::Vec2 at(spot.x * tableSize.width, spot.y * tableSize.height);
        engine::Sprite* seat = engine::Sprite::createWithSpriteFrame(first);
        seat->setFlippedX(spot.flipped);
        seat->setPosition(at);
        tables_[size_t(spot.table)]->addChild(seat, spot.z);
        sway(seat, decor_item::numberedRange(chair, 1, 3));
        if (engine::SpriteFrame* pillow = decor_item::frameNamed(chair + "pillow" + std::to_string(spot.pillow))) {
            // The pillow is a sibling of the seat, added after it at the same spot and z. It has
            // no animation of its own.
            engine::Sprite* cushion = engine::Sprite::createWithSpriteFrame(pillow);
            cushion->setPosition(at);
            tables_[size_t(spot.table)]->addChild(cushion, spot.z);
        }
    }
    return true;
}

void TablesSingle::forEachTable(const std::function<void(engine::Sprite*, int)>& visit) const {
    for (size_t i = 0; i < tables_.size(); ++i) visit(tables_[i], int(i));
}
