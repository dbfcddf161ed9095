#include "night/NewsLayer.h"

#include <string>
#include <utility>

#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/actions/Actions.h"
#include "engine/base/Color.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Scene.h"
#include "game/GameManager.h"

namespace newslayer_detail {

// An item stays up this long unless the player taps on.
constexpr float kSecondsPerItem = 4.0f;
constexpr int kNextItemTimer = 7001;

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace newslayer_detail

void markNewsItemSeen(const NewsEntry& item) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const std::string seenKey = "HAS_SEEN_PNN_" + std::to_string(item.id);
    if (item.key == "ZA_FACT" && !profile->getBool(seenKey, false))
        profile->setInt("LAST_TIME_SEEN_NEW_ZA_FACT", static_cast<int32_t>(getServerTime()), false);
    profile->setBool(seenKey, true, false);
    if (newslayer_detail::startsWith(item.key, "LOG_IN")) {
        profile->setBool("HAS_SEEN_LOG_IN_TODAY", true, false);
        if (item.key == "LOG_IN_FIRST") profile->setBool("HAS_SEEN_LOG_IN_FIRST", true, false);
    }
    if (newslayer_detail::startsWith(item.key, "ZA_FACT")) {
        profile->setBool("HAS_SEEN_ZA_FACT_TODAY", true, false);
        if (item.key == "ZA_FACT_INTRO_FIRST") profile->setBool("HAS_SEEN_ZA_FACT_INTRO_FIRST", true, false);
    }
}

engine::Scene* NewsLayer::createScene(std::vector<NewsEntry> items) {
    engine::Scene* scene = engine::Scene::create();
    if (NewsLayer* layer = create(std::move(items))) scene->addChild(layer);
    return scene;
}

NewsLayer* NewsLayer::create(std::vector<NewsEntry> items) {
    return engine::createAndInit<NewsLayer>(std::move(items));
}

bool NewsLayer::init(std::vector<NewsEntry> items) {
    if (!Layer::init()) return false;
    setName("news");
    items_ = std::move(items);
    const engine::Size size = getContentSize();
    // A deep studio backdrop and a lilac panel for the text.
    addChild(engine::LayerGradient::create(engine::Color4B(38, 18, 73, 255), engine::Color4B(120, 92, 138, 255)), -2);
    engine::LayerColor* panel =
        engine::LayerColor::create(engine::Color4B(160, 127, 177, 235), size.width * 0.7f, size.height * 0.36f);
    panel->setName("panel");
    panel->setPosition(size.width * 0.15f, size.height * 0.12f);
    addChild(panel, -1);
    text_ = engine::Label::createWithTTF("", "ChalkboardSE-Regular.ttf", 30,
                                         engine::Size(size.width * 0.64f, size.height * 0.30f),
                                         engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    text_->setName("newsText");
    engine::Label* heading = engine::Label::createWithTTF("Morning News", "ChalkboardSE-Regular.ttf", 48);
    heading->setName("newsHeading");
    heading->setTextColor(engine::Color4B(240, 229, 238, 255));
    heading->setPosition(size.width / 2, size.height * 0.82f);
    addChild(heading);
    text_->setTextColor(engine::Color4B(38, 18, 73, 255));
    text_->setPosition(size.width / 2, size.height * 0.30f);
    addChild(text_.get());

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { showNextItem(false); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    showNextItem(false);
    return true;
}

void NewsLayer::showNextItem(bool /*keepGuest*/) {
    stopActionByTag(newslayer_detail::kNextItemTimer);
    if (next_ >= items_.size()) {
        endShow();
        return;
    }
    const NewsEntry& item = items_[next_++];
    markNewsItemSeen(item);
    text_->setString(GameManager::getInstance()->replaceTextMacros(item.text));
    engine::Action* timer = engine::Sequence::create(engine::DelayTime::create(newslayer_detail::kSecondsPerItem),
                                                     engine::CallFunc::create([this] { showNextItem(false); }));
    timer->setTag(newslayer_detail::kNextItemTimer);
    runAction(timer);
}

void NewsLayer::endShow() {
    if (ended_) return;
    ended_ = true;
    PlayerProfile::getInstance()->save();
    GameManager::getInstance()->goToCounterScene(false, false);
}
