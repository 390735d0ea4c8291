/*
 * Builds the month, party, state and layout controls once and turns them into a PartyMonthsChoice
 * whenever a print or preview is asked for. The constructor lays out the grid, firstActivation()
 * presets it, and run() checks and resolves the input before handing it to the deriving window's
 * print(). The state buttons and texts_.stateWords share one index, so their orders must stay in
 * step.
 */
#include "lookups/party_months_window.h"

#include "core/rocdate.h"
#include "db/db.h"
#include "ui/fields.h"
#include "ui/messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace lookups {

// Each PartyBox keeps a reference to party, so it must outlive the window; the texts are copied
// because run() reads them later.
PartyMonthsWindow::PartyMonthsWindow(const QString& name, const QString& caption, const Party& party,
                                     const PartyMonthsTexts& texts)
    : ui::SelectionWindow(name, caption), texts_(texts) {
    QWidget* c = centralWidget();
    grid()->addWidget(new QLabel(texts.monthCaption, c), 1, 0);
    from_ = dateBox(QStringLiteral("txt請款年月_起"), 5, 1, 1);
    grid()->addWidget(new QLabel(QStringLiteral("～"), c), 1, 2);
    to_ = dateBox(QStringLiteral("txt請款年月_末"), 5, 1, 3);
    grid()->addWidget(new QLabel(texts.partyCaption, c), 2, 0);
    for (int i = 0; i < 2; ++i) {
        QLineEdit* b = box(ui::arrayName(texts.codeBox, i), 10, 2 + i, 1);
        auto* l = new QLabel(c);
        l->setObjectName(ui::arrayName(texts.nameLabel, i));
        grid()->addWidget(l, 2 + i, 2, 1, 2);
        parties_[i] = new PartyBox(party, b, l, this);
    }
    grid()->addWidget(new QLabel(texts.stateCaption, c), 4, 0);
    states_ = options(QStringLiteral("sopt條件設定"), texts.states, 2);
    // On screen: settled, open, allowance, all.
    grid()->addWidget(states_[0], 5, 0);
    grid()->addWidget(states_[1], 5, 1);
    // Screen order leaves index order here, but run() reads by index, so a button can move without
    // changing its word.
    grid()->addWidget(states_[3], 5, 2);
    grid()->addWidget(states_[2], 5, 3);
    layouts_ = options(QStringLiteral("sopt選擇報表"), {QStringLiteral("表1"), QStringLiteral("表2")}, 0);
    grid()->addWidget(layouts_[0], 6, 0);
    grid()->addWidget(layouts_[1], 6, 1);
    addPrintButtons([this](bool preview) { run(preview); });
}

void PartyMonthsWindow::run(bool preview) {
    if (!checkDate(from_, 5, false, texts_.monthError) || !checkDate(to_, 5, false, texts_.monthError))
        return;
    PartyMonthsChoice c;
    try {
        // The cursor object ends with the try block, before the error box or print() comes up.
        ui::BusyCursor busy;
        c.monthFrom = from_->text().trimmed();
        c.monthTo = to_->text().trimmed();
        for (int i = 0; i < 2; ++i) {
            const auto code = parties_[i]->resolveForPrint();
            // resolveForPrint() has already shown its message and set the focus.
            if (!code) return;
            (i == 0 ? c.partyFrom : c.partyTo) = *code;
        }
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("印表錯誤"), this);
        return;
    }
    // The first chosen of settled, open and allowance; else all.
    c.state = texts_.stateWords.value(2);
    // Index 2 is the fallback set above: button 3 checked gives stateWords[3], none of these three
    // leaves stateWords[2].
    for (int i : {0, 1, 3})
        if (states_[i]->isChecked()) {
            c.state = texts_.stateWords.value(i);
            break;
        }
    c.layout = layouts_[1]->isChecked() ? 2 : 1;
    print(c, preview);
}

void PartyMonthsWindow::firstActivation() {
    // Without a party the months stay unset.
    if (!PartyBox::openRange(*parties_[0], *parties_[1], this)) return;
    from_->setText(core::TodayRoc().left(5));
    to_->setText(core::TodayRoc().left(5));
    from_->setFocus();
    from_->selectAll();
}

} // namespace lookups
