#pragma once
// JsonText: turns the game's table records into JSON through their Describe
// lists and prints it for review: short values on one line, longer ones
// spread over lines with two-space indentation.

#include <charconv>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvath::contentgen {

class JsonText {
public:
    using Json = nlohmann::ordered_json;

    template <class T>
    static Json ToJson(const T& value);

    // A value whose one-line form fits in `width` columns stays on one line.
    static std::string Print(const Json& j, size_t width = 110);
    // A template file: every number read as a float and printed in its
    // shortest float text, then a line feed at the end.
    // `width` as for Print.
    static std::string PrintTemplate(Json j, size_t width = 110);

    // Pieces of templates: a position or size, and a component of `type` with its fields.
    static Json Vec3(float x, float y, float z) { return Json::array({x, y, z}); }
    static Json Component(const char* type, Json fields = Json::object()) {
        Json c = Json::object();
        c["type"] = type;
        for (auto& [key, value] : fields.items()) c[key] = value;
        return c;
    }

private:
    static void Print(const Json& j, int indent, size_t width, std::string& out);
    static std::string OneLine(const Json& j);

    template <class T>
    struct IsVector : std::false_type {};
    template <class E>
    struct IsVector<std::vector<E>> : std::true_type {};
};

template <class T>
JsonText::Json JsonText::ToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<int32_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        // The exact value when it is short (123/1024 prints as 0.1201171875),
        // else the float's shortest text (0.07f prints as 0.07); both read back
        // as the same float.
        char buffer[32];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, double(value)).ptr;
        if (end - buffer > 12) end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        return Json(std::stod(std::string(buffer, end)));
    } else if constexpr (IsVector<T>::value) {
        Json out = Json::array();
        for (const auto& e : value) out.push_back(ToJson(e));
        return out;
    } else {
        Json out = Json::object();
        auto field = [&](const char* name, auto member) { out[name] = ToJson(value.*member); };
        T::Describe(field);
        return out;
    }
}

} // namespace korvath::contentgen
