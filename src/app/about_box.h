#pragma once
// frm關於系統: the product, its version and a short notice.

#include <QDialog>

namespace app {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

} // namespace app
