/*
 * Lets the user enter, change, delete, query and print material issues, with the lines in a sheet
 * below the header boxes. Cell edits end in onEndEdit, where codes and names go through the code
 * column and quantities must be numbers; GridRowCount then marks the last row in use, and
 * documentOnScreen reads that many rows back. SaveIssue checks the header and calls storeDocument,
 * while writeDocument turns the window's mode into the IssueSave the store expects. The query and
 * print pages only collect conditions, from which the store builds the SQL.
 */
#include "stock/material_issue_window.h"

#include "admin/company_store.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "core/text.h"
#include "db/db.h"
#include "lookups/lookup_dialog.h"
#include "report/output.h"
#include "report/preview.h"
#include "stock/material_lookup.h"
#include "stock/material_reports.h"
#include "stock/material_store.h"
#include "stock/material_window.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panels.h"
#include "ui/sheet_grid.h"

#include <QAction>
#include <QChildEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace stock::materials {

namespace {
constexpr int kIssueSheetRows = 500;
// The headings double as column keys: columnOf searches the sheet for these texts, so buildSheet
// has to set exactly them.
const QString kIssueCodeHeading = QStringLiteral("材料代號"), kIssueNameHeading = QStringLiteral("材料名稱"),
              kIssueQuantityHeading = QStringLiteral("數量");

QLineEdit* issueBox(const QString& name, int maxLength, QWidget* parent) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    ui::setBoxLength(b, maxLength);
    return b;
}

bool isIssueEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

MaterialIssueWindow::MaterialIssueWindow(QWidget* parent)
    : DocumentWindow(QStringLiteral("frm材料出庫作業"), QStringLiteral("材料出庫作業"), kIssueSheetRows, 5,
                     parent) {
    buildHeader();
    buildSheet();
    deleteRow_ =
        addLineKey(QStringLiteral("cmd刪除"), QStringLiteral("明細刪除"), [this] { DeleteCurrentRow(); });

    auto* bottom = new QHBoxLayout(totalsArea());
    bottom->setContentsMargins(0, 0, 0, 0);
    assist_ = new QPushButton(QStringLiteral("輔助(F9)"), totalsArea());
    assist_->setObjectName(QStringLiteral("cmd輔助"));
    // Without a focus policy a click leaves the focus where it was; the handler then gives it to
    // the sheet, whose current cell LookupCurrentRow works on.
    assist_->setFocusPolicy(Qt::NoFocus);
    assist_->setAutoDefault(false);
    connect(assist_, &QPushButton::clicked, this, [this] {
        linesSheet()->setFocus();
        LookupCurrentRow();
    });
    toolbar2_ = new QToolBar(totalsArea());
    toolbar2_->setObjectName(QStringLiteral("Toolbar2"));
    // The material master opens with no issue shown as well.
    QAction* master =
        declareKey(toolbar2_->addAction(QStringLiteral("材料"), this, [this] { OpenMaterialMaster(); }),
                   ui::KeyActs::NoRecord);
    master->setObjectName(QStringLiteral("材料資料"));
    master->setToolTip(QStringLiteral("材料資料"));
    bottom->addWidget(assist_);
    bottom->addStretch();
    bottom->addWidget(toolbar2_);

    buildQueryPage();
    buildPrintPage();
    setKeyField(number_, QStringLiteral("出庫單號"));
    setRecordOrder(IssueRecordOrder());
    setFirstField(date_);
    setAction(QStringLiteral("save"), [this] { SaveIssue(); });
    resize(ui::twips(10500), ui::twips(8400));
    ui::CenterForm(this);
}

void MaterialIssueWindow::buildHeader() {
    auto* row = new QHBoxLayout(headerArea());
    row->setContentsMargins(0, 0, 0, 0);
    number_ = issueBox(QStringLiteral("txt出庫單號"), 9, headerArea());
    ui::upperKeys(number_);
    date_ = issueBox(QStringLiteral("txt日期"), 7, headerArea());
    ui::filterKeys(date_, 1);
    connect(date_, &QLineEdit::editingFinished, this, [this] { ui::PadControlDate(date_, 7); });
    remark_ = issueBox(QStringLiteral("txt備註"), 40, headerArea());
    // Enter in the remark goes to the first cell of the lines.
    connect(remark_, &QLineEdit::returnPressed, this, [this] {
        linesSheet()->setFocus();
        linesSheet()->SetActiveCell(1, 1);
    });
    row->addWidget(new QLabel(QStringLiteral("出庫單號:"), headerArea()));
    row->addWidget(number_);
    row->addWidget(new QLabel(QStringLiteral("日　　期:"), headerArea()));
    row->addWidget(date_);
    row->addWidget(new QLabel(QStringLiteral("備　　註:"), headerArea()));
    row->addWidget(remark_, 1);
    setTabOrder(number_, date_);
    setTabOrder(date_, remark_);
    setTabOrder(remark_, linesSheet());
}

void MaterialIssueWindow::buildSheet() {
    ui::SheetGrid* s = linesSheet();
    QFont font(QStringLiteral("新細明體"));
    font.setPointSize(12);
    s->setFont(font);
    const QStringList headings{kIssueCodeHeading, kIssueNameHeading, kIssueQuantityHeading,
                               QStringLiteral("序"), QStringLiteral("單號")};
    const int widths[] = {20, 44, 13, 9, 9};
    for (int c = 1; c <= 5; ++c) {
        s->setColText(c, headings[c - 1]);
        s->setColWidthChars(c, widths[c - 1]);
    }
    s->setColNumberFormat(3, 2);
    // 序 and 單號 are filled by showDocument but not read back by documentOnScreen: the store numbers
    // the lines anew and writes them under the issue's own number.
    s->setColHidden(4, true);
    s->setColHidden(5, true);
    s->setColExtendOnType(1, true);
    s->setColExtendOnType(2, true);
    s->setColCharRule(1, ui::UpperKeyAscii); // codes are typed in capitals
    ui::SetSheetRowHeight(400, s);
    // The sheet is watched for keys typed on it, its viewport for cell editors, which appear as
    // its children and get the filter in turn.
    s->installEventFilter(this);
    s->viewport()->installEventFilter(this);
    // A material's code or name typed into a line is looked up, else the list opens on it; a
    // text no material has is refused in its cell.
    materials_ = new ui::CodeColumn(s, 1, 2, materialLookupSource({}), this);
    materials_->setMaxLength(15);
    connect(s, &ui::SheetGrid::endEdit, this, &MaterialIssueWindow::onEndEdit);
    connect(s, &ui::SheetGrid::keyPressed, this, &MaterialIssueWindow::onSheetKey);
    connect(s, &ui::SheetGrid::selectionChanged, this, &MaterialIssueWindow::onCellChanged);
}

// Sheet columns count from 1, so the 0 for an unknown heading equals no real column.
int MaterialIssueWindow::columnOf(const QString& heading) const {
    for (int c = 1; c <= linesSheet()->MaxCol(); ++c)
        if (linesSheet()->ColText(c) == heading) return c;
    return 0;
}

// True means the key is swallowed. Only printable text counts as typing, so arrows, Tab and F9
// pass. Typing in row 3 while row 2 is still empty brings the warning, which makes lines fill from
// the top down.
bool MaterialIssueWindow::dropTypedKey(int key, const QString& text) {
    const bool typed = !text.isEmpty() && text[0].isPrint();
    if (!typed || isIssueEnter(key)) return false;
    if (ui::IsPreviousRowFilled(linesSheet())) return false;
    ui::warn(QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), this);
    return true;
}

bool MaterialIssueWindow::eventFilter(QObject* o, QEvent* e) {
    ui::SheetGrid* s = linesSheet();
    if (o == s->viewport() && e->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(e)->child();
        // At ChildAdded the child may not be fully constructed, so only isWidgetType is asked
        // here. Whether it is a QLineEdit is tested below, when a key arrives from it.
        if (child->isWidgetType()) child->installEventFilter(this);
        return false;
    }
    if (e->type() != QEvent::KeyPress) return DocumentWindow::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == s) return dropTypedKey(k->key(), k->text()); // Enter moves on as Tab: the sheet's own
    if (qobject_cast<QLineEdit*>(o) && o->parent() == s->viewport()) {
        if (k->key() == Qt::Key_F9) {
            // The typed text has to be in the cell before the lookup reads it, and a refused
            // commit starts no lookup. F9 is swallowed in both cases.
            if (s->commitEdit()) LookupCurrentRow();
            return true;
        }
    }
    return DocumentWindow::eventFilter(o, e);
}

// F9 is served here for the sheet itself and in eventFilter for an open cell editor, which
// receives its own keys.
void MaterialIssueWindow::onSheetKey(int key, Qt::KeyboardModifiers, bool* handled) {
    ui::SheetGrid* s = linesSheet();
    if (key == Qt::Key_F9) {
        *handled = true;
        LookupCurrentRow();
    } else if (key == Qt::Key_Delete) {
        *handled = true;
        s->setText(QString());
        // The name is a copy of the material's, so it goes when its code is cleared; a name left
        // alone would be a line with content but no material. Clearing the name leaves the code
        // standing.
        if (s->Col() == columnOf(kIssueCodeHeading))
            s->setTextRC(s->Row(), columnOf(kIssueNameHeading), QString());
    }
}

void MaterialIssueWindow::onCellChanged(int, int col) {
    const bool onCode = col == columnOf(kIssueCodeHeading);
    assist_->setEnabled(onCode);
    if (!onCode) ui::setBackColor(assist_, ui::silver());
}

// The end of a cell edit: a code, or a name on a line without one, looked up by the code column
// (refused there when no material has it, or too long); another over-long name cut with the
// column's message, then what is left taken as the column takes an entry. A quantity past its
// cell is refused in it, never cut.
void MaterialIssueWindow::onEndEdit(int row, int col, QString* text, bool* cancel) {
    ui::SheetGrid* s = linesSheet();
    // Tabbing through a cell opens its editor; leaving it unchanged is no entry.
    if (*cancel || *text == s->TextRC(row, col)) return;
    const QString heading = s->ColText(col);
    const bool uncoded =
        heading == kIssueNameHeading && s->TextRC(row, columnOf(kIssueCodeHeading)).trimmed().isEmpty();
    if (heading == kIssueCodeHeading || uncoded) {
        // A line is stored under its material: a name on a line without a code is looked up.
        if (heading == kIssueCodeHeading) *text = text->toUpper();
        // An over-long search text is refused whole, since a cut one would look up a different
        // name. Where the line already has a code, the branch below may cut the name instead.
        if (uncoded && ui::RefuseLongEntry(*text, 40, QStringLiteral("最多只可輸入40個字!"), s, this)) return;
        if (!materials_->endEdit(row, col, text)) return;
    } else if (heading == kIssueNameHeading) {
        if (ui::FitEntryLength(s, row, col, text, 40, QStringLiteral("最多只可輸入40個字!"), this) ==
            ui::EntryLength::Refused)
            return;
    } else if (heading == kIssueQuantityHeading) {
        // The last argument sets this call apart from the one for names: too long is refused, as
        // cutting 123456789 to eight characters would leave 12345678, another amount.
        if (ui::FitEntryLength(s, row, col, text, 8, QStringLiteral("最多只可輸入8個字!"), this, true) ==
            ui::EntryLength::Refused)
            return;
        // The cell takes any key: what is not a number is refused here as the save would.
        const std::optional<QString> quantity =
            ui::ReadSheetNumber(*text, row, kIssueQuantityHeading, 2, this);
        if (!quantity) {
            s->keepEditing();
            return;
        }
        *text = *quantity;
    } else {
        *cancel = true;
        return;
    }
    // Reached only by accepted entries. The count only grows here: an entry in row 4 raises 3 to
    // 4, and a later edit in row 2 leaves it at 4. A filled row beyond the count would be missing
    // from documentOnScreen and so from the save.
    if (row > GridRowCount) GridRowCount = row;
    linesChanged();
}

// The assist button and F9 both end here. Outside the code column, or below an empty row, the call
// does nothing and shows no message.
void MaterialIssueWindow::LookupCurrentRow() {
    ui::SheetGrid* s = linesSheet();
    if (!ui::IsPreviousRowFilled(s) || s->Col() != columnOf(kIssueCodeHeading)) return;
    pickMaterial(s->Row(), s->Text());
}

// The material list on `searchText`: a pick fills the line's code and name; nothing picked
// changes nothing.
void MaterialIssueWindow::pickMaterial(int row, const QString& searchText) {
    ui::SheetGrid* s = linesSheet();
    const std::optional<ui::CodePick> pick = materials_->source().pick(searchText, this);
    if (!pick) return;
    materials_->take(row, *pick);
    // The same bookkeeping as at the end of onEndEdit; without it a line filled only from the list
    // could be left out of the save.
    if (row > GridRowCount) GridRowCount = row;
    linesChanged();
    s->SetActiveCell(row, columnOf(kIssueNameHeading));
}

void MaterialIssueWindow::DeleteCurrentRow() {
    ui::SheetGrid* s = linesSheet();
    if (ui::DeleteSheetLine(GridRowCount, s)) s->setFocus();
}

void MaterialIssueWindow::OpenMaterialMaster() {
    openMaterialMasterFrom(this);
}

// Clearing comes first because showDocument does not clear: going from an issue of five lines to
// one of two could leave rows 3 to 5 standing. An issue that is gone leaves an empty sheet.
std::optional<MaterialIssue> MaterialIssueWindow::readDocument(const QString& number) {
    ui::ClearSheet(linesSheet());
    GridRowCount = 0;
    return ReadIssue(number);
}

void MaterialIssueWindow::showDocument(const MaterialIssue& issue) {
    number_->setText(issue.number);
    date_->setText(issue.date);
    remark_->setText(issue.remark);
    ui::SheetRows rows;
    for (int i = 0; i < issue.lines.size(); ++i) {
        const IssueLine& l = issue.lines[i];
        rows << QVariantList{l.code, l.name, l.quantity, i + 1, issue.number};
    }
    ui::WriteRowsToSheet(linesSheet(), rows);
    // The cap at MaxRow keeps documentOnScreen from reading past the end of the sheet.
    GridRowCount = int(qMin<qsizetype>(issue.lines.size(), linesSheet()->MaxRow()));
    linesSheet()->SetActiveCell(1, 1);
}

// Takes the texts as they stand, blank rows within the count included; trimming and the final
// number check are left to the store.
MaterialIssue MaterialIssueWindow::documentOnScreen() {
    MaterialIssue issue{number_->text(), date_->text(), remark_->text(), {}};
    ui::SheetGrid* s = linesSheet();
    for (int r = 1; r <= GridRowCount; ++r)
        issue.lines.push_back({s->TextRC(r, 1), s->TextRC(r, 2), s->TextRC(r, 3)});
    return issue;
}

// An edit names the stored issue by ShownCode, not by the number box, which may hold a new number
// for it. A new issue whose proposed number was left alone has it drawn again: if 113050013 was
// proposed and another station stored it meanwhile, this one becomes 113050014. A number typed by
// the user is stored as typed or refused.
MaterialIssue MaterialIssueWindow::writeDocument(const MaterialIssue& issue, const MaterialIssue* asLoaded) {
    IssueSave how;
    const bool editing = Mode == QStringLiteral("修改");
    if (editing) how.oldNumber = ShownCode.trimmed();
    how.asLoaded = editing ? asLoaded : nullptr;
    how.drawNumber = !editing && keyProposed();
    // The qualification is needed: inside the class, plain SaveIssue means the member without
    // arguments.
    return stock::materials::SaveIssue(issue, how);
}

QString MaterialIssueWindow::NewCode() {
    return NewIssueNumber();
}

void MaterialIssueWindow::newRecordDefaults() {
    DocumentWindow::newRecordDefaults();
    // Without the reset, rows counted for the issue shown before would be read into the new one.
    GridRowCount = 0;
    date_->setText(core::TodayRoc());
    linesChanged();
}

bool MaterialIssueWindow::checkRecord() {
    // A save can come while the date box still has the focus, before editingFinished has padded
    // it, so the padding is repeated ahead of the checks.
    ui::PadControlDate(date_, 7);
    if (number_->text().trimmed().isEmpty() || date_->text().trimmed().isEmpty()) {
        ui::error(QStringLiteral("「出庫單號」、「日期」欄位不可為空白!"), QStringLiteral("錯誤"), this);
        number_->setFocus();
        return false;
    }
    if (core::CheckRocDate(date_->text()) != 0) {
        ui::warn(QStringLiteral("「日期」日期輸入錯誤!"), QStringLiteral("錯誤"), this);
        date_->setFocus();
        ui::SelectAllText(date_);
        return false;
    }
    return true;
}

void MaterialIssueWindow::SaveIssue() {
    const bool editing = Mode == QStringLiteral("修改");
    if (!editing && Mode != QStringLiteral("新增")) return;
    if (!checkRecord()) return;
    if (editing && !ui::ask(QStringLiteral("確定更新此筆資料?"), QStringLiteral("詢問"), this)) return;
    // Filled inside the lambda with the number as stored, which can differ from the box when a
    // proposal was drawn anew. After a failed store the function returns before using it.
    QString key;
    if (!storeWithMessages([&] { key = storeDocument(editing ? ShownCode.trimmed() : QString()); }, editing))
        return;
    if (!editing) {
        ui::inform(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料更新"), this);
        ShowRecord(key);
        return;
    }
    ui::inform(QStringLiteral("資料更新完畢!"), QStringLiteral("資料更新"), this);
    // With the number unlocked the window moves on to the first record. Otherwise the issue stays
    // on screen, and ShownCode must take the stored number, since the next save passes it as the
    // old one.
    if (CodeUnlocked) {
        ShowFirstRecord();
    } else {
        ShownCode = key;
        markRecordClean();
    }
}

void MaterialIssueWindow::removeRecord(const QString& number) {
    // A false from the store becomes an exception, so the caller cannot take an issue that was
    // already gone for one it deleted.
    if (!DeleteIssue(number)) throw db::Error(IssueGoneMessage());
}

void MaterialIssueWindow::firstActivation() {
    if (GetNewestCode() == 9)
        ui::LockAllInputs(this);
    else
        AddRecord();
}

void MaterialIssueWindow::buildQueryPage() {
    // The order has to match IssueCondition (Number, Code, Name), because BuildQuery casts the
    // chosen index straight to it.
    queryPanel()->setConditions({{QStringLiteral("出庫單號"), 10},
                                 {QStringLiteral("材料代號"), 15},
                                 {QStringLiteral("材料名稱"), 40}});
    ui::upperKeys(queryPanel()->conditionBox());
    auto* frame = queryPanel()->findChild<QFrame*>(QStringLiteral("span查詢條件"));
    auto* layout = frame ? qobject_cast<QVBoxLayout*>(frame->layout()) : nullptr;
    auto* row = new QHBoxLayout;
    const char16_t* captions[] = {u"起始日期:", u"結束日期:"};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QString::fromUtf16(captions[i]), frame);
        label->setObjectName(ui::arrayName(QStringLiteral("lbl查詢名稱"), i + 1));
        queryDate_[i] = issueBox(ui::arrayName(QStringLiteral("txt查詢內容"), i + 1), 7, frame);
        ui::filterKeys(queryDate_[i], 1);
        QLineEdit* box = queryDate_[i];
        connect(box, &QLineEdit::editingFinished, this, [box] { ui::PadControlDate(box, 0); });
        row->addWidget(label);
        row->addWidget(box);
    }
    if (layout) layout->insertLayout(3, row);
    // Choosing a condition puts the dates back to their defaults.
    for (auto* option : queryPanel()->findChildren<QRadioButton*>())
        if (option->objectName().startsWith(QStringLiteral("sopt查詢條件")))
            connect(option, &QRadioButton::clicked, this, [this] { setQueryDatesToDefault(); });
    listGrid()->setColumnAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    setAction(QStringLiteral("search"), [this] {
        // Tag holds the dates of the last search, or the defaults. Dates typed but never searched
        // with are therefore dropped when the page is opened again.
        if (ResetQueryConditions) {
            setQueryDatesToDefault();
        } else {
            for (QLineEdit* b : queryDate_)
                b->setText(b->property("Tag").toString());
        }
        EnterQueryMode();
    });
    setQueryDatesToDefault();
}

void MaterialIssueWindow::setQueryDatesToDefault() {
    // The first five characters are year and month, so a start of 1130321 becomes 1130301 and the
    // range opens on a whole month.
    queryDate_[0]->setText(core::TodayMinus60Roc().left(5) + QStringLiteral("01"));
    queryDate_[1]->setText(core::MonthEndRoc());
    for (QLineEdit* b : queryDate_)
        b->setProperty("Tag", b->text().trimmed());
}

ui::RecordWindow::QuerySpec MaterialIssueWindow::BuildQuery() {
    // An index outside the three conditions is pulled to the nearest one: -1, nothing chosen,
    // searches by number.
    const auto condition = IssueCondition(qBound(0, queryPanel()->condition(), 2));
    const QString text = queryPanel()->conditionText();
    const QString from = queryDate_[0]->text(), to = queryDate_[1]->text();
    for (QLineEdit* b : queryDate_)
        b->setProperty("Tag", b->text().trimmed());
    // The lambda holds copies of the condition and texts, so running it later does not depend on
    // what the boxes contain by then. The six widths follow the columns of IssueQuerySelect, with
    // 0 for H出庫單號.
    return {[condition, text, from, to] {
                const IssueSelection s = IssueQuerySelect(condition, text, from, to);
                QSqlQuery q = db::exec(s.sql, s.args);
                return db::ListRows::fromQuery(q);
            },
            {1400, 1100, 2000, 4200, 1200, 0}};
}

void MaterialIssueWindow::buildPrintPage() {
    printPanel()->setRangeHoldsCodes(false); // 出庫日期 from and to, filled as the page opens
    for (int i = 0; i < 2; ++i) {
        QLineEdit* date = printPanel()->rangeBox(i); // 出庫日期 from and to
        ui::setBoxLength(date, 7);
        ui::filterKeys(date, 1);
        connect(date, &QLineEdit::editingFinished, this, [date] { ui::PadControlDate(date, 0); });
    }
    auto* group = new QGroupBox(printPanel());
    auto* g = new QGridLayout(group);
    const int lengths[] = {15, 15, 50};
    for (int i = 0; i < 3; ++i) {
        // Names continue at 2 because the panel's two date boxes take places 0 and 1, the
        // numbering printBox uses.
        printBoxes_[i] = issueBox(ui::arrayName(QStringLiteral("txt列印範圍"), i + 2), lengths[i], group);
        if (i < 2) ui::upperKeys(printBoxes_[i]);
    }
    g->addWidget(new QLabel(QStringLiteral("材料代號:"), group), 0, 0);
    g->addWidget(printBoxes_[0], 0, 1);
    g->addWidget(new QLabel(QStringLiteral("～"), group), 0, 2);
    g->addWidget(printBoxes_[1], 0, 3);
    g->addWidget(new QLabel(QStringLiteral("材料名稱:"), group), 1, 0);
    g->addWidget(printBoxes_[2], 1, 1, 1, 3);
    auto* choice = new QGroupBox(QStringLiteral("選擇報表"), group);
    auto* cv = new QHBoxLayout(choice);
    const QStringList captions{QStringLiteral("明細表"), QStringLiteral("彙總表")};
    for (int i = 0; i < 2; ++i) {
        reportChoice_[i] = new QRadioButton(captions[i], choice);
        reportChoice_[i]->setObjectName(ui::arrayName(QStringLiteral("sopt選擇報表"), i));
        cv->addWidget(reportChoice_[i]);
    }
    reportChoice_[0]->setChecked(true);
    g->addWidget(choice, 2, 0, 1, 4);
    if (auto* v = qobject_cast<QBoxLayout*>(printPanel()->layout())) v->insertWidget(1, group);
    setAction(QStringLiteral("print"), [this] { showIssuePrintPanel(); });
}

// One index over both sets of boxes, valid from 0 to 4: 0 and 1 are the dates, 2 and 3 the codes,
// 4 the name. Index 3 gives printBoxes_[1], the to-code.
QLineEdit* MaterialIssueWindow::printBox(int i) const {
    return i < 2 ? printPanel()->rangeBox(i) : printBoxes_[i - 2];
}

void MaterialIssueWindow::showIssuePrintPanel() {
    ShowPrintPanel();
    printPanel()->rangeBox(0)->setText(core::TodayRoc().left(5) + QStringLiteral("01"));
    printPanel()->rangeBox(1)->setText(core::MonthEndRoc());
    printBoxes_[0]->clear();
    // The same bound issueReportWhere puts in for an empty to-code, so clearing the box does not
    // narrow the range.
    printBoxes_[1]->setText(QString(15, u'z'));
    printBoxes_[2]->clear();
    for (int i = 0; i < 5; ++i)
        ui::EnableField(printBox(i));
}

bool MaterialIssueWindow::summaryChosen() const {
    return reportChoice_[1]->isChecked();
}

// The values fill IssueReportFilter by position. All its members are QString, so a changed order
// there would compile and silently swap conditions.
IssueReportFilter MaterialIssueWindow::printFilter() const {
    return {printBox(0)->text(), printBox(1)->text(), printBox(2)->text(), printBox(3)->text(),
            printBox(4)->text()};
}

// Counts the rows of the select for the chosen report: three lines of one material under one name
// count as 3 for the detail and 1 for the summary. The wrapper adds no placeholder, so the
// arguments fit unchanged.
int MaterialIssueWindow::printRowCount() {
    const IssueSelection s =
        summaryChosen() ? IssueSummarySelect(printFilter()) : IssueDetailSelect(printFilter());
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) AS t").arg(s.sql), s.args).toInt();
}

void MaterialIssueWindow::printRoster(bool preview) {
    auto& letterhead = app::state().CompanyLetterhead;
    // Refreshes the letterhead kept in the application state, from which the company name is then
    // read.
    admin::ReadCompanyLetterhead(letterhead, false);
    const QString company = letterhead.CompanyName.trimmed();
    std::unique_ptr<report::Report> r = summaryChosen() ? IssueSummaryReport(printFilter(), company)
                                                        : IssueDetailReport(printFilter(), company);
    const QString title =
        summaryChosen() ? QStringLiteral("材料出庫彙總表") : QStringLiteral("材料出庫明細表");
    if (preview)
        ui::runModal(report::PreviewWindow(r->run(), this, title));
    else
        report::printWithDialog(*r, this, title);
}

QWidget* createMaterialIssueWindow() {
    // One window at a time: a second call returns the open one. Closing deletes it, which sets the
    // QPointer to null, so the next call builds a new window; a plain pointer would be left
    // dangling.
    static QPointer<MaterialIssueWindow> instance;
    if (!instance) {
        instance = new MaterialIssueWindow;
        instance->setAttribute(Qt::WA_DeleteOnClose);
    }
    return instance;
}

} // namespace stock::materials
