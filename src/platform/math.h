/*
 * Small value types for points, colours and 2D transforms. Affine::trs builds a local matrix,
 * operator* chains it under a parent's, and inverse leads from world back to local. Depth stays
 * outside the 2x2 part: z is only scaled and offset.
 */
#pragma once
#include <cmath>

namespace tc {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3() = default;
    Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Converts implicitly, so a Vec2 given where a Vec3 is expected arrives with z 0.
    Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    Vec2 xy() const { return {x, y}; }
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color p, Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;

// A 2D affine map: world = m * local + t. Enough for z-rotation with non-uniform scale.
struct Affine {
    // (a, b) is where the local x axis lands and (c, d) where the y axis does.
    float a = 1, b = 0, c = 0, d = 1;  // column-major 2x2: [a c; b d]
    float tx = 0, ty = 0, tz = 0;
    float sz = 1;                       // z scale, carried along for completeness

    static Affine trs(Vec3 t, float rotDeg, Vec3 s) {
        // Most UI objects are not turned: no trigonometry for them (the values are the same).
        float r = rotDeg * kDegToRad, cs = rotDeg == 0 ? 1.0f : std::cos(r), sn = rotDeg == 0 ? 0.0f : std::sin(r);
        Affine m;
        // Scale applies before rotation: at 90 degrees with scale (2, 1), local (1, 0) lands at
        // about (0, 2) from t.
        m.a = cs * s.x; m.b = sn * s.x;
        m.c = -sn * s.y; m.d = cs * s.y;
        m.tx = t.x; m.ty = t.y; m.tz = t.z; m.sz = s.z;
        return m;
    }
    Vec3 apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, tz + p.z * sz}; }
    // Leaves the translation out, for offsets and directions.
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The right operand applies first, so a parent goes on the left of its child.
    Affine operator*(const Affine& o) const {
        Affine m;
        m.a = a * o.a + c * o.b; m.b = b * o.a + d * o.b;
        m.c = a * o.c + c * o.d; m.d = b * o.c + d * o.d;
        m.tx = a * o.tx + c * o.ty + tx; m.ty = b * o.tx + d * o.ty + ty;
        m.tz = tz + o.tz * sz; m.sz = sz * o.sz;
        return m;
    }
    Affine inverse() const {
        float det = a * d - b * c;
        Affine m;
        // A zero x or y scale can't be undone; the identity avoids dividing by zero.
        if (det == 0) return m;
        float id = 1.0f / det;
        m.a = d * id; m.b = -b * id; m.c = -c * id; m.d = a * id;
        // Uses the 2x2 part inverted just above. With scale 2 and tx 10, m.a is 0.5 and m.tx is
        // -5, so world 14 returns to 2.
        m.tx = -(m.a * tx + m.c * ty); m.ty = -(m.b * tx + m.d * ty);
        m.sz = sz != 0 ? 1.0f / sz : 1.0f; m.tz = -tz * m.sz;
        return m;
    }
    float rotationDeg() const { return std::atan2(b, a) / kDegToRad; }
    // Column lengths are never negative, so scale (-1, 1) reads as (1, 1) and rotationDeg gives
    // the half turn.
    Vec2 scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
};

}  // namespace tc
