/*
 * Lets the user tick or clear one pricing flag of an order. The first show loads the stored flag
 * into the check box and keeps it in loaded_. OK passes that value back with the new one, so the
 * store can notice a change made in between. Store exceptions become message boxes and a return
 * code, and the code decides whether the dialog closes.
 */
#include "orders/pricing_flag_dialog.h"

#include "core/state.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

PricingFlagDialog::PricingFlagDialog(const QString& orderNo, PricingFlag flag, QWidget* parent)
    : QDialog(parent), orderNo_(orderNo.trimmed()), flag_(flag) {
    setObjectName(QStringLiteral("frm訂單批價"));
    setWindowTitle(QStringLiteral("批價"));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* inner = new QVBoxLayout(frame);
    box_ = new QCheckBox(QStringLiteral("不批價"), frame);
    box_->setObjectName(QStringLiteral("schk批價"));
    inner->addWidget(box_);
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("確 定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* cancel = new QPushButton(QStringLiteral("取 消"), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    ui::installFormKeys(this);
    resize(ui::twips(3600), ui::twips(2100));
    // A refusal by a lock (1) closes the dialog just as a save (0) does; a failure (9) leaves it
    // open for another try.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (SavePricingFlag() != 9) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PricingFlagDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!firstActivation_) return;
    // Cleared before processEvents runs, so a show event arriving meanwhile does not load twice.
    firstActivation_ = false;
    // Disabled while the window paints itself, so OK cannot be pressed before the flag is loaded.
    setEnabled(false);
    QApplication::processEvents();
    LoadPricingFlag();
    setEnabled(true);
}

int PricingFlagDialog::LoadPricingFlag() {
    ui::BusyCursor busy;
    try {
        loaded_ = ReadPricingFlag(orderNo_, flag_);
        // An order that is not found leaves the box as it stands.
        if (loaded_) box_->setChecked(*loaded_);
    } catch (const db::Error& e) {
        busy.done();
        ui::message({e.text(), QStringLiteral("錯誤"), ui::Icon::Error, false}, this);
        return 9;
    }
    return 0;
}

int PricingFlagDialog::SavePricingFlag() {
    const auto& st = app::state();
    ui::BusyCursor busy;
    try {
        orders::SavePricingFlag(orderNo_, flag_, box_->isChecked(),
                                LockInputsOf(st.SystemSettings, st.UserRights), loaded_);
    } catch (const PricingRefused& e) {
        busy.done();
        ui::message({e.message(), e.title(), ui::Icon::Warning, false}, this);
        return 1;
    } catch (const db::StaleRecord& e) {
        busy.done();
        ui::message({e.message(), QStringLiteral("更新錯誤"), ui::Icon::Error, false}, this);
        return 9;
    } catch (const db::Error& e) {
        busy.done();
        ui::message({e.text(), QStringLiteral("儲存錯誤"), ui::Icon::Error, false}, this);
        return 9;
    }
    // A second save must compare with what this one stored.
    loaded_ = box_->isChecked();
    saved_ = box_->isChecked();
    return 0;
}

} // namespace orders
