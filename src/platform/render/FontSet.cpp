/*
 * Bakes the regular and bold faces into one CPU-side atlas and uses their advances to measure and
 * lay out text. Build fills the fonts and the per-em line factors, and drops to a single built-in
 * ImGui font when a file or a bake fails. Arrange works in three passes: it cuts the runs into
 * measured tokens, fills lines with them, then places the lines as pieces. Measure is Arrange
 * without wrapping, and InstallTextMeasure hands it to Text, so the UI layout and the painters
 * share one set of widths.
 */
#include "platform/render/FontSet.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cstdint>
#include <fstream>
#include <iterator>

#include <imgui.h>
#include <stb_truetype.h>

#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace korvath {

namespace {

// Baked line heights in pixels; text between them is scaled from the next larger one.
constexpr float kBakedSizes[] = {18, 30, 48, 72};

// Latin-1 plus the few symbols the texts may carry (dashes, quotes, ellipsis, arrows, play mark, star).
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x2018, 0x201D, 0x2022, 0x2026,
                                    0x2190, 0x2193, 0x25B6, 0x25B6, 0x2605, 0x2606, 0};

// A file that cannot be opened gives an empty vector, which Build takes as the sign that the font
// is missing.
std::vector<unsigned char> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Atomic because worlds on several threads may install the measure at the same time.
std::atomic<bool> missingLogged{false};

enum class TokenKind { Word, Space, Break };
// The text is a view into the caller's runs, so a token must not outlive them; the run index leads
// back to the colour and size.
struct Token {
    size_t run;
    std::string_view text;
    TokenKind kind;
    float width;
};

// A stray continuation byte or invalid lead counts as one byte, so a loop stepping by this length
// always moves forward.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

} // namespace

// The local static is built by the first caller while other threads wait, so that first call pays
// for reading and baking the files.
const FontSet& FontSet::Shared() {
    static FontSet set;
    return set;
}

FontSet::FontSet() { Build(); }

// Deleting the atlas frees its fonts too. The file bytes it points at are members, which are
// destroyed only after this body has run.
FontSet::~FontSet() { delete atlas_; }

// Keeps regular_, bold_ and sizes_ index for index: entry i of each belongs to the same baked
// size, which FontFor relies on.
void FontSet::Build() {
    atlas_ = new ImFontAtlas();
    regularData_ = ReadFile(kRegularFile);
    boldData_ = ReadFile(kBoldFile);
    if (boldData_.empty()) boldData_ = regularData_;  // bold falls back to regular rather than to nothing

    stbtt_fontinfo info;
    if (!regularData_.empty() && stbtt_InitFont(&info, regularData_.data(), stbtt_GetFontOffsetForIndex(regularData_.data(), 0))) {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        // ImGui sizes a font by ascent minus descent; the widgets size it by the em.
        const float perEm = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
        // The descent is negative, so subtracting it adds the part below the baseline: with 2000
        // units per em, ascent 1900 and descent -500 give 2400 / 2000 = 1.2.
        lineFactor_ = float(ascent - descent) * perEm;
        ascentFactor_ = float(ascent) * perEm;
        for (float pixels : kBakedSizes) {
            for (bool bold : {false, true}) {
                std::vector<unsigned char>& data = bold ? boldData_ : regularData_;
                ImFontConfig config;
                config.FontDataOwnedByAtlas = false;  // the set keeps the file bytes for every size
                // Sizes 48 and 72 are sharp enough without horizontal oversampling, which would
                // double their glyphs' width in the atlas.
                config.OversampleH = pixels >= 40 ? 1 : 2;
                config.OversampleV = 1;
                ImFont* font = atlas_->AddFontFromMemoryTTF(data.data(), int(data.size()), pixels, &config, kGlyphRanges);
                (bold ? bold_ : regular_).push_back(font);
            }
            sizes_.push_back(pixels);
        }
        loaded_ = std::all_of(regular_.begin(), regular_.end(), [](ImFont* f) { return f != nullptr; }) &&
                  std::all_of(bold_.begin(), bold_.end(), [](ImFont* f) { return f != nullptr; });
    }
    if (!loaded_) {
        // Clear destroys any font already added, so the pointers kept from the bake must all be
        // replaced here, and the sizes cut down to match.
        atlas_->Clear();
        regular_.assign(1, atlas_->AddFontDefault());
        bold_ = regular_;
        sizes_.assign(1, regular_.front()->FontSize);
        lineFactor_ = 1.0f;
        ascentFactor_ = 0.8f;
    }
    atlas_->Build();
    // A font's Ascent is filled in by the atlas build, so the default font's real ratio can be
    // taken only now.
    if (!loaded_) {
        ascentFactor_ = regular_.front()->Ascent / regular_.front()->FontSize;
    }
}

// Accepts a baked font up to a tenth too small before going to the next: 33 pixels needs 29.7 and
// takes 30, while 34 needs 30.6 and takes 48. Requests beyond the largest size get the largest,
// scaled up.
ImFont* FontSet::FontFor(float pixels, bool bold) const {
    const std::vector<ImFont*>& fonts = bold ? bold_ : regular_;
    for (size_t i = 0; i < sizes_.size(); ++i)
        if (sizes_[i] >= pixels * 0.9f) return fonts[i];
    return fonts.back();
}

float FontSet::Width(std::string_view text, float size, bool bold) const {
    if (text.empty()) return 0;
    // Advances scale linearly, so the largest baked font measures every size.
    const ImFont* font = (bold ? bold_ : regular_).back();
    return font->CalcTextSizeA(ImGuiSize(size), FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

// Tokens end at run edges, so a wrapped line may also break between two runs with no space between
// them. With wrapWidth at 0 or less, only newlines start a new line.
FontSet::Layout FontSet::Arrange(const std::vector<TextRun>& runs, float lineSpacing, float wrapWidth, float alignX,
                                 bool bold) const {
    // Words, spaces and line breaks, each within one run.
    std::vector<Token> tokens;
    for (size_t r = 0; r < runs.size(); ++r) {
        std::string_view s = runs[r].text;
        const float size = float(runs[r].fontSize);
        size_t i = 0;
        while (i < s.size()) {
            size_t j = i;
            TokenKind kind;
            if (s[i] == '\n') {
                kind = TokenKind::Break;
                // Each newline is a token of its own, so two in a row leave an empty line between
                // them.
                j = i + 1;
            } else if (s[i] == ' ' || s[i] == '\t') {
                kind = TokenKind::Space;
                while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
            } else {
                kind = TokenKind::Word;
                while (j < s.size() && s[j] != '\n' && s[j] != ' ' && s[j] != '\t') ++j;
            }
            std::string_view text = s.substr(i, j - i);
            tokens.push_back({r, text, kind, kind == TokenKind::Break ? 0 : Width(text, size, bold)});
            i = j;
        }
    }

    struct Line {
        std::vector<Token> tokens;
        float width = 0;  // without trailing spaces
        float size = 0;   // largest em size on it
    };
    std::vector<Line> lines(1);
    // Sums the tokens but leaves out the spaces after the last word: word 20, space 5, word 20,
    // space 5 gives 50 - 5 = 45.
    auto lineWidth = [](const Line& l) {
        float w = 0, trailing = 0;
        for (const Token& t : l.tokens) {
            w += t.width;
            trailing = t.kind == TokenKind::Space ? trailing + t.width : 0;
        }
        return w - trailing;
    };
    auto push = [&](const Token& t) {
        lines.back().tokens.push_back(t);
        lines.back().size = std::max(lines.back().size, float(runs[t.run].fontSize));
    };
    bool wrapped = false;  // the current line began at a soft break: it drops leading spaces
    const bool wrap = wrapWidth > 0;
    for (const Token& t : tokens) {
        Line& line = lines.back();
        if (t.kind == TokenKind::Break) {
            // The break lends its size to the line it ends, so a blank line still has a height.
            line.size = std::max(line.size, float(runs[t.run].fontSize));
            lines.emplace_back();
            wrapped = false;
            continue;
        }
        if (t.kind == TokenKind::Space) {
            // Spaces after a soft break are dropped, while those at the start of the text or after
            // a newline stay as indentation.
            if (!(wrapped && line.tokens.empty())) push(t);
            continue;
        }
        float used = 0;
        for (const Token& o : line.tokens) used += o.width;
        // The lineWidth test keeps a word beside leading spaces, since wrapping there would leave
        // a blank line. The new line below may move the vector's storage, so from there on use
        // lines.back(), not the reference.
        if (wrap && !line.tokens.empty() && used + t.width > wrapWidth && lineWidth(line) > 0) {
            lines.emplace_back();
            wrapped = true;
        }
        if (wrap && t.width > wrapWidth) {
            // A word wider than the box breaks between characters.
            const float size = float(runs[t.run].fontSize);
            size_t start = 0;
            float sum = 0;
            for (const Token& o : lines.back().tokens) sum += o.width;
            for (size_t i = 0; i < t.text.size();) {
                // The clamp keeps a sequence cut off at the word's end from reaching past it.
                const size_t n = std::min(Utf8Length(static_cast<unsigned char>(t.text[i])), t.text.size() - i);
                const float w = Width(t.text.substr(i, n), size, bold);
                // With a box 25 wide and characters of 10, "abcde" becomes "ab", "cd" and the rest
                // "e". A single character wider than the box still gets a line to itself, so the
                // loop cannot stall.
                if (sum + w > wrapWidth && i > start) {
                    std::string_view part = t.text.substr(start, i - start);
                    push({t.run, part, TokenKind::Word, Width(part, size, bold)});
                    lines.emplace_back();
                    wrapped = true;
                    start = i;
                    sum = 0;
                } else if (sum + w > wrapWidth && !lines.back().tokens.empty()) {
                    // Reached only at the word's first character, when leading spaces leave no
                    // room for it.
                    lines.emplace_back();
                    wrapped = true;
                    sum = 0;
                }
                sum += w;
                i += n;
            }
            std::string_view rest = t.text.substr(start);
            push({t.run, rest, TokenKind::Word, Width(rest, size, bold)});
            continue;
        }
        push(t);
    }

    Layout out;
    out.lines = int(lines.size());
    // An empty text has no lines at all.
    if (tokens.empty()) out.lines = 0;
    for (Line& l : lines) {
        l.width = lineWidth(l);
        // Only a last line with no tokens, as after a final newline, still has no size; it takes
        // the last run's.
        if (l.size <= 0) l.size = runs.empty() ? 0 : float(runs.back().fontSize);
        out.size.x = std::max(out.size.x, l.width);
    }
    if (out.lines == 0) return out;
    float top = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        // Shares out the slack by alignX: a line of 60 in a block of 100 starts at 20 when
        // centred.
        float x = (out.size.x - l.width) * alignX;
        const float baseline = Ascent(l.size);
        // Reset for each line, so a piece never spans two lines even when its run does.
        size_t lastRun = SIZE_MAX;
        for (const Token& t : l.tokens) {
            const TextRun& run = runs[t.run];
            const float size = float(run.fontSize);
            // Neighbouring tokens of one run on one line become one piece.
            if (t.run == lastRun) {
                out.pieces.back().text.append(t.text);
                out.pieces.back().width += t.width;
            } else {
                // Lowers smaller text so that all sizes on a line share a baseline: at 0.9 ascent
                // per em, size 10 beside size 20 starts 18 - 9 = 9 below the line's top.
                out.pieces.push_back({std::string(t.text), run.color, size, {x, top + baseline - Ascent(size)}, t.width});
                lastRun = t.run;
            }
            x += t.width;
        }
        // Spacing scales the last line as well, so the block's height includes it.
        top += LineHeight(l.size) * lineSpacing;
    }
    out.size.y = top;
    return out;
}

// Measures with the regular face, so text painted in bold can come out wider than this.
glm::vec2 FontSet::Measure(const std::vector<TextRun>& runs, float lineSpacing) const {
    return Arrange(runs, lineSpacing).size;
}

void FontSet::InstallTextMeasure() {
    const FontSet& set = Shared();
    if (!set.loaded()) {
        // The exchange lets exactly one caller see false, so the warning appears once per process.
        if (!missingLogged.exchange(true))
            Log::Warning("FontSet: font ", kRegularFile, " not found (package fonts-dejavu-core); texts keep the estimated sizes");
        return;
    }
    Text::SetMeasure([](const std::vector<TextRun>& runs, float lineSpacing) {
        return FontSet::Shared().Measure(runs, lineSpacing);
    });
}

} // namespace korvath
