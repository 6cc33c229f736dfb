#pragma once
// ServerDataServerStatus: whether the game may be played now, and the notice
// the login shows when it may not.

#include <string>

namespace korvath {

class ServerDataServerStatus {
public:
    bool serverAvaliable = true;  // false stops the login
    // Shown when not available; a backslash followed by n stands for a line break.
    std::string serverNotice;

    static void Describe(auto& f) {
        f("serverAvaliable", &ServerDataServerStatus::serverAvaliable);
        f("serverNotice", &ServerDataServerStatus::serverNotice);
    }
};

} // namespace korvath
