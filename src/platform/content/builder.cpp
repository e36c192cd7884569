#include "platform/content/builder.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <fstream>
#include <string_view>

#include "platform/audio.h"
#include "platform/content/limits.h"
#include "platform/world.h"

namespace tc {

using nlohmann::json;

namespace {

// A name as it appears in an error line: a runaway one is cut, so the line stays a line.
std::string inQuotes(const std::string& s) {
    constexpr size_t kShown = 80;
    if (s.size() <= kShown) return "\"" + s + "\"";
    size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return "\"" + s.substr(0, cut) + "…\" (" + std::to_string(s.size()) + " bytes)";
}

bool isWhole(const json& v) {
    if (v.is_number_integer() || v.is_number_unsigned()) return true;
    if (!v.is_number_float()) return false;
    double d = v.get<double>();
    return std::floor(d) == d;
}

constexpr double kLo = -kMaxContentNumber, kHi = kMaxContentNumber;

std::string readInt(const json& v, int& out, double lo = kLo, double hi = kHi) {
    if (!v.is_number() || !isWhole(v)) return "expected a whole number";
    float f = 0;
    if (auto e = contentNumber(v, f, std::max(lo, double(INT_MIN)), std::min(hi, double(INT_MAX))); !e.empty()) return e;
    out = int(v.get<double>());
    return "";
}

std::string readFloat(const json& v, float& out, double lo = kLo, double hi = kHi) { return contentNumber(v, out, lo, hi); }

// [x, y] or [x, y, z]; `fill` supplies what is not written.
std::string readVector(const json& v, size_t minN, size_t maxN, float* out, double lo = kLo, double hi = kHi) {
    const std::string want = minN == maxN ? (minN == 2 ? "[x, y]" : "[x, y, z]") : "[x, y] or [x, y, z]";
    if (!v.is_array() || v.size() < minN || v.size() > maxN) return "expected " + want;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return "expected " + want + " of numbers";
        if (auto e = contentNumber(v[i], out[i], lo, hi); !e.empty()) return e;
    }
    return "";
}

std::string readVec2(const json& v, Vec2& out, double lo = kLo, double hi = kHi) {
    float f[2] = {out.x, out.y};
    auto e = readVector(v, 2, 2, f, lo, hi);
    if (e.empty()) out = {f[0], f[1]};
    return e;
}

std::string readVec3(const json& v, Vec3& out, double lo = kLo, double hi = kHi) {
    float f[3] = {out.x, out.y, 0};
    auto e = readVector(v, 2, 3, f, lo, hi);
    if (e.empty()) out = {f[0], f[1], f[2]};
    return e;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string readColor(const json& v, Color& out) {
    const char* want = "expected [r, g, b], [r, g, b, a] (0..1) or \"#rrggbb\" / \"#rrggbbaa\"";
    if (v.is_string()) {
        auto s = v.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return want;
        if (s[0] != '#') return want;
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return want;
            c[i] = float(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return "";
    }
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return want;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return want;
        if (!contentNumber(v[i], c[i], 0, 1).empty()) return "colour parts must lie in 0..1";
    }
    out = {c[0], c[1], c[2], c[3]};
    return "";
}

std::string lower(std::string s) {
    for (auto& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// A file named in content must stay inside the content folder.
std::string checkContentFile(const std::filesystem::path& dir, const std::string& rel, std::initializer_list<const char*> exts,
                             const char* what) {
    std::filesystem::path p(rel);
    if (rel.empty() || p.is_absolute()) return std::string(what) + " path must be relative to the content folder";
    for (auto& part : p)
        if (part == "..") return std::string(what) + " path must not leave the content folder (\"..\")";
    std::string ext = lower(p.extension().string());
    bool known = false;
    std::string list;
    for (auto* e : exts) {
        if (ext == e) known = true;
        list += (list.empty() ? "" : ", ") + std::string(e);
    }
    if (!known) return std::string(what) + " file must be one of " + list + ": " + inQuotes(rel);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(dir / p, ec)) return "no such " + std::string(what) + " file " + inQuotes(rel);
    return "";
}

// The pixel size of a PNG from its header, so setNativeSize has something true to use.
// `tooBig`: the header claims a picture no texture should be made of.
bool pngSize(const std::filesystem::path& file, Vec2& out, bool& tooBig) {
    tooBig = false;
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (!std::equal(sig, sig + 8, h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR") return false;
    auto be = [&](int at) { return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) | h[at + 3]; };
    uint32_t w = be(16), ht = be(20);
    tooBig = w > uint32_t(kMaxSpritePixels) || ht > uint32_t(kMaxSpritePixels);
    if (w == 0 || ht == 0 || tooBig) return false;
    out = {float(w), float(ht)};
    return true;
}

// The closest known name, for "did you mean" hints on typing mistakes.
size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diag = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (same ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

std::string hint(const std::string& wrong, const std::vector<std::string>& known) {
    // Only a name about as long as a known one can be a typing mistake of it; this also keeps
    // the cost small for a huge wrong name.
    if (wrong.size() > 64) return "";
    std::string best;
    size_t bestD = std::max<size_t>(2, wrong.size() / 4) + 1;
    for (auto& k : known)
        if (size_t d = editDistance(wrong, k); d < bestD) {
            bestD = d;
            best = k;
        }
    return best.empty() ? "" : " (did you mean \"" + best + "\"?)";
}

std::string fmtNumber(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

const std::string kRefForms = "an object reference (\"#id\", \"path:A/B\", \"template:name\" or null)";

}  // namespace

bool plainContentName(const std::string& name) {
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

FileBuilder::FileBuilder(ContentLibrary& lib, World& w, std::string file, std::vector<ContentError>& errors)
    : lib_(lib), world_(w), file_(std::move(file)), errors_(errors), errorsAtStart_(errors.size()) {}

void FileBuilder::error(const std::string& path, std::string reason) {
    errors_.push_back({file_, path.empty() ? "/" : path, std::move(reason)});
}

// ---------------------------------------------------------------- files

void FileBuilder::buildScene(const json& doc) {
    if (!doc.is_object()) return error("", "a scene file holds {\"objects\": [...]}");
    for (auto& [k, v] : doc.items())
        if (k != "objects") error("/" + k, "unknown scene key " + inQuotes(k) + " (a scene holds \"objects\")");
    auto it = doc.find("objects");
    if (it == doc.end()) return error("", "missing \"objects\"");
    if (!it->is_array()) return error("/objects", "expected a list of objects");
    for (size_t i = 0; i < it->size(); ++i)
        if (Object* o = buildObject((*it)[i], nullptr, "/objects/" + std::to_string(i))) roots_.push_back(o);
    resolve();
    checkBuilt();
}

void FileBuilder::buildTemplate(const json& doc, Object* root) {
    templateRoot_ = root;
    if (!doc.is_object()) return error("", "a template file holds {\"object\": {...}}");
    for (auto& [k, v] : doc.items())
        if (k != "object") error("/" + k, "unknown template key " + inQuotes(k) + " (a template holds \"object\")");
    auto it = doc.find("object");
    if (it == doc.end()) return error("", "missing \"object\"");
    if (it->is_object() && it->contains("template"))
        return error("/object/template", "a template's root cannot copy another template");
    buildObject(*it, nullptr, "/object", root);
    roots_.push_back(root);
    resolve();
    checkBuilt();
}

// ---------------------------------------------------------------- objects

Object* FileBuilder::buildObject(const json& j, Object* parent, const std::string& path, Object* into) {
    if (!j.is_object()) {
        error(path, "expected an object {\"name\": …}");
        return nullptr;
    }
    static const char* kKeys[] = {"id", "name", "tag", "active", "position", "rotation", "scale", "size", "layer",
                                  "components", "children", "template"};
    for (auto& [k, v] : j.items())
        if (std::find(std::begin(kKeys), std::end(kKeys), std::string_view(k)) == std::end(kKeys))
            error(path + "/" + k, "unknown object key " + inQuotes(k));

    Object* o = into;
    bool copy = false;
    if (auto t = j.find("template"); t != j.end() && !into) {
        if (!t->is_string() || t->get<std::string>().empty()) {
            error(path + "/template", "expected a template name");
            return nullptr;
        }
        std::string name = t->get<std::string>();
        std::error_code ec;
        if (!plainContentName(name)) {
            error(path + "/template", "a template name cannot hold '/' or '\\' or start with '.'");
            return nullptr;
        }
        if (!std::filesystem::is_regular_file(lib_.dir() / "templates" / (name + ".json"), ec)) {
            error(path + "/template", "no template file templates/" + name + ".json");
            return nullptr;
        }
        if (auto it = lib_.templates_.find(name); it != lib_.templates_.end() && it->second.building && lib_.templateWorld_ == &world_) {
            error(path + "/template", "template " + inQuotes(name) + " cannot hold a copy of itself");
            return nullptr;
        }
        Object* tpl = lib_.templateRoot(world_, name, errors_);
        if (!tpl) {
            error(path + "/template", "template " + inQuotes(name) + " has errors");
            return nullptr;
        }
        o = world_.instantiate(*tpl, parent);
        copy = true;
    } else if (!o) {
        auto n = j.find("name");
        if (n == j.end()) {
            error(path, "missing \"name\"");
            return nullptr;
        }
        if (!n->is_string()) {
            error(path + "/name", "expected a text");
            return nullptr;
        }
        bool active = true;
        if (auto a = j.find("active"); a != j.end() && a->is_boolean()) active = a->get<bool>();
        o = world_.createObject(n->get<std::string>(), parent, active);
    }

    paths_[o] = path;
    applyObjectKeys(*o, j, path);
    if (auto c = j.find("components"); c != j.end()) buildComponents(*o, *c, path + "/components", copy);
    if (auto ch = j.find("children"); ch != j.end()) {
        if (!ch->is_array()) {
            error(path + "/children", "expected a list of objects");
        } else {
            for (size_t i = 0; i < ch->size(); ++i) buildObject((*ch)[i], o, path + "/children/" + std::to_string(i));
        }
    }
    return o;
}

void FileBuilder::applyObjectKeys(Object& o, const json& j, const std::string& path) {
    for (auto& [k, v] : j.items()) {
        const std::string p = path + "/" + k;
        std::string e;
        if (k == "id") {
            if (!v.is_string() || v.get<std::string>().empty()) {
                e = "expected a non-empty text";
            } else {
                auto id = v.get<std::string>();
                if (auto seen = idPaths_.find(id); seen != idPaths_.end()) {
                    e = "duplicate id " + inQuotes(id) + " (first at " + seen->second + ")";
                } else {
                    ids_[id] = &o;
                    idPaths_[id] = path;
                }
            }
        } else if (k == "name") {
            if (!v.is_string()) e = "expected a text";
            else o.name = v.get<std::string>();
        } else if (k == "tag") {
            if (!v.is_string()) e = "expected a text";
            else o.tag = v.get<std::string>();
        } else if (k == "active") {
            if (!v.is_boolean()) e = "expected true or false";
            else o.setActive(v.get<bool>());
        } else if (k == "position") {
            Vec3 p = o.localPosition;
            e = readVec3(v, p);
            o.localPosition = p;
        } else if (k == "rotation") {
            float r = o.localRotation;
            e = readFloat(v, r);
            o.localRotation = r;
        } else if (k == "scale") {
            if (v.is_number()) {
                float s = 1;
                e = readFloat(v, s);
                if (e.empty()) o.localScale = {s, s, s};
            } else {
                float f[3] = {1, 1, 1};
                e = readVector(v, 2, 3, f);
                if (e.empty()) o.localScale = {f[0], f[1], f[2]};
                else if (e.rfind("expected", 0) == 0) e = "expected a number, [x, y] or [x, y, z]";
            }
        } else if (k == "size") {
            Vec2 size = o.size;
            e = readVec2(v, size, 0, kMaxWorldCoordinate);
            o.size = size;
        } else if (k == "layer") {
            int layer = 0;
            e = readInt(v, layer);
            if (e.empty() && (layer < 0 || layer > 31)) e = "layer must be 0..31";
            if (e.empty()) o.layer = layer;
        }
        if (!e.empty()) error(p, e);
    }
}

// ---------------------------------------------------------------- components

void FileBuilder::buildComponents(Object& o, const json& list, const std::string& path, bool overrideExisting) {
    if (!list.is_array()) return error(path, "expected a list of components");
    for (size_t i = 0; i < list.size(); ++i) {
        const json& j = list[i];
        const std::string p = path + "/" + std::to_string(i);
        if (!j.is_object()) {
            error(p, "expected a component {\"type\": …}");
            continue;
        }
        auto t = j.find("type");
        if (t == j.end()) {
            error(p, "missing \"type\"");
            continue;
        }
        if (!t->is_string()) {
            error(p + "/type", "expected a component type name");
            continue;
        }
        const TypeInfo* type = Registry::get().find(t->get<std::string>());
        if (!type || !type->add) {
            error(p + "/type", "unknown component type " + inQuotes(t->get<std::string>()) +
                                   hint(t->get<std::string>(), Registry::get().names()));
            continue;
        }
        Component* c = nullptr;
        if (overrideExisting)
            for (auto& existing : o.components())
                if (existing->alive() && type->isInstance(*existing)) {
                    c = existing.get();
                    break;
                }
        if (!c) c = type->add(o);
        componentPaths_[c] = p;
        self_ = &o;
        for (auto& [k, v] : j.items()) {
            if (k == "type") continue;
            if (k == "enabled") {
                if (!v.is_boolean()) error(p + "/enabled", "expected true or false");
                else c->setEnabled(v.get<bool>());
                continue;
            }
            const FieldInfo* f = type->field(k);
            if (!f) {
                std::vector<std::string> names{"enabled"};
                for (auto& fi : type->fields) names.push_back(fi.name);
                error(p + "/" + k, "unknown field " + inQuotes(k) + " of " + type->name + hint(k, names));
                continue;
            }
            setField(*c, *f, v, p + "/" + k);
        }
    }
}

void FileBuilder::setField(Component& c, const FieldInfo& f, const json& v, const std::string& path) {
    void* a = f.address(c);
    fieldPath_ = path;
    std::string e;
    // Lists: each element reports at its own index.
    auto eachOf = [&](auto& vec, auto read) {
        if (!v.is_array()) {
            e = "expected a list";
            return;
        }
        vec.clear();
        vec.resize(v.size());  // slots stay put while references wait to be resolved
        for (size_t i = 0; i < v.size(); ++i) {
            fieldPath_ = path + "/" + std::to_string(i);
            std::string ie = read(v[i], vec[i]);
            if (!ie.empty()) error(fieldPath_, ie);
        }
        fieldPath_ = path;
    };
    switch (f.kind) {
        case FieldKind::Bool:
            if (!v.is_boolean()) e = "expected true or false";
            else *static_cast<bool*>(a) = v.get<bool>();
            break;
        case FieldKind::Int: e = readInt(v, *static_cast<int*>(a), f.lo, f.hi); break;
        case FieldKind::Float: e = readFloat(v, *static_cast<float*>(a), f.lo, f.hi); break;
        case FieldKind::String:
            if (!v.is_string()) e = "expected a text";
            else *static_cast<std::string*>(a) = v.get<std::string>();
            break;
        case FieldKind::Vec2: e = readVec2(v, *static_cast<Vec2*>(a), f.lo, f.hi); break;
        case FieldKind::Vec3: e = readVec3(v, *static_cast<Vec3*>(a), f.lo, f.hi); break;
        case FieldKind::Color: e = readColor(v, *static_cast<Color*>(a)); break;
        case FieldKind::Sprite: sprite(v, *static_cast<Sprite*>(a), e); break;
        case FieldKind::Clip: clip(v, static_cast<AudioClip**>(a), e); break;
        case FieldKind::Object: objectRef(v, static_cast<Ref<Object>*>(static_cast<RefBase*>(a)), e); break;
        case FieldKind::ComponentRef: componentRef(v, static_cast<RefBase*>(a), f, e); break;
        case FieldKind::ObjectList:
        case FieldKind::ComponentList: {
            if (!v.is_array()) {
                e = "expected a list";
                break;
            }
            // Sized before any slot is handed out: slots stay put while references wait to be resolved.
            auto slots = f.refList(c, std::ptrdiff_t(v.size()));
            for (size_t i = 0; i < v.size(); ++i) {
                fieldPath_ = path + "/" + std::to_string(i);
                std::string ie;
                readRef(v[i], slots[i], f.kind == FieldKind::ComponentList ? &f : nullptr, ie);
                if (!ie.empty()) error(fieldPath_, ie);
            }
            fieldPath_ = path;
            break;
        }
        case FieldKind::SpriteList:
            eachOf(*static_cast<std::vector<Sprite>*>(a), [&](const json& x, Sprite& slot) {
                std::string ie;
                sprite(x, slot, ie);
                return ie;
            });
            break;
        case FieldKind::ClipList:
            eachOf(*static_cast<std::vector<AudioClip*>*>(a), [&](const json& x, AudioClip*& slot) {
                std::string ie;
                clip(x, &slot, ie);
                return ie;
            });
            break;
        case FieldKind::FloatList:
            eachOf(*static_cast<std::vector<float>*>(a), [&](const json& x, float& slot) { return readFloat(x, slot, f.lo, f.hi); });
            break;
        case FieldKind::IntList:
            eachOf(*static_cast<std::vector<int>*>(a), [&](const json& x, int& slot) { return readInt(x, slot, f.lo, f.hi); });
            break;
        case FieldKind::StringList:
            eachOf(*static_cast<std::vector<std::string>*>(a), [](const json& x, std::string& slot) -> std::string {
                if (!x.is_string()) return "expected a text";
                slot = x.get<std::string>();
                return "";
            });
            break;
        case FieldKind::Bindings: {
            auto& vec = *static_cast<std::vector<Binding>*>(a);
            if (v.is_object()) {  // a single binding may stand without its list
                vec.assign(1, Binding{});
                bindingRef(v, &vec[0], e);
                break;
            }
            eachOf(vec, [&](const json& x, Binding& slot) {
                std::string ie;
                bindingRef(x, &slot, ie);
                return ie;
            });
            break;
        }
        case FieldKind::Enum: {
            std::string names;
            for (auto& n : f.enumNames) names += (names.empty() ? "" : ", ") + n;
            if (!v.is_string()) {
                e = "expected one of " + names;
                break;
            }
            auto it = std::find(f.enumNames.begin(), f.enumNames.end(), v.get<std::string>());
            if (it == f.enumNames.end()) e = "unknown value " + inQuotes(v.get<std::string>()) + " (one of " + names + ")";
            else *static_cast<int*>(a) = int(it - f.enumNames.begin());
            break;
        }
        case FieldKind::Custom:
            if (!f.parse) e = "this field cannot be set in content";
            else e = f.parse(c, v, *this);
            break;
    }
    if (!e.empty()) error(path, e);
}

// ---------------------------------------------------------------- references

bool FileBuilder::objectRef(const json& ref, Ref<Object>* slot, std::string& error) {
    return readRef(ref, slot, nullptr, error);
}

bool FileBuilder::componentRef(const json& ref, RefBase* slot, const FieldInfo& f, std::string& error) {
    return readRef(ref, slot, &f, error);
}

std::string FileBuilder::refTypeName(const FieldInfo& f) {
    auto* t = f.refType ? Registry::get().find(std::type_index(*f.refType)) : nullptr;
    return t ? t->name : std::string("component of the field's type");
}

bool FileBuilder::readRef(const json& ref, RefBase* slot, const FieldInfo* componentField, std::string& error) {
    slot->reset();
    if (ref.is_null()) return true;
    if (!ref.is_string()) {
        error = "expected " + kRefForms;
        return false;
    }
    const std::string s = ref.get<std::string>();
    if ((s.size() > 1 && s[0] == '#') || (s.rfind("path:", 0) == 0 && s.size() > 5)) {
        refs_.push_back({fieldPath_, s, slot, componentField});
        return true;
    }
    if (s.rfind("template:", 0) == 0 && s.size() > 9) {
        std::string name = s.substr(9);
        std::error_code ec;
        if (!plainContentName(name)) {
            error = "a template name cannot hold '/' or '\\' or start with '.'";
            return false;
        }
        if (!std::filesystem::is_regular_file(lib_.dir() / "templates" / (name + ".json"), ec)) {
            error = "no template file templates/" + name + ".json";
            return false;
        }
        Object* root = lib_.templateRoot(world_, name, errors_);
        if (!root) {
            error = "template " + inQuotes(name) + " has errors";
            return false;
        }
        if (!componentField) {
            slot->bindObject(root);
            return true;
        }
        Component* c = componentField->pickComponent ? componentField->pickComponent(*root) : nullptr;
        if (!c) {
            error = "template " + inQuotes(root->name) + " has no " + refTypeName(*componentField);
            return false;
        }
        slot->bindComponent(c);
        return true;
    }
    error = "expected " + kRefForms + ", not " + inQuotes(s);
    return false;
}

bool FileBuilder::bindingRef(const json& j, Binding* slot, std::string& error) {
    *slot = Binding{};
    if (!j.is_object()) {
        error = "expected a binding {\"target\": …, \"component\": …, \"method\": …, \"arg\": …}";
        return false;
    }
    for (auto& [k, v] : j.items())
        if (k != "target" && k != "component" && k != "method" && k != "arg") {
            error = "unknown binding key " + inQuotes(k);
            return false;
        }
    auto c = j.find("component");
    auto m = j.find("method");
    if (c == j.end() || !c->is_string()) {
        error = "a binding needs \"component\" (a component type name)";
        return false;
    }
    if (m == j.end() || !m->is_string()) {
        error = "a binding needs \"method\" (a method name)";
        return false;
    }
    const TypeInfo* type = Registry::get().find(c->get<std::string>());
    if (!type) {
        error = "unknown component type " + inQuotes(c->get<std::string>());
        return false;
    }
    const MethodInfo* method = type->method(m->get<std::string>());
    if (!method) {
        std::string names;
        for (auto& mi : type->methods) names += (names.empty() ? "" : ", ") + mi.name;
        error = type->name + " has no bindable method " + inQuotes(m->get<std::string>()) +
                (names.empty() ? " (it has none)" : " (it has " + names + ")");
        return false;
    }
    slot->component = type->name;
    slot->method = method->name;

    auto a = j.find("arg");
    bool hasArg = a != j.end() && !a->is_null();
    switch (method->arg) {
        case ArgKind::None:
            if (hasArg) {
                error = type->name + "." + method->name + " takes no argument";
                return false;
            }
            break;
        case ArgKind::Int: {
            int v = 0;
            if (hasArg && !readInt(*a, v).empty()) {
                error = type->name + "." + method->name + " takes a whole number";
                return false;
            }
            if (hasArg) slot->arg = v;
            break;
        }
        case ArgKind::Float:
            if (hasArg) {
                float v = 0;
                if (auto why = contentNumber(*a, v); !why.empty()) {
                    error = type->name + "." + method->name + " takes a number: " + why;
                    return false;
                }
                slot->arg = v;
            }
            break;
        case ArgKind::String:
            if (hasArg && !a->is_string()) {
                error = type->name + "." + method->name + " takes a text";
                return false;
            }
            if (hasArg) slot->arg = a->get<std::string>();
            break;
        case ArgKind::Bool:
            if (hasArg && !a->is_boolean()) {
                error = type->name + "." + method->name + " takes true or false";
                return false;
            }
            if (hasArg) slot->arg = a->get<bool>();
            break;
        case ArgKind::Object:
            if (hasArg) {
                slot->arg = Ref<Object>{};
                if (!objectRef(*a, &std::get<Ref<Object>>(slot->arg), error)) {
                    error = type->name + "." + method->name + " takes " + kRefForms + ": " + error;
                    return false;
                }
            }
            break;
    }
    // Left out, the argument stays empty: the method gets its zero value, a slider its value.

    slot->target = self_;
    if (auto t = j.find("target"); t != j.end() && !t->is_null()) {
        if (!objectRef(*t, &slot->target, error)) return false;
    }
    bindings_.push_back({fieldPath_, slot, type});
    return true;
}

bool FileBuilder::sprite(const json& j, Sprite& out, std::string& error) {
    out = Sprite{};
    if (j.is_null()) return true;
    if (j.is_object()) {
        for (auto& [k, v] : j.items())
            if (k != "id" && k != "size") {
                error = "unknown sprite key " + inQuotes(k) + " (a sprite object holds \"id\" and \"size\")";
                return false;
            }
        auto id = j.find("id");
        if (id == j.end()) {
            error = "a sprite object needs \"id\"";
            return false;
        }
        if (!sprite(*id, out, error)) return false;
        if (auto s = j.find("size"); s != j.end()) {
            error = readVec2(*s, out.nativeSize, 1, kMaxSpritePixels);
            if (!error.empty()) return false;
        }
        return true;
    }
    if (!j.is_string()) {
        error = "expected a sprite (\"emoji:…\", \"shape:…\", a picture file or {\"id\": …, \"size\": [w, h]})";
        return false;
    }
    const std::string s = j.get<std::string>();
    if (s.rfind("emoji:", 0) == 0) {
        if (s.size() == 6) {
            error = "\"emoji:\" needs a character";
            return false;
        }
    } else if (s.rfind("shape:", 0) == 0) {
        std::string shape = s.substr(6);
        if (shape != "rect" && shape != "circle" && shape != "rounded") {
            error = "unknown shape " + inQuotes(shape) + " (rect, circle or rounded)";
            return false;
        }
    } else {
        error = checkContentFile(lib_.dir(), s, {".png", ".svg"}, "picture");
        if (!error.empty()) return false;
        bool tooBig = false;
        pngSize(lib_.dir() / s, out.nativeSize, tooBig);
        if (tooBig) {
            error = "picture " + inQuotes(s) + " is larger than " + std::to_string(kMaxSpritePixels) + " pixels a side";
            return false;
        }
    }
    out.id = s;
    return true;
}

bool FileBuilder::clip(const json& j, AudioClip** slot, std::string& error) {
    *slot = nullptr;
    if (j.is_null()) return true;
    if (!j.is_string()) {
        error = "expected a sound file under the content folder (\"sounds/x.wav\") or null";
        return false;
    }
    const std::string s = j.get<std::string>();
    error = checkContentFile(lib_.dir(), s, {".wav", ".ogg"}, "sound");
    if (!error.empty()) return false;
    *slot = sharedClip(s, lib_.dir() / s);
    return true;
}

Object* FileBuilder::findByPath(const std::string& path) const {
    if (!templateRoot_) return world_.findAnyByPath(path);
    // Inside a template, paths start at the template's root.
    auto slash = path.find('/');
    if (path.substr(0, slash) != templateRoot_->name) return nullptr;
    return slash == std::string::npos ? templateRoot_ : templateRoot_->findChild(path.substr(slash + 1));
}

void FileBuilder::resolve() {
    for (auto& r : refs_) {
        Object* o = nullptr;
        if (r.ref[0] == '#') {
            auto it = ids_.find(r.ref.substr(1));
            if (it == ids_.end()) {
                error(r.path, "no object with id " + inQuotes(r.ref.substr(1)) + " in this file");
                continue;
            }
            o = it->second;
        } else {
            o = findByPath(r.ref.substr(5));
            if (!o) {
                error(r.path, "no object at path " + inQuotes(r.ref.substr(5)));
                continue;
            }
        }
        if (!r.componentField) {
            r.slot->bindObject(o);
            continue;
        }
        Component* c = r.componentField->pickComponent ? r.componentField->pickComponent(*o) : nullptr;
        if (!c) error(r.path, inQuotes(o->name) + " has no " + refTypeName(*r.componentField));
        else r.slot->bindComponent(c);
    }
    for (auto& b : bindings_) {
        Object* t = b.binding->target.peek();
        if (!t) continue;  // its reference already failed
        bool has = std::any_of(t->components().begin(), t->components().end(),
                               [&](auto& c) { return c->alive() && b.type->isInstance(*c); });
        if (!has) error(b.path, "binding target " + inQuotes(t->name) + " has no " + b.type->name);
    }
    refs_.clear();
    bindings_.clear();
}

// What the loader cannot see one field at a time: how deep objects nest once templates are
// copied in, where they end up in the world, and each component type's own checks.
void FileBuilder::checkBuilt() {
    struct Item {
        const Object* o;
        int depth;
        const std::string* path;  // the nearest entry of this file at or above the object
    };
    static const std::string kRoot = "/";
    std::vector<Item> todo;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) todo.push_back({*it, 1, &kRoot});
    while (!todo.empty()) {
        Item item = todo.back();
        todo.pop_back();
        const Object& o = *item.o;
        if (auto p = paths_.find(&o); p != paths_.end()) item.path = &p->second;
        const std::string& at = *item.path;
        if (item.depth > kMaxObjectDepth) {
            error(at, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels (copied templates count)");
            continue;
        }
        Affine m = o.worldMatrix();
        const float lin[4] = {m.a, m.b, m.c, m.d};
        bool linearOk = std::all_of(lin, lin + 4, [](float x) { return std::isfinite(x) && std::fabs(x) <= kMaxWorldScale; });
        if (!linearOk) {
            error(at, inQuotes(o.name) + " is scaled beyond " + fmtNumber(kMaxWorldScale) + " in the world");
            continue;  // its children only repeat it
        }
        if (!(std::fabs(m.tx) <= kMaxWorldCoordinate && std::fabs(m.ty) <= kMaxWorldCoordinate && std::isfinite(m.tz))) {
            error(at, inQuotes(o.name) + " lies outside the world (its position must stay within ±" + fmtNumber(kMaxWorldCoordinate) +
                          " world units)");
            continue;
        }
        for (auto& c : o.components()) {
            if (!c->alive()) continue;
            const TypeInfo* t = Registry::get().typeOf(*c);
            if (!t || !t->validate) continue;
            if (std::string why = t->validate(*c); !why.empty()) {
                auto cp = componentPaths_.find(c.get());
                error(cp != componentPaths_.end() ? cp->second : at, why);
            }
        }
        for (auto it = o.children().rbegin(); it != o.children().rend(); ++it) todo.push_back({it->get(), item.depth + 1, item.path});
    }
}

}  // namespace tc
