// Filling from dynamic-object sources: a list (or any destination) whose
// browsed name is ":name" reads the application's variable of that name,
// found through the virtual machine, whole and at once: one row per
// element, the control's filter code applied to each. The source is seen
// as one enumerator whatever it is (simple, double or double-ID
// enumerator, collection, keyed collection: ManipObjetEnumerateur.h).
// When the destination prefers it, each row keeps its element with one
// reference (the row's dynamic-object position) so that it can be written
// back later.
#include <algorithm>
#include <optional>
#include <vector>

#include "base/abi/CtxInfo.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/IVM.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/ChampListeDestRemplissage.h"
#include "gui/listes/ManipObjetEnumerateur.h"
#include "gui/objet/EnvironnementObjet.h"

namespace {

// The flags of the context record handed to enumerators by a fill.
constexpr uint64_t FLAGS_CTX_REMPLISSAGE = 64;
// An array source of more elements than this has its count recorded.
constexpr int SEUIL_TAILLE_TABLEAU = 1024;

CCtxInfo ctxRemplissage(IDestRemplissage* piDest) {
    CCtxInfo cl;
    cl.m_nFlags = FLAGS_CTX_REMPLISSAGE;
    cl.m_piVM = piDest ? piDest->vpiGetVMParcourt() : nullptr;
    return cl;
}

// An empty text value (type 16), as each value of a record starts.
void ViderTexte(CAny* pcl) {
    pcl->__SetType(ANYTYPE_KLDSTRW, 0);
    pcl->SetValueFromUNICODE(L"");
}

const wchar_t* pszNomDest(IDestRemplissage* piDest) {
    const wchar_t* psz = piDest ? piDest->vpszGetNamePourErrParcourt() : nullptr;
    return psz ? psz : L"";
}

// The reads of whichever enumerator the fill walks.
struct CEnumFill {
    IObjetEnumerateurSimple* piSimple = nullptr;
    IObjetEnumerateurDoubleID* piDoubleID = nullptr;
    int ePremier(IObjetBase** ppi, CCtxInfo* c, CXError* e) const {
        return piSimple ? piSimple->veGetPremier(ppi, c, e) : piDoubleID->veGetPremier(ppi, c, e);
    }
    int eSuivant(IObjetBase** ppi, CCtxInfo* c, CXError* e) const {
        return piSimple ? piSimple->veGetSuivant(ppi, c, e) : piDoubleID->veGetSuivant(ppi, c, e);
    }
};

// The loop shared by both fills: prepare, read every element (filter code
// first), add a row per element, finish. A failed row ends the fill; the
// rows already added stay.
bool bBoucleRemplissage(CAccesDirectGeneralise& clAcces, const CEnumFill& clEnum, IObjetBase* piSource,
                        bool bPositionParLigne, CXError* pclErreur) {
    IDestRemplissage* piDest = clAcces.piGetDest();
    if (!piDest->vbInitAvantRemplissageMosa(piSource, pclErreur)) {
        piDest->vTermApresRemplissageMosa();
        return false;
    }
    CCtxInfo clCtx = ctxRemplissage(piDest);
    CXError clLocale(KLL_pstGetMyModuleInfo());
    CXError* pclE = pclErreur ? pclErreur : &clLocale;
    IObjetBase* piObjet = nullptr;
    int eLecture = clEnum.ePremier(&piObjet, &clCtx, pclE);
    bool bLigneRatee = false;
    int nLus = 0;
    bool bParFiltre = false;  // ended by the filter code (a stop has no error)
    while (eLecture == 0) {
        ++nLus;
        if (!piObjet) {
            // An enumerator that answered an element but gave none.
            if (pclE->eGetErrorLevel() == ERRORLEVEL_AUCUNE)
                pclE->SetUserError(KLL_pstGetMyModuleInfo(), OBJERR_NUM_OPTION_INVALIDE, nLus,
                                   clAcces.sGetSourceMosa().pszGet(), nLus - 1);
            bLigneRatee = true;
            break;
        }
        if (clAcces._bCodeDeFiltrage()) {
            const int e = clAcces._eMosa_DeplaceTantQueFiltreNonVerifie(clEnum.piSimple, clEnum.piDoubleID, &piObjet,
                                                                        pclE);
            if (e != 0) {
                eLecture = e;
                bParFiltre = true;
                break;
            }
            if (!piObjet) {
                bLigneRatee = true;  // the next element after rejected ones was null
                break;
            }
        }
        const int64_t hPosition =
            bPositionParLigne ? CAccesDirectGeneralise::hSauvePositionMosa(nullptr, piObjet) : -1;
        const bool bAjoute = clAcces._vbAjouteUneLigneDansParcourtMosa(piObjet, pclE, hPosition);
        if (piObjet) piObjet->vRelease();
        piObjet = nullptr;
        if (!bAjoute) {
            bLigneRatee = true;
            break;
        }
        eLecture = clEnum.eSuivant(&piObjet, &clCtx, pclE);
    }
    if (piObjet) piObjet->vRelease();
    // An enumerator that failed without saying why: the element it could
    // not give is missing.
    if (eLecture == 2 && !bLigneRatee && !bParFiltre && pclE->eGetErrorLevel() == ERRORLEVEL_AUCUNE)
        pclE->SetUserError(KLL_pstGetMyModuleInfo(), OBJERR_NUM_OPTION_INVALIDE, nLus + 1,
                           clAcces.sGetSourceMosa().pszGet(), nLus);
    piDest->vTermApresRemplissageMosa();
    return !bLigneRatee && eLecture != 2;
}

}  // namespace

// ---------------------------------------------------------------------------
// Positions of dynamic-object rows

int64_t CAccesDirectGeneralise::hSauvePositionMosa(IObjetEnumerateurDoubleID*, IObjetBase* piObjet) {
    if (!piObjet) return -1;
    piObjet->vAddRef();
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(piObjet));
}

void CAccesDirectGeneralise::LiberePositionMosa(int64_t h) {
    if (h == 0 || h == -1) return;
    reinterpret_cast<IObjetBase*>(static_cast<intptr_t>(h))->vRelease();
}

IObjetBase* CAccesDirectGeneralise::piRetourPositionMosa(int64_t h) {
    if (h == 0 || h == -1) return nullptr;
    auto* pi = reinterpret_cast<IObjetBase*>(static_cast<intptr_t>(h));
    pi->vAddRef();
    return pi;
}

// ---------------------------------------------------------------------------
// Binding and filling

IObjetBase* CAccesDirectGeneralise::piGetSourceParcourtMosaFromName(const wchar_t* pszNom, CXError* pclErreur) {
    IVM* piVM = m_piDest ? m_piDest->vpiGetVMParcourt() : nullptr;
    if (!piVM) return nullptr;
    CXError clErreurVM(KLL_pstGetMyModuleInfo());
    IObjetBase* pi = piVM->piGetObjetSourceParNom(pszNom ? pszNom : L"", &clErreurVM);
    if (pi) return pi;
    if (pclErreur) {
        // The machine's error, with this module's message in front.
        pclErreur->Copy(clErreurVM);
        if (pclErreur->eGetErrorLevel() == ERRORLEVEL_AUCUNE || pclErreur->nGetUserErrorCode() == 0)
            pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), 5842, pszNom ? pszNom : L"", pszNomDest(m_piDest));
        else {
            // The machine's reason follows; the code the caller sees is 5842.
            pclErreur->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), 5842, pszNom ? pszNom : L"",
                                           pszNomDest(m_piDest));
            pclErreur->SetUserErrorCode(5842);
        }
    }
    return nullptr;
}

IObjetBase* CAccesDirectGeneralise::piGetSourceParcourtMosa(CXError* pclErreur) {
    return piGetSourceParcourtMosaFromName(m_sSourceMosa.pszGet(), pclErreur);
}

bool CAccesDirectGeneralise::_bInitInternal_Mosa(const wchar_t* pszNom, CXError* pclErreur) {
    m_sSourceMosa.Set(pszNom ? pszNom : L"");
    if (!m_piDest) return false;
    // Without a machine nothing can be read: bound, empty.
    if (!m_piDest->vpiGetVMParcourt()) {
        m_bInit = 1;
        return true;
    }
    IObjetBase* piSource = piGetSourceParcourtMosaFromName(m_sSourceMosa.pszGet(), pclErreur);
    if (!piSource) return false;
    if (IKLTableau* piTableau = piSource->vpiGetIKLTableau()) {
        const int n = piTableau->nGetNbElements();
        if (n > SEUIL_TAILLE_TABLEAU) _vOnTailleTableauMosa(n);
    }
    m_bInit = 1;
    m_bObjetMosaSauveParLigne = 0;
    const bool b = m_piDest->vbSauveObjetMosaParLignePreferable()
                       ? _bMosaRempliAvecEnumerateurDoubleID(piSource, pclErreur)
                       : _bMosaRempliAvecEnumerateurSimple(piSource, pclErreur);
    piSource->vRelease();
    m_bInit = b ? 1 : 0;
    return b;
}

bool CAccesDirectGeneralise::_bMosaRempliAvecEnumerateurSimple(IObjetBase* piSource, CXError* pclErreur) {
    if (!piSource || !m_piDest) return false;
    using M = CManipObjetEnumerateurSimple;
    std::optional<M::CManipObjetEnumerateurSimplePourEnumerateurDouble> clDouble;
    std::optional<M::CManipObjetEnumerateurSimplePourEnumerateurDoubleID> clDoubleID;
    std::optional<M::CManipObjetEnumerateurSimplePourCollection> clCollection;
    std::optional<M::CManipObjetEnumerateurSimplePourCollectionCle> clCollectionCle;
    IObjetEnumerateurSimple* piEnum = piSource->vpiGetIObjetEnumerateurSimple();
    if (!piEnum) {
        if (IObjetEnumerateurDouble* pi = piSource->vpiGetIObjetEnumerateurDouble()) piEnum = &clDouble.emplace(pi);
    }
    if (!piEnum) {
        if (IObjetEnumerateurDoubleID* pi = piSource->vpiGetIObjetEnumerateurDoubleID())
            piEnum = &clDoubleID.emplace(pi);
    }
    if (!piEnum) {
        if (IObjetCollection* pi = piSource->vpiGetIObjetCollection()) {
            clCollection.emplace(pi).SetNomSource(m_sSourceMosa.pszGet());
            piEnum = &*clCollection;
        }
    }
    if (!piEnum) {
        if (IObjetCollectionCle* pi = piSource->vpiGetIObjetCollectionCle()) {
            clCollectionCle.emplace(pi).SetNomSource(m_sSourceMosa.pszGet());
            piEnum = &*clCollectionCle;
        }
    }
    if (!piEnum) {
        if (pclErreur)
            pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), 10415, m_sSourceMosa.pszGet(), pszNomDest(m_piDest));
        return false;
    }
    CEnumFill clEnum;
    clEnum.piSimple = piEnum;
    return bBoucleRemplissage(*this, clEnum, piSource, false, pclErreur);
}

bool CAccesDirectGeneralise::_bMosaRempliAvecEnumerateurDoubleID(IObjetBase* piSource, CXError* pclErreur) {
    if (!piSource || !m_piDest) return false;
    using M = CManipObjetEnumerateurDoubleID;
    std::optional<M::CManipObjetEnumerateurDoubleIDPourCollection> clCollection;
    std::optional<M::CManipObjetEnumerateurDoubleIDPourCollectionCle> clCollectionCle;
    IObjetEnumerateurDoubleID* piEnum = piSource->vpiGetIObjetEnumerateurDoubleID();
    // Whether the elements may be kept by the rows: an enumerator with
    // saved positions may; a collection says so (its second answer decides).
    bool bGardable = piEnum != nullptr;
    if (!piEnum) {
        // Both capabilities are asked, as collections expect; only whether
        // the elements may be referenced decides.
        if (IObjetCollection* pi = piSource->vpiGetIObjetCollection()) {
            (void)pi->vbRetourPositionCollection();
            bGardable = pi->vbReferenceElementCollection();
            clCollection.emplace(pi).SetNomSource(m_sSourceMosa.pszGet());
            piEnum = &*clCollection;
        } else if (IObjetCollectionCle* piCle = piSource->vpiGetIObjetCollectionCle()) {
            (void)piCle->vbRetourPositionCollection();
            bGardable = piCle->vbReferenceElementCollection();
            clCollectionCle.emplace(piCle).SetNomSource(m_sSourceMosa.pszGet());
            piEnum = &*clCollectionCle;
        }
    }
    if (!piEnum) {
        // A source with only a simple or double enumerator (no saved
        // positions) still fills, its rows keeping no element, unless they
        // must keep them (10425).
        const bool bSimple = piSource->vpiGetIObjetEnumerateurSimple() || piSource->vpiGetIObjetEnumerateurDouble();
        if (!bSimple) {
            if (pclErreur)
                pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), 10415, m_sSourceMosa.pszGet(),
                                        pszNomDest(m_piDest));
            return false;
        }
        bGardable = false;
    }
    if (!bGardable) {
        if (m_piDest->vbSauveObjetMosaParLigneImperatif()) {
            if (pclErreur)
                pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), 10425, m_sSourceMosa.pszGet(),
                                        pszNomDest(m_piDest));
            return false;
        }
        return _bMosaRempliAvecEnumerateurSimple(piSource, pclErreur);
    }
    m_bObjetMosaSauveParLigne = 1;
    CEnumFill clEnum;
    clEnum.piDoubleID = piEnum;
    return bBoucleRemplissage(*this, clEnum, piSource, true, pclErreur);
}

bool CAccesDirectGeneralise::_vbAjouteUneLigneDansParcourtMosa(IObjetBase* piObjet, CXError* pclErreur,
                                                                int64_t hPosition) {
    if (!piObjet || !m_piDest) {
        LiberePositionMosa(hPosition);
        return false;
    }
    const int nNb = std::max(1, m_piDest->vnGetNbCAnyAAllouerParEnreg());
    // One value (a list box) on the stack, more in a block of their own.
    CAny clUne;
    std::vector<CAny> tabPlus(nNb > 1 ? static_cast<size_t>(nNb) : 0);
    CAny* pclValeurs = nNb > 1 ? tabPlus.data() : &clUne;
    for (int i = 0; i < nNb; ++i) ViderTexte(&pclValeurs[i]);
    if (!m_piDest->vbLitDataMosa_Simple(pclValeurs, nNb, piObjet, pclErreur)) {
        LiberePositionMosa(hPosition);
        return false;
    }
    // Not added: the position is still ours.
    const int64_t llLigne = m_piDest->vnAjouteDataFromAccesDirect(pclValeurs, nNb, hPosition, -1);
    if (llLigne < 0) {
        LiberePositionMosa(hPosition);
        return false;
    }
    return m_piDest->vbLitDataMosa_Avance(llLigne, piObjet, pclErreur);
}

int CAccesDirectGeneralise::_eMosa_DeplaceTantQueFiltreNonVerifie(IObjetEnumerateurSimple*, IObjetEnumerateurDoubleID*,
                                                                  IObjetBase**, CXError*) {
    // The generalised access runs no filter code.
    return 0;
}

IObjetBase* CAccesDirectGeneralise::piCreeNouvelObjetMosa(int64_t, CXError* pclErreur) {
    IVM* piVM = m_piDest ? m_piDest->vpiGetVMParcourt() : nullptr;
    if (!piVM) return nullptr;
    IObjetBase* piSource = piGetSourceParcourtMosa(pclErreur);
    if (!piSource) return nullptr;
    IObjetBase* piNouveau = nullptr;
    if (IObjetCollectionPourTableAvecModification* pi = piSource->vpiGetIObjetCollectionPourTableAvecModification()) {
        if (pi->veCreeNouvelElement(&piNouveau, piVM, pclErreur) != 0 && piNouveau) {
            piNouveau->vRelease();
            piNouveau = nullptr;
        }
    }
    piSource->vRelease();
    return piNouveau;
}

// ---------------------------------------------------------------------------
// The list's side

bool CAccesDirect::_bInitInternalListeMosa(const wchar_t* pszNom, CXError* pclErreur) {
    m_llNbElementTableauMosa = -1;
    if (!m_pclListe || m_piDest != m_pclDestListe.get()) return _bInitInternal_Mosa(pszNom, pclErreur);
    // A new fill starts from an empty list. The filter code run for each
    // element may close the list: its runner notices (no hold here would
    // hide it) and the fill stops, the list kept alive until the event loop.
    m_pclListe->_LibereToutElements(true, false);
    m_pclListe->_ResetParamListe();
    return _bInitInternal_Mosa(pszNom, pclErreur);
}

int CAccesDirect::_nFiltreElementMosa(IObjetBase* piObjet, CXError* pclErreur) {
    // The list's own column filters first, on the element's values
    if (const int n = _nTestFiltreUser(piObjet, pclErreur); n != 1) return n;
    if (!m_pclListe || !_bEvenementExiste(45)) return 1;
    if (m_bCodeEnCours) return 1;
    // The runner of the filter code holds the list while the code runs; when
    // the code closed the list it answers 2 (the fill stops, the list goes
    // with the event loop).
    return _nLanceCodeFiltre(piObjet, pclErreur, false);
}

int CAccesDirect::_eMosa_DeplaceTantQueFiltreNonVerifie(IObjetEnumerateurSimple* piSimple,
                                                        IObjetEnumerateurDoubleID* piDoubleID, IObjetBase** ppiObjet,
                                                        CXError* pclErreur) {
    if (!_bCodeDeFiltrage() || !ppiObjet) return 0;
    CCtxInfo clCtx = ctxRemplissage(m_piDest);
    for (;;) {
        const int n = _nFiltreElementMosa(*ppiObjet, pclErreur);
        if (n == 1) return 0;
        if (n != 0) return 2;
        if (*ppiObjet) (*ppiObjet)->vRelease();
        *ppiObjet = nullptr;
        const int e = piSimple     ? piSimple->veGetSuivant(ppiObjet, &clCtx, pclErreur)
                      : piDoubleID ? piDoubleID->veGetSuivant(ppiObjet, &clCtx, pclErreur)
                                   : 1;
        if (e != 0) return e;
    }
}

// ---------------------------------------------------------------------------
// The list box as the destination of a dynamic-object fill: each row shows
// the displayed member of its element (the displayed item, else the
// browsed item, written ":member" or "member"), read through a display
// link bound to the source for the fill.

CTString sTexteLienMosa(const CTString& sRubrique) {
    const wchar_t* psz = sRubrique.pszGet();
    if (!psz || !*psz) return CTString();
    if (psz[0] == L':') return CTString(psz);
    CTString s(L":");
    s.Add(psz);
    return s;
}

bool CDestRemplissageListe::vbSauveObjetMosaParLignePreferable() {
    // A list whose source the rows write back to keeps the elements.
    return m_pclListe->vnGetActionAutoriseeSource() != 0;
}

// ---- The list's own bindings answer (ChampListeSource.cpp) ----
bool CDestRemplissageListe::vbInitAvantRemplissageMosa(IObjetBase* piSource, CXError* pclErreur) {
    return m_pclListe->vbInitAvantRemplissageMosa(piSource, pclErreur);
}

void CDestRemplissageListe::vTermApresRemplissageMosa() {
    m_pclListe->vTermApresRemplissageMosa();
    m_pclListe->UpdateListeOccurrence(0);
    m_pclListe->Invalidate(nullptr, 0);
}

bool CDestRemplissageListe::vbLitDataMosa_Simple(CAny* pclValeurs, int nNbValeur, IObjetBase* piObjet,
                                                 CXError* pclErreur) {
    return m_pclListe->vbLitDataMosa_Simple(pclValeurs, nNbValeur, piObjet, pclErreur);
}

bool CDestRemplissageListe::vbLitDataMosa_Avance(int64_t llLigne, IObjetBase* piObjet, CXError* pclErreur) {
    return m_pclListe->vbLitDataMosa_Avance(llLigne, piObjet, pclErreur);
}

bool CDestRemplissageListe::vbEcritDataMosa(int64_t llLigne, IObjetBase* piObjet, CXError* pclErreur) {
    return m_pclListe->vbEcritDataMosa(llLigne, piObjet, pclErreur);
}

int CDestRemplissageListe::vnGetPosMosaPourRetourSurElement(int64_t llLigne, int64_t* phPosition) {
    if (phPosition) *phPosition = -1;
    const STElemListe* pst = m_pclListe->pstGetValLigne(static_cast<long>(llLigne));
    if (!pst || pst->llPosObjet == -1 || pst->llPosObjet == 0) return 0;
    if (phPosition) *phPosition = pst->llPosObjet;
    return 1;
}

int64_t CDestRemplissageListe::nListeAjouteDataFromAccesDirect(void* pData, int32_t hPosNQ, int64_t hPosMosa) {
    CChampListe& cl = *m_pclListe;
    // A bulk add: the list recounts once, at the end of the fill.
    const long n = cl._xnListeAjouteData(static_cast<wchar_t*>(pData), 0x2);
    if (n < 0 || static_cast<size_t>(n) >= cl.m_tabElem.size()) return -1;
    STElemListe& st = cl.m_tabElem[static_cast<size_t>(n)];
    st.nPosFichier = hPosNQ;
    st.llPosObjet = hPosMosa;
    return n;
}

int64_t CDestRemplissageListe::vnAjouteDataFromAccesDirect(CAny* pclValeurs, int nNbValeur, int64_t hPosition,
                                                           int64_t) {
    void* pData = m_pclListe->_vpMakeDataAccesDirect(pclValeurs, nNbValeur);
    if (!pData) return -1;
    // A ":name" source keeps mode 1; its rows are memory rows too
    if (m_pclListe->bAccesMosa()) return nListeAjouteDataFromAccesDirect(pData, -1, hPosition);
    return nListeAjouteDataFromAccesDirect(pData, static_cast<int32_t>(hPosition), -1);
}

bool CDestRemplissageListe::vbSetPosMosaSurElement(int64_t llLigne, int64_t hPosition) {
    CChampListe& cl = *m_pclListe;
    if (llLigne < 0 || static_cast<size_t>(llLigne) >= cl.m_tabElem.size()) return false;
    STElemListe& st = cl.m_tabElem[static_cast<size_t>(llLigne)];
    CAccesDirectGeneralise::LiberePositionMosa(st.llPosObjet);
    st.llPosObjet = hPosition;
    return true;
}
