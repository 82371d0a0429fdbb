#pragma once

#include <span>

#include "engine/core/MathVector.h"

namespace Tavlin::Input {

// A ray in the plane: an origin and a unit direction.
struct Line2D {
    Engine::Vector2 Origin;
    Engine::Vector2 Direction;
};

// A plane by its normal and distance: points p with Normal · p + Distance = 0.
struct Plane {
    Engine::Vector3 Normal;
    float Distance = 0.0f;
};

// Geometry the gesture recognisers and the camera share. Screen sizes are in pixels.
class MathUtils {
public:
    // Below this magnitude a determinant counts as zero (1e-4 as a 32-bit float).
    static constexpr float FloatThreshold = 9.999999747378752e-05f;

    // The screen's centre on the x–z plane (x = width / 2, z = height / 2).
    static Engine::Vector3 ScreenCenter(const Engine::Vector2& screenSize);
    static Engine::Vector2 ScreenCenter2D(const Engine::Vector2& screenSize);

    // Where two lines cross. False for (nearly) parallel lines, leaving the output unchanged.
    static bool LineLineIntersection2D(const Line2D& line0, const Line2D& line1,
                                       Engine::Vector2& intersection);
    // The same, also giving the parameter of the crossing on each ray.
    static bool LineLineIntersection2D(const Line2D& line0, const Line2D& line1,
                                       Engine::Vector2& intersection, float& parameterOnRay0,
                                       float& parameterOnRay1);

    // The point turned about an axis through the pivot by an angle in degrees.
    static Engine::Vector3 RotatePointAround(const Engine::Vector3& point, const Engine::Vector3& pivot,
                                             const Engine::Vector3& axisDirection, float angleDegrees);

    // Whether the point lies strictly on the positive side of every plane (true for no planes).
    static bool TestPlanesPoint(std::span<const Plane> planes, const Engine::Vector3& point);

    // Signed angle in degrees that turns `from` onto `to` (counter-clockwise positive).
    static float SignedAngleDegrees(const Engine::Vector2& from, const Engine::Vector2& to);
    // Unsigned angle in degrees between two vectors (0 when either is zero).
    static float AngleDegrees(const Engine::Vector2& a, const Engine::Vector2& b);
};

}  // namespace Tavlin::Input
