// The frame of the generator and its masters: customers, salespeople, vendors.

#include "shop_year.h"

#include "db/db.h"

#include <QSqlError>
#include <QSqlQuery>

namespace bench {

// Codes count from 1, so index 0 is C00001. The padding holds five digits: text order matches
// number order up to index 99998.
QString CustomerCode(int i) {
    return QStringLiteral("C%1").arg(i + 1, 5, 10, QLatin1Char('0'));
}
QString SalespersonCode(int i) {
    return QStringLiteral("S%1").arg(i + 1, 3, 10, QLatin1Char('0'));
}
QString VendorCode(int i) {
    return QStringLiteral("V%1").arg(i + 1, 4, 10, QLatin1Char('0'));
}

// Cycles by index, so the day can be worked out again without reading the table: customer 5 has 5
// % 4 = 1 and closes on the 31st. Half the customers share that day.
QString CustomerClosingDay(int i) {
    static const char* const closing[] = {"25", "31", "31", "20"};
    return QString::fromLatin1(closing[i % 4]);
}

// Number and trade both follow from the index, which lets other sections name a vendor without a
// query. Index 6 wraps to the first trade and gives 廠商7裝訂.
QString VendorName(int i) {
    static const char* const kinds[] = {"裝訂", "上光", "燙金", "模切", "製版", "紙業"};
    return QStringLiteral("廠商%1%2").arg(i + 1).arg(QString::fromUtf8(kinds[i % 6]));
}

// Without a fixed orderMonths the count is orders / 9000 rounded up, but at least twelve. 60,000
// orders need 7 and get 12; 120,000 get 14, which for rocYear 115 run from 11411 to 11512. The
// loop walks back from December and prepends, so the oldest month ends up first.
QStringList OrderMonths(const ShopYearSize& size) {
    const int months = size.orderMonths > 0 ? size.orderMonths : std::max(12, (size.orders + 8999) / 9000);
    QStringList out;
    int year = size.rocYear, month = 12;
    for (int k = 0; k < months; ++k) {
        out.prepend(
            QStringLiteral("%1%2").arg(year, 3, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')));
        if (--month == 0) month = 12, --year;
    }
    return out;
}

// Runs once per order, so the month list is cached per thread. The cache key is the three fields
// OrderMonths reads; a further field used there must be added here too, or a stale list would be
// served.
QString OrderNumber(const ShopYearSize& size, int i) {
    static thread_local QStringList months;
    static thread_local int forOrders = -1, forYear = -1, forMonths = -1;
    if (forOrders != size.orders || forYear != size.rocYear || forMonths != size.orderMonths) {
        months = OrderMonths(size);
        forOrders = size.orders, forYear = size.rocYear, forMonths = size.orderMonths;
    }
    // Orders fill the months evenly in order of number.
    const int perMonth = (size.orders + int(months.size()) - 1) / int(months.size());
    // With 60,000 orders over twelve months perMonth is 5,000, so order 5000 is serial 1 of the
    // second month: 115020001. Rounding perMonth up keeps m inside the list for each i below
    // size.orders.
    const int m = i / perMonth, serial = i % perMonth + 1;
    return months.at(m) + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
}

// Plain concatenation with no check of the day: "11503" and 5 give "1150305".
QString RocDateIn(const QString& rocMonth, int day) {
    return rocMonth + QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
}

// The caller's figure is only an upper wish: 100 becomes 25 on PostgreSQL and 1 on SQLite. The
// backend is read once, here.
BatchInsert::BatchInsert(const QString& table, const QStringList& columns, int rowsPerStatement)
    : table_(table), columns_(columns),
      // Qt binds many placeholders of one statement slowly: SQLite runs one
      // prepared row at a time fastest, PostgreSQL saves round trips with a few.
      rowsPerStatement_(db::backend() == db::Backend::SQLite ? 1 : std::min(rowsPerStatement, 25)) {}

// An exception leaving a destructor would end the program, so a failed last flush is swallowed
// here. That is why sections call finish() themselves before they commit.
BatchInsert::~BatchInsert() {
    try {
        finish();
    } catch (...) {
    }
}

// Values are appended to one flat list in the order of the constructor's columns. The length check
// works in debug builds only; a row of another length would shift the values of the rows after it.
void BatchInsert::add(const QVariantList& row) {
    Q_ASSERT(row.size() == columns_.size());
    pending_ += row;
    if (++pendingRows_ == rowsPerStatement_) flush();
}

void BatchInsert::finish() {
    flush();
}

// Two columns and three rows end in VALUES (?,?),(?,?),(?,?). The placeholder order is the order
// in which flush binds.
QString BatchInsert::statement(int rows) const {
    QStringList quoted;
    for (const QString& c : columns_)
        quoted << db::ident(c);
    const QString one = QLatin1Char('(') +
                        QStringList(columns_.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                        QLatin1Char(')');
    return QStringLiteral("INSERT INTO %1 (%2) VALUES ")
               .arg(db::ident(table_), quoted.join(QLatin1Char(','))) +
           QStringList(rows, one).join(QLatin1Char(','));
}

// A full batch reuses the statement prepared on first need; a short one, normally the last, gets
// its own because its text differs. The buffer is cleared only after the commit, so a throw leaves
// the rows pending.
void BatchInsert::flush() {
    if (pendingRows_ == 0) return;
    db::Transaction tx;
    const bool full = pendingRows_ == rowsPerStatement_;
    if (full && !prepared_) {
        prepared_ = std::make_unique<QSqlQuery>(db::connection());
        if (!prepared_->prepare(statement(rowsPerStatement_))) throw db::Error(prepared_->lastError().text());
    }
    QSqlQuery partial(db::connection());
    QSqlQuery& q = full ? *prepared_ : partial;
    if (!full && !q.prepare(statement(pendingRows_))) throw db::Error(q.lastError().text());
    // Position i runs across rows: with 3 columns, the second row's first value is position 3.
    for (int i = 0; i < pending_.size(); ++i)
        q.bindValue(i, pending_.at(i));
    if (!q.exec()) throw db::Error(q.lastError().text());
    tx.commit();
    pending_.clear();
    pendingRows_ = 0;
}

// The fixed seed makes the masters repeat from run to run. Draws are taken in a set order (trade,
// family name, discount), which the braced list keeps by evaluating left to right; an added draw
// would change the customers that follow.
void GenerateMasters(const ShopYearSize& size) {
    db::Transaction tx;
    Dice dice(1);
    static const char* const families[] = {"王", "李", "陳", "林", "張", "黃", "吳", "劉"};
    static const char* const trades[] = {"印刷", "廣告", "出版", "設計", "實業", "文具", "包裝"};
    {
        // The date falls in January two years before rocYear, its day cycling through 1 to 28: for
        // 115, customer 30 gets 1130103.
        BatchInsert customers(QStringLiteral("客戶資料"),
                              {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"),
                               QStringLiteral("客戶全銜"), QStringLiteral("建檔日期"),
                               QStringLiteral("聯絡人"), QStringLiteral("發票稅率"), QStringLiteral("電話1"),
                               QStringLiteral("結帳日"), QStringLiteral("統一編號"),
                               QStringLiteral("送貨地址1"), QStringLiteral("現金折扣率"),
                               QStringLiteral("排序"), QStringLiteral("行動電話")});
        for (int i = 0; i < size.customers; ++i) {
            const QString name =
                QStringLiteral("客戶%1%2").arg(i + 1).arg(QString::fromUtf8(dice.pick(trades)));
            customers.add({CustomerCode(i), name, name + QStringLiteral("有限公司"),
                           RocDateIn(QStringLiteral("%1").arg(size.rocYear - 2, 3, 10, QLatin1Char('0')) +
                                         QStringLiteral("01"),
                                     1 + i % 28),
                           QString::fromUtf8(dice.pick(families)) + QStringLiteral("先生"), 5.0,
                           QStringLiteral("02-2%1").arg(i, 7, 10, QLatin1Char('0')), CustomerClosingDay(i),
                           QStringLiteral("%1").arg(12345678 + i, 8, 10, QLatin1Char('0')),
                           QStringLiteral("台北市中正區重慶南路%1號").arg(1 + i % 300),
                           dice.chance(0.2) ? QStringLiteral("98") : QString(), CustomerCode(i),
                           QStringLiteral("0912-%1").arg(i, 6, 10, QLatin1Char('0'))});
        }
        // Called explicitly so that a failed insert throws before the commit instead of vanishing
        // in the destructor.
        customers.finish();
    }
    {
        BatchInsert staff(
            QStringLiteral("業務資料"),
            {QStringLiteral("業務員代號"), QStringLiteral("業務員名稱"), QStringLiteral("到職日期")});
        // Family names go by index, not by dice, so the ninth salesperson has the first name
        // again.
        for (int i = 0; i < size.salespeople; ++i)
            staff.add({SalespersonCode(i),
                       QString::fromUtf8(families[i % 8]) + QStringLiteral("業務%1").arg(i + 1),
                       QStringLiteral("1000101")});
        staff.finish();
    }
    {
        BatchInsert vendors(QStringLiteral("廠商資料"),
                            {QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱"),
                             QStringLiteral("廠商全銜"), QStringLiteral("發票稅率"),
                             QStringLiteral("結帳日")});
        for (int i = 0; i < size.vendors; ++i) {
            const QString name = VendorName(i);
            vendors.add({VendorCode(i), name, name + QStringLiteral("行"), 5.0, QStringLiteral("25")});
        }
        vendors.finish();
    }
    tx.commit();
}

// Fields not set here keep the struct's defaults, with or without `small`: 2,000 customers and
// 12,000 receipts, for example. The small size has 3,000 orders, 500 vouchers, 1,200 cash expenses
// and 400 cash receipts.
ShopYearSize BooksYearSize(bool small) {
    ShopYearSize size;
    size.orders = 30000;
    size.vouchers = 5000;
    size.cashExpenses = 12000;
    size.cashReceipts = 4000;
    if (small) size.orders /= 10, size.vouchers /= 10, size.cashExpenses /= 10, size.cashReceipts /= 10;
    return size;
}

// The table is static, so the returned span stays valid after the call. Its order is the order of
// the run.
std::span<const ShopYearSection> ShopYearSections() {
    // Purchases and payments before the payroll: the payroll's vouchers of the 5th follow
    // the purchases' of that day.
    static const ShopYearSection sections[] = {
        {"masters", GenerateMasters},
        {"orders", GenerateOrders},
        {"vouchers", GenerateVouchers},
        {"cash vouchers", GenerateCashVouchers},
        {"receipts", GenerateReceipts},
        {"invoices", GenerateInvoices},
        {"registers", GenerateRegisters},
        {"quotations", GenerateQuotations},
        {"allowances", GenerateAllowances},
        {"press reports", GeneratePressReports},
        {"statement month", GenerateStatementMonth},
        {"paper", GeneratePaper},
        {"memos", GenerateMemos},
        {"receivings", GenerateReceivings},
        {"purchases", GeneratePurchases},
        {"payments", GeneratePayments},
        {"payroll", GeneratePayroll},
        {"side documents", GenerateSideDocuments},
    };
    return sections;
}

// No transaction spans the sections: if a later one throws, the masters already committed stay.
void GenerateShopYear(const ShopYearSize& size) {
    for (const ShopYearSection& s : ShopYearSections())
        s.generate(size);
}

} // namespace bench
