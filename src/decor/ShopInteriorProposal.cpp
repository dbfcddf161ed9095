// The Valentine proposal played in the shop: the couple's three pictures stand over the counter, each with its
// line in a speech box, and petals fall over the last one. The day's counter starts it during its cut scene and
// clears it when it fades back to the shop.
#include <algorithm>

#include "core/CSVManager.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace shop_proposal_detail {

// The index ties several arrays together: picture k belongs to kLines[k], _proposalSprites[k] and
// _proposalBoxes[k], and the loops count to three, so a new picture needs a change in all of them.
constexpr const char* kPictures[] = {"Vday22 Proposal/vday22_proposal1", "Vday22 Proposal/vday22_proposal2",
                                     "Vday22 Proposal/vday22_proposal3"};
constexpr const char* kLines[] = {"Vday_cutscene1", "Vday_cutscene2", "Vday_cutscene3"};
constexpr const char* kBoxFrame = "ui/dialogue_box_cutscene";
constexpr int kPictureZ = 44;
constexpr int kLaterBoxZ = 45;
constexpr int kPetalsZ = 100;
constexpr int kPetalStreams = 6;
// Applied by the caller once the box has its size, so makeCutsceneDialogueBox does its sums in
// unscaled units.
constexpr float kBoxScale = 0.7f;
constexpr float kLabelScale = 0.87f;
constexpr float kFadeSeconds = 0.5f;
// The running sequence's tag, so clearing stops it.
constexpr int kSequenceTag = 7214;
const engine::Color3B kText(79, 23, 29);

}  // namespace shop_proposal_detail

// Measures the text first and then stretches the box around it. The caller names, scales, places
// and adds the box. Null means the button could not be made; when only the label fails, the box
// comes back empty at its own size.
AdvButton* ShopInteriorController::makeCutsceneDialogueBox(const std::string& text, bool flipped) {
    namespace d = shop_proposal_detail;
    AdvButton* box = AdvButton::create(d::kBoxFrame, d::kBoxFrame, d::kBoxFrame);
    if (!box) return nullptr;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(d::kBoxFrame);
    const engine::Size f = frame ? frame->getOriginalSize() : box->getContentSize();
    box->setScale9Enabled(true);
    // Only the middle of the frame stretches. A 200 by 100 frame keeps 23.4 on the left, 14 on the
    // right, 20.1 at the top and 57.9 at the bottom, which leaves a patch of 162.6 by 22. The
    // floor of 1 keeps that patch from vanishing on a tiny frame.
    const float left = 0.117f * f.width, top = 0.201f * f.height, right = 0.07f * f.width, bottom = 0.579f * f.height;
    box->setCapInsets(
        engine::Rect(left, top, std::max(1.0f, f.width - left - right), std::max(1.0f, f.height - top - bottom)));
    if (flipped) box->setFlippedX(true);
    const std::string language = getGameLanguageCode(false);
    AdvLabel* label = AdvLabel::create(getFontName(language, false), text);
    if (!label) return box;
    label->setName("line");
    const float windowWidth = engine::Director::getInstance()->getWinSize().width;
    // The limit counts in the label's own units, hence the division by its scale: a 1024 wide
    // window gives 353.1, which is 307.2 or 30% of the window once the label is scaled.
    label->setMaxLineWidth(windowWidth * 0.3f / d::kLabelScale);
    label->setColor(d::kText);
    label->setScale(d::kLabelScale);
    // Chinese is written without spaces between words, so the wrap may not wait for one.
    label->setLineBreakWithoutSpace(isChineseLanguage(language));
    // Arabic reads from the right: the label is then anchored and aligned at its right edge and
    // placed from the right margin.
    const bool arabic = normalizeLanguageCode(language) == "ar";
    label->setAnchorPoint(engine::Vec2(arabic ? 1.0f : 0.0f, 0.5f));
    label->setAlignment(arabic ? engine::TextHAlignment::RIGHT : engine::TextHAlignment::LEFT);
    const engine::Size words = label->getContentSize();
    // Margins are shares of the frame's height, and the box has a least size for short lines. With
    // a 400 by 100 frame and text of 300 by 100, the scaled text is 261 by 87, so the box becomes
    // 295 wide (261 + 34) and 125.8 high (87 + 38.8).
    const engine::Size size(std::max(0.25f * f.width, words.width * d::kLabelScale + 0.17f * f.height * 2.0f),
                            std::max(f.height, words.height * d::kLabelScale - 0.392f * f.height + 0.78f * f.height));
    box->setContentSize(size);
    const float x = arabic ? size.width - 0.17f * f.height : 0.17f * f.height;
    // The text is centred above the unstretched bottom part and rises by half of whatever the box
    // gains: at height 100 it sits at 68.9, at 125.8 it sits at 80.8.
    label->setPosition(x, 0.579f * f.height + (size.height - 0.78f * f.height) / 2.0f);
    box->addChild(label, 3);
    return box;
}

// Everything hangs on one tagged sequence. The first line comes at 2 s, the second picture at 6,
// its line at 7, the third picture at 11, its line at 12, and done at 15. Nothing is removed at
// the end: the last picture, its box and the petals stay until clearProposalCutscene.
void ShopInteriorController::playProposalCutscene(std::function<void()> done) {
    namespace d = shop_proposal_detail;
    // Clears an earlier run before its pointers are overwritten, or its nodes would stay in the
    // view with nothing left to remove them by.
    clearProposalCutscene();
    for (int i = 0; i < 3; ++i) {
        _proposalSprites[i] = engine::Sprite::createWithSpriteFrameName(d::kPictures[i]);
        if (!_proposalSprites[i]) continue;
        _proposalSprites[i]->setName("proposal" + std::to_string(i + 1));
        _proposalSprites[i]->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        _proposalSprites[i]->setVisible(i == 0);
    }
    const float firstHeight = _proposalSprites[0] ? _proposalSprites[0]->getContentSize().height : 0.0f;
    float counterMiddle = 0;
    if (_counter)
        counterMiddle =
            _counter->getPositionY() + (0.5f - _counter->getAnchorPoint().y) * _counter->getContentSize().height;
    const float floorY = _floor ? _floor->getPositionY() : 0.0f;
    // All three pictures share this spot, worked out from the first one's height, so each replaces
    // the last without a jump. With the counter's middle at 300, the floor at 100 and a picture
    // 200 high, y is 200 + 80 = 280.
    const engine::Vec2 at(getContentSize().width * 0.5f, (counterMiddle + floorY) / 2.0f + 0.4f * firstHeight);
    for (engine::Sprite* picture : _proposalSprites) {
        if (!picture) continue;
        picture->setPosition(at);
        addChild(picture, d::kPictureZ);
    }

    auto line = [this](int k) {
        // The box is built when the step runs, not when the sequence is put together, so it reads
        // the picture's place at that moment.
        return engine::CallFunc::create([this, k] {
            namespace d = shop_proposal_detail;
            engine::Sprite* picture = _proposalSprites[k];
            AdvButton* box = makeCutsceneDialogueBox(CSVManager::getInstance()->getMiscLine(d::kLines[k]), k == 0);
            if (!box || !picture) return;
            box->setName("proposalLine" + std::to_string(k + 1));
            box->setScale(d::kBoxScale);
            // Lets the label fade along with the box.
            box->setCascadeOpacityEnabled(true);
            box->setCascadeColorEnabled(true);
            box->setOpacity(0);
            const engine::Vec2 p = picture->getPosition();
            const engine::Size s = picture->getContentSize();
            // Half the width as shown, so setScale must come before it: a 300 wide box at 0.7
            // gives 105.
            const float half = 0.5f * box->getContentSize().width * box->getScaleX();
            if (k == 0) {
                box->setPosition(p.x - 0.4f * s.width - half, p.y + 0.3f * s.height);
                addChild(box, d::kPictureZ);
            } else {
                box->setPosition(p.x + 0.5f * s.width + half, p.y + 0.35f * s.height);
                addChild(box, d::kLaterBoxZ);
            }
            _proposalBoxes[k] = box;
            // The box fades in while rising a tenth of the picture's height, so it comes to rest
            // that much above the position set earlier.
            std::vector<engine::FiniteTimeAction*> steps{engine::Spawn::create(
                engine::FadeIn::create(d::kFadeSeconds),
                engine::MoveBy::create(d::kFadeSeconds, engine::Vec2(0, 0.1f * s.height)), nullptr)};
            if (k == 2) {
                steps.push_back(engine::DelayTime::create(1.0f));
                // The petals start 1.5 s after the last line appears. The point and size are
                // captured by value because the locals are gone by then.
                steps.push_back(engine::CallFunc::create([this, p, s] {
                    namespace d = shop_proposal_detail;
                    const float scale = engine::Director::getInstance()->getVisibleSize().height / 768.0f;
                    for (int i = 1; i <= d::kPetalStreams; ++i) {
                        engine::ParticleSystemQuad* petals =
                            engine::ParticleSystemQuad::create("FlowerPetals_" + std::to_string(i) + ".plist");
                        if (!petals) continue;
                        petals->setName("proposalPetals");
                        petals->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                        petals->setScale(scale);
                        petals->setPosition(p.x, p.y + 0.7f * s.height);
                        addChild(petals, d::kPetalsZ);
                        // Petals are children of the view, not of the box, so this list is what
                        // clearProposalCutscene finds them by.
                        _proposalPetals.push_back(petals);
                    }
                }));
            }
            box->runAction(engine::Sequence::create(steps));
        });
    };

    auto* sequence = engine::Sequence::create(
        engine::DelayTime::create(2.0f), line(0), engine::DelayTime::create(4.0f), engine::CallFunc::create([this] {
            if (_proposalSprites[0]) _proposalSprites[0]->setVisible(false);
            if (_proposalSprites[1]) _proposalSprites[1]->setVisible(true);
        }),
        engine::DelayTime::create(1.0f), line(1), engine::DelayTime::create(4.0f),
        engine::CallFunc::create([this] { showProposalThirdFrame(); }), engine::DelayTime::create(1.0f), line(2),
        engine::DelayTime::create(3.0f), engine::CallFunc::create([done] {
            if (done) done();
        }),
        nullptr);
    sequence->setTag(d::kSequenceTag);
    runAction(sequence);
}

void ShopInteriorController::showProposalThirdFrame() {
    namespace d = shop_proposal_detail;
    if (_proposalSprites[1]) _proposalSprites[1]->setVisible(false);
    if (_proposalSprites[2]) _proposalSprites[2]->setVisible(true);
    if (_proposalBoxes[1]) _proposalBoxes[1]->runAction(engine::FadeOut::create(d::kFadeSeconds));
}

// The sequence is stopped first, so no later step can add a box after the removal. Each pointer is
// reset through a reference to the member itself, which makes a second call, or one before any
// play, harmless.
void ShopInteriorController::clearProposalCutscene() {
    stopActionByTag(shop_proposal_detail::kSequenceTag);
    for (engine::Sprite*& picture : _proposalSprites) {
        if (picture) picture->removeFromParent();
        picture = nullptr;
    }
    for (AdvButton*& box : _proposalBoxes) {
        if (box) box->removeFromParent();
        box = nullptr;
    }
    for (engine::Node* petals : _proposalPetals) petals->removeFromParent();
    _proposalPetals.clear();
}
