#include "platform/registry.h"

#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/physics.h"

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

void registerMediaTypes();  // animator.cpp / audio.cpp: types with fields of their own shape

void registerPlatformTypes() {
    static bool done = false;
    if (done) return;
    done = true;

    registerType<Camera>("Camera", [](auto& t) {
        t.field("orthographicSize", &Camera::orthographicSize).field("background", &Camera::background).field("depth", &Camera::depth);
    });
    registerType<Canvas>("Canvas", [](auto& t) {
        t.field("sortingOrder", &Canvas::sortingOrder).field("followCamera", &Canvas::followCamera);
    });
    registerType<Image>("Image", [](auto& t) {
        t.field("color", &Image::color)
            .field("raycastTarget", &Image::raycastTarget)
            .field("sprite", &Image::sprite)
            .field("filled", &Image::filled)
            .enumField("fillMethod", &Image::fillMethod, {"Horizontal", "Vertical", "Radial360"})
            .field("fillOrigin", &Image::fillOrigin)
            .field("fillAmount", &Image::fillAmount)
            .field("preserveAspect", &Image::preserveAspect);
    });
    registerType<Text>("Text", [](auto& t) {
        t.field("color", &Text::color)
            .field("raycastTarget", &Text::raycastTarget)
            .field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .enumField("alignment", &Text::alignment, {"Left", "Center", "Right"})
            .field("bold", &Text::bold);
    });
    registerType<Button>("Button", [](auto& t) {
        t.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
    });
    registerType<Slider>("Slider", [](auto& t) {
        t.field("value", &Slider::value)
            .field("minValue", &Slider::minValue)
            .field("maxValue", &Slider::maxValue)
            .field("interactable", &Slider::interactable)
            .field("fillColor", &Slider::fillColor)
            .field("backColor", &Slider::backColor)
            .field("onValueChanged", &Slider::onValueChanged);
    });
    registerType<SpriteRenderer>("SpriteRenderer", [](auto& t) {
        t.field("sprite", &SpriteRenderer::sprite)
            .field("color", &SpriteRenderer::color)
            .field("sortingOrder", &SpriteRenderer::sortingOrder)
            .field("size", &SpriteRenderer::size)
            .field("flipX", &SpriteRenderer::flipX);
    });

    registerType<BoxCollider2D>("BoxCollider2D", [](auto& t) {
        t.field("isTrigger", &BoxCollider2D::isTrigger)
            .field("offset", &BoxCollider2D::offset)
            .field("friction", &BoxCollider2D::friction)
            .field("bounciness", &BoxCollider2D::bounciness)
            .field("density", &BoxCollider2D::density)
            .field("size", &BoxCollider2D::size);
    });
    registerType<CircleCollider2D>("CircleCollider2D", [](auto& t) {
        t.field("isTrigger", &CircleCollider2D::isTrigger)
            .field("offset", &CircleCollider2D::offset)
            .field("friction", &CircleCollider2D::friction)
            .field("bounciness", &CircleCollider2D::bounciness)
            .field("density", &CircleCollider2D::density)
            .field("radius", &CircleCollider2D::radius);
    });
    registerType<PolygonCollider2D>("PolygonCollider2D", [](auto& t) {
        t.field("isTrigger", &PolygonCollider2D::isTrigger)
            .field("offset", &PolygonCollider2D::offset)
            .field("friction", &PolygonCollider2D::friction)
            .field("bounciness", &PolygonCollider2D::bounciness)
            .field("density", &PolygonCollider2D::density)
            .custom("points", &PolygonCollider2D::points, pointListParser<PolygonCollider2D>(&PolygonCollider2D::points));
    });
    registerType<EdgeCollider2D>("EdgeCollider2D", [](auto& t) {
        t.field("isTrigger", &EdgeCollider2D::isTrigger)
            .field("offset", &EdgeCollider2D::offset)
            .field("friction", &EdgeCollider2D::friction)
            .field("bounciness", &EdgeCollider2D::bounciness)
            .field("density", &EdgeCollider2D::density)
            .custom("points", &EdgeCollider2D::points, pointListParser<EdgeCollider2D>(&EdgeCollider2D::points));
    });
    registerType<Rigidbody2D>("Rigidbody2D", [](auto& t) {
        t.enumField("bodyType", &Rigidbody2D::bodyType, {"Dynamic", "Kinematic", "Static"})
            .field("gravityScale", &Rigidbody2D::gravityScale)
            .field("mass", &Rigidbody2D::mass)
            .field("linearDrag", &Rigidbody2D::linearDrag)
            .field("angularDrag", &Rigidbody2D::angularDrag)
            .field("freezeRotation", &Rigidbody2D::freezeRotation)
            .field("simulated", &Rigidbody2D::simulated)
            .field("velocity", &Rigidbody2D::initialVelocity);
    });
    registerType<WheelJoint2D>("WheelJoint2D", [](auto& t) {
        t.field("connectedBody", &WheelJoint2D::connectedBody)
            .field("anchor", &WheelJoint2D::anchor)
            .field("connectedAnchor", &WheelJoint2D::connectedAnchor)
            .field("autoConfigureConnectedAnchor", &WheelJoint2D::autoConfigureConnectedAnchor)
            .field("useMotor", &WheelJoint2D::useMotor)
            .custom("motor", &WheelJoint2D::motor,
                    [](WheelJoint2D& j, const nlohmann::json& v, ContentResolver&) -> std::string {
                        if (!v.is_object()) return "expected an object {\"motorSpeed\":…, \"maxMotorTorque\":…}";
                        for (auto& [k, x] : v.items()) {
                            if (!x.is_number()) return "\"" + k + "\" must be a number";
                            if (k == "motorSpeed") j.motor.motorSpeed = x.template get<float>();
                            else if (k == "maxMotorTorque") j.motor.maxMotorTorque = x.template get<float>();
                            else return "unknown motor field \"" + k + "\"";
                        }
                        return "";
                    })
            .field("suspensionFrequency", &WheelJoint2D::suspensionFrequency)
            .field("suspensionDamping", &WheelJoint2D::suspensionDamping)
            .field("suspensionAngle", &WheelJoint2D::suspensionAngle);
    });

    registerMediaTypes();
}

}  // namespace tc
