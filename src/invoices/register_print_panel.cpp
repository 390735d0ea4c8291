/*
 * Builds a panel that gathers the conditions for printing a register and leaves the printing to
 * whoever receives its signals. The constructor lays out the widgets, taking the party captions
 * and a button's object name from the given kind. prepare() loads default values and ends in range
 * mode. Every change of mode passes through chooseOption(), which keeps the stored option, the
 * radio buttons, the colours and the locking of the boxes in step. A receiver of printRequested
 * can then read the state through choice().
 */
#include "invoices/register_print_panel.h"

#include "core/rocdate.h"
#include "ui/fields.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace invoices {

namespace {
// Starts from the widget's current palette so that its other roles survive; an invalid back colour
// leaves the background as it is.
void registerPrintColor(QWidget* w, const QColor& text, const QColor& back = {}) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ButtonText, text);
    if (back.isValid()) p.setColor(QPalette::Window, back);
    w->setPalette(p);
}
} // namespace

RegisterPrintPanel::RegisterPrintPanel(const RegisterKind& kind, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pic列印"));
    auto* v = new QVBoxLayout(this);

    auto* bounds = new QGridLayout;
    const int lengths[5] = {7, 7, kNumberLength, kNumberLength, 20};
    for (int i = 0; i < 5; ++i) {
        boxes_[i] = new QLineEdit(this);
        boxes_[i]->setObjectName(ui::arrayName(QStringLiteral("txt列印範圍"), i));
        ui::setBoxLength(boxes_[i], lengths[i]);
        if (i < 2) {
            ui::filterKeys(boxes_[i], 1);
            // The lambda runs long after the loop has ended, so it captures this pointer by value.
            QLineEdit* date = boxes_[i];
            connect(date, &QLineEdit::editingFinished, this, [date] { ui::PadControlDate(date, 0); });
        } else {
            ui::upperKeys(boxes_[i]);
        }
    }
    bounds->addWidget(new QLabel(QStringLiteral("發票日期:"), this), 0, 0);
    bounds->addWidget(boxes_[0], 0, 1);
    bounds->addWidget(new QLabel(QStringLiteral("～"), this), 0, 2);
    bounds->addWidget(boxes_[1], 0, 3);
    bounds->addWidget(new QLabel(QStringLiteral("發票號碼:"), this), 1, 0);
    bounds->addWidget(boxes_[2], 1, 1);
    bounds->addWidget(new QLabel(QStringLiteral("～"), this), 1, 2);
    bounds->addWidget(boxes_[3], 1, 3);
    bounds->addWidget(new QLabel(kind.party + QStringLiteral("名稱:"), this), 2, 0);
    bounds->addWidget(boxes_[4], 2, 1);
    partyButton_ = new QPushButton(kind.party + QStringLiteral("視窗"), this);
    partyButton_->setObjectName(kind.printButton);
    partyButton_->setFocusPolicy(Qt::NoFocus);
    bounds->addWidget(partyButton_, 2, 3, Qt::AlignLeft);
    bounds->setColumnStretch(4, 1);
    v->addLayout(bounds);

    auto* group = new QGroupBox(QStringLiteral("條件設定"), this);
    auto* gv = new QHBoxLayout(group);
    const QStringList captions{QStringLiteral("列印單筆"), QStringLiteral("列印全部"),
                               QStringLiteral("列印範圍")};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(captions[i], group);
        o->setObjectName(ui::arrayName(QStringLiteral("sopt條件設定"), i));
        gv->addWidget(o);
        options_ << o;
        // Uses clicked, not toggled: setChecked() inside chooseOption() emits no clicked, so the
        // handler cannot call itself again.
        connect(o, &QRadioButton::clicked, this, [this, i] { chooseOption(i); });
    }
    single_ = new QLabel(group);
    single_->setObjectName(QStringLiteral("lbl列印單筆"));
    // Without auto fill the label would not paint the Window colour that chooseOption() gives it.
    single_->setAutoFillBackground(true);
    single_->setMinimumWidth(ui::twips(1500));
    gv->addWidget(single_);
    gv->addStretch();
    v->addWidget(group);

    auto* buttons = new QHBoxLayout;
    const char* names[3][2] = {
        {"ssc列印", "列印"}, {"ssc預覽列印", "預覽列印"}, {"ssc回前畫面_列印", "回前畫面"}};
    for (const auto& n : names) {
        auto* b = new QPushButton(QString::fromUtf8(n[1]), this);
        b->setObjectName(QString::fromUtf8(n[0]));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        // Print and preview share one signal and differ by this text alone, so rewording a button
        // also changes what the receiver gets.
        const QString caption = b->text();
        if (caption == u"回前畫面")
            connect(b, &QPushButton::clicked, this, &RegisterPrintPanel::returnRequested);
        else
            connect(b, &QPushButton::clicked, this, [this, caption] { emit printRequested(caption); });
    }
    buttons->addStretch();
    v->addLayout(buttons);
    v->addStretch();
    // Must come after all widgets exist, since it touches the options, the label, the boxes and
    // the party button.
    chooseOption(2);
}

void RegisterPrintPanel::prepare(const QString& shownNumber) {
    for (QLineEdit* b : boxes_)
        ui::EnableField(b);
    single_->setText(shownNumber);
    // Keeps year and month and forces the first day: 1130215 becomes 1130201.
    boxes_[0]->setText(core::TodayMinus60Roc().left(5) + QStringLiteral("01"));
    boxes_[1]->setText(core::MonthEndRoc());
    boxes_[2]->clear();
    // In character code order z follows digits and capitals, so this bound lies above such
    // numbers.
    boxes_[3]->setText(QString(kNumberLength, u'z'));
    boxes_[4]->clear();
    chooseOption(2);
}

void RegisterPrintPanel::chooseOption(int index) {
    option_ = index;
    for (int i = 0; i < options_.size(); ++i) {
        // Qt ignores unchecking the checked button of an exclusive group; the old choice clears
        // when the new one is checked.
        options_[i]->setChecked(i == index);
        registerPrintColor(options_[i], i == index ? QColor(0, 0, 255) : QColor(128, 128, 128));
    }
    if (index == 0)
        registerPrintColor(single_, QColor(255, 0, 0), QGuiApplication::palette().color(QPalette::Button));
    else
        registerPrintColor(single_, QColor(128, 128, 128), ui::silver());
    // The boxes count only for a range; locked otherwise so that nobody expects them to.
    for (QLineEdit* b : boxes_)
        index == 2 ? ui::EnableField(b) : ui::LockField(b);
    partyButton_->setEnabled(index == 2);
    if (index == 2) boxes_[0]->setFocus();
}

RegisterPrintChoice RegisterPrintPanel::choice() const {
    // Texts are passed on unchecked and in every mode, so the option decides which of them count.
    return RegisterPrintChoice{option_,           single_->text(),   boxes_[0]->text(), boxes_[1]->text(),
                               boxes_[2]->text(), boxes_[3]->text(), boxes_[4]->text()};
}

} // namespace invoices
