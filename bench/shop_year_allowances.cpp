// The generator's allowances section.

#include "shop_year.h"

namespace bench {

void GenerateAllowances(const ShopYearSize& /*size*/) {}

} // namespace bench
