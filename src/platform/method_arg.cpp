#include "platform/method_arg.h"

#include "platform/content/readers.h"

namespace tc {

namespace {

// The written value in an error line, cut when it runs away.
std::string shown(const nlohmann::json& v) {
    constexpr size_t kShown = 80;
    std::string s = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (s.size() <= kShown) return s;
    size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return s.substr(0, cut) + "…";
}

// The wrong kind of value is shown; a number out of range gets the range.
std::string refused(const std::string& who, const char* takes, const nlohmann::json& v, const std::string& why) {
    return who + takes + (why.rfind("expected", 0) == 0 ? ", not " + shown(v) : ": " + why);
}

}  // namespace

std::string readMethodArg(const std::string& typeName, const MethodInfo& method, const nlohmann::json* written, Arg& out,
                          const ObjectArgReader& object) {
    if (!written || written->is_null()) return "";
    const nlohmann::json& v = *written;
    const std::string who = typeName + "." + method.name + " takes ";
    switch (method.arg) {
        case ArgKind::None: return who + "no argument";
        case ArgKind::Int: {
            int i = 0;
            if (auto why = readInt(v, i); !why.empty()) return refused(who, "a whole number", v, why);
            out = i;
            return "";
        }
        case ArgKind::Float: {
            float f = 0;
            if (auto why = readFloat(v, f); !why.empty()) return refused(who, "a number", v, why);
            out = f;
            return "";
        }
        case ArgKind::String:
            if (!v.is_string()) return who + "a text, not " + shown(v);
            out = v.get<std::string>();
            return "";
        case ArgKind::Bool:
            if (!v.is_boolean()) return who + "true or false, not " + shown(v);
            out = v.get<bool>();
            return "";
        case ArgKind::Object: {
            out = Ref<Object>{};  // the reader may keep the slot until the file is resolved
            if (auto why = object(v, std::get<Ref<Object>>(out)); !why.empty()) return who + "an object: " + why;
            return "";
        }
    }
    return "";
}

}  // namespace tc
