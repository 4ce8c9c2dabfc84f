// Keyed timers, per-frame updates, paused targets and the main-thread queue of the scheduler.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Scheduler.h"

using eng::Scheduler;

namespace {

int g_targetA, g_targetB;  // addresses used as non-node targets
// A target is told apart by its address alone, so any distinct object will do.
void* const A = &g_targetA;
void* const B = &g_targetB;

/// Steps `frames` frames of `dt` and answers the frame numbers (1-based) on which the key fired.
std::vector<int> firingFrames(Scheduler& s, int frames, float dt, std::vector<int>& fired) {
    for (int f = 1; f <= frames; ++f) {
        // The callback appends a placeholder to fired, and whatever was appended during this frame
        // is overwritten with the frame number. It therefore has to push into this same vector;
        // two firings in one frame would show up as a repeated number.
        size_t before = fired.size();
        s.update(dt);
        for (size_t i = before; i < fired.size(); ++i) fired[i] = f;
    }
    return fired;
}

TEST(Scheduler, IntervalRepeatAndDelayGiveTheFiringFrames) {
    struct Case {
        const char* what;
        float interval;
        // Counts the firings after the first, so 2 means three in all and 0 means a one-shot.
        unsigned repeat;
        // Stands in for the interval before the first firing: a delay of 0.5 with interval 0.2 at
        // steps of 0.1 fires on frames 5 and 7.
        float delay;
        float dt;
        int frames;
        std::vector<int> expected;
    };
    // Several rows land right on a frame edge, such as sixty steps of 1/60 s against 1 s, so
    // rounding in the summed time must not push a firing into the next frame.
    const std::vector<Case> cases = {
        {"every frame, repeat 2 fires three times", 0.f, 2, 0.f, 0.1f, 6, {1, 2, 3}},
        {"interval 0.3 at 0.1 steps", 0.3f, 2, 0.f, 0.1f, 12, {3, 6, 9}},
        {"delay applies to the first firing only", 0.2f, 1, 0.5f, 0.1f, 12, {5, 7}},
        {"one-shot after 1 s at 60 fps", 0.f, 0, 1.f, 1.f / 60.f, 90, {60}},
        {"1/30 s tick at 60 fps", 1.f / 30.f, 3, 0.f, 1.f / 60.f, 20, {2, 4, 6, 8}},
        {"a long frame fires once, not in a burst", 0.1f, 2, 0.f, 0.35f, 3, {1, 2, 3}},
        {"one-shot without delay fires on the next update", 0.f, 0, 0.f, 0.016f, 3, {1}},
    };
    for (const Case& c : cases) {
        Scheduler s;
        std::vector<int> fired;
        s.schedule([&](float) { fired.push_back(0); }, A, c.interval, c.repeat, c.delay, false, "k");
        firingFrames(s, c.frames, c.dt, fired);
        EXPECT_EQ(fired, c.expected) << c.what;
        // A timer with a finite repeat count removes itself after its last firing.
        EXPECT_FALSE(s.isScheduled("k", A)) << c.what;
    }
}

TEST(Scheduler, ForeverTimerPassesTheElapsedTime) {
    Scheduler s;
    std::vector<float> passed;
    s.schedule([&](float dt) { passed.push_back(dt); }, A, 0.25f, false, "tick");
    // The callback gets the time gathered since its last firing. The first comes at 0.3 and leaves
    // 0.05 over, so two more steps make 0.25 and the second comes at 0.5.
    for (int i = 0; i < 10; ++i) s.update(0.1f);
    ASSERT_EQ(passed.size(), 4u);  // at 0.3, 0.5, 0.8 and 1.0 (the overshoot carries over)
    EXPECT_NEAR(passed[0], 0.3f, 1e-5);
    EXPECT_NEAR(passed[1], 0.25f, 1e-5);
    EXPECT_TRUE(s.isScheduled("tick", A));
}

TEST(Scheduler, ReschedulingAPendingKeyRenewsIt) {
    Scheduler s;
    int first = 0, second = 0;
    s.schedule([&](float) { ++first; }, A, 0.f, 0, 1.f, false, "resume");
    for (int i = 0; i < 5; ++i) s.update(0.1f);
    // Reusing a pending key replaces the callback and starts the full second again; the 0.5 s
    // already waited are lost.
    s.schedule([&](float) { ++second; }, A, 0.f, 0, 1.f, false, "resume");
    EXPECT_EQ(s.timerCount(), 1u);
    for (int i = 0; i < 9; ++i) s.update(0.1f);  // 1.4 s after the first, 0.9 s after the renewal
    EXPECT_EQ(first + second, 0);
    s.update(0.1f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The same key on another target is a timer of its own.
    s.schedule([](float) {}, A, 0.f, false, "same");
    s.schedule([](float) {}, B, 0.f, false, "same");
    // A timer is identified by target and key together. The count of 2 also shows that the
    // one-shot above has left nothing behind.
    EXPECT_EQ(s.timerCount(), 2u);
}

TEST(Scheduler, UnschedulingFromInsideACallbackIsSafe) {
    Scheduler s;
    std::vector<std::string> calls;
    s.schedule([&](float) {
        calls.push_back("self");
        s.unschedule("self", A);
    }, A, 0.f, false, "self");
    // Scheduled ahead of the victim, so it removes that timer before its turn in the very first
    // frame. In the second frame it unschedules a key that is already gone, which must do no harm.
    s.schedule([&](float) {
        calls.push_back("killer");
        s.unschedule("victim", B);
    }, A, 0.f, false, "killer");
    s.schedule([&](float) { calls.push_back("victim"); }, B, 0.f, false, "victim");
    s.update(0.1f);
    s.update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "killer", "killer"}));

    // Everything goes from inside a callback; the running one finishes safely.
    int after = 0;
    s.schedule([&](float) {
        s.unscheduleAll();
        // Reads a capture after the timer itself has been removed, so the scheduler has to keep a
        // running callback alive until it returns.
        ++after;
    }, B, 0.f, false, "all");
    s.update(0.1f);
    s.update(0.1f);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(s.timerCount(), 0u);
}

/// Owned by a callback; when the callback is dropped it reaches back into the scheduler, as a node
/// captured by a timer does when it dies and unschedules its own timers.
struct Unscheduler {
    // All three pointers are borrowed, so the scheduler and the counter must outlive the callback
    // that owns this object.
    Unscheduler(Scheduler* scheduler, void* victim, int* dropCount) : s(scheduler), target(victim), drops(dropCount) {}
    // A copy would run the destructor a second time and spoil the drop count.
    Unscheduler(const Unscheduler&) = delete;
    Scheduler* s;
    void* target;
    int* drops;
    ~Unscheduler() {
        ++*drops;
        // Re-enters the scheduler while it is still in the middle of dropping the callback, which
        // is the situation under test.
        s->unscheduleAllForTarget(target);
    }
};

Scheduler::Callback holding(Scheduler& s, void* target, int& drops, int* fired = nullptr) {
    // std::function needs a copyable callable, so the owner is shared: copies of the callback
    // refer to one Unscheduler, and its destructor runs when the last copy goes.
    auto owned = std::make_shared<Unscheduler>(&s, target, &drops);
    return [owned, fired](float) {
        if (fired) ++*fired;
    };
}

TEST(Scheduler, ADroppedCallbackMayUnscheduleOthersWhileItIsDropped) {
    struct Case {
        const char* name;
        void* victim;  // whose timers the dropped callback's owner unschedules
        int how;       // 0: unschedule its key, 1: unschedule its target, 2: last firing, 3: renewed, 4: all
    };
    for (const Case& c : {Case{"unschedule", B, 0}, Case{"its own target", A, 1}, Case{"last firing", B, 2},
                          Case{"renewed", B, 3}, Case{"everything", A, 4}}) {
        SCOPED_TRACE(c.name);
        Scheduler s;
        int drops = 0, fired = 0, others = 0;
        // For the last-firing case the repeat count is 0, so the single update in the switch both
        // fires the callback and drops it.
        s.schedule(holding(s, c.victim, drops, &fired), A, 0.f, c.how == 2 ? 0u : Scheduler::REPEAT_FOREVER, 0.f,
                   false, "owner");
        // Both targets get the same three keys, so the test can tell the timers that must vanish
        // from those that must stay.
        for (const char* key : {"x", "y", "z"}) {
            s.schedule([&](float) { ++others; }, A, 0.f, false, key);
            s.schedule([&](float) { ++others; }, B, 0.f, false, key);
        }
        switch (c.how) {
        case 0: s.unschedule("owner", A); break;
        // Here the destructor clears the same target that this call is already clearing.
        case 1: s.unscheduleAllForTarget(A); break;
        case 2: s.update(0.1f); break;
        // The old callback is dropped because a new one takes over its key, and the new timer has
        // to survive that.
        case 3: s.schedule([](float) {}, A, 0.f, false, "owner"); break;
        case 4: s.unscheduleAll(); break;
        }
        EXPECT_EQ(drops, 1);
        EXPECT_FALSE(s.isScheduled("x", c.victim));
        EXPECT_FALSE(s.isScheduled("z", c.victim));
        // The last-firing case has already run an update that ticked some of these timers, so
        // counting starts afresh.
        others = 0;
        s.update(0.1f);
        void* survivor = c.victim == A ? B : A;
        // The surviving target keeps x, y and z. Renewing leaves the replaced owner timer on A as
        // well, which makes 4; unscheduling everything leaves none.
        const int survivorTimers = c.how == 4 ? 0 : 3 + (c.how == 3 && survivor == A ? 1 : 0);
        EXPECT_EQ(static_cast<int>(s.timerCount()), survivorTimers);
        EXPECT_EQ(others, c.how == 4 ? 0 : 3);
    }
}

TEST(Scheduler, LastFiringMayArmItsKeyAgainAndNewTimersWaitForTheNextFrame) {
    Scheduler s;
    int fired = 0, added = 0;
    // Held in a named std::function so that the lambda can refer to itself and pass itself on.
    std::function<void(float)> rearm = [&](float) {
        ++fired;
        // The key is armed again during its own last firing, so removing the spent timer must not
        // take the new one with it. It fires on frames 1, 2 and 3, and the fourth update finds
        // nothing.
        if (fired < 3) s.schedule(rearm, A, 0.f, 0, 0.f, false, "again");
        if (fired == 1) s.schedule([&](float) { ++added; }, B, 0.f, 0, 0.f, false, "late");
    };
    s.schedule(rearm, A, 0.f, 0, 0.f, false, "again");
    s.update(0.1f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(added, 0);  // scheduled during the frame: not ticked in it
    s.update(0.1f);
    s.update(0.1f);
    s.update(0.1f);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(s.isScheduled("again", A));
}

TEST(Scheduler, PausedTargetsNeitherTickNorAge) {
    Scheduler s;
    int a = 0, b = 0, updates = 0;
    s.schedule([&](float) { ++a; }, A, 0.f, 0, 0.5f, false, "once");
    s.schedule([&](float) { ++b; }, B, 0.f, 0, 0.5f, true, "once");
    // Paused is false here, yet B stays paused from the line before, so its updates are held back
    // too.
    s.scheduleUpdate(B, [&](float) { ++updates; }, 0, false);
    EXPECT_TRUE(s.isTargetPaused(B));
    for (int i = 0; i < 10; ++i) s.update(0.1f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(updates, 0);
    s.resumeTarget(B);
    for (int i = 0; i < 4; ++i) s.update(0.1f);
    EXPECT_EQ(b, 0);  // its 0.5 s start when it resumes
    s.update(0.1f);
    EXPECT_EQ(b, 1);
    // One for each of the five steps since B resumed; the ten steps before that added none.
    EXPECT_EQ(updates, 5);
    // Scheduling with paused = false never resumes a target someone paused.
    s.pauseTarget(A);
    s.schedule([&](float) { ++a; }, A, 0.f, false, "more");
    s.update(0.1f);
    EXPECT_EQ(a, 1);
}

TEST(Scheduler, UpdatesRunByPriorityThenArrivalBeforeTimers) {
    Scheduler s;
    std::string order;
    // Only the addresses are used, as four separate targets.
    int t1, t2, t3, t4;
    // Registered first and still last in each frame, because the per-frame updates run ahead of
    // the timers.
    s.schedule([&](float) { order += "T"; }, &t4, 0.f, false, "timer");
    s.scheduleUpdate(&t1, [&](float) { order += "1"; }, 5, false);
    s.scheduleUpdate(&t2, [&](float) { order += "2"; }, -3, false);
    s.scheduleUpdate(&t3, [&](float) {
        order += "3";
        s.unscheduleUpdate(&t1);
        // Has the lowest priority value, but being added during the frame it first runs in the
        // next one, where it leads. Scheduling it again in that frame does not make it run twice.
        s.scheduleUpdate(&t4, [&](float) { order += "4"; }, -10, false);
    }, 5, false);
    s.update(0.1f);
    s.update(0.1f);
    EXPECT_EQ(order, "213T" "423T");
}

TEST(Scheduler, TimeScaleStretchesTime) {
    Scheduler s;
    int fired = 0;
    s.setTimeScale(0.5f);
    s.schedule([&](float) { ++fired; }, A, 0.f, 0, 1.f, false, "k");
    // Each step of 0.1 counts as 0.05, so the 1 s delay takes twenty steps, not ten.
    for (int i = 0; i < 19; ++i) s.update(0.1f);
    EXPECT_EQ(fired, 0);
    s.update(0.1f);
    EXPECT_EQ(fired, 1);
}

TEST(Scheduler, MainThreadQueueRunsFifoAtTheNextUpdate) {
    Scheduler s;
    std::vector<int> ran;
    s.performFunctionInMainThread([&] {
        ran.push_back(1);
        s.performFunctionInMainThread([&] { ran.push_back(3); });  // pushed while draining
    });
    s.performFunctionInMainThread([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    // The queue runs before the updates of the same frame.
    s.scheduleUpdate(A, [&](float) { ran.push_back(0); }, 0, false);
    s.update(0.f);
    // The function pushed during the drain waits for the next update, so a function that keeps
    // queuing itself cannot hold up a frame.
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 0}));
    s.update(0.f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 0, 3, 0}));
}

TEST(Scheduler, MainThreadQueueTakesWorkFromManyThreads) {
    Scheduler s;
    constexpr int kThreads = 8, kEach = 500;
    // The inner vectors are touched solely by the queued functions and the checks, which run on
    // this thread, so they need no lock.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            // t and i are captured by value because the function runs later, when the loop
            // variables have moved on.
            for (int i = 0; i < kEach; ++i) s.performFunctionInMainThread([&seen, t, i] { seen[t].push_back(i); });
        });
    }
    go = true;
    // Drain while the threads are still pushing.
    while (true) {
        s.update(0.f);
        bool done = true;
        // Leaves the loop once each of the 8 threads has had its 500 functions run, 4000 in total,
        // so the queue is expected to be empty at the end.
        for (auto& v : seen) done = done && v.size() == static_cast<size_t>(kEach);
        if (done) break;
        std::this_thread::yield();
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;  // each thread's order kept
    }
    EXPECT_EQ(s.pendingMainThreadFunctions(), 0u);
}

} // namespace
