#pragma once
// What the application tests share: answered message boxes, a program end that
// only records, users made in the test database, a small shop to open the windows on.

#include "app/catalogue.h"
#include "app/program.h"
#include "app/window_registry.h"
#include "core/rights.h"
#include "core/state.h"
#include "db/db.h"
#include "scripted_messages.h"
#include "shop_year.h"
#include "testdb.h"
#include "ui/messages.h"

#include <QList>
#include <QPair>
#include <QStringList>

struct ProgramEnds {
    int count = 0;
    app::ProgramEndHandler previous;
    ProgramEnds() {
        previous = app::setProgramEndHandler([this](int) { ++count; });
    }
    ~ProgramEnds() { app::setProgramEndHandler(previous); }
};

// A user with a plain or hashed stored password; every group right "1" unless given,
// every detail text `details` (all thirteen groups).
inline void addUser(const QString& name, const QString& stored, bool administrator, const QString& details,
                    const QString& groupRight = QStringLiteral("1")) {
    QStringList cols{QStringLiteral("\"使用者\""), QStringLiteral("\"密碼\""), QStringLiteral("\"管理者\"")};
    QVariantList values{name, stored, administrator ? QStringLiteral("Y") : QStringLiteral("N")};
    QStringList dcols{QStringLiteral("\"使用者\"")};
    QVariantList dvalues{name};
    for (const auto& g : core::kRightGroups) {
        cols << db::ident(QString::fromUtf16(g.rightColumn));
        values << groupRight;
        dcols << db::ident(QString::fromUtf16(g.detailColumn));
        dvalues << details;
    }
    const auto marks = [](qsizetype n) { return QStringList(n, QStringLiteral("?")).join(u','); };
    db::exec(QStringLiteral("INSERT INTO \"使用者資料\" (%1) VALUES (%2)").arg(cols.join(u','), marks(cols.size())),
             values);
    db::exec(QStringLiteral("INSERT INTO \"使用者資料明細\" (%1) VALUES (%2)").arg(dcols.join(u','), marks(dcols.size())),
             dvalues);
}

inline int stationRows() { return db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"SYSUSER\"")).toInt(); }

// A small shop year: customers, vendors, paper kinds, materials, employees, `orders` orders with lines.
inline void seedSmallShopOf(int orders) {
    bench::ShopYearSize size;
    size.customers = 3;
    size.salespeople = 2;
    size.vendors = 2;
    size.orders = orders;
    size.vouchers = 2;
    size.receipts = 1;
    size.invoices = 2;
    size.quotations = 2;
    size.allowances = 1;
    size.pressReports = 1;
    size.pressLines = 2;
    size.registerEntries = 2;
    size.statementCustomers = 1;
    size.statementLines = 2;
    size.paperKinds = 3;
    size.paperMovements = 2;
    size.memos = 1;
    size.employees = 1;
    size.payYears = 1;
    size.attendanceRows = 2;
    size.materials = 2;
    size.purchases = 1;
    size.purchaseLines = 2;
    size.cashExpenses = 1;
    size.cashReceipts = 1;
    size.payments = 1;
    db::Transaction tx; // one write to the disk
    bench::GenerateShopYear(size);
    tx.commit();
}
inline void seedSmallShop() {
    seedSmallShopOf(6);
}

// The small shop as the test's database, the administrator signed in; false (and why, on the
// test's output) when no database could be made.
inline bool openSmallShop() {
    try {
        testsupport::seededDatabase(QStringLiteral("key run shop"), seedSmallShop);
    } catch (const db::Error& e) {
        qWarning("no test database: %s", qPrintable(e.text()));
        return false;
    }
    auto& rights = app::state().UserRights;
    rights.CurrentUserName = rights.AdminUserName = QStringLiteral("admin");
    return true;
}

// A registered window as the main screen opens it: the OpenMode set just before, and whether
// it runs modally.
struct WindowRow {
    QString name, openMode;
    bool modal = false;
};

// Every registered window, once for each mode the catalogue opens it in, by a row name
// ("frm報價明細表/已成交明細表" where it has a mode).
inline QList<QPair<QString, WindowRow>> windowRows() {
    QList<QPair<QString, WindowRow>> rows;
    for (const QString& name : app::registeredWindows()) {
        QStringList modes;
        bool modal = false, listed = false;
        for (const app::FunctionEntry& e : app::functionCatalogue()) {
            if (e.windowName != name) continue;
            listed = true;
            modal = e.modal;
            if (!modes.contains(e.openMode)) modes << e.openMode;
        }
        if (!listed) modes << QString();
        for (const QString& mode : modes)
            rows.append({mode.isEmpty() ? name : name + u'/' + mode, {name, mode, modal}});
    }
    return rows;
}

inline WindowRow windowRow(const QString& row) {
    for (const auto& [name, w] : windowRows())
        if (name == row) return w;
    return {};
}
