#pragma once
// The selection windows of the payables by month (frm應付帳齡分析) and of the notes
// payable (frm應付票據明細).

class QWidget;

namespace payables {

QWidget* createPayablesAgeWindow();
QWidget* createNotesPayableWindow();

} // namespace payables
