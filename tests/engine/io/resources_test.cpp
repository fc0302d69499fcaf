/*
 * Checks how a resource path and a kind become one file under a root folder. The fixture writes a
 * small tree with a decoy beside that root, and the tests read, list, replace and hide entries.
 * `resources` is built before the files are written, so it has to find them when it is asked.
 */
#include "engine/io/resources.h"

#include <gmock/gmock.h>

#include "engine/io/files.h"
#include "support/temporary_folder.h"

namespace engine {
namespace {

using namespace std::string_literals;

class ResourcesTest : public testing::Test {
protected:
    ResourcesTest() {
        // The s suffix keeps the bytes after the NUL, which a plain literal would lose.
        WritePrivateFile(root.Path() + "/share/Config/Rooms.bytes", "a\0b"s);
        WritePrivateFile(root.Path() + "/share/Config/Empty.bytes", "");
        // With the extension added, the path "Config/" would name exactly this file.
        WritePrivateFile(root.Path() + "/share/Config/.bytes", "nameless");
        WritePrivateFile(root.Path() + "/share/Config/Folder.bytes/inner", "");
        WritePrivateFile(root.Path() + "/share/Config/Rooms.ini", "text");
        WritePrivateFile(root.Path() + "/secret.bytes", "secret");
    }

    TemporaryFolder root;
    Resources resources{root.Path() + "/share"};
};

TEST_F(ResourcesTest, TheKindChoosesTheFile) {
    EXPECT_EQ(resources.Read(ResourceKind::Table, "Config/Rooms"), "a\0b"s);
    EXPECT_EQ(resources.Read(ResourceKind::Table, "Config/Empty"), "");
    EXPECT_EQ(resources.Read(ResourceKind::Text, "Config/Rooms"), "text");
    EXPECT_EQ(resources.Read(ResourceKind::Sound, "Config/Rooms"), std::nullopt);
    EXPECT_THAT(resources.List(ResourceKind::Text), testing::ElementsAre("Config/Rooms"));
}

TEST_F(ResourcesTest, APathThatNamesNoFileInsideIsMissing) {
    // The last path ends in a NUL: cut off there by the system, it would open Rooms.ini as a
    // table.
    for (const std::string& path : {""s, "Config/"s, "Config/Folder"s, "config/rooms"s, "../secret"s,
                                    "Config/../../secret"s, root.Path() + "/secret", "Config/Rooms.ini\0"s}) {
        EXPECT_FALSE(resources.Exists(ResourceKind::Table, path)) << path;
        EXPECT_EQ(resources.Read(ResourceKind::Table, path), std::nullopt) << path;
    }
}

TEST_F(ResourcesTest, OneResourceCanBeReplacedOrHidden) {
    resources.Replace(ResourceKind::Map, "Maps/New", "..#");
    resources.Hide(ResourceKind::Table, "Config/Rooms");

    EXPECT_EQ(resources.Read(ResourceKind::Map, "Maps/New"), "..#");
    EXPECT_FALSE(resources.Exists(ResourceKind::Table, "Config/Rooms"));
    EXPECT_TRUE(resources.Exists(ResourceKind::Text, "Config/Rooms"));
}

}  // namespace
}  // namespace engine
