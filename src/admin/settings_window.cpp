/*
 * Builds the system settings dialog from a table of check boxes and moves its values to and from
 * the stored settings. The constructor creates one check box per table row under a fixed object
 * name; loading and saving walk the same table and find each box again by that name. Three radio
 * pairs, each holding a "1" or "2" choice, are looked up by group name in the same way. Loading
 * ends the constructor, and saving closes the dialog only after the store call has returned
 * without an error.
 */
#include "admin/settings_window.h"

#include "admin/user_admin_store.h"
#include "admin/users_store.h"
#include "core/money.h"
#include "core/state.h"
#include "db/db.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/record_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace admin {

namespace {

// Check boxes by setting number (4, 6 and 11 are handled with their options).
const struct {
    // Selects the field in settingField, so it must lie in 1 to 20; the constructor also places
    // extra controls beside or below 4, 5 and 10.
    int setting;
    // The name becomes the widget's object name and is what box() searches for, so it must be
    // unique in the dialog.
    const char16_t *name, *caption;
} kBoxes[] = {
    {1, u"schk批價後訂單不可修改", u"批價後訂單不可修改"},
    {2, u"schk台數不需四捨五入", u"台數不需四捨五入"},
    {3, u"schk完工日期不回填", u"完工日期不回填"},
    {4, u"schk訂單單號流水號變更", u"訂單單號流水號變更:"},
    {5, u"schk訂單作業畫面要秀出單價", u"訂單作業:要秀出單價"},
    {7, u"schk採購作業填付款年月後不可修改", u"採購作業:填付款年月後不可修改"},
    {8, u"schk不列印前期未收", u"請款明細表:不列印前期未收"},
    {9, u"schk單價不回填", u"單價不回填"},
    {10, u"schk自動批價", u"自動批價"},
    {12, u"schk客戶單號要複製", u"客戶單號要複製"},
    {13, u"schk序號不保留", u"印刷排程作業:序號不保留"},
    {14, u"schk審單後訂單不可修改", u"審單後訂單不可修改"},
    {15, u"schk印刷排程作業不顯示完工", u"印刷排程作業:不顯示\"完工\"欄"},
    {16, u"schk不滿1千車以1千車計", u"請款明細表:不滿1千車以1千車計"},
    {17, u"schk報價作業合計金額不可改", u"報價作業:合計金額不可改"},
    {18, u"schk訂單作業批價不秀未收金額", u"訂單作業:批價不秀未收金額"},
    {19, u"schk員工薪資表本薪下移", u"員工薪資表:本薪欄位下移"},
    {20, u"schk千車計小數第3位", u"千車計小數第3位"},
};

// Maps a 1-based setting number to its field: 12 gives fields[11], which is Setting12. Setting4_1
// and the month count stay out of the array because they would shift that numbering. The pointer
// leads into s and is valid only while s lives; n is not range-checked.
QString* settingField(core::SystemSettingsChannel& s, int n) {
    QString* fields[] = {&s.Setting1,  &s.Setting2,  &s.Setting3,  &s.Setting4,  &s.Setting5,
                         &s.Setting6,  &s.Setting7,  &s.Setting8,  &s.Setting9,  &s.Setting10,
                         &s.Setting11, &s.Setting12, &s.Setting13, &s.Setting14, &s.Setting15,
                         &s.Setting16, &s.Setting17, &s.Setting18, &s.Setting19, &s.Setting20};
    return fields[n - 1];
}

// Only "1", with or without surrounding blanks, counts as on; an empty text or any other value is
// off.
bool on(const QString& v) {
    return v.trimmed() == QLatin1String("1");
}

} // namespace

SystemSettingsDialog::SystemSettingsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm系統設定"));
    setWindowTitle(QStringLiteral("系統設定"));
    auto* layout = new QVBoxLayout(this);
    // Adds two radio buttons with the ids 0 and 1, which loading and saving translate to "1" and
    // "2". All radio buttons have the dialog as parent, so it is the button group that keeps one
    // pair from unchecking another.
    auto optionPair = [this](const QString& name, const QString& first, const QString& second,
                             QLayout* into) {
        auto* group = new QButtonGroup(this);
        group->setObjectName(name);
        for (int i = 0; i < 2; ++i) {
            auto* r = new QRadioButton(i == 0 ? first : second, this);
            r->setObjectName(ui::arrayName(name, i));
            group->addButton(r, i);
            into->addWidget(r);
        }
        // This choice remains when no settings row is stored, because loading then returns early.
        group->button(0)->setChecked(true);
    };
    for (const auto& b : kBoxes) {
        auto* row = new QHBoxLayout;
        auto* c = new QCheckBox(QString::fromUtf16(b.caption), this);
        c->setObjectName(QString::fromUtf16(b.name));
        row->addWidget(c);
        if (b.setting == 4)
            optionPair(QStringLiteral("sopt單號流水號"), QStringLiteral("依日期編碼"),
                       QStringLiteral("不依系統日期編碼"), row);
        row->addStretch();
        layout->addLayout(row);
        if (b.setting == 5) {
            auto* sort = new QHBoxLayout;
            sort->addWidget(new QLabel(QStringLiteral("訂單作業查詢排序依據:"), this));
            optionPair(QStringLiteral("sopt排序"), QStringLiteral("依日期排序"), QStringLiteral("依單號排序"),
                       sort);
            sort->addStretch();
            layout->addLayout(sort);
        }
        if (b.setting == 10) {
            auto* start = new QHBoxLayout;
            start->addWidget(new QLabel(QStringLiteral("訂單作業查詢起始日期預設值:"), this));
            optionPair(QStringLiteral("sopt預設值"), QStringLiteral("前"), QStringLiteral("空白"), start);
            months_ = new QLineEdit(QStringLiteral("12"), this);
            months_->setObjectName(QStringLiteral("txt月數"));
            months_->setMaximumWidth(ui::twips(600));
            ui::filterKeys(months_, 1);
            // Position 2 lies after the label and the first radio button, so the row reads label,
            // 前, month box, 個月, 空白.
            start->insertWidget(2, months_);
            start->insertWidget(3, new QLabel(QStringLiteral("個月"), this));
            start->addStretch();
            layout->addLayout(start);
        }
    }
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("確     定 "), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    // Buttons in a dialog are auto-default in Qt; switching that off keeps Enter in the month box
    // from pressing one.
    ok->setAutoDefault(false);
    auto* leave = new QPushButton(QStringLiteral("回前畫面"), this);
    leave->setObjectName(QStringLiteral("cmd離開"));
    leave->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &SystemSettingsDialog::SaveSystemSettings);
    connect(leave, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(leave);
    layout->addLayout(buttons);
    new ui::SingleRecordFrame(this);
    ui::CenterForm(this);
    // Must come after all widgets are built, since it finds them by name and writes to months_.
    LoadSystemSettings();
}

// Gives nullptr for a number without a table row, such as 6 or 11; callers use the result
// unchecked and so must pass a listed number.
QCheckBox* SystemSettingsDialog::box(int setting) const {
    for (const auto& b : kBoxes)
        if (b.setting == setting) return findChild<QCheckBox*>(QString::fromUtf16(b.name));
    return nullptr;
}

QButtonGroup* SystemSettingsDialog::options(const QString& name) const {
    return findChild<QButtonGroup*>(name);
}

void SystemSettingsDialog::LoadSystemSettings() {
    ui::BusyCursor busy;
    try {
        // Without a row the constructor's state stands: boxes clear, first options chosen, 12
        // months.
        if (!SystemSettingsRowExists()) return;
        core::SystemSettingsChannel s;
        // The qualifier is needed: the plain name would find this member function instead of the
        // store's.
        admin::LoadSystemSettings(s);
        for (const auto& b : kBoxes)
            box(b.setting)->setChecked(on(*settingField(s, b.setting)));
        options(QStringLiteral("sopt單號流水號"))
            ->button(s.Setting4_1 == QLatin1String("2") ? 1 : 0)
            ->setChecked(true);
        options(QStringLiteral("sopt排序"))
            ->button(s.Setting6 == QLatin1String("2") ? 1 : 0)
            ->setChecked(true);
        options(QStringLiteral("sopt預設值"))
            ->button(s.Setting11 == QLatin1String("2") ? 1 : 0)
            ->setChecked(true);
        // A count that reads as 0 is shown as 2, as saving refuses 0.
        const double months = db::val(s.SettingMonths);
        months_->setText(months != 0 ? core::AmountText(months) : QStringLiteral("2"));
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("顯示錯誤"), this);
    }
}

void SystemSettingsDialog::SaveSystemSettings() {
    // Digits only, but as many as typed: read whole, never as some nearby number.
    const std::optional<double> months = ui::ReadBoxNumber(months_, QStringLiteral("月數"), this, false);
    if (!months) return;
    if (*months == 0) {
        ui::error(QStringLiteral("「月數」欄位不可為 0 !"), QStringLiteral("錯誤"), this);
        months_->setFocus();
        return;
    }
    core::SystemSettingsChannel s;
    // Together with the assignments below, this fills all twenty numbered fields, 6 and 11 coming
    // from the radio pairs.
    for (const auto& b : kBoxes)
        *settingField(s, b.setting) = box(b.setting)->isChecked() ? "1" : "0";
    // The numbering choice counts only while box 4 is ticked; with the box clear, "1" is stored
    // even if the second button is selected.
    const bool numbering = box(4)->isChecked();
    s.Setting4_1 = numbering && options(QStringLiteral("sopt單號流水號"))->checkedId() == 1 ? "2" : "1";
    s.Setting6 = options(QStringLiteral("sopt排序"))->checkedId() == 1 ? "2" : "1";
    s.Setting11 = options(QStringLiteral("sopt預設值"))->checkedId() == 1 ? "2" : "1";
    s.SettingMonths = core::AmountText(*months);
    ui::BusyCursor busy;
    try {
        admin::SaveSystemSettings(s, app::state().SystemSettings);
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("儲存錯誤"), this);
        // The dialog stays open with the entries intact, so the user can try again.
        return;
    }
    busy.done();
    accept();
}

} // namespace admin
