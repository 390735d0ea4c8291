/*
 * Ties a code box and its short-name label to one kind of party, customer or vendor, described by
 * a Party. Enter in the box resolves the text by code, then by short name, then through the lookup
 * window. Typing empties the label, so a name still shown tells that the text was not edited since
 * it was set. resolveForPrint() does the same search without opening a lookup, and openRange()
 * fills a from/to pair with the first and last code.
 */
#include "lookups/party_box.h"

#include "core/state.h"
#include "db/db.h"
#include "lookups/lookup_dialog.h"
#include "lookups/lookup_windows.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/messages.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace lookups {

namespace {

// LIMIT 1 is appended, so sql must not carry a LIMIT of its own; with several matches its ORDER BY
// decides which row is taken.
std::optional<BoxParty> partyBoxFirstRow(const QString& sql, const QVariantList& args) {
    QSqlQuery q = db::exec(sql + QStringLiteral(" LIMIT 1"), args);
    if (!q.next()) return std::nullopt;
    return BoxParty{db::text(q, 0), db::text(q, 1)};
}

// "SELECT code, name FROM table" with the party's columns.
QString partySelect(const Party& p) {
    return QStringLiteral("SELECT %1, %2 FROM %3")
        .arg(db::ident(p.codeColumn), db::ident(p.nameColumn), db::ident(p.table));
}

} // namespace

const Party& customerParty() {
    // Built on first use and kept until the program ends, so the reference stays valid. The window
    // is stored as a function and described anew for each lookup.
    static const Party p{QStringLiteral("客戶資料"),
                         QStringLiteral("客戶代號"),
                         QStringLiteral("客戶簡稱"),
                         QStringLiteral("0000"),
                         &客戶輔助視窗,
                         QStringLiteral("查無此客戶: "),
                         QStringLiteral("請先新增「客戶資料」!"),
                         QStringLiteral("取得所有客戶資料錯誤")};
    return p;
}

const Party& vendorParty() {
    static const Party p{QStringLiteral("廠商資料"),
                         QStringLiteral("廠商代號"),
                         QStringLiteral("廠商簡稱"),
                         QString(),
                         &廠商輔助視窗,
                         QStringLiteral("查無此廠商: "),
                         QStringLiteral("請先新增「廠商資料」!"),
                         QStringLiteral("取得所有廠商資料錯誤")};
    return p;
}

std::optional<BoxParty> findBoxParty(const Party& p, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || (!p.excludedCode.isEmpty() && t == p.excludedCode)) return std::nullopt;
    const QString code = db::ident(p.codeColumn);
    // A code wins over a short name that happens to read like another code.
    if (auto byCode = partyBoxFirstRow(partySelect(p) + QStringLiteral(" WHERE %1 = ?").arg(code), {t}))
        return byCode;
    QVariantList args{t};
    QString excluded;
    // The excluded code's placeholder stands before the one for the name, so its value goes in
    // front: 0000, then the text. If several parties share a short name, the lowest code wins.
    if (!p.excludedCode.isEmpty()) {
        excluded = QStringLiteral("%1 <> ? AND ").arg(code);
        args.prepend(p.excludedCode);
    }
    return partyBoxFirstRow(
        partySelect(p) +
            QStringLiteral(" WHERE %1TRIM(%2) = ? ORDER BY %3").arg(excluded, db::ident(p.nameColumn), code),
        args);
}

std::optional<std::pair<BoxParty, BoxParty>> partyEnds(const Party& p) {
    const QString code = db::ident(p.codeColumn);
    QString sql = partySelect(p);
    QVariantList args;
    if (!p.excludedCode.isEmpty()) {
        sql += QStringLiteral(" WHERE %1 <> ?").arg(code);
        args << p.excludedCode;
    }
    sql += QStringLiteral(" ORDER BY %1 ").arg(code);
    // Reads the same query from both ends; with a single party, both ends are that party.
    auto first = partyBoxFirstRow(sql + QStringLiteral("ASC"), args);
    if (!first) return std::nullopt;
    auto last = partyBoxFirstRow(sql + QStringLiteral("DESC"), args);
    return std::make_pair(*first, last.value_or(*first));
}

PartyBox::PartyBox(const Party& party, QLineEdit* box, QLabel* shortName, QObject* parent)
    : QObject(parent ? parent : box), party_(party), box_(box), label_(shortName) {
    box_->installEventFilter(this);
    // After this box's own filter, so that it runs first: Enter on a code past the box goes no further.
    length_ = ui::holdCodeBox(box_, party_.codeColumn);
    ui::upperKeys(box_);
    // textEdited fires for typing but not for setText(), so set() does not lose the label it
    // fills.
    connect(box_, &QLineEdit::textEdited, label_, &QLabel::clear);
}

QString PartyBox::code() const {
    return box_->text().trimmed();
}

void PartyBox::set(const BoxParty& party) {
    box_->setText(party.code);
    label_->setText(party.shortName);
}

void PartyBox::clear() {
    box_->clear();
    label_->clear();
}

void PartyBox::resolveTyped() {
    const QString text = code();
    try {
        if (auto found = findBoxParty(party_, text)) {
            set(*found);
            return;
        }
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("錯誤"), box_->window());
        return;
    }
    // An empty box gets here too, since findBoxParty() finds nothing for it. The text must be
    // stored before the window opens, and FoundRow is read after the modal call returns.
    auto& lookup = app::state().Lookup;
    lookup.LookupSearchText = text;
    showLookup(party_.lookup(), box_->window());
    const QString picked = foundCode();
    if (!picked.isEmpty()) {
        set({picked, lookup.FoundRow[1].toString().trimmed()});
    } else if (label_->text().trimmed().isEmpty()) {
        // Nothing was picked and no name is shown, so the typed text was never resolved and is
        // removed. With a name still shown, the box stays as it was.
        clear();
    }
}

// An empty string stands for an empty box, a code for a match, and nullopt tells the caller not to
// go on. A db::Error is not caught here and reaches the caller.
std::optional<QString> PartyBox::resolveForPrint() {
    const QString text = code();
    if (text.isEmpty()) {
        clear();
        return QString();
    }
    if (auto found = findBoxParty(party_, text)) {
        set(*found);
        return found->code;
    }
    if (!length_->endLength()) return std::nullopt;
    ui::message({party_.notFound + text, QStringLiteral("訊息"), ui::Icon::Warning}, box_->window());
    box_->setFocus();
    box_->selectAll();
    return std::nullopt;
}

bool PartyBox::openRange(PartyBox& from, PartyBox& to, QWidget* window) {
    try {
        if (fillRange(from, to)) return true;
        ui::inform(from.party_.noneYet, QStringLiteral("訊息"), window);
    } catch (const db::Error& e) {
        ui::error(e.text(), from.party_.loadErrorTitle, window);
    }
    return false;
}

bool PartyBox::fillRange(PartyBox& from, PartyBox& to) {
    // Both ends come from the party of from, so the two boxes must be of the same kind.
    const auto ends = partyEnds(from.party_);
    if (!ends) {
        from.clear();
        to.clear();
        return false;
    }
    from.set(ends->first);
    to.set(ends->second);
    return true;
}

bool PartyBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Resolve before the window's Enter handling moves the focus on.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && box_->isEnabled() && !box_->isReadOnly())
            resolveTyped();
    }
    // The base returns false, so Enter is not consumed and travels on after the code is resolved.
    return QObject::eventFilter(watched, event);
}

} // namespace lookups
