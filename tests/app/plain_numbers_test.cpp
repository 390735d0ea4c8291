// No number is ever shown in exponent form: on a small shop whose amounts, prices,
// quantities and sums hold 100000 and 1500000 (as text where the schema keeps text, as
// double precision where it keeps numbers), every window the main screen opens is opened
// and paged (its query list filled, the first record listed opened, then the first, next
// and last record) and every text it shows,
// every cell of its grids included, is searched for a number like "1e+05"; so is every text
// run of every layout of the catalogue laid out on rows whose number columns hold those
// figures as the database hands them (doubles), and every text cell of every workbook the
// program writes. A failure names the window, layout or workbook, the control or cell,
// the page and the text.

#include "app/window_registry.h"
#include "app_testkit.h"
#include "core/state.h"
#include "db/schema.h"
#include "db/table_columns.h"
#include "layout_catalogue.h"
#include "longest_values.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/list_grid.h"
#include "ui/panels.h"
#include "ui/record_window.h"
#include "workbook_writers.h"
#include "xlsx_reader.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

// A number in exponent form standing on its own, as Qt writes one ("1e+05", "1.5e+06",
// "-2e-07": the sign always there); a code such as "1151205E0001" or "A1E5" is not one.
const QRegularExpression& eNotation() {
    static const QRegularExpression re(
        QStringLiteral(R"((?<![0-9A-Za-z.])\d+(?:\.\d+)?[eE][-+]\d+(?![0-9A-Za-z]))"));
    return re;
}
bool inENotation(const QString& text) {
    return eNotation().match(text).hasMatch();
}
// A text showing a figure of the shop's size, grouped or not: its figures and their sums are
// whole hundred thousands (a date never ends in five zeros).
bool showsFigure(const QString& text) {
    static const QRegularExpression run(QStringLiteral(R"(\d[\d,]*)"));
    for (auto it = run.globalMatch(text); it.hasNext();) {
        const QString digits = it.next().captured().remove(u',');
        if (digits.size() >= 6 && digits.endsWith(QLatin1String("00000"))) return true;
    }
    return false;
}

// The two figures the shop's number columns hold, column by column.
double figureFor(const QString& column) {
    return column.size() % 2 == 0 ? 100000.0 : 1500000.0;
}

// Columns holding amounts, prices and quantities: what the layout checks read as numbers,
// but for counts that drive the layouts (runs, colours, pages, copies) and rates.
bool holdsFigure(const QString& column) {
    if (testsupport::columnShape(column).kind != testsupport::ValueKind::Number) return false;
    for (const char* count : {"台數", "色數", "頁數", "份數", "件數", "筆數", "次數", "人數", "天數", "時數",
                              "放數", "工時", "率", "序"})
        if (column.contains(QString::fromUtf8(count))) return false;
    return true;
}

// The small shop, with a company profile, finishing work and kept plates, and every figure
// column of every table set to 100000 or 1500000.
void seedBigFigures() {
    seedSmallShopOf(30);
    testsupport::insertRow(QStringLiteral("公司基本資料"), QStringList{QStringLiteral("公司名稱")},
                           QStringList{QStringLiteral("大成印刷")});
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "版務" = ?)"), {QStringLiteral("留版")});
    for (const QString& table : db::registry().tableNames())
        for (const db::TableColumn& c : db::tableColumns(table)) {
            if (c.kind == db::TableColumn::Binary || c.whole || !holdsFigure(c.name)) continue;
            const double figure = figureFor(c.name);
            const QVariant value = c.kind == db::TableColumn::Number
                                       ? QVariant(figure)
                                       : QVariant(QString::number(qint64(figure)));
            try { // a figure column in a unique key keeps its values
                db::exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(db::ident(table), db::ident(c.name)),
                         {value});
            } catch (const db::Error&) {
            }
        }
}

// --- windows ---------------------------------------------------------------------------

// Every text the window shows: labels, boxes, buttons, lists, and each cell of its grids
// as the grid draws it. `figures` counts the texts showing a figure of the shop's size.
QStringList shownInENotation(QWidget* window, const QString& step, int& figures) {
    QStringList out;
    const auto check = [&](const QObject* o, const QString& where, const QString& text) {
        if (showsFigure(text)) ++figures;
        if (inENotation(text))
            out << QStringLiteral("%1 (%2): %3 \"%4\"").arg(step, o->objectName(), where, text.left(60));
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<QLabel*>(w)) check(l, QStringLiteral("label"), l->text());
        if (auto* e = qobject_cast<QLineEdit*>(w)) check(e, QStringLiteral("box"), e->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) check(b, QStringLiteral("button"), b->text());
        if (auto* t = qobject_cast<QTextEdit*>(w)) check(t, QStringLiteral("text"), t->toPlainText());
        if (auto* t = qobject_cast<QPlainTextEdit*>(w)) check(t, QStringLiteral("text"), t->toPlainText());
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                check(c, QStringLiteral("item %1").arg(i), c->itemText(i));
        auto* view = qobject_cast<QAbstractItemView*>(w);
        if (!view || !view->model()) continue;
        const QAbstractItemModel* m = view->model();
        auto* delegate = qobject_cast<QStyledItemDelegate*>(view->itemDelegate());
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c) {
                const QVariant v = m->data(m->index(r, c), Qt::DisplayRole);
                if (!v.isValid()) continue;
                const QString shown = delegate ? delegate->displayText(v, view->locale()) : v.toString();
                check(view, QStringLiteral("row %1 column %2").arg(r + 1).arg(c + 1), shown);
            }
    }
    return out;
}

void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Closes every modal dialog the window opens on its own, as Esc would.
class DialogCloser : public QObject {
public:
    DialogCloser() {
        connect(&timer_, &QTimer::timeout, this, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
        });
        timer_.start(10);
    }

private:
    QTimer timer_;
};

// --- workbooks -------------------------------------------------------------------------

// Every text cell of every sheet of the workbook in exponent form; `figures` counts the cells
// holding a figure of the shop's size (100000 and more, as a number or as a text).
QStringList cellsInENotation(const QString& path, int& figures) {
    QStringList out;
    for (int sheet = 1; sheet <= 20; ++sheet) {
        const xlsxtest::Book book(path, sheet);
        if (book.cells.isEmpty()) break;
        for (auto it = book.cells.cbegin(); it != book.cells.cend(); ++it) {
            if (it->type == xlsxtest::Cell::Number ? qAbs(it->value.toDouble()) >= 100000
                                                   : showsFigure(it->value))
                ++figures;
            if (it->type == xlsxtest::Cell::Text && inENotation(it->value))
                out << QStringLiteral("sheet %1 cell %2 \"%3\"").arg(sheet).arg(it.key(), it->value.left(60));
        }
    }
    return out;
}

} // namespace

class PlainNumbersTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<QWidget> w_;

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init() {
        try {
            testsupport::seededDatabase(QStringLiteral("big figures shop"), seedBigFigures);
        } catch (const db::Error& e) {
            QFAIL(qPrintable(QStringLiteral("no test database: ") + e.text()));
        }
        auto& rights = app::state().UserRights;
        rights.CurrentUserName = rights.AdminUserName = QStringLiteral("admin");
    }
    void cleanup() {
        delete w_;
        testsupport::setColumnValues({});
        app::state() = {};
        DbTestCase::cleanup();
    }

    void windows_data();
    void windows();
    void layouts_data();
    void layouts();
    void workbooks_data();
    void workbooks();
};

void PlainNumbersTest::windows_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name : app::registeredWindows())
        QTest::newRow(qPrintable(name)) << name;
}

void PlainNumbersTest::windows() {
    QFETCH(QString, name);
    ScriptedMessages msg;
    msg.defaultAnswer = false; // no question the walk meets starts anything
    DialogCloser closer;
    w_ = app::showWindow(name);
    if (!w_) QSKIP("the window did not open here");
    settle();
    if (!w_) QSKIP("the window closes itself once shown");
    int figures = 0;
    QStringList found = shownInENotation(w_, QStringLiteral("opened"), figures);
    if (auto* record = qobject_cast<ui::RecordWindow*>(w_.data())) {
        // The query list filled, its first record opened, then paged through.
        const auto press = [&](const QString& key) {
            QAction* a = w_ ? record->button(key) : nullptr;
            if (!a || !a->isEnabled()) return;
            record->clickButton(key);
            settle();
            if (w_) found << shownInENotation(w_, key, figures);
        };
        press(QStringLiteral("search"));
        ui::QueryPanel* query = w_ ? record->queryPanel() : nullptr;
        if (query && query->isVisible() && query->viewButton()->isEnabled() &&
            query->grid()->rowCount() > 0) {
            query->grid()->selectRow(0);
            query->viewButton()->click();
            settle();
            if (w_) found << shownInENotation(w_, QStringLiteral("first listed"), figures);
        }
        for (const QString& key : {QStringLiteral("first"), QStringLiteral("next"), QStringLiteral("last")})
            press(key);
    }
    qInfo("%s: %d texts show a figure of the shop's size", qPrintable(name), figures);
    found.removeDuplicates();
    QVERIFY2(found.isEmpty(), qPrintable(name + QStringLiteral(": ") + found.join(QStringLiteral("; "))));
}

void PlainNumbersTest::layouts_data() {
    QTest::addColumn<const testsupport::CatalogueLayout*>("layout");
    for (const testsupport::CatalogueLayout& l : testsupport::layoutCatalogue())
        QTest::newRow(qPrintable(l.name)) << &l;
}

void PlainNumbersTest::layouts() {
    QFETCH(const testsupport::CatalogueLayout*, layout);
    // Number columns as the database hands them: doubles; the rest their longest texts.
    testsupport::setColumnValues([](const QString& column, const QString& format) {
        if (testsupport::columnShape(column, format).kind == testsupport::ValueKind::Number &&
            holdsFigure(column))
            return QVariant(figureFor(column));
        return QVariant(testsupport::longestValue(column, format));
    });
    const std::unique_ptr<report::Report> r = layout->make();
    QVERIFY(r);
    const report::Document doc = testsupport::layOutOnColumnValues(*r, layout->ownRows);
    QVERIFY2(doc.rows > 0, "the layout printed none of the rows");
    QStringList found;
    for (int p = 0; p < doc.pages.size(); ++p) {
        const report::Page& page = doc.pages[p];
        for (qsizetype i = 0; i < page.items.size(); ++i) {
            const report::Item& it = page.items[i];
            if (it.type == report::Item::Text && inENotation(it.text))
                found << QStringLiteral("page %1, %2: \"%3\"")
                             .arg(p + 1)
                             .arg(page.controls.value(i, QStringLiteral("(unnamed)")), it.text.left(60));
        }
    }
    found.removeDuplicates();
    QVERIFY2(found.isEmpty(),
             qPrintable(layout->name + QStringLiteral(": ") + found.join(QStringLiteral("; "))));
}

void PlainNumbersTest::workbooks_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < testsupport::workbookWriters().size(); ++i)
        QTest::newRow(qPrintable(testsupport::workbookWriters().at(i).name)) << i;
}

void PlainNumbersTest::workbooks() {
    QFETCH(int, index);
    const testsupport::WorkbookWriter& writer = testsupport::workbookWriters().at(index);
    const QString path = QDir(testsupport::scratchDir()).filePath(QStringLiteral("plain_numbers.xlsx"));
    QFile::remove(path);
    writer.write(path);
    QVERIFY2(QFile::exists(path), "nothing was written from the shop");
    int figures = 0;
    const QStringList found = cellsInENotation(path, figures);
    if (writer.figures) QVERIFY2(figures > 0, "no figure of the shop reached the workbook");
    QVERIFY2(found.isEmpty(),
             qPrintable(writer.name + QStringLiteral(": ") + found.join(QStringLiteral("; "))));
}

ZANTHE_TEST_CLASS(PlainNumbersTest)
#include "plain_numbers_test.moc"
