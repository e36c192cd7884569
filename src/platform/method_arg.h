#pragma once
// The argument of a bindable method, as content writes it in a binding ("arg") and a play script
// on its `call` line: one reader, so both accept the same values and say the same when they don't.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/registry.h"

namespace tc {

// How an object argument is found: content resolves a reference ("#id", "path:…"), a play script
// a selector. Returns the reason when there is no such object.
using ObjectArgReader = std::function<std::string(const nlohmann::json& written, Ref<Object>& out)>;

// Reads `written` (null or absent: no argument, so the method gets its zero value) as the argument
// `method` of type `typeName` takes. Returns the reason it cannot, naming the method.
std::string readMethodArg(const std::string& typeName, const MethodInfo& method, const nlohmann::json* written, Arg& out,
                          const ObjectArgReader& object);

}  // namespace tc
