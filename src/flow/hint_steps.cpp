// Reads a hint's "steps" list from content:
//   [{"tap": "#next"}, {"drag": "#pill", "to": "#mouth"}, {"tap": ["#a", "#b"], "until": "#end"}]
#include <nlohmann/json.hpp>

#include "flow/hint.h"
#include "platform/content/resolver.h"

namespace tc {

namespace {

// Joins where and why into one error line, such as "[1].to: expected at least one object".
std::string at(const std::string& place, const std::string& reason) { return place + ": " + reason; }

// One reference or a list of them; the slots are sized first because the resolver keeps them.
std::string readRefs(const nlohmann::json& j, std::vector<Ref<Object>>& out, const std::string& place, ContentResolver& r) {
    const bool list = j.is_array();
    if (list && j.empty()) return at(place, "expected at least one object");
    // A lone reference is read as a list of one, but its error place carries no index: "[0].tap"
    // for a single object, "[0].tap[2]" for the third of a list.
    out.assign(list ? j.size() : 1, Ref<Object>());
    for (size_t i = 0; i < out.size(); ++i) {
        const nlohmann::json& ref = list ? j[i] : j;
        std::string where = list ? place + "[" + std::to_string(i) + "]" : place;
        if (ref.is_null()) return at(where, "expected an object, not null");
        if (auto e = r.objectRef(ref, out[i]); !e.empty()) return at(where, e);
    }
    return "";
}

}  // namespace

// Gives back an empty string when the whole list was read, otherwise the first error found. After
// an error `h.steps` is only partly filled, so the result must be looked at before the steps are
// used.
std::string parseHintSteps(hint& h, const nlohmann::json& j, ContentResolver& r) {
    if (!j.is_array()) return "expected a list of steps";
    h.steps.clear();
    // Sized once, before any reference is read: the resolver keeps slots inside these steps, and
    // growing the vector later would move them.
    h.steps.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& sj = j[i];
        const std::string place = "[" + std::to_string(i) + "]";
        if (!sj.is_object()) return at(place, "a step is {\"drag\": …, \"to\": …} or {\"tap\": …}");
        // A misspelt optional field, say "untill", is reported here instead of being dropped in
        // silence.
        for (auto& [key, v] : sj.items())
            if (key != "drag" && key != "to" && key != "tap" && key != "until" && key != "match")
                return at(place, "unknown step field \"" + key + "\"");
        HintStep& s = h.steps[i];
        s.drag = sj.contains("drag");
        // The two flags are equal when a step has both fields or neither, so one comparison turns
        // down both cases.
        if (s.drag == sj.contains("tap")) return at(place, "a step has either \"drag\" or \"tap\"");
        if (s.drag != sj.contains("to")) return at(place, s.drag ? "a drag step needs \"to\"" : "a tap step has no \"to\"");
        if (auto e = readRefs(sj[s.drag ? "drag" : "tap"], s.items, place + (s.drag ? ".drag" : ".tap"), r); !e.empty()) return e;
        if (s.drag)
            if (auto e = readRefs(sj["to"], s.targets, place + ".to", r); !e.empty()) return e;
        if (sj.contains("match")) {
            if (!s.drag || sj["match"] != "picture") return at(place + ".match", "only a drag step matches, and only \"picture\"");
            s.matchPicture = true;
        }
        // A null "until" counts as none, while a null item or target is an error.
        if (sj.contains("until") && !sj["until"].is_null()) {
            if (auto e = r.objectRef(sj["until"], s.until); !e.empty()) return at(place + ".until", e);
        }
    }
    return "";
}

// Rewrites the references in place through `map`; an empty one is left as it is and never reaches
// `map`.
void remapHintSteps(std::vector<HintStep>& steps, const std::function<Object*(Object*)>& map) {
    for (auto& s : steps) {
        auto remap = [&](Ref<Object>& r) {
            if (Object* o = r.peek()) r = map(o);
        };
        for (auto& o : s.items) remap(o);
        for (auto& o : s.targets) remap(o);
        remap(s.until);
    }
}

}  // namespace tc
