#pragma once
// Transform values that tell their object when they are written.
//
// An object's position, rotation, scale and UI size are plain-looking fields (`o->localPosition.x
// = 3` works), but each write lands here first, so the object can drop its cached world matrix and
// go on the world's list of what moved this frame. Nothing that did not move is recomputed.
//
// Each field knows its offset inside TransformFields, which is what lets a lone float find its
// object without carrying a pointer.
#include <cstddef>

#include "platform/math.h"

namespace tc {

struct TransformFields;
void transformWritten(TransformFields& fields);  // defined beside Object

template <size_t Offset> struct TrackedFloat {
    float value_ = 0;  // read freely; write through the operators so the object hears of it

    TrackedFloat() = default;
    explicit TrackedFloat(float v) : value_(v) {}
    TrackedFloat(const TrackedFloat&) = default;
    operator float() const { return value_; }
    TrackedFloat& operator=(float v) {
        if (value_ != v) {
            value_ = v;
            written();
        }
        return *this;
    }
    TrackedFloat& operator=(const TrackedFloat& o) { return *this = o.value_; }
    TrackedFloat& operator+=(float v) { return *this = value_ + v; }
    TrackedFloat& operator-=(float v) { return *this = value_ - v; }
    TrackedFloat& operator*=(float v) { return *this = value_ * v; }
    TrackedFloat& operator/=(float v) { return *this = value_ / v; }
    void written() { transformWritten(*reinterpret_cast<TransformFields*>(reinterpret_cast<char*>(this) - Offset)); }
};

// What both tracked vectors share: arithmetic reads the plain vector, and a whole write tells the
// object once, only when something changed.
template <class Self, class V> struct TrackedVecOps {
    friend V operator+(const Self& a, V b) { return a.get() + b; }
    friend V operator-(const Self& a, V b) { return a.get() - b; }
    friend V operator*(const Self& a, float s) { return a.get() * s; }
    friend bool operator==(const Self& a, V b) { return a.get() == b; }

protected:
    Self& writeWhole(V v) {
        auto& self = static_cast<Self&>(*this);
        if (!(self.get() == v)) {
            self.setValues(v);
            self.x.written();
        }
        return self;
    }
};

template <size_t Base> struct TrackedVec2 : TrackedVecOps<TrackedVec2<Base>, Vec2> {
    TrackedFloat<Base> x;
    TrackedFloat<Base + 4> y;

    TrackedVec2() = default;
    explicit TrackedVec2(Vec2 v) : x(v.x), y(v.y) {}
    TrackedVec2(const TrackedVec2&) = default;
    operator Vec2() const { return get(); }
    TrackedVec2& operator=(Vec2 v) { return this->writeWhole(v); }
    TrackedVec2& operator=(const TrackedVec2& o) { return *this = o.get(); }
    Vec2 get() const { return {x.value_, y.value_}; }
    float length() const { return get().length(); }
    void setValues(Vec2 v) { x.value_ = v.x, y.value_ = v.y; }  // without telling the object
};

template <size_t Base> struct TrackedVec3 : TrackedVecOps<TrackedVec3<Base>, Vec3> {
    TrackedFloat<Base> x;
    TrackedFloat<Base + 4> y;
    TrackedFloat<Base + 8> z;

    TrackedVec3() = default;
    explicit TrackedVec3(Vec3 v) : x(v.x), y(v.y), z(v.z) {}
    TrackedVec3(const TrackedVec3&) = default;
    operator Vec3() const { return get(); }
    TrackedVec3& operator=(Vec3 v) { return this->writeWhole(v); }
    TrackedVec3& operator=(const TrackedVec3& o) { return *this = o.get(); }
    Vec3 get() const { return {x.value_, y.value_, z.value_}; }
    Vec2 xy() const { return {x.value_, y.value_}; }
    void setValues(Vec3 v) { x.value_ = v.x, y.value_ = v.y, z.value_ = v.z; }  // without telling the object
};

// The written-through part of an object's transform; Object derives from it.
struct TransformFields {
    // Positions are in the parent's space; for UI objects under a canvas that is pixels.
    TrackedVec3<0> localPosition;
    TrackedFloat<12> localRotation;          // degrees about z
    TrackedVec3<16> localScale{Vec3{1, 1, 1}};
    TrackedVec2<28> size;                    // UI rectangle size, in the parent's units
};

static_assert(offsetof(TransformFields, localRotation) == 12 && offsetof(TransformFields, localScale) == 16 &&
              offsetof(TransformFields, size) == 28, "tracked fields must sit at the offsets they are named with");

}  // namespace tc
