#pragma once
// The television news that opens a day. This is its stand-in: each item's text on a panel, one after another,
// the next on a tap or after four seconds; every item shown is marked seen, and after the last one the counter
// opens. The full show (presenter, guests, the dog's bark) belongs to the night menu's work.
// stand-in: the night work's NewsLayer (studio, presenter, guests and the item animations).
#include <cstddef>
#include <vector>

#include "core/NewsEntry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class NewsLayer : public engine::Layer {
public:
    // A new scene showing the items (copied).
    static engine::Scene* createScene(std::vector<NewsEntry> items);
    static NewsLayer* create(std::vector<NewsEntry> items);
    bool init(std::vector<NewsEntry> items);

    // Shows the next item, or ends the show after the last one. `keepGuest` is for the full show's guests.
    void showNextItem(bool keepGuest);
    // Saves what was seen and fades into the counter (once).
    void endShow();

protected:
    NewsLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    std::vector<NewsEntry> items_;
    size_t next_ = 0;
    bool ended_ = false;
    engine::RefPtr<engine::Label> text_;
};

// What showing an item tells the profile: the item is seen, and the greeting and pizza-fact marks of the day
// (and of the first time) are set; a pizza fact not seen before also stamps the time of the last new fact.
void markNewsItemSeen(const NewsEntry& item);
