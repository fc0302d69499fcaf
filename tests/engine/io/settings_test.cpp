/*
 * Checks that settings survive a relaunch, change as a whole, and cope with files that cannot be
 * read or written. Set and ChangeTogether save to settings.json in the data folder; after Relaunch
 * the values come from disk again. Many tests therefore damage or replace the file, relaunch, and
 * look at the store, the folder and the logged errors.
 */
#include "engine/io/settings.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include <gmock/gmock.h>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "support/engine_rig.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace testing;

class SettingsTest : public Test, protected EngineRig {
protected:
    static Settings& Store() { return Settings::Get(); }

    const std::string file = DataFolder() + "/settings.json";
};

TEST_F(SettingsTest, ValuesOutliveTheRunInAFileOnlyItsOwnerReads) {
    Store().Set("Name", "小\"明\n");
    Store().Set("Role", -3);
    // This is not valid UTF-8, yet it must not keep the other values from being saved.
    Store().Set("Broken", "\xff");
    Relaunch();

    EXPECT_EQ(Store().GetString("Name"), "小\"明\n");
    EXPECT_EQ(Store().GetInt("Role"), -3);
    EXPECT_EQ(Store().GetInt("Name", 7), 7);
    EXPECT_EQ(Store().GetString("Role"), "");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    Store().Clear();
    Relaunch();
    EXPECT_FALSE(Store().Has("Name"));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(SettingsTest, AReaderNeverSeesHalfOfAChange) {
    const auto change = [](int round) {
        Store().ChangeTogether([&] {
            Store().Clear();
            Store().Set("a", round);
            Store().Set("b", round);
        });
    };
    // The file must hold both values before the reader starts, or its first look could fail.
    change(0);

    std::atomic<bool> finished = false;
    std::thread reader([&] {
        while (!finished) {
            const auto seen = JsonObject::Parse(ReadFile(file).value_or(""));
            // A failed ASSERT only leaves this lambda; the writer runs on and the join still
            // returns.
            ASSERT_TRUE(seen && !seen->Text("a").empty() && seen->Text("a") == seen->Text("b"));
        }
    });
    for (int round = 1; round <= 30; ++round) change(round);
    finished = true;
    reader.join();
}

TEST_F(SettingsTest, AChangeThatThrowsIsUndone) {
    Store().Set("Token", "old");
    const auto failing = [] {
        Store().Clear();
        throw std::runtime_error("half way");
    };
    EXPECT_THROW(Store().ChangeTogether(failing), std::runtime_error);

    // Saving another value shows that the undo reached memory too: with the Clear still in force,
    // this write would lose the token.
    Store().Set("Role", 1);
    Relaunch();
    EXPECT_EQ(Store().GetString("Token"), "old");
    EXPECT_EQ(Store().GetInt("Role"), 1);
}

TEST_F(SettingsTest, EachUnusableFileIsKeptAsideAndNeverQuoted) {
    // In turn: text that breaks off, an array instead of an object, and a number too large for 32
    // bits, as 4294967297 is 2^32 + 1 and would wrap to 1.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"Token": "s3cret)", ".broken"},
        {R"(["s3cret"])", ".broken2"},
        {R"({"Token": "s3cret", "Role": 4294967297})", ".broken3"},
    };
    for (const auto& [content, suffix] : cases) {
        WritePrivateFile(file, content);
        Relaunch();
        // Writes a new settings.json, so the old content can only survive in the file set aside.
        Store().Set("Name", "Ann");
        EXPECT_EQ(ReadFile(file + suffix), content);
    }
    EXPECT_THAT(Errors(), AllOf(SizeIs(3), Each(Not(HasSubstr("s3cret")))));

    Relaunch();
    EXPECT_EQ(Store().GetString("Token"), "s3cret") << "what could be read is still in use";
    EXPECT_FALSE(Store().Has("Role"));
}

TEST_F(SettingsTest, AFileFarTooLargeIsKeptAsideUnread) {
    constexpr std::uintmax_t kHuge = std::uintmax_t{64} << 30;
    WritePrivateFile(file, R"({"Token": "s3cret"})");
    // Extends the file to 64 GiB, on most file systems without using that much disk.
    fs::resize_file(file, kHuge);
    Relaunch();

    EXPECT_FALSE(Store().Has("Token"));
    EXPECT_EQ(fs::file_size(file + ".broken"), kHuge);
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("it is kept as")));
    Store().Set("Name", "Ann");
    Relaunch();
    EXPECT_EQ(Store().GetString("Name"), "Ann");
}

TEST_F(SettingsTest, DraftsOfAnInterruptedWriteGoAtTheStart) {
    const std::vector<std::string> drafts{"settings.json.draft-Ab3xY9", "device-id.draft-000000"};
    // The last is another window's, which is writing it now.
    const std::vector<std::string> kept{"settings.json.broken", "settings.json.draft-Ab3xY",
                                        "notes.draft-Ab3xY9", "settings.json.draft-Now123"};
    const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& name : drafts) {
        WritePrivateFile(DataFolder() + "/" + name, "{}");
        // The age marks these as abandoned; the files kept below are as fresh as one being
        // written.
        fs::last_write_time(DataFolder() + "/" + name, anHourAgo);
    }
    for (const auto& name : kept) WritePrivateFile(DataFolder() + "/" + name, "{}");
    Relaunch();

    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(DataFolder())) left.push_back(entry.path().filename());
    EXPECT_THAT(left, UnorderedElementsAreArray(kept));
    EXPECT_TRUE(Store().Saved());
}

TEST_F(SettingsTest, AFailedWriteIsLoggedAndMadeUpForByTheNext) {
    // A folder in the file's place makes the write fail.
    fs::create_directory(file);
    Store().Set("Role", 2);
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("cannot save")));
    EXPECT_EQ(Store().GetInt("Role"), 2);
    EXPECT_FALSE(Store().Saved());

    fs::remove(file);
    EXPECT_TRUE(fs::is_empty(DataFolder())) << "no draft is left behind";
    // The value equals the one in memory; skipping the write for that reason would leave it
    // unsaved.
    Store().Set("Role", 2);
    EXPECT_TRUE(Store().Saved());
    Relaunch();
    EXPECT_EQ(Store().GetInt("Role"), 2);
}

}  // namespace
}  // namespace engine
