/*
 * Turns a value into linear bars, sizes and draws them, and reads a picture back into pattern
 * texts. Generation fills the character set on first use, lets the derived class chain its
 * symbols, then flattens the chain into the sequence that sizing and drawing both use. Sizing must
 * come before drawing, because it leaves the module width in m_nLargeurBarre and trims the
 * rectangle. Read-back finds the symbol's box, deduces the module from the first bar and samples
 * one row, asking the derived class for names when they are wanted.
 */
#include "barcodes/lineaire/CodeBarreBase1D.h"

#include <cmath>
#include <cstdio>

// ---- Generation ----

int CCodeBarreBase1D::vnGenereSequence() {
    m_clChaine.nReset();
    // The set is kept from one value to the next and loaded only while empty, so a table that
    // varied between values would not be picked up.
    if (m_clJeuDeCaractere.nGetNbSymbole() == 0) {
        if (const int n = _nLoadJeuDeCaractere()) return n;
    }
    if (const int n = _vnCreateChaineSymbole()) return n;
    const int n = m_clChaine.nGenereSequence(m_clSequence);
    m_bSequenceGeneree = n == 0;
    return n;
}

// Rows must stand in index order, since the methods that take an index reach a symbol by its
// position in this table.
int CCodeBarreBase1D::_nLoadJeuDeCaractere(const _gstSYMBOLE* pTable, int nNb) {
    for (int i = 0; i < nNb; ++i)
        if (const int n = m_clJeuDeCaractere.nGenereSymbole(pTable[i].pszNom, pTable[i].pszMotif)) return n;
    return 0;
}

int CCodeBarreBase1D::_nAddSymboleFromCaractere(const wchar_t* pszNom, CSymbole::_eSYMBOLETYPE eType) {
    const CSymbole* p = m_clJeuDeCaractere.pclGetSymbole(pszNom);
    if (!p) return _nInvalidCaract(pszNom ? pszNom : L"");
    return m_clChaine.nAddSymbole(*p, eType);
}

// A raw value is itself the index, while control words and characters go through their name.
// Whatever has no row gives -1, which ends as an invalid character error in the method that
// appends.
int CCodeBarreBase1D::_nGetIndiceElement(stCARACT st) const {
    if (st.eType == CARACT_MOT_CONTROLE) {
        const wchar_t* pszNom = _pszGetCtrlWordName(st.nValeur);
        return pszNom ? m_clJeuDeCaractere.nGetIndiceSymbole(pszNom) : -1;
    }
    if (st.eType == CARACT_VALEUR)
        return (st.nValeur >= 0 && st.nValeur < m_clJeuDeCaractere.nGetNbSymbole()) ? st.nValeur : -1;
    // Zero is refused because it would make sz an empty name.
    if (st.nValeur <= 0 || st.nValeur > 0x10FFFF) return -1;
    const wchar_t sz[2] = {static_cast<wchar_t>(st.nValeur), 0};
    return m_clJeuDeCaractere.nGetIndiceSymbole(sz);
}

int CCodeBarreBase1D::_nAddSymboleFromCaractere(stCARACT st, CSymbole::_eSYMBOLETYPE eType) {
    const CSymbole* p = m_clJeuDeCaractere.pclGetSymboleByIndice(_nGetIndiceElement(st));
    if (!p) return _nInvalidCaract(st);
    return m_clChaine.nAddSymbole(*p, eType);
}

int CCodeBarreBase1D::_nAddSymboleFromCaractere(wchar_t c, CSymbole::_eSYMBOLETYPE eType) {
    const wchar_t sz[2] = {c, 0};
    return _nAddSymboleFromCaractere(static_cast<const wchar_t*>(sz), eType);
}

int CCodeBarreBase1D::_nAddSymboleFromIndice(int n, CSymbole::_eSYMBOLETYPE eType) {
    const CSymbole* p = m_clJeuDeCaractere.pclGetSymboleByIndice(n);
    if (!p) return m_pclCodeBarre->nInvalidCaractHexa(n);
    return m_clChaine.nAddSymbole(*p, eType);
}

const wchar_t* CCodeBarreBase1D::_pszGetSymboleCaract(int n) const {
    const CSymbole* p = m_clJeuDeCaractere.pclGetSymboleByIndice(n);
    return p ? p->pszGetChaineLettre() : nullptr;
}

// ---- Dimensions ----

namespace {
// Automatic is the exact pair 0 and -1; left 5 with right -1 is an ordinary negative extent.
bool s_bLargeurAuto1D(const tagRECT& rc) { return rc.left == 0 && rc.right == -1; }
bool s_bHauteurAuto1D(const tagRECT& rc) { return rc.top == 0 && rc.bottom == -1; }
}  // namespace

int CCodeBarreBase1D::_nGetLongueur() const {
    return m_bVertical ? m_rcCodeBarre.bottom - m_rcCodeBarre.top : m_rcCodeBarre.right - m_rcCodeBarre.left;
}
int CCodeBarreBase1D::_nGetTravers() const {
    return m_bVertical ? m_rcCodeBarre.right - m_rcCodeBarre.left : m_rcCodeBarre.bottom - m_rcCodeBarre.top;
}
bool CCodeBarreBase1D::_bLongueurAuto() const {
    return m_bCalculRectAuto && (m_bVertical ? s_bHauteurAuto1D(m_rcCodeBarre) : s_bLargeurAuto1D(m_rcCodeBarre));
}
bool CCodeBarreBase1D::_bTraversAuto() const {
    return m_bCalculRectAuto && (m_bVertical ? s_bLargeurAuto1D(m_rcCodeBarre) : s_bHauteurAuto1D(m_rcCodeBarre));
}

// With a ratio of 0, element widths are whole numbers of modules; otherwise the ratio enters the
// total, which may then be fractional.
double CCodeBarreBase1D::_fGetLongueurTotale() {
    const double R = _fGetRatio();
    return R == 0 ? static_cast<double>(m_clSequence.nGetTotalBarreLongueur()) : m_clSequence.fGetTotalBarreLongueur(R);
}

// Gives the pixels per module, below 1 when the symbol cannot fit. With 250 pixels for 101 modules
// the division gives 2, so 202 pixels are used; with 100 pixels it gives 0 and _vnUpdateDimensions
// reports the lack of room.
int CCodeBarreBase1D::_CalculeLargeurBarre() {
    const double R = _fGetRatio();
    const double T = _fGetLongueurTotale();
    const int L = _nGetLongueur();
    // A width set beforehand is all or nothing: it is kept as it is or becomes 0, never reduced to
    // fit.
    if (const int m = m_pclCodeBarre->nGetRowWidth(); m > 0) {
        // A vertical symbol is checked along its height only (its length).
        const bool bTient = T > 0 && (_bLongueurAuto() || T * m <= static_cast<double>(L));
        m_nLargeurBarre = bTient ? m : 0;
        return m_nLargeurBarre;
    }
    // This minimum stays when the length is automatic, since there is then no extent to divide.
    m_nLargeurBarre = _vnDimensionMinBarre();
    // Testing the total first keeps an empty sequence from causing a division by zero below.
    if (!(T > 0)) m_nLargeurBarre = 0;
    else if (_bLongueurAuto()) {
    } else if (R == 0) m_nLargeurBarre = L / static_cast<int>(T);
    else m_nLargeurBarre = static_cast<int>(static_cast<double>(L) / T);
    return m_nLargeurBarre;
}

// Shrinks the rectangle to the pixels the modules fill, keeping its left or top edge: left 10 with
// 101 modules of 2 pixels puts right at 212.
int CCodeBarreBase1D::_vnUpdateDimensions() {
    _CalculeLargeurBarre();
    if (m_nLargeurBarre < 1) {
        m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_PLACE);
        return CB_ERR_PLACE;
    }
    const double R = _fGetRatio();
    const int nLongueur = R == 0 ? m_clSequence.nGetTotalBarreLongueur() * m_nLargeurBarre
                                 : static_cast<int>(_fGetLongueurTotale() * m_nLargeurBarre);
    const bool bTraversAuto = _bTraversAuto();
    if (m_bVertical) m_rcCodeBarre.bottom = m_rcCodeBarre.top + nLongueur;
    else m_rcCodeBarre.right = m_rcCodeBarre.left + nLongueur;
    // Automatic implies an origin of 0 on this axis, so 43 is the extent as well as the edge.
    if (bTraversAuto) {
        if (m_bVertical) m_rcCodeBarre.right = 43;
        else m_rcCodeBarre.bottom = 43;
    }
    return 0;
}

int CCodeBarreBase1D::vnGetRectangleMin(int& nLargeur, int& nHauteur) {
    const int T = m_clSequence.nGetTotalBarreLongueur();
    nLargeur = m_bVertical ? 1 : T;
    nHauteur = m_bVertical ? T : 1;
    return 0;
}

// ---- Drawing ----

int CCodeBarreBase1D::_vnDessineBarres(IPeintre* piPeintre, double dFacteur) {
    const double R = _fGetRatio();
    tagRECT rcCadre;
    long nTexte = 0;
    _PrepareRelOriginRect(rcCadre, nTexte, dFacteur);
    const int W = m_nLargeurBarre;
    int x = 0;
    for (int i = 0; i < m_clSequence.nGetNbBarre(); ++i) {
        const CBarre* p = m_clSequence.pclGetBarre(i);
        // With a ratio, an element of two modules or more counts as wide and the fraction is
        // dropped: W 3 and ratio 2.5 give 7 pixels.
        const int w = (R != 0 && p->nGetLargeur() >= 2) ? static_cast<int>(W * R) : p->nGetLargeur() * W;
        tagRECT rc = {x, 0, x + w, 0};
        // The position advances before spaces are skipped, otherwise the bar after a space would
        // be drawn over it.
        x += w;
        if (p->eGetCouleur() == CBarre::COULEUR_ESPACE) continue;
        if (p->eGetCouleur() != CBarre::COULEUR_BARRE) {
            m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_COULEUR_BARRE, static_cast<int>(p->eGetCouleur()));
            return CB_ERR_COULEUR_BARRE;
        }
        if (!p->bPositionHauteur(rcCadre.top, rcCadre.bottom, rc)) {
            m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_HAUTEUR_BARRE);
            return CB_ERR_HAUTEUR_BARRE;
        }
        if (const int n = _nDrawRelOriginRect(rc, rcCadre, nTexte, piPeintre)) return n;
    }
    return 0;
}

// ---- Read-back ----

int CCodeBarreBase1D::vnLire(CTString* psTexte, const int* pnPixels, int nHauteur, int nLargeur, int nMode) {
    if (!pnPixels || nHauteur <= 0 || nLargeur <= 0 || nHauteur > CB_LECTURE_COTE_MAX ||
        nLargeur > CB_LECTURE_COTE_MAX || int64_t(nHauteur) * nLargeur > CB_LECTURE_PIXELS_MAX) {
        m_rcCodeBarre = {0, 0, 0, 0};
        m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_LECTURE, m_pclCodeBarre->eGetTypeCodeBarre(), nHauteur, nLargeur,
                                               -1, -1, -1, -1);
        return CB_ERR_LECTURE;
    }
    // Must be set before the search steps: _vnRetrieveLargeurBarre takes the end of the row from
    // it.
    m_rcCodeBarre = {0, 0, nLargeur, nHauteur};
    tagRECT rcTrouve = {-1, -1, -1, -1};
    if (const int n = _nRetrieveDimension(&rcTrouve, pnPixels)) return n;
    int nModule = 0;
    if (const int n = _vnRetrieveLargeurBarre(&nModule, pnPixels, &rcTrouve)) return n;
    if (nModule <= 0) {
        // No bar at the box's corner, or one that runs to the row's end:
        // there is no module width to walk with.
        m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_LECTURE, m_pclCodeBarre->eGetTypeCodeBarre(), nHauteur,
                                               nLargeur, rcTrouve.top, rcTrouve.bottom, rcTrouve.left, rcTrouve.right);
        return CB_ERR_LECTURE;
    }
    // The text is cleared only now, so a failure above leaves it as it was.
    psTexte->Vide();
    return _vnReadBarCode(psTexte, nMode, nModule, pnPixels, &rcTrouve);
}

// Measures the run of bar pixels from the box's top left corner and divides it by the first bar's
// width in modules: a run of 6 for a bar of 2 gives 3. A run of 7 fails with -1 and a message,
// while a bar that cannot be measured returns 0 with a module of 0, which vnLire turns into its
// own error.
int CCodeBarreBase1D::_vnRetrieveLargeurBarre(int* pnModule, const int* pnPixels, tagRECT* prcTrouve) {
    *pnModule = 0;
    const int y = prcTrouve->top, x0 = prcTrouve->left;
    if (_nPixel(pnPixels, x0, y) != m_nCouleurPixel || x0 < 0) return 0;
    int x = x0;
    while (x < m_rcCodeBarre.right && _nPixel(pnPixels, x, y) == m_nCouleurPixel) ++x;
    if (x >= m_rcCodeBarre.right) return 0;
    const int nRun = x - x0;
    const int m = _vnGetLargeurBarre1();
    if (m < 1) return 0;
    if (nRun % m != 0) {
        CTString s;
        s.AddPrintf(L"Il y a eu un arrondi lors du calcul de la taille de la barre elementaire\r\n"
                    L"Taille de la premiere barre = %d pixels\r\nTaille attendu de premiere barre = %d%s",
                    nRun, m, m < 2 ? L" barre elementaire" : L" barres elementaires");
        m_pclCodeBarre->SetLastErrorMessage(s.pszGet());
        return -1;
    }
    *pnModule = nRun / m;
    return 0;
}

int CCodeBarreBase1D::_vnReadBarCode(CTString* psTexte, int nMode, int W, const int* pnPixels, tagRECT* prc) {
    if (W <= 0) return CB_ERR_LECTURE;
    // The box's right edge is inclusive, hence the added 1.
    const int64_t S = int64_t(prc->right) - prc->left + 1;
    const int y = prc->top + (prc->bottom - prc->top) / 2;
    const int64_t a = _vnGetStartLen(), z = _vnGetStopLen(), c = _vnGetCaractLen() > 0 ? _vnGetCaractLen() : 1;
    CTString sMotif;
    auto Vide = [&]() {
        const wchar_t* pszNom = nMode ? _vpszGetCaract(sMotif.pszGet()) : nullptr;
        if (pszNom) {
            psTexte->Add(L'<');
            // A control code would not show as a name, so its number is written: character 9
            // becomes <asc=9>.
            if (pszNom[0] && !pszNom[1] && (pszNom[0] < 32 || pszNom[0] == 127)) psTexte->AddPrintf(L"asc=%d", int(pszNom[0]));
            else psTexte->Add(pszNom);
            psTexte->Add(L'>');
        } else {
            psTexte->Add(sMotif.pszGet());
        }
        sMotif.Vide();
    };
    for (int64_t i = 0; i * W < S; ++i) {
        // Cuts fall after the start pattern, then every c modules, and end early enough to leave
        // the stop pattern whole. With lengths 11, 11 and 13 over 46 modules they fall at 11, 22
        // and 33, but not at 44.
        if (i <= S / W - z && i >= a && (i - a) % c == 0) {
            Vide();
            psTexte->Add(L' ');
        }
        const int x = static_cast<int>(prc->left + i * W);
        sMotif.Add(_nPixel(pnPixels, x, y) == m_nCouleurPixel ? L'n' : L'b');
    }
    // The last group has no cut after it and must be flushed here.
    Vide();
    return 0;
}
