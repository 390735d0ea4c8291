#pragma once
// What tests of the report selection windows share: catching the documents a print
// hands over, finding and clicking controls by name, and the workbook export through
// its dialog. Header only, so any test area can use it.

#include "report/deliver.h"
#include "report/page.h"
#include "window_helpers.h"

#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTest>

namespace testsupport {

// While it lives, what the window delivers lands in `docs` instead of a preview or printer.
struct SentDocuments {
    QList<report::Document> docs;
    SentDocuments() {
        report::setDeliveryForTests([this](const report::Document& d, bool, QWidget*) { docs << d; });
    }
    ~SentDocuments() { report::setDeliveryForTests({}); }
    SentDocuments(const SentDocuments&) = delete;
    SentDocuments& operator=(const SentDocuments&) = delete;
};

template <class T> T* child(QWidget* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    if (!c) qWarning("no control %s", qPrintable(name));
    return c;
}

inline void click(QWidget* w, const QString& name) {
    QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
}

// The workbook dialog a window's export button opens.
struct ExportDialogExpected {
    QString objectName, caption;
    QString defaultPathEnd; // how the offered path ends
    QString screenshot;     // the PNG it is grabbed into
};

// Clicks `button` of `w`, checks the dialog that opens and starts the export to `path`.
inline void exportThroughDialog(QWidget* w, const QString& button, const ExportDialogExpected& e,
                                const QString& path) {
    onNextModal([e, path](QDialog* d) {
        QCOMPARE(d->objectName(), e.objectName);
        QCOMPARE(d->windowTitle(), e.caption);
        QVERIFY(d->findChild<QLineEdit*>(QStringLiteral("txt存放Excel檔路徑"))
                    ->text()
                    .endsWith(e.defaultPathEnd));
        screenshot(d, e.screenshot);
        d->findChild<QLineEdit*>(QStringLiteral("txt存放Excel檔路徑"))->setText(path);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("scmd開始")), Qt::LeftButton);
        d->reject();
    });
    click(w, button);
}

} // namespace testsupport
