#pragma once
// The instant actions: Show, Hide, ToggleVisibility, Place, RemoveSelf, CallFunc and CallFuncN. Each acts
// once on its target when run (see ActionInstant).
#include <functional>

#include "engine/actions/ActionInstant.h"
#include "engine/base/Geometry.h"

namespace engine {

// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;

protected:
    Show() = default;
    bool init() { return true; }
    template <class T, class... Args>
    friend T* createAndInit(Args&&... args);
};

// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;

protected:
    Hide() = default;
    bool init() { return true; }
    template <class T, class... Args>
    friend T* createAndInit(Args&&... args);
};

// Flips the target's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;

protected:
    ToggleVisibility() = default;
    bool init() { return true; }
    template <class T, class... Args>
    friend T* createAndInit(Args&&... args);
};

// Puts the target at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool initWithPosition(const Vec2& position);
    void update(float t) override;
    Place* clone() const override;
    Place* reverse() const override;

protected:
    Place() = default;
    Vec2 position_;
};

// Removes the target from its parent (with cleanup by default, which also stops the target's actions).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool isNeedCleanUp = true);
    bool init(bool isNeedCleanUp);
    void update(float t) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;

protected:
    RemoveSelf() = default;
    bool isNeedCleanUp_ = true;
};

// Calls a function. The function may start or stop actions, even on its own target.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& func);
    bool initWithFunction(const std::function<void()>& func);
    // Runs the function (update(t) does nothing else).
    virtual void execute();
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

protected:
    CallFunc() = default;
    std::function<void()> function_;
};

// Calls a function with the target node.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(const std::function<void(Node*)>& func);
    bool initWithFunction(const std::function<void(Node*)>& func);
    void execute() override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

protected:
    CallFuncN() = default;
    std::function<void(Node*)> functionN_;
};

}  // namespace engine
