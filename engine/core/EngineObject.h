#pragma once

#include <memory>

namespace Engine {

class World;

// The common base of scene objects and components: shared ownership inside the engine, and the
// "still alive" state that safe references (Ref) read. Once an object has been destroyed it reads as
// gone even while a temporary shared owner still keeps its memory.
class EngineObject : public std::enable_shared_from_this<EngineObject> {
public:
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject() = default;

    // False once the engine has destroyed the object (after the end-of-frame flush).
    bool IsAlive() const { return !_gone; }

protected:
    EngineObject() = default;

private:
    friend class World;
    friend class SceneObject;
    void MarkGone() { _gone = true; }

    bool _gone = false;
};

}  // namespace Engine
