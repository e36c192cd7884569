#pragma once
#include <string>
#include <variant>

#include "platform/ref.h"

namespace tc {

class Object;
class Component;

// A method argument from content: none, int, float, text or an object.
using Arg = std::variant<std::monostate, int, float, std::string, bool, Ref<Object>>;

// A call bound in content: a button's click, an animation event.
struct Binding {
    Ref<Object> target;         // whose component runs
    std::string component;      // registered type name
    std::string method;         // bindable method name
    Arg arg;
};

// Runs the binding; a missing target, component or method writes one error line and does nothing.
void invokeBinding(const Binding& b);

}  // namespace tc
