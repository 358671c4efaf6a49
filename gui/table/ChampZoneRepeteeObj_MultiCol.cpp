// Loopers in several columns with breaks: the walk that places elements,
// break headers and footers in multi-rows (the layout with breaks keeps its
// records), the first element of a multi-row, the heights the list asks
// for, and the position that shows an element last.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "gui/table/ChampZoneRepeteeObj.h"

namespace {

int32_t nBorneZRMC(int64_t n) {
    return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

STRectZRRMC rcZRMC(int64_t l, int64_t t, int64_t r, int64_t b) {
    STRectZRRMC rc;
    rc.left = nBorneZRMC(l);
    rc.top = nBorneZRMC(t);
    rc.right = nBorneZRMC(r);
    rc.bottom = nBorneZRMC(b);
    return rc;
}

}  // namespace

// ---------------------------------------------------------------------------
// Break parts of one element

bool CChampZoneRepeteeObj::_bUneRuptureDeclancheMC(int64_t nLigne, bool bHaut, int* pnHauteur) {
    int nHauteur = 0;
    bool bDeclenche = false;
    for (int i = 0, n = nGetNbRupture(); i < n; ++i) {
        // A break collapsed here shows its header, not its footer, and hides
        // the inner breaks' parts.
        const bool bRepliee = bGetEnrouleAtLine(nLigne, i);
        if (!bHaut && bRepliee) break;
        if (_bRuptureDeclanchee_OBJ(nLigne, i, bHaut)) {
            bDeclenche = true;
            if (_bRuptureVisible(nLigne, i, bHaut ? 1 : 0)) nHauteur += _nGetHauteurRupture(i, bHaut);
        }
        if (bRepliee) break;
    }
    if (pnHauteur) *pnHauteur = nHauteur;
    return bDeclenche;
}

int64_t CChampZoneRepeteeObj::_nGetNbLigneReplieRuptMax(int64_t nLigne, int64_t llFin) {
    const int64_t llNb = llListeOccurrence();
    if (nLigne < 0 || nLigne >= llNb) return 0;
    bool bPremier = false, bDernier = false;
    if (!bLigneEstRepliee(static_cast<long>(nLigne), &bPremier, &bDernier) || !bPremier) return 0;
    int nRupture = nGetIndiceMinRuptureRepliee(nLigne);
    if (nRupture < 0) nRupture = nGetNbRupture() == 1 ? 0 : -1;
    if (nRupture < 0 || nRupture >= nGetNbRupture()) return 0;
    // The group of that level ends where its footer triggers.
    int64_t llDerniere = __nGetIndiceRuptureVisible(nRupture, nLigne, false);
    if (llDerniere < nLigne) return 0;
    llDerniere = std::min(llDerniere, std::min(llFin, llNb) - 1);
    return std::max<int64_t>(0, llDerniere - nLigne);
}

void CChampZoneRepeteeObj::_AppliqueRepliMC(int64_t nLigne, bool* pbHaut, bool* pbBas) {
    bool bPremier = false, bDernier = false;
    if (!bLigneEstRepliee(static_cast<long>(nLigne), &bPremier, &bDernier)) return;
    if (!bPremier) {
        *pbHaut = false;
        *pbBas = *pbBas && bDernier;
    } else if (!bDernier) {
        *pbBas = false;
    }
}

// ---------------------------------------------------------------------------
// The walk

bool CChampZoneRepeteeObj::_bVisiteElement_RuptureMultiCol(int64_t llPremier, const STInfoElemZRRMC* pstPrecedent,
                                                           int64_t llFin, IVisiteurZRRuptMC& clVisiteur) {
    // The element count bounds the walk whatever end the caller gives.
    llFin = std::min<int64_t>(llFin, llListeOccurrence());
    if (llPremier < 0) llPremier = 0;
    if (llPremier >= llFin) return true;
    const int nColonnes = std::max(1, nGetNbColonneListe());
    const bool bEdition = bModeEdition();
    const int nLargeurClient = nGetLargeurZoneClient();
    const int64_t xDebut = -static_cast<int64_t>(nGetDecalageH());

    // The top of the open multi-row.
    int64_t y = 0;
    if (pstPrecedent) y = pstPrecedent->bRuptureBasDeclenchee ? pstPrecedent->rcBas.bottom : pstPrecedent->rcElement.bottom;
    int64_t x = xDebut;
    int nPosition = 0;
    int nReserveHaut = 0;
    int nHauteurMultiLigne = 0;
    int nHauteurElement = 0;
    int64_t llPremierMultiLigne = llPremier;
    bool bNouvelle = true;

    for (int64_t n = llPremier; n < llFin;) {
        // Hidden rows and rows of a collapsed group that show nothing take
        // no place.
        if (bLigneEstInvisibleOuEntierementRepliee(static_cast<long>(n))) {
            ++n;
            continue;
        }
        int nHaut = 0, nBas = 0;
        bool bHaut = _bUneRuptureDeclancheMC(n, true, &nHaut);
        // In edit mode every element of the first multi-row shows the
        // headers: only the first one keeps them.
        if (bHaut && bEdition && n >= 1 && n <= nColonnes - 1) bHaut = false;
        bool bBas = _bUneRuptureDeclancheMC(n, false, &nBas);
        _AppliqueRepliMC(n, &bHaut, &bBas);
        // A header only ever starts a multi-row: one still open is closed
        // above it.
        if (bHaut && !bNouvelle) {
            y += nHauteurMultiLigne;
            x = xDebut;
            nPosition = 0;
            bNouvelle = true;
        }
        if (bNouvelle) {
            nHauteurMultiLigne = nHauteurLigne(n, 4);
            nHauteurElement = nHauteurLigneSansRupture(n);
            llPremierMultiLigne = n;
            nReserveHaut = 0;
        }
        if (bHaut) nReserveHaut = nHaut;
        if (!bHaut) nHaut = 0;
        if (!bBas) nBas = 0;
        const int nLargeur = _nGetLargeurCelluleRZ(n, 2);

        // After a collapsed head: the group's last element is shown next
        // when it carries outer footers, else the walk goes past the group
        // on a new multi-row.
        int64_t llSuivant = n + 1;
        bool bOuvreApres = false;
        if (const int64_t k = _nGetNbLigneReplieRuptMax(n, llFin); k >= 1) {
            const int64_t llDerniere = n + k;
            if (llDerniere < llFin && !bLigneEstInvisibleOuEntierementRepliee(static_cast<long>(llDerniere))) {
                llSuivant = llDerniere;
            } else {
                llSuivant = llDerniere + 1;
                bOuvreApres = true;
            }
        }

        STInfoElemZRRMC st;
        st.bRuptureHautDeclenchee = bHaut;
        st.bRuptureBasDeclenchee = bBas;
        const int64_t yElement = y + nReserveHaut;
        st.rcElement = rcZRMC(x, yElement, x + nLargeur, yElement + nHauteurElement);
        st.rcHaut = rcZRMC(0, y, nLargeurClient, y + nHaut);
        st.rcBas = rcZRMC(0, yElement + nHauteurElement, nLargeurClient, yElement + nHauteurElement + nBas);
        st.llPremierElemMultiLigne = llPremierMultiLigne;
        ++nPosition;
        bool bFin = nPosition >= nColonnes || bOuvreApres;
        if (bBas) bFin = bFin || !(bEdition && n == 0);
        st.bFinMultiLigne = bFin;
        st.bDernierElement = n == llFin - 1;
        if (bBas && !bNouvelle) y += nBas;

        if (!clVisiteur.vbVisiteElem(n, st)) return false;

        if (bFin) {
            x = xDebut;
            nPosition = 0;
            y += nHauteurMultiLigne;
            bNouvelle = true;
        } else {
            x += nLargeur;
            bNouvelle = false;
        }
        n = llSuivant;
    }
    return true;
}

// ---------------------------------------------------------------------------
// First element of a multi-row

int64_t CChampZoneRepeteeObj::_nGetNumElem1erColZRMC(int64_t nLigne) {
    if (nLigne <= 0) return 0;
    const int64_t llNb = llListeOccurrence();
    if (nLigne >= llNb && llNb > 0) nLigne = llNb - 1;
    const int nColonnes = std::max(1, nGetNbColonneListe());
    // The nearest element at or before that opens a multi-row whatever
    // comes before it: a header triggers at it, or a footer at the one
    // before it.
    int64_t llDebut = 0;
    for (int64_t l = nLigne; l >= 1; --l) {
        if (_bUneRuptureDeclancheMC(l, true, nullptr) || _bUneRuptureDeclancheMC(l - 1, false, nullptr)) {
            llDebut = l;
            break;
        }
    }
    return llDebut + nColonnes * ((nLigne - llDebut) / nColonnes);
}

long CChampZoneRepeteeObj::nGetNumElem1erColZRMCAvecRuputure(long nLigne) {
    return static_cast<long>(_nGetNumElem1erColZRMC(nLigne));
}

bool CChampZoneRepeteeObj::vbEst1erColZRMCAvecRuputure(long nLigne) {
    if (nLigne == 0) return true;
    if (nLigne < 0) return false;
    if (_bUneRuptureDeclancheMC(nLigne, true, nullptr)) return true;
    return _nGetNumElem1erColZRMC(nLigne) == nLigne;
}

// ---------------------------------------------------------------------------
// Heights

bool CChampZoneRepeteeObj::_vbMajCacheHauteurTotaleApresAjoutZRMultiCol(long nLigne, int) {
    CCacheHauteurListe& clCache = clGetCacheHauteur();
    if (!bMultiColonneZRAvecRuputure() || nLigne <= 0 || !clCache.bEstValide() || m_nPremierElemMultiLigneOuverte < 0)
        return false;
    if (_bUneRuptureDeclancheMC(nLigne, true, nullptr)) {
        // A new group: its height is the caller's to count.
        m_nPremierElemMultiLigneOuverte = nLigne;
        return false;
    }
    const int nColonnes = std::max(1, nGetNbColonneListe());
    if (nLigne >= m_nPremierElemMultiLigneOuverte && (nLigne - m_nPremierElemMultiLigneOuverte) % nColonnes == 0)
        clCache.AjouteHauteur(nHauteurLigneSansRupture(nLigne));
    return true;
}

long CChampZoneRepeteeObj::_vnCalculMaxAffichable(int nHauteur, long nDebut, bool* pbDernierPartiel) {
    const int nColonnes = nGetNbColonneListe();
    if (nColonnes <= 1) return CChampTable::_vnCalculMaxAffichable(nHauteur, nDebut, pbDernierPartiel);
    *pbDernierPartiel = false;
    if (nHauteur <= 0) return 0;
    const int64_t llNb = llListeOccurrence();
    int64_t llSomme = 0;
    int64_t l = std::max(0L, nDebut);
    while (llSomme < nHauteur) {
        // Past the last element the multi-rows have the default height.
        const int h = l < llNb ? nHauteurLigne(l) : nHauteurDefautLigne();
        if (h <= 0) break;
        llSomme += h;
        l += nColonnes;
    }
    if (llSomme > nHauteur) *pbDernierPartiel = !(_nSeparateurLigne() > 0 && llSomme == static_cast<int64_t>(nHauteur) + 1);
    return static_cast<long>(std::min<int64_t>(l - std::max(0L, nDebut), LONG_MAX));
}

bool CChampZoneRepeteeObj::vbGetTailleOptimale(tagSIZE* pstOptimale, tagSIZE stLimite, unsigned nFlags) {
    if (!pstOptimale || nFlags == 1) return false;
    if (!bMultiColonneZRAvecRuputure()) return CChampTable::vbGetTailleOptimale(pstOptimale, stLimite, nFlags);
    if (llListeOccurrence() == 0) return false;
    // The elements stand side by side: the height is where the last one
    // placed ends, with its footer.
    class CBas final : public IVisiteurZRRuptMC {
    public:
        bool vbVisiteElem(int64_t, const STInfoElemZRRMC& st) override {
            m_nBas = std::max<int64_t>(m_nBas, std::max(st.rcElement.bottom, st.bRuptureBasDeclenchee ? st.rcBas.bottom : 0));
            return true;
        }
        int64_t m_nBas = 0;
    } clBas;
    _bVisiteElement_RuptureMultiCol(0, nullptr, llListeOccurrence(), clBas);
    pstOptimale->cx = nGetLargeurContenu();
    pstOptimale->cy = nBorneZRMC(clBas.m_nBas);
    return true;
}

// ---------------------------------------------------------------------------
// The position that shows an element last

int64_t CChampZoneRepeteeObj::_nGetPosPourVisibleDernierMRAvecRupture(int64_t nLigne, int* pnDecalage) {
    if (pnDecalage) *pnDecalage = 0;
    const int64_t llNb = llListeOccurrence();
    if (nLigne <= 0 || llNb <= 0) return 0;
    nLigne = std::min(nLigne, llNb - 1);
    const int nColonnes = std::max(1, nGetNbColonneListe());
    const int64_t nClient = nGetHauteurZoneClient();
    const int nDefaut = std::max(1, nHauteurDefautLigne());
    int64_t llSomme = 0;
    int nMultiLignes = 0;
    for (int64_t llCourant = nLigne; llCourant >= 0;) {
        const int64_t llPremier = _nGetNumElem1erColZRMC(llCourant);
        // The footers of the multi-row's later elements, then its height.
        for (int64_t d = llPremier + 1; d <= llCourant; ++d) llSomme += _nHauteurRuptureSurLigne(d, 1);
        llSomme += nHauteurLigne(llPremier, 4);
        ++nMultiLignes;
        if (llSomme == nClient) return llPremier;
        if (llSomme > nClient) {
            // The element alone is taller than the view: it comes first.
            if (nMultiLignes == 1) return nLigne;
            const int64_t llDepassement = llSomme - nClient;
            if (_bDeplacementAuPixel(0)) {
                if (pnDecalage) *pnDecalage = nBorneZRMC(llDepassement);
                return llPremier;
            }
            const int64_t llSaute =
                std::min<int64_t>(nLigne - llPremier, static_cast<int64_t>(nColonnes) * (llDepassement / nDefaut + 1));
            return std::min(nLigne, llPremier + llSaute);
        }
        if (llPremier <= 0) return 0;
        llCourant = llPremier - 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// A break value changed in a row

int64_t CChampZoneRepeteeObj::_nGetDebutModifRuptureMC(int64_t nLigne) {
    if (!bMultiColonneZRAvecRuputure() || nLigne <= 0) return nLigne;
    // The row's header and the footer of the row before may change: the
    // multi-row holding the row before is where the placement may differ.
    const int64_t llAvant = nLigne - 1;
    if (auto* pclLayout = dynamic_cast<CLayoutManager_MultiColAvecRupture*>(pclGetLayout()))
        if (const STInfoElemZRRMC* pst = pclLayout->pstGetInfoCache(llAvant);
            pst && pst->llPremierElemMultiLigne >= 0 && pst->llPremierElemMultiLigne <= llAvant &&
            !(pst->rcElement.bEstVide() && pst->rcHaut.bEstVide() && pst->rcBas.bEstVide()))
            return pst->llPremierElemMultiLigne;
    return _nGetNumElem1erColZRMC(llAvant);
}
