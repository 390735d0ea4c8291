// The paper receipt and issue windows over 1,000,000 movements and 20,000 kinds:
// a receipt save and an issue save (number, stock posting, row) and a step to the
// next and the previous record with its load, each beside a naive form from the
// same run (the number taken from every code read whole; the neighbour found in
// the whole code column). On SQLite and (when ZANTHE_TEST_PG_PORT is set) PostgreSQL.

#include "bench_support.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "masters/master_table.h"
#include "shop_year.h"
#include "stock/paper_movement_store.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kBudgetMs = 20.0;

struct StockedKind {
    stock::PaperKind kind;
    double sheets = 0;
};

// Kinds holding enough stock for the issues the run saves.
std::vector<StockedKind> stockedKinds(int wanted) {
    std::vector<StockedKind> kinds;
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號", "庫存數量"
        FROM "紙品資料" ORDER BY "紙品代號")"));
    while (q.next() && int(kinds.size()) < wanted) {
        const double sheets = db::val(q.value(5));
        if (sheets < 5000) continue;
        kinds.push_back(
            {{db::text(q, 0), db::text(q, 1), db::text(q, 2), db::text(q, 3), db::text(q, 4)}, sheets});
    }
    return kinds;
}

stock::PaperMovement movementOf(const stock::PaperKind& k, double sheets, const QString& code = {}) {
    stock::PaperMovement r;
    r.code = code;
    r.date = core::TodayRoc();
    r.kind = k;
    r.quantity.total = QString::number(sheets, 'g', 15);
    return r;
}

// The naive number: every code of the table read, the month's highest serial found here.
QString naiveNextCode(stock::Movement m) {
    const QString prefix = core::TodayRoc().left(5);
    QSqlQuery q =
        db::exec(QStringLiteral("SELECT %1 FROM %2")
                     .arg(db::ident(stock::MovementCodeColumn(m)), db::ident(stock::MovementTable(m))));
    int highest = 0;
    while (q.next()) {
        const QString code = db::text(q, 0);
        if (code.startsWith(prefix)) highest = std::max(highest, code.mid(5).toInt());
    }
    return prefix + QStringLiteral("%1").arg(highest + 1, 4, 10, QLatin1Char('0'));
}

// The naive step: the whole code column read, the neighbour picked out here.
QString naiveStep(const masters::MasterDescription& d, const QString& code, int direction) {
    const QStringList codes = masters::masterCodes(d);
    const qsizetype i = codes.indexOf(code) + direction;
    return i >= 0 && i < codes.size() ? codes[i] : QString();
}

void line(const char* backend, const char* what, double ms, double naiveMs) {
    std::printf("%-11s %-36s %8.2f ms  %s  naive %8.2f ms, %.0fx\n", backend, what, ms,
                ms < kBudgetMs ? "(under 20 ms)" : "(OVER 20 ms) ", naiveMs, naiveMs / std::max(ms, 0.001));
}

int runMovements(const char* backend) {
    testsupport::freshDatabase();
    bench::ShopYearSize size;
    size.orders = 3000;
    size.vouchers = 0;
    size.receipts = 0;
    size.paperKinds = 20000;
    size.paperMovements = 1000000;
    QElapsedTimer made;
    made.start();
    bench::GenerateMasters(size);
    bench::GenerateOrders(size);
    bench::GeneratePaper(size);
    std::printf("%-11s %-36s %8.0f ms\n", backend, "generated", double(made.elapsed()));
    // The last month generated is this month: its serials carry on from the stored ones.
    core::setTodayForTests(QDate(size.rocYear + 1911, 12, 20));

    const std::vector<StockedKind> kinds = stockedKinds(64);
    if (kinds.size() < 8) {
        std::printf("%-11s too few kinds with stock\n", backend);
        return 1;
    }
    int status = 0;
    size_t next = 0;
    auto kind = [&] { return kinds[next++ % kinds.size()].kind; };
    auto check = [&](double ms) {
        if (ms >= kBudgetMs) status = 2;
    };

    for (const stock::Movement m : {stock::Movement::Receipt, stock::Movement::Issue}) {
        const double sheets = m == stock::Movement::Receipt ? 1000 : 50;
        const double ms = bench::MedianMs(15, [&] {
            if (stock::SaveMovement(m, movementOf(kind(), sheets), {})) std::printf("refused\n");
        });
        const double naive = bench::MedianMs(5, [&] {
            if (stock::SaveMovement(m, movementOf(kind(), sheets, naiveNextCode(m)), {}))
                std::printf("refused\n");
        });
        line(backend, m == stock::Movement::Receipt ? "receipt save" : "issue save", ms, naive);
        check(ms);
    }

    for (const stock::Movement m : {stock::Movement::Receipt, stock::Movement::Issue}) {
        const masters::MasterDescription& d = stock::MovementDescription(m);
        const QString first =
            db::scalar(QStringLiteral("SELECT MIN(%1) FROM %2")
                           .arg(db::ident(stock::MovementCodeColumn(m)), db::ident(stock::MovementTable(m))))
                .toString();
        QString at = first;
        for (const int direction : {1, -1}) {
            const double ms = bench::MedianMs(25, [&] {
                const QString to =
                    direction > 0 ? db::keyAfter(masters::masterRecordOrder(d), at) : db::keyBefore(masters::masterRecordOrder(d), at);
                if (!to.isEmpty()) at = to;
                masters::readMaster(d, at);
            });
            const double naive = bench::MedianMs(3, [&] {
                const QString to = naiveStep(d, at, direction);
                if (!to.isEmpty()) at = to;
                masters::readMaster(d, at);
            });
            const QString what = QStringLiteral("%1 %2 with its load")
                                     .arg(m == stock::Movement::Receipt ? "receipt" : "issue",
                                          direction > 0 ? "next" : "previous");
            line(backend, what.toUtf8().constData(), ms, naive);
            check(ms);
        }
    }
    core::setTodayForTests(QDate());
    return status;
}

} // namespace

// Each backend runs in a process of its own, so each gets its own template database.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::OnBothBackendsInChildren(argc, argv, runMovements);
}
