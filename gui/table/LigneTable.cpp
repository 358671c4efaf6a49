#include "gui/table/LigneTable.h"

#include "base/abi/INiveauPile.h"
#include "base/values/Any.h"
#include "gui/listes/ChampListe.h"
#include "gui/table/ChampTable.h"
#include "gui/valeurs/ValeursOBJ.h"

CLigneTable::CLigneTable(CChampTable* pclTable, int64_t nLigne) : m_pclTable(pclTable), m_nLigne(nLigne) {
    if (m_pclTable) m_pclTable->AddRef();
}

CLigneTable::~CLigneTable() {
    if (m_pclTable) m_pclTable->nRelease();
}

IVM* CLigneTable::piGetVM() { return m_pclTable ? m_pclTable->piGetVM() : nullptr; }

INQContextExtended* CLigneTable::pclGetNQContext() { return m_pclTable ? m_pclTable->pclGetNQContext() : nullptr; }

bool CLigneTable::bLigneExiste() const {
    return m_pclTable && m_nLigne >= 0 && m_nLigne != LIGNE_A_AJOUTER && m_nLigne < m_pclTable->llListeOccurrence();
}

void CLigneTable::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    if (!piNiveau) return;
    CAny clValeur;
    if (bLigneExiste()) {
        m_pclTable->GetPropValeurLigne(static_cast<long>(m_nLigne), &clValeur, false, 0);
        const unsigned nType = clValeur.nGetTypeCode();
        if ((nType == ANYTYPE_KLPSTRW || nType == ANYTYPE_KLDSTRW) && m_pclTable->bCompatAnsi())
            CFenCommun::__GetProp_CastA(m_pclTable->dwGetCodePage(), &clValeur);
    } else if (m_pclTable) {
        m_pclTable->AffecteAouWSerlonCompat(L"", &clValeur, m_pclTable->dwGetCodePage());
    } else {
        SetCAnyTexte(&clValeur, L"");
    }
    piNiveau->vEmpileAny(clValeur);
}

void CLigneTable::xSet_PropVisible(const CAny& clValeur, const STProp*) {
    if (!bLigneExiste()) return;
    const long nLigne = static_cast<long>(m_nLigne);
    const uint32_t dwAvant = m_pclTable->dwGetLigneFlags(nLigne);
    const uint32_t dwApres =
        bGetBOOLFromCAny(clValeur) ? (dwAvant & ~STElemListe::MASQUEE) : (dwAvant | STElemListe::MASQUEE);
    if (dwApres == dwAvant) return;
    m_pclTable->SetLigneFlags(nLigne, dwApres);
    m_pclTable->vonChangeVisibiliteLigne(nLigne);
}

bool CLigneTable::vbGetProp_Visible() {
    return bLigneExiste() && !(m_pclTable->dwGetLigneFlags(static_cast<long>(m_nLigne)) & STElemListe::MASQUEE);
}

// The table's row object.
CObjetAPCode* CChampTable::_vpiNewObjetIndice(int64_t nLigne) { return new CLigneTable(this, nLigne); }

// An automatic-entry row asked for by a row control: one empty row added.
int64_t CChampTable::vnAjouteLigneVidePourSaisieAuto() { return nTableAjouteVide(1); }
