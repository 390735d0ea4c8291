#include "payroll/pay_window.h"

// The pay-run window's pages: the record page's four groups, the print page's choices.

#include "accounting/ledger_lookups.h"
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
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <memory>
#include <tuple>
#include <utility>

namespace payroll {

QLineEdit* PayRunWindow::addBox(const QString& name, int maxLength) {
    auto* b = new QLineEdit(recordPage());
    b->setObjectName(name);
    ui::setBoxLength(b, maxLength);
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
    employee_->setMaxLength(10);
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
        QLabel* l = caption(QStringLiteral("lbl") + QString::fromUtf8(name), QString::fromUtf8(text));
        QLineEdit* b = addBox(QStringLiteral("txt") + QString::fromUtf8(name), QString::fromUtf8(name) == u"薪資單號" ? 17 : 10);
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
        keepChoice(l); // the item's name, the same for every pay record
        labels_[l->objectName()] = l;
        g->addWidget(l, row, 0);
        g->addWidget(addBox(QStringLiteral("txt加項%1").arg(i)), row++, 1, 1, 3);
    }
    add(QStringLiteral("其他加項:"), QStringLiteral("txt其他加項"));
    const QString sides[] = {QStringLiteral("借方科目:"), QStringLiteral("貸方科目:")};
    for (int i = 0; i < 2; ++i) {
        g->addWidget(new QLabel(sides[i], recordPage()), row, 0);
        auto* f = new ui::CodeField({ui::arrayName(QStringLiteral("txt會計科目"), i),
                                     ui::arrayName(QStringLiteral("scmd會計科目"), i),
                                     ui::arrayName(QStringLiteral("lbl科目名稱"), i), QStringLiteral("...")},
                                    accounting::accountLookupSource(), recordPage());
        accounts_[i] = f;
        f->setMaxLength(10);
        f->setCaption(i == 0 ? QStringLiteral("借方科目") : QStringLiteral("貸方科目"));
        // The button lists the whole chart; Enter searches for the typed text.
        f->setButtonSearchesTyped(false);
        ui::upperKeys(f->box());
        f->button()->setFocusPolicy(Qt::NoFocus);
        f->button()->setMaximumWidth(ui::twips(450));
        // A pick from the button puts the focus into its box; a list closed without one changes nothing.
        auto picks = std::make_shared<int>(0), before = std::make_shared<int>(0);
        connect(f, &ui::CodeField::picked, this, [picks] { ++*picks; });
        connect(f->button(), &QPushButton::pressed, this, [picks, before] { *before = *picks; });
        connect(f->button(), &QPushButton::clicked, this, [f, picks, before] {
            if (*picks != *before) f->box()->setFocus();
        });
        boxes_[f->box()->objectName()] = f->box();
        labels_[f->nameLabel()->objectName()] = f->nameLabel();
        g->addWidget(f->box(), row, 1);
        g->addWidget(f->button(), row, 2);
        g->addWidget(f->nameLabel(), row++, 3);
    }
    g->setRowStretch(row, 1);
}

void PayRunWindow::buildDeductions(QGridLayout* g) {
    int row = 0;
    auto day = [this] { return new QLabel(QStringLiteral("天"), recordPage()); };
    for (const auto& [caption, field] : {std::pair{"事　　假:", "事假"}, std::pair{"病　　假:", "病假"},
                                         std::pair{"曠　　職:", "曠職"}}) {
        g->addWidget(new QLabel(QString::fromUtf8(caption), recordPage()), row, 0);
        g->addWidget(addBox(QStringLiteral("txt") + QString::fromUtf8(field) + QStringLiteral("1")), row, 1);
        g->addWidget(day(), row, 2);
        g->addWidget(addBox(QStringLiteral("txt") + QString::fromUtf8(field) + QStringLiteral("2")), row++, 3);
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
        g->addWidget(new QLabel(QString::fromUtf8(caption), recordPage()), row, 0);
        g->addWidget(addBox(QString::fromUtf8(name)), row++, 1, 1, 3);
    }
    g->addWidget(new QLabel(QStringLiteral("特　　休:"), recordPage()), row, 0);
    g->addWidget(addBox(QStringLiteral("txt特休")), row, 1);
    g->addWidget(day(), row++, 2);
    for (int i = 1; i <= 2; ++i) {
        auto* l = new QLabel(recordPage());
        l->setObjectName(QStringLiteral("lbl減項%1").arg(i));
        keepChoice(l); // the item's name, the same for every pay record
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
        g->addWidget(new QLabel(QString::fromUtf8(caption), recordPage()), row, 0);
        g->addWidget(addBox(QString::fromUtf8(name), length), row++, 1);
    }
    toolbar2_ = new QToolBar(QStringLiteral("Toolbar2"), recordPage());
    toolbar2_->setObjectName(QStringLiteral("Toolbar2"));
    toolbar2_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The accounts of the pay record on the page.
    declareKey(ui::addToolbarKey(toolbar2_, QStringLiteral("會計科目"), QStringLiteral("會計科目"),
                                 QStringLiteral("會計科目")),
               ui::KeyActs::Page);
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
    ui::setBoxLength(printPayDate_, 7);
    ui::filterKeys(printPayDate_, 4);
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
        ui::setBoxLength(panel->rangeBox(i), 10);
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

void PayRunWindow::enterPrintPage() {
    Mode = QStringLiteral("列印");
    ShowMode(Mode);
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

} // namespace payroll
