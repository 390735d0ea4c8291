#pragma once
// The price-list window's two sub-toolbar dialogs: frm複製單價 chooses the customer a
// list is copied to; frm單價資料轉檔 replaces every list with another database's.

#include "ui/code_field.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace masters {

// Accepted with the chosen customer in chosen().
class CopyPriceDialog : public QDialog {
    Q_OBJECT
public:
    explicit CopyPriceDialog(QWidget* parent = nullptr);
    QLineEdit* codeBox() const { return customer_->box(); }
    QLabel* nameLabel() const { return customer_->nameLabel(); }
    void confirm();
    const std::optional<ui::CodePick>& chosen() const { return chosen_; }

    // Runs the dialog modally: the customer chosen, nullopt when cancelled.
    static std::optional<ui::CodePick> choose(QWidget* parent);

private:
    ui::CodeField* customer_;
    std::optional<ui::CodePick> chosen_;
};

// Accepted once an import has run, also when it failed: the window then shows the lists again.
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
