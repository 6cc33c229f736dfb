#include "platform/render/FrameStatsOverlay.h"

#include <filesystem>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"

namespace korvath {

namespace {
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontPixels = 17.0f;
} // namespace

FrameStatsOverlay::~FrameStatsOverlay() { Shutdown(); }

bool FrameStatsOverlay::Init(Display& display) {
    Shutdown();
    if (!display.isOpen()) {
        Log::Error("FrameStatsOverlay: the display is not open");
        return false;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the overlay is worth keeping between runs
    io.LogFilename = nullptr;

    // ImGui asserts on a font file it cannot read, so look before loading.
    std::error_code ec;
    ImFont* font = nullptr;
    if (std::filesystem::is_regular_file(kFontFile, ec)) font = io.Fonts->AddFontFromFileTTF(kFontFile, kFontPixels);
    if (!font) {
        Log::Warning("FrameStatsOverlay: font ", kFontFile, " not found (package fonts-dejavu-core); using ImGui's own");
        io.Fonts->AddFontDefault();
    }

    if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(display.nativeWindow()), display.nativeContext())) {
        Log::Error("FrameStatsOverlay: ImGui's SDL backend did not start");
        ImGui::DestroyContext();
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Log::Error("FrameStatsOverlay: ImGui's OpenGL backend did not start");
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    started_ = true;
    return true;
}

void FrameStatsOverlay::Shutdown() {
    if (!started_) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    started_ = false;
}

void FrameStatsOverlay::Record(float frameSeconds) {
    frameSeconds_[size_t(next_)] = frameSeconds;
    next_ = (next_ + 1) % kSmoothing;
    if (recorded_ < kSmoothing) ++recorded_;
}

float FrameStatsOverlay::smoothedFrameMs() const {
    if (recorded_ == 0) return 0;
    float sum = 0;
    for (int i = 0; i < recorded_; ++i) sum += frameSeconds_[size_t(i)];
    return 1000.0f * sum / float(recorded_);
}

void FrameStatsOverlay::Draw(float frameSeconds) {
    Record(frameSeconds);
    if (!started_) return;

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    const float ms = smoothedFrameMs();
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.65f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("Frame stats", nullptr, flags)) {
        ImGui::Text("Korvath %s", Application::version().c_str());
        ImGui::Separator();
        const float valueColumn = 6.5f * ImGui::GetFontSize();
        auto label = [&](const char* text) {
            ImGui::TextUnformatted(text);
            ImGui::SameLine(valueColumn);
        };
        label("frame time");
        ImGui::Text("%.2f ms", double(ms));
        label("fps");
        ImGui::Text("%.1f", ms > 0 ? 1000.0 / double(ms) : 0.0);
        label("frame");
        ImGui::Text("%llu", static_cast<unsigned long long>(Time::frameCount()));
        label("game time");
        ImGui::Text("%.2f s", double(Time::time()));
    }
    ImGui::End();

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace korvath
