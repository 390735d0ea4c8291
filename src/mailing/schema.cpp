#include "mailing/schema.h"

namespace mailing {

void registerSchema(db::SchemaRegistry& registry) {
    (void)registry;
}

} // namespace mailing
