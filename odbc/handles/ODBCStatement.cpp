#include "odbc/handles/ODBCStatement.h"

void CODBCStatement::FreeStatement(int nOption) {
    if (nOption == 1) delete this;
}
