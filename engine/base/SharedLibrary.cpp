/*
 * Opens a library at run time and looks up its functions by name, keeping the first failure as a
 * message for the caller.
 */
#include "engine/base/SharedLibrary.h"

#include <dlfcn.h>

namespace Engine {

SharedLibrary::SharedLibrary(std::string_view name) : _name(name) {
    // RTLD_NOW resolves the library's undefined symbols here, so an unmet one fails the open
    // rather than a later call.
    _handle = dlopen(_name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (_handle == nullptr) {
        const char* reason = dlerror();
        _error = reason != nullptr ? reason : _name + " cannot be opened";
    }
}

SharedLibrary::~SharedLibrary() {
    if (_handle != nullptr)
        dlclose(_handle);  // stays mapped (RTLD_NODELETE); only the reference is given back
}

void* SharedLibrary::Address(const char* symbol) {
    if (_handle == nullptr)
        return nullptr;
    void* address = dlsym(_handle, symbol);
    if (address == nullptr && _error.empty())
        _error = _name + " has no " + symbol;
    return address;
}

}  // namespace Engine
