// Reference counting and the autorelease pool.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

namespace {

// Counts destructor runs through an int the test owns, so a test can tell which pool clear or
// release destroyed an object; that int must outlive the probe.
struct Probe : eng::Ref {
    explicit Probe(int* deaths) : deaths(deaths) {}
    ~Probe() override { ++*deaths; }
    int* deaths;
};

TEST(Ref, AutoreleasedObjectDiesWhenPoolClearsUnlessRetained) {
    int deaths = 0;
    auto* kept = new Probe(&deaths);
    auto* dropped = new Probe(&deaths);
    kept->autorelease();
    dropped->autorelease();
    kept->retain();
    // The pool gives up one reference to each object: kept drops from 2 to 1 and lives, dropped
    // goes from 1 to 0 and dies.
    eng::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, ObjectAutoreleasedDuringClearWaitsForNextClear) {
    int deaths = 0;
    struct Reviver : eng::Ref {
        Reviver(int* d, eng::Ref* next) : deaths(d), next(next) {}
        ~Reviver() override {
            ++*deaths;
            // Runs while the pool is being cleared, so next joins the pool in the middle of that
            // pass.
            if (next) next->autorelease();
        }
        int* deaths;
        eng::Ref* next;
    };
    auto* second = new Probe(&deaths);
    (new Reviver(&deaths, second))->autorelease();
    eng::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(eng::AutoreleasePool::getInstance()->contains(second));
    // Second still held its initial reference, which this pass releases, taking deaths from 1 to
    // 2.
    eng::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(deaths, 2);
}

} // namespace
