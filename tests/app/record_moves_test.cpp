// The moves of every record window the main screen opens follow the database's order, by the
// characters' codes: the last records are given keys whose last characters order otherwise by their
// UTF-16 units, by letter case in a language's collation, or both (A and a, a fullwidth letter, a
// character of the private-use area and one beyond U+FFFF), and 下一筆 from the first and 上一筆 from
// the last then reach every record, one by one; the key past the end says so. A key stored with a
// blank at its edge beside its twin (rows another program wrote) cannot be shown as stored: each
// move reaching it says the window's load error once and shows no record, and the next move goes on
// beyond it, to the ends; so does one keyed with a letter where the key box shows digits alone.

#include "app_testkit.h"
#include "leaving_case.h"
#include "testdb.h"
#include "testmain.h"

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

    // The last record keyed as the first with a blank after it, and where there are three, the one
    // before it as the first with a blank before it.
    void blanksAtAKeysEdgeAreSaidAndPassed_data() { windowRows(); }
    void blanksAtAKeysEdgeAreSaidAndPassed() {
        QFETCH(QString, name);
        ScriptedMessages messages;
        QStringList before;
        if (const QString skip = opened(name, messages, before); !skip.isEmpty()) QSKIP(qPrintable(skip));
        if (QTest::currentTestFailed()) return;
        rekey(before.last(), before.first() + u' ');
        if (before.size() >= 3) rekey(before.at(before.size() - 2), u' ' + before.first());
        const QStringList keys = testsupport::keysByCodePoints(record()->recordOrder());
        QVERIFY(keys.contains(before.first() + u' '));
        reopen();
        if (QTest::currentTestFailed()) return;
        walkBothWays(keys, messages);
    }
};

ZANTHE_TEST_CLASS(RecordMovesTest)
#include "record_moves_test.moc"
