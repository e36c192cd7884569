// The settings file as the game reads it at start-up. Whatever the text, reading never throws,
// every value lies in its key's range, and what was read, written back the way the game writes
// it, reads again without a problem and with the same values.
#include <stdlib.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/prefs.h"

using tc::Prefs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Prefs::Ranges ranges = {{"Coins", {0, std::numeric_limits<int32_t>::max()}}, {"Level", {0, 20}}};
    Prefs::ReadResult r = Prefs::read(std::string_view(reinterpret_cast<const char*>(data), size), ranges);
    for (auto& [k, v] : r.values)
        if (auto it = ranges.find(k); it != ranges.end() && (v < it->second.min || v > it->second.max)) abort();

    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : r.values) j[k] = v;
    Prefs::ReadResult again = Prefs::read(j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", ranges);
    if (!again.problems.empty()) abort();
    for (auto& [k, v] : again.values)
        if (auto it = r.values.find(k); it != r.values.end() && it->second != v) abort();
    return 0;
}
