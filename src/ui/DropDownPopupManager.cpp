#include "ui/DropDownPopupManager.h"

#include "core/CursorFreeDrawing.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/Scheduler.h"

namespace drop_down_detail {
constexpr const char* kWatchKey = "drop_down_watch";
constexpr const char* kWaitKey = "drop_down_wait_for_scene";
}  // namespace drop_down_detail

DropDownPopupManager::~DropDownPopupManager() {
    if (current_) setPassingNotice(nullptr);
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void DropDownPopupManager::enqueue(engine::Node* notice) {
    if (!notice) return;
    queue_.emplace_back(notice);
    if (!showing_ && !paused_) showNext();
}

void DropDownPopupManager::setPaused(bool paused) {
    paused_ = paused;
    if (!paused_ && !showing_ && !queue_.empty()) showNext();
}

void DropDownPopupManager::showNext() {
    using namespace engine;
    if (queue_.empty()) return;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        // Queued before any scene runs (a notice of the start-up): it shows once the first scene does.
        Director::getInstance()->getScheduler()->schedule(
            [this](float) {
                if (!engine::Director::getInstance()->getRunningScene()) return;
                engine::Director::getInstance()->getScheduler()->unschedule(drop_down_detail::kWaitKey, this);
                if (!showing_ && !paused_) showNext();
            },
            this, 0, false, drop_down_detail::kWaitKey);
        return;
    }
    Director::getInstance()->getScheduler()->unschedule(drop_down_detail::kWaitKey, this);
    showing_ = true;
    RefPtr<Node> notice = queue_.front();
    queue_.pop_front();
    setPassingNotice(notice.get());
    scene->addChild(notice.get(), Z_ORDER);
    // A notice keeps to the middle of the top edge, clear of the meters and buttons in the screen's corners.
    const float most = MOST_WIDTH_SHARE * scene->getContentSize().width;
    if (notice->getContentSize().width > most) notice->setScale(most / notice->getContentSize().width);
    const float height = notice->getContentSize().height * notice->getScaleY();
    notice->setPosition(scene->getContentSize().width / 2, scene->getContentSize().height + height);
    // It comes to rest a little under the edge, not glued to it.
    const float gap = TOP_GAP_SHARE * scene->getContentSize().height;
    Node* shown = notice.get();
    notice->runAction(Sequence::create(
        EaseSineOut::create(MoveBy::create(SLIDE_TIME, Vec2(0, -height - gap))), DelayTime::create(STAY_TIME),
        EaseSineIn::create(MoveBy::create(SLIDE_TIME, Vec2(0, height + gap))), CallFunc::create([shown] {
            DropDownPopupManager* manager = getExistingInstance();
            if (manager && manager->current_.get() == shown) manager->noticeGone();
        }),
        RemoveSelf::create(), nullptr));
    current_ = notice;
    // A replaced scene takes the notice with it before its run ends; the watch notices that.
    Director::getInstance()->getScheduler()->schedule([this](float dt) { watchCurrent(dt); }, this, 0, false,
                                                      drop_down_detail::kWatchKey);
}

void DropDownPopupManager::watchCurrent(float) {
    if (!current_ || current_->isRunning()) return;
    // A scene pushed over the notice's own keeps that scene, and the notice's slide, for later: the notice
    // moves up into the pushed scene and finishes its slide there.
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running && running->isRunning() && current_->getParent() && current_->getNumberOfRunningActions() > 0) {
        engine::RefPtr<engine::Node> notice = current_;
        notice->removeFromParentAndCleanup(false);
        running->addChild(notice.get(), Z_ORDER);
        return;
    }
    noticeGone();
}

void DropDownPopupManager::noticeGone() {
    current_ = nullptr;
    setPassingNotice(nullptr);
    showing_ = false;
    engine::Director::getInstance()->getScheduler()->unschedule(drop_down_detail::kWatchKey, this);
    if (!paused_) showNext();
}
