#pragma once
// FrameStatsOverlay: a small panel in the window's corner with the frame
// time, frames per second, frame count, game time and version, painted on
// the open ImGui frame over the scene and the UI. Hidden until `visible` is
// set (the --stats option) or F3 toggles it.

#include <array>
#include <memory>

namespace korvath {

class Display;
class ImGuiLayer;

class FrameStatsOverlay {
public:
    FrameStatsOverlay();
    ~FrameStatsOverlay();
    FrameStatsOverlay(const FrameStatsOverlay&) = delete;
    FrameStatsOverlay& operator=(const FrameStatsOverlay&) = delete;

    bool visible = false;

    // For a frame loop without an ImGuiLayer of its own: the overlay starts
    // one on the display and Draw runs a whole ImGui frame. The display must
    // stay open until Shutdown (or destruction).
    bool Init(Display& display);
    void Shutdown();

    // Counts one frame of frameSeconds real time, flips `visible` on F3 and,
    // while visible, paints the panel into the open ImGui frame.
    void Draw(float frameSeconds);

    // Mean real frame time of the last kSmoothing frames, in milliseconds.
    float smoothedFrameMs() const;

    static constexpr int kSmoothing = 60;

private:
    void Record(float frameSeconds);
    void Paint();

    std::array<float, kSmoothing> frameSeconds_{};
    int recorded_ = 0;
    int next_ = 0;
    // Only when Init started a layer for the overlay alone.
    std::unique_ptr<ImGuiLayer> ownLayer_;
    Display* display_ = nullptr;
};

} // namespace korvath
