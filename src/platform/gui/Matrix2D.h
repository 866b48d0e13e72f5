#pragma once
// A 2D affine transform (rotation, scale, translation) used for the world pose of UI objects.

#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/Vector.h"

namespace UI {

struct Matrix2D {
    // | a c tx |
    // | b d ty |
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix2D Identity() { return {}; }
    static Matrix2D TRS(Engine::Vector2 t, float degrees, Engine::Vector2 s) {
        // Most UI is not turned: the walks place every object of a tree each frame.
        float cs = 1, sn = 0;
        if (degrees != 0) {
            float r = degrees * Engine::Mathf::Deg2Rad;
            cs = std::cos(r);
            sn = std::sin(r);
        }
        Matrix2D m;
        m.a = cs * s.x;
        m.b = sn * s.x;
        m.c = -sn * s.y;
        m.d = cs * s.y;
        m.tx = t.x;
        m.ty = t.y;
        return m;
    }
    Matrix2D operator*(const Matrix2D& o) const {
        Matrix2D m;
        m.a = a * o.a + c * o.b;
        m.b = b * o.a + d * o.b;
        m.c = a * o.c + c * o.d;
        m.d = b * o.c + d * o.d;
        m.tx = a * o.tx + c * o.ty + tx;
        m.ty = b * o.tx + d * o.ty + ty;
        return m;
    }
    Engine::Vector2 Apply(Engine::Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Engine::Vector2 ApplyVector(Engine::Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // The inverse; a degenerate transform (zero scale) inverts to one that maps everything to
    // its own translation's negation, so hit tests on it simply miss.
    Matrix2D Inverse() const {
        float det = Determinant();
        Matrix2D m;
        if (std::fabs(det) < 1e-12f) {
            m.a = m.b = m.c = m.d = 0;
            m.tx = m.ty = 1e30f;
            return m;
        }
        float inv = 1.0f / det;
        m.a = d * inv;
        m.b = -b * inv;
        m.c = -c * inv;
        m.d = a * inv;
        m.tx = -(m.a * tx + m.c * ty);
        m.ty = -(m.b * tx + m.d * ty);
        return m;
    }
    // Splits into translation, z rotation (degrees) and scale; assumes no shear.
    void Decompose(Engine::Vector2& translation, float& degrees, Engine::Vector2& scale) const {
        translation = {tx, ty};
        float sx = std::sqrt(a * a + b * b);
        degrees = std::atan2(b, a) * Engine::Mathf::Rad2Deg;
        float sy = sx > 0 ? Determinant() / sx : std::sqrt(c * c + d * d);
        scale = {sx, sy};
    }
};

}  // namespace UI
