// The pane membership of a control: the list of its panes, the Volet
// property, its part of the control record and the z-order comparison of
// the renumbering.
#include "gui/champ/VoletlDuChamp.h"

#include "base/containers/Tableau.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/TStringArray.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/VoletBase.h"
#include "gui/champ/detail/NumerosChamp.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

CVoletlDuChamp::PFN_CHANGEVOLET gpfnChangeVolet = nullptr;

// The pieces of a Volet text, each a pane number validated and listed as
// it comes; the first invalid one stops the walk.
class CVisiteurVolets final : public ITemplateVisiteurPourTouteChaine<wchar_t> {
public:
    CVisiteurVolets(CVoletlDuChamp* pclVolet, bool bAvecCourant, int nCourant, CXError* pclErreur)
        : m_pclVolet(pclVolet), m_bAvecCourant(bAvecCourant), m_nCourant(nCourant), m_pclErreur(pclErreur) {}
    int vbVisite(long, const wchar_t* pDebut, int nLongueur) override {
        const int nNumero = nLongueur > 0 && pDebut ? kvchamp::nLitNombre(pDebut) : 0;
        if (!m_pclVolet->_bNumVoletEstValide(nNumero, m_pclErreur)) {
            m_bValide = false;
            return 0;
        }
        m_pclVolet->_AddVolet(nNumero - 1);
        if (m_bAvecCourant && nNumero - 1 == m_nCourant) m_bCourantListe = true;
        return 1;
    }
    bool m_bValide = true;
    bool m_bCourantListe = false;

private:
    CVoletlDuChamp* m_pclVolet;
    bool m_bAvecCourant;  // the control lies on a pane
    int m_nCourant;
    CXError* m_pclErreur;
};

}  // namespace

CVoletlDuChamp::~CVoletlDuChamp() { delete m_ptabVolets; }

void CVoletlDuChamp::SetConteneur(CConteneurChamp* pclConteneur) {
    m_pclVoletCourant = pclConteneur ? pclConteneur->vpclGetVoletBase() : nullptr;
}

int CVoletlDuChamp::_nGetNumVoletCourant() const { return m_pclVoletCourant ? m_pclVoletCourant->nGetIndice() : 0; }

CChampAVoletBase* CVoletlDuChamp::_pclGetOnglet() const {
    return m_pclVoletCourant ? m_pclVoletCourant->pclGetChampAVoletParent() : nullptr;
}

void CVoletlDuChamp::_CreeTabVoletsiinexistant() {
    if (m_ptabVolets) return;
    m_ptabVolets = new CTTableau<int>(30, 30);
    m_ptabVolets->xAlloueMemoire(1);
}

void CVoletlDuChamp::_AddVolet(int nIndice) {
    _CreeTabVoletsiinexistant();
    m_ptabVolets->xAjoute(nIndice);
}

void CVoletlDuChamp::_SupprimeToutVolet() {
    delete m_ptabVolets;
    m_ptabVolets = nullptr;
}

int CVoletlDuChamp::nGetNbVolet() const { return m_ptabVolets ? m_ptabVolets->nGetNbElement() : 0; }

int CVoletlDuChamp::nGetVolet(int i) const {
    const int* p = m_ptabVolets ? m_ptabVolets->pGet(i) : nullptr;
    return p ? *p : -1;
}

bool CVoletlDuChamp::bEstVisibleDansVolet(int nIndice) const {
    for (int i = 0; i < nGetNbVolet(); ++i)
        if (nGetVolet(i) == nIndice) return true;
    return false;
}

// ---- Records ----

void CVoletlDuChamp::Serialise(CKVBuffer& clBuffer) const {
    const int32_t n = nGetNbVolet();
    clBuffer << n;
    for (int i = 0; i < n; ++i) clBuffer << static_cast<int32_t>(nGetVolet(i));
}

void CVoletlDuChamp::Deserialise(CKVBuffer& clBuffer) {
    _SupprimeToutVolet();
    const int32_t n = kvchamp::nLitNombreEntrees(clBuffer);
    for (int32_t i = 0; i < n; ++i) {
        int32_t nIndice = 0;
        clBuffer >> nIndice;
        _AddVolet(nIndice);
    }
}

void CVoletlDuChamp::CopieFrom(const CVoletlDuChamp& clAutre) {
    if (&clAutre == this) return;
    CKVBuffer clBuffer;
    clAutre.Serialise(clBuffer);
    clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    Deserialise(clBuffer);
}

// ---- The Volet property ----

bool CVoletlDuChamp::_bNumVoletEstValide(int nNumero, CXError* pclErreur) const {
    CChampAVoletBase* pclOnglet = _pclGetOnglet();
    if (!pclOnglet) {
        // A pane outside any control with panes counts as no pane.
        if (nNumero == 0) return true;
        if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), OBJERR_SANS_VOLET);
        return false;
    }
    const int nNbVolet = pclOnglet->vnGetNbVoletEx(0);
    if (nNumero >= 1 && nNumero <= nNbVolet) return true;
    if (pclErreur)
        pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), OBJERR_NUM_VOLET_INVALIDE, nNumero, pclOnglet->pszGetName(),
                                nNbVolet + 1);
    return false;
}

bool CVoletlDuChamp::_bSetPropVoletSimpleInt(CChamp* pclChamp, int nNumero, CXError* pclErreur) {
    _SupprimeToutVolet();
    if (!_pclGetOnglet()) {
        if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), OBJERR_SANS_VOLET);
        return false;
    }
    if (!_bNumVoletEstValide(nNumero, pclErreur)) return false;
    if (nNumero - 1 != _nGetNumVoletCourant()) _ChangeVolet(pclChamp, nNumero - 1);
    return true;
}

bool CVoletlDuChamp::_bSetPropvoletMultiStr(CChamp* pclChamp, const wchar_t* pszTexte, CXError* pclErreur) {
    _SupprimeToutVolet();
    CVisiteurVolets clVisiteur(this, m_pclVoletCourant != nullptr, _nGetNumVoletCourant(), pclErreur);
    __STRG_bPourTouteChaineSepareePar<wchar_t>(pszTexte, L",", clVisiteur);
    // The numbers read before an invalid one stay listed.
    if (!clVisiteur.m_bValide) return false;
    if (nGetNbVolet() == 0) return true;
    if (clVisiteur.m_bCourantListe) {
        // Already on a listed pane: it follows the active pane when that
        // one is listed too.
        CChampAVoletBase* pclOnglet = _pclGetOnglet();
        const int nActif = pclOnglet ? pclOnglet->nGetNumVoletActif() : -1;
        if (nActif >= 0 && nActif != _nGetNumVoletCourant() && bEstVisibleDansVolet(nActif))
            _ChangeVolet(pclChamp, nActif);
        return true;
    }
    // On no listed pane: to the first one, which stays listed so that
    // activating it again brings the control back, as for the others.
    _ChangeVolet(pclChamp, nGetVolet(0));
    return true;
}

bool CVoletlDuChamp::bSetPropVolet(CChamp* pclChamp, const CAny& clValeur, CXError* pclErreur) {
    if (!kvchamp::bEstTypeNumerique(clValeur)) {
        CAny clTravail;
        int nOk = 0;
        const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
        if (nOk && psz && std::wcschr(psz, L',')) return _bSetPropvoletMultiStr(pclChamp, psz, pclErreur);
    }
    return _bSetPropVoletSimpleInt(pclChamp, nGetINTFromCAny(clValeur), pclErreur);
}

void CVoletlDuChamp::GetPropVolet(CAny* pclResultat) const {
    const int n = nGetNbVolet();
    if (n == 0) return SetCAnyEntier(pclResultat, _nGetNumVoletCourant() + 1);
    CXYString<wchar_t> s;
    for (int i = 0; i < n; ++i) s.nAddPrintf(i ? L",%d" : L"%d", nGetVolet(i) + 1);
    SetCAnyTexte(pclResultat, s.pszGet());
}

// ---- Moving ----

void CVoletlDuChamp::s_SetCrochetChangeVolet(PFN_CHANGEVOLET pfn) { gpfnChangeVolet = pfn; }

void CVoletlDuChamp::_ChangeVolet(CChamp* pclChamp, int nIndice) {
    CChampAVoletBase* pclOnglet = _pclGetOnglet();
    if (!pclOnglet) return;
    if (gpfnChangeVolet) gpfnChangeVolet(pclChamp, pclOnglet, nIndice);
    else if (pclChamp) pclChamp->_ChangeVolet(nIndice);
}

// ---- Z-order renumbering ----

int CVoletlDuChamp::nCompareZOrderPourReforce(CChamp* const* ppA, CChamp* const* ppB) {
    int nA = (*ppA)->nGetZOrder();
    int nB = (*ppB)->nGetZOrder();
    if (nA <= 0) nA = INT32_MAX;
    if (nB <= 0) nB = INT32_MAX;
    if (nA != nB) return nA < nB ? -1 : 1;
    if (ppA == ppB) return 0;
    return ppA < ppB ? -1 : 1;
}

void CVoletlDuChamp::TrieZOrderPourReforce(CChamp** ppChamps, int nNbChamp) {
    // An insertion sort by swaps of neighbours: two entries are only ever
    // compared where they stand, next to each other, so the tie on places
    // keeps equal z-orders in their order. A pane holds few direct controls.
    for (int i = 1; i < nNbChamp; ++i)
        for (int j = i; j > 0 && nCompareZOrderPourReforce(&ppChamps[j - 1], &ppChamps[j]) > 0; --j) {
            CChamp* p = ppChamps[j - 1];
            ppChamps[j - 1] = ppChamps[j];
            ppChamps[j] = p;
        }
}
