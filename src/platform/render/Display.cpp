#include "platform/render/Display.h"

#include <cstdlib>
#include <utility>

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include "platform/log/Log.h"

namespace korvath {

namespace {

bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

struct Display::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;
    bool closed = false;
    glm::vec4 clearColor{};
};

Display::Display() : impl_(std::make_unique<Impl>()) {}

Display::~Display() { Close(); }

std::optional<std::string> Display::MissingDisplayReason() {
    if (EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER")) return std::nullopt;
    return "korvath: no display found (DISPLAY and WAYLAND_DISPLAY are unset). Run it on a desktop, or headless "
           "with SDL_VIDEODRIVER=offscreen (e.g. with --screenshot shot.png --frames 60), or under xvfb-run.";
}

bool Display::Open(const DisplayOptions& options) {
    Close();
    Impl& d = *impl_;
    d.closed = false;
    d.clearColor = options.clearColor;

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Display: SDL video could not start: ", SDL_GetError());
        return false;
    }
    d.sdlStarted = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    d.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
    if (!d.window) {
        Log::Error("Display: the window could not be opened: ", SDL_GetError());
        Close();
        return false;
    }
    d.context = SDL_GL_CreateContext(d.window);
    if (!d.context) {
        Log::Error("Display: no OpenGL 3.3 core context: ", SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(d.window, d.context);

    // libepoxy resolves GL entry points against whichever context is current.
    if (epoxy_gl_version() < 33) {
        Log::Error("Display: OpenGL 3.3 is needed, the driver gives ", epoxy_gl_version() / 10, ".",
                   epoxy_gl_version() % 10);
        Close();
        return false;
    }
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0)
        Log::Info("Display: no vsync on this driver (", SDL_GetError(), "); frames are not paced");
    if (!options.vsync) SDL_GL_SetSwapInterval(0);

    Log::Info("Display: OpenGL ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void Display::Close() {
    Impl& d = *impl_;
    if (d.context) {
        SDL_GL_DeleteContext(d.context);
        d.context = nullptr;
    }
    if (d.window) {
        SDL_DestroyWindow(d.window);
        d.window = nullptr;
    }
    if (d.sdlStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Other parts of the game may still use SDL; the last one out shuts it down.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
        d.sdlStarted = false;
    }
}

bool Display::isOpen() const { return impl_->window != nullptr; }

bool Display::PumpEvents() {
    Impl& d = *impl_;
    if (!d.window) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) d.closed = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
            e.window.windowID == SDL_GetWindowID(d.window))
            d.closed = true;
    }
    return !d.closed;
}

void Display::BeginFrame() {
    Impl& d = *impl_;
    if (!d.window) return;
    const glm::ivec2 size = Size();
    glViewport(0, 0, size.x, size.y);
    glClearColor(d.clearColor.r, d.clearColor.g, d.clearColor.b, d.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Display::EndFrame() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

glm::ivec2 Display::Size() const {
    glm::ivec2 size{0, 0};
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &size.x, &size.y);
    return size;
}

bool Display::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
    if (!impl_->window) return false;
    const glm::ivec2 size = Size();
    if (size.x <= 0 || size.y <= 0) return false;
    w = size.x;
    h = size.y;
    const size_t row = size_t(w) * 4;
    rgba.resize(row * size_t(h));

    while (glGetError() != GL_NO_ERROR) {
    }
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error("Display: reading the frame failed (GL error ", fmt::format("{:#06x}", error), ")");
        return false;
    }
    // GL's rows start at the bottom; images start at the top.
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(rgba.begin() + ptrdiff_t(row) * y, rgba.begin() + ptrdiff_t(row) * (y + 1),
                         rgba.begin() + ptrdiff_t(row) * (h - 1 - y));
    return true;
}

void* Display::nativeWindow() const { return impl_->window; }
void* Display::nativeContext() const { return impl_->context; }

} // namespace korvath
