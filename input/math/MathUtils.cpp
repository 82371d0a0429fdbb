/*
 * Provides stateless plane and space geometry: screen centres, line crossings, rotation about a
 * pivot, plane tests and angles between vectors. Results depend on the arguments alone, so calls
 * need no particular order.
 */
#include "input/math/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/MathQuaternion.h"

namespace Tavlin::Input {

using Engine::Vector2;
using Engine::Vector3;

Vector3 MathUtils::ScreenCenter(const Vector2& screenSize) {
    return {screenSize.X * 0.5f, 0.0f, screenSize.Y * 0.5f};
}

Vector2 MathUtils::ScreenCenter2D(const Vector2& screenSize) {
    return {screenSize.X * 0.5f, screenSize.Y * 0.5f};
}

bool MathUtils::LineLineIntersection2D(const Line2D& line0, const Line2D& line1, Vector2& intersection) {
    float t0 = 0.0f;
    float t1 = 0.0f;
    return LineLineIntersection2D(line0, line1, intersection, t0, t1);
}

bool MathUtils::LineLineIntersection2D(const Line2D& line0, const Line2D& line1, Vector2& intersection,
                                       float& parameterOnRay0, float& parameterOnRay1) {
    const Vector2& o0 = line0.Origin;
    const Vector2& d0 = line0.Direction;
    const Vector2& o1 = line1.Origin;
    const Vector2& d1 = line1.Direction;
    // For unit directions this is the sine of the angle between the lines, so the threshold does
    // not depend on how far apart the origins are.
    const float den = d1.X * d0.Y - d1.Y * d0.X;
    if (den > -FloatThreshold && den < FloatThreshold)
        return false;
    // A line from (0, 0) along (1, 0) and one from (3, -2) along (0, 1) give den = -1 and
    // parameters 3 and 2, so they cross at (3, 0). Negative parameters are accepted: the crossing
    // may lie behind an origin.
    parameterOnRay0 = ((o1.Y - o0.Y) * d1.X - (o1.X - o0.X) * d1.Y) / den;
    parameterOnRay1 = ((o1.Y - o0.Y) * d0.X - (o1.X - o0.X) * d0.Y) / den;
    intersection = o0 + d0 * parameterOnRay0;
    return true;
}

Vector3 MathUtils::RotatePointAround(const Vector3& point, const Vector3& pivot, const Vector3& axisDirection,
                                     float angleDegrees) {
    // The rotation acts about the origin, so the point is taken relative to the pivot and moved
    // back afterwards.
    return pivot + Engine::Quaternion::AngleAxis(angleDegrees, axisDirection) * (point - pivot);
}

bool MathUtils::TestPlanesPoint(std::span<const Plane> planes, const Vector3& point) {
    return std::all_of(planes.begin(), planes.end(), [&](const Plane& plane) {
        return Vector3::Dot(plane.Normal, point) + plane.Distance > 0.0f;
    });
}

float MathUtils::SignedAngleDegrees(const Vector2& from, const Vector2& to) {
    const float cross = from.X * to.Y - from.Y * to.X;
    const float dot = Vector2::Dot(from, to);
    // Cross and dot product carry the same length factor, so the vectors need not be normalised.
    return std::atan2(cross, dot) * 180.0f / std::numbers::pi_v<float>;
}

float MathUtils::AngleDegrees(const Vector2& a, const Vector2& b) {
    const float lengths = a.Length() * b.Length();
    if (lengths <= 0.0f)
        return 0.0f;
    // Rounding can push the ratio slightly past 1, where acos would return NaN.
    const float cosine = std::clamp(Vector2::Dot(a, b) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace Tavlin::Input
