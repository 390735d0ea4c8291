#pragma once
// rpt折讓證明單: the statutory allowance certificate drawn whole on blank A4 paper, four
// copies of one certificate, A and B on its first page, C and D on its second. One band
// of 31545 twips per certificate, broken by the engine between copies B and C; the next
// certificate starts on a fresh page. The rows are the print rows the window's print run
// prepared (billing::fillCertificatePrintRows on this connection), read when the form is made.

#include "billing/allowance_store.h"
#include "report/report.h"

#include <functional>

namespace billing {

class AllowanceForm : public report::Report {
public:
    explicit AllowanceForm(const CertificateRange& range);

    // Where copies B, C and D stand below copy A, in twips.
    static constexpr int kCopyOffset[4] = {0, 8460, 16140, 24585};
    static constexpr int kBandHeight = 31545;

    // Told when the lines of a certificate cannot be read (the window shows it under
    // "取得明細資料錯誤"); the certificate prints with the lines read so far.
    std::function<void(const QString&)> onLineError;

    // Fills the 70 line cells of copy A with the certificate's printed lines (at most five,
    // in 序 order; amounts through core::FormatAmountText, a zero left blank).
    void FillCertificateLines(report::Section& band, const QString& number);

protected:
    void format(report::Section& s) override;

private:
    void drawCopy(report::Section& band, int copy);

    // Positions in the band's controls, found once: a certificate writes some 300 of them.
    int cell_[4][5][14];
    int box_[4][8];
    int date_[4];
    int taxSource_ = 0, numberSource_ = 0;
};

} // namespace billing
