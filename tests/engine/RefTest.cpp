/*
 * Follows reference counts through the autorelease pool, retaining containers and weak handles,
 * using objects that report their own destruction. Clearing the pool, directly or by ending a
 * frame, drops the reference a created object starts with, so what remains is what the test itself
 * holds.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Director.h"

namespace {

struct Counted : engine::Ref {
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    bool init() { return true; }
    static Counted* create() { return engine::createAutoreleased<Counted>(); }
};
int Counted::alive = 0;

// The flag lives outside the object so it can be read after deletion; it must be set before the
// last release, since the destructor writes through it.
struct SelfReleasing : engine::Ref {
    bool* destroyed = nullptr;
    ~SelfReleasing() override { *destroyed = true; }
    void finish() { release(); }
};

TEST(Ref, AutoreleasedObjectDiesWhenTheFrameEndsUnlessRetained) {
    Counted* kept = Counted::create();
    Counted::create();
    kept->retain();
    EXPECT_EQ(Counted::alive, 2);
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(Counted::alive, 1);
    kept->release();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, ReleaseInsideOwnMemberDeletesAtOnce) {
    bool destroyed = false;
    auto* object = new SelfReleasing();
    object->destroyed = &destroyed;
    object->finish();
    EXPECT_TRUE(destroyed);
}

TEST(Ref, RetainingVectorAndWeakHandle) {
    engine::WeakRef<Counted> weak;
    {
        engine::RefVector<Counted*> list;
        Counted* a = Counted::create();
        weak = a;
        list.pushBack(a);
        engine::RefVector<Counted*> copy = list;
        engine::AutoreleasePool::getInstance()->clear();
        // The pool's reference is gone, leaving one each for the list and its copy.
        EXPECT_EQ(a->getReferenceCount(), 2u);
        EXPECT_EQ(weak.get(), a);
        EXPECT_TRUE(list.eraseObject(a));
        EXPECT_FALSE(list.eraseObject(a));
        EXPECT_EQ(a->getReferenceCount(), 1u);
    }
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(weak.get(), nullptr);
}

TEST(Ref, RefPtrSelfAssignmentKeepsObject) {
    engine::RefPtr<Counted> held = Counted::create();
    engine::AutoreleasePool::getInstance()->clear();
    // If the old object were released before the new one is retained, the count would reach zero
    // and the object would die here.
    held = held.get();
    EXPECT_EQ(Counted::alive, 1);
    held.reset();
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
