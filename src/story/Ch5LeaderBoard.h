#pragma once
// Chapter 5's fig-pizza contest board: a popup in a scene of its own, pushed by the counter's contest button
// over a picture of the counter, ranking the four shops of the contest (game/story/FigContestBoard) with a
// portrait, the shop's name and a bar with the whole points. It shows the standings of the moment it opened.
// Holds the "Ch5LeaderBoard" sheet while it exists.
#include "ui/PopupView.h"

namespace engine {
class Scene;
}

class Ch5LeaderBoard : public PopupView {
public:
    static Ch5LeaderBoard* create();
    // The popup over `backdrop` (may be null), for the caller to push.
    static engine::Scene* createScene(engine::Node* backdrop);
    using PopupView::init;
    bool init() override;

protected:
    Ch5LeaderBoard() = default;
    ~Ch5LeaderBoard() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildRows();

    bool sheetLoaded_ = false;
};
