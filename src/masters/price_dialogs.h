#pragma once
// The price-list window's two sub-toolbar dialogs: frm複製單價 chooses the customer a
// list is copied to; frm單價資料轉檔 replaces every list with another database's.

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace masters {

// Hands the chosen customer back in app::state().CopyDialog (QuickLookupResult = code,
// PickedDate = short name, CopyConfirmed).
class CopyPriceDialog : public QDialog {
    Q_OBJECT
public:
    explicit CopyPriceDialog(QWidget* parent = nullptr);
    QLineEdit* codeBox() const { return code_; }
    QLabel* nameLabel() const { return name_; }
    void confirm();

private:
    void codeEntered();
    void customerWindow();
    void found();

    QLineEdit* code_;
    QLabel* name_;
};

// Sets app::state().Lookup.DialogConfirmed once an import has run.
class PriceImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit PriceImportDialog(QWidget* parent = nullptr);
    QLineEdit* pathBox() const { return path_; }
    void chooseFile();
    void start();

private:
    QLineEdit* path_;
    QPushButton *start_, *leave_;
    QProgressBar* progress_;
    QLabel* percent_;
    QLabel* panels_[3];
};

} // namespace masters
