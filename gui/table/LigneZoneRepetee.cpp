#include "gui/table/LigneZoneRepetee.h"

#include <algorithm>

#include "base/errors/XError.h"
#include "base/platform/WinGDI.h"
#include "base/values/Any.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/table/CelluleZRChamp.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

// ---------------------------------------------------------------------------
// The row object

CLigneZoneRepetee::CLigneZoneRepetee(CChampZoneRepeteeObj* pclZR, int64_t nLigne)
    : CLigneTable(pclZR, nLigne), m_pclZR(pclZR) {}

CLigneZoneRepetee::~CLigneZoneRepetee() {
    if (m_pclCellule) m_pclCellule->nRelease();
}

int32_t CLigneZoneRepetee::hResCreateInstance(void** ppObjet) {
    if (!ppObjet) return -1;
    *ppObjet = static_cast<CObjetAPCodeOBJ*>(new CLigneZoneRepetee(nullptr, 0));
    return 0;
}

CConteneurChamp* CLigneZoneRepetee::pclGetConteneur() { return m_pclZR ? m_pclZR->pclGetConteneur() : nullptr; }

bool CLigneZoneRepetee::_bAvecLigne() const { return nGetLigne() >= 0 && nGetLigne() != LIGNE_A_AJOUTER; }

CObjetAPCodeOBJ* CLigneZoneRepetee::vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int) {
    if (!m_pclZR) return nullptr;
    CObjetAPCodeOBJ* pclTrouve = m_pclZR->vpclGetObjetAPCodeObjParNomStandard(clNom, 0);
    if (!pclTrouve) return nullptr;
    if (CColonneDeTable* pclColonne = pclTrouve->pclCastToColonneDeTable()) {
        if (nGetLigne() == m_pclZR->nGetValeurPosition()) return pclColonne;
        return pclColonne->pclCreateCelluleModeDeleteOnReleaseFirstRef(nGetLigne());
    }
    if (CChamp* pclChamp = pclTrouve->pclCastToChamp()) {
        auto* pclCellule = new CCelluleZRChamp(m_pclZR, pclChamp, nGetLigne());
        if (m_pclCellule) m_pclCellule->nRelease();
        m_pclCellule = pclCellule;  // the cell's own reference
        return pclCellule;
    }
    return nullptr;
}

int CLigneZoneRepetee::_nVersUnitesAppelant(int n) {
    CAny cl;
    m_pclZR->RenvoieXYLHPourPourPropAPI(n, &cl);
    return nGetINTFromCAnyValDefaut(cl, 0);
}

void CLigneZoneRepetee::_GetRectLigne(tagRECT* prc) {
    const long nLigne = static_cast<long>(nGetLigne());
    if (m_pclZR->vbIsLigneVisible(nLigne, 0))
        m_pclZR->GetRectAffichage(nLigne, prc, 0);
    else
        *prc = tagRECT{nPOS_INVISIBLE, nPOS_INVISIBLE, 0, 0};
}

int CLigneZoneRepetee::vnGetProp_X() {
    if (!m_pclZR || !_bAvecLigne()) return 0;
    tagRECT rc{};
    _GetRectLigne(&rc);
    return _nVersUnitesAppelant(rc.left);
}

int CLigneZoneRepetee::vnGetProp_Y() {
    if (!m_pclZR || !_bAvecLigne()) return 0;
    tagRECT rc{};
    _GetRectLigne(&rc);
    return _nVersUnitesAppelant(rc.top);
}

int CLigneZoneRepetee::vnGetProp_Largeur() {
    if (!m_pclZR || !_bAvecLigne()) return 0;
    return _nVersUnitesAppelant(m_pclZR->_nGetLargeurCelluleRZ(nGetLigne(), 0));
}

void CLigneZoneRepetee::xSet_PropLargeur(const CAny& clValeur, const STProp*) {
    if (!m_pclZR || nGetLigne() < 0) return;
    if (nGetLigne() == LIGNE_A_AJOUTER) {
        const int64_t nNouvelle = m_pclZR->nTableAjouteVide(1);
        if (nNouvelle < 0) return;
        SetLigne(nNouvelle);
    }
    m_pclZR->SetLargeurCelluleRZ(nGetLigne(), m_pclZR->nGetXYLHPourPourPropAPI(clValeur, 0));
}

void CLigneZoneRepetee::xSet_PropBalayageActif(const CAny& clValeur, const STProp*) {
    if (!m_pclZR) return;
    const int nValeur = nGetINTFromCAnyValDefaut(clValeur, 0);
    if (m_pclZR->veOptionBalayage() == 0 && nValeur != 0)
        throw CXErrorModule(nERREUR_BALAYAGE, m_pclZR->pszGetName());
    m_pclZR->SetBalayageActifSurLigne(nGetLigne(), nValeur != 0);
}

void CLigneZoneRepetee::xGet_PropBalayageActif(CAny* pclResultat, const STProp*) {
    const bool b = m_pclZR && m_pclZR->veOptionBalayage() != 0 && m_pclZR->bGetBalayageActifSurLigne(nGetLigne());
    SetCAnyEntier(pclResultat, b ? 1 : 0);
}

void CLigneZoneRepetee::xSet_PropVisible(const CAny& clValeur, const STProp* pstProp) {
    if (m_pclZR && (m_pclZR->vbAvecRupture() || m_pclZR->nGetNbColonneListe() >= 2))
        throw CXErrorModule(nERREUR_VISIBLE, m_pclZR->pszGetName());
    CLigneTable::xSet_PropVisible(clValeur, pstProp);
}

// ---------------------------------------------------------------------------
// What the looper keeps for its row objects

namespace {
bool bLigneDuZR(CChampZoneRepeteeObj& cl, int64_t nLigne) { return nLigne >= 0 && nLigne < cl.llListeOccurrence(); }
}  // namespace

void CChampZoneRepeteeObj::SetBalayageActifSurLigne(int64_t nLigne, bool bActif) {
    auto it = std::find(m_tabBalayageActif.begin(), m_tabBalayageActif.end(), nLigne);
    if (bActif && it == m_tabBalayageActif.end() && bLigneDuZR(*this, nLigne)) m_tabBalayageActif.push_back(nLigne);
    if (!bActif && it != m_tabBalayageActif.end()) m_tabBalayageActif.erase(it);
}

bool CChampZoneRepeteeObj::bGetBalayageActifSurLigne(int64_t nLigne) const {
    return std::find(m_tabBalayageActif.begin(), m_tabBalayageActif.end(), nLigne) != m_tabBalayageActif.end();
}

CObjetAPCode* CChampZoneRepeteeObj::_vpiNewObjetIndice(int64_t nLigne) { return new CLigneZoneRepetee(this, nLigne); }
