/*
 * Checks which software GL driver file is picked for loading ahead of time, and that the loader
 * copes with join and start in unusual orders. Each fixture test builds a small folder tree,
 * points a Setting at it and looks at the path driverToLoad returns. An empty path means there is
 * nothing to load.
 */
#include "app/GlDriverPreload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace app {
namespace {

namespace fs = std::filesystem;

// A fake system: a GLX folder with its dri/ driver, a second driver folder, a /dev/dri.
class GlDriverPreloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs going on at the same time out of each other's
        // folders; a leftover of the same name is removed before building.
        root = fs::temp_directory_path() / ("ghostline-preload-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "lib" / "dri");
        fs::create_directories(root / "mine");
        fs::create_directories(root / "dev");
        // One-byte files are enough as drivers here, since the fixture's tests compare paths and
        // load nothing.
        std::ofstream(root / "lib" / "dri" / "swrast_dri.so") << "x";
        std::ofstream(root / "mine" / "swrast_dri.so") << "x";
        setting.glxDir = (root / "lib").string();
        setting.devDri = (root / "dev").string();
    }
    void TearDown() override { fs::remove_all(root); }
    std::string path(const char* rel) const { return (root / rel).string(); }

    fs::path root;
    GlDriverPreload::Setting setting;
};

TEST_F(GlDriverPreloadTest, FindsTheSoftwareDriverWhereMesaLooks) {
    EXPECT_EQ(GlDriverPreload::driverToLoad(setting), path("lib/dri/swrast_dri.so"));
    // LIBGL_DRIVERS_PATH comes first, its folders in order, empty and driverless ones skipped.
    const std::string dirs = "::" + path("nothing") + ":" + path("mine") + ":" + path("lib/dri");
    setting.driversPath = dirs.c_str();
    EXPECT_EQ(GlDriverPreload::driverToLoad(setting), path("mine/swrast_dri.so"));
    // A path without a driver in it falls back to the GLX library's own folder.
    const std::string none = path("nothing");
    setting.driversPath = none.c_str();
    EXPECT_EQ(GlDriverPreload::driverToLoad(setting), path("lib/dri/swrast_dri.so"));
}

TEST_F(GlDriverPreloadTest, LoadsNothingWhereAnotherDriverWillServe) {
    // The first two rows must load. Each later row changes one condition of the first, so a
    // failure points at that condition.
    struct Case {
        const char* what;
        const char* videoDriver;
        const char* glxVendor;
        bool renderNode;
        bool driverOnDisk;
        bool loads;
    } cases[] = {
        {"software rendering, Mesa", nullptr, nullptr, false, true, true},
        {"Mesa named as the vendor", "x11", "mesa", false, true, true},
        {"a GPU: its own driver", nullptr, nullptr, true, true, false},
        {"another GLX vendor", nullptr, "nvidia", false, true, false},
        {"SDL's video without OpenGL", "dummy", nullptr, false, true, false},
        {"no swrast driver installed", nullptr, nullptr, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlDriverPreload::Setting s = setting;
        s.videoDriver = c.videoDriver;
        s.glxVendor = c.glxVendor;
        // The cases share one tree. A renderD128 left by the GPU row would make the rows after it
        // return an empty path for the wrong reason.
        fs::remove(root / "dev" / "renderD128");
        if (c.renderNode) std::ofstream(root / "dev" / "renderD128") << "";
        if (!c.driverOnDisk) s.glxDir = path("nothing");
        EXPECT_EQ(GlDriverPreload::driverToLoad(s).empty(), !c.loads);
    }
}

// The first join has no load to wait for and the last has one already waited for; both must
// return.
TEST(GlDriverPreload, JoinWithoutStartAndStartTwiceAreHarmless) {
    GlDriverPreload preload;
    preload.join();
    preload.start();
    EXPECT_FALSE(preload.start());  // one load at most, never a second thread
    preload.join();
    preload.join();
}

}  // namespace
}  // namespace app
