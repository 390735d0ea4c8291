#pragma once
// A master-record window over one code table, built from the table's description:
// one labelled box per field on the record page, the table's query conditions and
// list columns, and its roster on the print page.

#include "masters/code_table_store.h"
#include "ui/record_window.h"

#include <QMap>

class QComboBox;

namespace masters {

class CodeTableWindow : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit CodeTableWindow(const CodeTableDef& def, QWidget* parent = nullptr);

    const CodeTableDef& def() const { return def_; }
    QWidget* fieldWidget(const QString& column) const { return fields_.value(column); }
    QString fieldText(const QString& column) const;
    void setFieldText(const QString& column, const QString& text);
    QStringList fieldValues() const; // in the table's field order

protected:
    QStringList recordCodes() override;
    QString newestCode() override;
    bool readRecord(const QString& code) override;
    QString NewCode() override;
    QString newCodeErrorTitle() const override { return def_.newCodeErrorTitle; }
    void newRecordDefaults() override;
    bool checkRecord() override;
    void writeRecord(const QString& oldCode) override;
    void removeRecord(const QString& code) override;
    QuerySpec BuildQuery() override;
    int printRowCount() override;
    void printRoster(bool preview) override;

private:
    const CodeTableDef& def_;
    QMap<QString, QWidget*> fields_;
};

// The openers the main screen registers: each window exists once.
QWidget* createBankWindow();
QWidget* createProductWindow();

} // namespace masters
