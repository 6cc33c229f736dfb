// korvath-layoutcheck DUMP.json [--allow FILE] [--screen WxH]
// Reads a widget tree written by `korvath --ui-dump` and exits 0 when, among
// the visible controls (interactive widgets) and visible texts:
// - none lies off the screen (a text by the rectangle its glyphs cover);
// - no control overlaps another control, and no text overlaps a control or
//   another text, unless one holds the other (a caption in its button) or
//   the pair is allowed;
// - a text held by a control (its caption) stays inside it.
// What a full-screen panel (a raycast target over the whole screen) covers is
// out of reach and not checked. The allow file has one pair of path patterns
// a line ("A | B", "*" matches any run of characters, "#" starts a comment).
// Prints every fault found.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

// Overlaps and overhangs of a pixel or less are rounding.
constexpr double kSlack = 1.0;

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
};

struct Widget {
    std::string path;
    Box box;  // what is painted: the rectangle, or the glyphs of a text, inside the masks
    bool control = false;
    bool text = false;
    int order = -1;
};

Box BoxOf(const nlohmann::json& j) {
    return {j.value("x", 0.0), j.value("y", 0.0), j.value("w", 0.0), j.value("h", 0.0)};
}

// The overlap's extent on both axes (negative or zero when apart).
std::pair<double, double> Overlap(const Box& a, const Box& b) {
    return {std::min(a.right(), b.right()) - std::max(a.x, b.x), std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y)};
}

bool Holds(const std::string& outer, const std::string& inner) {
    return inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 && inner[outer.size()] == '/';
}

bool Glob(std::string_view pattern, std::string_view text) {
    if (pattern.empty()) return text.empty();
    if (pattern.front() == '*') {
        for (size_t i = 0; i <= text.size(); ++i)
            if (Glob(pattern.substr(1), text.substr(i))) return true;
        return false;
    }
    return !text.empty() && pattern.front() == text.front() && Glob(pattern.substr(1), text.substr(1));
}

std::string Trim(std::string s) {
    const size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

struct Allowance {
    std::string a, b;
    bool Matches(const std::string& x, const std::string& y) const {
        return (Glob(a, x) && Glob(b, y)) || (Glob(a, y) && Glob(b, x));
    }
};

bool ReadAllowances(const std::string& file, std::vector<Allowance>& out) {
    std::ifstream in(file);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        const size_t bar = line.find('|');
        if (bar == std::string::npos) {
            if (!Trim(line).empty()) return false;
            continue;
        }
        out.push_back({Trim(line.substr(0, bar)), Trim(line.substr(bar + 1))});
    }
    return true;
}

std::string Describe(const Box& b) { return fmt::format("[{:.0f},{:.0f} {:.0f}x{:.0f}]", b.x, b.y, b.w, b.h); }

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks a widget tree written by korvath --ui-dump on rectangles.", "korvath-layoutcheck"};
    std::string dumpFile, allowFile;
    app.add_option("dump", dumpFile, "The JSON file of korvath --ui-dump")->required();
    app.add_option("--allow", allowFile, "Pairs of path patterns that may overlap, one \"A | B\" a line");
    std::string expectedScreen;
    app.add_option("--screen", expectedScreen, "The screen size the dump must have, WxH (the game's --size)");
    CLI11_PARSE(app, argc, argv);

    std::vector<Allowance> allowed;
    if (!allowFile.empty() && !ReadAllowances(allowFile, allowed)) {
        fmt::print(stderr, "{}: cannot read it as lines of \"PATTERN | PATTERN\"\n", allowFile);
        return 2;
    }
    nlohmann::json dump;
    try {
        std::ifstream in(dumpFile);
        dump = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        fmt::print(stderr, "{}: not a UI dump ({})\n", dumpFile, e.what());
        return 2;
    }
    const double screenW = dump.at("screen").value("w", 0.0), screenH = dump.at("screen").value("h", 0.0);
    if (!expectedScreen.empty() && expectedScreen != fmt::format("{:.0f}x{:.0f}", screenW, screenH)) {
        fmt::print("screen: {:.0f}x{:.0f}, not the {} asked for\n", screenW, screenH, expectedScreen);
        return 1;
    }

    std::vector<Widget> widgets;
    for (const nlohmann::json& j : dump.at("widgets")) {
        if (!j.value("visible", false)) continue;
        Widget w;
        w.path = j.value("path", "");
        w.box = BoxOf(j.at("shown"));
        w.control = j.value("interactive", false);
        w.text = j.contains("ink");
        w.order = j.value("order", -1);
        // Full-screen blockers count as panels; kept to hide what lies under them.
        if (j.value("blocks", false) && !w.control && w.box.w >= screenW - kSlack && w.box.h >= screenH - kSlack) {
            w.order = -(w.order + 2);  // marked: a modal panel at order -(order + 2)
            widgets.push_back(w);
            continue;
        }
        if (w.control || w.text) widgets.push_back(w);
    }
    // The topmost modal panel hides everything drawn before it that it does not hold.
    int modalOrder = -1;
    std::string modalPath;
    for (const Widget& w : widgets)
        if (w.order < -1 && -(w.order + 2) > modalOrder) {
            modalOrder = -(w.order + 2);
            modalPath = w.path;
        }
    std::vector<Widget> checked;
    for (const Widget& w : widgets) {
        if (w.order < -1) continue;
        if (modalOrder >= 0 && w.order < modalOrder && !Holds(modalPath, w.path)) continue;
        checked.push_back(w);
    }

    int faults = 0;
    for (const Widget& w : checked) {
        if (w.box.x < -kSlack || w.box.y < -kSlack || w.box.right() > screenW + kSlack ||
            w.box.bottom() > screenH + kSlack) {
            fmt::print("off screen: {} {} (screen {:.0f}x{:.0f})\n", w.path, Describe(w.box), screenW, screenH);
            ++faults;
        }
    }
    // A caption stays inside the control that holds it.
    for (const Widget& t : checked) {
        if (!t.text) continue;
        const Widget* holder = nullptr;
        for (const Widget& c : checked)
            if (c.control && Holds(c.path, t.path) && (!holder || c.path.size() > holder->path.size())) holder = &c;
        if (!holder) continue;
        const Box& b = holder->box;
        if (t.box.x < b.x - kSlack || t.box.y < b.y - kSlack || t.box.right() > b.right() + kSlack ||
            t.box.bottom() > b.bottom() + kSlack) {
            fmt::print("overflows its control: {} {} out of {} {}\n", t.path, Describe(t.box), holder->path,
                       Describe(b));
            ++faults;
        }
    }
    for (size_t i = 0; i < checked.size(); ++i)
        for (size_t k = i + 1; k < checked.size(); ++k) {
            const Widget &a = checked[i], &b = checked[k];
            if (!a.control && !b.control && !(a.text && b.text)) continue;
            if (Holds(a.path, b.path) || Holds(b.path, a.path)) continue;
            auto [ox, oy] = Overlap(a.box, b.box);
            if (ox <= kSlack || oy <= kSlack) continue;
            if (std::any_of(allowed.begin(), allowed.end(),
                            [&](const Allowance& al) { return al.Matches(a.path, b.path); }))
                continue;
            fmt::print("overlap: {} {} and {} {}\n", a.path, Describe(a.box), b.path, Describe(b.box));
            ++faults;
        }
    const size_t controls =
        size_t(std::count_if(checked.begin(), checked.end(), [](const Widget& w) { return w.control; }));
    fmt::print("{}: {} controls and {} texts on a {:.0f}x{:.0f} screen{}, {} faults\n", dumpFile, controls,
               checked.size() - controls, screenW, screenH, modalPath.empty() ? "" : " under " + modalPath, faults);
    return faults == 0 ? 0 : 1;
}
