#pragma once
// The diary's combination lock, a scene of its own opened from the diary's detail page in the collection
// app: a close-up of the locked diary with three number wheels over its lock. A touch on a wheel turns it on
// by one (game/story/DiaryLock); 9-2-0 opens the lock, once: the diary shows open, a fanfare plays and the
// completion callback runs (the app records the progress; the puzzle writes nothing itself). The back button
// or Escape leaves; the next opening starts again at 0-0-0.
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "game/story/DiaryLock.h"
#include "ui/BaseScene.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class LayerColor;
class Scene;
class Sprite;
}  // namespace engine
class AdvButton;
class AdvLabel;

class PuzzleDiaryLayer : public BaseScene {
public:
    using SolvedCallback = std::function<void()>;

    static engine::Scene* createScene(SolvedCallback onSolved);
    static PuzzleDiaryLayer* create(SolvedCallback onSolved);
    virtual bool init(SolvedCallback onSolved);
    using BaseScene::init;

    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);

protected:
    PuzzleDiaryLayer() = default;
    ~PuzzleDiaryLayer() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    bool onTouchBegan(const engine::Vec2& location);
    void refreshAndCheck();
    // Pops the puzzle's scene, once (Escape and the back button in one frame leave only the puzzle).
    void leave();

    SolvedCallback onSolved_;
    AdvButton* backButton_ = nullptr;
    engine::Sprite* diary_ = nullptr;
    AdvLabel* labels_[DiaryLock::kWheels] = {};
    engine::LayerColor* zones_[DiaryLock::kWheels] = {};
    DiaryLock lock_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    bool sheetsLoaded_ = false;
    bool leaving_ = false;
};
