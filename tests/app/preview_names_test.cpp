// Every preview the windows open, reached as a clerk reaches it, on a small shop: each
// registered window in each mode the main screen opens it in (its own print keys and its
// toolbar's 預覽, then its print page) and each dialog the windows open, with its 預覽列印
// clicked as the window comes up and again after each of its print options is chosen. The
// file name 存成 PDF proposes must read as the document's title: not empty, not a layout's
// or a window's inner name (rpt…, frm…), and printed as the title of the document's first
// page. A window with a preview button that reaches no preview here is listed with why, so
// a road that stops reaching its preview is noticed.

#include "app_testkit.h"
#include "core/state.h"
#include "opened_dialogs.h"
#include "report/preview.h"
#include "shop_year.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/record_window.h"
#include "window_helpers.h"

#include <QAbstractPrintDialog>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// The small shop with what its rosters and forms need besides: a company, a row in each code
// table, and finishing work with its outsourced lines on the first order.
void seedPreviewShop() {
    bench::ShopYearSize size;
    size.customers = 4;
    size.salespeople = 2;
    size.vendors = 3;
    size.orders = 240;
    size.vouchers = 4;
    size.receipts = 12;
    size.invoices = 24;
    size.quotations = 24;
    size.allowances = 2;
    size.pressReports = 12;
    size.pressLines = 24;
    size.registerEntries = 12;
    size.statementCustomers = 2;
    size.statementLines = 4;
    size.paperKinds = 3;
    size.paperMovements = 24;
    size.memos = 2;
    size.employees = 3;
    size.payYears = 1;
    size.attendanceRows = 24;
    size.materials = 2;
    size.purchases = 6;
    size.purchaseLines = 12;
    size.cashExpenses = 6;
    size.cashReceipts = 6;
    size.payments = 6;
    size.orderTimes = 24;
    size.extraLines = 24;
    size.receivingFreeLines = 20;
    db::Transaction tx;
    bench::GenerateShopYear(size);
    const auto row = [](const char* table, QStringList columns, QStringList values) {
        testsupport::insertRow(QString::fromUtf8(table), columns, values);
    };
    row("公司基本資料", {"公司名稱", "公司地址", "電話"},
        {"大成印刷有限公司", "台北市重慶南路一段10號", "02-23110000"});
    row("銀行資料", {"銀行代號", "銀行名稱", "帳號"}, {"0001", "台灣銀行", "012345678901"});
    row("片語資料", {"代號", "類別", "內容"}, {"00101", "001", "亮膜"});
    row("品名資料", {"品名代號", "發票品名"}, {"A01", "印刷品"});
    row("摘要資料", {"代號", "摘要說明"}, {"00001", "印刷收入"});
    row("科目分類資料", {"分類代號", "分類說明"}, {"1", "資產"});
    const QString order = opened::firstOf("訂單作業", "訂單單號");
    const QString customer =
        db::scalar(QStringLiteral(R"(SELECT "客戶代號" FROM "訂單作業" WHERE "訂單單號" = ?)"), {order})
            .toString();
    row("墨控檔案", {"單號", "客戶代號", "印件名稱"}, {"115120001", customer, "型錄"});
    row("客戶單價資料", {"客戶代號", "客戶簡稱"}, {customer, "客戶"});
    row("客戶單價明細", {"客戶代號", "序", "印刷尺寸", "種類", "數量1", "數量2", "單價"},
        {customer, "1", "菊全", "模造紙", "1", "1000", "500"});
    if (db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單頭手" WHERE "訂單單號" = ?)"), {order})
            .toInt() == 0)
        row("訂單頭手", {"訂單單號", "印件名稱", "數量", "單位", "單價", "小計"},
            {order, "精裝書封面", "1000", "張", "2", "2000"});
    row("訂單明細",
        {"訂單單號", "序", "項目", "內容", "數量", "單位", "單價", "金額", "廠商代號", "廠商簡稱"},
        {order, "9", "上光", "精裝書封面", "1000", "張", "1", "1000", "V0001", "廠商1"});
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "版務" = ?)"), {QStringLiteral("留版")});
    row("排程資料", {"排程單號", "排程日期"}, {"1", "1151228"});
    row("排程明細", {"排程單號", "序", "訂單單號", "訂單序", "排序"}, {"1", "1", order, "1", "1"});
    tx.commit();
}

// The mailing list's prints, after its 確定 has listed the parties.
QStringList mailPrints() {
    return {QStringLiteral("scmd顯示資料"), QStringLiteral("scmd直式信封"), QStringLiteral("scmd橫式信封"),
            QStringLiteral("scmd直式標籤"), QStringLiteral("scmd橫式標籤"), QStringLiteral("scmd郵件明細")};
}

// Keys and buttons that open a print dialog or a preview of their own, by the row they stand in.
const QList<QPair<QString, QStringList>>& openers() {
    static const QList<QPair<QString, QStringList>> list{
        {QStringLiteral("加工"),
         {QStringLiteral("送貨單"), QStringLiteral("外發單"), QStringLiteral("成本分析表")}},
        {QStringLiteral("frm排程作業系統"), {QStringLiteral("直印"), QStringLiteral("橫印")}},
        {QStringLiteral("frm大宗郵件明細"), mailPrints()},
        {QStringLiteral("frm大宗郵件明細_廠商"), mailPrints()},
    };
    return list;
}

// A record a window must show before it prints, where it opens on a new one.
const QList<QPair<QString, QString>>& shownFirst() {
    static const QList<QPair<QString, QString>> list{
        {QStringLiteral("frm排程作業系統"), QStringLiteral("1")},
    };
    return list;
}

// Windows and dialogs with a preview button that open no preview on the small shop, and why.
struct NoPreview {
    const char16_t* row;
    const char* why;
};
const NoPreview kNoPreview[] = {
    {u"frm帳款重整", "runs and closes itself once shown"},
    {u"frm科目分類資料", "prints no roster"},
    {u"frm收紙收版作業", "its receiving sheet is not built: the print says so"},
    {u"外包", "prints what its finishing-work window puts in the station's work table first (加工 does)"},
    {u"frm到紙明細表", "no arrived paper in its default dates"},
    {u"frm印工收項統計表", "no extra charges in its default month"},
    {u"frm報價明細表/已成交明細表", "no quotation has become an order"},
    {u"frm壽星明細表", "no birthday in its default month"},
    {u"frm應付票據明細", "no notes payable in its default dates"},
    {u"frm應收票據明細", "no notes received in its default dates"},
    {u"frm未批價稽核表/印工", "every order is priced"},
    {u"frm未批價稽核表/加工", "every order is priced"},
    {u"frm材料出庫作業", "the shop issues no materials"},
    {u"frm現金帳", "no cash book lines in its default dates"},
};

const char* noPreviewWhy(const QString& row) {
    for (const NoPreview& n : kNoPreview)
        if (row == QString::fromUtf16(n.row)) return n.why;
    return nullptr;
}

QString nameOf(const QObject* o) {
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

// Why `file`, proposed by a preview opened from `window`, does not read as a document's
// title; empty when it does.
QString nameFault(const QString& file, const QWidget* window) {
    if (file.isEmpty()) return QStringLiteral("no name");
    if (!file.endsWith(QStringLiteral(".pdf"))) return QStringLiteral("not a PDF's name");
    if (file.contains(u'/') || file.contains(u'\\')) return QStringLiteral("more than a file's name");
    const QString base = file.chopped(4);
    for (const char* inner : {"rpt", "frm", "Report", "ActiveReport", "dlg"})
        if (base.startsWith(QLatin1String(inner), Qt::CaseInsensitive))
            return QStringLiteral("a layout's inner name");
    if (base == window->objectName()) return QStringLiteral("the window's inner name");
    if (base == QStringLiteral("預覽列印")) return QStringLiteral("the preview's own caption");
    bool chinese = false;
    for (const QChar c : base)
        chinese = chinese || c.unicode() >= 0x3400;
    if (!chinese) return QStringLiteral("no title in it");
    return {};
}

// Papers that bear no title of their own: pre-printed forms, envelopes and labels.
const char16_t* const kUntitledForms[] = {u"統一發票", u"支票",     u"直式信封",
                                          u"橫式信封", u"直式標籤", u"橫式標籤"};

// The part of a proposed name's title that `doc`'s first page does not print as a title,
// empty when it prints all: the name's title (before a "_" and the numbers) and the parts
// of an OpenMode variant ("每月請款總表-印工") each end a text of the page, blanks left out
// (a heading may follow the company name on its line).
QString titleOffPaper(const QString& file, const report::Document& doc) {
    const QString title = file.chopped(4).section(u'_', 0, 0);
    for (const char16_t* form : kUntitledForms)
        if (title == QString::fromUtf16(form) || title.startsWith(QString::fromUtf16(form) + u'-')) return {};
    const auto bare = [](QString t) { return t.remove(u' ').remove(QChar(0x3000)); };
    QStringList texts;
    for (const QString& t : doc.texts(1))
        texts << bare(t);
    for (const QString& part : title.split(u'-')) {
        bool printed = false;
        for (const QString& t : texts)
            printed = printed || t.endsWith(bare(part));
        if (!printed) return part;
    }
    return {};
}

struct Reached {
    int buttons = 0;      // preview buttons pressed
    QStringList previews; // "option: file"
    QStringList faults;
};

// Walks `w`'s preview buttons, each as it stands and after each of its print options; every
// preview they open is checked and closed, any other dialog closed (one with preview buttons
// of its own walked first).
void walk(QWidget* w, const QString& where, Reached& reached, int depth = 0);

// While it lives, checks and closes every preview that opens over `under`, and closes any
// other dialog (one with preview buttons of its own walked first).
class ModalCatcher : public QObject {
public:
    ModalCatcher(QWidget* under, const QString& where, Reached& reached, int depth)
        : under_(under), where_(where), reached_(reached), depth_(depth) {
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        timer_.start(10);
    }
    QString option; // the print option chosen, for the messages

private:
    void tick() {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || m == under_ || !m->isVisible()) return;
        auto* d = qobject_cast<QDialog*>(m);
        if (auto* p = qobject_cast<report::PreviewWindow*>(m)) {
            const QString file = p->proposedPdfName();
            const QString at = QStringLiteral("%1 [%2]").arg(where_, option);
            reached_.previews << QStringLiteral("%1: %2").arg(option, file);
            if (const QString fault = nameFault(file, under_->window()); !fault.isEmpty())
                reached_.faults << QStringLiteral("%1 proposes \"%2\": %3").arg(at, file, fault);
            else if (const QString missing = titleOffPaper(file, p->document()); !missing.isEmpty())
                reached_.faults << QStringLiteral(
                                       "%1 proposes \"%2\", but its first page is not titled %3 (%4)")
                                       .arg(at, file, missing,
                                            p->document().texts(1).mid(0, 4).join(QStringLiteral(" | ")));
            p->reject();
            return;
        }
        timer_.stop(); // the nested walk runs its own catcher
        if (d && depth_ < 2 && !qobject_cast<QFileDialog*>(d) && !qobject_cast<QAbstractPrintDialog*>(d))
            walk(d, where_ + u'>' + nameOf(d), reached_, depth_ + 1);
        if (d && d->isVisible())
            d->reject();
        else if (m->isVisible())
            m->close();
        timer_.start(10);
    }

    QWidget* under_;
    QString where_;
    Reached& reached_;
    int depth_;
    QTimer timer_;
};

QList<QPointer<QAbstractButton>> shown(QWidget* w, const QList<QAbstractButton*>& buttons) {
    QList<QPointer<QAbstractButton>> out;
    for (QAbstractButton* b : buttons)
        if (b->window() == w && b->isVisible() && b->isEnabled()) out << b;
    return out;
}

// Presses `w`'s keys and buttons of the openers' table, each opening a print dialog or a
// preview of its own.
void pressOpeners(QWidget* w, const QString& where, Reached& reached, ModalCatcher& catcher) {
    QPointer<QWidget> guard(w);
    for (const auto& [row, keys] : openers()) {
        if (row != where) continue;
        for (const QString& key : keys) {
            if (!guard) return;
            catcher.option = key;
            auto* record = qobject_cast<ui::RecordWindow*>(w);
            QAction* a = record ? record->button(key) : w->findChild<QAction*>(key);
            auto* b = w->findChild<QPushButton*>(key);
            ++reached.buttons;
            if (a && a->isEnabled())
                a->trigger();
            else if (b && b->isEnabled())
                b->click();
            else
                reached.faults << QStringLiteral("%1: no key %2 to press").arg(where, key);
            QCoreApplication::processEvents();
        }
    }
}

void walk(QWidget* w, const QString& where, Reached& reached, int depth) {
    QPointer<QWidget> guard(w);
    ModalCatcher catcher(w, where, reached, depth);
    const auto press = [&](const QString& option) {
        QList<QAbstractButton*> all;
        for (QPushButton* b : w->findChildren<QPushButton*>(QStringLiteral("ssc預覽列印")))
            all << b;
        for (const QPointer<QAbstractButton>& b : shown(w, all)) {
            if (!guard || !b || !b->isVisible() || !b->isEnabled()) continue;
            catcher.option = option;
            ++reached.buttons;
            b->click();
            QCoreApplication::processEvents();
        }
    };
    press(QStringLiteral("as it opens"));
    if (!qobject_cast<ui::RecordWindow*>(w)) pressOpeners(w, where, reached, catcher);
    QList<QAbstractButton*> radios;
    for (QRadioButton* r : w->findChildren<QRadioButton*>())
        radios << r;
    for (const QPointer<QAbstractButton>& r : shown(w, radios)) {
        if (!guard || !r || !r->isVisible() || !r->isEnabled()) continue;
        r->click();
        press(r->text().trimmed().isEmpty() ? r->objectName() : r->text().trimmed());
    }
}

// A record window's own print keys and its toolbar preview, on its record page; then its
// print page.
void walkRecordWindow(ui::RecordWindow* w, const QString& where, Reached& reached) {
    QPointer<ui::RecordWindow> guard(w);
    for (const auto& [row, code] : shownFirst())
        if (row == where) w->ShowRecord(code);
    {
        ModalCatcher catcher(w, where, reached, 0);
        pressOpeners(w, where, reached, catcher);
        if (QAction* a = w->button(QStringLiteral("preview"));
            guard && a && a->isEnabled() && a->isVisible()) {
            catcher.option = QStringLiteral("預覽");
            ++reached.buttons;
            w->clickButton(QStringLiteral("preview"));
            QCoreApplication::processEvents();
        }
    }
    if (!guard) return;
    if (QAction* a = w->button(QStringLiteral("print")); a && a->isEnabled() && a->isVisible()) {
        ModalCatcher catcher(w, where, reached, 0); // a print page of its own is a dialog
        w->clickButton(QStringLiteral("print"));
        QCoreApplication::processEvents();
    }
    if (guard) walk(w, where, reached);
}

} // namespace

class PreviewNamesTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<QWidget> w;

    void check(const QString& row, const Reached& reached, const ScriptedMessages& msg) {
        qInfo("%s: %s; said: %s", qPrintable(row), qPrintable(reached.previews.join(QStringLiteral(" | "))),
              qPrintable(msg.texts().join(u'|')));
        QVERIFY2(reached.faults.isEmpty(), qPrintable(reached.faults.join(u'\n')));
        if (reached.buttons == 0 && !noPreviewWhy(row)) QSKIP("no preview button");
        if (const char* why = noPreviewWhy(row)) {
            QVERIFY2(reached.previews.isEmpty(),
                     qPrintable(row + QStringLiteral(" opens a preview now: take it off the list")));
            QSKIP(why);
        }
        QVERIFY2(!reached.previews.isEmpty(), qPrintable(row + QStringLiteral(": no preview reached")));
    }

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init() {
        try {
            testsupport::seededDatabase(QStringLiteral("preview shop"), seedPreviewShop);
        } catch (const db::Error& e) {
            QFAIL(qPrintable(QStringLiteral("no test database: ") + e.text()));
        }
        auto& rights = app::state().UserRights;
        rights.CurrentUserName = rights.AdminUserName = QStringLiteral("admin");
        // An administrator's rights as the login gives them: a report of another function opens.
        for (const auto& g : core::kRightGroups)
            rights.*g.detail = core::AdministratorDetailRights();
    }
    void cleanup() {
        delete w;
        QCOMPARE(testsupport::dropPendingModalHandlers(), 0);
        app::state().UserRights = {};
        app::state().OpenMode = {};
        DbTestCase::cleanup();
    }

    void windows_data() {
        QTest::addColumn<QString>("row");
        for (const auto& [row, window] : windowRows())
            QTest::newRow(qPrintable(row)) << row;
    }
    void windows() {
        QFETCH(QString, row);
        ScriptedMessages msg;
        msg.defaultAnswer = false; // a question on the way changes nothing
        const WindowRow window = windowRow(row);
        Reached reached;
        if (row != QStringLiteral("frm帳款重整")) {
            app::state().OpenMode.OpenMode = window.openMode;
            w = app::createWindow(window.name);
            QVERIFY2(w, qPrintable(row + QStringLiteral(" did not open: ") + msg.texts().join(u'|')));
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QCoreApplication::processEvents();
            if (auto* record = qobject_cast<ui::RecordWindow*>(w.data()))
                walkRecordWindow(record, row, reached);
            else
                walk(w, row, reached);
        }
        check(row, reached, msg);
    }

    void dialogs_data() {
        QTest::addColumn<QString>("row");
        for (const auto& [name, make] : opened::dialogClasses())
            if (name != QStringLiteral("預覽")) QTest::newRow(qPrintable(name)) << name;
        for (const auto& [name, open] : opened::routineDialogs())
            QTest::newRow(qPrintable(name)) << name;
    }
    void dialogs() {
        QFETCH(QString, row);
        ScriptedMessages msg;
        msg.defaultAnswer = false;
        Reached reached;
        for (const auto& [name, make] : opened::dialogClasses())
            if (name == row) w = make();
        if (w) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QCoreApplication::processEvents();
            walk(w, row, reached);
        } else {
            bool opened = false;
            testsupport::onNextModal([&](QDialog* d) {
                opened = true;
                walk(d, row, reached);
                if (d->isVisible()) d->reject();
            });
            for (const auto& [name, open] : opened::routineDialogs())
                if (name == row) open();
            QVERIFY2(opened, qPrintable(row + QStringLiteral(" did not open")));
        }
        check(row, reached, msg);
    }
};

ZANTHE_TEST_CLASS(PreviewNamesTest)
#include "preview_names_test.moc"
