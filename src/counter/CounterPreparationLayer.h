#pragma once
// The preparation stage between building the day's counter and running its day. It shows nothing and waits
// for nothing: attached to a CounterLayer it starts the day at once, so the day begins during the counter's
// build. The counter makes one and keeps it for the scene's life; attached to any other node it does nothing.
#include "engine/scene/Node.h"

class CounterPreparationLayer : public engine::Node {
public:
    // Added to `parent` as a child; nullptr when the node cannot be made.
    static CounterPreparationLayer* create(engine::Node* parent);
    virtual bool init(engine::Node* parent);
    void onEnter() override;

protected:
    CounterPreparationLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    engine::Node* parentScene_ = nullptr;
    engine::Size parentSize_;
};
