/*
 * Averages recent frame times and paints them, with the frame counter and game time, as a panel
 * sized to its text. Draw is the per-frame entry: it records the time, handles the key, then
 * paints. After a successful Init it opens and renders an ImGui frame of its own; otherwise it
 * paints into a frame that someone else has opened, or skips painting when there is none.
 */
#include "platform/render/FrameStatsOverlay.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <imgui.h>

#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/render/FontSet.h"
#include "platform/render/ImGuiLayer.h"

namespace korvath {

namespace {
constexpr float kTextEm = 15.0f;  // pixels
constexpr float kMargin = 10.0f;
constexpr float kPadding = 8.0f;
} // namespace

FrameStatsOverlay::FrameStatsOverlay() = default;

FrameStatsOverlay::~FrameStatsOverlay() { Shutdown(); }

// May be called again, since it first drops the previous layer. On failure display_ stays null,
// and Draw falls back to painting into a frame opened elsewhere.
bool FrameStatsOverlay::Init(Display& display) {
    Shutdown();
    ownLayer_ = std::make_unique<ImGuiLayer>();
    if (!ownLayer_->Init(display)) {  // Init has logged why
        ownLayer_.reset();
        return false;
    }
    display_ = &display;
    return true;
}

void FrameStatsOverlay::Shutdown() {
    ownLayer_.reset();
    display_ = nullptr;
}

// A ring buffer: once kSmoothing times are stored, next_ points at the oldest and overwrites it,
// wrapping from 59 to 0.
void FrameStatsOverlay::Record(float frameSeconds) {
    frameSeconds_[size_t(next_)] = frameSeconds;
    next_ = (next_ + 1) % kSmoothing;
    if (recorded_ < kSmoothing) ++recorded_;
}

float FrameStatsOverlay::smoothedFrameMs() const {
    if (recorded_ == 0) return 0;
    float sum = 0;
    // Before the ring is full the filled slots are the first recorded_ ones; afterwards all count
    // and their order does not affect the sum.
    for (int i = 0; i < recorded_; ++i) sum += frameSeconds_[size_t(i)];
    return 1000.0f * sum / float(recorded_);
}

void FrameStatsOverlay::Draw(float frameSeconds) {
    Record(frameSeconds);
    // Toggled before painting, so the key takes effect in the same frame.
    if (Input::GetKeyDown(KeyCode::F3)) visible = !visible;
    if (ownLayer_ && display_) {
        // The private frame is opened and rendered even while the panel is hidden, so each
        // NewFrame has its Render.
        ownLayer_->NewFrame(*display_);
        if (visible) Paint();
        ownLayer_->Render();
        return;
    }
    if (visible && ImGuiLayer::FrameOpen()) Paint();
}

void FrameStatsOverlay::Paint() {
    const float ms = smoothedFrameMs();
    // The rate is derived from the smoothed time, so 20 ms reads as 50.0 fps; a mean of zero shows
    // 0.0 instead of dividing by it.
    const std::string rows[][2] = {
        {"frame time", fmt::format("{:.2f} ms", ms)},
        {"fps", fmt::format("{:.1f}", ms > 0 ? 1000.0 / double(ms) : 0.0)},
        {"frame", fmt::format("{}", Time::frameCount())},
        {"game time", fmt::format("{:.2f} s", Time::time())},
    };
    const std::string title = "Korvath " + Application::version();

    const FontSet& fonts = FontSet::Shared();
    const float size = fonts.ImGuiSize(kTextEm);
    ImFont* regular = fonts.FontFor(size);
    ImFont* bold = fonts.FontFor(size, true);
    // Values start 6.5 * 15 = 97.5 pixels in. Labels are not measured, so a longer label needs a
    // wider column here.
    const float valueColumn = 6.5f * kTextEm;
    float width = fonts.Width(title, kTextEm, true);
    for (const auto& row : rows) width = std::max(width, valueColumn + fonts.Width(row[1], kTextEm));
    // The title takes 1.3 lines, matching the step below it when drawing; with four rows the panel
    // is 5.3 lines high.
    const float lines = float(std::size(rows)) + 1.3f;
    const ImVec2 a(kMargin, kMargin), b(kMargin + width + 2 * kPadding, kMargin + lines * size + 2 * kPadding);

    // Over everything else of the frame.
    ImDrawList& dl = *ImGui::GetForegroundDrawList();
    dl.AddRectFilled(a, b, IM_COL32(10, 12, 16, 170), 6);
    float y = a.y + kPadding;
    const char* t = title.c_str();
    dl.AddText(bold, size, ImVec2(a.x + kPadding, y), IM_COL32(255, 230, 150, 255), t, t + title.size());
    y += 1.3f * size;
    for (const auto& row : rows) {
        dl.AddText(regular, size, ImVec2(a.x + kPadding, y), IM_COL32(190, 200, 210, 255), row[0].c_str(),
                   row[0].c_str() + row[0].size());
        dl.AddText(regular, size, ImVec2(a.x + kPadding + valueColumn, y), IM_COL32_WHITE, row[1].c_str(),
                   row[1].c_str() + row[1].size());
        y += size;
    }
}

} // namespace korvath
