#pragma once
// The small dialogs of a printout's top and left margins in twips: txt上 and txt左
// (digits only, eight at most), 確定 and 取消. Enter moves on, text is selected on
// focus, the margins are read when the dialog first shows; 確定 stores them and closes,
// also after a failed store (its message shown), 取消 closes writing nothing.

#include <QDialog>

class QLineEdit;

namespace ui {

class MarginDialog : public QDialog {
    Q_OBJECT
public:
    struct Captions {
        QString top, left; // "上:" / "上邊界:"
        int labelWidth;    // twips
    };
    MarginDialog(const QString& objectName, const QString& title, const Captions& captions, QWidget* parent = nullptr);

    void 取得資料();
    void 儲存資料();

protected:
    // Reads the stored margins into the boxes; stores the boxes. Both throw db::Error.
    virtual void load() = 0;
    virtual void store() = 0;
    QLineEdit* topBox() const { return top_; }
    QLineEdit* leftBox() const { return left_; }

private:
    QLineEdit* top_;
    QLineEdit* left_;
};

} // namespace ui
