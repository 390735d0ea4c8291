/*
 * Lets the user pick a schedule sheet layout and then prints or previews one schedule with it. The
 * constructor builds both orientation groups but shows one, and the checked radio button's index
 * later selects the layout. Rows and company name are read anew on each print, and the dialog
 * stays open afterwards.
 */
#include "production/schedule_print.h"

#include "core/rocdate.h"
#include "core/selection.h"
#include "db/db.h"
#include "production/schedule_reports.h"
#include "report/output.h"
#include "report/preview.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/windows.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace production {

ScheduleLayoutChooser::ScheduleLayoutChooser(const QString& orientation, const QString& scheduleNumber,
                                             QWidget* parent)
    : QDialog(parent), orientation_(orientation), number_(scheduleNumber.trimmed()) {
    setObjectName(QStringLiteral("frm排程表選擇畫面"));
    setWindowTitle(QStringLiteral("排程表選擇"));
    auto* v = new QVBoxLayout(this);
    const bool portrait = orientation_ == u"直印";
    for (int group = 0; group < 2; ++group) {
        // The frame is the parent of its radio buttons, which makes them exclusive within their
        // own group and independent of the hidden one.
        auto* box = new QFrame(this);
        box->setObjectName(group == 0 ? QStringLiteral("pic直印") : QStringLiteral("pic橫印"));
        auto* h = new QHBoxLayout(box);
        // Options 0 and 1 belong to group 0, options 2 to 6 to group 1. Captions restart at 1 in
        // each group, so option 4 reads 表3.
        const int first = group == 0 ? 0 : 2, last = group == 0 ? 1 : 6;
        for (int i = first; i <= last; ++i) {
            options_[i] = new QRadioButton(QStringLiteral("表%1").arg(i - first + 1), box);
            options_[i]->setObjectName(ui::arrayName(QStringLiteral("sopt選擇報表"), i));
            h->addWidget(options_[i]);
            connect(options_[i], &QRadioButton::clicked, this, [this, i] {
                // All seven are repainted, the clicked one blue and the rest grey. The signal
                // comes from a click and not from setChecked(), so the preselected option keeps
                // its default colour at first.
                for (int k = 0; k < 7; ++k) {
                    QPalette p = options_[k]->palette();
                    p.setColor(QPalette::WindowText, k == i ? QColor(0, 0, 255) : QColor(128, 128, 128));
                    options_[k]->setPalette(p);
                }
            });
        }
        box->setVisible(portrait == (group == 0));
        v->addWidget(box);
    }
    options_[portrait ? 0 : 2]->setChecked(true);
    noFooter_ = new QCheckBox(QStringLiteral("表尾不列印"), this);
    noFooter_->setObjectName(QStringLiteral("schk表尾"));
    v->addWidget(noFooter_);
    auto* keys = new QHBoxLayout;
    const std::pair<const char*, const char*> buttons[] = {
        {"ssc列印", "列印"}, {"ssc預覽列印", "預覽列印"}, {"ssc回前畫面", "回前畫面"}};
    for (const auto& [name, caption] : buttons) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        keys->addWidget(b);
    }
    v->addLayout(keys);
    // The buttons are found by the object names given in the loop above, so a name changed there
    // has to change here as well.
    connect(findChild<QPushButton*>(QStringLiteral("ssc列印")), &QPushButton::clicked, this,
            [this] { PrintSchedule(false); });
    connect(findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), &QPushButton::clicked, this,
            [this] { PrintSchedule(true); });
    connect(findChild<QPushButton*>(QStringLiteral("ssc回前畫面")), &QPushButton::clicked, this, &QDialog::accept);
    ui::installFormKeys(this);
    ui::CenterForm(this);
}

int ScheduleLayoutChooser::chosenOption() const {
    const bool portrait = orientation_ == u"直印";
    for (int i = portrait ? 0 : 2; i <= (portrait ? 1 : 6); ++i)
        if (options_[i]->isChecked()) return i;
    // Reached when no button of the visible group is checked; a checked button in the hidden group
    // does not count.
    return -1;
}

void ScheduleLayoutChooser::PrintSchedule(bool preview) {
    const int option = chosenOption();
    try {
        ui::BusyCursor busy;
        const SchedulePrintRows rows = ReadSchedulePrintRows(number_);
        if (rows.rows.isEmpty()) {
            busy.done();
            ui::inform(QStringLiteral("資料庫中沒有符合條件的資料!"), QStringLiteral("訊息"), this);
            return;
        }
        // The company name is read again for every print.
        const QString company = ScheduleCompanyName();
        busy.done();
        // Must come before the layout list is indexed, since -1 is no valid position.
        if (option < 0) return;
        // The option number is the position in ScheduleSheetLayouts(), so the radio buttons and
        // that list have to keep the same order.
        ScheduleSheetReport sheet(ScheduleSheetLayouts()[option], rows, company, noFooter_->isChecked(),
                                  core::TodayRocSlashed());
        const QString title = core::RangeTitle(QStringLiteral("工作排程表"), QStringLiteral("-8"), number_);
        if (preview) {
            ui::runModal(report::PreviewWindow(sheet.run(), this, title));
        } else {
            report::printWithDialog(sheet, this, title);
        }
    } catch (const db::Error& e) {
        // Caught apart from other exceptions because its message comes from text() and not from
        // what().
        ui::message({e.text(), QStringLiteral("排程單錯誤"), ui::Icon::Information, false}, this);
    } catch (const std::exception& e) {
        ui::message({QString::fromUtf8(e.what()), QStringLiteral("排程單錯誤"), ui::Icon::Information, false}, this);
    }
}

} // namespace production
