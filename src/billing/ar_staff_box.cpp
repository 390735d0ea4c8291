/*
 * Turns what is typed into a salesperson box into a code and a name from 業務資料. Enter runs through
 * eventFilter to resolveTyped, which falls back on the staff lookup; printing calls
 * resolveForPrint, which opens no lookup and reports an unknown entry instead. Both search with
 * findBoxStaff and write a hit back through set, so that box and label change together.
 */
#include "billing/ar_staff_box.h"

#include "core/state.h"
#include "db/db.h"
#include "lookups/lookup_dialog.h"
#include "lookups/lookup_windows.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/messages.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace billing {

std::optional<BoxStaff> findBoxStaff(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // A code match sorts as 0 and a name match as 1, so when the text is one person's code and
    // another's name, the code wins.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "業務員代號", "業務員名稱" FROM "業務資料"
        WHERE "業務員代號" = ? OR TRIM("業務員名稱") = ?
        ORDER BY CASE WHEN "業務員代號" = ? THEN 0 ELSE 1 END, "業務員代號" LIMIT 1)"),
                           {t, t, t});
    if (!q.next()) return std::nullopt;
    return BoxStaff{db::text(q, 0), db::text(q, 1)};
}

StaffBox::StaffBox(QLineEdit* box, QLabel* name, QObject* parent) : QObject(parent), box_(box), label_(name) {
    ui::upperKeys(box_);
    // textEdited fires for the user's typing but not for setText, so the name goes once its code
    // is altered, while set can fill both.
    connect(box_, &QLineEdit::textEdited, label_, &QLabel::clear);
    box_->installEventFilter(this);
    // After this box's own filter, so that it runs first: Enter on a code past the box goes no further.
    length_ = ui::holdCodeBox(box_, QStringLiteral("業務員代號"));
}

void StaffBox::set(const BoxStaff& staff) {
    box_->setText(staff.code);
    label_->setText(staff.name);
}

void StaffBox::clear() {
    box_->clear();
    label_->clear();
}

void StaffBox::resolveTyped() {
    const QString text = box_->text().trimmed();
    try {
        if (auto found = findBoxStaff(text)) {
            set(*found);
            return;
        }
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("錯誤"), box_->window());
        return;
    }
    // An empty text comes here too, as findBoxStaff finds nobody for it. Search text and pick
    // travel through the shared lookup state.
    auto& lookup = app::state().Lookup;
    lookup.LookupSearchText = text;
    lookups::showLookup(lookups::業務輔助視窗(), box_->window());
    // Without a pick, a box whose label still shows a name stays as it is; otherwise the unmatched
    // text is cleared.
    const QString picked = lookup.FoundRow[0].toString().trimmed();
    if (!picked.isEmpty())
        set({picked, lookup.FoundRow[1].toString().trimmed()});
    else if (label_->text().trimmed().isEmpty())
        clear();
}

std::optional<QString> StaffBox::resolveForPrint() {
    const QString text = box_->text().trimmed();
    if (text.isEmpty()) {
        clear();
        return QString();
    }
    if (auto found = findBoxStaff(text)) {
        set(*found);
        return found->code;
    }
    if (!length_->endLength()) return std::nullopt;
    ui::message({QStringLiteral("查無此業務員: ") + text, QStringLiteral("訊息"), ui::Icon::Warning},
                box_->window());
    box_->setFocus();
    box_->selectAll();
    return std::nullopt;
}

bool StaffBox::fillRange(StaffBox& from, StaffBox& to) {
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "業務員代號", "業務員名稱" FROM "業務資料" ORDER BY "業務員代號")"));
    std::optional<BoxStaff> first, last;
    while (q.next()) {
        // The rows come in ascending code order, so the final one read stays in last; a single row
        // serves as both ends.
        last = BoxStaff{db::text(q, 0), db::text(q, 1)};
        if (!first) first = last;
    }
    if (!first) {
        from.clear();
        to.clear();
        return false;
    }
    from.set(*first);
    to.set(*last);
    return true;
}

bool StaffBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && box_->isEnabled() && !box_->isReadOnly())
            resolveTyped();
    }
    // Enter is not consumed here: the box still gets the key after resolveTyped.
    return QObject::eventFilter(watched, event);
}

} // namespace billing
