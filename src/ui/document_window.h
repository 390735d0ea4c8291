#pragma once
// The frame of a document window: a record made of a header, a lines sheet and totals
// (receipts, invoices, quotations, allowances, vouchers, orders, price lists).
//
// The record page holds, top to bottom: the header area (the window lays out its fields),
// the lines bar (keys acting on the current line), the lines sheet and the totals area.
// Totals are recomputed after every change of the sheet, typed or written by the window.
//
// DocumentWindow<Doc> loads and saves one header-plus-lines struct through the window's
// store hooks and keeps the document as it was loaded: an edit save hands it to the store,
// which compares it with the stored rows inside its transaction and refuses with
// db::StaleRecord when another station saved the document meanwhile.

#include "ui/record_window.h"

#include <optional>

class QPushButton;
class QHBoxLayout;

namespace ui {

class SheetGrid;

class DocumentFrame : public RecordWindow {
    Q_OBJECT
public:
    DocumentFrame(const QString& objectName, const QString& caption, int sheetRows, int sheetColumns,
                  QWidget* parent = nullptr);
    ~DocumentFrame() override;

    QWidget* headerArea() const { return header_; }
    SheetGrid* linesSheet() const { return sheet_; }
    QWidget* totalsArea() const { return totals_; }

    // A key of the lines bar, enabled while the current row is a line (1 … lineCount()).
    QPushButton* addLineKey(const QString& objectName, const QString& caption, std::function<void()> action);
    // Another control of the lines bar, after the keys added so far; the window sets its state.
    void addToLinesBar(QWidget* w);

    // Recomputes the totals and the line keys now; sheet changes also do it on their own.
    void linesChanged();

    // The save key: checks, asks in 修改, stores, tells; a refusal keeps the screen as typed.
    void SaveDocument();

protected:
    // An empty sheet for a new document; a window adding defaults calls it first.
    void newRecordDefaults() override;
    virtual int lineCount() const { return 0; } // rows 1 … n of the sheet are lines
    virtual void recalculateTotals() {}
    // Stores the document on screen (oldKey empty when adding); returns its key as stored.
    virtual QString storeDocument(const QString& oldKey) = 0;
    // Runs one store call with the frame's messages for a refusal; false when refused.
    // A SaveRefused the call throws has been explained already and shows nothing more.
    bool storeWithMessages(const std::function<void()>& store, bool editing);

private:
    void updateLineKeys();
    void scheduleLinesChanged();

    QWidget* header_;
    QHBoxLayout* linesBar_;
    SheetGrid* sheet_;
    QWidget* totals_;
    QList<QPushButton*> lineKeys_;
    bool typedEdit_ = false;
    bool pending_ = false;
};

template <typename Doc> class DocumentWindow : public DocumentFrame {
public:
    using DocumentFrame::DocumentFrame;

    // The document as read for the screen, or as the last save stored it.
    const std::optional<Doc>& loadedDocument() const { return loaded_; }

protected:
    virtual std::optional<Doc> readDocument(const QString& key) = 0; // nullopt: no such document
    virtual void showDocument(const Doc& doc) = 0;                   // header fields and lines
    virtual Doc documentOnScreen() = 0;
    // Stores `doc` in one transaction; `asLoaded` is the document as this window read it
    // (nullptr when adding). Returns the document as stored.
    virtual Doc writeDocument(const Doc& doc, const Doc* asLoaded) = 0;
    virtual QString documentKey(const Doc& doc) const = 0;

    bool readRecord(const QString& key) override {
        loaded_ = readDocument(key);
        if (!loaded_) return false;
        showDocument(*loaded_);
        linesChanged();
        return true;
    }
    QString storeDocument(const QString& oldKey) override {
        const Doc* asLoaded = !oldKey.isEmpty() && loaded_ ? &*loaded_ : nullptr;
        loaded_ = writeDocument(documentOnScreen(), asLoaded);
        return documentKey(*loaded_);
    }

private:
    std::optional<Doc> loaded_;
};

} // namespace ui
