// Per-frame updates, keyed timers and the queue of work handed to the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    /// The repeat count of a timer that never stops on its own.
    static constexpr unsigned int REPEAT_FOREVER = 0xfffffffeu;
    /// The lowest update priority: such updates run before every other one.
    static constexpr int PRIORITY_SYSTEM = INT32_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `callback` every `interval` seconds (0: every frame), `repeat` + 1 times in all (or for
    /// ever with REPEAT_FOREVER), the first time after `delay` seconds when delay > 0. Scheduling a key
    /// that is pending on the same target renews it: the new callback and timing replace the old ones.
    /// `paused` pauses the target (it never resumes one that someone paused).
    void schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    /// A repeating timer with no delay.
    void schedule(Callback callback, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    /// Drops the target's timers and its per-frame update (its paused state stays).
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, void* target) const;

    /// Calls node->update(dt) every frame, lower priorities first, equal ones in order of scheduling.
    void scheduleUpdate(Node* node, int priority, bool paused);
    /// The same for a target that is not a node.
    void scheduleUpdate(void* target, Callback callback, int priority, bool paused);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(void* target) const;

    /// A paused target's updates and timers do not run (and their time does not pass).
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    /// Safe from any thread. Runs on the main thread at the start of the next update, in the order
    /// pushed; work pushed while the queue drains runs at the update after.
    void performFunctionInMainThread(std::function<void()> function);
    /// Drops the queued work without running it.
    void clearMainThreadQueue();
    size_t pendingMainThreadFunctions() const;

    /// One frame: the main-thread queue, then the per-frame updates, then the timers.
    void update(float dt);

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    /// Live timers (for tests and diagnostics).
    size_t timerCount() const;
    /// Forgets everything: timers, updates, paused targets, queued work and the time scale.
    void reset();

private:
    struct Timer;
    struct UpdateEntry;

    Timer* findTimer(const std::string& key, void* target) const;
    void cancelTimer(Timer* timer);
    void cancelUpdate(UpdateEntry* entry);
    void insertUpdate(std::unique_ptr<UpdateEntry> entry);
    void runMainThreadQueue();
    void tickTimer(Timer* timer, float dt);
    void compact();

    // Timers in order of scheduling; cancelled ones stay until the end of the frame that cancelled them,
    // so a callback that cancels itself (or another timer) never runs freed code. Outside a frame they go
    // when the call that cancelled them returns (compact), never while a list is being walked.
    std::vector<std::unique_ptr<Timer>> _timers;
    std::vector<std::unique_ptr<Timer>> _addedWhileTicking;
    std::unordered_map<void*, std::vector<Timer*>> _timersByTarget;  // live timers only

    std::vector<std::unique_ptr<UpdateEntry>> _updates;  // sorted by priority, then arrival
    std::vector<std::unique_ptr<UpdateEntry>> _updatesAddedWhileTicking;
    std::unordered_map<void*, UpdateEntry*> _updateByTarget;  // live entries only

    std::unordered_set<void*> _paused;
    bool _ticking = false;
    bool _compacting = false;
    size_t _cancelledTimers = 0;
    size_t _cancelledUpdates = 0;
    uint64_t _updateArrival = 0;
    float _timeScale = 1.f;

    mutable std::mutex _queueMutex;
    std::vector<std::function<void()>> _mainThreadQueue;
};

} // namespace eng
