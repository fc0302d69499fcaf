/*
 * Checks the device identifier kept in the data folder and the filter on addresses handed to the
 * browser. The identifier is looked up afresh after a Relaunch, so the first test changes what is
 * on disk, relaunches, and compares.
 */
#include "engine/io/device.h"

#include <filesystem>

#include <gmock/gmock.h>

#include "engine/io/files.h"
#include "engine/io/settings.h"
#include "support/engine_rig.h"

namespace engine {
namespace {

using namespace testing;

class DeviceTest : public Test, protected EngineRig {};

TEST_F(DeviceTest, TheIdentifierOutlivesTheSettingsAndADamagedOneIsReplaced) {
    const std::string first = Device::Get().Id();
    // The identifier must not live among the settings, which this wipes.
    Settings::Get().Clear();
    Relaunch();
    EXPECT_EQ(Device::Get().Id(), first);

    WritePrivateFile(DataFolder() + "/device-id", "\xff");
    Relaunch();
    const std::string second = Device::Get().Id();
    EXPECT_THAT(second, AllOf(Ne(first), MatchesRegex("[0-9a-f]{32}")));

    // Far too large to be one, and not read.
    std::filesystem::resize_file(DataFolder() + "/device-id", std::uintmax_t{64} << 30);
    Relaunch();
    EXPECT_THAT(Device::Get().Id(), AllOf(Ne(second), MatchesRegex("[0-9a-f]{32}")));
}

TEST_F(DeviceTest, OnlyWebAddressesReachTheBrowser) {
    for (const char* url : {"http://a.test/x?y=1&z=$(id)", "HTTPS://a.test", "file:///etc/passwd", "--help",
                            "", "http://", "javascript:http://a", "http://a.test/\nx"}) {
        Device::Get().OpenUrl(url);
    }
    // Two of the eight pass, unaltered and with the scheme in either case; the rest account for
    // the six errors.
    EXPECT_THAT(OpenedUrls(), ElementsAre("http://a.test/x?y=1&z=$(id)", "HTTPS://a.test"));
    EXPECT_THAT(Errors(), SizeIs(6));
}

}  // namespace
}  // namespace engine
