/*
 * Turns a table description into a working record window. The constructor builds one input widget
 * per described field and files it in fields_ under its column name, and the later methods reach
 * the widgets through that map. Values pass between the page and the store as a string list in the
 * description's field order, which readRecord and fieldValues both follow. The overrides answer
 * the base window's requests by handing def_ to the store's routines, with checkRecord showing
 * what the store finds wrong. List and roster take their limits from the query and print panels.
 */
#include "masters/code_table_window.h"

#include "admin/company_store.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "masters/bank_store.h"
#include "masters/code_rosters.h"
#include "masters/product_store.h"
#include "report/output.h"
#include "report/preview.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/panels.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace masters {

// The description is kept by reference, so it must outlive the window.
CodeTableWindow::CodeTableWindow(const CodeTableDef& def, QWidget* parent)
    : ui::RecordWindow(def.objectName, def.caption, parent), def_(def) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* form = new QFormLayout(recordPage());
    for (const CodeField& f : def.fields) {
        QWidget* w = nullptr;
        if (f.kind == FieldKind::Choice) {
            auto* c = new QComboBox(recordPage());
            c->setObjectName(QStringLiteral("cbo") + f.column);
            c->setEditable(false);
            w = c;
        } else {
            auto* e = new QLineEdit(recordPage());
            e->setObjectName(QStringLiteral("txt") + f.column);
            // A maxLength of 0 leaves the line edit at Qt's own limit.
            if (f.maxLength > 0) e->setMaxLength(f.maxLength);
            switch (f.kind) {
            case FieldKind::Code:
                ui::upperKeys(e);
                break;
            case FieldKind::Date:
                ui::filterKeys(e, 1);
                connect(e, &QLineEdit::editingFinished, this, [e] { ui::PadControlDate(e, 7); });
                break;
            case FieldKind::Number:
                ui::filterKeys(e, 4);
                e->setAlignment(Qt::AlignRight);
                break;
            default:
                break;
            }
            w = e;
        }
        auto* label = new QLabel(f.label, recordPage());
        form->addRow(label, w);
        fields_[f.column] = w;
    }
    // The cast yields null for a combo box, so the key column has to be a field shown in a line
    // edit.
    setKeyField(qobject_cast<QLineEdit*>(fields_.value(def.keyColumn)), def.keyCaption);
    setFirstField(fields_.value(def.firstField));

    QList<ui::QueryCondition> conditions;
    for (const CodeCondition& c : def.conditions)
        conditions << ui::QueryCondition{c.caption, c.maxLength};
    queryPanel()->setConditions(conditions);
    if (def.conditionUpper) ui::upperKeys(queryPanel()->conditionBox());
    for (int i = 0; i < def.listColumns.size(); ++i)
        if (def.listColumns[i].right) listGrid()->setColumnAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    // Both range boxes take at least 5 characters, so "-8" and "-9" fit even where keys are one
    // character long; a key of 4 gives 5, a key of 10 gives 10.
    for (int i = 0; i < 2; ++i)
        printPanel()->rangeBox(i)->setMaxLength(qMax(5, def.key().maxLength));
    ui::CenterForm(this);
}

QString CodeTableWindow::fieldText(const QString& column) const {
    QWidget* w = fields_.value(column);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    return {};
}

void CodeTableWindow::setFieldText(const QString& column, const QString& text) {
    QWidget* w = fields_.value(column);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A text that matches no item gives -1, which clears the selection, and fieldText then
        // returns an empty text. The constructor adds no items, so a choice box must be filled
        // before a record is read into it.
        const int i = c->findText(text);
        c->setCurrentIndex(i);
    }
}

// The store matches values to fields by position alone, so a blank field still takes its place in
// the list.
QStringList CodeTableWindow::fieldValues() const {
    QStringList values;
    for (const CodeField& f : def_.fields)
        values << fieldText(f.column).trimmed();
    return values;
}

QStringList CodeTableWindow::recordCodes() {
    return TableCodes(def_);
}

QString CodeTableWindow::newestCode() {
    return NewestTableCode(def_);
}

// When no row has the code, the page keeps what it showed, because the boxes are filled only after
// the read succeeds.
bool CodeTableWindow::readRecord(const QString& code) {
    QStringList values;
    if (!ReadTableRow(def_, code, values)) return false;
    for (int i = 0; i < def_.fields.size(); ++i)
        setFieldText(def_.fields[i].column, values.value(i));
    return true;
}

QString CodeTableWindow::NewCode() {
    return ProposeTableCode(def_);
}

void CodeTableWindow::newRecordDefaults() {
    for (const CodeField& f : def_.fields)
        if (f.kind == FieldKind::Date) setFieldText(f.column, core::TodayRoc());
}

bool CodeTableWindow::checkRecord() {
    // editingFinished fires only on Enter or when the focus leaves, so a date still being typed is
    // padded here, before fieldValues reads it.
    for (const CodeField& f : def_.fields)
        if (f.kind == FieldKind::Date)
            if (auto* e = qobject_cast<QLineEdit*>(fields_.value(f.column))) ui::PadControlDate(e, 7);
    const RowProblem p = CheckTableRow(def_, fieldValues());
    if (p.ok()) return true;
    if (p.warning) {
        ui::warn(p.text, QStringLiteral("錯誤"), this);
        // Only a warning moves the focus, selecting the text for retyping; a missing field just
        // shows its message.
        if (QWidget* w = fields_.value(p.column)) {
            w->setFocus();
            ui::SelectAllText(w);
        }
    } else {
        ui::error(p.text, QStringLiteral("錯誤"), this);
    }
    return false;
}

// An empty oldCode means a new record. Otherwise the row is found by the code it was read under,
// since the key box may now hold a different one.
void CodeTableWindow::writeRecord(const QString& oldCode) {
    if (oldCode.isEmpty())
        InsertTableRow(def_, fieldValues());
    else
        UpdateTableRow(def_, oldCode, fieldValues());
}

void CodeTableWindow::removeRecord(const QString& code) {
    DeleteTableRow(def_, code);
}

ui::RecordWindow::QuerySpec CodeTableWindow::BuildQuery() {
    const int condition = queryPanel()->condition();
    const QString text = queryPanel()->conditionText();
    QVector<int> widths;
    for (const ListColumn& c : def_.listColumns)
        widths << c.width;
    // The last width hides the "H" + key column that the store adds after the described ones;
    // without it the widths would be one short.
    widths << 0;
    // Condition and text are captured by value, so the query runs with what was chosen when it was
    // built, whatever is typed afterwards.
    return {[this, condition, text] { return QueryTableRows(def_, condition, text); }, widths};
}

int CodeTableWindow::printRowCount() {
    const ui::PrintPanel::Range r = printPanel()->range();
    return TableRosterCount(def_, r.from, r.to);
}

void CodeTableWindow::printRoster(bool preview) {
    auto& letterhead = app::state().CompanyLetterhead;
    // Read before the roster is created, because the company name is passed to it from this shared
    // letterhead.
    admin::ReadCompanyLetterhead(letterhead, false);
    const ui::PrintPanel::Range r = printPanel()->range();
    std::unique_ptr<report::Report> roster =
        CreateCodeRoster(def_.rosterName, r.from, r.to, letterhead.CompanyName.trimmed());
    // Without a roster for this name the request ends silently.
    if (!roster) return;
    const report::Document doc = roster->run();
    if (preview)
        report::PreviewWindow(doc, this, windowTitle()).exec();
    else
        report::printWithDialog(doc, this, windowTitle());
}

QWidget* createBankWindow() {
    // Closing deletes the window and the QPointer turns null, so the next call builds a fresh one;
    // until then the same window is returned.
    static QPointer<CodeTableWindow> instance;
    if (!instance) instance = new CodeTableWindow(BankTable());
    return instance;
}

QWidget* createProductWindow() {
    static QPointer<CodeTableWindow> instance;
    if (!instance) instance = new CodeTableWindow(ProductTable());
    return instance;
}

} // namespace masters
