// The generator's registers section.

#include "shop_year.h"

namespace bench {

void GenerateRegisters(const ShopYearSize& /*size*/) {}

} // namespace bench
