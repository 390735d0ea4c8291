/*
 * Lists the logged-in stations in four columns of a fixed-size window. The constructor leaves the
 * list empty; the first activation sets the headers and loads the rows, and later activations
 * change nothing. Escape closes the window, and Enter moves the focus on.
 */
#include "app/logged_in_window.h"

#include "core/stations.h"
#include "db/db.h"
#include "ui/fields.h"
#include "ui/messages.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace app {

LoggedInWindow::LoggedInWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frm登入人數"));
    setWindowTitle(QStringLiteral("登入人數"));
    setFixedSize(ui::twips(7800), ui::twips(4200));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setGeometry(ui::twips(120), ui::twips(120), ui::twips(7560), ui::twips(3960));
    list_ = new QTreeWidget(frame);
    list_->setObjectName(QStringLiteral("ListView1"));
    list_->setRootIsDecorated(false);
    list_->setGeometry(ui::twips(90), ui::twips(90), ui::twips(7380), ui::twips(3780));
    list_->setColumnCount(0);
    ui::CenterForm(this);
    ui::InitFormControls(this);
}

bool LoggedInWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && firstActivation_) {
        // Cleared before loading: an error box shown by the load gives the activation back to this
        // window afterwards, which would otherwise start another load.
        firstActivation_ = false;
        ui::BusyCursor busy;
        setEnabled(false);
        list_->setHeaderLabels({QStringLiteral("登入日期"), QStringLiteral("登入時間"),
                                QStringLiteral("使用者名稱"), QStringLiteral("電腦名稱")});
        const int widths[] = {900, 1300, 1500, 3500};
        for (int i = 0; i < 4; ++i)
            list_->setColumnWidth(i, ui::twips(widths[i]));
        // The load takes a busy cursor of its own, so this one ends first.
        busy.done();
        LoadLoggedInStations();
        setEnabled(true);
    }
    return QWidget::event(e);
}

void LoggedInWindow::LoadLoggedInStations() {
    ui::BusyCursor busy;
    try {
        // Rows are appended to those already present, so a repeated call needs an emptied list or
        // the stations appear twice.
        for (const auto& r : core::LoadLoggedInStations())
            list_->addTopLevelItem(new QTreeWidgetItem(QStringList{r.IDATE, r.ITIME, r.USER, r.ID}));
    } catch (const db::Error& e) {
        // The pointer returns to normal before the box waits for the user.
        busy.done();
        ui::error(e.text(), QStringLiteral("取得所有登入資料錯誤"), this);
    }
}

void LoggedInWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace app
