/*
 * Turns a MasterDescription into a working record window. The constructor builds a widget for each
 * described field and files it in boxes_ by column name, and the later steps reach the widgets
 * through that map. Loading writes a record into the boxes and keeps a copy in loaded_; saving
 * reads the boxes back, checks them and hands the new values to the store together with that copy.
 * Queries, code proposals, deletion and the printed roster are passed on to functions that take
 * the same description, so a new table needs data rather than code.
 */
#include "masters/master_window.h"

#include "admin/company_store.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "masters/bank_store.h"
#include "masters/code_rosters.h"
#include "masters/phrase_store.h"
#include "masters/product_store.h"
#include "masters/vendor_lookup.h"
#include "report/output.h"
#include "report/preview.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panels.h"
#include "ui/worked_out.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolBar>

namespace masters {

namespace {

// One field with a row is enough to put the whole page on a grid. The constructor and
// buildRecordPage both ask here, so that the window size and the layout agree.
bool placedOnGrid(const MasterDescription& d) {
    for (const MasterField& f : d.fields)
        if (f.row >= 0) return true;
    return false;
}

// The word "today" is special for date fields only; elsewhere it is taken as plain text. The date
// is worked out at each call, so a window left open past midnight gives new records the new day.
QString initialValue(const MasterField& f) {
    return f.kind == FieldKind::Date && f.initial == u"today" ? core::TodayRoc() : f.initial;
}

} // namespace

// The description is held by reference, not copied, so it must outlive the window; the table
// functions return static objects for this reason. The page is built before anything else is set
// up, because the key field and the first field are looked up in boxes_, which buildRecordPage
// fills.
MasterWindow::MasterWindow(const MasterDescription& d, QWidget* parent)
    : ui::RecordWindow(d.objectName, d.caption, parent), d_(d) {
    // Closing deletes the window, which also empties the QPointer in its opener, so the next
    // opening builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    buildRecordPage();
    setKeyField(qobject_cast<QLineEdit*>(boxes_.value(d.keyColumn)), d.keyCaption);
    setRecordOrder(masterRecordOrder(d));
    ui::holdCodeBox(keyField(), d.keyCaption); // a code past the box refused, never cut
    setFirstField(boxes_.value(d.firstField.isEmpty() ? d.nameColumn : d.firstField));

    QList<ui::QueryCondition> conditions;
    for (const MasterCondition& c : d.conditions)
        conditions << ui::QueryCondition{c.caption, c.maxLength};
    queryPanel()->setConditions(conditions);
    if (d.conditionUpper) ui::upperKeys(queryPanel()->conditionBox());
    for (int i = 0; i < d.listColumns.size(); ++i)
        if (d.listColumns[i].right) listGrid()->setColumnAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    // The range boxes hold a whole key but never fewer than five characters: a key of 3 gives 5, a
    // key of 8 gives 8.
    if (!d.rosterName.isEmpty())
        for (int i = 0; i < 2; ++i)
            ui::setBoxLength(printPanel()->rangeBox(i), qMax(5, d.key().maxLength));
    if (placedOnGrid(d)) {
        resize(ui::twips(11000), ui::twips(7000));
    } else {
        // As wide as the toolbar, so that no button goes behind its overflow arrow.
        adjustSize();
        resize(qMax(width(), toolbar()->sizeHint().width() + 8), height());
        ui::CenterForm(this);
    }
}

// Exactly one of form and main is set, and the other stays null, so each placement below must pick
// its branch. Fields are laid out in description order, and some of them depend on an earlier
// field having been built.
void MasterWindow::buildRecordPage() {
    const bool grid = placedOnGrid(d_);
    auto* form = grid ? nullptr : new QFormLayout(recordPage());
    auto* main = grid ? new QGridLayout(recordPage()) : nullptr;
    QList<QGridLayout*> groupGrids;
    // Groups go into main, which exists only on a grid page, so a description with groups must
    // give at least one field a row.
    for (int i = 0; i < d_.groups.size(); ++i) {
        auto* frame = new QGroupBox(d_.groups[i].title, recordPage());
        frame->setObjectName(d_.groups[i].objectName);
        groupGrids << new QGridLayout(frame);
        main->addWidget(frame, i, 0);
    }
    // A unit text naming a choice ("(元/{加班費1_1})") takes that choice's box inside it.
    QMap<QString, std::pair<QHBoxLayout*, int>> unitSlots;
    auto makeLabel = [this](const MasterField& f) {
        auto* l = new QLabel(f.label, recordPage());
        if (!f.labelName.isEmpty()) l->setObjectName(f.labelName);
        return l;
    };
    // Puts the unit text after the box. For "(元/{加班費1_1})" the line holds the box and the label
    // "(元/", so the slot is remembered as index 2 before the label ")" is added. Inserting at 2
    // later puts the choice between the two labels.
    auto withUnit = [&](QWidget* w, const MasterField& f) {
        auto* line = new QHBoxLayout;
        line->addWidget(w);
        const qsizetype open = f.unit.indexOf(u'{'), close = f.unit.indexOf(u'}');
        if (open >= 0 && close > open) {
            line->addWidget(new QLabel(f.unit.left(open), recordPage()));
            unitSlots[f.unit.mid(open + 1, close - open - 1)] = {line, int(line->count())};
            line->addWidget(new QLabel(f.unit.mid(close + 1), recordPage()));
        } else {
            line->addWidget(new QLabel(f.unit, recordPage()));
        }
        return line;
    };
    for (const MasterField& f : d_.fields) {
        // Row and column count within the field's own group; a field with no valid group is placed
        // directly on the main grid.
        QGridLayout* places = f.group >= 0 && f.group < groupGrids.size() ? groupGrids[f.group] : main;
        QWidget* w = nullptr;
        QLayout* beside = nullptr; // the box with what stands beside it
        if (f.kind == FieldKind::Shown) {
            // The lookup field must stand before its shown column in the description, since it is
            // what registers the label tested here.
            if (boxes_.contains(f.column)) continue; // the label of a code field
            w = new QLabel(recordPage());
            w->setObjectName(QStringLiteral("lbl") + f.column);
        } else if (f.kind == FieldKind::LookupCode) {
            auto* code = new ui::CodeField({f.boxName(), QStringLiteral("scmd") + f.column,
                                            QStringLiteral("lbl") + f.shows, f.buttonCaption},
                                           lookupSourceFor(f.lookup), recordPage());
            code->setButtonSearchesTyped(false);
            if (f.maxLength > 0) code->setMaxLength(f.maxLength);
            code->setCaption(QString(f.label).remove(u':').remove(u'：').trimmed());
            ui::upperKeys(code->box());
            codeFields_[f.column] = code;
            // Filing the name label under the shown column lets fieldText and setFieldText treat
            // it like any other box.
            boxes_[f.shows] = code->nameLabel();
            auto* line = new QHBoxLayout;
            line->addWidget(code->box());
            line->addWidget(code->nameLabel(), 1);
            line->addWidget(code->button());
            beside = line;
            w = code->box();
        } else if (f.kind == FieldKind::Choice) {
            auto* c = new QComboBox(recordPage());
            // A list drawn from phrases can be typed into, so text that is not among the phrases
            // can still be entered and shown.
            c->setEditable(!f.choicesFrom.isEmpty());
            if (!f.choicesFrom.isEmpty()) ui::setExempt(c); // its list is filled once per window
            w = c;
        } else {
            auto* e = new QLineEdit(recordPage());
            if (f.maxLength > 0) ui::setBoxLength(e, f.maxLength);
            const int keys = f.keyMode();
            switch (f.kind) {
            case FieldKind::Code:
                ui::upperKeys(e);
                break;
            case FieldKind::Date:
                connect(e, &QLineEdit::editingFinished, this, [e] { ui::PadControlDate(e, 7); });
                break;
            case FieldKind::Number:
                e->setAlignment(Qt::AlignRight);
                break;
            default:
                break;
            }
            if (keys > 0) ui::filterKeys(e, keys);
            // Enter (key 13) in this box composes the text of another box, but only while that one
            // is still blank, so typed text is not overwritten. Each {column} in the template is
            // replaced by that field's current text. The field is captured by value because the
            // handler runs long after this loop, and the key is returned in every case so that
            // Enter keeps its usual effect.
            if (!f.fills.isEmpty())
                ui::onKeyPress(e, [this, f](int key) {
                    auto* target = qobject_cast<QLineEdit*>(box(f.fills));
                    if (key != 13 || !target || !target->text().trimmed().isEmpty()) return key;
                    QString text = f.fillText;
                    for (const MasterField& other : d_.fields)
                        text.replace(u'{' + other.column + u'}', fieldText(other.column));
                    // What does not fit the box together (a postcode and a long address) is left
                    // to the clerk.
                    if (ui::FitsBox(target, text.trimmed())) target->setText(text.trimmed());
                    return key;
                });
            w = e;
        }
        if (f.kind != FieldKind::Shown) w->setObjectName(f.boxName());
        if (f.group >= 0 && f.group < d_.groups.size() && d_.groups[f.group].background >= 0)
            ui::setBackColor(w, QColor(QRgb(d_.groups[f.group].background)));
        // Hidden fields are filed too, so they are loaded, checked and saved like visible ones
        // although they never enter a layout.
        boxes_[f.column] = w;
        if (f.hidden) {
            w->hide();
            continue;
        }
        // Works only if the field whose unit names this column came earlier; otherwise no slot
        // exists yet and the box gets a place of its own.
        if (auto slot = unitSlots.find(f.column); slot != unitSlots.end()) {
            slot->first->insertWidget(slot->second, w);
            continue;
        }
        if (beside) {
            if (form) {
                form->addRow(makeLabel(f), beside);
            } else {
                // Each described column takes two grid columns, one for the caption and one for
                // the box. With col 1 and span 2 the caption is in column 2 and the box covers
                // columns 3 to 5.
                places->addWidget(makeLabel(f), f.row, f.col * 2);
                places->addLayout(beside, f.row, f.col * 2 + 1, 1, f.span * 2 - 1);
            }
            continue;
        }
        if (form) {
            form->addRow(makeLabel(f), w);
            continue;
        }
        // An empty caption after the first column lets the box continue the line before it.
        const int column = f.col * 2;
        // With no caption the box starts in the caption's column and takes its width as well, so
        // it ends where a captioned box of the same span would.
        if (f.label.isEmpty() && f.col > 0) {
            if (f.unit.isEmpty())
                places->addWidget(w, f.row, column, 1, f.span * 2);
            else
                places->addLayout(withUnit(w, f), f.row, column, 1, f.span * 2);
            continue;
        }
        QLabel* label = makeLabel(f);
        places->addWidget(label, f.row, column);
        if (f.shownLater) {
            label->hide();
            w->hide();
        }
        if (!f.unit.isEmpty())
            places->addLayout(withUnit(w, f), f.row, column + 1);
        else
            places->addWidget(w, f.row, column + 1, 1, f.span * 2 - 1);
    }
    // The empty row past the last one takes the spare height, which keeps the fields together at
    // the top.
    if (main) main->setRowStretch(main->rowCount(), 1);
    resetChoices();
}

// Touches only fields with a fixed item list; those filled from phrases are left alone. An initial
// text that is not in the list leaves nothing selected, since findText then gives -1.
void MasterWindow::resetChoices() {
    for (const MasterField& f : d_.fields) {
        if (f.items.isEmpty()) continue;
        auto* c = qobject_cast<QComboBox*>(box(f.column));
        c->clear();
        c->addItems(f.items);
        c->setCurrentIndex(c->findText(f.initial));
    }
}

// Returns the text untrimmed; an unknown column gives an empty string.
QString MasterWindow::fieldText(const QString& column) const {
    QWidget* w = boxes_.value(column);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return {};
}

// An unknown column is ignored. In a fixed list, text that matches no entry clears the selection,
// and the field then reads back as empty; PhraseWindow adds the stored category to its list to
// avoid this.
void MasterWindow::setFieldText(const QString& column, const QString& text) {
    QWidget* w = boxes_.value(column);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(text);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable())
            ui::SetComboText(c, text);
        else
            c->setCurrentIndex(c->findText(text));
    }
}

MasterRecord MasterWindow::record() const {
    MasterRecord r;
    for (const MasterField& f : d_.fields)
        r.insert(f.column, fieldText(f.column).trimmed());
    return r;
}

QStringList MasterWindow::fieldValues() const {
    return d_.values(record());
}

// loaded_ keeps the values as read, before the boxes can alter them. A column missing from the
// record empties its box, so nothing remains from the record shown before.
void MasterWindow::showRecord(const MasterRecord& r) {
    loaded_ = r;
    for (const MasterField& f : d_.fields)
        setFieldText(f.column, r.value(f.column));
}

// The fixed lists are refilled first, because a value can only be selected once its entry is
// there. When no row is found, loaded_ still holds the previous record.
bool MasterWindow::readRecord(const QString& code) {
    resetChoices();
    const std::optional<MasterRecord> r = readMaster(d_, code);
    if (!r) return false;
    showRecord(*r);
    return true;
}

// The whole record is passed because the code may depend on another field, as a phrase code does
// on its category.
QString MasterWindow::NewCode() {
    return proposeMasterCode(d_, record());
}

QString MasterWindow::newCodeErrorTitle() const {
    return d_.newCodeErrorTitle.isEmpty() ? ui::RecordWindow::newCodeErrorTitle() : d_.newCodeErrorTitle;
}

// Clears and resets first and sets initial values last, so that the clearing cannot wipe them. A
// field without an initial value is not touched here unless it is a lookup or a choice.
void MasterWindow::newRecordDefaults() {
    for (ui::CodeField* c : codeFields_)
        c->clear();
    resetChoices();
    for (const MasterField& f : d_.fields) {
        if (f.kind == FieldKind::Choice && !f.choicesFrom.isEmpty()) {
            auto* c = qobject_cast<QComboBox*>(box(f.column));
            ui::setLocked(c, false);
            c->setEditText(QString());
        }
        if (!f.initial.isEmpty()) setFieldText(f.column, initialValue(f));
    }
}

// Dates are padded before the record is read, so the checks see the same text that will be saved.
// The search for repeats runs only for a new record that passed the plain checks, and a database
// error there counts as a failed check.
bool MasterWindow::checkRecord() {
    for (const MasterField& f : d_.fields)
        if (f.kind == FieldKind::Date) ui::PadControlDate(qobject_cast<QLineEdit*>(box(f.column)), 7);
    const MasterRecord r = record();
    std::optional<Refusal> refusal = checkMaster(d_, r);
    try {
        if (!refusal && Mode == u"新增") refusal = repeatsOnAdd(d_, r);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("儲存錯誤"), this);
        return false;
    }
    if (!refusal) return true;
    const QString title = refusal->title.isEmpty() ? QStringLiteral("錯誤") : refusal->title;
    if (refusal->warning)
        ui::warn(refusal->message, title, this);
    else
        ui::error(refusal->message, title, this);
    // Dates and a repeated field take the focus here; any other refusal names its field, where
    // the kit puts the clerk back (ui/refused_field.h).
    if (QWidget* w = box(refusal->field); w && (refusal->warning || !refusal->title.isEmpty())) {
        w->setFocus();
        ui::SelectAllText(w);
    }
    return false;
}

// Returns normally only when the row was saved; otherwise it throws. An empty oldCode means a new
// record, so no loaded row is passed for comparison. An untitled refusal leaves as db::Error with
// its message still to be shown, while a titled one is shown here first and leaves as SaveRefused.
void MasterWindow::writeRecord(const QString& oldCode) {
    MasterRecord saved;
    const MasterRecord r = record();
    if (std::optional<Refusal> refusal =
            saveMaster(d_, r, oldCode, {oldCode.isEmpty() ? nullptr : &loaded_, keyProposed(), &saved})) {
        if (refusal->title.isEmpty()) throw db::Error(refusal->message);
        // A refusal with a title of its own is shown here, with the focus on its field.
        if (refusal->warning)
            ui::warn(refusal->message, refusal->title, this);
        else
            ui::error(refusal->message, refusal->title, this);
        if (QWidget* w = box(refusal->field)) {
            w->setFocus();
            ui::SelectAllText(w);
        }
        throw ui::SaveRefused();
    }
    // The saved row becomes the one the next edit is compared with; keeping the old copy would set
    // the user's own change against them.
    loaded_ = saved;
    if (keyField()) keyField()->setText(saved.value(d_.keyColumn));
}

void MasterWindow::removeRecord(const QString& code) {
    removeMaster(d_, code);
}

// Condition and text are copied now, so typing in the panel later does not change a query already
// built. PhraseWindow replaces the fetch and keeps the widths.
ui::RecordWindow::QuerySpec MasterWindow::BuildQuery() {
    const int condition = queryPanel()->condition();
    const QString text = queryPanel()->conditionText();
    QVector<int> widths;
    for (const MasterListColumn& c : d_.listColumns)
        widths << c.width;
    return {[this, condition, text] { return queryMasters(d_, condition, text); }, widths};
}

// Each list has its own try, so one failed category is reported and the others still load. The
// phrases are fetched before the box is cleared, so a failure keeps its old entries.
void MasterWindow::fillChoices() {
    for (const MasterField& f : d_.fields) {
        if (f.choicesFrom.isEmpty()) continue;
        auto* c = qobject_cast<QComboBox*>(box(f.column));
        try {
            ui::BusyCursor busy;
            const QStringList items = PhraseContents(f.choicesFrom);
            c->clear();
            c->addItems(items);
        } catch (const db::Error& e) {
            ui::error(e.text(), QStringLiteral("取得所有片語資料錯誤"), this);
        }
    }
}

// The phrase lists are filled before editing starts, as resetChoices does not fill them.
void MasterWindow::firstActivation() {
    fillChoices();
    EditRecord();
}

// Uses the same range as printRoster, so the count matches what would be printed.
int MasterWindow::printRowCount() {
    const ui::PrintPanel::Range r = printPanel()->range();
    return TableRosterCount(d_, r.from, r.to);
}

// The letterhead is read again before each run, so the roster carries the current company name. If
// no roster is created for the name, nothing is shown or printed.
void MasterWindow::printRoster(bool preview) {
    auto& letterhead = app::state().CompanyLetterhead;
    admin::ReadCompanyLetterhead(letterhead, false);
    const ui::PrintPanel::Range r = printPanel()->range();
    std::unique_ptr<report::Report> roster =
        CreateCodeRoster(d_.rosterName, r.from, r.to, letterhead.CompanyName.trimmed());
    if (!roster) return;
    // The preview keeps its pages; the printer gets them one at a time as they are laid out.
    if (preview)
        ui::runModal(report::PreviewWindow(roster->run(), this, d_.rosterTitle));
    else
        report::printWithDialog(*roster, this, d_.rosterTitle);
}

// Returns the open window if there is one. The QPointer turns null when closing deletes the
// window, so no dangling pointer is handed out.
QWidget* createBankWindow() {
    static QPointer<MasterWindow> instance;
    if (!instance) instance = new MasterWindow(BankTable());
    return instance;
}

// Has its own static pointer, so the bank and product windows can be open side by side.
QWidget* createProductWindow() {
    static QPointer<MasterWindow> instance;
    if (!instance) instance = new MasterWindow(ProductTable());
    return instance;
}

} // namespace masters
