#pragma once

namespace Engine {

// The motion of a scroll view's content along one axis: follows the finger while dragged (with a
// rubber-band resistance past the ends), keeps gliding with decaying speed afterwards, and springs
// back inside the allowed range. Positions are in canvas units; the allowed range is [Min, Max].
class ScrollMotion {
public:
    // Seconds the spring takes, roughly, to pull an overshoot back (smaller is stiffer).
    float Elasticity = 0.1f;
    // Share of the speed kept after one second of gliding.
    float DecelerationRate = 0.135f;
    bool Inertia = true;
    // Whether the content may be pulled past its ends at all (clamped otherwise).
    bool Elastic = true;

    float Position() const { return _position; }
    float Velocity() const { return _velocity; }
    void SetPosition(float position) {
        _position = position;
        _velocity = 0.0f;
    }
    void SetVelocity(float velocity) { _velocity = velocity; }
    void SetRange(float min, float max);
    float Min() const { return _min; }
    float Max() const { return _max; }
    bool IsDragging() const { return _dragging; }

    void BeginDrag();
    // The finger moved by a delta (canvas units) over a frame of dt seconds.
    void Drag(float delta, float dt);
    void EndDrag();
    // Advances gliding and the spring by dt seconds when not dragged.
    void Update(float dt);
    // Whether the content is moving on its own (gliding or springing back).
    bool IsMoving() const;

private:
    float Overshoot(float position) const;

    float _position = 0.0f;
    float _velocity = 0.0f;
    float _min = 0.0f;
    float _max = 0.0f;
    // Unresisted position the finger has pulled to since the drag began.
    float _dragTarget = 0.0f;
    float _springVelocity = 0.0f;
    bool _dragging = false;
};

}  // namespace Engine
