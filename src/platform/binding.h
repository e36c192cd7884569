#pragma once
#include <string>
#include <variant>

namespace tc {

class Object;
class Component;

// A method argument from content: none, int, float, text or an object.
using Arg = std::variant<std::monostate, int, float, std::string, bool, Object*>;

// A call bound in content: a button's click, an animation event.
struct Binding {
    Object* target = nullptr;   // whose component runs
    std::string component;      // registered type name
    std::string method;         // bindable method name
    Arg arg;
};

// Runs the binding; a missing target, component or method writes one error line and does nothing.
void invokeBinding(const Binding& b);

}  // namespace tc
