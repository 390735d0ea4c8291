#pragma once
// The billing-statement selection windows: printing work (frm請款明細表) and
// finishing work (frm請款明細表_加工). Each makes a StatementRequest from its
// controls and runs it: preview, print or the workbook export.

#include "billing/statement_request.h"
#include "report/page.h"

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace lookups {
class CustomerBox;
}

namespace billing {

class StatementWindow : public QWidget {
    Q_OBJECT
public:
    // `work`: printing work (frm請款明細表) or finishing work (frm請款明細表_加工).
    explicit StatementWindow(StatementWork work, QWidget* parent = nullptr);
    ~StatementWindow() override;

    // The request the controls make now (customer boxes as they stand).
    StatementRequest request() const;
    // The pages of the last preview or print, for a look in tests.
    const report::Document& lastDocument() const { return lastDocument_; }

    // The output buttons: "列印", "預覽列印" or "轉Excel".
    void output(const QString& action);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void chooseTable(int index);
    bool checkRange();
    void openSettings();

    StatementWork work_;
    bool firstActivation_ = true;
    std::array<lookups::CustomerBox*, 2> customers_{};
    QLineEdit *monthFrom_ = nullptr, *monthTo_ = nullptr, *dateFrom_ = nullptr, *dateTo_ = nullptr;
    std::array<QRadioButton*, 2> byMonth_{}, unbilled_{}, sort_{}, typeSize_{}, paper_{}, dateField_{};
    std::array<QRadioButton*, 6> tables_{};
    QCheckBox *options_ = nullptr, *finishedQty_ = nullptr, *withoutNo_ = nullptr, *noSmallName_ = nullptr,
              *noSeparator_ = nullptr, *taxIdDown_ = nullptr;
    QWidget *optionsFrame_ = nullptr, *typeFrame_ = nullptr, *paperFrame_ = nullptr;
    QPushButton* excel_ = nullptr;
    report::Document lastDocument_;
};

} // namespace billing
