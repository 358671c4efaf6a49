// The direct access's reads and window moves: first and last records, next
// and previous along the browse item, skips and proportional jumps, the
// window moved to a row, grown and shrunk, rows stored, reread, deleted.
//
// Errors: a move that finds no record answers false; the engine's codes the
// user must see are shown through the control; a fatal engine error (its
// severity 3) always reaches the caller, in the caller's error when one is
// given, else in the access's own error (bErreurFataleRecue).
#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <vector>

#include "base/runtime/MyModuleInfo.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/ChampListeDestRemplissage.h"
#include "gui/listes/ElemListe.h"

namespace accesdirect {
int nArgLigne(int64_t n);
}

// ---------------------------------------------------------------------------
// Errors

void CAccesDirect::_TraiteErreurDeplacement(CXError* pclErreur, int nMontre) {
    if (!bAvecContexte()) return;
    const int nCode = m_clMoteur.nDerniereErreur();
    if (nCode == 0) return;
    // A fatal error goes to the caller whatever its code.
    if (m_clMoteur.nGraviteDerniereErreur() == CMoteurNQ::GRAVITE_FATALE) {
        if (pclErreur)
            m_clMoteur.bErreurFatale(pclErreur);
        else
            _GardeErreurFatale();
    } else if (pclErreur && sbCodeErreurCopie(nCode)) {
        m_clMoteur.bCopieDerniereErreur(pclErreur);
    } else if (nMontre != MONTRE_AUCUN && sbCodeErreurMontre(nCode) &&
               !(nMontre == MONTRE_PRECEDENT && nCode == 70150) && m_pclListe) {
        CXError clErreur(KLL_pstGetMyModuleInfo());
        if (m_clMoteur.bCopieDerniereErreur(&clErreur)) m_pclListe->vShowRuntimeErrorUser(&clErreur);
    }
    m_clMoteur.bEffaceErreur();
}


bool CAccesDirect::_bEnDehors() { return m_clMoteur.bEnDehors(_pszFic()); }

// ---------------------------------------------------------------------------
// Reading one record

namespace {
// Values of one record: up to NB_VALEUR_PILE in a buffer on the stack (only
// the values used are built), more on the heap; destroyed on every path.
class CValeursEnreg {
public:
    explicit CValeursEnreg(int n) {
        if (n > CAccesDirect::NB_VALEUR_PILE) {
            m_tab.resize(static_cast<size_t>(n));
            m_p = m_tab.data();
            return;
        }
        m_p = reinterpret_cast<CAny*>(m_buffer);
        try {
            for (; m_nConstruits < n; ++m_nConstruits) new (m_p + m_nConstruits) CAny();
        } catch (...) {
            Detruit();
            throw;
        }
    }
    ~CValeursEnreg() { Detruit(); }
    CValeursEnreg(const CValeursEnreg&) = delete;
    CValeursEnreg& operator=(const CValeursEnreg&) = delete;
    CAny* p() const { return m_p; }

private:
    void Detruit() {
        if (m_tab.empty())
            for (; m_nConstruits > 0; --m_nConstruits) m_p[m_nConstruits - 1].~CAny();
    }
    alignas(CAny) unsigned char m_buffer[CAccesDirect::NB_VALEUR_PILE * sizeof(CAny)];
    std::vector<CAny> m_tab;
    CAny* m_p = nullptr;
    int m_nConstruits = 0;
};
}  // namespace

void* CAccesDirect::_pLitMakeData(bool bVide) {
    if (!m_pclListe) return nullptr;
    const int n = std::max(1, m_nNbCAnyParEnreg);
    CValeursEnreg clValeurs(n);
    if (!bVide && m_piDest) {
        m_piDest->vLitDataNQ(piGetNQContext(), clValeurs.p(), n, 0);
        _GardeErreurFatale();
    }
    return m_pclListe->_vpMakeDataAccesDirect(clValeurs.p(), n);
}

bool CAccesDirect::_bVaPremierInternalMUTEX(const wchar_t* pszRubrique, unsigned nOptions, CXError* pclErreur) {
    if (!bAvecContexte()) return false;
    // A move asked while application code runs answers at once, without reading
    if (m_bCodeEnCours) return true;
    if (m_bModeManuel) {
        if (m_bCodeEnCours) return true;
        return _bExecuteEvenement(bTriCroissant() ? 22 : 25);
    }
    uint64_t nOpt = CMoteurNQ::PARCOURS;
    if (nOptions & 1) nOpt |= CMoteurNQ::PARCOURS_2000;
    if (nOptions & 2) nOpt |= CMoteurNQ::PARCOURS_400000;
    const wchar_t* pszRub = pszRubrique ? pszRubrique : _pszRub();
    // The first record under the filter value, then the filter code
    if (bFiltrePresent()) {
        if (__bVaPremierDernier_Filtre(_pszFic(), bTriCroissant(), nOpt))
            return !_bEnDehors() && _bFiltreApresDeplacement(false, 0, pclErreur);
        _TraiteErreurDeplacement(pclErreur, MONTRE_AUCUN);
        return false;
    }
    const bool b = bTriCroissant() ? m_clMoteur.bLitPremier(_pszFic(), pszRub, nOpt)
                                   : m_clMoteur.bLitDernier(_pszFic(), pszRub, nOpt | CMoteurNQ::PARCOURS_DERNIER);
    if (b) return !_bEnDehors() && _bFiltreApresDeplacement(false, 0, pclErreur);
    _TraiteErreurDeplacement(pclErreur, MONTRE_AUCUN);
    return false;
}

bool CAccesDirect::_bVaDernierInternalMUTEX(CXError* pclErreur) {
    if (!bAvecContexte()) return false;
    // A move asked while application code runs answers at once, without reading
    if (m_bCodeEnCours) return true;
    if (m_bModeManuel) {
        if (m_bCodeEnCours) return true;
        return _bExecuteEvenement(bTriCroissant() ? 25 : 22);
    }
    // The last record under the filter value, then the filter code
    if (bFiltrePresent()) {
        if (__bVaPremierDernier_Filtre(_pszFic(), !bTriCroissant(), CMoteurNQ::PARCOURS_DERNIER))
            return !_bEnDehors() && _bFiltreApresDeplacement(true, 0, pclErreur);
        _TraiteErreurDeplacement(pclErreur, MONTRE_AUCUN);
        return false;
    }
    const bool b = bTriCroissant() ? m_clMoteur.bLitDernier(_pszFic(), _pszRub(), CMoteurNQ::PARCOURS_DERNIER)
                                   : m_clMoteur.bLitPremier(_pszFic(), _pszRub(), CMoteurNQ::PARCOURS_DERNIER);
    if (b) return !_bEnDehors() && _bFiltreApresDeplacement(true, 0, pclErreur);
    _TraiteErreurDeplacement(pclErreur, MONTRE_AUCUN);
    return false;
}

bool CAccesDirect::bVaPremierInternal(const wchar_t* pszRubrique, unsigned nOptions, CXError* pclErreur) {
    const bool b = _bVaPremierInternalMUTEX(pszRubrique, nOptions, pclErreur);
    if (!(nOptions & 4)) {
        m_bFichierVide = b ? 0 : 1;
        // A file found empty counts 0; one found again is counted again.
        if (!b) m_llNbEnregTotal = 0;
        else if (m_llNbEnregTotal == 0) m_llNbEnregTotal = -1;
    }
    return b;
}

bool CAccesDirect::_bVaSuivantInternalDirect(const wchar_t* pszRubrique, bool* pbNonLu, unsigned nOptions) {
    if (!bAvecContexte()) return false;
    // A move asked while application code runs answers at once, without reading
    if (m_bCodeEnCours) return true;
    if (m_bModeManuel) {
        if (m_bCodeEnCours) return true;
        return _bExecuteEvenement(bTriCroissant() ? 23 : 24);
    }
    const wchar_t* pszFic = _pszFic();
    const wchar_t* pszRub = pszRubrique ? pszRubrique : _pszRub();
    const bool bCroissant = bTriCroissant();
    // The engine's walks pass over deleted records themselves.
    bool b;
    if (nOptions & 1)
        b = bCroissant ? m_clMoteur.bSuivant(pszFic, pszRub) : m_clMoteur.bPrecedent(pszFic, pszRub);
    else
        b = bCroissant ? m_clMoteur.bLitSuivant(pszFic, pszRub) : m_clMoteur.bLitPrecedent(pszFic, pszRub);
    if (!b) {
        const int nCode = m_clMoteur.nDerniereErreur();
        if (nCode == 70100 && pbNonLu && m_clMoteur.nGraviteDerniereErreur() != CMoteurNQ::GRAVITE_FATALE) {
            m_clMoteur.bEffaceErreur();
            b = bCroissant ? m_clMoteur.bSuivant(pszFic, pszRub) : m_clMoteur.bPrecedent(pszFic, pszRub);
            if (b) *pbNonLu = true;
        }
        if (!b) {
            _TraiteErreurDeplacement(nullptr, MONTRE_SUIVANT);
            return false;
        }
    }
    return !_bEnDehors() && _bFiltreApresDeplacement(false, nOptions);  // the filters
}

bool CAccesDirect::_bVaPrecedentInternalDirect(unsigned nOptions) {
    if (!bAvecContexte()) return false;
    // A move asked while application code runs answers at once, without reading
    if (m_bCodeEnCours) return true;
    if (m_bModeManuel) {
        if (m_bCodeEnCours) return true;
        return _bExecuteEvenement(bTriCroissant() ? 24 : 23);
    }
    const wchar_t* pszFic = _pszFic();
    const wchar_t* pszRub = _pszRub();
    const bool bCroissant = bTriCroissant();
    const bool bSansLire = (nOptions & 1) && !_bCodeDeFiltrage();
    bool b;
    if (bSansLire)
        b = bCroissant ? m_clMoteur.bPrecedent(pszFic, pszRub) : m_clMoteur.bSuivant(pszFic, pszRub);
    else
        b = bCroissant ? m_clMoteur.bLitPrecedent(pszFic, pszRub) : m_clMoteur.bLitSuivant(pszFic, pszRub);
    if (!b) {
        _TraiteErreurDeplacement(nullptr, MONTRE_PRECEDENT);
        return false;
    }
    // The filters
    return !_bEnDehors() && _bFiltreApresDeplacement(true, (nOptions & ~1u) | (bSansLire ? 1u : 0u));
}

bool CAccesDirect::_bVaSuivantInternal(int nIndice, const wchar_t* pszRubrique, bool* pbNonLu) {
    // The order of inserted rows applies first; then the direct move (with
    // the filters).
    // The order of inserted rows (AccesDirectLignesSaved.cpp)
    if (const int nRegle = _nRegleOrdreSaisi(nIndice, true); nRegle != 0) return nRegle == 1;
    return _bDeplaceDirectOrdreSaisi(true, pszRubrique, pbNonLu, 0);
}

bool CAccesDirect::_bVaPrecedentInternal(int nIndice, unsigned nOptions) {
    // The order of inserted rows (AccesDirectLignesSaved.cpp)
    if (const int nRegle = _nRegleOrdreSaisi(nIndice, false); nRegle != 0) return nRegle == 1;
    return _bDeplaceDirectOrdreSaisi(false, nullptr, nullptr, nOptions);
}

int64_t CAccesDirect::nAvanceDepuisPosCourante(int64_t n) {
    int64_t nFait = 0;
    while (nFait < n && _bVaSuivantInternalDirect(nullptr, nullptr, 0)) ++nFait;
    return nFait;
}

bool CAccesDirect::_bAvanceInternal(int64_t n) { return _bSauteInternal(n); }

bool CAccesDirect::_bReculeInternal(int64_t n) { return _bSauteInternal(-n); }

bool CAccesDirect::_bSauteInternal(int64_t n) {
    if (n == 0) return true;
    if (!bAvecContexte()) return false;
    if (!bAvecValeurFiltre() && !m_bModeManuel && !_bCodeDeFiltrage()) {
        // One engine call skips along the item, in the list's direction.
        int64_t nDeplaces = 0;
        const bool b = m_clMoteur.bAvance(_pszFic(), _pszRub(), bTriCroissant() ? n : -n, &nDeplaces);
        if (!b) {
            _TraiteErreurDeplacement(nullptr, n > 0 ? MONTRE_SUIVANT : MONTRE_PRECEDENT);
            return false;
        }
        return !_bEnDehors();
    }
    // Filters and browse code see each record: single moves.
    if (n > 0) return nAvanceDepuisPosCourante(n) == n;
    for (int64_t i = 0; i < -n; ++i)
        if (!_bVaPrecedentInternalDirect(0)) return false;
    return true;
}

bool CAccesDirect::bDeplacementNQRelatif(int64_t n, int64_t llDepuis) {
    if (n == 0) return true;
    if (!bAvecContexte()) return false;
    VideListeOrdreSpecial(false);
    if ((n > SEUIL_SAUT_PROPORTIONNEL || n < -SEUIL_SAUT_PROPORTIONNEL) && !m_bParcourtEnCours) {
        const int64_t llTaille = nEvalueTaille();
        // Without a usable count the move steps record by record below.
        if (llTaille > 0) {
            const double d = static_cast<double>(std::max<int64_t>(0, n + llDepuis)) / static_cast<double>(llTaille);
            int p = static_cast<int>(std::min(999.0, std::trunc(d * 1000.0)));
            if (!bTriCroissant()) p = 999 - p;
            if (!m_clMoteur.bPositionneMillieme(_pszFic(), _pszRub(), p + 1)) {
                _TraiteErreurDeplacement(nullptr, MONTRE_SUIVANT);
                return false;
            }
            return !_bEnDehors();
        }
    }
    if (n > 0) {
        if (_bAvanceInternal(n)) return true;
        // Past the end: the file stays on its last record.
        if (_bEnDehors()) _bVaDernierInternalMUTEX(nullptr);
        return false;
    }
    return _bReculeInternal(-n);
}

// ---------------------------------------------------------------------------
// The cache's slots

void CAccesDirect::_RemplaceSlot(int i, CElemListe* pcl) {
    if (i < 0) {
        pcl->nRelease();
        return;
    }
    if (i >= static_cast<int>(m_tabCache.size())) {
        m_tabCache.push_back(pcl);
        return;
    }
    CElemListe*& rpcl = m_tabCache[static_cast<size_t>(i)];
    CElemListe* pclAncien = rpcl;
    rpcl = pcl;
    if (pclAncien) pclAncien->nRelease();
}

int64_t CAccesDirect::_llLigneDeIndice(int nIndice) const {
    int64_t ll = m_llPremier + nIndice;
    // No slot holds the virtual row: the slot at its place holds the row after it
    if (m_llLigneVirtuelle >= m_llPremier && m_llLigneVirtuelle <= ll) ++ll;
    return ll;
}

int64_t CAccesDirect::_llLigneListe(int nIndice) const {
    int64_t ll = _llLigneDeIndice(nIndice);
    // The list's extra first value stands before the file's rows.
    if (m_pclListe && m_pclListe->bUseValSpecialUser()) ++ll;
    return ll;
}

void CAccesDirect::_NotifieLigne(int nIndice, unsigned nOptions) {
    if (!m_pclListe) return;
    const int64_t ll = _llLigneListe(nIndice);
    const unsigned nFlags = ((nOptions >> 2) & 3) * 128 + ((nOptions & 2) ? 16 : 0);
    m_pclListe->_vonModifContenuLigne(static_cast<long>(ll), -1, nFlags);
}

bool CAccesDirect::SetValCache(int nIndice, void* pData, unsigned nOptions) {
    return _bSetValCacheDirect(nIndice, pData, nOptions);
}

bool CAccesDirect::_bSetValCacheDirect(int nIndice, void* pData, unsigned nOptions) {
    CElemListe* pcl = pclNouvelElement();
    pcl->stGet().pData = pData;
    if (nOptions & 1) pcl->stGet().dwFlags |= CElemListe::NON_LU;
    const int32_t h = hSauvePositionNQ(false);
    if (h == -1) {
        pcl->nRelease();
        return false;
    }
    pcl->SetPosition(h);
    const int nNb = static_cast<int>(m_tabCache.size());
    if (nIndice < 0) nIndice = 0;
    if (nIndice < nNb) {
        CElemListe* pclAncien = m_tabCache[static_cast<size_t>(nIndice)];
        if (m_pclListe) m_pclListe->_vonPreModifContenuLigne(static_cast<long>(_llLigneListe(nIndice)), -1, 0);
        if (!(nOptions & 4) && pclAncien) {
            pcl->stGet().pclStyleLigne = pclAncien->stGet().pclStyleLigne;
            pclAncien->stGet().pclStyleLigne = nullptr;
        }
        _RemplaceSlot(nIndice, pcl);
    } else {
        nIndice = nNb;
        m_tabCache.push_back(pcl);
    }
    if (!(nOptions & 0x10) && m_clFocus.bEstPos(_llLigneDeIndice(nIndice))) m_clFocus.ChangeElemListe(pcl);
    _NotifieLigne(nIndice, nOptions);
    return true;
}

// An element with the data of empty values and no position: what a slot
// holds when its read found no record.
void CAccesDirect::_MetPlaceholder(int nIndice) {
    CElemListe* pcl = pclNouvelElement();
    pcl->stGet().pData = _pLitMakeData(true);
    _RemplaceSlot(nIndice, pcl);
}

void CAccesDirect::ScrollCacheUp(int i) {
    if (i < 0 || i >= static_cast<int>(m_tabCache.size())) return;
    m_tabCache[static_cast<size_t>(i)]->nRelease();
    m_tabCache.erase(m_tabCache.begin() + i);
    m_tabCache.push_back(pclNouvelElement());
}

void CAccesDirect::ScrollCacheDown() {
    if (m_tabCache.empty()) return;
    m_tabCache.back()->nRelease();
    m_tabCache.pop_back();
    m_tabCache.insert(m_tabCache.begin(), pclNouvelElement());
}

void CAccesDirect::AjouteElementVideCache(int n) {
    for (int i = 0; i < n; ++i) m_tabCache.push_back(pclNouvelElement());
}

void CAccesDirect::InsereElementVideCacheAt(int i) {
    i = std::clamp(i, 0, static_cast<int>(m_tabCache.size()));
    m_tabCache.insert(m_tabCache.begin() + i, pclNouvelElement());
}

void CAccesDirect::SupprimeDernierElementCache() {
    if (!bEstInit() || m_tabCache.empty()) return;
    m_tabCache.back()->nRelease();
    m_tabCache.pop_back();
}

void CAccesDirect::VideCache() {
    // Released from the end; an element may call back into the list.
    while (!m_tabCache.empty()) {
        CElemListe* pcl = m_tabCache.back();
        m_tabCache.pop_back();
        pcl->nRelease();
    }
}

bool CAccesDirect::_bRetourSlot(int nIndice, bool bPositionSlot) {
    CElemListe* pcl = pclGetElemCache(nIndice);
    if (!pcl) return false;
    int32_t h = pcl->hGetPosition();
    if (!bPositionSlot && m_clFocus.bEstPos(_llLigneDeIndice(nIndice)) && m_clFocus.hGetCtxPosition() != -1)
        h = m_clFocus.hGetCtxPosition();
    return __bHRetourTablePosition(h, CMoteurNQ::RETOUR_2, 0);
}

// ---------------------------------------------------------------------------
// First, last, next, previous

bool CAccesDirect::_bErreurFataleAuDemandeur(CXError* pclErreur) {
    return pclErreur && bErreurFataleRecue(pclErreur);
}

bool CAccesDirect::bLitPremier(unsigned nOptions, CXError* pclErreur) {
    if (!bAvecContexte()) return false;
    if (!bVaPremierInternal(nullptr, nOptions, pclErreur)) return false;
    void* pData = _pLitMakeData(false);
    bool b = true;
    if (m_bModeMemoire) {
        if (m_pclListe) m_pclListe->_vLibereData(pData, 0);
    } else {
        b = SetValCache(0, pData, 0);
    }
    // A fatal error reading the row or saving its position goes to the
    // caller's error when one is given: the read failed.
    if (_bErreurFataleAuDemandeur(pclErreur)) return false;
    return b;
}

bool CAccesDirect::bVaPremier(unsigned nOptions, CXError* pclErreur) {
    const int nNb = std::max(1, nGetNbCache());
    VideCache();
    m_llPremier = 0;
    if (!bLitPremier(nOptions, pclErreur)) return false;
    for (int i = 1; i < nNb; ++i)
        if (!bLitSuivantAt(i)) break;
    return true;
}

bool CAccesDirect::bLitDernierAt(int nIndice, CXError* pclErreur) {
    if (!_bVaDernierInternalMUTEX(pclErreur)) return false;
    const bool b = SetValCache(nIndice, _pLitMakeData(false), 4);
    if (_bErreurFataleAuDemandeur(pclErreur)) return false;
    return b;
}

bool CAccesDirect::bLitSuivantAt(int nIndice) {
    bool bNonLu = false;
    if (_bVaSuivantInternal(nIndice - 1, nullptr, &bNonLu)) {
        if (m_bModeMemoire) return true;
        return SetValCache(nIndice, _pLitMakeData(bNonLu), bNonLu ? 1 : 4);
    }
    if (bAvecContexte() && !m_bModeMemoire) _MetPlaceholder(nIndice);
    return false;
}

bool CAccesDirect::bLitPrecedentAt(int nIndice) {
    if (_bVaPrecedentInternal(nIndice + 1, 0)) {
        if (m_bModeMemoire) return true;
        return SetValCache(nIndice, _pLitMakeData(false), 4);
    }
    if (bAvecContexte() && !m_bModeMemoire) _MetPlaceholder(nIndice);
    return false;
}

int CAccesDirect::_nVaSuivant(int nIndice, bool bReposition) {
    if (bReposition && !_bRetourSlot(nIndice, false)) return 1;
    if (!_bVaSuivantInternal(nIndice)) return 2;
    return SetValCache(nIndice + 1, _pLitMakeData(false), 4) ? 0 : 1;
}

int CAccesDirect::nVaSuivant() {
    if (!bAvecContexte()) return 999;
    const int nNb = nGetNbCache();
    if (nNb == 0) return 1;
    if (!_bRetourSlot(nNb - 1, false)) return 1;
    if (!_bVaSuivantInternal(nNb - 1)) return 2;
    ScrollCacheUp(0);
    ++m_llPremier;
    return SetValCache(nNb - 1, _pLitMakeData(false), 4) ? 0 : 1;
}

int CAccesDirect::_nVaPrecedent(int nIndice, bool bReposition, bool bPositionSlot) {
    if (bReposition && !_bRetourSlot(nIndice, bPositionSlot)) return 1;
    if (!_bVaPrecedentInternal(nIndice)) return 2;
    const int i = std::clamp(nIndice, 0, nGetNbCache());
    InsereElementVideCacheAt(i);
    if (SetValCache(i, _pLitMakeData(false), 4)) return 0;
    // Not stored: the slot made for it goes again.
    m_tabCache[static_cast<size_t>(i)]->nRelease();
    m_tabCache.erase(m_tabCache.begin() + i);
    return 1;
}

bool CAccesDirect::bVaPrecedent() {
    if (m_tabCache.empty() || m_llPremier <= 0) return false;
    if (!_bRetourSlot(0, false) || !_bVaPrecedentInternal(0)) return false;
    ScrollCacheDown();
    --m_llPremier;
    return SetValCache(0, _pLitMakeData(false), 4);
}

bool CAccesDirect::bVaPrecedentEtAjouteDebutCache() {
    if (m_tabCache.empty() || m_llPremier <= 0) return false;
    if (!_bRetourSlot(0, false) || !_bVaPrecedentInternal(0)) return false;
    InsereElementVideCacheAt(0);
    --m_llPremier;
    if (SetValCache(0, _pLitMakeData(false), 4)) return true;
    // Undone: the slot goes and the window comes back.
    m_tabCache.front()->nRelease();
    m_tabCache.erase(m_tabCache.begin());
    ++m_llPremier;
    return false;
}

bool CAccesDirect::Read1stCacheFromCurrentNQPos() { return SetValCache(0, _pLitMakeData(false), 0); }

// ---------------------------------------------------------------------------
// Window moves

void CAccesDirect::VaPosAbsolue(int64_t llLigne, bool bForce) {
    if (!bEstInit() || !bAvecContexte() || llLigne < 0) return;
    const int nNb = std::max(1, nGetNbCache());
    if (llLigne == m_llPremier && !m_tabCache.empty()) return;
    // The steps start from the last (first) cached record; when it cannot be
    // restored (deleted elsewhere, an empty placeholder) the window jumps.
    if (!m_tabCache.empty() && llLigne > m_llPremier && (llLigne < m_llPremier + nNb || bForce) &&
        _bRetourSlot(nNb - 1, true)) {
        // Forward by steps: each one drops slot 0 and reads the next record
        // into the last slot. Past the end the slots that come in hold empty
        // rows.
        bool bFin = false;
        while (m_llPremier < llLigne) {
            ScrollCacheUp(0);
            ++m_llPremier;
            if (bFin)
                _MetPlaceholder(nNb - 1);
            else if (!bLitSuivantAt(nNb - 1))
                bFin = true;
        }
        return;
    }
    if (!m_tabCache.empty() && llLigne < m_llPremier && (m_llPremier - llLigne < nNb || bForce) &&
        _bRetourSlot(0, true)) {
        while (m_llPremier > llLigne) {
            if (!_bVaPrecedentInternal(0)) break;
            ScrollCacheDown();
            --m_llPremier;
            SetValCache(0, _pLitMakeData(false), 4);
        }
        return;
    }
    // A jump.
    const int64_t llTaille = nEvalueTaille();
    bool bLu;
    // A jump to either end restarts the browse: the order of inserted rows ends
    if (llLigne == 0 || (llLigne == llTaille - 1 && !m_bParcourtEnCours)) VideListeOrdreSpecial(false);
    if (llLigne == 0) {
        bLu = bVaPremierInternal(nullptr, 0, nullptr);
    } else if (llLigne == llTaille - 1 && !m_bParcourtEnCours) {
        bLu = _bVaDernierInternalMUTEX(nullptr);
    } else {
        bLu = false;
        // Slot 0 held at another place by the order of inserted rows: from the first record
        if (_bPosEstDansTableSpeciale(0)) {
            VideListeOrdreSpecial(false);
            bLu = bVaPremierInternal(nullptr, 4, nullptr) && bDeplacementNQRelatif(llLigne, 0);
        } else
        if (!m_tabCache.empty() && _bRetourSlot(0, true)) {
            const int64_t n = llLigne - m_llPremier - 1;
            if (n == 0 || bDeplacementNQRelatif(n, m_llPremier)) bLu = _bVaSuivantInternal(-1);
        }
        if (!bLu && llLigne != m_llLigneVirtuelle) {
            // From the first record.
            if (bVaPremierInternal(nullptr, 4, nullptr))
                bLu = llLigne - 1 == 0 || bDeplacementNQRelatif(llLigne - 1, 0) ? _bVaSuivantInternal(-1) : false;
        }
    }
    VideCache();
    m_llPremier = llLigne;
    if (!bLu) {
        for (int i = 0; i < nNb; ++i) _MetPlaceholder(i);
        return;
    }
    SetValCache(0, _pLitMakeData(false), 4);
    for (int i = 1; i < nNb; ++i)
        if (!bLitSuivantAt(i)) {
            for (int j = i + 1; j < nNb; ++j) _MetPlaceholder(j);
            break;
        }
}

void CAccesDirect::VaDernier(int n) {
    if (!bEstInit() || !bAvecContexte()) return;
    if (n == -1) n = nGetNbCache();
    n = std::max(1, n);
    const int64_t llTaille = nEvalueTaille();
    if (m_bParcourtEnCours) {
        VaPosAbsolue(std::max<int64_t>(0, llTaille - nGetNbCache()), false);
        return;
    }
    if (llTaille < n) n = static_cast<int>(std::max<int64_t>(1, llTaille));
    // The browse restarts from the last record: the order of inserted rows ends
    VideListeOrdreSpecial(false);
    VideCache();
    AjouteElementVideCache(n);
    if (!bLitDernierAt(n - 1, nullptr)) {
        VideCache();
        m_llPremier = 0;
        return;
    }
    m_llPremier = std::max<int64_t>(0, llTaille - n);
    for (int i = n - 2; i >= 0; --i)
        if (!bLitPrecedentAt(i)) break;
}

int CAccesDirect::nDeplacementEtLecture(int64_t n, int64_t* pllNb, bool bNoReposition) {
    if (pllNb) *pllNb = 0;
    if (!bEstInit() || !bAvecContexte()) return 999;
    if (m_tabCache.empty()) return 1;
    int nCode = 0;
    int64_t nLus = 0;
    if (n > 0) {
        for (int64_t k = 0; k < n; ++k) {
            nCode = _nVaSuivant(nGetNbCache() - 1, k == 0 && !bNoReposition);
            if (nCode != 0) break;
            ++nLus;
        }
        if (nCode == 2) {
            const int64_t llFin = m_llPos1erDansFichier >= 0 ? m_llPos1erDansFichier + nGetNbCache()
                                                             : m_llPremier + nGetNbCache();
            SetFinFichierTrouve(true, llFin);
        }
        m_llNbLu = std::max(m_llNbLu, m_llPremier + nGetNbCache());
    } else if (n < 0) {
        for (int64_t k = 0; k < -n && m_llPremier > 0; ++k) {
            nCode = _nVaPrecedent(0, k == 0, false);
            if (nCode != 0) break;
            --m_llPremier;
            ++nLus;
        }
    }
    if (pllNb) *pllNb = nLus;
    return nCode;
}

void CAccesDirect::LitEnregsVisibles(int n) {
    if (!bEstInit() || !bAvecContexte()) return;
    SetFinFichierTrouve(false, -1);
    VideCache();
    m_llPremier = 0;
    const unsigned nOptions = m_nOptionsPremiereLecture;
    m_nOptionsPremiereLecture = 0;
    if (bLitPremier(nOptions, nullptr)) {
        m_llNbLu = 1;
        if (n > 1) nDeplacementEtLecture(n - 1, nullptr, true);
    } else if (m_bFichierVide) {
        SetFinFichierTrouve(true, 0);
    }
}

void CAccesDirect::UpdateNbEnregFichierMin(int n, bool) {
    if (bEstInit()) nDeplacementEtLecture(n, nullptr, false);
}

bool CAccesDirect::_bRelectureCacheAt(int64_t llLigne, int64_t* pllPremier, bool bGardePosition) {
    if (!bEstInit() || !bAvecContexte()) return false;
    const int nNb = std::max(1, nGetNbCache());
    const int32_t hSauve = bGardePosition ? -1 : hSauvePositionNQ(true);
    // The current record is row llLigne; near the end the window starts
    // earlier so that it stays full (a window's count less one step at most).
    int64_t llPremier = llLigne;
    const int64_t llTaille = nEvalueTaille();
    for (int nPas = 0; nPas < nNb - 1 && llPremier > 0 && llPremier + nNb > llTaille && _bVaPrecedentInternal(0); ++nPas)
        --llPremier;
    if (pllPremier) *pllPremier = llPremier;
    VideCache();
    m_llPremier = llPremier;
    bool b = Read1stCacheFromCurrentNQPos();
    for (int i = 1; b && i < nNb; ++i) b = _nVaSuivant(i - 1, false) == 0;
    _RetourEtLibere(hSauve);
    return b;
}

void CAccesDirect::_RetourEtLibere(int32_t h) {
    if (h == -1 || __bHRetourTablePosition(h, CMoteurNQ::RETOUR_4, 0)) return;
    // A restore that failed before the engine freed the handle would leave
    // it alive; one the engine freed already is refused harmlessly.
    __bHLibereTablePosition(h);
}

void CAccesDirect::DeplacemePremierCacheAt(int64_t llLigne) {
    if (m_tabCache.empty()) {
        if (llLigne == 0) m_llPremier = 0;
        return;
    }
    // The rows before the new first one go in one erase.
    const int64_t llNb = std::min<int64_t>(llLigne - m_llPremier, static_cast<int64_t>(m_tabCache.size()));
    if (llNb <= 0) return;
    const auto itFin = m_tabCache.begin() + static_cast<std::ptrdiff_t>(llNb);
    for (auto it = m_tabCache.begin(); it != itFin; ++it) (*it)->nRelease();
    m_tabCache.erase(m_tabCache.begin(), itFin);
    m_llPremier += llNb;
}

bool CAccesDirect::bChangeTailleCache(int n, bool bRemplitVide) {
    if (!bEstInit() || !bAvecContexte()) return false;
    if (n == 0) {
        VideCache();
        return true;
    }
    n = std::max(1, n);
    if (n < nGetNbCache()) {
        _RetrecitCache(n);
        return true;
    }
    if (n > nGetNbCache()) return _bAgranditCache(n, bRemplitVide);
    return true;
}

void CAccesDirect::_RetrecitCache(int n) {
    while (nGetNbCache() > n) {
        CElemListe* pcl = m_tabCache.back();
        if (nGetNbCache() == n + 1 && pcl->stGet().pData) SetFinFichierTrouve(false, -1);
        m_tabCache.pop_back();
        pcl->nRelease();
    }
}

bool CAccesDirect::_bAgranditCache(int n, bool bRemplitVide) {
    const int32_t hSauve = hSauvePositionNQ(true);
    const int64_t llTaille = nEvalueTaille();
    bool bOk = true;
    if (m_tabCache.empty()) {
        // Nothing to continue from: the window is read from its first row.
        if (m_llPremier <= 0) {
            m_llPremier = 0;
            const unsigned nOptions = m_nOptionsPremiereLecture;
            m_nOptionsPremiereLecture = 0;
            bOk = bLitPremier(nOptions, nullptr);
        } else {
            bOk = bVaPremierInternal(nullptr, 4, nullptr) && bDeplacementNQRelatif(m_llPremier, 0) &&
                  SetValCache(0, _pLitMakeData(false), 4);
        }
    } else {
        bOk = _bRetourSlot(nGetNbCache() - 1, true);
    }
    while (bOk && nGetNbCache() < n && m_llPremier + nGetNbCache() < llTaille)
        bOk = _nVaSuivant(nGetNbCache() - 1, false) == 0;
    if (bRemplitVide) AjouteElementVideCache(n - nGetNbCache());
    _RetourEtLibere(hSauve);
    return bOk;
}

bool CAccesDirect::_bRetourPourRelecture(int32_t h, unsigned nOptions) {
    // The engine first confirms that the position is still valid; option 1
    // restores without re-reading the record, which must then be inside the
    // file and not deleted.
    const int nMode = (nOptions & 0x10) ? CMoteurNQ::RETOUR_3 : CMoteurNQ::RETOUR_2;
    if (!__bHRetourTablePosition(h, nMode, 8 | ((nOptions & 1) ? 0x4000u : 0u))) return false;
    if (!(nOptions & 1)) return true;
    const bool b = !_bEnDehors() && m_clMoteur.nEtat(_pszFic(), 0) != CMoteurNQ::ETAT_SUPPRIME;
    m_clMoteur.bEffaceErreur();
    return b;
}

bool CAccesDirect::_bRelitLigneMemoire(int64_t llLigne, unsigned nOptions) {
    // The list's own row: its saved position and its data.
    if (!m_pclListe || llLigne < 0 || llLigne >= m_pclListe->nGetNbElement()) return false;
    if (!_bRetourPourRelecture(hGetPosNQFromLigne(llLigne), nOptions)) return false;
    void* pData = _pLitMakeData(false);
    if (!pData) return false;
    const STElemListe& st = m_pclListe->m_tabElem[static_cast<size_t>(llLigne)];
    if (!(nOptions & 8) && m_pclListe->vbDataFichierEgale(pData, st.pData)) {
        m_pclListe->_vLibereData(pData, 0);
        return true;
    }
    m_pclListe->_ListeModifieData(static_cast<long>(llLigne), static_cast<wchar_t*>(pData), 1);
    return true;
}

bool CAccesDirect::bRelitLigne(int64_t llLigne, unsigned nOptions) {
    if (!bEstInit() || !bAvecContexte()) return false;
    if (m_bModeMemoire) return _bRelitLigneMemoire(llLigne, nOptions);
    const int i = nGetIndiceCache(llLigne);
    if (i < 0 || i >= nGetNbCache()) {
        // Outside the cache the row is only repositioned.
        CElemListe* pcl = _pclGetValLigne(llLigne, 0);
        return pcl && __bHRetourTablePosition(pcl->hGetPosition(), CMoteurNQ::RETOUR_2, 8);
    }
    CElemListe* pclSlot = m_tabCache[static_cast<size_t>(i)];
    int32_t h = pclSlot->hGetPosition();
    if (m_clFocus.bEstPos(llLigne) && m_clFocus.hGetCtxPosition() != -1) h = m_clFocus.hGetCtxPosition();
    if (!_bRetourPourRelecture(h, nOptions)) return false;
    // Option 1 only checked the record without reading it: it is read now,
    // else the row would take whatever record was read last.
    if ((nOptions & 1) && !__bHRetourTablePosition(h, CMoteurNQ::RETOUR_2, 0)) return false;
    void* pData = _pLitMakeData(false);
    if (!(nOptions & 8) && m_pclListe && m_pclListe->vbDataFichierEgale(pData, pclSlot->stGet().pData)) {
        m_pclListe->_vLibereData(pData, 0);
        return true;
    }
    return SetValCache(i, pData, (nOptions & 2) ? 10 : 8);
}

bool CAccesDirect::bSupprimeEnreg(int64_t llLigne, bool bDejaSupprime, bool* pbScrolle, CXError* pclErreur) {
    if (pbScrolle) *pbScrolle = false;
    if (!bAvecContexte()) {
        if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), 10039);
        return false;
    }
    if (m_bModeMemoire) {
        if (bDejaSupprime) return true;
        // The notice of the control's own deletion is ignored in memory mode too
        const int64_t llNumEnrMemoire = nGetNumEnrCourant();
        if (m_clMoteur.bSupprime(_pszFic())) {
            IgnoreProchaineNotifEnreg(llNumEnrMemoire, 4);
            return true;
        }
        if (pclErreur) m_clMoteur.bCopieDerniereErreur(pclErreur);
        m_clMoteur.bEffaceErreur();
        return false;
    }
    CElemListe* pcl = _pclGetValLigne(llLigne, 0);
    if (!pcl || pcl->hGetPosition() == -1) {
        if (pclErreur)
            pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), 10068, accesdirect::nArgLigne(llLigne + 1),
                                    m_pclListe ? m_pclListe->pszGetNomKL() : L"");
        return false;
    }
    if (bDejaSupprime) {
        // The record is gone already: its position restores to nothing.
        __bHRetourTablePosition(pcl->hGetPosition(), CMoteurNQ::RETOUR_2, 0);
    } else {
        CXError clErreur(KLL_pstGetMyModuleInfo());
        if (!__bHRetourTablePosition(pcl->hGetPosition(), CMoteurNQ::RETOUR_2, 0, &clErreur)) {
            if (pclErreur) pclErreur->Copy(clErreur);
            return false;
        }
        // The record the control deletes, whose notice the watch will ignore
        const int64_t llNumEnrSupprime = nGetNumEnrCourant();
        if (!m_clMoteur.bSupprime(_pszFic())) {
            if (pclErreur) m_clMoteur.bCopieDerniereErreur(pclErreur);
            m_clMoteur.bEffaceErreur();
            return false;
        }
        // The notice of the control's own deletion is ignored (handled later, on this thread)
        IgnoreProchaineNotifEnreg(llNumEnrSupprime, 4);
    }
    // The row's saved rows go, the saved rows after it move up one (while the row still names its record)
    _OnLigneSupprimeeSaved(llLigne);
    if (m_clFocus.bEstPos(llLigne)) m_clFocus.Vide();
    if (m_clHorsCache.bEstPos(llLigne)) m_clHorsCache.Vide();
    if (m_llNbLigneFin > 0) --m_llNbLigneFin;
    if (m_bParcourtLance && m_llNbCompteArrierePlan > 0) --m_llNbCompteArrierePlan;
    m_llNbEnregTotal = -1;
    const int i = nGetIndiceCache(llLigne);
    if (i < 0) return true;
    ScrollCacheUp(i);
    const int nNb = nGetNbCache();
    auto ReculeUnEnreg = [&]() {
        if (m_llPremier == 0) {
            SupprimeDernierElementCache();
            return;
        }
        // The window scrolls back one record: the one before its first row.
        if (_bRetourSlot(0, true) && _bVaPrecedentInternal(0)) {
            ScrollCacheDown();
            --m_llPremier;
            SetValCache(0, _pLitMakeData(false), 4);
            if (pbScrolle) *pbScrolle = true;
        } else {
            SupprimeDernierElementCache();
        }
    };
    if (nNb < 2) {
        // No row left to step back from: the window jumps one row back.
        if (m_llPremier > 0) {
            const int64_t llPremier = m_llPremier;
            VideCache();
            m_llPremier = llPremier;
            VaPosAbsolue(llPremier - 1, false);
            if (pbScrolle) *pbScrolle = true;
        } else {
            SupprimeDernierElementCache();
        }
    } else if (m_llPremier + nNb > nEvalueTaille()) {
        ReculeUnEnreg();
    } else if (!(_bRetourSlot(nNb - 2, true) && bLitSuivantAt(nNb - 1))) {
        _RemplaceSlot(nNb - 1, pclNouvelElement());
        ReculeUnEnreg();
    }
    return true;
}
