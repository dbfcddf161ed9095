#pragma once
// The tablet's story timeline: the five chapters as cards, the running event's story with its steps (the
// reached ones, the next one behind a question mark, and the Shop button of a step that asks for purchases),
// and the past seasonal events as cards. Without remote configuration the story and events tabs say there is
// no connection; without a story the story tab says to come back later.
//
// Opened by the tablet, and at the counter by an event's start line and the Valentine button: the opener
// pushes createScene(clockText). The story's "i" and the Shop buttons reach the event-info panel and the
// night shop through screen_links.
#include <array>
#include <string>

#include "quests/tablet/FullScreenAppLayer.h"

struct EventStory;

class TimelineLayer : public FullScreenAppLayer {
public:
    static constexpr int kTabs = 3;
    static constexpr int kChaptersTab = 0, kStoryTab = 1, kEventsTab = 2;
    static constexpr int kChapters = 5;
    // The tutorial step that waits for the player to open the Valentine shop from the story.
    static constexpr int kShopTutorialStep = 89;
    // Dispatched (no data) when a Shop button leaves for the night shop: the tablet closes too.
    static constexpr const char* CLOSE_TABLET_EVENT = "CLOSE_MYPAD";

    static engine::Scene* createScene(const std::string& clockText) { return createAppScene<TimelineLayer>(clockText); }
    static TimelineLayer* create(const std::string& clockText) { return createApp<TimelineLayer>(clockText); }
    bool init(const std::string& clockText) override;

    void selectCategory(int index);
    int getCurrentCategory() const { return currentCategory_; }
    // Online, and a new or a started story to show.
    bool isStoryTabAvailable() const;
    // The Shop button of the story's step card, or nullptr.
    AdvButton* getShopButton() const { return shopButton_; }

    // Tutorial: where the Shop button is, and its hint.
    engine::Vec2 getTimelinePosition() override;
    void showTimelineHint(Hint hint) override;

protected:
    TimelineLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    engine::Node* makePage(int index, const engine::Size& page, const engine::Vec2& at);
    void buildChapterCards(engine::Node* page);
    void buildPastEventCards(engine::Node* page);
    void buildEmptyPage(engine::Node* page, const std::string& text);
    void buildStoryPage(engine::Node* page, EventStory& story);
    engine::Node* makeStepCard(const EventStory& story, int step, bool reached, float width);
    // Leaves for the night shop on `tab`, closing this app and the tablet.
    void openNightShop(const std::string& tab, bool closeFirst);
    EventStory* shownStory() const;

    std::array<AdvButton*, kTabs> tabButtons_{};
    std::array<engine::Node*, kTabs> pages_{};
    AdvButton* shopButton_ = nullptr;
    int currentCategory_ = 0;
};
