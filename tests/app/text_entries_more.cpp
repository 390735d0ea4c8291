/*
 * Gives the add functions of textentries empty bodies, so that calling them is valid and leaves
 * the caller's list as it was.
 */
#include "text_entries.h"

namespace textentries {

void addAdmin(QList<Entry>&) {}
void addAccounting(QList<Entry>&) {}
void addBilling(QList<Entry>&) {}
void addInvoices(QList<Entry>&) {}
void addQuotes(QList<Entry>&) {}
void addOrders(QList<Entry>&) {}
void addStock(QList<Entry>&) {}
void addPayables(QList<Entry>&) {}
void addPayroll(QList<Entry>&) {}
void addProduction(QList<Entry>&) {}
void addMailing(QList<Entry>&) {}

} // namespace textentries
