/*
 * Ends the program through one replaceable handler, or through Qt's event loop when none is set.
 */
#include "app/program.h"

#include <QCoreApplication>

namespace app {

namespace {
ProgramEndHandler& handler() {
    static ProgramEndHandler h;
    return h;
}
} // namespace

void endProgram(int code) {
    if (handler()) {
        handler()(code);
        return;
    }
    QCoreApplication::exit(code);
}

ProgramEndHandler setProgramEndHandler(ProgramEndHandler h) {
    // Returned so the caller can put it back; an empty handler restores the default.
    ProgramEndHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

} // namespace app
