// The generator's invoices section.

#include "shop_year.h"

namespace bench {

void GenerateInvoices(const ShopYearSize& /*size*/) {}

} // namespace bench
