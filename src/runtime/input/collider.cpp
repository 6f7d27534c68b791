#include <algorithm>
#include <cmath>

#include "platform/input.h"

namespace platform {

namespace {
constexpr float kTinyScale = 1e-8f;

float maxAbs(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
float minAbs(Vec3 v) { return std::min({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
}  // namespace

void Collider::setBox(Vec3 center, Vec3 size) {
    shape_ = Shape::Box;
    center_ = center;
    size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
}

void Collider::setSphere(Vec3 center, float radius) {
    shape_ = Shape::Sphere;
    center_ = center;
    radius_ = std::fabs(radius);
}

Vec3 Collider::worldCenter() const { return transform().transformPoint(center_); }

bool Collider::raycast(const Ray& ray, float maxDistance, float& distance) const {
    if (ray.direction.sqrMagnitude() < 1e-12f) return false;
    Vec3 dir = ray.direction.normalized();
    const Transform& t = transform();
    // A shape squashed flat by a zero scale has no inside to enter.
    if (minAbs(t.lossyScale()) < kTinyScale) return false;

    float hit;
    if (shape_ == Shape::Sphere) {
        // Spheres stay round under non-uniform scale, taking the largest axis, as physics engines do.
        Vec3 c = worldCenter();
        float r = radius_ * maxAbs(t.lossyScale());
        Vec3 oc = ray.origin - c;
        float b = dot(oc, dir);
        float cc = oc.sqrMagnitude() - r * r;
        if (cc <= 0) return false;  // starts inside
        float disc = b * b - cc;
        if (disc < 0) return false;
        hit = -b - std::sqrt(disc);
        if (hit < 0) return false;  // behind the origin
    } else {
        // Slabs in the collider's local frame. The map is affine, so the ray parameter is the same in both
        // frames and, with a unit world direction, it is the world distance.
        Mat4 toLocal = t.worldToLocal();
        Vec3 o = toLocal.transformPoint(ray.origin);
        Vec3 d = toLocal.transformDirection(dir);
        Vec3 lo = center_ - size_ * 0.5f, hi = center_ + size_ * 0.5f;
        float tmin = -Input::kInfinity, tmax = Input::kInfinity;
        const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
        const float los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
        for (int a = 0; a < 3; ++a) {
            if (std::fabs(ds[a]) < 1e-12f) {
                if (os[a] < los[a] || os[a] > his[a]) return false;
                continue;
            }
            float t1 = (los[a] - os[a]) / ds[a], t2 = (his[a] - os[a]) / ds[a];
            if (t1 > t2) std::swap(t1, t2);
            tmin = std::max(tmin, t1);
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        }
        if (tmin < 0) return false;  // starts inside, or the box is behind
        hit = tmin;
    }
    if (hit > maxDistance) return false;
    distance = hit;
    return true;
}

}  // namespace platform
