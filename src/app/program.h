#pragma once
// Ending the program from a window (the login giving up, the main screen left).

#include <functional>

namespace app {

// Ends the event loop with `code`; tests replace what it does.
void endProgram(int code = 0);
using ProgramEndHandler = std::function<void(int)>;
ProgramEndHandler setProgramEndHandler(ProgramEndHandler handler);

} // namespace app
