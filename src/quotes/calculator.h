#pragma once
// The calculator the quotation window starts: the program named in zanthe.ini ([programs]
// calculator), else the first desktop calculator found on the PATH.

#include <QString>

namespace quotes {

// The program to start; empty when none is named or found.
QString calculatorProgram(const QString& iniPath);
// Starts it detached; returns what to tell the user when it cannot, empty on success.
QString startCalculator();

} // namespace quotes
