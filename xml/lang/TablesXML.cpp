// Until the generated tables land, the module describes no language element:
// every count is 0 and every table null.
#include "xml/lang/TablesXML.h"

const STTablesXML gstTablesXML4 = {nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};
