/*
 * Lets the clerk edit the print settings, the default remark and one customer's notes per month.
 * Each dialog keeps what it read in loaded_ and hands that back with the new values when it saves;
 * a db::StaleRecord or db::Error from the store ends in a message box and a false save(). The
 * confirm buttons call accept() only after save() has returned true, so an Accepted result means
 * the values were stored. Settings and notes are read at the end of construction, once their
 * widgets exist, and the remark is read when its dialog is shown.
 */
#include "billing/statement_dialogs.h"

#include "billing/statement_store.h"
#include "db/db.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/sheet_grid.h"
#include "ui/windows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace billing {

namespace {

// Push buttons inside a QDialog are auto-default unless told otherwise, and Enter in a field would
// then click one of them. Turning that off keeps Enter from saving or cancelling by accident.
QPushButton* statementDialogButton(QWidget* parent, const char16_t* name, const char16_t* caption) {
    auto* b = new QPushButton(QString::fromUtf16(caption), parent);
    b->setObjectName(QString::fromUtf16(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// --- frm請款單設定 ----------------------------------------------------------------

StatementSettingsDialog::StatementSettingsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm請款單設定"));
    setWindowTitle(QStringLiteral("設定"));
    auto* layout = new QGridLayout(this);
    format1_ = new QRadioButton(QStringLiteral("格式1"), this);
    format1_->setObjectName(QStringLiteral("sopt設定0"));
    format2_ = new QRadioButton(QStringLiteral("格式2"), this);
    format2_->setObjectName(QStringLiteral("sopt設定1"));
    // load() leaves the widgets as built when there is no settings row or the read fails, so this
    // is the arrangement shown in both cases.
    format1_->setChecked(true);
    layout->addWidget(format1_, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("客戶名稱在上，郵遞區號接地址"), this), 0, 1);
    layout->addWidget(format2_, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("郵遞區號單列，地址在上，客戶名稱在下"), this), 1, 1);
    noSystemText_ = new QCheckBox(QStringLiteral("不列印系統設定文字 (公司基本資料的「系統設定」)"), this);
    noSystemText_->setObjectName(QStringLiteral("chk設定1"));
    layout->addWidget(noSystemText_, 2, 0, 1, 2);
    top_ = new QLineEdit(this);
    top_->setObjectName(QStringLiteral("txt上邊界"));
    ui::filterKeys(top_, 1);
    bottom_ = new QLineEdit(this);
    bottom_->setObjectName(QStringLiteral("txt下邊界"));
    ui::filterKeys(bottom_, 1);
    layout->addWidget(new QLabel(QStringLiteral("上邊界:"), this), 3, 0);
    layout->addWidget(top_, 3, 1);
    layout->addWidget(new QLabel(QStringLiteral("下邊界:"), this), 4, 0);
    layout->addWidget(bottom_, 4, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = statementDialogButton(this, u"scmd確定", u"確 定");
    QPushButton* cancel = statementDialogButton(this, u"scmd取消", u"取 消");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 5, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (save()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ui::installFormKeys(this);
    load();
}

void StatementSettingsDialog::load() {
    try {
        const auto row = ReadStatementSettings();
        // Stored before the early return, because the two levels of optional differ: a filled
        // loaded_ with nothing inside means the table was read and had no row, while an empty
        // loaded_ means the read failed. save() passes that difference on.
        loaded_ = row;
        if (!row) return;
        // The two radio buttons share a parent and so exclude each other. With arrangement1 false
        // this call changes nothing, because Qt does not uncheck the checked button of such a
        // pair; checking format2_ on the next line is what clears format1_. Both calls are needed.
        format1_->setChecked(row->arrangement1);
        format2_->setChecked(!row->arrangement1);
        noSystemText_->setChecked(row->noSystemText);
        top_->setText(row->marginTop);
        bottom_->setText(row->marginBottom);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("錯誤"), this);
    }
}

bool StatementSettingsDialog::save() {
    // Both margins are checked before anything is written. The first one refused stops the save,
    // and its text is left selected so that typing replaces it.
    for (QLineEdit* box : {top_, bottom_}) {
        const QString refusal = StatementMarginRefusal(box->text());
        if (!refusal.isEmpty()) {
            ui::warn(refusal, QStringLiteral("訊息"), this);
            box->setFocus();
            box->selectAll();
            return false;
        }
    }
    try {
        SaveStatementSettings(
            {format1_->isChecked(), noSystemText_->isChecked(), top_->text(), bottom_->text()}, loaded_);
        return true;
    } catch (const db::StaleRecord& e) {
        ui::error(e.message(), QStringLiteral("更新錯誤"), this);
        return false;
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("錯誤"), this);
        return false;
    }
}

// --- frm請款備註預設 --------------------------------------------------------------

StatementRemarkDialog::StatementRemarkDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm請款備註預設"));
    setWindowTitle(QStringLiteral("請款備註預設"));
    // Qt deletes this dialog once it is closed, by either button as well. It must therefore be
    // created with new, and a plain pointer to it must not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("txt備註"));
    text_->setMinimumSize(ui::twips(6000), ui::twips(1500));
    layout->addWidget(text_);
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = statementDialogButton(this, u"scmd確定", u"確 定");
    QPushButton* cancel = statementDialogButton(this, u"scmd取消", u"取 消");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (save()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void StatementRemarkDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    try {
        // If the read throws, the assignment does not happen: on a first show loaded_ stays empty
        // and the box stays blank, which save() can tell from a stored remark that is empty text.
        loaded_ = ReadStatementRemark();
        text_->setPlainText(*loaded_);
    } catch (const db::Error& err) {
        ui::error(err.text(), QStringLiteral("錯誤"), this);
    }
}

bool StatementRemarkDialog::save() {
    try {
        // Blank space and empty lines around the remark are dropped, while those between its lines
        // stay. The comparison copy in loaded_ is passed exactly as it was read.
        SaveStatementRemark(text_->toPlainText().trimmed(), loaded_);
        return true;
    } catch (const db::StaleRecord& e) {
        ui::error(e.message(), QStringLiteral("更新錯誤"), this);
        return false;
    } catch (const db::Error& e) {
        // The old remark stays; so does the dialog, with the text typed.
        ui::error(e.text(), QStringLiteral("錯誤"), this);
        return false;
    }
}

// --- frm客戶請款說明 --------------------------------------------------------------

CustomerNotesDialog::CustomerNotesDialog(const QString& customer, QWidget* parent)
    : QDialog(parent), customer_(customer.trimmed()) {
    setObjectName(QStringLiteral("frm客戶請款說明"));
    setWindowTitle(QStringLiteral("請款說明"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new ui::SheetGrid(30, 2, this);
    grid_->setColText(1, QStringLiteral("請款年月"));
    grid_->setColText(2, QStringLiteral("說明"));
    grid_->setColWidthChars(1, 10);
    grid_->setColWidthChars(2, 60);
    grid_->setMinimumSize(ui::twips(9000), ui::twips(4500));
    layout->addWidget(grid_);
    auto* buttons = new QHBoxLayout;
    delete_ = statementDialogButton(this, u"cmd刪除", u"明細刪除");
    QPushButton* ok = statementDialogButton(this, u"scmd確定", u"確 定");
    QPushButton* cancel = statementDialogButton(this, u"scmd取消", u"取 消");
    buttons->addWidget(delete_);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(grid_, &ui::SheetGrid::endEdit, this, &CustomerNotesDialog::endEdit);
    connect(grid_, &ui::SheetGrid::keyPressed, this, [this](int key, Qt::KeyboardModifiers, bool* handled) {
        // No gaps: a row is typed only below a filled one.
        const int row = grid_->Row();
        // Qt's key codes from Key_Space to Key_ydiaeresis are the printable Latin-1 keys. Arrows,
        // Tab, Delete and function keys have far higher codes, so they still work on a row that
        // may not be typed in yet. With row 2 empty in both columns, a 1 typed in row 3 is
        // swallowed and warned about, but Up still moves away. Row 1 has no row above it to check.
        if (row > 1 && grid_->TextRC(row - 1, 1).isEmpty() && grid_->TextRC(row - 1, 2).isEmpty() &&
            key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis) {
            *handled = true;
            ui::warn(QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), this);
        }
    });
    connect(delete_, &QPushButton::clicked, this, &CustomerNotesDialog::deleteRow);
    grid_->holdLineKey(delete_, [this] { return filledRows(); });
    connect(ok, &QPushButton::clicked, this, [this] {
        if (save()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    load();
}

void CustomerNotesDialog::load() {
    try {
        const QVector<StatementNote> notes = ReadStatementNotes(customer_);
        loaded_ = notes;
        // Grid rows count from 1 and the list from 0, so the note at index i goes into row i + 1.
        // The grid is enlarged before the write when that row lies past its end.
        for (int i = 0; i < notes.size(); ++i) {
            if (i + 1 > grid_->MaxRow()) grid_->setRowCount(i + 2);
            grid_->setTextRC(i + 1, 1, notes[i].month);
            grid_->setTextRC(i + 1, 2, notes[i].text);
        }
        hasNotes_ = !notes.isEmpty();
        // Without notes the cursor starts in the month of row 1; with three notes it starts in the
        // text of row 3, the last one.
        grid_->SetActiveCell(notes.isEmpty() ? 1 : int(notes.size()), notes.isEmpty() ? 1 : 2);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("顯示資料錯誤"), this);
    }
}

// Checks an entry as its cell's edit ends. The month column accepts only what AcceptNoteMonth can
// read and takes over the form it returns, so the grid may show something other than what was
// typed. The text column is limited by kNoteTextBytes, a limit in bytes, whereas the message
// speaks of characters. A refused entry returns early, before the row count is looked at.
void CustomerNotesDialog::endEdit(int row, int col, QString* text, bool* cancel) {
    if (col == 1) {
        const auto month = AcceptNoteMonth(*text);
        if (!month) {
            ui::warn(QStringLiteral("請款年月輸入錯誤!"), QStringLiteral("日期輸入錯誤"), this);
            grid_->keepEditing(); // the cell keeps what it held; the clerk corrects the entry
            return;
        }
        *text = *month;
    } else if (ui::FitEntryLength(grid_, row, col, text, kNoteTextBytes, QStringLiteral("最多只可輸入255個字!"),
                                  this) == ui::EntryLength::Refused) {
        return; // a figure past the cell; a text is cut
    }
    if (row >= grid_->MaxRow()) grid_->setRowCount(row + 1);
}

// Gives the number of the last row with text in either column, not how many rows have text: with
// rows 1 and 3 filled it gives 3. Cells holding only spaces count as empty, and an empty grid
// gives 0.
int CustomerNotesDialog::filledRows() const {
    int last = 0;
    for (int r = 1; r <= grid_->MaxRow(); ++r)
        if (!grid_->TextRC(r, 1).trimmed().isEmpty() || !grid_->TextRC(r, 2).trimmed().isEmpty()) last = r;
    return last;
}

// Changes the grid only. The stored notes lose the row when save() writes the remaining ones, so
// cancelling the dialog keeps it.
void CustomerNotesDialog::deleteRow() {
    int rows = filledRows();
    if (ui::DeleteSheetLine(rows, grid_)) grid_->setFocus();
}

bool CustomerNotesDialog::save() {
    // A cell still being edited has not yet given its text to the grid. Ending the edit first runs
    // it through endEdit() and lets the loop below read it; without this the last entry typed
    // could be lost.
    if (!ui::EndSheetEdits(this)) return false; // the cell refused its entry and said why
    QVector<StatementNote> notes;
    // A blank row above the last filled one is handed over as an empty pair, not skipped here.
    for (int r = 1; r <= filledRows(); ++r)
        notes.append({grid_->TextRC(r, 1).trimmed(), grid_->TextRC(r, 2).trimmed()});
    try {
        SaveStatementNotes(customer_, notes, loaded_);
    } catch (const NoteRefused& refused) {
        ui::error(refused.message, QStringLiteral("儲存錯誤"), this);
        return false;
    } catch (const db::StaleRecord& e) {
        ui::error(e.message(), QStringLiteral("更新錯誤"), this);
        return false;
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("儲存錯誤"), this);
        return false;
    }
    // The list ends at a row that has text, so a list that is not empty holds at least one real
    // note. It is set only after the store has accepted the notes, so a failed save leaves the
    // flag as it was.
    hasNotes_ = !notes.isEmpty();
    return true;
}

bool EditCustomerNotes(const QString& customer, bool markerShown, QWidget* parent) {
    CustomerNotesDialog dialog(customer, parent);
    // Only an accepted dialog has saved, so hasNotes() is asked only then. Confirming after
    // deleting all rows gives false and the marker goes away.
    if (ui::runModal(dialog) != QDialog::Accepted) return markerShown;
    return dialog.hasNotes();
}

} // namespace billing
