#pragma once
// Content values read from JSON, one reader per kind of value. Like everything in the platform
// that can fail, a reader returns an empty text when it succeeded and otherwise the one-line
// reason (the caller adds the file and JSON path). On failure the output may be left as it was.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/binding.h"
#include "platform/content/limits.h"
#include "platform/content/resolver.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/ui.h"

namespace tc {

struct AudioClip;
struct FieldInfo;

// A name as it appears in an error line: quoted, and cut when it runs away.
std::string inQuotes(const std::string& s);

constexpr double kContentLo = -kMaxContentNumber, kContentHi = kMaxContentNumber;

std::string readBool(const nlohmann::json& v, bool& out);
std::string readInt(const nlohmann::json& v, int& out, double lo = kContentLo, double hi = kContentHi);
std::string readFloat(const nlohmann::json& v, float& out, double lo = kContentLo, double hi = kContentHi);
std::string readText(const nlohmann::json& v, std::string& out);
// [x, y] or [x, y, z] into out[0..]; parts not written keep their value.
std::string readVector(const nlohmann::json& v, size_t minN, size_t maxN, float* out, double lo = kContentLo,
                       double hi = kContentHi);
std::string readVec2(const nlohmann::json& v, Vec2& out, double lo = kContentLo, double hi = kContentHi);
std::string readVec3(const nlohmann::json& v, Vec3& out, double lo = kContentLo, double hi = kContentHi);
// [r, g, b], [r, g, b, a] (0..1), "#rrggbb" or "#rrggbbaa".
std::string readColor(const nlohmann::json& v, Color& out);
// One of `names`, stored as its index.
std::string readEnum(const nlohmann::json& v, int& out, const std::vector<std::string>& names);
// "emoji:…", "shape:…", a picture file under `contentDir`, {"id": …, "size": [w, h]} or null.
std::string readSprite(const nlohmann::json& v, Sprite& out, const std::filesystem::path& contentDir);
// A sound file under `contentDir` or null.
std::string readClip(const nlohmann::json& v, AudioClip*& out, const std::filesystem::path& contentDir);
// A file named in content must stay inside the content folder and have one of `exts`.
std::string checkContentFile(const std::filesystem::path& dir, const std::string& rel, std::initializer_list<const char*> exts,
                             const char* what);

// ---------------------------------------------------------------- component fields

// What a field reader asks of the content loader beyond plain values.
class FieldReader : public ContentResolver {
public:
    // An object reference into `slot`, or with `componentField` the object's component of the
    // type that field names.
    virtual std::string ref(const nlohmann::json& v, RefBase& slot, const FieldInfo* componentField) = 0;
    // Reads each element of a list; an element's error is reported at its own index.
    virtual void eachElement(const nlohmann::json& list, const std::function<std::string(size_t, const nlohmann::json&)>& read) = 0;
};

// A member read from content by its C++ type; `f` gives the accepted range or names.
std::string readField(FieldReader& r, const FieldInfo& f, const nlohmann::json& v, bool& out);
std::string readField(FieldReader& r, const FieldInfo& f, const nlohmann::json& v, int& out);  // Int or Enum
std::string readField(FieldReader& r, const FieldInfo& f, const nlohmann::json& v, float& out);
std::string readField(FieldReader& r, const FieldInfo& f, const nlohmann::json& v, std::string& out);
std::string readField(FieldReader& r, const FieldInfo& f, const nlohmann::json& v, Vec2& out);
std::string readField(FieldReader& r, const FieldInfo& f, const nlohmann::json& v, Vec3& out);
std::string readField(FieldReader& r, const FieldInfo& f, const nlohmann::json& v, Color& out);
std::string readField(FieldReader& r, const FieldInfo& f, const nlohmann::json& v, Sprite& out);
std::string readField(FieldReader& r, const FieldInfo& f, const nlohmann::json& v, AudioClip*& out);
std::string readField(FieldReader& r, const FieldInfo& f, const nlohmann::json& v, Binding& out);
// A list of bindings, or a single binding standing without its list.
std::string readField(FieldReader& r, const FieldInfo& f, const nlohmann::json& v, std::vector<Binding>& out);

// An enum member written as one of the field's names.
std::string readEnumField(const FieldInfo& f, const nlohmann::json& v, int& out);
template <class E>
    requires std::is_enum_v<E>
std::string readField(FieldReader&, const FieldInfo& f, const nlohmann::json& v, E& out) {
    int index = int(out);
    auto e = readEnumField(f, v, index);
    if (e.empty()) out = E(index);
    return e;
}

template <class T> std::string readField(FieldReader& r, const FieldInfo& f, const nlohmann::json& v, Ref<T>& slot) {
    return r.ref(v, slot, std::is_same_v<T, Object> ? nullptr : &f);
}

// A list of any readable element type.
template <class E> std::string readList(FieldReader& r, const FieldInfo& f, const nlohmann::json& v, std::vector<E>& out) {
    if (!v.is_array()) return "expected a list";
    out.clear();
    out.resize(v.size());  // sized first: slots stay put while references wait to be resolved
    r.eachElement(v, [&](size_t i, const nlohmann::json& x) { return readField(r, f, x, out[i]); });
    return "";
}

template <class E> std::string readField(FieldReader& r, const FieldInfo& f, const nlohmann::json& v, std::vector<E>& out) {
    return readList(r, f, v, out);
}

}  // namespace tc
