#pragma once
// One test executable per area runs every test class registered in it.
//   ZANTHE_TEST_CLASS(CustomerStoreTest)
// Arguments: an optional class name first, then the usual Qt Test options.

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace testsupport {

using TestFactory = std::function<std::unique_ptr<QObject>()>;
int registerTestClass(const char* name, TestFactory factory);

// A fault the program says of itself (logging category "zanthe.fault": a text set longer
// than its box, a box limited around the kit) fails the test that is running. A test that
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

} // namespace testsupport

#define ZANTHE_TEST_CLASS(Cls)                                                                                   \
    static const int zanthe_test_registration_##Cls =                                                            \
        testsupport::registerTestClass(#Cls, [] { return std::unique_ptr<QObject>(new Cls); });
