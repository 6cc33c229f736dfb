#pragma once
// SceneController: the long-lived manager that switches scenes through the
// loading screen, feeds the loading bar from loading jobs (its own and those
// the start-up downloads report) and carries the game mode of the next battle
// from the menus into the battle scene.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/content/LoadingReport.h"
#include "data/tables/GameMode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"

namespace korvath {

class SceneController : public Behaviour, public LoadingReport::Sink {
public:
    static inline thread_local Ref<SceneController> instance;

    // Unfinished loading jobs by job number. Kept in insertion order, except
    // that a new entry takes the slot of the most recently removed one, so the
    // bar follows one job at a time.
    class JobTable {
    public:
        bool Contains(int32_t id) const;
        void Add(int32_t id, float progress);
        void Set(int32_t id, float progress);
        void Remove(int32_t id);
        bool empty() const { return count_ == 0; }
        size_t size() const { return count_; }
        // The progress of the first entry in table order; none when empty.
        std::optional<float> FirstProgress() const;
        // Job numbers in table order.
        std::vector<int32_t> Order() const;

    private:
        struct Slot {
            int32_t id = 0;
            float progress = 0;
            bool used = false;
        };
        std::vector<Slot> slots_;
        std::vector<size_t> freed_;  // most recently freed last
        size_t count_ = 0;
    };

    JobTable jobs;
    int32_t jobID = 0;
    bool isLoading = false;
    GameMode gamemode = GameMode::Main;

    // The loading screen's state, which its panel displays: the panel, the
    // background objects, the video, the bar and its text.
    bool loadingScreenShown = false;
    bool loadingBackgroundShown = false;
    bool loadingVideoPlaying = false;
    float loadingProgress = 0;
    std::string loadingProgressText;

    void Awake() override;

    void LoadScene(const std::string& sceneName);
    void LoadSceneAdditive(const std::string& sceneName);
    // Loads through the controller's loading screen when there is a
    // controller, else straight through the scene manager (tests, the simulator).
    static void Load(const std::string& sceneName, LoadSceneMode mode = LoadSceneMode::Single);

    int32_t StartNewLoadingJob(bool needBG, bool needVideo) override;
    void UpdateJobProgress(int32_t _id, float _value) override;
    void UpdateLoadingProgressText(const std::string& _content) override;
    void ClearLoadingProgressText() override;
    bool GetLoadingState() const { return isLoading; }

    GameMode ReadGamemode() const { return gamemode; }
    void ChangeGamemode(GameMode _gamemode) { gamemode = _gamemode; }

    // Runs the scene-load job for any operation with progress() and isDone();
    // LoadScene uses it with the platform's scene load.
    template <class Operation>
    void FollowSceneLoad(std::shared_ptr<Operation> operation) {
        const int32_t job = StartNewLoadingJob(true, false);
        StartRoutine(IEFollowSceneLoad(std::move(operation), job));
    }

private:
    Routine IELoadScene(std::string sceneName, LoadSceneMode mode);
    Routine IELoadingScreen();
    void ShowLoadingScreen(bool show);

    template <class Operation>
    Routine IEFollowSceneLoad(std::shared_ptr<Operation> operation, int32_t job) {
        while (!operation->isDone()) {
            // The bar fills at 95 % of the load; a report of 1 or more ends the job early.
            UpdateJobProgress(job, operation->progress() / 0.95f);
            co_await NextFrame();
        }
        co_await Seconds(1.0f);
        UpdateJobProgress(job, 1.0f);
    }
};

} // namespace korvath
