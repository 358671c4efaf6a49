// The check box's style properties (caption alignment, colours, font, the
// check image's states), its answers to the window (tab stop, clicked
// option), the change of language and the translation of its options, the
// value kept while a looper row is drawn, and the data binding per option.
#include <QtWidgets/QWidget>

#include <cwchar>

#include "base/errors/XError.h"
#include "base/gdi/Couleur.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/controles/Interrupteur.h"
#include "gui/controles/Option.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/habillage/Libelle.h"
#include "gui/lien/LienNQ.h"
#include "gui/objet/VisiteurTraduction.h"
#include "gui/style/StyleInterrupteur.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
namespace proprietes_interrupteur {

// The language's caption and secondary-caption properties.
constexpr int PROP_LIBELLE = 5;
constexpr int PROP_SOUS_LIBELLE = 163;

// An alignment from a language value: 0 to 2, else -1.
int nAlignement(const CAny& clValeur) {
    // 0 is a valid alignment, so the conversion flag is needed to tell a real 0 from a value that
    // did not convert; -1 stands for both a failed conversion and a number out of range.
    int nOk = 0;
    const int n = nGetINTFromCAnyRC(clValeur, &nOk);
    return nOk && n >= 0 && n <= 2 ? n : -1;
}

// A live control lays its options out again and repaints.
void Redispose(CInterrupteur& cl) {
    // A control that is not live yet needs no layout or repaint, so its properties can be set
    // without either.
    if (!cl.bVivant()) return;
    cl.UpdateGeometry(0, 0);
    cl.Invalidate(nullptr, 0);
}

// One alignment of the option captions from a language value, the other kept.
void SetCadrage(CInterrupteur& cl, const CAny& clValeur, bool bHorizontal) {
    const int n = nAlignement(clValeur);
    CStyleInterrupteur* pclStyle = cl.pclGetStyleInterrupteur();
    // An alignment out of range or a control without a style changes nothing and triggers no
    // layout.
    if (n < 0 || !pclStyle) return;
    // SetAlign takes both alignments at once, vertical first, so the one not being changed is read
    // back and passed again. The reference edits the style's own label in place.
    CLibelle& clLibelle = pclStyle->clGetLibelleOption();
    if (bHorizontal)
        clLibelle.SetAlign(clLibelle.eGetVAlign(), static_cast<EHAlign>(n));
    else
        clLibelle.SetAlign(static_cast<EVAlign>(n), clLibelle.eGetHAlign());
    Redispose(cl);
}

}  // namespace proprietes_interrupteur
}  // namespace

using namespace proprietes_interrupteur;

// ---------------------------------------------------------------------------
// Caption alignment

void CInterrupteur::xSet_PropCadrageH(const CAny& clValeur, const STProp*) { SetCadrage(*this, clValeur, true); }

// Without a style the answer is 0, the same as the first alignment.
void CInterrupteur::xGet_PropCadrageH(CAny* pclResultat, const STProp*) {
    CStyleInterrupteur* pclStyle = pclGetStyleInterrupteur();
    SetCAnyEntier(pclResultat, pclStyle ? static_cast<int>(pclStyle->clGetLibelleOption().eGetHAlign()) : 0);
}

void CInterrupteur::xSet_PropCadrageV(const CAny& clValeur, const STProp*) { SetCadrage(*this, clValeur, false); }

void CInterrupteur::xGet_PropCadrageV(CAny* pclResultat, const STProp*) {
    CStyleInterrupteur* pclStyle = pclGetStyleInterrupteur();
    SetCAnyEntier(pclResultat, pclStyle ? static_cast<int>(pclStyle->clGetLibelleOption().eGetVAlign()) : 0);
}

// ---------------------------------------------------------------------------
// Check image states, double click

void CInterrupteur::xSet_PropImageEtat(const CAny& clValeur, const STProp*) {
    // m_bLookVista decides which count the property means: m_nNbEtatImage when set, the animation
    // steps otherwise. xGet_PropImageEtat chooses the same way, so a change of that flag changes
    // what the property reads.
    int nOk = 0;
    const int n = nGetINTFromCAnyRC(clValeur, &nOk);
    if (!nOk) return;
    if (m_bLookVista) {
        // The pictograms' states across (their rows stay).
        m_nNbEtatImage = n < 1 ? 1 : n;
    } else {
        // In edit mode the step count is left alone; the branch above has no such limit.
        if (bModeEdition()) return;
        SetNbEtapeAnimYCoche(n);
    }
    if (bVivant()) Invalidate(nullptr, 0);
}

void CInterrupteur::xGet_PropImageEtat(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_bLookVista ? m_nNbEtatImage : m_nNbEtapeAnimY);
}

void CInterrupteur::xSet_PropDoubleClic(const CAny& clValeur, const STProp*) { _SetPropDoubleClic(clValeur); }
void CInterrupteur::xGet_PropDoubleClic(CAny* pclResultat, const STProp*) { _clGetPropDoubleClic(pclResultat); }

// ---------------------------------------------------------------------------
// Colours and font

uint32_t CInterrupteur::vclGetPropCouleur() {
    CStyleInterrupteur* pclStyle = pclGetStyleInterrupteur();
    return pclStyle ? pclStyle->clGetLibelleOption().clGetCouleur().nGetValeur() : COULEUR_NON_DONNEE;
}

void CInterrupteur::vSetPropCouleur(uint32_t nCouleur) {
    if (CStyleInterrupteur* pclStyle = pclGetStyleInterrupteur())
        pclStyle->clGetLibelleOption().SetCouleur(CCouleur(nCouleur));
}

// The base class takes the colour in every case; the captions take it when the style's frame is
// CADRE_FOND or comes before it. The comparison relies on the order of the frame constants, so a
// new one must be placed with that in mind.
void CInterrupteur::vSetPropCouleurFond(uint32_t nCouleur) {
    CChamp::vSetPropCouleurFond(nCouleur);
    CStyleInterrupteur* pclStyle = pclGetStyleInterrupteur();
    // A drawn frame of the style's own keeps its background: the captions
    // are drawn over it (none or a plain background is no such frame).
    if (pclStyle && pclStyle->clGetCadreLibelle().eGetStyle() <= CADRE_FOND)
        pclStyle->clGetLibelleOption().SetCouleurFond(CCouleur(nCouleur));
}

CPolice* CInterrupteur::vpclGetGetPolice() {
    CStyleInterrupteur* pclStyle = pclGetStyleInterrupteur();
    return pclStyle ? pclStyle->clGetLibelleOption().pclGetPolice() : nullptr;
}

// COULEUR_NON_DONNEE means the caller gave no colour, and the captions keep theirs. A new font
// changes the size of the captions, hence the new layout at the end.
void CInterrupteur::vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) {
    CStyleInterrupteur* pclStyle = pclGetStyleInterrupteur();
    if (!pclStyle) return;
    CLibelle& clLibelle = pclStyle->clGetLibelleOption();
    clLibelle.SetPoliceLibelle(stLogFont);
    if (clCouleur != COULEUR_NON_DONNEE) clLibelle.SetCouleur(CCouleur(clCouleur));
    Redispose(*this);
}

// ---------------------------------------------------------------------------
// Focus and hit testing

bool CInterrupteur::vbTabStop(int nMode) {
    // The control refuses the tab stop when the current option's index is invalid and no option is
    // active; one of the two is enough to leave the decision to CChamp.
    if (!bOptionValide(m_nOptionCourante) && nGetPremiereOptionActive() < 0) return false;
    return CChamp::vbTabStop(nMode);
}

// The base class is asked first and the entry code runs if it agrees; a refusal by either keeps
// the focus out.
bool CInterrupteur::_vbAccepteEntree(int nCause) {
    if (!CChamp::_vbAccepteEntree(nCause)) return false;
    return _bExecuteCodeEntree();
}

// The order is the reverse of entry: the exit code runs first, and if it refuses, the base class
// is not asked.
bool CInterrupteur::_vbAccepteSortie() {
    if (!_bExecuteCodeSortie()) return false;
    return CChamp::_vbAccepteSortie();
}

// The base class drops its cached fonts before the options work out their frames again.
void CInterrupteur::vDiscardFontCache() {
    CChamp::vDiscardFontCache();
    for (COption* p : m_tabOptions) p->RecalculeCadreBitmap();
}

// Options are tried in index order and the first one containing the point wins. Invisible ones are
// skipped, grayed ones count when bGriseAussi is set, and -1 means no option was hit.
int CInterrupteur::nGetClickedOption(int nX, int nY, bool bGriseAussi) {
    for (int i = 0; i < nGetNbOption(); ++i) {
        const COption* p = m_tabOptions[i];
        const int e = p->eGetEtat();
        if (!p->bEstVisible() || !(e == COption::ETAT_ACTIF || (bGriseAussi && e == COption::ETAT_GRISE))) continue;
        if (bPointDansOption(i, nX, nY)) return i;
    }
    return -1;
}

// Turns a screen point into one relative to the client area, then looks for an option there,
// grayed ones included. Without a widget the answer is -1.
int CInterrupteur::nGetOptionSousPointEcran(int nX, int nY) {
    QWidget* pWidget = pGetFenetre();
    if (!pWidget) return -1;
    const QPoint pt = pWidget->mapFromGlobal(QPoint(nX, nY));
    tagRECT rc{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(this, nullptr, &rc);
    // The point is still relative to the widget, so the client area's corner is taken off: (50,
    // 30) with a corner at (10, 5) is tested as (40, 25).
    return nGetClickedOption(pt.x() - rc.left, pt.y() - rc.top, true);
}

// ---------------------------------------------------------------------------
// Language change and translation

void CInterrupteur::vChangeLangueChamp(CChamp* pclAvant, CChamp* pclApres, eLANGUE eAvant, eLANGUE eApres) {
    // The base class handles the control's own texts first. pclAvant supplies the captions of the
    // old language and pclApres those of the new one.
    CChamp::vChangeLangueChamp(pclAvant, pclApres, eAvant, eApres);
    auto* pclModele = dynamic_cast<CInterrupteur*>(pclAvant);
    auto* pclCible = dynamic_cast<CInterrupteur*>(pclApres);
    const int n = nGetNbOption();
    // Options are paired by index, so all three controls must have the same number. A control of
    // another type gives null from the cast and also ends the work here.
    if (!pclModele || !pclCible || n == 0 || pclModele->nGetNbOption() != n || pclCible->nGetNbOption() != n) return;
    for (int i = 0; i < n; ++i) {
        // If the option shows "Oui", as the old language's control does, it takes the new one's
        // "Yes"; if the program had set "Peut-être", the comparison fails and that text stays. The
        // secondary caption is handed to SetPropSiNonModifieEnProg with the same three options.
        COption* p = m_tabOptions[i];
        COption* pModele = pclModele->m_tabOptions[i];
        COption* pCible = pclCible->m_tabOptions[i];
        // A caption the program changed keeps its text.
        if (std::wcscmp(pszGetLibelleOption(i), pclModele->pszGetLibelleOption(i)) == 0)
            p->SetLibelle(pclCible->pszGetLibelleOption(i));
        CObjetAPCodeOBJ::SetPropSiNonModifieEnProg(PROP_SOUS_LIBELLE, p, pModele, pCible, nullptr);
    }
    Redispose(*this);
}

void CInterrupteur::vVisiteChaineATraduire(IVisiteurTraduction* piVisiteur) {
    CChamp::vVisiteChaineATraduire(piVisiteur);
    if (!piVisiteur) return;
    // The visitor receives the option itself with a property number, caption first and secondary
    // caption next, so it can reach each text through the option.
    for (COption* p : m_tabOptions) {
        piVisiteur->vVisite(p, PROP_LIBELLE);
        piVisiteur->vVisite(p, PROP_SOUS_LIBELLE);
    }
}

// ---------------------------------------------------------------------------
// Looper rows

void CInterrupteur::vSauveParamAvantRedrawZR() {
    // Keeps the value as an integer, and also as text when there are several options, since the
    // integer cannot hold a joined list. vRestaureParamApresRedrawZR picks one by option count, so
    // that count must not change between the two calls.
    CAny cl;
    xGet_PropValeur(&cl, nullptr);
    m_nValeurZR = nGetINTFromCAny(cl);
    if (nGetNbOption() > 1) m_sValeurZR = COption::s_sTexte(cl);
}

void CInterrupteur::vRestaureParamApresRedrawZR() {
    CAny cl;
    if (nGetNbOption() < 2)
        SetCAnyEntier(&cl, m_nValeurZR);
    else
        SetCAnyTexte(&cl, m_sValeurZR.pszGet() ? m_sValeurZR.pszGet() : L"");
    try {
        // The value goes back through the same property that read it, so a joined text is cut up
        // again and shared among the options.
        xSet_PropValeur(cl, nullptr);
    } catch (const CXError&) {
        // A value an option refuses leaves it as it is.
    }
}

// ---------------------------------------------------------------------------
// Data binding

namespace {
namespace liaison_interrupteur {

// The link's index for option i, then back to what it was.
class CIndiceLien {
public:
    // The old index is read in the initialiser list, before the body replaces it; reading it later
    // would save the new one.
    CIndiceLien(CLienNQ& clLien, int nIndice) : m_clLien(clLien), m_nAvant(clLien.stGetPrimaire().m_nIndice) {
        m_clLien.SetIndicePrimaire(nIndice);
    }
    // Running from the destructor, the index is put back even when the binding call throws.
    ~CIndiceLien() { m_clLien.SetIndicePrimaire(m_nAvant); }
    // A copy would put the index back a second time, possibly after another option had set its
    // own.
    CIndiceLien(const CIndiceLien&) = delete;
    CIndiceLien& operator=(const CIndiceLien&) = delete;

private:
    // The link is held by reference and must outlive this object.
    CLienNQ& m_clLien;
    int m_nAvant;
};

}  // namespace liaison_interrupteur
}  // namespace

// With fewer than two options, or when bEstCibleMosa holds, the control is bound as a single value
// by CChamp. Otherwise each option is filled from its own index of the linked item.
bool CInterrupteur::vbRubriqueVersChamp(int nOptions, CXError* pclErreur) {
    if (nGetNbOption() < 2 || bEstCibleMosa()) return CChamp::vbRubriqueVersChamp(nOptions, pclErreur);
    CLienNQ& clLien = rclGetLienNQ();
    for (int i = 0; i < nGetNbOption(); ++i) {
        // Link indexes start at 1, so option 0 uses index 1. The object lives for one turn of the
        // loop, and the old index is back before the next option and before the repaint.
        liaison_interrupteur::CIndiceLien clIndice(clLien, i + 1);
        clLien.RubriqueVersChamp(m_tabOptions[i], nullptr);
    }
    Invalidate(nullptr, 0);
    return true;
}

// Counterpart of vbRubriqueVersChamp: the same test and the same indexes, so each option writes
// where it was read from. The options are the source here, so no repaint is asked for.
bool CInterrupteur::vbChampVersRubrique(int nOptions, CXError* pclErreur) {
    if (nGetNbOption() < 2 || bEstCibleMosa()) return CChamp::vbChampVersRubrique(nOptions, pclErreur);
    CLienNQ& clLien = rclGetLienNQ();
    for (int i = 0; i < nGetNbOption(); ++i) {
        liaison_interrupteur::CIndiceLien clIndice(clLien, i + 1);
        clLien.ChampVersRubrique(m_tabOptions[i]);
    }
    return true;
}
