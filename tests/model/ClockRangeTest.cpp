// Clock values far outside the range of a date: refused where they enter (the model driver's start
// time and its advance), and a copy of the save named by such a clock does not stop the rotation.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/base/ClockRange.h"
#include "model/ModelTestSupport.h"
#include "model/SaveFileStore.h"
#include "model/driver/ModelDriver.h"
#include "support/FileText.h"

namespace Tavlin::Testing {
namespace {

TEST(ClockRange, HoldsTheDatesFrom1970ToTheEndOfYear9999Only) {
    EXPECT_TRUE(Engine::ClockRange::Holds(0));
    EXPECT_TRUE(Engine::ClockRange::Holds(1766480000.5));
    EXPECT_TRUE(Engine::ClockRange::Holds(253402300799.0));
    for (const double outside :
         {-1e-9, -1.0, 253402300799.5, 1e19, 1e300, std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(Engine::ClockRange::Holds(outside)) << outside;
}

TEST(ModelDriverClock, AStartTimeOutsideTheRangeOfADateIsRefused) {
    EXPECT_EQ(ModelDriver::ParseOptions({"--now", "253402300799"}).Now, 253402300799.0);
    for (const char* value : {"1e19", "1e300", "253402300800", "nan", "inf", "-inf", "-1"}) {
        SCOPED_TRACE(value);
        try {
            ModelDriver::ParseOptions({"--now", value});
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("9999-12-31 23:59:59 UTC"), std::string::npos)
                << error.what();
        }
    }
}

class ClockRangeModelTest : public ModelTest {
protected:
    std::vector<nlohmann::json> Run(const std::string& script, double now) {
        return DriverJson(script, now, 3);
    }
};

TEST_F(ClockRangeModelTest, TheDriversAdvanceStopsAtTheLastDate) {
    const std::vector<nlohmann::json> lines =
        Run("{\"cmd\":\"advance\",\"seconds\":1e300}\n"
            "{\"cmd\":\"advance\",\"seconds\":86401}\n"
            "{\"cmd\":\"advance\",\"seconds\":86399}\n",
            253402300799.0 - 86400);
    // The lines of the start come first.
    ASSERT_GE(lines.size(), 3u);
    const std::size_t first = lines.size() - 3;
    for (std::size_t i = first; i < first + 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(lines[i].contains("error")) << lines[i];
        EXPECT_NE(lines[i]["error"].get<std::string>().find("range of timestamps"), std::string::npos);
    }
    EXPECT_EQ(lines[first + 2]["result"], 253402300799.0 - 1) << lines[first + 2];
}

// The driver's counts are bounded like the script mode's frames, so that one line cannot hang the game
// that runs it (the script mode's model command).
TEST_F(ClockRangeModelTest, TheDriversTicksAndGeneratedMissionsAreBounded) {
    const std::vector<nlohmann::json> lines =
        Run("{\"cmd\":\"tick\",\"frames\":2147483647}\n"
            "{\"cmd\":\"GenerateMissions\",\"count\":2147483647}\n"
            "{\"cmd\":\"GenerateMissions\",\"count\":-1}\n"
            "{\"cmd\":\"tick\",\"frames\":3}\n",
            1766480000);
    std::vector<std::string> errors;
    for (const nlohmann::json& line : lines) {
        if (line.contains("error"))
            errors.push_back(line["error"].get<std::string>());
    }
    EXPECT_EQ(errors, (std::vector<std::string>{"tick: frames must be from 0 to 1000000",
                                                "GenerateMissions: count must be from 0 to 1000",
                                                "GenerateMissions: count must be from 0 to 1000"}));
    EXPECT_EQ(lines.back(), (nlohmann::json{{"result", nullptr}}));  // the last tick ran
}

TEST_F(ClockRangeModelTest, ACopyNamedByAClockOutOfRangeDoesNotStopTheRotation) {
    // Left behind by an earlier run whose clock was far out of range.
    const std::filesystem::path save = DataDir() / "player";
    TavlinTest::WriteFile(DataDir() / "player.bak--9223372036854775808", "{}");
    Engine::FileOperations operations;
    SaveFileStore store(operations);
    const Engine::Result<void> first = store.Write(save, "{\"first\":1}", 1766480000);
    ASSERT_TRUE(first.Ok()) << first.Error();
    const Engine::Result<void> second =
        store.Write(save, "{\"second\":2}", 1766480000 + SaveFileStore::GenerationSpacing);
    ASSERT_TRUE(second.Ok()) << second.Error();
    std::vector<std::string> names;
    for (const std::filesystem::path& path : store.Generations(save))
        names.push_back(path.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"player.bak-1766480600", "player.bak-1766480000",
                                               "player.bak--9223372036854775808"}));
}

}  // namespace
}  // namespace Tavlin::Testing
