#pragma once
// The television news that opens a day from day 2 on: a studio with a news desk, a newscaster, a television
// inside the set and a ticker bar on which each item's line is typed letter by letter. An emblem spins in
// first; guests join for reviews (the food critic, a customer on the television, Dr. Price, Oliver). A tap
// completes the typing or goes on to the next item, the skip control skips an item, Escape asks to quit.
// What was seen is written to the profile as each item starts; after the last item the counter opens.
//
//   NewsLayer.cpp        the studio, the intro, taps, skip, Escape and the end of the show
//   NewsLayerItems.cpp   one item: picture, ticker text and its reveal, guest, voice, bookkeeping
#include <string>
#include <vector>

#include "core/NewsEntry.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "ui/BaseScene.h"

namespace engine {
class ClippingRectangleNode;
class Event;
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
    static constexpr int kCriticTag = 100;
    static constexpr int kLocalGuestTag = 101;
    static constexpr int kPriceTag = 102;
    static constexpr int kOliverTag = 103;

    // A new scene showing the items (copied).
    static engine::Scene* createScene(std::vector<NewsEntry> items);
    static NewsLayer* create(std::vector<NewsEntry> items);
    virtual bool initWithNews(std::vector<NewsEntry> items);
    ~NewsLayer() override;

    void update(float dt) override;
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);

    // Shows the next item, or ends the show after the last one. `keepGuest`: the guest of the item before
    // stays (Dr. Price or Oliver going on), without an entrance or a lead-in.
    void showNextItem(bool keepGuest);
    void onScreenTapped();
    void onControlPressed(const std::string& name);
    // Marks the end of the show and fades into the counter (once).
    void endShow();

    // What the show is doing, for the tests and the start-scene host.
    Character* getNewscaster() const { return newscaster_.get(); }
    const std::string& getNewscasterId() const { return newscasterId_; }
    Character* getGuest() const { return guest_.get(); }
    const std::string& getGuestId() const { return guestId_; }
    engine::Label* getTickerLabel() const { return ticker_.get(); }
    engine::Sprite* getPicture() const { return picture_.get(); }
    AdvButton* getSkipButton() const { return skip_.get(); }
    bool isIntroRunning() const { return overlay_ != nullptr; }
    bool isTextRunning() const { return textRunning_; }
    bool isGuestMoving() const { return guestMoving_; }
    bool hasEnded() const { return ended_; }
    size_t getRemainingItemCount() const { return items_.size(); }
    int getShownNewsCount() const { return newsCount_; }
    int getVoiceId() const { return voiceId_; }

    // The picture file of a television visual: "TV_visuals_<n>_<language>.ccz" when the game's language has
    // one, else "TV_visuals_<n>.ccz". Only a known normalised language code is ever put into the name.
    static std::string visualFileName(int visual, const std::string& languageCode);
    // The seconds the reveal of `text` takes without a lead-in: 0.05 s a letter, 1.5 s for each pause mark
    // (code point 7) instead.
    static float revealSeconds(const std::string& text);

protected:
    NewsLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildStudio();
    void playIntro();
    void finishIntro();
    void playItemVoice(const NewsEntry& item);
    void dismissGuest();
    void showContinueMarker();
    void hideContinueMarker();
    void addTouchListener();
    void completeText();
    void stopTalking();
    void removeGuestNow();
    void bringGuest(const NewsEntry& item, float leadIn);
    void showPicture(int visual);
    void showTicker(const std::string& text, float leadIn);
    void recordItem(const NewsEntry& item);
    // The customer who reads a local review on the television; "" when the pool has nobody but the newscaster.
    std::string pickLocalGuest() const;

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
    int newsCount_ = 0;
    int voiceId_ = -1;
    int jingleId_ = -1;
    bool textRunning_ = false;
    bool guestMoving_ = false;
    bool ended_ = false;
    bool sheetLoaded_ = false;
};

// What showing an item tells the profile: the day's news log, the seen marks of story and pizza-fact items,
// the greeting and pizza-fact marks of the day (and of the first time). `count` is the show's count of logged
// items, raised here for every item but "NO_NEWS" and "ENDING".
void markNewsItemSeen(const NewsEntry& item, int& count);
