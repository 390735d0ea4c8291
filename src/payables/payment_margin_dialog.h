#pragma once
// frm支票_邊界設定 "支票邊界設定": the cheque's top and left margins in twips, which
// shift the printed cheque on the bank's form.

#include "ui/margin_dialog.h"

namespace payables {

class ChequeMarginDialog : public ui::MarginDialog {
    Q_OBJECT
public:
    explicit ChequeMarginDialog(QWidget* parent = nullptr);

protected:
    void load() override;
    void store() override;
};

} // namespace payables
