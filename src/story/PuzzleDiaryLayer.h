#pragma once
// The diary's combination lock, a scene of its own opened from the diary's detail page in the collection
// app: a close-up of the locked diary with three number wheels over its lock. A touch on a wheel turns it on
// by one (game/story/DiaryLock); 9-2-0 opens the lock, once: the diary shows open, a fanfare plays and the
// completion callback runs (the app records the progress; the puzzle writes nothing itself). The back button
// or Escape leaves; the next opening starts again at 0-0-0.
#include <functional>

#include "game/story/DiaryLock.h"
#include "story/PuzzleLayer.h"

namespace engine {
class LayerColor;
class Scene;
class Sprite;
}  // namespace engine
class AdvLabel;

class PuzzleDiaryLayer : public PuzzleLayer {
public:
    using SolvedCallback = std::function<void()>;

    static engine::Scene* createScene(SolvedCallback onSolved);
    static PuzzleDiaryLayer* create(SolvedCallback onSolved);
    virtual bool init(SolvedCallback onSolved);
    using BaseScene::init;

protected:
    PuzzleDiaryLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    bool onTouchBegan(const engine::Vec2& location);
    void refreshAndCheck();

    SolvedCallback onSolved_;
    engine::Sprite* diary_ = nullptr;
    AdvLabel* labels_[DiaryLock::kWheels] = {};
    engine::LayerColor* zones_[DiaryLock::kWheels] = {};
    DiaryLock lock_;
};
