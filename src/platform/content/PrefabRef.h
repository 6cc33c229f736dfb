#pragma once
// PrefabRef: a field that names another prefab by its content key
// ("Unit_101", "Arrow_401"); resolved through the world's prefab library.

#include <string>

#include "platform/core/FieldCodec.h"

namespace korvath {

class Prefab;

struct PrefabRef {
    std::string key;

    // The loaded prefab, or null (with an error logged once) when it does not exist or was refused.
    const Prefab* Get() const;
    explicit operator bool() const { return !key.empty(); }
    bool operator==(const PrefabRef&) const = default;
};

template <>
struct FieldCodec<PrefabRef> {
    static constexpr const char* name = "prefab key";
    static std::string Check(const nlohmann::json& j, const FieldContext& c);
    static void Read(PrefabRef& v, const nlohmann::json& j, const FieldContext&) {
        v.key = j.is_string() ? j.get<std::string>() : "";
    }
    static nlohmann::json Write(const PrefabRef& v, const FieldContext&) {
        return v.key.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.key);
    }
    static void Copy(const PrefabRef& from, PrefabRef& to, const FieldContext&) { to = from; }
};

} // namespace korvath
