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
// TC_FIELD_NAMED("contentName", type, name, options…) when content writes another name than the
// member's. TC_CUSTOM_FIELD(type, name, parse[, remap]) is a field with a JSON shape of its own.
// TC_METHOD(name)(params) declares a method content may call by name (TC_METHOD_NAMED when
// content writes another name). TC_FIELDS(type, a, b, …) declares several fields of one type
// with their zero value (null handles and clips, 0, false, empty), TC_METHODS(a, b, …) several
// methods without arguments (at most 40 names each). TC_CONTENT_CHECK(fn) names a
// `std::string fn() const` run on the built component (non-empty = the reason it is refused).
// `registerType<T>()` (platform/registry.h) collects them in declaration order.
//
// Macros because a function cannot turn a member's name into its content name. Each
// declaration is a static function keyed by its line below TC_COMPONENT; nothing is
// instantiated unless the type is registered, so including a header stays cheap.

namespace tc::fields {
// The key of a declaration: its class and its line below the class's TC_COMPONENT.
template <class T, int Line> struct At {};
// How many lines below TC_COMPONENT may hold declarations (the longest class now uses 37); each
// registered type pays for visiting them all, so keep it modest.
inline constexpr int kSpan = 128;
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

// A field content writes under another name than the member's (`"velocity"` for `initialVelocity`).
#define TC_FIELD_NAMED(contentName, Type, name, ...)                   \
    TC_DECLARATION_ { t.field(contentName, &TcSelf::name) __VA_ARGS__; } \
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

// Applies m(x, name) to each of up to 40 names.
#define TC_EACH_1_(m, x, a) m(x, a)
#define TC_EACH_2_(m, x, a, ...) m(x, a) TC_EACH_1_(m, x, __VA_ARGS__)
#define TC_EACH_3_(m, x, a, ...) m(x, a) TC_EACH_2_(m, x, __VA_ARGS__)
#define TC_EACH_4_(m, x, a, ...) m(x, a) TC_EACH_3_(m, x, __VA_ARGS__)
#define TC_EACH_5_(m, x, a, ...) m(x, a) TC_EACH_4_(m, x, __VA_ARGS__)
#define TC_EACH_6_(m, x, a, ...) m(x, a) TC_EACH_5_(m, x, __VA_ARGS__)
#define TC_EACH_7_(m, x, a, ...) m(x, a) TC_EACH_6_(m, x, __VA_ARGS__)
#define TC_EACH_8_(m, x, a, ...) m(x, a) TC_EACH_7_(m, x, __VA_ARGS__)
#define TC_EACH_9_(m, x, a, ...) m(x, a) TC_EACH_8_(m, x, __VA_ARGS__)
#define TC_EACH_10_(m, x, a, ...) m(x, a) TC_EACH_9_(m, x, __VA_ARGS__)
#define TC_EACH_11_(m, x, a, ...) m(x, a) TC_EACH_10_(m, x, __VA_ARGS__)
#define TC_EACH_12_(m, x, a, ...) m(x, a) TC_EACH_11_(m, x, __VA_ARGS__)
#define TC_EACH_13_(m, x, a, ...) m(x, a) TC_EACH_12_(m, x, __VA_ARGS__)
#define TC_EACH_14_(m, x, a, ...) m(x, a) TC_EACH_13_(m, x, __VA_ARGS__)
#define TC_EACH_15_(m, x, a, ...) m(x, a) TC_EACH_14_(m, x, __VA_ARGS__)
#define TC_EACH_16_(m, x, a, ...) m(x, a) TC_EACH_15_(m, x, __VA_ARGS__)
#define TC_EACH_17_(m, x, a, ...) m(x, a) TC_EACH_16_(m, x, __VA_ARGS__)
#define TC_EACH_18_(m, x, a, ...) m(x, a) TC_EACH_17_(m, x, __VA_ARGS__)
#define TC_EACH_19_(m, x, a, ...) m(x, a) TC_EACH_18_(m, x, __VA_ARGS__)
#define TC_EACH_20_(m, x, a, ...) m(x, a) TC_EACH_19_(m, x, __VA_ARGS__)
#define TC_EACH_21_(m, x, a, ...) m(x, a) TC_EACH_20_(m, x, __VA_ARGS__)
#define TC_EACH_22_(m, x, a, ...) m(x, a) TC_EACH_21_(m, x, __VA_ARGS__)
#define TC_EACH_23_(m, x, a, ...) m(x, a) TC_EACH_22_(m, x, __VA_ARGS__)
#define TC_EACH_24_(m, x, a, ...) m(x, a) TC_EACH_23_(m, x, __VA_ARGS__)
#define TC_EACH_25_(m, x, a, ...) m(x, a) TC_EACH_24_(m, x, __VA_ARGS__)
#define TC_EACH_26_(m, x, a, ...) m(x, a) TC_EACH_25_(m, x, __VA_ARGS__)
#define TC_EACH_27_(m, x, a, ...) m(x, a) TC_EACH_26_(m, x, __VA_ARGS__)
#define TC_EACH_28_(m, x, a, ...) m(x, a) TC_EACH_27_(m, x, __VA_ARGS__)
#define TC_EACH_29_(m, x, a, ...) m(x, a) TC_EACH_28_(m, x, __VA_ARGS__)
#define TC_EACH_30_(m, x, a, ...) m(x, a) TC_EACH_29_(m, x, __VA_ARGS__)
#define TC_EACH_31_(m, x, a, ...) m(x, a) TC_EACH_30_(m, x, __VA_ARGS__)
#define TC_EACH_32_(m, x, a, ...) m(x, a) TC_EACH_31_(m, x, __VA_ARGS__)
#define TC_EACH_33_(m, x, a, ...) m(x, a) TC_EACH_32_(m, x, __VA_ARGS__)
#define TC_EACH_34_(m, x, a, ...) m(x, a) TC_EACH_33_(m, x, __VA_ARGS__)
#define TC_EACH_35_(m, x, a, ...) m(x, a) TC_EACH_34_(m, x, __VA_ARGS__)
#define TC_EACH_36_(m, x, a, ...) m(x, a) TC_EACH_35_(m, x, __VA_ARGS__)
#define TC_EACH_37_(m, x, a, ...) m(x, a) TC_EACH_36_(m, x, __VA_ARGS__)
#define TC_EACH_38_(m, x, a, ...) m(x, a) TC_EACH_37_(m, x, __VA_ARGS__)
#define TC_EACH_39_(m, x, a, ...) m(x, a) TC_EACH_38_(m, x, __VA_ARGS__)
#define TC_EACH_40_(m, x, a, ...) m(x, a) TC_EACH_39_(m, x, __VA_ARGS__)
#define TC_COUNT_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, n, ...) n
#define TC_JOIN_(a, b) TC_PASTE_(a, b)
#define TC_PASTE_(a, b) a##b
#define TC_EACH_N_(n) TC_JOIN_(TC_EACH_, TC_JOIN_(n, _))
#define TC_EACH_(m, x, ...) TC_EACH_N_(TC_COUNT_(__VA_ARGS__, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0))(m, x, __VA_ARGS__)
#define TC_FIELD_ONE_(Type, name) t.field(#name, &TcSelf::name);
#define TC_MEMBER_ONE_(Type, name) Type name{};
#define TC_METHOD_ONE_(unused, name) t.method(#name, &TcSelf::name);
#define TC_METHOD_DECL_ONE_(unused, name) void name();

#define TC_FIELDS(Type, ...)                                         \
    TC_DECLARATION_ { TC_EACH_(TC_FIELD_ONE_, Type, __VA_ARGS__) } \
    TC_EACH_(TC_MEMBER_ONE_, Type, __VA_ARGS__) static_assert(true)

#define TC_METHODS(...)                                            \
    TC_DECLARATION_ { TC_EACH_(TC_METHOD_ONE_, _, __VA_ARGS__) } \
    TC_EACH_(TC_METHOD_DECL_ONE_, _, __VA_ARGS__) static_assert(true)

#define TC_CONTENT_CHECK(fn) \
    static std::string tcContentCheck(const TcSelf& c) { return c.fn(); }
