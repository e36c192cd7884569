#include "platform/registry.h"

#include "platform/custom_fields.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/physics.h"

#include <algorithm>
#include <cmath>

namespace tc {

const FieldInfo* TypeInfo::field(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(const std::string& n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

Registry& Registry::get() {
    static Registry r;
    return r;
}

void Registry::add(TypeInfo t, std::type_index id) {
    byType_.insert_or_assign(id, t.name);
    std::string name = t.name;
    byName_.insert_or_assign(name, std::move(t));
}

void Registry::addBase(TypeInfo t, std::type_index id) { bases_.insert_or_assign(id, std::move(t)); }

const TypeInfo* Registry::base(std::type_index id) const {
    auto it = bases_.find(id);
    return it == bases_.end() ? nullptr : &it->second;
}

const TypeInfo* Registry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const TypeInfo* Registry::find(std::type_index id) const {
    auto it = byType_.find(id);
    return it == byType_.end() ? nullptr : find(it->second);
}

const TypeInfo* Registry::typeOf(const Component& c) const { return find(std::type_index(typeid(c))); }

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    for (auto& [n, t] : byName_) out.push_back(n);
    return out;
}

const std::string& typeNameOf(const std::type_info& t) {
    static thread_local std::string fallback;
    auto& r = Registry::get();
    if (auto* info = r.find(std::type_index(t))) return info->name;
    fallback = t.name();
    return fallback;
}

std::string readJointMotor(JointMotor2D& motor, const nlohmann::json& v, ContentResolver&) {
    if (!v.is_object()) return "expected an object {\"motorSpeed\":…, \"maxMotorTorque\":…}";
    for (auto& [k, x] : v.items()) {
        if (!x.is_number()) return "\"" + k + "\" must be a number";
        std::string e;
        if (k == "motorSpeed") e = contentNumber(x, motor.motorSpeed, -1e5, 1e5);
        else if (k == "maxMotorTorque") e = contentNumber(x, motor.maxMotorTorque, 0, 1e9);
        else return "unknown motor field \"" + k + "\"";
        if (!e.empty()) return "\"" + k + "\": " + e;
    }
    return "";
}

std::string readPointList(std::vector<Vec2>& points, const nlohmann::json& j, ContentResolver&) {
    if (!j.is_array()) return "expected a list of [x, y] points";
    if (j.size() > kMaxColliderPoints) return "at most " + std::to_string(kMaxColliderPoints) + " points";
    std::vector<Vec2> pts;
    for (auto& p : j) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return "each point must be [x, y]";
        Vec2 v;
        if (auto e = contentNumber(p[0], v.x); !e.empty()) return e;
        if (auto e = contentNumber(p[1], v.y); !e.empty()) return e;
        pts.push_back(v);
    }
    points = std::move(pts);
    return "";
}

// A collider's shape in the world: finite, inside the world and of a size Box2D can handle.
static std::string colliderProblem(const Collider2D& c) {
    std::vector<Vec2> local;
    float radius = 0;
    if (auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
        Vec2 h = box->effectiveSize() * 0.5f;
        local = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    } else if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
        Vec2 sz = c.object().size;
        radius = circle->radius > 0 ? circle->radius : 0.5f * std::min(sz.x, sz.y);
        local = {{0, 0}};
    } else if (auto* poly = dynamic_cast<const PolygonCollider2D*>(&c)) {
        local = poly->points;
    } else if (auto* edge = dynamic_cast<const EdgeCollider2D*>(&c)) {
        local = edge->points;
    }
    if (local.size() > kMaxColliderPoints) return "a collider has at most " + std::to_string(kMaxColliderPoints) + " points";
    Affine m = c.object().worldMatrix();
    Vec2 sc = m.scale();
    double r = double(radius) * std::max(std::fabs(sc.x), std::fabs(sc.y));
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (Vec2 p : local) {
        Vec3 w = m.apply(Vec3(p + c.offset));
        double q[2] = {w.x, w.y};
        for (int i = 0; i < 2; ++i) {
            if (!std::isfinite(q[i]) || std::fabs(q[i]) + r > kMaxWorldCoordinate)
                return "the collider reaches outside the world (±" + std::to_string(int(kMaxWorldCoordinate)) + " world units)";
            lo[i] = std::min(lo[i], q[i] - r);
            hi[i] = std::max(hi[i], q[i] + r);
        }
    }
    if (!local.empty() && (hi[0] - lo[0] > kMaxWorldSize || hi[1] - lo[1] > kMaxWorldSize))
        return "the collider is larger than " + std::to_string(int(kMaxWorldSize)) + " world units";
    return "";
}

void registerMediaTypes();  // animator.cpp / audio.cpp: types with fields of their own shape

void registerPlatformTypes() {
    static bool done = false;
    if (done) return;
    done = true;

    // These declare their own fields beside their members; Image and Text inherit Graphic's.
    registerTypes<Camera, Canvas, Button, Slider, SpriteRenderer>();
    registerType<Image, Graphic>();
    registerType<Text, Graphic>();

    registerBase<Collider2D>([](auto& t) {
        t.field("isTrigger", &Collider2D::isTrigger)
            .field("offset", &Collider2D::offset)
            .field("friction", &Collider2D::friction).range(0, 100)
            .field("bounciness", &Collider2D::bounciness).range(0, 1)
            .field("density", &Collider2D::density).range(0, 1e4)
            .validate(colliderProblem);
    });
    registerType<BoxCollider2D, Collider2D>("BoxCollider2D", [](auto& t) {
        t.field("size", &BoxCollider2D::size).range(0, kMaxWorldCoordinate);
    });
    registerType<CircleCollider2D, Collider2D>("CircleCollider2D", [](auto& t) {
        t.field("radius", &CircleCollider2D::radius).range(0, kMaxWorldCoordinate);
    });
    registerType<PolygonCollider2D, Collider2D>("PolygonCollider2D", [](auto& t) {
        t.custom("points", &PolygonCollider2D::points, readPointList);
    });
    registerType<EdgeCollider2D, Collider2D>("EdgeCollider2D", [](auto& t) {
        t.custom("points", &EdgeCollider2D::points, readPointList);
    });
    registerType<Rigidbody2D>("Rigidbody2D", [](auto& t) {
        t.enumField("bodyType", &Rigidbody2D::bodyType, {"Dynamic", "Kinematic", "Static"})
            .field("gravityScale", &Rigidbody2D::gravityScale).range(-100, 100)
            .field("mass", &Rigidbody2D::mass).range(0, 1e6)
            .field("linearDrag", &Rigidbody2D::linearDrag).range(0, 1e3)
            .field("angularDrag", &Rigidbody2D::angularDrag).range(0, 1e3)
            .field("freezeRotation", &Rigidbody2D::freezeRotation)
            .field("simulated", &Rigidbody2D::simulated)
            .field("velocity", &Rigidbody2D::initialVelocity).range(-1e4, 1e4);
    });
    registerType<WheelJoint2D>("WheelJoint2D", [](auto& t) {
        t.field("connectedBody", &WheelJoint2D::connectedBody)
            .field("anchor", &WheelJoint2D::anchor)
            .field("connectedAnchor", &WheelJoint2D::connectedAnchor)
            .field("autoConfigureConnectedAnchor", &WheelJoint2D::autoConfigureConnectedAnchor)
            .field("useMotor", &WheelJoint2D::useMotor)
            .custom("motor", &WheelJoint2D::motor, readJointMotor)
            .field("suspensionFrequency", &WheelJoint2D::suspensionFrequency).range(0, 1e3)
            .field("suspensionDamping", &WheelJoint2D::suspensionDamping).range(0, 1e3)
            .field("suspensionAngle", &WheelJoint2D::suspensionAngle);
    });

    registerMediaTypes();
}

}  // namespace tc
