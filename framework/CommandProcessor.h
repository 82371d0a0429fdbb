#pragma once

#include <concepts>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "framework/ICommand.h"
#include "framework/ICommandInputData.h"
#include "framework/INetworkCommandProcessor.h"
#include "framework/Log.h"
#include "framework/TypeName.h"

namespace Corvane {

// CommandProcessor<> is the context-free base every context exposes; CommandProcessor<T> maps each
// input record type to a command and runs it against one context of type T.
template <typename T = void>
class CommandProcessor;

template <>
class CommandProcessor<void> {
public:
    virtual ~CommandProcessor() = default;

    // Runs the command for the record's type, synchronously.
    virtual void Process(const ICommandInputData& inputData, bool sendAsap) = 0;

    // Installs the processor that every command with an output is handed to (replacing an earlier one).
    void InjectNetworkProcessor(std::shared_ptr<INetworkCommandProcessor> networkCommandProcessor) {
        _networkCommandProcessor = std::move(networkCommandProcessor);
    }

protected:
    std::shared_ptr<INetworkCommandProcessor> _networkCommandProcessor;
};

template <typename T>
class CommandProcessor : public CommandProcessor<void> {
public:
    // The context must outlive the processor (the context usually owns it).
    explicit CommandProcessor(T& context) : _context(context) {}

    // Registers a new C for input records of type D, replacing the command registered before for D.
    template <std::derived_from<ICommandInputData> D, std::derived_from<ICommand<T>> C>
    requires std::default_initializable<C>
    void AddCommand() { _commandMap[std::type_index(typeid(D))] = std::make_shared<C>(); }

    void Process(const ICommandInputData& inputData, bool sendAsap) override {
        const auto found = _commandMap.find(std::type_index(typeid(inputData)));
        if (found == _commandMap.end()) {
            Log::Warning("Unknown command: " + TypeName(typeid(inputData)));
            return;
        }
        // Held for the call: the command may replace its own registration while it runs.
        const std::shared_ptr<ICommand<T>> command = found->second;
        const std::unique_ptr<ICommandOutputData> output = command->Execute(_context, inputData);
        if (!_networkCommandProcessor) {
            return;
        }
        if (!output) {
            Log::Debug("Execute command failed : " + TypeName(typeid(inputData)));
            return;
        }
        _networkCommandProcessor->Process(inputData, *output, sendAsap);
    }

private:
    T& _context;
    std::unordered_map<std::type_index, std::shared_ptr<ICommand<T>>> _commandMap;
};

}  // namespace Corvane
