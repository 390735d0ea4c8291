#pragma once
// The modal preview window: pages at a zoom, page navigation, print and save as PDF.
//   report::Document doc = layout.run();
//   if (doc.isEmpty()) { /* 查無任何資料! */ return; }
//   ui::runModal(report::PreviewWindow(doc, this, title));
// Object names for tests: cmdFirst, cmdPrevious, cmdNext, cmdLast, cboZoom, lblPage, cmdPrint, cmdPdf.

#include "report/page.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;

namespace report {

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(Document doc, QWidget* parent = nullptr, const QString& title = {});

    int currentPage() const { return page_; } // 1-based
    int pageCount() const { return int(doc_.pages.size()); }
    const Document& document() const { return doc_; }
    double zoom() const { return zoom_; } // 1.0 = actual size
    // The file name 存成 PDF proposes in the documents folder: the document's title made one
    // file name; empty without a title.
    QString proposedPdfName() const;

public Q_SLOTS:
    void showPage(int page);
    void setZoom(double zoom); // 0 = fit the page, -1 = fit the width
    bool saveAsPdf(const QString& path);
    void print();

Q_SIGNALS:
    // The job went to the printer (the dialog was accepted and printing started).
    void printed();

private:
    void savePdfAsked();
    void render();
    double effectiveZoom() const;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

    Document doc_;
    QString title_;
    int page_ = 1;
    double zoom_ = -1;
    QScrollArea* scroll_;
    QLabel* view_;
    QLabel* pageLabel_;
    QComboBox* zoomBox_;
};

} // namespace report
