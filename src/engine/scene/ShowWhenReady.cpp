#include "engine/scene/ShowWhenReady.h"

#include <memory>
#include <utility>

#include "engine/base/WorkBudget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/services/Director.h"

namespace engine {

namespace show_when_ready {
constexpr const char* kStepKey = "show_when_ready";

struct Progress {
    int framesWaited = 0;
    bool rehearsed = false;
    std::function<void()> onShown;
};

// One frame's step; true once the node shows.
bool step(Node* node, Progress& progress) {
    if (!progress.rehearsed) {
        const bool pagesComing = Texture2D::finishPendingTextures(kSliceSeconds);
        if (pagesComing && ++progress.framesWaited < kMostFramesWaiting) return false;
        progress.rehearsed = true;
        if (Renderer* renderer = Director::getInstance()->getRenderer()) renderer->rehearseInNextFrame(node);
        return false;
    }
    node->setVisible(true);
    if (progress.onShown) progress.onShown();
    return true;
}
}  // namespace show_when_ready

void showWhenReady(Node* node, std::function<void()> onShown) {
    namespace d = show_when_ready;
    if (!node) return;
    node->setVisible(false);
    auto progress = std::make_shared<d::Progress>();
    progress->onShown = std::move(onShown);
    // A test has the pages at once: the first step need not wait for a frame.
    if (work_budget::waitsForSideWork()) d::step(node, *progress);
    node->schedule(
        [node, progress](float) {
            if (d::step(node, *progress)) node->unschedule(d::kStepKey);
        },
        d::kStepKey);
}

}  // namespace engine
