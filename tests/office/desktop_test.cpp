/*
 * Checks the desktop helpers: building mail draft links, copying files with an overwrite question
 * and progress, telling files from folders, and choosing a default folder. The mail cases come
 * from a table, and each link is compared as text and then parsed back. The copy tests work on
 * real files in a scratch folder and steer copyFiles through its two callbacks. The default folder
 * test points the environment at a temporary account and puts it back before checking anything.
 */
#include "office/desktop.h"
#include "testdb.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

using namespace office;

namespace {
// The target folder has to exist already. The file is closed when f goes out of scope, so the data
// is on hand for the next reader.
void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
// A file that cannot be opened reads as empty, so callers compare against contents that are not
// empty.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class DesktopTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this with mailDrafts by name and runs that test once per row. An empty part
    // means the field is left out of the link.
    void mailDrafts_data() {
        QTest::addColumn<QStringList>("parts"); // recipient, subject, body, cc, bcc, attachment
        QTest::addColumn<QString>("url");
        QTest::newRow("recipient only") << QStringList{"a@b.tw", "", "", "", "", ""} << "mailto:a@b.tw";
        QTest::newRow("recipient, subject, body")
            << QStringList{"a@b.tw", "完成通知", "您的訂單已完成", "", "", ""}
            << "mailto:a@b.tw?Subject=%E5%AE%8C%E6%88%90%E9%80%9A%E7%9F%A5&Body="
               "%E6%82%A8%E7%9A%84%E8%A8%82%E5%96%AE%E5%B7%B2%E5%AE%8C%E6%88%90";
        // The first field present takes the question mark, whichever it is; here CC follows the
        // address directly.
        QTest::newRow("only a copy recipient")
            << QStringList{"a@b.tw", "", "", "c@d.tw", "", ""} << "mailto:a@b.tw?CC=c@d.tw";
        QTest::newRow("body with & and ? stays one field")
            << QStringList{"a@b.tw", "", "A & B? x=1", "", "", ""}
            << "mailto:a@b.tw?Body=A%20%26%20B%3F%20x%3D1";
        // The ? and = inside the recipient are encoded, so the text stays part of the address and
        // cannot start a bcc field.
        QTest::newRow("recipient carrying a field")
            << QStringList{"a@b.tw?bcc=evil@x.tw", "", "", "", "", ""} << "mailto:a@b.tw%3Fbcc%3Devil@x.tw";
        // The attachment path is wrapped in two quotation marks on each side, each encoded as %22,
        // and its slashes become %2F.
        QTest::newRow("all parts in order")
            << QStringList{"a@b.tw", "S", "B", "c@d.tw", "e@f.tw", "/tmp/單.pdf"}
            << "mailto:a@b.tw?Subject=S&Body=B&CC=c@d.tw&BCC=e@f.tw&Attach=%22%22%2Ftmp%2F%E5%96%AE.pdf%22%"
               "22";
    }
    void mailDrafts() {
        QFETCH(QStringList, parts);
        QFETCH(QString, url);
        const QString made = mailDraftUrl(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
        QCOMPARE(made, url);
        // A mail program reads back exactly the fields given.
        const QUrl parsed = QUrl::fromEncoded(made.toLatin1(), QUrl::StrictMode);
        QVERIFY(parsed.isValid());
        QCOMPARE(parsed.path(QUrl::FullyDecoded), parts[0]);
        const QUrlQuery q(parsed);
        // A link without a Body gives an empty string here, which matches the empty part.
        QCOMPARE(q.queryItemValue(QStringLiteral("Body"), QUrl::FullyDecoded), parts[2]);
        // The count starts after the recipient, which is the path and not a query item. For the
        // recipient carrying a field it is 0, so a stray bcc would fail here.
        QCOMPARE(q.queryItems().size(), int(std::count_if(parts.begin() + 1, parts.end(),
                                                          [](const QString& s) { return !s.isEmpty(); })));
    }

    void copiesWithOverwriteQuestion() {
        const QString from = testsupport::scratchDir() + QStringLiteral("/from");
        const QString to = testsupport::scratchDir() + QStringLiteral("/to");
        QDir().mkpath(from);
        QDir().mkpath(to);
        writeFile(from + QStringLiteral("/墨控1.txt"), QByteArray(3 << 20, 'a')); // several chunks
        writeFile(from + QStringLiteral("/墨控2.txt"), "new");
        writeFile(to + QStringLiteral("/墨控2.txt"), "old");
        QStringList asked;
        qint64 lastDone = -1, lastTotal = 0;
        // Answering false keeps the existing file: it counts as skipped, not as an error.
        const auto no = [&](const QString& t) {
            asked << QFileInfo(t).fileName();
            return false;
        };
        const auto progress = [&](qint64 done, qint64 total) {
            lastDone = done, lastTotal = total;
            return true;
        };
        const QStringList files = {from + QStringLiteral("/墨控1.txt"), from + QStringLiteral("/墨控2.txt")};
        CopyResult r = copyFiles(files, to, no, progress);
        QVERIFY(r.error.isEmpty());
        QCOMPARE(r.copied, 1);
        QCOMPARE(r.skipped, 1);
        QCOMPARE(asked, QStringList{QStringLiteral("墨控2.txt")});
        QCOMPARE(readFile(to + QStringLiteral("/墨控2.txt")), QByteArray("old"));
        QCOMPARE(readFile(to + QStringLiteral("/墨控1.txt")).size(), 3 << 20);
        // Progress has to end at the full total even though one of the two files was skipped.
        QCOMPARE(lastDone, lastTotal);
        // Both targets exist by now, so both are overwritten. The progress callback may be left
        // out.
        r = copyFiles(files, to, [](const QString&) { return true; });
        QCOMPARE(r.copied, 2);
        QCOMPARE(readFile(to + QStringLiteral("/墨控2.txt")), QByteArray("new"));

        QVERIFY(fileExists(to + QStringLiteral("/墨控2.txt")));
        QVERIFY(!fileExists(to));
        QVERIFY(folderExists(to));
        QVERIFY(!folderExists(to + QStringLiteral("/墨控2.txt")));
    }

    void copyFailuresAreReported() {
        const QString to = testsupport::scratchDir() + QStringLiteral("/to2");
        QDir().mkpath(to);
        CopyResult r = copyFiles({testsupport::scratchDir() + QStringLiteral("/missing.txt")}, to, {});
        // The cause in the system's words, not the library's.
        QVERIFY2(r.error.contains(QStringLiteral("missing.txt：檔案不存在")), qPrintable(r.error));
        QCOMPARE(r.copied, 0);
        // Even with no files to copy, a missing target folder is an error.
        r = copyFiles({}, testsupport::scratchDir() + QStringLiteral("/nowhere"), {});
        QVERIFY(!r.error.isEmpty());
        // Stopped half way: nothing half-written is left.
        writeFile(testsupport::scratchDir() + QStringLiteral("/big.bin"), QByteArray(3 << 20, 'b'));
        // Returning false from the progress callback stops the copy, here once 1 MiB of the 3 MiB
        // is done.
        r = copyFiles({testsupport::scratchDir() + QStringLiteral("/big.bin")}, to, {},
                      [](qint64 done, qint64) { return done < (1 << 20); });
        QVERIFY(!r.error.isEmpty());
        // Hidden files are listed too, so a partial copy under a dot name would also be noticed.
        QVERIFY(QDir(to).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void defaultFolderIsDocumentsOrHome_data() {
        QTest::addColumn<bool>("documentsExists");
        QTest::newRow("documents folder") << true;
        QTest::newRow("fresh account without one") << false;
    }
    void defaultFolderIsDocumentsOrHome() {
        QFETCH(bool, documentsExists);
        QTemporaryDir account;
        const QString home = account.path() + QStringLiteral("/home");
        QDir().mkpath(home);
        const QString documents = home + QStringLiteral("/Documents");
        if (documentsExists) QDir().mkpath(documents);
        const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
        // Both variables are redirected, so the real user's home and folder settings do not affect
        // the answer.
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
        const QString folder = defaultFolder();
        // Restored before the checks, because a failing QCOMPARE returns at once and would leave
        // later tests with a home that is deleted along with the temporary folder.
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
        QCOMPARE(folder, documentsExists ? documents : home);
        QCOMPARE(folderExists(documents), documentsExists); // nothing made on the way
    }
};

ZANTHE_TEST_CLASS(DesktopTest)
#include "desktop_test.moc"
