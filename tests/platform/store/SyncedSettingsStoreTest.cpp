// The browser build's store mirror is copied after each write and only then.
#include "platform/store/MemorySettingsStore.h"
#include "platform/store/SyncedSettingsStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(SyncedSettingsStore, SyncsAfterEachWriteWithTheWriteAlreadyDone) {
    auto memory = std::make_unique<MemorySettingsStore>();
    MemorySettingsStore* inner = memory.get();
    // What the mirror would copy at each sync: the inner store's state at that moment.
    std::vector<std::string> seen;
    SyncedSettingsStore store(std::move(memory), [&] {
        seen.push_back(inner->hasKey("pricemoney") ? std::to_string(inner->getInt("pricemoney")) : "absent");
    });

    EXPECT_EQ(store.getInt("pricemoney"), 0);
    EXPECT_FALSE(store.hasKey("pricemoney"));
    EXPECT_TRUE(seen.empty()) << "reads must not sync";

    store.setInt("pricemoney", 500);
    store.setInt("pricemoney", 740);
    store.deleteKey("pricemoney");
    EXPECT_EQ(seen, (std::vector<std::string>{"500", "740", "absent"}));
}

} // namespace
} // namespace engine
