#pragma once

#include "app/ApplicationComponent.h"
#include "app/TavlinApplication.h"

namespace Tavlin {

// The component of the application's template: builds TavlinApplication, survives scene loads, ticks
// it and disposes it when destroyed.
class ApplicationContextComponent : public Corvane::ApplicationComponent<TavlinApplication> {};

}  // namespace Tavlin
