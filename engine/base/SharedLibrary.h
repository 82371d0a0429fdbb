#pragma once

#include <string>
#include <string_view>

namespace Engine {

// A system library opened when first needed rather than by the loader at process start. The network
// and sound libraries bring dozens of others with them; opening them on first use keeps them off the
// start-up path. The library stays mapped once opened (closing one that set up process-wide state,
// as OpenSSL does, is not safe), so bound functions stay valid for the whole run.
class SharedLibrary {
public:
    // Opens the library by its installed name (e.g. "libcurl.so.4"), found the system's usual way.
    explicit SharedLibrary(std::string_view name);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Points slot at the library's function of that name; a missing one leaves it null and is reported
    // by Error().
    template <typename Function>
    void Bind(Function& slot, const char* symbol) {
        slot = reinterpret_cast<Function>(Address(symbol));
    }

    // True when the library opened and every bound function was found.
    bool Ready() const { return _handle != nullptr && _error.empty(); }
    // What went wrong first, or empty.
    const std::string& Error() const { return _error; }

private:
    void* Address(const char* symbol);

    void* _handle = nullptr;
    std::string _name;
    std::string _error;
};

}  // namespace Engine
