#pragma once
// Where a report window sends a laid-out document: the modal preview, or the printer
// after its dialog. Tests replace the destination and look at the document instead.

#include <QString>
#include <functional>

class QWidget;

namespace report {

struct Document;

using Delivery = std::function<void(const Document& doc, bool preview, QWidget* parent)>;
// Returns the delivery it replaces; an empty one restores the preview and printer.
Delivery setDeliveryForTests(Delivery delivery);
void deliver(const Document& doc, bool preview, QWidget* parent, const QString& title);

} // namespace report
