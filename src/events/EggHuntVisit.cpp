// The Easter garden visit: the egg hunt's garden without eggs or clock, under the social HUD of a friend's
// visit (back, the friend's name tag with portrait and stars, and the give-star button).
#include <cmath>
#include <string>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/ScreenHelpers.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "events/EggHuntLayer.h"
#include "events/GenericEventPopupParts.h"
#include "events/SeasonalScreenParts.h"
#include "game/SheetHolds.h"
#include "social/AvatarCharacter.h"
#include "game/net/ServerAPI.h"
#include "game/social/SocialLocalManager.h"
#include "ui/TextFit.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"
#include "ui/LabelMarkup.h"

namespace egg_hunt_visit_detail {

constexpr int kHudZ = 500;
// Stars fly in the scene itself while the HUD lives inside the layer, which createVisitScene adds
// to the scene without a z of its own. At 1000 the star is drawn over the whole layer, whatever z
// the HUD parts have within it.
constexpr int kStarZ = 1000;
const engine::Color3B kStarColour(233, 187, 29);
const engine::Color3B kDarkText(79, 23, 29);
// The lessons of the social tutorial that pass through this garden.
constexpr int kStarGivenLessonStep = 96;
// Giving a star answers step 96 and pressing back answers step 97. At other steps both buttons
// leave the tutorial where it is.
constexpr int kBackLessonStep = 97;
// The name tag's round window (its middle and radius as shares of the tag, as its recipe draws it) and the
// give-star count's height as a share of its button.
constexpr float kWindowX = 0.16f;
constexpr float kWindowY = 0.479f;
// The x share is taken of the tag's width, the y share and the radius of its height. A tag of 400
// by 100 has its window's middle at (64, 47.9) and a radius of 37.5.
constexpr float kWindowRadius = 0.375f;
constexpr float kGiveStarTextHeight = 0.28f;

// A plain text label: a friend's name and stars are shown as written, never read as markup.
AdvLabel* plainLabel(const std::string& text, float fontSize, const engine::Color3B& colour) {
    AdvLabel* label = generic_event_parts::makeLabel(escapeLabelMarkup(text), fontSize);
    // A label that could not be made is handed back as null, so callers test the result before
    // using it.
    if (label) label->setColor(colour);
    return label;
}

}  // namespace egg_hunt_visit_detail

// Returns null when there is no scene to return; if the layer fails, the caller still gets a
// scene, with nothing in it. The layer is marked as owning its scene only after initVisit has
// succeeded.
engine::Scene* EggHuntLayer::createVisitScene(const SocialPlayerInfo& player) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    EggHuntLayer* layer = engine::createAndInit<EggHuntLayer>();
    if (!layer || !layer->initVisit(player)) return scene;
    layer->ownScene_ = true;
    scene->addChild(layer);
    return scene;
}

// Prepares the garden in a fixed order. The sheets come first because the builders ask for sprite
// frames by name, and player_, safeInset_ and visible_ are filled in before building because
// buildVisitHud reads the friend's data and the inset.
bool EggHuntLayer::initVisit(const SocialPlayerInfo& player) {
    if (!BaseScene::init()) return false;
    setName("easterVisit");
    SheetHolds* holds = SheetHolds::getInstance();
    holds->load(kSheet);
    holds->load(kHudSheet);
    holds->load("Portraits");
    holds->load("Social");
    // Kept as members because the visit outlives the caller's argument: giveStar raises the star
    // count in this copy, and the flying star reads it again when it lands.
    visit_ = true;
    player_ = player;
    setCascadeOpacityEnabled(true);
    safeInset_ = seasonal_screen_parts::safeAreaInset();
    visible_ = engine::Director::getInstance()->getVisibleSize();
    buildBackground();
    buildVisitHud();
    scheduleUpdate();
    installTouchListener();
    AudioManager* audio = AudioManager::getInstance();
    // The name must be read before the garden's own tune starts, otherwise it would record that
    // tune instead of the one that was playing.
    previousMusic_ = audio->getCurrentMusicName();
    audio->playMusic("Audio/EasterOatsTheme");
    // Nothing to find here: the garden is only looked at.
    session_.setPaused(true);
    return true;
}

// Builds the HUD from left to right, then the star button in the lower right corner. Parts inside
// the tag and the button are placed by shares of their parent's unscaled content size, so the
// parent's scale carries them along.
void EggHuntLayer::buildVisitHud() {
    namespace d = egg_hunt_visit_detail;
    using engine::Vec2;
    const float aspect = getAspectScale();
    const engine::Size layer = getContentSize();
    AdvButton* back =
        AdvButton::create("ui/hudbutton_top_normal", "ui/hudbutton_top_pressed", "ui/hudbutton_top_normal");
    if (!back) return;
    back->setName("back");
    back->setIcon("ui/buttonicons_back", "ui/buttonicons_back");
    back->setAnchorPoint(Vec2(0.0f, 1.0f));
    back->setPosition(Vec2(safeInset_, layer.height));
    back->setBaseScale(aspect);
    back->setCascadeOpacityEnabled(true);
    back->setClickSound("Audio/Button Back");
    // The lesson is advanced before the scene is popped. popScene returns to the scene beneath, so
    // the visit has to be pushed on top of another scene rather than replace it.
    generic_event_parts::onRelease(back, [] {
        TutorialSystem* tutorial = TutorialSystem::getInstance();
        if (tutorial->step == d::kBackLessonStep) tutorial->nextStep();
        engine::Director::getInstance()->popScene();
    });
    addChild(back, d::kHudZ);

    AdvButton* tag = AdvButton::create("Social/frame_friend_name_tag", "Social/frame_friend_name_tag",
                                       "Social/frame_friend_name_tag");
    if (tag) {
        tag->setName("nameTag");
        tag->setAnchorPoint(Vec2(0.0f, 1.0f));
        tag->setBaseScale(aspect);
        tag->setClickSound("Audio/Button Back");
        // The tag starts where the scaled back button ends, plus a gap of 2% of the layer's width,
        // and shares its top edge. With no inset, a button 100 wide at scale 1 and a layer 1000
        // wide, x is 0 + 100 + 20 = 120.
        tag->setPosition(
            Vec2(back->getPositionX() + back->getScale() * back->getContentSize().width + 0.02f * layer.width,
                 back->getPositionY()));
        addChild(tag, d::kHudZ);
        // Remembered because giveStar aims the flying star at this tag; without a tag the star is
        // still given, but nothing flies.
        nameTag_ = tag;
        const engine::Size t = tag->getContentSize();
        // The portrait fills the tag's round window at its left end, clear of the name and the count.
        if (engine::Node* portrait =
                AvatarCharacter::createRoundPortrait(player_.avatarString, d::kWindowRadius * t.height)) {
            portrait->setName("portrait");
            portrait->setPosition(Vec2(d::kWindowX * t.width, d::kWindowY * t.height));
            tag->addChild(portrait);
        }
        if (AdvLabel* name = d::plainLabel(player_.username, 0.28f * t.height, engine::Color3B(255, 255, 255))) {
            name->setName("friendName");
            name->setAnchorPoint(Vec2(0.0f, 0.5f));
            name->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
            // The box set below is fixed, so a long name gets smaller instead of running out of
            // the tag.
            name->setOverflow(engine::Label::Overflow::SHRINK);
            name->setDimensions(0.65f * t.width, 0.35f * t.height);
            name->setPosition(Vec2(0.31f * t.width, 0.76f * t.height));
            tag->addChild(name);
        }
        if (engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("Social/star_small")) {
            star->setPosition(Vec2(0.35f * t.width, 0.33f * t.height));
            tag->addChild(star);
        }
        // Kept as a member so that giveStar and the landing star can rewrite the number. It may be
        // null, which both of them check.
        starCountLabel_ = d::plainLabel(std::to_string(player_.stars), 0.28f * t.height, d::kStarColour);
        if (starCountLabel_) {
            starCountLabel_->setName("starCount");
            starCountLabel_->setAnchorPoint(Vec2(0.0f, 0.5f));
            starCountLabel_->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
            starCountLabel_->setOverflow(engine::Label::Overflow::SHRINK);
            starCountLabel_->setDimensions(0.53f * t.width, 0.35f * t.height);
            starCountLabel_->setPosition(Vec2(0.43f * t.width, 0.33f * t.height));
            tag->addChild(starCountLabel_);
        }
    }

    giveStarButton_ =
        AdvButton::create("Social/button_give_star", "Social/button_give_star", "Social/button_give_star");
    if (giveStarButton_) {
        giveStarButton_->setName("giveStar");
        giveStarButton_->setClickSound("Audio/Button Forward");
        giveStarButton_->setBaseScale(aspect);
        const engine::Size b = giveStarButton_->getContentSize();
        // The position is that of the button's middle, so half its size is added to the margins,
        // which are 2% of the layer's width on both sides. With no inset, a layer 1000 wide and a
        // button of 200 by 100 give x = 1000 - 20 - 100 = 880 and y = 50 + 20 = 70.
        giveStarButton_->setPosition(Vec2(layer.width - safeInset_ - 0.02f * layer.width - 0.5f * b.width,
                                          0.5f * b.height + 0.02f * layer.width));
        // The Easter neighbour's stars come from the five a day the game keeps for its neighbours.
        const int limit = SocialLocalManager::getInstance()->getStarsLeftToday();
        // The count stands in the middle of the button's cream window.
        giveStarLabel_ = generic_event_parts::makeLabel(std::to_string(limit) + "/" + std::to_string(kStarsPerDay),
                                                        d::kGiveStarTextHeight * b.height);
        if (giveStarLabel_) {
            giveStarLabel_->setName("giveStarCount");
            giveStarLabel_->setColor(d::kDarkText);
            giveStarLabel_->setPosition(Vec2(0.725f * b.width, 0.58f * b.height));
            giveStarButton_->addChild(giveStarLabel_);
        }
        generic_event_parts::onRelease(giveStarButton_, [this] { giveStar(); });
        addChild(giveStarButton_, d::kHudZ);
        TextFit::keepReadable(giveStarLabel_);
    }
    resetMouseCursor();
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

// Spends one of today's stars on the Easter neighbour. The flight is decoration and starts first;
// the stored counts, the labels, the event and the tutorial follow at once, without waiting for
// the star to land.
void EggHuntLayer::giveStar() {
    namespace d = egg_hunt_visit_detail;
    SocialLocalManager* friends = SocialLocalManager::getInstance();
    // Stopping here keeps the day's count from going below zero, since the code further down
    // subtracts one without another test.
    if (friends->getStarsLeftToday() < 1) {
        FloatingTextLayer::show(I18N::translate("No more stars to send today!", "Error message"));
        return;
    }
    engine::Scene* scene = getScene();
    if (scene && giveStarButton_ && nameTag_) {
        const engine::Size b = giveStarButton_->getContentSize();
        const engine::Size t = nameTag_->getContentSize();
        // The button and the tag have their own coordinates, so both ends go through world space
        // into the scene's space, where the star will be a child.
        const engine::Vec2 from = scene->convertToNodeSpace(
            giveStarButton_->convertToWorldSpace(engine::Vec2(0.5f * b.width, 0.5f * b.height)));
        const engine::Vec2 to =
            scene->convertToNodeSpace(nameTag_->convertToWorldSpace(engine::Vec2(0.36f * t.width, 0.28f * t.height)));
        // The floor of 1 keeps the division below from meeting a zero height.
        const float height = std::max(1.0f, scene->getContentSize().height);
        // A higher climb takes longer. If the tag is 80% of the scene's height above the button,
        // this gives 0.2 * 0.8 + 0.3 = 0.46, which flyStar multiplies by three for a flight of
        // 1.38 seconds.
        flyStar(from, to, 0.2f * (to.y - from.y) / height + 0.3f);
        AudioManager::getInstance()->playEffect("Audio/plant_harvest");
    }
    const int32_t stars = friends->getNPCStars(kEasterFriendId) + 1;
    // The shown count is unsigned, so a negative total is raised to 0 first; cast directly, -1
    // would turn into 4294967295.
    player_.stars = static_cast<uint32_t>(std::max(0, stars));
    friends->setNPCStars(kEasterFriendId, stars);
    const int32_t left = friends->getStarsLeftToday() - 1;
    friends->setStarsLeftToday(left);
    if (giveStarLabel_) giveStarLabel_->setString(std::to_string(left) + "/" + std::to_string(kStarsPerDay));
    if (starCountLabel_) starCountLabel_->setString(std::to_string(player_.stars));
    // Sent after the new totals are stored, so a listener finds the raised count both in the
    // manager and in the data it receives. The pointer leads to this layer's own member, so it
    // must not be kept beyond the layer's life.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("PLAYER_RATED", &player_);
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    if (tutorial->step == d::kStarGivenLessonStep) tutorial->nextStep();
    // The neighbour stands for the server's own account 3, which hears of the star too; nobody waits for it.
    ServerAPI::getInstance()->giveRatingStar(3, nullptr);
}

// Sends one star along a random curve, makes it swell briefly on arrival and then removes it. Both
// points must be in the scene's coordinates, and the time given is a third of the flight.
void EggHuntLayer::flyStar(const engine::Vec2& from, const engine::Vec2& to, float seconds) {
    namespace d = egg_hunt_visit_detail;
    using namespace engine;
    Scene* scene = getScene();
    Sprite* star = Sprite::createWithSpriteFrameName("Social/star");
    if (!scene || !star) return;
    star->setName("flyingStar");
    star->setPosition(from);
    // The spin runs as a separate action because one that repeats forever would never let a
    // sequence move on. A quarter turn every 0.25 seconds is one full turn a second.
    star->runAction(RepeatForever::create(RotateBy::create(0.25f, 90.0f)));
    // The random factor bends each flight differently, around 30% of the distance. A draw of 200
    // makes the factor 1, so points 1000 apart give a reach of 300.
    const float reach = 0.3f * from.distance(to) * static_cast<float>(800 + randomInt(400)) / 1000.0f;
    // Hundredths of a radian up to about a full circle: a draw of 157 gives 1.57, which is almost
    // straight up.
    const float angle = static_cast<float>(randomInt(628)) / 100.0f;
    BezierConfig curve;
    curve.controlPoint_1 = from + Vec2(reach * std::cos(angle), reach * std::sin(angle));
    // With the second control point on the target itself, the curve runs straight into its end,
    // and the random bend shapes just the early part.
    curve.controlPoint_2 = to;
    curve.endPosition = to;
    // The star belongs to the scene, not to this layer, so its last callback could come after the
    // layer has been dropped. The captured reference keeps the layer alive until the star's
    // actions are released.
    RefPtr<EggHuntLayer> self(this);
    star->runAction(
        Sequence::create(EaseSineInOut::create(BezierTo::create(3.0f * seconds, curve)),
                         CallFunc::create([] { AudioManager::getInstance()->playEffect("Audio/gem_collect"); }),
                         EaseQuarticActionOut::create(ScaleTo::create(0.1f, 1.5f)),
                         EaseQuarticActionIn::create(ScaleTo::create(0.1f, 1.0f)), CallFunc::create([self] {
                             if (self->starCountLabel_)
                                 self->starCountLabel_->setString(std::to_string(self->player_.stars));
                         }),
                         RemoveSelf::create()));
    scene->addChild(star, d::kStarZ);
}
