/*
 * Runs the pay window: it lays out the record page, works out one employee's pay from typed
 * quantities and the employee's rates, and passes the record to the store. Edits travel as
 * signals: a quantity rewrites its amount, and an amount rewrites the totals. Picking an employee
 * sets EmployeeRates first and then fills the boxes from it. LoadingRecord silences most of these
 * reactions while a stored record is placed, so stored figures are not worked out afresh. A save
 * goes through checkRecord, recordOnScreen and SavePayRecord, with loaded_ as the row to compare
 * against.
 */
#include "payroll/pay_window.h"

#include "accounting/default_accounts_dialog.h"
#include "core/rocdate.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/worked_out.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panels.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <utility>

namespace payroll {

namespace {

// These texts are the combo's items, the value saved in 日月薪 and what the reactions compare with,
// so the three have to stay the same.
const QString kPayKindDay = QStringLiteral("日薪");
const QString kPayKindMonth = QStringLiteral("月薪");

// The boxes the totals add up, in their order.
const char* const kAdditionBoxes[] = {"txt本薪",      "txt全勤獎金", "txt職務加給", "txt加班費1元",
                                      "txt加班費2元", "txt加項1",    "txt加項2",    "txt其他加項"};
// wireReactions watches the boxes of both lists and totalsOnScreen sums them, so a name added here
// is covered in both places. It must be a key of boxes_, because the result of box() is used
// unchecked.
const char* const kDeductionBoxes[] = {"txt所得稅", "txt勞保費", "txt健保費", "txt事假2",
                                       "txt病假2",  "txt遲到扣款2", "txt曠職2", "txt減項1",
                                       "txt減項2",  "txt借支",   "txt其他減項"};

// The amounts worked out from a quantity at the employee's rate, and what a refusal calls them.
struct RatedBox {
    const char *quantity, *amount, *caption;
    // A member pointer, not a figure: the rate is read from EmployeeRates at the moment of the
    // calculation and so follows a change of employee.
    double PayRates::*rate;
};
// One row serves both the live calculation and the check in refuseUnfitFigures, which keeps the
// two on the same quantity and rate.
const RatedBox kRatedBoxes[] = {{"txt加班費1時", "txt加班費1元", "加班費1", &PayRates::overtime1},
                                {"txt加班費2時", "txt加班費2元", "加班費2", &PayRates::overtime2},
                                {"txt事假1", "txt事假2", "事假扣款", &PayRates::personalLeave},
                                {"txt病假1", "txt病假2", "病假扣款", &PayRates::sickLeave},
                                {"txt曠職1", "txt曠職2", "曠職扣款", &PayRates::absence},
                                {"txt遲到扣款1", "txt遲到扣款2", "遲到扣款", &PayRates::lateness}};

// Field of 發薪資料 -> the control that shows it ("txt…" box or "lbl…" caption).
struct PayControl {
    const char* field;
    const char* control;
};
// Holds 43 of the 48 fields; 日月薪 and the four item names 加項1, 加項2, 減項1 and 減項2 are added in
// recordOnScreen. The order matters to readRecord: 薪資月份 has to stand before 本薪 and the totals,
// since choosing the pay kind after it writes those boxes and the stored values must come last.
const PayControl kPayControls[] = {
    {"員工代號", "txt員工代號"},     {"薪資單號", "txt薪資單號"},   {"薪資月份", "txt薪資月份"},
    {"應到天數", "txt應到天數"},     {"實到天數", "txt實到天數"},   {"本薪", "txt本薪"},
    {"加項1元", "txt加項1"},         {"加項2元", "txt加項2"},       {"全勤獎金", "txt全勤獎金"},
    {"加班費1時", "txt加班費1時"},   {"加班費1單", "lbl加班1"},     {"加班費1元", "txt加班費1元"},
    {"加班費2時", "txt加班費2時"},   {"加班費2單", "lbl加班2"},     {"加班費2元", "txt加班費2元"},
    {"職務加給", "txt職務加給"},     {"其他加項", "txt其他加項"},   {"勞保費", "txt勞保費"},
    {"健保費", "txt健保費"},         {"所得稅", "txt所得稅"},       {"事假1", "txt事假1"},
    {"事假2", "txt事假2"},           {"病假1", "txt病假1"},         {"病假2", "txt病假2"},
    {"特休", "txt特休"},             {"減項1元", "txt減項1"},       {"減項2元", "txt減項2"},
    {"遲到扣款1", "txt遲到扣款1"},   {"遲到扣款2", "txt遲到扣款2"}, {"遲到扣款3", "lbl遲到扣款3"},
    {"曠職1", "txt曠職1"},           {"曠職2", "txt曠職2"},         {"借支", "txt借支"},
    {"其他減項", "txt其他減項"},     {"加項合計", "txt加項合計"},   {"減項合計", "txt減項合計"},
    {"實發金額", "txt實發金額"},     {"備註", "txt備註"},           {"傳票日期", "txt傳票日期"},
    {"借方會計科目", "txt會計科目(0)"}, {"借方科目名稱", "lbl科目名稱(0)"},
    {"貸方會計科目", "txt會計科目(1)"}, {"貸方科目名稱", "lbl科目名稱(1)"}};

// The tables keep their Chinese names as UTF-8 char pointers, while boxes_ and PayRecord are keyed
// by QString.
QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// Sets LoadingRecord while a stored record is placed, on every way out.
class LoadingGuard {
public:
    explicit LoadingGuard(bool& flag) : flag_(flag) { flag_ = true; }
    // Also runs when the database read throws, so the reactions cannot stay silenced. It writes
    // false, not the former value, so guards must not be nested.
    ~LoadingGuard() { flag_ = false; }

private:
    bool& flag_;
};

} // namespace

// The build calls come before the lookups with box(), which gives null for a name not yet in
// boxes_. The reactions are wired after them for the same reason.
PayRunWindow::PayRunWindow(QWidget* parent)
    : ui::RecordWindow(QStringLiteral("frm薪資發放系統"), QStringLiteral("薪資發放系統"), parent) {
    // Closing destroys the window; the QPointer in createPayRunWindow then turns null and the next
    // call builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);

    // The fourteen keys: preview and margins sit between print and reload.
    // The preview prints the pay record shown; the margins are the window's settings.
    addButton(QStringLiteral("preview"), QStringLiteral("預覽"), QStringLiteral("預覽"), ui::KeyActs::Record,
              {}, QStringLiteral("reload"));
    addButton(QStringLiteral("設定"), QStringLiteral("設定"), QStringLiteral("邊界設定"),
              ui::KeyActs::NoRecord, {}, QStringLiteral("reload"));
    setAction(QStringLiteral("add"), [this] { AddRecord(); });
    setAction(QStringLiteral("print"), [this] { enterPrintPage(); });
    setAction(QStringLiteral("save"), [this] { SaveRecord(); });

    auto* page = new QGridLayout(recordPage());
    auto* header = new QGroupBox(recordPage());
    header->setObjectName(QStringLiteral("fra表頭"));
    auto* additions = new QGroupBox(QStringLiteral("加項"), recordPage());
    additions->setObjectName(QStringLiteral("fra加項"));
    auto* deductions = new QGroupBox(QStringLiteral("減項"), recordPage());
    deductions->setObjectName(QStringLiteral("fra減項"));
    auto* totals = new QGroupBox(QStringLiteral("合計"), recordPage());
    totals->setObjectName(QStringLiteral("fra合計"));
    page->addWidget(header, 0, 0, 1, 3);
    page->addWidget(additions, 1, 0);
    page->addWidget(deductions, 1, 1);
    page->addWidget(totals, 1, 2);
    page->setRowStretch(2, 1);
    buildHeader(new QGridLayout(header));
    buildAdditions(new QGridLayout(additions));
    buildDeductions(new QGridLayout(deductions));
    buildTotals(new QGridLayout(totals));

    setKeyField(box(QStringLiteral("txt薪資單號")), QStringLiteral("薪資單號"));
    setRecordOrder(PayRecordOrder());
    setFirstField(box(QStringLiteral("txt薪資月份")));
    setAddField(box(QStringLiteral("txt薪資月份")));

    setupQueryPage();

    for (QAction* a : toolbar2_->actions())
        if (a->objectName() == u"會計科目") connect(a, &QAction::triggered, this, [this] { EditAccounts(); });

    buildPrintPage();
    wirePayslips();
    wireReactions();
    // Comes after wireReactions, so that filling the empty list selects its first item and
    // payKindChosen already sets the caption, base pay and totals.
    resetPayKinds();
    resize(ui::twips(15600), ui::twips(9600));
    ui::CenterForm(this);
}

// Null for an unknown name. Callers use the result at once, so names have to match the keys
// exactly, the "(0)" and "(1)" of the account boxes included.
QLineEdit* PayRunWindow::box(const QString& name) const {
    return boxes_.value(name);
}

QLabel* PayRunWindow::label(const QString& name) const {
    return labels_.value(name);
}

void PayRunWindow::wireReactions() {
    QLineEdit* payDate = box(QStringLiteral("txt薪資月份"));
    // Digits and a point in the amount and quantity boxes, digits in the voucher date, for
    // what the user types or pastes; what the window writes (a negative net pay) stays.
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it) {
        const QString& name = it.key();
        // Codes and the remark may hold letters, so they stay unfiltered; the prefix covers both
        // account boxes.
        if (name == u"txt員工代號" || name == u"txt薪資單號" || name == u"txt備註" ||
            name.startsWith(QStringLiteral("txt會計科目")))
            continue;
        ui::filterUserKeys(it.value(), name == u"txt傳票日期" ? 1 : 4);
    }
    // A pay date typed and left by a click or Tab counts as one entered by Enter.
    connect(payDate, &QLineEdit::editingFinished, this, [this, payDate] {
        // setText leaves isModified false, so a date written by newRecordDefaults or readRecord
        // does not count as typed and does not overwrite the days set beside it.
        if (payDate->isModified() && !LoadingRecord) PayDateEntered();
    });
    // Slots run in the order they were connected, so for the pay date this padding comes after the
    // handler above; PayDateEntered therefore pads the text itself.
    for (QLineEdit* date : {payDate, box(QStringLiteral("txt傳票日期"))})
        connect(date, &QLineEdit::editingFinished, date, [date] { ui::PadControlDate(date, 7); });
    ui::onKeyPress(payDate, [this](int key) {
        if (key == 13) PayDateEntered();
        return key;
    });
    connect(payDate, &QLineEdit::textChanged, this, [this] {
        if (!LoadingRecord) showPayNumber();
    });
    // Any typing in the code empties the name, a record being placed included.
    connect(employee_->box(), &QLineEdit::textChanged, employee_->nameLabel(), &QLabel::clear);
    connect(employee_, &ui::CodeField::picked, this, [this](const ui::CodePick& pick) {
        // A pick with no EmployeeRow behind it gives null here and fills nothing.
        if (const auto* row = pick.as<EmployeeRow>()) FillFromEmployee(*row);
    });
    connect(payKind_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) payKindChosen();
    });
    connect(box(QStringLiteral("txt實到天數")), &QLineEdit::textChanged, this, [this] { daysPresentChanged(); });
    for (const RatedBox& q : kRatedBoxes) {
        const QString quantity = u8(q.quantity), amount = u8(q.amount);
        double PayRates::*rate = q.rate;
        // The names and the rate pointer are captured by value because the handler outlives the
        // loop's local variables.
        connect(box(quantity), &QLineEdit::textChanged, this,
                [this, quantity, amount, rate] { quantityChanged(quantity, amount, rate); });
    }
    QStringList amounts;
    for (const char* n : kAdditionBoxes)
        amounts << u8(n);
    for (const char* n : kDeductionBoxes)
        amounts << u8(n);
    // The rated amounts are among these boxes, so an amount the clerk types over reaches the
    // totals just as a calculated one does.
    for (const QString& n : amounts)
        connect(box(n), &QLineEdit::textChanged, this, [this] {
            if (!LoadingRecord) RecomputePayTotals();
        });
}

// clear() reports index -1, which the handler ignores. Adding to the emptied list then selects 日薪,
// which runs payKindChosen once the reactions are wired.
void PayRunWindow::resetPayKinds() {
    payKind_->clear();
    payKind_->addItems({kPayKindDay, kPayKindMonth});
}

void PayRunWindow::payKindChosen() {
    // Runs while a record is placed too: the stored base pay written later replaces it.
    const QString kind = payKind_->currentText();
    ui::ShowWorkedOut(box(QStringLiteral("txt本薪")), basePayText());
    label(QStringLiteral("lbl本薪"))->setText(kind == kPayKindDay ? QStringLiteral("日薪本薪") : QStringLiteral("月薪本薪"));
    // Called outright because the box's own reaction is silenced during loading, and textChanged
    // does not fire when the new base pay has the same text.
    RecomputePayTotals();
}

// Days present rework the base pay for 日薪 alone. The attendance bonus is put back to the
// employee's rate for both kinds, replacing a figure typed there before.
void PayRunWindow::daysPresentChanged() {
    if (LoadingRecord) return;
    if (payKind_->currentText() == kPayKindDay) ui::ShowWorkedOut(box(QStringLiteral("txt本薪")), basePayText());
    box(QStringLiteral("txt全勤獎金"))->setText(NumberText(EmployeeRates.fullAttendance));
}

// Replaces the amount even if the clerk had typed one; to keep a hand-entered amount, it has to be
// typed after the quantity. EmployeeRates must already belong to the employee shown.
void PayRunWindow::quantityChanged(const QString& quantity, const QString& amount, double PayRates::*rate) {
    if (LoadingRecord) return;
    ui::ShowWorkedOut(box(amount),
                   NumberText(RatedAmount(NumberOf(box(quantity)->text()), EmployeeRates.*rate)));
    RecomputePayTotals();
}

// For example, pay date 1130605 and code A01 give 1130605A01 when that fits the number box, and
// 1130605 alone when it does not.
void PayRunWindow::showPayNumber() {
    // The pay date followed by the employee box's code. A text past the code's box is no code
    // (the save refuses it there) and makes no number: the pay date stands alone until one fits.
    QLineEdit* number = box(QStringLiteral("txt薪資單號"));
    const QString payDate = box(QStringLiteral("txt薪資月份"))->text();
    const QString made = payDate + employee_->box()->text();
    number->setText(ui::FitsBox(number, made) ? made : payDate);
}

// Used both for showing the base pay and for checking it at the save, so the two work from the
// same days, kind and rates.
QString PayRunWindow::basePayText() const {
    return NumberText(BasePay(payKind_->currentText(), NumberOf(box(QStringLiteral("txt實到天數"))->text()),
                              EmployeeRates));
}

// Reads the boxes' texts, not kept numbers, so figures typed by the clerk count. A hidden 加項 or 減項
// box is read like the others.
PayTotalsResult PayRunWindow::totalsOnScreen() const {
    QVector<double> additions, deductions;
    for (const char* n : kAdditionBoxes)
        additions << NumberOf(box(u8(n))->text());
    for (const char* n : kDeductionBoxes)
        deductions << NumberOf(box(u8(n))->text());
    return PayTotals(additions, deductions);
}

// The three total boxes are not in the lists of watched amounts, so writing them starts no further
// round of calculation.
void PayRunWindow::RecomputePayTotals() {
    // A total past its box is not shown cut: the box stays empty and the save refuses it.
    const PayTotalsResult t = totalsOnScreen();
    ui::ShowWorkedOut(box(QStringLiteral("txt加項合計")), NumberText(t.additions));
    ui::ShowWorkedOut(box(QStringLiteral("txt減項合計")), NumberText(t.deductions));
    ui::ShowWorkedOut(box(QStringLiteral("txt實發金額")), NumberText(t.net));
}

// True means the save must stop. Base pay and the rated amounts are tried before the totals they
// enter, and the first refusal ends the search.
bool PayRunWindow::refuseUnfitFigures() {
    // What the pay calculation left empty, worked out again: the first past its box refuses
    // the save. A box the clerk filled holds the clerk's figure.
    const auto refused = [this](const QString& name, const QString& caption, const QString& text) {
        QLineEdit* b = box(name);
        // The emptiness test comes first, so a box that holds text is never measured against the
        // calculated figure.
        return b->text().trimmed().isEmpty() && ui::RefuseUnfitFigure(b, caption, text, this);
    };
    if (refused(QStringLiteral("txt本薪"), QStringLiteral("本薪"), basePayText())) return true;
    for (const RatedBox& q : kRatedBoxes)
        if (refused(u8(q.amount), u8(q.caption),
                    NumberText(RatedAmount(NumberOf(box(u8(q.quantity))->text()), EmployeeRates.*q.rate))))
            return true;
    const PayTotalsResult t = totalsOnScreen();
    return refused(QStringLiteral("txt加項合計"), QStringLiteral("加項合計"), NumberText(t.additions)) ||
           refused(QStringLiteral("txt減項合計"), QStringLiteral("減項合計"), NumberText(t.deductions)) ||
           refused(QStringLiteral("txt實發金額"), QStringLiteral("實發金額"), NumberText(t.net));
}

// A refused date returns before the days and the voucher date are touched, so those boxes keep
// their earlier values.
void PayRunWindow::PayDateEntered() {
    QLineEdit* payDate = box(QStringLiteral("txt薪資月份"));
    payDate->setModified(false); // taken: leaving the box does not take it again
    ui::PadControlDate(payDate, 7);
    const std::optional<CoveredMonthInfo> month = CoveredMonth(payDate->text());
    if (!month) {
        ui::warn(QStringLiteral("「發薪日期」輸入錯誤!"), QStringLiteral("錯誤"), this);
        // Back into the box after Enter's moving on.
        ui::afterEvent(payDate, [payDate] {
            payDate->setFocus();
            payDate->selectAll();
        });
        payDate->setFocus();
        payDate->selectAll();
        return;
    }
    const QString days = QString::number(month->days);
    box(QStringLiteral("txt應到天數"))->setText(days);
    // A changed text here fires daysPresentChanged, which reworks a daily base pay for the new
    // number of days.
    box(QStringLiteral("txt實到天數"))->setText(days);
    box(QStringLiteral("txt傳票日期"))->setText(month->voucherDate);
}

// The order of steps matters: the name after the code, the rates before the amounts, the overtime
// unit before the attendance sums, and the totals at the end.
void PayRunWindow::FillFromEmployee(const EmployeeRow& e) {
    auto cell = [&e](int i) { return e.cells.value(i).trimmed(); };
    // The code before the name: writing the code empties the name label.
    employee_->box()->setText(cell(0));
    employee_->nameLabel()->setText(cell(1));
    showPayNumber();
    // If this changes the kind, payKindChosen still calculates with the former employee's rates;
    // if the kind is the same, nothing fires. The base pay is therefore written again below, once
    // EmployeeRates is set.
    payKind_->setCurrentText(PayKindOfEmployee(cell(2)));
    EmployeeRates = RatesOf(e);
    // SumOvertimeAndLateness reads the overtime unit back from this label, so it must hold the new
    // employee's unit by then.
    label(QStringLiteral("lbl加班1"))->setText(cell(7));
    label(QStringLiteral("lbl加班2"))->setText(cell(9));
    // An item without a title is passed over: its box keeps its text and its visibility.
    auto custom = [&](const QString& title, const QString& name, int column) {
        if (title.trimmed().isEmpty()) return;
        box(name)->setText(NumberText(NumberOf(cell(column))));
        box(name)->show();
    };
    custom(titles_.addition1, QStringLiteral("txt加項1"), 11);
    custom(titles_.addition2, QStringLiteral("txt加項2"), 12);
    label(QStringLiteral("lbl遲到扣款3"))->setText(cell(19));
    custom(titles_.deduction1, QStringLiteral("txt減項1"), 21);
    custom(titles_.deduction2, QStringLiteral("txt減項2"), 22);
    box(QStringLiteral("txt全勤獎金"))->setText(NumberText(EmployeeRates.fullAttendance));
    box(QStringLiteral("txt職務加給"))->setText(NumberText(EmployeeRates.duty));
    box(QStringLiteral("txt勞保費"))->setText(NumberText(EmployeeRates.labourInsurance));
    box(QStringLiteral("txt健保費"))->setText(NumberText(EmployeeRates.healthInsurance));
    box(QStringLiteral("txt所得稅"))->setText(NumberText(EmployeeRates.incomeTax));
    box(QStringLiteral("txt本薪"))->setText(NumberText(
        BasePay(payKind_->currentText(), NumberOf(box(QStringLiteral("txt實到天數"))->text()), EmployeeRates)));
    // Trimmed because the store compares the whole texts of code and pay date.
    const QString code = employee_->box()->text().trimmed();
    const QString payDate = box(QStringLiteral("txt薪資月份"))->text().trimmed();
    SumOvertimeAndLateness(code, payDate);
    SumLeave(code, payDate);
    RecomputePayTotals();
    payKind_->setFocus();
}

// The boxes are set to 0 before the query, so a failed read leaves zeros and not the sums of the
// employee shown before. The new quantities reach their amounts through quantityChanged.
void PayRunWindow::SumOvertimeAndLateness(const QString& employeeCode, const QString& payDate) {
    ui::BusyCursor busy;
    box(QStringLiteral("txt加班費1時"))->setText(QStringLiteral("0"));
    box(QStringLiteral("txt遲到扣款1"))->setText(QStringLiteral("0"));
    try {
        // The namespace is spelled out because this member function hides the store's function of
        // the same name; SumLeave and LoadPreviousAccounts do likewise.
        const OvertimeLatenessMinutes m = payroll::SumOvertimeAndLateness(employeeCode, payDate);
        box(QStringLiteral("txt加班費1時"))
            ->setText(NumberText(OvertimeQuantity(m.overtime, label(QStringLiteral("lbl加班1"))->text())));
        box(QStringLiteral("txt遲到扣款1"))->setText(NumberText(OvertimeQuantity(m.lateness, QStringLiteral("分"))));
    } catch (const db::Error& e) {
        // Ends the busy cursor before the message box opens; otherwise it would last until the
        // message is closed.
        busy.done();
        ui::error(e.text(), QStringLiteral("依員工代號取得加班遲到時間錯誤"), this);
    }
}

void PayRunWindow::SumLeave(const QString& employeeCode, const QString& payDate) {
    ui::BusyCursor busy;
    const char* const boxes[] = {"txt事假1", "txt病假1", "txt曠職1", "txt特休"};
    for (const char* b : boxes)
        box(u8(b))->setText(QStringLiteral("0"));
    try {
        const LeaveSums s = payroll::SumLeave(employeeCode, payDate);
        // Runs parallel to the box names above, so both lists must keep one order; index 3 is
        // annual leave, which passes a different last argument to LeaveQuantity.
        const LeaveTime* kinds[] = {&s.personal, &s.sick, &s.absence, &s.annual};
        for (int i = 0; i < 4; ++i)
            box(u8(boxes[i]))->setText(NumberText(LeaveQuantity(kinds[i]->days, kinds[i]->hours, i == 3 ? 3 : 2)));
        // Days present are worked out from the texts just written, so they agree with the leave
        // figures on screen. Writing the result fires daysPresentChanged, which updates a daily
        // base pay.
        auto n = [this](const char* b) { return core::Exact::leading(box(u8(b))->text()); };
        box(QStringLiteral("txt實到天數"))
            ->setText(NumberText(DaysPresent(n("txt應到天數"), n("txt事假1"), n("txt病假1"), n("txt特休"))));
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("依員工代號取得請假天數錯誤"), this);
    }
}

// Indexes 1 and 2 are additions, 3 and 4 deductions: index 3 gives 減項1. An empty title hides the
// caption and the box but leaves the box's text.
void PayRunWindow::showCustomItem(int index, const QString& title) {
    const QString name = index <= 2 ? QStringLiteral("加項%1").arg(index) : QStringLiteral("減項%1").arg(index - 2);
    label(QStringLiteral("lbl") + name)->setText(title + QStringLiteral(":"));
    const bool shown = !title.isEmpty();
    label(QStringLiteral("lbl") + name)->setVisible(shown);
    box(QStringLiteral("txt") + name)->setVisible(shown);
}

// Titles are emptied and the four items hidden before the read, so a failure leaves no item under
// an outdated name.
void PayRunWindow::LoadPayItemTitles() {
    titles_ = {};
    for (int i = 1; i <= 4; ++i)
        showCustomItem(i, {});
    try {
        ui::BusyCursor busy;
        titles_ = PayItemTitles();
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得加減項名稱錯誤"), this);
        return;
    }
    showCustomItem(1, titles_.addition1);
    showCustomItem(2, titles_.addition2);
    showCustomItem(3, titles_.deduction1);
    showCustomItem(4, titles_.deduction2);
}

int PayRunWindow::FillEmployeeList(QComboBox* list) {
    QVector<EmployeeName> names;
    try {
        ui::BusyCursor busy;
        // Read before the list is cleared, so a failed query leaves the old items in place.
        names = EmployeeNames();
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得所有員工代號資料錯誤"), this);
        return 9;
    }
    list->clear();
    list->addItem(QString());
    // first() and last() below need a non-empty list. With no employees the print range keeps its
    // texts.
    if (names.isEmpty()) return 1;
    printPanel()->rangeBox(0)->setText(names.first().code);
    // The first ten characters of an item, trimmed, are the code.
    for (const EmployeeName& n : names)
        list->addItem(n.code.leftJustified(12, QLatin1Char(' ')) + n.name);
    printPanel()->rangeBox(1)->setText(names.last().code);
    return 0;
}

// LastPayDate is left alone on purpose of the next new record, which starts from it.
void PayRunWindow::clearRecordState() {
    ShownCode.clear();
    loaded_.reset();
    EmployeeRates = {};
    for (const char* l : {"lbl加班1", "lbl加班2", "lbl遲到扣款3", "lbl員工姓名"})
        label(u8(l))->clear();
}

// Returns false when the number is no longer stored. A db::Error from the read passes to the
// caller, with the former record's state already cleared and LoadingRecord reset.
bool PayRunWindow::readRecord(const QString& code) {
    LoadingGuard loading(LoadingRecord);
    clearRecordState();
    resetPayKinds();
    const std::optional<PayRecord> r = ReadPayRecord(code);
    if (!r) {
        ShownCode = code.trimmed(); // gone: the moves go on from where it stood
        return false;
    }
    for (const PayControl& c : kPayControls) {
        const QString value = r->value(u8(c.field));
        const QString control = u8(c.control);
        if (control.startsWith(u"lbl"))
            label(control)->setText(value);
        else
            box(control)->setText(value);
        // The pay kind is chosen right after the pay date, before the amounts.
        if (control == u"txt薪資月份") payKind_->setCurrentText(PayKindOfRecord(r->value(QStringLiteral("日月薪"))));
    }
    // Comes after the loop because placing the code empties the name label. When the employee is
    // gone the name stays empty, and checkRecord then refuses a save.
    if (const std::optional<EmployeeRow> e = EmployeeByCode(box(QStringLiteral("txt員工代號"))->text())) {
        // The employee as the record names it, not looked up again at the save.
        employee_->setPick({e->code().trimmed(), e->name().trimmed(), {}});
        // The stored amounts stay as they are; these rates come into play when a quantity, the
        // days or the pay kind is changed.
        EmployeeRates = RatesOf(*e);
    }
    ShownCode = box(QStringLiteral("txt薪資單號"))->text().trimmed();
    LastPayDate = box(QStringLiteral("txt薪資月份"))->text().trimmed();
    loaded_ = *r;
    return true;
}

void PayRunWindow::newRecordDefaults() {
    ui::LockFieldYellow(keyField());
    clearRecordState();
    // Cleared before the date is set, so the pay number made from that date does not carry the
    // former employee's code.
    employee_->clear();
    // Set in this order so each box's reaction runs: the pay number follows the date.
    const NewPayDefaults d = NewPayRecordDefaults(LastPayDate);
    box(QStringLiteral("txt薪資月份"))->setText(d.payDate);
    box(QStringLiteral("txt傳票日期"))->setText(d.voucherDate);
    box(QStringLiteral("txt應到天數"))->setText(QString::number(d.days));
    box(QStringLiteral("txt實到天數"))->setText(QString::number(d.days));
    LoadPreviousAccounts();
    resetPayKinds();
    payKind_->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) fires nothing when the list already stands at its
    // first item.
    payKindChosen();
}

// On a failed read the two account boxes keep what they held.
void PayRunWindow::LoadPreviousAccounts() {
    PayAccounts a;
    try {
        ui::BusyCursor busy;
        a = payroll::LoadPreviousAccounts();
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得前次會計科目錯誤"), this);
        return;
    }
    accounts_[0]->setPick({a.debitCode, a.debitName, {}});
    accounts_[1]->setPick({a.creditCode, a.creditName, {}});
}

void PayRunWindow::EditAccounts() {
    const accounting::AccountPair now{accounts_[0]->code(), accounts_[0]->name(), accounts_[1]->code(),
                                      accounts_[1]->name()};
    const std::optional<accounting::AccountPair> chosen = accounting::EditDefaultAccounts(now, this);
    if (!chosen) return;
    accounts_[0]->setPick({chosen->debitCode, chosen->debitName, {}});
    accounts_[1]->setPick({chosen->creditCode, chosen->creditName, {}});
}

void PayRunWindow::focusBox(const QString& name) {
    QLineEdit* b = box(name);
    b->setFocus();
    b->selectAll();
}

// Goes from blanks to dates to figures and stops at the first failure. Both dates are padded
// beforehand, so the tests see the text that will be saved.
bool PayRunWindow::checkRecord() {
    QLineEdit* payDate = box(QStringLiteral("txt薪資月份"));
    QLineEdit* voucherDate = box(QStringLiteral("txt傳票日期"));
    ui::PadControlDate(payDate, 7);
    ui::PadControlDate(voucherDate, 7);
    // An employee counts only once looked up, which shows the name.
    if (payDate->text().trimmed().isEmpty() || employee_->nameLabel()->text().trimmed().isEmpty() ||
        employee_->box()->text().trimmed().isEmpty() || voucherDate->text().trimmed().isEmpty()) {
        ui::error(QStringLiteral("「薪資月份」、「員工」、「傳票日期」欄位不可為空白!"), QStringLiteral("錯誤"), this);
        return false;
    }
    if (!PayDateAccepted(payDate->text().trimmed())) {
        ui::warn(QStringLiteral("「薪資月份」日期輸入錯誤!"), QStringLiteral("錯誤"), this);
        // focusBox looks the name up in boxes_, so a box's object name must equal its key there.
        focusBox(payDate->objectName());
        return false;
    }
    const QString voucher = voucherDate->text().trimmed();
    // Seven digits are the ROC year, month and day: 1130605 is 5 June of year 113, which is 2024.
    if (voucher.size() != 7 || core::CheckRocDate(voucher) != 0) {
        ui::warn(QStringLiteral("「傳票日期」日期輸入錯誤!"), QStringLiteral("錯誤"), this);
        focusBox(voucherDate->objectName());
        return false;
    }
    // Every figure is read whole before the save asks anything (the store reads it so again);
    // only the net pay, which the window works out, may fall below zero.
    for (const PayControl& c : kPayControls) {
        const QString field = u8(c.field), control = u8(c.control);
        // Figures shown in captions are skipped, since the clerk cannot type into them.
        if (IsPayNumberField(field) && !control.startsWith(u"lbl") &&
            !ui::ReadBoxNumber(box(control), field, this, field == u"實發金額"))
            return false;
    }
    return !refuseUnfitFigures();
}

// Texts are trimmed to match the form in which PayRecord holds stored values.
PayRecord PayRunWindow::recordOnScreen() const {
    PayRecord r;
    for (const PayControl& c : kPayControls) {
        const QString control = u8(c.control);
        r.insert(u8(c.field), (control.startsWith(u"lbl") ? label(control)->text() : box(control)->text()).trimmed());
    }
    r.insert(QStringLiteral("日月薪"), payKind_->currentText());
    // The names the amounts were entered under, kept with the record.
    r.insert(QStringLiteral("加項1"), titles_.addition1);
    r.insert(QStringLiteral("加項2"), titles_.addition2);
    r.insert(QStringLiteral("減項1"), titles_.deduction1);
    r.insert(QStringLiteral("減項2"), titles_.deduction2);
    return r;
}

void PayRunWindow::writeRecord(const QString& oldCode) {
    // A new record has no loaded_ and passes null. If the save throws, the lines below do not run,
    // so loaded_ and ShownCode still describe the row as last read.
    const PayRecord saved = SavePayRecord(recordOnScreen(), employee_->nameLabel()->text(), oldCode,
                                          loaded_ ? &*loaded_ : nullptr);
    // The stored row becomes the new basis for comparison; with the old one, a second save would
    // find its own change and be refused as stale.
    loaded_ = saved;
    ShownCode = saved.value(QStringLiteral("薪資單號"));
    LastPayDate = saved.value(QStringLiteral("薪資月份"));
    box(QStringLiteral("txt薪資單號"))->setText(ShownCode);
}

void PayRunWindow::afterEditSaved() {
    // The record stays on screen under its (possibly new) number.
    markRecordClean();
}

void PayRunWindow::removeRecord(const QString& code) {
    DeletePayRecord(code);
}

void PayRunWindow::firstActivation() {
    if (GetNewestCode() == 9) {
        ui::LockAllInputs(this);
        return;
    }
    // Emptied before AddRecord, so the first new record takes its pay date from the clock.
    LastPayDate.clear();
    // Titles are loaded ahead of AddRecord, because choosing an employee and saving both use
    // titles_.
    LoadPayItemTitles();
    FillEmployeeList(queryEmployees_);
    AddRecord();
}

QWidget* createPayRunWindow() {
    // A plain static pointer would dangle after the window deletes itself on closing; QPointer
    // turns null instead.
    static QPointer<PayRunWindow> instance;
    if (!instance) instance = new PayRunWindow;
    return instance;
}

} // namespace payroll
