/*
 * Hands a laid-out document to a single shared replacement when one is set, otherwise to the
 * preview window or printer.
 */
#include "report/deliver.h"

#include "report/output.h"
#include "report/preview.h"
#include "ui/modal.h"

namespace report {

namespace {
// Starts empty, which tests false in deliver().
Delivery& replaced() {
    static Delivery d;
    return d;
}
} // namespace

Delivery setDeliveryForTests(Delivery delivery) {
    Delivery old = std::move(replaced());
    replaced() = std::move(delivery);
    return old;
}

void deliver(const Document& doc, bool preview, QWidget* parent, const QString& title) {
    // A replacement takes over previews and prints alike and is not given the title.
    if (replaced()) return replaced()(doc, preview, parent);
    if (preview)
        ui::runModal(PreviewWindow(doc, parent, title));
    else
        printWithDialog(doc, parent, title);
}

} // namespace report
