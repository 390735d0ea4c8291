#pragma once
// The frame of the report selection windows (receivables, sales, payables): the
// exit toolbar, Esc closing at once, the condition grid, the print buttons, the
// option groups drawn blue and grey, and the month and date checks. A laid-out
// report goes on through report::deliver.

#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>

class QGridLayout;
class QLineEdit;
class QRadioButton;

namespace ui {

class SelectionWindow : public QMainWindow {
    Q_OBJECT
public:
    SelectionWindow(const QString& name, const QString& caption, QWidget* parent = nullptr);

protected:
    // The conditions go in rows from 1 on; the buttons sit below them.
    QGridLayout* grid() const { return grid_; }
    QLineEdit* box(const QString& name, int maxLength, int row, int column);
    // A date or month box: digits only, padded with its leading zero on leaving.
    QLineEdit* dateBox(const QString& name, int length, int row, int column);
    // Options "name(i)"; the chosen one is drawn blue, the others grey.
    QList<QRadioButton*> options(const QString& name, const QStringList& captions, int chosen);
    // Print buttons: 列印, 預覽列印 and 離　　開, then any extra ones given.
    void addPrintButtons(const std::function<void(bool preview)>& print);
    // The month or date of a box is valid (an empty date passes where allowed);
    // otherwise the message, titled "錯誤", and the box takes the focus.
    bool checkDate(QLineEdit* box, int length, bool emptyPasses, const QString& message);
    // First activation: the window's defaults, once.
    virtual void firstActivation() {}
    void showEvent(QShowEvent* e) override;

private:
    QGridLayout* grid_;
    bool activated_ = false;
};

} // namespace ui
