// The rows a direct-access list keeps reachable outside its cache (the
// focus row, the selection, the row last reached by indexed access, the
// virtual row being entered), the order of inserted rows that keeps a record
// the user added or modified where the user saw it until the browse
// restarts, and the upkeep of the saved rows when rows come and go.
//
// The order of inserted rows is a list of entries (own record, the record
// shown just after it, the record shown just before it). The single moves
// consult it first (from a cached row, not in memory mode, not during an
// external browse): moving from an entry's neighbour reaches the entry's
// record, moving from the entry's record reaches its other neighbour, and an
// entry shown at an end stops the move. Newer entries win over older ones,
// so records inserted one after the other keep their order. A normal move
// that reaches a record held by the order at another place passes over it:
// each record is shown once (a record edited in place, its entry naming the
// record moved from as its neighbour, is not passed over).
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <new>
#include <vector>

#include "gui/listes/AccesDirect.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/ElemListe.h"
#include "gui/moteur/MoteurNQ.h"

namespace {
namespace lignes_saved {
// Indexed access steps from the out-of-cache row when the wanted row is at
// most this many rows from it.
constexpr int64_t PAS_MAX_DEPUIS_HORS_CACHE = 9;
}  // namespace lignes_saved
}  // namespace

// ---------------------------------------------------------------------------
// Records compared

int64_t CAccesDirect::_nNumEnrDePosition(int32_t h) {
    if (h == -1 || !bAvecContexte()) return -1;
    const int64_t n = m_clMoteur.nNumEnrPosition(static_cast<uint32_t>(h));
    // A position that names no record is an answer; a failing file is not.
    _GardeErreurFatale();
    return n;
}

bool CAccesDirect::_bMemeEnreg(int32_t hA, int32_t hB) {
    if (hA == -1 || hB == -1 || !bAvecContexte()) return false;
    if (hA == hB) return true;
    const int64_t nA = _nNumEnrDePosition(hA);
    const int64_t nB = _nNumEnrDePosition(hB);
    if (nA > 0 && nB > 0) return nA == nB;
    return bMemePositionNQ(hA, hB);
}

bool CAccesDirect::_bMemeEnregCourant(int32_t h) {
    if (h == -1 || !bAvecContexte()) return false;
    const int64_t nLigne = _nNumEnrDePosition(h);
    const int64_t nCourant = nGetNumEnrCourant();
    if (nLigne > 0 && nCourant > 0) return nLigne == nCourant;
    const int32_t hCourant = hSauvePositionNQ(false);
    if (hCourant == -1) return false;
    const bool b = bMemePositionNQ(h, hCourant);
    LiberePositionNQ(hCourant);
    return b;
}

// ---------------------------------------------------------------------------
// Saving a row

void CAccesDirect::onAvantTableEnregisteModif(int64_t llLigne) { m_llLigneAvantModif = llLigne; }

bool CAccesDirect::_xAddCurrentToCache(int nIndice, int32_t hPosition) {
    CElemListe* pcl = pclNouvelElement();
    pcl->SetPosition(hPosition);
    pcl->stGet().pData = _pLitMakeData(false);
    nIndice = std::clamp(nIndice, 0, nGetNbCache());
    try {
        m_tabCache.insert(m_tabCache.begin() + nIndice, pcl);
    } catch (...) {
        pcl->nRelease();
        throw;
    }
    _NotifieLigne(nIndice, 0);
    return true;
}

int32_t CAccesDirect::_hVoisinCalcule(int64_t llAutre, bool bSuivant, int32_t hPropre) {
    const int32_t hAutre = hGetPosNQFromLigne(llAutre);
    if (hAutre == -1 || !__bHRetourTablePosition(hAutre, CMoteurNQ::RETOUR_2, 0)) return -1;
    auto Deplace = [&]() {
        return bSuivant ? _bVaSuivantInternalDirect(nullptr, nullptr, 0) : _bVaPrecedentInternalDirect(0);
    };
    bool b = Deplace();
    // The modified record may still sort between its neighbours.
    if (b && _bMemeEnregCourant(hPropre)) b = Deplace();
    return b ? hSauvePositionNQ(false) : -1;
}

bool CAccesDirect::onTableEnregiste(int64_t llLigne, bool bNew) {
    if (!bEstInit() || !bAvecContexte()) return false;
    // The control's own modification written: its notice is ignored. The
    // announcement comes after the write, which holds because the watch hands
    // its notices to this thread through the event loop and no event is
    // handled between the table's write and this call; a failed write so
    // announces nothing that would swallow someone else's change.
    const int64_t llAnnoncee = m_llLigneAvantModif;
    m_llLigneAvantModif = -1;
    if (!bNew && llAnnoncee == llLigne) IgnoreProchaineNotif_Modif(llLigne);
    m_bFichierVide = 0;
    if (!m_pstLigneVirtuelle && bNew) return true;
    // Saved along the list's item rather than with an empty item: the
    // position becomes a cached row's and the entry's own record, and the
    // single moves go on from it along the list's order, as from every
    // cached row's position.
    const int32_t h = hSauvePositionNQ(false);
    if (h == -1) return false;
    // The saved position when no entry took it (freed at the end).
    int32_t hSansEntree = -1;
    if (m_pstLigneVirtuelle && bNew) {
        // The entry of the virtual row takes the new record as its own and
        // joins the order; the record takes the virtual row in the cache.
        STElemSaisi st = *m_pstLigneVirtuelle;
        *m_pstLigneVirtuelle = STElemSaisi{};
        const int64_t llVirtuelle = m_llLigneVirtuelle;
        // The record is shown already: the watch does not insert it again.
        IgnoreProchaineNotifEnreg(nGetNumEnrCourant(), 1);
        DelLigneVirtuelle();
        LiberePositionNQ(st.hPos);
        st.hPos = h;
        m_lstOrdreSpecial.push_back(st);
        const int64_t i = llVirtuelle - m_llPremier;
        if (!m_bModeMemoire && i >= 0 && i <= nGetNbCache()) {
            const int32_t hCopie = hPosNQCopy(h);
            if (hCopie != -1) _xAddCurrentToCache(static_cast<int>(i), hCopie);
        }
        if (m_llNbLigneFin >= 0) ++m_llNbLigneFin;
        llLigne = llVirtuelle;
    } else {
        // A modified record: one entry for it, its neighbours as shown now.
        for (auto it = m_lstOrdreSpecial.begin(); it != m_lstOrdreSpecial.end();) {
            if (_bMemeEnreg(it->hPos, h)) {
                FreeElemSaisi(*it);
                it = m_lstOrdreSpecial.erase(it);
            } else {
                ++it;
            }
        }
        STElemSaisi st;
        st.hPos = h;
        st.hPosPrecedent = hPosNQCopy(hGetPosNQFromLigne(llLigne - 1));
        st.hPosSuivant = hPosNQCopy(hGetPosNQFromLigne(llLigne + 1));
        // A neighbour row not held (the row at the window's edge) is found
        // from the other side, so that a move from the row neither stops nor
        // follows the record to its new place in the order.
        const int64_t llTaille = nEvalueTaille();
        bool bDeplace = false;
        if (st.hPosSuivant == -1 && llLigne + 1 < llTaille) {
            st.hPosSuivant = _hVoisinCalcule(llLigne - 1, true, h);
            bDeplace = true;
        }
        if (st.hPosPrecedent == -1 && llLigne > 0) {
            st.hPosPrecedent = _hVoisinCalcule(llLigne + 1, false, h);
            bDeplace = true;
        }
        if (bDeplace) __bHRetourTablePosition(h, CMoteurNQ::RETOUR_2, 0);
        // No neighbour means shown at that end: only at a real end. A row
        // whose neighbours cannot be found (a row no longer held on either
        // side) gets no entry: its record goes to its place in the order
        // rather than stopping the moves or vanishing from the list.
        const bool bPrecedentSur = st.hPosPrecedent != -1 || llLigne == 0;
        const bool bSuivantSur = st.hPosSuivant != -1 || llLigne + 1 >= llTaille;
        if (bPrecedentSur && bSuivantSur) {
            m_lstOrdreSpecial.push_back(st);
        } else {
            LiberePositionNQ(st.hPosPrecedent);
            LiberePositionNQ(st.hPosSuivant);
            hSansEntree = h;
        }
    }
    if (m_clFocus.bEstPos(llLigne) && m_clFocus.pclGetElemListe()) {
        CElemListe* pcl = m_clFocus.pclGetElemListe();
        const int32_t hCopie = hPosNQCopy(h);
        if (hCopie != -1) {
            LiberePositionNQ(pcl->hGetPosition());
            pcl->SetPosition(hCopie);
        }
    }
    LiberePositionNQ(hSansEntree);
    if (bLigneInCache(llLigne)) bRelitLigne(llLigne, 0);
    InvalideNbEnregTotal();
    return true;
}

// ---------------------------------------------------------------------------
// Moving through the order of inserted rows

int CAccesDirect::_nRegleOrdreSaisiPos(int32_t h, bool bSuivant, bool bPlace) {
    if (h == -1 || m_lstOrdreSpecial.empty()) return 0;
    // The record's number asked once: one engine call per handle compared.
    const int64_t nH = _nNumEnrDePosition(h);
    auto Meme = [&](int32_t hE) {
        if (hE == -1) return false;
        if (hE == h) return true;
        const int64_t nE = _nNumEnrDePosition(hE);
        return nH > 0 && nE > 0 ? nE == nH : bMemePositionNQ(hE, h);
    };
    // Positions checked first: a record deleted since is not restored.
    auto Place = [&](int32_t hCible) {
        return !bPlace || __bHRetourTablePosition(hCible, CMoteurNQ::RETOUR_2, 8) ? 1 : 0;
    };
    for (auto it = m_lstOrdreSpecial.rbegin(); it != m_lstOrdreSpecial.rend(); ++it) {
        // A newer entry shown after (before) the record: the move goes there.
        if (Meme(bSuivant ? it->hPosPrecedent : it->hPosSuivant)) return Place(it->hPos);
        if (Meme(it->hPos)) {
            // The entry's other neighbour; none: the move stops.
            const int32_t hVoisin = bSuivant ? it->hPosSuivant : it->hPosPrecedent;
            return hVoisin == -1 ? 2 : Place(hVoisin);
        }
    }
    return 0;
}

bool CAccesDirect::_bDansTableSpecialeEnDehorsSiDeplace(int nIndice, bool bSuivant) {
    const CElemListe* pcl = pclGetElemCache(nIndice);
    return pcl && _nRegleOrdreSaisiPos(pcl->hGetPosition(), bSuivant, false) == 2;
}

bool CAccesDirect::_bPosDeplacementDansTableSpeciale(int nIndice, bool bSuivant) {
    // (No cache index holds the virtual row: a move never starts from it.)
    const CElemListe* pcl = pclGetElemCache(nIndice);
    return pcl && _nRegleOrdreSaisiPos(pcl->hGetPosition(), bSuivant) == 1;
}

bool CAccesDirect::_bDeplaceDirectOrdreSaisi(bool bSuivant, const wchar_t* pszRubrique, bool* pbNonLu,
                                             unsigned nOptions) {
    const bool bOrdre = !m_lstOrdreSpecial.empty() && !m_bModeMemoire;
    const int32_t hDepuis = bOrdre ? hSauvePositionNQ(false) : -1;
    bool b = bSuivant ? _bVaSuivantInternalDirect(pszRubrique, pbNonLu, 0) : _bVaPrecedentInternalDirect(nOptions);
    if (b && bOrdre) b = _bPasseEnregOrdreSaisi(bSuivant, hDepuis);
    LiberePositionNQ(hDepuis);
    return b;
}

bool CAccesDirect::_bPasOrdreSaisi(bool bSuivant) {
    if (!m_lstOrdreSpecial.empty() && !m_bModeMemoire) {
        const int32_t h = hSauvePositionNQ(false);
        const int nRegle = _nRegleOrdreSaisiPos(h, bSuivant);
        LiberePositionNQ(h);
        if (nRegle != 0) return nRegle == 1;
    }
    return _bDeplaceDirectOrdreSaisi(bSuivant, nullptr, nullptr, 0);
}

bool CAccesDirect::_bPosEstDansTableSpeciale(int nIndice) {
    if (m_lstOrdreSpecial.empty()) return false;
    const CElemListe* pcl = pclGetElemCache(nIndice);
    if (!pcl || pcl->hGetPosition() == -1) return false;
    const int32_t h = pcl->hGetPosition();
    const int64_t nH = _nNumEnrDePosition(h);
    return std::any_of(m_lstOrdreSpecial.begin(), m_lstOrdreSpecial.end(), [&](const STElemSaisi& st) {
        if (st.hPos == h) return true;
        const int64_t n = _nNumEnrDePosition(st.hPos);
        return nH > 0 && n > 0 ? n == nH : bMemePositionNQ(st.hPos, h);
    });
}

bool CAccesDirect::_bPosDernierSansElemReelFichierAvantScrollUP(int nIndice) {
    if (nIndice != 1 || nGetNbCache() != 2 || m_lstOrdreSpecial.size() != 1) return false;
    const CElemListe* pcl = pclGetElemCache(1);
    return pcl && _bMemeEnreg(pcl->hGetPosition(), m_lstOrdreSpecial.front().hPos) && m_pclListe &&
           m_pclListe->bFinDeListe();
}

int CAccesDirect::_nRegleOrdreSaisi(int nIndice, bool bSuivant) {
    if (m_lstOrdreSpecial.empty() || nIndice < 0 || nIndice >= nGetNbCache() || m_bModeMemoire ||
        _bParcourtExterneEnCours())
        return 0;
    const CElemListe* pcl = pclGetElemCache(nIndice);
    if (!pcl || pcl->hGetPosition() == -1) return 0;
    if (!bSuivant && m_lstOrdreSpecial.front().hPosPrecedent != -1 &&
        _bPosDernierSansElemReelFichierAvantScrollUP(nIndice)) {
        // The two rows at the list's end, the second one the entry's record:
        // the row before it is the file's last record, unless the entry's
        // record sorts last itself (it would be shown twice): then the
        // entry's preceding record below.
        if (_bVaDernierInternalMUTEX(nullptr) && !m_lstOrdreSpecial.empty() &&
            !_bMemeEnregCourant(m_lstOrdreSpecial.front().hPos))
            return 1;
    }
    return _nRegleOrdreSaisiPos(pcl->hGetPosition(), bSuivant);
}

const CAccesDirect::STElemSaisi* CAccesDirect::_pstEntreeDuCourant() {
    const int64_t nCourant = nGetNumEnrCourant();
    int32_t hCourant = -1;  // saved only when record numbers cannot be compared
    const STElemSaisi* pstTrouve = nullptr;
    for (auto it = m_lstOrdreSpecial.rbegin(); it != m_lstOrdreSpecial.rend() && !pstTrouve; ++it) {
        const int64_t n = _nNumEnrDePosition(it->hPos);
        if (nCourant > 0 && n > 0) {
            if (n == nCourant) pstTrouve = &*it;
            continue;
        }
        if (hCourant == -1) hCourant = hSauvePositionNQ(false);
        if (bMemePositionNQ(it->hPos, hCourant)) pstTrouve = &*it;
    }
    LiberePositionNQ(hCourant);
    return pstTrouve;
}

bool CAccesDirect::_bPasseEnregOrdreSaisi(bool bSuivant, int32_t hDepuis) {
    if (m_lstOrdreSpecial.empty() || m_bModeMemoire) return true;
    // At most once per entry: the list's records are each passed once. The
    // record moved from stays the one shown before (after) the next record
    // reached: a record passed over is not shown here.
    for (size_t n = 0; n < m_lstOrdreSpecial.size(); ++n) {
        const STElemSaisi* pst = _pstEntreeDuCourant();
        if (!pst) return true;
        const int32_t hVoisin = bSuivant ? pst->hPosPrecedent : pst->hPosSuivant;
        // Shown right here (a record edited in place): kept.
        if (hDepuis == -1 ? hVoisin == -1 : _bMemeEnreg(hVoisin, hDepuis)) return true;
        if (!(bSuivant ? _bVaSuivantInternalDirect(nullptr, nullptr, 0) : _bVaPrecedentInternalDirect(0)))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Positioning on a row

bool CAccesDirect::_bRetourPosition(int nIndice, unsigned nOptions) {
    if (nIndice < 0 || !bAvecContexte()) return false;
    int32_t h = -1;
    if (m_bModeMemoire) {
        h = hGetPosNQFromLigne(nIndice);
    } else {
        const CElemListe* pcl = pclGetElemCache(nIndice);
        if (!pcl) return false;
        h = pcl->hGetPosition();
        if (!(nOptions & 2) && m_clFocus.bEstPos(_llLigneDeIndice(nIndice)) && m_clFocus.hGetCtxPosition() != -1)
            h = m_clFocus.hGetCtxPosition();
    }
    const int nMode = (nOptions & 0x8000) ? CMoteurNQ::RETOUR_3 : CMoteurNQ::RETOUR_2;
    return __bHRetourTablePosition(h, nMode, (nOptions & 0x4000) | ((nOptions & 4) ? 8u : 0u));
}

bool CAccesDirect::bRetourPosition(int64_t llLigne) {
    if (!bEstInit() || !bAvecContexte() || llLigne < 0) return false;
    if (m_bModeMemoire) return _bRetourPosition(static_cast<int>(std::min<int64_t>(llLigne, INT32_MAX)), 1);
    const int i = nGetIndiceCache(llLigne);
    if (i >= 0) return _bRetourPosition(i, 1);
    // Outside the cache: the focus row, the out-of-cache row, a selected row.
    for (const CLigneSaved* pcl : {&m_clFocus, &m_clHorsCache})
        if (pcl->bEstPos(llLigne) && pcl->hGetCtxPosition() != -1)
            return __bHRetourTablePosition(pcl->hGetCtxPosition(), CMoteurNQ::RETOUR_2, 0);
    CElemListe* pclElem = nullptr;
    if (m_clSelection.bHavePos(llLigne, &pclElem) && pclElem && pclElem->hGetPosition() != -1)
        return __bHRetourTablePosition(pclElem->hGetPosition(), CMoteurNQ::RETOUR_2, 0);
    return false;
}

bool CAccesDirect::bLigneEstSurEnregNQCourant(int64_t llLigne, bool* pbEnregDisparu) {
    if (pbEnregDisparu) *pbEnregDisparu = false;
    if (!bAvecContexte()) return false;
    const int32_t h = hGetPosNQFromLigne(llLigne);
    if (h == -1) return false;
    const bool bValide = m_clMoteur.bPositionValide(static_cast<uint32_t>(h));
    const int64_t nLigne = m_clMoteur.nNumEnrPosition(static_cast<uint32_t>(h));
    _GardeErreurFatale();
    if (!bValide || nLigne == 0 || nLigne == -1) {
        if (pbEnregDisparu) *pbEnregDisparu = true;
        return false;
    }
    return _bMemeEnregCourant(h);
}

bool CAccesDirect::bDonneFocusLigne(int64_t llLigne, unsigned nOptions) {
    if (!bEstInit()) return false;
    if (m_clFocus.bEstPos(llLigne) && !(nOptions & 2)) return true;
    m_clFocus.Vide();
    if (llLigne == -1 || (llLigne >= 0 && llLigne == m_llLigneVirtuelle)) return true;
    if (llLigne < 0 || !bAvecContexte()) return false;
    // The row's record: read again, or only placed on, or the file left alone.
    bool bPlace = false;
    const bool bElementTenu = m_bModeMemoire || _pclGetValLigne(llLigne, 0) != nullptr;
    if (!(nOptions & 1)) {
        unsigned nRelecture = (nOptions & 0x10) ? 2u : 0u;
        if (nOptions & 0x100) nRelecture += 20;
        // A row no saved row holds is found first.
        if (!bElementTenu && !_bVaPositionHorsCacheInterne(llLigne)) return false;
        if (!bRelitLigne(llLigne, nRelecture)) return false;
        bPlace = true;
    } else if (!(nOptions & 8)) {
        if (!bElementTenu && !_bVaPositionHorsCacheInterne(llLigne)) return false;
        if (!bRetourPosition(llLigne)) return false;
        bPlace = true;
    }
    if (m_bModeMemoire) return true;
    // A cached row: its element. Outside the cache a row the file was placed
    // on takes a new element, its data read now; else the element held.
    CElemListe* pclTenu = _pclGetValLigne(llLigne, bPlace ? 1u : 0u);
    if (pclTenu) {
        m_clFocus.Set(pclTenu, llLigne);
        return true;
    }
    if (!bPlace) return false;
    const int32_t h = hSauvePositionNQ(false);
    if (h == -1) return false;
    CElemListe* pcl = pclNouvelElement();
    pcl->SetPosition(h);
    pcl->stGet().pData = _pLitMakeData(false);
    m_clFocus.Set(pcl, llLigne);
    pcl->nRelease();
    return true;
}

// ---------------------------------------------------------------------------
// Indexed access outside the cache

bool CAccesDirect::_bSetPosHorsCache_FromCurrentNQPos(int64_t llLigne) {
    const int32_t h = hSauvePositionNQ(false);
    if (h == -1) return false;
    CElemListe* pcl = pclNouvelElement();
    pcl->SetPosition(h);
    pcl->stGet().pData = _pLitMakeData(false);
    m_clHorsCache.Set(pcl, llLigne);
    pcl->nRelease();
    return true;
}

bool CAccesDirect::_bVaPositionHorsCacheInterne(int64_t llLigne) {
    if (llLigne < 0 || llLigne == m_llLigneVirtuelle || !bAvecContexte()) return false;
    // A selected row is restored from its entry.
    CElemListe* pclSelection = nullptr;
    if (m_clSelection.bHavePos(llLigne, &pclSelection) && pclSelection && pclSelection->hGetPosition() != -1 &&
        __bHRetourTablePosition(pclSelection->hGetPosition(), CMoteurNQ::RETOUR_2, 0)) {
        m_clHorsCache.Set(pclSelection, llLigne);
        return true;
    }
    // The record's rank: the rows after the virtual row are one further.
    auto Rang = [this](int64_t ll) { return ll - (m_llLigneVirtuelle >= 0 && ll > m_llLigneVirtuelle ? 1 : 0); };
    if (llLigne == 0)
        return _bVaPremierInternalMUTEX(nullptr, 0, nullptr) && _bPasseEnregOrdreSaisi(true, -1) &&
               _bSetPosHorsCache_FromCurrentNQPos(0);
    bool b = false;
    bool bEssaye = false;
    const int64_t llHorsCache = m_clHorsCache.llGetNumLigne();
    const int64_t nEcart = m_clHorsCache.bExiste() ? Rang(llLigne) - Rang(llHorsCache) : 0;
    if (nEcart != 0 && std::llabs(nEcart) <= lignes_saved::PAS_MAX_DEPUIS_HORS_CACHE &&
        __bHRetourTablePosition(m_clHorsCache.hGetCtxPosition(), CMoteurNQ::RETOUR_2, 0)) {
        // From the out-of-cache row, record by record (the filters applied).
        bEssaye = true;
        b = true;
        for (int64_t k = 0; b && k < std::llabs(nEcart); ++k) b = _bPasOrdreSaisi(nEcart > 0);
    } else if (const int nNb = nGetNbCache();
               nNb > 0 && llLigne == _llLigneDeIndice(nNb - 1) + 1 && _bRetourSlot(nNb - 1, true)) {
        // The row just after the cache: one step from its last row.
        bEssaye = true;
        b = _bPasOrdreSaisi(true);
    }
    if (!bEssaye) {
        // From the first record; while the order of inserted rows holds
        // records, step by step through it (the rows as they are shown).
        b = _bVaPremierInternalMUTEX(nullptr, 1, nullptr);
        if (b && m_lstOrdreSpecial.empty()) {
            b = _bAvanceInternal(Rang(llLigne));
        } else if (b) {
            b = _bPasseEnregOrdreSaisi(true, -1);
            for (int64_t k = 0; b && k < Rang(llLigne); ++k) b = _bPasOrdreSaisi(true);
        }
    }
    return b && _bSetPosHorsCache_FromCurrentNQPos(llLigne);
}

bool CAccesDirect::bVaPositionHorsCachePourOpCrochet(int64_t llLigne) {
    if (!bEstInit() || !bAvecContexte() || m_bModeMemoire || llLigne < 0) return false;
    const int32_t hSauve = hSauvePositionNQ(true);
    const bool b = _bVaPositionHorsCacheInterne(llLigne);
    _RetourEtLibere(hSauve);
    return b;
}

// ---------------------------------------------------------------------------
// The selection and the rows that move

bool CAccesDirect::bOnListeSelectPlus(int64_t llLigne, unsigned, CElemListe** ppclElem) {
    if (ppclElem) *ppclElem = nullptr;
    if (!bEstInit() || m_bModeMemoire || llLigne < 0) return false;
    if (m_pclListe && m_pclListe->bUseValSpecialUser()) {
        // The extra first value is no record.
        if (llLigne == 0) return true;
        --llLigne;
    }
    CElemListe* pcl = nullptr;
    if (!m_clSelection.bHavePos(llLigne, &pcl)) {
        pcl = _pclGetValLigne(llLigne, 0);
        if (!pcl) return false;
        m_clSelection.AjouteElem(pcl, llLigne);
    }
    if (ppclElem) *ppclElem = pcl;
    return true;
}

void CAccesDirect::OnListeSelectMoins(int64_t llLigne) {
    if (m_pclListe && m_pclListe->bUseValSpecialUser()) {
        if (llLigne == 0) return;
        --llLigne;
    }
    // (A row is selected once: bOnListeSelectPlus adds no second entry.)
    m_clSelection.SupprimeElem(llLigne);
}

void CAccesDirect::ScrollPosSelectSaved(int64_t llOffset, int64_t llDepuis, int nMode) {
    m_clSelection.OffsetIndice(llOffset, llDepuis);
    // The out-of-cache row moves with the rows in every mode: left behind it
    // would answer another row's record.
    if (m_clHorsCache.bExiste() && m_clHorsCache.llGetNumLigne() > llDepuis)
        m_clHorsCache.SetNumLigne(m_clHorsCache.llGetNumLigne() + llOffset);
    if (nMode == 2) return;
    if (m_clFocus.bExiste() && m_clFocus.llGetNumLigne() > llDepuis)
        m_clFocus.SetNumLigne(m_clFocus.llGetNumLigne() + llOffset);
}

void CAccesDirect::ResyncPosSelectSaved() {
    if (!m_clFocus.bExiste()) return;
    if (CElemListe* pcl = _pclGetValLigne(m_clFocus.llGetNumLigne(), 1))
        m_clFocus.ChangeElemListe(pcl);
    else
        m_clFocus.Vide();
}

void CAccesDirect::_OnLigneSupprimeeSaved(int64_t llLigne) {
    if (llLigne < 0) return;
    // Called before the focus and out-of-cache rows on the row are cleared
    // and the cache moves: the deleted record is still named by its row.
    _OnEnregSupprimeOrdreSaisi(llLigne);
    m_clSelection.SupprimeElem(llLigne);
    ScrollPosSelectSaved(-1, llLigne, 0);
}

void CAccesDirect::_OnEnregSupprimeOrdreSaisi(int64_t llLigne) {
    if (m_lstOrdreSpecial.empty()) return;
    const int32_t hSupprime = hGetPosNQFromLigne(llLigne);
    if (hSupprime == -1) return;
    // The deleted record's own entry goes (its neighbours kept a moment).
    STElemSaisi stSupprime;
    for (auto it = m_lstOrdreSpecial.begin(); it != m_lstOrdreSpecial.end();) {
        if (!_bMemeEnreg(it->hPos, hSupprime)) {
            ++it;
            continue;
        }
        if (stSupprime.hPos == -1) {
            stSupprime = *it;
        } else {
            FreeElemSaisi(*it);
        }
        it = m_lstOrdreSpecial.erase(it);
    }
    const bool bAvecEntree = stSupprime.hPos != -1;
    // An entry shown next to the deleted record is shown next to what was
    // on its other side: the deleted record's own neighbour, else the row
    // beyond the deleted one. None found (and not at the start): the entry
    // cannot be placed any more and goes too (its record back to its place).
    for (auto it = m_lstOrdreSpecial.begin(); it != m_lstOrdreSpecial.end();) {
        bool bGarde = true;
        for (const bool bPrecedent : {true, false}) {
            int32_t& hVoisin = bPrecedent ? it->hPosPrecedent : it->hPosSuivant;
            if (!_bMemeEnreg(hVoisin, hSupprime)) continue;
            LiberePositionNQ(hVoisin);
            const int32_t hAutre =
                bAvecEntree ? (bPrecedent ? stSupprime.hPosPrecedent : stSupprime.hPosSuivant)
                            : hGetPosNQFromLigne(bPrecedent ? llLigne - 1 : llLigne + 1);
            hVoisin = hPosNQCopy(hAutre);
            const bool bBout = bAvecEntree ? hAutre == -1 : (bPrecedent && llLigne == 0);
            if (hVoisin == -1 && !bBout) bGarde = false;
        }
        if (bGarde) {
            ++it;
        } else {
            FreeElemSaisi(*it);
            it = m_lstOrdreSpecial.erase(it);
        }
    }
    FreeElemSaisi(stSupprime);
}

void CAccesDirect::_UpdateHPosFromCurrent(int nIndice) {
    CElemListe* pcl = pclGetElemCache(nIndice);
    if (!pcl) return;
    const int32_t h = hSauvePositionNQ(false);
    if (h == -1) return;
    const int32_t hAncien = pcl->hGetPosition();
    pcl->SetPosition(h);
    LiberePositionNQ(hAncien);
}

void CAccesDirect::onRedimentionneTableauElement(int nAncien, int nNouveau) {
    if (!m_pclListe) return;
    std::vector<CElemListe*> tab(m_tabCache.begin(), m_tabCache.end());
    tab.push_back(m_clFocus.pclGetElemListe());
    tab.push_back(m_clHorsCache.pclGetElemListe());
    for (int i = 0; i < m_clSelection.nGetNbElement(); ++i)
        if (const CLigneSaved* pcl = m_clSelection.pclGetLigne(i)) tab.push_back(pcl->pclGetElemListe());
    std::sort(tab.begin(), tab.end());
    tab.erase(std::unique(tab.begin(), tab.end()), tab.end());
    for (CElemListe* pcl : tab)
        if (pcl) m_pclListe->_vRedimentionneElementAccesDirect(pcl->stGet(), nAncien, nNouveau);
}
