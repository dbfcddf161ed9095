#pragma once
// Actions made of other actions: Sequence (one after another), Spawn (all at once), Repeat (n times),
// RepeatForever, and DelayTime (waits; mostly used between the steps of a sequence). They retain their
// inner actions and drive them with update(t), so an inner action never needs a manager of its own.
#include <type_traits>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Waits for its duration and does nothing else.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float t) override {}
    DelayTime* clone() const override;
    DelayTime* reverse() const override;

protected:
    DelayTime() = default;
};

// Runs its actions one after another. Each inner action starts (reads its target's state) when the
// sequence reaches it; instant actions in the list act when their turn comes, even when a long frame steps
// over several of them at once.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c, nullptr): the list ends at the first nullptr.
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        static_assert((std::is_convertible_v<Rest, FiniteTimeAction*> && ...),
                      "Sequence::create takes actions and a nullptr terminator");
        return createFromList({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    // Null entries in the vector are skipped.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    // Each action reversed, in the opposite order; nullptr when one of them has no reverse.
    Sequence* reverse() const override;

    size_t getActionCount() const { return actions_.size(); }

protected:
    Sequence() = default;
    static Sequence* createFromList(std::initializer_list<FiniteTimeAction*> list);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> starts_;  // start time of each action within the sequence
    size_t current_ = 0;         // first action not yet finished
    bool currentStarted_ = false;
};

// Runs its actions at the same time; it lasts as long as the longest of them.
class Spawn : public ActionInterval {
public:
    // Spawn::create(a, b, c, nullptr): the list ends at the first nullptr.
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        static_assert((std::is_convertible_v<Rest, FiniteTimeAction*> && ...),
                      "Spawn::create takes actions and a nullptr terminator");
        return createFromList({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    // Null entries in the vector are skipped.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    // Each action reversed; shorter ones are delayed so that they end together, as they began together.
    Spawn* reverse() const override;

protected:
    Spawn() = default;
    static Spawn* createFromList(std::initializer_list<FiniteTimeAction*> list);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<char> finished_;
};

// Runs an action `times` times in a row (each run starts again from the target's state at that moment).
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool initWithAction(FiniteTimeAction* action, unsigned int times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    unsigned int getTimes() const { return times_; }

protected:
    Repeat() = default;

    RefPtr<FiniteTimeAction> inner_;
    unsigned int times_ = 0;
    unsigned int completed_ = 0;
    bool innerRunning_ = false;
};

// Runs an interval action again and again until it is stopped; never done. Time left over at the end of
// one run carries into the next, so a loop keeps its rhythm whatever the frame length.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);

    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    RepeatForever() = default;

    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
