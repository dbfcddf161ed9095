#pragma once
// One pizza on screen and everything the rating and the made-pizza record read from it: the crust, the sauce
// and cheese layers painted from brush dabs, the topping pieces, the cuts and the bake look. The kitchen makes
// a raw one each time a dough ball lands on a free pizza spot and builds it up piece by piece; the recipe
// book, the reviews screen and story scenes draw finished ones from a record or from an order code text.
// Coordinates are the pizza's own, with the origin at its centre; cut angles are counter-clockwise degrees.
//
// The class is large, so its members are defined by area, one source file each:
//   Zuzuz.cpp           construction, the crust, one piece at a time, small queries
//   ZuzuzPlacement.cpp  spreads, handfuls, pictures, undo, the automatic helpers
//   ZuzuzCutting.cpp    cuts, the cutter, guide lines and the topping guide
//   ZuzuzBaking.cpp     bake stages, snapshots and overlays
//   ZuzuzRating.cpp     judging the pizza against an order
//   ZuzuzRecord.cpp     the made-pizza record and the pizza's own code text
//
// On a weak graphics chip (isLowEndGpu) no clipping nodes are used: sauce and cheese become plain
// piece sprites inside plain layers, and pieces stay within 0.75 of the radius.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "game/ToppingPictures.h"
#include "game/ZuzuzOrder.h"
#include "game/orders/RatingEntry.h"
#include "game/reviews/ZuzuzRecipe.h"

namespace engine {
class ProgressTimer;
class RenderTexture;
}  // namespace engine

class ZuzuzSpot;

// One handful's place: which topping each half holds (30 empty) and the handful's jittered centre.
struct ToppingSlot {
    int32_t leftToppingId = 30;
    int32_t rightToppingId = 30;
    float offsetX = 0;
    float offsetY = 0;
    float angle = 0;  // degrees
};

// One step of the undo history.
struct PlacementRecord {
    int32_t toppingId = 30;
    int32_t piecesBefore = 0;  // pieces of that topping before the placement
    int32_t piecesAdded = 0;   // 1 marks a free-hand run of single pieces
    int32_t areaCode = 0;      // 0 whole pizza or single pieces, 1 left half, 2 right half
};

struct PaintedHalves {
    bool leftDone = false;
    bool rightDone = false;
};

class Zuzuz : public engine::Sprite {
public:
    // Areas of the placement operations.
    static constexpr int kWholePizza = 1;
    static constexpr int kRightHalf = 2;  // x > 0
    static constexpr int kLeftHalf = 3;   // x < 0
    // Stations the kitchen moves a pizza through (setStage); the pizza reacts to 2 and 6.
    static constexpr int kStageToppings = 2;
    static constexpr int kStageCutting = 6;
    static constexpr int kStageFinished = 7;
    // Node tags inside the layers and on the cut sprites.
    static constexpr int kRawLookTag = 1;
    static constexpr int kNextLookTag = 2;
    static constexpr int kCutTag = -1;

    // Raw dough for the kitchen: the fling plays, then "NEW_ZUZUZ" is dispatched with the pizza.
    static Zuzuz* create(bool wheatDough, bool guided);
    static Zuzuz* createFromRecipe(const ZuzuzRecipe& recipe, bool cooked);
    // Null when the code text holds no order.
    static Zuzuz* createFromCodes(bool cooked, std::string codes, std::string toppingSkin);

    bool init(bool wheatDough, bool guided);
    bool initFromRecipe(const ZuzuzRecipe& recipe, bool cooked);
    bool initFromCodes(bool cooked, std::string codes, std::string toppingSkin);
    // Expects the engine sprite initialised (the other initialisers and DisplayZuzuz do that first).
    bool initFromOrder(const ZuzuzOrder& order, bool cooked);

    // ---- pieces (Zuzuz.cpp) ----
    // The layer of a sauce, made on first use; null for a topping that is not a sauce.
    engine::Node* getSauceLayer(int toppingId);
    // Puts one piece and returns the cost units it added.
    int addPiece(int toppingId, bool withSound, bool record, engine::Sprite** outPiece, engine::Vec2 position);
    void setOrders(std::vector<ZuzuzOrder> newOrders) { orders = std::move(newOrders); }
    // The pizza's kind for statistics: a topping id, 31 the six classics, 51 mixed, 2 cheese, 30 nothing.
    int getMainTopping() const;
    bool hasTopping(int toppingId) const;
    int pieceCount(int toppingId) const;
    engine::Rect getPiecePositionBounds(const std::vector<int>& toppingIds) const;
    int getMillisSinceLastSound() const;
    void showProposeRing();

    // ---- placement (ZuzuzPlacement.cpp) ----
    void spreadSauceOrCheese(int toppingId, int area, bool animated, bool notify);
    void addToppingHandful(int toppingId, int area, bool animated, bool notify);
    void placeToppingGrid(int toppingId, const PictureGrid& rows);
    void dropTopping(int toppingId, engine::Vec2 position);
    std::vector<engine::Vec2> getPlacementPattern(engine::Vec2 direction) const;
    // Takes back the newest placement (or five brush dabs of a free-hand run); true only when pieces went.
    bool undoLastPlacement();
    static bool isAutoHelperActive(int toppingId);

    // ---- cutting and guides (ZuzuzCutting.cpp) ----
    void addCut(float angleDeg, bool animated, bool withSound);
    void addTimedCut(float angleDeg, float duration);
    void autoCut(int slices);
    void setStage(int newStage);
    void removeGuide(bool animated);
    void fadeOutGuide();
    void showToppingGuide(bool evenLater);
    void dimGuideHalves();
    void showCutLine(bool show, bool animated);
    void showCutFeedback(std::function<void()> done);

    // ---- bake looks (ZuzuzBaking.cpp) ----
    void prepareBakeStep(bool flatten);
    void setBakeProgress(float t);
    void advanceBake(float t);
    engine::RenderTexture* makeSnapshot();
    void setChildrenVisible(bool visible);
    void applyBakedLook();
    void resetCrustRotation();

    // ---- rating (ZuzuzRating.cpp) ----
    RatingEntry rateWhole(std::vector<int> toppings, uint8_t slices, bool wellDoneWish, bool wheatWish,
                          int requiredFreezeLevel, bool judgeSlicing, std::string shapeName);
    RatingEntry rateHalves(uint8_t slices, bool wellDoneWish, bool wheatWish, int requiredFreezeLevel,
                           bool judgeSlicing, std::pair<std::vector<int>, std::vector<int>> halves);
    float getBestOrderScore();
    void rateAmount(int toppingId, int expected, RatingEntry& entry);
    void rateDistribution(int toppingId, RatingEntry& entry, engine::Vec2 direction);
    void rateShape(int toppingId, RatingEntry& entry, std::string shapeName);
    void rateUnrequested(int toppingId, RatingEntry& entry);
    void rateSlicing(int slices, RatingEntry& entry);
    void rateHalvesSeparation(std::vector<int> firstHalf, std::vector<int> secondHalf, RatingEntry& entry,
                              engine::Vec2 direction);
    static void computeRatingTotals(RatingEntry& entry);

    // ---- the record (ZuzuzRecord.cpp) ----
    ZuzuzRecipe toRecipe() const;
    std::string toCodeString();

    // ---- state ----
    engine::Sprite* crust = nullptr;
    std::vector<ToppingSlot> toppingSlots;
    std::map<int, PaintedHalves> paintedHalves;
    std::map<int, std::vector<engine::RefPtr<engine::Sprite>>> pieces;
    int stage = 0;
    bool guided = false;
    bool wheatDough = false;
    bool cutHintEnabled = true;
    bool genericSauceOrdered = false;
    bool lowEndGpu = false;
    bool proposeRingShown = false;
    bool freezeMode = false;
    bool ancientCrust = false;
    int activeToppingId = 30;
    int runningPlacements = 0;
    int bakeState = 0;
    int freezeLevel = 0;
    int autoSauceSoundId = -1;
    int autoCheeseSoundId = -1;
    int runningSauceSpreads = 0;
    int runningCheeseSpreads = 0;
    std::map<int, int> lastPlacedCounts;
    std::vector<std::pair<int, engine::Node*>> sauceLayers;
    std::list<PlacementRecord> undoRecords;
    // On the engine's millisecond clock, which never goes back: a change of the calendar clock must not silence
    // the brushing.
    int64_t lastSoundMillis = 0;
    engine::Node* cheeseLayer = nullptr;
    engine::RefPtr<engine::RenderTexture> snapshotNext;
    engine::RefPtr<engine::RenderTexture> snapshotCurrent;
    std::vector<engine::RefPtr<engine::ProgressTimer>> cuts;
    engine::Node* guide = nullptr;
    engine::Sprite* nextCrust = nullptr;
    engine::Node* nextCheese = nullptr;
    engine::Sprite* cutLine = nullptr;
    engine::Sprite* burntOverlay = nullptr;
    engine::Sprite* nextBurntOverlay = nullptr;
    engine::Sprite* freezeOverlay = nullptr;
    engine::Sprite* nextFreezeOverlay = nullptr;
    ZuzuzSpot* spot = nullptr;
    std::vector<ZuzuzOrder> orders;
    int lastRecordedTopping = 30;
    float radius = 0;
    int sauceAmount = 0;
    int cheeseAmount = 0;
    std::string toppingSkin;
    int cost = 0;
    bool organic = false;
    // The pair "AUTO_TOPPING_PLACED" carries (topping id, pieces placed); kept here so it outlives the dispatch.
    std::pair<int, int> lastPlacedEvent{30, 0};

protected:
    Zuzuz();
    ~Zuzuz() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
    template <class T, class Init>
    friend T* engine::autoreleaseIfInit(T* object, Init&& init);

    // The crust, the node's scale and the cheese layer, shared by every initialiser.
    void setUpCrust(bool cooked);
    // Places the whole or half-and-half contents of an order, without animation.
    void placeOrderHalf(const std::vector<int32_t>& toppings, int area, const std::string& shape, bool setsGeneric);
    void removePieceSprite(int toppingId, size_t index);
    engine::ProgressTimer* makeCut(float angleDeg, const std::string& frame);
    void addJudgingCutIfUncut(bool& added);
    void removeAllCuts();
    void fadeGuideLinesFor(float angle);
    engine::Node* makeLowEndCopy(engine::Node* layer, const std::string& frame, const engine::Color3B& tint);
    static std::string doughSuffix(bool wheat) { return wheat ? "_wheat" : ""; }
    std::string crustFrameFor(int state) const;
    bool isSauce(int toppingId) const;
    engine::Sprite* lookSprite(const std::string& frame) const;

    // The sauce the shop has equipped: slot 1, else slot 2, else tomato sauce.
    int equippedSauce() const;

    float crustRotation_ = 0;
    bool crustFlipped_ = false;
    bool cookedLook_ = false;
    // The look drawn under each sauce layer and the cheese layer, and the one of the bake stage fading in.
    std::map<engine::Node*, engine::Node*> currentLooks_;
    std::map<engine::Node*, engine::Node*> nextLooks_;  // built finished and cooked: the layers show their cooked looks
};
