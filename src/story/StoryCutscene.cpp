/*
 * Carries a full-screen cutscene from its setup to its removal. The setup loads the sheet, may
 * block touches and pause the music, and lays the cover over the screen. The shared ending then
 * times the cover, the picture and the final callback against each other. One flag guards the
 * start of the ending and another the callback, so asking twice has no further effect. The
 * destructor gives back the listener, the sheet and the music.
 */
#include "story/StoryCutscene.h"

#include <cstdio>
#include <utility>

#include "core/AudioManager.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/SheetHolds.h"

StoryCutscene::~StoryCutscene() {
    if (blocker_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(blocker_);
    if (!sheet_.empty())
        if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(sheet_);
    // Also when the parent takes the cutscene away early, the music comes back.
    if (musicPaused_) AudioManager::getInstance()->resumeMusic();
}

bool StoryCutscene::initCutscene(std::function<void()> done, const Setup& setup) {
    if (!engine::Node::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    sheet_ = setup.sheet;
    if (!sheet_.empty()) SheetHolds::getInstance()->load(sheet_);
    done_ = std::move(done);
    if (setup.blockTouches) {
        blocker_ = engine::EventListenerTouchOneByOne::create();
        blocker_->setSwallowTouches(true);
        blocker_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(blocker_.get(), this);
    }
    cover_ = engine::LayerColor::create(setup.coverColour, visible.width, visible.height);
    cover_->setName("cutsceneCover");
    cover_->setAnchorPoint(engine::Vec2::ZERO);
    cover_->setOpacity(setup.coverColour.a);
    addChild(cover_, setup.coverZ);
    if (setup.pauseMusic) {
        AudioManager::getInstance()->pauseMusic();
        musicPaused_ = true;
    }
    return true;
}

void StoryCutscene::holdSheet(const std::string& sheet) {
    // One sheet at most is held: when the setup already named one, or the name is empty, the call
    // does nothing.
    if (!sheet_.empty() || sheet.empty()) return;
    sheet_ = sheet;
    SheetHolds::getInstance()->load(sheet_);
}

bool StoryCutscene::beginEnding() {
    if (ending_) return false;
    ending_ = true;
    return true;
}

void StoryCutscene::runCommonEnding(const std::vector<engine::Node*>& picture) {
    if (!beginEnding()) return;
    // The cover is opaque from 0.5 s to 0.7 s, so the picture switched off at 0.6 s goes unseen;
    // the cover is clear again at 1.2 s and finish follows at 1.3 s.
    cover_->runAction(engine::Sequence::create(engine::FadeIn::create(0.5f), engine::DelayTime::create(0.2f),
                                               engine::FadeOut::create(0.5f), nullptr));
    for (engine::Node* node : picture)
        if (node)
            node->runAction(engine::Sequence::create(engine::DelayTime::create(kPictureGoesAt),
                                                     engine::CallFunc::create([node] { node->setVisible(false); }),
                                                     nullptr));
    runAction(engine::Sequence::create(engine::DelayTime::create(kEndingSeconds),
                                       engine::CallFunc::create([this] { finish(); }), nullptr));
}

void StoryCutscene::finish() {
    if (finished_) return;
    finished_ = true;
    // The callback or the removal below may drop the last other reference; this one keeps the
    // object alive until the method returns.
    engine::RefPtr<StoryCutscene> keep(this);
    std::function<void()> done = std::move(done_);
    if (done) done();
    removeFromParentAndCleanup(true);
}

// Both ends count: 3 to 5 gives 3, 4, 5, and a first above the last gives an empty list.
std::vector<int> StoryCutscene::range(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) numbers.push_back(n);
    return numbers;
}

std::vector<engine::SpriteFrame*> StoryCutscene::framesUntilGap(const std::string& prefix,
                                                                const std::vector<int>& numbers, bool twoDigits) {
    std::vector<engine::SpriteFrame*> frames;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // Numbers 1 to 4 with frame 3 missing give frames 1 and 2. With twoDigits, 7 is looked up as
    // "07".
    for (int n : numbers) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, twoDigits ? "%02d" : "%d", n);
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(prefix + suffix);
        if (!frame) break;
        frames.push_back(frame);
    }
    return frames;
}

engine::Sprite* StoryCutscene::widePicture(const std::string& file) {
    engine::Sprite* picture = engine::Sprite::create(file);
    if (!picture) picture = engine::Sprite::create();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size size = picture->getContentSize();
    // Only the width is fitted: a 2000 x 1000 picture on a view 1000 wide is drawn 500 high. An
    // empty sprite has no width and is left unscaled.
    if (size.width > 0) picture->setScale(visible.width / size.width);
    picture->setPosition(visible.width / 2, visible.height / 2);
    picture->setCascadeOpacityEnabled(true);
    return picture;
}
