/*
 * Runs the window, for customers or for vendors, where a mailing list is gathered, edited and
 * printed. ShowList fills the grid from a code range and an optional month, endEdit and
 * appendPicked add single rows, and RowCount tells how many grid rows belong to the list. Printing
 * first saves the marked rows and then runs a layout over what was saved. An event filter on the
 * application sees keys before the controls do and passes those of the grid to gridKey. Code
 * searches use the records loaded at the first activation.
 */
#include "mailing/bulk_mail_window.h"

#include "admin/company_store.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "core/text.h"
#include "db/control_characters.h"
#include "db/db.h"
#include "lookups/lookup_windows.h"
#include "mailing/bulk_mail_reports.h"
#include "mailing/bulk_mail_settings.h"
#include "report/deliver.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/record_window.h"
#include "ui/sheet_grid.h"
#include "ui/windows.h"
#include "ui/wrapping_button.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace mailing {

namespace {

QRect mailRect(int left, int top, int width, int height) {
    return {ui::twips(left), ui::twips(top), ui::twips(width), ui::twips(height)};
}

QLabel* mailLabel(QWidget* parent, const QString& name, const QString& text, const QRect& r) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(r);
    return l;
}

QPushButton* mailButton(QWidget* parent, const QString& name, const QString& text, const QRect& r) {
    auto* b = new ui::WrappingButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(r);
    b->setAutoDefault(false);
    return b;
}

// What differs between the customer and the vendor window.
struct MailWindowTexts {
    // The fields are all plain char pointers filled by position, so two swapped texts in the
    // initialisers below would still compile.
    const char *name, *caption, *monthBox, *monthLabel, *codeBox, *nameLabel, *codeLabel, *heading1, *heading2,
        *duplicate, *emptyMaster, *monthError, *loadError;
};

// Both sets are static, so the returned reference stays valid for callers that keep it.
const MailWindowTexts& textsOf(MailParty party) {
    static const MailWindowTexts customer{"frm大宗郵件明細", "大宗郵件明細", "txt請款年月", "請款年月:",
                                          "txt客戶代號", "lbl客戶簡稱", "客戶名稱:", "客戶代號", "客戶簡稱",
                                          "此筆客戶資料重複! 請重新點選資料!", "請先新增「客戶資料」!",
                                          "「請款年月」日期輸入錯誤!", "取得所有客戶資料錯誤"};
    static const MailWindowTexts vendor{"frm大宗郵件明細_廠商", "大宗郵件明細(廠商)", "txt付款年月", "付款年月:",
                                        "txt廠商代號", "lbl廠商簡稱", "廠商名稱:", "廠商代號", "廠商簡稱",
                                        "此筆廠商資料重複! 請重新點選資料!", "請先新增「廠商資料」!",
                                        "「付款年月」日期輸入錯誤!", "取得所有廠商資料錯誤"};
    return party == MailParty::Customer ? customer : vendor;
}

// The narrow strings in these tables hold Chinese text in UTF-8; a Latin-1 conversion would garble
// it.
QString u8(const char* s) {
    return QString::fromUtf8(s);
}

const int kCodeBytes = 10; // a customer's or a vendor's code
// Columns are recognised by their heading. These two texts therefore both label the grid and
// decide what endEdit, gridClicked and gridKey do in a column, so a heading must be changed here
// and not just where it is shown.
const char* const kContactHeading = "聯絡人";
const char* const kMarkHeading = "列印";

struct PrintButton {
    const char* name;
    const char* caption;
    MailPrintKind kind;
    int left;
};
// The positions in this table matter: the constructor places the five buttons from it, and its tab
// order names them by index, 4 being the list. The last number is the left edge in twips.
const PrintButton kPrintButtons[] = {
    {"scmd直式信封", "直式信封", MailPrintKind::VerticalEnvelope, 4620},
    {"scmd橫式信封", "橫式信封", MailPrintKind::HorizontalEnvelope, 6000},
    {"scmd直式標籤", "直式標籤", MailPrintKind::VerticalLabel, 7380},
    {"scmd橫式標籤", "橫式標籤", MailPrintKind::HorizontalLabel, 8760},
    {"scmd郵件明細", "郵件明細", MailPrintKind::List, 10140},
};

// What a print is called: the list's title, or what its envelopes or labels are.
QString mailPrintTitle(MailPrintKind kind) {
    // The list has a title of its own; the other kinds borrow their button's caption. A kind
    // without a button would get an empty title.
    if (kind == MailPrintKind::List) return QStringLiteral("大宗郵件明細表");
    for (const PrintButton& p : kPrintButtons)
        if (p.kind == kind) return u8(p.caption);
    return {};
}

} // namespace

// party_ must be set before makeCodeField runs, which reads it for names and lookups. No data is
// read here; that waits for the first activation, when the window can show an error.
BulkMailWindow::BulkMailWindow(MailParty party, QWidget* parent) : QMainWindow(parent), party_(party) {
    const MailWindowTexts& t = textsOf(party);
    setObjectName(u8(t.name));
    setWindowTitle(u8(t.caption));
    QFont font(QStringLiteral("新細明體"));
    font.setPointSize(12);
    setFont(font);

    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar_->setFixedHeight(ui::twips(795));
    for (auto [key, caption, tip] : {std::tuple{"exit", "   離開   ", "離開(ESC)"}, std::tuple{"設定", "設定", "設定"}}) {
        // The click handler keeps its own copy of the key, because the loop variable is gone by
        // the time of a click.
        const QString k = u8(key);
        QAction* a = ui::addToolbarKey(toolbar_, k, u8(caption), u8(tip));
        connect(a, &QAction::triggered, this, [this, k] { toolbarClicked(k); });
    }
    auto* picture = new QWidget(toolbar_);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(mailRect(4440, 120, 5415, 495));
    mailLabel(picture, QStringLiteral("Label1(4)"), QStringLiteral("起始掛號號碼:"), mailRect(0, 120, 1500, 240));
    start_ = new QLineEdit(picture);
    start_->setObjectName(QStringLiteral("txt起始掛號號碼"));
    start_->setGeometry(mailRect(1620, 60, 1995, 375));
    ui::setBoxLength(start_, 20);
    ui::filterKeys(start_, 1);

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    bar->addWidget(new QLabel(QStringLiteral("總筆數"), bar));
    count_ = new QLabel(QStringLiteral("0"), bar);
    count_->setObjectName(QStringLiteral("lbl總筆數"));
    count_->setMinimumWidth(ui::twips(900));
    bar->addWidget(count_);
    bar->addWidget(new QLabel(bar), 1);
    bar->addPermanentWidget(new QLabel(QStringLiteral("系統日期"), bar));
    bar->addPermanentWidget(new QLabel(core::pcToday().toString(QStringLiteral("yyyy/MM/dd")), bar));

    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pic基本資料"));
    setCentralWidget(page);
    mailLabel(page, QStringLiteral("Label1(5)"), u8(t.monthLabel), mailRect(420, 300, 1020, 240));
    month_ = new QLineEdit(page);
    month_->setObjectName(u8(t.monthBox));
    month_->setGeometry(mailRect(1500, 240, 795, 375));
    ui::setBoxLength(month_, 5);
    ui::filterKeys(month_, 1);
    mailLabel(page, QStringLiteral("Label1(2)"), u8(t.codeLabel), mailRect(2580, 300, 1020, 240));
    // Field 0 is the lower end of the range and field 1 the upper; ShowList passes them on in that
    // order.
    codes_[0] = makeCodeField(0, page);
    codes_[0]->box()->setGeometry(mailRect(3660, 240, 1155, 375));
    codes_[0]->nameLabel()->setGeometry(mailRect(4800, 240, 1440, 375));
    mailLabel(page, QStringLiteral("Label1(3)"), QStringLiteral("～"), mailRect(6300, 300, 240, 240));
    codes_[1] = makeCodeField(1, page);
    codes_[1]->box()->setGeometry(mailRect(6600, 240, 1155, 375));
    codes_[1]->nameLabel()->setGeometry(mailRect(7740, 240, 1440, 375));
    auto* show = mailButton(page, QStringLiteral("scmd顯示資料"), QStringLiteral("確定"), mailRect(9480, 150, 1215, 555));

    auto* frame = new QFrame(page);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(mailRect(240, 780, 11295, 5445));
    // SheetGrid's own calls, such as setColText and TextRC, count from 1, while the calls taken
    // from the Qt table, such as setColumnWidth and setItem, count from 0. That is why c - 1
    // appears below and why the mark is column 5 in one place and 4 in another.
    grid_ = new ui::SheetGrid(30, 5, frame);
    grid_->setGeometry(mailRect(60, 60, 11175, 5330));
    const char* headings[5] = {t.heading1, t.heading2, "聯絡電話", kContactHeading, kMarkHeading};
    for (int c = 1; c <= 5; ++c)
        grid_->setColText(c, u8(headings[c - 1]));
    // 12, 25, 20, 20 and about 7.3 characters, shared out over what the grid shows.
    const double widths[5] = {12, 25, 20, 20, 7.3};
    // What remains for the columns after the row header, a scroll bar and 4 pixels. 84.3 is the
    // sum of the five widths: with 850 pixels of room the first column gets 120 and the second
    // 252. int() rounds down, so the columns together do not exceed the room.
    const int room = grid_->width() - grid_->verticalHeader()->sizeHint().width() -
                     grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 4;
    for (int c = 1; c <= 5; ++c)
        grid_->setColumnWidth(c - 1, int(room * widths[c - 1] / 84.3));
    // A stretched last section would override the share just given to the mark column.
    grid_->horizontalHeader()->setStretchLastSection(false);
    ui::SetSheetRowHeight(400, grid_);
    // Gives the starting rows their centred mark cells before anything is listed.
    ensureRows(0);

    help_ = mailButton(page, QStringLiteral("cmd輔助"), QStringLiteral("輔助(F9)"), mailRect(660, 6360, 495, 525));
    delete_ = mailButton(page, QStringLiteral("cmd刪除"), QStringLiteral("明細刪除"), mailRect(1260, 6360, 495, 525));
    for (QPushButton* b : {help_, delete_}) {
        QFont small = font;
        small.setPointSize(7);
        b->setFont(small);
    }
    QLabel* sortLabel =
        mailLabel(page, QStringLiteral("Label1(0)"), QStringLiteral("排序:"), mailRect(2040, 6480, 540, 240));
    // Each caption on one line: the two buttons widen and keep their gap, starting further
    // left, no further than the grid's frame, when they would reach the sort caption.
    {
        // right() is the last pixel inside a widget, one less than x plus width, hence the - 1
        // here and the + 1 further down. With help_ at 44, 33 wide, and delete_ at 84, right() is
        // 76 and the gap is 7.
        const int gap = delete_->x() - help_->geometry().right() - 1;
        int widths[2], x = help_->x();
        for (int i = 0; i < 2; ++i) {
            // The cast holds because mailButton creates a ui::WrappingButton behind its
            // QPushButton return type.
            auto* b = static_cast<ui::WrappingButton*>(i == 0 ? help_ : delete_);
            widths[i] = qMax(b->width(), b->oneLineWidth());
        }
        // Keeps one more gap free before the sort caption. With a limit of 129, x at 44, widths 40
        // and 50 and a gap of 7, the pair would end at 141, so x moves back to 32.
        const int limit = sortLabel->x() - gap;
        if (x + widths[0] + gap + widths[1] > limit)
            x = qMax(frame->x(), limit - widths[0] - gap - widths[1]);
        help_->setGeometry(x, help_->y(), widths[0], help_->height());
        delete_->setGeometry(help_->geometry().right() + 1 + gap, delete_->y(), widths[1], delete_->height());
    }
    const char* sorts[2] = {"地址", "代號"};
    for (int i = 0; i < 2; ++i) {
        sort_[i] = new QRadioButton(u8(sorts[i]), page);
        sort_[i]->setObjectName(ui::arrayName(QStringLiteral("sopt排序"), i));
        sort_[i]->setGeometry(mailRect(2700 + 840 * i, 6420, 795, 375));
    }
    // Exactly one order is chosen from the start. PrintMailing looks at this button alone: checked
    // means by address, unchecked by code.
    sort_[0]->setChecked(true);
    QPushButton* prints[5];
    for (int i = 0; i < 5; ++i) {
        const PrintButton& p = kPrintButtons[i];
        prints[i] = mailButton(page, u8(p.name), u8(p.caption), mailRect(p.left, 6300, 1275, 645));
        const MailPrintKind kind = p.kind;
        connect(prints[i], &QPushButton::clicked, this, [this, kind] { PrintMailing(kind); });
    }

    // Tab order: the small buttons, the grid, the selection, the sort, the prints, the start number.
    QList<QWidget*> order{help_,  delete_, grid_,    codes_[0]->box(), codes_[1]->box(), month_, show, sort_[0],
                          sort_[1], prints[4], prints[2], prints[1], prints[0], prints[3], start_};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(show, &QPushButton::clicked, this, [this] { ShowList(); });
    connect(help_, &QPushButton::clicked, this, [this] { helpClicked(); });
    connect(delete_, &QPushButton::clicked, this, [this] { deleteRow(); });
    // The count is passed as a function, so the grid asks for the present RowCount instead of
    // keeping the one from construction.
    grid_->holdLineKey(delete_, [this] { return RowCount; });
    // Editing opens only in the code and contact columns, and only below a filled row, so typing
    // cannot leave a gap in the list.
    connect(grid_, &ui::SheetGrid::startEdit, this, [this](int, int col, bool* cancel) {
        const QString h = grid_->ColText(col);
        *cancel = !(h == u8(textsOf(party_).heading1) || h == u8(kContactHeading)) || !ui::IsPreviousRowFilled(grid_);
    });
    connect(grid_, &ui::SheetGrid::endEdit, this, &BulkMailWindow::endEdit);
    connect(grid_, &ui::SheetGrid::clicked, this, &BulkMailWindow::gridClicked);
    connect(grid_, &ui::SheetGrid::selectionChanged, this, &BulkMailWindow::selectionChanged);
    help_->setEnabled(true);
    delete_->setEnabled(false);

    setFixedSize(ui::twips(11910), ui::twips(8205));
    ui::CenterForm(this);
    ui::installFormKeys(this);
    // The window sees every key before its controls (Esc, and the grid's keys).
    qApp->installEventFilter(this);
}

// Taken off before the members go, so that no event reaches eventFilter while the window is being
// torn down.
BulkMailWindow::~BulkMailWindow() {
    qApp->removeEventFilter(this);
}

// Gives the field two ways to a code: resolve looks for an exact code or short name in the loaded
// records, and pick opens the lookup window. Both answer nullopt when there is no usable code. The
// lambdas hold this, so the field must not outlive the window; being a child of its page, it does
// not.
ui::CodeField* BulkMailWindow::makeCodeField(int index, QWidget* parent) {
    const MailWindowTexts& t = textsOf(party_);
    ui::LookupSource source;
    source.resolve = [this](const QString& text) -> std::optional<ui::CodePick> {
        const std::optional<QStringList> found = SearchMailRecords(records_, text);
        if (!found || found->value(kRecordCode).isEmpty()) return std::nullopt;
        return ui::CodePick{found->value(kRecordCode), found->value(kRecordName), {}};
    };
    source.pick = [this](const QString& text, QWidget* caller) -> std::optional<ui::CodePick> {
        // The search text travels through shared application state, so it has to be set before
        // showLookup, and the chosen code is read back after it returns.
        auto& lookup = app::state().Lookup;
        lookup.LookupSearchText = text;
        if (party_ == MailParty::Vendor) lookup.OrderPartnerText.clear();
        lookups::showLookup(party_ == MailParty::Customer ? lookups::客戶輔助視窗() : lookups::廠商輔助視窗(),
                            caller);
        if (lookups::foundCode().isEmpty()) return std::nullopt;
        return ui::CodePick{lookups::foundCode(), lookups::foundElement(1), {}};
    };
    source.resolveErrorTitle = QStringLiteral("依條件搜尋陣列錯誤");
    source.master = party_ == MailParty::Customer ? QStringLiteral("客戶資料") : QStringLiteral("廠商資料");
    // mid(3) drops the "txt" of the box name, so "txt客戶代號" gives a button called "cmd客戶代號", with
    // the index added by arrayName.
    auto* field = new ui::CodeField({ui::arrayName(u8(t.codeBox), index),
                                     ui::arrayName(QStringLiteral("cmd") + u8(t.codeBox).mid(3), index),
                                     ui::arrayName(u8(t.nameLabel), index), QString()},
                                    source, parent);
    field->button()->hide();
    field->setMaxLength(10);
    field->setKeepNamedOnCancel(true);
    ui::upperKeys(field->box());
    field->nameLabel()->setAutoFillBackground(true);
    QPalette p = field->nameLabel()->palette();
    p.setColor(QPalette::Window, Qt::white);
    field->nameLabel()->setPalette(p);
    field->nameLabel()->setFrameShape(QFrame::Panel);
    field->nameLabel()->setFrameShadow(QFrame::Sunken);
    // Any change, typed or set, empties the name until the code is resolved again.
    connect(field->box(), &QLineEdit::textChanged, field->nameLabel(), &QLabel::clear);
    return field;
}

bool BulkMailWindow::event(QEvent* e) {
    // The flag is cleared before the work starts, because closing a message box shown by
    // firstActivation activates this window again and would otherwise start a second load.
    if (e->type() == QEvent::WindowActivate && FirstActivation) {
        FirstActivation = false;
        firstActivation();
    }
    return QMainWindow::event(e);
}

void BulkMailWindow::firstActivation() {
    const MailWindowTexts& t = textsOf(party_);
    // The window takes no input during the load, and eventFilter leaves keys alone while it is
    // disabled. Each path enables it again before showing a message.
    setEnabled(false);
    try {
        ui::BusyCursor busy;
        records_ = LoadMailPartners(party_);
        recordsLoaded_ = true;
    } catch (const db::Error& e) {
        setEnabled(true);
        ui::error(e.text(), u8(t.loadError), this);
        return;
    }
    setEnabled(true);
    // Also protects the calls to first() and last() below, which need at least one record.
    if (records_.isEmpty()) {
        ui::message({u8(t.emptyMaster), QStringLiteral("訊息"), ui::Icon::Information}, this);
        return;
    }
    // The records are in code order, so the two ends give the widest range, and confirming at once
    // lists everybody.
    const QStringList& first = records_.first();
    const QStringList& last = records_.last();
    codes_[0]->setPick({first[kRecordCode].trimmed(), first[kRecordName].trimmed(), {}});
    codes_[1]->setPick({last[kRecordCode].trimmed(), last[kRecordName].trimmed(), {}});
    month_->clear();
    month_->setFocus();
}

void BulkMailWindow::toolbarClicked(const QString& key) {
    if (key == u"exit") {
        // Tells closeEvent not to ask, so the toolbar leaves without a question while the title
        // bar's close button brings one. The flag is reset in case the window stays open.
        closingByCommand_ = true;
        close();
        closingByCommand_ = false;
    } else if (key == u"設定") {
        BulkMailSettingsDialog dialog(this);
        ui::runModal(dialog);
    }
}

void BulkMailWindow::closeEvent(QCloseEvent* e) {
    // Esc has already asked in eventFilter and sets the flag too, which keeps the same question
    // from coming twice.
    if (!closingByCommand_ &&
        !ui::message({QStringLiteral("確定離開大宗郵件明細嗎？"), ui::appTitle(), ui::Icon::Question, true}, this)) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

QString BulkMailWindow::headingOf(int col) const {
    return grid_->ColText(col);
}

bool BulkMailWindow::inColumn(const char* heading) const {
    return headingOf(grid_->Col()) == u8(heading);
}

// rows is the length of the list. A grid of 30 rows serves up to 29 lines; for 30 it has no spare
// row left and grows to 50. Growing by 20 at a time saves doing it for each added line.
void BulkMailWindow::ensureRows(int rows) {
    // A free row always follows the list, for typing the next code.
    const int had = grid_->MaxRow();
    // The second condition catches a grid with enough rows whose mark cells have not been made
    // yet, as on the first call.
    if (had >= rows + 1 && markCells_ == had) return;
    if (had < rows + 1) grid_->setRowCount(rows + 20);
    // The mark column is centred: its cells exist from the start and keep their looks.
    for (int r = markCells_; r < grid_->MaxRow(); ++r) {
        auto* mark = new QTableWidgetItem;
        mark->setTextAlignment(Qt::AlignCenter);
        // The grid takes ownership of the item. markCells_ remembers how far this has gone, so
        // existing marks are not replaced by empty ones.
        grid_->setItem(r, 4, mark);
    }
    markCells_ = grid_->MaxRow();
}

void BulkMailWindow::showCount() {
    count_->setText(QString::number(RowCount));
}

// The month is checked before anything is cleared, so a mistyped one leaves the present list
// standing. After that point an error or an empty result leaves an empty grid and a count of 0.
void BulkMailWindow::ShowList() {
    const MailWindowTexts& t = textsOf(party_);
    if (!MailMonthValid(month_->text())) {
        ui::message({u8(t.monthError), QStringLiteral("錯誤"), ui::Icon::Warning}, this);
        month_->setFocus();
        return;
    }
    RowCount = 0;
    ui::ClearSheet(grid_);
    QVector<QStringList> rows;
    try {
        ui::BusyCursor busy;
        rows = BuildMailList(party_, codes_[0]->box()->text(), codes_[1]->box()->text(), month_->text());
    } catch (const db::Error& e) {
        showCount();
        ui::error(e.text(), QStringLiteral("錯誤"), this);
        return;
    }
    if (rows.isEmpty()) {
        ui::message({QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), ui::Icon::Warning}, this);
    } else {
        RowCount = int(rows.size());
        // Makes the rows and their centred mark cells before the texts are written into them.
        ensureRows(RowCount);
        ui::WriteRowsToSheet(grid_, rows);
    }
    showCount();
    // The delete button depends on both the list length and the current row, so it is set anew
    // wherever either may have changed.
    ui::EnableIfRowInRange(RowCount, grid_, delete_);
}

// Returns 0 when the list is stored and 9 when it is not; by then the clerk has been told why. An
// open cell is closed first, since its text would otherwise be missing from what is read out of
// the grid.
int BulkMailWindow::SaveMailList() {
    if (!ui::EndSheetEdits(this)) return 9; // the cell refused its entry and said why
    QVector<QStringList> rows;
    ui::ReadSheetToArray(grid_, rows);
    try {
        ui::BusyCursor busy;
        // The namespace is needed: the plain name would mean this member function.
        mailing::SaveMailList(rows, RowCount);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("儲存錯誤"), this);
        return 9;
    }
    return 0;
}

// Saves before anything else, because the layouts work from the stored list, and marks or contacts
// changed in the grid count only once they are there. A failed save ends the print, so an older
// list is not printed by mistake.
void BulkMailWindow::PrintMailing(MailPrintKind kind) {
    if (SaveMailList() != 0) return;
    try {
        MailPrintParams p;
        MailLayout layout;
        // Counted after the save, so a list in which no row is marked stops here with a message.
        if (CountMailingRecords(party_) == 0) {
            ui::message({QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), ui::Icon::Warning}, this);
            return;
        }
        const admin::CompanyProfile company = admin::LoadCompanyProfile(1);
        const MailPrintSettings settings = PrintSettingsOrDefaults();
        p.party = party_;
        p.addressOrder = sort_[0]->isChecked();
        p.firstNumber = start_->text().trimmed();
        p.companyName = company.公司名稱.trimmed();
        p.companyAddress = company.公司地址.trimmed();
        p.companyPhone = company.電話.trimmed();
        p.labelLayout = settings.印表機型號;
        p.halfSheetPaper = app::state().SystemSettings.HalfSheetPaper;
        layout = ChooseMailLayout(kind, settings);
        std::unique_ptr<report::Report> r = CreateMailLayout(layout, p);
        // A null pointer means there is no report for this layout; the clerk is told its name and
        // nothing is printed.
        if (!r) {
            ui::inform(QStringLiteral("「%1」功能尚未包含在這個版本中。").arg(MailLayoutName(layout)),
                       QStringLiteral("訊息"), this);
            return;
        }
        report::Document doc;
        {
            // The busy cursor lasts for this block only and is gone before deliver() takes the
            // finished document.
            ui::BusyCursor busy;
            doc = r->run();
        }
        report::deliver(doc, true, this, mailPrintTitle(kind));
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("印表錯誤"), this);
    }
}

// Takes a record in the column order of the master arrays, whether found by search or picked in a
// lookup. The contact moves from record column 5 to grid column 4, and the new row starts out
// marked. A column missing from the record is written as empty text.
void BulkMailWindow::fillRow(int row, const QStringList& record) {
    grid_->setTextRC(row, 1, record.value(kRecordCode).trimmed());
    grid_->setTextRC(row, 2, record.value(kRecordName).trimmed());
    grid_->setTextRC(row, 3, record.value(kRecordPhone).trimmed());
    grid_->setTextRC(row, 4, record.value(kRecordContact).trimmed());
    grid_->setTextRC(row, 5, QStringLiteral("V"));
}

// Hands the lookup the codes already listed and returns whether the clerk confirmed; the picks
// stay in shared state for appendPicked.
bool BulkMailWindow::openMultiLookup(const QString& text) {
    auto& lookup = app::state().Lookup;
    // The empty first entry makes positions match grid rows: with A01 and B02 listed, the keys are
    // "", "A01", "B02".
    QVariantList keys{QString()};
    for (int r = 1; r <= RowCount; ++r)
        keys << grid_->TextRC(r, 1).trimmed();
    lookup.PickedKeys = keys;
    lookup.LookupSearchText = text;
    lookups::showLookup(party_ == MailParty::Customer ? lookups::客戶輔助視窗_多筆() : lookups::廠商輔助視窗_多筆(),
                        this);
    return lookup.DialogConfirmed;
}

bool BulkMailWindow::appendPicked() {
    // A copy: showing the count may not run into a later lookup's rows.
    const QVector<QVariantList> picked = app::state().Lookup.PickedRows;
    bool any = false;
    for (const QVariantList& p : picked) {
        // The first pick without a code ends the list, even if more entries follow.
        if (p.value(kRecordCode).toString().trimmed().isEmpty()) break;
        QStringList record;
        for (const QVariant& v : p)
            record << core::ValueText(v);
        ++RowCount;
        ensureRows(RowCount);
        fillRow(RowCount, record);
        showCount();
        ui::EnableIfRowInRange(RowCount, grid_, delete_);
        any = true;
    }
    return any;
}

// On entry text holds what was typed; on return it holds what the cell will show, unless cancel
// refuses the entry. In the code column the loaded records are searched first, and only text that
// matches nothing and is short enough to be a code opens the lookup.
void BulkMailWindow::endEdit(int row, int col, QString* text, bool* cancel) {
    const MailWindowTexts& t = textsOf(party_);
    const QString heading = headingOf(col);
    if (heading == u8(t.heading1)) {
        // The clerk may type a code or a short name; either way the whole row is filled from the
        // record, and the cell ends up showing the code.
        const std::optional<QStringList> found = SearchMailRecords(records_, *text);
        if (found && !found->value(kRecordCode).isEmpty()) {
            bool duplicate = false;
            for (int r = 1; r <= RowCount && !duplicate; ++r)
                duplicate = grid_->TextRC(r, 1).trimmed() == found->value(kRecordCode);
            if (duplicate) {
                // Dropped, not kept: the code is on the list already, and Esc in this
                // window asks to leave it rather than abandoning the cell.
                ui::message({u8(t.duplicate), QStringLiteral("警告"), ui::Icon::Warning}, this);
                *cancel = true;
            } else {
                fillRow(row, *found);
            }
        } else if (ui::RefuseLongEntry(*text, kCodeBytes, ui::LongCodeMessage(heading, kCodeBytes), grid_, this)) {
            // Longer than any code and no short name: refused in its cell, no list opened on it.
            return;
        } else if (openMultiLookup(*text)) {
            // Picks go after the last list row. When the clerk typed in the first free row, the
            // first pick lands in that very row and is read back into the cell below.
            appendPicked();
        } else {
            *cancel = true;
        }
    } else if (heading == u8(kContactHeading)) {
        const ContactText cut = CutContact(*text);
        if (cut.cut) {
            *text = cut.text;
            ui::message({QStringLiteral("最多只可輸入20個字元!"), QStringLiteral("訊息"), ui::Icon::Warning}, this);
        }
        // Stored in the grid now because the cell's text is read back from there at the end;
        // without this the old contact would return.
        grid_->setTextRC(row, col, *text);
    }
    // The cell takes only what was written above.
    if (!*cancel) *text = grid_->TextRC(row, col);
    grid_->setFocus();
    if (!*cancel) {
        // An entry in the free row can lengthen the list, so ensureRows follows to provide the
        // next free row.
        ui::ExtendRowCount(RowCount, grid_);
        ensureRows(RowCount);
        ui::EnableIfRowInRange(RowCount, grid_, delete_);
    }
    showCount();
}

// Switches between "V" and empty. Since saving keeps only rows marked "V", a click leaves somebody
// out of the print without removing the line. A row without a code takes no mark.
void BulkMailWindow::gridClicked(int row, int col) {
    if (headingOf(col) == u8(kMarkHeading) && !grid_->TextRC(row, 1).trimmed().isEmpty())
        grid_->setTextRC(row, col, grid_->TextRC(row, col) == u"V" ? QString() : QStringLiteral("V"));
    ui::EnableIfRowInRange(RowCount, grid_, delete_);
}

// Help is offered only in the code column, the one place where a lookup can fill something in.
// Below an unfilled row nothing is touched and the buttons keep their state.
void BulkMailWindow::selectionChanged(int, int col) {
    if (!ui::IsPreviousRowFilled(grid_)) return;
    if (headingOf(col) == u8(textsOf(party_).heading1)) {
        ui::EnableIfPreviousRowFilled(help_, grid_);
    } else {
        help_->setEnabled(false);
        ui::setBackColor(help_, ui::silver());
    }
    ui::EnableIfRowInRange(RowCount, grid_, delete_);
}

void BulkMailWindow::deleteRow() {
    // When no line was removed, the count on show is still right and the focus stays where it is.
    if (!ui::DeleteSheetLine(RowCount, grid_)) return;
    showCount();
    grid_->setFocus();
}

// Serves both the button and F9. The focus goes to the grid first, because clicking the button may
// have taken it away. Outside the code column, or below an unfilled row, nothing opens.
void BulkMailWindow::helpClicked() {
    grid_->setFocus();
    if (!ui::IsPreviousRowFilled(grid_) || !inColumn(textsOf(party_).heading1)) return;
    if (!openMultiLookup(grid_->Text().trimmed())) return;
    appendPicked();
    grid_->SetActiveCell(grid_->Row(), grid_->Col() + 1);
}

// Moves right, then from the last column to the first of the next row; in the very last cell it
// stays put.
void BulkMailWindow::moveToNextCell() {
    if (grid_->Col() < grid_->MaxCol())
        grid_->SetActiveCell(grid_->Row(), grid_->Col() + 1);
    else if (grid_->Row() < grid_->MaxRow())
        grid_->SetActiveCell(grid_->Row() + 1, 1);
}

// Returns true when the key is used up and false when the control should still get it. The target
// tells the situation: a line edit is the open cell editor, the grid or its viewport means no cell
// is being edited, and keys of other widgets are left alone.
bool BulkMailWindow::gridKey(QKeyEvent* e, QWidget* target) {
    const int key = e->key();
    const QString text = e->text();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter has to be added by hand, since its text is a control character. It then counts as an
    // attempt to type and brings the warning below an unfilled row.
    const bool character = enter || (!text.isEmpty() && !db::IsControlCharacterAt(text, 0));
    const bool codeColumn = inColumn(textsOf(party_).heading1);
    if (auto* editor = qobject_cast<QLineEdit*>(target)) {
        if (enter) {
            if (!grid_->commitEdit()) return true; // refused: the clerk stays in the cell
            grid_->setFocus();
            moveToNextCell();
            return true;
        }
        // Lower case goes into the editor as capitals and the original key is dropped. insert()
        // replaces a selection just as typing would. Digits and capitals are unchanged by
        // toUpper() and pass through normally.
        if (codeColumn && character && text != text.toUpper()) {
            editor->insert(text.toUpper());
            return true;
        }
        return false;
    }
    if (target != grid_ && target != grid_->viewport()) return false;
    // Comes before the test of the row above because helpClicked makes that test itself, without a
    // message.
    if (key == Qt::Key_F9) {
        helpClicked();
        return true;
    }
    // Below an unfilled row all remaining keys stop here, but only characters and Enter bring the
    // warning.
    if (!ui::IsPreviousRowFilled(grid_)) {
        if (character)
            ui::message({QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), ui::Icon::Warning}, this);
        return true;
    }
    // Only the contact and the mark can be emptied this way. The code identifies the row, and name
    // and phone come with it, so in those columns the key does nothing.
    if (key == Qt::Key_Delete) {
        if (inColumn(kContactHeading) || inColumn(kMarkHeading)) grid_->setText(QString());
        return true;
    }
    // F2 is the usual edit key of Qt's item views; it is used up here so that it opens no editor.
    if (key == Qt::Key_F2) return true;
    if (enter) {
        moveToNextCell();
        return true;
    }
    // Arrow keys and combinations with Ctrl or Alt go on to the grid.
    if (!character || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    if (codeColumn) {
        if (text == text.toUpper()) return false;
        // Typing over a code cell opens its editor with the key's text, so a lower-case key is
        // replaced by a new event with the capital. forwarding_ lets that event through
        // eventFilter without another round in this function.
        QKeyEvent upper(QEvent::KeyPress, key, e->modifiers(), text.toUpper());
        forwarding_ = true;
        QCoreApplication::sendEvent(grid_, &upper);
        forwarding_ = false;
        return true;
    }
    return !inColumn(kContactHeading); // the filled-only columns take no typing
}

// Sitting on the application, this sees the events of all its objects. The tests narrow them to
// key presses for widgets of this window while it is enabled; a dialog opened from here is a
// window of its own, so its keys are not taken.
bool BulkMailWindow::eventFilter(QObject* o, QEvent* e) {
    // Done ahead of the key test, which would let a FocusOut go by unused.
    if (o == month_ && e->type() == QEvent::FocusOut) ui::PadControlDate(month_, 5);
    if (e->type() != QEvent::KeyPress || forwarding_) return QMainWindow::eventFilter(o, e);
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->window() != this || !isEnabled()) return QMainWindow::eventFilter(o, e);
    auto* ke = static_cast<QKeyEvent*>(e);
    // The keypad flag is ignored, but Esc with Shift, Ctrl or Alt is not taken as leaving.
    if (ke->key() == Qt::Key_Escape && (ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // The question runs its own event loop, during which the window may be destroyed, and
        // close() may delete it as well. The guarded pointer turns null then, so members are
        // touched only while the window exists.
        QPointer<BulkMailWindow> self(this);
        if (ui::message({QStringLiteral("確定離開大宗郵件明細嗎？"), ui::appTitle(), ui::Icon::Question, true}, this) &&
            self) {
            closingByCommand_ = true;
            close();
            if (self) closingByCommand_ = false;
        }
        // Used up even when the answer is no, so Esc does not also abandon an open cell.
        return true;
    }
    // The viewport and the cell editor lie inside the grid, so their keys take this way too.
    if (w == grid_ || grid_->isAncestorOf(w)) return gridKey(ke, w);
    return QMainWindow::eventFilter(o, e);
}

} // namespace mailing
