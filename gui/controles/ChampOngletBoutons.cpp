// The tab control's button layout: the width of each tab button, the lines
// they are put on, the button zone and the pane frame left to the panes.
// Everything is in screen pixels; a control that is not live yet lays out
// at its initial size.
#include <algorithm>
#include <cwchar>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/ParamAncrage.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/controles/ChampOnglet.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/Cadre.h"
#include "gui/habillage/ImageEtLibelle.h"
#include "gui/style/StyleOnglet.h"

// A live control lays out in its client area, the size its widget reports
// on every resize (which runs UpdateGeometry).
int CChampOnglet::_nGetLargeurLayout() { return bVivant() ? nGetLargeurInt() : nGetLargeurInitialeAPI(); }
int CChampOnglet::_nGetHauteurLayout() { return bVivant() ? nGetHauteurInt() : nGetHauteurInitialeAPI(); }

// The height is stored in KVKM units and goes through KV to pixels. UpdateGeometry writes the
// field back with nConvertAPIVersKVKM when the height follows the button image.
int CChampOnglet::nGetHauteurBoutonAPI() { return nConvertKVVersAPI(nConvertKVKMVersKV(m_nHauteurBouton)); }

// A result of zero or less means no maximum: nCalculeLargeurBouton caps a width only when this is
// positive.
int CChampOnglet::nGetLargeurMaxBoutonAPI() { return nConvertKVVersAPI(m_nLargeurMaxBouton); }

// The one-line mode holds only for buttons at the top or bottom. On the left or right it falls
// back to the standard mode, so those buttons may take several lines. Layout code must ask this
// method and not read m_eModeBoutonOglet.
int CChampOnglet::eGetModeBoutonOgletEffectif() {
    const int n = m_eModeBoutonOglet;
    if (n == MODE_BOUTON_1_LIGNE && !bBoutonHautOuBas()) return MODE_BOUTON_STANDARD;
    return n;
}

// The result is never null: callers read its first character directly to learn whether the style
// names an image.
const wchar_t* CChampOnglet::vpclGetNomImageBoutonStyle() {
    const CStyleOnglet* pclStyle = pclGetStyleOnglet();
    if (!pclStyle) return L"";
    const wchar_t* psz = pclStyle->sGetImageBouton(_nGetIndiceImageBoutonStyle()).pszGet();
    return psz ? psz : L"";
}

bool CChampOnglet::_bUseBitmapFromStyle() {
    return eGetModeBoutonOgletEffectif() != MODE_BOUTON_AUCUN && *vpclGetNomImageBoutonStyle() != 0;
}

bool CChampOnglet::bDessinBoutonImage() {
    if (!_bUseBitmapFromStyle()) return false;
    const CStyleOnglet* pclStyle = pclGetStyleOnglet();
    // A live control needs the image itself. Before that, the name in the style is enough, so the
    // layout already follows the rules for image buttons.
    return (pclStyle && pclStyle->piGetImageBouton()) || !bVivant();
}

bool CChampOnglet::vbDessinBtnEnMode3Image() {
    const CStyleOnglet* pclStyle = pclGetStyleOnglet();
    return pclStyle && pclStyle->bGetMode3Image();
}

bool CChampOnglet::bLookCE() {
    const CStyleOnglet* pclStyle = pclGetStyleOnglet();
    return !bDessinBoutonImage() && pclStyle && pclStyle->clGetCadreBas().eGetStyle() == CADRE_LIGNE;
}

// This margin is taken off the line length and added to both the button zone and the inset of the
// pane frame. It must stay the same value in all three, or buttons and panes would no longer meet.
int CChampOnglet::vnGetGrowActiveOnglet() { return bLookCE() ? 0 : nConvertKVVersAPI(2); }

// The thickness of one line of buttons, across the line. Without buttons it is 0, so the zone
// vanishes however many lines are counted.
int CChampOnglet::_nvGetDimentionBouton() {
    return eGetModeBoutonOgletEffectif() == MODE_BOUTON_AUCUN ? 0 : nGetHauteurBoutonAPI();
}

int CChampOnglet::nGetLongeurLigneBouton() {
    return (bBoutonHautOuBas() ? _nGetLargeurLayout() : _nGetHauteurLayout()) - vnGetGrowActiveOnglet();
}

int CChampOnglet::vnGetRetraitGauche() {
    const CStyleOnglet* pclStyle = pclGetStyleOnglet();
    return pclStyle ? nConvertKVVersAPI(pclStyle->nGetRetrait()) : 0;
}

int CChampOnglet::vnGetRetraitDroite() { return vnGetRetraitGauche(); }

// Returns -1 without an image, which the caller tells apart from a real width. Along a horizontal
// line a button takes half the image's width, so an image 100 wide gives 50 before conversion;
// along a vertical line it takes the full height.
int CChampOnglet::_nGetLargeurBoutonImage() {
    const CStyleOnglet* pclStyle = pclGetStyleOnglet();
    IImagePNT* piImage = pclStyle ? pclStyle->piGetImageBouton() : nullptr;
    if (!piImage) return -1;
    const int n = bBoutonHautOuBas() ? piImage->nGetLargeurImage() / 2 : piImage->nGetHauteurImage();
    return nConvertTailleImageVersAPI(piImage, n);
}

// Gives the button's size along its line: a width at the top or bottom, a height on the sides. It
// stores nothing in the pane; vUpdateLargeurBouton does that. A missing pane or style gives 0. The
// truncation flag is raised only by the configured maximum, not by the cut to the line length L:
// with L 300 and a maximum of 80, a button needing 95 gets 80 and the flag.
int CChampOnglet::nCalculeLargeurBouton(int nIndice, bool* pbTronque) {
    if (pbTronque) *pbTronque = false;
    CVoletOnglet* pclVolet = pclGetVoletOnglet(nIndice);
    CStyleOnglet* pclStyle = pclGetStyleOnglet();
    if (!pclVolet || !pclStyle) return 0;
    const int G = vnGetGrowActiveOnglet();
    const int L = nGetLongeurLigneBouton();
    const bool bNomImage = *vpclGetNomImageBoutonStyle() != 0;
    const bool b3Images = vbDessinBtnEnMode3Image();
    if (bNomImage && !b3Images) {
        const int nImage = _nGetLargeurBoutonImage();
        // With a plain button image the caption plays no part: the image sets the size, and
        // neither the text margin nor the configured maximum applies.
        if (nImage >= 0) return std::min(nImage - 2 * G, L);
    }

    // The caption in both styles, on one line at most L wide.
    CInfoDessinPourCalcTaille clInfo;
    const wchar_t* pszLibelle = pclVolet->pszGetLibelle() ? pclVolet->pszGetLibelle() : L"";
    tagSIZE stInactif{0, 0}, stActif{0, 0};
    // Both styles are measured and the larger size is kept, so the button has room for its caption
    // whether it is active or not.
    pclStyle->clGetLibelleInactif().GetNeededSizeExPeintre(clInfo, pszLibelle, 1, L, &stInactif);
    pclStyle->clGetLibelleActif().GetNeededSizeExPeintre(clInfo, pszLibelle, 1, L, &stActif);
    CLibelle* pclLibelle2 = nullptr;
    CTString sTexte2;
    if (pclVolet->vbAvecTexteSurligne(&pclLibelle2, &sTexte2) && pclLibelle2) {
        tagSIZE st2{0, 0};
        pclLibelle2->GetNeededSizeExPeintre(clInfo, sTexte2.pszGet() ? sTexte2.pszGet() : L"", 1, L, &st2);
        stActif.cx = std::max(stActif.cx, st2.cx);
        stActif.cy = std::max(stActif.cy, st2.cy);
    }
    const bool bH = bBoutonHautOuBas();
    int E = bH ? std::max(stInactif.cx, stActif.cx) : std::max(stInactif.cy, stActif.cy);
    if (IImagePNT* piImage = pclVolet->piGetImageBouton()) {
        const tagSIZE st = pclStyle->clGetLibelleInactif().stGetTailleImage(piImage, this);
        E += bH ? st.cx : st.cy;
    }
    E += nConvertKVVersAPI(2) + 2 * nConvertKVVersAPI(pclStyle->nGetMargeX());
    if (pclStyle->bGetMargeSupplementaire()) E += nConvertKVVersAPI(4);
    int nLargeur = vnGetRetraitGauche() + vnGetRetraitDroite() + E + m_nMargeTexte;
    // In this image mode the image only sets a floor: a long caption can still make the button
    // wider.
    if (bNomImage && b3Images && pclStyle->piGetImageBouton())
        nLargeur = std::max(nLargeur, _nGetLargeurBoutonImage() + 2 * G - 16);
    nLargeur = std::min(nLargeur, L);
    const int nMax = nGetLargeurMaxBoutonAPI();
    if (nMax > 0 && nLargeur > nMax) {
        nLargeur = nMax;
        if (pbTronque) *pbTronque = true;
    }
    return nLargeur;
}

// Shares the spare length of the line among the buttons as a text margin of at most 4 pixels each.
// With L 400 and three buttons totalling 390, each gets 10 / 3 = 3; with five totalling 300, the
// share of 20 is cut to 4. If the buttons already fill the line, the margin is 0.
void CChampOnglet::_UpdateMargeTxt() {
    const CStyleOnglet* pclStyle = pclGetStyleOnglet();
    if (!pclStyle || pclStyle->bGetMargeSupplementaire()) return;
    const int nAvant = m_nMargeTexte;
    // The margin must be cleared before measuring, because nCalculeLargeurBouton adds it to each
    // width. Otherwise the previous margin would be counted as needed space and the result would
    // drift from call to call.
    m_nMargeTexte = 0;
    const int n = vnGetNbVoletEx(0);
    long long nSomme = 0;
    for (int i = 0; i < n; ++i) nSomme += nCalculeLargeurBouton(i, nullptr);
    const int L = nGetLongeurLigneBouton();
    if (n > 0 && L > nSomme) m_nMargeTexte = static_cast<int>(std::min<long long>((L - nSomme) / n, 4));
    if (m_nMargeTexte != nAvant && bVivant()) {
        tagRECT rc;
        vGetRectZoneBouton(&rc, 1, 0, 0);
        Invalidate(&rc, 0);
    }
}

bool CChampOnglet::_bForceBoutonSur1SeuleLigne() {
    return eGetModeBoutonOgletEffectif() != MODE_BOUTON_STANDARD ||
           (bDessinBoutonImage() && !vbDessinBtnEnMode3Image());
}

// The common test for a pane that takes room on a line: it must exist, not be in state 2 and not
// be detached. Visibility is asked for only when the second argument is true.
bool CChampOnglet::_bCompteSurLigne(int nIndice, bool bVisibleAussi) {
    CVoletBase* pcl = pclGetVoletBase(nIndice);
    if (!pcl || pcl->nGetEtat() == 2 || pcl->vbEstDetache()) return false;
    return !bVisibleAussi || pcl->bGetVisible();
}

// Returns the index of the first pane that no longer fits, or the pane count if all do. With
// widths 120, 100 and 90 and a length of 250, the sums are 120, 220 and 310, so it returns 2 and
// reports an overflow. A length of -1 stands for the whole line.
int CChampOnglet::nCalculeDenierVoletAvantDepassement(int nDebut, int nLongueur, bool* pbDepassement) {
    if (pbDepassement) *pbDepassement = false;
    if (nLongueur == -1) nLongueur = nGetLongeurLigneBouton();
    const int n = vnGetNbVoletEx(0);
    long long nSomme = 0;
    for (int i = std::max(nDebut, 0); i < n; ++i) {
        if (!_bCompteSurLigne(i, true)) continue;
        nSomme += pclGetVoletOnglet(i) ? pclGetVoletOnglet(i)->nGetLargeurBouton() : 0;
        // The pane at nDebut is accepted even when it is wider than the line. The result is thus
        // always past nDebut, and the loop in UpdateLargeurBoutonMultiligne is sure to end.
        if (i != nDebut && nSomme > nLongueur) {
            if (pbDepassement) *pbDepassement = true;
            return i;
        }
    }
    return n;
}

// Both directions are handled in one pass, with an else: two separate passes would bring the panes
// just moved from a to b back to a.
void CChampOnglet::SwapLigne(int a, int b) {
    for (int i = 0; i < vnGetNbVoletEx(0); ++i) {
        CVoletOnglet* pcl = pclGetVoletOnglet(i);
        if (!pcl) continue;
        if (pcl->nGetLigne() == a)
            pcl->SetLigne(b);
        else if (pcl->nGetLigne() == b)
            pcl->SetLigne(a);
    }
}

bool CChampOnglet::bForceActifDerniereLigne() {
    CVoletOnglet* pclActif = pclGetVoletOnglet(nGetNumVoletActif());
    if (!pclActif) return false;
    const int nProche = m_ePosBouton == POS_BAS ? 0 : m_nNbLigneBouton - 1;
    const int nLigneActif = pclActif->nGetLigne();
    if (nLigneActif == nProche) return false;
    SwapLigne(nLigneActif, nProche);
    return true;
}

// Expects every button width to be set already. It cuts the panes into lines, moves the active
// line into place, then stretches the lines. The stretching works from the saved cuts, by pane
// index, so the swap of line numbers does not disturb it.
void CChampOnglet::UpdateLargeurBoutonMultiligne() {
    const int n = vnGetNbVoletEx(0);
    // The cuts: [debut, fin) for each line, in order.
    std::vector<int> tabDebut;
    int nDebut = 0, nLigne = 0;
    while (nDebut < n) {
        bool bDepassement = false;
        const int nFin = nCalculeDenierVoletAvantDepassement(nDebut, -1, &bDepassement);
        for (int i = nDebut; i < nFin; ++i)
            if (CVoletOnglet* pcl = pclGetVoletOnglet(i)) pcl->SetLigne(nLigne);
        tabDebut.push_back(nDebut);
        ++nLigne;
        nDebut = nFin;
    }
    // Even with no pane there is one line, so the zone keeps its thickness.
    m_nNbLigneBouton = std::max(nLigne, 1);
    bForceActifDerniereLigne();
    if (bDessinBoutonImage() && !vbDessinBtnEnMode3Image()) return;

    // Each line is stretched to the line length; the spare pixels that do
    // not divide go one each to the first panes of the line.
    const int L = nGetLongeurLigneBouton();
    for (int k = 0; k < static_cast<int>(tabDebut.size()); ++k) {
        const int d = tabDebut[k];
        const int e = k + 1 < static_cast<int>(tabDebut.size()) ? tabDebut[k + 1] : n;
        long long nSomme = 0;
        int nCompte = 0;
        for (int i = d; i < e; ++i) {
            if (!_bCompteSurLigne(i, false)) continue;
            nSomme += pclGetVoletOnglet(i)->nGetLargeurBouton();
            ++nCompte;
        }
        if (nCompte == 0) continue;
        // A line already longer than L has no spare pixels and is left as it is, never shrunk.
        const int S = static_cast<int>(std::max<long long>(0, L - nSomme));
        // When every pane of the line counts, e - nCompte is d, and the limit falls just after the
        // first S % nCompte panes. For panes 0 to 2 with 10 spare pixels, the limit is 1: pane 0
        // gets 4, the others 3.
        const int nLimite = e - nCompte + S % nCompte;
        for (int i = d; i < e; ++i) {
            CVoletOnglet* pcl = pclGetVoletOnglet(i);
            if (!pcl) continue;
            const int nPlus = S / nCompte + (i < nLimite ? 1 : 0);
            pcl->SetLargeurBouton(pcl->nGetLargeurBouton() + nPlus, pcl->bLargeurTronquee());
        }
    }
}

// The order matters: the text margin goes into the widths, the widths decide the lines, and the
// line count gives the zone's thickness, on which the pane rectangles depend.
void CChampOnglet::vUpdateLargeurBouton() {
    _UpdateMargeTxt();
    const int n = vnGetNbVoletEx(0);
    const int L = nGetLongeurLigneBouton();
    const int D = _nvGetDimentionBouton();
    const int nZoneAvant = m_nExtentZoneBouton;
    if (eGetModeBoutonOgletEffectif() == MODE_BOUTON_3) {
        for (int i = 0; i < n; ++i)
            if (CVoletOnglet* pcl = pclGetVoletOnglet(i)) {
                pcl->SetLargeurBouton(L / 2, false);
                pcl->SetLigne(0);
            }
        m_nNbLigneBouton = 1;
        m_nExtentZoneBouton = D;
        return;
    }
    const int N = _nGetMaxBoutonLigne();
    if (N > 0 && n > 0) {
        // The line is divided by the configured number per line, or by the pane count if that is
        // smaller. With L 302, a grow margin of 2 and five per line, three panes get 100 each;
        // eight get 60, which wraps after the fifth if several lines are allowed.
        const int nLargeur = (L - vnGetGrowActiveOnglet()) / std::min(N, n);
        for (int i = 0; i < n; ++i)
            if (CVoletOnglet* pcl = pclGetVoletOnglet(i)) pcl->SetLargeurBouton(nLargeur, false);
    } else if (bGetLargeurPropre()) {
        for (int i = 0; i < n; ++i)
            if (CVoletOnglet* pcl = pclGetVoletOnglet(i)) {
                bool bTronque = false;
                const int nLargeur = nCalculeLargeurBouton(i, &bTronque);
                pcl->SetLargeurBouton(nLargeur, bTronque);
            }
    } else {
        // All buttons take the width of the widest one, and its truncation flag with it.
        int nMax = 0;
        bool bTronqueMax = false;
        for (int i = 0; i < n; ++i) {
            bool bTronque = false;
            const int nLargeur = nCalculeLargeurBouton(i, &bTronque);
            if (nLargeur > nMax) nMax = nLargeur, bTronqueMax = bTronque;
        }
        for (int i = 0; i < n; ++i)
            if (CVoletOnglet* pcl = pclGetVoletOnglet(i)) pcl->SetLargeurBouton(nMax, bTronqueMax);
    }

    bool bDepassement = false;
    // Only the overflow flag matters here. The call reads the widths stored in the panes, so it
    // must come after they are set.
    nCalculeDenierVoletAvantDepassement(0, -1, &bDepassement);
    if (_bForceBoutonSur1SeuleLigne() || !bDepassement) {
        m_nNbLigneBouton = 1;
        for (int i = 0; i < n; ++i)
            if (CVoletOnglet* pcl = pclGetVoletOnglet(i)) pcl->SetLigne(0);
    } else {
        UpdateLargeurBoutonMultiligne();
    }

    m_nExtentZoneBouton = D * m_nNbLigneBouton;
    if (m_nExtentZoneBouton == nZoneAvant) return;
    UpdateRectVolet();
    // When the zone gets thinner, the side margins it uncovers must be repainted. Going from 60 to
    // 30 with W 400 and a margin of 5, the strips are 0 to 5 and 395 to 400 across, from 30 to 60
    // down.
    if (m_nExtentZoneBouton < nZoneAvant && bVivant()) {
        const CStyleOnglet* pclStyle = pclGetStyleOnglet();
        const int MX = pclStyle ? nConvertKVVersAPI(pclStyle->nGetMargeX()) : 0;
        const int W = _nGetLargeurLayout();
        tagRECT rcGauche{0, m_nExtentZoneBouton, MX, nZoneAvant};
        tagRECT rcDroite{W - MX, m_nExtentZoneBouton, W, nZoneAvant};
        Invalidate(&rcGauche, 0);
        Invalidate(&rcDroite, 0);
    }
}

// The rectangle lies along the edge that carries the buttons and starts after the pane offset P.
// Option 1 adds the style's margin, or a single pixel for a line frame without button images. At
// the top, with a zone of 30, a grow margin of 2 and a margin of 3, it is 35 high. nX and nY then
// shift it.
void CChampOnglet::vGetRectZoneBouton(tagRECT* prc, unsigned nOptions, int nX, int nY) {
    if (!prc) return;
    const int W = _nGetLargeurLayout(), H = _nGetHauteurLayout();
    const int G = vnGetGrowActiveOnglet();
    const bool bH = bBoutonHautOuBas();
    int nEtendue = G;
    if (nOptions & 1) {
        const CStyleOnglet* pclStyle = pclGetStyleOnglet();
        int MX = pclStyle ? nConvertKVVersAPI(pclStyle->nGetMargeX()) : 0;
        int MY = pclStyle ? nConvertKVVersAPI(pclStyle->nGetMargeY()) : 0;
        if (!bDessinBoutonImage() && pclStyle && pclStyle->clGetCadreBas().eGetStyle() == CADRE_LIGNE) MX = MY = 1;
        nEtendue += bH ? MY : MX;
    }
    nEtendue += m_nExtentZoneBouton;
    const int P = nConvertKVVersAPI(m_nDecalageVolet);
    switch (m_ePosBouton) {
    case POS_HAUT: *prc = tagRECT{P, 0, W, nEtendue}; break;
    case POS_BAS: *prc = tagRECT{P, H - nEtendue, W, H}; break;
    case POS_GAUCHE: *prc = tagRECT{0, P, nEtendue, H}; break;
    case POS_DROITE: *prc = tagRECT{W - nEtendue, P, W, H}; break;
    default: *prc = tagRECT{0, 0, W, H}; break;
    }
    prc->left += nX, prc->right += nX;
    prc->top += nY, prc->bottom += nY;
}

// Only the edge on the button side moves; the other three stay where they were.
void CChampOnglet::_GetRectCadreVoletEx(tagRECT* prc, int nRetrait) {
    switch (m_ePosBouton) {
    case POS_HAUT: prc->top += nRetrait; break;
    case POS_BAS: prc->bottom -= nRetrait; break;
    case POS_GAUCHE: prc->left += nRetrait; break;
    case POS_DROITE: prc->right -= nRetrait; break;
    default: break;
    }
}

void CChampOnglet::vGetRectCadreVoletFromRect(const tagRECT& rcChamp, tagRECT* prc, unsigned nOptions) {
    if (!prc) return;
    tagRECT rc = rcChamp;
    int Z = m_nExtentZoneBouton;
    // Before the control is live, the right and bottom passed in are replaced by the initial size,
    // and the zone is recomputed from the line count instead of being read from the stored extent.
    if (!bVivant()) {
        rc.right = nGetLargeurInitialeAPI();
        rc.bottom = nGetHauteurInitialeAPI();
        Z = _nvGetDimentionBouton() * m_nNbLigneBouton;
    }
    CStyleOnglet* pclStyle = pclGetStyleOnglet();
    int nRetrait = Z + vnGetGrowActiveOnglet();
    if (nOptions & GRCV_MARGE_VERTICALE) {
        const int MY = pclStyle ? nConvertKVVersAPI(pclStyle->nGetMargeY()) : 0;
        if (bDessinBoutonImage())
            nRetrait += MY;
        else if (pclStyle && pclStyle->clGetCadreBas().eGetStyle() == CADRE_LIGNE)
            nRetrait += 1;
        else
            nRetrait += MY;
    }
    _GetRectCadreVoletEx(&rc, nRetrait);
    // An inset larger than the control would turn the rectangle inside out. With a height of 20
    // and an inset of 32, the limit gives a height of 0; GRCV_SANS_LIMITE keeps -12, so that the
    // anchoring differences stay exact.
    if (!(nOptions & GRCV_SANS_LIMITE)) {
        if (rc.left > rc.right) rc.left = rc.right;
        if (rc.top > rc.bottom) rc.top = rc.bottom;
    }
    if ((nOptions & GRCV_MOINS_BORDURE) && pclStyle) {
        tagRECT rcReduit = rc;
        pclStyle->clGetCadreBas().GetReductionCadre(rc, &rcReduit);
        rc = rcReduit;
    }
    *prc = rc;
}

void CChampOnglet::vGetRectCadreVolet(tagRECT* prc, unsigned nOptions) {
    if (!prc) return;
    // With option 8 the frame is that of the anchoring reference size.
    const tagRECT rc = (nOptions & GRCV_TAILLE_REF) ? tagRECT{0, 0, nGetLargeurRefAncrage(), nGetHauteurRefAncrage()}
                                                    : tagRECT{0, 0, _nGetLargeurLayout(), _nGetHauteurLayout()};
    // The reference size only has an effect on a live control, since the call replaces the right
    // and bottom otherwise.
    vGetRectCadreVoletFromRect(rc, prc, nOptions);
}

// The size arguments are ignored: the layout is read from the control itself. Widths and lines
// come first, then the height taken from the image, then the cap on the zone, and the panes are
// placed last.
void CChampOnglet::UpdateGeometry(int, int) {
    const int nLignesAvant = m_nNbLigneBouton;
    vUpdateLargeurBouton();
    if (bVivant() && (nLignesAvant > 1 || m_nNbLigneBouton > 1)) Invalidate(nullptr, 0);
    if (bVivant() && _nGetMaxBoutonLigne() > 0) Invalidate(nullptr, 0);

    CStyleOnglet* pclStyle = pclGetStyleOnglet();
    IImagePNT* piImage = pclStyle ? pclStyle->piGetImageBouton() : nullptr;
    if (bDessinBoutonImage() && piImage) {
        const int G = vnGetGrowActiveOnglet();
        // Across the line the image is read the other way round from _nGetLargeurBoutonImage: full
        // height at the top or bottom, half the width on the sides.
        const int nBrut = bBoutonHautOuBas() ? piImage->nGetHauteurImage() : piImage->nGetLargeurImage() / 2;
        const int nImage = std::max(1, nConvertTailleImageVersAPI(piImage, nBrut) - 2 * G);
        bool bRetourLigne = false;
        for (int i = 0; i < vnGetNbVoletEx(0) && !bRetourLigne; ++i) {
            CVoletBase* pcl = pclGetVoletBase(i);
            bRetourLigne = pcl && pcl->pszGetLibelle() && std::wcsstr(pcl->pszGetLibelle(), L"\r\n");
        }
        // A caption with a line break keeps the configured height in this image mode, and the flag
        // records that it differs from the image's. In the other cases the image imposes its
        // height on m_nHauteurBouton.
        if (nImage != nGetHauteurBoutonAPI() && bRetourLigne && vbDessinBtnEnMode3Image()) {
            m_bEcartHauteurImage = 1;
        } else {
            m_bEcartHauteurImage = 0;
            m_nHauteurBouton = nConvertAPIVersKVKM(nImage);
        }
        // The zone was computed with the previous button height, so it has to be worked out again
        // here.
        m_nExtentZoneBouton = nGetHauteurBoutonAPI() * m_nNbLigneBouton;
    }
    const int nMaxZone = bBoutonHautOuBas() ? _nGetHauteurLayout() : _nGetLargeurLayout();
    // The zone cannot be thicker than the control: three lines of 30 in a height of 60 give 60.
    m_nExtentZoneBouton = std::min(m_nExtentZoneBouton, nMaxZone);
    // During vDeferAutoRedim the panes are left alone, because that method places them itself
    // afterwards with their anchoring changes.
    if (!m_bDefere) UpdateRectVolet();
}

void CChampOnglet::MajRect1Volet(CVoletOnglet* pclVolet, const STParamAncrage* pstAncrage, unsigned nFlags,
                                 unsigned nOptions) {
    if (!pclVolet) return;
    tagRECT rc;
    vGetRectCadreVolet(&rc, nOptions);
    pclVolet->vSetRectVolet(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, pstAncrage, nFlags);
}

void CChampOnglet::_UpdateRectAllVolet(unsigned nFlags) {
    for (int i = 0; i < vnGetNbVoletEx(0); ++i) MajRect1Volet(pclGetVoletOnglet(i), nullptr, nFlags, 0);
}

// Returns an exclusive end, not a count. In mode 3 it is the index after the third shown button
// from the first one displayed: starting at pane 1 with pane 2 hidden, panes 1, 3 and 4 are shown
// and the result is 5.
int CChampOnglet::nGetMaxBoutonVisible() {
    const int n = vnGetNbVoletEx(0);
    if (eGetModeBoutonOgletEffectif() != MODE_BOUTON_3) return n;
    int nCompte = 0;
    for (int i = std::max(m_nPremierBoutonVisible, 0); i < n; ++i) {
        if (!_bCompteSurLigne(i, true)) continue;
        if (++nCompte == 3) return i + 1;
    }
    return n;
}

// Counts the shown buttons from m_nPremierBoutonVisible up to n, which is itself excluded. In that
// same example, asking for 4 counts panes 1 and 3 and gives 2.
int CChampOnglet::_nGetNbBoutonVisibleAvant(int n) {
    const int nFin = std::min(nGetMaxBoutonVisible(), n);
    int nCompte = 0;
    for (int i = std::max(m_nPremierBoutonVisible, 0); i < nFin; ++i)
        if (_bCompteSurLigne(i, true)) ++nCompte;
    return nCompte;
}

int CChampOnglet::_nGetNbBoutonVisible() { return _nGetNbBoutonVisibleAvant(vnGetNbVoletEx(0)); }

int CChampOnglet::nGetNbLigneBouton() {
    // Before the control is live, the layout is computed on demand so that the count matches the
    // current panes.
    if (!bVivant()) vUpdateLargeurBouton();
    return m_nNbLigneBouton;
}

// Resizes the control through the base class, then hands each attached pane the change in size
// that concerns it. The panes receive a copy of the parameters, so the deltas worked out here do
// not reach the caller's structure.
void CChampOnglet::vDeferAutoRedim(STParamAncrage& stParam) {
    const int nLargeurAvant = nGetLargeur(), nHauteurAvant = nGetHauteur();
    m_bDefere = 1;
    CChampAVoletBase::vDeferAutoRedim(stParam);
    m_bDefere = 0;
    const unsigned nOption = stParam.nMode == STParamAncrage::MODE_VERIFIE_TAILLE ? GRCV_SANS_LIMITE : 0;
    STParamAncrage stVolet = stParam;
    if (stParam.nOptions & STParamAncrage::OPT_DEPUIS_COURANT) {
        // Counting from the current size, the panes grow by exactly what the control gained in the
        // base call, which is why its size was saved before.
        stVolet.nDeltaLargeur = nGetLargeur() - nLargeurAvant;
        stVolet.nDeltaHauteur = nGetHauteur() - nHauteurAvant;
    } else {
        tagRECT rcCadre;
        vGetRectCadreVolet(&rcCadre, nOption);
        const CVoletBase* pclPremier = pclGetVoletBase(0);
        const tagRECT rcRef = pclPremier ? pclPremier->rcGetRefAncrage() : tagRECT{0, 0, 0, 0};
        // Otherwise the change is measured from the anchoring reference: a frame now 380 by 250
        // against a reference of 300 by 200 gives +80 and +50. The first pane's reference serves
        // for all, as _MAJAncrageEx gives every pane the same one.
        stVolet.nDeltaLargeur = (rcCadre.right - rcCadre.left) - (rcRef.right - rcRef.left);
        stVolet.nDeltaHauteur = (rcCadre.bottom - rcCadre.top) - (rcRef.bottom - rcRef.top);
    }
    for (int i = 0; i < vnGetNbVoletEx(0); ++i) {
        CVoletOnglet* pcl = pclGetVoletOnglet(i);
        if (pcl && !pcl->vbEstDetache()) MajRect1Volet(pcl, &stVolet, 0, nOption);
    }
}

// Flag 4 rules out horizontal anchoring and flag 2 vertical anchoring. The deltas come from the
// container's growth; without a container they keep their initial values.
void CChampOnglet::_MAJAncrageEx(unsigned nFlags) {
    STParamAncrage st;
    st.nMode = STParamAncrage::MODE_VERIFIE_TAILLE;
    if (nFlags & 4) st.nOptions |= STParamAncrage::OPT_SANS_HORIZONTAL;
    if (nFlags & 2) st.nOptions |= STParamAncrage::OPT_SANS_VERTICAL;
    if (CConteneurChamp* pclConteneur = pclGetConteneur()) {
        const tagSIZE stGrow = pclConteneur->vstGetGrowAncrageConteneur(pclGetFenPrincipale());
        st.nDeltaLargeur = stGrow.cx;
        st.nDeltaHauteur = stGrow.cy;
    }
    tagRECT rcCadre;
    vGetRectCadreVolet(&rcCadre, GRCV_SANS_LIMITE);
    for (int i = 0; i < vnGetNbVoletEx(0); ++i) {
        CVoletOnglet* pcl = pclGetVoletOnglet(i);
        if (!pcl) continue;
        // The pane is placed before it takes the new reference; the other way round, the placing
        // would already find the new one. The frame is left unlimited, so a control too small for
        // its buttons records its true, possibly negative, size.
        MajRect1Volet(pcl, &st, 0, GRCV_SANS_LIMITE);
        pcl->SetRectRefAncrage(rcCadre, nFlags);
    }
}
