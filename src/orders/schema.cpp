/*
 * Registers the order area's tables first, then the delivery-note and work-ticket views, all on
 * the registry the caller passes in.
 */
#include "orders/schema.h"
#include "orders/delivery_note_store.h"
#include "orders/schema_parts.h"
#include "orders/work_ticket_source.h"

namespace orders {

void registerSchema(db::SchemaRegistry& registry) {
    registerOrderTable(registry);
    registerDetailTables(registry);
    registerPricingTables(registry);
    registerDeliveryNoteViews(registry);
    tickets::registerWorkTicketViews(registry);
}

} // namespace orders
