// The document frame on a small order document over an in-memory store: header and lines
// loaded and saved as one struct, totals following every change, the line keys, and an
// edit save refused when another station saved the document meanwhile.

#include "db/db.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/document_window.h"
#include "ui/sheet_grid.h"
#include "ui_testkit.h"

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

struct Line {
    QString item, qty, price;
    bool operator==(const Line&) const = default;
};
// Equality covers the number, the note and the lines in order, so a single changed price makes two
// documents differ. The store's stale check and the tests' comparisons both rest on it.
struct Doc {
    QString no, note;
    QVector<Line> lines;
    bool operator==(const Doc&) const = default;
};

// The store: what a real one does inside its transaction, on a map.
struct Store {
    QMap<QString, Doc> docs;
    // Raised only after the checks in write() have passed, so a refused save leaves it as it was.
    int writes = 0;
    // A null asLoaded means a new document, which must not meet its own number in the map.
    // Otherwise the stored copy must still equal asLoaded. The old entry goes out under its loaded
    // number and the new one in under d.no, so a changed number moves the document instead of
    // leaving two.
    Doc write(const Doc& d, const Doc* asLoaded) {
        if (asLoaded) {
            if (!docs.contains(asLoaded->no)) throw db::Error(QStringLiteral("此筆資料已被其他電腦刪除!"));
            if (docs[asLoaded->no] != *asLoaded) throw db::StaleRecord();
            docs.remove(asLoaded->no);
        } else if (docs.contains(d.no)) {
            // The user does not see this text: the add test expects the frame to answer with 單號重複!
            // instead.
            throw db::Error(QStringLiteral("寫入失敗"), QStringLiteral("UNIQUE constraint failed"),
                            QStringLiteral("2067"));
        }
        ++writes;
        docs[d.no] = d;
        return d;
    }
};

// Supplies the hooks through which the frame reads, shows, collects, checks and writes a Doc. The
// widgets are public so that the tests can type into them and read them directly.
class OrderDocWindow : public ui::DocumentWindow<Doc> {
public:
    Store& store;
    QLineEdit *no, *note;
    QLabel* total;
    // Lets a test tell one recalculation from several that end in the same total.
    int totalsRuns = 0;

    explicit OrderDocWindow(Store& s)
        : DocumentWindow(QStringLiteral("frm測試單"), QStringLiteral("測試單"), 20, 3), store(s) {
        auto* form = new QFormLayout(headerArea());
        no = new QLineEdit(headerArea());
        no->setObjectName(QStringLiteral("txt單號"));
        note = new QLineEdit(headerArea());
        note->setObjectName(QStringLiteral("txt備註"));
        form->addRow(QStringLiteral("單號:"), no);
        form->addRow(QStringLiteral("備註:"), note);
        total = new QLabel(totalsArea());
        total->setObjectName(QStringLiteral("lbl合計"));
        setKeyField(no, QStringLiteral("單號"));
        // The frame moves through the codes of this table, which syncCodes() fills with the order
        // numbers. The columns it names must therefore match the ones written there.
        setRecordOrder({QStringLiteral("銀行資料"), QStringLiteral("銀行代號")});
        syncCodes();
        setFirstField(note);
        addLineKey(QStringLiteral("cmd刪除"), QStringLiteral("明細刪除"),
                   [this] { ui::DeleteSheetRow(linesSheet(), 0); });
    }

    // The store's numbers written to the database, as the frame's moves read them.
    void syncCodes() {
        // Emptying the table first also drops the codes of documents that were renumbered or
        // removed from the map.
        db::exec(QStringLiteral(R"(DELETE FROM "銀行資料")"));
        for (const QString& c : store.docs.keys())
            db::exec(QStringLiteral(R"(INSERT INTO "銀行資料" ("銀行代號") VALUES (?))"), {c});
    }

protected:
    // An unknown key gives nullopt, not an empty document. QMap's operator[] would insert a
    // missing key, hence the contains() test before it.
    std::optional<Doc> readDocument(const QString& key) override {
        if (!store.docs.contains(key)) return std::nullopt;
        return store.docs[key];
    }
    void showDocument(const Doc& d) override {
        no->setText(d.no);
        note->setText(d.note);
        // Cleared first, so that no lines of a longer document remain below those of a shorter
        // one.
        ui::ClearSheet(linesSheet());
        ui::SheetRows rows;
        for (const Line& l : d.lines)
            rows << QVariantList{l.item, l.qty, l.price};
        ui::WriteRowsToSheet(linesSheet(), rows);
    }
    // Header fields are trimmed but cells are taken as they stand. Sheet rows and columns count
    // from 1, and only the rows lineCount() accepts are collected.
    Doc documentOnScreen() override {
        Doc d{no->text().trimmed(), note->text().trimmed(), {}};
        for (int r = 1; r <= lineCount(); ++r)
            d.lines << Line{linesSheet()->TextRC(r, 1), linesSheet()->TextRC(r, 2),
                            linesSheet()->TextRC(r, 3)};
        return d;
    }
    // When the store throws, syncCodes() is not reached and the table keeps the codes that still
    // match the map.
    Doc writeDocument(const Doc& d, const Doc* asLoaded) override {
        const Doc stored = store.write(d, asLoaded);
        syncCodes();
        return stored;
    }
    QString documentKey(const Doc& d) const override { return d.no; }
    // Counts from the top and stops at the first row whose item cell is empty, so anything below a
    // gap belongs neither to the document nor to the total.
    int lineCount() const override {
        int n = 0;
        while (n < linesSheet()->MaxRow() && !linesSheet()->TextRC(n + 1, 1).isEmpty())
            ++n;
        return n;
    }
    // Sums quantity times price over the counted lines: the test document gives 2 × 10 + 3 × 5 =
    // 35.
    void recalculateTotals() override {
        ++totalsRuns;
        double sum = 0;
        for (int r = 1; r <= lineCount(); ++r)
            sum += linesSheet()->NumberRC(r, 2) * linesSheet()->NumberRC(r, 3);
        total->setText(QString::number(sum));
    }
    // A number made of blanks only counts as empty, as documentOnScreen() would trim it to
    // nothing.
    bool checkRecord() override {
        if (!no->text().trimmed().isEmpty()) return true;
        ui::error(QStringLiteral("「單號」欄位不可為空白!"));
        return false;
    }
};

} // namespace

class DocumentWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    Store store;
    // Holds a reference to store, so it must not outlive it.
    std::unique_ptr<OrderDocWindow> w;
    std::unique_ptr<ScriptedMessages> msg;

    void open() {
        w = std::make_unique<OrderDocWindow>(store);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void typeCell(int row, int col, const QString& text) { typeSheetCell(w->linesSheet(), row, col, text); }
    QPushButton* deleteKey() { return w->findChild<QPushButton*>(QStringLiteral("cmd刪除")); }

private Q_SLOTS:
    void init() {
        // The base class goes first because the window's constructor already writes to the
        // database.
        DbTestCase::init();
        store = {};
        store.docs["A001"] = {"A001", "first", {{"紙", "2", "10"}, {"墨", "3", "5"}}};
        msg = std::make_unique<ScriptedMessages>();
    }
    void cleanup() {
        // The window goes before the scripted messages, and both before the database is closed
        // down.
        w.reset();
        msg.reset();
        DbTestCase::cleanup();
    }

    void totalsFollowEveryChange() {
        open();
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(w->note->text(), QStringLiteral("first"));
        QCOMPARE(w->total->text(), QStringLiteral("35"));
        // Typed: at once.
        typeCell(2, 2, "4");
        QCOMPARE(w->total->text(), QStringLiteral("40"));
        typeCell(3, 1, "版");
        typeCell(3, 2, "1");
        typeCell(3, 3, "100");
        QCOMPARE(w->total->text(), QStringLiteral("140"));
        // Written by the window: once, when the rows are in.
        const int runs = w->totalsRuns;
        // Cells set by code are totalled later, from the event loop. Two writes give one run, and
        // 1 × 30 + 4 × 5 + 1 × 100 = 150.
        w->linesSheet()->setTextRC(1, 3, QStringLiteral("30"));
        w->linesSheet()->setTextRC(1, 2, QStringLiteral("1"));
        QCoreApplication::processEvents();
        QCOMPARE(w->totalsRuns, runs + 1);
        QCOMPARE(w->total->text(), QStringLiteral("150"));
        // A line key: on a line only; its change is totalled before the click returns.
        w->linesSheet()->SetActiveCell(4, 1);
        // Row 4 is the first row below the three lines, so there is nothing to delete.
        QVERIFY(!deleteKey()->isEnabled());
        w->linesSheet()->SetActiveCell(3, 1);
        QVERIFY(deleteKey()->isEnabled());
        deleteKey()->click();
        QCOMPARE(w->total->text(), QStringLiteral("50"));
        // The cursor's row 3 no longer holds a line once that line is gone.
        QVERIFY(!deleteKey()->isEnabled());
    }

    void editSaveHandsBackWhatWasLoaded() {
        open();
        typeCell(1, 2, "5");
        msg->clear();
        w->clickButton("save");
        QCOMPARE(msg->texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
        QCOMPARE(store.docs["A001"].lines[0].qty, QStringLiteral("5"));
        // The frame must now hold what writeDocument() returned. Were it still the first version,
        // the next save would hand the store an outdated base and be refused as stale.
        QCOMPARE(*w->loadedDocument(), store.docs["A001"]);
        QVERIFY(!w->hasUnsavedChanges());
        // The saved document is the base of the next save.
        w->note->setText("second");
        msg->clear();
        w->clickButton("save");
        QCOMPARE(msg->last(), QStringLiteral("資料更新完畢!"));
        QCOMPARE(store.docs["A001"].note, QStringLiteral("second"));
    }

    void staleEditIsRefused_data() {
        QTest::addColumn<bool>("headerChange");
        QTest::newRow("header") << true;
        QTest::newRow("lines") << false;
    }
    void staleEditIsRefused() {
        QFETCH(bool, headerChange);
        open();
        // Another station saves meanwhile.
        Doc theirs = store.docs["A001"];
        if (headerChange)
            theirs.note = "theirs";
        else
            theirs.lines[1].price = "7";
        // Put straight into the map, past write(), so the window's loaded copy is outdated while
        // the write count stands still.
        store.docs["A001"] = theirs;
        const int writes = store.writes;
        typeCell(1, 2, "9");
        msg->clear();
        w->clickButton("save");
        QCOMPARE(msg->texts(), (QStringList{"確定更新此筆資料?", db::StaleRecord::changedMessage()}));
        QCOMPARE(msg->lastTitle(), QStringLiteral("更新錯誤"));
        QCOMPARE(store.writes, writes);
        QCOMPARE(store.docs["A001"], theirs);
        QCOMPARE(w->linesSheet()->TextRC(1, 2), QStringLiteral("9")); // the typing stays
        // Read again, saving works.
        msg->answers = {true};
        // The screen still holds unsaved typing; the answer to the reload's question is set
        // beforehand.
        w->clickButton("reload");
        typeCell(1, 2, "9");
        msg->clear();
        w->clickButton("save");
        QCOMPARE(msg->last(), QStringLiteral("資料更新完畢!"));
        // The final document carries both the other station's change and this window's quantity.
        theirs.lines[0].qty = "9";
        QCOMPARE(store.docs["A001"], theirs);
    }

    void addSavesAndShowsTheDocument() {
        open();
        w->clickButton("add");
        QCOMPARE(w->total->text(), QStringLiteral("0"));
        w->no->setText("A001");
        typeCell(1, 1, "紙");
        typeCell(1, 2, "2");
        typeCell(1, 3, "3");
        QCOMPARE(w->total->text(), QStringLiteral("6"));
        msg->clear();
        w->clickButton("save");
        // The refusal leaves the window in add mode with the typed lines, so changing the number
        // alone is enough to save.
        QCOMPARE(msg->texts(), QStringList{"單號重複!"});
        QCOMPARE(msg->lastTitle(), QStringLiteral("儲存錯誤"));
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        w->no->setText("A002");
        msg->clear();
        w->clickButton("save");
        QCOMPARE(msg->texts(), QStringList{"資料儲存完畢!"});
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(w->ShownCode, QStringLiteral("A002"));
        QCOMPARE(store.docs["A002"].lines, (QVector<Line>{{"紙", "2", "3"}}));
        QCOMPARE(w->total->text(), QStringLiteral("6"));
    }
};

ZANTHE_TEST_CLASS(DocumentWindowTest)
#include "document_window_test.moc"
