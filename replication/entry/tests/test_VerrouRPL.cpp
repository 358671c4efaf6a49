// The module lock: recursive for the thread that holds it, exclusive for
// the others.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "replication/entry/ComposanteRPL.h"

namespace {

TEST(VerrouRPL, NestedHoldsInOneThreadAndExcludesOthers) {
    std::atomic<bool> bAutreEntre{false};
    std::thread autre;
    {
        CVerrouRPL v1;
        {
            CVerrouRPL v2;  // the functions nest: the same thread takes it again
            autre = std::thread([&] {
                CVerrouRPL v;
                bAutreEntre = true;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_FALSE(bAutreEntre.load()) << "another thread entered while the lock was held twice";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(bAutreEntre.load()) << "entered while the lock was still held once";
    }
    autre.join();
    EXPECT_TRUE(bAutreEntre.load());
}

}  // namespace
