// The direct access of a list: binding to the browsed file, rows and their
// cache indices, file facts and the size of the file as the list sees it.
// The reads and the window moves are in AccesDirectLecture.cpp.
#include "gui/listes/AccesDirect.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/IVM.h"
#include "base/platform/XMalloc.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/ChampListeDestRemplissage.h"
#include "gui/listes/ElemListe.h"
#include "gui/listes/QueryExecution.h"
#include "gui/style/StyleListe.h"

namespace accesdirect {
int nArgLigne(int64_t n) { return n > INT_MAX ? INT_MAX : (n < INT_MIN ? INT_MIN : static_cast<int>(n)); }
// The pseudo item a position is saved with when the list browses no item.
constexpr const wchar_t* RUBRIQUE_MEILLEURE_CLE = L"\x0004OBJ_ORDER_THEN_BEST_KEY\x0004";
}  // namespace accesdirect

bool CAccesDirect::sbCodeErreurCopie(int nCode) {
    switch (nCode) {
    case 70034: case 70021: case 70052: case 70007: case 70199: case 70311: case 73001: case 70202: case 70150:
        return true;
    default:
        return false;
    }
}

bool CAccesDirect::sbCodeErreurMontre(int nCode) {
    return nCode == 70034 || nCode == 70199 || nCode == 70311 || nCode == 70150;
}

CAccesDirect::CAccesDirect() = default;

CAccesDirect::~CAccesDirect() {
    // The list normally ended the binding first; what is left is freed
    // without it (a list box's texts come from the module allocator).
    m_pclListe = nullptr;
    Term();
}

// ---------------------------------------------------------------------------
// Names and positions

void CAccesDirect::vSetNomFichierEtRubParcourtForce(const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    if (bSourceMosa()) return;
    // The forced name wins over the list's on each binding.
    m_sFichierForce.Set(pszFichier ? pszFichier : L"");
    m_sFichierParcourt.Set(pszFichier ? pszFichier : L"");
    m_sRubriqueForce.Set(pszRubrique ? pszRubrique : L"");
}

const wchar_t* CAccesDirect::pszNomRubTri() {
    if (m_bModeManuel) return L"";
    if (m_sRubriqueForce.nTaille() != 0) return m_sRubriqueForce.pszGet();
    return m_piDest ? m_piDest->vpszGetRubriqueParcouru() : L"";
}

const wchar_t* CAccesDirect::_pszRub() { return pszNomRubTri(); }

bool CAccesDirect::bTriCroissant() { return !m_piDest || m_piDest->vbParcourCroissant(); }

bool CAccesDirect::_bParcourtExterneEnCours() {
    return m_pclListe && m_pclListe->nGetPosParcours() >= 0 && m_pclListe->m_tabElem.empty();
}

int32_t CAccesDirect::hSauvePositionNQ(bool bNoItem) {
    const wchar_t* pszRub = bNoItem ? L"" : (m_bModeManuel ? m_sCondition.pszGet() : pszNomRubTri());
    if (!pszRub || !*pszRub) pszRub = accesdirect::RUBRIQUE_MEILLEURE_CLE;
    int32_t h = -1;
    __bHSauveTablePosition(&h, _pszFic(), pszRub);
    return h;
}

int32_t CAccesDirect::hSauvePositionNQ_CanFail(bool bNoItem) {
    if (!bAvecContexte() || m_sFichierParcourt.nTaille() == 0) return -1;
    return hSauvePositionNQ(bNoItem);
}

int32_t CAccesDirect::hSauvePositionNQ_CanFail_IgnoreInit(const wchar_t* pszFichier) {
    int32_t h = -1;
    if (bAvecContexte() && pszFichier && *pszFichier) __bHSauveTablePosition(&h, pszFichier, pszNomRubTri());
    return h;
}

int32_t CAccesDirect::hPosNQCopy(int32_t h) {
    if (h == -1 || bSourceMosa()) return -1;
    int32_t hCopie = -1;
    __bHCopieTablePosition(&hCopie, h);
    return hCopie;
}

bool CAccesDirect::bRetourPositionNQSansLiberer(int32_t h, bool* pbEnDehors) {
    const bool b = __bHRetourTablePosition(h, CMoteurNQ::RETOUR_6, 0);
    if (pbEnDehors && m_clMoteur.bEnDehors(_pszFic())) *pbEnDehors = true;
    return b;
}

void CAccesDirect::GetCurrentValRub(CAny* pclValeur, const wchar_t* pszRubrique, IVM*) {
    if (!pclValeur) return;
    CRubriqueNQ cl = m_clMoteur.RubriqueTemporaire(_pszFic(), pszRubrique);
    if (cl && cl.bLit(pclValeur, -1)) return;
    const CTString sMessage = _pszLastErrNQ();
    sMetTexteErreurLecture(pclValeur);
    m_clMoteur.bEffaceErreur();
    if (m_pclListe)
        m_pclListe->LeveWarningExecChamp(PORTEE_WARNING_OBJET, 10603, pszRubrique ? pszRubrique : L"", _pszFic(),
                                         sMessage.pszGet());
}

// The list's own column filters count as filter code (outside memory mode)
bool CAccesDirect::_bCodeDeFiltrage() {
    if (m_pclListe && m_pclListe->vbFiltrageUser()) return !m_bModeMemoire || m_bAvecCodeFiltre != 0;
    return m_bAvecCodeFiltre != 0;
}

// ---------------------------------------------------------------------------
// Binding

bool CAccesDirect::_bEvenementExiste(int nEvenement) {
    // Compiled code for the event (none without a virtual machine).
    return m_pclListe && m_pclListe->bPossedeCode(static_cast<eID_FEN_TRAITEMENT>(nEvenement), false);
}

bool CAccesDirect::_bExecuteEvenement(int nEvenement) {
    // The browse procedures run as the filters run them
    return _bExecuteCodeParcourt(nEvenement);
}

bool CAccesDirect::bInit(CChampListe* pclListe, int nOptions, unsigned nOptionsLecture, INQContextExtended* piContexte,
                         CXError* pclErreur) {
    m_bInit = 0;
    if (!_bInitInternal(pclListe, nullptr, nOptions, piContexte, pclErreur)) return false;
    m_bInit = 1;
    m_nOptionsPremiereLecture = nOptionsLecture;
    // Memory mode copies the records; a complex size is counted in the background
    // A dynamic-object source was filled while binding
    if (m_bModeMemoire && !bSourceMosa()) return _bRemplissagePourModeMemoire(nOptionsLecture, pclErreur);
    _MAJTailleComplexeAEvaluer();
    if (m_bTailleComplexe && !bSourceMosa())
        return _bCreeParcourtArrierePlan(nOptionsLecture, pclErreur);
    return true;
}

bool CAccesDirect::_bInitInternal(CChampListe* pclListe, IDestRemplissage* piDest, int nOptions,
                                  INQContextExtended* piContexte, CXError* pclErreur) {
    // A new binding ends the watch of the former one, even when it fails
    _TermeSurveille();
    m_pclListe = pclListe;
    // A list may read a file's rows through its own destination
    // (the list's one still adds the rows of a memory fill) ----
    if (!piDest && pclListe) {
        piDest = pclListe->vpiGetDestRemplissageFichier();
        if (piDest && !m_pclDestListe) m_pclDestListe = std::make_unique<CDestRemplissageListe>(pclListe);
    }
    if (!piDest && pclListe) {
        if (!m_pclDestListe) m_pclDestListe = std::make_unique<CDestRemplissageListe>(pclListe);
        piDest = m_pclDestListe.get();
    }
    m_piDest = piDest;
    if (!m_piDest) return false;
    m_nNbCAnyParEnreg = m_piDest->vnGetNbCAnyAAllouerParEnreg();
    if (m_nNbCAnyParEnreg <= 0) return false;
    m_bModeMemoire = pclListe && pclListe->eGetModeAccesDonnees() == TAD_FICHIER_MEMOIRE;
    // Manual mode is the list's of this binding (a former one's is dropped).
    m_bModeManuel = pclListe && pclListe->bGetModeParcourtNQManuel() ? 1 : 0;
    RAZTotal();
    const wchar_t* pszNom = m_piDest->vpszGetFichierParcouru(-1);
    if (!pszNom) pszNom = L"";
    const wchar_t* psz = pszNom[0] == L'@' ? pszNom + 1 : pszNom;
    const bool bMosa = psz[0] == L':';
    if (!piContexte && !bMosa) {
        if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), 10039);
        return false;
    }
    _SetNQContext(piContexte);
    // The list's name of this binding, unless a name was forced.
    m_sFichierParcourt.Set(m_sFichierForce.nTaille() != 0 ? m_sFichierForce.pszGet() : pszNom);
    if (m_sFichierParcourt.nTaille() == 0) return false;
    m_bAvecCodeFiltre = _bEvenementExiste(45) ? 1 : 0;
    // Dynamic-object sources are filled through their own binding.
    // A dynamic-object source is read whole while binding
    if (bMosa) return _bInitInternalListeMosa(psz + 1, pclErreur);
    m_sSourceMosa.Vide();  // a file now: no dynamic-object source is left named
    if (!m_piDest->vbCanUseNQ(piContexte)) {
        // The engine's reason when it gave one, else "no data access".
        if (pclErreur && !(m_clMoteur.nDerniereErreur() != 0 && m_clMoteur.bCopieDerniereErreur(pclErreur)))
            pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), 10039);
        m_clMoteur.bEffaceErreur();
        return false;
    }
    // A query of the application named as the source brings its description.
    IDescriptionRequeteKL* piDescription = nullptr;
    if (IVM* piVM = piGetVmChampUser()) piDescription = piVM->piGetDescriptionRequete(m_sFichierParcourt.pszGet());
    CQueryExecution clExecution(m_sFichierParcourt.pszGet(), pszNomRubTri(), nOptions != 0, 0, piDescription);
    if (!m_clMoteur.bPrepareSource(&clExecution)) {
        if (pclErreur) m_clMoteur.bCopieDerniereErreur(pclErreur);
        m_clMoteur.bEffaceErreur();
        return false;
    }
    if (m_bModeManuel && !_bEvenementExiste(22)) {
        if (pclErreur)
            pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), 10123,
                                    m_pclListe ? m_pclListe->pszGetNomKL() : L"");
        return false;
    }
    if (m_nLimiteEnreg > 0) {
        m_clMoteur.bSetLimiteEnreg(_pszFic(), m_nLimiteEnreg);
        m_clMoteur.bEffaceErreur();
    }
    if (!_bOuvreFichier()) {
        if (pclErreur) m_clMoteur.bCopieDerniereErreur(pclErreur);
        m_clMoteur.bEffaceErreur();
        return false;
    }
    // The watch of the file starts with the browse
    _InitHSurveille();
    return true;
}

// _bOuvreFichier is the base's (AccesDirectGeneraliseSource.cpp)

bool CAccesDirect::bSetNQContexteTemp(CChampListe* pclListe, INQContextExtended* piContexte, CXError* pclErreur) {
    if (bEstInit() || m_sFichierParcourt.nTaille() != 0) return true;
    return _bInitInternal(pclListe, nullptr, 0, piContexte, pclErreur);
}

void CAccesDirect::Term() {
    VideCache();
    VideListeOrdreSpecial(true);
    m_clFocus.Vide();
    m_clHorsCache.Vide();
    m_clSelection.Vide();
    // The database filter set by the list goes with it (its saved position freed)
    _DesactiveHFiltre();
    m_bBornesCalculees = false;  // the next binding's item may be another
    m_hFiltre = -1;
    // The background count ends with the browse (its cursor freed, its timer stopped)
    _FinParcourtArrierePlan();
    // Memory-mode rows give back their saved positions while the context is there
    _LiberePositionsLignesMemoire();
    // The watch ends with the browse
    _TermeSurveille();
    m_pclSurveille = nullptr;
    if (m_pclDestListe) m_pclDestListe->Vide();
    _SetNQContext(nullptr);
    m_bInit = 0;
    // The next binding reads the list's name again.
    m_sFichierParcourt.Vide();
    OublieErreurFatale();
}

void CAccesDirect::Destroy() {
    // The count's timer stops with it
    _RAZParcourtArrierePlan();
    if (bAvecContexte() && m_sFichierParcourt.nTaille() != 0) {
        if (bEstRequeteIntegree(m_sFichierParcourt.pszGet())) {
            m_clMoteur.bLibereRequete(piGetVmChampUser(), m_sFichierParcourt.pszGet());
        } else {
            m_clMoteur.bFinParcours(m_sFichierParcourt.pszGet());
        }
        m_clMoteur.bEffaceErreur();
    }
    Term();
}

void CAccesDirect::RAZTotal() {
    VideCache();
    m_llPremier = 0;
    VideListeOrdreSpecial(true);
    m_llNbEnregTotal = -1;
    m_clFocus.Vide();
    m_clHorsCache.Vide();
    m_clSelection.Vide();
    m_bInit = 0;
    m_bFichierVide = 1;
    // The count ends with its cursor and its timer
    _RAZParcourtArrierePlan();
    m_llNbLu = 0;
    m_bFinFichierTrouve = 0;
    m_llNbLigneFin = -1;
    m_llPos1erDansFichier = -1;
    OublieErreurFatale();
}

void CAccesDirect::OnListeDeselectionneTout() { m_clSelection.Vide(); }

// ---------------------------------------------------------------------------
// Rows

int CAccesDirect::nGetIndiceCache(int64_t llLigne) const {
    if (llLigne < 0) return -1;
    if (m_bModeMemoire) return llLigne > INT_MAX ? -1 : static_cast<int>(llLigne);
    int64_t i = llLigne - m_llPremier;
    if (m_llLigneVirtuelle >= m_llPremier && m_llLigneVirtuelle < llLigne) --i;
    if (i < 0 || i >= static_cast<int64_t>(m_tabCache.size())) return -1;
    return static_cast<int>(i);
}

CElemListe* CAccesDirect::pclGetElemCache(int i) const {
    if (i < 0 || i >= static_cast<int>(m_tabCache.size())) return nullptr;
    return m_tabCache[static_cast<size_t>(i)];
}

CElemListe* CAccesDirect::_pclGetValLigne(int64_t llLigne, unsigned nOptions) {
    if (!bEstInit() || m_bModeMemoire || llLigne < 0) return nullptr;
    if (!(nOptions & 1) && m_clFocus.bEstPos(llLigne) && m_clFocus.pclGetElemListe()) return m_clFocus.pclGetElemListe();
    if (CElemListe* pcl = pclGetElemCache(nGetIndiceCache(llLigne))) return pcl;
    if (nOptions & 1) return nullptr;
    if (m_clHorsCache.bEstPos(llLigne) && m_clHorsCache.pclGetElemListe()) return m_clHorsCache.pclGetElemListe();
    CElemListe* pcl = nullptr;
    if (m_clSelection.bHavePos(llLigne, &pcl)) return pcl;
    return nullptr;
}

STElemListe* CAccesDirect::pstGetValLigne(int64_t llLigne) {
    CElemListe* pcl = _pclGetValLigne(llLigne, 0);
    return pcl ? &pcl->stGet() : nullptr;
}

int32_t CAccesDirect::hGetPosNQFromLigne(int64_t llLigne) {
    if (m_bModeMemoire && m_pclListe) {
        const STElemListe* pst = static_cast<const CChampListe*>(m_pclListe)->pstGetValLigne(static_cast<long>(llLigne));
        return pst ? pst->nPosFichier : -1;
    }
    CElemListe* pcl = _pclGetValLigne(llLigne, 0);
    return pcl ? pcl->hGetPosition() : -1;
}

int64_t CAccesDirect::nGetMAxLigneInCache() const {
    int64_t n = static_cast<int64_t>(m_tabCache.size());
    while (n > 0 && !m_tabCache[static_cast<size_t>(n - 1)]->stGet().pData) --n;
    return m_llPremier + n;
}

int64_t CAccesDirect::oGetNumEnr(int64_t llLigne) {
    const int32_t h = hGetPosNQFromLigne(llLigne);
    if (h == -1 || !bAvecContexte()) return 0;
    const int64_t n = m_clMoteur.nNumEnrPosition(static_cast<uint32_t>(h));
    m_clMoteur.bEffaceErreur();
    return n < 0 ? 0 : n;
}

int64_t CAccesDirect::nGetNumEnrCourant() {
    if (!bAvecContexte()) return -1;
    const int64_t n = m_clMoteur.nNumEnr(_pszFic());
    m_clMoteur.bEffaceErreur();
    return n;
}

// ---------------------------------------------------------------------------
// File facts

int CAccesDirect::_eTypeFichier() {
    if (!bAvecContexte()) return 0;
    const int n = m_clMoteur.nTypeFichier(_pszFic());
    m_clMoteur.bEffaceErreur();
    return n;
}

bool CAccesDirect::bFichierNonSequentielIndexe() {
    const int n = _eTypeFichier();
    return (n >= 60 && n <= 66) || (n >= 69 && n <= 78);
}

bool CAccesDirect::bHFiltreSupporteSurTouteCle() {
    const int n = _eTypeFichier();
    return n != 0 && n != 52 && n != 56 && n != 58;
}

bool CAccesDirect::sbEstRequeteIntegreeType(const wchar_t* pszNom, int nType) {
    if (!pszNom || !*pszNom || !std::wcschr(pszNom, L'$') || nType == 0) return false;
    static const int s_tabExclus[] = {51, 52, 55, 60, 61, 62, 72, 73, 74, 75, 77, 79, 88, 89, 91, 93};
    return std::find(std::begin(s_tabExclus), std::end(s_tabExclus), nType) == std::end(s_tabExclus);
}

bool CAccesDirect::bEstRequeteIntegree(const wchar_t* pszNom) {
    if (!pszNom || !*pszNom || !std::wcschr(pszNom, L'$')) return false;
    return sbEstRequeteIntegreeType(pszNom, _eTypeFichier());
}

bool CAccesDirect::bFichierCanUseVirtualMove() {
    if (!bAvecContexte() || bSourceMosa() || m_bModeMemoire || m_bModeManuel || m_bAvecCodeFiltre) return false;
    // The list's own column filters are tested here too
    if (_bCodeDeFiltrage()) return false;
    // With a filter value only a filter through the database qualifies
    // (the filters bring it).
    // A value the database filters by counts with the engine's moves
    if (bAvecValeurFiltre() && !bGetUseHFiltre()) return false;
    const bool b = m_clMoteur.bDeplacementCompte(_pszFic());
    m_clMoteur.bEffaceErreur();
    return b;
}

bool CAccesDirect::bNbEnrNeedParseCanChange() {
    const int n = _eTypeFichier();
    return n == 55 || n == 57 || (n >= 60 && n <= 76);
}

bool CAccesDirect::bFichierNqEstUnicode() {
    if (!bEstInit() || !bAvecContexte()) return false;
    const CDescriptionFichierNQ clDescription = m_clMoteur.DescriptionFichier(_pszFic());
    m_clMoteur.bEffaceErreur();
    return clDescription && clDescription.pi()->vnGetJeuCaracteres() == 101;
}

bool CAccesDirect::bEnPhaseAvecNQ() {
    if (!bEstInit()) return true;
    if (!bAvecContexte()) return false;
    // The file's description is gone (the file closed or no longer declared).
    {
        const bool bDescription = static_cast<bool>(m_clMoteur.DescriptionFichier(_pszFic()));
        m_clMoteur.bEffaceErreur();
        if (!bDescription) return false;
    }
    const int32_t bAvant = m_bTailleComplexe;
    _MAJTailleComplexeAEvaluer();
    if (bAvant == m_bTailleComplexe) return true;
    if (!bAvant) return false;
    if (bNbEnrNeedParseCanChange()) {
        // The background count ends with its cursor and timer
        _RAZParcourtArrierePlan();
        if (m_pclListe) m_pclListe->UpdateListeOccurrence(1);
        return true;
    }
    return false;
}

int64_t CAccesDirect::llGetNbEnregTotal(const wchar_t* pszFichier) {
    if (!bAvecContexte()) return 0;
    const int64_t n = m_clMoteur.nNbEnr(pszFichier);
    m_clMoteur.bEffaceErreur();
    return n < 0 ? 0 : n;
}

int64_t CAccesDirect::_nGetNbEnregTotalFic() { return llGetNbEnregTotal(_pszFic()); }

IVM* CAccesDirect::piGetVmChampUser() { return m_pclListe ? m_pclListe->piGetVM() : nullptr; }

// ---------------------------------------------------------------------------
// Size

int64_t CAccesDirect::nEvalueTaille(unsigned) {
    if (!bEstInit() || !bAvecContexte()) return 0;
    if (m_pclListe && m_pclListe->llGetNbLigneConnue() != -1) return m_pclListe->llGetNbLigneConnue();
    if (m_bParcourtLance) return m_llNbCompteArrierePlan;
    if (m_llNbEnregTotal < 0) m_llNbEnregTotal = _nGetNbEnregTotalFic();
    return m_llNbEnregTotal;
}

bool CAccesDirect::bFinFichierTrouve() {
    if (!m_pclListe || m_bParcourtLance || m_pclListe->llGetNbLigneConnue() != -1 || m_bTailleComplexe)
        return m_bFinFichierTrouve != 0;
    return true;
}

void CAccesDirect::_MAJTailleComplexeAEvaluer() {
    if (!bEstInit() || bSourceMosa() || !bAvecContexte()) return;
    // The list's own column filters count as filter code
    if (m_bAvecCodeFiltre || _bCodeDeFiltrage() || bAvecValeurFiltre() || m_bModeManuel) {
        m_bTailleComplexe = 1;
        return;
    }
    const int n = m_clMoteur.nCompteParParcours(_pszFic(), pszNomRubTri());
    m_clMoteur.bEffaceErreur();
    m_bTailleComplexe = n != 0 ? 1 : 0;
}

void CAccesDirect::SetModeManuel(bool b) {
    m_bModeManuel = b ? 1 : 0;
    _MAJTailleComplexeAEvaluer();
}

void CAccesDirect::SetFinFichierTrouve(bool b, int64_t llNb) {
    m_bFinFichierTrouve = b ? 1 : 0;
    m_llNbLigneFin = b ? llNb : -1;
}

// ---------------------------------------------------------------------------
// The virtual row and the order of inserted rows (kept for the saved-row operations)

void CAccesDirect::FreeElemSaisi(STElemSaisi& st) {
    LiberePositionNQ(st.hPos);
    LiberePositionNQ(st.hPosSuivant);
    LiberePositionNQ(st.hPosPrecedent);
    st = STElemSaisi{};
}

void CAccesDirect::onNewLigneVirtuelle(int64_t llLigne) {
    DelLigneVirtuelle();
    m_pstLigneVirtuelle = std::make_unique<STElemSaisi>();
    m_pstLigneVirtuelle->hPosSuivant = hPosNQCopy(hGetPosNQFromLigne(llLigne));
    m_pstLigneVirtuelle->hPosPrecedent = hPosNQCopy(hGetPosNQFromLigne(llLigne - 1));
    m_llLigneVirtuelle = llLigne;
}

void CAccesDirect::DelLigneVirtuelle() {
    if (m_pstLigneVirtuelle) FreeElemSaisi(*m_pstLigneVirtuelle);
    m_pstLigneVirtuelle.reset();
    m_llLigneVirtuelle = -1;
}

void CAccesDirect::VideListeOrdreSpecial(bool bAussiVirtuelle) {
    for (STElemSaisi& st : m_lstOrdreSpecial) FreeElemSaisi(st);
    m_lstOrdreSpecial.clear();
    if (bAussiVirtuelle) DelLigneVirtuelle();
}

// ---------------------------------------------------------------------------
// Elements

void CAccesDirect::LibereElementCache(STElemListe& stElem, unsigned nOptions) {
    if (stElem.nPosFichier != -1) __bHLibereTablePosition(stElem.nPosFichier);
    stElem.nPosFichier = -1;
    if (m_pclListe) {
        m_pclListe->LibereElement(stElem, nOptions);
    } else {
        delete stElem.pclStyleLigne;
        if (stElem.pData) XMALLOC_Del_(stElem.pData);
        stElem.Init();
    }
}
