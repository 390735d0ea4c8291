#include "masters/phrase_window.h"

#include "db/db.h"
#include "masters/phrase_store.h"
#include "ui/fields.h"
#include "ui/modal.h"
#include "ui/panels.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

namespace masters {

PhraseWindow::PhraseWindow(QWidget* parent) : MasterWindow(PhraseTable(), parent) {
    category_ = qobject_cast<QComboBox*>(box(QStringLiteral("類別")));
    QWidget* content = box(QStringLiteral("內容"));
    QWidget* remark = box(QStringLiteral("備註"));
    setTabOrder(content, remark);
    setTabOrder(remark, category_);
    setTabOrder(category_, keyField());
    connect(category_, &QComboBox::currentIndexChanged, this, [this] { categoryChosen(); });

    // The query's category list sits where the condition box is; one of the two shows.
    QLineEdit* conditionBox = queryPanel()->conditionBox();
    queryCategory_ = new QComboBox(conditionBox->parentWidget());
    queryCategory_->setObjectName(QStringLiteral("cbo查詢類別"));
    ui::setExempt(queryCategory_);
    for (QBoxLayout* l : conditionBox->parentWidget()->findChildren<QBoxLayout*>())
        if (int i = l->indexOf(conditionBox); i >= 0) l->insertWidget(i + 1, queryCategory_);
    for (int i = 0; i < description().conditions.size(); ++i)
        if (auto* o =
                queryPanel()->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt查詢條件"), i)))
            connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
                if (on) showConditionInput(i);
            });
    showConditionInput(queryPanel()->condition());

    // A locked list (after an empty table) must still serve the next query.
    setAction(QStringLiteral("search"), [this] {
        ui::EnableField(queryCategory_);
        EnterQueryMode();
    });
}

void PhraseWindow::showConditionInput(int condition) {
    queryPanel()->conditionBox()->setVisible(condition != 0);
    queryCategory_->setVisible(condition == 0);
}

void PhraseWindow::firstActivation() {
    queryCategory_->clear();
    queryCategory_->addItems(PhraseCategories());
    queryCategory_->addItem(QString());
    // Nothing chosen yet: the first query lists every phrase.
    queryCategory_->setCurrentIndex(queryCategory_->count() - 1);
    MasterWindow::firstActivation();
}

void PhraseWindow::fillCategories() {
    const QSignalBlocker block(category_);
    category_->clear();
    category_->addItems(PhraseCategories());
    category_->setCurrentIndex(-1);
}

void PhraseWindow::categoryChosen() {
    if (Mode != QStringLiteral("新增")) return;
    const QString category = category_->currentText().trimmed();
    if (category.isEmpty()) return;
    QString code;
    try {
        code = NextPhraseCode(category);
    } catch (const db::Error&) {
        code.clear(); // no message: the user types a code
    }
    keyField()->setText(code);
    ProposedCode = code;
}

bool PhraseWindow::readRecord(const QString& code) {
    fillCategories();
    const std::optional<MasterRecord> row = readMaster(description(), code);
    if (!row) return false;
    const QSignalBlocker block(category_);
    showRecord(*row);
    if (category_->currentIndex() < 0) {
        // A category outside the list is shown as stored, open to be changed to a proper one.
        category_->addItem(row->value(QStringLiteral("類別")));
        category_->setCurrentIndex(category_->count() - 1);
        ui::UnlockFieldWhite(category_);
    } else {
        ui::LockFieldYellow(category_);
    }
    return true;
}

void PhraseWindow::newRecordDefaults() {
    fillCategories();
    ui::UnlockFieldWhite(category_);
    ui::UnlockFieldWhite(keyField());
    const int last = LastCategory.isEmpty() ? -1 : category_->findText(LastCategory);
    category_->setCurrentIndex(last >= 0 ? last : 0); // proposes the code
    QWidget* focus = last >= 0 ? box(QStringLiteral("內容")) : category_;
    // The frame focuses the key after this; the phrase goes on where it left off.
    ui::afterEvent(focus, [focus] {
        focus->setFocus();
        ui::SelectAllText(focus);
    });
}

void PhraseWindow::writeRecord(const QString& oldCode) {
    try {
        MasterWindow::writeRecord(oldCode);
    } catch (const db::Error& e) {
        // A proposal left unchanged is drawn again by the frame; a typed code is refused.
        if (db::isDuplicateKey(e) && !keyProposed()) throw db::Error(QStringLiteral("代號重複!"));
        throw;
    }
    LastCategory = category_->currentText().trimmed();
}

ui::RecordWindow::QuerySpec PhraseWindow::BuildQuery() {
    QuerySpec spec = MasterWindow::BuildQuery();
    if (queryPanel()->condition() == 0) {
        const QString category = queryCategory_->currentText().trimmed();
        spec.fetch = [this, category] { return queryMasters(description(), 0, category); };
    }
    return spec;
}

bool PhraseWindow::eventFilter(QObject* o, QEvent* e) {
    // The key question names the field as its caption does: "確定修改代號?".
    if (e->type() == QEvent::MouseMove && o == keyField()) {
        setKeyField(keyField(), QStringLiteral("代號"));
        const bool r = MasterWindow::eventFilter(o, e);
        setKeyField(keyField(), description().keyCaption);
        return r;
    }
    return MasterWindow::eventFilter(o, e);
}

QWidget* createPhraseWindow() {
    static QPointer<PhraseWindow> instance;
    if (!instance) instance = new PhraseWindow;
    return instance;
}

} // namespace masters
