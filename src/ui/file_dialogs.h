#pragma once
// The file dialogs every window asks a file name with: Qt's own dialog, in the program's
// Traditional Chinese, its file dates written as Taiwan writes them (2026/12/28 下午 09:08).
// Qt takes the dialog's dates from the system's locale, whatever the program's locale is,
// and its Taiwan time format has a day-period field it cannot write (a stray "B").

#include <QString>

class QDateTime;
class QWidget;

namespace ui {

// A file to open; `dir` is the folder (or a file in it) the dialog starts in. Empty when cancelled.
QString askOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
// A file to save to; `proposed` is the proposed path (a folder alone proposes no name).
// Empty when cancelled.
QString askSaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                        const QString& filter);

// A file's date and time as the dialogs show it.
QString FileDialogDateTime(const QDateTime& t);

} // namespace ui
