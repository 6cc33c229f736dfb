#pragma once
// FrameStatsOverlay: a small panel in the window's corner with the frame
// time, frames per second, frame count, game time and version, painted with
// Dear ImGui over the scene.

#include <array>

namespace korvath {

class Display;

class FrameStatsOverlay {
public:
    FrameStatsOverlay() = default;
    ~FrameStatsOverlay();
    FrameStatsOverlay(const FrameStatsOverlay&) = delete;
    FrameStatsOverlay& operator=(const FrameStatsOverlay&) = delete;

    // Starts ImGui on the display's window and context; the display must
    // stay open until Shutdown (or destruction).
    bool Init(Display& display);
    void Shutdown();

    // Counts one frame of frameSeconds real time and paints the panel into
    // the current frame, after the scene and before the swap.
    void Draw(float frameSeconds);

    // Mean real frame time of the last kSmoothing frames, in milliseconds.
    float smoothedFrameMs() const;

    static constexpr int kSmoothing = 60;

private:
    void Record(float frameSeconds);

    std::array<float, kSmoothing> frameSeconds_{};
    int recorded_ = 0;
    int next_ = 0;
    bool started_ = false;
};

} // namespace korvath
