#include "gui/table/ChampTable.h"

#include "gui/fenetre/VueBase.h"
#include "gui/tablelogic/VueChampTable.h"
#include "gui/style/StyleTable.h"

CChampTable::CChampTable() = default;
CChampTable::~CChampTable() = default;

int CChampTable::hResCreateStyle() {
    DeleteStyle();
    m_pclStyle = new CStyleTable(piGetContextePolice());
    return 0;
}

CVueBase* CChampTable::vpclCreateVue(int nType) {
    return nType == CVueBase::TYPE_QT ? new CVueChampTable(this) : nullptr;
}

int CChampTable::_nGetHauteurRuptureHaut(long) { return vbAvecRupture() ? m_nHauteurRuptureHaut : 0; }

CVueChampTable* CChampTable::pclGetVueTable() { return dynamic_cast<CVueChampTable*>(pclGetVue()); }
