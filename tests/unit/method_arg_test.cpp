// The one reader of bindable method arguments, shared by content bindings and play-script calls.
#include <gtest/gtest.h>

#include "platform/method_arg.h"
#include "platform/world.h"

namespace tc {
namespace {

// An empty error means the argument must be accepted, and only then does the wanted value count.
struct ArgCase {
    ArgKind kind;
    const char* written;  // JSON; "" for no argument
    Arg want;             // what the method gets when it is read
    const char* error;    // the whole reason when it is refused
};

// The types must match before the values are compared: std::get throws when the variant holds
// another type, and a whole 3 must not pass for a float 3.
bool same(const Arg& a, const Arg& b) {
    if (a.index() != b.index()) return false;
    return std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            // References are compared by the object they point to.
            if constexpr (std::is_same_v<T, Ref<Object>>) return x.peek() == std::get<T>(b).peek();
            else return x == std::get<T>(b);
        },
        a);
}

TEST(MethodArg, ReadsWhatTheMethodTakesAndNamesItWhenNot) {
    World w;
    Object& holder = *w.createObject("holder");
    const ArgCase cases[] = {
        {ArgKind::None, "", Arg{}, ""},
        {ArgKind::None, "null", Arg{}, ""},
        {ArgKind::None, "1", Arg{}, "probe.m takes no argument"},
        {ArgKind::Int, "3", Arg{3}, ""},
        {ArgKind::Int, "3.0", Arg{3}, ""},
        {ArgKind::Int, "\"three\"", Arg{}, "probe.m takes a whole number, not \"three\""},
        {ArgKind::Int, "3.5", Arg{}, "probe.m takes a whole number, not 3.5"},
        {ArgKind::Int, "1e7", Arg{}, "probe.m takes a whole number: 1e+07 is out of range (-1e+06..1e+06)"},
        {ArgKind::Float, "0.25", Arg{0.25f}, ""},
        {ArgKind::Float, "true", Arg{}, "probe.m takes a number, not true"},
        {ArgKind::String, "\"hide\"", Arg{std::string("hide")}, ""},
        {ArgKind::String, "[1]", Arg{}, "probe.m takes a text, not [1]"},
        {ArgKind::Bool, "false", Arg{false}, ""},
        {ArgKind::Bool, "0", Arg{}, "probe.m takes true or false, not 0"},
        {ArgKind::Object, "\"#holder\"", Arg{Ref<Object>(&holder)}, ""},
        {ArgKind::Object, "\"#nobody\"", Arg{}, "probe.m takes an object: no object \"#nobody\""},
    };
    // Fills the slot only on success. The reason returned here ends up after "probe.m takes an
    // object: " in the full message.
    auto object = [&](const nlohmann::json& v, Ref<Object>& out) -> std::string {
        if (v != "#holder") return "no object " + v.dump();
        out = &holder;
        return "";
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // The method pointer can be null because reading an argument does not call the method.
        MethodInfo m{"m", c.kind, nullptr};
        nlohmann::json written = *c.written ? nlohmann::json::parse(c.written) : nlohmann::json();
        Arg got;
        // No argument at all is passed as a null pointer, which differs from a written JSON null;
        // a method that takes nothing accepts both. The message is compared whole, so its wording
        // is fixed too.
        EXPECT_EQ(readMethodArg("probe", m, *c.written ? &written : nullptr, got, object), c.error);
        if (!*c.error) {
            EXPECT_TRUE(same(got, c.want));
        }
    }
}

}  // namespace
}  // namespace tc
