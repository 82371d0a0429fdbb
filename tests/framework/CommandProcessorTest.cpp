#include "framework/CommandProcessor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/ModelContextUtils.h"
#include "framework/ModuleContext.h"
#include "support/LogCapture.h"

namespace Corvane {
namespace {

using Engine::LogKind;
using TavlinTest::LogCapture;

struct ConfirmEvent : IEvent {
    int Value = 0;
};

// Built the way the game's model context is: a module context that also implements IGameModelContext.
class FakeModelContext : public ModuleContext<>, public IGameModelContext {
public:
    void Init() override {}
    void Dispose() override {}
    // The qualified name matters: a plain GetEventAggregator() would call this override again
    // without end.
    EventAggregator& GetEventAggregator() override { return ModuleContext<>::GetEventAggregator(); }
    CommandProcessor<>& GetCommandProcessor() override { return Processor; }

    // Calling the getter here works because base classes are constructed before members, so the
    // aggregator already exists.
    EventAggregator& Hub = GetEventAggregator();
    CommandProcessor<FakeModelContext> Processor{*this};
    std::vector<std::string> Ran;
};

struct AddInput : ICommandInputData {
    std::string GetCommandName() const override { return "Add"; }
};
struct UnknownInput : ICommandInputData {
    std::string GetCommandName() const override { return "Unknown"; }
};

// With no events it stands for a command that succeeded and has nothing to report.
struct Output : ICommandOutputData {
    const std::vector<std::shared_ptr<IEventLog>>& Events() const override { return EventsList; }
    std::vector<std::shared_ptr<IEventLog>> EventsList;
};

struct FirstCommand : ICommand<FakeModelContext> {
    std::unique_ptr<ICommandOutputData> Execute(FakeModelContext& context,
                                                const ICommandInputData&) override {
        context.Ran.emplace_back("first");
        return std::make_unique<Output>();
    }
};
// Triggers its event while it is still executing and then returns null, so one command serves both
// the handler test and the failed output test.
struct ConfirmingCommand : ICommand<FakeModelContext> {
    std::unique_ptr<ICommandOutputData> Execute(FakeModelContext& context,
                                                const ICommandInputData&) override {
        context.Ran.emplace_back("confirming");
        // The empty braces initialise the IEvent base; 7 goes to Value.
        context.Hub.Trigger(ConfirmEvent{{}, 7});
        return nullptr;
    }
};
struct ThrowingCommand : ICommand<FakeModelContext> {
    std::unique_ptr<ICommandOutputData> Execute(FakeModelContext&, const ICommandInputData&) override {
        throw std::runtime_error("command failed");
    }
};

// Keeps the command name and the sendAsap flag of each call, enough to show what was forwarded and
// how.
struct RecordingNetwork : INetworkCommandProcessor {
    void Process(const ICommandInputData& inputData, const ICommandOutputData&, bool sendAsap) override {
        Calls.emplace_back(inputData.GetCommandName(), sendAsap);
    }
    std::vector<std::pair<std::string, bool>> Calls;
};

TEST(CommandProcessorTest, UnknownCommandWarnsWithTheFullTypeName) {
    FakeModelContext context;
    // Has to exist before Process runs, or the warning would not be captured.
    const LogCapture capture;
    context.Processor.Process(UnknownInput{}, true);
    const auto messages = capture.Messages();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].first, LogKind::Warning);
    EXPECT_EQ(messages[0].second, "Unknown command: Corvane::(anonymous namespace)::UnknownInput");
    EXPECT_TRUE(context.Ran.empty());
}

TEST(CommandProcessorTest, LaterCommandReplacesAndOutputGoesToTheNetworkProcessorOnlyIfPresent) {
    FakeModelContext context;
    const LogCapture capture;
    context.Processor.AddCommand<AddInput, ConfirmingCommand>();
    // Registered for the same input type, so it takes the place of ConfirmingCommand; were both
    // kept, Ran would hold two entries.
    context.Processor.AddCommand<AddInput, FirstCommand>();
    context.Processor.Process(AddInput{}, false);
    EXPECT_EQ(context.Ran, std::vector<std::string>{"first"});

    // Without a network processor an empty output is dropped silently.
    context.Processor.AddCommand<AddInput, ConfirmingCommand>();
    context.Processor.Process(AddInput{}, false);
    EXPECT_TRUE(capture.Messages().empty());

    const auto network = std::make_shared<RecordingNetwork>();
    // The test keeps its own shared pointer so that it can read Calls afterwards.
    context.Processor.InjectNetworkProcessor(network);
    context.Processor.Process(AddInput{}, false);
    // The same null output that passed silently before is now reported, as a plain log entry and
    // not as a warning, and nothing is forwarded.
    ASSERT_EQ(capture.Messages().size(), 1U);
    EXPECT_EQ(capture.Messages()[0].first, LogKind::Log);
    EXPECT_EQ(capture.Messages()[0].second,
              "Execute command failed : Corvane::(anonymous namespace)::AddInput");
    EXPECT_TRUE(network->Calls.empty());

    context.Processor.AddCommand<AddInput, FirstCommand>();
    context.Processor.Process(AddInput{}, true);
    // One entry only: the earlier runs either came before the injection or gave no output. The
    // true is the flag handed to Process.
    EXPECT_EQ(network->Calls, (std::vector<std::pair<std::string, bool>>{{"Add", true}}));
}

TEST(ModelContextUtilsTest, ConfirmHandlerRunsDuringTheCommandAndIsAlwaysUnregistered) {
    FakeModelContext context;
    std::vector<int> confirmed;
    // The lambda captures confirmed by reference, so the list must outlive the handler.
    const auto onConfirm = EventHandler<ConfirmEvent>::FromCallable(
        [&](const ConfirmEvent& evt) { confirmed.push_back(evt.Value); });

    context.Processor.AddCommand<AddInput, ConfirmingCommand>();
    ModelContextUtils::ProcessCommand(context, AddInput{}, onConfirm);
    EXPECT_EQ(confirmed, std::vector<int>{7});
    // The handler must be gone once the call returns, or a later ConfirmEvent would reach it
    // again.
    EXPECT_EQ(context.Hub.GetNumberOfHandlers(), 0);

    context.Processor.AddCommand<AddInput, ThrowingCommand>();
    // The exception has to reach the caller, and the handler must be removed on that path as well.
    EXPECT_THROW(ModelContextUtils::ProcessCommand(context, AddInput{}, onConfirm), std::runtime_error);
    EXPECT_EQ(context.Hub.GetNumberOfHandlers(), 0);
}

}  // namespace
}  // namespace Corvane
