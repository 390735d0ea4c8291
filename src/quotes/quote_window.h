#pragma once
// frm報價作業系統: quotations on the document-window frame. Header fields, the
// six-column line sheet with its phrase lookup, the totals, Toolbar2 (copy,
// customer master, deal unit price, calculator), the query panel with its date
// range and deal flag, and the print panel (sheet with or without unit prices,
// preview, Excel export).

#include "quotes/quote_store.h"
#include "ui/document_window.h"

#include <functional>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class CodeField;
}
class QTabWidget;
class QToolBar;

namespace quotes {

class QuoteWindow : public ui::DocumentWindow<Quote> {
    Q_OBJECT
public:
    explicit QuoteWindow(QWidget* parent = nullptr);

    QLineEdit* field(const QString& name) const; // "txt報價單號" …
    QLabel* nameLabel() const { return name_; }
    QPlainTextEdit* remarkBox() const { return remark_; }
    QToolBar* subToolbar() const { return toolbar2_; }
    double taxRate() const { return rate_; }
    int LineCount = 0;

    // Toolbar2 actions, also for tests.
    void CopyShownQuote();
    void ComputeDealUnitPrice();
    void OpenCustomerMaster();
    void StartCalculator();
    // Print panel: preview or print the sheets, or export them to a workbook.
    void PrintQuote(bool preview, const QString& number, const QString& outputKind);
    // The customer typed in the code box, looked up as Enter does.
    void ShowPhraseLookup(); // F9 in the sheet

protected:
    QString NewCode() override { return NewQuoteNumber(); }
    QString newCodeErrorTitle() const override { return QStringLiteral("取得報價單號流水號錯誤"); }
    void newRecordDefaults() override;
    std::optional<Quote> readDocument(const QString& key) override;
    void showDocument(const Quote& q) override;
    Quote documentOnScreen() override;
    Quote writeDocument(const Quote& q, const Quote* asLoaded) override;
    QString documentKey(const Quote& q) const override { return q.報價單號; }
    int lineCount() const override { return LineCount; }
    void recalculateTotals() override;
    bool checkRecord() override;
    void removeRecord(const QString& number) override { DeleteQuote(number); }
    QuerySpec BuildQuery() override;
    void firstActivation() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* addField(const QString& name, int maxLength);
    void applyCustomer(const QStringList& row);
    void setTotals(const QuoteTotals& t);
    // The figures the window works out from its boxes as they stand.
    QString totalOfSubtotalAndTax() const;
    QString dealTotalText() const;
    bool refuseUnfitFigures();
    void lockTotalsBySetting();
    QVector<QuoteLine> sheetLines() const;
    void onEndEdit(int row, int col, QString* text, bool* cancel);
    void onSheetKey(int key, Qt::KeyboardModifiers mods, bool* handled);
    void onSelection(int row, int col);
    void deleteLine();
    void buildQueryExtras();
    void buildPrintExtras();
    void resetQueryDates();
    PrintChoice printChoice(const QString& number) const;

    std::map<QString, QLineEdit*> fields_;
    QLabel* name_;
    ui::CodeField* customer_ = nullptr; // txt客戶代號 and name_
    QPushButton* customerButton_;
    QPlainTextEdit* remark_;
    QTabWidget* tab_;
    QPushButton* helpButton_;
    QToolBar* toolbar2_;
    QAction* copy_;
    QLineEdit* queryDate_[2] = {};
    QComboBox* dealBox_ = nullptr;
    QRadioButton* layout_[2] = {};
    QPushButton* excel_ = nullptr;
    double rate_ = 0;
    bool filling_ = false;
};

QWidget* createQuoteWindow();

} // namespace quotes
