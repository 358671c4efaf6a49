/*
 * Fills a series by calling an application procedure found by name in the chart's virtual machine.
 * Initialisation looks the procedure up and keeps one reference to it; a refresh borrows a call
 * context from it, pushes three arguments per call and stores what the calls answer. The result
 * holder is a local value lent to that context, so it is taken back before the context is given
 * up.
 */
#include "charts/series/SerieCallback.h"

#include <cstdint>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe.h"
#include "charts/model/OutilsGraphe.h"
#include "charts/series/Serie.h"

CSerieCallback::~CSerieCallback() { _LibereProcedure(); }

void CSerieCallback::_LibereProcedure() {
    if (m_piProcedure) m_piProcedure->nRelease();
    m_piProcedure = nullptr;
}

bool CSerieCallback::_vInit(const stSERIESOURCEINFO* pstSource, int* pnResultat) {
    if (pstSource && pstSource->pszParam1 && *pstSource->pszParam1) m_sProcedure.Set(pstSource->pszParam1);
    return CSerieAvecVM::_vInit(pstSource, pnResultat);
}

bool CSerieCallback::_vInitVM(const stSERIESOURCEINFO* pstSource, int* pnResultat) {
    const wchar_t* pszNom = pstSource->pszParam1;
    // In edit mode the name is enough: no procedure is looked up, and a refresh without a
    // procedure succeeds without reading a value.
    if (pstSource->bModeEdition) {
        if (!pszNom || !*pszNom) return false;
        m_sProcedure.Set(pszNom);
        return true;
    }
    _LibereProcedure();
    IVM* piVM = _piVerifieVM(pstSource->pclGraphe);
    if (pszNom && *pszNom && piVM) {
        m_sProcedure.Set(pszNom);
        CXErrorModule clErreur;
        m_piProcedure = piVM->piTrouveProcedure(pszNom, nullptr, &clErreur);
        if (m_piProcedure) return true;
        m_sProcedure.Set(static_cast<const wchar_t*>(nullptr));
    }
    if (pnResultat) *pnResultat = GRFERR_PROCEDURE_SOURCE;
    return false;
}

CSerieParcours* CSerieCallback::vpclClone(CSerie* pclNouveau, const CSerie*) const {
    auto* p = new CSerieCallback(pclNouveau);
    p->m_sProcedure = m_sProcedure;
    // The copy calls the same procedure (one more reference): a copied
    // chart refreshes its series from it.
    p->m_piProcedure = m_piProcedure;
    // Each series releases its own reference when destroyed, so sharing the pointer without this
    // call would release it once too often.
    if (p->m_piProcedure) p->m_piProcedure->nAddRef();
    _CopieDrapeaux(*p);
    return p;
}

bool CSerieCallback::_vbMAJValeurs(Graphe* pclGraphe, int nSerie) {
    if (!CSerieAvecVM::_vbMAJValeurs(pclGraphe, nSerie)) return false;
    if (!m_piProcedure) return true;
    const STInfoMasqueLangueGRF stMasques = _s_stMasquesApplication(pclGraphe);
    IVM* piAppel = m_piProcedure->piGetVMPourAppel(nullptr);
    if (!piAppel) return true;
    const wchar_t* pszGraphe = pclGraphe->pszGetNom() ? pclGraphe->pszGetNom() : L"";
    bool bResultat = true;
    CAny clResultat;
    for (int v = 1;; ++v) {
        // The walk ends at the slot bound: the values read are kept.
        if (!bIndiceDansBorne(nIndice(v))) {
            _ArreteABorne();
            bResultat = false;
            break;
        }
        // The holder is emptied before each call: if the procedure answered nothing for v = 3, the
        // value of v = 2 would still be there and the walk would not end.
        clResultat.__SetType(ANYTYPE_VIDE);
        piAppel->SetResultatAppel(&clResultat);
        CXErrorModule clErreur;
        if (!piAppel->bEmpileChaine(pszGraphe, &clErreur) || !piAppel->bEmpileEntier(nSerie, &clErreur) ||
            !piAppel->bEmpileEntier(v, &clErreur) || !m_piProcedure->bAppelle(3, &clErreur))
            break;
        if ((clResultat.wGetType() & ANY_MASQUE_SANS_FLAG) < 2) break;
        // A null answer is passed on with its null flag and does not end the walk, unlike a
        // missing one.
        _bAddValeur(&clResultat, clResultat.bIsNull() ? 1 : 0,
                    static_cast<unsigned short>(clResultat.wGetType() & ANY_MASQUE_SANS_FLAG), stMasques);
    }
    piAppel->SetResultatAppel(nullptr);
    piAppel->LibereVMPourAppel();
    return bResultat;
}
