#pragma once

#include <string>
#include <typeinfo>

namespace Corvane {

// The readable, namespace-qualified name of a type ("Tavlin::EventTableUpgraded").
std::string TypeName(const std::type_info& type);

}  // namespace Corvane
