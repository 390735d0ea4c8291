#include "code_entries.h"

#include "db/db.h"
#include "db/schema.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/record_window.h"
#include "ui/sheet_grid.h"

#include <QSqlQuery>
#include <QWidget>
#include <algorithm>

namespace codeentries {

namespace {

bool same(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Codes of `source`'s master that it takes, but those of `current`: two are enough.
std::optional<Target> targetFor(const ui::LookupSource& source, const QStringList& current) {
    const QString column = db::registry().codeColumnOf(source.master);
    if (column.isEmpty() || !source.resolve) return std::nullopt;
    Target t;
    t.master = source.master;
    // The codes read whole first: resolving one runs statements of its own on the connection,
    // which on PostgreSQL would drop the rows not yet read.
    QStringList codes;
    for (QSqlQuery q = db::exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 LIMIT 30")
                                    .arg(db::ident(column), db::ident(source.master)));
         q.next();)
        codes << q.value(0).toString().trimmed();
    for (const QString& code : std::as_const(codes)) {
        if (t.real.size() >= 2) break;
        if (code.isEmpty() ||
            std::any_of(current.cbegin(), current.cend(), [&](const QString& c) { return same(c, code); }))
            continue;
        try {
            const std::optional<ui::CodePick> pick = source.resolve(code);
            // Not a code the field shows by the record's name either.
            if (pick && pick->code.trimmed() == code &&
                std::none_of(current.cbegin(), current.cend(), [&](const QString& c) { return same(c, pick->name); }))
                t.real << code;
        } catch (const db::Error&) {
        }
    }
    return t;
}


} // namespace

std::optional<Target> targetOf(QWidget* window, QWidget* box, const QString& shown) {
    for (ui::CodeField* f : window->findChildren<ui::CodeField*>()) {
        if (f->box() != box) continue;
        // A master's own code box looks nothing up: it is tried with codes past it alone.
        std::optional<Target> t = f->source().resolve ? targetFor(f->source(), {shown}) : Target{};
        if (!t) return t;
        t->caption = f->caption();
        t->length = f->maxLength();
        t->looksUp = bool(f->source().resolve);
        return t;
    }
    // A code master's own code box, the key of its window, is a code box on the kit or not.
    auto* record = qobject_cast<ui::RecordWindow*>(window);
    if (!record || record->keyField() != box) return std::nullopt;
    for (const auto& [table, column] : db::registry().codeMasters()) {
        if (box->objectName() != QStringLiteral("txt") + column) continue;
        Target t;
        t.master = table;
        t.caption = column;
        t.length = ui::boxLength(box) == ui::kNoBoxLength ? 0 : ui::boxLength(box);
        t.looksUp = false;
        return t;
    }
    return std::nullopt;
}

std::optional<Target> targetOf(QWidget* window, ui::SheetGrid* grid, int row, int col, const QString& shown) {
    for (ui::CodeColumn* c : window->findChildren<ui::CodeColumn*>()) {
        if (c->grid() != grid) continue;
        const bool codeCell = col == c->codeColumn() && !grid->ColHidden(col);
        const bool nameCell = col == c->nameColumn() && grid->ColHidden(c->codeColumn());
        if (!codeCell && !nameCell) continue;
        // A name cell's record: its code as the line stores it, and a code its name belongs to.
        std::optional<Target> t = targetFor(c->source(), {shown, grid->TextRC(row, c->codeColumn())});
        if (!t) return t;
        t->caption = c->caption(col);
        t->length = codeCell ? c->maxLength() : c->nameMaxLength();
        return t;
    }
    return std::nullopt;
}

QString Entry::name() const {
    const char* how = leave == Leave::Enter   ? "with Enter"
                      : leave == Leave::Click ? "left by a click"
                                              : "typed";
    if (past)
        return QStringLiteral("code of %1 characters %2")
            .arg(text.size())
            .arg(paste ? QStringLiteral("pasted") : QStringLiteral("typed"));
    return QStringLiteral("code \"%1\" %2").arg(text, QString::fromLatin1(how));
}

QList<Entry> entriesFor(const Target& t) {
    QList<Entry> entries;
    if (t.looksUp) {
        if (!t.real.isEmpty()) {
            entries << Entry{t.real.first(), Leave::Enter, true};
            entries << Entry{t.real.last(), Leave::Click, true};
        }
        // Digits and letters, so that a box taking digits alone still gets a code.
        entries << Entry{QStringLiteral("9ZQ8"), Leave::SaveKey, false};
        entries << Entry{QStringLiteral("9012345678ABCDEF"), Leave::SaveKey, false};
    }
    // One past the field, in digits that every code box takes; a field of no length gets one past
    // any box, which it then takes.
    QString past = QStringLiteral("9");
    while (past.size() < (t.length > 0 ? t.length + 1 : 40))
        past += QChar(char16_t(u'0' + past.size() % 10));
    for (const bool paste : {false, true})
        entries << Entry{past, Leave::SaveKey, false, paste, true};
    return entries;
}

QStringList judge(const QString& at, const Target& t, const Entry& e, const Outcome& o,
                  const std::optional<QStringList>& pageSaid, bool first) {
    if (!o.pressed) return {};
    const QString says = o.said.isEmpty() ? QStringLiteral("nothing") : o.said.join(QStringLiteral(" / "));
    if (e.past) {
        // The one answer: that refusal alone, nothing written, the clerk in the field with the code.
        if (t.length <= 0) return {at + QStringLiteral("the field has no length: said %1").arg(says)};
        const QString refusal = QStringLiteral("「%1」最多只可輸入%2個字!").arg(t.caption).arg(t.length);
        if (o.said == QStringList{refusal} && !o.saved && o.written.isEmpty() && o.inField &&
            o.shown.trimmed() == e.text)
            return {};
        return {at + QStringLiteral(
                         "said %1 (%2, %3, the field showing %4 characters) where %5 alone is the answer")
                         .arg(says, o.saved ? QStringLiteral("saved") : QStringLiteral("not saved"),
                              o.inField ? QStringLiteral("the clerk in the field")
                                        : QStringLiteral("the clerk no longer in the field"))
                         .arg(o.shown.size())
                         .arg(refusal)};
    }
    // The columns of the master's carriers the key wrote, else every column it wrote.
    QStringList carriers;
    for (const db::CodeCarrier& c : db::registry().allCarriers())
        carriers << c.table + u'.' + c.codeColumn;
    QList<std::pair<QString, QString>> codes;
    for (const auto& w : o.written)
        if (carriers.contains(w.first)) codes << w;
    if (codes.isEmpty()) codes = o.written;
    const auto wrote = [&](const QString& v) {
        return std::any_of(codes.cbegin(), codes.cend(), [&](const auto& w) { return same(w.second, v); });
    };
    const auto writtenText = [&] {
        QStringList l;
        for (const auto& [column, value] : codes.mid(0, 4))
            l << QStringLiteral("%1 \"%2\"").arg(column, value);
        return l.join(QStringLiteral(", "));
    };
    if (o.saved) {
        const QString expected = e.real ? e.text : o.shown;
        if (!expected.trimmed().isEmpty() && wrote(expected)) return {};
        return {
            at +
            QStringLiteral("stored %1 where the field showed \"%2\" (%3)").arg(writtenText(), o.shown, says)};
    }
    if (!o.refused) return {}; // nothing written, nothing but "done" said: the same record again
    if (pageSaid && o.said == *pageSaid) return {}; // the page saves nothing as it stands
    if (e.real) {
        if (first) return {}; // the first real code found the page saving nothing: judged by it
        return {at + QStringLiteral("refused a code a record has: said %1").arg(says)};
    }
    // Refused where it was typed, by words about it: the code, or its length (a box holding a
    // code is never "empty").
    if (o.inField && o.said.size() == 1) {
        if (o.said.first().contains(o.shown.trimmed(), Qt::CaseInsensitive) ||
            o.said.first().contains(QStringLiteral("最多只可輸入")))
            return {};
        return {at + QStringLiteral("said %1 of the code \"%2\"").arg(says, o.shown)};
    }
    if (o.said.size() > 1)
        return {at + QStringLiteral("said %1 where its own refusal alone stops the key").arg(says)};
    return {at + QStringLiteral("said %1, the clerk no longer in the field with \"%2\"").arg(says, o.shown)};
}

} // namespace codeentries
