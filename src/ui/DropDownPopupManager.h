#pragma once
// The queue of drop-down notices: each slides down from the top edge, stays two seconds and slides back,
// one after another. The queue can be paused; pausing never interrupts a notice on screen. One instance.
//
// A scene pushed over the notice's scene takes the notice with it, over the pushed scene's dim (the frozen
// picture of the scene below leaves it out). Whenever the notice on screen leaves the scene otherwise, by its
// own end or because the scene was replaced, the queue moves on, so a scene change never stalls it.
#include <deque>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Singleton.h"
#include "engine/scene/Node.h"

class DropDownPopupManager : public engine::Ref, public engine::Singleton<DropDownPopupManager> {
public:
    // Above the popups and their dims (z 1000 and the like): a notice is never dimmed under a window.
    static constexpr int Z_ORDER = 20000;
    // The gap a notice keeps under the top edge, as a share of the screen's height.
    static constexpr float TOP_GAP_SHARE = 0.02f;
    static constexpr float SLIDE_TIME = 0.25f, STAY_TIME = 2.0f;
    // The widest a notice shows, as a share of the screen's width; a wider one is shown smaller.
    static constexpr float MOST_WIDTH_SHARE = 0.44f;

    // Queues a notice; shows it at once when nothing shows and the queue is not paused.
    void enqueue(engine::Node* notice);
    // Un-pausing shows the next notice when none is on screen.
    void setPaused(bool paused);
    bool isPaused() const { return paused_; }
    bool isShowing() const { return showing_; }
    size_t getQueueSize() const { return queue_.size(); }

private:
    friend class engine::Singleton<DropDownPopupManager>;
    DropDownPopupManager() = default;
    ~DropDownPopupManager() override;

    void showNext();
    // The notice on screen has finished or left the scene.
    void noticeGone();
    void watchCurrent(float);

    std::deque<engine::RefPtr<engine::Node>> queue_;
    engine::RefPtr<engine::Node> current_;
    bool showing_ = false;
    bool paused_ = false;
};
