#include "payroll/pay_window.h"

#include "payroll/employee_lookup.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/panels.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QPalette>
#include <QTimer>
#include <QToolBar>
#include <tuple>
#include <utility>

namespace payroll {

namespace {

const QString kPayKindDay = QStringLiteral("日薪");
const QString kPayKindMonth = QStringLiteral("月薪");

// The boxes the totals add up, in their order.
const char* const kAdditionBoxes[] = {"txt本薪",      "txt全勤獎金", "txt職務加給", "txt加班費1元",
                                      "txt加班費2元", "txt加項1",    "txt加項2",    "txt其他加項"};
const char* const kDeductionBoxes[] = {"txt所得稅", "txt勞保費", "txt健保費", "txt事假2",
                                       "txt病假2",  "txt遲到扣款2", "txt曠職2", "txt減項1",
                                       "txt減項2",  "txt借支",   "txt其他減項"};

// Field of 發薪資料 -> the control that shows it ("txt…" box or "lbl…" caption).
struct PayControl {
    const char* field;
    const char* control;
};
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

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// Sets LoadingRecord while a stored record is placed, on every way out.
class LoadingGuard {
public:
    explicit LoadingGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~LoadingGuard() { flag_ = false; }

private:
    bool& flag_;
};

} // namespace

PayRunWindow::PayRunWindow(QWidget* parent)
    : ui::RecordWindow(QStringLiteral("frm薪資發放系統"), QStringLiteral("薪資發放系統"), parent) {
    setAttribute(Qt::WA_DeleteOnClose);

    // The fourteen keys: preview and margins sit between print and reload.
    QAction* preview = addButton(QStringLiteral("preview"), QStringLiteral("預覽"), QStringLiteral("預覽"), {},
                                 QStringLiteral("reload"));
    addButton(QStringLiteral("設定"), QStringLiteral("設定"), QStringLiteral("邊界設定"), {}, QStringLiteral("reload"));
    // "preview" is a record button: it follows the others.
    connect(button(QStringLiteral("reload")), &QAction::enabledChanged, preview, &QAction::setEnabled);
    preview->setEnabled(button(QStringLiteral("reload"))->isEnabled());
    // A new record starts at once; what was typed is dropped, as in every pay-run command.
    setAction(QStringLiteral("add"), [this] { AddRecord(); });
    setAction(QStringLiteral("edit"), [this] { EditRecord(); });
    setAction(QStringLiteral("first"), [this] { ShowFirstRecord(); });
    setAction(QStringLiteral("previous"), [this] { ShowPreviousRecord(); });
    setAction(QStringLiteral("next"), [this] { ShowNextRecord(); });
    setAction(QStringLiteral("last"), [this] { ShowLastRecord(); });
    setAction(QStringLiteral("print"), [this] { enterPrintPage(); });
    // Saving writes the salary voucher with the record; until it is wired the key stores nothing.
    setAction(QStringLiteral("save"), [] {});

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
    setFirstField(box(QStringLiteral("txt薪資月份")));
    setAddField(box(QStringLiteral("txt薪資月份")));

    // The query page keeps its employee list through record loads.
    queryEmployees_ = new QComboBox(queryPanel());
    queryEmployees_->setObjectName(QStringLiteral("cbo員工代號"));
    queryEmployees_->setEditable(true);
    queryEmployees_->setMinimumContentsLength(20);
    ui::setExempt(queryEmployees_);
    queryPanel()->setConditions({{QStringLiteral("發薪日期"), 7}});
    queryPanel()->addConditionRow({new QLabel(QStringLiteral("員工代號:"), queryPanel()), queryEmployees_});

    buildPrintPage();
    wireReactions();
    resetPayKinds();
    resize(ui::twips(15600), ui::twips(9600));
    ui::CenterForm(this);
}

QLineEdit* PayRunWindow::box(const QString& name) const {
    return boxes_.value(name);
}

QLabel* PayRunWindow::label(const QString& name) const {
    return labels_.value(name);
}

QLineEdit* PayRunWindow::addBox(const QString& name, int maxLength) {
    auto* b = new QLineEdit(recordPage());
    b->setObjectName(name);
    b->setMaxLength(maxLength);
    boxes_[name] = b;
    return b;
}

void PayRunWindow::buildHeader(QGridLayout* g) {
    auto caption = [this](const QString& name, const QString& text) {
        auto* l = new QLabel(text, recordPage());
        l->setObjectName(name);
        labels_[name] = l;
        return l;
    };
    QLineEdit* payDate = addBox(QStringLiteral("txt薪資月份"), 7);
    g->addWidget(caption(QStringLiteral("lbl薪資月份"), QStringLiteral("發薪日期:")), 0, 0);
    g->addWidget(payDate, 0, 1);

    employee_ = new ui::CodeField({QStringLiteral("txt員工代號"), QStringLiteral("scmd員工代號"),
                                   QStringLiteral("lbl員工姓名"), QStringLiteral("員工視窗")},
                                  employeeLookupSource(), recordPage());
    employee_->box()->setMaxLength(10);
    ui::upperKeys(employee_->box());
    employee_->nameLabel()->setMinimumWidth(ui::twips(1800));
    boxes_[QStringLiteral("txt員工代號")] = employee_->box();
    labels_[QStringLiteral("lbl員工姓名")] = employee_->nameLabel();
    g->addWidget(caption(QStringLiteral("lbl員工代號"), QStringLiteral("員工代號:")), 0, 2);
    auto* line = new QHBoxLayout;
    line->addWidget(employee_->box());
    line->addWidget(employee_->button());
    line->addWidget(employee_->nameLabel(), 1);
    g->addLayout(line, 0, 3, 1, 3);

    payKind_ = new QComboBox(recordPage());
    payKind_->setObjectName(QStringLiteral("cbo日月薪"));
    ui::setExempt(payKind_);
    g->addWidget(caption(QStringLiteral("lbl日月薪"), QStringLiteral("日  月  薪:")), 1, 0);
    g->addWidget(payKind_, 1, 1);
    g->addWidget(caption(QStringLiteral("lbl本薪"), QStringLiteral("本　　薪:")), 1, 2);
    g->addWidget(addBox(QStringLiteral("txt本薪")), 1, 3);
    g->addWidget(caption(QStringLiteral("lbl實到天數"), QStringLiteral("實到天數:")), 1, 4);
    g->addWidget(addBox(QStringLiteral("txt實到天數")), 1, 5);
    // Kept filled by the window, never shown.
    for (const auto& [name, text] : {std::pair{"薪資單號", "薪資單號:"}, std::pair{"應到天數", "應到天數:"}}) {
        QLabel* l = caption(QStringLiteral("lbl") + u8(name), u8(text));
        QLineEdit* b = addBox(QStringLiteral("txt") + u8(name), u8(name) == u"薪資單號" ? 17 : 10);
        l->hide();
        b->hide();
    }
    ui::upperKeys(box(QStringLiteral("txt薪資單號")));
    g->setColumnStretch(5, 1);
}

void PayRunWindow::buildAdditions(QGridLayout* g) {
    int row = 0;
    auto add = [&](const QString& text, const QString& name) {
        g->addWidget(new QLabel(text, recordPage()), row, 0);
        g->addWidget(addBox(name), row++, 1, 1, 3);
    };
    add(QStringLiteral("全勤獎金:"), QStringLiteral("txt全勤獎金"));
    add(QStringLiteral("職務加給:"), QStringLiteral("txt職務加給"));
    for (int i = 1; i <= 2; ++i) {
        g->addWidget(new QLabel(QStringLiteral("加 班 費%1:").arg(i), recordPage()), row, 0);
        g->addWidget(addBox(QStringLiteral("txt加班費%1時").arg(i)), row, 1);
        auto* unit = new QLabel(recordPage());
        unit->setObjectName(QStringLiteral("lbl加班%1").arg(i));
        unit->setMinimumWidth(ui::twips(300));
        labels_[unit->objectName()] = unit;
        g->addWidget(unit, row, 2);
        g->addWidget(addBox(QStringLiteral("txt加班費%1元").arg(i)), row++, 3);
    }
    for (int i = 1; i <= 2; ++i) {
        auto* l = new QLabel(recordPage());
        l->setObjectName(QStringLiteral("lbl加項%1").arg(i));
        labels_[l->objectName()] = l;
        g->addWidget(l, row, 0);
        g->addWidget(addBox(QStringLiteral("txt加項%1").arg(i)), row++, 1, 1, 3);
    }
    add(QStringLiteral("其他加項:"), QStringLiteral("txt其他加項"));
    const QString sides[] = {QStringLiteral("借方科目:"), QStringLiteral("貸方科目:")};
    for (int i = 0; i < 2; ++i) {
        g->addWidget(new QLabel(sides[i], recordPage()), row, 0);
        QLineEdit* code = addBox(ui::arrayName(QStringLiteral("txt會計科目"), i));
        ui::upperKeys(code);
        auto* pick = new QPushButton(QStringLiteral("..."), recordPage());
        pick->setObjectName(ui::arrayName(QStringLiteral("scmd會計科目"), i));
        pick->setFocusPolicy(Qt::NoFocus);
        pick->setMaximumWidth(ui::twips(450));
        auto* name = new QLabel(recordPage());
        name->setObjectName(ui::arrayName(QStringLiteral("lbl科目名稱"), i));
        labels_[name->objectName()] = name;
        g->addWidget(code, row, 1);
        g->addWidget(pick, row, 2);
        g->addWidget(name, row++, 3);
    }
    g->setRowStretch(row, 1);
}

void PayRunWindow::buildDeductions(QGridLayout* g) {
    int row = 0;
    auto day = [this] { return new QLabel(QStringLiteral("天"), recordPage()); };
    for (const auto& [caption, field] : {std::pair{"事　　假:", "事假"}, std::pair{"病　　假:", "病假"},
                                         std::pair{"曠　　職:", "曠職"}}) {
        g->addWidget(new QLabel(u8(caption), recordPage()), row, 0);
        g->addWidget(addBox(QStringLiteral("txt") + u8(field) + QStringLiteral("1")), row, 1);
        g->addWidget(day(), row, 2);
        g->addWidget(addBox(QStringLiteral("txt") + u8(field) + QStringLiteral("2")), row++, 3);
    }
    g->addWidget(new QLabel(QStringLiteral("遲到扣款:"), recordPage()), row, 0);
    g->addWidget(addBox(QStringLiteral("txt遲到扣款1")), row, 1);
    auto* unit = new QLabel(recordPage());
    unit->setObjectName(QStringLiteral("lbl遲到扣款3"));
    unit->setMinimumWidth(ui::twips(300));
    labels_[unit->objectName()] = unit;
    g->addWidget(unit, row, 2);
    g->addWidget(addBox(QStringLiteral("txt遲到扣款2")), row++, 3);
    for (const auto& [caption, name] : {std::pair{"勞  保  費:", "txt勞保費"}, std::pair{"健  保  費:", "txt健保費"},
                                        std::pair{"所  得  稅:", "txt所得稅"}, std::pair{"借　　支:", "txt借支"}}) {
        g->addWidget(new QLabel(u8(caption), recordPage()), row, 0);
        g->addWidget(addBox(u8(name)), row++, 1, 1, 3);
    }
    g->addWidget(new QLabel(QStringLiteral("特　　休:"), recordPage()), row, 0);
    g->addWidget(addBox(QStringLiteral("txt特休")), row, 1);
    g->addWidget(day(), row++, 2);
    for (int i = 1; i <= 2; ++i) {
        auto* l = new QLabel(recordPage());
        l->setObjectName(QStringLiteral("lbl減項%1").arg(i));
        labels_[l->objectName()] = l;
        g->addWidget(l, row, 0);
        g->addWidget(addBox(QStringLiteral("txt減項%1").arg(i)), row++, 1, 1, 3);
    }
    g->addWidget(new QLabel(QStringLiteral("其他減項:"), recordPage()), row, 0);
    g->addWidget(addBox(QStringLiteral("txt其他減項")), row++, 1, 1, 3);
    g->setRowStretch(row, 1);
}

void PayRunWindow::buildTotals(QGridLayout* g) {
    int row = 0;
    for (const auto& [caption, name, length] :
         {std::tuple{"加項合計:", "txt加項合計", 10}, std::tuple{"減項合計:", "txt減項合計", 10},
          std::tuple{"實發金額:", "txt實發金額", 10}, std::tuple{"備　　註:", "txt備註", 100},
          std::tuple{"傳票日期:", "txt傳票日期", 7}}) {
        g->addWidget(new QLabel(u8(caption), recordPage()), row, 0);
        g->addWidget(addBox(u8(name), length), row++, 1);
    }
    toolbar2_ = new QToolBar(QStringLiteral("Toolbar2"), recordPage());
    toolbar2_->setObjectName(QStringLiteral("Toolbar2"));
    toolbar2_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ui::addToolbarKey(toolbar2_, QStringLiteral("會計科目"), QStringLiteral("會計科目"), QStringLiteral("會計科目"));
    g->addWidget(toolbar2_, row++, 0, 1, 2);
    g->setRowStretch(row, 1);
}

void PayRunWindow::buildPrintPage() {
    ui::PrintPanel* panel = printPanel();
    // The payslips come with their layouts; the page holds the choices they print from.
    disconnect(panel, &ui::PrintPanel::printRequested, this, nullptr);
    panel->singleLabel()->hide();
    auto* choices = new QWidget(panel);
    auto* g = new QGridLayout(choices);
    g->addWidget(new QLabel(QStringLiteral("發薪日期:"), choices), 0, 0);
    printPayDate_ = new QLineEdit(choices);
    printPayDate_->setObjectName(QStringLiteral("txt薪資月份列印"));
    printPayDate_->setMaxLength(7);
    ui::onKeyPress(printPayDate_, [](int k) { return ui::FilterKeyAscii(k, 4); });
    connect(printPayDate_, &QLineEdit::editingFinished, printPayDate_,
            [this] { ui::PadControlDate(printPayDate_, 7); });
    g->addWidget(printPayDate_, 0, 1);
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(i == 0 ? QStringLiteral("員工:") : QStringLiteral("員工範圍:"), choices);
        l->setObjectName(ui::arrayName(QStringLiteral("lbl員工"), i));
        l->setAutoFillBackground(true);
        g->addWidget(l, 1 + i, 0);
    }
    printEmployees_ = new QComboBox(choices);
    printEmployees_->setObjectName(QStringLiteral("cbo員工代號列印"));
    printEmployees_->setMinimumContentsLength(20);
    g->addWidget(printEmployees_, 1, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(i == 0 ? QStringLiteral("起始員工") : QStringLiteral("結束員工"), choices);
        b->setObjectName(ui::arrayName(QStringLiteral("scmd員工"), i));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, i] { pickRangeEmployee(i); });
        buttons->addWidget(b);
        ui::upperKeys(panel->rangeBox(i));
        panel->rangeBox(i)->setMaxLength(10);
    }
    g->addLayout(buttons, 2, 1, 1, 2);
    auto* paper = new QGroupBox(QStringLiteral("紙張大小:"), choices);
    auto* pl = new QHBoxLayout(paper);
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(i == 0 ? QStringLiteral("A4") : QStringLiteral("中一刀"), paper);
        o->setObjectName(ui::arrayName(QStringLiteral("sopt紙張"), i));
        o->setChecked(i == 0);
        pl->addWidget(o);
    }
    g->addWidget(paper, 3, 0, 1, 3);
    g->setColumnStretch(3, 1);
    if (auto* l = qobject_cast<QBoxLayout*>(panel->layout())) l->insertWidget(0, choices);
    for (int i = 0; i < 3; ++i)
        if (auto* o = panel->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt條件設定"), i)))
            connect(o, &QRadioButton::clicked, this, [this, i] { choosePrintRange(i); });
    choosePrintRange(panel->option());
}

void PayRunWindow::wireReactions() {
    QLineEdit* payDate = box(QStringLiteral("txt薪資月份"));
    // Digits and a point in the amount and quantity boxes; what the window writes is not filtered.
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it) {
        const QString& name = it.key();
        if (name == u"txt員工代號" || name == u"txt薪資單號" || name == u"txt備註" ||
            name.startsWith(QStringLiteral("txt會計科目")))
            continue;
        const int mode = name == u"txt傳票日期" ? 1 : 4;
        ui::onKeyPress(it.value(), [mode](int k) { return ui::FilterKeyAscii(k, mode); });
    }
    for (QLineEdit* date : {payDate, box(QStringLiteral("txt傳票日期"))})
        connect(date, &QLineEdit::editingFinished, date, [date] { ui::PadControlDate(date, 7); });
    ui::onKeyPress(payDate, [this](int key) {
        if (key == 13) PayDateEntered();
        return key;
    });
    connect(payDate, &QLineEdit::textChanged, this, [this] {
        if (LoadingRecord) return;
        box(QStringLiteral("txt薪資單號"))->setText(box(QStringLiteral("txt薪資月份"))->text() +
                                                  box(QStringLiteral("txt員工代號"))->text());
    });
    // Any typing in the code empties the name, a record being placed included.
    connect(employee_->box(), &QLineEdit::textChanged, employee_->nameLabel(), &QLabel::clear);
    connect(employee_, &ui::CodeField::picked, this, [this](const ui::CodePick& pick) {
        if (const auto* row = pick.as<EmployeeRow>()) FillFromEmployee(*row);
    });
    connect(payKind_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) payKindChosen();
    });
    connect(box(QStringLiteral("txt實到天數")), &QLineEdit::textChanged, this, [this] { daysPresentChanged(); });
    const struct {
        const char *quantity, *amount;
        double PayRates::*rate;
    } quantities[] = {{"txt加班費1時", "txt加班費1元", &PayRates::overtime1},
                      {"txt加班費2時", "txt加班費2元", &PayRates::overtime2},
                      {"txt事假1", "txt事假2", &PayRates::personalLeave},
                      {"txt病假1", "txt病假2", &PayRates::sickLeave},
                      {"txt曠職1", "txt曠職2", &PayRates::absence},
                      {"txt遲到扣款1", "txt遲到扣款2", &PayRates::lateness}};
    for (const auto& q : quantities) {
        const QString quantity = u8(q.quantity), amount = u8(q.amount);
        double PayRates::*rate = q.rate;
        connect(box(quantity), &QLineEdit::textChanged, this,
                [this, quantity, amount, rate] { quantityChanged(quantity, amount, rate); });
    }
    QStringList amounts;
    for (const char* n : kAdditionBoxes)
        amounts << u8(n);
    for (const char* n : kDeductionBoxes)
        amounts << u8(n);
    for (const QString& n : amounts)
        connect(box(n), &QLineEdit::textChanged, this, [this] {
            if (!LoadingRecord) RecomputePayTotals();
        });
}

void PayRunWindow::resetPayKinds() {
    payKind_->clear();
    payKind_->addItems({kPayKindDay, kPayKindMonth});
}

void PayRunWindow::payKindChosen() {
    // Runs while a record is placed too: the stored base pay written later replaces it.
    const QString kind = payKind_->currentText();
    box(QStringLiteral("txt本薪"))->setText(NumberText(BasePay(kind, NumberOf(box(QStringLiteral("txt實到天數"))->text()), EmployeeRates)));
    label(QStringLiteral("lbl本薪"))->setText(kind == kPayKindDay ? QStringLiteral("日薪本薪") : QStringLiteral("月薪本薪"));
    RecomputePayTotals();
}

void PayRunWindow::daysPresentChanged() {
    if (LoadingRecord) return;
    if (payKind_->currentText() == kPayKindDay)
        box(QStringLiteral("txt本薪"))->setText(
            NumberText(BasePay(kPayKindDay, NumberOf(box(QStringLiteral("txt實到天數"))->text()), EmployeeRates)));
    box(QStringLiteral("txt全勤獎金"))->setText(NumberText(EmployeeRates.fullAttendance));
}

void PayRunWindow::quantityChanged(const QString& quantity, const QString& amount, double PayRates::*rate) {
    if (LoadingRecord) return;
    box(amount)->setText(NumberText(RatedAmount(NumberOf(box(quantity)->text()), EmployeeRates.*rate)));
    RecomputePayTotals();
}

void PayRunWindow::RecomputePayTotals() {
    QVector<double> additions, deductions;
    for (const char* n : kAdditionBoxes)
        additions << NumberOf(box(u8(n))->text());
    for (const char* n : kDeductionBoxes)
        deductions << NumberOf(box(u8(n))->text());
    const PayTotalsResult t = PayTotals(additions, deductions);
    box(QStringLiteral("txt加項合計"))->setText(NumberText(t.additions));
    box(QStringLiteral("txt減項合計"))->setText(NumberText(t.deductions));
    box(QStringLiteral("txt實發金額"))->setText(NumberText(t.net));
}

void PayRunWindow::PayDateEntered() {
    QLineEdit* payDate = box(QStringLiteral("txt薪資月份"));
    ui::PadControlDate(payDate, 7);
    const std::optional<CoveredMonthInfo> month = CoveredMonth(payDate->text());
    if (!month) {
        ui::warn(QStringLiteral("「發薪日期」輸入錯誤!"), QStringLiteral("錯誤"), this);
        // Back into the box after Enter's moving on.
        QPointer<QLineEdit> guard(payDate);
        QTimer::singleShot(0, this, [guard] {
            if (!guard) return;
            guard->setFocus();
            guard->selectAll();
        });
        payDate->setFocus();
        payDate->selectAll();
        return;
    }
    const QString days = QString::number(month->days);
    box(QStringLiteral("txt應到天數"))->setText(days);
    box(QStringLiteral("txt實到天數"))->setText(days);
    box(QStringLiteral("txt傳票日期"))->setText(month->voucherDate);
}

void PayRunWindow::FillFromEmployee(const EmployeeRow& e) {
    auto cell = [&e](int i) { return e.cells.value(i).trimmed(); };
    // The code before the name: writing the code empties the name label.
    employee_->box()->setText(cell(0));
    employee_->nameLabel()->setText(cell(1));
    box(QStringLiteral("txt薪資單號"))->setText(box(QStringLiteral("txt薪資月份"))->text() + employee_->box()->text());
    payKind_->setCurrentText(PayKindOfEmployee(cell(2)));
    EmployeeRates = RatesOf(e);
    label(QStringLiteral("lbl加班1"))->setText(cell(7));
    label(QStringLiteral("lbl加班2"))->setText(cell(9));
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
    const QString code = employee_->box()->text().trimmed();
    const QString payDate = box(QStringLiteral("txt薪資月份"))->text().trimmed();
    SumOvertimeAndLateness(code, payDate);
    SumLeave(code, payDate);
    RecomputePayTotals();
    payKind_->setFocus();
}

void PayRunWindow::SumOvertimeAndLateness(const QString& employeeCode, const QString& payDate) {
    ui::BusyCursor busy;
    box(QStringLiteral("txt加班費1時"))->setText(QStringLiteral("0"));
    box(QStringLiteral("txt遲到扣款1"))->setText(QStringLiteral("0"));
    try {
        const OvertimeLatenessMinutes m = payroll::SumOvertimeAndLateness(employeeCode, payDate);
        box(QStringLiteral("txt加班費1時"))
            ->setText(NumberText(OvertimeQuantity(m.overtime, label(QStringLiteral("lbl加班1"))->text())));
        box(QStringLiteral("txt遲到扣款1"))->setText(NumberText(OvertimeQuantity(m.lateness, QStringLiteral("分"))));
    } catch (const db::Error& e) {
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
        const LeaveTime* kinds[] = {&s.personal, &s.sick, &s.absence, &s.annual};
        for (int i = 0; i < 4; ++i)
            box(u8(boxes[i]))->setText(NumberText(LeaveQuantity(kinds[i]->days, kinds[i]->hours, i == 3 ? 3 : 2)));
        auto n = [this](const char* b) { return NumberOf(box(u8(b))->text()); };
        box(QStringLiteral("txt實到天數"))
            ->setText(NumberText(DaysPresent(n("txt應到天數"), n("txt事假1"), n("txt病假1"), n("txt特休"))));
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("依員工代號取得請假天數錯誤"), this);
    }
}

void PayRunWindow::showCustomItem(int index, const QString& title) {
    const QString name = index <= 2 ? QStringLiteral("加項%1").arg(index) : QStringLiteral("減項%1").arg(index - 2);
    label(QStringLiteral("lbl") + name)->setText(title + QStringLiteral(":"));
    const bool shown = !title.isEmpty();
    label(QStringLiteral("lbl") + name)->setVisible(shown);
    box(QStringLiteral("txt") + name)->setVisible(shown);
}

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
        names = EmployeeNames();
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得所有員工代號資料錯誤"), this);
        return 9;
    }
    list->clear();
    list->addItem(QString());
    if (names.isEmpty()) return 1;
    printPanel()->rangeBox(0)->setText(names.first().code);
    // The first ten characters of an item, trimmed, are the code.
    for (const EmployeeName& n : names)
        list->addItem(n.code.leftJustified(12, QLatin1Char(' ')) + n.name);
    printPanel()->rangeBox(1)->setText(names.last().code);
    return 0;
}

void PayRunWindow::clearRecordState() {
    ShownCode.clear();
    LastPayDate.clear();
    EmployeeRates = {};
    for (const char* l : {"lbl加班1", "lbl加班2", "lbl遲到扣款3", "lbl員工姓名"})
        label(u8(l))->clear();
}

QString PayRunWindow::newestCode() {
    return LastPayNumber();
}

QString PayRunWindow::firstCode() {
    return FirstPayNumber();
}

QString PayRunWindow::codeBefore(const QString& code) {
    return PayNumberBefore(code);
}

QString PayRunWindow::codeAfter(const QString& code) {
    return PayNumberAfter(code);
}

bool PayRunWindow::readRecord(const QString& code) {
    LoadingGuard loading(LoadingRecord);
    clearRecordState();
    resetPayKinds();
    const std::optional<PayRecord> r = ReadPayRecord(code);
    if (!r) return false;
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
    if (const std::optional<EmployeeRow> e = EmployeeByCode(box(QStringLiteral("txt員工代號"))->text())) {
        employee_->nameLabel()->setText(e->name().trimmed());
        EmployeeRates = RatesOf(*e);
    }
    ShownCode = box(QStringLiteral("txt薪資單號"))->text().trimmed();
    LastPayDate = box(QStringLiteral("txt薪資月份"))->text().trimmed();
    return true;
}

void PayRunWindow::newRecordDefaults() {
    ui::LockFieldYellow(keyField());
    clearRecordState();
    employee_->clear();
    resetPayKinds();
    payKind_->setCurrentIndex(0);
    payKindChosen();
}

void PayRunWindow::removeRecord(const QString& code) {
    DeletePayRecord(code);
}

void PayRunWindow::firstActivation() {
    if (GetNewestCode() == 9) {
        ui::LockAllInputs(this);
        return;
    }
    LastPayDate.clear();
    LoadPayItemTitles();
    FillEmployeeList(queryEmployees_);
    AddRecord();
}

QString PayRunWindow::recordSnapshot() const {
    // Unsaved typing is dropped without a question by every pay-run command.
    return {};
}

void PayRunWindow::enterPrintPage() {
    Mode = QStringLiteral("列印");
    ShowMode(Mode);
    setRecordButtons(false);
    ui::EnableField(printPanel()->rangeBox(0));
    ui::EnableField(printPanel()->rangeBox(1));
    const int status = FillEmployeeList(printEmployees_);
    if (status == 1) {
        ui::LockAllInputs(this);
        ui::inform(QStringLiteral("請先新增「員工資料」!"), QStringLiteral("訊息"), this);
        return;
    }
    if (status == 9) return;
    printPayDate_->setText(box(QStringLiteral("txt薪資月份"))->text().trimmed());
    printPayDate_->setFocus();
    printPayDate_->selectAll();
}

void PayRunWindow::choosePrintRange(int index) {
    ui::PrintPanel* panel = printPanel();
    auto paint = [](QLabel* l, bool active) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, active ? QColor(0, 0, 255) : QColor(128, 128, 128));
        p.setColor(QPalette::Window, active ? QColor(128, 128, 128) : QColor(192, 192, 192));
        l->setPalette(p);
    };
    QLabel* one = panel->findChild<QLabel*>(ui::arrayName(QStringLiteral("lbl員工"), 0));
    QLabel* range = panel->findChild<QLabel*>(ui::arrayName(QStringLiteral("lbl員工"), 1));
    paint(one, index == 0);
    paint(range, index == 2);
    printEmployees_->setEnabled(index == 0);
    for (int i = 0; i < 2; ++i) {
        if (index == 2)
            ui::EnableField(panel->rangeBox(i));
        else
            ui::LockField(panel->rangeBox(i));
    }
    if (index == 2) panel->rangeBox(0)->setFocus();
}

void PayRunWindow::pickRangeEmployee(int index) {
    const std::optional<EmployeeRow> r = PickEmployee(QString(), this);
    if (!r || r->code().trimmed().isEmpty()) return;
    printPanel()->rangeBox(index)->setText(r->code().trimmed());
    printPanel()->rangeBox(index)->setFocus();
}

QWidget* createPayRunWindow() {
    static QPointer<PayRunWindow> instance;
    if (!instance) instance = new PayRunWindow;
    return instance;
}

} // namespace payroll
