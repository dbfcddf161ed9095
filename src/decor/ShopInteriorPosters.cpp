// What the back wall says about the story: the poster and pennant of the topping the story features, the
// pizza convention's dressing while chapter 3 holds it, and the rival's poster stuck on the window after his
// offer.
#include <array>
#include <string>
#include <utility>

#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "decor/ShopInteriorController.h"
#include "engine/scene/Sprite.h"
#include "game/CurrentPromoAd.h"
#include "game/art/SheetHolds.h"
#include "game/decor/DecorManager.h"

namespace shop_posters_detail {

constexpr int kNoPoster = 11;
constexpr int kFlagZ = 13;
constexpr int kPosterZ = 18;
constexpr int kConventionFrontZ = 15;
constexpr int kConventionRopeZ = 7;
constexpr int kRivalPosterItem = 318;
constexpr const char* kPromoPosterName = "promo_poster";
constexpr const char* kDoorGlassName = "poster_door_glass";
constexpr int kDoorGlassZ = 12;  // the back wall's own, under every decoration

struct ToppingPoster {
    const char* poster;
    const char* flag;
};
constexpr std::array<ToppingPoster, 11> kToppingPosters = {{
    {"Half_Poster", "Half_Flag"},
    {"Sausage_Poster", "Sausage_Flag"},
    {"Mushroom_Poster", "Mushroom_Flag"},
    {"O_Poster", "O_Flag"},
    {"Supreme_Poster", "Supreme_Flag"},
    {"poster_basil", "flag_basil"},
    {"poster_anchovy", "flag_anchovy"},
    {"poster_pork", "flag_pork"},
    {"poster_wheat", "flag_wheat"},
    {"poster_pineapple", "flag_pineapple"},
    {"poster_hawaiian", "flag_hawaiian"},
}};

engine::Sprite* wallPiece(const std::string& frame, const std::string& name, const engine::Vec2& at) {
    engine::Sprite* piece = engine::Sprite::createWithSpriteFrameName(frame);
    piece->setName(name);
    piece->setAnchorPoint(engine::Vec2(0, 1));
    piece->setPosition(at);
    return piece;
}

// The wall posters hang where our shop has its doorway: they are taped to a glass door in it, which goes up
// with the first of them (null when it is up already).
engine::Sprite* hangDoorGlass(engine::Node* view) {
    if (view->getChildByName(kDoorGlassName)) return nullptr;
    engine::Sprite* glass = engine::Sprite::createWithSpriteFrameName("sprites/" + std::string(kDoorGlassName));
    if (!glass) return nullptr;
    glass->setName(kDoorGlassName);
    glass->setAnchorPoint(engine::Vec2(0, 1));
    glass->setPosition(engine::Vec2(0, view->getContentSize().height));
    view->addChild(glass, kDoorGlassZ);
    return glass;
}

}  // namespace shop_posters_detail

namespace spd = shop_posters_detail;

std::pair<std::string, std::string> ShopInteriorController::toppingPosterFrames(int posterIndex, bool arabic) {
    if (posterIndex < 0 || posterIndex >= int(spd::kToppingPosters.size())) return {};
    std::string poster = spd::kToppingPosters[size_t(posterIndex)].poster;
    // The Arabic game shows a beef poster for the pork one, and its own hawaiian poster.
    if (arabic && posterIndex == 7) poster = "poster_beef_ar";
    if (arabic && posterIndex == 10) poster = "poster_hawaiian_ar";
    return {poster, spd::kToppingPosters[size_t(posterIndex)].flag};
}

void ShopInteriorController::setToppingPosters(int posterIndex) {
    // The first poster a view is given stays for the day.
    if (_posterToppingIndex != spd::kNoPoster || posterIndex == spd::kNoPoster) return;
    _posterToppingIndex = posterIndex;
    const auto [poster, flag] = toppingPosterFrames(posterIndex, isArabicLanguage(getGameLanguageCode(false)));
    if (poster.empty()) return;
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    engine::Sprite* flagSprite = spd::wallPiece(flag, "topping_flag", engine::Vec2(0.2268f * w, h - 0.017f * w));
    addChild(flagSprite, spd::kFlagZ);
    tintWithItemTint(flagSprite);
    if (engine::Sprite* glass = spd::hangDoorGlass(this)) tintWithItemTint(glass);
    engine::Sprite* posterSprite = spd::wallPiece(poster, "topping_poster", engine::Vec2(0.4154f * w, h - 0.1094f * w));
    addChild(posterSprite, spd::kPosterZ);
    tintWithItemTint(posterSprite);
}

void ShopInteriorController::addPizzaconDecor() {
    const uint32_t progress = PlayerProfile::getInstance()->getChapter3Progress();
    if (progress < 26 || progress > 28 || getChildByName("pizzacon_stand")) return;
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    engine::Sprite* garlands =
        spd::wallPiece("pizzacon_ceilingdecor", "pizzacon_ceilingdecor", engine::Vec2(0.216f * w, h));
    addChild(garlands, spd::kConventionFrontZ);
    tintWithItemTint(garlands);
    engine::Sprite* stand = spd::wallPiece("pizzacon_stand", "pizzacon_stand", engine::Vec2(0, h));
    addChild(stand, spd::kConventionFrontZ);
    tintWithItemTint(stand);
    engine::Sprite* ropes = spd::wallPiece("pizzacon_ropestand", "pizzacon_ropestand", engine::Vec2(0, h));
    addChild(ropes, spd::kConventionRopeZ);
    tintWithBackgroundTint(ropes);
}

void ShopInteriorController::addRevovurePoster() {
    if (_revovurePoster) return;
    const DecorItemInfo item = DecorManager::getInstance()->getShopItem(spd::kRivalPosterItem);
    // The poster's own sheet goes with the view; a row naming none loads nothing.
    if (!item.extraSheet.empty()) SheetHolds::getInstance()->load(item.extraSheet);
    _revovurePoster =
        spd::wallPiece("sprites/revovure_poster", "revovure_poster", engine::Vec2(0, getContentSize().height));
    if (!item.extraSheet.empty()) _decorFactory.rememberSheet(_revovurePoster, item.extraSheet);
    addChild(_revovurePoster);
    tintWithItemTint(_revovurePoster);
}

void ShopInteriorController::updatePromoPoster() {
    // Building the running ad also ends one whose days are over.
    const CurrentPromoAd current;
    if (!current.active || current.ad.key.empty()) return;
    if (engine::Node* previous = getChildByName(spd::kPromoPosterName)) previous->removeFromParent();
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    if (engine::Sprite* glass = spd::hangDoorGlass(this)) tintWithItemTint(glass);
    engine::Sprite* poster = spd::wallPiece("promoPosters/" + current.ad.key, spd::kPromoPosterName,
                                            engine::Vec2(0.4154f * w, h - 0.1094f * w));
    addChild(poster, spd::kPosterZ);
    tintWithItemTint(poster);
}
