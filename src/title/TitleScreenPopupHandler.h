#pragma once
// The queue of start-up popups on the title: made by the title on its first build of a run and added over
// it. It marks the queue as shown for this run (GameManager::titlePopupsShown) and, having no popups to show
// yet, ends at once by telling "SHOW_BRINDLEX_REMINDER" as an emptied queue does.
// stand-in: the title popups work fills the queue (offers, notices, release notes, update rewards) and
// advances it on "TITLE_SCREEN_NEXT_POPUP".
#include "engine/scene/Node.h"

class TitleScreenPopupHandler : public engine::Node {
public:
    // The two points of the gem badge's corner, where funds informers land.
    static TitleScreenPopupHandler* create(float x1, float y1, float x2, float y2);
    using engine::Node::init;
    virtual bool init(float x1, float y1, float x2, float y2);
    void onEnter() override;

protected:
    TitleScreenPopupHandler() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    bool ended_ = false;
};
