#pragma once
// HeadlessBattle: the steps the command-line battle runs share to drive the
// "GamePlay" scene without a player: booting the long-lived managers, opening
// the scene in a mode, finding the tiles and cards and placing a unit.

#include <cstdint>
#include <string>

#include "data/tables/GameMode.h"

namespace korvath {

class PlaceUnitButton;
class PlaceUnit_Floor;

struct HeadlessBattle {
    // Frames a run waits for a loading step before it gives up.
    static constexpr int kLoadFrameLimit = 60 * 60;

    static void StepFrame();
    // Steps frames until `done` holds; false when it did not within the limit.
    template <class Predicate>
    static bool StepUntil(Predicate done, int limit = kLoadFrameLimit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            StepFrame();
        }
        return done();
    }

    // Creates the long-lived managers and waits for tables, save and unit content.
    static bool Boot(std::string& error);
    // Loads "GamePlay" in `mode` and waits until the stage and the floor are
    // set up; false when stage setup failed or did not finish.
    static bool OpenGamePlay(GameMode mode);
    // The deployment tile numbered `number`, and the unit bar's card of `unitID`.
    static PlaceUnit_Floor* Tile(int32_t number);
    static PlaceUnitButton* Card(int32_t unitID);
    // Places the card's unit on the tile and waits for it to stand there.
    static bool Place(PlaceUnitButton& card, PlaceUnit_Floor& tile);

    // Presses start and plays until the rule decides or `timeCap` seconds of
    // battle have passed. `outcome` is "victory", "defeat", both or "timeout".
    // False, with the HUD's message, when the start is refused.
    static bool Fight(double timeCap, std::string& outcome, double& battleSeconds, std::string& error);
    // Waits for the end panel to pay (a timeout has none); false when it did not finish.
    static bool WaitForEndPanel(const std::string& outcome);
};

} // namespace korvath
