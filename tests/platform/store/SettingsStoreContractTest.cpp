// Behaviour every SettingsStore must share, run against each implementation.
#include "TempDir.h"

#include "platform/store/MemorySettingsStore.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/store/SyncedSettingsStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

struct StoreKind {
    std::string name;
    // Builds a new store for one test. The folder is for kinds that keep files; the Memory kind
    // ignores it.
    std::function<std::unique_ptr<SettingsStore>(const std::filesystem::path& dir)> make;
};
void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

class SettingsStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        store = GetParam().make(dir.path());
    }
    // Declared before the store because members are destroyed in reverse order: the store goes
    // first, while its folder object still exists.
    storetest::TempDir dir;
    std::unique_ptr<SettingsStore> store;
};

TEST_P(SettingsStoreContract, AbsentKeyReadsZeroAndIsNotPresent) {
    EXPECT_EQ(store->getInt("unlocklevel"), 0);
    EXPECT_FALSE(store->hasKey("unlocklevel"));
    // Deleting a key that was never written must be harmless and must not create it.
    store->deleteKey("unlocklevel");
    EXPECT_FALSE(store->hasKey("unlocklevel"));
}

TEST_P(SettingsStoreContract, KeepsEveryInt32Value) {
    const std::vector<int32_t> values = {std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::min() + 1,
                                         -240,
                                         -1,
                                         0,
                                         1,
                                         std::numeric_limits<int32_t>::max() - 1,
                                         std::numeric_limits<int32_t>::max()};
    // All written before any is read, so one key clobbering another shows.
    for (size_t i = 0; i < values.size(); ++i)
        store->setInt("k" + std::to_string(i), values[i]);
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i]);
        EXPECT_EQ(store->getInt("k" + std::to_string(i)), values[i]);
        // For the value 0 this is the only check that tells a stored zero from an absent key,
        // since getInt gives 0 for both.
        EXPECT_TRUE(store->hasKey("k" + std::to_string(i)));
    }
}

TEST_P(SettingsStoreContract, OverwriteDeleteAndWriteAgain) {
    store->setInt("pricemoney", 500);
    store->setInt("pricemoney", 740);
    EXPECT_EQ(store->getInt("pricemoney"), 740);

    store->deleteKey("pricemoney");
    EXPECT_EQ(store->getInt("pricemoney"), 0);
    EXPECT_FALSE(store->hasKey("pricemoney"));

    // A deleted key must leave nothing behind that blocks or alters a later write under the same
    // name.
    store->setInt("pricemoney", 3);
    EXPECT_EQ(store->getInt("pricemoney"), 3);
}

TEST_P(SettingsStoreContract, KeysMatchExactly) {
    // The keys differ by case, a trailing space, a suffix or non-ASCII bytes. The explicit length
    // 7 keeps the NUL inside the sixth key; built from the literal alone it would end at "dam".
    const std::vector<std::string> keys = {"", "damage", "Damage", "damage ", "damage1",
                                           std::string("dam\0age", 7), "d\xc3\xa9g\xc3\xa2ts"};
    // Values start at 10 so none equals the 0 of an absent key: "" holds 10, "damage" 11, "Damage"
    // 12. Two keys folded into one would make the earlier one read the later one's value.
    for (size_t i = 0; i < keys.size(); ++i)
        store->setInt(keys[i], static_cast<int32_t>(i) + 10);
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store->getInt(keys[i]), static_cast<int32_t>(i) + 10);
    }
    // Would be present if a store cut the key with the embedded NUL at its first three characters.
    EXPECT_FALSE(store->hasKey("dam"));

    // A default view has no data pointer at all and still names the empty key.
    EXPECT_EQ(store->getInt(std::string_view{}), 10);
    store->deleteKey(std::string_view{});
    EXPECT_FALSE(store->hasKey(""));
    EXPECT_EQ(store->getInt("damage"), 11);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsStoreContract,
    ::testing::Values(
        StoreKind{"Memory",
                  [](const std::filesystem::path&) -> std::unique_ptr<SettingsStore> {
                      return std::make_unique<MemorySettingsStore>();
                  }},
        StoreKind{"Sqlite",
                  [](const std::filesystem::path& dir) -> std::unique_ptr<SettingsStore> {
                      // A healthy empty folder gives nothing to report, so a single line fails the
                      // test.
                      auto store = SqliteSettingsStore::open(dir, [](std::string_view line) {
                          ADD_FAILURE() << "unexpected report: " << line;
                      });
                      // EXPECT rather than ASSERT, because ASSERT returns without a value and this
                      // lambda must return a store.
                      EXPECT_TRUE(store->isPersistent());
                      return store;
                  }},
        StoreKind{"SyncedSqlite",
                  [](const std::filesystem::path& dir) -> std::unique_ptr<SettingsStore> {
                      return std::make_unique<SyncedSettingsStore>(SqliteSettingsStore::open(dir), [] {});
                  }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return info.param.name; });

} // namespace
} // namespace engine
