#pragma once
// The one window over a master description: a box per field on the record page
// (one a line, or placed on a grid), the description's query conditions and list
// columns, its code proposal, checks and save, and a code table's roster on the
// print page. Windows with more (phrases, vendors, staff) derive from it.

#include "masters/master_table.h"
#include "ui/record_window.h"

#include <QMap>

namespace ui {
class CodeField;
}

namespace masters {

class MasterWindow : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit MasterWindow(const MasterDescription& d, QWidget* parent = nullptr);

    const MasterDescription& description() const { return d_; }
    QWidget* box(const QString& column) const { return boxes_.value(column); }
    ui::CodeField* codeField(const QString& column) const { return codeFields_.value(column); }
    QString fieldText(const QString& column) const;
    void setFieldText(const QString& column, const QString& text);
    MasterRecord record() const;     // trimmed texts of every box
    QStringList fieldValues() const; // in the description's field order

protected:
    bool readRecord(const QString& code) override;
    QString NewCode() override;
    QString newCodeErrorTitle() const override;
    void newRecordDefaults() override;
    bool checkRecord() override;
    void writeRecord(const QString& oldCode) override;
    void removeRecord(const QString& code) override;
    QuerySpec BuildQuery() override;
    int printRowCount() override;
    void printRoster(bool preview) override;
    void firstActivation() override;

    // Shows a record as read (and keeps it: an edit save compares it with the stored row).
    void showRecord(const MasterRecord& r);
    const MasterRecord& loadedRecord() const { return loaded_; } // the record as last shown
    void fillChoices(); // choices filled from phrase categories
    void resetChoices(); // fixed lists refilled (emptying the window empties them), at their initial entry

private:
    void buildRecordPage();

    const MasterDescription& d_;
    QMap<QString, QWidget*> boxes_;
    QMap<QString, ui::CodeField*> codeFields_;
    MasterRecord loaded_;
};

// The openers the main screen registers: each window exists once.
QWidget* createBankWindow();
QWidget* createProductWindow();

} // namespace masters
