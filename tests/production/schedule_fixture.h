/*
 * Builds the rows that press schedule tests start from and reads back what a save stored. A test
 * inserts customers, vendors and orders, lists the open orders and edits a copy of that list.
 * newScheduleOf packs both into a save, with the unedited list as the baseline that shows which
 * cells were changed. orderField and lineCount then query the result. The init of ScheduleTestCase
 * has to run first, since it pins the day and adds the two customers that the orders refer to.
 */
#pragma once
// Orders, customers and vendors for the press schedule tests.

#include "core/rocdate.h"
#include "db/db.h"
#include "production/schedule_store.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

namespace scheduletest {

using production::ScheduleRow;
namespace sc = production::sc;

// One order; `done` is its 完工日期, `seq` its 序 (a null QVariant leaves it NULL).
struct OrderSpec {
    OrderSpec(QString no_, QString customer_ = QStringLiteral("C01"), QString press_ = {}, QString done_ = {},
              QString remark_ = {})
        : no(std::move(no_)), customer(std::move(customer_)), press(std::move(press_)), done(std::move(done_)),
          remark(std::move(remark_)) {}
    QString no, customer, press, done, remark;
    QVariant seq = QStringLiteral(""); // a null QVariant leaves 序 NULL
    QString audit;
    QString job = QStringLiteral("月刊");
    QString forms = QStringLiteral("1");
};

inline void addCustomer(const QString& code, const QString& name) {
    testsupport::insertRow(QStringLiteral("客戶資料"), {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱")},
                           QVariantList{code, name});
}

inline void addVendor(const QString& code, const QString& name) {
    testsupport::insertRow(QStringLiteral("廠商資料"),
                           {QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱"), QStringLiteral("電話1")},
                           QVariantList{code, name, QStringLiteral("02-1234")});
}

// Writes seq to both 序 and 排序, so a new order starts with the two in step; a test that needs them
// to differ has to update the row afterwards.
inline void addOrder(const OrderSpec& o) {
    testsupport::insertRow(
        QStringLiteral("訂單作業"),
        {QStringLiteral("訂單單號"), QStringLiteral("客戶代號"), QStringLiteral("印件名稱1"), QStringLiteral("車別"),
         QStringLiteral("完工日期"), QStringLiteral("說明"), QStringLiteral("序"), QStringLiteral("排序"),
         QStringLiteral("審單"), QStringLiteral("台數"), QStringLiteral("用紙種類1"), QStringLiteral("用紙種類2"),
         QStringLiteral("開數1"), QStringLiteral("開數2"), QStringLiteral("用紙數量1"), QStringLiteral("用紙數量2"),
         QStringLiteral("色數正"), QStringLiteral("色數反")},
        QVariantList{o.no, o.customer, o.job, o.press, o.done, o.remark, o.seq, o.seq, o.audit, o.forms,
                     QStringLiteral("80"), QStringLiteral("道林"), QStringLiteral("菊8"), QStringLiteral("8"),
                     QStringLiteral("500"), QStringLiteral("25"), QStringLiteral("4"), QStringLiteral("0")});
}

// A field of one order as stored; "<null>" for NULL, "<none>" without the order.
inline QString orderField(const QString& no, const QString& column) {
    // A column name can't be bound as a parameter, so it goes into the SQL as a quoted identifier,
    // while the order number is bound.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT %1 FROM "訂單作業" WHERE "訂單單號" = ?)").arg(db::ident(column)),
                           {no});
    if (!q.next()) return QStringLiteral("<none>");
    return q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString();
}

inline int lineCount(const QString& number) {
    return db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "排程明細" WHERE "排程單號" = ?)"), {number}).toInt();
}

// The open orders as listed, keyed by order number, as the window keeps them.
inline QHash<QString, ScheduleRow> filledWith(const QVector<ScheduleRow>& rows) {
    QHash<QString, ScheduleRow> h;
    // The first row of a repeated order number wins, so later rows with that number don't replace
    // the baseline.
    for (const ScheduleRow& r : rows)
        if (!h.contains(r[0])) h.insert(r[0], r);
    return h;
}

// Points into rows, so the pointer holds until rows is resized or reallocated; null when the order
// isn't there.
inline ScheduleRow* rowOf(QVector<ScheduleRow>& rows, const QString& no) {
    for (ScheduleRow& r : rows)
        if (r[0] == no) return &r;
    return nullptr;
}

// A new schedule of the listed open orders, `edit` applied to the rows first.
inline production::ScheduleSave newScheduleOf(const QVector<ScheduleRow>& listed, const QVector<ScheduleRow>& rows) {
    // number stays empty, which makes the save draw the next one of the day; saveNew fills it in
    // to test a typed number.
    production::ScheduleSave s;
    s.adding = true;
    s.date = core::TodayRoc();
    s.today = core::TodayRoc();
    s.rows = rows;
    s.filledWith = filledWith(listed);
    return s;
}

class ScheduleTestCase : public testsupport::DbTestCase {
    Q_OBJECT
protected Q_SLOTS:
    void init() {
        testsupport::DbTestCase::init();
        // 2015 is ROC year 104, so today is 1040815 and drawn schedule numbers begin with that.
        core::setTodayForTests(QDate(2015, 8, 15));
        addCustomer(QStringLiteral("C01"), QStringLiteral("大同"));
        addCustomer(QStringLiteral("C02"), QStringLiteral("光華"));
    }
    void cleanup() {
        testsupport::pinTestDay();
        testsupport::DbTestCase::cleanup();
    }
};

} // namespace scheduletest
