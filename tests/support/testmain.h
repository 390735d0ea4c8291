#pragma once
// One test executable per area runs every test class registered in it.
//   ZANTHE_TEST_CLASS(CustomerStoreTest)
// Arguments: an optional class name first, then the usual Qt Test options.

#include <QDate>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace testsupport {

using TestFactory = std::function<std::unique_ptr<QObject>()>;
int registerTestClass(const char* name, TestFactory factory);

// The day every test stands on, inside the small shop's year: the test main pins the program's
// today to it (core::setTodayForTests) before the first class runs and again before each class,
// so no test reads the machine's clock. A test about another day sets that day and goes back
// with pinTestDay(), never to the real clock.
QDate testDay();
void pinTestDay();

// A fault the program says of itself (logging category "zanthe.fault": a text set longer
// than its box, a box limited around the kit) fails the test that is running; so do a
// query's rows the PostgreSQL driver dropped, as it does for a query read while another
// statement runs on its connection. A test that
// brings one about on purpose holds a ProgramFaults meanwhile: what is said is kept in it.
struct ProgramFaults {
    ProgramFaults();
    ~ProgramFaults();
    ProgramFaults(const ProgramFaults&) = delete;
    ProgramFaults& operator=(const ProgramFaults&) = delete;
    QStringList said;

private:
    ProgramFaults* outer_;
};

// One test class of this executable run alone in a child process with the environment
// variable `variable` set (the class's own switch, which it skips without): for a test of
// what the test main makes of a test that goes wrong.
struct ChildRun {
    int exitCode = -1;
    QString output; // standard output and error
};
ChildRun runClassAlone(const QString& name, const QString& variable);

} // namespace testsupport

#define ZANTHE_TEST_CLASS(Cls)                                                                                   \
    static const int zanthe_test_registration_##Cls =                                                            \
        testsupport::registerTestClass(#Cls, [] { return std::unique_ptr<QObject>(new Cls); });
