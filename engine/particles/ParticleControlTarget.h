#pragma once

namespace Engine {

// What a timeline track needs of a particle system: its flags, whether it plays, play and stop with children.
class ParticleControlTarget {
public:
    virtual ~ParticleControlTarget() = default;

    virtual bool IsPlaying() const = 0;
    virtual void Play(bool withChildren = true) = 0;
    virtual void Stop(bool withChildren = true) = 0;
    virtual void SetPlayOnAwake(bool value) = 0;
    virtual void SetPrewarm(bool value) = 0;
};

}  // namespace Engine
