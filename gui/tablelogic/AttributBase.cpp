#include "gui/tablelogic/AttributBase.h"

#include "gui/champ/Champ.h"
#include "gui/table/ChampTable.h"

CAttributBase::CAttributBase(CChampTable* pclTable, const wchar_t* pszNom, int nType)
    : CColonneDeTable(pclTable, pszNom, nType) {}

CAttributBase::~CAttributBase() { _SetChampAssocie(nullptr); }

void CAttributBase::_SetChampAssocie(CChamp* pclChamp) {
    if (pclChamp == m_pclChamp) return;
    if (pclChamp) {
        static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclChamp))->AddRef();
        SetNomChampAssocie(pclChamp->pszGetName());
    }
    CChamp* pclAvant = m_pclChamp;
    m_pclChamp = pclChamp;
    if (pclAvant) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclAvant))->nRelease();
}

void CAttributBase::SetNomChampAssocieParRef(CChamp* pclChamp) {
    SetNomChampAssocie(pclChamp ? pclChamp->pszGetName() : nullptr);
    _SetChampAssocie(pclChamp);
}

void CAttributBase::vInitSurOnCreate() {
    CChampTable* pclTable = pclGetTable();
    const wchar_t* pszNom = pszGetNomChampAssocie();
    if (!pclTable || !*pszNom || m_pclChamp) return;
    if (CChamp* pcl = pclTable->pclGetChampPourAttribut(pszNom)) _SetChampAssocie(pcl);
}
