/*
 * Exercises how an application adds, finds, ticks, replaces and disposes its contexts, one per
 * type. The contexts write their calls into one shared list, and the tests compare that list with
 * the expected order, clearing it between phases so each comparison sees one phase only.
 * ContextBehavior's static pointer is checked alongside, as it must follow what the application
 * currently holds. The final test covers process-wide state instead: a certificate rule that is in
 * force only during an application's life.
 */
#include "framework/CommonApplication.h"

#include "engine/base/http/CertificateValidation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane {
namespace {

// One list for the whole process, since contexts are created by the application and have no other
// way to report to the test. The fixture empties it around each test.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class TestApplication : public CommonApplication {};

// A context that records its life; Ticking decides whether it takes a tick.
template <typename Name, bool Ticking>
class RecordingContext : public ModuleContext<TestApplication>, public IUpdateContext {
public:
    void Init() override {
        Calls().push_back(std::string(Name::Value) + ".Init");
        // Records whether the application was already attached when Init ran; contexts may look up
        // others from there.
        InitSawApplication = GetCommonApplication() != nullptr;
    }
    void Dispose() override { Calls().push_back(std::string(Name::Value) + ".Dispose"); }
    void TickUpdate() override {
        if (Ticking) {
            Calls().push_back(std::string(Name::Value) + ".Tick");
        }
    }
    bool InitSawApplication = false;
};

// A type that carries the text, as a string literal cannot be a template argument. Different name
// types also make different context types, which the application keeps apart.
struct ModelName {
    static constexpr const char* Value = "Model";
};
struct MainName {
    static constexpr const char* Value = "Main";
};

using ModelContext = RecordingContext<ModelName, true>;
using MainContext = RecordingContext<MainName, true>;

// Takes no tick at all.
class ScreensContext : public ModuleContext<TestApplication> {
public:
    void Init() override { Calls().emplace_back("Screens.Init"); }
    void Dispose() override { Calls().emplace_back("Screens.Dispose"); }
};

// Looks itself up during Init, before it is entered into the map.
class SelfLookupContext : public ModuleContext<TestApplication> {
public:
    // The lookup throws out of Init, and so out of AddContext, which lets the test see what a
    // failed add leaves behind.
    void Init() override { GetCommonApplication()->GetContext<SelfLookupContext>(); }
    void Dispose() override {}
};

class CommonApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Calls().clear(); }
    void TearDown() override { Calls().clear(); }
};

TEST_F(CommonApplicationTest, TicksAndDisposesInInsertionOrder) {
    EXPECT_EQ(ContextBehavior<ScreensContext>::Context(), nullptr);
    TestApplication application;
    auto& model = application.AddContext<ModelContext>();
    application.AddContext<MainContext>();
    auto& screens = application.AddContext<ScreensContext>();
    EXPECT_TRUE(model.InitSawApplication);
    EXPECT_EQ(ContextBehavior<ScreensContext>::Context(), &screens);
    EXPECT_EQ(&application.GetContext<ModelContext>(), &model);
    // Drops the Init entries, so the next comparison sees ticks only.
    Calls().clear();

    application.TickUpdate();
    // ScreensContext does not implement IUpdateContext, so it is passed over here, yet it still
    // takes its turn in disposal.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Model.Tick", "Main.Tick"}));
    Calls().clear();

    application.Dispose();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Model.Dispose", "Main.Dispose", "Screens.Dispose"}));
    Calls().clear();
    // Disposing again, or disposing a context that is no longer there, must do nothing and must
    // not throw.
    application.Dispose();
    application.DisposeContext<ScreensContext>();
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(ContextBehavior<ScreensContext>::Context(), nullptr);  // gone with the application's map
    // Looking up a missing context does throw, unlike disposing one.
    EXPECT_THROW(application.GetContext<ModelContext>(), std::out_of_range);
}

TEST_F(CommonApplicationTest, ReplacingKeepsThePlaceAndDropsTheOldContextFromTicksAndDisposal) {
    TestApplication application;
    auto& first = application.AddContext<ModelContext>();
    application.AddContext<MainContext>();
    auto& second = application.AddContext<ModelContext>();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(ContextBehavior<ModelContext>::Context(), &second);
    EXPECT_EQ(&application.GetContext<ModelContext>(), &second);
    Calls().clear();
    application.TickUpdate();
    // Model still ticks before Main although its replacement was added last, and the single
    // Model.Tick shows that the old context no longer takes part.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Model.Tick", "Main.Tick"}));
    Calls().clear();
    // Disposing the context by itself also takes it out of the application, so the full Dispose
    // that follows reaches Main alone and Model.Dispose appears once.
    application.DisposeContext<ModelContext>();
    application.Dispose();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Model.Dispose", "Main.Dispose"}));
}

TEST_F(CommonApplicationTest, MissingContextsFailClearly) {
    TestApplication application;
    // Caught by hand because the message is checked too: it must name the context type that was
    // asked for.
    try {
        application.GetContext<ScreensContext>();
        FAIL() << "expected a missing-entry error";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("ScreensContext"), std::string::npos) << error.what();
    }
    EXPECT_THROW(application.AddContext<SelfLookupContext>(), std::out_of_range);
    // The failed add must not leave the static pointer aimed at a context that never finished
    // Init.
    EXPECT_EQ(ContextBehavior<SelfLookupContext>::Context(), nullptr);
}

TEST_F(CommonApplicationTest, DestroyingTheApplicationDisposesWhatIsLeft) {
    {
        // The inner block ends the application without a call to Dispose, so the entry found below
        // comes from its destructor.
        TestApplication application;
        application.AddContext<ScreensContext>();
        Calls().clear();
    }
    EXPECT_EQ(Calls(), std::vector<std::string>{"Screens.Dispose"});
}

}  // namespace
}  // namespace Corvane

namespace Corvane {
namespace {

// A chain that reports only an unknown revocation status: the TLS layer alone rejects it, the
// application's rule accepts it.
Engine::CertificateCheck RevocationUnknownOnly() {
    Engine::CertificateCheck check;
    check.Host = "127.0.0.1";
    check.PolicyErrors = Engine::SslPolicyErrors::RemoteCertificateChainErrors;
    check.ChainStatuses = {Engine::ChainStatus{Engine::ChainStatusFlag::RevocationStatusUnknown, "unknown"}};
    // A rebuild reports failure, so acceptance does not rest on a rebuilt chain.
    check.RebuildChain = [](const Engine::ChainPolicy&) { return false; };
    return check;
}

// Decide is static and takes no application, so the same check is made before, during and after
// one lives. The last refusal shows that the rule is withdrawn again and does not leak into later
// code.
TEST(CommonApplicationCertificateRule, IsInstalledWhileTheApplicationLives) {
    EXPECT_FALSE(Engine::CertificateValidation::Decide(RevocationUnknownOnly()));
    {
        const TestApplication application;
        EXPECT_TRUE(Engine::CertificateValidation::Decide(RevocationUnknownOnly()));
    }
    EXPECT_FALSE(Engine::CertificateValidation::Decide(RevocationUnknownOnly()));
}

}  // namespace
}  // namespace Corvane
