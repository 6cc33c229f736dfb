/*
 * Maps member types to JSON through FieldCodec specialisations chosen at compile time. A type's
 * Describe hands its members to Fields, which picks the codec for each member's type and stores it
 * as a FieldInfo, so later callers need only a void* owner. Check has to come before Read, because
 * the Read functions do not validate and lean on the JSON library's conversions. Arrays and
 * records call the codecs of their elements and pass the same FieldContext down, which is how a
 * reference deep inside a record reaches HasPath or Map.
 */
#pragma once
// How a field of a component (or of a plain record inside one) is read from a
// template, written back, and copied when a live object is cloned. One codec
// per value type; types that describe their own fields become JSON objects.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Ref.h"

namespace korvath {

class GameObject;
class Object;

// What a template knows while its fields are checked, read or written.
struct FieldContext {
    // The defaults below are the answers of a context that knows nothing: checks pass and lookups
    // find nothing. A context therefore overrides only what its own phase needs, as CloneContext
    // does with Map alone.
    virtual ~FieldContext() = default;
    // Load-time check: does the template have an object at this path ("." is its root)?
    virtual bool HasPath(std::string_view /*path*/) const { return true; }
    // Instantiate time: the new object at this path, or null.
    virtual GameObject* Resolve(std::string_view /*path*/) const { return nullptr; }
    // Writing: the path of an object inside the tree being written, or "" when outside it.
    virtual std::string PathOf(const GameObject* /*object*/) const { return ""; }
    // Load-time check: is there a prefab with this key?
    virtual bool HasPrefab(std::string_view /*key*/) const { return true; }
    // Cloning: the copy of an object or component of the original tree, or null when outside it.
    virtual Object* Map(const Object* /*original*/) const { return nullptr; }
};

class FieldInfo;

// Builds the field list of a type from its `static void Describe(auto& f)`,
// which calls f("fieldName", &Type::member) once per configurable field.
template <class Owner>
class Fields {
public:
    // Keeps a reference to the caller's list, so the list must outlive this object; the fields
    // land in it in the order Describe names them.
    explicit Fields(std::vector<FieldInfo>& list) : list_(list) {}
    template <class V, class Base>
    Fields& operator()(std::string name, V Base::*member);

private:
    std::vector<FieldInfo>& list_;
};

// Tests only that T::Describe can be called with a Fields<T>. It selects the record codec further
// down, so a plain struct gains template support just by adding Describe.
template <class T>
concept DescribesFields = requires(Fields<T>& f) { T::Describe(f); };

// One configurable field: functions over the owner's address.
class FieldInfo {
public:
    std::string name;
    std::string typeName;
    // A plain function pointer is enough here because a check looks at the JSON alone. It needs no
    // owner, so a template can be checked before any object exists.
    std::string (*check)(const nlohmann::json&, const FieldContext&) = nullptr;   // "" when fine
    // The three functions below capture the member pointer. The void* must be the address of the
    // exact Owner type that was described: a pointer to one of its bases, cast to void*, may have
    // a different address and would reach the wrong memory.
    std::function<void(void* owner, const nlohmann::json&, const FieldContext&)> read;
    std::function<nlohmann::json(const void* owner, const FieldContext&)> write;
    std::function<void(const void* from, void* to, const FieldContext&)> copy;
};

template <class V, class Enable = void>
struct FieldCodec;  // no codec: the field's type cannot appear in templates

namespace detail {
inline std::string JsonKind(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::number_float: return "a number";
        // Signed and unsigned integers are separate kinds in the JSON library, and both end up
        // here.
        default: return "an integer";
    }
}
inline std::string Expected(std::string_view what, const nlohmann::json& j) {
    return fmt::format("expected {}, got {}", what, JsonKind(j));
}
} // namespace detail

template <>
struct FieldCodec<bool> {
    static constexpr const char* name = "bool";
    static std::string Check(const nlohmann::json& j, const FieldContext&) {
        return j.is_boolean() ? "" : detail::Expected("true or false", j);
    }
    static void Read(bool& v, const nlohmann::json& j, const FieldContext&) { v = j.get<bool>(); }
    static nlohmann::json Write(const bool& v, const FieldContext&) { return v; }
    static void Copy(const bool& from, bool& to, const FieldContext&) { to = from; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static constexpr const char* name = "integer";
    static std::string Check(const nlohmann::json& j, const FieldContext&) {
        // Rejects 3.0 as well as 3.5, since both are stored as floating-point numbers.
        if (!j.is_number_integer()) return detail::Expected("an integer", j);
        bool fits;
        // Large unsigned values need their own branch: 18446744073709551615 read as int64_t would
        // become -1 and then pass as a fit for a signed type.
        if (j.is_number_unsigned()) {
            fits = j.get<uint64_t>() <= uint64_t(std::numeric_limits<V>::max());
        } else {
            int64_t s = j.get<int64_t>();
            // The s < 0 test keeps a negative number away from the unsigned comparison, where it
            // would turn huge. For int8_t, -5 passes as it is at least -128 and negative, while
            // 200 fails against 127. For uint8_t, -1 already fails against the minimum of 0.
            fits = s >= int64_t(std::numeric_limits<V>::min()) &&
                   (s < 0 || uint64_t(s) <= uint64_t(std::numeric_limits<V>::max()));
        }
        if (!fits)
            return fmt::format("integer {} out of range", j.dump());
        return "";
    }
    static void Read(V& v, const nlohmann::json& j, const FieldContext&) { v = j.get<V>(); }
    static nlohmann::json Write(const V& v, const FieldContext&) { return v; }
    static void Copy(const V& from, V& to, const FieldContext&) { to = from; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
    using Under = std::underlying_type_t<V>;
    static constexpr const char* name = "enumeration number";
    // Only the range of the underlying type is tested, so a number that matches no enumerator
    // passes too.
    static std::string Check(const nlohmann::json& j, const FieldContext& c) { return FieldCodec<Under>::Check(j, c); }
    static void Read(V& v, const nlohmann::json& j, const FieldContext&) { v = static_cast<V>(j.get<Under>()); }
    static nlohmann::json Write(const V& v, const FieldContext&) { return static_cast<Under>(v); }
    static void Copy(const V& from, V& to, const FieldContext&) { to = from; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static constexpr const char* name = "number";
    static std::string Check(const nlohmann::json& j, const FieldContext&) {
        // Integers are accepted as well, so a template may say 1 instead of 1.0.
        return j.is_number() ? "" : detail::Expected("a number", j);
    }
    static void Read(V& v, const nlohmann::json& j, const FieldContext&) { v = j.get<V>(); }
    static nlohmann::json Write(const V& v, const FieldContext&) { return v; }
    static void Copy(const V& from, V& to, const FieldContext&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr const char* name = "string";
    static std::string Check(const nlohmann::json& j, const FieldContext&) {
        return j.is_string() ? "" : detail::Expected("a string", j);
    }
    static void Read(std::string& v, const nlohmann::json& j, const FieldContext&) { v = j.get<std::string>(); }
    static nlohmann::json Write(const std::string& v, const FieldContext&) { return v; }
    static void Copy(const std::string& from, std::string& to, const FieldContext&) { to = from; }
};

// Vectors as arrays of N numbers.
template <int N, class V>
struct VectorCodec {
    static std::string Check(const nlohmann::json& j, const FieldContext&) {
        // The length must match exactly, because Read indexes all N elements without looking at
        // the size.
        if (!j.is_array() || j.size() != size_t(N)) return detail::Expected(fmt::format("an array of {} numbers", N), j);
        for (auto& e : j)
            if (!e.is_number()) return fmt::format("expected an array of {} numbers, got {} in it", N, detail::JsonKind(e));
        return "";
    }
    static void Read(V& v, const nlohmann::json& j, const FieldContext&) {
        // The size_t cast picks the array index overload of the JSON operator[]; elements written
        // as integers are converted to float here.
        for (int i = 0; i < N; ++i) v[i] = j[size_t(i)].get<float>();
    }
    static nlohmann::json Write(const V& v, const FieldContext&) {
        auto out = nlohmann::json::array();
        for (int i = 0; i < N; ++i) out.push_back(v[i]);
        return out;
    }
    static void Copy(const V& from, V& to, const FieldContext&) { to = from; }
};
template <> struct FieldCodec<glm::vec2> : VectorCodec<2, glm::vec2> { static constexpr const char* name = "vector2"; };
template <> struct FieldCodec<glm::vec3> : VectorCodec<3, glm::vec3> { static constexpr const char* name = "vector3"; };
template <> struct FieldCodec<glm::vec4> : VectorCodec<4, glm::vec4> { static constexpr const char* name = "vector4"; };

// Rotations as Euler angles in degrees, [x, y, z].
template <>
struct FieldCodec<glm::quat> {
    static constexpr const char* name = "rotation";
    // Has the same shape as a vector3, so that check is reused. Read and Write are defined in the
    // .cpp file, which keeps Transform.h out of this header.
    static std::string Check(const nlohmann::json& j, const FieldContext& c) { return VectorCodec<3, glm::vec3>::Check(j, c); }
    static void Read(glm::quat& v, const nlohmann::json& j, const FieldContext& c);
    static nlohmann::json Write(const glm::quat& v, const FieldContext& c);
    static void Copy(const glm::quat& from, glm::quat& to, const FieldContext&) { to = from; }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static constexpr const char* name = "array";
    static std::string Check(const nlohmann::json& j, const FieldContext& c) {
        if (!j.is_array()) return detail::Expected("an array", j);
        for (size_t i = 0; i < j.size(); ++i) {
            // Stops at the first bad element and puts its index before the message. Nested codecs
            // build up a trail this way, such as: field "items": element 2: field "count":
            // expected an integer, got a string.
            std::string why = FieldCodec<E>::Check(j[i], c);
            if (!why.empty()) return fmt::format("element {}: {}", i, why);
        }
        return "";
    }
    static void Read(std::vector<E>& v, const nlohmann::json& j, const FieldContext& c) {
        // Clearing before resizing gives fresh elements. With resize alone, old records would
        // survive, and a member left out of the JSON would keep its previous value instead of its
        // default.
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<E>::Read(v[i], j[i], c);
    }
    static nlohmann::json Write(const std::vector<E>& v, const FieldContext& c) {
        auto out = nlohmann::json::array();
        for (const E& e : v) out.push_back(FieldCodec<E>::Write(e, c));
        return out;
    }
    static void Copy(const std::vector<E>& from, std::vector<E>& to, const FieldContext& c) {
        // Cleared for the same reason as in Read. Elements are then copied one by one through
        // their codec rather than by vector assignment, so references inside them are remapped by
        // the context.
        to.clear();
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) FieldCodec<E>::Copy(from[i], to[i], c);
    }
};

// Records that describe their own fields, as JSON objects; members left out keep their defaults.
template <class S>
struct FieldCodec<S, std::enable_if_t<DescribesFields<S> && !std::is_base_of_v<Object, S>>> {
    static constexpr const char* name = "record";
    // Built on the first call and shared from then on by the four functions of this codec. Types
    // derived from Object are excluded from this specialisation, so a component that has a
    // Describe is not taken for a record held by value.
    static const std::vector<FieldInfo>& List() {
        static const std::vector<FieldInfo> list = [] {
            std::vector<FieldInfo> l;
            Fields<S> f(l);
            S::Describe(f);
            return l;
        }();
        return list;
    }
    static std::string Check(const nlohmann::json& j, const FieldContext& c);
    static void Read(S& v, const nlohmann::json& j, const FieldContext& c);
    static nlohmann::json Write(const S& v, const FieldContext& c);
    static void Copy(const S& from, S& to, const FieldContext& c) {
        // Copies field by field instead of assigning the struct, so that a Ref inside goes through
        // Map. Members that Describe does not name are left as they are in the target.
        for (auto& f : List()) f.copy(&from, &to, c);
    }
};

// References to objects and components inside the same template, by path
// from the template's root ("." is the root, "Body/Head" a descendant, null none).
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static constexpr const char* name = "object path";
    static std::string Check(const nlohmann::json& j, const FieldContext& c) {
        // Null is a valid value and means no reference; a string has to name an object the context
        // knows.
        if (j.is_null()) return "";
        if (!j.is_string()) return detail::Expected("an object path or null", j);
        if (!c.HasPath(j.get<std::string>())) return fmt::format("no object at path \"{}\"", j.get<std::string>());
        return "";
    }
    // Defined at the end of GameObject.h, where objects and components are complete.
    static void Read(Ref<T>& v, const nlohmann::json& j, const FieldContext& c);
    static nlohmann::json Write(const Ref<T>& v, const FieldContext& c);
    // A reference within the cloned tree is redirected to the matching copy, while one that points
    // outside keeps its target. If A in a cloned tree refers to its child B, the copy of A refers
    // to the copy of B; if it refers to an unrelated C, both refer to C.
    static void Copy(const Ref<T>& from, Ref<T>& to, const FieldContext& c) {
        T* original = from.get();
        if (!original) { to = nullptr; return; }
        Object* mapped = c.Map(original);
        // The static_cast relies on Map returning an object of the same type as the original, as
        // it does when clones are created from the original's own type.
        to = mapped ? static_cast<T*>(mapped) : original;
    }
};

template <class Owner>
template <class V, class Base>
Fields<Owner>& Fields<Owner>::operator()(std::string name, V Base::*member) {
    // Base may be a parent class of Owner, so a Describe can list inherited members too.
    static_assert(std::is_base_of_v<Base, Owner>, "field must belong to the described type");
    using Codec = FieldCodec<V>;
    FieldInfo info;
    info.name = std::move(name);
    info.typeName = Codec::name;
    info.check = &Codec::Check;
    info.read = [member](void* owner, const nlohmann::json& j, const FieldContext& c) {
        // Casts back to Owner first and applies the member pointer second, which makes an
        // inherited member land at the right offset.
        Codec::Read(static_cast<Owner*>(owner)->*member, j, c);
    };
    info.write = [member](const void* owner, const FieldContext& c) {
        return Codec::Write(static_cast<const Owner*>(owner)->*member, c);
    };
    info.copy = [member](const void* from, void* to, const FieldContext& c) {
        Codec::Copy(static_cast<const Owner*>(from)->*member, static_cast<Owner*>(to)->*member, c);
    };
    list_.push_back(std::move(info));
    // Returning the builder allows chained calls, as in f("a", &T::a)("b", &T::b).
    return *this;
}

template <class S>
std::string FieldCodec<S, std::enable_if_t<DescribesFields<S> && !std::is_base_of_v<Object, S>>>::Check(
    const nlohmann::json& j, const FieldContext& c) {
    // Unknown keys are errors, which catches misspelt names, but missing keys are not, since Read
    // leaves those members alone. An empty object is therefore valid.
    if (!j.is_object()) return detail::Expected("an object", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* field = nullptr;
        for (auto& f : List())
            if (f.name == it.key()) field = &f;
        if (!field) return fmt::format("unknown field \"{}\"", it.key());
        std::string why = field->check(it.value(), c);
        if (!why.empty()) return fmt::format("field \"{}\": {}", it.key(), why);
    }
    return "";
}

template <class S>
void FieldCodec<S, std::enable_if_t<DescribesFields<S> && !std::is_base_of_v<Object, S>>>::Read(
    S& v, const nlohmann::json& j, const FieldContext& c) {
    // Walks the described fields rather than the JSON, so fields are read in Describe order
    // whatever the order of the keys.
    for (auto& f : List())
        if (auto it = j.find(f.name); it != j.end()) f.read(&v, *it, c);
}

template <class S>
nlohmann::json FieldCodec<S, std::enable_if_t<DescribesFields<S> && !std::is_base_of_v<Object, S>>>::Write(
    const S& v, const FieldContext& c) {
    nlohmann::json out = nlohmann::json::object();
    // Writes the described fields even when they hold their defaults, so the output does not
    // depend on what the defaults are later.
    for (auto& f : List()) out[f.name] = f.write(&v, c);
    return out;
}

} // namespace korvath
