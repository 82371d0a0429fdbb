/*
 * Checks how resources are looked up below a root folder: by a path without extension, by exact
 * name, and by listing a folder. The root is shared by the whole process, so the fixture points it
 * at a temporary folder and puts the old one back afterwards. Look-ups that fail return a result
 * carrying a message instead of throwing. Paths that would leave the root are refused before a
 * file is read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/LogSink.h"
#include "engine/base/ResourceStore.h"
#include "support/LogCapture.h"
#include "tests/definitions/DefinitionsTestSupport.h"

namespace Engine {
namespace {

class ResourceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old root has to be read before SetRoot replaces it, or TearDown would have nothing
        // to restore.
        _previousRoot = ResourceStore::Root();
        // Several names share a stem on purpose, with different contents, so the text read back
        // shows which file won.
        Folder.Write("Definitions/Dogs.json", "json");
        Folder.Write("Definitions/Dogs.txt", "txt");
        Folder.Write("Texts/Only.bytes", "bytes");
        Folder.Write("Texts/Plain", "plain");
        Folder.Write("Sprites/dog_01.png", "png");
        Folder.Write("Sprites/dog_01.svg", "svg");
        Folder.Write("Sprites/dog_02.svg", "svg2");
        ResourceStore::SetRoot(Folder.Path());
    }
    void TearDown() override { ResourceStore::SetRoot(_previousRoot); }

    TavlinTest::TemporaryFolder Folder;

private:
    std::filesystem::path _previousRoot;
};

// The text read, or the failure's message after "failed: ".
std::string TextOrError(std::string_view path) {
    // Folding both outcomes into one string lets a test compare a success or an exact error
    // message in the same way.
    const Result<std::string> text = ResourceStore::LoadText(path);
    return text ? *text : "failed: " + text.Error();
}

TEST_F(ResourceStoreTest, TextIsFoundByPathWithoutExtensionInFixedOrder) {
    // Both Dogs.json and Dogs.txt match, and the .json file is preferred.
    EXPECT_EQ(TextOrError("Definitions/Dogs"), "json");
    EXPECT_EQ(TextOrError("Texts/Only"), "bytes");
    EXPECT_EQ(TextOrError("Texts/Plain"), "plain");
    const std::string missing = "failed: no resource \"Definitions/Cats\" below " + Folder.Path().string();
    EXPECT_EQ(TextOrError("Definitions/Cats"), missing);
    // A match at position 0 means that the message starts with this text; the rest of it is not
    // compared.
    EXPECT_EQ(TextOrError("Definitions").rfind("failed: no resource", 0), 0u) << "a folder is no resource";
}

TEST_F(ResourceStoreTest, BinaryByExactNameOrFirstMatchingStem) {
    const auto bytes = [](const char* text) {
        // Taking strlen bytes leaves out the terminating NUL, which the files do not contain
        // either.
        return std::vector<std::uint8_t>(text, text + std::strlen(text));
    };
    EXPECT_EQ(ResourceStore::ReadBinary("Sprites/dog_01.svg").ValueOr({}), bytes("svg"));
    // Without an extension dog_01 fits a .png and an .svg, and the .png wins; dog_02 has just the
    // .svg, so that one is read.
    EXPECT_EQ(ResourceStore::ReadBinary("Sprites/dog_01").ValueOr({}), bytes("png"));
    EXPECT_EQ(ResourceStore::ReadBinary("Sprites/dog_02").ValueOr({}), bytes("svg2"));
    EXPECT_EQ(ResourceStore::ReadBinaryHead("Sprites/dog_02", 2).ValueOr({}), bytes("sv"));
    const auto missing = ResourceStore::ReadBinary("Sprites/dog_03");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.Error().find("Sprites/dog_03"), std::string::npos) << missing.Error();
    EXPECT_THROW((void)missing.Value(), std::logic_error) << "a failure has no value to read";
    EXPECT_TRUE(ResourceStore::Exists("Sprites/dog_02"));
    // The stem must match whole: "dog" begins several file names here but is none of them.
    EXPECT_FALSE(ResourceStore::Exists("Sprites/dog"));
    EXPECT_EQ(ResourceStore::List("Sprites"),
              (std::vector<std::string>{"dog_01.png", "dog_01.svg", "dog_02.svg"}));
    EXPECT_TRUE(ResourceStore::List("Nothing").empty());
}

// A folder's listing is kept once the folder has stood still a while; a file added or removed after
// that (which rewrites the folder) is seen at the next look-up.
TEST_F(ResourceStoreTest, AFolderListedOnceStillSeesFilesAddedAndRemovedLater) {
    const std::filesystem::path sprites = Folder.Path() / "Sprites";
    // The folder was written a moment ago in SetUp. Dating it back an hour makes it count as
    // settled, so the next look-ups may keep its listing.
    std::filesystem::last_write_time(sprites,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_FALSE(ResourceStore::Exists("Sprites/dog_03"));
    EXPECT_TRUE(ResourceStore::Exists("Sprites/dog_02"));

    // Adding and removing both give the folder a new modification time, by which the kept listing
    // is known to be out of date.
    Folder.Write("Sprites/dog_03.png", "png3");
    std::filesystem::remove(sprites / "dog_02.svg");
    EXPECT_EQ(ResourceStore::ReadBinary("Sprites/dog_03").ValueOr({}),
              (std::vector<std::uint8_t>{'p', 'n', 'g', '3'}));
    EXPECT_FALSE(ResourceStore::Exists("Sprites/dog_02"));
}

TEST_F(ResourceStoreTest, PathsLeavingTheRootAreRefusedWithAnError) {
    // The file really exists outside the root, so a failed read below shows a refusal and not just
    // a missing file.
    Folder.Write("../outside-secret.txt", "secret");
    std::vector<std::string> errors;
    {
        const TavlinTest::LogCapture capture;
        // The paths climb out directly, from inside a folder, by an absolute path and with
        // backslashes; the empty path is refused as well.
        for (const char* path : {"../outside-secret", "Definitions/../../outside-secret", "/etc/passwd", "..",
                                 "Sprites\\..\\..\\outside-secret", ""}) {
            const auto text = ResourceStore::LoadText(path);
            EXPECT_FALSE(text) << path;
            EXPECT_NE(text.Error().find("refused resource path"), std::string::npos) << text.Error();
            EXPECT_FALSE(ResourceStore::ReadBinary(path)) << path;
            EXPECT_FALSE(ResourceStore::IsSafePath(path)) << path;
        }
        EXPECT_TRUE(ResourceStore::List("..").empty());
        errors = capture.OfKind(LogKind::Error);
    }
    // The file lies outside the temporary folder and is removed by hand, before the ASSERT below,
    // which would leave the test early on failure.
    std::filesystem::remove(Folder.Path() / "../outside-secret.txt");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("refused resource path"), std::string::npos);
    EXPECT_TRUE(ResourceStore::IsSafePath("Definitions/Dogs"));
    // Two dots inside a name are ordinary characters; it is ".." as a whole path component that
    // climbs.
    EXPECT_TRUE(ResourceStore::IsSafePath("a..b/c"));
}

// This test uses no fixture, so it sees the root the program starts with. It also relies on the
// fixture restoring that root when other tests ran before it.
TEST(ResourceStoreDefault, RootIsTheAssetsFolder) {
    EXPECT_EQ(ResourceStore::Root(), std::filesystem::path(TAVLIN_ASSETS_DIR));
}

}  // namespace
}  // namespace Engine
