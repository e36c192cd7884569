#pragma once
#include <set>
#include <string>
#include <utility>

namespace tc::coverage {

// What ran while recording is on: pairs of a kind ("drop rule", "method" …) and a row's name.
// Off by default, so the game pays one branch per hit.
using Hit = std::pair<std::string, std::string>;

void setRecording(bool on);
bool recording();
void hit(const std::string& kind, const std::string& name);
const std::set<Hit>& hits();
void clear();

}  // namespace tc::coverage
