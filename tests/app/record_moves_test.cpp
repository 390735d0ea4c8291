// The moves of every record window the main screen opens follow the database's order, by the
// characters' codes: the last records are given keys whose last characters order otherwise by their
// UTF-16 units, by letter case in a language's collation, or both (A and a, a fullwidth letter, a
// character of the private-use area and one beyond U+FFFF), and 下一筆 from the first and 上一筆 from
// the last then reach every record, one by one; the key past the end says so. A key stored with a
// blank at its edge beside its twin (rows another program wrote) cannot be shown as stored: each
// move reaching it says the window's load error once and shows no record, and the next move goes on
// beyond it, to the ends; so does one keyed with a letter where the key box shows digits alone.
// The page such a key leaves with no record prints nothing, nor does the new page 新增 brings there:
// F4 presets no print box with the key, and 列印單筆 finds nothing to print, while its twin, shown, is
// preset and printed.

#include "app_testkit.h"
#include "leaving_case.h"
#include "testdb.h"
#include "testmain.h"
#include "report/deliver.h"
#include "report/preview.h"

#include <QAbstractPrintDialog>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <algorithm>
#include <functional>
#include <memory>

using namespace leaving;

namespace {

const QString kFirstSays = QStringLiteral("目前的資料錄位置在第一筆!");
const QString kLastSays = QStringLiteral("目前的資料錄位置在最後一筆!");
// By their codes A < a < U+E000 < U+FF21 < U+1F600; by their UTF-16 units U+1F600 comes before
// U+E000, and an ICU zh-TW collation puts a before A.
const QStringList kEnds{QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("\uE000"),
                        QStringLiteral("\uFF21"), QStringLiteral("\U0001F600")};
// The windows whose key box shows digits alone: a record keyed with any of those characters cannot be
// shown there, and is passed over as one with a blank at its key's edge.
const QStringList kDigitsOnlyKeys{QStringLiteral("frm科目分類資料")};
// Enough steps to cross a small shop's records of one kind, both ways.
constexpr int kSteps = 40;
// What a press shows where the page holds no record.
const QString kNoRecord = QStringLiteral("(no record)");
// What a print that finds nothing says: the frame's words, and those of the windows printing their own.
const QStringList kNothingToPrint{QStringLiteral("查無任何資料!"), QStringLiteral("資料庫中沒有符合條件的資料!")};
// The record windows whose 列印單筆 prints no record even where one is shown, and why.
const QMap<QString, QString> kPrintsNoRecord{
    {QStringLiteral("frm科目分類資料"), QStringLiteral("prints no roster")},
    {QStringLiteral("frm收紙收版作業"), QStringLiteral("its receiving sheet is not built: the print says so")},
    {QStringLiteral("frm薪資發放系統"), QStringLiteral("its 列印單筆 prints the employee picked in its list")},
};
// The record windows whose print follows the range boxes alone, 列印單筆 chosen or not.
const QStringList kPrintsTheBoxes{QStringLiteral("frm材料出庫作業")};

// Whether the page of window `name` can show `key` as stored: the key boxes and every save trim a key,
// and a key box of digits shows digits alone.
bool shownAsStored(const QString& name, const QString& key) {
    if (key != key.trimmed()) return false;
    if (!kDigitsOnlyKeys.contains(name)) return true;
    return std::all_of(key.cbegin(), key.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// What a walk over `keys` in their order shows press by press in window `name`, the key past the last
// saying `endSays`: each key as its box shows it, one the page cannot show no record and `loadError`.
QStringList walkOver(const QString& name, const QStringList& keys, const QString& endSays, const QString& loadError) {
    QStringList shown;
    for (const QString& k : keys)
        shown << (shownAsStored(name, k) ? k : kNoRecord + QStringLiteral(" / ") + loadError);
    if (!keys.isEmpty())
        shown << (shownAsStored(name, keys.last()) ? keys.last() : kNoRecord) + QStringLiteral(" / ") + endSays;
    return shown;
}

} // namespace

class RecordMovesTest : public LeavingCase {
    Q_OBJECT

    // What the page shows after a press: the key its box shows, or no record; and what was said.
    QString shownAfter(const std::function<void()>& pressing, ScriptedMessages& messages) {
        messages.clear();
        pressing();
        if (!w) return QStringLiteral("(the window went)");
        QString shown = record()->showsNoRecord() ? kNoRecord : record()->keyField()->text().trimmed();
        if (!messages.shown.isEmpty()) shown += QStringLiteral(" / ") + messages.texts().join(u'|');
        return shown;
    }
    // `start` pressed (Ctrl+Home or Ctrl+End), then `step` until something is said that is no load
    // error, at most `steps` times: what each press showed.
    QStringList walk(Qt::Key start, Qt::Key step, int steps, ScriptedMessages& messages) {
        QStringList shown{shownAfter([&] { press(start, Qt::ControlModifier); }, messages)};
        for (int i = 0; i < steps && w; ++i) {
            shown << shownAfter([&] { press(step); }, messages);
            if (!messages.shown.isEmpty() && messages.texts() != QStringList{loadError()}) break;
        }
        return shown;
    }
    // The window's load error, as the frame says it.
    QString loadError() const {
        return QStringLiteral("依") + record()->keyCaption() + QStringLiteral("顯示資料發生錯誤!");
    }
    // 下一筆 from 第一筆 and 上一筆 from 最末筆 over `keys`, the window's records as stored in their order.
    void walkBothWays(const QStringList& keys, ScriptedMessages& messages) {
        const int steps = int(qMin(keys.size(), qsizetype(kSteps)));
        const auto compared = [](const QString& way, const QStringList& walked, const QStringList& expected) {
            return walked == expected ? QString()
                                      : QStringLiteral("%1 walked\n  %2\nnot\n  %3")
                                            .arg(way, walked.join(QStringLiteral("\n  ")),
                                                 expected.join(QStringLiteral("\n  ")));
        };
        const QString forward = compared(QStringLiteral("下一筆 from 第一筆"),
                                         walk(Qt::Key_Home, Qt::Key_PageDown, steps, messages),
                                         walkOver(name, keys, kLastSays, loadError()).mid(0, steps + 1));
        QVERIFY2(forward.isEmpty(), qPrintable(forward));
        QStringList reversed = keys;
        std::reverse(reversed.begin(), reversed.end());
        const QString back =
            compared(QStringLiteral("上一筆 from 最末筆"), walk(Qt::Key_End, Qt::Key_PageUp, steps, messages),
                     walkOver(name, reversed, kFirstSays, loadError()).mid(0, steps + 1));
        QVERIFY2(back.isEmpty(), qPrintable(back));
    }
    // The row's window `row` opened on two records at least, `before` as stored in their order; why not.
    QString opened(const QString& row, ScriptedMessages& messages, QStringList& before) {
        name = row;
        if (const QString skip = openOnARecord(); !skip.isEmpty() || QTest::currentTestFailed()) return skip;
        closer_ = std::make_unique<DialogCloser>([this] { return w.data(); });
        if (const QString skip = twoRecords(messages); !skip.isEmpty() || QTest::currentTestFailed())
            return skip;
        if (!record()->keyField()) {
            QTest::qFail("no key box to read the record shown by", __FILE__, __LINE__);
        } else if (record()->recordOrder().table.isEmpty()) {
            QTest::qFail("the window names no order of its records", __FILE__, __LINE__);
        } else {
            before = testsupport::keysByCodePoints(record()->recordOrder());
            if (before.size() < 2)
                QTest::qFail(qPrintable(QStringLiteral("records: ") + before.join(u' ')), __FILE__, __LINE__);
        }
        return {};
    }
    std::unique_ptr<DialogCloser> closer_;

    // Ctrl+Home, then Page Down until the `index`th record of the window's order: what was said.
    QStringList reach(int index, ScriptedMessages& messages) {
        messages.clear();
        press(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < index && w; ++i)
            press(Qt::Key_PageDown);
        return messages.texts();
    }
    // What the print page shows that a record's key may preset: lbl列印單筆 and every range box shown.
    QMap<QString, QString> printPresets() const {
        QMap<QString, QString> shown;
        for (QLabel* l : w->findChildren<QLabel*>(QStringLiteral("lbl列印單筆")))
            if (l->isVisible()) shown.insert(l->objectName(), l->text());
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            if (e->isVisible() && e->objectName().startsWith(QStringLiteral("txt列印範圍")))
                shown.insert(e->objectName(), e->text());
        return shown;
    }
    // What a print key of the print page did: the boxes it showed, the documents it delivered and the
    // previews and print dialogs it opened. Empty where the page shows no such key.
    struct Printed {
        bool pressed = false;
        QStringList said, opened;
        int delivered = 0;
    };
    Printed printWith(const QString& key, ScriptedMessages& messages) {
        Printed p;
        QPushButton* button = shownKey(w, key);
        if (!button) return p;
        p.pressed = true;
        messages.clear();
        const report::Delivery before =
            report::setDeliveryForTests([&p](const report::Document&, bool, QWidget*) { ++p.delivered; });
        dialogAnswer() = [&p](QDialog* d) {
            if (!qobject_cast<report::PreviewWindow*>(d) && !qobject_cast<QAbstractPrintDialog*>(d))
                return false;
            p.opened << nameOf(d);
            d->reject();
            return true;
        };
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        dialogAnswer() = {};
        report::setDeliveryForTests(before);
        p.said = messages.texts();
        return p;
    }
    // The print page by the toolbar key `key` ("print" by its F4, where the window binds F4): what was said.
    QStringList toPrintPage(const QString& key, ScriptedMessages& messages) {
        messages.clear();
        if (key == u"print") press(Qt::Key_F4);
        if (w && record()->recordPage()->isVisible() && record()->button(key)->isEnabled())
            record()->clickButton(key);
        settle();
        return messages.texts();
    }
    // 列印單筆 chosen on the print page; false where the page offers none.
    bool chooseSingle() {
        for (QRadioButton* o : w->findChildren<QRadioButton*>())
            if (o->isVisible() && o->isEnabled() && o->text() == u"列印單筆") {
                o->click(); // a wide option takes a click on its caption alone
                settle();
                return o->isChecked();
            }
        return false;
    }

    // The last record keyed as the first with a blank after it, and where there are three, the one
    // before it as the first with a blank before it: the window's keys then, in its order.
    QStringList plantBlanks(const QStringList& before) {
        rekey(before.last(), before.first() + u' ');
        if (before.size() >= 3) rekey(before.at(before.size() - 2), u' ' + before.first());
        return testsupport::keysByCodePoints(record()->recordOrder());
    }

    // The record `twin` shown, on the print page of `printKey`: lbl列印單筆 reads its key, and 列印單筆
    // prints it (but where the window's 列印單筆 prints no record).
    void twinPrinted(const QString& printKey, const QString& twin, const QStringList& keys,
                     ScriptedMessages& messages) {
        const QString at = printKey + QStringLiteral(" on ") + twin + QStringLiteral(": ");
        reopen();
        if (QTest::currentTestFailed()) return;
        reach(int(keys.indexOf(twin)), messages);
        QVERIFY2(!record()->showsNoRecord() && record()->keyField()->text() == twin,
                 qPrintable(at + QStringLiteral("not shown")));
        const QStringList said = toPrintPage(printKey, messages);
        QVERIFY2(said.isEmpty(), qPrintable(at + QStringLiteral("said ") + said.join(u'|')));
        const QMap<QString, QString> shown = printPresets();
        const QString single = QStringLiteral("lbl列印單筆");
        if (shown.contains(single))
            QVERIFY2(shown.value(single).trimmed() == twin,
                     qPrintable(at + QStringLiteral("lbl列印單筆 reads \"%1\"").arg(shown.value(single))));
        if (!chooseSingle()) return;
        const Printed p = printWith(QStringLiteral("ssc預覽列印"), messages);
        if (kPrintsNoRecord.contains(name))
            QVERIFY2(p.delivered + p.opened.size() == 0,
                     qPrintable(QStringLiteral("%1 prints its record now (listed as: %2): take it off the list")
                                    .arg(name, kPrintsNoRecord.value(name))));
        else
            QVERIFY2(p.said.isEmpty() && p.delivered + p.opened.size() == 1,
                     qPrintable(at + QStringLiteral("預覽列印 said %1, delivered %2, opened %3")
                                         .arg(p.said.join(u'|'))
                                         .arg(p.delivered)
                                         .arg(p.opened.join(u' '))));
    }

    // The page `planted` leaves with no record beside its twin `twin` (with `thenAdd`, the new page F1
    // brings there), on the print page of `printKey`: nothing is said, no box or label holds the twin's
    // key, and 列印單筆 finds nothing to print.
    void nothingPrintedAt(const QString& printKey, const QString& planted, const QString& twin,
                          const QStringList& keys, bool thenAdd, ScriptedMessages& messages) {
        const QString at = printKey + QStringLiteral(" on \"%1\"%2: ")
                                          .arg(planted, thenAdd ? QStringLiteral(" and F1") : QString());
        reopen();
        if (QTest::currentTestFailed()) return;
        const QStringList reached = reach(int(keys.indexOf(planted)), messages);
        QVERIFY2(record()->showsNoRecord() && reached.endsWith(loadError()),
                 qPrintable(at + QStringLiteral("a record shown, or said ") + reached.join(u'|')));
        if (thenAdd) {
            QAction* add = record()->button(QStringLiteral("add"));
            if (!add || !add->isEnabled()) return;
            press(Qt::Key_F1);
            QVERIFY2(w && record()->pageHolds() == ui::PageHolds::NewPage,
                     qPrintable(at + QStringLiteral("no new page")));
        }
        const QStringList said = toPrintPage(printKey, messages);
        QVERIFY2(said.isEmpty(), qPrintable(at + QStringLiteral("said ") + said.join(u'|')));
        const QMap<QString, QString> presets = printPresets();
        for (auto it = presets.cbegin(); it != presets.cend(); ++it)
            QVERIFY2(it.value() != planted && it.value().trimmed() != twin,
                     qPrintable(at + QStringLiteral("%1 holds \"%2\"").arg(it.key(), it.value())));
        const QString single = presets.value(QStringLiteral("lbl列印單筆"));
        QVERIFY2(single.isEmpty(), qPrintable(at + QStringLiteral("lbl列印單筆 reads ") + single));
        if (!chooseSingle()) return;
        if (kPrintsTheBoxes.contains(name)) {
            const Printed p = printWith(QStringLiteral("ssc預覽列印"), messages);
            QVERIFY2(p.delivered + p.opened.size() == 1,
                     qPrintable(name + QStringLiteral(" prints no range now: take it off the list")));
            return;
        }
        for (const QString& key : {QStringLiteral("ssc預覽列印"), QStringLiteral("ssc列印")}) {
            const Printed p = printWith(key, messages);
            QVERIFY2(p.pressed, qPrintable(at + QStringLiteral("no key ") + key));
            QVERIFY2(p.said.size() == 1 && kNothingToPrint.contains(p.said.first()) && p.delivered == 0 &&
                         p.opened.isEmpty(),
                     qPrintable(at + QStringLiteral("%1 said %2, delivered %3, opened %4")
                                         .arg(key, p.said.join(u'|'))
                                         .arg(p.delivered)
                                         .arg(p.opened.join(u' '))));
        }
    }

    static void windowRows() {
        QTest::addColumn<QString>("name");
        int index = 0;
        for (const QString& n : app::registeredWindows())
            if (inThisPart(index++)) QTest::newRow(qPrintable(n)) << n;
    }

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init() { QVERIFY(openSmallShop()); }
    void cleanup() {
        closer_.reset();
        closeWindow();
        DbTestCase::cleanup();
    }

    void movesFollowTheDatabase_data() { windowRows(); }
    void movesFollowTheDatabase() {
        QFETCH(QString, name);
        ScriptedMessages messages;
        QStringList before;
        if (const QString skip = opened(name, messages, before); !skip.isEmpty()) QSKIP(qPrintable(skip));
        if (QTest::currentTestFailed()) return;
        const db::RecordOrder order = record()->recordOrder();
        const QString last = before.last();
        const QString stem = last.left(qMax(0, int(last.size()) - 2));
        QStringList ends;
        for (const QString& e : kEnds)
            ends << stem + e;

        if (kDigitsOnlyKeys.contains(name)) {
            // Listed rightly: the key box shows none of those keys.
            for (const QString& k : std::as_const(ends)) {
                record()->keyField()->setText(k);
                QVERIFY2(record()->keyField()->text() != k,
                         qPrintable(QStringLiteral("the key box shows ") + k));
            }
            reopen();
            if (QTest::currentTestFailed()) return;
        }
        // The last records keyed alike but for their last character, one of each kind above; where
        // the window holds too few, the last copied beneath under the keys left.
        const int renamed = int(qMin(before.size(), kEnds.size()));
        for (int i = 0; i < renamed; ++i)
            rekey(before.at(before.size() - renamed + i), ends.at(i));
        for (int i = renamed; i < ends.size(); ++i)
            QVERIFY2(copyBeneath(ends.at(renamed - 1), ends.at(i)),
                     qPrintable(QStringLiteral("no record copied beneath as ") + ends.at(i)));
        reopen();
        if (QTest::currentTestFailed()) return;
        const QStringList keys = testsupport::keysByCodePoints(order);
        QVERIFY2(keys.size() >= ends.size() && keys.mid(keys.size() - ends.size()) == ends,
                 qPrintable(QStringLiteral("records: ") + keys.join(u' ')));
        walkBothWays(keys, messages);
    }

    // Keys with a blank at their edge beside the first record's (plantBlanks), each walked over.
    void blanksAtAKeysEdgeAreSaidAndPassed_data() { windowRows(); }
    void blanksAtAKeysEdgeAreSaidAndPassed() {
        QFETCH(QString, name);
        ScriptedMessages messages;
        QStringList before;
        if (const QString skip = opened(name, messages, before); !skip.isEmpty()) QSKIP(qPrintable(skip));
        if (QTest::currentTestFailed()) return;
        const QStringList keys = plantBlanks(before);
        QVERIFY(keys.contains(before.first() + u' '));
        reopen();
        if (QTest::currentTestFailed()) return;
        walkBothWays(keys, messages);
    }

    // Beside the keys of a blank after and before the first record's key, the page that such a key
    // leaves with no record prints nothing, nor does the new page F1 brings there: its print keys (F4,
    // and the order's 標示單) preset no print box with the key, say nothing (a box refusing it), and
    // 列印單筆 says a print that finds nothing, delivering and opening nothing. The first record, shown,
    // is still preset in lbl列印單筆 and printed by 列印單筆.
    void aKeyNotShownPrintsNothing_data() { windowRows(); }
    void aKeyNotShownPrintsNothing() {
        QFETCH(QString, name);
        ScriptedMessages messages;
        QStringList before;
        if (const QString skip = opened(name, messages, before); !skip.isEmpty()) QSKIP(qPrintable(skip));
        if (QTest::currentTestFailed()) return;
        const QString twin = before.first();
        QStringList planted{twin + u' ', u' ' + twin};
        // A key box of digits shows a key with a letter after them as its twin.
        if (kDigitsOnlyKeys.contains(name)) {
            planted << twin + u'A';
            QVERIFY(copyBeneath(twin, planted.last()));
        }
        const QStringList keys = plantBlanks(before);
        reopen();
        if (QTest::currentTestFailed()) return;
        QStringList printKeys;
        for (const QString& key : {QStringLiteral("print"), QStringLiteral("print2")})
            if (record()->button(key)) printKeys << key;
        if (printKeys.isEmpty()) QSKIP("no print key");
        // The letterhead the forms print under.
        if (db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "公司基本資料")")).toInt() == 0)
            testsupport::insertRow(QStringLiteral("公司基本資料"), {QStringLiteral("公司名稱")},
                                   QStringList{QStringLiteral("大成印刷有限公司")});
        for (const QString& printKey : std::as_const(printKeys)) {
            twinPrinted(printKey, twin, keys, messages);
            for (const QString& key : std::as_const(planted))
                for (const bool thenAdd : {false, true})
                    if (!QTest::currentTestFailed() && keys.contains(key))
                        nothingPrintedAt(printKey, key, twin, keys, thenAdd, messages);
            if (QTest::currentTestFailed()) return;
        }
    }
};

ZANTHE_TEST_CLASS(RecordMovesTest)
#include "record_moves_test.moc"
