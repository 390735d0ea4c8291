#pragma once
// The bulk-mail list window, one class for the customer list (frm大宗郵件明細) and the
// vendor list (frm大宗郵件明細_廠商): the selection panel, the list grid, the toolbar and
// the print buttons. What differs between the two is data (MailWindowTexts).

#include "mailing/bulk_mail_print.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace ui {
class CodeField;
class SheetGrid;
} // namespace ui

namespace mailing {

class BulkMailWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit BulkMailWindow(MailParty party, QWidget* parent = nullptr);
    ~BulkMailWindow() override;

    MailParty party() const { return party_; }
    ui::SheetGrid* grid() const { return grid_; }
    int RowCount = 0; // rows 1 to RowCount of the grid are the list

    // 確定: builds the list from the selection panel.
    void ShowList();
    // The marked rows into this station's list; 0 saved, 9 failed (the message shown).
    int SaveMailList();
    // The print buttons.
    void PrintMailing(MailPrintKind kind);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void firstActivation();
    void toolbarClicked(const QString& key);
    ui::CodeField* makeCodeField(int index, QWidget* parent);
    QString headingOf(int col) const;
    bool inColumn(const char* heading) const;
    void ensureRows(int rows);
    void showCount();
    void fillRow(int row, const QStringList& record);
    bool appendPicked();
    bool openMultiLookup(const QString& text);
    void endEdit(int row, int col, QString* text, bool* cancel);
    void gridClicked(int row, int col);
    void selectionChanged(int row, int col);
    void deleteRow();
    void helpClicked();
    bool gridKey(QKeyEvent* e, QWidget* target);
    void moveToNextCell();

    MailParty party_;
    bool FirstActivation = true;
    bool recordsLoaded_ = false;
    MailRecords records_;
    bool closingByCommand_ = false;
    bool forwarding_ = false;
    int markCells_ = 0; // rows whose mark cell is made

    QToolBar* toolbar_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* month_ = nullptr;
    ui::CodeField* codes_[2] = {nullptr, nullptr};
    ui::SheetGrid* grid_ = nullptr;
    QPushButton* help_ = nullptr;
    QPushButton* delete_ = nullptr;
    QRadioButton* sort_[2] = {nullptr, nullptr};
    QLabel* count_ = nullptr;
};

} // namespace mailing
