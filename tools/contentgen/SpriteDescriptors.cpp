// The game's icons, frames and portraits as vector drawings (sprites/<name>.json):
// one for every sprite name the tables, the local sprite manager and the
// battle HUD use. Icons must read at 48 to 96 pixels on a phone, so every
// glyph is a bold silhouette with a dark outline on a coloured badge.
//   glyph builders   sword, spear, bow, horse, shield, crown, catapult, tower, chest, ...
//   families         currencies, unit types, rarities, skills, buildings, boxes, units, shop, HUD

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ContentGenerator.h"
#include "JsonText.h"
#include "Tuning.h"
#include "data/tables/TableSet.h"
#include "platform/text/TextCells.h"

namespace korvath::contentgen {

namespace {

using Json = JsonText::Json;
using Rgba = tuning::Rgba;
// A point in the sprite's unit box, where x runs rightwards and y upwards: the tower stands on y =
// 0.12 and has its battlements at 0.86. Coordinates taken from a drawing with y pointing down
// would come out upside down.
struct P {
    double x, y;
};
using Path = std::vector<P>;

constexpr Rgba kInk{0.08, 0.07, 0.1, 1};      // outlines
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kSteel{0.86, 0.88, 0.92, 1};
constexpr Rgba kWood{0.55, 0.36, 0.2, 1};
constexpr Rgba kGold{0.98, 0.78, 0.22, 1};
constexpr Rgba kGem{0.35, 0.75, 0.98, 1};
constexpr Rgba kGreen{0.45, 0.85, 0.35, 1};
constexpr Rgba kRed{0.9, 0.22, 0.2, 1};
constexpr double kLine = 0.045;  // outline width, a fraction of the icon

// Rounds to three decimals, so 0.78284 is written as 0.783. This keeps the JSON short and hides
// float noise: a channel held as the float 0.86 would otherwise print with a tail of stray digits.
double R(double v) { return std::round(v * 1000) / 1000; }

Json Colour(const Rgba& c) { return Json::array({R(c[0]), R(c[1]), R(c[2]), R(c[3])}); }
// Scales the three colour channels and keeps alpha, so a translucent colour stays as translucent.
// Nothing is clamped: a factor of 1.25 takes 0.75 to 0.9375, but any channel above 0.8 would pass
// 1. Choose factors with the brightest channel in mind.
Rgba Shade(const Rgba& c, double f) { return {float(c[0] * f), float(c[1] * f), float(c[2] * f), c[3]}; }
Json Pt(P p) { return Json::array({R(p.x), R(p.y)}); }
Json Points(const Path& path) {
    Json a = Json::array();
    for (P p : path) a.push_back(Pt(p));
    return a;
}

// ---------------------------------------------------------------- shapes

Json RoundRect(double x0, double y0, double x1, double y1, double radius, const Rgba& fill, const Rgba* stroke = nullptr,
               double width = kLine) {
    // A fill with alpha 0 is still written, which is how the frames and rims below get an outline
    // with nothing inside it.
    Json s = {{"type", "roundrect"}, {"rect", Json::array({R(x0), R(y0), R(x1), R(y1)})}, {"radius", R(radius)}, {"fill", Colour(fill)}};
    // The stroke is a pointer so that null can mean no outline, in which case the width is
    // ignored. The colour is copied into the JSON here, so the address of a loop variable is fine
    // as an argument.
    if (stroke) s["stroke"] = Colour(*stroke), s["width"] = R(width);
    return s;
}
Json Circle(P c, double size, const Rgba& fill, bool outline = true) {
    Json s = {{"type", "circle"}, {"center", Pt(c)}, {"size", R(size)}, {"fill", Colour(fill)}};
    // The width skips R() because kLine already has only three decimals. A finer value for kLine
    // would be written unrounded here and in the polygon, star and shield.
    if (outline) s["stroke"] = Colour(kInk), s["width"] = kLine;
    return s;
}
Json Ring(P c, double size, const Rgba& colour, double width) {
    return {{"type", "ring"}, {"center", Pt(c)}, {"size", R(size)}, {"stroke", Colour(colour)}, {"width", R(width)}};
}
Json Polygon(const Path& path, const Rgba& fill, bool outline = true) {
    Json s = {{"type", "polygon"}, {"path", Points(path)}, {"fill", Colour(fill)}};
    if (outline) s["stroke"] = Colour(kInk), s["width"] = kLine;
    return s;
}
Json Line(const Path& path, const Rgba& colour, double width, bool closed = false) {
    Json s = {{"type", "polyline"}, {"path", Points(path)}, {"stroke", Colour(colour)}, {"width", R(width)}};
    if (closed) s["closed"] = true;
    return s;
}
Json Star(P c, double size, int points, const Rgba& fill) {
    return {{"type", "star"}, {"center", Pt(c)}, {"size", R(size)}, {"points", points}, {"inner", 0.48},
            {"fill", Colour(fill)}, {"stroke", Colour(kInk)}, {"width", kLine}};
}
Json Shield(double x0, double y0, double x1, double y1, const Rgba& fill) {
    return {{"type", "shield"}, {"rect", Json::array({R(x0), R(y0), R(x1), R(y1)})}, {"fill", Colour(fill)},
            {"stroke", Colour(kInk)}, {"width", kLine}};
}
Json Label(const std::string& text, P c, double size, const Rgba& fill = kWhite) {
    return {{"type", "text"}, {"text", text}, {"center", Pt(c)}, {"size", R(size)}, {"fill", Colour(fill)}, {"stroke", Colour(kInk)}};
}

// Rotates a copy of the path around a pivot, the box centre by default. With y upwards, positive
// degrees turn counterclockwise: at -45 the point (0.5, 0.9) goes to about (0.783, 0.783), up and
// to the right.
Path Turn(Path path, double degrees, P about = {0.5, 0.5}) {
    const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
    for (P& p : path) {
        // Both offsets are taken before p is overwritten, since each new coordinate needs the old
        // x and the old y.
        const double x = p.x - about.x, y = p.y - about.y;
        p = {about.x + x * c - y * s, about.y + x * s + y * c};
    }
    return path;
}
Path Box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }
// Samples a circle's arc in degrees with both ends included, so 12 steps give 13 points. The count
// of steps must be above zero, because it is the divisor that spreads the angles.
Path Arc(P c, double r, double from, double to, int steps) {
    Path p;
    for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * M_PI / 180;
        p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return p;
}

// ---------------------------------------------------------------- glyph builders
// Each adds its silhouette to `out`, drawn in the middle ~70% of the box.

using Shapes = std::vector<Json>;

// The sword is modelled upright with its tip at the top, and each part gets the same turn around
// the box centre, which keeps blade, guard, grip and pommel in line. A new part must go through
// Turn as well. The default argument does not carry over to a function pointer, so the glyph
// tables below wrap this call in a lambda.
void Sword(Shapes& out, double turn = -45) {
    out.push_back(Polygon(Turn({{0.45, 0.36}, {0.55, 0.36}, {0.55, 0.78}, {0.5, 0.9}, {0.45, 0.78}}, turn), kSteel));
    out.push_back(Polygon(Turn(Box(0.33, 0.3, 0.67, 0.37), turn), kGold));
    out.push_back(Polygon(Turn(Box(0.46, 0.14, 0.54, 0.3), turn), kWood));
    // Turn works on paths, so the pommel's centre goes in as a path of one point and is taken out
    // again. At -45 degrees (0.5, 0.12) becomes about (0.231, 0.231), the lower end of the grip.
    out.push_back(Circle(Turn({{0.5, 0.12}}, turn)[0], 0.055, kGold));
}
void Spear(Shapes& out) {
    // A polyline has one stroke and no outline of its own, so the outline is a wider ink line put
    // down first. Widths of 0.11 and 0.06 leave 0.025 of ink on either side; swapping the two
    // lines would hide the wood.
    out.push_back(Line({{0.2, 0.2}, {0.68, 0.68}}, kInk, 0.11));
    out.push_back(Line({{0.2, 0.2}, {0.68, 0.68}}, kWood, 0.06));
    // The head is drawn upright and turned onto the shaft's diagonal. Its base lands near (0.585,
    // 0.585), short of the shaft's end at 0.68, so the overlap leaves no gap, and its tip reaches
    // about (0.804, 0.804).
    out.push_back(Polygon(Turn({{0.5, 0.62}, {0.57, 0.75}, {0.5, 0.93}, {0.43, 0.75}}, -45), kSteel));
}
void Bow(Shapes& out) {
    Path arc = Arc({0.38, 0.5}, 0.36, -65, 65, 12);
    out.push_back(Line(arc, kInk, 0.12));
    out.push_back(Line(arc, kWood, 0.07));
    // The string joins the first and last samples of the arc, about (0.532, 0.174) and (0.532,
    // 0.826), so it stays attached if the arc's radius or angles change.
    out.push_back(Line({arc.front(), arc.back()}, kWhite, 0.025));
    out.push_back(Line({{0.2, 0.5}, {0.78, 0.5}}, kInk, 0.06));
    out.push_back(Polygon({{0.74, 0.44}, {0.88, 0.5}, {0.74, 0.56}}, kSteel));
}
void Horse(Shapes& out) {
    // A horse's head and neck in profile, facing left.
    out.push_back(Polygon({{0.62, 0.12}, {0.8, 0.12}, {0.78, 0.45}, {0.72, 0.68}, {0.66, 0.82}, {0.6, 0.9}, {0.56, 0.8},
                           {0.46, 0.78}, {0.26, 0.6}, {0.2, 0.5}, {0.24, 0.44}, {0.34, 0.46}, {0.46, 0.52}, {0.56, 0.44},
                           {0.58, 0.3}},
                          {0.72, 0.5, 0.3, 1}));
    out.push_back(Line({{0.6, 0.88}, {0.76, 0.66}, {0.8, 0.42}}, kInk, 0.06));  // the mane
    out.push_back(Circle({0.43, 0.64}, 0.035, kInk, false));                    // the eye
}
void ShieldGlyph(Shapes& out, const Rgba& colour = {0.3, 0.5, 0.9, 1}) {
    out.push_back(Shield(0.24, 0.1, 0.76, 0.88, colour));
    out.push_back(Line({{0.5, 0.8}, {0.5, 0.2}}, kGold, 0.05));
    out.push_back(Line({{0.3, 0.6}, {0.7, 0.6}}, kGold, 0.05));
}
void Crown(Shapes& out) {
    out.push_back(Polygon({{0.2, 0.25}, {0.8, 0.25}, {0.86, 0.72}, {0.67, 0.5}, {0.5, 0.8}, {0.33, 0.5}, {0.14, 0.72}}, kGold));
    out.push_back(Circle({0.5, 0.38}, 0.06, kRed));
}
void Catapult(Shapes& out) {
    out.push_back(Polygon(Box(0.14, 0.28, 0.86, 0.38), kWood));
    out.push_back(Line({{0.58, 0.36}, {0.3, 0.82}}, kInk, 0.09));
    out.push_back(Line({{0.58, 0.36}, {0.3, 0.82}}, kWood, 0.05));
    out.push_back(Circle({0.28, 0.84}, 0.08, {0.6, 0.6, 0.62, 1}));
    out.push_back(Circle({0.28, 0.24}, 0.11, {0.45, 0.3, 0.18, 1}));
    out.push_back(Circle({0.72, 0.24}, 0.11, {0.45, 0.3, 0.18, 1}));
}
// Only the battlements follow `top`; the base stays at 0.12. With 0.86 the wider head starts at
// 0.70 and the gaps between the merlons go down to 0.79. Keep `top` well above 0.5, or the head
// would sink into the door, which ends at 0.34.
void Tower(Shapes& out, double top = 0.86) {
    out.push_back(Polygon({{0.3, 0.12}, {0.7, 0.12}, {0.66, top - 0.16}, {0.72, top - 0.16}, {0.72, top}, {0.62, top},
                           {0.62, top - 0.07}, {0.55, top - 0.07}, {0.55, top}, {0.45, top}, {0.45, top - 0.07},
                           {0.38, top - 0.07}, {0.38, top}, {0.28, top}, {0.28, top - 0.16}, {0.34, top - 0.16}},
                          {0.72, 0.72, 0.76, 1}));
    out.push_back(RoundRect(0.44, 0.12, 0.56, 0.34, 0.5, kInk));
}
void Castle(Shapes& out) {
    // The middle tower is raised to 0.9 so that it stands clear of the side towers, which end at
    // 0.66. They meet its foot at x = 0.3 and 0.7 and stay below its wider head, which starts at
    // 0.74.
    Tower(out, 0.9);
    out.push_back(Polygon({{0.1, 0.12}, {0.3, 0.12}, {0.3, 0.6}, {0.24, 0.6}, {0.24, 0.66}, {0.17, 0.66}, {0.17, 0.6}, {0.1, 0.6}},
                          {0.62, 0.62, 0.68, 1}));
    out.push_back(Polygon({{0.7, 0.12}, {0.9, 0.12}, {0.9, 0.6}, {0.83, 0.6}, {0.83, 0.66}, {0.76, 0.66}, {0.76, 0.6}, {0.7, 0.6}},
                          {0.62, 0.62, 0.68, 1}));
}
void Chest(Shapes& out, const Rgba& body, const Rgba& trim) {
    out.push_back(RoundRect(0.14, 0.16, 0.86, 0.58, 0.1, body, &kInk));
    // The lid is the body's colour made 15 percent brighter, so the two read as separate parts
    // whatever wood is passed in. The trim band then covers the seam at 0.58, and the lock comes
    // last because it lies across that band.
    out.push_back(Polygon({{0.14, 0.58}, {0.86, 0.58}, {0.8, 0.8}, {0.2, 0.8}}, Shade(body, 1.15)));
    out.push_back(Line({{0.14, 0.58}, {0.86, 0.58}}, trim, 0.07));
    out.push_back(RoundRect(0.43, 0.4, 0.57, 0.62, 0.3, trim, &kInk));
}
void Coin(Shapes& out, P c = {0.5, 0.5}, double size = 0.4) {
    out.push_back(Circle(c, size, kGold));
    // The ring and the star follow the coin's size, but the ring's width is fixed, so on a much
    // smaller coin the ring would look heavier.
    out.push_back(Ring(c, size * 0.72, Shade(kGold, 0.7), 0.04));
    out.push_back(Star(c, size * 0.45, 5, {1, 0.92, 0.55, 1}));
}
void Gem(Shapes& out, P c = {0.5, 0.5}, double s = 1, const Rgba& colour = kGem) {
    // Maps a point of the full-size drawing to a gem of scale s centred on c. With s = 0.62 and c
    // = (0.28, 0.48), the corner (0.2, 0.62) lands at about (0.094, 0.554). Line widths are not
    // scaled, so small gems have relatively thicker outlines.
    auto at = [&](double x, double y) { return P{c.x + (x - 0.5) * s, c.y + (y - 0.5) * s}; };
    out.push_back(Polygon({at(0.2, 0.62), at(0.34, 0.8), at(0.66, 0.8), at(0.8, 0.62), at(0.5, 0.16)}, colour));
    out.push_back(Line({at(0.2, 0.62), at(0.8, 0.62)}, Shade(colour, 0.6), 0.03));
    out.push_back(Line({at(0.4, 0.62), at(0.5, 0.2), at(0.6, 0.62)}, Shade(colour, 0.6), 0.03));
}
void Bolt(Shapes& out) {
    out.push_back(Polygon({{0.56, 0.92}, {0.26, 0.46}, {0.46, 0.46}, {0.38, 0.08}, {0.74, 0.58}, {0.54, 0.58}}, kGold));
}
void Aura(Shapes& out) {
    out.push_back(Ring({0.5, 0.5}, 0.36, {0.6, 0.9, 1, 1}, 0.06));
    out.push_back(Ring({0.5, 0.5}, 0.22, {0.6, 0.9, 1, 1}, 0.06));
    out.push_back(Circle({0.5, 0.5}, 0.1, kWhite));
}
void Person(Shapes& out, const Rgba& colour) {
    out.push_back(Circle({0.5, 0.7}, 0.14, {0.95, 0.8, 0.65, 1}));
    out.push_back(Polygon({{0.26, 0.12}, {0.74, 0.12}, {0.7, 0.42}, {0.58, 0.52}, {0.42, 0.52}, {0.3, 0.42}}, colour));
}
void Target(Shapes& out) {
    // The discs go from largest to smallest, each leaving a band of the one before it visible. In
    // any other order a larger disc would cover the smaller ones.
    out.push_back(Circle({0.5, 0.5}, 0.38, kWhite));
    out.push_back(Circle({0.5, 0.5}, 0.26, kRed, false));
    out.push_back(Circle({0.5, 0.5}, 0.14, kWhite, false));
    out.push_back(Circle({0.5, 0.5}, 0.06, kRed, false));
}
void Hammer(Shapes& out) {
    out.push_back(Line({{0.28, 0.16}, {0.62, 0.62}}, kInk, 0.11));
    out.push_back(Line({{0.28, 0.16}, {0.62, 0.62}}, kWood, 0.065));
    out.push_back(Polygon(Turn(Box(0.36, 0.62, 0.84, 0.8), 37, {0.6, 0.7}), kSteel));
}
void Scroll(Shapes& out, const Rgba& seal) {
    out.push_back(RoundRect(0.16, 0.24, 0.84, 0.76, 0.12, {0.96, 0.9, 0.72, 1}, &kInk));
    out.push_back(Line({{0.28, 0.6}, {0.72, 0.6}}, Shade(kWood, 0.8), 0.04));
    out.push_back(Line({{0.28, 0.48}, {0.62, 0.48}}, Shade(kWood, 0.8), 0.04));
    out.push_back(Circle({0.7, 0.34}, 0.1, seal));
}
void Shard(Shapes& out, const Rgba& colour, P c = {0.5, 0.5}, double s = 1) {
    auto at = [&](double x, double y) { return P{c.x + (x - 0.5) * s, c.y + (y - 0.5) * s}; };
    out.push_back(Polygon({at(0.3, 0.14), at(0.72, 0.22), at(0.84, 0.56), at(0.6, 0.88), at(0.42, 0.66), at(0.2, 0.6)}, colour));
}

// The silhouette of a unit type (lower-case, as the tables' categories).
void TypeGlyph(Shapes& out, const std::string& type) {
    // The comparison is exact, so callers must pass lower-case names. A type added to the look
    // table but not here still gets an icon, with a question mark as its glyph.
    if (type == "swordsman") Sword(out);
    else if (type == "spearman") Spear(out);
    else if (type == "rider") Horse(out);
    else if (type == "archer") Bow(out);
    else if (type == "shield") ShieldGlyph(out);
    else if (type == "hero") Crown(out);
    else if (type == "siege") Catapult(out);
    else if (type == "building") Tower(out);
    else if (type == "npc") Person(out, {0.6, 0.6, 0.62, 1});
    else if (type == "dailyobject") Target(out);
    else out.push_back(Label("?", {0.5, 0.5}, 0.6));
}

// ---------------------------------------------------------------- sprites

Json Sprite(const char* kind, Shapes shapes) {
    // The kind and the list of shapes are the part that icons and panels share. The shapes keep
    // their order, and the drawings depend on it, as later shapes are meant to lie over earlier
    // ones.
    return {{"kind", kind}, {"shapes", Json(std::move(shapes))}};
}
// A round badge of a colour under a glyph: the shape every icon of the game shares.
Shapes Badge(const Rgba& colour) { return {Circle({0.5, 0.5}, 0.47, colour), Ring({0.5, 0.5}, 0.41, Shade(colour, 1.25), 0.03)}; }
Shapes Plate(const Rgba& colour) { return {RoundRect(0.03, 0.03, 0.97, 0.97, 0.22, colour, &kInk, 0.04)}; }

Rgba TypeColour(const std::string& type) {
    // Looks the type up by its exact lower-case name. An unknown type gets a neutral grey, so a
    // new category in the unit data still produces a picture.
    for (const auto& t : tuning::kUnitTypeLooks)
        if (t.name == type) return t.colour;
    return {0.5, 0.5, 0.55, 1};
}

// Every string a table gives under a key that names a sprite.
void SpriteValues(const Json& j, std::set<std::string>& out) {
    // Walks the whole tree, so a sprite name is found at any depth. A scalar, or a text that
    // failed to parse, is neither object nor array and adds nothing.
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string key = LowerCase(it.key());
            // The key must end in "sprite" in any letter case: "targetSprite" counts,
            // "boxSpriteID" does not. The size test keeps the subtraction from wrapping around on
            // short keys. A key that matches but holds an object or an array is searched like any
            // other.
            if (it->is_string() && key.size() >= 6 && key.compare(key.size() - 6, 6, "sprite") == 0) out.insert(it->get<std::string>());
            else SpriteValues(*it, out);
        }
    } else if (j.is_array()) {
        for (const Json& e : j) SpriteValues(e, out);
    }
}

} // namespace

// Needs the table texts in files_ and the units in units_, so it must run after both have been
// filled. Drawings are collected by name first and turned into files only at the end, which lets
// later sections see or replace what earlier ones made.
void ContentGenerator::AddSpriteDescriptors() {
    std::map<std::string, Json> sprites;
    // Assigning by name means that a second drawing under the same name replaces the first. The
    // shapes come in by value, so one drawing can be stored under several names, as the coin is.
    auto icon = [&](const std::string& name, Shapes shapes) { sprites[name] = Sprite("icon", std::move(shapes)); };
    auto panel = [&](const std::string& name, Shapes shapes) { sprites[name] = Sprite("panel", std::move(shapes)); };
    // Puts a glyph on top of a copy of the base. The glyph is a plain function pointer, so only
    // functions taking just the shape list, or lambdas without captures, can be passed.
    auto with = [](Shapes base, void (*glyph)(Shapes&)) {
        glyph(base);
        return base;
    };

    // Currencies and passes.
    {
        Shapes coin;
        Coin(coin);
        icon("icon/coin", coin);
        icon("item_coin", coin);
        Shapes gem;
        Gem(gem);
        icon("icon/gem", gem);
        Shapes exp = {Star({0.5, 0.52}, 0.44, 5, kGreen), Label("XP", {0.5, 0.48}, 0.28)};
        icon("icon/exp", exp);
        icon("item_exp", exp);
        Shapes frag;
        Shard(frag, {0.75, 0.6, 0.95, 1});
        icon("icon/commonfrag", frag);
        Shapes explore;
        Scroll(explore, {0.3, 0.6, 0.95, 1});
        icon("icon/explorepass", explore);
        icon("ticket_explore", explore);
        Shapes training;
        Scroll(training, kRed);
        icon("icon/trainingpass", training);
        icon("ticket_training", training);
        icon("item_none", {Ring({0.5, 0.5}, 0.36, {0.7, 0.7, 0.72, 0.8}, 0.07), Line({{0.3, 0.3}, {0.7, 0.7}}, {0.7, 0.7, 0.72, 0.8}, 0.07)});
    }

    // Unit types: a badge of the type's colour under its glyph.
    std::vector<std::string> types;
    for (const auto& t : tuning::kUnitTypeLooks) types.emplace_back(t.name);
    for (const std::string& type : types) {
        // The badge is darkened so the glyph stands out. Badge brightens its inner ring by 1.25,
        // which brings the ring to 0.75 * 1.25 = 0.9375 of the type's own colour.
        Shapes s = Badge(Shade(TypeColour(type), 0.75));
        TypeGlyph(s, type);
        icon("type/" + type, s);
        icon("unit_type_" + type, s);
    }
    icon("type/default", with(Badge({0.45, 0.45, 0.5, 1}), [](Shapes& s) { s.push_back(Label("?", {0.5, 0.5}, 0.6)); }));

    // Rarities: the icon is a star with the rank, the frame a rim, the frame backdrop a tinted plate.
    for (int r = 1; r <= int(tuning::kRarityColours.size()); ++r) {
        // Ranks count from 1 and the colour table from 0, so rank 1 reads entry 0. Adding a colour
        // to the table adds a rank with its icon, frame and backdrop.
        const Rgba c = tuning::kRarityColours[size_t(r - 1)];
        icon(fmt::format("rarity/{}", r), {Star({0.5, 0.5}, 0.46, 5, c), Label(std::to_string(r), {0.5, 0.46}, 0.34)});
        // The fill is fully transparent, so whatever lies under the frame shows through. The wide
        // coloured stroke goes first and a thin ink line follows on the same edge.
        panel(fmt::format("frame/{}", r), {RoundRect(0.02, 0.02, 0.98, 0.98, 0.14, {0, 0, 0, 0}, &c, 0.07),
                                           RoundRect(0.02, 0.02, 0.98, 0.98, 0.14, {0, 0, 0, 0}, &kInk, 0.02)});
        panel(fmt::format("framebg/{}", r), {RoundRect(0.02, 0.02, 0.98, 0.98, 0.14, Shade(c, 0.45)),
                                             RoundRect(0.06, 0.45, 0.94, 0.94, 0.14, {c[0], c[1], c[2], 0.25})});
    }

    // Skill kinds.
    icon("skill/active", with(Badge({0.75, 0.3, 0.15, 1}), Bolt));
    icon("skill/passive", with(Badge({0.15, 0.35, 0.6, 1}), Aura));

    // Buildings, by their table id.
    void (*buildingGlyphs[])(Shapes&) = {Castle, Crown, Target, [](Shapes& s) { Sword(s); }, Horse, [](Shapes& s) { Tower(s); }, Hammer};
    for (const auto& b : tuning::kBuildings) {
        Shapes s = Plate({0.35, 0.45, 0.35, 1});
        // The remainder keeps the index inside the list of seven glyphs for any id: 0 to 6 pick
        // their own entry, and 7 starts again with the castle. Reordering the list changes which
        // building gets which picture.
        buildingGlyphs[size_t(b.id) % std::size(buildingGlyphs)](s);
        icon(fmt::format("building/{}", b.id), s);
    }

    // Loot boxes: a chest whose wood and trim rise with the box family (1x, 20, 30, 40).
    const Json lootBoxes = Json::parse(files_[std::string("server_data/") + kLootBoxTableFile], nullptr, false);
    // Several boxes may share one sprite id, and the set makes sure each is drawn once. A box
    // without the field counts as id 0.
    std::set<int> boxIDs;
    if (lootBoxes.is_object())
        for (const Json& box : lootBoxes.value("boxList", Json::array())) boxIDs.insert(box.value("boxSpriteID", 0));
    for (int id : boxIDs) {
        // The tens digit picks the family, limited to the four colour pairs. Id 23 gives family 2,
        // the grey body with steel trim; id 5 is raised to family 1, and id 57 is lowered to
        // family 4.
        const int family = std::clamp(id / 10, 1, 4);
        const Rgba bodies[] = {kWood, {0.5, 0.52, 0.58, 1}, {0.75, 0.55, 0.15, 1}, {0.45, 0.25, 0.6, 1}};
        const Rgba trims[] = {{0.75, 0.75, 0.78, 1}, kSteel, {1, 0.9, 0.5, 1}, kGold};
        Shapes s;
        Chest(s, bodies[family - 1], trims[family - 1]);
        // The last digit is printed on the chest, so 23 shows a 3, while round ids such as 30 stay
        // without a label.
        if (id % 10) s.push_back(Label(std::to_string(id % 10), {0.5, 0.32}, 0.22));
        icon(fmt::format("box/{}", id), s);
    }
    {
        Shapes s;
        Chest(s, kWood, kGold);
        icon("lootbox", s);
    }

    // Units: a portrait of the part model on a backdrop of the type's colour; without
    // a picture, the type's badge. Fragments add a shard, heroes' portraits a gold rim.
    std::map<int, std::string> categories;
    // Lower-cased here because both TypeColour and TypeGlyph compare names exactly.
    for (const auto& u : units_) categories[u.unitID] = LowerCase(u.unitCategory);
    // The last argument asks the parser not to throw. A text that does not parse yields a value
    // that is not an object, and the portraits below are then left out without stopping the
    // generator.
    const Json spriteTable = Json::parse(files_[std::string("server_data/") + kSpriteDataTableFile], nullptr, false);
    auto portraits = [&](const char* list, Shapes overlay) {
        if (!spriteTable.is_object()) return;
        for (const Json& e : spriteTable.value(list, Json::array())) {
            const std::string name = e.value("targetSprite", "");
            const int id = e.value("targetID", 0);
            // An empty name would otherwise become a file called just ".json" in the sprites
            // folder.
            if (name.empty()) continue;
            const auto category = categories.find(id);
            if (category == categories.end()) {
                // The stand-in for a unit with no picture of its own.
                icon(name, with(Badge({0.4, 0.4, 0.45, 1}), [](Shapes& s) { s.push_back(Label("?", {0.5, 0.5}, 0.6)); }));
                continue;
            }
            const Rgba colour = TypeColour(category->second);
            // Built with the same steps as the type's own icon, so a unit shown by its fallback
            // matches that badge. A change to one should be made to the other.
            Shapes fallback = Badge(Shade(colour, 0.75));
            TypeGlyph(fallback, category->second);
            Json sprite = {{"kind", "portrait"},
                           {"shapes", Json::array({RoundRect(0.02, 0.02, 0.98, 0.98, 0.18, Shade(colour, 0.45))})},
                           {"mesh", fmt::format("Mesh_{}", id)},
                           {"fallback", Json(fallback)}};
            // The key is written only when there is something to lay over the portrait, so plain
            // unit sprites have no overlay entry.
            if (!overlay.empty()) sprite["overlay"] = Json(overlay);
            sprites[name] = std::move(sprite);
        }
    };
    portraits("unitSpriteList", {});
    Shapes shard;
    // Scaled to 0.38 around (0.8, 0.2), the shard covers roughly x 0.69 to 0.93 and y 0.06 to
    // 0.34, the lower right corner, which leaves most of the portrait visible.
    Shard(shard, {0.75, 0.6, 0.95, 1}, {0.8, 0.2}, 0.38);
    portraits("fragmentSpriteList", shard);
    portraits("unitTriSpriteList", {RoundRect(0.02, 0.02, 0.98, 0.98, 0.18, {0, 0, 0, 0}, &kGold, 0.06)});

    // Shop goods and event banners, whatever other table names a sprite.
    std::set<std::string> named;
    // Visits the JSON files under server_data, picked by prefix and ending. The length test comes
    // before the subtraction, which would wrap around for very short names.
    for (const auto& [file, text] : files_)
        if (file.rfind("server_data/", 0) == 0 && file.size() > 5 && file.compare(file.size() - 5, 5, ".json") == 0)
            SpriteValues(Json::parse(text, nullptr, false), named);
    for (const std::string& name : named) {
        // Names drawn above keep their own pictures, portraits included, and only the remaining
        // ones get a generic plate. This pass therefore has to come after the sections that draw
        // icons for table names.
        if (sprites.count(name) || name.empty()) continue;
        Shapes s = Plate({0.2, 0.3, 0.5, 1});
        // The tests run in order and the first match wins, so a name with both "gems" and "pack"
        // gets gems. The search is case-sensitive and matches anywhere in the name; a name that
        // fits none of the words gets a gold star.
        if (name.find("gems") != std::string::npos) {
            const int count = name.find("large") != std::string::npos ? 3 : name.find("medium") != std::string::npos ? 2 : 1;
            // Spreads the gems evenly around x = 0.5. Three gems sit at x = 0.28, 0.5 and 0.72,
            // two at 0.39 and 0.61, and one in the middle. The second is raised by 0.06 so that
            // overlapping gems remain distinct.
            for (int i = 0; i < count; ++i) Gem(s, {0.5 + 0.22 * (i - (count - 1) / 2.0), 0.48 + 0.06 * (i % 2)}, 0.62);
        } else if (name.find("pack") != std::string::npos) {
            Chest(s, name.find("war") != std::string::npos ? Rgba{0.6, 0.2, 0.2, 1} : kWood, kGold);
            s.push_back(Star({0.78, 0.8}, 0.16, 5, kGold));
        } else if (name.find("heroes") != std::string::npos) {
            Crown(s);
        } else if (name.find("cavalry") != std::string::npos) {
            Horse(s);
        } else {
            s.push_back(Star({0.5, 0.5}, 0.36, 5, kGold));
        }
        icon(name, s);
    }

    // The battle HUD's own pictures. Plates meant to be tinted by their image are white.
    constexpr Rgba kPlateWhite{0.96, 0.96, 0.98, 1};
    constexpr Rgba kRim{0.2, 0.22, 0.28, 1};
    // These names are assigned after the table pass, so a HUD picture replaces the generic plate
    // if a table names the same sprite. The normal and on states share one rectangle and differ
    // only in rim, so switching between them does not shift the button.
    panel("button_normal", {RoundRect(0.02, 0.02, 0.98, 0.98, 0.22, kPlateWhite, &kRim, 0.05)});
    panel("button_on", {RoundRect(0.02, 0.02, 0.98, 0.98, 0.22, kPlateWhite, &kGold, 0.1)});
    panel("rule_bg_normal", {RoundRect(0.02, 0.02, 0.98, 0.98, 0.2, kPlateWhite, &kRim, 0.05)});
    panel("rule_bg_selected", {RoundRect(0.02, 0.02, 0.98, 0.98, 0.2, kPlateWhite, &kGold, 0.1)});
    panel("reward_bg", {RoundRect(0.02, 0.02, 0.98, 0.98, 0.16, kPlateWhite, &kRim, 0.04)});
    panel("unit_frame", {RoundRect(0.02, 0.02, 0.98, 0.98, 0.14, kPlateWhite, &kRim, 0.05)});
    panel("unit_frame_empty", {RoundRect(0.04, 0.04, 0.96, 0.96, 0.14, {1, 1, 1, 0.25}, &kWhite, 0.04)});
    panel("skill_card_empty", {RoundRect(0.04, 0.04, 0.96, 0.96, 0.16, {1, 1, 1, 0.3}, &kWhite, 0.05),
                               Line({{0.5, 0.34}, {0.5, 0.66}}, kWhite, 0.08), Line({{0.34, 0.5}, {0.66, 0.5}}, kWhite, 0.08)});
    // The three bars share their geometry and differ only in base colour. The translucent white
    // strip from 0.55 to 0.92 is a gloss on the upper half.
    panel("bar_cost", {RoundRect(0, 0, 1, 1, 0.5, kGold), RoundRect(0.02, 0.55, 0.98, 0.92, 0.5, {1, 1, 1, 0.3})});
    panel("bar_unit", {RoundRect(0, 0, 1, 1, 0.5, {0.3, 0.6, 1, 1}), RoundRect(0.02, 0.55, 0.98, 0.92, 0.5, {1, 1, 1, 0.3})});
    panel("bar_over", {RoundRect(0, 0, 1, 1, 0.5, kRed), RoundRect(0.02, 0.55, 0.98, 0.92, 0.5, {1, 1, 1, 0.3})});
    icon("ban_icon", {Ring({0.5, 0.5}, 0.4, kRed, 0.1), Line({{0.22, 0.22}, {0.78, 0.78}}, kRed, 0.1)});
    // The game rules' icons, by the rule's index.
    void (*ruleGlyphs[])(Shapes&) = {[](Shapes& s) { Sword(s); },  Spear, Horse, Bow,
                                     [](Shapes& s) { ShieldGlyph(s); }, Crown, Catapult, Bolt};
    // The position in the list is the number in the name, from rule_icon_0 for the sword to
    // rule_icon_7 for the bolt. Add new glyphs at the end, since inserting one would renumber
    // those after it.
    for (size_t i = 0; i < std::size(ruleGlyphs); ++i) {
        Shapes s;
        ruleGlyphs[i](s);
        icon(fmt::format("rule_icon_{}", i), s);
    }

    // A slash in a name becomes a folder, so "type/archer" is written as sprites/type/archer.json.
    // An entry already stored under the same path is replaced.
    for (auto& [name, sprite] : sprites) files_["sprites/" + name + ".json"] = JsonText::Print(sprite, 110);
}

} // namespace korvath::contentgen
