/*
 * Shows the editor for one user's name, password and rights, and passes the result to SaveUser.
 * The constructor only builds widgets; the data arrives at the first showing, when the staff names
 * are filled in before the edited user is loaded. Each group box drives its detail boxes through a
 * signal that also fires on changes made by code, so loading and granting depend on the order in
 * which boxes are set. Saving checks the passwords, asks for confirmation, gathers the boxes into
 * "0"/"1" texts and closes the dialog only on success. Administrators editing themselves do not
 * see the rights panel and get the rights set for them.
 */
#include "admin/user_editor_window.h"

#include "admin/user_admin_store.h"
#include "admin/users_store.h"
#include "core/rights.h"
#include "core/state.h"
#include "db/db.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/record_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace admin {

namespace {

// One group's captions; the groups stand in the order of core::kRightGroups because both are read
// with the same index.
struct GroupCaptions {
    const char16_t* box;
    // A caption's place in the list is its character's place in the stored detail text. Reordering
    // captions would reassign stored rights, and a list whose length differs from the group's
    // function count makes SaveUser refuse.
    std::initializer_list<const char16_t*> details; // nullptr: a box without caption
};

// Detail boxes by character position; hidden ones are listed in kHidden.
const std::array<GroupCaptions, 13> kCaptions{{
    {u"印刷作業",
     {u"印刷作業系統", u"未完工明細表", u"歷史工單明細", u"未批價稽核表", u"每日完工明細", u"收紙收版作業",
      nullptr, u"批價", u"審單後不可改", u"不可刪除"}},
    {u"生產管理", {u"印刷排程作業", u"工作日報作業", u"留版明細表", u"大宗郵件明細", u"車別統計總表"}},
    {u"應收帳款",
     {u"請款明細表", u"每月請款總表", u"應收帳齡分析", u"收款銷帳作業", u"應收票據明細", u"請款備註預設",
      u"訂單稽核表"}},
    {u"應付帳款", {u"廠商應付明細", u"每月付款總表", u"應付帳齡分析", u"付款銷帳作業", u"應付票據明細"}},
    {u"基本資料",
     {u"客戶管理系統", u"廠商管理系統", u"業務管理系統", u"片語基本資料", u"單價基本資料", u"手機發簡訊"}},
    {u"材料管理",
     {u"採購作業系統", u"材料出庫作業", u"材料基本資料", u"紙品基本資料", u"紙品入庫作業", u"紙品出庫作業"}},
    {u"報價作業", {u"報價作業系統", u"已成交明細表", u"未成交明細表", u"備註預設值"}},
    {u"其它作業", {u"銀行基本資料", u"備忘錄及公告"}},
    {u"薪資",
     {u"薪資發放作業", u"加班作業系統", u"請假作業系統", u"遲到扣款作業", u"人事基本資料", u"壽星明細表",
      u"特休明細表", u"加項自訂項目", u"減項自訂項目", u"薪資轉帳明細", u"薪資狀況表"}},
    {u"發票",
     {u"發票列印作業", u"發票月份資料", u"統一發票明細", u"發票日報明細", u"發票月報明細", u"品名基本資料",
      u"客戶發票登錄", u"廠商發票登錄", u"開立折讓單作業", u"發票營業額總表"}},
    {u"加工",
     {u"請款明細表", u"每月請款總表", u"廠商應付明細", u"每月付款總表", u"未批價稽核表", u"業績統計表",
      u"成本異常明細", u"成本分析表", u"每日銷貨明細"}},
    {u"會計", {u"傳票作業", u"分類帳冊", u"各種報表", u"基本資料", u"票據兌現作業"}},
    {u"維護",
     {u"系統參數設定", u"系統維護設定", u"系統權限設定", u"每月損益分析", u"印工收項統計", u"訂單備註預設",
      u"表尾備註預設", u"墨控檔案儲存表", u"手機簡訊設定"}},
}};

// Boxes kept invisible: 印刷作業 character 7 and 會計 票據兌現作業.
bool hiddenBox(int group, int index) {
    // A hidden box still exists in details_ and still supplies its character, so the positions
    // after it do not shift.
    return (group == 0 && index == 6) || (group == 11 && index == 4);
}

// Where a detail box stands in its group's column block: row, column.
QPoint boxPlace(int group, int index) {
    // The point holds the row in x and the column in y. Group 0, index 8 gives row 1, column 1:
    // the last three boxes stand in a second column.
    if (group == 0 && index >= 7) return {index - 7, 1};
    if (group == 8 && index >= 6) return {index - 6, 1};
    if (group == 9) {
        // Index 9 goes to row 5, and indexes 7 and 8 share row 8 in two columns.
        static const int rows[] = {0, 1, 2, 3, 4, 6, 7, 8, 8, 5}; // 發票營業額總表 after 發票月報明細
        return {rows[index], index == 8 ? 1 : 0};
    }
    if (group == 12) {
        // Index 8 takes row 3, so indexes 3 to 7 each move down by one. Only the place on screen
        // changes, not the character position.
        static const int rows[] = {0, 1, 2, 4, 5, 6, 7, 8, 3}; // 手機簡訊設定 under 系統權限設定
        return {rows[index], 0};
    }
    return {index, 0};
}

} // namespace

UserEditorDialog::UserEditorDialog(const QString& mode, const QString& editedName, QWidget* parent)
    : QDialog(parent), mode_(mode), editedName_(editedName) {
    setObjectName(QStringLiteral("frm使用者設定"));
    setWindowTitle(QStringLiteral("使用者設定"));
    // Decided once from the name passed in, so typing another name later does not alter it.
    selfEdit_ =
        mode_ == QStringLiteral("修改") && IsSameUser(editedName_, app::state().UserRights.AdminUserName);

    auto* outer = new QVBoxLayout(this);
    auto* frame = new ui::SingleRecordFrame(this);
    toolbar_ = frame->addToolbar();
    frame->onExit([this] { reject(); });
    frame->onSave([this] { saveAction(); });
    frame->onFirstShow([this] { firstActivation(); });
    outer->addWidget(toolbar_);

    auto* top = new QHBoxLayout;
    name_ = new QComboBox(this);
    name_->setObjectName(QStringLiteral("cbo使用者名稱"));
    name_->setEditable(true);
    // Typed names are accepted as text but do not join the staff list.
    name_->setInsertPolicy(QComboBox::NoInsert);
    ui::lowerKeys(name_);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("txt密碼"));
    confirm_ = new QLineEdit(this);
    confirm_->setObjectName(QStringLiteral("txt確認密碼"));
    for (QLineEdit* e : {password_, confirm_}) {
        e->setEchoMode(QLineEdit::Password);
        ui::setBoxLength(e, 15);
    }
    admin_ = new QLineEdit(this);
    admin_->setObjectName(QStringLiteral("txt管理者"));
    ui::setBoxLength(admin_, 1);
    // Stays hidden; LoadEditedUser puts the stored administrator flag into it.
    admin_->hide();
    top->addWidget(new QLabel(QStringLiteral("使用者名稱："), this));
    top->addWidget(name_, 1);
    top->addWidget(new QLabel(QStringLiteral("密　　碼："), this));
    top->addWidget(password_);
    top->addWidget(new QLabel(QStringLiteral("確認密碼："), this));
    top->addWidget(confirm_);
    outer->addLayout(top);

    rightsFrame_ = new QFrame(this);
    rightsFrame_->setObjectName(QStringLiteral("fra權限設定"));
    rightsFrame_->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(rightsFrame_);
    // Three rows of groups, as the panel arranges them.
    static const int firstOfRow[] = {0, 5, 9, 13};
    for (int row = 0; row < 3; ++row) {
        int column = 0;
        // Each row ends where the next begins: the second row holds groups 5 to 8, and the closing
        // 13 ends the third.
        for (int g = firstOfRow[row]; g < firstOfRow[row + 1]; ++g) {
            auto* block = new QGridLayout;
            auto* box = new QCheckBox(QString::fromUtf16(kCaptions[size_t(g)].box), rightsFrame_);
            box->setObjectName(QStringLiteral("chk") +
                               QString::fromUtf16(core::kRightGroups[size_t(g)].rightColumn));
            groups_[size_t(g)] = box;
            // The group box takes row 0 across both columns, which is why the detail boxes below
            // are placed at their row plus 1.
            block->addWidget(box, 0, 0, 1, 2);
            int index = 0;
            for (const char16_t* caption : kCaptions[size_t(g)].details) {
                auto* d = new QCheckBox(caption ? QString::fromUtf16(caption) : QString(), rightsFrame_);
                d->setObjectName(ui::arrayName(
                    QStringLiteral("chk") + QString::fromUtf16(core::kRightGroups[size_t(g)].name), index));
                const QPoint at = boxPlace(g, index);
                block->addWidget(d, at.x() + 1, at.y());
                if (hiddenBox(g, index)) d->setVisible(false);
                // Appended in caption order, so the list index equals the character position used
                // when loading and saving.
                details_[size_t(g)] << d;
                ++index;
            }
            // Row 12 lies below the longest block, which ends at row 9, and takes up the spare
            // height so that the boxes stay together at the top.
            block->setRowStretch(12, 1);
            // The toggled signal is sent only when the state really changes, whether by the user
            // or by setChecked.
            connect(box, &QCheckBox::toggled, this, [this, g](bool on) { applyGroupRule(g, on); });
            grid->addLayout(block, row, column++, Qt::AlignTop);
        }
    }
    // Thirteen groups of boxes are taller than a 768-line screen: they scroll there.
    auto* rightsView = new QScrollArea(this);
    rightsView->setObjectName(QStringLiteral("rightsView"));
    rightsView->setWidget(rightsFrame_);
    rightsView->setWidgetResizable(true);
    rightsView->setFrameShape(QFrame::NoFrame);
    rightsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(rightsView, 1);
    const QSize whole = rightsFrame_->sizeHint();
    const QRect room = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const int above = toolbar_->sizeHint().height() + top->sizeHint().height() + 4 * outer->spacing() + 24;
    // With horizontal scrolling off, the view must be wide enough for the whole panel plus the
    // vertical scroll bar, or boxes would be cut off.
    rightsView->setMinimumWidth(whole.width() + rightsView->verticalScrollBar()->sizeHint().width());
    // The dialog takes the height it needs but stays 80 below the available height: on a screen
    // with 728 available it is at most 648 high.
    resize(sizeHint().width(), qMin(above + whole.height(), room.height() - 80));

    ui::CenterForm(this);
}

void UserEditorDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    name_->setFocus();
}

void UserEditorDialog::firstActivation() {
    // Filling and loading a second time would throw away what the user has entered.
    if (!firstActivation_) return;
    firstActivation_ = false;
    // Must come before LoadEditedUser, because it empties the name box.
    FillUserNameList();
    if (mode_ == QStringLiteral("修改")) {
        if (selfEdit_) {
            rightsFrame_->hide();
            GrantAllRights();
        }
        LoadEditedUser();
    }
    name_->setEditText(name_->currentText());
    // Remembers the name before the user edits it; SaveUser finds the stored rows by this one when
    // the name is changed. It stays empty for a new user.
    LoadedUserName = mode_ == QStringLiteral("修改") ? name_->currentText().trimmed() : QString();
}

// Overwrites the single ticks of the group. The detail text must have at least as many characters
// as the group has boxes, since at() is called without a length check.
void UserEditorDialog::applyGroupRule(int group, bool ticked) {
    const QString detail = GroupBoxDetail(group, ticked);
    for (int i = 0; i < details_[size_t(group)].size(); ++i)
        details_[size_t(group)][i]->setChecked(detail.at(i) == u'1');
}

void UserEditorDialog::FillUserNameList() {
    name_->clear();
    ui::BusyCursor busy;
    try {
        name_->addItems(StaffNames());
        // Adding items to an empty combo box selects the first one; this undoes that, so no staff
        // name is offered as the user's name.
        name_->setCurrentIndex(-1);
        name_->setEditText(QString());
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("取得所有業務資料錯誤"), this);
    }
}

void UserEditorDialog::LoadEditedUser() {
    ui::BusyCursor busy;
    try {
        const auto user = LoadUser(editedName_);
        // Kept exactly as read so that SaveUser can tell whether the stored record has changed
        // since.
        loaded_ = user;
        if (user) {
            admin_->setText(user->admin.trimmed());
            ui::SetComboText(name_, user->name.trimmed());
            // Without a rights row the boxes keep their present state.
            if (user->hasDetailRow) {
                for (size_t g = 0; g < 13; ++g) {
                    // The group box has to be set before its details, because a change of it
                    // rewrites them all. With box "1" and detail "10000", ticking the group first
                    // ticks all five, then the loop clears the last four.
                    groups_[g]->setChecked(user->boxes[g].trimmed() == QLatin1String("1"));
                    const QString d = user->details[g].trimmed();
                    // A stored text shorter than the group leaves the remaining boxes clear.
                    for (int i = 0; i < details_[g].size(); ++i)
                        details_[g][i]->setChecked(i < d.size() && d.at(i) == u'1');
                }
            }
        }
        // Repeated after loading, since the stored details may have cleared boxes.
        if (selfEdit_) GrantAllRights();
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("取得使用者資料錯誤"), this);
    }
}

void UserEditorDialog::GrantAllRights() {
    for (size_t g = 0; g < 13; ++g)
        for (QCheckBox* d : details_[g])
            d->setChecked(true);
    // Ticking a group box that was clear runs applyGroupRule; one that is already ticked sends no
    // signal and leaves its details alone.
    for (QCheckBox* box : groups_)
        box->setChecked(true);
    // When the order group was clear, its rule has just reset characters 7 to 9; this brings back
    // 7, giving "1111111100".
    details_[0][7]->setChecked(true); // 批價
}

// Runs on the frame's save command. Differing passwords empty both fields so that they are typed
// again, and nothing is stored.
void UserEditorDialog::saveAction() {
    if (password_->text() != confirm_->text()) {
        ui::error(QStringLiteral("密碼與確認密碼不符合! 請重新輸入密碼!"), QStringLiteral("儲存錯誤"), this);
        password_->clear();
        confirm_->clear();
        password_->setFocus();
        return;
    }
    if (SaveEditedUser() == 0) accept();
}

// Returns 0 once stored, 1 for a refused entry or a declined question, otherwise SaveUser's code;
// any value but 0 keeps the dialog open.
int UserEditorDialog::SaveEditedUser() {
    const QString name = name_->currentText().trimmed();
    if (name.isEmpty()) {
        ui::error(QStringLiteral("「使用者名稱」欄位不可為空白!"), QStringLiteral("錯誤"), this);
        return 1;
    }
    const bool adding = mode_ != QStringLiteral("修改");
    // Every stored password is a hash of something: an empty one is never stored.
    if ((adding || !password_->text().isEmpty()) && password_->text().trimmed().isEmpty()) {
        ui::error(QStringLiteral("「密碼」欄位不可為空白!"), QStringLiteral("錯誤"), this);
        password_->setFocus();
        return 1;
    }
    if (!ui::ask(QStringLiteral("確定儲存此筆資料?"), QStringLiteral("儲存詢問"), this)) return 1;

    UserEdit u;
    u.name = name;
    u.password = password_->text();
    // The texts start empty and gain one character per box, hidden ones included: five boxes with
    // the first and third ticked give "10100".
    for (size_t g = 0; g < 13; ++g) {
        u.boxes[g] = groups_[g]->isChecked();
        for (QCheckBox* d : details_[g])
            u.details[g] += d->isChecked() ? u'1' : u'0';
    }
    ui::BusyCursor busy;
    // A new user is marked by the missing loaded name. For a change, the loaded name and record go
    // along, so the row is found and compared even if another name was typed.
    const UserSaveResult r = SaveUser(app::state().UserRights.AdminUserName,
                                      adding ? std::nullopt : std::optional<QString>(LoadedUserName), u,
                                      selfEdit_, adding ? std::nullopt : loaded_);
    busy.done();
    if (r.code != UserSaved) {
        ui::error(r.message, r.title, this);
        return r.code;
    }
    // After renaming themselves, administrators must also be known to the session by the new name;
    // under the old one, SaveUser and DeleteUser would find no administrator row and refuse.
    if (selfEdit_) {
        app::state().UserRights.CurrentUserName = name;
        app::state().UserRights.AdminUserName = name;
    }
    ui::inform(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
    return 0;
}

// Turns away a session without an administrator name before any window opens; SaveUser still
// checks the stored row. The mode "修改" changes a user, and any other mode adds one.
int openUserEditor(const QString& mode, const QString& editedName, QWidget* parent) {
    if (app::state().UserRights.AdminUserName.trimmed().isEmpty()) {
        ui::warn(NoRightMessage(), QStringLiteral("訊息"), parent);
        return QDialog::Rejected;
    }
    UserEditorDialog dialog(mode, editedName, parent);
    return ui::runModal(dialog);
}

} // namespace admin
