#pragma once
// frm墨控檔案儲存資料表 ("墨控檔案儲存資料表"): the ink-control file register on the
// record-window frame: number, customer code field, job name; query and print pages.

#include "production/ink_register_store.h"
#include "ui/record_window.h"

#include <optional>

class QLineEdit;

namespace ui {
class CodeField;
}

namespace production {

class InkRegisterWindow : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit InkRegisterWindow(QWidget* parent = nullptr);

    ui::CodeField* customerField() const { return customer_; }

protected:
    bool readRecord(const QString& code) override;
    QString NewCode() override;
    void writeRecord(const QString& oldCode) override;
    void removeRecord(const QString& code) override;
    QuerySpec BuildQuery() override;
    int printRowCount() override;
    void printRoster(bool preview) override;
    void afterAddSaved() override;

private:
    QLineEdit *number_, *job_;
    std::optional<InkEntry> loaded_;
    ui::CodeField* customer_;
};

QWidget* createInkRegisterWindow();

} // namespace production
