/*
 * Runs scene loads behind a loading screen by treating each load as a numbered job.
 * StartNewLoadingJob enters the job in the table and starts the screen's routine if none is
 * running; UpdateJobProgress then moves the job on and removes it at 1. The routine shows the
 * first job's progress each frame and closes the screen when no job is left, so overlapping loads
 * share one screen.
 */
#include "shell/SceneController.h"

#include <algorithm>

#include "platform/core/ComponentType.h"
#include "platform/core/Singleton.h"
#include "platform/log/Log.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(SceneController);

bool SceneController::JobTable::Contains(int32_t id) const {
    return std::any_of(slots_.begin(), slots_.end(), [id](const Slot& s) { return s.used && s.id == id; });
}

// Reuses the most recently freed slot before growing, so table order is slot order, not age. After
// adding 0, 1 and 2, removing 0 and adding 3, the order is 3, 1, 2, and job 3's progress is the
// one shown.
void SceneController::JobTable::Add(int32_t id, float progress) {
    size_t at = slots_.size();
    if (!freed_.empty()) {
        at = freed_.back();
        freed_.pop_back();
    } else {
        slots_.emplace_back();
    }
    slots_[at] = Slot{id, progress, true};
    ++count_;
}

void SceneController::JobTable::Set(int32_t id, float progress) {
    for (Slot& s : slots_)
        if (s.used && s.id == id) s.progress = progress;
}

void SceneController::JobTable::Remove(int32_t id) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].used && slots_[i].id == id) {
            // The slot stays in place and is only marked free, which keeps the other indexes in
            // freed_ valid.
            slots_[i].used = false;
            freed_.push_back(i);
            --count_;
            return;
        }
    }
}

std::optional<float> SceneController::JobTable::FirstProgress() const {
    for (const Slot& s : slots_)
        if (s.used) return s.progress;
    return std::nullopt;
}

std::vector<int32_t> SceneController::JobTable::Order() const {
    std::vector<int32_t> out;
    for (const Slot& s : slots_)
        if (s.used) out.push_back(s.id);
    return out;
}

void SceneController::Awake() {
    if (!ClaimSingleton(*this, "SceneController already exsists, destorying object!")) return;
    LoadingReport::Attach(*this, *this);
}

void SceneController::LoadScene(const std::string& sceneName) {
    StartRoutine(IELoadScene(sceneName, LoadSceneMode::Single));
}

void SceneController::LoadSceneAdditive(const std::string& sceneName) {
    StartRoutine(IELoadScene(sceneName, LoadSceneMode::Additive));
}

void SceneController::Load(const std::string& sceneName, LoadSceneMode mode) {
    SceneController* flow = instance.get();
    // Without a controller the scene is loaded directly, with no job and no loading screen.
    if (!flow) SceneManager::LoadScene(sceneName, mode);
    else if (mode == LoadSceneMode::Additive) flow->LoadSceneAdditive(sceneName);
    else flow->LoadScene(sceneName);
}

// Takes the name by value, since the routine may outlive the caller's string.
Routine SceneController::IELoadScene(std::string sceneName, LoadSceneMode mode) {
    const int32_t job = StartNewLoadingJob(true, false);
    auto operation = SceneManager::LoadSceneAsync(sceneName, mode);
    co_await IEFollowSceneLoad(std::move(operation), job);
}

int32_t SceneController::StartNewLoadingJob(bool needBG, bool needVideo) {
    loadingBackgroundShown = needBG;
    loadingVideoPlaying = needVideo;
    // Ids count up and are not reused, so a late update for a finished job cannot touch the job
    // that took over its slot.
    const int32_t id = jobID++;
    // Added before the routine starts, which would otherwise find an empty table and close the
    // screen at once.
    jobs.Add(id, 0.0f);
    if (!isLoading) StartRoutine(IELoadingScreen());
    return id;
}

void SceneController::UpdateJobProgress(int32_t _id, float _value) {
    if (!jobs.Contains(_id)) return;
    if (_value >= 1.0f) jobs.Remove(_id);
    else jobs.Set(_id, _value);
}

void SceneController::UpdateLoadingProgressText(const std::string& _content) { loadingProgressText = _content; }

void SceneController::ClearLoadingProgressText() { loadingProgressText.clear(); }

Routine SceneController::IELoadingScreen() {
    isLoading = true;
    ShowLoadingScreen(true);
    while (true) {
        const std::optional<float> first = jobs.FirstProgress();
        if (!first) {
            ShowLoadingScreen(false);
            isLoading = false;
            co_return;
        }
        // A value out of range is logged and the last good progress stays on display.
        if (*first < 0.0f || *first > 1.0f) Log::Info("SceneController UpdateLoadingProgress, mismatch value");
        else loadingProgress = *first;
        co_await NextFrame();
    }
}

void SceneController::ShowLoadingScreen(bool show) {
    // The tips and the panel's widgets come with the loading screen itself.
    if (!show) loadingProgressText.clear();
    loadingScreenShown = show;
}

} // namespace korvath
