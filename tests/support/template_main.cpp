// The suite's database fixture: `make` before the first test, `drop` after the last.
#include "testdb.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool make = argc == 2 && std::strcmp(argv[1], "make") == 0;
    if (!make && !(argc == 2 && std::strcmp(argv[1], "drop") == 0)) {
        std::fprintf(stderr, "usage: %s make|drop\n", argv[0]);
        return 2;
    }
    try {
        make ? testsupport::makeSharedTemplate() : testsupport::dropSharedTemplate();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
