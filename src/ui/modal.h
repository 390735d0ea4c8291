#pragma once
// A window's modal dialogs and its put-off steps, safe when the window closes meanwhile.
// A window closed while one of its dialogs runs (a close from elsewhere, a station's
// shutdown) stays until the dialog has ended, so the code that opened the dialog goes
// on with a live window; a step put off until the current event is done never runs
// once its window has closed, so it never opens a dialog over a closed window.

#include <functional>

class QDialog;
class QWidget;

namespace ui {

// Runs `dialog` modally over the window it stands on: that window and the windows it
// stands on are not deleted while it runs (a deletion asked for meanwhile follows once it
// has ended). QDialog::Rejected, without showing it, when that window was closed already,
// and when the dialog went or the window closed while it ran; else what exec() returned.
int runModal(QDialog& dialog);
inline int runModal(QDialog&& dialog) {
    return runModal(dialog);
}

// Runs a window made for this one opening modally until it ends, then releases it: a
// dialog through runModal, any other window application-modal in an event loop of its own.
void runWindowModally(QWidget* window);

// True once `w`'s window has been shown and closed (hidden) again, or is being deleted;
// false for a window never shown.
bool windowClosed(const QWidget* w);

// Runs `step` once the event being handled is done (a zero timer on `owner`), unless
// `owner` has gone or its window has closed by then.
void afterEvent(QWidget* owner, std::function<void()> step);

} // namespace ui
