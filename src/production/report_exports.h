#pragma once
// The report workbook windows: one export window, described per report by its texts.

#include <functional>

class QString;
class QWidget;

namespace production {

// Shows the export window of `objectName` ("frm留版明細轉Excel", "frm歷史工單轉Excel",
// "frm每日完工轉Excel") modally; `write` writes the workbook and returns its lines
// (0: nothing matched).
void showReportExport(const QString& objectName, const std::function<int(const QString& path)>& write,
                      QWidget* parent);

} // namespace production
