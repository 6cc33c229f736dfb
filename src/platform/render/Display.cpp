/*
 * Opens a window with an OpenGL 3.3 core context through SDL, passes its events to Input and its
 * size to Screen, and presents or reads back frames. Open has to succeed first: without a window
 * the frame calls do nothing and PumpEvents and ReadPixels return false. A frame runs PumpEvents,
 * BeginFrame, the drawing, then EndFrame; ReadPixels takes the back buffer, so it belongs before
 * EndFrame. The handles live in Impl, and Close releases them in the reverse order of their
 * making, also when Open fails halfway.
 */
#include "platform/render/Display.h"

#include <cstdlib>
#include <utility>

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"

namespace korvath {

namespace {

// A variable set to an empty string counts as unset.
bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// SDL's keys that the game names; printable keys share their character codes.
KeyCode ToKeyCode(SDL_Keycode k) {
    // The cast holds only while KeyCode gives letters and digits their character codes, as SDL
    // does: SDLK_a is 97.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return static_cast<KeyCode>(k);
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: break;
    }
    // Relies on F1 to F12 being consecutive in both enums: F5 becomes KeyCode::F1 + 4.
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(int(KeyCode::F1) + (k - SDLK_F1));
    // Keys with no mapping, such as punctuation, end here, and FeedInput drops them.
    return KeyCode::None;
}

// Window coordinates (top-left origin, points) to screen pixels (bottom-left origin, y up).
struct PointerSpace {
    // Both sizes start at 1 by 1, so FromWindow's division stays defined when PumpEvents finds an
    // empty window and leaves them alone.
    glm::vec2 window{1, 1};
    glm::vec2 drawable{1, 1};
    // In an 800x600 window with a 1600x1200 drawable, the point (100, 50) becomes (200, 1100).
    glm::vec2 FromWindow(float x, float y) const {
        glm::vec2 scale = drawable / window;
        return {x * scale.x, drawable.y - y * scale.y};
    }
    // SDL gives finger positions as 0..1 fractions of the window, so the window's size in points
    // plays no part.
    glm::vec2 FromNormalized(float x, float y) const { return {x * drawable.x, drawable.y - y * drawable.y}; }
};

void FeedInput(const SDL_Event& e, const PointerSpace& space) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // touches arrive as finger events
            Input::PostMouseMove(space.FromWindow(float(e.motion.x), float(e.motion.y)));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            // Input's numbers are left 0, right 1, middle 2, while SDL counts the middle button
            // before the right; further buttons are dropped.
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                       : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (button < 0) return;
            Input::PostMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                                   space.FromWindow(float(e.button.x), float(e.button.y)));
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // With flipped (natural) scrolling SDL reports opposite values; the factor turns them
            // back, so both settings scroll alike.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::PostWheel({float(e.wheel.x) * flip, float(e.wheel.y) * flip});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL's finger id has 64 bits; the low 31 make a non-negative int that stays the same
            // from a touch's down to its up.
            int finger = int(e.tfinger.fingerId & 0x7fffffff);
            glm::vec2 p = space.FromNormalized(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) Input::PostTouchDown(finger, p);
            else if (e.type == SDL_FINGERMOTION) Input::PostTouchMove(finger, p);
            else Input::PostTouchUp(finger, p);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key posts one press, not a stream of them.
            if (e.key.repeat) return;
            KeyCode key = ToKeyCode(e.key.keysym.sym);
            if (key != KeyCode::None) Input::PostKey(key, e.type == SDL_KEYDOWN);
            return;
        }
        default: return;
    }
}

} // namespace

struct Display::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Whether this display holds a count on SDL's video subsystem, which Close must give back
    // once.
    bool sdlStarted = false;
    // Set by a quit or close event and cleared only by Open, so PumpEvents goes on returning false
    // until then.
    bool closed = false;
    glm::vec4 clearColor{};
};

Display::Display() : impl_(std::make_unique<Impl>()) {}

Display::~Display() { Close(); }

// One non-empty variable is enough. Its value is not tried, so a display that cannot be reached
// shows up only when Open fails.
std::optional<std::string> Display::MissingDisplayReason() {
    if (EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER")) return std::nullopt;
    return "korvath: no display found (DISPLAY and WAYLAND_DISPLAY are unset). Run it on a desktop, or headless "
           "with SDL_VIDEODRIVER=offscreen (e.g. with --screenshot shot.png --frames 60), or under xvfb-run.";
}

bool Display::Open(const DisplayOptions& options) {
    // Opening again replaces the old window instead of leaking it.
    Close();
    Impl& d = *impl_;
    d.closed = false;
    d.clearColor = options.clearColor;

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Display: SDL video could not start: ", SDL_GetError());
        return false;
    }
    d.sdlStarted = true;

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // High DPI lets the drawable have more pixels than the window has points, which is why
    // PointerSpace keeps both sizes.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    d.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
    if (!d.window) {
        // The error is logged before Close, whose own SDL calls could replace the message.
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
        // epoxy packs the version as major * 10 + minor, so 32 is logged as 3.2.
        Log::Error("Display: OpenGL 3.3 is needed, the driver gives ", epoxy_gl_version() / 10, ".",
                   epoxy_gl_version() % 10);
        Close();
        return false;
    }
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0)
        Log::Info("Display: no vsync on this driver (", SDL_GetError(), "); frames are not paced");
    // Set explicitly, since a new context may start out synchronised.
    if (!options.vsync) SDL_GL_SetSwapInterval(0);

    Log::Info("Display: OpenGL ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

// The context goes before its window, and both before the video subsystem. Each handle is cleared
// once released, so calling this twice, or after a partial Open, is harmless.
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
    PointerSpace space;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(d.window, &ww, &wh);
    const glm::ivec2 drawable = Size();
    // A window without an area, as when minimised, leaves Screen at its last size, so aspect
    // ratios never divide by zero here.
    if (ww > 0 && wh > 0 && drawable.x > 0 && drawable.y > 0) {
        space.window = {float(ww), float(wh)};
        space.drawable = glm::vec2(drawable);
        Screen::SetSize(drawable.x, drawable.y);
    }
    SDL_Event e;
    // The whole queue is drained even after a close request. The pointer mapping was taken before
    // the loop, so a resize in this batch affects positions from the next call on.
    while (SDL_PollEvent(&e)) {
        FeedInput(e, space);
        if (e.type == SDL_QUIT) d.closed = true;
        // SDL sends SDL_QUIT when the last window closes; this also catches a close while other
        // windows are open, and the id check ignores theirs.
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
    // Set each frame, because the drawable's size can change between frames.
    glViewport(0, 0, size.x, size.y);
    glClearColor(d.clearColor.r, d.clearColor.g, d.clearColor.b, d.clearColor.a);
    // glClear obeys the write masks and the scissor test, so drawing code must leave depth writes
    // on and the scissor off for a full clear.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Display::EndFrame() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

void Display::Finish() {
    // Blocks until the GL commands issued so far are complete, which a buffer swap does not
    // promise.
    if (impl_->window) glFinish();
}

// Counts pixels, not window points; (0, 0) without a window.
glm::ivec2 Display::Size() const {
    glm::ivec2 size{0, 0};
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &size.x, &size.y);
    return size;
}

// The early returns leave the outputs untouched, but after a GL error w, h and rgba have already
// been changed.
bool Display::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
    if (!impl_->window) return false;
    const glm::ivec2 size = Size();
    if (size.x <= 0 || size.y <= 0) return false;
    w = size.x;
    h = size.y;
    const size_t row = size_t(w) * 4;
    rgba.resize(row * size_t(h));

    // Empties out errors left by earlier calls, so the check below reports only this read.
    while (glGetError() != GL_NO_ERROR) {
    }
    glReadBuffer(GL_BACK);
    // Packs rows without padding, to match `row`: at w = 3 a row is 12 bytes, which an alignment
    // of 8 would stretch to 16.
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
    // With an odd height the middle row stays put: h = 5 swaps rows 0 and 4, then 1 and 3.
    return true;
}

// Both handles still belong to the display: they are null while it is closed and must not be used
// after Close.
void* Display::nativeWindow() const { return impl_->window; }
void* Display::nativeContext() const { return impl_->context; }

} // namespace korvath
