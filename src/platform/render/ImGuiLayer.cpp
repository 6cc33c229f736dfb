/*
 * Runs the ImGui context's life and its frames, with the SDL and OpenGL backends or with none.
 * Init or InitHeadless comes first, then NewFrame and Render in pairs, then Shutdown; started_ and
 * renderer_ record how far the start got and decide which steps each method takes. The layer
 * stores no context handle: its methods reach the context through ImGui's current-context pointer.
 */
#include "platform/render/ImGuiLayer.h"

#include <algorithm>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/render/FontSet.h"

namespace korvath {

ImGuiLayer::~ImGuiLayer() { Shutdown(); }

// Shared by both ways of starting. It sets started_ before any backend exists, so Init has to
// clear the flag itself when a backend fails.
void ImGuiLayer::Start() {
    IMGUI_CHECKVERSION();
    // Every context shares the font set's atlas, so drawing and measuring use the same glyphs.
    ImGui::CreateContext(FontSet::Shared().atlas());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no ImGui window state is worth keeping between runs
    io.LogFilename = nullptr;
    // The game's own EventSystem takes the pointer; ImGui only paints.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouse | ImGuiConfigFlags_NoMouseCursorChange;
    started_ = true;
}

bool ImGuiLayer::Init(Display& display) {
    Shutdown();
    if (!display.isOpen()) {
        Log::Error("ImGuiLayer: the display is not open");
        return false;
    }
    Start();
    if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(display.nativeWindow()), display.nativeContext())) {
        Log::Error("ImGuiLayer: ImGui's SDL backend did not start");
        ImGui::DestroyContext();
        started_ = false;
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Log::Error("ImGuiLayer: ImGui's OpenGL backend did not start");
        // Shutdown would skip the SDL backend here, because renderer_ is still false, so the steps
        // are undone by hand in reverse order.
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        started_ = false;
        return false;
    }
    renderer_ = true;
    // What the window paints, the layout measures.
    FontSet::InstallTextMeasure();
    return true;
}

// Leaves Text's measure as it is, unlike Init.
bool ImGuiLayer::InitHeadless() {
    Shutdown();
    Start();
    renderer_ = false;
    return true;
}

void ImGuiLayer::Shutdown() {
    if (!started_) return;
    // An open frame is closed without being drawn before its context is destroyed.
    if (ImGui::GetCurrentContext()->WithinFrameScope) ImGui::EndFrame();
    if (renderer_) {
        // The backends are shut down while the context still exists, because they clean up their
        // state in it.
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext();
    started_ = false;
    renderer_ = false;
}

// Without a renderer this forwards to the other overload, with its default step of 1/60 second.
void ImGuiLayer::NewFrame(Display& display) {
    if (!started_) return;
    if (!renderer_) {
        NewFrame(display.Size());
        return;
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The backend measures in window points; the game measures in drawable
    // pixels, so ImGui does too and its framebuffer scale is one.
    ImGuiIO& io = ImGui::GetIO();
    const glm::ivec2 size = display.Size();
    // Set after the SDL backend, which writes its own size, and before ImGui::NewFrame, which
    // reads it. The lower bound of 1 covers a drawable of zero size.
    io.DisplaySize = ImVec2(float(std::max(size.x, 1)), float(std::max(size.y, 1)));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    ImGui::NewFrame();
}

void ImGuiLayer::NewFrame(glm::ivec2 pixels, float dt) {
    if (!started_) return;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(std::max(pixels.x, 1)), float(std::max(pixels.y, 1)));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui expects time to advance between frames, so a zero or negative step becomes 1/60
    // second.
    io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    ImGui::NewFrame();
}

void ImGuiLayer::Render() {
    // Without an open frame this does nothing, so a second call in the same frame does not draw
    // again.
    if (!started_ || !ImGui::GetCurrentContext()->WithinFrameScope) return;
    ImGui::Render();
    if (renderer_) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Static, so a painter can ask without holding the layer; having no context counts as no open
// frame.
bool ImGuiLayer::FrameOpen() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    return context && context->WithinFrameScope;
}

// Copies the vertices out, so the result stays valid after ImGui rebuilds its lists for the next
// frame.
std::vector<ImGuiLayer::DrawnCommand> ImGuiLayer::BackgroundCommands() {
    std::vector<DrawnCommand> out;
    if (!ImGui::GetCurrentContext()) return out;
    const ImDrawList* list = ImGui::GetBackgroundDrawList();
    const ImTextureID font = ImGui::GetIO().Fonts->TexID;
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
        // Callbacks carry no triangles, and a command without elements would give an empty entry.
        if (cmd.UserCallback || cmd.ElemCount == 0) continue;
        DrawnCommand c;
        c.clip = {cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w};
        c.textured = cmd.TextureId != font;
        for (unsigned i = 0; i < cmd.ElemCount; ++i) {
            // Two lookups: the command's index offset selects a slot in the index buffer, and the
            // value there, plus the command's vertex offset, selects the vertex. With an index
            // offset of 6, corner 2 reads slot 8.
            const ImDrawVert& v = list->VtxBuffer[int(cmd.VtxOffset + list->IdxBuffer[int(cmd.IdxOffset + i)])];
            const ImVec4 col = ImGui::ColorConvertU32ToFloat4(v.col);
            c.vertices.push_back({{v.pos.x, v.pos.y}, {col.x, col.y, col.z, col.w}});
        }
        out.push_back(std::move(c));
    }
    return out;
}

} // namespace korvath
