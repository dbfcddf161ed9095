// The counter's chapter-5 beats: the strip of found evidence the visitors ask to be shown, and the arena flying
// off behind the shop.
#include <algorithm>

#include "core/ScreenHelpers.h"
#include "counter/CounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "game/ScreenLinks.h"
#include "ui/EvidenceSubmissionPanel.h"

namespace counter_chapter5_detail {
constexpr int kPanelZ = 3;
constexpr int kCutsceneZ = 1001;
// The shop's backdrop once the arena has gone.
constexpr int kArenaGoneBackdrop = 16;
constexpr float kBackdropChangesAfter = 1.2f;
}  // namespace counter_chapter5_detail

void CounterLayer::showEvidenceSubmission(const std::string& /*text*/) {
    // The panel is built on the first request and reused afterwards, so the side inset is measured
    // only once; a failed creation leaves the pointer null and the next request tries again.
    if (!submissionPanel_) {
        float inset = 0;
        if (hasSafeAreaInsets()) {
            const engine::Rect safe = engine::Director::getInstance()->getOpenGLView()->getSafeAreaRect();
            // The wider of the two side margins serves both sides: with a width of 1000 and a safe
            // area from 40 to 980, the margins are 40 and 20, so the inset is 40.
            inset = std::max(getContentSize().width - safe.getMaxX(), safe.getMinX());
        }
        submissionPanel_ = EvidenceSubmissionPanel::create(inset);
        if (!submissionPanel_) return;
        addChild(submissionPanel_, counter_chapter5_detail::kPanelZ);
    }
    submissionPanel_->show();
}

void CounterLayer::hideSubmit() {
    if (submissionPanel_) submissionPanel_->hide();
}

bool CounterLayer::hasSelectedEvidence() { return submissionPanel_ && submissionPanel_->hasSelection(); }

// Without a panel the caller gets a default-constructed evidence value, so asking before the strip
// was ever shown is harmless.
Ch5Evidence CounterLayer::getSelectedEvidence() { return submissionPanel_ ? submissionPanel_->take() : Ch5Evidence(); }

void CounterLayer::zarenaFly() {
    namespace d = counter_chapter5_detail;
    // The callback holds a counted reference, so the layer outlives a cutscene that finishes late.
    engine::RefPtr<CounterLayer> self(this);
    engine::Node* cutscene = screen_links::call(&screen_links::Slots::arenaFlyCutscene,
                                                std::function<void()>([self] { self->callNextCustomer(); }));
    if (cutscene) addChild(cutscene, d::kCutsceneZ);
    // The backdrop changes on the layer's own timer, whether or not a cutscene node was returned.
    scheduleOnce(
        [this](float) {
            if (shopInterior) shopInterior->setBackdropState(d::kArenaGoneBackdrop);
        },
        d::kBackdropChangesAfter, "update_background");
}
