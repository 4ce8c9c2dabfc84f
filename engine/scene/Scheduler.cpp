// Per-frame updates, keyed timers and the main-thread queue, safe against changes made from callbacks.
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {
// Fixed steps add up in floating point; a timer due within this much of now counts as due.
constexpr double kDueTolerance = 1e-6;
} // namespace

struct Scheduler::Timer {
    Callback callback;
    void* target = nullptr;
    std::string key;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned int repeat = 0;
    unsigned int fired = 0;
    bool useDelay = false;
    bool forever = false;
    bool cancelled = false;
};

struct Scheduler::UpdateEntry {
    void* target = nullptr;
    Node* node = nullptr;  // set when the update is the node's own update()
    Callback callback;
    int priority = 0;
    uint64_t arrival = 0;
    bool cancelled = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // Through the same path as any other removal, so that a callback whose captures reach back into
    // this scheduler as they go finds it whole.
    unscheduleAll();
    clearMainThreadQueue();
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback) {
        log("Scheduler: ignoring an empty callback for key '%s'", key.c_str());
        return;
    }
    if (paused) _paused.insert(target);
    if (Timer* old = findTimer(key, target)) cancelTimer(old);

    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = interval > 0.f ? interval : 0.0;
    timer->delay = delay > 0.f ? delay : 0.0;
    timer->useDelay = delay > 0.f;
    timer->repeat = repeat;
    timer->forever = repeat == REPEAT_FOREVER;
    _timersByTarget[target].push_back(timer.get());
    (_ticking ? _addedWhileTicking : _timers).push_back(std::move(timer));
    compact();
}

void Scheduler::schedule(Callback callback, void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.f, paused, key);
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, void* target) const {
    auto it = _timersByTarget.find(target);
    if (it == _timersByTarget.end()) return nullptr;
    for (Timer* t : it->second)
        if (t->key == key) return t;
    return nullptr;
}

void Scheduler::cancelTimer(Timer* timer) {
    if (timer->cancelled) return;
    timer->cancelled = true;
    ++_cancelledTimers;
    auto it = _timersByTarget.find(timer->target);
    if (it != _timersByTarget.end()) {
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), timer), list.end());
        if (list.empty()) _timersByTarget.erase(it);
    }
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* t = findTimer(key, target)) cancelTimer(t);
    compact();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto it = _timersByTarget.find(target);
    if (it != _timersByTarget.end()) {
        std::vector<Timer*> timers = it->second;
        for (Timer* t : timers) cancelTimer(t);
    }
    auto update = _updateByTarget.find(target);
    if (update != _updateByTarget.end()) cancelUpdate(update->second);
    compact();
}

void Scheduler::unscheduleAll() {
    std::vector<Timer*> live;
    for (auto& [target, list] : _timersByTarget) live.insert(live.end(), list.begin(), list.end());
    for (Timer* t : live) cancelTimer(t);
    std::vector<UpdateEntry*> updates;
    for (auto& [target, entry] : _updateByTarget) updates.push_back(entry);
    for (UpdateEntry* e : updates) cancelUpdate(e);
    compact();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const { return findTimer(key, target) != nullptr; }

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (auto& [target, list] : _timersByTarget) n += list.size();
    return n;
}

void Scheduler::scheduleUpdate(Node* node, int priority, bool paused) {
    if (!node) return;
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = node;
    entry->node = node;
    entry->priority = priority;
    if (paused) _paused.insert(node);
    insertUpdate(std::move(entry));
}

void Scheduler::scheduleUpdate(void* target, Callback callback, int priority, bool paused) {
    if (!callback) return;
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->callback = std::move(callback);
    entry->priority = priority;
    if (paused) _paused.insert(target);
    insertUpdate(std::move(entry));
}

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    auto existing = _updateByTarget.find(entry->target);
    if (existing != _updateByTarget.end()) {
        UpdateEntry* old = existing->second;
        // Same target, same kind and priority: already there, keep its place.
        if (old->priority == entry->priority && old->node == entry->node && !entry->callback) return;
        cancelUpdate(old);
    }
    entry->arrival = ++_updateArrival;
    _updateByTarget[entry->target] = entry.get();
    if (_ticking) {
        _updatesAddedWhileTicking.push_back(std::move(entry));
        return;
    }
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), entry->priority,
                                [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    _updates.insert(pos, std::move(entry));
    compact();
}

void Scheduler::cancelUpdate(UpdateEntry* entry) {
    if (entry->cancelled) return;
    entry->cancelled = true;
    ++_cancelledUpdates;
    auto it = _updateByTarget.find(entry->target);
    if (it != _updateByTarget.end() && it->second == entry) _updateByTarget.erase(it);
}

void Scheduler::unscheduleUpdate(void* target) {
    auto it = _updateByTarget.find(target);
    if (it != _updateByTarget.end()) cancelUpdate(it->second);
    compact();
}

bool Scheduler::isUpdateScheduled(void* target) const { return _updateByTarget.count(target) != 0; }

void Scheduler::pauseTarget(void* target) { _paused.insert(target); }
void Scheduler::resumeTarget(void* target) { _paused.erase(target); }
bool Scheduler::isTargetPaused(void* target) const { return _paused.count(target) != 0; }

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    if (!function) return;
    std::lock_guard<std::mutex> lock(_queueMutex);
    _mainThreadQueue.push_back(std::move(function));
}

void Scheduler::clearMainThreadQueue() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        dropped.swap(_mainThreadQueue);
    }
}

size_t Scheduler::pendingMainThreadFunctions() const {
    std::lock_guard<std::mutex> lock(_queueMutex);
    return _mainThreadQueue.size();
}

void Scheduler::runMainThreadQueue() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        batch.swap(_mainThreadQueue);
    }
    for (auto& fn : batch) fn();
}

void Scheduler::tickTimer(Timer* t, float dt) {
    t->elapsed += dt;
    double due = t->useDelay ? t->delay : t->interval;
    if (t->elapsed + kDueTolerance < due) return;
    float passed = static_cast<float>(t->elapsed);
    // Keep the overshoot so that the average rate holds, but never let a long frame queue up firings.
    double rest = t->elapsed - due;
    if (rest < 0 || rest >= t->interval) rest = 0;
    t->elapsed = rest;
    t->useDelay = false;
    ++t->fired;
    // The last firing leaves the schedule before its call, so the callback may schedule its key anew.
    if (!t->forever && t->fired > t->repeat) cancelTimer(t);
    t->callback(passed);
}

void Scheduler::update(float dt) {
    if (_ticking) {
        log("Scheduler: update called from inside an update; ignored");
        return;
    }
    dt *= _timeScale;
    runMainThreadQueue();

    _ticking = true;
    // Entries added during the frame wait in side lists, so these vectors keep their size here.
    for (size_t i = 0; i < _updates.size(); ++i) {
        UpdateEntry* e = _updates[i].get();
        if (e->cancelled || _paused.count(e->target)) continue;
        if (e->node)
            e->node->update(dt);
        else
            e->callback(dt);
    }
    for (size_t i = 0; i < _timers.size(); ++i) {
        Timer* t = _timers[i].get();
        if (t->cancelled || _paused.count(t->target)) continue;
        tickTimer(t, dt);
    }
    _ticking = false;

    // Cancelled newcomers join too and leave through compact, the one place callbacks are destroyed.
    for (auto& e : _updatesAddedWhileTicking) {
        auto pos = std::upper_bound(_updates.begin(), _updates.end(), e->priority,
                                    [](int p, const std::unique_ptr<UpdateEntry>& x) { return p < x->priority; });
        _updates.insert(pos, std::move(e));
    }
    _updatesAddedWhileTicking.clear();
    for (auto& t : _addedWhileTicking) _timers.push_back(std::move(t));
    _addedWhileTicking.clear();
    compact();
}

namespace {

/// Moves the cancelled entries of `list` to `dead`, keeping the order of the others.
template <typename T> void takeCancelled(std::vector<std::unique_ptr<T>>& list, std::vector<std::unique_ptr<T>>& dead) {
    std::vector<std::unique_ptr<T>> kept;
    kept.reserve(list.size());
    for (auto& entry : list) (entry->cancelled ? dead : kept).push_back(std::move(entry));
    list.swap(kept);
}

} // namespace

void Scheduler::compact() {
    if (_ticking || _compacting) return;
    _compacting = true;
    // Callbacks are destroyed only once every list is consistent: what they own may reach back into
    // the scheduler as it goes (a node dying unschedules its timers), and what that cancels is taken by
    // the next round here.
    while (_cancelledTimers || _cancelledUpdates) {
        std::vector<std::unique_ptr<Timer>> deadTimers;
        std::vector<std::unique_ptr<UpdateEntry>> deadUpdates;
        if (_cancelledTimers) {
            takeCancelled(_timers, deadTimers);
            takeCancelled(_addedWhileTicking, deadTimers);
            _cancelledTimers = 0;
        }
        if (_cancelledUpdates) {
            takeCancelled(_updates, deadUpdates);
            takeCancelled(_updatesAddedWhileTicking, deadUpdates);
            _cancelledUpdates = 0;
        }
        deadTimers.clear();
        deadUpdates.clear();
    }
    _compacting = false;
}

void Scheduler::reset() {
    unscheduleAll();
    _paused.clear();
    clearMainThreadQueue();
    _timeScale = 1.f;
}

} // namespace eng
