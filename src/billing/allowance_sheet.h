#pragma once
// fml明細 of the allowance window: five lines of fourteen columns found by heading,
// LineCount (rows 1 … LineCount are the certificate's lines), the previous-row rule,
// key filters, Big5 limits and number forms at the end of an edit, the amount and tax
// of a line, the tax-class clicks keeping one "V", and deleting a line.

#include "billing/allowance_store.h"
#include "ui/sheet_grid.h"

#include <QObject>

class QKeyEvent;

namespace billing {

class AllowanceSheet : public QObject {
    Q_OBJECT
public:
    AllowanceSheet(ui::SheetGrid* sheet, QObject* parent = nullptr);

    int LineCount = 0;

    ui::SheetGrid* sheet() const { return sheet_; }
    void clear();                                     // empty sheet, LineCount 0
    void load(const QVector<CertificateLine>& lines); // from row 1, LineCount = lines
    void startNew();                                  // one line with 聯式 "3"
    QVector<CertificateLine> lines() const;           // rows 1 … LineCount
    void deleteCurrentLine();
    int columnOf(const QString& heading) const; // 1-based, 0 when none

    // The tax-class click on a cell of the current row.
    void clickCell(int row, int col);

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool dropKey(QKeyEvent* k, bool inEditor); // true: the key is dropped
    void onEndEdit(int row, int col, QString* text, bool* cancel);
    void setLineTax(int row, const core::Exact& amount);
    QString lineTaxText(int row, const core::Exact& amount) const;

    ui::SheetGrid* sheet_;
};

} // namespace billing
