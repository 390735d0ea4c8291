#pragma once
// frm報價明細表: the won or not-won quotation list (the kind given by the opener) for a
// date range and a customer range, previewed or printed.

#include "db/list_rows.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;

namespace quotes {

class QuoteListWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit QuoteListWindow(const QString& openMode, QWidget* parent = nullptr);

    // The kind of list the next print makes (the main screen's icon last chosen).
    void setOpenMode(const QString& openMode) { openMode_ = openMode; }
    QString openMode() const { return openMode_; }
    QLineEdit* dateBox(int i) const { return date_[i]; }
    QLineEdit* codeBox(int i) const { return code_[i]; }
    QLabel* nameLabel(int i) const { return name_[i]; }

    void PrintQuoteList(bool preview);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void firstActivation();
    void lookupCustomer(int i);
    // The box's code or short name as a listed customer, else empty box and label.
    void normalise(int i);

    QString openMode_;
    QLineEdit* date_[2];
    QLineEdit* code_[2];
    QLabel* name_[2];
    db::ListRows customers_;
    bool firstActivation_ = true;
};

QWidget* createQuoteListWindow(const QString& openMode);

} // namespace quotes
