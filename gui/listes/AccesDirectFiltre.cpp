// The direct access's filters: the filter value on the list's filter item
// (through the database between bounds, or searched), the control's filter
// code (event 45) run for each record, the browse procedures of manual mode,
// searches, the row number of the file's current record and comparisons in
// the database's order.
//
// Application code runs with the code-running flag set: a move asked from
// inside it answers at once without reading, and a second filter code is
// never started. The code may close the list: the list is held while it
// runs and nothing of the access is touched after it was given back.
#include "gui/listes/AccesDirect.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

#include "base/abi/IVM.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "gui/listes/ChampListe.h"
#include "gui/objet/EnvironnementObjet.h"

namespace {

// The language type name of a table control.
constexpr int ID_NOM_TYPE_TABLE = 752;
// The event of the row filter code.
constexpr int EVE_FILTRE = 45;
// Error raised when the filter code returns something else than 0, 1, 2.
constexpr unsigned ERR_RETOUR_FILTRE = 10165;
// The engine's error of a saved position that cannot be made (index out
// of the item's dimension): the old position is only freed.
constexpr int ERR_POSITION_IMPOSSIBLE = 70018;
// The highest wide character (32 bits set) and 8-bit byte.
constexpr uint32_t CAR_MAX_LARGE = 0xFFFFFFFFu;

bool bTypeTexteAny(uint8_t n) {
    return (n >= 16 && n <= 23) || n == 81 || n == 110 || n == 134;
}
bool bTypeTexte8Any(uint8_t n) {
    return (n >= 17 && n <= 19) || (n >= 21 && n <= 23) || n == 134;
}
bool bTypeNumeriqueAny(uint8_t n) { return n >= 2 && n <= 15; }

std::wstring sTexteLarge(const CAny& cl) {
    CXYString<wchar_t> s;
    if (cl.__nFillString(s, nullptr) != 0 || !s.pszGet()) return std::wstring();
    return std::wstring(s.pszGet());
}

std::string sTexte8(const CAny& cl) {
    CXYString<char> s;
    if (cl.__nFillString(s, nullptr) != 0 || !s.pszGet()) return std::string();
    return std::string(s.pszGet());
}

// Wide texts by the unsigned value of their units (wchar_t is signed here:
// the highest character must stay highest).
int nCompareLarge(const std::wstring& a, const std::wstring& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const uint32_t ca = static_cast<uint32_t>(a[i]), cb = static_cast<uint32_t>(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int nCompare8(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const uint8_t ca = static_cast<uint8_t>(a[i]), cb = static_cast<uint8_t>(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

CObjet* pclObjetDe(CChampListe* pcl) { return static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl)); }

// Gives back the reference held on the list while its code ran. When the
// code dropped every other reference (the list closed), the list and its
// access must outlive the callers still on the stack: the release is handed
// to the event loop, and the answer is to stop. Without an event loop the
// reference is kept (the list outlives the callers rather than be freed
// under them), and the answer is to stop as well.
bool bRelacheListe(CChampListe* pcl) {
    CObjet* pclObjet = pclObjetDe(pcl);
    if (pcl->nGetRefFen() > 1) {
        pclObjet->nRelease();
        return true;
    }
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [pclObjet] { pclObjet->nRelease(); }, Qt::QueuedConnection);
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Filter value and database filter

bool CAccesDirect::sbFiltrePresent(const CAny& cl) {
    const uint8_t nType = cl.nGetTypeCode();
    if (nType == ANYTYPE_VIDE || cl.bIsNull()) return false;
    if (bTypeTexteAny(nType)) return !sTexteLarge(cl).empty();
    if (nType == ANYTYPE_KLBIN) {
        TAILLEANY n = 0;
        const void* p = nullptr;
        if (cl.nGetDataSize(&n) != 0 || n == 0) return false;
        if (n > 2) return true;
        if (cl.nGetDataAdr(&p) != 0 || !p) return false;
        const auto* pby = static_cast<const uint8_t*>(p);
        for (TAILLEANY i = 0; i < n; ++i)
            if (pby[i] != 0) return true;
        return false;
    }
    return true;
}

bool CAccesDirect::bGetUseHFiltre() const {
    if (m_bUseHFiltre >= 0) return m_bUseHFiltre != 0;
    // Tables filter through the database unless told otherwise.
    return m_pclListe && m_pclListe->_nvGetNomTypeID() == ID_NOM_TYPE_TABLE;
}

void CAccesDirect::SetFiltre(const CAny& clValeur) {
    const bool bAvant = bFiltrePresent();
    m_clValFiltre = clValeur;
    m_bBornesCalculees = false;
    // _DesactiveHFiltre drops the engine's filter itself.
    if (bAvant && !bFiltrePresent() && bGetUseHFiltre()) _DesactiveHFiltre();
    _MAJTailleComplexeAEvaluer();
}

void CAccesDirect::_DesactiveHFiltre() {
    if (m_hFiltre != -1 && bAvecContexte()) {
        // The file's current position, then the state from before the
        // filter (mode 8), then back on the current record.
        uint32_t nNouvelle = CMoteurNQ::POSITION_AUCUNE;
        const bool b = m_clMoteur.bSauvePosition(m_sFicFiltre.pszGet(), &nNouvelle, false, L"");
        const int nCode = b ? 0 : m_clMoteur.nDerniereErreur();
        m_clMoteur.bEffaceErreur();
        if (!b && nCode == ERR_POSITION_IMPOSSIBLE) {
            __bHLibereTablePosition(m_hFiltre);
        } else {
            __bHRetourTablePosition(m_hFiltre, CMoteurNQ::RETOUR_RELIT, 0x4000);
            __bHLibereTablePosition(m_hFiltre);
            if (b) __bHRetourTablePosition(static_cast<int32_t>(nNouvelle), CMoteurNQ::RETOUR_4, 0x4000);
        }
    }
    // The stand-in's positions do not carry the filter: it is dropped here.
    if (bAvecContexte() && m_sFicFiltre.nTaille() != 0 && m_sRubFiltre.nTaille() != 0) {
        m_clMoteur.bDesactiveFiltre(m_sFicFiltre.pszGet(), 0);
        m_clMoteur.bEffaceErreur();
    }
    m_hFiltre = -1;
    m_sRubFiltre.Set(L"");
    m_sFicFiltre.Set(L"");
}

bool CAccesDirect::_bRubriqueTexte(const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    if (!bAvecContexte() || !pszRubrique || !*pszRubrique) return false;
    const bool b = sbTypeTexte(m_clMoteur.DescriptionRubrique(pszFichier, pszRubrique).nType());
    m_clMoteur.bEffaceErreur();
    return b;
}

bool CAccesDirect::_bEstCleComposee1erElemTexte(const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    if (!bAvecContexte() || !pszRubrique || !*pszRubrique) return false;
    const CDescriptionRubriqueNQ cl = m_clMoteur.DescriptionRubrique(pszFichier, pszRubrique);
    const bool b = cl.bEstCleComposee() && sbTypeTexte(cl.Composante(1).nType());
    m_clMoteur.bEffaceErreur();
    return b;
}

void CAccesDirect::_GetBorneMinMaxHFiltre(const wchar_t* pszFichier, CAny* pclMin, CAny* pclMax) {
    if (!pclMin || !pclMax) return;
    *pclMin = m_clValFiltre;
    const wchar_t* pszRub = pszNomRubFiltre();
    if (!_bRubriqueTexte(pszFichier, pszRub) && !_bEstCleComposee1erElemTexte(pszFichier, pszRub)) {
        *pclMax = m_clValFiltre;
        return;
    }
    // Every value that begins with the filter value lies at or below the
    // value followed by the highest character.
    if (m_pclListe && m_pclListe->bCompatAnsi()) {
        std::string s = sTexte8(m_clValFiltre);
        s += static_cast<char>(0xFF);
        pclMax->__SetType(ANYTYPE_KLDSTRA);
        pclMax->SetValueFromANSI(s.c_str());
    } else {
        std::wstring s = sTexteLarge(m_clValFiltre);
        s += static_cast<wchar_t>(CAR_MAX_LARGE);
        pclMax->__SetType(ANYTYPE_KLDSTRW);
        pclMax->SetValueFromUNICODE(s.c_str());
    }
}

bool CAccesDirect::_bSetFiltreParcourt(const wchar_t* pszFichier) {
    _DesactiveHFiltre();
    if (!bAvecContexte() || !pszFichier) return false;
    const wchar_t* pszRub = pszNomRubFiltre();
    int32_t h = -1;
    __bHSauveTablePosition(&h, pszFichier, pszRub);
    m_hFiltre = h;
    m_sRubFiltre.Set(pszRub);
    m_sFicFiltre.Set(pszFichier);
    CAny clMin, clMax;
    _GetBorneMinMaxHFiltre(pszFichier, &clMin, &clMax);
    const bool b = m_clMoteur.bFiltreBornes(pszFichier, pszRub, clMin, clMax, 0);
    // A failure is left for the caller: a move reports it (70202, 70034 ...)
    // rather than show an empty file.
    if (b) m_clMoteur.bEffaceErreur();
    return b;
}

bool CAccesDirect::__bVaPremierDernier_Filtre(const wchar_t* pszFichier, bool bPremier, uint64_t nOptions) {
    if (!bAvecContexte()) return false;
    const wchar_t* pszRub = pszNomRubTri();
    if (bGetUseHFiltre()) {
        if (!_bSetFiltreParcourt(pszFichier)) return false;
        return bPremier ? m_clMoteur.bLitPremier(pszFichier, pszRub, nOptions)
                        : m_clMoteur.bLitDernier(pszFichier, pszRub, nOptions | CMoteurNQ::PARCOURS_DERNIER);
    }
    // Without a database filter the value is searched: the first or last
    // record the value selects on the sort item.
    return m_clMoteur.bRechercheEgal(pszFichier, pszRub, m_clValFiltre, !bPremier, CMoteurNQ::RECHERCHE_FILTRE);
}

bool CAccesDirect::bGetRubEtValSiHFiltre(CTString* psRubrique, CAny* pclValeur) {
    if (!bAvecContexte()) return false;
    std::wstring s;
    const bool b = m_clMoteur.bRubriqueFiltre(_pszFic(), &s);
    m_clMoteur.bEffaceErreur();
    if (!b || s.empty()) return false;
    if (psRubrique) psRubrique->Set(s.c_str());
    CAny clMin, clMax;
    const bool bBornes = m_clMoteur.bBornesFiltre(_pszFic(), &clMin, &clMax);
    m_clMoteur.bEffaceErreur();
    if (!bBornes || nCompareCommeNQConst(clMin, clMax, s.c_str()) != 0) return false;
    if (pclValeur) *pclValeur = clMin;
    return true;
}

bool CAccesDirect::bFiltreNQExterneRecent(CTString* psTexte) {
    if (!bAvecContexte()) return false;
    std::wstring s;
    const bool b = m_clMoteur.bFiltreActif(_pszFic(), 1) && m_clMoteur.bRubriqueFiltre(_pszFic(), &s) && !s.empty();
    m_clMoteur.bEffaceErreur();
    if (b && psTexte) psTexte->Set(s.c_str());
    return b;
}

bool CAccesDirect::bFiltreNQExternePresent() {
    if (!bAvecContexte()) return false;
    std::wstring s;
    const bool b = m_clMoteur.bRubriqueFiltre(_pszFic(), &s) && !s.empty();
    m_clMoteur.bEffaceErreur();
    return b;
}

// ---------------------------------------------------------------------------
// Filter code and browse procedures

int CAccesDirect::_nTestFiltreUser(IObjetBase* piObjet, CXError* pclErreur) {
    if (!m_pclListe || !m_pclListe->vbFiltrageUser() || m_pclListe->vbFiltrageUserSurColonneCalculee()) return 1;
    const int n = std::max(1, m_nNbCAnyParEnreg);
    std::vector<CAny> tabValeurs(static_cast<size_t>(n));
    if (piObjet) {
        // A dynamic-object source: the values come from the element.
        if (!m_piDest || !m_piDest->vbLitDataMosa_Simple(tabValeurs.data(), n, piObjet, pclErreur)) return 4;
    } else {
        if (!bAvecContexte() || !m_piDest) return 2;
        m_piDest->vLitDataNQ(piGetNQContext(), tabValeurs.data(), n, 0);
        _GardeErreurFatale();
    }
    return m_pclListe->vnTestFiltreUser(tabValeurs.data(), n);
}

int CAccesDirect::_nExecuteCodeFiltre(CXError* pclErreur, IObjetBase* piObjet) {
    // The list's own column filters first: any answer but "accept" stands.
    if (const int n = _nTestFiltreUser(piObjet, pclErreur); n != 1) return n;
    if (!m_bAvecCodeFiltre) return 1;
    if (!bAvecContexte() || !m_pclListe) return 2;
    if (m_bCodeEnCours) return 1;
    return _nLanceCodeFiltre(piObjet, pclErreur, true);
}

int CAccesDirect::_nLanceCodeFiltre(IObjetBase* piObjet, CXError* pclErreur, bool bAvecMoteur) {
    if (!m_pclListe) return 2;
    IVM* piVM = m_pclListe->piGetVM();
    if (!piVM) return 2;
    CChampListe* pclListe = m_pclListe;
    pclObjetDe(pclListe)->AddRef();
    m_bCodeEnCours = 1;
    m_piObjetTest = piObjet;
    _CXErrorModule<1> clErreur;
    CAny clRetour;
    piVM->SetResultatAppel(&clRetour);
    CObjetAPCodeOBJ::s_Environnement().ExecutePCode(pclListe, EVE_FILTRE, 0, &clErreur);
    piVM->SetResultatAppel(nullptr);
    m_bCodeEnCours = 0;
    m_piObjetTest = nullptr;
    int nReponse = 1;
    if (clErreur.eGetErrorLevel() == ERRORLEVEL_FATALE) {
        // The code's own fatal error: the caller's, else kept for the list.
        if (pclErreur) {
            pclErreur->Copy(clErreur);
        } else {
            m_clErreur.Copy(clErreur);
            m_bErreurFatale = 1;
        }
        nReponse = 4;
    } else if (bAvecMoteur && !bAvecContexte()) {
        nReponse = 2;
    } else if (m_bStop) {
        m_bStop = 0;
        nReponse = 2;
    } else if (clRetour.nGetTypeCode() != ANYTYPE_VIDE) {
        int64_t n = -1;
        const bool bEntier = clRetour.nGetINT_64(&n) == 0;
        if (bEntier && n >= 0 && n <= 2) {
            nReponse = static_cast<int>(n);
        } else {
            const std::wstring sValeur = sTexteLarge(clRetour);
            CXError& rcl = pclErreur ? *pclErreur : m_clErreur;
            rcl.SetUserError(KLL_pstGetMyModuleInfo(), ERR_RETOUR_FILTRE, sValeur.c_str());
            rcl.SetErrorLevel(ERRORLEVEL_FATALE);
            if (!pclErreur) m_bErreurFatale = 1;
            nReponse = 4;
        }
    }
    // The list may have been closed by the code: nothing of it after this.
    if (!bRelacheListe(pclListe)) return 2;
    return nReponse;
}

bool CAccesDirect::_bValeurDansFiltre() {
    if (!bFiltrePresent()) return true;
    const wchar_t* pszRub = pszNomRubFiltre();
    // The bounds are worked out once for the value and the item (the
    // description is not asked again for every record walked).
    if (!m_bBornesCalculees || std::wcscmp(m_sRubBornes.pszGet() ? m_sRubBornes.pszGet() : L"", pszRub) != 0) {
        _GetBorneMinMaxHFiltre(_pszFic(), &m_clBorneMin, &m_clBorneMax);
        m_sRubBornes.Set(pszRub);
        m_bBornesCalculees = true;
    }
    CAny clValeur;
    CRubriqueNQ cl = m_clMoteur.RubriqueTemporaire(_pszFic(), pszRub);
    const bool bLu = cl && cl.bLit(&clValeur, -1);
    m_clMoteur.bEffaceErreur();
    if (!bLu) return false;
    if (bTypeNumeriqueAny(clValeur.nGetTypeCode()))
        return nCompareCommeNQConst(clValeur, m_clValFiltre, pszRub) == 0;
    return nCompareCommeNQConst(clValeur, m_clBorneMin, pszRub) >= 0 &&
           nCompareCommeNQConst(clValeur, m_clBorneMax, pszRub) <= 0;
}

bool CAccesDirect::bEnregCourantRespecteFiltre() {
    if (m_bModeManuel) return false;
    if (m_bAvecCodeFiltre) return _nExecuteCodeFiltre(nullptr, nullptr) == 1;
    return _bValeurDansFiltre();
}

bool CAccesDirect::_bFiltreApresDeplacement(bool bArriere, unsigned nOptions, CXError* pclErreur) {
    // Inside the filter loop, or with nothing to test: as the move left it.
    if (nOptions & DEPLACEMENT_SANS_FILTRE) return true;
    const bool bValeur = bFiltrePresent() && !bGetUseHFiltre();
    if (!bValeur && !_bCodeDeFiltrage()) return true;
    // A move without reading: the record is read for the tests.
    if (nOptions & 1) {
        m_clMoteur.bLit(_pszFic(), 0);
        m_clMoteur.bEffaceErreur();
    }
    // The searched value's records are consecutive along the sort item:
    // the first one that differs ends the browse.
    if (bValeur && !_bValeurDansFiltre()) return false;
    return _bDeplaceTantQueFiltreNonVerifie(bArriere, pclErreur, 0);
}

bool CAccesDirect::_bDeplaceTantQueFiltreNonVerifie(bool bArriere, CXError* pclErreur, unsigned) {
    if (!_bCodeDeFiltrage()) return true;
    const bool bValeur = bFiltrePresent() && !bGetUseHFiltre();
    for (;;) {
        const int n = _nExecuteCodeFiltre(pclErreur, nullptr);
        if (n == 1) return true;
        if (n != 0) return false;  // stopped, or an error (the browse stops)
        const bool b = bArriere ? _bVaPrecedentInternalDirect(DEPLACEMENT_SANS_FILTRE)
                                : _bVaSuivantInternalDirect(nullptr, nullptr, DEPLACEMENT_SANS_FILTRE);
        if (!b) return false;
        if (bValeur && !_bValeurDansFiltre()) return false;
    }
}

bool CAccesDirect::_bExecuteCodeParcourt(int nEvenement) {
    if (!bAvecContexte() || !m_pclListe) return false;
    if (m_bCodeEnCours) return true;
    CChampListe* pclListe = m_pclListe;
    pclObjetDe(pclListe)->AddRef();
    m_bCodeEnCours = 1;
    _CXErrorModule<1> clErreur;
    CObjetAPCodeOBJ::s_Environnement().ExecutePCode(pclListe, nEvenement, 0, &clErreur);
    m_bCodeEnCours = 0;
    bool b = false;
    if (bAvecContexte()) {
        // The application's browse leaves the file on its record; the
        // engine's states tell whether it found one.
        const bool bDehors = m_clMoteur.bEnDehors(_pszFic());
        m_clMoteur.bTrouve(_pszFic());
        m_clMoteur.bEffaceErreur();
        if (m_bStop) {
            m_bStop = 0;
        } else {
            b = !bDehors;
        }
        if (clErreur.eGetErrorLevel() == ERRORLEVEL_FATALE) {
            m_clErreur.Copy(clErreur);
            m_bErreurFatale = 1;
            b = false;
        }
    }
    if (!bRelacheListe(pclListe)) return false;
    return b;
}

// ---------------------------------------------------------------------------
// Comparisons

int CAccesDirect::nCompareCommeNQ(CAny clA, CAny clB, const wchar_t* pszRubrique) {
    return nCompareCommeNQConst(clA, clB, pszRubrique);
}

int CAccesDirect::nCompareCommeNQConst(const CAny& clA, const CAny& clB, const wchar_t* pszRubrique) {
    if (bAvecContexte() && m_sFichierParcourt.nTaille() != 0 && pszRubrique && *pszRubrique) {
        int n = 0;
        const bool b = m_clMoteur.bCompare(_pszFic(), pszRubrique, clA, clB, &n);
        m_clMoteur.bEffaceErreur();
        if (b) return n < 0 ? -1 : (n > 0 ? 1 : 0);
    }
    if (bTypeTexte8Any(clA.nGetTypeCode()) && bTypeTexte8Any(clB.nGetTypeCode()))
        return nCompare8(sTexte8(clA), sTexte8(clB));
    return nCompareLarge(sTexteLarge(clA), sTexteLarge(clB));
}

// ---------------------------------------------------------------------------
// Search

int64_t CAccesDirect::nRecherche(const wchar_t* pszRubrique, const CAny& clValeur, unsigned nOptions,
                                 int64_t* pllPremier) {
    if (!bAvecContexte() || m_bModeManuel) return -1;
    int32_t hAvant = -1;
    if (bFiltrePresent() && bGetUseHFiltre()) {
        hAvant = hSauvePositionNQ(false);
        if (!_bSetFiltreParcourt(_pszFic())) {
            // Searched without the filter the answer would be wrong: none.
            _GardeErreurFatale();
            m_clMoteur.bEffaceErreur();
            if (hAvant != -1) {
                __bHRetourTablePosition(hAvant, CMoteurNQ::RETOUR_RELIT, 0x4000);
                __bHLibereTablePosition(hAvant);
            }
            return -1;
        }
    }
    const int64_t n = _nRechercheSansFiltre(pszRubrique, clValeur, nOptions, pllPremier);
    if (hAvant != -1) {
        if (nOptions & 0x100) __bHLibereTablePosition(hAvant);
        else {
            __bHRetourTablePosition(hAvant, CMoteurNQ::RETOUR_RELIT, 0x4000);
            __bHLibereTablePosition(hAvant);
        }
    }
    return n;
}

int64_t CAccesDirect::_nRechercheSansFiltre(const wchar_t* pszRubrique, const CAny& clValeur, unsigned nOptions,
                                            int64_t* pllPremier) {
    if (!pszRubrique || !*pszRubrique || !bAvecContexte() || m_bModeManuel) return -1;
    VideListeOrdreSpecial(false);
    const wchar_t* pszFic = _pszFic();
    const unsigned nBase = nOptions & ~0x180u;
    const bool bIdentique = nBase == 1;
    const uint64_t nOptMoteur = bIdentique ? ((nOptions & 0x80) ? 0 : CMoteurNQ::RECHERCHE_GENERIQUE)
                                           : CMoteurNQ::RECHERCHE_POSITIONNE;
    const int nType = m_clMoteur.DescriptionRubrique(pszFic, pszRubrique).nType();
    m_clMoteur.bEffaceErreur();
    bool bTrouve = false;
    {
        // A filter the application set on the file is suspended for the
        // search on the item and resumed when the search ends, however it
        // ends (an engine that throws included). The database filter the
        // list set for its own filter value stays: the search then meets
        // the matches it keeps only.
        const bool bFiltreListe = m_hFiltre != -1 || m_sFicFiltre.nTaille() != 0;
        std::optional<CSuspensionFiltre> clSuspension;
        if (!bFiltreListe) clSuspension.emplace(m_clMoteur, pszFic, pszRubrique);
        const bool b = m_clMoteur.bRechercheEgal(pszFic, pszRubrique, clValeur, false, nOptMoteur);
        if (b) {
            const bool bNombre = CMoteurNQ::sbTypeNumerique(nType) && !CMoteurNQ::sbTypeTexte(nType);
            bTrouve = !bIdentique && bNombre ? !m_clMoteur.bEnDehors(pszFic) : m_clMoteur.bTrouve(pszFic);
        }
    }
    const bool bPositionCompte = (nOptions & ~0x100u) == 2;
    if (bPositionCompte) bTrouve = !m_clMoteur.bEnDehors(pszFic);
    if (!bTrouve) {
        _GardeErreurFatale();
        m_clMoteur.bEffaceErreur();
        return -1;
    }
    // The record found must pass the list's filter value and filter code:
    // the position reached moves on to the first accepted record (the
    // found match itself for an exact search).
    if (bFiltrePresent() && !_bValeurDansFiltre()) {
        if (bPositionCompte) {
            if (bGetUseHFiltre() || !_bVaSuivantInternalDirect(nullptr, nullptr, 0)) return -1;
        } else if (!_bMatchSuivantDansFiltre(pszRubrique, clValeur, nType, bIdentique && (nOptions & 0x80) == 0)) {
            // The first match lies outside the filter value: the next
            // matches along the searched item, up to one it keeps.
            return -1;
        }
    } else if (_bCodeDeFiltrage()) {
        // On in the list's order (the direct moves follow its direction).
        if (!_bDeplaceTantQueFiltreNonVerifie(false, nullptr, 0)) return -1;
    }
    if (nOptions == 129 || nOptions == 385) return 1;
    if (m_bModeMemoire) return nGetCurrentPosModeMemoireFromCurrentNQPos(pszRubrique);
    const bool bTri = std::wcscmp(pszRubrique, pszNomRubTri()) == 0;
    bool bExact = false;
    const int64_t llLigne = nGetCurrentPosFromNQPos(pszRubrique, bTri ? 2 : 0, &bExact);
    if (llLigne < 0) return -1;
    // A background count that has not reached the row goes on from it:
    // its cursor moves to the record found (the rows up to it counted) and
    // its next step is one screen.
    if ((m_bParcourtEnCours || (m_bParcourtLance && !m_bFinFichierTrouve)) && llLigne >= m_llNbCompteArrierePlan) {
        const int32_t h = hSauvePositionNQ(false);
        if (h != -1) {
            ChangePositionParcourtArrierePlan(h);
            LiberePositionNQ(h);
        }
        m_llNbCompteArrierePlan = llLigne + 1;
        const long nVisibles = m_pclListe ? m_pclListe->nGetNbLignesVisibles() : 1;
        SetNbEnregParPas(static_cast<int32_t>(std::clamp<long>(nVisibles, 1, INT32_MAX)));
        if (m_pclListe) m_pclListe->UpdateListeOccurrence(1);
    }
    int64_t llPremier = 0;
    if (!_bRelectureCacheAt(llLigne, &llPremier, (nOptions & 0x100) != 0)) {
        // The rows read are no longer known: the cache is emptied and the
        // list takes its size again.
        _GardeErreurFatale();
        m_clMoteur.bEffaceErreur();
        VideCache();
        // The list recounted through the restart of its browse
        if (m_pclListe) m_pclListe->RazParcourtFichier(1);
        return -1;
    }
    if (pllPremier) *pllPremier = llPremier;
    return llLigne;
}

bool CAccesDirect::_bMatchSuivantDansFiltre(const wchar_t* pszRubrique, const CAny& clValeur, int nType,
                                           bool bGenerique) {
    const wchar_t* pszFic = _pszFic();
    const bool bTexte = CMoteurNQ::sbTypeTexte(nType) || !CMoteurNQ::sbTypeNumerique(nType);
    const std::wstring sValeur = bTexte ? sTexteLarge(clValeur) : std::wstring();
    // Whether the current record still matches the value searched (its
    // beginning for a text searched generically).
    auto bCorrespond = [&]() {
        CAny cl;
        CRubriqueNQ clRub = m_clMoteur.RubriqueTemporaire(pszFic, pszRubrique);
        const bool bLu = clRub && clRub.bLit(&cl, -1);
        m_clMoteur.bEffaceErreur();
        if (!bLu) return false;
        if (nCompareCommeNQConst(cl, clValeur, pszRubrique) == 0) return true;
        if (!bTexte || !bGenerique) return false;
        const std::wstring s = sTexteLarge(cl);
        return s.size() >= sValeur.size() && s.compare(0, sValeur.size(), sValeur) == 0;
    };
    for (;;) {
        if (!m_clMoteur.bLitSuivant(pszFic, pszRubrique) || m_clMoteur.bEnDehors(pszFic)) {
            _GardeErreurFatale();
            m_clMoteur.bEffaceErreur();
            return false;
        }
        if (!bCorrespond()) return false;
        if (_bValeurDansFiltre()) return !_bCodeDeFiltrage() || _bDeplaceTantQueFiltreNonVerifie(false, nullptr, 0);
    }
}

// ---------------------------------------------------------------------------
// Row number of the current record

int64_t CAccesDirect::_nReculeDepuisPosCourante() {
    const int32_t h = hSauvePositionNQ(false);
    const unsigned nOpt = bFichierNQ7() ? 1u : 0u;
    int64_t n = 0;
    while (_bVaPrecedentInternalDirect(nOpt)) ++n;
    if (h != -1) __bHRetourTablePosition(h, CMoteurNQ::RETOUR_4, 0);
    return n;
}

int64_t CAccesDirect::_nAvanceJusquaFin() {
    const int32_t h = hSauvePositionNQ(false);
    int64_t n = 0;
    while (_bVaSuivantInternalDirect(nullptr, nullptr, 1)) ++n;
    if (h != -1) __bHRetourTablePosition(h, CMoteurNQ::RETOUR_4, 0);
    return n;
}

int64_t CAccesDirect::nGetCurrentPosFromNQPos(const wchar_t*, unsigned nOptions, bool* pbExact) {
    bool bExactLocal = false;
    bool& bExact = pbExact ? *pbExact : bExactLocal;
    bExact = false;
    if (!bAvecContexte()) return -1;
    int64_t llTaille = nEvalueTaille();
    if (m_bParcourtLance && !m_bFinFichierTrouve) {
        if (m_llNbTotalPendantComptage < 0) m_llNbTotalPendantComptage = _nGetNbEnregTotalFic();
        llTaille = m_llNbTotalPendantComptage;
    } else {
        m_llNbTotalPendantComptage = -1;
    }
    if (llTaille <= 0) return -1;
    const wchar_t* pszFic = _pszFic();
    const wchar_t* pszTri = pszNomRubTri();
    // The walk back on the sort item, on the same record.
    if (!(nOptions & 2)) {
        const int32_t h = hSauvePositionNQ(false);
        if (h != -1) __bHRetourTablePosition(h, CMoteurNQ::RETOUR_4, 0);
    }
    if (bFiltrePresent() || bFiltreNQExternePresent() || m_bAvecCodeFiltre || llTaille == INT64_MAX || m_bModeManuel) {
        int32_t hAvant = -1;
        if ((nOptions & 1) && bFiltrePresent() && bGetUseHFiltre()) {
            // The current record placed again under the database filter.
            hAvant = hSauvePositionNQ(false);
            const int32_t h = hPosNQCopy(hAvant);
            if (!_bSetFiltreParcourt(pszFic)) {
                _GardeErreurFatale();
                m_clMoteur.bEffaceErreur();
            }
            if (h != -1) __bHRetourTablePosition(h, CMoteurNQ::RETOUR_4, 0x2000);
        }
        const int64_t n = _nReculeDepuisPosCourante();
        if (hAvant != -1) __bHRetourTablePosition(hAvant, CMoteurNQ::RETOUR_4, 0x2000);
        bExact = true;
        return n;
    }
    const int t = m_clMoteur.nMillieme(pszFic, pszTri);
    if (t <= 0) {
        m_clMoteur.bEffaceErreur();
        if (llTaille > 99) return -1;
        bExact = true;
        return _nReculeDepuisPosCourante();
    }
    const int64_t p = bTriCroissant() ? t - 1 : 1000 - t;
    const int64_t llEstime = std::min<int64_t>(
        static_cast<int64_t>(static_cast<__int128>(llTaille - 1) * p / 999), llTaille - 1);
    if (llEstime <= 99) {
        bExact = true;
        return _nReculeDepuisPosCourante();
    }
    if (p < 999) {
        const int64_t llApres = static_cast<int64_t>(static_cast<__int128>(999 - p) * (llTaille - 1) / 999);
        const bool bSansCompte =
            m_pclListe && m_pclListe->llGetNbLigneConnue() == -1 && !m_bParcourtLance && !m_bTailleComplexe;
        const bool bPeuApres = llApres < 2 * static_cast<int64_t>(nGetNbCache());
        const bool bCompte = (nOptions & 0x1000) || (bPeuApres && (m_bFinFichierTrouve || bSansCompte));
        if (!bCompte) return llEstime;
    }
    const int64_t nApres = _nAvanceJusquaFin();
    bExact = true;
    return std::max<int64_t>(0, llTaille - 1 - nApres);
}

// ---------------------------------------------------------------------------
// Memory mode

int64_t CAccesDirect::nGetCurrentPosModeMemoireFromNQPos(int32_t h) {
    if (h == -1 || !m_pclListe) return -1;
    const int64_t n = static_cast<int64_t>(m_pclListe->m_tabElem.size());
    for (int64_t i = 0; i < n; ++i) {
        const int32_t hLigne = hGetPosNQFromLigne(i);
        if (hLigne != -1 && bMemePositionNQ(hLigne, h)) return i;
    }
    return -1;
}

int64_t CAccesDirect::nGetCurrentPosModeMemoireFromCurrentNQPos(const wchar_t* pszRubrique) {
    if (!bAvecContexte()) return -1;
    const int nType = _eTypeFichier();
    if (nType != 79 && nType != 51 && pszRubrique) {
        std::wstring sA(pszRubrique), sB(pszNomRubTri());
        for (wchar_t& c : sA) c = static_cast<wchar_t>(std::towupper(c));
        for (wchar_t& c : sB) c = static_cast<wchar_t>(std::towupper(c));
        if (sA != sB) {
            const int32_t h = hSauvePositionNQ(false);
            if (h != -1) __bHRetourTablePosition(h, CMoteurNQ::RETOUR_4, 0);
        }
    }
    const int32_t h = hSauvePositionNQ(false);
    const int64_t n = nGetCurrentPosModeMemoireFromNQPos(h);
    LiberePositionNQ(h);
    return n;
}
