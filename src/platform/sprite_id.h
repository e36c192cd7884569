#pragma once
// A picture's name, interned: every copy of the same name points at one stored string, so a
// sprite is copied and compared as a pointer and the draw list never allocates for one.
// Reads as a const std::string& wherever a string is wanted.
#include <iosfwd>
#include <string>
#include <string_view>

namespace tc {

class SpriteId {
public:
    SpriteId() = default;
    SpriteId(std::string_view name);  // NOLINT: a name is a sprite id
    SpriteId(const std::string& name) : SpriteId(std::string_view(name)) {}
    SpriteId(const char* name) : SpriteId(std::string_view(name)) {}

    const std::string& str() const { return name_ ? *name_ : none(); }
    operator const std::string&() const { return str(); }
    bool empty() const { return name_ == nullptr; }
    void clear() { name_ = nullptr; }
    const char* c_str() const { return str().c_str(); }
    const char* data() const { return str().data(); }
    size_t size() const { return str().size(); }

    friend bool operator==(const SpriteId& a, const SpriteId& b) { return a.name_ == b.name_; }
    friend std::string operator+(const std::string& a, const SpriteId& b) { return a + b.str(); }
    friend std::string operator+(const char* a, const SpriteId& b) { return a + b.str(); }
    friend std::ostream& operator<<(std::ostream& out, const SpriteId& id);

private:
    static const std::string& none();
    const std::string* name_ = nullptr;  // null for no picture
};

}  // namespace tc
