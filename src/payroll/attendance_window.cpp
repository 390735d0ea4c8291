/*
 * One window class serves overtime, leave and lateness records: an AttendanceKind picks the
 * fields, and boxes_ maps each column name to its box so that loading, checking and saving can
 * loop over it. Reading a record keeps the stored row in loaded_ and fills the boxes. On a save,
 * checkRecord has the store correct the typed values, shows them and keeps them in pending_;
 * writeRecord then stores pending_, with loaded_ as the basis of comparison for an edit. That
 * order matters, because writeRecord does not read the boxes again.
 */
#include "payroll/attendance_window.h"

#include "core/rocdate.h"
#include "payroll/attendance_print_panel.h"
#include "payroll/employee_lookup.h"
#include "report/deliver.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/panels.h"
#include "ui/worked_out.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>

namespace payroll {

namespace {

const QString kCodeColumn = QStringLiteral("員工代號");
const QString kNameColumn = QStringLiteral("員工姓名");
const QString kPayColumn = QStringLiteral("發薪月份");
// The order matters: the constructor pairs these by index with its captions and units, an even
// index starting a grid row and an odd one ending it.
const char* const kClocks[] = {"開始時", "開始分", "結束時", "結束分"};

// Kinds are told apart by address, not by content. A window built on a copy of a kind would match
// neither test and get the lateness fields.
bool isOvertime(const AttendanceKind& k) {
    return &k == &overtimeKind();
}

bool isLeaveWindow(const AttendanceKind& k) {
    return &k == &leaveKind();
}

// "加班單號" -> "加  班  單  號:"
QString spacedLabel(const QString& caption) {
    QStringList chars;
    for (QChar c : caption)
        chars << QString(c);
    return chars.join(QStringLiteral("  ")) + QStringLiteral(":");
}

} // namespace

// k_ is a reference, so the kind must outlive the window. Fields take their grid rows from row_ as
// they are added, so the order of the calls below is the order on screen.
AttendanceWindow::AttendanceWindow(const AttendanceKind& kind, QWidget* parent)
    : ui::RecordWindow(QStringLiteral("frm") + kind.caption, kind.caption, parent), k_(kind) {
    // Closing destroys the window, which empties the QPointer in the create functions at the end;
    // the next call there builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setKeyQuestionOnEnter(true);
    grid_ = new QGridLayout(recordPage());

    QLineEdit* key = addBox(k_.keyColumn, k_.keyColumn + QStringLiteral(":"), 10, 0);
    ui::upperKeys(key);
    setKeyField(key, k_.keyColumn);
    setRecordOrder(AttendanceRecordOrder(k_));

    employee_ = new ui::CodeField({QStringLiteral("txt員工代號"), QStringLiteral("scmd員工代號"),
                                   QStringLiteral("lbl員工姓名"), QStringLiteral("員工視窗")},
                                  employeeLookupSource(), recordPage());
    // Ten characters, an employee code's length, in every window.
    employee_->setMaxLength(10);
    employee_->setCaption(QStringLiteral("員工姓名"));
    ui::upperKeys(employee_->box());
    employee_->nameLabel()->setMinimumWidth(ui::twips(1800));
    // The code box joins the map, but the name is a label and does not; typed() adds it by hand.
    boxes_[kCodeColumn] = employee_->box();
    auto* line = new QHBoxLayout;
    line->addWidget(employee_->box());
    line->addWidget(employee_->button());
    line->addWidget(employee_->nameLabel(), 1);
    // The label reads row_ before the next statement advances it; swapped, the two would land on
    // different rows.
    grid_->addWidget(new QLabel(QStringLiteral("員工姓名:"), recordPage()), row_, 0);
    grid_->addLayout(line, row_++, 1, 1, 4);
    if (isOvertime(k_))
        connect(employee_, &ui::CodeField::picked, this, [this] {
            // Looked up when the pick happens, since the date box is only added further down.
            if (QLineEdit* d = box(k_.dateColumn)) d->setFocus();
        });

    QLineEdit* date = addBox(k_.dateColumn, k_.dateColumn + QStringLiteral(":"), 7, 1);
    connect(date, &QLineEdit::editingFinished, date, [date] { ui::PadControlDate(date, 7); });
    // Only Enter checks the date and sets the pay date from it. Leaving the box another way just
    // pads the date, so a pay date typed by hand stays.
    ui::onKeyPress(date, [this](int key) {
        if (key == 13) dateEntered();
        return key;
    });
    QLineEdit* pay = addBox(kPayColumn, QStringLiteral("發薪日期:"), 7, 1);
    connect(pay, &QLineEdit::editingFinished, pay, [pay] { ui::PadControlDate(pay, 7); });

    if (isOvertime(k_)) {
        const char* const captions[] = {"開始時間:", "", "結束時間:", ""};
        const char* const units[] = {"時", "分", "時", "分"};
        for (int i = 0; i < 4; ++i) {
            const QString column = QString::fromUtf8(kClocks[i]);
            QLineEdit* b = new QLineEdit(recordPage());
            b->setObjectName(QStringLiteral("txt") + column);
            ui::setBoxLength(b, 2);
            b->setAlignment(Qt::AlignCenter);
            b->setMaximumWidth(ui::twips(600));
            ui::filterKeys(b, 1);
            boxes_[column] = b;
            if (i % 2 == 0) grid_->addWidget(new QLabel(QString::fromUtf8(captions[i]), recordPage()), row_, 0);
            // Two clock boxes share a row: i = 0 puts its box in column 1 and its unit in column
            // 2, i = 1 uses columns 3 and 4, and the row then advances.
            grid_->addWidget(b, row_, 1 + (i % 2) * 2);
            grid_->addWidget(new QLabel(QString::fromUtf8(units[i]), recordPage()), row_, 2 + (i % 2) * 2);
            if (i % 2 == 1) ++row_;
            connect(b, &QLineEdit::editingFinished, b, [b] {
                const QString two = TwoDigitClock(b->text());
                // Written back only when the form differs, as 7 becoming 07, because setText also
                // moves the cursor and drops the undo history.
                if (two != b->text()) b->setText(two);
            });
            // This fires on setText as well as on typing, so loading a record also recomputes;
            // readRecord allows for that. No clock may be given a text before the boxes below
            // exist, since computeOvertime writes to them.
            connect(b, &QLineEdit::textChanged, this, [this] { computeOvertime(); });
        }
        addBox(QStringLiteral("加班時間"), QStringLiteral("加班時間:"), 10, 1, QStringLiteral("分"), true);
        // Worked out from the clock and saved, never shown on screen.
        QLineEdit* hours = addBox(QStringLiteral("加班工時"), QStringLiteral("加班工時:"), 10, 0);
        // Hidden rather than left out: the box stays in boxes_, so typed() still carries the hours
        // into the save. Its label is found by the object name addBox gives it.
        hours->hide();
        if (auto* l = recordPage()->findChild<QLabel*>(QStringLiteral("lbl加班工時"))) l->hide();
    } else if (isLeaveWindow(k_)) {
        kinds_ = new QComboBox(recordPage());
        kinds_->setObjectName(QStringLiteral("cbo請假類別"));
        kinds_->setEditable(true); // any kind may be typed
        kinds_->setInsertPolicy(QComboBox::NoInsert);
        fillKinds();
        // Registering the combo's own line edit lets the kind pass through the same loops as the
        // plain boxes. It exists only once the combo is editable, so setEditable has to come
        // first.
        boxes_[QStringLiteral("請假類別")] = kinds_->lineEdit();
        grid_->addWidget(new QLabel(QStringLiteral("請假類別:"), recordPage()), row_, 0);
        grid_->addWidget(kinds_, row_++, 1, 1, 2);
        // A braced list is evaluated from left to right, so the days get the row above the hours.
        for (QLineEdit* b : {addBox(QStringLiteral("請假工時1"), QStringLiteral("請假工時:"), 10, 4, QStringLiteral("天")),
                             addBox(QStringLiteral("請假工時2"), QString(), 10, 4, QStringLiteral("時"))})
            b->setAlignment(Qt::AlignCenter);
    } else {
        addBox(QStringLiteral("遲到時間"), QStringLiteral("遲到時間:"), 10, 1, QStringLiteral("分"));
    }
    if (isLeaveWindow(k_))
        addBox(QStringLiteral("請假原因"), QStringLiteral("說　　明:"), 50, 0);
    else
        addBox(QStringLiteral("備註"), QStringLiteral("備　　註:"), 50, 0);
    grid_->setColumnStretch(4, 1);
    // By now row_ is the first free row, so spare height gathers below the fields instead of
    // spreading them apart.
    grid_->setRowStretch(row_, 1);

    setFirstField(employee_->box());
    setAddField(employee_->box());
    setupQueryPanel();

    // The attendance panel in place of the frame's code-range page.
    auto* stack = qobject_cast<QStackedWidget*>(recordPage()->parentWidget());
    print_ = new AttendancePrintPanel(k_, stack);
    // The record page must sit directly in a QStackedWidget; with any other parent the cast gives
    // null and there is no stack to add to.
    stack->addWidget(print_);
    addMode(QStringLiteral("列印"), QStringLiteral("print"), print_);
    setAction(QStringLiteral("print"), [this] { ShowAttendancePrintPanel(); });
    connect(print_, &AttendancePrintPanel::printRequested, this, &AttendanceWindow::PrintAttendance);
    connect(print_, &AttendancePrintPanel::returnRequested, this, &AttendanceWindow::ReturnToPreviousMode);
    resize(ui::twips(9600), ui::twips(6600));
    ui::CenterForm(this);
}

// Adds label and box at row_ and moves on one row. With a unit, the box spans two columns and the
// unit follows in column 3; without one it spans two, or four for the long remark fields. A
// keyMode of 0 leaves the keys unfiltered.
QLineEdit* AttendanceWindow::addBox(const QString& column, const QString& label, int maxLength, int keyMode,
                                    const QString& unit, bool workedOut) {
    auto* b = new QLineEdit(recordPage());
    b->setObjectName(QStringLiteral("txt") + column);
    ui::setBoxLength(b, maxLength);
    // A figure the window works out (the overtime of a clock) shows as worked out, its sign too;
    // the keys hold what the clerk types.
    if (keyMode && workedOut)
        ui::filterUserKeys(b, keyMode);
    else if (keyMode)
        ui::filterKeys(b, keyMode);
    auto* l = new QLabel(label, recordPage());
    l->setObjectName(QStringLiteral("lbl") + column);
    grid_->addWidget(l, row_, 0);
    if (unit.isEmpty()) {
        grid_->addWidget(b, row_++, 1, 1, column == u"備註" || column == u"請假原因" ? 4 : 2);
    } else {
        grid_->addWidget(b, row_, 1, 1, 2);
        grid_->addWidget(new QLabel(unit, recordPage()), row_++, 3);
    }
    boxes_[column] = b;
    return b;
}

void AttendanceWindow::setupQueryPanel() {
    ui::QueryPanel* p = queryPanel();
    // The position of each condition is the option number of AttendanceQuery, because BuildQuery
    // passes the index on unchanged. Reordering them here would search the wrong column.
    p->setConditions({{k_.keyColumn, 10, spacedLabel(k_.keyColumn)},
                      {QStringLiteral("員工代號"), 10, spacedLabel(QStringLiteral("員工代號"))},
                      {QStringLiteral("員工姓名"), 20, spacedLabel(QStringLiteral("員工姓名"))},
                      {QStringLiteral("發薪日期"), 7, spacedLabel(QStringLiteral("發薪日期"))}});
    ui::QueryPanel::DateRange range;
    // Leave is looked up from the 1st of this month, the others from two months back.
    const bool leave = isLeaveWindow(k_);
    range.defaults = [leave] {
        const QString from = leave ? core::TodayRoc() : core::TodayMinus60Roc();
        // Keeps year and month and replaces the day: 1130215 becomes 1130201.
        return std::pair{from.left(5) + QStringLiteral("01"), core::MonthEndRoc()};
    };
    range.fromCaption = QStringLiteral("起始") + k_.dateColumn + QStringLiteral(":");
    range.toCaption = QStringLiteral("結束") + k_.dateColumn + QStringLiteral(":");
    p->addDateRange(range);
    connect(p, &ui::QueryPanel::conditionChosen, this, [p](int index) {
        // Condition 3, the pay date, is searched without a date range, so the range boxes are
        // hidden for it.
        p->setDateRangeShown(index != 3);
        // The pay date of next month's run: the same default as a new record's.
        if (index == 3) p->conditionBox()->setText(DefaultPayDate(core::TodayRoc()));
    });
    if (k_.rightAligned >= 0) listGrid()->setColumnAlignment(k_.rightAligned, Qt::AlignRight | Qt::AlignVCenter);
}

AttendanceRecord AttendanceWindow::typed() const {
    AttendanceRecord r;
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it)
        r.insert(it.key(), it.value()->text());
    r.insert(kNameColumn, employee_->nameLabel()->text());
    return r;
}

// Returns false, with boxes and loaded_ untouched, when the number has no record. Otherwise
// loaded_ becomes the state a later edit is compared with.
bool AttendanceWindow::readRecord(const QString& code) {
    const std::optional<AttendanceRecord> r = ReadAttendance(k_, code);
    if (!r) return false;
    loaded_ = *r;
    // Must come before the boxes are filled, as it empties the kind's text.
    if (kinds_) fillKinds();
    // The stored minutes and hours are shown as stored: the clock goes in first.
    for (const QString& c : k_.columns()) {
        // Code and name are set together through setPick at the end.
        if (c == kNameColumn || c == kCodeColumn) continue;
        if (QLineEdit* b = box(c)) b->setText(r->value(c));
    }
    // While the loop swaps one record's clock for another's, each changed box can trigger a
    // computation from a mix of old and new times. Writing both figures again afterwards restores
    // the stored values.
    if (isOvertime(k_)) {
        box(QStringLiteral("加班時間"))->setText(r->value(QStringLiteral("加班時間")));
        box(QStringLiteral("加班工時"))->setText(r->value(QStringLiteral("加班工時")));
    }
    employee_->setPick(ui::CodePick{r->value(kCodeColumn), r->value(kNameColumn), {}});
    return true;
}

void AttendanceWindow::newRecordDefaults() {
    employee_->clear();
    if (kinds_) fillKinds();
    ui::MarkFieldYellow(keyField());
    // Only the overtime window has this box; elsewhere box() returns null and the step is skipped.
    if (QLineEdit* hours = box(QStringLiteral("加班工時"))) ui::LockFieldYellow(hours);
    const QString today = core::TodayRoc();
    box(k_.dateColumn)->setText(today);
    // Setting the date by code does not go through the Enter handler, so the pay date is filled
    // here: 1130415 gives 1130505.
    box(kPayColumn)->setText(DefaultPayDate(today));
}

// The eight kinds, none chosen.
void AttendanceWindow::fillKinds() {
    kinds_->clear();
    kinds_->addItems(LeaveKinds());
    // Adding items to an empty combo selects the first one, so the choice and its text are cleared
    // afterwards.
    kinds_->setCurrentIndex(-1);
    kinds_->clearEditText();
}

void AttendanceWindow::firstActivation() {
    // The leave window keeps the newest number at hand for its print panel.
    if (isLeaveWindow(k_)) GetNewestCode();
    AddRecord();
}

void AttendanceWindow::dateEntered() {
    QLineEdit* date = box(k_.dateColumn);
    // Padded here as well, so that the check does not depend on editingFinished having run before
    // the key handler.
    ui::PadControlDate(date, 7);
    const QString t = date->text().trimmed();
    if (core::CheckRocDate(t) != 0) {
        ui::warn(QStringLiteral("「%1」日期輸入錯誤!").arg(k_.dateColumn), QStringLiteral("錯誤"), this);
        date->setFocus();
        date->selectAll();
        return;
    }
    // Replaces whatever pay date stands there, but only once the date has passed the check; a
    // refused date leaves it alone.
    if (!t.isEmpty()) box(kPayColumn)->setText(DefaultPayDate(t));
}

// For the overtime window only, since the boxes are used without a null test. Until all four
// clocks hold text, the figures stay as they are. For example 22:30 to 01:00 passes midnight and
// gives 150 minutes and 2.5 hours.
void AttendanceWindow::computeOvertime() {
    const auto span = ComputeOvertime(box(QStringLiteral("開始時"))->text(), box(QStringLiteral("開始分"))->text(),
                                      box(QStringLiteral("結束時"))->text(), box(QStringLiteral("結束分"))->text());
    if (!span) return;
    ui::ShowWorkedOut(box(QStringLiteral("加班時間")), span->minutes);
    box(QStringLiteral("加班工時"))->setText(span->hours); // hidden: it follows the minutes
}

// With a clock text empty nothing is recomputed, and minutes typed by hand stand.
void AttendanceWindow::settleFigures() {
    // The save stores the minutes of the clock whatever was typed over them: shown first.
    if (isOvertime(k_)) computeOvertime();
}

bool AttendanceWindow::checkRecord() {
    AttendanceRecord r = typed();
    // CheckAttendance corrects r in place, and the boxes are rewritten from it even when the save
    // is refused. The employee code box is the exception: it is touched only to empty it.
    const std::optional<AttendanceRefusal> refusal = CheckAttendance(k_, r, Mode == u"修改");
    // The boxes show the record as it will be written.
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it)
        if (it.key() != kCodeColumn || r.value(kCodeColumn).isEmpty()) it.value()->setText(r.value(it.key()));
    if (refusal) {
        if (refusal->warning)
            ui::warn(refusal->message, refusal->title, this);
        else
            ui::error(refusal->message, refusal->title, this);
        // A refusal without a column finds no box, so the focus stays where it was.
        if (QLineEdit* b = box(refusal->column)) {
            b->setFocus();
            b->selectAll();
        }
        return false;
    }
    // Set only when the check passes, so the save gets exactly the values that were checked.
    pending_ = r;
    return true;
}

void AttendanceWindow::writeRecord(const QString& oldCode) {
    // An empty oldCode means a new record and passes nullopt; otherwise loaded_ lets the store
    // detect that the row has changed since it was read. The question box opens while the save is
    // still under way.
    const QString number =
        SaveAttendance(k_, pending_, oldCode.isEmpty() ? std::nullopt : std::optional<AttendanceRecord>(loaded_),
                       [this](const QString& question) { return ui::ask(question, QStringLiteral("詢問"), this); });
    // Thrown before loaded_ changes, so a second try still compares with the record as read.
    if (number.isEmpty()) throw ui::SaveRefused(); // No to the missing year: nothing saved
    keyField()->setText(number);
    AttendanceRecord saved = pending_;
    // pending_ may hold an empty number when the store drew one, so the final number is put in
    // before this becomes the new basis for comparison.
    saved[k_.keyColumn] = number;
    loaded_ = saved;
}

void AttendanceWindow::ShowAttendancePrintPanel() {
    Mode = QStringLiteral("列印");
    ShowMode(Mode);
    print_->prepare(shownRecordKey());
}

void AttendanceWindow::PrintAttendance(bool preview) {
    ui::BusyCursor busy;
    try {
        // The row check needs only the selection, so the company name is left empty here and read
        // once there is something to print.
        const AttendanceLayoutParams p = print_->params(QString());
        if (!AttendanceSelectionHasRows(k_, p.selection)) {
            busy.done();
            ui::warn(QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), this);
            return;
        }
        const std::unique_ptr<report::Report> layout =
            MakeAttendanceLayout(k_, print_->reportChoice(), print_->params(AttendanceCompanyName()));
        const report::Document doc = layout->run();
        // The wait cursor is ended before any window opens, here and before each message.
        busy.done();
        report::deliver(doc, preview, this, AttendanceReportCaptions(k_).value(print_->reportChoice()));
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("印表錯誤"), this);
    } catch (const std::exception& e) {
        busy.done();
        ui::error(QString::fromUtf8(e.what()), QStringLiteral("印表錯誤"), this);
    }
}

void AttendanceWindow::removeRecord(const QString& code) {
    DeleteAttendance(k_, code);
}

ui::RecordWindow::QuerySpec AttendanceWindow::BuildQuery() {
    // The conditions are copied now, so the list runs with them even if the panel changes before
    // it is called. The window itself is captured by pointer and must still exist then.
    const AttendanceQuery q{queryPanel()->condition(), queryPanel()->conditionText(), queryPanel()->dateText(0),
                            queryPanel()->dateText(1)};
    return {[this, q] { return AttendanceList(k_, q); }, k_.listWidths};
}

// Keeps one window per kind: while it exists the same one is returned, and after closing a new one
// is built.
QWidget* createOvertimeWindow() {
    static QPointer<AttendanceWindow> instance;
    if (!instance) instance = new AttendanceWindow(overtimeKind());
    return instance;
}

QWidget* createLeaveWindow() {
    static QPointer<AttendanceWindow> instance;
    if (!instance) instance = new AttendanceWindow(leaveKind());
    return instance;
}

QWidget* createLatenessWindow() {
    static QPointer<AttendanceWindow> instance;
    if (!instance) instance = new AttendanceWindow(latenessKind());
    return instance;
}

} // namespace payroll
