#pragma once
// The toast: one line of text in the middle of the screen that fades in, drifts up a little and fades out.
// One shared instance serves the whole game; a new toast interrupts the current one. It stays attached,
// invisible, until the next call; a scene change that destroys it leads to a fresh one next time.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

class AdvLabel;

class FloatingTextLayer : public engine::Node {
public:
    // Shows `text` over the running scene; dropped silently when no scene runs.
    static void show(const std::string& text);
    // The live toast, or nullptr.
    static FloatingTextLayer* getShared() { return shared_; }

    bool init() override;
    AdvLabel* getLabel() const;

protected:
    FloatingTextLayer() = default;
    ~FloatingTextLayer() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void start(const std::string& text);

    engine::RefPtr<engine::Node> label_;
    static inline FloatingTextLayer* shared_ = nullptr;
};
