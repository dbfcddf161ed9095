/*
 * Turns decoration records into nodes of the shop view and keeps track of what stands there.
 * createDecorNode is the way in: it loads the record's sheets, clears conflicting pieces, lets a
 * table set reset the table layout, asks selectNode for a node and gives that node to place.
 * selectNode finishes some pieces itself, such as door frames and plants, and reports this through
 * its stop flag. The shared state is placed_ with the standing records, decorSheets_ with the
 * sheet held for a node, and a few direct pointers that must be cleared when their node goes.
 */
#include "decor/DecorNodeFactory.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "decor/AnimatedDecorSprites.h"
#include "decor/AntiqueRegister.h"
#include "decor/CarnivalInstruments.h"
#include "decor/CounterFan.h"
#include "decor/CounterPlant.h"
#include "decor/CounterRecordPlayer.h"
#include "decor/CounterVase.h"
#include "decor/SpecialEventCake.h"
#include "core/AudioManager.h"
#include "decor/DecorEffects.h"
#include "decor/GlobeDecor.h"
#include "decor/HalloweenDecor.h"
#include "decor/HoppyRolyPoly.h"
#include "decor/InteractableDecorItems.h"
#include "decor/LuckyLittleEnsamble.h"
#include "decor/OwlSeerCrystal.h"
#include "decor/SequenceAnimationItem.h"
#include "decor/TablesSingle.h"
#include "decor/Telephone.h"
#include "decor/TimeAttackTrophy.h"
#include "decor/ToggleController.h"
#include "decor/ToggleItem.h"
#include "decor/TulipSymphony.h"
#include "game/ScreenLinks.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "decor/DecorViewHost.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/art/CounterSheets.h"

namespace decor_node_factory_detail {

// Wall decorations stack above the walls (z 12) by their own z-order.
constexpr int kWallDecorZ = 13;
// These two are z-orders among the counter's children, not the view's: counter items at 2 draw
// over the pot or vase at 1.
constexpr int kCounterDecorZ = 2;
constexpr int kPlantZ = 1;
// Below the walls' 12, so the walls draw over the windows.
constexpr int kFrostyWindowsZ = 10;
// Used as it is, without the record's own z-order added.
constexpr int kHalloweenTablesAboveZ = 64;
// place sets one of these tags on a neon piece: the first on an open sign, the second on other
// neon items.
constexpr int kNeonSignTag = 102;
constexpr int kNeonItemTag = 103;
constexpr float kTipJarScale = 0.95f;
constexpr float kTvFrameDelay = 0.3f;
// The point tables below hold one entry for each of these, read by index, so a change here needs a
// matching change in all three.
constexpr int kTableDecorCount = 5;
// Seconds between the start steps of the table decorations' animations (a random 0..9 of them).
constexpr float kTableStartStep = 0.05f;
// The table set whose decorations float above the tables.
constexpr int kFloatingTableSet = 517;
// Item ids handled apart in buildTableDecorations: the first gets a two-picture toggle on each
// table, the second a glow laid over each piece.
constexpr int kToggleTableDecor = 499;
constexpr int kNeonGlowTableDecor = 383;
// Golden-set items without the sparkle.
constexpr int kPlainGoldenItems[] = {397, 398};

// A spot on a table. Both values are shares of the view's width, y too, and y counts downward from
// the view's top edge: in a view 1000 wide, {0.203, 0.303} lands 203 to the right and 303 down.
struct TablePoint {
    float x, y;
};
constexpr TablePoint kFestiveTablePoints[] = {
    {0.203f, 0.303f}, {0.431f, 0.295f}, {0.499f, 0.349f}, {0.664f, 0.283f}, {0.781f, 0.344f}};
constexpr TablePoint kRoundTablePoints[] = {
    {0.214f, 0.277f}, {0.408f, 0.275f}, {0.499f, 0.321f}, {0.676f, 0.270f}, {0.778f, 0.334f}};
constexpr TablePoint kPlainTablePoints[] = {
    {0.212f, 0.298f}, {0.438f, 0.287f}, {0.5f, 0.349f}, {0.667f, 0.277f}, {0.779f, 0.341f}};

// Sets that use the round layout although their names do not contain "round"; takeUpTableSet
// compares the whole name.
constexpr const char* kRoundTableNames[] = {"tables_cozy",        "tables_holidayred",     "tables_beach",
                                            "tables_marquee",     "tables_carnival_drums", "tables_lavish",
                                            "table_afternoon_set"};

// Counter decorations that sit at a spot of their own: (sprite name, anchor, position as counter shares).
struct CounterSpot {
    // Compared with the record's sprite name as a whole. The position is in shares of the
    // counter's size, so {0.97, 0.8} on a counter of 1000 by 200 puts the anchor at (970, 160).
    const char* name;
    engine::Vec2 anchor;
    engine::Vec2 at;
};
// A counter piece whose name is not listed keeps the default spot at the counter's left edge, set
// in place.
const CounterSpot kCounterSpots[] = {
    {"record_player", {0.5f, 0.5f}, {0.97f, 0.8f}},
    {"special_event_cake", {1.0f, 0.5f}, {1.0f, 0.85f}},
    {"special_event_cake_with_card", {1.0f, 0.5f}, {1.0f, 0.85f}},
    {"fishy_coral_planter", {1.0f, 0.5f}, {1.0f, 0.85f}},
    {"sleepy_bears", {1.0f, 0.5f}, {1.0f, 0.75f}},
    {"sailing_seagull", {1.0f, 0.5f}, {1.0f, 0.95f}},
    {"hoppy_roly_poly", {0.5f, 0.0f}, {0.92f, 0.47f}},
    {"counter_fan", {1.0f, 0.5f}, {0.92f, 0.8f}},
    {"trophy_stand_gold", {1.0f, 0.5f}, {0.95f, 0.95f}},
    {"trophy_stand_silver", {1.0f, 0.5f}, {0.95f, 0.95f}},
    {"trophy_stand_bronze", {1.0f, 0.5f}, {0.95f, 0.95f}},
    {"scaredy_cat", {1.0f, 0.5f}, {1.0f, 0.86f}},
};

// Decorations drawn by classes of their own (record players, fans, the event cake, animated and
// interactive pieces...), by sprite name.
constexpr const char* kDecorationClassNames[] = {"record_player",
                                                 "samba_solo_stage",
                                                 "lucky_little_ensemble",
                                                 "counter_fan",
                                                 "special_event_cake",
                                                 "special_event_cake_with_card",
                                                 "fishy_coral_planter",
                                                 "sleepy_bears",
                                                 "sailing_seagull",
                                                 "oil_lamps",
                                                 "hoppy_roly_poly",
                                                 "trophy_stand_gold",
                                                 "trophy_stand_silver",
                                                 "trophy_stand_bronze",
                                                 "scaredy_cat",
                                                 "capsule_machine",
                                                 "clawmachine",
                                                 "vr_pizzaboy",
                                                 "harvest_hearth_fireplace",
                                                 "carrot_wall_light",
                                                 "cosmo_cruiser",
                                                 "frosty_reindeer_lights",
                                                 "north_pole_express",
                                                 "snowy_snowman",
                                                 "classic_telephone",
                                                 "baby_roo_home",
                                                 "tulip_symphony",
                                                 "shuttlelight",
                                                 "teddy_lifeguard",
                                                 "antique_register",
                                                 "antique_globe",
                                                 "tables_sweet_specter",
                                                 "owl_seer_crystal"};

// selectNode asks this before it looks at the frame count. A name added to the list also needs a
// branch in createDecorationClassNode; without one that function returns null and nothing is
// placed.
bool isDecorationClassName(const std::string& name) {
    for (const char* known : kDecorationClassNames)
        if (name == known) return true;
    return false;
}

// Declared ahead because the counter fan's branch below needs it before its definition.
engine::Sprite* spriteOfFrame(const std::string& name);

// The oil lamps hang in a row of five across the ceiling, at these shares of the view's width.
constexpr float kOilLampXs[] = {0.291f, 0.389f, 0.48f, 0.65f, 0.741f};
constexpr float kOilLampY = 0.905f;

// The node of a decoration drawn by a class of its own, with its further nodes in `extras`; null when its
// pictures are missing (nothing is placed).
engine::Node* createDecorationClassNode(const DecorItemInfo& record, DecorViewHost& host,
                                        std::vector<engine::Node*>& extras) {
    const std::string& name = record.spriteName;
    // A result other than 0 marks a trophy stand, so the three trophy names of the list are served
    // here and need no branch further down.
    if (const int place = TimeAttackTrophy::placeOfItem(name)) {
        TimeAttackTrophy* stand = TimeAttackTrophy::create(place);
        // The first place shines like the golden things.
        if (stand && place == 1 && host.getDecorView())
            decor_effects::startGoldSparkle(stand, 1.0f, host.getDecorView()->getContentSize().height);
        return stand;
    }
    if (name == "record_player") return CounterRecordPlayer::create(record, host.getDecorMusic(), host.getDecorView());
    // The lambda keeps the view pointer and reads its parent only when it runs, so it sees the
    // parent of that moment and not the one at creation.
    if (name == "special_event_cake" || name == "special_event_cake_with_card")
        return SpecialEventCake::create(name == "special_event_cake_with_card", [view = host.getDecorView()] {
            // Only under the day's counter does the card open the proposal's photo.
            engine::Node* parent = view ? view->getParent() : nullptr;
            // When the link call reports false the card stays silent, as the sound belongs to an
            // opened photo.
            if (!screen_links::call(&screen_links::Slots::proposalPhoto, parent)) return;
            AudioManager::getInstance()->playEffect("Audio/Button Forward");
        });
    if (name == "samba_solo_stage")
        return CarnivalInstruments::create(record, host.getDecorMusic(), host.getDecorView());
    if (name == "lucky_little_ensemble")
        return LuckyLittleEnsamble::create(record, host.getDecorMusic(), host.getDecorView());
    if (name == "counter_fan") {
        // The record is const, so the blades go into a copy; the blades' picture is the fan's own
        // path with "01" added, and stays null when that frame is missing.
        DecorItemInfo withBlades = record;
        withBlades.sequenceValue = spriteOfFrame(DecorNodeFactory::folderPath(record) + "01");
        return CounterFan::create(withBlades);
    }
    if (name == "hoppy_roly_poly") return HoppyRolyPoly::create();
    if (name == "fishy_coral_planter") return FishyCoralPlanter::create();
    if (name == "sleepy_bears") return SleepyBears::create();
    if (name == "sailing_seagull") return SailingSeagull::create();
    // The first lamp is the main node and the others travel as extras. place hands out the x
    // shares by position in that list, so a lamp that fails to be created leaves no gap: the ones
    // after it move one share to the left, and the last share stays empty.
    if (name == "oil_lamps") {
        OilLamp* first = OilLamp::create();
        if (!first) return nullptr;
        for (size_t i = 1; i < std::size(kOilLampXs); ++i)
            if (OilLamp* lamp = OilLamp::create()) extras.push_back(lamp);
        return first;
    }
    if (name == "scaredy_cat") return ScaredyCat::create();
    if (name == "capsule_machine") return CapsuleMachine::create();
    if (name == "clawmachine") return ClawMachine::create();
    if (name == "vr_pizzaboy") return VRPizzaboy::create();
    if (name == "harvest_hearth_fireplace" || name == "carrot_wall_light" || name == "cosmo_cruiser")
        return ActivatableInteractableItem::create(record);
    if (name == "frosty_reindeer_lights") return FrostyReindeerLights::create();
    if (name == "north_pole_express") return NorthPoleExpress::create(record);
    if (name == "snowy_snowman") return SnowySnowman::create(record);
    if (name == "classic_telephone") return Telephone::create(record);
    if (name == "baby_roo_home")
        return SequenceAnimationItem::create(record, {5, 6, 5, 6}, {5, 4, 3, 2, 1, 1, 1, 1, 2, 3, 4, 5});
    if (name == "tulip_symphony") return TulipSymphony::create(record);
    if (name == "shuttlelight") return ToggleItem::create(record, {1, 2, 1, 2}, {2, 1}, 7);
    if (name == "teddy_lifeguard")
        return SequenceAnimationItem::create(
            record, {1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 4, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1},
            {6, 7, 8, 9, 10, 11, 11, 11, 11, 11, 11, 10, 9, 8, 7, 6});
    if (name == "antique_register") return AntiqueRegister::create(record);
    if (name == "antique_globe") return GlobeDecor::create();
    if (name == "owl_seer_crystal") return OwlSeerCrystal::create();
    if (name == "tables_sweet_specter") {
        // The tables bob on the host's clock, read once for the whole set; buildTableDecorations
        // starts its floating pieces from the same clock and width.
        TablesSingle* tables = TablesSingle::create(record);
        if (tables) {
            const float width = host.getDecorView()->getContentSize().width;
            const float clock = host.getDecorClock();
            tables->forEachTable([clock, width](engine::Sprite* table, int index) {
                decor_effects::startBobbing(table, index, clock, width);
            });
        }
        return tables;
    }
    // Reached by a name without a branch; the caller treats it like a missing picture.
    return nullptr;
}
// The eggplant pot; a look-only view's pot writes nothing to the profile.
engine::Node* createCounterPlant(const DecorItemInfo& record, bool lookOnly) {
    return CounterPlant::create(record.spriteName, record, lookOnly);
}
// The vase with the profile's current flower; a failed creation places nothing.
engine::Node* createCounterVase(const DecorItemInfo& record) {
    return CounterVase::create(getFlowerTypeFromName(PlayerProfile::getInstance()->getFlowerCurrentType()),
                               record.spriteName);
}
engine::Node* createToggleController(const std::string& off, const std::string& on) {
    return ToggleController::create(off, on);
}
// The glow laid over the neon table piece; null when its picture is missing.
engine::Node* createNeonGlow(const std::string& frame) { return NeonController::create(frame); }

engine::SpriteFrame* findFrame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

// A sprite of the frame when the cache holds it; null otherwise (a missing frame places nothing).
engine::Sprite* spriteOfFrame(const std::string& name) {
    engine::SpriteFrame* frame = findFrame(name);
    return frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
}

// Lets a colour or opacity set on the parent reach its children, so that tinting or fading the
// main node takes its parts along.
void cascade(engine::Node* node) {
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
}

// Splits at commas, strips spaces at both ends of a word and drops words left empty: "A, NEON,,B "
// gives "A", "NEON" and "B". Spaces inside a word stay.
std::vector<std::string> splitTags(const std::string& text) {
    std::vector<std::string> words;
    size_t start = 0;
    // The equals sign allows a start right at the end of the text, as after a closing comma; that
    // last word is empty and dropped, and start then moves past the size and ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(start, end - start);
        const size_t first = word.find_first_not_of(' ');
        const size_t last = word.find_last_not_of(' ');
        if (first != std::string::npos) words.push_back(word.substr(first, last - first + 1));
        start = end + 1;
    }
    return words;
}

// The tag must be the whole word in capitals; a longer word that merely contains it does not
// count.
bool isNeon(const DecorItemInfo& record) {
    for (const std::string& word : splitTags(record.spriteSheets))
        if (word == "NEON") return true;
    return false;
}

// The cupid arrow's floating heart: up, down past the start, and back, forever.
void bobCupidFloat(engine::Node* floatSprite) {
    // The four moves add up to zero, so the heart never drifts. With a height of 50 the step is
    // 2.5: up to 2.5, back to 0, down to -2.5 and back to 0, in 6 seconds. The easing slows it at
    // both ends and lets it pass the middle at speed.
    const float step = 0.05f * floatSprite->getContentSize().height;
    floatSprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseSineOut::create(engine::MoveBy::create(1.5f, engine::Vec2(0, step))),
                                 engine::EaseSineIn::create(engine::MoveBy::create(1.5f, engine::Vec2(0, -step))),
                                 engine::EaseSineOut::create(engine::MoveBy::create(1.5f, engine::Vec2(0, -step))),
                                 engine::EaseSineIn::create(engine::MoveBy::create(1.5f, engine::Vec2(0, step))))));
}

}  // namespace decor_node_factory_detail

namespace dnf = decor_node_factory_detail;

// Only a reference is kept, so the host has to outlive the factory.
DecorNodeFactory::DecorNodeFactory(DecorViewHost& host) : host_(host) {}

DecorNodeFactory::~DecorNodeFactory() {
    // Gives back the one hold kept for each remembered node. The nodes themselves are not touched
    // here; clearPlacedDecorations is what takes them down.
    for (const auto& [node, sheet] : decorSheets_) SheetHolds::getInstance()->unload(sheet);
}

// A name without a slash, or a record with an extra sheet, has its frames under "sprites/"; a name
// with a slash and no extra sheet is already the full path.
bool DecorNodeFactory::framesUnderSprites(const DecorItemInfo& record) {
    return !record.extraSheet.empty() || record.spriteName.find('/') == std::string::npos;
}

// For example "cupid_arrow" becomes "sprites/cupid_arrow", while "a/b" without an extra sheet
// stays "a/b".
std::string DecorNodeFactory::spritePath(const DecorItemInfo& record) {
    return framesUnderSprites(record) ? "sprites/" + record.spriteName : record.spriteName;
}

// Adds the folder whatever the name looks like, unlike spritePath; for pieces whose frames are
// known to lie there.
std::string DecorNodeFactory::folderPath(const DecorItemInfo& record) { return "sprites/" + record.spriteName; }

// Loads nothing itself: it records a hold that was taken before, which removeNodes or the
// destructor will give back. A null node or an empty name is ignored.
void DecorNodeFactory::rememberSheet(engine::Node* node, const std::string& sheet) {
    if (node && !sheet.empty()) decorSheets_[node] = sheet;
}

// Returns the first match, or null. The pointer leads into placed_ itself, so it must not be used
// once that record has been erased.
PlacedDecor* DecorNodeFactory::findPlacedDecoration(const std::string& subType, int id) {
    for (PlacedDecor& placed : placed_)
        if (placed.info.subType == subType && placed.info.id == id) return &placed;
    return nullptr;
}

// Leaves the record in the list with a null node and no extras, so a second call on it does
// nothing. Erasing the record and clearing direct pointers such as tipJar_ is up to the caller.
void DecorNodeFactory::removeNodes(PlacedDecor& placed) {
    if (placed.node) {
        placed.node->removeFromParent();
        // The node may already be gone after leaving its parent; from here its pointer serves only
        // as the key of the map.
        auto sheet = decorSheets_.find(placed.node);
        if (sheet != decorSheets_.end()) {
            // The sheet is given back after the node has left the view, not while it is still on
            // show.
            SheetHolds::getInstance()->unload(sheet->second);
            decorSheets_.erase(sheet);
        }
    }
    for (engine::Node* extra : placed.extraNodes) extra->removeFromParent();
    placed.extraNodes.clear();
    placed.node = nullptr;
}

// Takes down pot and vase together, whichever stand. Their records remain in placed_ with a null
// node until the caller erases them.
void DecorNodeFactory::removeCounterPlants() {
    // The pot and the vase are placed records too: their records let go of them first, so that taking the
    // records down afterwards touches no node twice.
    for (engine::Node* prop : {plantPot_, flowerVase_}) {
        if (!prop) continue;
        for (PlacedDecor& placed : placed_)
            if (placed.node == prop) placed.node = nullptr;
        prop->removeFromParent();
    }
    plantPot_ = nullptr;
    flowerVase_ = nullptr;
}

// Empties the view without touching the profile, so the items stay active there. The counter and
// door frame belong to the host and keep the pictures they last received.
void DecorNodeFactory::clearPlacedDecorations() {
    removeCounterPlants();
    for (PlacedDecor& placed : placed_) removeNodes(placed);
    placed_.clear();
    // Waiting table items go too, and with hasTables_ false any later one waits again until the
    // next table set arrives.
    pendingTableItems_.clear();
    hasTables_ = false;
    neonOpenSign_ = nullptr;
    tipJar_ = nullptr;
    counterItem_ = nullptr;
    // These two are never entered in placed_, so the loop above does not reach them.
    if (frostyWindows_) frostyWindows_->removeFromParent();
    if (festiveLamppost_) festiveLamppost_->removeFromParent();
    frostyWindows_ = nullptr;
    festiveLamppost_ = nullptr;
}

// Removes each placed piece whose slot conflicts with the new record's. Outside a preview the
// piece is also switched off in the profile for good, so a caller that only wants to rebuild a
// piece has to take it out of placed_ first, as takeUpTableSet does.
void DecorNodeFactory::displaceConflicting(const DecorItemInfo& record) {
    for (auto it = placed_.begin(); it != placed_.end();) {
        if (!DecorManager::doSlotsConflict(it->info.slot, record.slot)) {
            ++it;
            continue;
        }
        if (!host_.isDecorPreview()) PlayerProfile::getInstance()->deactivateDecor(it->info.id, WriteMode::Persistent);
        // Runs before removeNodes, and sets this record's node to null, so the pot or vase is not
        // taken from its parent twice.
        if (it->info.subType == "PLANT_POT" || it->info.subType == "FLOWER_VASE") removeCounterPlants();
        // These comparisons need the record's node and so come before removeNodes sets it to null.
        // A record without a node can only match a pointer that is null already.
        if (it->node == tipJar_) tipJar_ = nullptr;
        if (it->node == counterItem_) counterItem_ = nullptr;
        if (it->node == neonOpenSign_) neonOpenSign_ = nullptr;
        removeNodes(*it);
        // erase returns the record after the removed one, so the loop steps forward by itself only
        // when it keeps a record.
        it = placed_.erase(it);
    }
}

// Runs before the tables' own node is built. The layout flags have to be set first, because the
// calls to createDecorNode below end in buildTableDecorations, which reads them.
void DecorNodeFactory::takeUpTableSet(const DecorItemInfo& record) {
    hasTables_ = true;
    const std::string& name = record.spriteName;
    // "round" may stand anywhere in the name. When the festive flag is set as well,
    // buildTableDecorations lets the festive layout win.
    roundTables_ = name.find("round") != std::string::npos ||
                   std::any_of(std::begin(dnf::kRoundTableNames), std::end(dnf::kRoundTableNames),
                               [&](const char* round) { return name == round; });
    festiveTables_ = name == "tables_festive";
    floatingTableItems_ = record.id == dnf::kFloatingTableSet;
    // Items wait only while hasTables_ is false, and in that time no table decoration can be
    // placed, so there is none to move in this case.
    if (!pendingTableItems_.empty()) {
        // Moved into a local list and the member cleared, so that the nested calls do not change
        // the list being walked.
        std::vector<DecorItemInfo> pending = std::move(pendingTableItems_);
        pendingTableItems_.clear();
        for (DecorItemInfo& item : pending) createDecorNode(std::move(item), true);
        return;
    }
    // The placed table decoration moves onto the new tables.
    for (auto it = placed_.begin(); it != placed_.end(); ++it) {
        if (it->info.subType != "T_ITEM") continue;
        // Copied because the record is erased two lines on. Erasing it before the nested call
        // keeps displaceConflicting from finding the item there and switching it off in the
        // profile.
        DecorItemInfo item = it->info;
        removeNodes(*it);
        placed_.erase(it);
        createDecorNode(std::move(item), true);
        // The iterator is no longer valid after the erase, and the nested call has changed
        // placed_, so the loop has to end here.
        break;
    }
}

// Prefers a single whole picture and otherwise joins the numbered parts; null when neither the
// whole nor "-part01" exists.
engine::Node* DecorNodeFactory::createPartedSprite(const DecorItemInfo& record) {
    const std::string path = spritePath(record);
    if (engine::Sprite* whole = dnf::spriteOfFrame(path)) return whole;
    engine::Sprite* first = nullptr;
    char suffix[16];
    for (int part = 1;; ++part) {
        std::snprintf(suffix, sizeof suffix, "-part%02d", part);
        engine::Sprite* piece = dnf::spriteOfFrame(path + suffix);
        // The first missing number ends the search: with parts 01, 02 and 04 in the cache, 04 is
        // not used.
        if (!piece) break;
        if (!first) {
            first = piece;
            // The first part becomes the parent of all later ones, and cascading lets a tint on it
            // colour the whole picture.
            dnf::cascade(first);
            continue;
        }
        // Corner on corner: the parts line up by their lower left corners, not by their centres.
        piece->setAnchorPoint(engine::Vec2(0, 0));
        piece->setPosition(engine::Vec2(0, 0));
        first->addChild(piece);
    }
    return first;
}

// Joins a resting picture ("_static") with a moving one ("01"); the placement decides which is the
// parent, and the child draws over it. Without the moving picture the result is null, even if the
// resting one exists.
engine::Node* DecorNodeFactory::buildLayeredAnimation(const DecorItemInfo& record, bool animated) {
    const std::string path = spritePath(record);
    engine::Sprite* still = dnf::spriteOfFrame(path + "_static");
    engine::Sprite* moving = dnf::spriteOfFrame(path + "01");
    engine::Node* node = moving;
    // Placement 1 or 4: the moving part lies over the resting picture. With 2 or 5 it is the other
    // way round, and with any other value, or no resting picture, the moving sprite stands alone.
    if (still && moving && (record.placement == 1 || record.placement == 4)) {
        node = still;
        moving->setName("Animation");
        moving->setAnchorPoint(engine::Vec2(0, 0));
        moving->setPosition(engine::Vec2(0, 0));
        still->addChild(moving);
    } else if (still && moving && (record.placement == 2 || record.placement == 5)) {
        moving->setName("Animation");
        still->setAnchorPoint(engine::Vec2(0, 0));
        still->setPosition(engine::Vec2(0, 0));
        moving->addChild(still);
    }
    if (!node) return nullptr;
    dnf::cascade(node);
    // Started on the parent after both layers are joined; without animation the first frame simply
    // stays.
    if (animated) decor_effects::playDecorAnimation(record, node);
    return node;
}

// Lays a screen over the set's picture. The channel is drawn once per build and stays until the
// set is built again.
engine::Node* DecorNodeFactory::buildTelevision(const DecorItemInfo& record, bool animated) {
    engine::Sprite* set = dnf::spriteOfFrame(spritePath(record));
    if (!set) return nullptr;
    // Now and then the set shows the other channel.
    const std::string channel = randomInt(100) == 0 ? "tv_noid" : "tv_news";
    std::vector<engine::SpriteFrame*> frames;
    if (engine::SpriteFrame* first = dnf::findFrame(channel + "01")) frames.push_back(first);
    if (animated)
        if (engine::SpriteFrame* second = dnf::findFrame(channel + "02")) frames.push_back(second);
    // Without a channel picture the set is still returned, just with no screen over it.
    if (frames.empty()) return set;
    engine::Sprite* screen = engine::Sprite::createWithSpriteFrame(frames.front());
    screen->setName(channel);
    screen->setAnchorPoint(engine::Vec2(0, 0));
    screen->setPosition(engine::Vec2(0, 0));
    set->addChild(screen);
    // Two frames of 0.3 seconds each make a loop of 0.6 seconds; a single frame stands still.
    if (frames.size() > 1)
        screen->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, dnf::kTvFrameDelay))));
    return set;
}

// Builds one piece per table under an empty holder. The holder is returned even if no picture was
// found, so the item still counts as placed and can be displaced later.
engine::Node* DecorNodeFactory::buildTableDecorations(const DecorItemInfo& record, bool animated) {
    engine::Sprite* holder = engine::Sprite::create();
    dnf::cascade(holder);
    const float width = host_.getDecorView()->getContentSize().width;
    // Chosen from the flags takeUpTableSet left behind, which is why a changed table set has to
    // build the decoration again.
    const dnf::TablePoint* points = festiveTables_ ? dnf::kFestiveTablePoints
                                    : roundTables_ ? dnf::kRoundTablePoints
                                                   : dnf::kPlainTablePoints;
    const std::string path = spritePath(record);
    for (int i = 1; i <= dnf::kTableDecorCount; ++i) {
        const std::string base = path + std::to_string(i);
        engine::Node* piece = nullptr;
        if (record.id == dnf::kToggleTableDecor) {
            piece = dnf::createToggleController(base + "_01", base + "_02");
        } else {
            // Pieces are numbered from 1, with the frame number after that: table 3 shows "3_01"
            // when the item has several frames and plain "3" when it has one.
            engine::Sprite* sprite = dnf::spriteOfFrame(record.frameCount > 1 ? base + "_01" : base);
            if (sprite && record.frameCount > 1) {
                std::vector<engine::SpriteFrame*> frames{sprite->getSpriteFrame()};
                if (animated) {
                    std::vector<engine::SpriteFrame*> more = decor_effects::numberedFrames(base + "_", 2);
                    frames.insert(frames.end(), more.begin(), more.end());
                }
                if (frames.size() > 1) {
                    // Each table draws its own start delay, from 0 to 0.45 seconds (a draw of 7
                    // gives 0.35), so the five can run out of step.
                    const float delay = dnf::kTableStartStep * static_cast<float>(randomInt(10));
                    const float frameDelay = record.frameDelay;
                    // A negative value in the record counts as no pause. The pause follows each
                    // run through the frames.
                    const float pause = std::max(0.0f, record.animValueA);
                    sprite->scheduleOnce(
                        [sprite, frames, frameDelay, pause](float) {
                            sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
                                engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, frameDelay)),
                                engine::DelayTime::create(pause))));
                        },
                        delay, "table_decor_animation" + std::to_string(i - 1));
                }
            }
            if (sprite && record.id == dnf::kNeonGlowTableDecor) {
                if (engine::Node* glow = dnf::createNeonGlow(base + "_glow")) {
                    // The glow is a child of the piece, corner on corner, and so moves along when
                    // the piece bobs.
                    glow->setAnchorPoint(engine::Vec2(0, 0));
                    sprite->addChild(glow);
                }
            }
            piece = sprite;
        }
        // A missing picture leaves only its own table bare; the others keep their points and tags.
        if (!piece) continue;
        const dnf::TablePoint& point = points[i - 1];
        piece->setAnchorPoint(engine::Vec2(0.5f, 0));
        // place hangs the holder at the view's top left corner, hence the negative y. The height
        // is taken from the width as well, as the point tables are measured that way.
        piece->setPosition(engine::Vec2(width * point.x, -width * point.y));
        piece->setTag(i - 1);
        holder->addChild(piece);
        // The table's index goes along with the shared clock, so a piece is told apart from its
        // neighbours when the bobbing starts.
        if (floatingTableItems_) decor_effects::startBobbing(piece, i - 1, host_.getDecorClock(), width);
    }
    return holder;
}

// Picks or builds the node for a record. With stop true the record is dealt with here, or waits,
// and must not go to place; with stop false a node goes to place and null means that nothing could
// be built. The order of the tests matters: subtypes and special names come before the general
// builders at the end.
engine::Node* DecorNodeFactory::selectNode(const DecorItemInfo& record, bool animated,
                                           std::vector<engine::Node*>& extras, bool& stop) {
    stop = true;
    const std::string& name = record.spriteName;
    const std::string& subType = record.subType;
    engine::Node* view = host_.getDecorView();
    const engine::Size size = view->getContentSize();

    if (subType == "T_ITEM" && !hasTables_) {
        // takeUpTableSet passes the record to createDecorNode again later; its sheets are given
        // back now and loaded anew then.
        pendingTableItems_.push_back(record);
        return nullptr;
    }
    if (subType == "T_ITEM") {
        stop = false;
        return buildTableDecorations(record, animated);
    }
    if (subType == "COUNTER") {
        engine::Sprite* counter = host_.getDecorCounter();
        // The host's counter sprite just changes its picture, and keeps the old one if the frame
        // is missing. No record goes into placed_, so displaceConflicting never meets a counter.
        if (engine::SpriteFrame* frame = dnf::findFrame(spritePath(record)); frame && counter)
            counter->setSpriteFrame(frame);
        return nullptr;
    }
    if (subType == "DOORFRAME") {
        if (engine::Sprite* frameSprite = host_.getDecorDoorFrame()) {
            // Ends the previous door's animation, which would otherwise go on putting its own
            // frames over the new picture.
            frameSprite->stopAllActions();
            // A door with several frames starts from the one numbered "01"; a single picture has
            // no number.
            const std::string shown = spritePath(record) + (record.frameCount > 1 ? "01" : "");
            if (engine::SpriteFrame* frame = dnf::findFrame(shown)) frameSprite->setSpriteFrame(frame);
            if (animated && record.frameCount > 1) decor_effects::playDecorAnimation(record, frameSprite);
        }
        // Recorded with a null node: displaceConflicting can then find the door by its slot, while
        // removeNodes leaves the host's sprite alone.
        placed_.push_back(PlacedDecor{record, nullptr, {}});
        return nullptr;
    }
    if (name == "frostywindows") {
        // Built once and then kept; a second call changes nothing until clearPlacedDecorations
        // takes the windows down.
        if (!frostyWindows_) {
            if (engine::Sprite* windows = dnf::spriteOfFrame(folderPath(record))) {
                windows->setAnchorPoint(engine::Vec2(0, 1));
                windows->setPosition(engine::Vec2(0, size.height));
                view->addChild(windows, dnf::kFrostyWindowsZ);
                frostyWindows_ = windows;
            }
        }
        return nullptr;
    }
    if (name == "festive_lamppost") {
        if (!festiveLamppost_) {
            if (engine::Sprite* lamppost = dnf::spriteOfFrame(folderPath(record))) {
                lamppost->setAnchorPoint(engine::Vec2(0, 1));
                lamppost->setPosition(engine::Vec2(0, size.height));
                view->addChild(lamppost, record.zOrder + dnf::kWallDecorZ);
                const engine::Size own = lamppost->getContentSize();
                // The layers are set by the middle of the lamppost; z -2 draws one behind it and z
                // 2 the other in front.
                const engine::Vec2 centre(own.width / 2, own.height / 2);
                if (engine::Sprite* behind = dnf::spriteOfFrame(folderPath(record) + "_behind")) {
                    behind->setPosition(centre);
                    lamppost->addChild(behind, -2);
                }
                if (engine::Sprite* front = dnf::spriteOfFrame(folderPath(record) + "_front")) {
                    front->setPosition(centre);
                    lamppost->addChild(front, 2);
                }
                festiveLamppost_ = lamppost;
            }
        }
        return nullptr;
    }
    if (subType == "PLANT_POT" || subType == "FLOWER_VASE") {
        // Pot and vase share the place, so either one clears both. This happens before the new
        // piece is made, so a failed creation leaves the place empty.
        removeCounterPlants();
        const bool plant = subType == "PLANT_POT";
        engine::Node* pot =
            plant ? dnf::createCounterPlant(record, host_.isDecorPreview()) : dnf::createCounterVase(record);
        engine::Sprite* counter = host_.getDecorCounter();
        if (!pot || !counter) return nullptr;
        const engine::Size cs = counter->getContentSize();
        // The height share is above 1, so the middle of the piece lies over the counter's top
        // edge: on a counter of 1000 by 200 the pot goes to (584, 210).
        pot->setPosition(plant ? engine::Vec2(0.584f * cs.width, 1.05f * cs.height)
                               : engine::Vec2(0.554f * cs.width, 1.02f * cs.height));
        counter->addChild(pot, dnf::kPlantZ);
        (plant ? plantPot_ : flowerVase_) = pot;
        placed_.push_back(PlacedDecor{record, pot, {}});
        // Plants do not pass through place, so the golden pot gets its sparkle here; a vase gets
        // none.
        if (plant && record.setName == "GOLDEN_SET")
            decor_effects::startGoldSparkle(pot, 1.0f, host_.getDecorView()->getContentSize().height);
        return nullptr;
    }
    // From here on the node is only built; parent, position and record are left to place.
    stop = false;
    if (subType == "TIPS_JAR") return dnf::spriteOfFrame(folderPath(record) + "_01");
    if (name == "cupid_arrow") {
        engine::Sprite* arrow = dnf::spriteOfFrame(folderPath(record));
        if (!arrow) return nullptr;
        if (engine::Sprite* heart = dnf::spriteOfFrame("sprites/cupid_arrow_float")) {
            const engine::Size own = arrow->getContentSize();
            // The heart hangs clear of the arrow. For an arrow of 200 by 100 and a heart 50 high
            // its centre is at (186.2, 130), so its lower edge is 5 above the arrow, more than the
            // 2.5 it sinks while floating.
            heart->setPosition(engine::Vec2(0.931f * own.width, own.height + 0.6f * heart->getContentSize().height));
            arrow->addChild(heart);
            dnf::bobCupidFloat(heart);
        }
        return arrow;
    }
    if (name == "garden_gnome") return dnf::spriteOfFrame(folderPath(record));
    // The ids count only together with the category, so an item of another category with the same
    // number is not taken for a television.
    if (record.category == "0_SHOP_ITEM" && (record.id == 25 || record.id == 237 || record.id == 238))
        return buildTelevision(record, animated);
    if (name == "revovure_poster") return dnf::spriteOfFrame("sprites/revovure_poster");
    // Comes before the frame count test, so a piece with a class of its own is not built as a
    // layered animation even when it has several frames.
    if (dnf::isDecorationClassName(name)) return dnf::createDecorationClassNode(record, host_, extras);
    if (record.frameCount > 1) return buildLayeredAnimation(record, animated);
    return createPartedSprite(record);
}

// Builds and places one decoration, taking the place of whatever conflicts with it. The record is
// a copy and so stays valid while entries of placed_ are erased on the way.
void DecorNodeFactory::createDecorNode(DecorItemInfo record, bool animated) {
    if (record.isKitchenEquipment() || record.category == "5_GARDEN_ITEM") return;

    // The record's sheets: its own, then every word of its tags but "NEON" (a tablet case's word names no
    // sheet of the shop). The last one loaded is the one the node holds.
    const std::vector<std::string> loaded = CounterSheets::decorationSheets(record);
    // The frames have to be in the cache before selectNode looks for them. Loading also comes
    // before displacing, so a sheet shared by the old and the new piece keeps a hold throughout.
    for (const std::string& sheet : loaded) SheetHolds::getInstance()->load(sheet);
    const std::string sheet = loaded.empty() ? std::string() : loaded.back();
    // Sheets this record loaded but no placed node holds go back at once, so that views never leak counts.
    auto releaseSheets = [&](size_t keepLast) {
        // Written as a sum because a subtraction would wrap around for an empty list. With two
        // sheets and keepLast 1 only the first is given back; with 0 both are.
        for (size_t i = 0; i + keepLast < loaded.size(); ++i) SheetHolds::getInstance()->unload(loaded[i]);
    };

    // The old pieces go before the new node exists, so if it cannot be built the slot stays empty.
    // It also resets pointers such as tipJar_ before place sets them anew.
    displaceConflicting(record);
    // May call this function again for the table decoration, which is then placed before the
    // tables themselves.
    if (record.isTableSet()) takeUpTableSet(record);

    std::vector<engine::Node*> extras;
    bool stop = false;
    engine::Node* node = selectNode(record, animated, extras, stop);
    if (stop || !node) {
        releaseSheets(0);
        return;
    }
    // The last sheet's hold is not given back here; place enters it in decorSheets_ and
    // removeNodes returns it with the node.
    releaseSheets(sheet.empty() ? 0 : 1);
    place(record, node, std::move(extras), sheet);
}

// Gives a built node its parent, anchor, position and z-order and enters it in placed_. Counter
// pieces and the tip jar go onto the counter; if the host has no counter they fall through to the
// last branch and hang on the view.
void DecorNodeFactory::place(const DecorItemInfo& record, engine::Node* node, std::vector<engine::Node*> extras,
                             const std::string& sheet) {
    engine::Node* view = host_.getDecorView();
    const engine::Size size = view->getContentSize();
    const std::string& name = record.spriteName;
    const std::string& subType = record.subType;
    if (!sheet.empty()) decorSheets_[node] = sheet;
    host_.tintDecorNode(node);
    for (engine::Node* extra : extras) host_.tintDecorNode(extra);

    engine::Sprite* counter = host_.getDecorCounter();
    const engine::Size cs = counter ? counter->getContentSize() : engine::Size();
    if ((subType == "COUNTER" || subType == "C_ITEM" || subType == "REGISTER") && counter) {
        // Set after tintDecorNode, so a colour that gave the node itself does not last on counter
        // pieces.
        node->setColor(engine::Color3B::WHITE);
        // The default spot: a node 80 high is held by its left middle at (0, 40), so its lower
        // left corner meets the counter's.
        node->setAnchorPoint(engine::Vec2(0, 0.5f));
        node->setPosition(engine::Vec2(0, node->getContentSize().height / 2));
        for (const dnf::CounterSpot& spot : dnf::kCounterSpots) {
            if (name != spot.name) continue;
            node->setAnchorPoint(spot.anchor);
            node->setPosition(engine::Vec2(spot.at.x * cs.width, spot.at.y * cs.height));
        }
        counter->addChild(node, dnf::kCounterDecorZ);
        if (record.slot == "CI") {
            // The slot decides, not the subtype: only a piece of slot "CI" becomes the current
            // counter item and can be found by its name.
            counterItem_ = node;
            node->setName(name);
        }
    } else if (subType == "OPENSIGN") {
        // Anchored by its top left corner to that of the view; a record z-order of 3 gives 16
        // among the view's children.
        node->setAnchorPoint(engine::Vec2(0, 1));
        node->setPosition(engine::Vec2(0, size.height));
        view->addChild(node, record.zOrder + dnf::kWallDecorZ);
        if (dnf::isNeon(record)) neonOpenSign_ = node;
    } else if (subType == "TIPS_JAR" && counter) {
        node->setAnchorPoint(engine::Vec2(0.5f, 0));
        node->setPosition(engine::Vec2(0.166f * cs.width, 0.422f * cs.height));
        node->setScale(dnf::kTipJarScale);
        counter->addChild(node, record.zOrder);
        tipJar_ = node;
        // Recorded before the host hears of the jar, so that the host finds it in placed_. The
        // early return skips the sparkle and the neon tag below.
        placed_.push_back(PlacedDecor{record, node, {}});
        host_.onTipJarPlaced(node);
        return;
    } else if (name == "oil_lamps") {
        // Lamp 0 is the node, lamp i is extras[i - 1]. The bounds cover both fewer lamps than
        // shares and more; in a view 1000 wide the first hangs at x 291.
        for (size_t i = 0; i <= extras.size() && i < std::size(dnf::kOilLampXs); ++i) {
            engine::Node* lamp = i == 0 ? node : extras[i - 1];
            lamp->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            lamp->setPosition(engine::Vec2(dnf::kOilLampXs[i] * size.width, dnf::kOilLampY * size.height));
            view->addChild(lamp, record.zOrder + dnf::kWallDecorZ);
        }
    } else {
        node->setAnchorPoint(engine::Vec2(0, 1));
        node->setPosition(engine::Vec2(0, size.height));
        if (name == "tables_halloween")
            if (engine::Sprite* above = dnf::spriteOfFrame("sprites/tables_halloween_above_layer")) {
                above->setAnchorPoint(engine::Vec2(0, 1));
                above->setPosition(engine::Vec2(0, size.height));
                view->addChild(above, dnf::kHalloweenTablesAboveZ);
                // Added to the extras before the record is stored, so that removeNodes takes this
                // layer down with the tables.
                extras.push_back(above);
            }
        // These two replace the top left spot set above: the fireplace hangs from the view's top
        // right corner, the carrot light is placed by its centre.
        if (name == "harvest_hearth_fireplace") {
            node->setAnchorPoint(engine::Vec2(1, 1));
            node->setPosition(engine::Vec2(size.width, size.height));
        } else if (name == "carrot_wall_light") {
            node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            node->setPosition(engine::Vec2(0.897f * size.width, 0.845f * size.height));
        }
        view->addChild(node, record.zOrder + dnf::kWallDecorZ);
    }
    // The extras are copied, not moved, because the sparkle below still goes through them.
    placed_.push_back(PlacedDecor{record, node, extras});

    const bool plainGolden = std::find(std::begin(dnf::kPlainGoldenItems), std::end(dnf::kPlainGoldenItems),
                                       record.id) != std::end(dnf::kPlainGoldenItems);
    // The golden floor and the items listed as plain are left out; for the others the extra nodes
    // sparkle along with the main one.
    if (record.setName == "GOLDEN_SET" && !plainGolden && record.category != "2_SHOP_FLOOR") {
        decor_effects::startGoldSparkle(node, 1.0f, size.height);
        for (engine::Node* extra : extras) decor_effects::startGoldSparkle(extra, 1.0f, size.height);
    }
    // Replaces any tag the node had, so the number tells an open sign from other neon pieces.
    if (dnf::isNeon(record)) node->setTag(subType == "OPENSIGN" ? dnf::kNeonSignTag : dnf::kNeonItemTag);
}
