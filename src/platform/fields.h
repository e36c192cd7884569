#pragma once
// Content fields and bindable methods, declared once beside the members they are.
//
//   class remoteController : public Component {
//   public:
//       TC_COMPONENT(remoteController)
//       TC_FIELD(float, speed, .range(0, 100)) = 5;   // member + content field "speed"
//       TC_FIELD(Ref<Object>, popUp);
//       TC_METHOD(rightClick)();                       // a method buttons may bind
//   };
//
// TC_COMPONENT names the type for content (the class name). TC_FIELD(type, name, options…)
// declares the member and its content field: the kind follows from the type, the options are
// chained on the registry's field builder (`.range(lo, hi)`, `.oneOf({"A", "B"})`).
// TC_CUSTOM_FIELD(type, name, parse[, remap]) is a field with a JSON shape of its own.
// TC_METHOD(name)(params) declares a method content may call by name (TC_METHOD_NAMED when
// content writes another name). TC_CONTENT_CHECK(fn)
// names a `std::string fn() const` run on the built component (non-empty = the reason it is
// refused). `registerType<T>()` (platform/registry.h) collects them in declaration order.
//
// Macros because a function cannot turn a member's name into its content name. Each
// declaration is a static function keyed by its line below TC_COMPONENT; nothing is
// instantiated unless the type is registered, so including a header stays cheap.

namespace tc::fields {
// The key of a declaration: its class and its line below the class's TC_COMPONENT.
template <class T, int Line> struct At {};
// How many lines below TC_COMPONENT may hold declarations.
inline constexpr int kSpan = 320;
}  // namespace tc::fields

#define TC_COMPONENT(Self)                           \
    using TcSelf = Self;                             \
    static constexpr const char* tcTypeName = #Self; \
    static constexpr int tcFirstLine = __LINE__;

#define TC_DECLARATION_                                                                                        \
    static_assert(__LINE__ - tcFirstLine > 0 && __LINE__ - tcFirstLine < ::tc::fields::kSpan,                  \
                  "a content declaration lies within tc::fields::kSpan lines below its TC_COMPONENT");         \
    static void tcDescribe(::tc::fields::At<TcSelf, __LINE__ - tcFirstLine>, auto& t)

#define TC_FIELD(Type, name, ...)                                  \
    TC_DECLARATION_ { t.field(#name, &TcSelf::name) __VA_ARGS__; } \
    Type name

#define TC_CUSTOM_FIELD(Type, name, ...)                         \
    TC_DECLARATION_ { t.custom(#name, &TcSelf::name, __VA_ARGS__); } \
    Type name

#define TC_METHOD(name)                                 \
    TC_DECLARATION_ { t.method(#name, &TcSelf::name); } \
    void name

// A method content calls by another name than the code does (`"Play"` for `play`).
#define TC_METHOD_NAMED(contentName, name)                   \
    TC_DECLARATION_ { t.method(contentName, &TcSelf::name); } \
    void name

#define TC_CONTENT_CHECK(fn) \
    static std::string tcContentCheck(const TcSelf& c) { return c.fn(); }
