// What play makes again and again (routines, log lines, walks of a subtree) reuses what the
// last one left, and still behaves as a fresh one would.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <thread>
#include <vector>

#include "engine/BlockCache.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

using namespace eng;

namespace {

Routine small() { co_return; }

// Its argument is copied into its frame, which is of another size.
Routine large([[maybe_unused]] std::array<int, 150> room) { co_return; }

void* frameOf(Routine r) {
    Routine::Handle h = r.release();
    void* at = h.address();
    h.destroy();
    return at;
}

// Destroys `victim` from its own destruction, and notes every hook it gets.
class Chain : public Behaviour<Chain> {
public:
    std::vector<std::string>* out = nullptr;
    Ref<SceneObject> victim;
    Ref<SceneObject> spawn;  // a template copied from the creation hook
    void onCreate() override {
        out->push_back("create " + object().name());
        if (spawn) scene().instantiate(*spawn, objectRef());
    }
    void onDestroy() override {
        out->push_back("destroy " + object().name());
        if (victim) scene().destroy(*victim);
    }
};

}  // namespace

TEST(Reuse, AFinishedRoutinesFrameIsHandedToTheNextOfItsSize) {
    void* first = frameOf(small());
    // Blocks of every small size taken in between, which the heap would hand out from
    // what it got back: the routine's frame is not among them.
    std::vector<std::unique_ptr<char[]>> others;
    for (std::size_t size = 8; size <= 1024; size += 8) others.push_back(std::make_unique<char[]>(size));
    EXPECT_EQ(frameOf(small()), first);
    void* big = frameOf(large({}));
    EXPECT_NE(big, first);
    EXPECT_EQ(frameOf(large({})), big);
    EXPECT_EQ(frameOf(small()), first);
}

TEST(Reuse, ALineInPiecesReadsAsTheJoinedText) {
    Log log;
    std::vector<std::string> heard;
    log.info({"not", " kept"});  // nobody reads it
    log.capture();
    log.setListener([&](const Log::Line& l) { heard.push_back(l.text); });
    log.info({"name", "cube", "and tag", "Towerbuild"});
    log.info({"a longer line than the last, so the joined text grows", "!"});
    log.info({"short"});
    EXPECT_EQ(log.infos(),
              (std::vector<std::string>{"namecubeand tagTowerbuild",
                                        "a longer line than the last, so the joined text grows!", "short"}));
    EXPECT_EQ(heard, log.infos());
}

TEST(Reuse, HooksThatActivateAndDestroyMoreDuringAWalkAreAllRun) {
    std::vector<std::string> seen;  // outlives the engine, whose teardown destroys the rest
    Engine engine;
    engine.scenes().add("s", [&](Scene& s) {
        auto leaf = s.create("leaf");
        leaf->addComponent<Chain>().out = &seen;
        auto holder = s.create("holder");
        holder->setActive(false);
        auto& h = holder->addComponent<Chain>();
        h.out = &seen;
        h.spawn = leaf;
        s.create("child", holder);
        auto other = s.create("other");
        other->addComponent<Chain>().out = &seen;
        s.create("otherChild", other)->addComponent<Chain>().out = &seen;
        auto first = s.create("first");
        auto& f = first->addComponent<Chain>();
        f.out = &seen;
        f.victim = other;
        s.create("firstChild", first)->addComponent<Chain>().out = &seen;
    });
    engine.start();
    engine.frame(1 / 60.0f);
    Scene& s = engine.scene();
    seen.clear();
    Ref<SceneObject> holder;  // inactive: not found by name
    for (auto& o : s.objects(true))
        if (o->name() == "holder") holder = o;
    holder->setActive(true);  // its creation hook copies `leaf` under it, which is created too
    EXPECT_EQ(seen, (std::vector<std::string>{"create holder", "create leaf"}));
    ASSERT_EQ(holder->childCount(), 2);
    EXPECT_EQ(holder->children()[1]->name(), "leaf");

    seen.clear();
    Ref<SceneObject> other = s.find("other"), otherChild = s.find("otherChild");
    s.destroy(*s.find("first"));  // its destruction destroys `other` in the middle of the walk
    EXPECT_EQ(seen,
              (std::vector<std::string>{"destroy first", "destroy other", "destroy otherChild", "destroy firstChild"}));
    EXPECT_FALSE(other);
    EXPECT_FALSE(otherChild);
    EXPECT_FALSE(s.find("firstChild"));
    EXPECT_TRUE(s.find("holder"));
}

TEST(Reuse, ACopyOfATemplateTakesTheMemoryOfTheLastCopyGoneWhileOldHandlesStayEmpty) {
    Engine engine;
    engine.scenes().add("s", [](Scene& s) {
        auto popup = s.create("popup");
        popup->setActive(false);
        popup->addComponent<Chain>();
        s.create("label", popup);
    });
    engine.start();
    engine.frame(1 / 60.0f);
    Scene& s = engine.scene();
    const SceneObject& popup = *s.objects(true).front();
    // What a copy is made of: its object, its component and the child (their flags are kept
    // by the handles below, so they are not among what is reused).
    auto parts = [](const Ref<SceneObject>& copy) {
        return std::array<const void*, 3>{copy.get(), copy->getComponent<Chain>().get(), copy->child(0).get()};
    };
    Ref<SceneObject> first = s.instantiate(popup);
    Ref<Chain> firstPart = first->getComponent<Chain>();
    const auto firstParts = parts(first);
    s.destroy(*first);
    engine.frame(1 / 60.0f);  // the copy is freed at the end of the frame
    // Blocks of every small size taken in between, which the heap would hand out from what it
    // got back: the copy's memory is not among them.
    std::vector<std::unique_ptr<char[]>> others;
    for (std::size_t size = 8; size <= 1024; size += 8) others.push_back(std::make_unique<char[]>(size));
    Ref<SceneObject> second = s.instantiate(popup);
    auto secondParts = parts(second);
    std::sort(secondParts.begin(), secondParts.end());
    auto expected = firstParts;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(secondParts, expected);
    EXPECT_FALSE(first);
    EXPECT_FALSE(firstPart);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->child(0)->name(), "label");
    EXPECT_EQ(s.objectCount(), 4u);  // the template and its child, the copy and its child
}

TEST(Reuse, WhatASceneIsBuiltOfLeavesTheKeptBlocksToPlay) {
    void* kept = BlockCache::take(200);
    BlockCache::give(kept, 200);
    void* built = nullptr;
    {
        BlockCache::HeapOnly building;
        built = BlockCache::take(200);
        EXPECT_NE(built, kept);
    }
    void* played = BlockCache::take(200);
    EXPECT_EQ(played, kept);
    BlockCache::give(built, 200);
    BlockCache::give(played, 200);
}

// The first level of a process: no freed scene has filled the cache yet, so the build's end
// does, with as many blocks of each size as it took (within each size's bound).
TEST(Reuse, ABuildLeavesBlocksOfItsSizesForItsFirstCopiesInPlay) {
    struct Case {
        std::size_t bytes, built, kept;
    };
    const std::vector<Case> cases{
        {200, 3, 3},      // a few objects: as many blocks
        {40, 1000, 341},  // many small ones: up to 16 KiB of 48-byte blocks
        {5000, 2, 0},     // over 4 KiB: never kept
    };
    for (const auto& c : cases) {
        std::thread([&] {
            std::vector<void*> built;
            {
                BlockCache::HeapOnly building;
                for (std::size_t i = 0; i < c.built; ++i) built.push_back(BlockCache::take(c.bytes));
                EXPECT_EQ(BlockCache::kept(c.bytes), 0u);
            }
            EXPECT_EQ(BlockCache::kept(c.bytes), c.kept) << c.bytes;
            void* played = BlockCache::take(c.bytes);
            EXPECT_EQ(std::find(built.begin(), built.end(), played), built.end());  // not one still in use
            EXPECT_EQ(BlockCache::kept(c.bytes), c.kept > 0 ? c.kept - 1 : 0);
            BlockCache::give(played, c.bytes);
            for (void* b : built) BlockCache::give(b, c.bytes);
        }).join();
    }
}
