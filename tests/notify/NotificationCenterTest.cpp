// Notification delivery order and its behaviour when handlers change the registrations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/notify/NotificationCenter.h"

using eng::NotificationCenter;

namespace {

// Registers lambdas with the shared notification center, posts names, and compares the recorded
// calls with the expected order. The center is a single instance used by all these tests, so the
// fixture empties it before and after each one. The ints o1 to o3 serve only through their
// addresses, as observer identities, and handlers append to calls. Most of the tests change the
// registrations, or post again, while a post or a removal is still under way.
struct Fixture : ::testing::Test {
    void SetUp() override { nc->removeEverything(); }
    // The handlers capture the fixture and locals of the test by reference, so none may stay
    // registered after the test ends.
    void TearDown() override { nc->removeEverything(); }
    NotificationCenter* nc = NotificationCenter::getInstance();
    int o1 = 0, o2 = 0, o3 = 0;
    std::vector<std::string> calls;
};

struct Payload : eng::Ref {
    int value = 7;
};

TEST_F(Fixture, DeliversInRegistrationOrderWithTheObject) {
    // o2 registers before o1, so the expected order can come only from registration and not from
    // the names.
    nc->addObserver(&o2, "score", [&](eng::Ref* obj) { calls.push_back("o2:" + std::to_string(static_cast<Payload*>(obj)->value)); });
    nc->addObserver(&o1, "score", [&](eng::Ref*) { calls.push_back("o1"); });
    nc->addObserver(&o1, "score", [&](eng::Ref*) { calls.push_back("dup"); });  // same pair: ignored
    nc->addObserver(&o3, "other", [&](eng::Ref*) { calls.push_back("o3"); });
    auto* payload = new Payload();
    nc->postNotification("score", payload);
    // Posting must leave the reference count as it was: the creator still holds the single
    // reference and gives it up with release.
    EXPECT_EQ(payload->getReferenceCount(), 1u);
    payload->release();
    nc->postNotification("nobody");
    EXPECT_EQ(calls, (std::vector<std::string>{"o2:7", "o1"}));
    EXPECT_EQ(nc->observerCount("score"), 2u);
    EXPECT_TRUE(nc->hasObserver(&o1, "score"));
    EXPECT_FALSE(nc->hasObserver(&o3, "score"));
}

TEST_F(Fixture, RemovedDuringAPostIsNotCalledAddedDuringAPostWaits) {
    nc->addObserver(&o1, "n", [&](eng::Ref*) {
        calls.push_back("o1");
        nc->removeObserver(&o2, "n");
        // This handler outlives the call that registers it. That works because it reaches calls
        // through the captured fixture pointer and uses no local of the outer lambda.
        nc->addObserver(&o3, "n", [&](eng::Ref*) { calls.push_back("o3"); });
    });
    nc->addObserver(&o2, "n", [&](eng::Ref*) { calls.push_back("o2"); });
    nc->postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"o1"}));
    calls.clear();
    // The o1 handler runs again here: removing o2 now finds nothing, and adding o3 is a duplicate
    // that is ignored, so o3 is called once.
    nc->postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"o1", "o3"}));
}

TEST_F(Fixture, AnObserverMayRemoveItselfOrEveryoneDuringAPost) {
    nc->addObserver(&o1, "n", [&](eng::Ref*) {
        calls.push_back("o1");
        nc->removeAllObservers(&o1);  // its own callback is running: it must survive this
        nc->removeAllObservers(&o2);
    });
    nc->addObserver(&o1, "m", [&](eng::Ref*) { calls.push_back("o1m"); });
    nc->addObserver(&o2, "n", [&](eng::Ref*) { calls.push_back("o2"); });
    nc->postNotification("n");
    nc->postNotification("n");
    // Removing all observers of o1 covers its other names too, so "m" stays silent.
    nc->postNotification("m");
    EXPECT_EQ(calls, (std::vector<std::string>{"o1"}));
    EXPECT_EQ(nc->observerCount("n"), 0u);
}

/// Owned by an observer's callback; when the callback is dropped it removes another target's observers,
/// as a node captured by a handler does when it dies.
struct Remover {
    Remover(NotificationCenter* center, void* victim, int* dropCount) : nc(center), target(victim), drops(dropCount) {}
    // A copy would run the destructor a second time and spoil the drop count.
    Remover(const Remover&) = delete;
    // Runs inside whichever center call lets go of the callback, so it re-enters the center in the
    // middle of a removal.
    ~Remover() {
        ++*drops;
        nc->removeAllObservers(target);
    }
    NotificationCenter* nc;
    void* target;
    int* drops;
};

TEST_F(Fixture, ADroppedObserverMayRemoveOthersWhileItIsDropped) {
    for (int how = 0; how < 4; ++how) {
        SCOPED_TRACE(how);
        // Clears what the round before left behind, such as the o3 observer.
        nc->removeEverything();
        int drops = 0;
        auto owned = std::make_shared<Remover>(nc, &o2, &drops);
        // The lambda holds its own shared_ptr. Once the local one is reset, the Remover lives
        // exactly as long as the stored callback.
        nc->addObserver(&o1, "n", [owned, this](eng::Ref*) {
            calls.push_back("o1");
            nc->removeObserver(&o1, "n");
        });
        owned.reset();
        // The victim's observers sit on both sides of the dropped one, and under a name of their own.
        nc->addObserver(&o2, "n", [&](eng::Ref*) { calls.push_back("o2"); });
        nc->addObserver(&o2, "m", [&](eng::Ref*) { calls.push_back("o2m"); });
        nc->addObserver(&o3, "n", [&](eng::Ref*) { calls.push_back("o3"); });
        switch (how) {
        case 0: nc->removeObserver(&o1, "n"); break;
        case 1: nc->removeAllObservers(&o1); break;
        case 2: nc->postNotification("n"); break;  // removes itself: dropped when the post ends
        case 3: nc->removeEverything(); break;
        }
        EXPECT_EQ(drops, 1);
        EXPECT_FALSE(nc->hasObserver(&o2, "n"));
        EXPECT_FALSE(nc->hasObserver(&o2, "m"));
        // Only o3 remains under "n", as o1 was removed and o2 went with the Remover;
        // removeEverything leaves none.
        EXPECT_EQ(nc->observerCount("n"), how == 3 ? 0u : 1u);
    }
}

TEST_F(Fixture, ReentrantPostsDeliverEachInFull) {
    nc->addObserver(&o1, "use_finish", [&](eng::Ref*) {
        calls.push_back("finish");
        // The inner post runs to its end before this handler goes on, and the outer post then
        // continues with o3, giving finish, stop, finish-end, after.
        nc->postNotification("stop");
        calls.push_back("finish-end");
    });
    nc->addObserver(&o2, "stop", [&](eng::Ref*) { calls.push_back("stop"); });
    nc->addObserver(&o3, "use_finish", [&](eng::Ref*) { calls.push_back("after"); });
    nc->postNotification("use_finish");
    EXPECT_EQ(calls, (std::vector<std::string>{"finish", "stop", "finish-end", "after"}));
}

} // namespace
