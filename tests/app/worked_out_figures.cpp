#include "worked_out_figures.h"

#include "billing/allowance_store.h"
#include "core/money.h"
#include "core/state.h"
#include "db/db.h"
#include "orders/order_quantities.h"
#include "orders/pricing_store.h"
#include "payroll/attendance_store.h"
#include "payroll/pay_rules.h"
#include "payroll/pay_store.h"
#include "production/press_report_rules.h"
#include "quotes/quote_store.h"
#include "ui/fields.h"
#include "ui/sheet_grid.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace worked {

namespace {

std::optional<double> plain(const QString& text) {
    if (text.trimmed().isEmpty()) return 0.0;
    if (!core::IsStrictNumber(text)) return std::nullopt;
    return core::StrictNumber(text, QString());
}

// A figure's text as its decimal, every digit (grouping commas dropped); an empty text is 0.
std::optional<core::Exact> exactOf(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return core::Exact();
    t.remove(u',');
    const auto d = db::decimalFromText(t);
    if (!d) return std::nullopt;
    return core::Exact(*d);
}

// The same figure: the same number to its last digit (12,000 is 12000), or the same text
// where either is none. A figure shown in a column's format stands for the arithmetic to
// its last place.
bool sameFigure(const QString& shown, const QString& expected) {
    const auto x = exactOf(shown), y = exactOf(expected);
    if (!x || !y) return shown.trimmed() == expected.trimmed();
    const qsizetype point = shown.trimmed().indexOf(u'.');
    const int places = point < 0 ? 0 : int(shown.trimmed().size() - point - 1);
    return *x == *y || *x == y->rounded(places);
}

// A value as the database handed it back (a double reads "5e+08"), against the arithmetic's.
bool storedAs(const QString& stored, const QString& expected) {
    const auto y = exactOf(expected);
    if (const auto x = exactOf(stored); x && y) return *x == *y;
    bool ok = false;
    const double v = stored.toDouble(&ok);
    if (ok && y) return core::Exact(v) == core::Exact(y->toDouble());
    return sameFigure(stored, expected);
}

QString amount(double v) {
    return core::AmountText(v);
}

QString amount(const core::Exact& v) {
    return core::AmountText(v);
}

// The figure a refusal names for `caption` ("「小計」算出的 9999999800000001 已超過欄位長度"),
// from what the key said; nothing where no refusal names it.
std::optional<QString> namedInRefusal(const QStringList& said, const QString& caption) {
    static const QRegularExpression figure(QStringLiteral("^「(.+)」算出的 (\\S+) 已超過欄位長度"));
    for (const QString& s : said) {
        const QRegularExpressionMatch m = figure.match(s);
        if (m.hasMatch() && m.captured(1) == caption) return m.captured(2);
    }
    return std::nullopt;
}

// How a refusal names a figure of the table: a box by its name without the kind before it
// (txt小計: 「小計」), a cell by its row and heading (「第 3 列的金額」).
QString refusalCaption(const QString& figure, int row) {
    const int colon = int(figure.indexOf(u':'));
    if (colon >= 0) return QStringLiteral("第 %1 列的%2").arg(row).arg(figure.mid(colon + 1));
    qsizetype i = 0;
    while (i < figure.size() && figure[i] >= u'a' && figure[i] <= u'z')
        ++i;
    return figure.mid(i);
}

// --- the fields of the walk's ids ---

// A box's id is "name#n"; a cell's "grid#n:row:col".
struct Place {
    QString name; // as the table names it
    int row = 0;
    bool cell = false;
};

template <typename T> T* nth(QWidget* window, const QString& name, int n) {
    int seen = 0;
    for (T* c : window->findChildren<T*>()) {
        if (c->window() != window ||
            (c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className())
                                       : c->objectName()) != name)
            continue;
        if constexpr (std::is_same_v<T, ui::SheetGrid>)
            if (!c->isVisible()) continue;
        if (seen++ == n) return c;
    }
    return nullptr;
}

std::optional<Place> placeOf(QWidget* window, const QString& id) {
    const QStringList parts = id.split(u':');
    const int hash = int(parts.first().lastIndexOf(u'#'));
    if (hash < 0) return std::nullopt;
    const QString name = parts.first().left(hash);
    const int n = parts.first().mid(hash + 1).toInt();
    if (parts.size() == 3) {
        ui::SheetGrid* g = nth<ui::SheetGrid>(window, name, n);
        if (!g) return std::nullopt;
        return Place{name + u':' + g->ColText(parts.at(2).toInt()), parts.at(1).toInt(), true};
    }
    QWidget* w = nth<QWidget>(window, name, n);
    if (!w || qobject_cast<QLabel*>(w)) return std::nullopt; // labels hold no text of a box
    return Place{name, 0, false};
}

// The id of a table name: a box's first namesake; a cell of the grid in `row`.
QString idOf(QWidget* window, const QString& name, int row) {
    const int colon = int(name.indexOf(u':'));
    if (colon < 0) return name + QStringLiteral("#0");
    ui::SheetGrid* g = nth<ui::SheetGrid>(window, name.left(colon), 0);
    if (!g) return {};
    for (int c = 1; c <= g->MaxCol(); ++c)
        if (g->ColText(c) == name.mid(colon + 1))
            return QStringLiteral("%1#0:%2:%3").arg(name.left(colon)).arg(row).arg(c);
    return {};
}

// The largest value a field takes: nines as long as its box or column holds.
QString largestFor(QWidget* window, const QString& name) {
    int length = 10;
    const int colon = int(name.indexOf(u':'));
    if (colon >= 0) {
        if (ui::SheetGrid* g = nth<ui::SheetGrid>(window, name.left(colon), 0))
            for (int c = 1; c <= g->MaxCol(); ++c)
                if (g->ColText(c) == name.mid(colon + 1) && g->ColMaxBytes(c) > 0) length = g->ColMaxBytes(c);
    } else if (QWidget* b = nth<QWidget>(window, name, 0)) {
        if (ui::boxLength(b) < ui::kNoBoxLength) length = ui::boxLength(b);
        if (ui::boxBytes(b) > 0) length = qMin(length, ui::boxBytes(b));
    }
    return QString(length, u'9');
}

// Writes a cell of the walk's id as the program writes one (a stored line shown); false
// where there is no such cell.
bool setCell(QWidget* window, const QString& id, const QString& text) {
    const QStringList parts = id.split(u':');
    const int hash = int(parts.first().lastIndexOf(u'#'));
    if (!window || parts.size() != 3 || hash < 0) return false;
    ui::SheetGrid* g =
        nth<ui::SheetGrid>(window, parts.first().left(hash), parts.first().mid(hash + 1).toInt());
    if (!g) return false;
    g->setTextRC(parts.at(1).toInt(), parts.at(2).toInt(), text);
    return true;
}

QList<const Figure*> figuresOf(const QString& window) {
    QList<const Figure*> out;
    for (const Figure& f : figures())
        if (f.window == window) out << &f;
    return out;
}

// Whether `input` is one of what `f` is worked out from, or of what those are worked out from.
bool dependsOn(const Figure& f, const QString& input, const QList<const Figure*>& all, int depth = 0) {
    if (f.inputs.contains(input)) return true;
    if (depth > 4) return false;
    for (const Figure* g : all)
        if (f.inputs.contains(g->figure) && dependsOn(*g, input, all, depth + 1)) return true;
    return false;
}

// The walk's ids of a figure's fields in `row`, taken while the window stands.
QMap<QString, QString> idsOf(QWidget* window, const Figure& f, int row) {
    QMap<QString, QString> ids;
    for (const QString& name : f.inputs + QStringList{f.figure})
        ids.insert(name, idOf(window, name, row));
    return ids;
}

// The figure's faults at a key: shown and stored as its arithmetic, or the key refused whole.
QStringList judge(const Figure& f, const QMap<QString, QString>& ids, const KeyResult& r, const QString& at) {
    if (!f.arithmetic) return {};
    const bool refused = r.refused && !r.saved && r.said.size() == 1;
    // The figures follow their inputs as the key ends the edit: judged as the window showed them
    // when the save spoke (a cell's after the key, where it said nothing).
    const QMap<QString, QString>& seen = !r.atMessage.isEmpty()                             ? r.atMessage
                                         : f.figure.contains(u':') && !r.afterKey.isEmpty() ? r.afterKey
                                                                                            : r.atKey;
    Inputs in;
    for (const QString& name : f.inputs)
        in.insert(name, seen.value(ids.value(name)));
    const std::optional<QString> expected = f.arithmetic(in, seen);
    if (!expected) return {};
    if (!seen.contains(ids.value(f.figure))) return {}; // not shown on this page
    QStringList faults;
    // A refusal of the figure names it as the arithmetic gives it, to its last digit.
    const QString id = ids.value(f.figure);
    const int row = id.count(u':') == 2 ? id.section(u':', 1, 1).toInt() : 0;
    if (const auto named = namedInRefusal(r.said, refusalCaption(f.figure, row));
        named && !sameFigure(*named, *expected))
        faults << at + QStringLiteral("%1: the refusal named %2 where the arithmetic of its inputs gives %3")
                           .arg(f.figure, *named, *expected);
    // A refusal stops the key whole; a cell's figure then waits for its entry, but a box's
    // figure shown is still never another number than the arithmetic's (never one cut).
    if (refused && f.figure.contains(u':')) return faults;
    const QString shown = seen.value(ids.value(f.figure));
    if (refused && shown.trimmed().isEmpty()) return faults;
    if (!sameFigure(shown, *expected))
        faults << at + QStringLiteral("%1 showed \"%2\" where the arithmetic of its inputs gives %3")
                           .arg(f.figure, shown, *expected);
    if (refused) return faults;
    if (r.saved && f.stored && !expected->trimmed().isEmpty() && plain(*expected).value_or(1) != 0 &&
        std::none_of(r.kept.cbegin(), r.kept.cend(),
                     [&](const QString& v) { return storedAs(v, *expected); }))
        faults << at + QStringLiteral("%1: the save stored no %2 (the arithmetic of its inputs)")
                           .arg(f.figure, *expected);
    return faults;
}

} // namespace

double number(const Inputs& in, const QString& name) {
    return plain(in.value(name)).value_or(0);
}

QStringList judgeProbe(QWidget* window, const QString& windowName, const QString& id, const KeyResult& r) {
    if (!window) return {}; // closed by its save: judged on its other pages
    const std::optional<Place> typed = placeOf(window, id);
    if (!typed) return {};
    const QList<const Figure*> all = figuresOf(windowName);
    const QString at = QStringLiteral("%1 | %2 | worked out | ").arg(windowName, typed->name);
    QStringList faults;
    // What the program changed as the number was typed is a figure of the table: a box as it
    // was typed into, a cell of the row typed into as the key ended the entry.
    for (auto it = r.atKey.cbegin(); it != r.atKey.cend(); ++it) {
        if (it.key() == id) continue;
        const QString before = r.beforeTyping.value(it.key());
        const std::optional<Place> changed = placeOf(window, it.key());
        if (!changed ||
            (changed->cell && (!typed->cell || changed->row != typed->row ||
                               changed->name.section(u':', 0, 0) != typed->name.section(u':', 0, 0))))
            continue;
        const QString now =
            changed->cell && r.afterKey.contains(it.key()) ? r.afterKey.value(it.key()) : it.value();
        // A number the program put there (the row emptied for the next record is none, nor a
        // line's zero as it starts).
        if (before == now ||
            (changed->cell ? now.trimmed().isEmpty() || !plain(now) : !plain(now) && !plain(before)))
            continue;
        if (plain(now) == 0.0 && plain(before).value_or(0) == 0.0) continue;
        const auto known = std::find_if(all.cbegin(), all.cend(),
                                        [&](const Figure* f) { return f->figure == changed->name; });
        if (known == all.cend())
            faults << at + QStringLiteral("%1 went from \"%2\" to \"%3\": a figure the table of worked-out "
                                          "figures does not name")
                               .arg(changed->name, before, now);
        else if (!dependsOn(**known, typed->name, all))
            faults << at + QStringLiteral(
                               "%1 went from \"%2\" to \"%3\": the table does not work it out from %4")
                               .arg(changed->name, before, now, typed->name);
    }
    for (const Figure* f : all)
        if (dependsOn(*f, typed->name, all)) faults << judge(*f, idsOf(window, *f, typed->row), r, at);
    return faults;
}

QStringList walkLargest(const QString& windowName, const Driver& d) {
    QStringList faults;
    for (const Figure* f : figuresOf(windowName)) {
        if (!f->arithmetic || !d.reset()) continue;
        QWidget* window = d.window();
        const int colon = int(f->figure.indexOf(u':'));
        const int row = colon < 0 ? 0 : d.row(f->figure.left(colon));
        if (colon >= 0 && row <= 0) continue;
        const QMap<QString, QString> ids = idsOf(window, *f, row);
        QStringList brought;
        QString last;
        // A line's figures in cells: each entry is judged against the line as it stands, so
        // typed one by one the first is refused against the other as the line holds it. The
        // line holds them all at their largest, as a stored line would, and the clerk types
        // the last that takes typing: its entry works the figure out of them all.
        QStringList lineCells;
        for (const QString& input : f->inputs) {
            const QString id = ids.value(input);
            const QString now = d.shown().value(id);
            if (id.count(u':') == 2 && (now.trimmed().isEmpty() || plain(now)) &&
                setCell(d.window(), id, largestFor(d.window(), input)))
                lineCells << input;
        }
        for (qsizetype i = lineCells.size(); i-- > 0 && last.isEmpty();) {
            // Emptied first: an entry that leaves a cell as it was is no entry.
            const QString id = ids.value(lineCells.at(i));
            setCell(d.window(), id, QString());
            if (d.type(id, largestFor(d.window(), lineCells.at(i))))
                last = id;
            else
                setCell(d.window(), id, largestFor(d.window(), lineCells.at(i)));
        }
        for (const QString& input : lineCells)
            brought << input + u'=' + largestFor(d.window(), input);
        for (const QString& input : f->inputs) {
            const QString id = ids.value(input);
            // A figure is driven through its figures, not its choices (a unit, a line's unit).
            if (id.count(u':') == 2 || !(window = d.window()) || id.isEmpty() || !d.shown().contains(id) ||
                nth<QComboBox>(window, input, 0))
                continue;
            const QString largest = largestFor(window, input);
            if (!d.type(id, largest)) break; // refused where it was typed: the save says so again
            brought << input + u'=' + largest;
            last = id;
        }
        if (last.isEmpty()) {
            if (qEnvironmentVariableIsSet("ZANTHE_STORED_VERBOSE"))
                qInfo("%s | %s: no input of it takes typing here", qPrintable(windowName),
                      qPrintable(f->figure));
            continue;
        }
        const KeyResult r = d.save(last);
        if (!r.pressed) continue;
        if (qEnvironmentVariableIsSet("ZANTHE_STORED_VERBOSE"))
            qInfo("%s | %s | largest %s: showed \"%s\", said %s, %s", qPrintable(windowName),
                  qPrintable(f->figure), qPrintable(brought.join(u',')),
                  qPrintable(r.atKey.value(ids.value(f->figure))),
                  qPrintable(r.said.join(QStringLiteral(" / "))), r.saved ? "saved" : "wrote nothing");
        faults << judge(
            *f, ids, r,
            QStringLiteral("%1 | %2 | largest %3 | ").arg(windowName, f->figure, brought.join(u',')));
    }
    d.reset();
    return faults;
}

// --- the table ---

namespace {

using Shown = QMap<QString, QString>;

// What the window showed in its first control of that name.
QString shownIn(const Shown& shown, const char* name) {
    return shown.value(QString::fromUtf8(name) + QStringLiteral("#0"));
}

// The employee the pay window shows, with the rates the pay calculation takes.
std::optional<payroll::PayRates> employeeRates(const Shown& shown) {
    const QString code = shownIn(shown, "txt員工代號").trimmed();
    if (code.isEmpty()) return std::nullopt;
    const auto e = payroll::EmployeeByCode(code);
    if (!e) return std::nullopt;
    return payroll::RatesOf(*e);
}

const QStringList kPayAdditions{"txt本薪",      "txt全勤獎金", "txt職務加給", "txt加班費1元",
                                "txt加班費2元", "txt加項1",    "txt加項2",    "txt其他加項"};
const QStringList kPayDeductions{"txt所得稅", "txt勞保費",    "txt健保費",  "txt事假2",
                                 "txt病假2",  "txt遲到扣款2", "txt曠職2",   "txt減項1",
                                 "txt減項2",  "txt借支",      "txt其他減項"};

// A customer's invoice tax rate, as the quotation takes it.
double customerRate(const QString& code) {
    return db::val(db::scalar(QStringLiteral(R"(SELECT "發票稅率" FROM "客戶資料" WHERE "客戶代號" = ?)"),
                              {code.trimmed()}));
}

QVector<double> numbers(const Inputs& in, const QStringList& names) {
    QVector<double> v;
    for (const QString& n : names)
        v << number(in, n);
    return v;
}

Figure payTotal(const char* figure, core::Exact payroll::PayTotalsResult::*part) {
    return {QStringLiteral("frm薪資發放系統"), QString::fromUtf8(figure), kPayAdditions + kPayDeductions,
            [part](const Inputs& in, const Shown&) -> std::optional<QString> {
                return amount(payroll::PayTotals(numbers(in, kPayAdditions), numbers(in, kPayDeductions)).*
                              part);
            }};
}

Figure payRated(const char* quantity, const char* figure, double payroll::PayRates::*rate) {
    return {QStringLiteral("frm薪資發放系統"),
            QString::fromUtf8(figure),
            {QString::fromUtf8(quantity)},
            [quantity = QString::fromUtf8(quantity), rate](const Inputs& in,
                                                           const Shown& shown) -> std::optional<QString> {
                const auto rates = employeeRates(shown);
                if (!rates) return std::nullopt;
                return amount(payroll::RatedAmount(number(in, quantity), (*rates).*rate));
            }};
}

// A field that follows another by a rule that is no arithmetic of figures.
Figure follows(const QString& window, const QString& field, const QStringList& from) {
    return {window, field, from, {}};
}

// An input to its last digit, as the decimal arithmetic reads it (an empty field is 0).
core::Exact exactNumber(const Inputs& in, const QString& name) {
    return exactOf(in.value(name)).value_or(core::Exact());
}

// A figure of two inputs by decimal arithmetic, never a double's: 99999999 × 99999999 is
// 9999999800000001.
Figure product(const QString& window, const QString& figure, const QString& a, const QString& b,
               const std::function<core::Exact(const core::Exact&, const core::Exact&)>& rule) {
    return {window, figure, {a, b}, [a, b, rule](const Inputs& in, const Shown&) -> std::optional<QString> {
                return amount(rule(exactNumber(in, a), exactNumber(in, b)));
            }};
}

core::Exact roundedProduct(const core::Exact& a, const core::Exact& b) {
    return (a * b).rounded(0);
}

core::Exact roundedSum(const core::Exact& a, const core::Exact& b) {
    return (a + b).rounded(0);
}

} // namespace

const QList<Figure>& figures() {
    static const QList<Figure> table = [] {
        QList<Figure> t;
        // 批價: the printing work's subtotal.
        t << Figure{
            QStringLiteral("訂單印工"),
            QStringLiteral("txt印工小計"),
            {QStringLiteral("txt正色"), QStringLiteral("txt反色"), QStringLiteral("txt台數"),
             QStringLiteral("txt計價數量1"), QStringLiteral("txt單價"), QStringLiteral("cbo計價數量2")},
            [](const Inputs& in, const Shown& shown) -> std::optional<QString> {
                // The customer's cash discount as the window shows it ("現金折扣率: 95 %").
                const QRegularExpressionMatch m =
                    QRegularExpression(QStringLiteral("([0-9.]+)")).match(shownIn(shown, "lbl現金折扣率"));
                const double percent = m.hasMatch() ? m.captured(1).toDouble() : 100;
                return amount(orders::PriceAmount(
                    {in.value(QStringLiteral("txt正色")), in.value(QStringLiteral("txt反色")),
                     number(in, QStringLiteral("txt台數")), number(in, QStringLiteral("txt計價數量1")),
                     number(in, QStringLiteral("txt單價")), in.value(QStringLiteral("cbo計價數量2")),
                     percent}));
            }};
        // 薪資發放系統: the pay calculation.
        t << payTotal("txt加項合計", &payroll::PayTotalsResult::additions)
          << payTotal("txt減項合計", &payroll::PayTotalsResult::deductions)
          << payTotal("txt實發金額", &payroll::PayTotalsResult::net)
          << payRated("txt加班費1時", "txt加班費1元", &payroll::PayRates::overtime1)
          << payRated("txt加班費2時", "txt加班費2元", &payroll::PayRates::overtime2)
          << payRated("txt事假1", "txt事假2", &payroll::PayRates::personalLeave)
          << payRated("txt病假1", "txt病假2", &payroll::PayRates::sickLeave)
          << payRated("txt曠職1", "txt曠職2", &payroll::PayRates::absence)
          << payRated("txt遲到扣款1", "txt遲到扣款2", &payroll::PayRates::lateness);
        t << Figure{QStringLiteral("frm薪資發放系統"),
                    QStringLiteral("txt本薪"),
                    {QStringLiteral("txt實到天數")},
                    [](const Inputs& in, const Shown& shown) -> std::optional<QString> {
                        const auto rates = employeeRates(shown);
                        if (!rates) return std::nullopt;
                        return amount(payroll::BasePay(shownIn(shown, "cbo日月薪"),
                                                       number(in, QStringLiteral("txt實到天數")), *rates));
                    }};
        t << Figure{QStringLiteral("frm薪資發放系統"),
                    QStringLiteral("txt全勤獎金"),
                    {QStringLiteral("txt實到天數")},
                    [](const Inputs&, const Shown& shown) -> std::optional<QString> {
                        const auto rates = employeeRates(shown);
                        if (!rates) return std::nullopt;
                        return amount(rates->fullAttendance);
                    }};
        t << follows(QStringLiteral("frm薪資發放系統"), QStringLiteral("txt薪資單號"),
                     {QStringLiteral("txt薪資月份"), QStringLiteral("txt員工代號")})
          << follows(QStringLiteral("frm薪資發放系統"), QStringLiteral("txt應到天數"),
                     {QStringLiteral("txt薪資月份")})
          << follows(QStringLiteral("frm薪資發放系統"), QStringLiteral("txt實到天數"),
                     {QStringLiteral("txt薪資月份")});
        // 發票列印作業: a line's amount.
        t << product(QStringLiteral("frm發票列印作業"), QStringLiteral("fml明細:金額"),
                     QStringLiteral("fml明細:數量"), QStringLiteral("fml明細:單價"), roundedProduct);
        // 報價作業系統: a line's amount and the deal's total.
        t << product(QStringLiteral("frm報價作業系統"), QStringLiteral("fml明細:金額"),
                     QStringLiteral("fml明細:數量"), QStringLiteral("fml明細:單價"), roundedProduct)
          << Figure{QStringLiteral("frm報價作業系統"),
                    QStringLiteral("txt成交總價"),
                    {QStringLiteral("txt數量"), QStringLiteral("txt成交單價")},
                    [](const Inputs& in, const Shown&) -> std::optional<QString> {
                        // Without a unit price the total is the clerk's own.
                        if (in.value(QStringLiteral("txt成交單價")).trimmed().isEmpty()) return std::nullopt;
                        return amount(roundedProduct(exactNumber(in, QStringLiteral("txt數量")),
                                                     exactNumber(in, QStringLiteral("txt成交單價"))));
                    }};
        // 加工: the job's subtotal and a line's amount.
        t << product(QStringLiteral("加工"), QStringLiteral("txt小計"), QStringLiteral("txt數量"),
                     QStringLiteral("txt單價"), roundedProduct)
          << product(QStringLiteral("加工"), QStringLiteral("fml明細:金額"), QStringLiteral("fml明細:數量"),
                     QStringLiteral("fml明細:單價"), roundedProduct);
        // 材料入庫作業 (purchases): a line's subtotal.
        t << product(QStringLiteral("frm材料入庫作業"), QStringLiteral("fml明細:小計"),
                     QStringLiteral("fml明細:數量"), QStringLiteral("fml明細:單價"), roundedProduct);
        // 開立折讓單作業: a line's amount, unrounded, and its tax; a line's form is 3 once it starts.
        t << product(QStringLiteral("frm開立折讓單作業"), QStringLiteral("fml明細:金額"),
                     QStringLiteral("fml明細:數量"), QStringLiteral("fml明細:單價"),
                     [](const core::Exact& q, const core::Exact& p) { return q * p; })
          << Figure{QStringLiteral("frm開立折讓單作業"),
                    QStringLiteral("fml明細:營業稅額"),
                    {QStringLiteral("fml明細:金額"), QStringLiteral("fml明細:應稅")},
                    [](const Inputs& in, const Shown&) -> std::optional<QString> {
                        return amount(
                            billing::CertificateLineTax(exactNumber(in, QStringLiteral("fml明細:金額")),
                                                        in.value(QStringLiteral("fml明細:應稅"))));
                    }}
          << follows(QStringLiteral("frm開立折讓單作業"), QStringLiteral("fml明細:聯式"),
                     {QStringLiteral("fml明細:號碼"), QStringLiteral("fml明細:品名"),
                      QStringLiteral("fml明細:數量"), QStringLiteral("fml明細:單價"),
                      QStringLiteral("fml明細:金額"), QStringLiteral("fml明細:營業稅額")});
        // 工作日報作業: a row's charge.
        t << Figure{QStringLiteral("frm工作日報作業"),
                    QStringLiteral("fml明細:小計"),
                    {QStringLiteral("fml明細:單位"), QStringLiteral("fml明細:開數2"),
                     QStringLiteral("fml明細:用紙數量1"), QStringLiteral("fml明細:台數"),
                     QStringLiteral("fml明細:數量"), QStringLiteral("fml明細:單價"),
                     QStringLiteral("fml明細:正色"), QStringLiteral("fml明細:反色"),
                     QStringLiteral("fml明細:現金折扣率")},
                    [](const Inputs& in, const Shown&) -> std::optional<QString> {
                        production::PressRowFigures f;
                        f.unit = in.value(QStringLiteral("fml明細:單位")).trimmed();
                        f.piecesPerSheet = number(in, QStringLiteral("fml明細:開數2"));
                        f.sheets = number(in, QStringLiteral("fml明細:用紙數量1"));
                        f.forms = number(in, QStringLiteral("fml明細:台數"));
                        f.quantity = number(in, QStringLiteral("fml明細:數量"));
                        f.price = number(in, QStringLiteral("fml明細:單價"));
                        f.front = number(in, QStringLiteral("fml明細:正色"));
                        f.back = number(in, QStringLiteral("fml明細:反色"));
                        f.rate = number(in, QStringLiteral("fml明細:現金折扣率"));
                        return amount(production::PressRowCharge(f));
                    }};
        // … and the quantity of its unit, for a row of an order; its unit price is looked up
        // in the customer's price list for that quantity.
        t << Figure{QStringLiteral("frm工作日報作業"),
                    QStringLiteral("fml明細:數量"),
                    {QStringLiteral("fml明細:單位"), QStringLiteral("fml明細:開數2"),
                     QStringLiteral("fml明細:用紙數量1"), QStringLiteral("fml明細:台數")},
                    [](const Inputs& in, const Shown&) -> std::optional<QString> {
                        production::PressRowFigures f;
                        f.unit = in.value(QStringLiteral("fml明細:單位")).trimmed();
                        f.piecesPerSheet = number(in, QStringLiteral("fml明細:開數2"));
                        f.sheets = number(in, QStringLiteral("fml明細:用紙數量1"));
                        f.forms = number(in, QStringLiteral("fml明細:台數"));
                        const auto q =
                            production::PressRowQuantity(f, app::state().SystemSettings.DecimalFormat);
                        if (!q) return std::nullopt; // a unit of none of the three: the quantity stays
                        return amount(core::LeadingNumber(*q));
                    }}
          << follows(QStringLiteral("frm工作日報作業"), QStringLiteral("fml明細:單價"),
                     {QStringLiteral("fml明細:單位"), QStringLiteral("fml明細:台數"),
                      QStringLiteral("fml明細:數量")});
        // 報價作業系統: the tax and total of a typed subtotal, at the customer's rate.
        t << Figure{QStringLiteral("frm報價作業系統"),
                    QStringLiteral("txt稅額"),
                    {QStringLiteral("txt合計")},
                    [](const Inputs& in, const Shown& shown) -> std::optional<QString> {
                        return amount(quotes::TotalsFromSubtotal(exactNumber(in, QStringLiteral("txt合計")),
                                                                 customerRate(shownIn(shown, "txt客戶代號")))
                                          .稅額);
                    }}
          << Figure{QStringLiteral("frm報價作業系統"),
                    QStringLiteral("txt總計"),
                    {QStringLiteral("txt合計"), QStringLiteral("txt稅額")},
                    [](const Inputs& in, const Shown&) -> std::optional<QString> {
                        return amount(roundedSum(exactNumber(in, QStringLiteral("txt合計")),
                                                 exactNumber(in, QStringLiteral("txt稅額"))));
                    }};
        // 客戶/廠商發票登錄: the invoice's total of its amount and tax.
        for (const char* w : {"frm客戶發票登錄", "frm廠商發票登錄"})
            t << product(QString::fromUtf8(w), QStringLiteral("txt發票總額"), QStringLiteral("txt金額"),
                         QStringLiteral("txt發票稅額"), roundedSum);
        // 人事管理系統: the daily pay of a monthly one.
        t << Figure{
            QStringLiteral("frm人事管理系統"),
            QStringLiteral("txt日薪"),
            {QStringLiteral("txt月薪")},
            [](const Inputs& in, const Shown&) -> std::optional<QString> {
                return amount(
                    core::Exact::leading(in.value(QStringLiteral("txt月薪"))).over(core::Exact(30.0), 0));
            }};
        // 加班作業系統: the overtime between its start and end.
        const QStringList clock{QStringLiteral("txt開始時"), QStringLiteral("txt開始分"),
                                QStringLiteral("txt結束時"), QStringLiteral("txt結束分")};
        for (const bool minutes : {true, false})
            t << Figure{QStringLiteral("frm加班作業系統"),
                        minutes ? QStringLiteral("txt加班時間") : QStringLiteral("txt加班工時"), clock,
                        [minutes, clock](const Inputs& in, const Shown&) -> std::optional<QString> {
                            const auto span =
                                payroll::ComputeOvertime(in.value(clock[0]), in.value(clock[1]),
                                                         in.value(clock[2]), in.value(clock[3]));
                            if (!span) return std::nullopt; // no span yet: the boxes keep what they had
                            return minutes ? span->minutes : span->hours;
                        }};
        // 訂單作業系統: the finished quantity in its unit, from the paper as it is typed; the unit
        // and the plate sets convert on a choice from their lists (or Enter), not as their edit
        // ends, so they are what the window shows, no inputs.
        t << Figure{
            QStringLiteral("frm訂單作業系統"),
            QStringLiteral("txt完工數量2"),
            {QStringLiteral("txt用紙數量1"), QStringLiteral("txt用紙數量2"), QStringLiteral("txt開數2")},
            [](const Inputs& in, const Shown& shown) -> std::optional<QString> {
                const auto q = orders::ConvertFinishedQuantity(
                    shownIn(shown, "cbo完工數量1"),
                    {in.value(QStringLiteral("txt用紙數量1")), in.value(QStringLiteral("txt用紙數量2")),
                     in.value(QStringLiteral("txt開數2")), shownIn(shown, "cbo台數")},
                    app::state().SystemSettings.DecimalFormat);
                if (!q) return std::nullopt;
                return q->quantity;
            }};
        // Looked up, not worked out: a price band's unit price, a party's tax ID.
        t << follows(QStringLiteral("訂單印工"), QStringLiteral("txt單價"),
                     {QStringLiteral("cbo計價數量2"), QStringLiteral("txt計價數量1")})
          << follows(QStringLiteral("frm開立折讓單作業"), QStringLiteral("txt統一編號(0)"),
                     {QStringLiteral("txt客戶代號(0)")})
          << follows(QStringLiteral("frm開立折讓單作業"), QStringLiteral("txt統一編號(1)"),
                     {QStringLiteral("txt客戶代號(1)")});
        // Codes and numbers a line takes as it starts or as its code is looked up: no figures.
        t << follows(QStringLiteral("frm材料出庫作業"), QStringLiteral("fml明細:序"),
                     {QStringLiteral("fml明細:材料名稱"), QStringLiteral("fml明細:數量")})
          << follows(QStringLiteral("frm材料出庫作業"), QStringLiteral("fml明細:單號"),
                     {QStringLiteral("fml明細:材料名稱"), QStringLiteral("fml明細:數量")})
          << follows(QStringLiteral("frm現金收入傳票"), QStringLiteral("fml明細:分類代號"),
                     {QStringLiteral("fml明細:代號")})
          << follows(QStringLiteral("frm現金支出傳票"), QStringLiteral("fml明細:分類代號"),
                     {QStringLiteral("fml明細:代號")})
          // What the line's write-off was when the receipt was read: kept to take it back.
          << follows(QStringLiteral("frm收款銷帳作業"), QStringLiteral("fml明細:原本次沖帳"),
                     {QStringLiteral("fml明細:本次沖帳")});
        return t;
    }();
    return table;
}

} // namespace worked
