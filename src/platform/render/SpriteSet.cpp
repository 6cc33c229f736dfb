/*
 * Turns sprite descriptors in JSON into checked lists of shapes and keeps them by name. A lookup
 * goes to the stored sprites first, then to the names already known to fail, and then to disk,
 * where the text passes through Parse, ParseShapes and ParseShape. The first fault stops the
 * parse, and its field path is built up on the way out to be logged with the file. The two
 * containers work together: a name is marked missing before loading starts and unmarked when a
 * sprite is stored under it.
 */
#include "platform/render/SpriteSet.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace korvath {

namespace {

using Json = nlohmann::json;
using Shape = SpriteSet::Shape;

struct ShapeName {
    const char* name;
    Shape::Kind kind;
};
// The type names a descriptor may use. ParseShape compares them exactly, so upper and lower case
// matter, and a new kind needs a row here as well as a case in the painter.
constexpr ShapeName kShapeNames[] = {
    {"roundrect", Shape::Kind::RoundRect}, {"circle", Shape::Kind::Circle},     {"ring", Shape::Kind::Ring},
    {"polygon", Shape::Kind::Polygon},     {"polyline", Shape::Kind::Polyline}, {"star", Shape::Kind::Star},
    {"shield", Shape::Kind::Shield},       {"text", Shape::Kind::Text},
};

// Reads one shape; the first fault found goes to `error` as "field: reason".
class ShapeReader {
public:
    // Both references are kept, so the JSON value and the error string must outlive the reader.
    ShapeReader(const Json& j, std::string& error) : j_(j), error_(error) {}

    // A missing key counts as success and leaves the default in `out`. Point, Colour and Box treat
    // a missing key the same way.
    bool Number(const char* key, float& out, float lo, float hi) {
        if (!j_.contains(key)) return true;
        const Json& v = j_[key];
        if (!v.is_number()) return Fail(key, "expected a number");
        const float f = v.get<float>();
        // Written as a negated range test so that a NaN, which fails every comparison, is refused
        // too.
        if (!(f >= lo && f <= hi)) return Fail(key, fmt::format("{} is outside {}..{}", f, lo, hi));
        out = f;
        return true;
    }
    bool Point(const char* key, glm::vec2& out) {
        if (!j_.contains(key)) return true;
        return ReadPoint(j_[key], key, out);
    }
    bool Colour(const char* key, glm::vec4& out) {
        if (!j_.contains(key)) return true;
        const Json& v = j_[key];
        if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return Fail(key, "expected [r, g, b] or [r, g, b, a]");
        // Alpha starts at 1, so three channels give an opaque colour: [1, 0, 0] becomes (1, 0, 0,
        // 1).
        glm::vec4 c{0, 0, 0, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number() || v[i].get<float>() < 0 || v[i].get<float>() > 1)
                return Fail(key, "colour channels are numbers from 0 to 1");
            c[int(i)] = v[i].get<float>();
        }
        // Assigned after the last channel has passed, so a bad colour leaves `out` as it was.
        out = c;
        return true;
    }
    bool Box(const char* key, glm::vec4& out) {
        if (!j_.contains(key)) return true;
        const Json& v = j_[key];
        if (!v.is_array() || v.size() != 4 || !std::all_of(v.begin(), v.end(), [](const Json& n) { return n.is_number(); }))
            return Fail(key, "expected [x0, y0, x1, y1]");
        glm::vec4 r{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
        // Equal corners are refused as well, so an accepted box has a width and a height above
        // zero.
        if (!(r.z > r.x && r.w > r.y)) return Fail(key, "x1 and y1 must be greater than x0 and y0");
        out = r;
        return true;
    }
    // Unlike the other readers, a missing key is a fault here: the kinds that call this have
    // nothing to draw without their points.
    bool Path(const char* key, std::vector<glm::vec2>& out, size_t minimum) {
        if (!j_.contains(key)) return Fail(key, "missing");
        const Json& v = j_[key];
        if (!v.is_array()) return Fail(key, "expected a list of [x, y] points");
        out.clear();
        for (size_t i = 0; i < v.size(); ++i) {
            glm::vec2 p;
            // The index goes into the key, so a bad third point is reported as "path[2]: expected
            // [x, y]".
            if (!ReadPoint(v[i], fmt::format("{}[{}]", key, i), p)) return false;
            out.push_back(p);
        }
        if (out.size() < minimum) return Fail(key, fmt::format("needs at least {} points", minimum));
        return true;
    }
    // Returns false so that a reader can record the fault and leave in one statement.
    bool Fail(const std::string& key, const std::string& why) {
        error_ = key + ": " + why;
        return false;
    }

private:
    bool ReadPoint(const Json& v, const std::string& key, glm::vec2& out) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return Fail(key, "expected [x, y]");
        out = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }
    const Json& j_;
    std::string& error_;
};

// Checks the type and the key names first, then the fields any kind may carry, then what the
// chosen kind requires. On failure `error` holds the first fault and no shape is returned.
std::optional<Shape> ParseShape(const Json& j, std::string& error) {
    if (!j.is_object()) {
        error = "expected an object";
        return std::nullopt;
    }
    if (!j.contains("type") || !j["type"].is_string()) {
        error = "type: missing";
        return std::nullopt;
    }
    const std::string type = j["type"].get<std::string>();
    Shape s;
    bool known = false;
    for (const ShapeName& n : kShapeNames)
        if (type == n.name) {
            s.kind = n.kind;
            known = true;
        }
    if (!known) {
        error = "type: unknown shape \"" + type + "\"";
        return std::nullopt;
    }
    // One list serves all kinds: a misspelt key is an error, but a key that belongs to another
    // kind, such as "points" on a circle, is accepted and has no effect on the drawing.
    static const std::set<std::string> kKeys{"type",   "rect",  "radius", "center", "size", "points", "inner",
                                             "path",   "closed", "fill",  "stroke", "width", "text",  "bold"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kKeys.count(it.key())) {
            error = it.key() + ": unknown key";
            return std::nullopt;
        }

    ShapeReader r(j, error);
    // The chain stops at the first reader that fails, which keeps that reader's message in `error`
    // from being overwritten.
    if (!r.Box("rect", s.rect) || !r.Number("radius", s.radius, 0, 1) || !r.Point("center", s.center) ||
        !r.Number("size", s.size, 0, 4) || !r.Number("inner", s.inner, 0, 1) || !r.Colour("fill", s.fill) ||
        !r.Colour("stroke", s.stroke) || !r.Number("width", s.width, 0, 1))
        return std::nullopt;
    if (j.contains("points")) {
        // The value must be written as an integer, so 5.0 is refused. The painter divides by this
        // count and builds two corners per point.
        if (!j["points"].is_number_integer() || j["points"].get<int>() < 3 || j["points"].get<int>() > 24) {
            r.Fail("points", "a star has 3 to 24 points");
            return std::nullopt;
        }
        s.points = j["points"].get<int>();
    }
    if (j.contains("closed")) {
        if (!j["closed"].is_boolean()) {
            r.Fail("closed", "expected true or false");
            return std::nullopt;
        }
        s.closed = j["closed"].get<bool>();
    }
    if (j.contains("bold")) {
        if (!j["bold"].is_boolean()) {
            r.Fail("bold", "expected true or false");
            return std::nullopt;
        }
        s.bold = j["bold"].get<bool>();
    }
    // A path is read for the two kinds that use it, with the fewest points that make an area (3)
    // or a line (2).
    switch (s.kind) {
        case Shape::Kind::Polygon:
            if (!r.Path("path", s.path, 3)) return std::nullopt;
            break;
        case Shape::Kind::Polyline:
            if (!r.Path("path", s.path, 2)) return std::nullopt;
            break;
        case Shape::Kind::Text:
            if (!j.contains("text") || !j["text"].is_string() || j["text"].get<std::string>().empty()) {
                r.Fail("text", "a text shape needs a non-empty string");
                return std::nullopt;
            }
            s.text = j["text"].get<std::string>();
            break;
        default:
            break;
    }
    // Lets a ring or polyline be coloured with "fill" alone: fill [1, 0, 0] without a stroke is
    // drawn as a red line.
    if ((s.kind == Shape::Kind::Ring || s.kind == Shape::Kind::Polyline) && s.stroke.a <= 0 && s.fill.a > 0)
        s.stroke = s.fill;  // a line's only colour is its stroke
    if (s.fill.a <= 0 && s.stroke.a <= 0) {
        r.Fail("fill", "the shape has neither a fill nor a stroke colour");
        return std::nullopt;
    }
    return s;
}

// An absent list is fine and leaves `out` empty. A fault inside a shape gets its place put in
// front, for example "shapes[2].type: missing".
bool ParseShapes(const Json& j, const char* key, std::vector<Shape>& out, std::string& error) {
    if (!j.contains(key)) return true;
    const Json& list = j[key];
    if (!list.is_array()) {
        error = std::string(key) + ": expected a list of shapes";
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        std::string why;
        auto shape = ParseShape(list[i], why);
        if (!shape) {
            error = fmt::format("{}[{}].{}", key, i, why);
            return false;
        }
        // Shapes before a faulty one have already been appended when the function fails, so a
        // caller must discard `out` then, as Parse does with its whole sprite.
        out.push_back(std::move(*shape));
    }
    return true;
}

// Drawn for a name with no sprite: loud enough to be noticed, never mistaken for art.
SpriteSet::Sprite MakePlaceholder() {
    SpriteSet::Sprite s;
    Shape box;
    box.kind = Shape::Kind::RoundRect;
    box.rect = {0.04f, 0.04f, 0.96f, 0.96f};
    box.radius = 0.12f;
    box.fill = {0.25f, 0.0f, 0.25f, 1};
    box.stroke = {1, 0.2f, 0.9f, 1};
    box.width = 0.08f;
    Shape mark;
    mark.kind = Shape::Kind::Text;
    mark.text = "?";
    mark.size = 0.6f;
    mark.fill = {1, 0.2f, 0.9f, 1};
    // The order is the drawing order: the box has to come first or it would cover the question
    // mark.
    s.shapes = {box, mark};
    return s;
}

} // namespace

// Applies the rules that span several fields once the lists are read: what a portrait must have,
// what other kinds must not have, and that something is drawn.
std::optional<SpriteSet::Sprite> SpriteSet::Parse(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "expected an object";
        return std::nullopt;
    }
    static const std::set<std::string> kKeys{"kind", "aspect", "shapes", "mesh", "fallback", "overlay"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kKeys.count(it.key())) {
            error = it.key() + ": unknown key";
            return std::nullopt;
        }
    Sprite s;
    const std::string kind = j.contains("kind") && j["kind"].is_string() ? j["kind"].get<std::string>() : "";
    if (kind == "icon") s.kind = Sprite::Kind::Icon;
    else if (kind == "panel") s.kind = Sprite::Kind::Panel;
    else if (kind == "portrait") s.kind = Sprite::Kind::Portrait;
    else {
        error = "kind: expected \"icon\", \"panel\" or \"portrait\"";
        return std::nullopt;
    }
    if (j.contains("aspect")) {
        // Both bounds are exclusive. An aspect well above zero matters because the painter divides
        // by it when fitting the drawing into its rectangle.
        if (!j["aspect"].is_number() || !(j["aspect"].get<float>() > 0.05f && j["aspect"].get<float>() < 20)) {
            error = "aspect: expected a width over height between 0.05 and 20";
            return std::nullopt;
        }
        s.aspect = j["aspect"].get<float>();
    }
    if (!ParseShapes(j, "shapes", s.shapes, error) || !ParseShapes(j, "fallback", s.fallback, error) ||
        !ParseShapes(j, "overlay", s.overlay, error))
        return std::nullopt;
    if (s.kind == Sprite::Kind::Portrait) {
        if (!j.contains("mesh") || !j["mesh"].is_string() || j["mesh"].get<std::string>().empty()) {
            error = "mesh: a portrait names the part model it shows";
            return std::nullopt;
        }
        s.mesh = j["mesh"].get<std::string>();
        // Tests the parsed list, so an empty "fallback" array is refused just like a missing one.
        if (s.fallback.empty()) {
            error = "fallback: a portrait needs shapes to show when its picture is missing";
            return std::nullopt;
        }
    } else if (j.contains("mesh") || j.contains("fallback")) {
        error = std::string(j.contains("mesh") ? "mesh" : "fallback") + ": only a portrait has one";
        return std::nullopt;
    }
    // A portrait already has its fallback here, so this catches icons and panels. One with an
    // overlay and no shapes passes.
    if (s.shapes.empty() && s.fallback.empty() && s.overlay.empty()) {
        error = "shapes: the sprite draws nothing";
        return std::nullopt;
    }
    return s;
}

// Built once, on the first call, and kept until the program ends, so callers may hold the
// reference.
const SpriteSet::Sprite& SpriteSet::Placeholder() {
    static const Sprite placeholder = MakePlaceholder();
    return placeholder;
}

// "unit/101" passes, while "/unit", "unit/" and "unit//101" do not. A dot is not among the
// accepted characters, so a name can hold neither ".." nor a file extension.
bool SpriteSet::ValidName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    char previous = '/';
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '/';
        if (!ok || (c == '/' && previous == '/')) return false;
        previous = c;
    }
    return true;
}

SpriteSet::SpriteSet(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

// Clears a remembered failure, so a name that failed to load before can be found from now on.
// Adding under an existing name replaces the drawing in place, and pointers Find gave out then
// show the new one.
void SpriteSet::Add(const std::string& name, Sprite sprite) {
    missing_.erase(name);
    sprites_[name] = std::move(sprite);
}

const SpriteSet::Sprite* SpriteSet::Find(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return &it->second;
    // A failed name is not tried on disk again, so a file that appears later is not picked up by
    // this set.
    if (missing_.count(name)) return nullptr;
    // Marked before the attempt so that each early return below leaves the name remembered, which
    // limits its warning to one. Success takes the mark off again.
    missing_.insert(name);
    if (!ValidName(name)) {
        Log::Warning("SpriteSet: \"", name, "\" is not a sprite name");
        return nullptr;
    }
    const std::filesystem::path file = contentDir_ / "sprites" / (name + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("SpriteSet: no sprite \"", name, "\" (", file.string(), " is missing)");
        return nullptr;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // With exceptions turned off, malformed text comes back as a discarded value, tested next,
    // instead of throwing.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Log::Warning("SpriteSet: ", file.string(), ": not valid JSON");
        return nullptr;
    }
    std::string error;
    auto sprite = Parse(j, error);
    if (!sprite) {
        Log::Warning("SpriteSet: ", file.string(), ": ", error);
        return nullptr;
    }
    missing_.erase(name);
    // Map nodes do not move when others are inserted, so the returned pointer stays valid as more
    // sprites load.
    return &(sprites_[name] = std::move(*sprite));
}

} // namespace korvath
