// Cutting a text into pieces, the count, the checks before a send, number entries and
// the texts of the gateway's result codes.

#include "sms/sms_texts.h"
#include "testmain.h"

#include <QTest>

using namespace sms;

// Checks the text helpers of the sms namespace against fixed inputs and the exact Chinese wording
// expected. A slot ending in _data fills a table, and Qt Test runs the slot of the same base name
// once for each row, fetching the columns by name. The two largest tables belong together: one
// fixes how a text is cut and counted, the other how many pieces and which characters may be sent.
// The current time is passed in as a string, so no result hangs on the clock.
class SmsTextsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void split_data();
    void split();
    void checks_data();
    void checks();
    void numberEntries_data();
    void numberEntries();
    void resultTexts();
    void digitsOnly();
};

// A piece takes up to 159 characters while all are single-byte, and up to 70 once it holds a
// double-byte one. Lengths are counted in UTF-16 units after each line break has become CR LF, and
// they add up to the number in the count text.
void SmsTextsTest::split_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<QString>("count");
    const QString zh = QStringLiteral("中");
    QTest::newRow("empty") << QString() << QList<int>{} << "輸入 0 個字元，需要 0 則簡訊發送。";
    QTest::newRow("159 single-byte") << QString(159, u'a') << QList<int>{159}
                                     << "輸入 159 個字元，需要 1 則簡訊發送。";
    QTest::newRow("160 single-byte") << QString(160, u'a') << QList<int>{159, 1}
                                     << "輸入 160 個字元，需要 2 則簡訊發送。";
    QTest::newRow("70 with one double-byte")
        << zh + QString(69, u'a') << QList<int>{70} << "輸入 70 個字元，需要 1 則簡訊發送。";
    QTest::newRow("71 with one double-byte at the end")
        << QString(70, u'a') + zh << QList<int>{70, 1} << "輸入 71 個字元，需要 2 則簡訊發送。";
    // The limit is chosen for each piece anew, not for the whole text. The first ends at 70
    // because of its one double-byte character; the 200 letters left are single-byte and go as 159
    // and 41.
    QTest::newRow("double-byte only in the first piece")
        << zh + QString(69 + 200, u'a') << QList<int>{70, 159, 41} << "輸入 270 個字元，需要 3 則簡訊發送。";
    QTest::newRow("line break counts two")
        << QStringLiteral("<Zirtech>\n") << QList<int>{11} << "輸入 11 個字元，需要 1 則簡訊發送。";
    // With CR LF the text has 158 + 2 + 1 = 161 units. The cut may fall inside the break: CR is
    // the 159th unit, and LF opens the second piece.
    QTest::newRow("a line break splits at the edge")
        << QString(158, u'a') + QStringLiteral("\nb") << QList<int>{159, 2}
        << "輸入 161 個字元，需要 2 則簡訊發送。";
    QTest::newRow("full-width sign is double-byte")
        << QStringLiteral("！") + QString(70, u'a') << QList<int>{70, 1}
        << "輸入 71 個字元，需要 2 則簡訊發送。";
    // Cutting has no limit of six pieces; that refusal belongs to CheckBeforeSending.
    QTest::newRow("seven pieces") << QString(7 * 70, QChar(0x4E2D)) << QList<int>{70, 70, 70, 70, 70, 70, 70}
                                  << "輸入 490 個字元，需要 7 則簡訊發送。";
    // Characters Big5 lacks go as UCS-2 too, so they take the shorter pieces.
    QTest::newRow("emoji") << QStringLiteral("OK 😀👍") << QList<int>{7}
                           << "輸入 7 個字元，需要 1 則簡訊發送。";
    QTest::newRow("an emoji makes the pieces short")
        << QStringLiteral("😀") + QString(100, u'a') << QList<int>{70, 32}
        << "輸入 102 個字元，需要 2 則簡訊發送。";
    // The emoji takes units 70 and 71, so a cut at 70 would part its two halves. The piece stops
    // at 69 instead, and the pair and the b make 3.
    QTest::newRow("a surrogate pair stays in one piece")
        << QString(69, u'a') + QStringLiteral("😀b") << QList<int>{69, 3}
        << "輸入 72 個字元，需要 2 則簡訊發送。";
    QTest::newRow("a Latin letter with its accent")
        << QStringLiteral("é") + QString(70, u'a') << QList<int>{70, 1}
        << "輸入 71 個字元，需要 2 則簡訊發送。";
}

void SmsTextsTest::split() {
    QFETCH(QString, text);
    QFETCH(QList<int>, lengths);
    QFETCH(QString, count);
    const QStringList pieces = SplitMessage(text);
    QList<int> got;
    for (const QString& p : pieces)
        got << int(p.size());
    QCOMPARE(got, lengths);
    // Joined again, the pieces must give the whole text with CR LF breaks, so a cut neither loses
    // nor repeats a character.
    QCOMPARE(pieces.join(QString()), withCrLf(text));
    QCOMPARE(CountText(text), count);
}

// reserved holds ROC year, month, day, hour and minute; an empty list brings no refusal over the
// time. An empty refusal means that the checks passed.
void SmsTextsTest::checks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QList<int>>("reserved");
    QTest::addColumn<QString>("refusal");
    // Now is 114/12/17 09:05.
    QTest::newRow("empty text") << ""
                                << "0912" << QList<int>{} << "請輸入「簡訊內容」！";
    QTest::newRow("blank text passes the text check") << " "
                                                      << "0912" << QList<int>{} << "";
    QTest::newRow("blank numbers") << "hi"
                                   << " \n " << QList<int>{} << "請輸入「手機號碼」！";
    // The number check asks only for something other than blanks, so commas get through although
    // NumberEntries finds no entry in them.
    QTest::newRow("only commas pass") << "hi"
                                      << ",," << QList<int>{} << "";
    QTest::newRow("seventh piece") << QString(6 * 159 + 1, u'a') << "0912" << QList<int>{}
                                   << "「簡訊內容」超過6則簡訊，請縮短內容！";
    QTest::newRow("six full pieces") << QString(6 * 159, u'a') << "0912" << QList<int>{} << "";
    QTest::newRow("emoji go as typed") << QStringLiteral("OK 😀👍") << "0912" << QList<int>{} << "";
    QTest::newRow("half of a surrogate pair")
        << QStringLiteral("OK ") + QChar(0xD83D) + QStringLiteral("!") << "0912" << QList<int>{}
        << "「簡訊內容」含有無法傳送的字元，請修改內容！";
    QTest::newRow("its other half at the end")
        << QStringLiteral("OK ") + QChar(0xDE00) << "0912" << QList<int>{}
        << "「簡訊內容」含有無法傳送的字元，請修改內容！";
    QTest::newRow("a NUL") << QStringLiteral("前") + QChar(0) + QStringLiteral("後") << "0912" << QList<int>{}
                           << "「簡訊內容」含有控制字元，請修改內容！";
    QTest::newRow("an escape") << QStringLiteral("OK\x1b[0m") << "0912" << QList<int>{}
                               << "「簡訊內容」含有控制字元，請修改內容！";
    QTest::newRow("a CR alone") << QStringLiteral("OK\rOK") << "0912" << QList<int>{}
                                << "「簡訊內容」含有控制字元，請修改內容！";
    QTest::newRow("a DEL") << QStringLiteral("OK") + QChar(0x7f) << "0912" << QList<int>{}
                           << "「簡訊內容」含有控制字元，請修改內容！";
    QTest::newRow("the first C1") << QStringLiteral("OK") + QChar(0x80) << "0912" << QList<int>{}
                                  << "「簡訊內容」含有控制字元，請修改內容！";
    QTest::newRow("a NEL, no line break")
        << QStringLiteral("一") + QChar(0x85) + QStringLiteral("二") << "0912" << QList<int>{}
        << "「簡訊內容」含有控制字元，請修改內容！";
    // The 0m stands in a literal of its own, since a hex escape written right before it would take
    // in the 0 as another digit.
    QTest::newRow("a CSI") << QStringLiteral("OK") + QChar(0x9b) + QStringLiteral("0m") << "0912"
                           << QList<int>{} << "「簡訊內容」含有控制字元，請修改內容！";
    QTest::newRow("the last C1") << QStringLiteral("OK") + QChar(0x9f) << "0912" << QList<int>{}
                                 << "「簡訊內容」含有控制字元，請修改內容！";
    QTest::newRow("a no-break space goes")
        << QStringLiteral("OK") + QChar(0xa0) + QStringLiteral("OK") << "0912" << QList<int>{} << "";
    QTest::newRow("line breaks and a tab go")
        << QStringLiteral("一\r\n二\n\t三") << "0912" << QList<int>{} << "";
    QTest::newRow("a minute past") << "hi"
                                   << "0912" << QList<int>{114, 12, 17, 9, 4} << "預約傳送不可為過去時間！";
    QTest::newRow("the present minute") << "hi"
                                        << "0912" << QList<int>{114, 12, 17, 9, 5} << "";
    QTest::newRow("next year") << "hi"
                               << "0912" << QList<int>{115, 1, 1, 0, 0} << "";
    // ROC 115 is 2026, when February has 28 days. The date is not in the past, so it is the
    // calendar check that refuses it.
    QTest::newRow("a day the month has not")
        << "hi"
        << "0912" << QList<int>{115, 2, 30, 9, 0} << "預約傳送日期錯誤！";
}

void SmsTextsTest::checks() {
    QFETCH(QString, text);
    QFETCH(QString, numbers);
    QFETCH(QList<int>, reserved);
    QFETCH(QString, refusal);
    QCOMPARE(CheckBeforeSending(text, numbers, reserved, QStringLiteral("11412170905")), refusal);
}

void SmsTextsTest::numberEntries_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("one") << "0912345678" << QStringList{"0912345678"};
    QTest::newRow("doubled and trailing commas, blanks")
        << " 0912 ,,0933, +85291234567 ," << QStringList{"0912", "0933", "+85291234567"};
    QTest::newRow("only commas and blanks") << " , ,, " << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
}

void SmsTextsTest::numberEntries() {
    QFETCH(QString, field);
    QFETCH(QStringList, entries);
    QCOMPARE(NumberEntries(field), entries);
}

void SmsTextsTest::resultTexts() {
    QCOMPARE(ConnectionMessage(1, "x"), QStringLiteral("密碼錯誤！"));
    QCOMPARE(ConnectionMessage(-2, "x"), QStringLiteral("查server dns -> ip 錯誤！"));
    // A code without a text of its own falls back to the message passed along; a known code
    // ignores that message.
    QCOMPARE(ConnectionMessage(99, QStringLiteral("bind refused")), QStringLiteral("bind refused"));
    QCOMPARE(NumberFailure(0, "x"), QString());
    QCOMPARE(NumberFailure(6, "x"), QStringLiteral(" [手機號碼格式錯誤!]"));
    QCOMPARE(NumberFailure(-4, "x"), QStringLiteral(" [Socket 傳送/接收資料錯誤!]"));
    // The fallback is wrapped like the fixed texts, with a leading space, brackets and an
    // exclamation mark. Code 0 gives an empty text.
    QCOMPARE(NumberFailure(99, QStringLiteral("busy")), QStringLiteral(" [busy!]"));
    // 114 + 1911 = 2025, of which the last two digits stay; the other parts are padded to two
    // digits and the seconds are 00.
    QCOMPARE(ReserveTime({114, 12, 7, 9, 5}), QStringLiteral("251207090500"));
}

void SmsTextsTest::digitsOnly() {
    QCOMPARE(DigitsOnly(QStringLiteral("+886-912 (345) 678")), QStringLiteral("886912345678"));
    QCOMPARE(DigitsOnly(QStringLiteral("無")), QString());
}

ZANTHE_TEST_CLASS(SmsTextsTest)
#include "sms_texts_test.moc"
