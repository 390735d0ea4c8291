#include "payables/payment_print_page.h"

#include "core/state.h"
#include "lookups/lookup_windows.h"
#include "ui/fields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace payables {

namespace {

// One option group: its radio buttons named `name`(i), the first `chosen` checked.
QList<QRadioButton*> optionGroup(QGroupBox* box, const QString& name, const QStringList& captions, int chosen) {
    auto* layout = new QHBoxLayout(box);
    QList<QRadioButton*> out;
    for (int i = 0; i < captions.size(); ++i) {
        auto* o = new QRadioButton(captions[i], box);
        o->setObjectName(ui::arrayName(name, i));
        o->setChecked(i == chosen);
        layout->addWidget(o);
        out << o;
    }
    return out;
}

// The chosen caption blue, the others grey.
void colourChoice(const QList<QRadioButton*>& options) {
    for (QRadioButton* o : options)
        o->setStyleSheet(o->isChecked() ? QStringLiteral("color: #0000FF") : QStringLiteral("color: #808080"));
}

QPushButton* pageButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

PaymentPrintPage::PaymentPrintPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pic列印"));
    auto* reports = new QGroupBox(QStringLiteral("選擇報表"), this);
    reports_ = optionGroup(reports, QStringLiteral("sopt選擇報表"),
                           {QStringLiteral("付款銷帳明細表"), QStringLiteral("應付帳款簽回條"), QStringLiteral("列印支票")}, 0);
    auto* ranges = new QGroupBox(QStringLiteral("條件設定"), this);
    auto* rangeLayout = new QGridLayout(ranges);
    const QString rangeCaptions[] = {QStringLiteral("付款日期:"), QStringLiteral("付款單號:")};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(rangeCaptions[i], ranges);
        o->setObjectName(ui::arrayName(QStringLiteral("sopt條件設定"), i));
        o->setChecked(i == 1);
        rangeLayout->addWidget(o, i, 0);
        ranges_ << o;
    }
    for (int i = 0; i < 5; ++i) {
        auto* e = new QLineEdit(ranges);
        e->setObjectName(ui::arrayName(QStringLiteral("txt列印範圍"), i));
        ui::setBoxLength(e, i < 2 ? 7 : 10);
        if (i < 2) {
            ui::filterKeys(e, 1);
            connect(e, &QLineEdit::editingFinished, this, [e] { ui::PadControlDate(e, 7); });
        } else {
            ui::upperKeys(e);
        }
        range_[i] = e;
        if (i < 4) {
            rangeLayout->addWidget(e, i / 2, 1 + (i % 2) * 2);
            if (i % 2 == 0) rangeLayout->addWidget(new QLabel(QStringLiteral("～"), ranges), i / 2, 2);
        }
    }
    rangeLayout->addWidget(new QLabel(QStringLiteral("廠商名稱:"), ranges), 2, 0);
    rangeLayout->addWidget(range_[4], 2, 1, 1, 3);
    auto* vendor = pageButton(QStringLiteral("scmd廠商"), QStringLiteral("廠商視窗"), ranges);
    rangeLayout->addWidget(vendor, 2, 4);
    single_ = new QLabel(ranges);
    single_->setObjectName(QStringLiteral("lbl列印單筆"));
    rangeLayout->addWidget(single_, 3, 1, 1, 3);

    auto* paper = new QGroupBox(QStringLiteral("紙張大小:"), this);
    paper->setObjectName(QStringLiteral("pic紙張"));
    papers_ = optionGroup(paper, QStringLiteral("sopt紙張大小"), {QStringLiteral("中一刀"), QStringLiteral("A4")}, 0);
    auto* style = new QGroupBox(this);
    style->setObjectName(QStringLiteral("pic支票1"));
    styles_ = optionGroup(style, QStringLiteral("sopt數字型態"), {QStringLiteral("數字金額"), QStringLiteral("中文金額")}, 0);
    auto* bank = new QGroupBox(this);
    bank->setObjectName(QStringLiteral("pic支票2"));
    banks_ = optionGroup(bank, QStringLiteral("sopt支票種類"),
                {QStringLiteral("國泰世華銀行"), QStringLiteral("台灣中小企銀"), QStringLiteral("玉山銀行")}, 0);
    paper_ = paper;
    chequeStyle_ = style;
    chequeBank_ = bank;
    for (QWidget* w : {paper_, chequeStyle_, chequeBank_})
        w->hide();

    auto* print = pageButton(QStringLiteral("ssc列印"), QStringLiteral("列印"), this);
    auto* preview = pageButton(QStringLiteral("ssc預覽列印"), QStringLiteral("預覽列印"), this);
    auto* back = pageButton(QStringLiteral("ssc回前畫面_列印"), QStringLiteral("回前畫面"), this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(reports, 0, 0, 1, 3);
    layout->addWidget(ranges, 1, 0, 1, 3);
    layout->addWidget(paper, 2, 0, 1, 3);
    layout->addWidget(style, 3, 0, 1, 3);
    layout->addWidget(bank, 4, 0, 1, 3);
    layout->addWidget(print, 5, 0);
    layout->addWidget(preview, 5, 1);
    layout->addWidget(back, 5, 2);
    layout->setRowStretch(6, 1);

    for (int i = 0; i < reports_.size(); ++i)
        connect(reports_[i], &QRadioButton::clicked, this, [this, i] { chooseReport(i); });
    for (int i = 0; i < ranges_.size(); ++i)
        connect(ranges_[i], &QRadioButton::clicked, this, [this, i] { chooseRange(i); });
    colourChoice(reports_);
    colourChoice(ranges_);
    connect(vendor, &QPushButton::clicked, this, [this] {
        app::state().Lookup.LookupSearchText.clear();
        lookups::showLookup(lookups::廠商輔助視窗(), this);
        if (lookups::foundCode().isEmpty()) return;
        range_[4]->setText(app::state().Lookup.FoundRow[1].toString().trimmed());
        range_[4]->setFocus();
    });
    connect(print, &QPushButton::clicked, this, [this] { emit printRequested(false); });
    connect(preview, &QPushButton::clicked, this, [this] { emit printRequested(true); });
    connect(back, &QPushButton::clicked, this, &PaymentPrintPage::returnRequested);
}

void PaymentPrintPage::chooseReport(int index) {
    for (int i = 0; i < reports_.size(); ++i)
        reports_[i]->setChecked(i == index);
    colourChoice(reports_);
    paper_->setVisible(index == 1);
    chequeStyle_->setVisible(index == 2);
    chequeBank_->setVisible(index == 2);
}

void PaymentPrintPage::chooseRange(int index) {
    for (int i = 0; i < ranges_.size(); ++i)
        ranges_[i]->setChecked(i == index);
    colourChoice(ranges_);
}

int PaymentPrintPage::report() const {
    for (int i = 0; i < reports_.size(); ++i)
        if (reports_[i]->isChecked()) return i;
    return 0;
}

int PaymentPrintPage::rangeKind() const {
    return ranges_[0]->isChecked() ? 0 : 1;
}

PaymentPrintOptions PaymentPrintPage::options() const {
    PaymentPrintOptions o;
    o.document = PaymentDocument(report());
    o.byDate = rangeKind() == 0;
    o.from = range_[o.byDate ? 0 : 2]->text().trimmed();
    o.to = range_[o.byDate ? 1 : 3]->text().trimmed();
    o.vendorText = range_[4]->text().trimmed();
    o.halfSheet = papers_[0]->isChecked();
    o.style = styles_[0]->isChecked() ? ChequeStyle::Figures : ChequeStyle::Capitals;
    o.form = banks_[1]->isChecked() ? ChequeForm::Sme : banks_[2]->isChecked() ? ChequeForm::Esun : ChequeForm::Cathay;
    return o;
}

void PaymentPrintPage::setChequeOptions(ChequeStyle style, std::optional<ChequeForm> form) {
    styles_[style == ChequeStyle::Figures ? 0 : 1]->setChecked(true);
    if (form && *form != ChequeForm::Plain) banks_[int(*form) - 1]->setChecked(true);
}

void PaymentPrintPage::preset(const QString& shownNumber, const QString& shownDate) {
    const QString month = shownDate.trimmed().left(5);
    single_->setText(shownNumber);
    for (QLineEdit* e : range_)
        ui::EnableField(e);
    range_[0]->setText(month + QStringLiteral("01"));
    range_[1]->setText(month + QStringLiteral("31"));
    range_[2]->setText(shownNumber);
    range_[3]->setText(shownNumber);
    range_[4]->clear();
}

} // namespace payables
