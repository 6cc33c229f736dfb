#pragma once
// Display: the game's window and its OpenGL 3.3 core context; it owns the
// frame's clear and swap, and reads the finished picture back for screenshots.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace korvath {

struct DisplayOptions {
    std::string title = "Korvath";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    // The dark backdrop every frame starts from.
    glm::vec4 clearColor{0.07f, 0.08f, 0.10f, 1.0f};
};

class Display {
public:
    Display();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The line to print when no window can be opened because the program
    // was started outside a desktop session; none when one may be there.
    static std::optional<std::string> MissingDisplayReason();

    // False, with an error naming SDL's reason, when the window or the
    // context cannot be made.
    bool Open(const DisplayOptions& options = {});
    void Close();
    bool isOpen() const;

    // Handles the window's events; false once it was closed or a quit was asked.
    bool PumpEvents();
    // Sets the viewport to the whole window and clears colour and depth.
    void BeginFrame();
    // Shows the frame (swaps the buffers).
    void EndFrame();
    // Waits until everything drawn so far is finished, so that a benchmark
    // counts the whole frame (a software renderer does its work here).
    void Finish();
    // The drawable size in pixels (larger than the window on high-DPI screens).
    glm::ivec2 Size() const;
    // The frame drawn so far, read from the back buffer before EndFrame;
    // top row first, 4 bytes a pixel.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h);

    // The SDL window and GL context, opaque, for the other render classes.
    void* nativeWindow() const;
    void* nativeContext() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace korvath
