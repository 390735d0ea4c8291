#include "app/schemas.h"

namespace app {

void registerSchemas(db::SchemaRegistry& registry) {
    static bool done = false;
    if (done) return;
    done = true;
    (void)registry; // each area adds its register call here
}

} // namespace app
