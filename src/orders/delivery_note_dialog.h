#pragma once
// frm送貨單選擇畫面 ("送貨單選擇"): the contract job's order delivery note, with or
// without prices, on the dot-matrix half sheet or the printer's own paper.

#include <QDialog>
#include <functional>

class QBoxLayout;
class QRadioButton;

namespace report {
struct Document;
}

namespace orders {

// Where a laid-out document goes, under its title with the order's number: the modal
// preview, or the printer after its dialog. Tests take the document instead.
using DocumentOutput =
    std::function<void(report::Document& doc, bool preview, QWidget* parent, const QString& title)>;
DocumentOutput DefaultDocumentOutput();
// Colours an option group: the chosen option blue, the others grey.
void ColourOptionGroup(const QList<QRadioButton*>& options);

// The print dialogs' buttons: 列印, 預覽列印 and 回前畫面 (closes the dialog).
void AddPrintButtonRow(QDialog* dialog, QBoxLayout* layout, const std::function<void(bool preview)>& print);

class DeliveryNoteDialog : public QDialog {
    Q_OBJECT
public:
    DeliveryNoteDialog(const QString& orderNo, DocumentOutput output = {}, QWidget* parent = nullptr);
    void PrintDeliveryNote(bool preview);

private:
    QString orderNo_;
    DocumentOutput output_;
    QList<QRadioButton*> kinds_, printers_;
};

} // namespace orders
