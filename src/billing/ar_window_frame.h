#pragma once
// What the selection windows of the receivable and sales reports share: the
// frame (exit toolbar, Esc closing at once, condition grid, print buttons), the
// option groups drawn blue and grey, the date checks, and how a laid-out report
// goes to the preview or the printer.

#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>

class QGridLayout;
class QLineEdit;
class QRadioButton;

namespace report {
struct Document;
}

namespace billing {

// How a report window hands a laid-out document on; tests replace it.
using ArDocumentSink = std::function<void(const report::Document& doc, bool preview, QWidget* parent)>;
void setArDocumentSinkForTests(ArDocumentSink sink);
void sendArDocument(const report::Document& doc, bool preview, QWidget* parent, const QString& title);

class ArReportWindow : public QMainWindow {
    Q_OBJECT
public:
    ArReportWindow(const QString& name, const QString& caption, QWidget* parent = nullptr);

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

void colourOptions(const QList<QRadioButton*>& group);

} // namespace billing
