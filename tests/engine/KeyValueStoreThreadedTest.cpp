/*
 * Has four threads set, read and delete their own keys in one store while they compete for a
 * shared key, then restarts and checks the stored result. Threads only count mismatches; the
 * checks run on the main thread after the joins.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "tests/support/TestEnvironment.h"

TEST(KeyValueStoreThreaded, FourThreadsSetAndReadTheirOwnKeysWhileSharingOne) {
    constexpr int kThreads = 4;
    constexpr int kKeys = 150;
    std::vector<std::thread> threads;
    // One slot per thread, so the counts need no lock.
    std::vector<int> mismatches(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &mismatches] {
            auto* store = engine::KeyValueStore::getInstance();
            for (int i = 0; i < kKeys; ++i) {
                const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
                // With 150 keys per thread the values can't coincide: thread 2, key 7 stores 2007.
                store->setIntegerForKey(key, t * 1000 + i);
                store->setStringForKey("shared", key);
                mismatches[t] += store->getIntegerForKey(key, -1) != t * 1000 + i;
                // Another thread may have written last, so only a non-empty value can be expected.
                mismatches[t] += store->getStringForKey("shared").empty();
                if (i % 3 == 0) store->deleteValueForKey(key);
            }
        });
    }
    for (auto& thread : threads) thread.join();

    testsupport::restartProcess();
    auto* store = engine::KeyValueStore::getInstance();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(mismatches[t], 0) << t;
        for (int i = 0; i < kKeys; ++i) {
            const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
            EXPECT_EQ(store->getIntegerForKey(key, -1), i % 3 == 0 ? -1 : t * 1000 + i) << key;
        }
    }
    // The last writer is unknown, but each key it could have stored begins with "t".
    EXPECT_EQ(store->getStringForKey("shared").substr(0, 1), "t");
}
