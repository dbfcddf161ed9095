#pragma once
// The television news that opens a day from day 2 on: a studio with a news desk, a newscaster, a television
// inside the set and a ticker bar on which each item's line is typed letter by letter. An emblem spins in
// first; guests join for reviews (the food critic, a customer on the television, Dr. Price, Oliver). A tap
// completes the typing or goes on to the next item, the skip control skips an item, Escape asks to quit.
// What was seen is written to the profile as each item starts; after the last item the counter opens.
//
//   NewsLayer.cpp        the studio, the intro, taps, skip, Escape and the end of the show
//   NewsLayerItems.cpp   one item: picture, ticker text and its reveal, guest, voice
// What needs no scene (who speaks, the voices, the typing time, the picture files, the profile's marks) is
// NewsShowRules. Tests read the show through its named nodes and the few getters below.
#include <string>
#include <vector>

#include "core/NewsEntry.h"
#include "night/NewsShowRules.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "ui/BaseScene.h"

namespace engine {
class ClippingRectangleNode;
class Event;
class FiniteTimeAction;
class Label;
class Node;
class Scene;
class Sprite;
namespace ui {
class Scale9Sprite;
}
}  // namespace engine
class AdvButton;
class Character;

class NewsLayer : public BaseScene {
public:
    // The guests' tags.
    static constexpr int kCriticTag = NewsShowRules::kCriticTag;
    static constexpr int kLocalGuestTag = NewsShowRules::kLocalGuestTag;
    static constexpr int kPriceTag = NewsShowRules::kPriceTag;
    static constexpr int kOliverTag = NewsShowRules::kOliverTag;

    // A new scene showing the items (copied).
    static engine::Scene* createScene(std::vector<NewsEntry> items);
    static NewsLayer* create(std::vector<NewsEntry> items);
    ~NewsLayer() override;

    void update(float dt) override;

    // What the show is doing, for the tests and the start-scene host.
    const std::string& getNewscasterId() const { return newscasterId_; }
    // The guest on screen; "" while none is (one on the way out included).
    const std::string& getGuestId() const { return guestId_; }
    bool isIntroRunning() const { return overlay_ != nullptr; }
    bool isTextRunning() const { return textRunning_; }
    bool isGuestMoving() const { return guestMoving_; }
    bool hasEnded() const { return ended_; }
    size_t getRemainingItemCount() const { return items_.size(); }
    int getShownNewsCount() const { return newsCount_; }

protected:
    NewsLayer() = default;
    virtual bool initWithNews(std::vector<NewsEntry> items);

private:
    // ---- the studio (NewsLayer.cpp) ----
    void buildStudio();
    // The desk's node and the studio's background with the channel's logo and the television's frame.
    void buildDesk(float width, float height);
    // The television in the frame: a clipped screen with the channel's logo drifting across it.
    void buildScreen();
    void buildTickerBar(float width);
    void placeNewscaster();
    void buildContinueMarker(float width, float height);
    // The scan lines and the television frame over the whole studio.
    void buildTelevisionFrame(const engine::Size& size);
    void buildIntroEmblems(float width, float height);
    void buildSkipControl(float width, float height);
    void listenToKeys();
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);

    // ---- the show (NewsLayer.cpp) ----
    void playIntro();
    void finishIntro();
    void addTouchListener();
    void onScreenTapped();
    void onControlPressed(const std::string& name);
    void dismissGuest();
    void removeGuestNow();
    void showContinueMarker();
    void hideContinueMarker();
    // Marks the end of the show and fades into the counter (once).
    void endShow();

    // ---- one item (NewsLayerItems.cpp) ----
    // Shows the next item, or ends the show after the last one. `keepGuest`: the guest of the item before
    // stays (Dr. Price or Oliver going on), without an entrance or a lead-in.
    void showNextItem(bool keepGuest);
    void showPicture(int visual);
    void showTicker(const std::string& text, float leadIn);
    // The Arabic reveal: line by line from the right, each line in its share of the letters' time.
    void addLineReveal(engine::Label* label, const std::string& text, std::vector<engine::FiniteTimeAction*>& steps);
    void completeText();
    void stopTalking();
    void bringGuest(const NewsEntry& item, float leadIn);
    void bringStudioGuest(const std::string& speaker, float leadIn);
    void playItemVoice(const NewsEntry& item);

    // the studio
    engine::RefPtr<engine::Node> desk_;
    engine::RefPtr<engine::ui::Scale9Sprite> background_;
    engine::RefPtr<engine::ui::Scale9Sprite> tickerBar_;
    engine::RefPtr<engine::ClippingRectangleNode> screen_;
    float deskScale_ = 1.0f;
    // the people
    engine::RefPtr<Character> newscaster_;
    engine::RefPtr<Character> guest_;
    std::string newscasterId_;
    std::string guestId_;
    // the current item
    engine::RefPtr<engine::Label> ticker_;
    std::vector<engine::RefPtr<engine::Node>> letters_;  // the ticker's letter sprites (or line copies)
    bool lineMode_ = false;
    engine::RefPtr<engine::Sprite> picture_;
    engine::RefPtr<engine::Sprite> marker_;
    engine::RefPtr<AdvButton> skip_;
    bool skipUsed_ = false;
    // the intro
    engine::RefPtr<engine::Node> overlay_;
    engine::RefPtr<engine::Sprite> pizzaEmblem_;
    engine::RefPtr<engine::Sprite> logoEmblem_;
    // the show
    std::vector<NewsEntry> items_;
    // The night's break-in and pests the show reports, taken to the counter it opens.
    NewsShowRules::NightIncidents incidents_;
    int newsCount_ = 0;
    int voiceId_ = -1;
    int jingleId_ = -1;
    bool textRunning_ = false;
    bool guestMoving_ = false;
    bool ended_ = false;
    bool sheetLoaded_ = false;
};
