#pragma once
// The selection of the reports by party and billing month (receivables and payables
// by month): a month range, a customer or vendor range with short names, the payment
// state and the layout. First activation presets this month and the first and last
// party. A print checks both months, resolves the boxes and hands the choice on.

#include "lookups/party_box.h"
#include "ui/selection_window.h"

#include <QStringList>

class QRadioButton;

namespace lookups {

struct PartyMonthsTexts {
    QString monthCaption;       // "請款年月:"
    QString monthError;         // "「請款年月」日期輸入錯誤!"
    QString partyCaption;       // "客　　戶:"
    QString codeBox, nameLabel; // "txt客戶代號", "lbl客戶簡稱": boxes (0) and (1)
    QString stateCaption;       // "收款狀態:"
    QStringList states;         // the options (0) settled, (1) open, (2) all, (3) allowance
    QStringList stateWords;     // what each option hands the layout ("折讓" for "折讓表")
};

struct PartyMonthsChoice {
    QString monthFrom, monthTo, partyFrom, partyTo; // party bounds resolved; empty = open
    QString state;                                  // the chosen state word
    int layout = 1;                                 // 表1 or 表2
};

class PartyMonthsWindow : public ui::SelectionWindow {
public:
    PartyMonthsWindow(const QString& name, const QString& caption, const Party& party,
                      const PartyMonthsTexts& texts);

protected:
    // The run once the choice is made; failures are the deriving window's to show.
    virtual void print(const PartyMonthsChoice& choice, bool preview) = 0;
    void firstActivation() override;

private:
    void run(bool preview);

    PartyMonthsTexts texts_;
    QLineEdit *from_, *to_;
    PartyBox* parties_[2];
    QList<QRadioButton*> states_, layouts_;
};

} // namespace lookups
