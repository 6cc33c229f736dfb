/*
 * Lays JSON out as text: the recursive printer renders a value on one line and keeps that if it
 * fits the width, otherwise it opens the value over several lines and makes the same choice for
 * its children. PrintTemplate first narrows the fractional numbers to float, then uses the same
 * printer.
 */
#include "JsonText.h"

namespace korvath::contentgen {

std::string JsonText::Print(const Json& j, size_t width) {
    std::string out;
    Print(j, 0, width, out);
    out += '\n';
    return out;
}

std::string JsonText::OneLine(const Json& j) {
    if (j.is_array()) {
        std::string out = "[";
        for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + OneLine(j[i]);
        return out + "]";
    }
    if (j.is_object()) {
        if (j.empty()) return "{}";
        std::string out = "{ ";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it, first = false)
            out += (first ? "" : ", ") + Json(it.key()).dump() + ": " + OneLine(it.value());
        return out + " }";
    }
    return j.dump();
}

void JsonText::Print(const Json& j, int indent, size_t width, std::string& out) {
    std::string line = OneLine(j);
    // The test counts the indentation and the value, but not the key in front or the comma behind.
    if ((!j.is_array() && !j.is_object()) || j.empty() || indent + line.size() <= width) {
        // The top level is always spread out, so every table opens the same way.
        if (indent > 0 || !j.is_object() || j.empty()) {
            out += line;
            return;
        }
    }
    const std::string pad(size_t(indent + 2), ' ');
    out += j.is_array() ? "[\n" : "{\n";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it, first = false) {
        if (!first) out += ",\n";
        out += pad;
        if (j.is_object()) out += Json(it.key()).dump() + ": ";
        Print(it.value(), indent + 2, width, out);
    }
    out += "\n" + std::string(size_t(indent), ' ') + (j.is_array() ? "]" : "}");
}

namespace {

// Integers stay as they are. 0.1f widened to 0.10000000149011612 comes back as 0.1.
void ReadAsFloats(JsonText::Json& j) {
    if (j.is_number_float()) j = JsonText::ToJson(float(j.get<double>()));
    else if (j.is_structured())
        for (auto& child : j) ReadAsFloats(child);
}

} // namespace

std::string JsonText::PrintTemplate(Json j, size_t width) {
    ReadAsFloats(j);
    // Print has already ended the text with a line feed, so this adds a second.
    return Print(j, width) + "\n";
}

} // namespace korvath::contentgen
