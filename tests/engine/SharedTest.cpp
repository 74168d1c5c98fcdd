// Static instances that outlive their scene: an empty one reports instead of crashing; a flag
// written by another thread copies its value.
#include <gtest/gtest.h>

#include <thread>

#include "engine/AtomicFlag.h"
#include "engine/Shared.h"

TEST(Shared, AnEmptyOneThrowsNullReferenceAndAFullOneIsASharedPointer) {
    eng::Shared<std::string> empty;
    EXPECT_THROW(empty->size(), eng::NullReference);
    EXPECT_THROW(*empty, eng::NullReference);
    eng::Shared<std::string> full = std::make_shared<std::string>("kept");
    std::shared_ptr<std::string> plain = full;
    EXPECT_EQ(full->size(), 4u);
    EXPECT_EQ(plain.use_count(), 2);
    full = nullptr;
    EXPECT_FALSE(full);
    EXPECT_EQ(*plain, "kept");
}

TEST(AtomicFlag, CopiesTakeTheValueWrittenOnAnotherThread) {
    eng::AtomicFlag flag;
    std::thread([&] { flag = true; }).join();
    eng::AtomicFlag copy = flag;
    EXPECT_TRUE(copy);
    copy = false;
    EXPECT_TRUE(flag);
    EXPECT_FALSE(copy);
}
