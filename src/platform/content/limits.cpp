#include "platform/content/limits.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <vector>

namespace tc {

using nlohmann::json;

namespace {

// The path of the first list or object nested deeper than kMaxJsonDepth, or "" when none is.
// Walks with its own stack: the document may be far deeper than the call stack allows.
std::string tooDeep(const json& root) {
    struct Frame {
        const json* j;
        json::const_iterator it;
        std::string key;  // how the parent reaches this value
        size_t index = 0;
    };
    if (!root.is_structured()) return "";
    std::vector<Frame> stack;
    stack.push_back({&root, root.cbegin(), "", 0});
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.it == f.j->cend()) {
            stack.pop_back();
            continue;
        }
        std::string key = f.j->is_object() ? f.it.key() : std::to_string(f.index);
        const json& child = *f.it;
        ++f.it;
        ++f.index;
        if (!child.is_structured()) continue;
        if (int(stack.size()) >= kMaxJsonDepth) {
            // The first levels and the last, so the line stays readable.
            std::vector<std::string> keys;
            for (size_t i = 1; i < stack.size(); ++i) keys.push_back(stack[i].key);
            keys.push_back(key);
            std::string path;
            for (size_t i = 0; i < keys.size(); ++i) {
                if (i == 6 && keys.size() > 10) {
                    path += "/…";
                    i = keys.size() - 4;
                }
                path += "/" + keys[i];
            }
            return path;
        }
        stack.push_back({&child, child.cbegin(), std::move(key), 0});
    }
    return "";
}

}  // namespace

std::string parseContentJson(const std::string& text, json& out, std::string& path) {
    try {
        out = json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, …": the part after the tag.
        std::string msg = e.what();
        if (auto p = msg.find("] "); p != std::string::npos) msg = msg.substr(p + 2);
        path = "/";
        out = nullptr;
        return e.id == 406 ? msg : "not valid JSON: " + msg;  // 406: a number beyond any double
    }
    if (std::string deep = tooDeep(out); !deep.empty()) {
        path = deep;
        out = nullptr;
        return "lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    }
    return "";
}

std::string contentNumber(const json& v, float& out, double lo, double hi) {
    if (!v.is_number()) return "expected a number";
    double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) {
        char b[96];
        std::snprintf(b, sizeof b, "%g is out of range (%g..%g)", d, lo, hi);
        return b;
    }
    out = float(d);
    return "";
}

}  // namespace tc
