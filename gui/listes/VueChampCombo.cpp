/*
 * Paints a combo in two passes: the non-client pass draws the frame and then the drop-down button,
 * and the client pass draws the closed value. A value from the current selection, a looper row or
 * a table cell ends in _DrawValueListeRect, which has the list's view draw one row, or the combo
 * itself when there is no such view. When no element is found, a plain background is filled
 * instead, except in translucent mode. Frames and line styles come by reference from the combo's
 * style, so the methods alter their colours for one paint and put them back before returning.
 */
#include "gui/listes/VueChampCombo.h"

#include <string>

#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/Decor9Images.h"
#include "gui/habillage/Libelle.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/VueChampListe_Win32.h"
#include "gui/style/StyleCombo.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// The accessor is not const, hence the cast. The pointer is borrowed: callers here never release
// it, and they test it for null before drawing.
IPeintre* piPeintre(const CInfoDessin& clDessin) {
    return const_cast<CInfoDessin&>(clDessin).piGetPeintreNoRef(nullptr);
}

}  // namespace

CVueChampCombo::CVueChampCombo(CChampCombo* pclCombo) : CVueChamp_QT(pclCombo) {}

// Gives null for a missing field as well as for one of another class, so callers test the result
// before using it.
CChampCombo* CVueChampCombo::_pclGetCombo() const { return dynamic_cast<CChampCombo*>(_pclGetChamp()); }

// Searches combo, list, then the list's view, and keeps the first view found. A failed search is
// not remembered, so a call made before the list has its view returns null and a later one
// searches again. Once kept, the pointer is returned without another check, so it must stay valid
// until SetVueChampListe replaces it.
IVueChampListe* CVueChampCombo::vpiGetVueChampListe() {
    if (m_piVueChampListe) return m_piVueChampListe;
    CChampCombo* pcl = _pclGetCombo();
    CChampListe* pclListe = pcl ? pcl->pclGetListeCombo() : nullptr;
    CVueBase* pclVue = pclListe ? pclListe->pclGetVue() : nullptr;
    auto* pclVueListe = dynamic_cast<CVueChampListe_Win32*>(pclVue);
    if (pclVueListe) m_piVueChampListe = pclVueListe;
    return m_piVueChampListe;
}

// ---------------------------------------------------------------------------
// Non-client pass

void CVueChampCombo::vDessinNonClient(const CInfoDessin& clDessin) {
    CVueChamp_QT::vDessinNonClient(clDessin);
    CChampCombo* pcl = _pclGetCombo();
    CStyleCombo* pclStyle = pcl ? pcl->pclGetStyleCombo() : nullptr;
    if (!pclStyle) return;
    CCadre& clCadre = pclStyle->clGetCadreSaisie();
    if (clCadre.eGetStyle() == CADRE_9IMAGES) {
        // The state number is set before the drawing in both branches below, since it belongs to
        // the shared frame and may date from another state.
        clCadre.SetNumEtat(pcl->_vnGetNumEtatPourDessin());
        const CDecor9Images* pclDecor = clCadre.pclGet9Images();
        const CCouleur clFond = clCadre.clGetCouleurFond();
        if (clCadre.nEpaisseurCadre() > 0 && pclDecor && pclDecor->bPartieTransparente() &&
            !bSansCouleurTrace(clFond)) {
            // The background shows through the decoration's transparent
            // parts: the frame is drawn without it.
            clCadre.SetCouleurFond(CCouleur::Transparent);
            clCadre.Draw(clDessin);
            // The saved colour goes back at once: the frame belongs to the style, and the next
            // paint reads its background again to choose the branch.
            clCadre.SetCouleurFond(clFond);
        } else {
            clCadre.Draw(clDessin);
        }
    } else {
        clCadre.Draw(clDessin);
    }
    // Drawn last, so that the button lies over whatever the frame painted in the same place.
    DrawDropDownBtn(clDessin);
}

void CVueChampCombo::DrawDropDownBtn(const CInfoDessin& clDessin) {
    CChampCombo* pcl = _pclGetCombo();
    if (!pcl || pcl->bBoutonDDCache()) return;
    tagRECT rc{};
    pcl->GetDropDownRect(&rc);
    // A disabled combo gets the embossed arrow. The last parameter keeps its default, so the
    // button follows the combo's clicked and open states.
    _DrawDropDownBtnRect_Std(clDessin, rc, !pcl->bIsEnabled());
}

// The button in its normal state for a table's other rows
void CVueChampCombo::_DrawDropDownBtnRect_Std(const CInfoDessin& clDessin, const tagRECT& rc, bool bEmbosse,
                                              bool bEtatDuCombo) {
    CChampCombo* pcl = _pclGetCombo();
    CStyleCombo* pclStyle = pcl ? pcl->pclGetStyleCombo() : nullptr;
    if (!pclStyle) return;
    CCadre& clCadre = pclStyle->clGetCadreBoutonDD();
    CCouleur clBord, clSecond, clFond;
    // Colours, style, thickness and line type are read before any change, because the code below
    // alters this shared frame and restores it from these copies after drawing.
    clCadre.GetCouleurs(&clBord, &clSecond, &clFond);
    const STYLE_CADRE eStyle = clCadre.eGetStyle();
    const int nEpaisseur = clCadre.nGetEpaisseur();
    const eTYPETRAIT eTrait = clCadre.eGetTypeTrait();
    clCadre.SetRect(rc);

    // In a table being edited, the button takes the background of the row
    // being edited.
    // The combo's own state only when asked
    if (bEtatDuCombo && bSansCouleurTrace(clFond)) {
        // The row's colour replaces only a transparent button background, and only when the row
        // has a visible one; otherwise the frame keeps its own.
        const CCouleur clLigne = pcl->vclGetCouleurFondLigneEnSaisieTable();
        if (!bSansCouleurTrace(clLigne)) clCadre.SetCouleurFond(clLigne);
    }
    const bool bClique = bEtatDuCombo && pcl->bDropDrownCliqued();
    // The button counts as pressed during the click and also while the combo's child popup is
    // open. Without bEtatDuCombo both flags are false, whatever the combo is doing.
    const bool bEnfonce = bClique || (bEtatDuCombo && pcl->bPopupFilleOuverte());
    bool bFlecheEnfoncee = false;
    if (clCadre.bCouleurFondUniforme()) {
        if (bEnfonce) {
            // Pressed, both border colours become the second one, and the style becomes a plain
            // line unless the frame changes on hover, in which case it keeps its style.
            clCadre.SetCouleurs(clSecond, clSecond);
            if (!clCadre.bChangeAuSurvol()) clCadre.SetStyle(CADRE_LIGNE);
        }
        bFlecheEnfoncee = bEnfonce;
    } else {
        // Here an open combo is enough to press the arrow. With a uniform background it is not: a
        // combo open without a click or child popup leaves the arrow up there and presses it here.
        bFlecheEnfoncee = (bEtatDuCombo && pcl->bComboOuverte()) || bEnfonce;
    }
    // The style is read again because the pressed case may have changed it. Without the combo's
    // state, only two numbers are used: 2 for an embossed button, 0 for a normal one.
    if (clCadre.eGetStyle() == CADRE_9IMAGES)
        clCadre.SetNumEtat(bEtatDuCombo ? pcl->_vnGetNumEtatPourDessin() : bEmbosse ? 2 : 0);
    clCadre.Draw(clDessin);
    // The restore comes before the arrow, so the early returns below cannot leave the frame
    // altered. The rectangle is not put back, and the arrow drawing relies on it.
    clCadre.SetStyle(eStyle);
    clCadre.SetEpaisseur(nEpaisseur);
    clCadre.SetTypeTrait(eTrait);
    clCadre.SetCouleurs(clBord, clSecond);
    clCadre.SetCouleurFond(clFond);

    const CCouleur clFleche = pclStyle->clGetCouleurFleche();
    // A transparent arrow colour means no arrow at all, embossed or not; the button's frame is
    // already drawn by then.
    if (bSansCouleurTrace(clFleche)) return;
    if (!bEmbosse) {
        clCadre.DrawArrowColor(clDessin, 2, BORDURE_FLECHE, clFleche, bFlecheEnfoncee);
        return;
    }
    // Embossed: the light 3D colour one pixel to the right, then the dark
    // 3D colour in place.
    clCadre.SetRect(tagRECT{rc.left + 1, rc.top, rc.right + 1, rc.bottom});
    clCadre.DrawArrowColor(clDessin, 2, BORDURE_FLECHE, CCouleur::Sys3DClair, bClique);
    clCadre.SetRect(rc);
    clCadre.DrawArrowColor(clDessin, 2, BORDURE_FLECHE, CCouleur::Sys3DFonce, bClique);
}

// ---------------------------------------------------------------------------
// Client pass

void CVueChampCombo::vDessinClientAt(const CInfoDessin& clDessin) {
    CChampCombo* pcl = _pclGetCombo();
    CStyleCombo* pclStyle = pcl ? pcl->pclGetStyleCombo() : nullptr;
    if (!pclStyle || !piPeintre(clDessin)) return;
    const bool bGrise = !pcl->bIsEnabled();
    tagRECT rInterne{};
    pcl->GetCadreInterne(&rInterne);
    // Client coordinates start at 0, so only the size of the inner frame is kept: an inner frame
    // of {2, 2, 118, 20} gives {0, 0, 116, 18}.
    const tagRECT rTout{0, 0, rInterne.right - rInterne.left, rInterne.bottom - rInterne.top};

    // Tested before the edit part, so an editable combo drawn in a looper row also shows its value
    // here. A value coming from the edit leaves this branch and follows the normal path.
    if (pcl->bInDessinZR() && !pcl->bValeurDepuisSaisie()) {
        DrawValueRect(clDessin, pcl->clGetValeurDessinZR(), rTout, pclStyle->clGetStyleListe().clGetLibelleLigne(),
                      bGrise);
        return;
    }
    const bool bTranslucide = clDessin.bModeTranslucideDessus();
    if (!bTranslucide && pcl->bAvecMarge()) {
        const CCouleur clFond(pcl->_vclGetBackGroundColor());
        if (!bSansCouleurTrace(clFond)) {
            // The offset is applied to a copy, since rTout is still needed without it for the
            // value's rectangle.
            tagRECT r = rTout;
            clDessin.AppliqueOffset(&r);
            const CStylo clStylo(STYLO_PLEIN, 1, clFond);
            piPeintre(clDessin)->DessineContourRectangle(&clStylo, CRectangle2D(r));
        }
    }
    // The margin above is drawn for editable combos too; only the value is left out.
    if (pcl->bAvecSaisie()) return;

    tagRECT rValeur = rTout;
    // One pixel is taken from each side to spare the margin outline: {0, 0, 116, 18} becomes {1,
    // 1, 115, 17}.
    if (pcl->bAvecMarge()) rValeur.left += 1, rValeur.top += 1, rValeur.right -= 1, rValeur.bottom -= 1;
    const unsigned nOptions = clDessin.bModeTranslucideDessus() ? CInfoDessin::FLAG_TRANSLUCIDE_DESSUS : 0u;
    STElementCombo stElement;
    if (pcl->bGetElementCourant(&stElement)) {
        _DrawValueListeRect(clDessin, rValeur, stElement, bGrise, nOptions);
        return;
    }
    // Without a current element only a background could follow for most combos, and translucent
    // mode must leave what lies beneath visible. The optimised text is skipped in that mode as
    // well.
    if (bTranslucide) return;
    // The optimised mode: no line is read yet, the text held for the
    // combo's value is drawn.
    CChampListe* pclListe = pcl->pclGetListeCombo();
    if (pcl->bModeComboOptimise() && pclListe) {
        CAny clTravail;
        int nOk = 0;
        const wchar_t* pszAffiche = pszGetCSTRFromCAnyRC(pclListe->clGetValAffOptimise(), &clTravail, &nOk);
        // A failed conversion or an empty text falls through to the plain background below.
        if (nOk && pszAffiche && *pszAffiche) {
            CStyleLigne clLigne(pcl->piGetContextePolice());
            // This local style gets the list's caption for both the normal and the selected look.
            // stTenu only points to it, so it has to outlive the drawing call.
            clLigne.clGetLibelleLigne() = pclStyle->clGetStyleListe().clGetLibelleLigne();
            clLigne.clGetLibelleLigneSelect() = clLigne.clGetLibelleLigne();
            clLigne.SetHauteurLigne(pcl->nConvertAPIVersKVKM(rValeur.bottom - rValeur.top));
            STElementCombo stTenu;
            stTenu.pclStyleLigne = &clLigne;
            if (_vpMakeDataPourAffVal(pclListe->clGetValMemOptimise(), pszAffiche, &stTenu)) {
                _DrawValueListeRect(clDessin, rValeur, stTenu, bGrise, nOptions);
                return;
            }
        }
    }
    _DrawEnDehorsListeRect(clDessin, rValeur, stElement);
}

void CVueChampCombo::_DrawEnDehorsListeRect(const CInfoDessin& clDessin, const tagRECT& rc,
                                            const STElementCombo& stElement) {
    CChampCombo* pcl = _pclGetCombo();
    if (!pcl) return;
    // The element's line style decides when there is one, even if its colour differs from the
    // combo's own background.
    const CCouleur cl = stElement.pclStyleLigne ? stElement.pclStyleLigne->clGetLibelleLigne().clGetCouleurFond()
                                                : CCouleur(pcl->_vclGetBackGroundColor());
    sFillColorRect(clDessin, cl, rc);
}

void CVueChampCombo::_DrawRectFondSansSaisie(const CInfoDessin& clDessin, const tagRECT& rc,
                                             const CStyleLigne* pclStyleLigne, bool bFocus, bool bGrise) {
    CChampCombo* pcl = _pclGetCombo();
    CStyleCombo* pclStyle = pcl ? pcl->pclGetStyleCombo() : nullptr;
    // A nine-image frame has already painted the background in the non-client pass, and a fill
    // here would cover it.
    if (!pclStyle || pclStyle->clGetCadreSaisie().eGetStyle() == CADRE_9IMAGES) return;
    CCouleur cl;
    // The order matters: a line style wins over everything, so focus changes the background here
    // only for a combo without edit part and an element without line style.
    if (pclStyleLigne)
        cl = pclStyleLigne->clGetLibelleLigne().clGetCouleurFond();
    else if (pcl->bAvecSaisie())
        cl = pclStyle->clGetCouleurFondSaisie();
    else if (bFocus)
        cl = pclStyle->clGetStyleListe().clGetLibelleLigneSelect().clGetCouleurFond();
    else
        cl = CCouleur(pcl->vclGetPropCouleurFond());
    // Only the standard window background turns into the button face when greyed; a colour chosen
    // for the row or the combo stays as it is.
    if (bGrise && cl.nGetValeur() == CCouleur::SysFondFenetre.nGetValeur()) cl = CCouleur::Sys3DBouton;
    IPeintre* pi = piPeintre(clDessin);
    if (!pi || bSansCouleurTrace(cl)) return;
    tagRECT r = rc;
    clDessin.AppliqueOffset(&r);
    const CBrosse clBrosse(cl);
    // The outline uses the fill colour, so no border shows around the value.
    const CStylo clStylo(STYLO_PLEIN, 1, cl);
    pi->RemplitRectangle(&clBrosse, &clStylo, CRectangle2D(r));
}

void CVueChampCombo::_DrawValueListeRect(const CInfoDessin& clDessin, const tagRECT& rc,
                                         const STElementCombo& stElement, bool bGrise, unsigned nOptions) {
    CChampCombo* pcl = _pclGetCombo();
    CStyleCombo* pclStyle = pcl ? pcl->pclGetStyleCombo() : nullptr;
    IPeintre* pi = piPeintre(clDessin);
    if (!pclStyle || !pi) return;
    const bool bFocus = pcl->bIHaveFocus();
    const bool bTranslucide = (nOptions & CInfoDessin::FLAG_TRANSLUCIDE_DESSUS) != 0;
    if (!bTranslucide) _DrawRectFondSansSaisie(clDessin, rc, stElement.pclStyleLigne, bFocus, bGrise);

    CInfoDessin& clInfo = const_cast<CInfoDessin&>(clDessin);
    // The painter's state is saved before the clipping and restored after it, so the two pairs
    // nest. The early return above comes before both, and nothing between here and the end
    // returns.
    pi->SauveEtat();
    const int nJeton = clInfo.nSauveClippingEtIntersectRect(rc, 0);
    const std::wstring sTexte = pcl->GetStrFromElemListe(stElement);

    CStyleListe& clStyleListe = pclStyle->clGetStyleListe();
    CStyleLigne& clSource = stElement.pclStyleLigne ? *stElement.pclStyleLigne : clStyleListe.clGetStyleLigne();
    // Over what lies beneath, or inside a nine-image frame, the row keeps
    // no background of its own: a copy with transparent captions.
    CStyleLigne* pclCopie = nullptr;
    // The copy is needed because transparent captions written into the source would remain in the
    // list's shared style. It is deleted at the end of the method.
    if (bTranslucide || pclStyle->clGetCadreSaisie().eGetStyle() == CADRE_9IMAGES) {
        pclCopie = new CStyleLigne(pcl->piGetContextePolice());
        pclCopie->CopieFrom(clSource);
        pclCopie->clGetLibelleLigne().SetCouleurFond(CCouleur::Transparent);
        pclCopie->clGetLibelleLigneSelect().SetCouleurFond(CCouleur::Transparent);
    }
    CStyleLigne& clLigne = pclCopie ? *pclCopie : clSource;
    // The row shows in the list's text colour, whatever its own
    // (a table cell keeps its caption's)
    const CCouleur clTexte = (nOptions & OPTION_COULEUR_LIBELLE) ? clLigne.clGetLibelleLigne().clGetCouleur()
                                                                 : clStyleListe.clGetLibelleLigne().clGetCouleur();
    // Without a copy, clLigne is the shared style itself, so both text colours are kept here and
    // put back after the row is drawn.
    const CCouleur clAvant = clLigne.clGetLibelleLigne().clGetCouleur();
    const CCouleur clAvantSelect = clLigne.clGetLibelleLigneSelect().clGetCouleur();
    clLigne.clGetLibelleLigne().SetCouleur(clTexte);
    // Both captions get the same text colour, so it holds whichever of the two the row drawing
    // picks for a focused combo.
    clLigne.clGetLibelleLigneSelect().SetCouleur(clTexte);

    // The row as the open list draws it: not selected, focused, greyed.
    if (auto* pclVueListe = dynamic_cast<CVueChampListe_Win32*>(vpiGetVueChampListe())) {
        STEtatAffichage stEtat;
        stEtat.bGrise = bGrise ? 1 : 0;
        // Focused, the closed value shows in the selection colours.
        stEtat.bSelection = bFocus ? 1 : 0;
        // The row number is the combo's selection even when the text comes from a looper row or a
        // table cell; the text and the line style passed here carry the given value.
        pclVueListe->bAfficheLigneData(pcl->nComboSelect(), CTString(sTexte.c_str()), clInfo, rc.left, rc.top,
                                       rc.right - rc.left, stEtat, &clLigne, rc.bottom - rc.top);
    } else {
        // Focus is bit 2 and greyed is bit 4, so a combo with both passes 6.
        const unsigned nEtat = (bFocus ? 2u : 0u) | (bGrise ? 4u : 0u);
        pcl->vbAfficheLigneListe(clInfo, pcl->nComboSelect(), sTexte.c_str(), rc.left, rc.top, rc.right - rc.left,
                                 rc.bottom - rc.top, nEtat, clLigne);
    }

    // Colours go back before the copy is deleted, since clLigne may refer to that copy.
    clLigne.clGetLibelleLigne().SetCouleur(clAvant);
    clLigne.clGetLibelleLigneSelect().SetCouleur(clAvantSelect);
    delete pclCopie;
    clInfo.RestaureClipping(nJeton, 0);
    pi->RestaureEtat();
}

// Stores only the text and leaves pclStyleLigne as the caller set it. A null text becomes an empty
// one; only a null element makes it fail.
bool CVueChampCombo::_vpMakeDataPourAffVal(const CAny& /*clValeur*/, const wchar_t* pszTexte,
                                           STElementCombo* pstElement) {
    if (!pstElement) return false;
    pstElement->sTexte = pszTexte ? pszTexte : L"";
    return true;
}

// Options for a table cell
void CVueChampCombo::DrawValueRect(const CInfoDessin& clDessin, const CAny& clValeur, const tagRECT& rc,
                                   const CLibelle& clLibelle, bool bGrise, unsigned nOptions) {
    CChampCombo* pcl = _pclGetCombo();
    if (!pcl) return;
    // The given caption serves for both the normal and the selected look, so a focused combo does
    // not bring the list's selection style into the cell. The style lives on the stack and
    // stElement borrows it for the calls below.
    CStyleLigne clLigne(pcl->piGetContextePolice());
    clLigne.clGetLibelleLigne() = clLibelle;
    clLigne.clGetLibelleLigneSelect() = clLibelle;
    clLigne.SetHauteurLigne(pcl->nConvertAPIVersKVKM(rc.bottom - rc.top));
    STElementCombo stElement;
    stElement.pclStyleLigne = &clLigne;
    std::wstring sTexte;
    // Both steps must succeed: the value has to match a row of the list, and the element has to be
    // built from that row's display text.
    if (pcl->bGetValAffLigneFromValeur(clValeur, &sTexte) &&
        _vpMakeDataPourAffVal(clValeur, sTexte.c_str(), &stElement)) {
        // Options for a table cell
        _DrawValueListeRect(clDessin, rc, stElement, bGrise, nOptions);
        return;
    }
    // A translucent value leaves the background beneath
    if (!(nOptions & CInfoDessin::FLAG_TRANSLUCIDE_DESSUS)) _DrawEnDehorsListeRect(clDessin, rc, stElement);
}
