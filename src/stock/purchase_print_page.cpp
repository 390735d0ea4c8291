/*
 * Sets up a record window's print panel for purchases and carries out what is picked there: a
 * print, a preview or an Excel workbook. The constructor adds the paper choice, the list
 * conditions and the export key, and takes over the panel's print signal. EnterPrintMode fills in
 * default ranges, and chooseOutput shows the conditions that fit the chosen report. PrintPurchases
 * has options() read the widgets, then fetches rows and passes them to the report or workbook
 * code. The widgets hold the choices between these steps, so each run reads them afresh.
 */
#include "stock/purchase_print_page.h"

#include "core/rocdate.h"
#include "core/selection.h"
#include "core/state.h"
#include "masters/vendor_lookup.h"
#include "office/desktop.h"
#include "report/output.h"
#include "report/preview.h"
#include "stock/purchase_print_reports.h"
#include "ui/export_dialog.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panels.h"
#include "ui/record_window.h"

#include <QBoxLayout>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace stock::purchases {

namespace {
const QString kNoRows = QStringLiteral("資料庫中沒有符合條件的資料!");

QLineEdit* rangeEdit(int index, int maxLength, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(ui::arrayName(QStringLiteral("txt列印範圍"), index));
    ui::setBoxLength(e, maxLength);
    return e;
}

// What the print is called: the purchase order with its numbers, or the list's title.
QString purchaseTitle(const PurchasePrintOptions& o) {
    if (o.output == PurchaseOutput::DetailList) return QStringLiteral("採購明細表");
    if (o.output == PurchaseOutput::SummaryList) return QStringLiteral("採購彙總表");
    const QString order = QStringLiteral("採購單");
    // The two lists have returned by now. The default case serves a range with both its ends.
    switch (o.range) {
    case PurchaseRange::Single:
        return core::RangeTitle(order, QStringLiteral("-8"), o.from);
    case PurchaseRange::All:
        return order;
    default:
        return core::RangeTitle(order, o.from, o.to);
    }
}
} // namespace

PurchasePrintPage::PurchasePrintPage(ui::RecordWindow* window) : QObject(window), window_(window) {
    ui::PrintPanel* panel = window->printPanel();
    panel->setReportChoices({QStringLiteral("採購單"), QStringLiteral("不印單價"), QStringLiteral("明細表"),
                             QStringLiteral("彙總表")});
    // The button index becomes the report index, so it must follow the order of the captions above
    // and of PurchaseOutput, to which options() casts it.
    for (int i = 0; i < 4; ++i)
        if (auto* o = panel->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt選擇報表"), i)))
            connect(o, &QRadioButton::clicked, this, [this, i] { chooseOutput(i); });

    // span採購單: the kit's condition frame with the paper under it.
    orderSpan_ = panel->singleLabel()->parentWidget();
    orderSpan_->setObjectName(QStringLiteral("span採購單"));
    // A group of its own, apart from the purchase options beside it.
    auto* paperGroup = new QWidget(orderSpan_);
    auto* paperLine = new QHBoxLayout(paperGroup);
    paperLine->setContentsMargins(0, 0, 0, 0);
    auto* paperLabel = new QLabel(QStringLiteral("紙張大小:"), paperGroup);
    paperLabel->setObjectName(QStringLiteral("Label5"));
    paperLine->addWidget(paperLabel);
    const QString papers[] = {QStringLiteral("中一刀"), QStringLiteral("A4")};
    for (int i = 0; i < 2; ++i) {
        // Qt makes radio buttons under one parent exclude each other, so with orderSpan_ as parent
        // a paper choice could clear an option there.
        paper_[i] = new QRadioButton(papers[i], paperGroup);
        paper_[i]->setObjectName(ui::arrayName(QStringLiteral("sopt紙張大小"), i));
        paperLine->addWidget(paper_[i]);
    }
    paperLine->addStretch();
    paper_[0]->setChecked(true);
    static_cast<QBoxLayout*>(orderSpan_->layout())->addWidget(paperGroup);
    // Nine characters, the same length as the upper limit of z's set by EnterPrintMode.
    for (int i = 0; i < 2; ++i) {
        ui::setBoxLength(panel->rangeBox(i), 9);
        ui::upperKeys(panel->rangeBox(i));
    }

    // span明細表: the conditions of the two lists.
    auto* span = new QGroupBox(QStringLiteral("條件設定"), panel);
    span->setObjectName(QStringLiteral("span明細表"));
    listSpan_ = span;
    auto* form = new QGridLayout(span);
    // In order: two dates, two codes, material name, vendor name. Numbering runs on from the
    // panel's boxes 0 and 1, so lists_[0] is range box 2 and lists_[5] is range box 7.
    const int lengths[] = {7, 7, 15, 15, 50, 20};
    for (int i = 0; i < 6; ++i)
        lists_[i] = rangeEdit(i + 2, lengths[i], span);
    auto label = [span](const QString& text) { return new QLabel(text, span); };
    form->addWidget(label(QStringLiteral("採購日期:")), 0, 0);
    form->addWidget(lists_[0], 0, 1);
    form->addWidget(label(QStringLiteral("～")), 0, 2);
    form->addWidget(lists_[1], 0, 3);
    form->addWidget(label(QStringLiteral("材料代號:")), 1, 0);
    form->addWidget(lists_[2], 1, 1);
    form->addWidget(label(QStringLiteral("～")), 1, 2);
    form->addWidget(lists_[3], 1, 3);
    form->addWidget(label(QStringLiteral("材料名稱:")), 2, 0);
    form->addWidget(lists_[4], 2, 1, 1, 3);
    form->addWidget(label(QStringLiteral("廠商名稱:")), 3, 0);
    form->addWidget(lists_[5], 3, 1, 1, 2);
    auto* vendor = new QPushButton(QStringLiteral("廠商視窗"), span);
    vendor->setObjectName(QStringLiteral("scmd廠商"));
    // In a dialog Qt lets Enter press an auto-default button; this keeps Enter in a field from
    // opening the vendor window.
    vendor->setAutoDefault(false);
    form->addWidget(vendor, 3, 3);
    for (QLineEdit* date : {lists_[0], lists_[1]}) {
        ui::filterKeys(date, 1);
        connect(date, &QLineEdit::editingFinished, this, [date] { ui::PadControlDate(date, 7); });
    }
    for (QLineEdit* code : {lists_[2], lists_[3], lists_[5]})
        ui::upperKeys(code);
    connect(vendor, &QPushButton::clicked, this, &PurchasePrintPage::pickVendor);
    auto* v = static_cast<QVBoxLayout*>(panel->layout());
    v->insertWidget(v->indexOf(orderSpan_) + 2, span);

    // 轉Excel檔 beside the kit's keys, before 回前畫面.
    export_ = new QPushButton(QStringLiteral("轉Excel檔"), panel);
    export_->setObjectName(QStringLiteral("ssc轉Excel檔"));
    export_->setAutoDefault(false);
    auto* back = panel->findChild<QPushButton*>(QStringLiteral("ssc回前畫面_列印"));
    // The key row is whichever layout holds the back button; inserting at that index moves the
    // button one place along.
    for (QBoxLayout* l : panel->findChildren<QBoxLayout*>())
        if (int at = l->indexOf(back); at >= 0) {
            l->insertWidget(at, export_);
            break;
        }
    // For an export the preview argument has no effect, as PrintPurchases returns before it would
    // show one.
    connect(export_, &QPushButton::clicked, this, [this] { PrintPurchases(true, true); });

    // The print keys lead here, not to the frame's roster print.
    QObject::disconnect(panel, &ui::PrintPanel::printRequested, window, nullptr);
    connect(panel, &ui::PrintPanel::printRequested, this,
            [this](const QString& kind) { PrintPurchases(kind == u"預覽列印", false); });
    window->setAction(QStringLiteral("print"), [this] { EnterPrintMode(); });

    panel->chooseOption(0); // 列印單筆 at opening
    // Choosing in code sends no clicked signal, so this call shows the right span. It uses
    // orderSpan_, listSpan_ and export_ and must come after they are set.
    chooseOutput(0);
}

// Maps one numbering onto two owners: 0 and 1 are the panel's boxes, 2 to 7 are lists_, so 5 gives
// lists_[3], the upper code. From 8 on the result is null.
QLineEdit* PurchasePrintPage::rangeBox(int i) const {
    if (i < 2) return window_->printPanel()->rangeBox(i);
    return i < 8 ? lists_[i - 2] : nullptr;
}

// Refills the range boxes on each entry, so limits typed earlier are lost. The record on show
// becomes both the single number and the start of the range.
void PurchasePrintPage::EnterPrintMode() {
    window_->Mode = QStringLiteral("列印");
    window_->ShowMode(window_->Mode);
    ui::PrintPanel* panel = window_->printPanel();
    for (int i = 0; i < 8; ++i)
        ui::EnableField(rangeBox(i));
    const QString shown = window_->shownRecordKey();
    panel->singleLabel()->setText(shown);
    rangeBox(0)->setText(shown);
    // A small z sorts after digits and capitals in plain character order, so a full box of them
    // leaves the range open at the top.
    rangeBox(1)->setText(QString(9, u'z'));
    // First day of the current month: 1130514 is cut to 11305 and becomes 1130501.
    rangeBox(2)->setText(core::TodayRoc().left(5) + QStringLiteral("01"));
    rangeBox(3)->setText(core::MonthEndRoc());
    rangeBox(4)->clear();
    rangeBox(5)->setText(QString(15, u'z'));
    rangeBox(6)->clear();
    rangeBox(7)->clear();
}

void PurchasePrintPage::chooseOutput(int index) {
    ui::PrintPanel* panel = window_->printPanel();
    panel->chooseReport(index);
    const bool order = index < 2;
    orderSpan_->setVisible(order);
    listSpan_->setVisible(!order);
    // The export writes the purchase-order workbook whatever report is chosen, so its key is off
    // for the two lists.
    export_->setEnabled(order);
}

// Though const, this can change the date boxes, which are padded in place before they are read.
// For the All range, from and to stay empty.
PurchasePrintOptions PurchasePrintPage::options(bool forExport) const {
    ui::PrintPanel* panel = window_->printPanel();
    PurchasePrintOptions o;
    // The bounds keep the cast inside the enum; a choice of -1 becomes 0.
    o.output = PurchaseOutput(qBound(0, panel->reportChoice(), 3));
    o.range = PurchaseRange(qBound(0, panel->option(), 2));
    if (o.range == PurchaseRange::Single) {
        o.from = panel->singleLabel()->text().trimmed();
    } else if (o.range == PurchaseRange::Range) {
        o.from = rangeBox(0)->text().trimmed();
        o.to = rangeBox(1)->text().trimmed();
    }
    o.halfSheet = !forExport && paper_[0]->isChecked();
    // A workbook uses the half-sheet block length whichever paper is ticked.
    o.linesPerPage = forExport || paper_[0]->isChecked() ? kHalfSheetLines : kA4Lines;
    // Padded again because a print may start while a date box still has the focus and has not yet
    // signalled the end of editing.
    for (QLineEdit* date : {lists_[0], lists_[1]})
        ui::PadControlDate(date, 7);
    o.dateFrom = lists_[0]->text().trimmed();
    o.dateTo = lists_[1]->text().trimmed();
    // The highest seven-digit value, so a blank upper date sets no limit.
    if (o.dateTo.isEmpty()) o.dateTo = QStringLiteral("9999999");
    o.codeFrom = lists_[2]->text().trimmed();
    o.codeTo = lists_[3]->text().trimmed();
    if (o.codeTo.isEmpty()) o.codeTo = QString(15, u'z');
    o.nameText = lists_[4]->text().trimmed();
    o.vendorText = lists_[5]->text().trimmed();
    return o;
}

void PurchasePrintPage::PrintPurchases(bool preview, bool exportWorkbook) {
    QWidget* owner = window_;
    PurchasePrintOptions o = options(exportWorkbook);
    o.halfSheetPaper = app::state().SystemSettings.HalfSheetPaper;
    std::unique_ptr<report::Report> layout;
    report::Document doc;
    {
        // Lasts to the end of this block, before the dialogs open. The early exits call done()
        // first, so a message does not appear under a busy cursor.
        ui::BusyCursor busy;
        try {
            o.letterhead = ReadPurchaseLetterhead();
            if (o.isOrder()) {
                // For an export these rows only show whether there is anything to write; the
                // dialog's job fetches them again.
                const QVector<QStringList> rows = FillPurchaseOrderRows(o);
                if (rows.isEmpty()) {
                    busy.done();
                    ui::inform(kNoRows, QStringLiteral("訊息"), owner);
                    return;
                }
                // The layout outlives the local rows and a direct print runs it later, so it must
                // not refer to them.
                if (!exportWorkbook) layout = PurchaseOrderReport(rows, o);
            } else {
                const bool detail = o.output == PurchaseOutput::DetailList;
                const db::ListRows rows = detail ? PurchaseDetailRows(o) : PurchaseSummaryRows(o);
                if (rows.rows.isEmpty()) {
                    busy.done();
                    ui::inform(kNoRows, QStringLiteral("訊息"), owner);
                    return;
                }
                layout = detail ? PurchaseDetailListReport(rows, o) : PurchaseSummaryReport(rows, o);
            }
            if (layout && preview) doc = layout->run();
        } catch (const db::Error& e) {
            busy.done();
            ui::inform(e.text(), QStringLiteral("印表錯誤"), owner);
            return;
        } catch (const std::exception& e) {
            busy.done();
            ui::inform(QString::fromUtf8(e.what()), QStringLiteral("印表錯誤"), owner);
            return;
        }
    }
    const QString title = purchaseTitle(o);
    if (exportWorkbook) {
        ui::ExportTexts t;
        t.objectName = QStringLiteral("frm材料入庫明細表轉Excel");
        t.caption = QStringLiteral("採購單轉Excel");
        t.heading = QStringLiteral("將採購單轉成Excel檔格式");
        t.defaultPath = QDir(office::defaultFolder()).filePath(QStringLiteral("採購單-%1.xlsx").arg(core::TodayRoc()));
        t.failureTitle = QStringLiteral("轉Excel錯誤");
        // The job keeps its own copy of the options as they were at the key press. Fetching and
        // writing share one linesPerPage, which keeps rows and blocks in step.
        ui::ExportDialog dialog(
            t, [o](const QString& path, bool) { return WritePurchaseOrderWorkbook(path, FillPurchaseOrderRows(o), o); },
            owner);
        ui::runModal(dialog);
        return;
    }
    if (preview) {
        ui::runModal(report::PreviewWindow(std::move(doc), owner, title));
    } else {
        try {
            // A direct print runs the layout only now, outside the try above, so database errors
            // need a handler of their own.
            report::printWithDialog(layout->run(), owner, title);
        } catch (const db::Error& e) {
            ui::inform(e.text(), QStringLiteral("印表錯誤"), owner);
        }
    }
}

void PurchasePrintPage::pickVendor() {
    const auto pick = masters::vendorLookupSource().pick(QString(), window_);
    // No choice, or an entry with a blank code, leaves the box as it was.
    if (!pick || pick->code.trimmed().isEmpty()) return;
    // The condition is a vendor name, so the code is checked but not kept.
    lists_[5]->setText(pick->name.trimmed());
    lists_[5]->setFocus();
}

} // namespace stock::purchases
