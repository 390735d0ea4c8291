// The generator's quotations section.

#include "shop_year.h"

namespace bench {

void GenerateQuotations(const ShopYearSize& /*size*/) {}

} // namespace bench
