#pragma once
// frm手機簡訊作業 "手機簡訊作業": a text message to one or more mobile numbers through the
// SMS gateway, at once or at a set time.

#include "mailing/sms_store.h"

#include <QMainWindow>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolBar;

namespace mailing {

class SmsWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit SmsWindow(QWidget* parent = nullptr);

    bool FirstActivation = true;
    int PieceCount = 0;

    void 取得資料();
    void FillScheduleLists();
    void SendSms();
    QToolBar* toolbar() const { return toolbar_; }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void prepare();
    void textChanged();
    void pickIntoText(bool vendors);
    void pickNumber();
    void sendClicked();
    void toolbarClicked(const QString& key);
    QList<int> reservedMoment() const; // empty for an immediate send

    QToolBar* toolbar_;
    QPlainTextEdit* text_;
    QPlainTextEdit* numbers_;
    QLabel* count_;
    QComboBox* phrases_;
    QRadioButton* kind_[2];
    QComboBox* moment_[5];
    QLineEdit* account_;
    QLineEdit* password_;
    QLineEdit* pieces_[6];
    bool closingByCommand_ = false;
};

QWidget* createSmsWindow();

} // namespace mailing
