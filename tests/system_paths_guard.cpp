// The guard over the system's device entries (system_paths_guard.hpp): a
// GoogleTest global environment, so that it watches every test process,
// and a test of its check on entries made in a scratch directory.
#include "system_paths_guard.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "scratch_devices.hpp"
#include "scratch_files.hpp"

namespace {

namespace fs = std::filesystem;

class SystemPathsGuard : public ::testing::Environment {
public:
    void SetUp() override { before_ = ppi::testing::states_of(ppi::testing::guarded_system_paths()); }
    void TearDown() override {
        for (const std::string& change : ppi::testing::changes_since(before_)) {
            std::fprintf(stderr, "\n*** A TEST CHANGED A SYSTEM DEVICE ENTRY: %s ***\n"
                                 "*** Restore it now (as root: see mknod(1) and ln(1)). ***\n\n", change.c_str());
            ADD_FAILURE() << "a system device entry changed during the tests: " << change;
        }
    }

private:
    std::vector<ppi::testing::PathState> before_;
};

[[maybe_unused]] ::testing::Environment* const kGuard = ::testing::AddGlobalTestEnvironment(new SystemPathsGuard);

TEST(SystemPathsGuard, NoticesADeviceOrALinkThatIsNoLongerWhatItWas) {
    ppi::testing::ScratchDir scratch;
    const fs::path device = scratch.path() / "full";
    const fs::path link = scratch.path() / "stdout";
    if (auto reason = ppi::testing::make_memory_device(device, ppi::testing::kFullDeviceMinor)) GTEST_SKIP() << *reason;
    fs::create_symlink("/proc/self/fd/1", link);
    const std::vector<ppi::testing::PathState> before = ppi::testing::states_of({device.string(), link.string()});
    EXPECT_EQ(before[0].shape, "character device 1,7");
    EXPECT_EQ(before[1].shape, "link to '/proc/self/fd/1'");
    EXPECT_TRUE(ppi::testing::changes_since(before).empty());

    // What a writer that renames over its target would leave.
    fs::remove(device);
    ppi::testing::write_bytes(device, "results");
    fs::remove(link);
    ppi::testing::write_bytes(link, "results");
    EXPECT_EQ(ppi::testing::changes_since(before),
              (std::vector<std::string>{device.string() + ": character device 1,7 before, regular file now",
                                        link.string() + ": link to '/proc/self/fd/1' before, regular file now"}));
}

TEST(SystemPathsGuard, TheSystemEntriesAreWhatTheSuiteExpects) {
    // The guard sees what changes while the suite runs; an entry that is a
    // regular file was replaced before, by an earlier run.
    for (const ppi::testing::PathState& state : ppi::testing::states_of(ppi::testing::guarded_system_paths())) {
        EXPECT_NE(state.shape, "regular file") << state.path << " is a regular file: a former run replaced it";
    }
}

}  // namespace
