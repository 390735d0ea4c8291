#include "lookups/schema.h"

namespace lookups {

// The lookup windows keep no tables of their own: they read the masters, and the
// payables work table they refill belongs to the vendor payments.
void registerSchema(db::SchemaRegistry& registry) {
    (void)registry;
}

} // namespace lookups
