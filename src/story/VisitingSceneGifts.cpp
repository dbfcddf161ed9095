// The visit's evidence strip (showing the host something found), its tutorial, and the gifts the host's
// dialogue hands out.
#include "characters/Character.h"
#include "core/CSVManager.h"
#include "core/GardenPlant.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "core/ToppingInfo.h"
#include "engine/scene/RenderTexture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "game/ToppingStock.h"
#include "game/orders/OrderWords.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"
#include "story/VisitingScene.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/EvidenceSubmissionPanel.h"
#include "ui/SceneCapture.h"

namespace visiting_scene_gifts_detail {

constexpr const char* kNightSheet = "Night Sprites";
// The tutorial overlay has to cover the evidence panel: the panel lies at 1001, the overlay at
// 1010 and the hand at 1011.
constexpr int kPanelZ = 1001;
constexpr int kHintOverlayZ = 1010;
constexpr int kVisitTargetStep = 126;
const engine::Color3B kDarkText(79, 23, 29);

engine::Size frameSize(const char* name, const engine::Size& fallback) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? frame->getOriginalSize() : fallback;
}

// An icon with "x amount" at its right, in the language's font.
engine::Node* iconWithAmount(const std::string& icon, int amount) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(icon);
    // An icon name the frame cache doesn't know gives an empty sprite, so the caller still gets a
    // node that carries the amount.
    if (!sprite) sprite = engine::Sprite::create();
    sprite->setName(icon);
    const engine::Size size = sprite->getContentSize();
    AdvLabel* label =
        AdvLabel::create(getBitmapFontName(getGameLanguageCode(false), false), "x " + std::to_string(amount));
    if (label) {
        label->setName("amount");
        // Font size and position follow the icon: for one 200 by 200 the text is 30 high and
        // starts at x 210, a gap of 5% of the width, centred vertically.
        label->setFontSize(0.15f * size.height);
        label->setColor(kDarkText);
        label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        label->setPosition(1.05f * size.width, 0.5f * size.height);
        sprite->addChild(label);
    }
    return sprite;
}

}  // namespace visiting_scene_gifts_detail

// ---- the evidence strip ----------------------------------------------------------------------------------------

void VisitingScene::buildEvidencePanel() {
    namespace d = visiting_scene_gifts_detail;
    evidencePanel_ = EvidenceSubmissionPanel::create(safeMargin_);
    if (!evidencePanel_) return;
    evidencePanel_->onSelected = [](int) {
        TutorialSystem* tutorial = TutorialSystem::getInstance();
        // Choosing a piece of evidence moves the tutorial on only while it stands at the step that
        // asks for it; at other steps the choice leaves the tutorial alone.
        if (tutorial->step == visiting_scene_gifts_detail::kVisitTargetStep) tutorial->nextStep();
    };
    addChild(evidencePanel_, d::kPanelZ);
}

void VisitingScene::showEvidenceSubmission(const std::string& /*text*/) {
    // The panel is built on the first request and then kept as a child, so later talks only show
    // and hide the same one.
    if (!evidencePanel_) buildEvidencePanel();
    if (!evidencePanel_) return;
    evidencePanel_->show();
    // Looked up anew after each show(), because both tutorial methods below aim at this button. It
    // may be null, which they check for.
    securityPhotoButton_ = evidencePanel_->buttonOf(visits::EvidenceStrip::kTutorialEvidence);
}

void VisitingScene::hideSubmit() {
    if (evidencePanel_) evidencePanel_->hide();
}

bool VisitingScene::hasSelectedEvidence() { return evidencePanel_ && evidencePanel_->hasSelection(); }

// Without a panel the answer is a default Ch5Evidence, so hasSelectedEvidence() is the way to tell
// a real choice from none.
Ch5Evidence VisitingScene::getSelectedEvidence() { return evidencePanel_ ? evidencePanel_->take() : Ch5Evidence(); }

engine::Sprite* VisitingScene::getEvidencePanel() const { return evidencePanel_; }

engine::Sprite* VisitingScene::getCheckMark() const {
    return evidencePanel_ ? evidencePanel_->getCheckMark() : nullptr;
}

const visits::EvidenceStrip& VisitingScene::getEvidenceStrip() const {
    // The method returns a reference, so the strip for the case without a panel is static and
    // outlives the call.
    static const visits::EvidenceStrip none;
    return evidencePanel_ ? evidencePanel_->getStrip() : none;
}

std::vector<AdvButton*> VisitingScene::getEvidenceButtons() const {
    return evidencePanel_ ? evidencePanel_->getButtons() : std::vector<AdvButton*>();
}

engine::Vec2 VisitingScene::getVisitTargetPosition() {
    if (!securityPhotoButton_ || !securityPhotoButton_->getParent()) return engine::Vec2::ZERO;
    // The button's position is in its parent's space, so it goes through world space into this
    // scene's. Without a button, or with one that has no parent, the result is the zero vector.
    return convertToNodeSpace(
        securityPhotoButton_->getParent()->convertToWorldSpace(securityPhotoButton_->getPosition()));
}

void VisitingScene::showVisitTargetHint(Hint hand) {
    namespace d = visiting_scene_gifts_detail;
    if (!securityPhotoButton_ || !securityPhotoButton_->getParent()) return;
    engine::Node* running = engine::Director::getInstance()->getRunningScene();
    const engine::Vec2 centre = running->convertToNodeSpace(
        securityPhotoButton_->getParent()->convertToWorldSpace(securityPhotoButton_->getPosition()));
    // The highlighted hole follows the button's drawn size, less one percent: a button 200 wide at
    // scale 0.5 gives 99.
    const engine::Size size = securityPhotoButton_->getContentSize() * (0.99f * securityPhotoButton_->getScale());
    TutorialOverlay* overlay = TutorialOverlay::create(centre, size, nullptr);
    std::vector<engine::Node*> nodes;
    if (overlay) {
        addChild(overlay, d::kHintOverlayZ);
        nodes.push_back(overlay);
    }
    if (hand) {
        // A node can have only one parent, so a hand still attached elsewhere is taken off before
        // it is added here.
        if (hand->getParent()) hand->removeFromParent();
        addChild(hand, d::kHintOverlayZ + 1);
        nodes.push_back(hand);
    }
    TutorialSystem::getInstance()->addOverlayNodes(nodes);
}

// ---- gifts -----------------------------------------------------------------------------------------------------

void VisitingScene::showGiftPopup(engine::Node* content, bool releaseNightSheet) {
    namespace d = visiting_scene_gifts_detail;
    // Each popup takes one hold on the sheet. With releaseNightSheet it is given back once, either
    // in the early return below or in the popup's callback; without it, this method leaves the
    // hold in place.
    SheetHolds::getInstance()->load(d::kNightSheet);
    engine::Scene* scene = engine::Scene::create();
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!scene || !popup) {
        if (releaseNightSheet) SheetHolds::getInstance()->unload(d::kNightSheet);
        return;
    }
    popup->setName("giftPopup");
    popup->addText(engine::TextHAlignment::CENTER,
                   I18N::translate("Congratulations!\nYou've got:", "Description on got funds popup."));
    if (content) popup->addContentNode(content);
    engine::SpriteFrame* giftbox =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ui/frames/frame_giftbox");
    // The popup is at least 80% as wide as the gift box frame, so 500 gives 400; without that
    // frame no minimum is set. Like the content, it must be in place before layout().
    popup->minimumWidth = giftbox ? static_cast<int>(0.8f * giftbox->getOriginalSize().width) : 0;
    popup->layout();
    popup->shownAsScene = true;
    // The popup lends the night sheet for its pictures and gives it back when it goes, whatever the gift.
    if (releaseNightSheet)
        popup->setCallback([] {
            // Uses the holds only if they still exist, so a popup that goes late doesn't create
            // them again just to unload.
            if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(d::kNightSheet);
        });
    // The pushed scene replaces the visit on screen, so a picture of the visit, taken before the
    // push, serves as backdrop beneath the popup. If the capture fails, the popup opens without
    // it.
    if (engine::RenderTexture* snapshot = captureSceneToTexture(this)) {
        snapshot->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        scene->addChild(snapshot);
    }
    scene->addChild(popup, 2);
    // The visit stays on the stack below and this call doesn't wait for the popup to close, so the
    // callers' code after showGiftPopup() runs at once.
    engine::Director::getInstance()->pushScene(scene);
}

void VisitingScene::giveToppingStock(int toppingId, int amount) {
    GameManager* game = GameManager::getInstance();
    // setAmount() takes the new total and not the gain, so the current stock is read first: 3 in
    // stock and a gift of 5 stores 8.
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), toppingId,
                                           ToppingStock::amount(*PlayerProfile::getInstance(), toppingId) + amount);
    const ToppingInfo topping = game->getToppingById(toppingId);
    engine::Node* content = engine::Node::create();
    content->setName("toppingGift");
    AdvLabel* line =
        AdvLabel::create(getBitmapFontName(getGameLanguageCode(false), false),
                         OrderWords::toppingName(toppingId, false, false, false) + " +" + std::to_string(amount));
    engine::Sprite* container = engine::Sprite::createWithSpriteFrameName("containers/topping_container");
    engine::Sprite* inside = engine::Sprite::createWithSpriteFrameName("containers/topping_" + topping.code);
    // The picture needs both sprites; if either is missing, the popup shows only the text line.
    if (container && inside) {
        // The content takes the size of the topping, not of the container, and the text is placed
        // by it: a topping 120 by 80 puts the line's bottom centre at (60, 80), just above the
        // picture.
        content->setContentSize(inside->getContentSize());
        inside->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        inside->setPosition(0.5f * container->getContentSize().width, 0.0f);
        container->addChild(inside);
        container->setAnchorPoint(engine::Vec2::ZERO);
        content->addChild(container);
    }
    if (line) {
        line->setName("amount");
        line->setColor(visiting_scene_gifts_detail::kDarkText);
        line->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        line->setPosition(0.5f * content->getContentSize().width, content->getContentSize().height);
        content->addChild(line);
    }
    showGiftPopup(content, true);
}

void VisitingScene::giveGardenSeeds(int plant, int count) {
    const GardenPlant row = CSVManager::getInstance()->getGardenPlant(plant);
    // The seeds are booked after this call whether or not the popup could be made, so a failed
    // popup doesn't cost the player the gift.
    showGiftPopup(visiting_scene_gifts_detail::iconWithAmount("icons/garden_" + row.name, count), true);
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The setter takes the new total first and the plant second. With 4 seeds of this plant and a
    // gift of 3 it stores 7.
    profile->setCounterGardenSeed(profile->getCounterGardenSeed(plant) + count, plant);
}

void VisitingScene::giveFertilizer(int count) {
    showGiftPopup(visiting_scene_gifts_detail::iconWithAmount("icons/garden_fertilizer", count), true);
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Fertilizer is one count for the whole garden, so no plant is passed; the gift is added to
    // what the profile already holds.
    profile->setCounterGardenFertilizerCount(profile->getCounterGardenFertilizerCount() + count);
}
