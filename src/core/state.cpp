/*
 * Owns the one State object of the process and gives it its start values. app::state() builds the
 * object at its first call and returns the same object afterwards, so what one caller writes the
 * next one reads. applyStartValues assigns just the members it names and leaves the rest as they
 * were.
 */
#include "core/state.h"

namespace core {

void applyStartValues(State& s) {
    s.Login.LoginSucceeded = false;

    auto& st = s.SystemSettings;
    // The list holds pointers because a braced list of the strings themselves would hold copies,
    // and the assignment would not reach the settings.
    for (QString* v : {&st.Setting1, &st.Setting2, &st.Setting3, &st.Setting4, &st.Setting5, &st.Setting7,
                       &st.Setting8, &st.Setting9, &st.Setting10, &st.Setting12, &st.Setting13, &st.Setting14,
                       &st.Setting15, &st.Setting17, &st.Setting18, &st.Setting19, &st.Setting20})
        *v = QStringLiteral("0");
    st.Setting4_1 = QStringLiteral("1");
    st.Setting6 = QStringLiteral("1");
    st.Setting11 = QStringLiteral("1");
    st.SettingMonths = QStringLiteral("2");
    st.Setting16 = QStringLiteral("1");
    st.DecimalFormat = QStringLiteral("0.00");

    s.PrintParameters.VoucherLinesPerPage = 8;
    s.OpenAtRecord.ViewRecordRequested = false;

    auto& g = s.GridColors;
    g.GridColor1 = QStringLiteral("12632064");
    g.GridColor2 = QStringLiteral("15728381");
    g.GridColor3 = QStringLiteral("14221312");
    g.GridColor4 = QStringLiteral("16777215");
    g.GridColor5 = QStringLiteral("16747326");
    g.GridColor6 = QStringLiteral("16777215");
    g.GridColor7 = QStringLiteral("4868863");
}

} // namespace core

namespace app {
core::State& state() {
    static core::State s;
    return s;
}
} // namespace app
