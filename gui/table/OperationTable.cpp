// The table's operation run after a window layout.
#include "gui/table/OperationTable.h"

#include "gui/table/ChampTable.h"

COperationTable::COperationTable(CChampTable* pclTable)
    : m_pclTable(pclTable), m_nLargeurRefAncrage(pclTable ? pclTable->nGetLargeurRefAncrage() : 0) {}
COperationTable::~COperationTable() = default;

void COperationTable::vApresApplicationAgencement() {
    if (m_pclTable) m_pclTable->CopieTailleColonneVersInitial(m_nLargeurRefAncrage);
}

void* CChampTable::vpiGetOpAvantAgencement() {
    return static_cast<IOpAvantAgencement*>(new COperationTable(this));
}
