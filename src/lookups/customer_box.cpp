#include "lookups/customer_box.h"

#include "core/state.h"
#include "db/db.h"
#include "lookups/lookup_dialog.h"
#include "lookups/lookup_windows.h"
#include "ui/messages.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace lookups {

namespace {

std::optional<BoxCustomer> customerBoxFirstRow(const QString& sql, const QVariantList& args) {
    QSqlQuery q = db::exec(sql + QStringLiteral(" LIMIT 1"), args);
    if (!q.next()) return std::nullopt;
    return BoxCustomer{db::text(q, 0), db::text(q, 1)};
}

} // namespace

std::optional<BoxCustomer> findBoxCustomer(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String("0000")) return std::nullopt;
    // A code wins over a short name that happens to read like another code.
    if (auto byCode = customerBoxFirstRow(
            QStringLiteral(R"(SELECT "客戶代號", "客戶簡稱" FROM "客戶資料" WHERE "客戶代號" = ?)"), {t}))
        return byCode;
    return customerBoxFirstRow(QStringLiteral(R"(SELECT "客戶代號", "客戶簡稱" FROM "客戶資料"
        WHERE "客戶代號" <> '0000' AND TRIM("客戶簡稱") = ? ORDER BY "客戶代號")"),
                               {t});
}

std::optional<std::pair<BoxCustomer, BoxCustomer>> customerEnds() {
    const QString sql = QStringLiteral(
        R"(SELECT "客戶代號", "客戶簡稱" FROM "客戶資料" WHERE "客戶代號" <> '0000' ORDER BY "客戶代號" %1)");
    auto first = customerBoxFirstRow(sql.arg(QStringLiteral("ASC")), {});
    if (!first) return std::nullopt;
    auto last = customerBoxFirstRow(sql.arg(QStringLiteral("DESC")), {});
    return std::make_pair(*first, last.value_or(*first));
}

CustomerBox::CustomerBox(QLineEdit* box, QLabel* shortName, QObject* parent)
    : QObject(parent ? parent : box), box_(box), label_(shortName) {
    box_->installEventFilter(this);
    connect(box_, &QLineEdit::textEdited, this, [this](const QString& text) {
        label_->clear();
        const QString upper = text.toUpper();
        if (upper != text) {
            const int pos = box_->cursorPosition();
            box_->setText(upper);
            box_->setCursorPosition(pos);
        }
    });
}

QString CustomerBox::code() const {
    return box_->text().trimmed();
}

void CustomerBox::set(const BoxCustomer& customer) {
    box_->setText(customer.code);
    label_->setText(customer.shortName);
}

void CustomerBox::clear() {
    box_->clear();
    label_->clear();
}

void CustomerBox::resolveTyped() {
    const QString text = code();
    try {
        if (auto found = findBoxCustomer(text)) {
            set(*found);
            return;
        }
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("錯誤"), box_->window());
        return;
    }
    auto& lookup = app::state().Lookup;
    lookup.LookupSearchText = text;
    showLookup(客戶輔助視窗(), box_->window());
    const QString picked = foundCode();
    if (!picked.isEmpty()) {
        set({picked, lookup.FoundRow[1].toString().trimmed()});
    } else if (label_->text().trimmed().isEmpty()) {
        clear();
    }
}

std::optional<QString> CustomerBox::resolveForPrint() {
    const QString text = code();
    if (text.isEmpty()) {
        clear();
        return QString();
    }
    if (auto found = findBoxCustomer(text)) {
        set(*found);
        return found->code;
    }
    ui::message({QStringLiteral("查無此客戶: ") + text, QStringLiteral("訊息"), ui::Icon::Warning},
                box_->window());
    box_->setFocus();
    box_->selectAll();
    return std::nullopt;
}

bool CustomerBox::openRange(CustomerBox& from, CustomerBox& to, QWidget* window) {
    try {
        if (fillRange(from, to)) return true;
        ui::inform(QStringLiteral("請先新增「客戶資料」!"), QStringLiteral("訊息"), window);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得所有客戶資料錯誤"), window);
    }
    return false;
}

bool CustomerBox::fillRange(CustomerBox& from, CustomerBox& to) {
    const auto ends = customerEnds();
    if (!ends) {
        from.clear();
        to.clear();
        return false;
    }
    from.set(ends->first);
    to.set(ends->second);
    return true;
}

bool CustomerBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Resolve before the window's Enter handling moves the focus on.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && box_->isEnabled() && !box_->isReadOnly())
            resolveTyped();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lookups
