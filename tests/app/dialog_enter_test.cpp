// Enter in a dialog's box never clicks the dialog's default button: Qt makes the first push
// button of every dialog its default as the dialog shows, so Enter in a box that leaves the
// key alone would press it (a price list opening from 台數). Every dialog of the catalogue's
// windows and every dialog class the windows open, on a small shop: Enter in each box, and
// no button that stood as the default is clicked by it. What a box does with its own Enter
// (a lookup, a move to the next box) is its own, and closed here when it opens a dialog.

#include "accounting/default_accounts_dialog.h"
#include "admin/company_window.h"
#include "admin/settings_window.h"
#include "admin/user_editor_window.h"
#include "app/about_box.h"
#include "app/first_admin_dialog.h"
#include "app/window_registry.h"
#include "app_testkit.h"
#include "billing/receipt_allowance_dialog.h"
#include "billing/statement_dialogs.h"
#include "core/state.h"
#include "import/import_window.h"
#include "invoices/invoice_dialogs.h"
#include "lookups/lookup_windows.h"
#include "mailing/bulk_mail_settings.h"
#include "mailing/notice_window.h"
#include "mailing/sms_settings_window.h"
#include "maintenance/data_import_window.h"
#include "maintenance/history_deletion_window.h"
#include "maintenance/maintenance_window.h"
#include "maintenance/master_text_export.h"
#include "masters/customer_window.h"
#include "masters/price_dialogs.h"
#include "orders/contract_job_window.h"
#include "orders/delivery_note_dialog.h"
#include "orders/extra_charges_window.h"
#include "orders/incoming_paper_dialog.h"
#include "orders/ink_control_dialog.h"
#include "orders/order_hours_dialog.h"
#include "orders/order_marks_dialog.h"
#include "orders/order_paper_stock_dialog.h"
#include "orders/order_predelivery_dialog.h"
#include "orders/order_value_dialog.h"
#include "orders/outsourcing_dialog.h"
#include "orders/pricing_flag_dialog.h"
#include "orders/pricing_print_page.h"
#include "orders/pricing_window.h"
#include "payables/payment_margin_dialog.h"
#include "payroll/insurance_dialog.h"
#include "payroll/payslip_margin_dialog.h"
#include "payroll/subrecord_dialog.h"
#include "production/press_report_dialogs.h"
#include "production/schedule_print.h"
#include "report/preview.h"
#include "stock/material_import_window.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/common_dialogs.h"
#include "window_helpers.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

QString firstOf(const char* table, const char* column) {
    return db::scalar(QStringLiteral("SELECT MIN(%1) FROM %2")
                          .arg(db::ident(QString::fromUtf8(column)), db::ident(QString::fromUtf8(table))))
        .toString();
}

using DialogFactory = std::function<QDialog*()>;

// The dialog classes the windows open with what they work on, here on the shop's first order,
// customer and employee.
const QList<QPair<QString, DialogFactory>>& dialogClasses() {
    static const QList<QPair<QString, DialogFactory>> list{
        {QStringLiteral("使用者設定"), [] { return new admin::UserEditorDialog(QStringLiteral("新增"), {}); }},
        {QStringLiteral("系統設定"), [] { return new admin::SystemSettingsDialog; }},
        {QStringLiteral("公司選擇"), [] { return new admin::CompanyChoiceDialog(QStringLiteral("1")); }},
        {QStringLiteral("關於"), [] { return new app::AboutBox; }},
        {QStringLiteral("第一位管理者"), [] { return new app::FirstAdministratorDialog; }},
        {QStringLiteral("複製資料"), [] { return new ui::CopyRecordDialog; }},
        {QStringLiteral("快速查詢"),
         [] { return new ui::QuickSearchDialog(nullptr, [](const QString&) { return false; }); }},
        {QStringLiteral("日期"), [] { return new ui::DateDialog; }},
        {QStringLiteral("發票邊界"), [] { return new invoices::InvoiceMarginDialog; }},
        {QStringLiteral("發票月份輔助視窗"), [] { return new invoices::InvoicePeriodLookup({}, {}); }},
        {QStringLiteral("訂單印工"), [] { return new orders::PricingWindow(firstOf("訂單作業", "訂單單號")); }},
        {QStringLiteral("另收"),
         [] {
             return new orders::ExtraChargesWindow(orders::ExtraCharges::Receipts, firstOf("訂單作業", "訂單單號"),
                                                   QStringLiteral("1151217"), false);
         }},
        {QStringLiteral("外包"), [] { return new orders::OutsourcingDialog(firstOf("訂單作業", "訂單單號")); }},
        {QStringLiteral("批價"),
         [] { return new orders::PricingFlagDialog(firstOf("訂單作業", "訂單單號"), orders::PricingFlag::Printing); }},
        {QStringLiteral("送貨單"), [] { return new orders::DeliveryNoteDialog(firstOf("訂單作業", "訂單單號")); }},
        {QStringLiteral("加工"), [] { return new orders::ContractJobWindow(firstOf("訂單作業", "訂單單號")); }},
        {QStringLiteral("紙庫"), [] { return new orders::OrderPaperStockDialog(firstOf("訂單作業", "訂單單號")); }},
        {QStringLiteral("紙版"), [] { return new orders::IncomingPaperDialog(firstOf("訂單作業", "訂單單號")); }},
        {QStringLiteral("預交"), [] { return new orders::PreDeliveryDialog(firstOf("訂單作業", "訂單單號")); }},
        {QStringLiteral("樣本"),
         [] { return new orders::OrderValueDialog(orders::SamplesDialog(), firstOf("訂單作業", "訂單單號")); }},
        {QStringLiteral("版號"),
         [] { return new orders::OrderValueDialog(orders::PlateNumberDialog(), firstOf("訂單作業", "訂單單號")); }},
        {QStringLiteral("前單單號"), [] { return new orders::PreviousOrderDialog(firstOf("訂單作業", "訂單單號")); }},
        {QStringLiteral("標記"), [] { return new orders::OrderMarksDialog(firstOf("訂單作業", "訂單單號")); }},
        {QStringLiteral("墨控"), [] { return new orders::InkControlDialog(firstOf("訂單作業", "訂單單號"), {}); }},
        {QStringLiteral("耗時"),
         [] { return new orders::OrderHoursDialog(firstOf("訂單作業", "訂單單號"), QStringLiteral("A"), 1000); }},
        {QStringLiteral("預覽"),
         [] {
             report::Document doc;
             doc.pages << report::Page{11906, 16838, 9, {}};
             doc.rows = 1;
             return new report::PreviewWindow(doc, nullptr, QStringLiteral("試算表"));
         }},
        {QStringLiteral("家屬"),
         [] { return new payroll::SubRecordDialog(payroll::SubRecordKind::Family, firstOf("員工資料", "員工代號")); }},
        {QStringLiteral("保險"), [] { return new payroll::InsuranceDialog(firstOf("員工資料", "員工代號")); }},
        {QStringLiteral("薪資單邊界"), [] { return new payroll::PayslipMarginDialog; }},
        {QStringLiteral("支票邊界"), [] { return new payables::ChequeMarginDialog; }},
        {QStringLiteral("折讓"), [] { return new billing::ReceiptAllowanceDialog(QStringLiteral("T1"), 1); }},
        {QStringLiteral("對帳單設定"), [] { return new billing::StatementSettingsDialog; }},
        {QStringLiteral("對帳單備註"), [] { return new billing::StatementRemarkDialog; }},
        {QStringLiteral("客戶備註"), [] { return new billing::CustomerNotesDialog(firstOf("客戶資料", "客戶代號")); }},
        {QStringLiteral("預設科目"), [] { return new accounting::DefaultAccountsDialog({}); }},
        {QStringLiteral("保養"), [] { return new production::MaintenanceDialog({}); }},
        {QStringLiteral("工作單"), [] { return new production::OrderPickerDialog({}); }},
        {QStringLiteral("排程格式"),
         [] { return new production::ScheduleLayoutChooser(QStringLiteral("1"), QStringLiteral("1")); }},
        {QStringLiteral("客戶輔助視窗"), [] { return new lookups::LookupDialog(lookups::客戶輔助視窗()); }},
        {QStringLiteral("簡訊設定"), [] { return new mailing::SmsSettingsWindow; }},
        {QStringLiteral("大宗郵件設定"), [] { return new mailing::BulkMailSettingsDialog; }},
        {QStringLiteral("簡訊通知"),
         [] { return new mailing::NoticeWindow({QStringLiteral("訂單"), firstOf("客戶資料", "客戶代號"), {}}); }},
        {QStringLiteral("單價複製"), [] { return new masters::CopyPriceDialog; }},
        {QStringLiteral("單價轉入"), [] { return new masters::PriceImportDialog; }},
        {QStringLiteral("客戶銀行資料"), [] { return new masters::CustomerBanksDialog; }},
        {QStringLiteral("歷史資料刪除"), [] { return new maintenance::HistoryDeletionDialog; }},
        {QStringLiteral("資料庫清除"), [] { return new maintenance::DatabaseClearingDialog; }},
        {QStringLiteral("資料轉入"),
         [] { return new maintenance::DataImportDialog([](const QString&) { return false; }); }},
        {QStringLiteral("服務密碼"), [] { return new maintenance::ServicePassCodeDialog(QStringLiteral("x.ini")); }},
        {QStringLiteral("主檔匯出"), [] { return new maintenance::MasterExportDialog; }},
        {QStringLiteral("客戶轉入"), [] { return new import_::ImportWindow(import_::Master::Customer); }},
        {QStringLiteral("材料轉入"), [] { return new stock::materials::MaterialImportDialog; }},
    };
    return list;
}

// Dialogs a routine builds and runs modally, by what opens them.
const QList<QPair<QString, std::function<void()>>>& modalDialogs() {
    static const QList<QPair<QString, std::function<void()>>> list{
        {QStringLiteral("印工列印"),
         [] { orders::ShowPricingPrintPage(firstOf("訂單作業", "訂單單號"), QString(), nullptr); }},
        {QStringLiteral("印工送貨單"),
         [] { orders::ShowPricingPrintPage(firstOf("訂單作業", "訂單單號"), QStringLiteral("送貨單"), nullptr); }},
        {QStringLiteral("半張紙"), [] { maintenance::ChooseHalfSheetPaper(0, nullptr); }},
    };
    return list;
}

// Dialogs whose default button Enter in a box may press, the 確定 of a button box: two of our
// own that stand where no Part has a dialog (the first administrator's password, and the
// half-sheet paper chosen where the Part has the printer's own setup dialog, OK on Enter).
bool enterMayPress(const QDialog* d, const QPushButton* b) {
    const auto* box = qobject_cast<const QDialogButtonBox*>(b->parentWidget());
    return box && box->buttonRole(const_cast<QPushButton*>(b)) == QDialogButtonBox::AcceptRole &&
           (d->objectName() == u"frm設定管理者" || d->objectName() == u"dlg半張紙");
}

// Closes every modal dialog a box's Enter opens (a lookup), as Esc would.
class ModalCloser : public QObject {
public:
    explicit ModalCloser(QDialog* under) : under_(under) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (d && d != under_) d->reject();
        });
        timer_.start(10);
    }

private:
    QDialog* under_;
    QTimer timer_;
};

// The boxes a clerk types in and leaves with Enter: not buttons, text editors or grids.
QList<QPointer<QWidget>> boxesOf(QDialog* d) {
    QList<QPointer<QWidget>> boxes;
    for (QWidget* w : d->findChildren<QWidget*>()) {
        if (w->window() != d || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                         qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
        bool inView = false;
        for (QWidget* p = w->parentWidget(); p && p != d && !inView; p = p->parentWidget())
            inView = qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p) ||
                     qobject_cast<QAbstractSpinBox*>(p);
        if (box && !inView) boxes << w;
    }
    return boxes;
}

QString nameOf(const QObject* o) {
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

// Enter in each box of the shown dialog `d`; what it clicked that it should not.
QStringList enterFaults(QDialog* d, int& boxes) {
    QStringList faults;
    QPointer<QDialog> guard(d);
    ModalCloser closer(d);
    const QList<QPointer<QWidget>> all = boxesOf(d);
    boxes = int(all.size());
    for (const QPointer<QWidget>& box : all) {
        if (!guard || !guard->isVisible()) break;
        if (!box || !box->isVisible() || !box->isEnabled()) continue;
        box->setFocus();
        QCoreApplication::processEvents();
        QStringList clicked;
        QList<QMetaObject::Connection> watching;
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->isDefault() && b->isVisible() && b->isEnabled() && !enterMayPress(d, b))
                watching << QObject::connect(b, &QPushButton::clicked, d, [&clicked, b] { clicked << nameOf(b); });
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        for (const auto& c : watching)
            QObject::disconnect(c);
        if (!clicked.isEmpty())
            faults << QStringLiteral("Enter in %1 clicked %2").arg(box ? nameOf(box) : QStringLiteral("a box"),
                                                                   clicked.join(u','));
    }
    return faults;
}

} // namespace

class DialogEnterTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<QWidget> w;

    void check(QDialog* d, const QString& name) {
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QCoreApplication::processEvents();
        int boxes = 0;
        const QStringList faults = enterFaults(d, boxes);
        if (boxes == 0) QSKIP("no box");
        QVERIFY2(faults.isEmpty(), qPrintable(name + QStringLiteral(": ") + faults.join(QStringLiteral("; "))));
    }

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init() { QVERIFY(openSmallShop()); }
    void cleanup() {
        delete w;
        app::state().UserRights = {};
        DbTestCase::cleanup();
    }

    void catalogueDialogs_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : app::registeredWindows())
            QTest::newRow(qPrintable(name)) << name;
    }
    void catalogueDialogs() {
        QFETCH(QString, name);
        ScriptedMessages msg;
        msg.defaultAnswer = false; // a question Enter leads to changes nothing
        if (name == QStringLiteral("frm帳款重整")) QSKIP("runs and closes itself once shown");
        w = app::showWindow(name);
        if (!w) QSKIP("the window did not open here");
        auto* d = qobject_cast<QDialog*>(w.data());
        if (!d) QSKIP("not a dialog");
        check(d, name);
    }

    void openedDialogs_data() {
        QTest::addColumn<QString>("name");
        for (const auto& [name, make] : dialogClasses())
            QTest::newRow(qPrintable(name)) << name;
    }
    void openedDialogs() {
        QFETCH(QString, name);
        ScriptedMessages msg;
        msg.defaultAnswer = false;
        for (const auto& [dialog, make] : dialogClasses())
            if (dialog == name) w = make();
        auto* d = qobject_cast<QDialog*>(w.data());
        QVERIFY(d);
        check(d, name);
    }

    void routineDialogs_data() {
        QTest::addColumn<QString>("name");
        for (const auto& [name, open] : modalDialogs())
            QTest::newRow(qPrintable(name)) << name;
    }
    void routineDialogs() {
        QFETCH(QString, name);
        ScriptedMessages msg;
        msg.defaultAnswer = false;
        bool checked = false;
        testsupport::onNextModal([&](QDialog* d) {
            check(d, name);
            checked = true;
            if (d->isVisible()) d->reject();
        });
        for (const auto& [dialog, open] : modalDialogs())
            if (dialog == name) open();
        QCOMPARE(testsupport::dropPendingModalHandlers(), 0);
        QVERIFY(checked);
    }
};

ZANTHE_TEST_CLASS(DialogEnterTest)
#include "dialog_enter_test.moc"
