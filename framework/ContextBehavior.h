#pragma once

#include <memory>

namespace Corvane {

// Gives components their module context of type T without any lookup: one static reference per
// context type, set when the application adds a context of that type and replaced by a later one.
// It reads as empty once the application has dropped that context.
template <typename T>
class ContextBehavior {
public:
    static void Inject(const std::shared_ptr<T>& context) { _context = context; }

    // The current context of type T, or nullptr.
    static T* Context() { return _context.lock().get(); }
    // The same without keeping it alive (for other static references that must not outlive it).
    static std::weak_ptr<T> Weak() { return _context; }

private:
    static inline std::weak_ptr<T> _context;
};

}  // namespace Corvane
