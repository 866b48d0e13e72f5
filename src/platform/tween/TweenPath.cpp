#include "platform/tween/TweenPath.h"

#include <algorithm>

#include "platform/engine/Mathf.h"

namespace Tween::detail {

using Engine::Vector3;

namespace {

// Enough samples that the even-speed walk along a curved run stays within a fraction of a
// canvas unit for the distances on a phone screen.
constexpr int kCurveSamples = 16;

Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

// The point at curve parameter u, from 0 at the start to the number of runs at the end.
Vector3 At(const TweenCore& t, double u) {
    const auto& p = t.extras->points;
    const int runs = static_cast<int>(p.size()) - 1;
    if (runs <= 0) return p.empty() ? Vector3{} : p[0];
    int s = std::clamp(static_cast<int>(u), 0, runs - 1);
    float f = Engine::Mathf::Clamp01(static_cast<float>(u - s));
    const size_t i = static_cast<size_t>(s);
    if (t.pathType == PathType::Linear) return p[i] + (p[i + 1] - p[i]) * f;
    // The ends are mirrored, so the curve leaves the first point and reaches the last one
    // heading along the first and last runs.
    Vector3 before = s > 0 ? p[i - 1] : p[0] * 2.0f - p[1];
    Vector3 after = s + 2 <= runs ? p[i + 2] : p[i + 1] * 2.0f - p[i];
    return CatmullRom(before, p[i], p[i + 1], after, f);
}

}  // namespace

int PathSamplesPerRun(PathType type) { return type == PathType::Linear ? 1 : kCurveSamples; }

void MeasurePath(TweenCore& t) {
    auto& lengths = t.extras->lengths;
    const int runs = static_cast<int>(t.extras->points.size()) - 1;
    const int k = PathSamplesPerRun(t.pathType);
    lengths.assign(static_cast<size_t>(std::max(0, runs) * k + 1), 0.0f);
    Vector3 last = At(t, 0);
    for (size_t i = 1; i < lengths.size(); ++i) {
        Vector3 next = At(t, static_cast<double>(i) / k);
        lengths[i] = lengths[i - 1] + (next - last).magnitude();
        last = next;
    }
}

Vector3 PathPoint(const TweenCore& t, float share) {
    const auto& points = t.extras->points;
    const auto& lengths = t.extras->lengths;
    if (points.empty()) return {};
    const float total = lengths.empty() ? 0.0f : lengths.back();
    if (lengths.size() < 2 || total <= 0) return points.back();
    const float distance = Engine::Mathf::Clamp01(share) * total;
    auto it = std::upper_bound(lengths.begin(), lengths.end(), distance);
    size_t i = static_cast<size_t>(
        std::clamp<std::ptrdiff_t>(it - lengths.begin() - 1, 0, static_cast<std::ptrdiff_t>(lengths.size()) - 2));
    const float run = lengths[i + 1] - lengths[i];
    const double frac = run > 0 ? (distance - lengths[i]) / run : 0.0;
    return At(t, (static_cast<double>(i) + frac) / PathSamplesPerRun(t.pathType));
}

}  // namespace Tween::detail
