#pragma once
// TableReader: reads one table file's JSON into its table object through the
// records' Describe lists. Every member must be there with its own type; a
// bad value becomes one error naming the file and the member's place
// ("unitStatList[3] (unitID 105).hp"), an unknown member one warning.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/items/DefinitionManager.h"

namespace korvath {

// One bad or unknown value of a table file.
struct TableNote {
    std::string place;  // "unitStatList[3] (unitID 105).hp"; "" for the whole document
    std::string what;
    int line = 0;  // a JSON syntax fault's line (from 1); 0 otherwise
};

class TableReader {
public:
    explicit TableReader(std::string file) : file_(std::move(file)) {}

    // Reads `j` into `out`; members of `out` that fail keep their defaults.
    template <class T>
    void Read(const nlohmann::json& j, T& out, const std::string& place);

    // "<file>: <place>: <what>", or "<file>: <what>" for the whole document.
    std::string Message(const TableNote& note) const;
    void Error(const std::string& place, std::string_view what, int line = 0) {
        errors_.push_back({place, std::string(what), line});
    }
    void Warning(const std::string& place, std::string_view what) { warnings_.push_back({place, std::string(what)}); }

    const std::vector<TableNote>& errors() const { return errors_; }
    const std::vector<TableNote>& warnings() const { return warnings_; }

    // The place of element `index` of the list at `place`, with the record's
    // identifying member when it has one: "boxList[2] (boxID 7)".
    static std::string ElementPlace(const std::string& place, size_t index, const nlohmann::json& element);
    static std::string MemberPlace(const std::string& place, std::string_view member);
    // The place without the identifying members: "unitStatList[3].hp", the
    // member's path in the JSON document.
    static std::string PathOf(std::string_view place);
    // "a string", "an integer", ... for messages.
    static std::string Kind(const nlohmann::json& j);

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class E>
    struct IsVector<std::vector<E>> : std::true_type {};

    template <class T>
    struct RecordVisitor;

    std::string file_;
    std::vector<TableNote> errors_;
    std::vector<TableNote> warnings_;
};

// Calls Read for every member a record describes, then warns about the rest.
template <class T>
struct TableReader::RecordVisitor {
    TableReader& reader;
    const nlohmann::json& j;
    T& out;
    const std::string& place;
    std::vector<std::string> known;

    template <class V, class Base>
    void operator()(const char* name, V Base::*member) {
        known.emplace_back(name);
        auto it = j.find(name);
        if (it == j.end()) {
            reader.Error(place, fmt::format("missing member \"{}\"", name));
            return;
        }
        reader.Read(*it, out.*member, MemberPlace(place, name));
    }
};

template <class T>
void TableReader::Read(const nlohmann::json& j, T& out, const std::string& place) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return Error(place, "expected true or false, got " + Kind(j));
        out = j.get<bool>();
    } else if constexpr (std::is_same_v<T, DefinitionManager::ItemType>) {
        constexpr int64_t kLast = int64_t(DefinitionManager::ItemType::TrainingPass);
        if (!j.is_number_integer() || j.get<int64_t>() < 0 || j.get<int64_t>() > kLast)
            return Error(place, fmt::format("expected an item type 0 to {}, got {}", kLast, j.dump()));
        out = DefinitionManager::ItemType(j.get<int32_t>());
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (!j.is_number_integer()) return Error(place, "expected a whole number, got " + Kind(j));
        if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())
                                   : (j.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                      j.get<int64_t>() > std::numeric_limits<int32_t>::max()))
            return Error(place, fmt::format("whole number {} is out of range", j.dump()));
        out = j.get<int32_t>();
    } else if constexpr (std::is_same_v<T, float>) {
        if (!j.is_number()) return Error(place, "expected a number, got " + Kind(j));
        double value = j.get<double>();
        if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
            return Error(place, fmt::format("number {} is out of range", j.dump()));
        out = float(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return Error(place, "expected a string, got " + Kind(j));
        out = j.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return Error(place, "expected an array, got " + Kind(j));
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) Read(j[i], out[i], ElementPlace(place, i, j[i]));
    } else {
        static_assert(requires(RecordVisitor<T>& v) { T::Describe(v); }, "a table member of a type with no reader");
        if (!j.is_object()) return Error(place, "expected an object, got " + Kind(j));
        RecordVisitor<T> visitor{*this, j, out, place, {}};
        T::Describe(visitor);
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool isKnown = false;
            for (const std::string& name : visitor.known) isKnown = isKnown || name == it.key();
            if (!isKnown) Warning(place, fmt::format("unknown member \"{}\"", it.key()));
        }
    }
}

} // namespace korvath
