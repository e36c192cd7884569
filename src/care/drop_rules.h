#pragma once
#include <span>
#include <string>

#include "care/item_table.h"

namespace tc::care {

enum class By { Name, Tag };

// One drop rule: applies when the target's key and the item's key both match; its effects then
// run in order. Every rule is tested on every contact, in number order.
struct DropRule {
    int rule;
    const char* targetKey;
    By targetBy;
    const char* itemKey;
    By itemBy;
    Steps effects;
};

std::span<const DropRule> dropRules();
// A rule as reports name it: the item's key, then the target's (`tag:juiceglass ← tag:mouth`).
std::string ruleName(const DropRule& r);
bool matches(const DropRule& r, const Object& target, const Object& item);

}  // namespace tc::care
