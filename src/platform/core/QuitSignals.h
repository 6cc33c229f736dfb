#pragma once
// QuitSignals: turns SIGINT and SIGTERM into a request to stop that the
// program's loop reads between frames, so that an interrupted game still ends
// as a closed window does: its save written, its window closed. A second
// signal while the program winds down ends it at once, as without these.

namespace korvath {

class QuitSignals {
public:
    // From now on the first SIGINT or SIGTERM only records itself. Takes the
    // two signals also when they came ignored (a program started in the
    // background from a script): a game asked to stop should stop.
    static void Catch();
    // The signal that asked to stop; 0 while none has.
    static int received();
    // 128 + the signal's number (130 for SIGINT, 143 for SIGTERM), as a shell
    // reports a program the signal ended; 0 while none has.
    static int ExitCode();
    // Puts the two signals' actions back as they were before Catch and
    // forgets a received one (tests).
    static void Release();
};

} // namespace korvath
