/*
 * Converts JSON values into the types that component fields hold. The read functions return an
 * empty string on success, or a one-line reason to which the caller adds file and path. The
 * readField overloads at the end are picked by the field's C++ type; they pass the limits and enum
 * names of its FieldInfo to the plain readers. Sprites, clips and bindings go through the
 * FieldReader instead, since they need more than the value itself.
 */
#include "platform/content/readers.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <fstream>

#include "platform/content/content.h"
#include "platform/registry.h"

namespace tc {

using nlohmann::json;

// Keeps error lines short: a text of 200 bytes shows about its first 80 and then "(200 bytes)".
// The cut moves back over UTF-8 continuation bytes, so a three-byte character starting at byte 79
// is left out whole.
std::string inQuotes(const std::string& s) {
    constexpr size_t kShown = 80;
    if (s.size() <= kShown) return "\"" + s + "\"";
    size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return "\"" + s.substr(0, cut) + "…\" (" + std::to_string(s.size()) + " bytes)";
}

namespace {

// Accepts floats without a fraction, so 3.0 counts as whole and 3.5 does not. Size is not judged
// here; readInt checks the range.
bool isWhole(const json& v) {
    if (v.is_number_integer() || v.is_number_unsigned()) return true;
    if (!v.is_number_float()) return false;
    double d = v.get<double>();
    return std::floor(d) == d;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast matters: tolower is undefined for negative values, which a plain char can hold.
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string lower(std::string s) {
    for (auto& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// The pixel size of a PNG from its header, so setNativeSize has something true to use.
// `tooBig`: the header claims a picture no texture should be made of.
bool pngSize(const std::filesystem::path& file, Vec2& out, bool& tooBig) {
    tooBig = false;
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach just past the size: 8 of signature, 4 of chunk length, 4 of chunk name, then
    // width and height.
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (!std::equal(sig, sig + 8, h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR") return false;
    // PNG numbers are big-endian: the bytes 0, 0, 1, 0 give 256.
    auto be = [&](int at) { return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) | h[at + 3]; };
    uint32_t w = be(16), ht = be(20);
    tooBig = w > uint32_t(kMaxSpritePixels) || ht > uint32_t(kMaxSpritePixels);
    // `out` is left untouched on every false return, so the caller keeps the size it had.
    if (w == 0 || ht == 0 || tooBig) return false;
    out = {float(w), float(ht)};
    return true;
}

// {"id": …, "size": [w, h]}: a sprite with the native size written out.
std::string readSpriteObject(const json& v, Sprite& out, const std::filesystem::path& dir) {
    for (auto& [k, x] : v.items())
        if (k != "id" && k != "size") return "unknown sprite key " + inQuotes(k) + " (a sprite object holds \"id\" and \"size\")";
    auto id = v.find("id");
    if (id == v.end()) return "a sprite object needs \"id\"";
    // The id takes the same forms as a plain sprite value. It must be read before the size,
    // because readSprite resets `out`; a written size then replaces the one found in a PNG.
    if (auto e = readSprite(*id, out, dir); !e.empty()) return e;
    if (auto s = v.find("size"); s != v.end()) return readVec2(*s, out.nativeSize, 1, kMaxSpritePixels);
    return "";
}

}  // namespace

std::string readBool(const json& v, bool& out) {
    if (!v.is_boolean()) return "expected true or false";
    out = v.get<bool>();
    return "";
}

std::string readInt(const json& v, int& out, double lo, double hi) {
    if (!v.is_number() || !isWhole(v)) return "expected a whole number";
    float f = 0;
    // The limits are narrowed to what an int holds, because converting a double outside that range
    // is undefined.
    if (auto e = contentNumber(v, f, std::max(lo, double(INT_MIN)), std::min(hi, double(INT_MAX))); !e.empty()) return e;
    // Taken from the double, not from `f`: a float cannot hold every whole number above 2^24, so
    // 16777217 would come out as 16777216.
    out = int(v.get<double>());
    return "";
}

std::string readFloat(const json& v, float& out, double lo, double hi) { return contentNumber(v, out, lo, hi); }

std::string readText(const json& v, std::string& out) {
    if (!v.is_string()) return "expected a text";
    out = v.get<std::string>();
    return "";
}

// `out` needs room for maxN floats. Parts before a bad one are already written when this fails, so
// callers pass a scratch array and copy it on success.
std::string readVector(const json& v, size_t minN, size_t maxN, float* out, double lo, double hi) {
    const std::string want = minN == maxN ? (minN == 2 ? "[x, y]" : "[x, y, z]") : "[x, y] or [x, y, z]";
    if (!v.is_array() || v.size() < minN || v.size() > maxN) return "expected " + want;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return "expected " + want + " of numbers";
        if (auto e = contentNumber(v[i], out[i], lo, hi); !e.empty()) return e;
    }
    return "";
}

std::string readVec2(const json& v, Vec2& out, double lo, double hi) {
    float f[2] = {out.x, out.y};
    auto e = readVector(v, 2, 2, f, lo, hi);
    if (e.empty()) out = {f[0], f[1]};
    return e;
}

std::string readVec3(const json& v, Vec3& out, double lo, double hi) {
    // z starts at 0, not at the old z: reading [1, 2] over a vector with z = 5 gives z = 0.
    float f[3] = {out.x, out.y, 0};
    auto e = readVector(v, 2, 3, f, lo, hi);
    if (e.empty()) out = {f[0], f[1], f[2]};
    return e;
}

std::string readColor(const json& v, Color& out) {
    const char* want = "expected [r, g, b], [r, g, b, a] (0..1) or \"#rrggbb\" / \"#rrggbbaa\"";
    // Alpha stays 1 when only three parts are given.
    float c[4] = {1, 1, 1, 1};
    if (v.is_string()) {
        auto s = v.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return want;
        // Takes two digits per part, three parts for 7 characters and four for 9. "#ff8000" gives
        // 255, 128 and 0, so 1, about 0.5 and 0.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return want;
            c[i] = float(hi * 16 + lo) / 255.0f;
        }
    } else {
        if (!v.is_array() || v.size() < 3 || v.size() > 4) return want;
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return want;
            if (!contentNumber(v[i], c[i], 0, 1).empty()) return "colour parts must lie in 0..1";
        }
    }
    out = {c[0], c[1], c[2], c[3]};
    return "";
}

std::string readEnum(const json& v, int& out, const std::vector<std::string>& names) {
    std::string list;
    for (auto& n : names) list += (list.empty() ? "" : ", ") + n;
    if (!v.is_string()) return "expected one of " + list;
    auto it = std::find(names.begin(), names.end(), v.get<std::string>());
    if (it == names.end()) return "unknown value " + inQuotes(v.get<std::string>()) + " (one of " + list + ")";
    // The value is the position in `names`, so their order must match the enum's numbering. The
    // match is case-sensitive.
    out = int(it - names.begin());
    return "";
}

// Accepts a relative path to an existing regular file with one of the given extensions. `exts`
// must be lower case with the dot, because the file's extension is lowered before comparing:
// "A.PNG" matches ".png".
std::string checkContentFile(const std::filesystem::path& dir, const std::string& rel, std::initializer_list<const char*> exts,
                             const char* what) {
    std::filesystem::path p(rel);
    if (rel.empty() || p.is_absolute()) return std::string(what) + " path must be relative to the content folder";
    // Compares whole path parts, so "a/../b.png" is refused even though it ends up inside the
    // folder, while "a..b.png" passes.
    for (auto& part : p)
        if (part == "..") return std::string(what) + " path must not leave the content folder (\"..\")";
    std::string ext = lower(p.extension().string());
    bool known = false;
    std::string list;
    // Runs through every extension even after a match, because the error message lists them all.
    for (auto* e : exts) {
        if (ext == e) known = true;
        list += (list.empty() ? "" : ", ") + std::string(e);
    }
    if (!known) return std::string(what) + " file must be one of " + list + ": " + inQuotes(rel);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(dir / p, ec)) return "no such " + std::string(what) + " file " + inQuotes(rel);
    return "";
}

std::string readSprite(const json& v, Sprite& out, const std::filesystem::path& dir) {
    // Reset first, so null means an empty sprite, and a failed read does not leave the old id
    // behind.
    out = Sprite{};
    if (v.is_null()) return "";
    if (v.is_object()) return readSpriteObject(v, out, dir);
    if (!v.is_string()) return "expected a sprite (\"emoji:…\", \"shape:…\", a picture file or {\"id\": …, \"size\": [w, h]})";
    const std::string s = v.get<std::string>();
    if (s.rfind("emoji:", 0) == 0) {
        if (s.size() == 6) return "\"emoji:\" needs a character";
    } else if (s.rfind("shape:", 0) == 0) {
        std::string shape = s.substr(6);
        if (shape != "rect" && shape != "circle" && shape != "rounded") return "unknown shape " + inQuotes(shape) + " (rect, circle or rounded)";
    } else {
        if (auto e = checkContentFile(dir, s, {".png", ".svg"}, "picture"); !e.empty()) return e;
        bool tooBig = false;
        // The result is ignored because an SVG, or a PNG whose header cannot be read, simply keeps
        // the default size. Only a picture that is too large is an error.
        pngSize(dir / s, out.nativeSize, tooBig);
        if (tooBig) return "picture " + inQuotes(s) + " is larger than " + std::to_string(kMaxSpritePixels) + " pixels a side";
    }
    // Set after all checks, with its "emoji:" or "shape:" prefix still on.
    out.id = s;
    return "";
}

std::string readClip(const json& v, AudioClip*& out, const std::filesystem::path& dir) {
    // Cleared first, so null and every failure leave no clip.
    out = nullptr;
    if (v.is_null()) return "";
    if (!v.is_string()) return "expected a sound file under the content folder (\"sounds/x.wav\") or null";
    const std::string s = v.get<std::string>();
    if (auto e = checkContentFile(dir, s, {".wav", ".ogg"}, "sound"); !e.empty()) return e;
    // Clips are shared by the path as written, so two spellings of one file give two clips. An
    // .ogg has no WAV header and keeps the default length.
    out = sharedClip(s, dir / s);
    return "";
}

// ---------------------------------------------------------------- component fields

std::string readField(FieldReader&, const FieldInfo&, const json& v, bool& out) { return readBool(v, out); }

// Reads by name whatever f.kind says, unlike the int overload below.
std::string readEnumField(const FieldInfo& f, const json& v, int& out) { return readEnum(v, out, f.enumNames); }

// Enum fields can be stored as int too, so the kind decides between a name and a number.
std::string readField(FieldReader&, const FieldInfo& f, const json& v, int& out) {
    return f.kind == FieldKind::Enum ? readEnum(v, out, f.enumNames) : readInt(v, out, f.lo, f.hi);
}

std::string readField(FieldReader&, const FieldInfo& f, const json& v, float& out) { return readFloat(v, out, f.lo, f.hi); }
std::string readField(FieldReader&, const FieldInfo&, const json& v, std::string& out) { return readText(v, out); }
// The field's limits apply to each coordinate separately.
std::string readField(FieldReader&, const FieldInfo& f, const json& v, Vec2& out) { return readVec2(v, out, f.lo, f.hi); }
std::string readField(FieldReader&, const FieldInfo& f, const json& v, Vec3& out) { return readVec3(v, out, f.lo, f.hi); }
std::string readField(FieldReader&, const FieldInfo&, const json& v, Color& out) { return readColor(v, out); }
std::string readField(FieldReader& r, const FieldInfo&, const json& v, Sprite& out) { return r.sprite(v, out); }
std::string readField(FieldReader& r, const FieldInfo&, const json& v, AudioClip*& out) { return r.clip(v, out); }
std::string readField(FieldReader& r, const FieldInfo&, const json& v, Binding& out) { return r.bindingRef(v, out); }

// A single object is short for a list of one; anything else is read as a list.
std::string readField(FieldReader& r, const FieldInfo& f, const json& v, std::vector<Binding>& out) {
    if (!v.is_object()) return readList(r, f, v, out);
    // Sized before the read, since the reader is handed the element itself. FileBuilder's pending
    // bindings hold pointers that are resolved once the tree is complete, so the vector must not
    // be resized before then.
    out.assign(1, Binding{});
    return r.bindingRef(v, out[0]);
}

}  // namespace tc
