#pragma once
// Finding and clicking the controls of a window under test.

#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace mailingtest {

template <class T> T* child(QWidget* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    if (!c) qWarning("no control %s", qPrintable(name));
    return c;
}

inline void click(QWidget* w, const char* name) {
    QTest::mouseClick(child<QPushButton>(w, QString::fromUtf8(name)), Qt::LeftButton);
}

} // namespace mailingtest
