#include "story/SealDoughCutscene.h"

#include <utility>

#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/services/Director.h"

namespace seal_cutscene_detail {
// Nearly black: the kitchen behind is only a shadow while the cutscene plays.
const engine::Color4B kDark(0, 0, 0, 230);
}  // namespace seal_cutscene_detail

SealDoughCutscene* SealDoughCutscene::create(std::function<void()> done) {
    return engine::autoreleaseIfInit(
        new SealDoughCutscene(), [&](SealDoughCutscene* layer) { return layer->initWithCallback(std::move(done)); });
}

bool SealDoughCutscene::initWithCallback(std::function<void()> done) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!engine::LayerColor::initWithColor(seal_cutscene_detail::kDark, visible.width, visible.height)) return false;
    setName("sealDoughCutscene");
    done_ = std::move(done);
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
    runAction(engine::Sequence::create(engine::DelayTime::create(kShownSeconds),
                                       engine::CallFunc::create([this] { finish(); }), nullptr));
    return true;
}

void SealDoughCutscene::finish() {
    if (finished_) return;
    finished_ = true;
    // The callback may add nodes to this scene; it runs before this layer leaves it.
    std::function<void()> done = std::move(done_);
    if (done) done();
    removeFromParent();
}
