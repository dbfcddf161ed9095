// The props on the counter that the story and the shop change while the view lives: the tablet (its case,
// previews of other cases and the two apps the tablet events open), the plant pot and the vase that a story
// visitor swaps for a new item, and the note a visitor leaves on the counter.
#include "core/PlayerProfile.h"
#include "decor/CounterNotePaper.h"
#include "decor/CounterPlant.h"
#include "decor/CounterQuestTablet.h"
#include "decor/DecorEffects.h"
#include "decor/ShopInteriorController.h"
#include "decor/SpecialNoteLayer.h"
#include "decor/TabletHost.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "game/quests/TabletBadges.h"

namespace shop_tablet_detail {

constexpr int kTabletZ = 3;
constexpr const char* kTabletUpgrade = "MyPad";
// Where the tablet and a visitor's note lie, as shares of the counter's size (the worktop runs from the
// near edge at 0.424 of its height up to the picture's top). The tablet's spot is its picture's middle, on the
// back half of the worktop left of the register.
const engine::Vec2 kTabletSpot(0.74f, 0.78f);
const engine::Vec2 kNoteSpot(0.32f, 0.55f);
// The chapter-3 step at which the tablet's apps are kept quiet.
constexpr uint32_t kQuietTabletChapter3Step = 3;
// The wait reported when nothing dropped in.
constexpr float kNothingDropped = 0.05f;

engine::Vec2 onCounter(engine::Sprite* counter, engine::Vec2 share) {
    const engine::Size size = counter->getContentSize();
    return engine::Vec2(share.x * size.width, share.y * size.height);
}

}  // namespace shop_tablet_detail

namespace shop_tab = shop_tablet_detail;

void ShopInteriorController::buildTablet(engine::Sprite* counter) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!_previewMode && profile->getChapter3Progress() == shop_tab::kQuietTabletChapter3Step) {
        TabletBadges::getInstance().setSeen(TabletBadges::App::Deliveries, true);
        TabletBadges::getInstance().setSeen(TabletBadges::App::Quests, true);
        profile->setBool("piechart_has_new_review", false, false);
    }
    _mypadDevice = CounterQuestTablet::create(this, false, _mypadCaseAtBuild);
    if (!_mypadDevice) return;
    _mypadDevice->setPosition(shop_tab::onCounter(counter, shop_tab::kTabletSpot));
    counter->addChild(_mypadDevice, shop_tab::kTabletZ);
    if (profile->isUpgradeActivated(shop_tab::kTabletUpgrade)) _mypadDevice->setTappable(true);
}

engine::Vec2 ShopInteriorController::tabletSpotOnCounter() const {
    return _counter ? shop_tab::onCounter(_counter, shop_tab::kTabletSpot) : engine::Vec2::ZERO;
}

void ShopInteriorController::setTabletHost(TabletHost* host) {
    _tabletHost = host;
    if (_mypadDevice) _mypadDevice->setHost(host);
}

void ShopInteriorController::setMypadSkin(const std::string& caseName) {
    SheetHolds* holds = SheetHolds::getInstance();
    // Each preview lets go of the sheet the one before it took (the first, of the case at the build); the
    // view's end takes the build's case back.
    const std::string previous = _mypadCasePreviewed ? _previewMypadCaseSheet : _mypadCaseAtBuild;
    _mypadCasePreviewed = true;
    _previewMypadCaseSheet = caseName;
    if (!previous.empty()) holds->unload(previous);
    if (!caseName.empty()) holds->load(caseName);
    rebuildMypadDevice();
    if (_mypadDevice) _mypadDevice->setTappable(false);
}

void ShopInteriorController::rebuildMypadDevice() {
    if (!_mypadDevice || !_counter) return;
    const std::string caseName =
        _mypadCasePreviewed ? _previewMypadCaseSheet : PlayerProfile::getInstance()->getCurrentMyPadCase(false);
    CounterQuestTablet* tablet = CounterQuestTablet::create(this, false, caseName);
    if (!tablet) return;
    // The new case stands on the tablet's spot: the old tablet may still be falling in from above the counter
    // (a delivered case), and its drop does not carry over; a tablet on its way in is shown at once.
    const bool dropping = _mypadDevice->getNumberOfRunningActions() > 0;
    tablet->setPosition(tabletSpotOnCounter());
    tablet->setHost(_tabletHost);
    tablet->setTappable(true);
    tablet->setVisible(_mypadDevice->isVisible() || dropping);
    _counter->addChild(tablet, shop_tab::kTabletZ);
    _mypadDevice->removeFromParent();
    _mypadDevice = tablet;
}

void ShopInteriorController::hideMypadDevice() {
    if (_mypadDevice) _mypadDevice->setVisible(false);
}

void ShopInteriorController::hideCounterPlant() {
    if (engine::Node* pot = _decorFactory.getPlantPot()) pot->setVisible(false);
}

void ShopInteriorController::onOpenMypadAchievement() {
    if (!_mypadDevice || !PlayerProfile::getInstance()->isUpgradeActivated(shop_tab::kTabletUpgrade)) return;
    if (_tabletHost) _tabletHost->openAchievementsApp();
}

void ShopInteriorController::onOpenMypadEvents() {
    if (!_mypadDevice || !PlayerProfile::getInstance()->isUpgradeActivated(shop_tab::kTabletUpgrade)) return;
    _mypadDevice->openTimeline();
}

void ShopInteriorController::replaceCounterPlantItem(int itemId, const std::function<void(float)>& done) {
    const DecorItemInfo item = DecorManager::getInstance()->getItemInCategory("0_SHOP_ITEM", itemId);
    float duration = shop_tab::kNothingDropped;
    if (item.id == itemId && !item.spriteName.empty()) {
        createDecorNode(item, true);
        const float height = getContentSize().height;
        engine::Node* dropped = nullptr;
        bool reanchor = true;
        float delay = 0;
        if (item.subType == "PLANT_POT") {
            dropped = _decorFactory.getPlantPot();
            delay = shop_tab::kNothingDropped;
        } else if (item.subType == "FLOWER_VASE") {
            dropped = _decorFactory.getFlowerVase();
            delay = shop_tab::kNothingDropped;
        } else if (PlacedDecor* placed = _decorFactory.findPlacedDecoration(item.subType, item.id)) {
            dropped = placed->node;
        }
        // A pot or vase whose pictures could not be made stands nowhere: nothing drops in.
        if (dropped && dropped->getParent())
            duration = decor_effects::dropInDecoration(dropped, dropped->getPosition(), reanchor, delay, height);
    }
    if (done) done(duration);
}

void ShopInteriorController::placeCounterNote(const std::string& spriteFolder, const std::string& text,
                                              const std::function<void()>& onClosed) {
    if (!_counter) return;
    if (_counterNote) _counterNote->removeFromParent();
    _counterNote = CounterNotePaper::create(spriteFolder);
    if (!_counterNote) {
        if (onClosed) onClosed();
        return;
    }
    _counterNote->setPosition(shop_tab::onCounter(_counter, shop_tab::kNoteSpot));
    _counter->addChild(_counterNote);
    _counterNote->show([this, spriteFolder, text, onClosed] {
        // The note opens over a picture of the counter scene when the view stands in one.
        engine::Node* background = _tabletHost ? static_cast<engine::Node*>(_tabletHost->captureScreen()) : nullptr;
        if (engine::Scene* scene = SpecialNoteLayer::createScene(background, spriteFolder, text, onClosed))
            engine::Director::getInstance()->pushScene(scene);
        else if (onClosed) onClosed();
    });
}
