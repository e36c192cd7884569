/*
 * Holds the process-wide table of component types, searched by name or by C++ type. Descriptions
 * are stored by name only; a type index leads to a name, so both searches end at one entry.
 * Start-up registration fills the table, and a miss gives null.
 */
#include "platform/registry.h"

#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/physics.h"


namespace tc {

const FieldInfo* TypeInfo::field(const std::string& n) const {
    // The first match wins, and inherited fields come first, so a base's field hides a later one
    // of the same name.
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
    // Copied out first, because t is moved from in the same call that takes the key.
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

// typeid sees the dynamic type, so an unregistered subclass gives null, not its base's entry.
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
    // The returned reference holds this text only until the thread's next unregistered type
    // overwrites it.
    fallback = t.name();
    return fallback;
}

void registerMediaTypes();  // media_types.cpp

void registerPlatformTypes() {
    static bool done = false;
    if (done) return;
    done = true;

    // These declare their own fields beside their members; Image and Text inherit Graphic's.
    registerTypes<Camera, Canvas, Button, Slider, SpriteRenderer>();
    registerType<Image, Graphic>();
    registerType<Text, Graphic>();

    // The colliders inherit Collider2D's fields and its world-size check.
    registerType<BoxCollider2D, Collider2D>();
    registerType<CircleCollider2D, Collider2D>();
    registerType<PolygonCollider2D, Collider2D>();
    registerType<EdgeCollider2D, Collider2D>();
    registerTypes<Rigidbody2D, WheelJoint2D>();

    registerMediaTypes();
}

}  // namespace tc
