// `tinycare play --coverage`: which of the game's rows the level scenes ran during the scripts.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

#include "app/commands.h"
#include "care/dragObjectHandler.h"
#include "care/drop_rules.h"
#include "care/item_table.h"
#include "game/register.h"
#include "platform/coverage.h"
#include "platform/registry.h"

namespace tc::app {

namespace {

// `kind` and `name` together are the key looked up among the recorded hits; joined by a space they
// are the label an exception line must repeat.
struct Row {
    std::string kind;
    std::string name;
    bool required;  // every level together must reach it (or the exceptions file says why not)
};

// The kinds in the order the report lists them.
const char* const kKinds[] = {"drop rule", "pick-up row", "release row", "timed reaction", "story step", "method"};

// Collects the rows from the live tables and the type registry, so a new rule, item or method
// shows up here by itself; the types are registered first because the method rows are read from
// the registry.
std::vector<Row> allRows() {
    registerAllTypes();
    std::vector<Row> rows;
    for (const auto& r : care::dropRules()) rows.push_back({"drop rule", care::ruleName(r), true});
    for (const auto& r : care::itemTable()) {
        rows.push_back({"pick-up row", care::rowName(r), false});
        rows.push_back({"release row", care::rowName(r), false});
    }
    for (const auto& t : dragObjectHandler::timedReactions()) rows.push_back({"timed reaction", t.name, true});
    // These names are written out by hand and compared as whole strings with the recorded hits, so
    // a change to one here, even to its arrow or spacing, makes the step count as unreached.
    for (const char* step : {"NextBtn 0 → 1", "NextBtn 1 → 2", "NextBtn1 0 → 1"}) rows.push_back({"story step", step, true});
    // The level flow's operations and the activity controllers' handlers are what levels are
    // made of; the other components' methods are listed for information.
    const auto& activities = activityTypeNames();
    auto names = Registry::get().names();
    // Sorted by type name, so the method rows come out in the same order whatever order the
    // registry gives.
    std::sort(names.begin(), names.end());
    for (const auto& type : names) {
        bool required = type == "uiManager" || std::find(activities.begin(), activities.end(), type) != activities.end();
        for (const auto& m : Registry::get().find(type)->methods) rows.push_back({"method", type + "." + m.name, required});
    }
    return rows;
}

std::string label(const Row& r) { return r.kind + " " + r.name; }

// The exceptions file: `KIND NAME — REASON` a line; `#` lines and blank lines are skipped.
struct Exception {
    // Kept so that an exception no longer needed can be reported at its place in the file.
    int line;
    std::string reason;
};

// Fills `out` by label with the lines that pass and returns false if the file can't be read or a
// line is rejected. A bad line doesn't stop the reading, so one run shows every problem.
bool readExceptions(const std::string& path, const std::vector<Row>& rows, std::map<std::string, Exception>& out) {
    std::ifstream in(path);
    if (!in) {
        std::printf("%s: cannot read the coverage exceptions\n", path.c_str());
        return false;
    }
    bool ok = true;
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        if (text.empty() || text[0] == '#') continue;
        auto bad = [&](const std::string& why) {
            std::printf("%s:%d: %s\n", path.c_str(), n, why.c_str());
            ok = false;
        };
        const std::string dash = " — ";
        // The first dash splits the line: "story step NextBtn1 0 → 1 — unused" gives the label
        // "story step NextBtn1 0 → 1" and the reason "unused". Without a dash the reason stays
        // empty and the line is rejected below.
        size_t at = text.find(dash);
        std::string what = text.substr(0, at);
        std::string reason = at == std::string::npos ? "" : text.substr(at + dash.size());
        if (reason.find_first_not_of(' ') == std::string::npos) {
            bad("an exception needs its reason after \" — \"");
            continue;
        }
        auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return label(r) == what; });
        // The order matters: `row` may be read only once it is known to exist, and the insertion
        // comes last, so only valid labels enter the map. For a repeated label the first entry
        // stays.
        if (row == rows.end()) bad("no such row: " + what);
        else if (!row->required) bad(what + " need not be reached; it needs no exception");
        else if (!out.emplace(what, Exception{n, reason}).second) bad(what + " is listed twice");
    }
    return ok;
}

}  // namespace

// Without an exceptions file this only prints and returns true, however many rows are unreached;
// with one, the result depends on the required rows and on the file itself.
bool reportCoverage(const PlayOptions& o) {
    const auto rows = allRows();
    const auto& hits = coverage::hits();
    auto reached = [&](const Row& r) { return hits.count({r.kind, r.name}) > 0; };

    std::printf("coverage of the level scenes (a script counts until it opens a fixture):\n");
    for (const char* kind : kKinds) {
        int total = 0, got = 0;
        for (const auto& r : rows)
            if (r.kind == kind) {
                ++total;
                got += reached(r);
            }
        std::printf("  %-16s %d/%d\n", kind, got, total);
    }
    std::printf("never reached:\n");
    for (const char* kind : kKinds)
        for (const auto& r : rows)
            if (r.kind == kind && !reached(r)) std::printf("  %s%s\n", label(r).c_str(), r.required ? "" : "  (for information)");

    if (o.coverageExceptions.empty()) return true;
    std::map<std::string, Exception> exceptions;
    bool ok = readExceptions(o.coverageExceptions, rows, exceptions);
    // Fails in both directions: a required row neither reached nor excepted, and an exception
    // whose row is now reached. A line rejected for lacking its reason excepts nothing, so its
    // row, if unreached, is reported here as well.
    for (const auto& r : rows) {
        if (!r.required) continue;
        auto e = exceptions.find(label(r));
        if (reached(r) && e != exceptions.end()) {
            std::printf("%s:%d: %s is reached now; remove its exception\n", o.coverageExceptions.c_str(), e->second.line, label(r).c_str());
            ok = false;
        } else if (!reached(r) && e == exceptions.end()) {
            std::printf("no level reaches %s\n", label(r).c_str());
            ok = false;
        }
    }
    std::printf("%s\n", ok ? "coverage: every row the levels must reach is reached or excepted" : "coverage: FAILED");
    return ok;
}

}  // namespace tc::app
