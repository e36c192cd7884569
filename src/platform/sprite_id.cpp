#include "platform/sprite_id.h"

#include <ostream>
#include <unordered_set>

namespace tc {

namespace {
// Names of pictures are few (the content's, plus shapes and emoji the code names), so they are
// kept for the run. Scene code runs on one thread.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
std::unordered_set<std::string, NameHash, std::equal_to<>>& names() {
    static std::unordered_set<std::string, NameHash, std::equal_to<>> all;
    return all;
}
}  // namespace

SpriteId::SpriteId(std::string_view name) {
    if (name.empty()) return;
    auto& all = names();
    auto it = all.find(name);
    if (it == all.end()) it = all.emplace(name).first;
    name_ = &*it;
}

const std::string& SpriteId::none() {
    static const std::string empty;
    return empty;
}

std::ostream& operator<<(std::ostream& out, const SpriteId& id) { return out << id.str(); }

}  // namespace tc
