#pragma once
// Application: the program's version and the focus, pause and quit notices.

#include <string>

namespace korvath {

class Application {
public:
    static const std::string& version();
    // Delivers OnApplicationFocus / OnApplicationPause to every active component.
    static void SendFocus(bool focused);
    static void SendPause(bool paused);
    static bool isFocused();
    // Asks the program's loop to stop after this frame.
    static void Quit();
    static bool quitRequested();
};

} // namespace korvath
