#pragma once

#include "framework/ICommandInputData.h"
#include "framework/ICommandOutputData.h"

namespace Corvane {

// Receives every command that ran, with its output, to send it on to a server.
class INetworkCommandProcessor {
public:
    virtual ~INetworkCommandProcessor() = default;
    virtual void Process(const ICommandInputData& inputData, const ICommandOutputData& outputData,
                         bool sendAsap) = 0;
};

}  // namespace Corvane
