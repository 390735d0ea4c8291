#pragma once
// The small dialogs of the billing statements: print settings (frm請款單設定),
// the default remark (frm請款備註預設) and a customer's notes (frm客戶請款說明).

#include "billing/statement_store.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class SheetGrid;
}

namespace billing {

class StatementSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit StatementSettingsDialog(QWidget* parent = nullptr);
    // 確定: the row is replaced; a refused margin or a failure keeps the dialog open.
    bool save();

private:
    void load();
    QRadioButton *format1_ = nullptr, *format2_ = nullptr;
    QCheckBox* noSystemText_ = nullptr;
    QLineEdit *top_ = nullptr, *bottom_ = nullptr;
    std::optional<std::optional<StatementSettingsRow>> loaded_; // the stored row as read
};

class StatementRemarkDialog : public QDialog {
    Q_OBJECT
public:
    explicit StatementRemarkDialog(QWidget* parent = nullptr);
    bool save();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QPlainTextEdit* text_ = nullptr;
    std::optional<QString> loaded_; // the stored remark as read
};

class CustomerNotesDialog : public QDialog {
    Q_OBJECT
public:
    CustomerNotesDialog(const QString& customer, QWidget* parent = nullptr);
    // 確定: true when the notes were saved.
    bool save();
    // After a save: whether the customer now has notes (the customer window's marker).
    bool hasNotes() const { return hasNotes_; }
    ui::SheetGrid* grid() const { return grid_; }

private:
    void load();
    void endEdit(int row, int col, QString* text, bool* cancel);
    void deleteRow();
    int filledRows() const;

    QString customer_;
    ui::SheetGrid* grid_ = nullptr;
    QPushButton* delete_ = nullptr;
    bool hasNotes_ = false;
    std::optional<QVector<StatementNote>> loaded_; // the stored notes as read
};

// The customer window's "請款說明" button: the notes of `customer`, modally; returns
// whether the marker line is to show afterwards (unchanged state when cancelled).
bool EditCustomerNotes(const QString& customer, bool markerShown, QWidget* parent);

} // namespace billing
