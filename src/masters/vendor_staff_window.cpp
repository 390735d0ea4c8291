/*
 * Adds report choices, vendor filters and an Excel button to the print page of a master window,
 * then turns what that page holds into a roster request. One class serves both vendors and staff,
 * and kind_ decides which widgets exist and which layouts apply. Row counting, printing and
 * exporting each rebuild the request from the widgets, so they follow what is on screen at that
 * moment. The company name and print parameters travel through the shared app::state(), so the
 * letterhead is read again before a request is built for output.
 */
#include "masters/vendor_staff_window.h"

#include "admin/company_store.h"
#include "admin/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "masters/staff_store.h"
#include "masters/vendor_staff_reports.h"
#include "masters/vendor_store.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/panels.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace masters {

namespace {

// Paints the chosen option blue and the rest grey. setChecked does not emit clicked, so
// chooseReport can call this from a clicked handler without re-entering itself.
void colourOptions(const QList<QRadioButton*>& options, int chosen) {
    for (int i = 0; i < options.size(); ++i) {
        options[i]->setChecked(i == chosen);
        QPalette p = options[i]->palette();
        const QColor c = i == chosen ? QColor(0, 0, 255) : QColor(128, 128, 128);
        p.setColor(QPalette::WindowText, c);
        p.setColor(QPalette::ButtonText, c);
        options[i]->setPalette(p);
    }
}

// A maxLength of 0 or less sets no limit on the box.
QLineEdit* lineEdit(const QString& name, int maxLength, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0) ui::setBoxLength(e, maxLength);
    return e;
}

} // namespace

VendorStaffWindow::VendorStaffWindow(Kind kind, QWidget* parent)
    : MasterWindow(kind == Kind::Vendor ? vendorMaster() : staffMaster(), parent), kind_(kind) {
    // Closing only hides the window; whoever holds it must delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildPrintExtras();
    if (kind_ == Kind::Vendor) {
        addButton(
            QStringLiteral("郵件"), QStringLiteral("郵件表"), QStringLiteral("列印大宗郵件明細"),
            ui::KeyActs::NoRecord,
            [this] {
                admin::openWindow(QStringLiteral("frm大宗郵件明細_廠商"), this, QStringLiteral("郵件表"));
            },
            QStringLiteral("reload"));
        // Vendors reach the print page through ShowVendorPrintPanel, so the filters start empty
        // each time it is opened this way.
        setAction(QStringLiteral("print"), [this] { ShowVendorPrintPanel(); });
    }
    // The request is built when the report is shown, not here, so it picks up the filters and
    // letterhead current at that time.
    showReport = [this](const QString& layout, bool preview) {
        showRosterReport(layout, printRequest(), preview, this);
    };
}

void VendorStaffWindow::buildPrintExtras() {
    ui::PrintPanel* panel = printPanel();
    auto* layout = qobject_cast<QVBoxLayout*>(panel->layout());
    auto* choice = new QGroupBox(QStringLiteral("選擇報表"), panel);
    auto* cv = new QVBoxLayout(choice);
    auto* options = new QHBoxLayout;
    const QStringList captions{QStringLiteral("簡易報表1"), QStringLiteral("簡易報表2"),
                               QStringLiteral("詳細報表")};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(captions[i], choice);
        o->setObjectName(ui::arrayName(QStringLiteral("sopt選擇報表"), i));
        options->addWidget(o);
        reportOptions_ << o;
        connect(o, &QRadioButton::clicked, this, [this, i] { chooseReport(i); });
    }
    cv->addLayout(options);
    // These widgets exist only for vendors and their pointers stay null for staff, so any code
    // touching them must check kind_ first.
    if (kind_ == Kind::Vendor) {
        addressPanel_ = new QWidget(choice);
        addressPanel_->setObjectName(QStringLiteral("pic地址"));
        auto* al = new QHBoxLayout(addressPanel_);
        addressCheck_ = new QCheckBox(QStringLiteral("列印通訊地址"), addressPanel_);
        addressCheck_->setObjectName(QStringLiteral("schk列印"));
        al->addWidget(addressCheck_);
        // Radio buttons exclude each other per parent widget. Giving the sizes their own panel
        // keeps picking a size from unchecking the report choice.
        sizePanel_ = new QWidget(choice);
        sizePanel_->setObjectName(QStringLiteral("pic字體"));
        auto* sl = new QHBoxLayout(sizePanel_);
        sl->addWidget(new QLabel(QStringLiteral("字體大小:"), sizePanel_));
        for (int i = 0; i < 2; ++i) {
            auto* o = new QRadioButton(i == 0 ? QStringLiteral("大") : QStringLiteral("小"), sizePanel_);
            o->setObjectName(ui::arrayName(QStringLiteral("sopt字體"), i));
            sl->addWidget(o);
            sizeOptions_ << o;
        }
        sizeOptions_[0]->setChecked(true);
        cv->addWidget(addressPanel_);
        cv->addWidget(sizePanel_);

        auto* filters = new QGridLayout;
        const QStringList labels{QStringLiteral("廠商簡稱:"), QStringLiteral("通訊地址:")};
        for (int i = 0; i < 2; ++i) {
            // The object names continue an index: filterBoxes_[0] is named with 2 and
            // filterBoxes_[1] with 3.
            filterBoxes_[i] = lineEdit(ui::arrayName(QStringLiteral("txt列印範圍"), i + 2), 20, panel);
            filters->addWidget(new QLabel(labels[i], panel), i, 0);
            filters->addWidget(filterBoxes_[i], i, 1);
        }
        closingDayFilter_ = lineEdit(QStringLiteral("txt結帳日列印"), 2, panel);
        ui::filterKeys(closingDayFilter_, 1);
        filters->addWidget(new QLabel(QStringLiteral("結 帳 日:"), panel), 2, 0);
        filters->addWidget(closingDayFilter_, 2, 1);
        // Position 2 counts the panel's own items only, because the choice box goes in at 0
        // afterwards and moves the filters to 3. Swapping the two inserts would change the order
        // on the page.
        layout->insertLayout(2, filters);
    }
    layout->insertWidget(0, choice);

    excelButton_ = new QPushButton(QStringLiteral("轉Excel檔"), panel);
    excelButton_->setObjectName(QStringLiteral("ssc轉Excel檔"));
    // Beside 預覽列印, before 回前畫面.
    if (auto* back = panel->findChild<QPushButton*>(QStringLiteral("ssc回前畫面_列印")))
        for (int i = 0; i < layout->count(); ++i)
            if (auto* row = qobject_cast<QBoxLayout*>(layout->itemAt(i)->layout());
                row && row->indexOf(back) >= 0) {
                row->insertWidget(row->indexOf(back), excelButton_);
                break;
            }
    connect(excelButton_, &QPushButton::clicked, this, &VendorStaffWindow::exportRoster);
    // Must come last: chooseReport uses the option panels and excelButton_, which have to exist by
    // now.
    chooseReport(0);
}

// Expects 0 to 2, since layoutName indexes an array with the stored value. The export belongs to
// report 0 alone: vendors see the button disappear for the others, staff see it disabled. Hidden
// options keep their state.
void VendorStaffWindow::chooseReport(int index) {
    reportChoice_ = index;
    colourOptions(reportOptions_, index);
    if (kind_ == Kind::Vendor) {
        addressPanel_->setVisible(index == 0);
        sizePanel_->setVisible(index == 2);
        excelButton_->setVisible(index == 0);
    } else {
        excelButton_->setEnabled(index == 0);
    }
}

// The boxes are cleared after ShowPrintPanel, so nothing it leaves in them survives.
void VendorStaffWindow::ShowVendorPrintPanel() {
    ShowPrintPanel();
    printPanel()->rangeBox(0)->clear();
    filterBoxes_[0]->clear();
    filterBoxes_[1]->clear();
    for (QLineEdit* e : {filterBoxes_[0], filterBoxes_[1]})
        ui::EnableField(e);
}

RosterRequest VendorStaffWindow::printRequest() const {
    RosterRequest r;
    const ui::PrintPanel::Range range = printPanel()->range();
    r.selection.rangeFrom = range.from;
    r.selection.rangeTo = range.to;
    // Copied from shared state, so ReadCompanyLetterhead has to run before this for the name to be
    // current.
    r.company = app::state().CompanyLetterhead.CompanyName;
    // Staff stop here; the filter widgets read below are null for them.
    if (kind_ != Kind::Vendor) return r;
    if (printPanel()->option() == 2) {
        // The upper bound covers every longer code that begins with it.
        r.selection.rangeTo = PadRangeTo(printPanel()->rangeBox(1)->text(), description().key().maxLength);
    }
    r.selection.shortNameContains = filterBoxes_[0]->text().trimmed();
    r.selection.addressContains = filterBoxes_[1]->text().trimmed();
    r.selection.closingDayPrefix = closingDayFilter_->text().trimmed();
    r.addressOption = addressCheck_->isChecked() ? QStringLiteral("印地址") : QStringLiteral("不印地址");
    return r;
}

// Publishes the vendor filters in shared state. The field names do not match the contents:
// PrintDateFrom carries the short name, PrintDateTo the address and PrintOption1 the closing day.
void VendorStaffWindow::setPrintFilters() {
    if (kind_ != Kind::Vendor) return;
    const RosterRequest r = printRequest();
    auto& pp = app::state().PrintParameters;
    pp.PrintRangeTo = r.selection.rangeTo;
    pp.PrintDateFrom = r.selection.shortNameContains;
    pp.PrintDateTo = r.selection.addressContains;
    pp.PrintOption1 = r.selection.closingDayPrefix;
}

// Counting also refreshes the shared print parameters. The count uses the same selection that the
// report receives.
int VendorStaffWindow::printRowCount() {
    setPrintFilters();
    return countSelected(rosterSelection(kind_ == Kind::Vendor, printRequest()));
}

QString VendorStaffWindow::layoutName() const {
    if (kind_ == Kind::Staff) {
        // Indexed by reportChoice_, and the order is not that of the suffixes: choice 0 gives the
        // layout ending in 2, choice 1 the one ending in 3, choice 2 the one without a suffix.
        static const char* names[] = {"rpt業務名冊資料表2", "rpt業務名冊資料表3", "rpt業務名冊資料表"};
        return QString::fromUtf8(names[reportChoice_]);
    }
    if (reportChoice_ == 0)
        return addressCheck_->isChecked() ? QStringLiteral("rpt廠商名冊資料表_地址")
                                          : QStringLiteral("rpt廠商名冊資料表2");
    if (reportChoice_ == 1) return QStringLiteral("rpt廠商名冊資料表3");
    // With choice 2 and 小 checked the result is rpt廠商名冊資料表_小字; the address check plays no part
    // here.
    return sizeOptions_[1]->isChecked() ? QStringLiteral("rpt廠商名冊資料表_小字")
                                        : QStringLiteral("rpt廠商名冊資料表");
}

void VendorStaffWindow::printRoster(bool preview) {
    // Read before showReport, whose default handler copies the company name into the request.
    admin::ReadCompanyLetterhead(app::state().CompanyLetterhead, false);
    showReport(layoutName(), preview);
}

void VendorStaffWindow::exportRoster() {
    ui::BusyCursor busy;
    // Runs before printRowCount, so for vendors the values from setPrintFilters are written last
    // and stand.
    printPanel()->setPrintParameters();
    try {
        if (printRowCount() == 0) {
            // The busy cursor ends before each message box and before the export dialog, which
            // wait for the user.
            busy.done();
            ui::warn(QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), this);
            return;
        }
        admin::ReadCompanyLetterhead(app::state().CompanyLetterhead, false);
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("印表錯誤"), this);
        return;
    }
    busy.done();
    // Built only after the letterhead was read, so the workbook gets the current company name.
    const RosterRequest request = printRequest();
    if (kind_ == Kind::Vendor) app::state().PrintParameters.PrintAddressOption = request.addressOption;
    openRosterExport(kind_ == Kind::Vendor, request, this);
}

// The window has no parent and does not delete itself on close, so the caller takes ownership.
QWidget* createVendorWindow() {
    return new VendorStaffWindow(VendorStaffWindow::Kind::Vendor);
}

QWidget* createStaffWindow() {
    return new VendorStaffWindow(VendorStaffWindow::Kind::Staff);
}

} // namespace masters
