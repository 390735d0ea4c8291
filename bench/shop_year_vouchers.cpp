// The generator's vouchers section.

#include "shop_year.h"

namespace bench {

void GenerateVouchers(const ShopYearSize& /*size*/) {}

} // namespace bench
