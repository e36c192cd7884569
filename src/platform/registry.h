#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/binding.h"
#include "platform/content/limits.h"
#include "platform/content/readers.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace tc {

struct AudioClip;

// What a content field holds; the loader reads and the checker validates by this.
enum class FieldKind {
    Bool, Int, Float, String, Vec2, Vec3, Color, Sprite, Clip, Object, ComponentRef,
    ObjectList, SpriteList, ClipList, ComponentList, FloatList, IntList, StringList, Bindings, Enum, Custom
};

class ContentResolver;  // turns "#id", "path:…", "template:…", sprite and clip texts into values

struct FieldInfo {
    std::string name;
    FieldKind kind;
    const std::type_info* refType = nullptr;  // ComponentRef / ComponentList: the component type
    // ComponentRef / ComponentList: the object's first component of refType.
    std::function<Component*(Object&)> pickComponent;
    // ObjectList / ComponentList: the handles of the list, after resizing it when resizeTo >= 0.
    std::function<std::vector<RefBase*>(Component&, std::ptrdiff_t resizeTo)> refList;
    std::vector<std::string> enumNames;  // Enum: accepted texts, stored as int index
    // Numbers (Int, Float, vectors and number lists, each part): the accepted range.
    double lo = -kMaxContentNumber, hi = kMaxContentNumber;
    std::function<void*(Component&)> address;
    // Every kind but Custom: reads the member from content by its own type (content/readers.h).
    std::function<std::string(Component&, const FieldInfo&, const nlohmann::json&, FieldReader&)> read;
    std::function<void(const Component& from, Component& to)> copy;
    // Custom fields parse their own JSON; an empty result means success, otherwise the reason.
    std::function<std::string(Component&, const nlohmann::json&, ContentResolver&)> parse;
    // Custom fields with object references inside remap them when copied into a clone.
    std::function<void(Component&, const std::function<Object*(Object*)>&)> remap;
};

enum class ArgKind { None, Int, Float, String, Bool, Object };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
};

struct TypeInfo {
    std::string name;
    std::function<Component*(Object&)> add;
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Content checks a type wants beyond field kinds and ranges, run when its file is built
    // (after references are resolved); empty = fine.
    std::function<std::string(const Component&)> validate;
    const FieldInfo* field(const std::string& n) const;
    const MethodInfo* method(const std::string& n) const;
};

class Registry {
public:
    static Registry& get();
    void add(TypeInfo t, std::type_index id);
    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(std::type_index id) const;
    const TypeInfo* typeOf(const Component& c) const;
    std::vector<std::string> names() const;

private:
    std::unordered_map<std::string, TypeInfo> byName_;
    std::unordered_map<std::type_index, std::string> byType_;
};

namespace detail {
template <class M> struct FieldKindOf;
template <> struct FieldKindOf<bool> { static constexpr FieldKind kind = FieldKind::Bool; };
template <> struct FieldKindOf<int> { static constexpr FieldKind kind = FieldKind::Int; };
template <> struct FieldKindOf<float> { static constexpr FieldKind kind = FieldKind::Float; };
template <> struct FieldKindOf<std::string> { static constexpr FieldKind kind = FieldKind::String; };
template <> struct FieldKindOf<tc::Vec2> { static constexpr FieldKind kind = FieldKind::Vec2; };
template <> struct FieldKindOf<tc::Vec3> { static constexpr FieldKind kind = FieldKind::Vec3; };
template <> struct FieldKindOf<tc::Color> { static constexpr FieldKind kind = FieldKind::Color; };
template <> struct FieldKindOf<tc::Sprite> { static constexpr FieldKind kind = FieldKind::Sprite; };
template <> struct FieldKindOf<AudioClip*> { static constexpr FieldKind kind = FieldKind::Clip; };
template <> struct FieldKindOf<std::vector<tc::Sprite>> { static constexpr FieldKind kind = FieldKind::SpriteList; };
template <> struct FieldKindOf<std::vector<AudioClip*>> { static constexpr FieldKind kind = FieldKind::ClipList; };
template <> struct FieldKindOf<std::vector<float>> { static constexpr FieldKind kind = FieldKind::FloatList; };
template <> struct FieldKindOf<std::vector<int>> { static constexpr FieldKind kind = FieldKind::IntList; };
template <> struct FieldKindOf<std::vector<std::string>> { static constexpr FieldKind kind = FieldKind::StringList; };
template <> struct FieldKindOf<std::vector<tc::Binding>> { static constexpr FieldKind kind = FieldKind::Bindings; };

template <class F> struct MethodTraits;
template <class C> struct MethodTraits<void (C::*)()> { static constexpr ArgKind arg = ArgKind::None; };
template <class C> struct MethodTraits<void (C::*)(int)> { static constexpr ArgKind arg = ArgKind::Int; using A = int; };
template <class C> struct MethodTraits<void (C::*)(float)> { static constexpr ArgKind arg = ArgKind::Float; using A = float; };
template <class C> struct MethodTraits<void (C::*)(bool)> { static constexpr ArgKind arg = ArgKind::Bool; using A = bool; };
template <class C> struct MethodTraits<void (C::*)(std::string)> { static constexpr ArgKind arg = ArgKind::String; using A = std::string; };
template <class C> struct MethodTraits<void (C::*)(const std::string&)> { static constexpr ArgKind arg = ArgKind::String; using A = std::string; };
template <class C> struct MethodTraits<void (C::*)(Object*)> { static constexpr ArgKind arg = ArgKind::Object; using A = Object*; };

// Reads an argument leniently: an int can feed a float method and the other way round.
template <class A> A argAs(const Arg& a) {
    if constexpr (std::is_same_v<A, float>) {
        if (auto* i = std::get_if<int>(&a)) return float(*i);
        if (auto* f = std::get_if<float>(&a)) return *f;
        return 0.0f;
    } else if constexpr (std::is_same_v<A, int>) {
        if (auto* i = std::get_if<int>(&a)) return *i;
        if (auto* f = std::get_if<float>(&a)) return int(*f);
        if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
        return 0;
    } else if constexpr (std::is_same_v<A, bool>) {
        if (auto* b = std::get_if<bool>(&a)) return *b;
        if (auto* i = std::get_if<int>(&a)) return *i != 0;
        return false;
    } else if constexpr (std::is_same_v<A, std::string>) {
        if (auto* s = std::get_if<std::string>(&a)) return *s;
        return std::string();
    } else {
        if (auto* o = std::get_if<Ref<Object>>(&a)) return o->get();
        return static_cast<Object*>(nullptr);
    }
}
}  // namespace detail

// Declares a component type's fields (name + kind) and its bindable methods. Game types call it
// through their TC_FIELD / TC_METHOD declarations (platform/fields.h); a platform type may call
// it directly:
//   registerType<Button>("Button", [](auto& t) { t.field("interactable", &Button::interactable); });
template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M, class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& field(const std::string& name, M C::*member) {
        FieldInfo f;
        f.name = name;
        if constexpr (IsRef<M>::value) {
            setRefKind<typename IsRef<M>::Target>(f, FieldKind::Object, FieldKind::ComponentRef);
        } else if constexpr (requires { typename M::value_type; } && !std::is_same_v<M, std::string>) {
            using E = typename M::value_type;
            if constexpr (IsRef<E>::value) {
                setRefKind<typename IsRef<E>::Target>(f, FieldKind::ObjectList, FieldKind::ComponentList);
                f.refList = [member](Component& c, std::ptrdiff_t resizeTo) {
                    auto& vec = static_cast<T&>(c).*member;
                    if (resizeTo >= 0) {
                        vec.clear();
                        vec.resize(size_t(resizeTo));
                    }
                    std::vector<RefBase*> out;
                    out.reserve(vec.size());
                    for (auto& r : vec) out.push_back(&r);
                    return out;
                };
            } else {
                static_assert(!std::is_pointer_v<E> || std::is_same_v<E, AudioClip*>,
                              "a list of scene references holds Ref<T> handles");
                f.kind = detail::FieldKindOf<M>::kind;
            }
        } else if constexpr (std::is_enum_v<M>) {
            static_assert(sizeof(M) == sizeof(int), "the loader stores a named choice as an int");
            f.kind = FieldKind::Enum;  // its names follow with .oneOf
        } else {
            static_assert(!std::is_pointer_v<M> || std::is_same_v<M, AudioClip*>,
                          "a scene reference field is a Ref<T> handle, not a pointer");
            f.kind = detail::FieldKindOf<M>::kind;
        }
        bindMember(f, member);
        bindReader(f, member);
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // An int or enum field written in content as one of the given names.
    template <class M, class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& enumField(const std::string& name, M C::*member, std::vector<std::string> names) {
        return field(name, member).oneOf(std::move(names));
    }

    // A field with a shape of its own (animation clips, tween settings). `parse` reads either
    // the whole component or just the member: (T& or M&, const json&, ContentResolver&).
    template <class M, class C, class Parse>
        requires std::is_base_of_v<C, T>
    TypeBuilder& custom(const std::string& name, M C::*member, Parse parse,
                        std::type_identity_t<std::function<void(M&, const std::function<Object*(Object*)>&)>> remap = nullptr) {
        FieldInfo f;
        f.name = name;
        f.kind = FieldKind::Custom;
        bindMember(f, member);
        f.parse = [parse, member](Component& c, const nlohmann::json& j, ContentResolver& r) -> std::string {
            if constexpr (std::is_invocable_v<Parse&, M&, const nlohmann::json&, ContentResolver&>)
                return parse(static_cast<T&>(c).*member, j, r);
            else {
                (void)member;  // used by the other branch only
                return parse(static_cast<T&>(c), j, r);
            }
        };
        if (remap)
            f.remap = [member, remap](Component& c, const std::function<Object*(Object*)>& m) { remap(static_cast<T&>(c).*member, m); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class F> TypeBuilder& method(const std::string& name, F fn) {
        MethodInfo m;
        m.name = name;
        m.arg = detail::MethodTraits<F>::arg;
        m.call = [fn](Component& c, const Arg& a) {
            auto& self = static_cast<T&>(c);
            if constexpr (detail::MethodTraits<F>::arg == ArgKind::None) {
                (self.*fn)();
            } else {
                (self.*fn)(detail::argAs<typename detail::MethodTraits<F>::A>(a));
            }
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    // Narrows the accepted numbers of the field declared last (sizes, counts, rates).
    TypeBuilder& range(double lo, double hi) {
        info_.fields.back().lo = lo;
        info_.fields.back().hi = hi;
        return *this;
    }

    // Makes the int or enum field declared last one written in content as one of these names.
    TypeBuilder& oneOf(std::vector<std::string> names) {
        info_.fields.back().kind = FieldKind::Enum;
        info_.fields.back().enumNames = std::move(names);
        return *this;
    }

    // A check of a whole component's content once its file is built (loading refuses the scene).
    TypeBuilder& validate(std::function<std::string(const T&)> check) {
        info_.validate = [check](const Component& c) { return check(static_cast<const T&>(c)); };
        return *this;
    }

private:
    template <class Target> static void setRefKind(FieldInfo& f, FieldKind objectKind, FieldKind componentKind) {
        if constexpr (std::is_same_v<Target, Object>) {
            f.kind = objectKind;
        } else {
            static_assert(std::is_base_of_v<Component, Target>, "a reference field holds an Object or a component");
            f.kind = componentKind;
            f.refType = &typeid(Target);
            f.pickComponent = [](Object& o) -> Component* { return o.get<Target>(); };
        }
    }

    // How the loader and `instantiate` reach the member: its address, and a copy into a clone.
    // A handle's address is that of its untyped part, so the loader can fill any handle alike.
    template <class M, class C> static void bindMember(FieldInfo& f, M C::*member) {
        if constexpr (std::is_base_of_v<RefBase, M>)
            f.address = [member](Component& c) -> void* { return static_cast<RefBase*>(&(static_cast<T&>(c).*member)); };
        else
            f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        f.copy = [member](const Component& from, Component& to) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
    }

    template <class M, class C> static void bindReader(FieldInfo& f, M C::*member) {
        f.read = [member](Component& c, const FieldInfo& self, const nlohmann::json& v, FieldReader& r) {
            return readField(r, self, v, static_cast<T&>(c).*member);
        };
    }

    TypeInfo& info_;
};

namespace detail {
template <class T, int Line, class B> void describeLine(B& b) {
    if constexpr (requires { T::tcDescribe(fields::At<T, Line>{}, b); }) T::tcDescribe(fields::At<T, Line>{}, b);
}
// Lines in blocks of 16: clang refuses a fold over more than 256 terms.
template <class T, int First, class B, int... Line> void describeBlock(B& b, std::integer_sequence<int, Line...>) {
    (describeLine<T, First + Line>(b), ...);
}
template <class T, class B, int... Block> void describeLines(B& b, std::integer_sequence<int, Block...>) {
    (describeBlock<T, Block * 16>(b, std::make_integer_sequence<int, 16>{}), ...);
}
}  // namespace detail

// Feeds the builder what Decl (T or a base of it) declares beside its members
// (platform/fields.h), in their order.
template <class T, class Decl = T> void describeDeclared(TypeBuilder<T>& b) {
    if constexpr (requires { typename Decl::TcSelf; }) {
        static_assert(std::is_same_v<typename Decl::TcSelf, Decl>, "the class lacks its own TC_COMPONENT line");
        static_assert(fields::kSpan % 16 == 0);
        detail::describeLines<Decl>(b, std::make_integer_sequence<int, fields::kSpan / 16>{});
        if constexpr (requires(const Decl& c) { Decl::tcContentCheck(c); }) b.validate(&Decl::tcContentCheck);
    }
}

// Types are registered by explicit calls at start-up (platform types first), so a type may
// inherit the fields of a base registered before it as a type of its own, or
// else those the base declares beside its members.
template <class T, class Base = void>
bool registerType(const std::string& name, const std::function<void(TypeBuilder<T>&)>& declare = nullptr) {
    TypeInfo info;
    info.name = name;
    info.add = [](Object& o) -> Component* { return o.add<T>(); };
    info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    TypeInfo placeholder;  // the name is known before fields refer to it
    placeholder.name = name;
    Registry::get().add(std::move(placeholder), typeid(T));
    TypeBuilder<T> b(info);
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>);
        if (const TypeInfo* base = Registry::get().find(std::type_index(typeid(Base)))) {
            info.fields = base->fields;
            info.methods = base->methods;
            info.validate = base->validate;
        } else {
            describeDeclared<T, Base>(b);
        }
    }
    describeDeclared(b);
    if (declare) declare(b);
    Registry::get().add(std::move(info), typeid(T));
    return true;
}

// Registers a type that declares itself (TC_COMPONENT and its fields and methods).
template <class T, class Base = void> bool registerType() {
    return registerType<T, Base>(T::tcTypeName);
}

// Registers several self-declaring types, in order.
template <class... T> void registerTypes() { (registerType<T>(), ...); }

// Registers the platform's own component types; called once before content is read.
void registerPlatformTypes();

}  // namespace tc
