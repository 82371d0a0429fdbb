/*
 * Checks how texts become C++ constants and how a header of them is written, plus the address
 * helper of DownloadUtils. ConstantName makes the identifier, AddToCollection wraps it in one
 * declaration, and CreateFile puts the declarations into a struct below the given root.
 */
#include <gtest/gtest.h>

#include "DefinitionsTestSupport.h"
#include "definitions/ConstCollectionGenerator.h"
#include "definitions/DownloadUtils.h"

namespace Tavlin {
namespace {

TEST(ConstCollectionGenerator, ConstantNames) {
    // A capital after the first character gets an underscore before it, and a character that
    // cannot stand in an identifier becomes one. In "Mission Names" the space and the N each give
    // one, hence two. A leading digit gets an underscore in front.
    const std::pair<const char*, const char*> cases[] = {
        {"TutorialStepIntro", "TUTORIAL_STEP_INTRO"},
        {"ABC", "A_B_C"},
        {"abc", "ABC"},
        {"Mission Names", "MISSION__NAMES"},
        {"x\";int y;//", "X__INT_Y___"},
        {"9Lives", "_9_LIVES"},
    };
    for (const auto& [text, constant] : cases)
        EXPECT_EQ(ConstCollectionGenerator::ConstantName(text), constant) << text;
    EXPECT_EQ(ConstCollectionGenerator::AddToCollection("TutorialStepIntro"),
              "    static constexpr std::string_view TUTORIAL_STEP_INTRO = \"TutorialStepIntro\";\n");
    // The quote and the backslash become underscores in the name but are escaped in the value,
    // which keeps the original text.
    EXPECT_EQ(ConstCollectionGenerator::AddToCollection("a\"b\\"),
              "    static constexpr std::string_view A_B_ = \"a\\\"b\\\\\";\n");
}

TEST(ConstCollectionGenerator, WritesOneHeaderBelowTheOutputRoot) {
    TavlinTest::TemporaryFolder folder;
    const auto file = ConstCollectionGenerator::CreateFile(
        "TutorialSteps", {"TutorialStepIntro", "TutorialStepMissonPopup1"}, folder.Path());
    EXPECT_EQ(file, folder.Path() / "Generated" / "TutorialStepsCollection.h");
    const std::string text = TavlinTest::ReadFile(file);
    EXPECT_NE(text.find("struct TutorialStepsCollection {\n"), std::string::npos);
    // The spelling of the text passes into the constant unchanged.
    EXPECT_NE(text.find("TUTORIAL_STEP_MISSON_POPUP1 = \"TutorialStepMissonPopup1\";"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 3), "};\n");
    // The name becomes part of a path, so one that climbs out of the folder is refused.
    EXPECT_THROW(ConstCollectionGenerator::CreateFile("../Escape", {}, folder.Path()), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Escape"));
}

TEST(DownloadUtils, AddressCarriesTheTickCount) {
    EXPECT_EQ(DownloadUtils::AddressAt("https://example.org/file", 638000000000000000LL),
              "https://example.org/file?=638000000000000000");
    // 100-nanosecond ticks since the year 1: the present lies after 2020-01-01.
    EXPECT_GT(DownloadUtils::LocalTicksNow(), 637134336000000000LL);
}

}  // namespace
}  // namespace Tavlin
