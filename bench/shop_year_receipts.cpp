// The generator's receipts section.

#include "shop_year.h"

namespace bench {

void GenerateReceipts(const ShopYearSize& /*size*/) {}

} // namespace bench
