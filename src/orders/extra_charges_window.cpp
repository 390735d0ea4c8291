#include "orders/extra_charges_window.h"

#include "core/big5.h"
#include "core/money.h"
#include "core/state.h"
#include "core/text.h"
#include "lookups/lookup_windows.h"
#include "orders/pricing_store.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/record_window.h"
#include "ui/sheet_grid.h"
#include "ui/worked_out.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>

namespace orders {

namespace {
constexpr int kExtraGridRows = 30;
}

ExtraChargesWindow::ExtraChargesWindow(ExtraCharges kind, const QString& orderNo, const QString& workDate,
                                       bool hasContractLines, QWidget* parent)
    : QDialog(parent), kind_(ExtraChargesOf(kind)), orderNo_(orderNo.trimmed()),
      workDate_(workDate.trimmed()) {
    setObjectName(kind_.windowName);
    setWindowTitle(kind_.caption);
    auto* layout = new QGridLayout(this);
    auto* bar = new QToolBar(QStringLiteral("Toolbar1"), this);
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (auto [key, caption, tip] :
         {std::tuple{"exit", "離開", "離開(ESC)"}, std::tuple{"save", "儲存", "儲存(F8)"}}) {
        QAction* a = ui::addToolbarKey(bar, QString::fromUtf8(key), QString::fromUtf8(caption),
                                       QString::fromUtf8(tip));
        const bool save = QByteArray(key) == "save";
        connect(a, &QAction::triggered, this, [this, bar, save] {
            bar->setEnabled(false);
            QPointer<ExtraChargesWindow> self(this);
            if (!save)
                reject();
            else if (SaveExtraCharges() == 0)
                accept();
            if (self) bar->setEnabled(true);
        });
    }
    layout->addWidget(bar, 0, 0, 1, 6);

    const PricingOrder order = ReadPricingOrder(orderNo_);
    pricePercent_ = order.pricePercent;
    const auto pair = [&](const QString& caption, const QString& name, const QString& text, int row,
                          int col) {
        layout->addWidget(new QLabel(caption, this), row, col);
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        layout->addWidget(l, row, col + 1);
        return l;
    };
    pair(QStringLiteral("訂單單號:"), QStringLiteral("lbl訂單單號"), orderNo_, 1, 0);
    pair(QStringLiteral("印件名稱:"), QStringLiteral("lbl印件名稱"), order.印件名稱1, 1, 2);
    auto* discount = new QLabel(
        QStringLiteral("現金折扣率: ") + core::AmountText(pricePercent_) + QStringLiteral(" %"), this);
    discount->setObjectName(QStringLiteral("lbl現金折扣率"));
    discount->setVisible(pricePercent_ != 100);
    layout->addWidget(discount, 1, 4);
    total_ = pair(QStringLiteral("合計:"), QStringLiteral("lbl合計"), QString(), 3, 4);

    grid_ = new ui::SheetGrid(kExtraGridRows, int(kind_.columns.size()), this);
    for (int c = 0; c < kind_.columns.size(); ++c) {
        grid_->setColText(c + 1, kind_.columns[c].heading);
        grid_->setColWidthChars(c + 1, c == 0 ? 20 : 7);
        if (const int mode = kind_.columns[c].keyMode; mode >= 0)
            grid_->setColCharRule(c + 1, [mode](int k) { return ui::FilterKeyAscii(k, mode); });
        // A figure column holds what may be typed into it, the worked-out subtotal too.
        if (kind_.columns[c].decimals >= 0) grid_->setColMaxBytes(c + 1, kind_.columns[c].maxBytes);
    }
    ui::SetSheetRowHeight(400, grid_);
    layout->addWidget(grid_, 2, 0, 1, 6);

    delete_ = new QPushButton(QStringLiteral("明細刪除"), this);
    delete_->setObjectName(QStringLiteral("cmd刪除"));
    helper_ = new QPushButton(QStringLiteral("輔助(F9)"), this);
    helper_->setObjectName(QStringLiteral("cmd輔助"));
    layout->addWidget(delete_, 3, 0);
    layout->addWidget(helper_, 3, 1);
    if (kind_.kind == ExtraCharges::Receipts) {
        auto* copy = new QPushButton(QStringLiteral("複製加工"), this);
        copy->setObjectName(QStringLiteral("scmd複製加工"));
        copy->setVisible(hasContractLines);
        layout->addWidget(copy, 3, 2);
        connect(copy, &QPushButton::clicked, this, [this] {
            if (LineCount >= 1 &&
                !ui::message({QStringLiteral("確定要刪除目前資料，而重新複製「加工資料」？"),
                              QStringLiteral("刪除詢問"), ui::Icon::Question, true},
                             this))
                return;
            CopyContractLines();
        });
    }
    resize(ui::twips(11400), ui::twips(6600));
    connect(delete_, &QPushButton::clicked, this, [this] {
        if (!ui::DeleteSheetLine(LineCount, grid_)) return;
        updateTotal();
        grid_->setFocus();
    });
    grid_->holdLineKey(delete_, [this] { return LineCount; });
    connect(helper_, &QPushButton::clicked, this, [this] {
        grid_->setFocus();
        phraseLookup();
    });

    connect(grid_, &ui::SheetGrid::selectionChanged, this, [this](int, int col) {
        if (auto* list = grid_->dropDown()) list->hide();
        if (!ui::IsPreviousRowFilled(grid_)) return;
        const QString heading = grid_->ColText(col);
        if (heading == u"單位") {
            ui::SheetRows rows;
            for (const QString& u : units_)
                rows.append(QVariantList{QString(), u});
            if (kind_.kind == ExtraCharges::Rotary) rows = {QVariantList{QString(), QString()}};
            dropDown_ = ui::BuildCellDropDown(kind_.kind == ExtraCharges::Rotary ? QStringLiteral("另收單位")
                                                                                 : QStringLiteral("單位"),
                                              grid_, dropDown_, rows);
            ui::ShowCellDropDown(dropDown_, grid_);
        }
        helper_->setEnabled(heading == u"內容" || heading == u"單位");
        deleteRule();
    });
    connect(grid_, &ui::SheetGrid::dropDownChanged, this, [this](int value) {
        if (value < 0 || !grid_->dropDown()) return;
        const QString picked = grid_->dropDown()->item(value)->text();
        if (kind_.kind == ExtraCharges::Rotary &&
            ui::RefuseUnfitCellFill(grid_, grid_->Row(), amountColumn(),
                                    lineAmount(grid_->Row(), grid_->Col(), picked), this))
            return;
        grid_->setText(picked);
        if (kind_.kind == ExtraCharges::Rotary) LineAmount(grid_->Row());
        ui::ExtendRowCount(LineCount, grid_);
        updateTotal();
        deleteRule();
    });
    connect(grid_, &ui::SheetGrid::keyPressed, this, [this](int key, Qt::KeyboardModifiers, bool* handled) {
        if (key == Qt::Key_F9) {
            phraseLookup();
            *handled = true;
            return;
        }
        if (key < Qt::Key_Space || key > 0xffff) return;
        if (!ui::IsPreviousRowFilled(grid_)) {
            *handled = true;
            ui::message(
                {QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), ui::Icon::Warning, false},
                this);
            return;
        }
        if (const auto& rule = grid_->ColCharRule(grid_->Col()); rule && rule(key) == 0) *handled = true;
    });
    connect(grid_, &ui::SheetGrid::endEdit, this, [this](int row, int col, QString* text, bool* cancel) {
        if (*cancel) return;
        const ExtraColumn& c = kind_.columns[col - 1];
        // A figure past its cell is refused in it, never cut; a text is cut, that message the
        // only word.
        if (ui::FitEntryLength(grid_, row, col, text, c.maxBytes, c.message(), this, c.decimals >= 0) ==
            ui::EntryLength::Refused)
            return;
        if (c.decimals >= 0) {
            // A figure is read whole, as the save reads it; what is none is refused here and
            // the clerk stays in the cell with the text.
            const std::optional<QString> n =
                ui::ReadSheetNumber(*text, row, c.heading, c.decimals, this,
                                    core::NegativeUnderKeyMode(c.keyMode) == core::Negative::Allowed);
            if (!n) {
                grid_->keepEditing();
                return;
            }
            *text = ExtraCellText(c, *n);
        }
        if (c.reprices) {
            // A line whose subtotal cannot fit its column is refused in the cell typed.
            if (ui::RefuseUnfitCellFigure(grid_, row, amountColumn(), lineAmount(row, col, *text), this))
                return;
            grid_->setTextRC(row, col, *text);
            LineAmount(row);
        }
        ui::ExtendRowCount(LineCount, grid_);
        updateTotal();
        deleteRule();
    });
}

void ExtraChargesWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (firstActivation_) {
        firstActivation_ = false;
        setEnabled(false);
        QApplication::processEvents();
        LoadExtraChargeLines();
        setEnabled(true);
    }
    grid_->setFocus();
}

void ExtraChargesWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F8) {
        if (SaveExtraCharges() == 0) accept();
    } else if (e->key() == Qt::Key_Escape) {
        reject();
    } else {
        QDialog::keyPressEvent(e);
    }
}

void ExtraChargesWindow::deleteRule() {
    ui::EnableIfRowInRange(LineCount, grid_, delete_);
}

void ExtraChargesWindow::updateTotal() {
    ui::ShowWorkedOut(total_, core::AmountText(ExtraTotal(kind_.kind, gridLines())));
}

QVector<ExtraLine> ExtraChargesWindow::gridLines() const {
    QVector<ExtraLine> lines;
    for (int r = 1; r <= LineCount && r <= grid_->MaxRow(); ++r) {
        ExtraLine l;
        for (int c = 1; c <= grid_->MaxCol(); ++c)
            l << grid_->TextRC(r, c);
        lines << l;
    }
    return lines;
}

int ExtraChargesWindow::amountColumn() const {
    return ExtraColumnIndex(kind_, QStringLiteral("小計")) + 1;
}

QString ExtraChargesWindow::lineAmount(int row, int col, const QString& text) const {
    ExtraLine l;
    for (int c = 1; c <= grid_->MaxCol(); ++c)
        l << (c == col ? text : grid_->TextRC(row, c));
    return ExtraLineAmount(kind_.kind, l, pricePercent_);
}

void ExtraChargesWindow::LineAmount(int row) {
    ui::ShowWorkedOut(grid_, row, amountColumn(), lineAmount(row, 0, QString()));
    updateTotal();
}

int ExtraChargesWindow::LoadExtraChargeLines() {
    ui::BusyCursor busy;
    LineCount = 0;
    ui::ClearSheet(grid_);
    try {
        units_ = ReadUnitPhrases();
    } catch (const db::Error& e) {
        ui::message({e.text(), QStringLiteral("取得所有單位資料錯誤"), ui::Icon::Error, false}, this);
    }
    try {
        const StoredExtraCharges stored = ReadExtraCharges(kind_.kind, orderNo_);
        asLoaded_ = stored.asLoaded;
        total_->setText(stored.subtotal);
        ui::SheetRows rows;
        for (const ExtraLine& l : stored.lines) {
            QVariantList r;
            for (const QString& t : l)
                r << t;
            rows << r;
        }
        if (!rows.isEmpty()) {
            LineCount = int(rows.size());
            ui::WriteRowsToSheet(grid_, rows);
            ui::ExtendRowCount(LineCount, grid_);
        }
    } catch (const db::Error& e) {
        busy.done();
        ui::message({e.text(), QStringLiteral("錯誤"), ui::Icon::Error, false}, this);
        return 9;
    }
    deleteRule();
    return 0;
}

void ExtraChargesWindow::CopyContractLines() {
    ui::BusyCursor busy;
    LineCount = 0;
    ui::ClearSheet(grid_);
    try {
        ui::SheetRows rows;
        for (const ExtraLine& l : ReadContractLinesAsExtra(orderNo_)) {
            QVariantList r;
            for (const QString& t : l)
                r << t;
            rows << r;
        }
        if (!rows.isEmpty()) {
            LineCount = int(rows.size());
            ui::WriteRowsToSheet(grid_, rows);
            ui::ExtendRowCount(LineCount, grid_);
        }
    } catch (const db::Error& e) {
        busy.done();
        ui::message({e.text(), QStringLiteral("複製加工錯誤"), ui::Icon::Error, false}, this);
    }
    updateTotal();
    deleteRule();
}

void ExtraChargesWindow::phraseLookup() {
    if (!ui::IsPreviousRowFilled(grid_)) return;
    const QString heading = grid_->ColText(grid_->Col());
    if (heading != u"內容" && heading != u"單位") return;
    auto& lookup = app::state().Lookup;
    lookup.LookupSearchText = heading == u"單位" ? QStringLiteral("G-單位") : QStringLiteral("E-內容");
    lookups::showLookup(lookups::片語輔助視窗(), this);
    const QString phrase = lookup.FoundRow[0].toString().trimmed();
    if (phrase.isEmpty()) return;
    const int row = grid_->Row(), col = grid_->Col();
    grid_->setTextRC(row, col, heading == u"單位" ? core::CutToByteLength(phrase, 4) : phrase);
    ui::ExtendRowCount(LineCount, grid_);
    deleteRule();
    if (col < grid_->MaxCol()) grid_->SetActiveCell(row, col + 1);
}

int ExtraChargesWindow::SaveExtraCharges() {
    if (!ui::EndSheetEdits(this)) return 9; // the cell refused its entry and said why
    updateTotal();
    const auto& st = app::state();
    const QVector<ExtraLine> lines = gridLines();
    ui::BusyCursor busy;
    try {
        orders::SaveExtraCharges(kind_.kind, orderNo_, lines, workDate_,
                                 LockInputsOf(st.SystemSettings, st.UserRights), &asLoaded_);
    } catch (const PricingRefused& e) {
        busy.done();
        ui::message({e.message(), e.title(), ui::Icon::Warning, false}, this);
        return 0;
    } catch (const db::StaleRecord& e) {
        busy.done();
        ui::message({e.message(), QStringLiteral("更新錯誤"), ui::Icon::Error, false}, this);
        return 9;
    } catch (const OrderSettled& e) {
        busy.done();
        ui::message({e.message(), QStringLiteral("警告"), ui::Icon::Warning, false}, this);
        return 9;
    } catch (const db::Error& e) {
        busy.done();
        ui::message({e.text(), QStringLiteral("儲存錯誤"), ui::Icon::Error, false}, this);
        return 9;
    }
    busy.done();
    saved_ = true;
    linesRemain_ = false;
    for (const ExtraLine& l : lines)
        for (const QString& cell : l)
            if (!cell.trimmed().isEmpty()) linesRemain_ = true;
    ui::message({QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), ui::Icon::Information, false},
                this);
    return 0;
}

} // namespace orders
