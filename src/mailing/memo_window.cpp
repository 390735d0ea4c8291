/*
 * Edits, queries and prints memos in one window built on ui::RecordWindow. A memo travels from
 * ReadMemo into the boxes and loaded_, and from the boxes through SaveMemo back to the table.
 * loaded_ holds the row as last read or written and is what an edit is checked against for changes
 * by other stations. The query and print panels supply the conditions and ranges that the store's
 * functions turn into SQL.
 */
#include "mailing/memo_window.h"

#include "admin/company_store.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "mailing/memo_reports.h"
#include "report/output.h"
#include "report/preview.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panels.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace mailing {

namespace {

// Empty until a test sets it; printRoster then hands its finished document here instead of showing
// or printing it.
MemoDocumentSink& documentSink() {
    static MemoDocumentSink sink;
    return sink;
}

// The label starts 60 twips below the top of its box and ends at 960 + 1020 = 1980, short of the
// boxes at 2100.
QLabel* caption(QWidget* page, const QString& text, int fieldTop) {
    auto* l = new QLabel(text, page);
    l->setGeometry(ui::twips(960), ui::twips(fieldTop + 60), ui::twips(1020), ui::twips(240));
    return l;
}

} // namespace

// Passing an empty sink brings back the preview and the print dialog.
void setMemoDocumentSinkForTests(MemoDocumentSink sink) {
    documentSink() = std::move(sink);
}

MemoWindow::MemoWindow(QWidget* parent)
    : ui::RecordWindow(QStringLiteral("frm備忘錄"), QStringLiteral("備忘錄及公告"), parent) {
    QWidget* page = recordPage();
    QFont font(QStringLiteral("新細明體"));
    font.setPointSize(12);
    page->setFont(font);

    caption(page, QStringLiteral("代　　號:"), 480);
    code_ = new QLineEdit(page);
    code_->setObjectName(QStringLiteral("txt代號"));
    code_->setGeometry(ui::twips(2100), ui::twips(480), ui::twips(1215), ui::twips(375));
    // Nine characters match the maxLength of NewMemoCode: a seven-digit date and a two-digit
    // serial.
    ui::setBoxLength(code_, 9);
    ui::upperKeys(code_);

    caption(page, QStringLiteral("日　　期:"), 1200);
    date_ = new QLineEdit(page);
    date_->setObjectName(QStringLiteral("txt日期"));
    date_->setGeometry(ui::twips(2100), ui::twips(1200), ui::twips(1035), ui::twips(375));
    ui::setBoxLength(date_, 7);
    ui::filterKeys(date_, 1);
    connect(date_, &QLineEdit::editingFinished, date_, [this] { ui::PadControlDate(date_, 0); });

    caption(page, QStringLiteral("對　　象:"), 1920);
    addressee_ = new QLineEdit(page);
    addressee_->setObjectName(QStringLiteral("txt對象"));
    addressee_->setGeometry(ui::twips(2100), ui::twips(1920), ui::twips(8115), ui::twips(375));
    ui::setBoxLength(addressee_, 100);

    caption(page, QStringLiteral("摘　　要:"), 2700);
    text_ = new QPlainTextEdit(page);
    text_->setObjectName(QStringLiteral("txt摘要"));
    text_->setGeometry(ui::twips(2100), ui::twips(2700), ui::twips(8115), ui::twips(3615));
    // Tab moves on to the next field instead of putting a tab character into the text.
    text_->setTabChangesFocus(true);
    ui::limitLength(text_, 255);

    // The fonts that stand in for 新細明體 are wider: the whole code and date stay in sight.
    for (QLineEdit* e : {code_, date_})
        e->setFixedWidth(
            qMax(e->width(), e->fontMetrics().horizontalAdvance(QString(ui::boxLength(e) + 1, u'0')) + 12));
    setTabOrder(code_, date_);
    setTabOrder(date_, addressee_);
    setTabOrder(addressee_, text_);
    setKeyField(code_, QStringLiteral("代號"));
    setRecordOrder(MemoRecordOrder());
    // Typing starts at the date because the code box is locked for a new memo.
    setFirstField(date_);

    // The positions are the condition numbers of QueryMemos: 0 code, 1 addressee, 2 text. Reorder
    // both together.
    queryPanel()->setConditions({{QStringLiteral("代　　號"), 9},
                                 {QStringLiteral("對　　象"), 50},
                                 {QStringLiteral("摘　　要"), 50}});
    // The first of the month 60 days back to the end of this month.
    queryPanel()->addDateRange({.defaults = [] {
        // On 1130315, 60 days back is 1130115; its first five digits and "01" give 1130101, and
        // the range ends at 1130331.
        return std::pair{core::TodayMinus60Roc().left(5) + QStringLiteral("01"), core::MonthEndRoc()};
    }});
    // The position is the MemoLayout value; printRoster tests for 1 as the announcement.
    printPanel()->setReportChoices({QStringLiteral("備忘錄資料表"), QStringLiteral("公告")});
    printPanel()->chooseOption(0);

    // The boxes of the other pages are locked with the record's fields (an empty table);
    // the query and the range must still take typing.
    setAction(QStringLiteral("search"), [this] {
        ui::EnableField(queryPanel()->conditionBox());
        ui::EnableField(queryPanel()->dateBox(0));
        ui::EnableField(queryPanel()->dateBox(1));
        EnterQueryMode();
    });
    setHotKey(Qt::Key_Escape, Qt::NoModifier, false, {}, [this] {
        if (ui::ask(QStringLiteral("確定離開備忘錄嗎？"), ui::appTitle(), this)) close();
    });

    resize(ui::twips(11910), ui::twips(8205) + 60);
    ui::CenterForm(this);
}

// When the code is not found, loaded_ is left empty and the boxes keep their former contents.
bool MemoWindow::readRecord(const QString& code) {
    loaded_ = ReadMemo(code);
    if (!loaded_) return false;
    code_->setText(loaded_->代號);
    date_->setText(loaded_->日期);
    addressee_->setText(loaded_->對象);
    text_->setPlainText(loaded_->摘要);
    return true;
}

void MemoWindow::newRecordDefaults() {
    // A new memo has no stored row to be compared with.
    loaded_.reset();
    ui::LockFieldYellow(code_); // the code of a new memo is made at saving
    date_->setText(core::TodayRoc());
}

bool MemoWindow::checkRecord() {
    // Only an edit needs a code. Left blank, it would make saveOnce draw a new one and so renumber
    // the memo.
    if (Mode == u"修改" && code_->text().trimmed().isEmpty()) {
        ui::error(QStringLiteral("「代號」欄位不可為空白!"), QStringLiteral("錯誤"), this);
        return false;
    }
    return true;
}

void MemoWindow::writeRecord(const QString& oldCode) {
    MemoSave s;
    // When adding, the code box is ignored and an empty code is passed, which lets SaveMemo draw
    // one and retry on a collision.
    s.memo = {Mode == u"新增" ? QString() : code_->text(), date_->text(), addressee_->text(),
              text_->toPlainText()};
    s.oldCode = oldCode;
    if (!oldCode.isEmpty()) s.asLoaded = loaded_;
    const QString code = SaveMemo(s);
    code_->setText(code);
    // Trimmed the way saveOnce stores the values, so a second save without reloading still matches
    // the row. Keeping an untrimmed " A " against the stored "A" would raise a false StaleRecord.
    loaded_ = Memo{code, s.memo.日期.trimmed(), s.memo.對象.trimmed(), s.memo.摘要.trimmed()};
    // An edit may have renamed the memo, so the shown code follows the returned one.
    if (!oldCode.isEmpty()) ShownCode = code;
}

// The conditions are captured by value, so the list runs with what the panel held at this moment.
// The widths follow the SELECT order, and the last, 0, keeps H代號 out of sight.
ui::RecordWindow::QuerySpec MemoWindow::BuildQuery() {
    MemoQuery q{queryPanel()->condition(), queryPanel()->conditionText(), queryPanel()->dateText(0),
                queryPanel()->dateText(1)};
    return {[q] { return QueryMemos(q); }, {1400, 1200, 3100, 4200, 0}};
}

// Passes both ends on unchanged, so a "-8" or "-9" in `from` keeps its meaning for MemoPrintQuery.
MemoPrintRange MemoWindow::printRange() const {
    const ui::PrintPanel::Range r = printPanel()->range();
    return {r.from, r.to};
}

int MemoWindow::printRowCount() {
    return CountMemosToPrint(printRange());
}

// Builds the chosen layout over the panel's range and sends it to the test sink, the preview or
// the printer.
void MemoWindow::printRoster(bool preview) {
    auto& letterhead = app::state().CompanyLetterhead;
    // Must come before the layout is created, which takes CompanyName from this shared state.
    admin::ReadCompanyLetterhead(letterhead, false);
    const auto layout = printPanel()->reportChoice() == 1 ? MemoLayout::Announcement : MemoLayout::Sheet;
    std::unique_ptr<report::Report> r = CreateMemoLayout(layout, printRange(), letterhead.CompanyName);
    if (documentSink()) {
        documentSink()(r->run(), preview);
        return;
    }
    const QString title =
        layout == MemoLayout::Announcement ? QStringLiteral("公告") : QStringLiteral("備忘錄資料表");
    // The preview is given the finished document, while printWithDialog receives the report
    // itself.
    if (preview)
        ui::runModal(report::PreviewWindow(r->run(), this, title));
    else
        report::printWithDialog(*r, this, title);
}

QWidget* createMemoWindow() {
    // QPointer turns null when the window is destroyed, so the next call builds a new one; until
    // then the same window is returned.
    static QPointer<MemoWindow> instance;
    if (!instance) instance = new MemoWindow;
    return instance;
}

} // namespace mailing
