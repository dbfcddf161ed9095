#pragma once
// The pizza shop seen from the customers' side: the street behind the window, the back wall and floor
// pictures, the door frame, the counter with its props (pizza boxes, tip jar, gift box), the placed
// decorations, the line of waiting customers, the weather and the evening light.
//
// Every scene that shows a shop embeds one as a child: the day's counter and its variants build it from the
// profile (configFromProfile) and drive it through the operations below; the night menu's previews, the title
// offers and reward popups build look-only views (previewMode) from their own choice of records. A view is
// built once and lives until its scene lets it go; it reloads itself on the decoration events while it lives.
// Sprite sheets are held through the game manager's reference counts, so two views never unload each
// other's frames.
//
// The member files:
//   ShopInteriorController.cpp     creation, the build, floor and wall pictures, the stage backgrounds,
//                                  the register print, destruction
//   ShopInteriorQueue.cpp          the customer line
//   ShopInteriorCounterProps.cpp   counter boxes, tip jar, gift box and the hand-over hint
//   ShopInteriorTablet.cpp         the tablet, the plant pot and vase swap, the note on the counter
//   ShopInteriorDeliveries.cpp     the delivery man's box, bought decorations dropping in
//   ShopInteriorCustomerEffects.cpp  the vase's flower for the customer, hearts, the dialogue-bubble preview
//   ShopInteriorWeather.cpp        rain, snow, weather tints and the evening light
//   ShopInteriorStreet.cpp         the wall's shine, the bears and cars on the street, the mascot
//   ShopInteriorVehicles.cpp       the scooter, van and powered car of arriving customers
//   ShopInteriorPosters.cpp        the topping poster and flag, the convention dressing, the rival's poster
//   ShopInteriorFriendShop.cpp     a friend's shop from their layout text, and the street views behind it
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/DecorItemInfo.h"
#include "decor/DecorNodeFactory.h"
#include "decor/DecorViewHost.h"
#include "decor/InteriorFlames.h"
#include "decor/MusicItem.h"
#include "decor/StreetCrowd.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {
class EventCustom;
class EventListenerCustom;
class LayerColor;
class Sprite;
}  // namespace engine
class AdvButton;
class Character;
class CounterDeliveryBox;
class CounterNotePaper;
class CounterQuestTablet;
class ShavedIceMachine;
class TabletHost;

// What a shop view shows, filled by the creator (the counter from the profile, previews by choice).
struct ShopInteriorConfig {
    std::string boxSheet;              // sprite name of the pizza-box item: sheet name and frame folder
    std::string floorTexture;          // floor item's sprite name + ".ccz"
    std::string wallTexture;           // wall item's sprite name + ".ccz"
    std::vector<DecorItemInfo> items;  // shop items to place, in order
    int32_t animated = 1;              // decorations run their animations
    int32_t withCounterProps = 1;      // plant pot and vase shown, tablet built
    int32_t previewMode = 0;           // look only: the view writes nothing to the profile
    int32_t venueKind = 0;             // 0 shop, 1 castle, 2 food truck, 3 time-attack counter
};

class ShopInteriorController : public engine::Node, public DecorViewHost {
public:
    static constexpr int kBackgroundTag = 101;
    static constexpr const char* kInteriorReloadEvent = "INTERIOR_RELOAD";
    static constexpr const char* kRegisterPrintEvent = "REGISTER_PRINT";
    static constexpr const char* kOpenMypadAchievementEvent = "OPEN_MYPAD_ACHIEVEMENT";
    static constexpr const char* kOpenMypadEventsEvent = "OPEN_MYPAD_EVENTS";
    static constexpr const char* kMypadSkinChangedEvent = "MYPAD_SKIN_CHANGED";

    // The normal shop; null when the node cannot be made.
    static ShopInteriorController* create(uint8_t boxColourCode, int32_t storyStage, ShopInteriorConfig config);
    // The configuration the day's counter builds its shop from: the current floor, wall and pizza box and every
    // available shop item in use. Stores the in-use tablet case's name as the current case, as the counter does
    // just before it builds the view.
    static ShopInteriorConfig configFromProfile();
    // The colour code of the current pizza box's colour word; 3 when it has none.
    static uint8_t boxColourCodeFromProfile();
    // A look-only view of another player's shop, drawn from their layout text (FriendShopLayout says what of
    // it is used); null when the node cannot be made.
    static ShopInteriorController* createFromLayout(const std::string& layout);
    virtual bool initWithLayout(const std::string& layout);

    // ---- the event venues (ShopInteriorVenues.cpp) ----
    // The Halloween castle: candles, fireplace, a pumpkin per won night, the castle's counter with its chalice,
    // the given counter items and a bat-case tablet. Null when the node cannot be made.
    static ShopInteriorController* createCastle(uint8_t boxColourCode, const std::string& boxSheet,
                                                const std::vector<DecorItemInfo>& items);
    // The summer food truck on the beach: waves, a fire, flags, the truck's counter with its register and the
    // shaved-ice machine. Null when the node cannot be made.
    static ShopInteriorController* createFoodTruck(uint8_t boxColourCode, const std::string& boxSheet);
    virtual bool initCastle(uint8_t boxColourCode, const std::string& boxSheet,
                            const std::vector<DecorItemInfo>& items);
    virtual bool initFoodTruck(uint8_t boxColourCode, const std::string& boxSheet);
    // The venues' numbers for `_venueKind`.
    static constexpr int32_t kCastleVenue = 1;
    static constexpr int32_t kFoodTruckVenue = 2;
    // The castle's pumpkins, one per night 1-12, lit (visible) for nights played or won.
    const std::vector<engine::Sprite*>& getCastlePumpkins() const { return _castlePumpkins; }
    // The truck's shaved-ice machine; null elsewhere.
    ShavedIceMachine* getShavedIceMachine() const { return _shavedIceMachine; }

    virtual bool initWithConfig(const std::string& boxSheet, uint8_t boxColourCode, const std::string& floorTexture,
                                const std::string& wallTexture, const std::vector<DecorItemInfo>& items,
                                int32_t storyStage, bool animated, bool withCounterProps, bool previewMode,
                                int32_t venueKind);
    ~ShopInteriorController() override;
    void update(float dt) override;

    // Builds and places one decoration record (the decoration node factory does the work).
    void createDecorNode(DecorItemInfo record, bool animated);
    DecorNodeFactory& getDecorFactory() { return _decorFactory; }

    // ---- floor and wall pictures ----
    // Replace the picture; a file that cannot be made leaves the surface empty.
    void setFloorTexture(const std::string& file) override;
    void setWallTexture(const std::string& file) override;

    // ---- story backgrounds and the register ----
    // The street picture behind the window for a story stage; the plain street for stages without one.
    static std::string backgroundFrameForStage(int32_t stage);
    // Moves the street picture to another story stage.
    void setBackdropState(int32_t stage);
    // ---- a friend's street (ShopInteriorFriendShop.cpp) ----
    // Shows the named picture as the street behind the window.
    void setStreetViewFrame(const std::string& frame);
    // Four panels of a chapter-5 street behind the window, numbered from `first` (1 to 10) on.
    void addStreetViewBamboo(int32_t first);
    void addStreetViewForest(int32_t first);
    void addStreetViewArctic(int32_t first);
    // The visited character's name of the customer being served; empty with nobody at the counter.
    std::string getCurrentCustomerName() const;
    // Posts "REGISTER_PRINT"; the light wooden register also prints with its animation and typing sounds.
    void printRegisterReceipt();

    // ---- the Valentine proposal (ShopInteriorProposal.cpp) ----
    // The couple's three pictures at the counter, a line each and petals falling; `done` runs once, 15 s after
    // the start. The caller holds the "Vday22 Proposal" sheet and has hidden the tablet and the plant pot.
    void playProposalCutscene(std::function<void()> done);
    // 11 s in: the third picture takes the second's place and the second line fades out.
    void showProposalThirdFrame();
    // Takes the pictures, lines and petals away (nothing when none are shown).
    void clearProposalCutscene();
    // The cut scene's speech box with `text` (the tail below; mirrored when `flipped`).
    static AdvButton* makeCutsceneDialogueBox(const std::string& text, bool flipped);
    engine::Sprite* getProposalPicture(int index) const {
        return index >= 0 && index < 3 ? _proposalSprites[index] : nullptr;
    }

    // ---- customer line (ShopInteriorQueue.cpp) ----
    // Ordinary arrivals pass atFront false (appended); atFront with secondPlace puts the customer behind the
    // one being served.
    void placeQueuedCustomer(Character* customer, bool atFront, bool secondPlace, float xOffset);
    void placeDuvireCustomer(Character* customer);
    // Takes the served customer out of the line and the scene graph (its walk-out has been played).
    void dismissFrontCustomer();
    // Every waiting customer hops and walks to the next spot; the zig-zag swaps sides.
    void advanceQueue();
    // At closing time: the customers who have not ordered walk out.
    void sendAwayWaitingCustomers();
    // The first customer of the line not already walking out; nullptr when none.
    Character* getCurrentCustomer() const;
    std::deque<Character*> getCustomerQueue() const { return _customerQueue; }
    engine::Vec2 getQueueSlotPosition(unsigned index) const;
    static float getQueueSlotScale(int index);
    // The height on screen (world y) of the back wall's foot: the floor's top edge, or the door frame's feet
    // where they stand lower. A scene keeps its dialogue bubbles under it, off the windows and the doorway.
    float backWallFootInWorld() const;
    bool isQueueShuffling() const { return _queueShuffling; }
    bool areCustomersLeaving() const { return _customersLeaving; }

    // ---- counter props (ShopInteriorCounterProps.cpp) ----
    // Up to `count` boxes slide onto the counter; an empty skin means the shop's own box.
    void showCounterBox(int count, const std::string& boxSkin, bool playSound);
    void slideCounterBoxes();
    void fadeOutCounterBoxes();
    // Drops a box of another skin onto the counter for a moment; `done` gets the drop-in's duration.
    void previewZuzuzBoxSkin(int itemId, const std::function<void(float)>& done);
    // The jar's picture for a fill of 0 to 100 percent (clamped).
    void setTipJarLevel(float percent);
    void playTipJarEffect(int amount, bool gems);
    void playTipJarAmount(int amount);
    void playTipJarNumber(int n);
    void playTipJarItem(const std::string& tag);
    void hideTipJar();
    void replaceTipJarWithChalice();
    void placeCounterGiftBox();
    void removeCounterGiftBox();
    engine::Sprite* getCounterGiftBox() const { return _giftBox; }
    void showBoxToCustomerHint();
    void showTutorialHand(const engine::Vec2& from, const engine::Vec2& to);
    void removeTutorialHand();
    // The jar's fill level 1..6 for a clamped percentage.
    static int tipJarLevelFor(float percent);

    // ---- the tablet, the plant pot, the vase and the note (ShopInteriorTablet.cpp) ----
    // The night menu's preview of a tablet case: the tablet shows it (not tappable) until the view goes, which
    // puts the player's own case back.
    void setMypadSkin(const std::string& caseName);
    // "MYPAD_SKIN_CHANGED": a new tablet in the current (or previewed) case takes the old one's place.
    void rebuildMypadDevice();
    void hideMypadDevice();
    void hideCounterPlant();
    // Builds the shop item anew and drops it in where it stands (the pot, the vase or another placed item);
    // `done` gets the drop-in's duration, 0.05 s when nothing dropped in.
    void replaceCounterPlantItem(int itemId, const std::function<void(float)>& done = nullptr);
    // A visitor's note on the counter: a tap opens it over the counter, a tap beside it closes it and runs
    // `onClosed`.
    void placeCounterNote(const std::string& spriteFolder, const std::string& text,
                          const std::function<void()>& onClosed);
    // The scene whose tablet app the counter's tablet opens; kept for every rebuilt tablet.
    void setTabletHost(TabletHost* host);
    CounterQuestTablet* getMypadDevice() const { return _mypadDevice; }
    CounterDeliveryBox* getDeliveryBox() const { return _deliveryBox; }
    engine::Sprite* getDeliveryBoxSprite() const { return _deliveryBoxSprite; }
    CounterNotePaper* getCounterNote() const { return _counterNote; }
    engine::Node* getPlantPot() const { return _decorFactory.getPlantPot(); }
    engine::Node* getFlowerVase() const { return _decorFactory.getFlowerVase(); }

    // ---- deliveries (ShopInteriorDeliveries.cpp) ----
    // Bought decorations drop in one after another (purchases made at the counter).
    void applyPurchasedItems(const std::vector<DecorItemInfo>& items);
    // Delivers the profile's recent purchases and clears them; `done` gets the time the last one lands.
    void applyRecentlyPurchasedItems(const std::function<void(float)>& done);
    // The delivery man's box pops up on the counter.
    void showDeliveryBox();
    // Opens the box: the welcome letter (when `showPopup`), then the purchases drop in; `done` as above.
    void openDeliveryBox(int showPopup, int value, const std::function<void(float)>& done);

    // ---- the vase's flower, hearts, the bubble preview (ShopInteriorCustomerEffects.cpp) ----
    // The vase's bloom for the customer at the counter: a floating word when nobody (or a special guest)
    // waits, nothing for one walking in, leaving or served; else friendship, patience and hearts.
    void giveFlowerToCustomer();
    // Hearts and a fanfare over the customer at the counter.
    void playCustomerHearts();
    // The night menu's look at a dialogue-bubble skin: a dog at the counter speaking in it.
    void previewDialogueBubble(const std::string& bubbleSkin);

    // ---- weather and evening light (ShopInteriorWeather.cpp) ----
    void startRain();
    void startSnow();
    void updateRain(float dt);
    void updateSnow(float dt);
    void applyWeatherTint() override;
    void tintWithItemTint(engine::Node* node);
    void tintWithBackgroundTint(engine::Node* node);
    // `remaining` is the part of the day still to run, 0..1: the room darkens from mid-day to closing.
    void setDaylight(float remaining);
    static uint8_t dimOpacityFor(float remaining);
    static uint8_t frostyOpacityFor(float remaining);

    // ---- street crowd, flames and music items (their helpers do the work) ----
    // The crowd for the hour the counter's clock shows (12 opens the street).
    void setCrowdLevel(int level) { _crowd.setCrowdLevel(level); }
    void startStreetPassers() { _crowd.startStreetPassers(); }
    // The track of the playing music decoration; empty when none plays (the counter asks on "BGM_CHECK").
    std::string getPlayingMusicTrack() const { return _musicItems.getPlayingMusicTrack(); }
    void toggleMusicItem(MusicItem* item) { _musicItems.toggleMusicItem(item, this); }
    MusicItemList& getMusicItems() { return _musicItems; }
    StreetCrowd& getStreetCrowd() { return _crowd; }
    InteriorFlames& getFlames() { return _flames; }

    // ---- street, wall and mascot (ShopInteriorStreet.cpp) ----
    // The star-struck wall's seven twinkles on one half, started one after another in `order` within 1.6 s.
    void addWallShine(engine::Sprite* wall, bool mirrored, const std::vector<int32_t>& order);
    // Two bears stroll to and fro on the street behind the window.
    void addWalkingBears();
    // A car drives past now and then (in chapter 4 sometimes the powered pizza car); a second call does nothing.
    void startStreetTraffic();
    void driveStreetCar();
    // Whether this drive-by is the powered pizza car: a draw 0..99 of at most 5, once the story has brought
    // the car (chapter-4 progress 20 on, not on the steps it is busy in the story).
    static bool poweredCarDrives(int chapter4Progress, int draw);
    // The mascot of that sheet walks and dances before the window; nothing when one is shown already or its
    // sheet lacks the first walk picture.
    void addMascot(const std::string& name);
    void walkMascot();
    // Seconds the mascot takes from one x to another on a street `streetWidth` wide.
    static float mascotWalkSeconds(float fromX, float toX, float streetWidth);
    // On "MASCOT_SKIN_CHANGED": the old mascot goes, the chosen one (if any) comes.
    void reloadMascot(engine::EventCustom* event);
    engine::Sprite* getStreetCar() const { return _streetCar; }
    engine::Sprite* getStreetZuzuzCar() const { return _streetZuzuzCar; }
    engine::Sprite* getMascot() const { return _mascot; }
    const std::string& getMascotName() const { return _mascotName; }
    engine::Sprite* getWallHalf(bool right) const { return right ? _wallRight : _wallLeft; }

    // ---- vehicles of arriving customers (ShopInteriorVehicles.cpp) ----
    // The rider's scooter (colour code from the rider's name) or, with `scooter` false, the delivery car
    // drives in; the rider rises into the line when it stops.
    void driveInDuvireScooter(const std::string& colourCode, bool scooter);
    void driveOutDuvireVehicle();
    void driveInDuzaderVan();
    void placeParkedDuzaderVan();
    void driveOutDuzaderVan();
    void drivePoweredZuzuzCarIn();
    void driveOutPoweredZuzuzCar();
    // How one kind of vehicle looks and drives (ShopInteriorVehicles.cpp).
    struct VehicleLook;
    engine::Node* getDuvireVehicle() const { return _duvireVehicle; }
    engine::Node* getDuzaderVan() const { return _duzaderVan; }
    engine::Node* getPoweredZuzuzCar() const { return _poweredZuzuzCar; }

    // ---- posters and story decor (ShopInteriorPosters.cpp) ----
    // The poster and flag of the featured topping (0..10; 11 none); only the first index given counts.
    void setToppingPosters(int posterIndex);
    // The poster and flag frames of an index; empty outside 0..10. An Arabic game shows its own pork and
    // hawaiian posters.
    static std::pair<std::string, std::string> toppingPosterFrames(int posterIndex, bool arabic);
    // The convention's ceiling garlands and stands, only while chapter 3 is at its convention (26 to 28).
    void addPizzaconDecor();
    // The rival's poster on the window, once per view.
    void addRevovurePoster();
    // The running promotional ad's poster over the topping poster's place; no running ad changes nothing.
    // Also on "UPDATE_PROMO_POSTER", after an ad was bought.
    void updatePromoPoster();
    int getPosterToppingIndex() const { return _posterToppingIndex; }

    // ---- what the scenes read ----
    engine::Sprite* getCounter() const { return _counter; }
    engine::Sprite* getBackground() const { return _background; }
    engine::LayerColor* getDimLayer() const { return _dimLayer; }
    engine::Node* getTipJar() const { return _tipJar; }
    float getTipJarAmount() const { return _tipJarAmount; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getCounterBoxes() const { return _counterBoxes; }
    engine::Node* getRainNode() const { return _rainNode; }
    engine::Node* getSnowNode() const { return _snowNode; }
    const std::vector<engine::Sprite*>& getRainDrops() const { return _rainDrops; }
    engine::Sprite* getTutorialHand() const { return _tutorialHand; }
    int32_t getVenueKind() const { return _venueKind; }
    int32_t getStoryStage() const { return _storyStage; }
    bool isPreviewMode() const { return _previewMode; }
    const std::vector<PlacedDecor>& getPlacedDecor() const { return _decorFactory.getPlacedDecor(); }

    // ---- what the decoration helpers ask of the view ----
    engine::Node* getDecorView() override { return this; }
    engine::Sprite* getDecorCounter() override { return _counter; }
    engine::Sprite* getDecorDoorFrame() override { return _backwallFrame; }
    bool isDecorPreview() const override { return _previewMode; }
    float getDecorClock() const override { return _elapsedTime; }
    void tintDecorNode(engine::Node* node) override { tintWithItemTint(node); }
    MusicItemList* getDecorMusic() override { return &_musicItems; }
    void onTipJarPlaced(engine::Node* jar) override;
    std::string getFloorTextureFile() const override { return _floorTextureFile; }
    std::string getWallTextureFile() const override { return _wallTextureFile; }
    std::string getBoxSheet() const override { return _boxSheet; }
    void setBoxSheet(const std::string& sheet) override;

protected:
    ShopInteriorController() : _decorFactory(*this) {}

    // The street-view panels of one kind: the sheet and the frame format.
    void addStreetView(const std::string& sheet, const char* frameFormat, int32_t first);
    // The sheet of a story chapter ("Interior Sprites Ch3" ...); empty outside chapters 1 to 5.
    static std::string chapterSheetFor(int chapter);
    // The sheet holding the street picture of a story stage; empty for the shop's own sheet or an unknown stage.
    static std::string streetSheetForStage(int32_t stage);
    // The five hidden counter boxes at the box spot, children of the counter at `z`.
    void placeCounterBoxes(int z = 32);
    // The shared start of a venue: the view sized from `background`, anchored top-left, the background placed.
    bool buildVenueBase(const std::string& background);
    // On a window wider than 4:3 the counter rises to the window's lower edge; in a venue the background rises
    // with it.
    void liftCounterForWideWindow(bool withBackground);
    void placeDecorations(const std::vector<DecorItemInfo>& items, bool animated);
    void buildLaterCounterProps(bool animated, bool withCounterProps);
    void addListeners();
    void buildTablet(engine::Sprite* counter);
    void onOpenMypadAchievement();
    void onOpenMypadEvents();
    void dropInPurchase(const DecorItemInfo& item, float& lastDuration);
    void dropInTablet(float delay, float& lastDuration);
    // The tablet's place on the counter, in the counter's space.
    engine::Vec2 tabletSpotOnCounter() const;
    void showHearts(engine::Node* customer, bool fanfare);
    void onInteriorReload(engine::EventCustom* event);
    // The squash and the floating amount shared by the tip-jar effects.
    void popAndFloat(engine::Node* target, engine::Node* label, const engine::Vec2& at);
    const PlacedDecor* findPlacedBySubType(const std::string& subType) const;
    void playHandGesture(const engine::Vec2& from, const engine::Vec2& to);
    engine::Node* frontCustomerNode() const;
    // The star-struck wall's twinkles on both halves, each half in its own shuffled order.
    void addStarStruckShine();
    // The mascot and the sheet it holds go.
    void removeMascot();
    // The vehicles' shared drive: the body and its looping wheels, in from the left to its stop.
    engine::Sprite* driveInVehicle(const VehicleLook& look, Character* passenger);
    void driveOutVehicle(engine::Node*& slot, const VehicleLook& look);
    // The passenger rises into the line once its vehicle has stopped, if it still waits in the line.
    void raisePassenger(Character* passenger, float delay);

    // ---- members ----
    std::string _floorTextureFile;
    std::string _wallTextureFile;
    std::string _boxSheet;
    std::string _interiorSheet;
    std::string _mypadCaseAtBuild;
    engine::LayerColor* _dimLayer = nullptr;
    int32_t _storyStage = 0;
    std::deque<Character*> _customerQueue;
    bool _queueLayoutAlternate = false;
    engine::Sprite* _counter = nullptr;
    // The proposal's pictures, lines and petals while it plays.
    engine::Sprite* _proposalSprites[3] = {nullptr, nullptr, nullptr};
    AdvButton* _proposalBoxes[3] = {nullptr, nullptr, nullptr};
    std::vector<engine::Node*> _proposalPetals;
    engine::Node* _tipJar = nullptr;
    engine::Sprite* _floor = nullptr;
    engine::Sprite* _wallLeft = nullptr;
    engine::Sprite* _wallRight = nullptr;
    engine::Sprite* _background = nullptr;
    engine::Sprite* _backwallFrame = nullptr;
    engine::Sprite* _giftBox = nullptr;
    engine::Node* _rainNode = nullptr;
    engine::Node* _snowNode = nullptr;
    engine::Node* _snowBackNode = nullptr;
    engine::Sprite* _deliveryBoxSprite = nullptr;
    int32_t _snowColumn = 0;
    float _snowDrift = 0;
    float _tipJarAmount = 0;
    engine::Sprite* _mascot = nullptr;
    std::string _mascotName;
    std::string _mascotSheet;
    engine::Sprite* _streetCar = nullptr;
    engine::Sprite* _streetZuzuzCar = nullptr;
    engine::Node* _duvireVehicle = nullptr;
    bool _duvireVehicleIsScooter = true;
    engine::Node* _poweredZuzuzCar = nullptr;
    engine::Node* _duzaderVan = nullptr;
    engine::Sprite* _revovurePoster = nullptr;
    int32_t _posterToppingIndex = 11;
    engine::EventListenerCustom* _mascotSkinListener = nullptr;
    engine::EventListenerCustom* _promoPosterListener = nullptr;
    engine::Sprite* _tutorialHand = nullptr;
    std::vector<engine::RefPtr<engine::Sprite>> _counterBoxes;
    engine::EventListenerCustom* _interiorReloadListener = nullptr;
    engine::EventListenerCustom* _openMypadAchievementListener = nullptr;
    engine::EventListenerCustom* _openMypadEventsListener = nullptr;
    engine::EventListenerCustom* _mypadSkinListener = nullptr;
    CounterQuestTablet* _mypadDevice = nullptr;
    std::string _previewMypadCaseSheet;
    bool _mypadCasePreviewed = false;
    TabletHost* _tabletHost = nullptr;
    CounterDeliveryBox* _deliveryBox = nullptr;
    CounterNotePaper* _counterNote = nullptr;
    engine::Vec2 _counterBoxSpot;
    engine::Vec2 _counterBoxSlideSpot;
    engine::Vec2 _giftBoxSpot;
    bool _winterActive = false;
    bool _previewMode = false;
    uint8_t _boxColourCode = 3;
    engine::Color3B _weatherTints[4] = {
        engine::Color3B(204, 214, 224),  // rain: background
        engine::Color3B(214, 224, 234),  // rain: items
        engine::Color3B(230, 235, 240),  // snow: background
        engine::Color3B(235, 240, 245),  // snow: items
    };
    bool _queueShuffling = false;
    bool _customersLeaving = false;
    int _customersWalkingOut = 0;
    std::vector<std::string> _extraSheets;
    std::vector<engine::Sprite*> _rainDrops;
    std::vector<engine::Sprite*> _rainSplashes;
    struct Snowflake {
        float fadeLine = 0;
        float drift = 0;
        engine::Sprite* sprite = nullptr;
    };
    std::vector<Snowflake> _snowflakes;
    int32_t _venueKind = 0;
    std::vector<engine::Sprite*> _castlePumpkins;
    ShavedIceMachine* _shavedIceMachine = nullptr;
    float _elapsedTime = 0;
    InteriorFlames _flames;
    StreetCrowd _crowd;
    MusicItemList _musicItems;
    // Declared last: it releases the decorations' sheets when the view goes.
    DecorNodeFactory _decorFactory;

    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
};
