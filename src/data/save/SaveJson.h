#pragma once
// SaveJson: a save record as the JSON object of its file. Members are the
// record's described fields in their order (ordered_json keeps it); reading
// leaves fields whose members are missing at their current values and
// ignores members the record does not know. Records describe their fields
// as components do: `static void Describe(auto& f) { f("coin", &T::coin); }`.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace korvath {

class SaveJson {
public:
    using Json = nlohmann::ordered_json;

    template <class R> static Json Write(const R& record);
    // "" when the object fits the record, else the first fault with the
    // member's path ("unitData[2].unitLevel: expected an integer, got a string").
    // A faulty record is left partly read.
    template <class R> [[nodiscard]] static std::string Read(R& record, const Json& json);
    // Reads what it can: a member of the wrong kind keeps its current value and
    // a bad element of a list is left out, each reported once to `bad` with its
    // path ("unitData[2].unitLevel: expected an integer, got a string"). False
    // only when the JSON is not an object at all.
    template <class R, class Bad> static bool ReadKeepingGood(R& record, const Json& json, Bad&& bad);
    // A deep copy made the way a new player's records are: written and read back.
    template <class R> static R Copy(const R& record);
    // One line, no spaces; invalid UTF-8 is replaced rather than thrown at.
    static std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

    // Per value type: Write, and Read which on a fault returns false and sets
    // `fault` to the path below this value followed by ": " and the reason.
    template <class V, class Enable = void> struct Codec;

    static std::string Expected(std::string_view what, const Json& j) {
        const char* kind = "an integer";
        switch (j.type()) {
            case Json::value_t::null: kind = "null"; break;
            case Json::value_t::boolean: kind = "a boolean"; break;
            case Json::value_t::string: kind = "a string"; break;
            case Json::value_t::array: kind = "an array"; break;
            case Json::value_t::object: kind = "an object"; break;
            case Json::value_t::number_float: kind = "a number with a fraction"; break;
            default: break;
        }
        return fmt::format(": expected {}, got {}", what, kind);
    }
};

namespace detail {

template <class R>
struct SaveWriter {
    const R& record;
    SaveJson::Json& out;
    template <class V, class B>
    void operator()(std::string_view name, V B::*member) {
        out[std::string(name)] = SaveJson::Codec<V>::Write(record.*member);
    }
};

template <class R>
struct SaveReader {
    R& record;
    const SaveJson::Json& in;
    std::string fault;
    template <class V, class B>
    void operator()(std::string_view name, V B::*member) {
        if (!fault.empty()) return;
        auto it = in.find(std::string(name));
        if (it == in.end()) return;
        std::string why;
        if (!SaveJson::Codec<V>::Read(record.*member, *it, why)) fault = "." + std::string(name) + why;
    }
};

template <class V>
struct IsList : std::false_type {};
template <class E>
struct IsList<std::vector<E>> : std::true_type {};

template <class R, class Bad>
struct GoodPartReader {
    R& record;
    const SaveJson::Json& in;
    Bad& bad;
    template <class V, class B>
    void operator()(std::string_view name, V B::*member) {
        auto it = in.find(std::string(name));
        if (it == in.end()) return;
        std::string why;
        if constexpr (IsList<V>::value) {
            if (!it->is_array()) return bad(std::string(name) + SaveJson::Expected("an array", *it));
            V kept;
            for (size_t i = 0; i < it->size(); ++i) {
                typename V::value_type element{};
                if (SaveJson::Codec<typename V::value_type>::Read(element, (*it)[i], why)) kept.push_back(element);
                else bad(fmt::format("{}[{}]{}", name, i, why));
                why.clear();
            }
            record.*member = std::move(kept);
        } else {
            V value = record.*member;
            if (SaveJson::Codec<V>::Read(value, *it, why)) record.*member = std::move(value);
            else bad(std::string(name) + why);
        }
    }
};

template <class R>
concept SaveRecord = std::is_class_v<R> && requires(SaveWriter<R>& w) { R::Describe(w); };

} // namespace detail

template <>
struct SaveJson::Codec<bool> {
    static Json Write(bool v) { return v; }
    static bool Read(bool& v, const Json& j, std::string& fault) {
        if (!j.is_boolean()) return fault = Expected("true or false", j), false;
        v = j.get<bool>();
        return true;
    }
};

template <class V>
struct SaveJson::Codec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static Json Write(V v) { return v; }
    static bool Read(V& v, const Json& j, std::string& fault) {
        if (!j.is_number_integer()) return fault = Expected("an integer", j), false;
        bool fits;
        if (j.is_number_unsigned()) {
            fits = j.get<uint64_t>() <= uint64_t(std::numeric_limits<V>::max());
        } else {
            const int64_t s = j.get<int64_t>();
            fits = s >= int64_t(std::numeric_limits<V>::min()) &&
                   (s < 0 || uint64_t(s) <= uint64_t(std::numeric_limits<V>::max()));
        }
        if (!fits) return fault = fmt::format(": integer {} out of range", j.dump()), false;
        v = j.get<V>();
        return true;
    }
};

template <>
struct SaveJson::Codec<std::string> {
    static Json Write(const std::string& v) { return v; }
    static bool Read(std::string& v, const Json& j, std::string& fault) {
        if (!j.is_string()) return fault = Expected("a string", j), false;
        v = j.get<std::string>();
        return true;
    }
};

template <class E>
struct SaveJson::Codec<std::vector<E>> {
    static Json Write(const std::vector<E>& v) {
        Json out = Json::array();
        for (const E& e : v) out.push_back(Codec<E>::Write(e));
        return out;
    }
    static bool Read(std::vector<E>& v, const Json& j, std::string& fault) {
        if (!j.is_array()) return fault = Expected("an array", j), false;
        std::vector<E> out(j.size());  // elements start as new records: missing members keep their defaults
        for (size_t i = 0; i < j.size(); ++i) {
            std::string why;
            if (!Codec<E>::Read(out[i], j[i], why)) return fault = fmt::format("[{}]{}", i, why), false;
        }
        v = std::move(out);
        return true;
    }
};

// Nested records: a JSON object of their own described fields.
template <class R>
struct SaveJson::Codec<R, std::enable_if_t<detail::SaveRecord<R>>> {
    static Json Write(const R& r) {
        Json out = Json::object();
        detail::SaveWriter<R> writer{r, out};
        R::Describe(writer);
        return out;
    }
    static bool Read(R& r, const Json& j, std::string& fault) {
        if (!j.is_object()) return fault = Expected("an object", j), false;
        detail::SaveReader<R> reader{r, j, {}};
        R::Describe(reader);
        fault = std::move(reader.fault);
        return fault.empty();
    }
};

template <class R>
SaveJson::Json SaveJson::Write(const R& record) {
    return Codec<R>::Write(record);
}

template <class R>
std::string SaveJson::Read(R& record, const Json& json) {
    std::string fault;
    if (Codec<R>::Read(record, json, fault)) return "";
    // Drop the separator in front of the first path part, or of the reason.
    if (fault.rfind(": ", 0) == 0) return fault.substr(2);
    if (fault.front() == '.') return fault.substr(1);
    return fault;
}

template <class R, class Bad>
bool SaveJson::ReadKeepingGood(R& record, const Json& json, Bad&& bad) {
    if (!json.is_object()) return false;
    detail::GoodPartReader<R, Bad> reader{record, json, bad};
    R::Describe(reader);
    return true;
}

template <class R>
R SaveJson::Copy(const R& record) {
    R copy;
    (void)Read(copy, Write(record));
    return copy;
}

} // namespace korvath
