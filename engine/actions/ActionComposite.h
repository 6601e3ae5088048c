#pragma once
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Children one after the other. A frame that crosses several children finishes each of them in
// order (update(1), then stop) before the next one starts; update(1) finishes them all. The
// sequence only moves forward: an eased progress that turns back acts on the current child.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped, so a trailing null is harmless.
    template <typename... Actions>
    static Sequence* create(Actions... actions) {
        return createWithArray(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithArray(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

private:
    std::vector<FiniteTimeAction*> _actions;
    std::vector<double> _ends;
    size_t _current = 0;
    bool _currentStarted = false;
};

// Children together, each over its own duration; the spawn lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <typename... Actions>
    static Spawn* create(Actions... actions) {
        return createWithArray(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithArray(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<FiniteTimeAction*> _actions;
    std::vector<bool> _finished;
};

// The inner action `times` times; each round restarts it on the target.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* inner, unsigned times);
    bool init(FiniteTimeAction* inner, unsigned times);
    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return _inner; }

private:
    FiniteTimeAction* _inner = nullptr;
    unsigned _times = 0;
    unsigned _completed = 0;
    bool _innerRunning = false;
};

// Never done. Each completed round of the inner action is finished and restarted within the same
// step, so a long frame runs every round it covers, in order (an inner action of duration 0 runs
// once per step).
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* inner);
    bool init(ActionInterval* inner);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    ActionInterval* getInnerAction() const { return _inner; }

private:
    ActionInterval* _inner = nullptr;
    double _roundElapsed = 0;
};

}  // namespace engine
