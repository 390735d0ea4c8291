// The preview's 存成 PDF proposes the report's title as the file's name in the documents
// folder, as printing to a file proposes it: the clerk never starts from an empty name.

#include "office/desktop.h"
#include "report/preview.h"
#include "testmain.h"
#include "window_helpers.h"

#include <QFileDialog>
#include <QPushButton>
#include <QTest>

using namespace report;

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
};

ZANTHE_TEST_CLASS(PreviewPdfNameTest)
#include "preview_pdf_name_test.moc"
