// The conversion window offscreen: the empty path, a run on an Access file with its
// progress and messages, a file that cannot be opened; the window closes after a run.

#include "access_fixtures.h"
#include "admin/passwords.h"
#include "core/state.h"
#include "db/db.h"
#include "legacy/mdb_reader.h"
#include "maintenance/conversion_store.h"
#include "maintenance/conversion_window.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "window_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace admin;
using namespace maintenance;

namespace {

QString s(const char16_t* text) {
    return QString::fromUtf16(text);
}

template <typename T> T* child(QWidget* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    if (!c) qFatal("no control %s", qPrintable(name));
    return c;
}

} // namespace

class ConversionWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { admin::useMinimumHashCostForTests(); }
    void blankPathIsRefused();
    void runShowsProgressAndCloses();
    void unreadableFileStopsTheRun();
    void doneNamesWhatDidNotArriveAsStored();

private:
    ConversionWindowHooks hooks(const QString& password) {
        return {[](QWidget*) { return QStringLiteral("pw-new"); }, password, backups.path()};
    }
    QTemporaryDir backups;
};

void ConversionWindowTest::blankPathIsRefused() {
    ScriptedMessages boxes;
    ConversionWindow w(hooks({}));
    w.show();
    QCOMPARE(child<QLabel>(&w, QStringLiteral("StatusBar1_panel1"))->text(),
             s(u"執行轉檔前請先確認其他電腦已經退出軟體!"));
    child<QLineEdit>(&w, QStringLiteral("txt舊資料庫路徑"))->setText(QStringLiteral("   "));
    QTest::mouseClick(child<QPushButton>(&w, QStringLiteral("scmd開始")), Qt::LeftButton);
    QCOMPARE(boxes.texts(), QStringList{s(u"請選擇來源檔路徑!")});
    QCOMPARE(boxes.lastTitle(), s(u"訊息"));
    QVERIFY(w.isVisible());
}

void ConversionWindowTest::runShowsProgressAndCloses() {
    const QString file = testsupport::accessFixture(QStringLiteral("jet4-access2000-with-password.mdb"));
    ZANTHE_NEED_FIXTURE(file);
    testsupport::insertRow(s(u"訂單耗時"), {s(u"訂單單號")}, QStringList{QStringLiteral("OLD")});
    ScriptedMessages boxes;
    ConversionWindow w(hooks(legacy::MdbReader::storedPassword(file)));
    w.show();
    testsupport::screenshot(&w, QStringLiteral("conversion.png"));
    child<QLineEdit>(&w, QStringLiteral("txt舊資料庫路徑"))->setText(file);
    QTest::mouseClick(child<QPushButton>(&w, QStringLiteral("scmd開始")), Qt::LeftButton);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(!w.isVisible());
    QCOMPARE(child<QLabel>(&w, QStringLiteral("lbl總進度"))->text(), QStringLiteral("100 %"));
    auto* bar = child<QProgressBar>(&w, QStringLiteral("ProgressBar1"));
    QCOMPARE(bar->value(), bar->maximum());
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.texts().first(), s(u"資料轉檔完畢！"));
    QVERIFY(boxes.texts().last().startsWith(s(u"為了加強軟體細部權限控管功能，\r\n\r\n")));
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單耗時")")).toInt(), 0);
    QCOMPARE(app::state().UserRights.AdminUserName, QStringLiteral("admin"));
}

void ConversionWindowTest::unreadableFileStopsTheRun() {
    testsupport::insertRow(s(u"訂單耗時"), {s(u"訂單單號")}, QStringList{QStringLiteral("OLD")});
    ScriptedMessages boxes;
    ConversionWindow w(hooks({}));
    w.show();
    child<QLineEdit>(&w, QStringLiteral("txt舊資料庫路徑"))
        ->setText(backups.filePath(QStringLiteral("missing.mdb")));
    QTest::mouseClick(child<QPushButton>(&w, QStringLiteral("scmd開始")), Qt::LeftButton);
    QCOMPARE(boxes.titles(), QStringList{s(u"資料庫轉檔錯誤")});
    QVERIFY(!w.isVisible());
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單耗時")")).toInt(), 1);
}

// The end of a run names, table by table, the rows refused and the fields changed, each by
// its place in the older table (the first reason once); past ten of a kind, how many more.
void ConversionWindowTest::doneNamesWhatDidNotArriveAsStored() {
    const auto spaced = [](int place, const char16_t* field) {
        return s(u"第 %1 筆：「%2」的控制字元改為空白").arg(place).arg(QString::fromUtf16(field));
    };
    ConversionResult r;
    QCOMPARE(ConversionDoneText(r), s(u"資料轉檔完畢！"));
    r.refused.push_back({s(u"客戶資料"), 0, 1, spaced(2, u"客戶簡稱"), {}, {spaced(2, u"客戶簡稱")}});
    r.refused.push_back({s(u"紙品資料"),
                         1,
                         2,
                         s(u"第 2 筆：資料重複"),
                         {s(u"第 2 筆：資料重複")},
                         {spaced(1, u"紙品名稱"), spaced(3, u"紙品名稱")}});
    RefusedRows items{s(u"訂單收項"), 0, 12, s(u"數量「abc」不是數字"), {}, {}};
    for (int place = 1; place <= 11; ++place)
        items.fieldReasons << spaced(place, u"品名");
    r.refused.push_back(items);
    QString expected = s(u"資料轉檔完畢！\n\n下列資料無法轉入:"
                         u"\n客戶資料: 0 筆, 1 欄 第 2 筆：「客戶簡稱」的控制字元改為空白"
                         u"\n紙品資料: 1 筆, 2 欄 第 2 筆：資料重複"
                         u"\n    第 1 筆：「紙品名稱」的控制字元改為空白"
                         u"\n    第 3 筆：「紙品名稱」的控制字元改為空白"
                         u"\n訂單收項: 0 筆, 12 欄 數量「abc」不是數字");
    for (int place = 1; place <= 9; ++place)
        expected += s(u"\n    ") + spaced(place, u"品名");
    expected += s(u"\n    …另有 2 欄");
    QCOMPARE(ConversionDoneText(r), expected);
}

ZANTHE_TEST_CLASS(ConversionWindowTest)
#include "conversion_window_test.moc"
