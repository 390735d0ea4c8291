#include "orders/incoming_paper_dialog.h"

#include "core/money.h"
#include "ui/fields.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orders {

namespace {

QLineEdit* paperInBox(QWidget* parent, const QString& name, int maxLength, int keyMode) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    ui::setBoxLength(b, maxLength);
    if (keyMode) ui::filterKeys(b, keyMode);
    return b;
}

QString paperInNumber(double v) {
    return core::AmountText(v);
}

} // namespace

IncomingPaperDialog::IncomingPaperDialog(const QString& key, QWidget* parent)
    : OrderDetailDialog(QStringLiteral("frm訂單來紙"), QStringLiteral("來紙計算資料"), key, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* modes = new QGroupBox(QStringLiteral("選擇數量計算方式"), this);
    auto* modeRow = new QHBoxLayout(modes);
    byReams_ = new QRadioButton(QStringLiteral("令數"), modes);
    byReams_->setObjectName(QStringLiteral("sopt令數"));
    byProduct_ = new QRadioButton(QStringLiteral("成品"), modes);
    byProduct_->setObjectName(QStringLiteral("sopt成品"));
    modeRow->addWidget(byReams_);
    modeRow->addWidget(byProduct_);
    layout->addWidget(modes);

    reamsFrame_ = new QGroupBox(QStringLiteral("令數"), this);
    auto* reamsForm = new QFormLayout(reamsFrame_);
    reams_ = paperInBox(this, QStringLiteral("txt用紙令數"), 7, 4);
    spare_ = paperInBox(this, QStringLiteral("txt來紙放數"), 7, 4);
    reamsForm->addRow(QStringLiteral("來紙令數:"), reams_);
    reamsForm->addRow(QStringLiteral("來紙放數:"), spare_);
    layout->addWidget(reamsFrame_);

    productFrame_ = new QGroupBox(QStringLiteral("成品"), this);
    auto* productForm = new QFormLayout(productFrame_);
    // The finished quantity is a number: no date padding on leaving it.
    finished_ = paperInBox(this, QStringLiteral("txt成品數量"), 7, 0);
    pieces_ = paperInBox(this, QStringLiteral("txt開數"), 2, 1);
    forms_ = paperInBox(this, QStringLiteral("txt台數"), 7, 4);
    productForm->addRow(QStringLiteral("成品數量:"), finished_);
    productForm->addRow(QStringLiteral("成品開數:"), pieces_);
    productForm->addRow(QStringLiteral("台　　數:"), forms_);
    layout->addWidget(productFrame_);

    auto* unitRow = new QFormLayout;
    unit_ = new QComboBox(this);
    unit_->setObjectName(QStringLiteral("cbo單位"));
    unit_->setEditable(true);
    unit_->addItems({"車", "本"});
    ui::setExempt(unit_); // keeps its items when the fields are cleared
    unitRow->addRow(QStringLiteral("單　　位:"), unit_);
    layout->addLayout(unitRow);
    addButtons(layout);

    connect(byReams_, &QRadioButton::clicked, this, [this] {
        PaperInMode = QStringLiteral("令數");
        ApplyPaperInMode();
    });
    connect(byProduct_, &QRadioButton::clicked, this, [this] {
        PaperInMode = QStringLiteral("成品");
        ApplyPaperInMode();
    });
    ApplyPaperInMode();
}

void IncomingPaperDialog::ApplyPaperInMode() {
    const QList<QLineEdit*> reams{reams_, spare_}, product{finished_, pieces_, forms_};
    const auto lock = [](const QList<QLineEdit*>& boxes, bool clear) {
        for (QLineEdit* b : boxes) {
            if (clear) b->clear();
            ui::LockFieldGrey(b);
        }
    };
    const auto open = [](const QList<QLineEdit*>& boxes) {
        for (QLineEdit* b : boxes)
            ui::EnableFieldWhite(b);
    };
    if (PaperInMode == u"令數") {
        lock(product, true);
        open(reams);
    } else if (PaperInMode == u"成品") {
        lock(reams, true);
        open(product);
    } else {
        lock(reams, false);
        lock(product, false);
    }
    reamsFrame_->setEnabled(PaperInMode == u"令數");
    productFrame_->setEnabled(PaperInMode == u"成品");
}

void IncomingPaperDialog::load() {
    PaperInMode.clear();
    asLoaded_ = IncomingPaperAsLoaded(orderKey());
    if (const auto p = LoadIncomingPaper(orderKey())) {
        byReams_->setChecked(p->byReams);
        byProduct_->setChecked(p->byProduct);
        reams_->setText(paperInNumber(p->reams));
        spare_->setText(paperInNumber(p->spareReams));
        finished_->setText(paperInNumber(p->finished));
        pieces_->setText(paperInNumber(p->pieces));
        forms_->setText(paperInNumber(p->forms));
        ui::SetComboText(unit_, p->unit);
        PaperInMode = p->byReams ? QStringLiteral("令數") : p->byProduct ? QStringLiteral("成品") : QString();
    }
    ApplyPaperInMode();
}

std::optional<IncomingPaper> IncomingPaperDialog::entered() {
    IncomingPaper p;
    p.byReams = PaperInMode == u"令數";
    p.byProduct = PaperInMode == u"成品";
    // Each figure read whole; a box that holds none is refused with the clerk put back in it.
    // The finished quantity takes any key, a minus too.
    const struct {
        QLineEdit* box;
        const char* caption;
        bool negative;
        double* value;
    } figures[] = {{reams_, "來紙令數", false, &p.reams},
                   {spare_, "來紙放數", false, &p.spareReams},
                   {finished_, "成品數量", true, &p.finished},
                   {pieces_, "成品開數", false, &p.pieces},
                   {forms_, "台數", false, &p.forms}};
    for (const auto& f : figures) {
        const std::optional<double> n =
            ui::ReadBoxNumber(f.box, QString::fromUtf8(f.caption), this, f.negative);
        if (!n) return std::nullopt;
        *f.value = *n;
    }
    p.unit = unit_->currentText().trimmed();
    return p;
}

int IncomingPaperDialog::save() {
    const std::optional<IncomingPaper> typed = entered();
    if (!typed) return 9; // the dialog stays open
    const IncomingPaper& p = *typed;
    const int status = runSave([&] { SaveIncomingPaper(orderKey(), p, &asLoaded_); });
    if (status != 0) return status;
    const PaperInValues v = ComputePaperInValues(p);
    result_.value1 = v.sheets;
    result_.value2 = v.spare;
    return 0;
}

} // namespace orders
