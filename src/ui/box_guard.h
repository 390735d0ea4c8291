#pragma once
// The kit's watch over every box of the application, whatever window makes it: each text box
// gets its field rule as it is polished (so that it takes no control character a user brings),
// and a box whose length was set around the kit (QLineEdit::setMaxLength, which cuts what the
// program sets without a word) is reported.
//
// A fault of the program's own is said loudly under the logging category "zanthe.fault"
// (critical): a text the program set longer than its box (shown whole, never cut), a box
// limited around the kit, a worked-out figure put in a cell its column cannot hold. The
// test executables fail the test that is running when one is said.

#include <QLoggingCategory>
#include <QString>

class QWidget;

namespace ui {

Q_DECLARE_LOGGING_CATEGORY(programFault)

// A text the program set into `box` is longer than it holds (`room` characters, or Big5
// bytes where `chars` is false): shown whole, and reported.
void reportLongSetText(const QWidget* box, const QString& text, int room, bool chars);

// "window / box": where a fault was found, for its report.
QString faultPlace(const QWidget* w);
// The text a fault names, its first 80 characters.
QString faultText(const QString& text);

} // namespace ui
