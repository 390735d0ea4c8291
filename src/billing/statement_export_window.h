#pragma once
// frm請款單轉Excel: writes the statement run its opener chose to a workbook; stays open for
// the next one.

#include "billing/statement_export.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QStatusBar;

namespace billing {

class StatementExportWindow : public QDialog {
    Q_OBJECT
public:
    StatementExportWindow(StatementRequest request, StatementWork openMode, QWidget* parent = nullptr);
    QLineEdit* pathBox() const { return path_; }
    void Start();      // 開始轉檔
    void ChooseFile(); // "..."

private:
    StatementRequest request_;
    QLineEdit* path_;
    QPushButton *start_, *leave_;
    QStatusBar* status_;
};

// What the selection windows call: the export window, modal over `parent`, for their run;
// `openMode` is OpenMode ("印工" printing work, "加工" finishing work).
void ShowStatementExport(const StatementRequest& request, StatementWork openMode, QWidget* parent);
// The same with the request's own work as OpenMode: the selection windows' export hook.
void OpenStatementExport(const StatementRequest& request, QWidget* parent);

} // namespace billing
