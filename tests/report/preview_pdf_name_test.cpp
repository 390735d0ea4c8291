// The preview's 存成 PDF proposes the report's title as the file's name in the documents
// folder, as printing to a file proposes it: the clerk never starts from an empty name. The
// PDF it writes carries the title in its document information.

#include "office/desktop.h"
#include "report/preview.h"
#include "testdb.h"
#include "testmain.h"
#include "window_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>

using namespace report;

namespace {

// The /Title of a PDF's document information, as a reader shows it (a literal string,
// UTF-16BE after its byte order mark or plain bytes); empty when there is none.
QString pdfTitle(const QByteArray& pdf) {
    const qsizetype at = pdf.indexOf("/Title (");
    if (at < 0) return {};
    QByteArray bytes;
    for (qsizetype i = at + 8; i < pdf.size() && pdf[i] != ')'; ++i)
        bytes += pdf[i] == '\\' && i + 1 < pdf.size() ? pdf[++i] : pdf[i];
    if (!bytes.startsWith("\xFE\xFF")) return QString::fromLatin1(bytes);
    QString title;
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
        title += QChar(char16_t(quint8(bytes[i]) << 8 | quint8(bytes[i + 1])));
    return title;
}

} // namespace

class PreviewPdfNameTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void proposesTheTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("file"); // proposed in the documents folder; empty: the folder alone
        QTest::newRow("title") << QStringLiteral("試算表") << QStringLiteral("試算表.pdf");
        QTest::newRow("blanks around it")
            << QStringLiteral("  客戶名冊資料表 ") << QStringLiteral("客戶名冊資料表.pdf");
        QTest::newRow("separators") << QStringLiteral("應收 115/12\\甲")
                                    << QStringLiteral("應收 115_12_甲.pdf");
        QTest::newRow("no title") << QString() << QString();
    }
    void proposesTheTitle() {
        QFETCH(QString, title);
        QFETCH(QString, file);
        Document doc;
        doc.pages << Page{11906, 16838, 9, {}};
        doc.rows = 1;
        PreviewWindow w(doc, nullptr, title);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QString proposed, caption;
        testsupport::onNextModal([&](QDialog* d) {
            auto* files = qobject_cast<QFileDialog*>(d);
            QVERIFY(files);
            caption = files->windowTitle();
            const QStringList chosen = files->selectedFiles();
            proposed = chosen.isEmpty() ? QString() : chosen.first();
            d->reject(); // nothing is written
        });
        w.findChild<QPushButton*>(QStringLiteral("cmdPdf"))->click();
        QCOMPARE(testsupport::dropPendingModalHandlers(), 0);
        QCOMPARE(caption, QStringLiteral("存成 PDF"));
        const QString folder = QDir(office::defaultFolder()).absolutePath();
        QCOMPARE(proposed, file.isEmpty() ? folder : folder + u'/' + file);
    }

    void savedPdfCarriesTheTitle() {
        Document doc;
        doc.pages << Page{11906, 16838, 9, {}};
        doc.rows = 1;
        const QString title = QStringLiteral("送貨單_115010001");
        PreviewWindow w(doc, nullptr, title);
        QCOMPARE(w.windowTitle(), title);
        const QString path = QDir(testsupport::scratchDir()).filePath(QStringLiteral("titled.pdf"));
        QVERIFY(w.saveAsPdf(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(pdfTitle(file.readAll()), title);
    }
};

ZANTHE_TEST_CLASS(PreviewPdfNameTest)
#include "preview_pdf_name_test.moc"
