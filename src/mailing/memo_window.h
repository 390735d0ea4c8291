#pragma once
// frm備忘錄 "備忘錄及公告": memos on the record-window frame, with its query page
// (a condition and a date range) and print page (the memo sheet or the announcement).

#include "mailing/memo_store.h"
#include "report/page.h"
#include "ui/record_window.h"

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace mailing {

class MemoWindow : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit MemoWindow(QWidget* parent = nullptr);

    void EnterPrintMode() { ShowPrintPanel(); }

protected:
    bool readRecord(const QString& code) override;
    void newRecordDefaults() override;
    bool checkRecord() override;
    void writeRecord(const QString& oldCode) override;
    void removeRecord(const QString& code) override { DeleteMemo(code); }
    QuerySpec BuildQuery() override;
    int printRowCount() override;
    void printRoster(bool preview) override;

private:
    MemoPrintRange printRange() const;

    QLineEdit* code_;
    QLineEdit* date_;
    QLineEdit* addressee_;
    QPlainTextEdit* text_;
    std::optional<Memo> loaded_;
};

QWidget* createMemoWindow();

// Tests take the laid-out document instead of the preview or the printer.
using MemoDocumentSink = std::function<void(const report::Document& doc, bool preview)>;
void setMemoDocumentSinkForTests(MemoDocumentSink sink);

} // namespace mailing
