// Which production-detail dialog a window name opens, for the order window's
// hook and the schedule window.

#include "core/state.h"
#include "orders/incoming_paper_dialog.h"
#include "orders/ink_control_dialog.h"
#include "orders/order_hours_dialog.h"
#include "orders/order_marks_dialog.h"
#include "orders/order_paper_stock_dialog.h"
#include "orders/order_predelivery_dialog.h"
#include "orders/order_value_dialog.h"
#include "ui/modal.h"

#include <QCoreApplication>
#include <memory>

namespace orders {

// An unknown name returns nullopt before a dialog is built, so the caller can tell a name that is
// not listed here from a dialog that ran and left a result. Samples, plate number and cutting size
// share one dialog class and differ only in the description passed to it.
std::optional<OrderDialogResult> OpenProductionDialog(const QString& windowName, const QString& orderKey,
                                                      QWidget* parent) {
    // Owns the dialog although it also has a parent: it is destroyed when this function returns,
    // not when the parent goes, and a Qt child leaves its parent's list as it dies.
    std::unique_ptr<OrderDetailDialog> d;
    // Needed for the hours dialog alone, which gets its proposed press from UnfinishedFilter and
    // its proposed output from OrderHoursTotal.
    const auto& st = app::state();
    if (windowName == u"frm訂單耗時")
        d = std::make_unique<OrderHoursDialog>(orderKey, st.Misc.UnfinishedFilter,
                                               st.OrderContext.OrderHoursTotal, parent);
    else if (windowName == u"frm訂單紙版")
        d = std::make_unique<OrderMarksDialog>(orderKey, parent);
    else if (windowName == u"frm訂單紙庫")
        d = std::make_unique<OrderPaperStockDialog>(orderKey, parent);
    else if (windowName == u"frm訂單預交")
        d = std::make_unique<PreDeliveryDialog>(orderKey, parent);
    else if (windowName == u"frm訂單來紙")
        d = std::make_unique<IncomingPaperDialog>(orderKey, parent);
    else if (windowName == u"frm訂單樣本")
        d = std::make_unique<OrderValueDialog>(SamplesDialog(), orderKey, parent);
    else if (windowName == u"frm訂單版號")
        d = std::make_unique<OrderValueDialog>(PlateNumberDialog(), orderKey, parent);
    else if (windowName == u"frm訂單裁切尺寸")
        d = std::make_unique<OrderValueDialog>(CuttingSizeDialog(), orderKey, parent);
    else if (windowName == u"frm訂單墨控")
        d = std::make_unique<InkControlDialog>(
            orderKey, InkFoldersFrom(QCoreApplication::applicationDirPath() + QStringLiteral("/zanthe.ini")),
            parent);
    else if (windowName == u"frm訂單前單單號")
        d = std::make_unique<PreviousOrderDialog>(orderKey, parent);
    else
        return std::nullopt;
    ui::runModal(*d);
    // Read only after the modal run has ended, and returned by value, since the dialog dies with
    // this function.
    return d->result();
}

} // namespace orders
