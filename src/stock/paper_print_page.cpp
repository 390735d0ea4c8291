/*
 * Builds the page that chooses between the stock list and the movement report and collects their
 * filters. It prints nothing itself: a print button runs checkDates and, if that passes, emits
 * printRequested, after which the receiver can ask stockListChosen, optionTicked and filter for
 * the details. The constructor leaves the category list and the dates empty, so prepare has to run
 * when the page is entered. The name and size lists are not filled here but are reachable through
 * their accessors.
 */
#include "stock/paper_print_page.h"

#include "core/rocdate.h"
#include "masters/customer_lookup.h"
#include "ui/fields.h"
#include "ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace stock {

namespace {

QLineEdit* box(const QString& name, int maxLength, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    ui::setBoxLength(e, maxLength);
    return e;
}

// Text typed into the list serves as a filter without joining the choices.
QComboBox* list(const QString& name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    ui::setExempt(c); // its list is filled once per window
    return c;
}

} // namespace

PaperPrintPage::PaperPrintPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pic列印"));
    auto* layout = new QGridLayout(this);

    auto* choice = new QGroupBox(QStringLiteral("選擇報表"), this);
    auto* choiceLayout = new QVBoxLayout(choice);
    const char* captions[] = {"庫存表", "異動表"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(captions[i]), choice);
        o->setObjectName(ui::arrayName(QStringLiteral("sopt選擇報表"), i));
        choiceLayout->addWidget(o);
        reports_ << o;
        // Uses clicked rather than toggled, because chooseReport itself calls setChecked, which
        // emits toggled but not clicked, and so doesn't call itself again.
        connect(o, &QRadioButton::clicked, this, [this, i] { chooseReport(i); });
    }
    option_ = new QCheckBox(QStringLiteral("庫存數量 < 0 不印"), choice);
    option_->setObjectName(QStringLiteral("schk庫存數量"));
    choiceLayout->addWidget(option_);
    choiceLayout->addStretch();

    auto* conditions = new QGroupBox(QStringLiteral("條件設定"), this);
    auto* form = new QGridLayout(conditions);
    category_ = list(QStringLiteral("cbo類別列印"), conditions);
    // Unlike the other two lists, the category accepts no free text: it is one of the two kinds
    // from prepare, or nothing.
    category_->setEditable(false);
    name_ = list(QStringLiteral("cbo紙品名稱列印"), conditions);
    size_ = list(QStringLiteral("cbo紙品尺寸列印"), conditions);
    weight_ = box(QStringLiteral("txt磅數列印"), 5, conditions);
    ui::filterKeys(weight_, 4);
    customer_ = box(QStringLiteral("txt客戶"), 20, conditions);
    ui::upperKeys(customer_);
    auto* lookup = new QPushButton(QStringLiteral("客戶視窗"), conditions);
    lookup->setObjectName(QStringLiteral("scmd客戶"));
    lookup->setAutoDefault(false);
    const std::pair<const char*, QWidget*> rows[] = {{"類　　別:", category_},
                                                     {"紙品名稱:", name_},
                                                     {"紙品尺寸:", size_},
                                                     {"磅　　數:", weight_},
                                                     {"客　　戶:", customer_}};
    int row = 0;
    for (const auto& [label, w] : rows) {
        form->addWidget(new QLabel(QString::fromUtf8(label), conditions), row, 0);
        form->addWidget(w, row, 1);
        ++row;
    }
    // Row 4 is the customer's row, the last in the table above; the dates follow in row 5.
    form->addWidget(lookup, 4, 2);

    // The caption, both boxes and the tilde sit in one widget, so that chooseReport can show or
    // hide them with a single call.
    dates_ = new QWidget(conditions);
    dates_->setObjectName(QStringLiteral("pic日期"));
    auto* dateLine = new QHBoxLayout(dates_);
    dateLine->setContentsMargins(0, 0, 0, 0);
    auto* dateLabel = new QLabel(QStringLiteral("異動日期:"), dates_);
    dateLabel->setObjectName(QStringLiteral("lbl日期"));
    from_ = box(QStringLiteral("txt日期_起"), 7, dates_);
    to_ = box(QStringLiteral("txt日期_末"), 7, dates_);
    auto* tilde = new QLabel(QStringLiteral("～"), dates_);
    tilde->setObjectName(QStringLiteral("lbl符號"));
    dateLine->addWidget(dateLabel);
    dateLine->addWidget(from_);
    dateLine->addWidget(tilde);
    dateLine->addWidget(to_);
    form->addWidget(dates_, 5, 0, 1, 3);
    for (QLineEdit* d : {from_, to_}) {
        ui::filterKeys(d, 1);
        connect(d, &QLineEdit::editingFinished, this, [d] { ui::PadControlDate(d, 7); });
    }

    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, const char*> keys[] = {
        {"ssc列印", "列印"}, {"ssc預覽列印", "預覽列印"}, {"ssc回前畫面_列印", "回前畫面"}};
    for (const auto& [name, caption] : keys) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        const QString n = QString::fromUtf8(name);
        // The object name tells the three buttons apart. Going back skips the date check, so a
        // wrong date can't keep the user on the page.
        connect(b, &QPushButton::clicked, this, [this, n] {
            if (n == u"ssc回前畫面_列印") {
                emit returnRequested();
            } else if (checkDates()) {
                emit printRequested(n == u"ssc預覽列印");
            }
        });
    }
    layout->addWidget(choice, 0, 0);
    layout->addWidget(conditions, 0, 1);
    layout->addLayout(buttons, 1, 0, 1, 2);
    layout->setRowStretch(2, 1);

    // activated fires only on a choice by the user, so the setCurrentIndex in prepare doesn't
    // trigger it. The shop's own paper has no customer, hence the customer filter is emptied.
    connect(category_, &QComboBox::activated, this, [this] {
        if (category_->currentText() == u"公司紙") customer_->clear();
    });
    connect(lookup, &QPushButton::clicked, this, [this] {
        const auto pick = masters::customerLookupSource().pick(QString(), window());
        if (!pick || pick->name.isEmpty()) return;
        customer_->setText(pick->name);
        customer_->setFocus();
    });

    // Laid out for the stock list, which is chosen at first.
    reports_[0]->setChecked(true);
    // Has to come after all widgets are built, since it touches the radio buttons, the dates and
    // the tick box.
    chooseReport(0);
}

// Clearing first keeps repeated visits from doubling the two categories. Adding items selects the
// first one, so the index is put back to -1, which means no category filter. The start date keeps
// year and month and takes day 01: 1130517 gives 1130501. Name, size, weight and customer are left
// as they were.
void PaperPrintPage::prepare() {
    category_->clear();
    category_->addItems({QStringLiteral("公司紙"), QStringLiteral("客戶紙")});
    category_->setCurrentIndex(-1);
    from_->setText(core::TodayRoc().left(5) + QStringLiteral("01"));
    to_->setText(core::MonthEndRoc());
}

// index must be 0 or 1, as it is used directly to pick the button. The chosen report's caption
// turns blue and the other grey.
void PaperPrintPage::chooseReport(int index) {
    for (int i = 0; i < reports_.size(); ++i) {
        QPalette p = reports_[i]->palette();
        p.setColor(QPalette::WindowText, i == index ? QColor(0, 0, 255) : QColor(128, 128, 128));
        reports_[i]->setPalette(p);
    }
    reports_[index]->setChecked(true);
    dates_->setVisible(index != 0);
    // One tick box serves both reports under different captions. Its tick is not reset, so it
    // carries over when the report changes.
    option_->setText(index == 0 ? QStringLiteral("庫存數量 < 0 不印") : QStringLiteral("列印令數"));
    if (index != 0) from_->setFocus();
}

bool PaperPrintPage::stockListChosen() const {
    return reports_[0]->isChecked();
}

bool PaperPrintPage::optionTicked() const {
    return option_->isChecked();
}

// Padding is repeated here because a caller may arrive without either box having lost the focus.
// Both boxes are padded before either is checked, and the first bad one stops the check.
bool PaperPrintPage::checkDates() {
    for (QLineEdit* d : {from_, to_})
        ui::PadControlDate(d, 7);
    for (QLineEdit* d : {from_, to_}) {
        // CheckRocDate gives 0 for a date that passes.
        if (core::CheckRocDate(d->text()) == 0) continue;
        ui::warn(QStringLiteral("「日期」輸入錯誤!"), QStringLiteral("錯誤"), window());
        d->setFocus();
        return false;
    }
    return true;
}

PaperReportFilter PaperPrintPage::filter() const {
    PaperReportFilter f;
    f.category = category_->currentText().trimmed();
    f.customer = customer_->text().trimmed();
    f.paperName = name_->currentText().trimmed();
    f.paperSize = size_->currentText().trimmed();
    f.weight = weight_->text().trimmed();
    // The tick means stock above 0 only while the stock list is chosen; for the movement report it
    // concerns the reams and must not narrow the rows.
    f.positiveStockOnly = stockListChosen() && optionTicked();
    f.dateFrom = from_->text().trimmed();
    // An empty end becomes 9999999, above any seven digit date, so the range stays open.
    f.dateTo = to_->text().trimmed().isEmpty() ? QStringLiteral("9999999") : to_->text().trimmed();
    return f;
}

} // namespace stock
