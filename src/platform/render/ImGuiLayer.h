#pragma once
// ImGuiLayer: the one Dear ImGui context the game paints its 2D layer with,
// on the Display's window and GL context (or headless, with no renderer, for
// tests and tools that only read the draw lists). Its coordinates are the
// drawable's pixels from the top-left, y down. The painters draw between
// NewFrame and Render; ImGui takes no input here (the game's EventSystem
// does), so no ImGui window ever lays a screen out.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace korvath {

class Display;

class ImGuiLayer {
public:
    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Starts ImGui with its SDL and OpenGL 3 backends on an open display and
    // makes the UI layout measure texts with the font set on this thread;
    // false, logged, when either backend fails.
    bool Init(Display& display);
    // Starts ImGui with no backend: frames build draw lists and draw nothing.
    bool InitHeadless();
    void Shutdown();
    bool started() const { return started_; }

    // Opens a frame sized to the display's drawable (Init), or to `pixels`.
    void NewFrame(Display& display);
    void NewFrame(glm::ivec2 pixels, float dt = 1.0f / 60.0f);
    // Closes the frame and, with a renderer, draws it into the current framebuffer.
    void Render();

    // Is a frame of a started layer open (may a painter draw now)?
    static bool FrameOpen();

    // What the background list (where the UI is painted) holds now, for
    // tests: one entry per draw command, its clip rectangle (x0, y0, x1, y1,
    // top-left pixels) and its triangles' corners.
    struct DrawnVertex {
        glm::vec2 position;
        glm::vec4 color;
    };
    struct DrawnCommand {
        glm::vec4 clip;
        bool textured = false;  // a portrait or other texture, not the font atlas
        std::vector<DrawnVertex> vertices;  // three per triangle
    };
    static std::vector<DrawnCommand> BackgroundCommands();

private:
    void Start();
    bool started_ = false;
    bool renderer_ = false;
};

} // namespace korvath
