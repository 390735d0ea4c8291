#include "masters/vendor_staff_window.h"

#include "admin/company_store.h"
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

// Where each box stands on the record page: row, column (0-2), columns spanned (3 = across).
struct Place {
    const char* field;
    int row, column, span = 1;
};

const std::vector<Place>& placesOf(VendorStaffWindow::Kind kind) {
    static const std::vector<Place> vendor{
        {"廠商代號", 0, 0},     {"廠商簡稱", 0, 1},     {"建檔日期", 0, 2},     {"廠商全銜", 1, 0, 2},
        {"付款方式", 1, 2},     {"負責人", 2, 0},       {"聯絡人", 2, 1},       {"發票稅率", 2, 2},
        {"電話1", 3, 0},        {"電話2", 3, 1},        {"結帳日", 3, 2},       {"行動電話", 4, 0},
        {"傳真號碼", 4, 1},     {"統一編號", 4, 2},     {"郵遞區號", 5, 0},     {"通訊地址", 5, 1, 2},
        {"送貨地址1", 6, 0, 3}, {"送貨地址2", 7, 0, 3}, {"送貨地址3", 8, 0, 3}, {"EMAIL", 9, 0, 3},
        {"備註", 10, 0, 3},     {"性質", 11, 0},
    };
    static const std::vector<Place> staff{
        {"業務員代號", 0, 0},  {"業務員名稱", 0, 1},  {"到職日期", 0, 2}, {"身份證字號", 1, 0},
        {"出生日期", 1, 1},    {"離職日期", 1, 2},    {"聯絡人", 2, 0},   {"電話1", 2, 1},
        {"電話2", 2, 2},       {"行動電話", 3, 0},    {"加保日期", 3, 1}, {"退保日期", 3, 2},
        {"通訊地址", 4, 0, 3}, {"戶籍地址", 5, 0, 3}, {"EMAIL", 6, 0, 3}, {"備註", 7, 0, 3},
    };
    return kind == VendorStaffWindow::Kind::Vendor ? vendor : staff;
}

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

QLineEdit* lineEdit(const QString& name, int maxLength, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

const QString kVendorTitle = QStringLiteral("廠商管理系統");
const QString kStaffTitle = QStringLiteral("業務管理系統");

} // namespace

VendorStaffWindow::VendorStaffWindow(Kind kind, std::function<void()> openMailWindow, QWidget* parent)
    : RecordWindow(kind == Kind::Vendor ? QStringLiteral("frm廠商管理系統")
                                        : QStringLiteral("frm業務管理系統"),
                   kind == Kind::Vendor ? kVendorTitle : kStaffTitle, parent),
      kind_(kind), d_(kind == Kind::Vendor ? vendorMaster() : staffMaster()),
      openMailWindow_(std::move(openMailWindow)) {
    buildRecordPage();
    auto* key = qobject_cast<QLineEdit*>(boxes_.value(QString::fromUtf8(d_.keyColumn)));
    setKeyField(key, QString::fromUtf8(d_.keyCaption));
    setFirstField(boxes_.value(QString::fromUtf8(d_.nameColumn)));

    QList<ui::QueryCondition> conditions;
    for (const MasterQueryCondition& c : d_.conditions)
        conditions.append({QString::fromUtf8(c.option), c.maxLength});
    queryPanel()->setConditions(conditions);

    buildPrintExtras();
    if (kind_ == Kind::Vendor) {
        addButton(
            QStringLiteral("郵件"), QStringLiteral("郵件表"), QStringLiteral("列印大宗郵件明細"),
            [this] {
                if (openMailWindow_) openMailWindow_();
            },
            QStringLiteral("reload"));
        setAction(QStringLiteral("print"), [this] { ShowVendorPrintPanel(); });
    }
    showReport = [this](const QString& layout, bool preview) {
        showRosterReport(layout, printRequest(), preview, this);
    };
    resize(ui::twips(11000), ui::twips(7000));
}

void VendorStaffWindow::buildRecordPage() {
    auto* grid = new QGridLayout(recordPage());
    for (const Place& p : placesOf(kind_)) {
        const MasterField* f = d_.field(QString::fromUtf8(p.field));
        if (!f) continue;
        QWidget* w;
        if (QByteArrayView(f->box).startsWith("cbo")) {
            auto* combo = new QComboBox(recordPage());
            combo->setObjectName(QString::fromUtf8(f->box));
            combo->setEditable(true);
            ui::setExempt(combo); // its list is filled once per window
            w = combo;
        } else {
            auto* e = lineEdit(QString::fromUtf8(f->box), f->maxLength, recordPage());
            if (f->upper) ui::upperKeys(e);
            if (f->kind == FieldKind::Date) {
                ui::filterKeys(e, 1); // completed on leaving (eventFilter)
            }
            w = e;
        }
        boxes_.insert(QString::fromUtf8(f->name), w);
        const int column = p.column * 2;
        auto* label = new QLabel(QString::fromUtf8(f->caption), recordPage());
        if (QString::fromUtf8(f->name) == u"郵遞區號") label->setText(QStringLiteral("通訊地址:"));
        if (QString::fromUtf8(f->name) == u"通訊地址" && kind_ == Kind::Vendor) {
            // The postcode box stands first on the address line, under one caption.
            delete label;
            grid->addWidget(w, p.row, column, 1, p.span * 2);
            continue;
        }
        grid->addWidget(label, p.row, column);
        if (QString::fromUtf8(f->name) == u"發票稅率") {
            auto* line = new QHBoxLayout;
            line->addWidget(w);
            line->addWidget(new QLabel(QStringLiteral("%"), recordPage()));
            qobject_cast<QLineEdit*>(w)->setAlignment(Qt::AlignRight);
            grid->addLayout(line, p.row, column + 1);
        } else {
            grid->addWidget(w, p.row, column + 1, 1, p.span * 2 - 1);
        }
    }
    grid->setRowStretch(grid->rowCount(), 1);

    if (kind_ == Kind::Vendor) {
        ui::filterKeys(box(QStringLiteral("結帳日")), 1);
        ui::filterKeys(box(QStringLiteral("發票稅率")), 4);
        ui::onKeyPress(box(QStringLiteral("廠商簡稱")), [this](int key) {
            auto* full = qobject_cast<QLineEdit*>(box(QStringLiteral("廠商全銜")));
            if (key == 13 && full->text().trimmed().isEmpty())
                full->setText(qobject_cast<QLineEdit*>(box(QStringLiteral("廠商簡稱")))->text() +
                              QStringLiteral("有限公司"));
            return key;
        });
        ui::onKeyPress(box(QStringLiteral("通訊地址")), [this](int key) {
            auto* delivery = qobject_cast<QLineEdit*>(box(QStringLiteral("送貨地址1")));
            if (key == 13 && delivery->text().trimmed().isEmpty())
                delivery->setText((boxText(QStringLiteral("郵遞區號")) + QStringLiteral(" ") +
                                   qobject_cast<QLineEdit*>(box(QStringLiteral("通訊地址")))->text())
                                      .trimmed());
            return key;
        });
    }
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
    if (kind_ == Kind::Vendor) {
        addressPanel_ = new QWidget(choice);
        addressPanel_->setObjectName(QStringLiteral("pic地址"));
        auto* al = new QHBoxLayout(addressPanel_);
        addressCheck_ = new QCheckBox(QStringLiteral("列印通訊地址"), addressPanel_);
        addressCheck_->setObjectName(QStringLiteral("schk列印"));
        al->addWidget(addressCheck_);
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
            filterBoxes_[i] = lineEdit(ui::arrayName(QStringLiteral("txt列印範圍"), i + 2), 20, panel);
            filters->addWidget(new QLabel(labels[i], panel), i, 0);
            filters->addWidget(filterBoxes_[i], i, 1);
        }
        closingDayFilter_ = lineEdit(QStringLiteral("txt結帳日列印"), 2, panel);
        ui::filterKeys(closingDayFilter_, 1);
        filters->addWidget(new QLabel(QStringLiteral("結 帳 日:"), panel), 2, 0);
        filters->addWidget(closingDayFilter_, 2, 1);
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
    chooseReport(0);
}

QWidget* VendorStaffWindow::box(const QString& field) const {
    return boxes_.value(field);
}

QString VendorStaffWindow::boxText(const QString& field) const {
    QWidget* w = box(field);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    return {};
}

MasterRecord VendorStaffWindow::record() const {
    MasterRecord r;
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it)
        r.insert(it.key(), boxText(it.key()).trimmed());
    return r;
}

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

QStringList VendorStaffWindow::recordCodes() {
    return masterCodes(d_);
}

QString VendorStaffWindow::newestCode() {
    return newestMasterCode(d_);
}

bool VendorStaffWindow::readRecord(const QString& code) {
    const std::optional<MasterRecord> r = readMaster(d_, code);
    if (!r) return false;
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it) {
        const QString text = r->value(it.key());
        if (auto* e = qobject_cast<QLineEdit*>(it.value()))
            e->setText(text);
        else if (auto* c = qobject_cast<QComboBox*>(it.value()))
            c->setEditText(text);
    }
    return true;
}

QString VendorStaffWindow::NewCode() {
    return proposeMasterCode(d_);
}

QString VendorStaffWindow::newCodeErrorTitle() const {
    return QStringLiteral("取得%1流水號錯誤").arg(QString::fromUtf8(d_.keyCaption));
}

void VendorStaffWindow::newRecordDefaults() {
    if (kind_ != Kind::Vendor) return;
    auto* nature = qobject_cast<QComboBox*>(box(QStringLiteral("性質")));
    ui::setLocked(nature, false);
    nature->setEditText(QString());
    qobject_cast<QLineEdit*>(box(QStringLiteral("建檔日期")))->setText(core::TodayRoc());
    qobject_cast<QLineEdit*>(box(QStringLiteral("發票稅率")))->setText(QStringLiteral("5"));
    qobject_cast<QLineEdit*>(box(QStringLiteral("結帳日")))->setText(QStringLiteral("31"));
}

bool VendorStaffWindow::checkRecord() {
    for (const MasterField& f : d_.fields)
        if (f.kind == FieldKind::Date)
            ui::PadControlDate(qobject_cast<QLineEdit*>(box(QString::fromUtf8(f.name))), 0);
    const MasterRecord r = record();
    std::optional<MasterProblem> problem = checkMaster(d_, r);
    try {
        if (!problem && Mode == u"新增") problem = repeatsOnAdd(d_, r);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("儲存錯誤"), this);
        return false;
    }
    if (!problem) return true;
    if (problem->warning)
        ui::warn(problem->message, QStringLiteral("錯誤"), this);
    else
        ui::error(problem->message, QStringLiteral("錯誤"), this);
    // Dates and the repeated short name take the focus; the required-field message does not.
    if (QWidget* w = box(problem->field); w && problem->warning) {
        w->setFocus();
        ui::SelectAllText(w);
    }
    return false;
}

void VendorStaffWindow::writeRecord(const QString& oldCode) {
    if (std::optional<MasterProblem> problem = saveMaster(d_, record(), oldCode))
        throw db::Error(problem->message);
}

void VendorStaffWindow::removeRecord(const QString& code) {
    removeMaster(d_, code);
}

ui::RecordWindow::QuerySpec VendorStaffWindow::BuildQuery() {
    const int condition = queryPanel()->condition();
    const QString text = queryPanel()->conditionText();
    QVector<int> widths;
    for (const MasterListColumn& c : d_.listColumns)
        widths << c.width;
    return {[this, condition, text] { return queryMasters(d_, condition, text); }, widths};
}

void VendorStaffWindow::firstActivation() {
    if (kind_ == Kind::Vendor) FillNatureList();
    EditRecord();
}

void VendorStaffWindow::FillNatureList() {
    auto* nature = qobject_cast<QComboBox*>(box(QStringLiteral("性質")));
    try {
        ui::BusyCursor busy;
        const QStringList items = vendorNatures();
        nature->clear();
        nature->addItems(items);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得所有片語資料錯誤"), this);
    }
}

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
    r.company = app::state().CompanyLetterhead.CompanyName;
    if (kind_ != Kind::Vendor) return r;
    if (printPanel()->option() == 2) {
        // The upper bound covers every longer code that begins with it.
        r.selection.rangeTo = PadRangeTo(printPanel()->rangeBox(1)->text(),
                                         d_.field(QString::fromUtf8(d_.keyColumn))->maxLength);
    }
    r.selection.shortNameContains = filterBoxes_[0]->text().trimmed();
    r.selection.addressContains = filterBoxes_[1]->text().trimmed();
    r.selection.closingDayPrefix = closingDayFilter_->text().trimmed();
    r.addressOption = addressCheck_->isChecked() ? QStringLiteral("印地址") : QStringLiteral("不印地址");
    return r;
}

void VendorStaffWindow::setPrintFilters() {
    if (kind_ != Kind::Vendor) return;
    const RosterRequest r = printRequest();
    auto& pp = app::state().PrintParameters;
    pp.PrintRangeTo = r.selection.rangeTo;
    pp.PrintDateFrom = r.selection.shortNameContains;
    pp.PrintDateTo = r.selection.addressContains;
    pp.PrintOption1 = r.selection.closingDayPrefix;
}

int VendorStaffWindow::printRowCount() {
    setPrintFilters();
    return countSelected(rosterSelection(kind_ == Kind::Vendor, printRequest()));
}

QString VendorStaffWindow::layoutName() const {
    if (kind_ == Kind::Staff) {
        static const char* names[] = {"rpt業務名冊資料表2", "rpt業務名冊資料表3", "rpt業務名冊資料表"};
        return QString::fromUtf8(names[reportChoice_]);
    }
    if (reportChoice_ == 0)
        return addressCheck_->isChecked() ? QStringLiteral("rpt廠商名冊資料表_地址")
                                          : QStringLiteral("rpt廠商名冊資料表2");
    if (reportChoice_ == 1) return QStringLiteral("rpt廠商名冊資料表3");
    return sizeOptions_[1]->isChecked() ? QStringLiteral("rpt廠商名冊資料表_小字")
                                        : QStringLiteral("rpt廠商名冊資料表");
}

void VendorStaffWindow::printRoster(bool preview) {
    admin::ReadCompanyLetterhead(app::state().CompanyLetterhead, false);
    showReport(layoutName(), preview);
}

void VendorStaffWindow::exportRoster() {
    ui::BusyCursor busy;
    printPanel()->setPrintParameters();
    try {
        if (printRowCount() == 0) {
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
    const RosterRequest request = printRequest();
    if (kind_ == Kind::Vendor) app::state().PrintParameters.PrintAddressOption = request.addressOption;
    openRosterExport(kind_ == Kind::Vendor, request, this);
}

bool VendorStaffWindow::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut)
        if (auto* line = qobject_cast<QLineEdit*>(o); line && line->window() == this)
            for (const MasterField& f : d_.fields)
                if (f.kind == FieldKind::Date && box(QString::fromUtf8(f.name)) == line)
                    ui::PadControlDate(line, 0);
    return RecordWindow::eventFilter(o, e);
}

QWidget* createVendorWindow(std::function<void()> openMailWindow) {
    return new VendorStaffWindow(VendorStaffWindow::Kind::Vendor, std::move(openMailWindow));
}

QWidget* createStaffWindow() {
    return new VendorStaffWindow(VendorStaffWindow::Kind::Staff);
}

} // namespace masters
