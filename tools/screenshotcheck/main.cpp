// korvath-screenshotcheck FILE [--team R,G,B]... [--region X0,Y0,X1,Y1] [--min-pixels N]
// Exit 0 when the PNG is a real picture (enough distinct colours and
// contrast) and, for every --team colour, enough pixels of the region carry
// its hue (saturated and not too dark, so shading and the light keep
// counting). The region, in fractions of the image from the top-left, keeps
// the HUD's own team-coloured bars out of the count. Prints what it measured
// either way.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <stb/stb_image.h>

namespace {

struct Hsv {
    float h = 0, s = 0, v = 0;  // degrees, 0..1, 0..1
};

Hsv ToHsv(float r, float g, float b) {
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
    // Black has no brightest channel to divide by, so its saturation is set to 0.
    Hsv out{0, hi > 0 ? d / hi : 0, hi};
    // Greys have no hue and would divide by zero below. They keep hue 0, the same as red, and only
    // the saturation test in main keeps them out of a red team's count.
    if (d <= 0) return out;
    // Adding 6 before the remainder keeps the hue from going negative: (1, 0, 0.5) gives 5.5, so
    // 330 degrees and not -30.
    if (hi == r) out.h = 60 * std::fmod((g - b) / d + 6, 6.0f);
    else if (hi == g) out.h = 60 * ((b - r) / d + 2);
    else out.h = 60 * ((r - g) / d + 4);
    return out;
}

float HueDistance(float a, float b) {
    const float d = std::fabs(a - b);
    // Takes the short way round the circle: 350 and 10 are 20 degrees apart, not 340.
    return std::min(d, 360 - d);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks a rendered battle frame: not blank, and both team colours present.",
                 "korvath-screenshotcheck"};
    std::string file;
    std::vector<std::string> teams;
    int minPixels = 150;
    float hueTolerance = 18;
    std::string region = "0,0,1,1";
    app.add_option("file", file, "The PNG to check")->required();
    app.add_option("--team", teams, "A team colour R,G,B (0..1) that must appear")->type_name("R,G,B");
    app.add_option("--min-pixels", minPixels, "Pixels of a team's hue needed");
    app.add_option("--hue-tolerance", hueTolerance, "Degrees of hue around a team colour that count");
    app.add_option("--region", region, "Where team colours are counted, fractions from the top-left")
        ->type_name("X0,Y0,X1,Y1");
    CLI11_PARSE(app, argc, argv);
    float rx0 = 0, ry0 = 0, rx1 = 1, ry1 = 1;
    // A malformed region or team colour exits with 2, an unreadable or failing picture with 1.
    if (std::sscanf(region.c_str(), "%f,%f,%f,%f", &rx0, &ry0, &rx1, &ry1) != 4 || rx0 >= rx1 || ry0 >= ry1) {
        fmt::print(stderr, "--region {}: expected X0,Y0,X1,Y1 with X0 < X1 and Y0 < Y1\n", region);
        return 2;
    }

    int w = 0, h = 0, channels = 0;
    // Asking for 3 channels makes every image RGB, whatever the file holds, which the step of 3
    // bytes a pixel below relies on.
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 3);
    if (!data) {
        fmt::print(stderr, "{}: not a readable image ({})\n", file, stbi_failure_reason());
        return 1;
    }
    std::vector<Hsv> pixels(size_t(w) * size_t(h));
    std::set<int> bins;  // 4 bits a channel
    double sum = 0, sumSquares = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const unsigned char* p = data + i * 3;
        // Near shades share a bin: (200, 100, 50) becomes 12, 6, 3, and so does (205, 110, 60).
        bins.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        const float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
        const double luma = 0.2126 * r + 0.7152 * g + 0.0722 * b;
        sum += luma;
        sumSquares += luma * luma;
        pixels[i] = ToHsv(r, g, b);
    }
    stbi_image_free(data);

    const double mean = sum / double(pixels.size());
    // On a flat picture rounding can push the variance just below zero. The square root would then
    // be NaN, which passes the "< 0.03" test as if there were contrast.
    const double deviation = std::sqrt(std::max(0.0, sumSquares / double(pixels.size()) - mean * mean));
    bool ok = true;
    fmt::print("{}: {}x{}, {} colours, luminance {:.3f} +- {:.3f}\n", file, w, h, bins.size(), mean, deviation);
    // A blank picture only clears ok, so the team counts below are still printed.
    if (bins.size() < 64 || deviation < 0.03) {
        fmt::print("blank: fewer than 64 colours or no contrast\n");
        ok = false;
    }
    for (const std::string& team : teams) {
        float r = 0, g = 0, b = 0;
        if (std::sscanf(team.c_str(), "%f,%f,%f", &r, &g, &b) != 3) {
            fmt::print(stderr, "--team {}: expected R,G,B\n", team);
            return 2;
        }
        const Hsv target = ToHsv(r, g, b);
        int count = 0;
        // The end row and column are left out: 0.25 to 0.75 of 720 rows is 180 to 539. The min
        // keeps fractions above 1 inside the image.
        for (int y = int(ry0 * float(h)); y < std::min(h, int(ry1 * float(h))); ++y)
            for (int x = int(rx0 * float(w)); x < std::min(w, int(rx1 * float(w))); ++x) {
                const Hsv& p = pixels[size_t(y) * size_t(w) + size_t(x)];
                // The comparison adds 1 or 0. Hue is unreliable in pale or dark pixels, hence the
                // two floors before it.
                count += p.s >= 0.45f && p.v >= 0.2f && HueDistance(p.h, target.h) <= hueTolerance;
            }
        const bool seen = count >= minPixels;
        fmt::print("team {}: {} pixels of hue {:.0f} ({})\n", team, count, target.h, seen ? "seen" : "missing");
        ok = ok && seen;
    }
    return ok ? 0 : 1;
}
