#pragma once
// One test executable per area runs every test class registered in it.
//   ZANTHE_TEST_CLASS(CustomerStoreTest)
// Arguments: an optional class name first, then the usual Qt Test options.

#include <QObject>
#include <functional>
#include <memory>

namespace testsupport {

using TestFactory = std::function<std::unique_ptr<QObject>()>;
int registerTestClass(const char* name, TestFactory factory);

} // namespace testsupport

#define ZANTHE_TEST_CLASS(Cls)                                                                                   \
    static const int zanthe_test_registration_##Cls =                                                            \
        testsupport::registerTestClass(#Cls, [] { return std::unique_ptr<QObject>(new Cls); });
