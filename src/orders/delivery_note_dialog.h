#pragma once
// frm送貨單選擇畫面 ("送貨單選擇"): the contract job's order delivery note, with or
// without prices, on the dot-matrix half sheet or the printer's own paper.

#include <QDialog>
#include <functional>

class QRadioButton;

namespace report {
struct Document;
}

namespace orders {

// Where a laid-out document goes: the modal preview, or the printer after its
// dialog. Tests take the document instead.
using DocumentOutput = std::function<void(report::Document& doc, bool preview, QWidget* parent)>;
DocumentOutput DefaultDocumentOutput();
// Colours an option group: the chosen option blue, the others grey.
void ColourOptionGroup(const QList<QRadioButton*>& options);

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
