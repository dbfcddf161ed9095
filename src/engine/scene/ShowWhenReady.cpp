#include "engine/scene/ShowWhenReady.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WorkBudget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/BuildSteps.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"
#include "engine/services/Director.h"
#include "engine/services/FrameStats.h"

namespace engine {

namespace show_when_ready {
constexpr const char* kStepKey = "show_when_ready";
constexpr const char* kDrawKey = "draw_when_ready";
// The frame in which a waiting picture last took its step (its frame count plus one; 0 for none yet).
unsigned int g_pictureStepFrame = 0;

struct Progress {
    BuiltInSteps* steps = nullptr;  // the node's build steps still to run, when it builds in steps
    int framesWaited = 0;
    bool rehearsed = false;
    std::function<void()> onShown;
};

// One frame's step; true once the node shows.
bool step(Node* node, Progress& progress) {
    if (progress.steps && !progress.steps->builtWhole()) {
        // The node's own build first, a slice a frame; its pictures decode on the side meanwhile.
        Texture2D::DeferScope deferPixels;
        progress.steps->laterSteps().runFor(kSliceSeconds);
        return false;
    }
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
// Names its parent's view in the frame readout from when the parent enters the stage until it leaves.
class ViewName : public Node {
public:
    void onEnter() override {
        Node::onEnter();
        before_ = FrameStats::getView();
        const std::string& name = getParent() ? getParent()->getName() : getName();
        FrameStats::setView(before_.empty() ? name : before_ + "/" + name);
    }
    void onExit() override {
        FrameStats::setView(before_);
        Node::onExit();
    }

private:
    std::string before_;
};

void drawInto(RenderTexture* picture, Node* content) {
    picture->begin();
    content->visit(Director::getInstance()->getRenderer(), AffineTransform::IDENTITY, 0);
    picture->end();
}
}  // namespace show_when_ready

void showWhenReady(Node* node, std::function<void()> onShown) {
    namespace d = show_when_ready;
    if (!node) return;
    node->setVisible(false);
    auto progress = std::make_shared<d::Progress>();
    progress->onShown = std::move(onShown);
    progress->steps = dynamic_cast<BuiltInSteps*>(node);
    // A test has the pages at once, and the whole build: the first step need not wait for a frame.
    if (work_budget::waitsForSideWork()) {
        if (progress->steps) progress->steps->laterSteps().finish();
        d::step(node, *progress);
    }
    node->schedule(
        [node, progress](float) {
            if (d::step(node, *progress)) node->unschedule(d::kStepKey);
        },
        d::kStepKey);
}

void drawWhenReady(RenderTexture* picture, Node* content) {
    namespace d = show_when_ready;
    if (!picture || !content) return;
    if (work_budget::waitsForSideWork()) {
        d::drawInto(picture, content);
        return;
    }
    RefPtr<Node> held(content);
    auto framesWaited = std::make_shared<int>(0);
    picture->schedule(
        [picture, held, framesWaited](float) {
            const unsigned int frame = Director::getInstance()->getTotalFrames() + 1;
            if (d::g_pictureStepFrame == frame) return;
            d::g_pictureStepFrame = frame;
            const bool pagesComing = Texture2D::finishPendingTextures(d::kSliceSeconds);
            if (pagesComing && ++*framesWaited < d::kMostFramesWaiting) return;
            d::drawInto(picture, held.get());
            picture->unschedule(d::kDrawKey);
        },
        d::kDrawKey);
}

Node* addWhenReady(Node* parent, int z, const std::function<Node*()>& build, float fadeSeconds) {
    namespace d = show_when_ready;
    if (!parent || !build) return nullptr;
    Node* node = nullptr;
    {
        Texture2D::DeferScope deferPixels;
        node = build();
    }
    if (!node) return nullptr;
    std::function<void()> fadeIn;
    if (fadeSeconds > 0) {
        // Whole until it shows: a part drawn at no opacity is left out, and its rehearsal would miss it.
        fadeIn = [node, fadeSeconds] {
            node->setOpacity(0);
            node->runAction(FadeIn::create(fadeSeconds));
        };
    }
    if (!node->getName().empty()) node->addChild(createAndInit<d::ViewName>());
    // A node built in steps leaves them to the frames after this one (showWhenReady runs them).
    if (auto* steps = dynamic_cast<BuiltInSteps*>(node)) steps->takeStepsOver();
    parent->addChild(node, z);
    showWhenReady(node, std::move(fadeIn));
    return node;
}

}  // namespace engine
