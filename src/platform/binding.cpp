/*
 * Runs a call bound in content: finds the component type and method by name, then calls the method
 * with the stored argument on the target's first live component of that type.
 */
#include "platform/binding.h"

#include "platform/coverage.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace tc {

void invokeBinding(const Binding& b) {
    Object* target = b.target.get();  // a destroyed target has written its own line
    if (!target) {
        if (!b.target.isSet()) log::error("binding " + b.component + "." + b.method + ": its object is missing");
        return;
    }
    const TypeInfo* t = Registry::get().find(b.component);
    const MethodInfo* m = t ? t->method(b.method) : nullptr;
    if (!m) {
        log::error("binding on \"" + target->name + "\": no method " + b.component + "." + b.method);
        return;
    }
    for (auto& c : target->components())
        if (c->alive() && t->isInstance(*c)) {
            if (coverage::recording()) coverage::hit("method", b.component + "." + b.method);
            // Only the first match is called; the return that follows keeps the loop off a
            // component list the method may have changed.
            m->call(*c, b.arg);
            return;
        }
    log::error("binding on \"" + target->name + "\": it has no " + b.component);
}

}  // namespace tc
