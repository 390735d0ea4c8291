/*
 * Lets the user choose category and size of an order's paper and hands them to SavePaperIssue,
 * which does all the stock work. load keeps the stored columns in asLoaded_, and save passes them
 * back so that a change made elsewhere is noticed. Each failure gets its own title and status, and
 * only a successful save fills result_ for the order window.
 */
#include "orders/order_paper_stock_dialog.h"

#include "masters/phrase_store.h"
#include "orders/order_locks.h"
#include "orders/order_paper_stock_store.h"
#include "stock/paper_issue.h"
#include "ui/fields.h"
#include "ui/messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orders {

OrderPaperStockDialog::OrderPaperStockDialog(const QString& orderNo, QWidget* parent)
    : OrderDetailDialog(QStringLiteral("frm訂單紙庫"), QStringLiteral("紙庫"), orderNo, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    category_ = new QComboBox(this);
    category_->setObjectName(QStringLiteral("cbo類別"));
    size_ = new QComboBox(this);
    size_->setObjectName(QStringLiteral("cbo紙品尺寸"));
    // Free text is accepted in both boxes, but typing does not add it to the pick list.
    for (QComboBox* c : {category_, size_}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(ui::twips(2400));
    }
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("txt出庫代號"));
    ui::LockFieldYellow(number_);
    form->addRow(QStringLiteral("類　　別:"), category_);
    form->addRow(QStringLiteral("紙品尺寸:"), size_);
    form->addRow(QStringLiteral("出庫代號:"), number_);
    layout->addLayout(form);
    addButtons(layout);
}

void OrderPaperStockDialog::load() {
    size_->clear();
    // A failed phrase lookup is reported and loading goes on, because the size can still be typed.
    // LoadPaperIssue below is outside this try, so its error reaches the caller.
    try {
        size_->addItems(masters::PhraseContents(QStringLiteral("N-來紙尺寸")));
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("依類別取得片語資料錯誤"), this);
    }
    category_->clear();
    category_->addItems({"公司紙", "客戶紙"});
    const PaperIssueChoice c = LoadPaperIssue(orderKey());
    asLoaded_ = c.asLoaded;
    // Set after the lists are filled: adding items to an empty combo box selects the first one,
    // which would replace the stored choice.
    ui::SetComboText(category_, c.category);
    ui::SetComboText(size_, c.size);
    number_->setText(c.issueNumber);
}

int OrderPaperStockDialog::save() {
    const QString c = category_->currentText().trimmed(), s = size_->currentText().trimmed();
    // Both choices empty with a number still shown is not stopped here: that is how an issue is
    // withdrawn.
    if (c.isEmpty() && s.isEmpty() && number_->text().trimmed().isEmpty()) return 1; // nothing to do
    PaperIssueResult r;
    // OrderLocked derives from db::Error, so the general handler must stay last or it would catch
    // the lock too. Refusals and locks return 1, stale records and database errors 9.
    try {
        // Lives only inside the try block, so the cursor is restored before a handler opens its
        // message.
        ui::BusyCursor busy;
        r = SavePaperIssue(orderKey(), c, s, &asLoaded_);
    } catch (const stock::PaperStockRefused& e) {
        const bool unknown = e.reason() == stock::PaperStockRefused::Reason::UnknownPaper;
        ui::message({PaperRefusalText(e), unknown ? QStringLiteral("儲存錯誤") : QStringLiteral("警告"),
                     unknown ? ui::Icon::Error : ui::Icon::Warning, false},
                    this);
        return 1;
    } catch (const OrderLocked& e) {
        ui::message({e.message(), QStringLiteral("警告"), ui::Icon::Warning, false}, this);
        return 1;
    } catch (const db::StaleRecord& e) {
        ui::error(e.message(), QStringLiteral("更新錯誤"), this);
        return 9;
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("儲存錯誤"), this);
        return 9;
    }
    // After a withdrawal the number is empty, which clears the field here and the 紙庫 mark below.
    number_->setText(r.issueNumber);
    if (r.stockLeft)
        ui::message(
            {QStringLiteral("目前庫存 %1 令 %2 張！").arg(r.stockLeft->first).arg(r.stockLeft->second),
             QStringLiteral("訊息"), ui::Icon::Information, false},
            this);
    result_.fields[QStringLiteral("txt紙品尺寸")] = r.size;
    result_.fields[QStringLiteral("txt紙品類別")] = r.category;
    result_.fields[QStringLiteral("txt出庫代號")] = r.issueNumber;
    result_.marks[QStringLiteral("lne紙庫")] = !r.issueNumber.isEmpty();
    return 0;
}

} // namespace orders
