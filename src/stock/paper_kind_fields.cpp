/*
 * Ties together the category, customer and quantity boxes on a paper window's record page. A
 * change of category opens or locks the customer, and a change of reams or sheets works out the
 * total again. The window calls in for the rest: fillCategories to load the list,
 * showStoredCustomer once a record is shown and refuseUnfitTotal when saving.
 */
#include "stock/paper_kind_fields.h"

#include "core/money.h"
#include "db/db.h"
#include "masters/customer_lookup.h"
#include "masters/master_window.h"
#include "stock/paper_store.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/worked_out.h"
#include "ui/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace stock {

// The window becomes the parent, so this object is destroyed with it. The boxes are used without a
// null test: the window must already have them under these column names, as a combo box for the
// category and line edits for the rest, on a page with a grid layout.
PaperKindFields::PaperKindFields(masters::MasterWindow* window, const QString& reamsColumn,
                                 const QString& sheetsColumn, const QString& totalColumn)
    : QObject(window), window_(window), totalColumn_(totalColumn) {
    category_ = qobject_cast<QComboBox*>(window->box(QStringLiteral("類別")));
    customer_ = qobject_cast<QLineEdit*>(window->box(QStringLiteral("客戶代號")));
    reams_ = qobject_cast<QLineEdit*>(window->box(reamsColumn));
    sheets_ = qobject_cast<QLineEdit*>(window->box(sheetsColumn));
    total_ = qobject_cast<QLineEdit*>(window->box(totalColumn));
    ui::setExempt(category_); // its two items are filled once per window
    ui::filterKeys(window->box(QStringLiteral("磅數")), 4);
    ui::filterKeys(reams_, 1);
    ui::filterKeys(sheets_, 4);
    for (QLineEdit* e : {reams_, sheets_})
        e->setAlignment(Qt::AlignRight);
    // Boxes as wide as what they take.
    for (const char* c : {"類別", "紙品名稱", "紙品尺寸"})
        window->box(QString::fromUtf8(c))->setMaximumWidth(ui::twips(3600));
    for (QWidget* w : {window->box(QStringLiteral("磅數")), static_cast<QWidget*>(reams_),
                       static_cast<QWidget*>(sheets_), static_cast<QWidget*>(customer_)})
        w->setMaximumWidth(ui::twips(1500));
    window->box(QStringLiteral("備註"))->setMaximumWidth(ui::twips(6000));

    auto* page = customer_->parentWidget();
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    customerButton_ = new QPushButton(QStringLiteral("客戶視窗"), page);
    customerButton_->setObjectName(QStringLiteral("scmd客戶代號"));
    customerButton_->setFocusPolicy(Qt::NoFocus);
    customerButton_->setAutoDefault(false);
    customerName_ = new QLabel(page);
    customerName_->setObjectName(QStringLiteral("lbl客戶簡稱"));
    // A label does not paint its palette background by default, and the colours set in
    // categoryRule would not show.
    customerName_->setAutoFillBackground(true);
    customerName_->setMinimumWidth(ui::twips(2000));
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // Finds the grid cell of the customer box, so the button and the name land to its right
    // wherever the window placed it.
    grid->getItemPosition(grid->indexOf(customer_), &row, &column, &rowSpan, &columnSpan);
    grid->addWidget(customerButton_, row, column + 1);
    grid->addWidget(customerName_, row, column + 2, 1, 3);

    // The customer: Enter looks the code or short name up, else the list on it; a code left
    // typed is looked up when the box is left or the record saved, one no customer has refused.
    // A locked box (company paper) takes no customer.
    field_ = new ui::CodeField(customer_, nullptr, customerName_, masters::customerLookupSource(), this);
    field_->setCaption(QStringLiteral("客戶名稱"));
    if (ui::boxLength(customer_) != ui::kNoBoxLength) field_->setMaxLength(ui::boxLength(customer_));
    connect(category_, &QComboBox::currentTextChanged, this, [this] { categoryRule(); });
    // Any edit of the code empties the name, so the name of the former customer does not stay
    // beside a new code.
    connect(customer_, &QLineEdit::textChanged, customerName_, &QLabel::clear);
    connect(customerButton_, &QPushButton::clicked, this, [this] {
        // The focus moves on to the remark only when the lookup reports success; otherwise it
        // stays where it was.
        if (!field_->openLookup(QString())) return;
        window_->box(QStringLiteral("備註"))->setFocus();
    });
    for (QLineEdit* e : {reams_, sheets_})
        connect(e, &QLineEdit::textChanged, this, [this] {
            // Both boxes empty hold no quantity: the total goes empty too, never keeping
            // what the boxes held before.
            if (reams_->text().isEmpty() && sheets_->text().isEmpty()) {
                total_->clear();
                return;
            }
            // A total past its box is not shown cut: the box stays empty and the save refuses it.
            ui::ShowWorkedOut(total_, totalText());
        });
}

// 2 reams and 250 sheets give 1250. The sum is worked in core::Exact, the type that the stock
// quantities use.
QString PaperKindFields::totalText() const {
    return core::AmountText(core::Exact(db::val(reams_->text())) * core::Exact(500.0) +
                            core::Exact(db::val(sheets_->text())));
}

bool PaperKindFields::refuseUnfitTotal() {
    // An empty total beside a filled box means that the figure did not fit. Two empty boxes are no
    // quantity and pass, as does a total that is shown. The figure is worked out again because the
    // box no longer holds it.
    return total_->text().isEmpty() && !(reams_->text().isEmpty() && sheets_->text().isEmpty()) &&
           ui::RefuseUnfitFigure(total_, totalColumn_, totalText(), window_);
}

void PaperKindFields::fillCategories() {
    // Clearing and filling change the current text, which would run categoryRule in between and
    // could empty the customer. The rule therefore does not run for the item that becomes current
    // here.
    const QSignalBlocker block(category_);
    category_->clear();
    category_->addItems({CompanyPaper(), CustomerPaper()});
}

void PaperKindFields::categoryRule() {
    // Any text other than company paper, an empty one included, opens the customer box.
    const bool company = category_->currentText() == CompanyPaper();
    if (company) {
        field_->clear();
        ui::LockField(customer_);
    } else {
        ui::EnableField(customer_);
    }
    customerButton_->setEnabled(!company);
    customerName_->setEnabled(!company);
    QPalette p = customerName_->palette();
    const QColor back = company ? ui::silver() : window_->palette().color(QPalette::Window);
    // Window and Base get the same colour, so the background is the same whichever role is used to
    // paint it.
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Base, back);
    customerName_->setPalette(p);
}

void PaperKindFields::showStoredCustomer() {
    const QString code = customer_->text().trimmed();
    std::optional<ui::CodePick> pick;
    if (!code.isEmpty()) {
        try {
            pick = masters::customerLookupSource().resolve(code);
        } catch (const db::Error&) {
            // A failed lookup counts as no customer and raises no message, so the record can still
            // be shown.
            pick.reset();
        }
    }
    // The lookup also accepts short names, so a match counts only when its code is the stored one;
    // a customer whose short name happens to equal the code is not taken.
    if (pick && pick->code == code) {
        field_->setPick(*pick);
    } else {
        // With signals blocked, emptying the box does not reach the handlers of textChanged as an
        // edit.
        const QSignalBlocker block(customer_);
        field_->clear();
    }
}

} // namespace stock
