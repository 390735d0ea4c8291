/*
 * Turns what is typed into the run grid into stored texts, and moves an order's press runs between
 * grid rows and the database. Clock times go through PressClockText, both when a cell is checked
 * and when minutes are worked out, so the two agree on what a time is. Loading takes a snapshot
 * along with the rows; saving hands it back for comparison, then deletes the old runs and inserts
 * the new ones. Grid columns count from 1 while row lists and query values count from 0, hence the
 * "- 1" at the lookups.
 */
#include "orders/order_hours_store.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "db/text_rule.h"
#include "masters/codes.h"
#include "orders/order_details_store.h"

namespace orders {

// Must stay in the order of PressColumn: CheckPressCell names a column in its messages by taking
// the heading at column - 1. The headings differ from the stored names in places: column 分 is
// headed 耗時(分) and 台數 is headed 下車數量.
const QStringList& PressHeadings() {
    static const QStringList h{"車別", "上機日期", "上機時間", "下機時間", "耗時(分)",
                               "耗時", "下車數量", "經辦代號", "經辦",     "備註"};
    return h;
}

namespace {

// Fixed positions are enough because PressClockText has already made the text "HH:MM": "800"
// becomes "08:00" and then 480. A blank time is accepted there but has no minute, so it needs its
// own test here.
std::optional<int> minuteOfDay(const QString& time) {
    const auto clock = PressClockText(time);
    if (!clock || clock->isEmpty()) return std::nullopt;
    return clock->left(2).toInt() * 60 + clock->mid(3, 2).toInt();
}

} // namespace

std::optional<QString> PressClockText(const QString& typed) {
    const QString t = typed.trimmed();
    if (t.isEmpty()) return QString();
    const auto digits = [](const QString& s) {
        // Only ASCII digits pass, so signs, inner spaces and full-width digits are refused before
        // toInt sees them.
        for (QChar c : s)
            if (c < u'0' || c > u'9') return false;
        return !s.isEmpty();
    };
    QString h, m;
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        h = t.left(colon);
        m = t.mid(colon + 1);
    } else if (t.size() == 3 || t.size() == 4) {
        // "800" and "0800": hours before the last two digits.
        h = t.left(t.size() - 2);
        m = t.right(2);
    } else {
        return std::nullopt;
    }
    // The hour may have one digit after a colon split, the minutes need two. A second colon stays
    // in the minutes part and fails the digit test, so "8:00:00" is refused.
    if (!digits(h) || !digits(m) || h.size() > 2 || m.size() != 2) return std::nullopt;
    const int hours = h.toInt(), minutes = m.toInt();
    if (hours > 23 || minutes > 59) return std::nullopt;
    return QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
}

std::optional<int> PressMinutes(const QString& start, const QString& end) {
    const auto a = minuteOfDay(start), b = minuteOfDay(end);
    if (!a || !b) return std::nullopt;
    // From 22:30 to 06:15 is 375 + 1440 - 1350 = 465 minutes. Equal times give 0, not a full day,
    // so the result runs from 0 to 1439.
    return *b >= *a ? *b - *a : *b + 1440 - *a;
}

// Both parts carry the sign of a negative total: -125 gives "-2時-5分".
QString MinutesText(qint64 minutes) {
    // C++ division and remainder truncate toward zero, as the stored texts of old runs do.
    return QStringLiteral("%1時%2分").arg(minutes / 60).arg(minutes % 60);
}

QString PressTotalText(const QVector<QStringList>& rows) {
    // Ten-digit minutes a row, summed whole: far inside 64 bits, never through an int.
    core::Exact sum;
    // value() gives an empty text for a row too short to have the column. Rounding comes once,
    // after the sum, so fractions in separate rows add up first.
    for (const QStringList& r : rows)
        sum += core::Exact(db::val(r.value(kPressCol分 - 1)));
    return MinutesText(qint64(sum.rounded(0).toDouble()));
}

// The length test comes first, then the number test, then the rules of the date and time columns.
// `row` serves only to name the line in a refusal.
PressCellCheck CheckPressCell(int column, const QString& typed, int row) {
    struct Limit {
        int bytes;
        const char* message;
    };
    // The limits are bytes, not characters, so a Chinese text reaches them sooner than its length
    // suggests. 耗時 and 經辦代號 have no entry and come back exactly as typed.
    static const QMap<int, Limit> limits{
        {kPressCol車別, {4, "最多只可輸入4個字!"}},       {kPressCol上機日期, {7, "最多只可輸入7個字元!"}},
        {kPressCol上機時間, {15, "最多只可輸入15個字!"}}, {kPressCol下機時間, {15, "最多只可輸入15個字!"}},
        {kPressCol分, {10, "最多只可輸入10個字!"}},       {kPressCol台數, {10, "最多只可輸入10個字!"}},
        {kPressCol經辦, {20, "最多只可輸入20個字!"}},     {kPressCol備註, {50, "最多只可輸入50個字!"}}};
    PressCellCheck r;
    r.text = typed;
    if (!limits.contains(column)) return r;
    const Limit limit = limits[column];
    const QString cut = core::CutToByteLength(typed, limit.bytes);
    const bool number = column == kPressCol分 || column == kPressCol台數;
    if (cut != typed) {
        r.text = cut;
        r.message = QString::fromUtf8(limit.message);
        r.title = QStringLiteral("訊息");
        // A number, a date or any figure is never taken cut: cut, it would be another one. Refused,
        // the entry stays as typed.
        r.refused = number || column == kPressCol上機日期 || core::IsFigureText(typed);
        if (r.refused) r.text = typed;
        return r;
    }
    if (number) {
        // Read whole: the minutes take any key, the plate sets no minus.
        const bool minutes = column == kPressCol分;
        try {
            const double v = core::StrictNumber(
                cut, QStringLiteral("第 %1 列的%2").arg(row).arg(PressHeadings()[column - 1]),
                minutes ? core::Negative::Allowed : core::Negative::Refused);
            // Minutes are kept whole and plate sets to two decimals, halves going away from zero:
            // 12.5 minutes become 13.
            r.text = core::AmountText(core::RoundHalfAway(v, minutes ? 0 : 2));
        } catch (const core::AmountRefused& e) {
            r.text = typed;
            r.message = e.text();
            r.title = QStringLiteral("訊息");
            r.refused = true;
        }
        return r;
    }
    switch (column) {
    case kPressCol上機日期:
        // Padding changes r.text in place, so a failed check has to put `typed` back. `refused`
        // stays false here, which lets the user leave the cell with the wrong date in it.
        core::PadRocDate(r.text, 7);
        if (core::CheckRocDate(r.text) == 9) {
            r.text = typed;
            r.message = QStringLiteral("上機日期輸入錯誤!");
            r.title = QStringLiteral("日期輸入錯誤");
        }
        break;
    case kPressCol上機時間:
    case kPressCol下機時間:
        // An emptied time cell also takes this branch, since PressClockText returns an empty text
        // rather than nullopt. `times` is then set as well, so the run's minutes are looked at
        // again.
        if (const auto clock = PressClockText(typed)) {
            r.text = *clock;
            r.times = true;
        } else {
            // Kept as typed, like a wrong date: the user sees it and corrects it.
            r.message = PressHeadings()[column - 1] + QStringLiteral("輸入錯誤!");
            r.title = QStringLiteral("時間輸入錯誤");
        }
        break;
    default:
        break;
    }
    return r;
}

namespace {
// Load and save share this one scope, so the snapshot and its later comparison cover the same
// columns and table. Whatever the save writes belongs in it, or another station's change to it
// would go unnoticed.
const OrderScope& pressTimesScope() {
    static const OrderScope scope{{"下車量說明1", "下車量說明2", "下車量說明3", "總耗時"},
                                  {{"訂單耗時", {}}}};
    return scope;
}
} // namespace

PressTimes LoadPressTimes(const QString& orderNo) {
    PressTimes t;
    // Read before the values shown. A change landing between the reads then makes the snapshot
    // older than the screen, and the save reports it instead of overwriting it.
    t.asLoaded = ReadOrderSnapshot(orderNo, pressTimesScope());
    const auto order = ReadOrderColumns(orderNo, {"下車量說明1", "下車量說明2", "下車量說明3", "總耗時"});
    // Without an order row the notes and total stay empty, but the runs are still read:
    // SavePressTimes can store runs for an order that is not stored yet.
    if (order) {
        for (int i = 0; i < 3; ++i)
            t.notes[size_t(i)] = order->at(i);
        t.total = order->at(3);
    }
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "車別", "上機日期", "上機時間", "下機時間", "分", "耗時",
        "台數", "經辦代號", "經辦", "備註" FROM "訂單耗時" WHERE "訂單單號" = ? ORDER BY "序")"),
                           {orderNo.trimmed()});
    while (q.next()) {
        PressRow row;
        for (int c = 0; c < 10; ++c) {
            const bool number = c == kPressCol分 - 1 || c == kPressCol台數 - 1;
            row << (number && !q.value(c).isNull() ? core::AmountText(q.value(c).toDouble())
                                                   : db::text(q, c));
        }
        t.rows << row;
    }
    return t;
}

void SavePressTimes(const QString& orderNo, const std::array<QString, 3>& notes,
                    const QVector<PressRow>& typedRows, const OrderSnapshot* asLoaded) {
    // The minutes cell takes any key; the plate sets only digits and a point.
    QVector<PressRow> rows = typedRows;
    for (int i = 0; i < rows.size(); ++i) {
        PressRow& r = rows[i];
        // The two indexed writes below need the row to reach 台數. Later columns are read with
        // value(), which tolerates a short row.
        while (r.size() < kPressCol台數)
            r << QString();
        const QString row = QStringLiteral("第 %1 列的").arg(i + 1);
        r[kPressCol分 - 1] = core::StrictNumberText(r[kPressCol分 - 1], row + QStringLiteral("分"));
        r[kPressCol台數 - 1] = core::StrictNumberText(r[kPressCol台數 - 1], row + QStringLiteral("台數"),
                                                      core::Negative::Refused);
    }
    const QString no = orderNo.trimmed();
    db::Transaction tx;
    // Kept for later: the runs are replaced either way, but the notes and total have a row to go
    // to only when the order was found.
    const bool stored = CheckDetailLocks(no, DetailLockRules()).found;
    GuardOrderSnapshot(no, pressTimesScope(), asLoaded);
    // Every run's staff member must be there, held before the runs are written: a change of
    // a staff code carrying into the runs and this save wait for each other.
    QStringList staff;
    for (const PressRow& r : rows)
        staff << r.value(kPressCol經辦代號 - 1);
    masters::RequireCodes(QStringLiteral("業務資料"), staff, QStringLiteral("耗時"));
    // A run's 經辦 is its staff member's name as the cell's lookup brought it.
    for (const PressRow& r : rows)
        db::checkMasterCopy(QStringLiteral("訂單耗時"), QStringLiteral("經辦"), r.value(kPressCol經辦 - 1),
                            QStringLiteral("業務資料"), r.value(kPressCol經辦代號 - 1),
                            QStringLiteral("業務員名稱"));
    // All checks stand before this line, as the snapshot comparison needs the stored runs still in
    // place.
    db::exec(QStringLiteral(R"(DELETE FROM "訂單耗時" WHERE "訂單單號" = ?)"), {no});
    if (stored)
        db::exec(
            QStringLiteral(R"(UPDATE "訂單作業" SET "下車量說明1" = ?, "下車量說明2" = ?, "下車量說明3" = ?,
                                   "總耗時" = ? WHERE "訂單單號" = ?)"),
            {notes[0].trimmed(), notes[1].trimmed(), notes[2].trimmed(), PressTotalText(rows), no});
    // LoadPressTimes sorts by 序, so numbering afresh from 1 is what brings the runs back in grid
    // order after rows were deleted or added.
    int seq = 0;
    for (const PressRow& r : rows) {
        // Takes the grid's column number, and gives an empty text where the row is too short.
        const auto cell = [&r](int col) { return r.value(col - 1).trimmed(); };
        db::exec(QStringLiteral(R"(INSERT INTO "訂單耗時" ("車別", "上機日期", "上機時間", "下機時間", "分",
            "耗時", "台數", "經辦代號", "經辦", "備註", "序", "訂單單號") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
                 {cell(kPressCol車別), cell(kPressCol上機日期), cell(kPressCol上機時間),
                  cell(kPressCol下機時間), db::val(cell(kPressCol分)), cell(kPressCol耗時),
                  db::val(cell(kPressCol台數)), cell(kPressCol經辦代號), cell(kPressCol經辦),
                  cell(kPressCol備註), ++seq, no});
    }
    // Leaving by an exception before this point skips the commit, so the deletion does not stand
    // without its new rows.
    tx.commit();
}

QVector<QVariantList> PressPhrases() {
    QSqlQuery q = db::exec(QStringLiteral(
        R"(SELECT "代號", "類別", "內容" FROM "片語資料" WHERE "類別" = 'J-車別' ORDER BY "代號")"));
    QVector<QVariantList> out;
    while (q.next())
        out << QVariantList{q.value(0), q.value(1), q.value(2)};
    return out;
}

} // namespace orders
