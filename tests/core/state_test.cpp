// Start values of the process-wide state.

#include "core/state.h"
#include "testmain.h"

#include <QTest>

// Runs applyStartValues on a local State and checks chosen members against expected texts. The
// data function does the work: it puts the value found and the value wanted side by side in a row,
// and the test body compares the two strings without touching a State.
class StateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startValues_data();
    void startValues();
};

void StateTest::startValues_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    core::State s;
    // Planted so that the Setting1 row passes only if applyStartValues overwrites a value already
    // there; filling in blanks alone would leave "x".
    s.SystemSettings.Setting1 = QStringLiteral("x");
    core::applyStartValues(s);
    const auto& st = s.SystemSettings;
    QTest::newRow("Setting1") << "Setting1" << st.Setting1 << "0";
    QTest::newRow("Setting6") << "Setting6" << st.Setting6 << "1";
    QTest::newRow("Setting11") << "Setting11" << st.Setting11 << "1";
    QTest::newRow("Setting16") << "Setting16" << st.Setting16 << "1";
    QTest::newRow("Setting20") << "Setting20" << st.Setting20 << "0";
    QTest::newRow("Setting4_1") << "Setting4_1" << st.Setting4_1 << "1";
    QTest::newRow("SettingMonths") << "SettingMonths" << st.SettingMonths << "2";
    QTest::newRow("DecimalFormat") << "DecimalFormat" << st.DecimalFormat << "0.00";
    QTest::newRow("HalfSheetPaper") << "HalfSheetPaper" << st.HalfSheetPaper << "";
    QTest::newRow("GridColor1") << "GridColor1" << s.GridColors.GridColor1 << "12632064";
    QTest::newRow("GridColor7") << "GridColor7" << s.GridColors.GridColor7 << "4868863";
    // This member is a number, so it becomes text to fit the QString column.
    QTest::newRow("VoucherLinesPerPage") << "VoucherLinesPerPage"
                                         << QString::number(s.PrintParameters.VoucherLinesPerPage) << "8";
}

void StateTest::startValues() {
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(value, expected);
}

ZANTHE_TEST_CLASS(StateTest)
#include "state_test.moc"
