/*
 * Connects the game rules' outgoing calls to the concrete screens, popups and listeners that
 * answer them. wireScreenLinks fills one local Slots value with lambdas and hands the whole set to
 * screen_links::wire in its last statement, so no screen is built while wiring; each lambda does
 * its work when its slot is called. Most lambdas return a scene or node for the caller to show,
 * while a few act at once, such as the floating text, the achievement notice and the delivery
 * events. The helpers in screenwiring_detail cover what several slots or a longer step need:
 * telling the delivery listeners, drawing a reviewed pizza and taking a still of the running
 * scene.
 */
#include "app/ScreenWiring.h"

#include <string>
#include <utility>
#include <vector>

#include "counter/CounterLayer.h"
#include "counter/DeliveryEventListener.h"
#include "counter/DraculaCastleLayer.h"
#include "counter/FoodTruckLayer.h"
#include "counter/RecurringEventCounterLayer.h"
#include "counter/ZenCounterLayer.h"
#include "decor/GotDecorPopup.h"
#include "decor/RewardManager.h"
#include "events/EggHuntLayer.h"
#include "events/EventInfoLayer.h"
#include "events/HalloweenPopup.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/ShowWhenReady.h"
#include "engine/services/Director.h"
#include "events/ZuzuzPassLayer.h"
#include "garden/GardenDecorController.h"
#include "game/reviews/ZuzuzRecipe.h"
#include "game/net/SocialPlayerInfo.h"
#include "social/SocialLayer.h"
#include "kitchen/Zuzuz.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/ScreenLinks.h"
#include "kitchen/RecipeBookOpening.h"
#include "night/NewsLayer.h"
#include "night/NightLayer.h"
#include "night/SkinsMenuPopup.h"
#include "story/CharacterCollectionView.h"
#include "story/Ch3LeaderboardLayer.h"
#include "story/Ch4PromoAdLayer.h"
#include "story/Ch5InvestigationLayer.h"
#include "story/Ch5LeaderBoard.h"
#include "story/GotItemLayer.h"
#include "story/PaloozaWinLayer.h"
#include "story/PeppertitiFailLayer.h"
#include "story/SealDoughCutscene.h"
#include "story/StealDoughCutscene.h"
#include "story/ZArenaFlyCutscene.h"
#include "title/IntroLayer.h"
#include "title/DataCollectionLayer.h"
#include "title/LoginLayer.h"
#include "title/SettingsLayer.h"
#include "title/SyncConflictLayer.h"
#include "ui/DropDownPopupManager.h"
#include "ui/FadeTransitionScene.h"
#include "ui/FloatingTextLayer.h"
#include "ui/SceneCapture.h"
#include "ui/NotificationPopup.h"

namespace screenwiring_detail {

constexpr const char* kAchievementIcon = "ui/achievement_icon";

// Tells every counter listener alive now; a copy of the list, since a listener may go while it is told.
template <class Call>
void tellDeliveryListeners(Call call) {
    const std::vector<DeliveryEventListener*> listeners = DeliveryEventListener::getListeners();
    for (DeliveryEventListener* listener : listeners) call(*listener);
}

// The reviewed pizza drawn once into a picture of the review window's size: the pizza centred, its diameter
// 0.9 x 0.87 of the window's width, burnt and well-done pizzas with their baked crust. The tablet builds every
// review at once, so the pizza's pages decode on the side and the picture is drawn in a later frame, once they
// are in (engine::drawWhenReady).
engine::Node* reviewPizzaPicture(const ZuzuzRecipe& record, const engine::Size& window) {
    // The picture's sides are cut to whole numbers below, so a window 0.6 wide would ask for a
    // texture 0 wide. Such windows get nullptr, which the caller has to expect.
    if (window.width < 1 || window.height < 1) return nullptr;
    // Declared outside the inner block so that the pizza outlives the deferral scope. It gets no
    // parent in this function, so this reference is what holds it while it is scaled and placed.
    engine::RefPtr<Zuzuz> pizza;
    {
        // Lasts only to the end of this block, so just the textures asked for while the pizza is
        // being built are deferred; later texture loads behave as usual.
        engine::Texture2D::DeferScope deferPixels;
        pizza = Zuzuz::createFromRecipe(record, true);
    }
    if (!pizza) return nullptr;
    // Bake states 0, 1 and 2 keep the look the recipe gave them; from 3 up the baked look is
    // added. This comes before the size is read for the scaling.
    if (record.bakeState > 2) pizza->applyBakedLook();
    const float diameter = pizza->getContentSize().width;
    // For a window 200 wide and a pizza 400 wide the scale is 0.783 x 200 / 400, about 0.39, which
    // draws it about 157 wide. Only the width is used, so the window's height has no effect on the
    // size. A pizza with no width keeps its own scale, which avoids a division by zero.
    if (diameter > 0) pizza->setScale(0.9f * 0.87f * window.width / diameter);
    // These are coordinates inside the picture, which has the window's size, so where the window
    // stands on the screen plays no part.
    pizza->setPosition(window.width / 2, window.height / 2);
    engine::RenderTexture* picture =
        engine::RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
    if (!picture) return nullptr;
    // The picture is returned straight away and can be placed by the caller before the pizza has
    // been drawn into it.
    engine::drawWhenReady(picture, pizza.get());
    return picture;
}

// A frozen picture of the running scene, for a story scene pushed over it; nullptr when none runs.
engine::Node* runningScenePicture() {
    return captureSceneToTexture(engine::Director::getInstance()->getRunningScene());
}

}  // namespace screenwiring_detail

// None of the slot lambdas captures anything from this function, so they stay valid after it
// returns. A slot that needs state has to fetch it when called, as the others do through
// getInstance.
void wireScreenLinks() {
    namespace d = screenwiring_detail;
    using screen_links::CloseCallback;
    screen_links::Slots slots;
    slots.counterScene = [](bool robbed, bool infested) { return CounterLayer::createScene(robbed, infested); };
    slots.newsScene = [](const std::vector<NewsEntry>& items) { return NewsLayer::createScene(items); };
    slots.titleScene = [] { return IntroLayer::createScene(); };
    slots.zenCounterScene = [] { return ZenCounterLayer::createScene(); };
    // The answer tells the caller whether the parent was a counter. The cast also gives null for a
    // null parent, so that case returns false and shows nothing.
    slots.proposalPhoto = [](engine::Node* parent) {
        auto* counter = dynamic_cast<CounterLayer*>(parent);
        if (!counter) return false;
        counter->proposal().showPhoto();
        return true;
    };
    // Passes on the factory rather than a finished scene, which leaves the building of the next
    // scene to the transition.
    slots.fadeTransition = [](const screen_links::SceneFactory& next, float duration) {
        return FadeTransitionScene::createTransition(next, duration);
    };
    // The got-item scenes open over a picture of the scene the player was in.
    slots.chapter5VisitScene = [](const std::string& character, const std::string& visitId,
                                  bool investigationVisit) -> engine::Scene* {
        return Ch5InvestigationLayer::createVisitScene(character, visitId, investigationVisit);
    };
    slots.gotItemScene = [](const std::string& name, const std::string& description, const std::string& icon,
                            const CloseCallback& onClose) {
        // The order changes here: the slot takes name, description, icon, but createItemScene
        // wants icon, name, description. All three are strings, so a mix-up would still compile.
        // The still is taken during this call, so the slot must be called while the player's scene
        // is still the running one.
        return GotItemLayer::createItemScene(d::runningScenePicture(), icon, name, description, onClose);
    };
    slots.gotNoteScene = [](const std::string& name, const std::string& note, const CloseCallback& onClose) {
        return GotItemLayer::createNoteScene(d::runningScenePicture(), name, note, onClose);
    };
    slots.gotStonePieceScene = [](int piece, const CloseCallback& onClose) {
        return GotItemLayer::createStonePieceScene(d::runningScenePicture(), piece, onClose);
    };
    slots.sealCutscene = [](const std::function<void()>& done) -> engine::Node* {
        return SealDoughCutscene::create(done);
    };
    slots.arenaFlyCutscene = [](const std::function<void()>& done) -> engine::Node* {
        return ZArenaFlyCutscene::create(done);
    };
    // Unlike the seal and arena cutscenes, which are returned as bare nodes for the caller to add,
    // this one comes wrapped in a scene of its own. The return type is written out because nullptr
    // and a scene pointer would not deduce to one type.
    slots.doughTheftScene = [](const std::function<void()>& done) -> engine::Scene* {
        StealDoughCutscene* cutscene = StealDoughCutscene::create(done);
        // Checked before the scene is made, so a failed cutscene gives nullptr rather than an
        // empty scene that would never call done.
        if (!cutscene) return nullptr;
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(cutscene);
        return scene;
    };
    slots.floatingText = [](const std::string& text) { FloatingTextLayer::show(text); };
    slots.achievementNotice = [](const std::string& title, const std::string& text) {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(d::kAchievementIcon);
        // The notice goes to the popup manager's queue and not to a scene, so the caller gets
        // nothing back. If it cannot be created, nothing is queued.
        if (NotificationPopup* notice = NotificationPopup::create(title, text, icon))
            DropDownPopupManager::getInstance()->enqueue(notice);
    };
    // The listeners are told one after another before the slot returns. The index is captured by
    // value and is the same for each of them.
    slots.deliveryDue = [](int index) {
        d::tellDeliveryListeners([index](DeliveryEventListener& listener) { listener.onDeliveryDue(index); });
    };
    slots.deliveryReminder = [](int index) {
        d::tellDeliveryListeners([index](DeliveryEventListener& listener) { listener.onDeliveryReminder(index); });
    };
    // No day's takings reach this slot, so the night is given a default-built receipt; only the
    // flags and the tab come from the caller.
    slots.nightShopScene = [](int flags, const std::string& tabKey) {
        return NightLayer::createScene(DayReceipt(), flags, tabKey);
    };
    slots.settingsPopup = [](engine::Node* backdrop) -> engine::Node* { return SettingsLayer::create(backdrop); };
    slots.characterCollection = []() -> engine::Node* { return CharacterCollectionView::create(false); };
    slots.storyEventInfo = []() -> engine::Node* { return EventInfoLayer::create(); };
    slots.toppingSkinsScene = []() { return SkinsMenuPopup::createScene(nullptr, nullptr); };
    // The tablet's reaches into other folders.
    slots.makeSocialHubScene = [](const std::string& clockText, bool startTutorial) -> engine::Scene* {
        return SocialLayer::createScene(clockText, startTutorial);
    };
    slots.makeCollectionAppScene = [](const std::string& clockText) -> engine::Scene* {
        return Ch5InvestigationLayer::createScene(clockText);
    };
    slots.makePassSceneFromTablet = [](const engine::Vec2& gems, const engine::Vec2& funds) -> engine::Scene* {
        return ZuzuzPassLayer::createSceneFromTablet(gems, funds);
    };
    slots.reviewPizzaPicture = [](const ZuzuzRecipe& record, const engine::Size& window) -> engine::Node* {
        return d::reviewPizzaPicture(record, window);
    };
    // Carries an order id, where the due and reminder slots carry an index. Both are plain ints,
    // so the compiler will not notice one passed for the other.
    slots.deliveryStarted = [](int orderId) {
        d::tellDeliveryListeners([orderId](DeliveryEventListener& listener) { listener.onDeliveryStarted(orderId); });
    };
    slots.recipeBookScene = [](engine::Node* backdrop) {
        // The picture is taken by the opener while it still shows; the book is built on the scene's next frame.
        engine::RefPtr<engine::Node> picture(backdrop);
        // The lambda holds its own copy of the RefPtr, which keeps the picture alive until the
        // book asks for it. With the raw backdrop pointer the node could be gone by the next
        // frame. A null backdrop simply comes back as null.
        return recipe_book_opening::createScene([picture] { return picture.get(); });
    };
    slots.loginPopup = [](const std::function<void()>& completion) -> engine::Node* {
        // The popup's bool is dropped, so completion runs the same way for either value. It is
        // copied into the lambda because the reference may be dead by the time the popup answers,
        // and tested first because calling an empty std::function throws.
        return LoginLayer::create([completion](bool) {
            if (completion) completion();
        });
    };
    slots.dataConsentPopup = [](const std::function<void(bool)>& answer) -> engine::Node* {
        // The caller's function is copied for the same reason as in the login popup, and an empty
        // one is skipped. What it receives is the flag the popup reports as changed.
        return DataCollectionLayer::create([answer](bool changed, const std::function<void()>&) {
            if (answer) answer(changed);
        });
    };
    slots.gotDecorPopup = [](const DecorItemInfo& item, const std::function<void()>& onClosed) -> engine::Node* {
        return GotDecorPopup::create(item, onClosed);
    };
    slots.makeCastleNightScene = [](int night) { return DraculaCastleLayer::createScene({}, night); };
    slots.makeFoodTruckScene = [](const std::vector<int>& stages, int session) {
        return FoodTruckLayer::createScene(stages, session);
    };
    // The slot carries no screen positions, so both are given as the origin, unlike the pass scene
    // above, which takes its two from the tablet.
    slots.makeHalloweenMapScene = [](bool preview) {
        return HalloweenPopup::createScene(preview, engine::Vec2::ZERO, engine::Vec2::ZERO);
    };
    slots.makeEasterGardenVisitScene = [](const SocialPlayerInfo& player) {
        return EggHuntLayer::createVisitScene(player);
    };
    slots.makeFriendGardenPicture = [](const std::string& layout) -> engine::Node* {
        return GardenDecorController::createWithLayout(layout);
    };
    slots.syncConflictScene = [](const std::function<void(bool)>& choose) -> engine::Scene* {
        // The chooser is made first, so if that fails no scene or screen capture has been made for
        // nothing.
        SyncConflictLayer* chooser = SyncConflictLayer::create(choose);
        if (!chooser) return nullptr;
        engine::Scene* scene = engine::Scene::create();
        if (!scene) return nullptr;
        scene->setName("syncConflictScene");
        // The chooser stands over a still of the screen it interrupts (the title), not over an empty one.
        if (engine::Scene* under = engine::Director::getInstance()->getRunningScene())
            if (engine::RenderTexture* still = captureSceneToTexture(under)) {
                still->setName("backdrop");
                const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
                // Half the visible size: on a 1280 x 720 view the still is placed at 640, 360.
                still->setPosition(visible.width / 2, visible.height / 2);
                // Order -1 puts the still beneath the chooser, which is added at the default
                // order. When no scene runs or the capture fails, this step is left out and the
                // chooser is shown without a backdrop.
                scene->addChild(still, -1);
            }
        scene->addChild(chooser);
        return scene;
    };
    slots.makeTimeAttackSession = [](int session, bool returnToTitle) {
        return RecurringEventCounterLayer::createScene(session, returnToTitle);
    };
    slots.grantReward = [](const std::string& kind, int32_t amount) {
        return RewardManager::getInstance()->grantReward(kind, amount, false);
    };
    // The chapter extras.
    slots.riderIdBoardScene = [](const std::vector<int>& rivalOrder, engine::Node* backdrop) {
        return Ch3LeaderboardLayer::createScene(rivalOrder, backdrop);
    };
    slots.figContestBoardScene = [](engine::Node* backdrop) { return Ch5LeaderBoard::createScene(backdrop); };
    slots.pictureWallScene = [](engine::Node* backdrop) { return CharacterCollectionView::createScene(backdrop); };
    slots.promoAdChooser = [](int week, bool closeButton, const engine::Vec2& gemMeterPos,
                              const engine::Vec2& fundsMeterPos, const std::function<void()>& onDone) -> engine::Node* {
        return Ch4PromoAdLayer::create(week, closeButton, gemMeterPos, fundsMeterPos, onDone);
    };
    slots.paloozaWinScene = [](engine::Node* backdrop, const std::function<void()>& onClaim) {
        return PaloozaWinLayer::createScene(backdrop, onClaim);
    };
    slots.peppertitiFailPopup = [](const std::function<void()>& onOkay) -> engine::Node* {
        return PeppertitiFailLayer::create(onOkay);
    };
    // Hands the filled set over by move, so a new slot has to be assigned above this line;
    // assigning to slots afterwards would not reach the game.
    screen_links::wire(std::move(slots));
}
