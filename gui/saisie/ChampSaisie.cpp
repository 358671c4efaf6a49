/*
 * Implements the edit control on top of a Qt line editor or, when multi-line, a Qt text editor,
 * both reached through the control's view. Property setters convert the incoming CAny, store it in
 * a field and then, if the control is alive, redraw, rebuild the displayed text or recreate the
 * widget, depending on what the setting affects. The selection has two homes: the widget while the
 * control has the focus, and a saved pair of bounds otherwise, so code that moves the cursor
 * without the focus must update both. Changes of the data link or of the option word also reset
 * the assisted input. Widget access copes with an absent view by doing nothing or giving a neutral
 * answer.
 */
#include <typeinfo>
#include "gui/saisie/ChampSaisie.h"

#include <new>

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>

#include "base/masks/MasqueDateHeure.h"
#include "base/masks/MasqueNumerique.h"
#include "base/masks/MasqueTextePredefini.h"
#include "base/text/Langue.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/controles/GestionEuro.h"
#include "gui/fenetre/VueBase.h"
#include "gui/saisie/ControleurChampSaisie_QT.h"
#include "gui/saisie/DispatcherSaisie_QT.h"
#include "gui/saisie/IVueChampSaisie.h"
#include "gui/saisie/TableSaisie.h"
#include "gui/saisie/VueChampSaisie_QT.h"
#include "gui/style/StyleSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

// ---------------------------------------------------------------------------
// Lifecycle and identity

CSaisie::CSaisie() {
    // Both values start as empty texts, so a mask read before one is set copies a text and not an
    // untyped value.
    m_clValeur.SetPSTRX(L"");
    m_clValeurMasque.SetPSTRX(L"");
}

CSaisie::~CSaisie() {
    // The currency manager first, then the mask; the scroll bars and the
    // style go with the control base.
    _TermEuro();
    // This object is counted, so the control gives up its own reference and does not delete it.
    if (m_pclEuroLu) m_pclEuroLu->nRelease();
    sLibereMasque(m_pclMasque);
    // Cleared at once because the teardown that follows, here and in the bases, may still ask
    // about the mask; the queries of this class accept a null mask but not a freed one.
    m_pclMasque = nullptr;
    _LibereSaisieAssistee();  // assisted input
}

// Creation takes two steps, construction then hResInit, and the caller gets the object only when
// both succeed; otherwise *ppObjet stays null. The failures are the usual COM results for a null
// pointer, lack of memory and a general error. The object goes out as a CObjet* inside a void*, so
// the caller must convert it back to CObjet* and to no other type.
int32_t CSaisie::hResCreateInstance(void** ppObjet) {
    if (!ppObjet) return static_cast<int32_t>(0x80004003u);
    *ppObjet = nullptr;
    // The nothrow form turns a failed allocation into a null pointer, which the next line maps to
    // a result code.
    auto* pcl = new (std::nothrow) CSaisie;
    if (!pcl) return static_cast<int32_t>(0x8007000Eu);
    if (pcl->hResInit() < 0) {
        // A half-initialised object is given up through its count, like any other, and the code
        // hResInit returned is replaced by the general error.
        pcl->nRelease();
        return static_cast<int32_t>(0x80004005u);
    }
    *ppObjet = static_cast<CObjet*>(static_cast<CFenCommun*>(pcl));
    return 0;
}

int CSaisie::hResCreateStyle() {
    _PrendStyleNeuf(new CStyleSaisie(piGetContextePolice()), false);
    return 0;
}

bool CSaisie::_vbStylePartageable() const {
    // The typeid comparisons demand the exact classes, so a class derived from the control or from
    // the style does not share. The null test must come before typeid(*m_pclStyle), which throws
    // on a null pointer.
    return typeid(*this) == typeid(CSaisie) && m_pclStyle && typeid(*m_pclStyle) == typeid(CStyleSaisie);
}

CStyleSaisie* CSaisie::_pclGetStyleSaisieModif() {
    // Called for its effect, with the result unused. The typed pointer is read afterwards so that
    // it names the style this call leaves in place.
    pclGetStyleModif();
    return _pclGetStyleSaisie();
}

void CSaisie::NoteRectCadreSaisie(const tagRECT& r) {
    m_rCadreSaisieDessin = r;
    // The flag marks the rectangle as really noted, which the coordinates alone could not tell
    // from their initial values.
    m_bRectCadreSaisieDessin = true;
}

// The control factory's creation function of the edit (type 2).
int32_t OBJ_hResCreateInstanceSaisie(void** ppObjet) { return CSaisie::hResCreateInstance(ppObjet); }

const int32_t* CSaisie::pclGetTablePcodeUtilise() {
    // The list ends at -1, so a new number goes before it. The array is static because the caller
    // receives a pointer to it.
    static const int32_t s_tab[] = {14, 15, 16, 17, 276, 277, 278, -1};
    return s_tab;
}

const int32_t* CSaisie::_vpclGetTablePcodeOptionnelUtilise() {
    static const int32_t s_tab[] = {169, 152, 153, -1};
    return s_tab;
}

uint16_t CSaisie::vwGetTypePourPropriete(int nSelecteur) {
    // Only selector 1 looks at the input type. A date whose mask also holds a time gives 26, a
    // plain date 24 and a time 25; a numeric input, or a date under another selector, falls
    // through to 31.
    if (nSelecteur == 1) {
        if (m_eTypeSaisie == TYPESAISIE_DATE) return bEstTypeSaisieDateHeure() ? 26 : 24;
        if (m_eTypeSaisie == TYPESAISIE_HEURE) return 25;
    }
    return 31;
}

bool CSaisie::bEstTypeSaisieDateHeure() const {
    // A date input without a mask, or with one that is not a date mask, answers false: only the
    // mask knows whether a time goes with the date.
    if (m_eTypeSaisie != TYPESAISIE_DATE || !m_pclMasque) return false;
    CMasqueDateHeure* pclDate = m_pclMasque->pclCastToMasqueDate();
    return pclDate && pclDate->bEstMasqueDateEtHeure();
}

// ---------------------------------------------------------------------------
// Mask and value type

void CSaisie::vSetMasque(CMasque* pclMasque) {
    // The control owns its mask and frees the former one here. Without this test, setting the same
    // mask again would free the object that is about to be kept. Null is accepted and leaves the
    // control without a mask.
    if (pclMasque == m_pclMasque) return;
    sLibereMasque(m_pclMasque);
    m_pclMasque = pclMasque;
}

int CSaisie::eGetTypeMaskTexte() const { return m_pclMasque ? m_pclMasque->eGetTypeMaskTexte() : 0; }

bool CSaisie::bTexteSansMasque() const {
    // A mask object that is present but empty counts as no mask.
    return m_eTypeSaisie == TYPESAISIE_TEXTE && (!m_pclMasque || m_pclMasque->bEstVide());
}

uint16_t CSaisie::klGetTypeKL() {
    const int eKind = eGetTypeMaskTexte();
    // Some text masks impose a type whatever m_wTypeKL holds: kinds 78 to 80 give 154 and kind 81
    // gives 155.
    if (eKind >= 78 && eKind <= 81) return eKind == 81 ? 155 : 154;
    // In ANSI compatibility the two wide text types are reported as their 8-bit counterparts. The
    // stored type is not changed, so the answer follows the Unicode setting if that changes later.
    if (!bUnicode() && bCompatAnsi()) {
        if (m_wTypeKL == ANYTYPE_KLPSTRW) return ANYTYPE_KLPSTRA;
        if (m_wTypeKL == ANYTYPE_KLDSTRW) return ANYTYPE_KLDSTRA;
    }
    return m_wTypeKL;
}

void CSaisie::SetTexteConseil(const wchar_t* psz) {
    // Null is stored as an empty text, so the readers of the hint need no null test.
    m_sTexteConseil.Set(psz ? psz : L"");
    if (bVivant()) Invalidate(nullptr, 1);
}

// ---------------------------------------------------------------------------
// Code page

unsigned CSaisie::dwGetCodePage() {
    // The Unicode setting wins over any stored page. CODE_PAGE_MODULE is a marker meaning "ask the
    // base", not a page, and must not reach a conversion.
    if (bUnicode()) return 65001;
    return m_dwCodePage == CODE_PAGE_MODULE ? CFenCommun::dwGetCodePage() : m_dwCodePage;
}

unsigned CSaisie::vnGetCodePagePourMasque() {
    // Assisted input of file names has its mask work in UTF-8 even when the control itself is not
    // Unicode, except in ANSI compatibility.
    if (m_bSaisieAssisteeNomFichier && !bCompatAnsi()) return 65001;
    return dwGetCodePage();
}

bool CSaisie::_vbForceAnsi() {
    if (bUnicode()) return false;
    const unsigned n = dwGetCodePage();
    // Pages 0 and 1252 are the only ones accepted: a control on page 1250 answers false even in
    // ANSI compatibility.
    return (n == 0 || n == 1252) && bCompatAnsi();
}

// ---------------------------------------------------------------------------
// Links and persistence

bool CSaisie::vbSetLienAsText(const wchar_t* pszLien, CXError* pclErreur) {
    const bool b = CChamp::vbSetLienAsText(pszLien, pclErreur);
    // Done even when the base reports a failure. What the assisted input has gathered belongs to
    // the former link, and each of the three ways to change the link in this section ends with the
    // same reset.
    _RAZSaisieAssistee();
    return b;
}

void CSaisie::vResetLienNQ() {
    CChamp::vResetLienNQ();
    _RAZSaisieAssistee();
}

void CSaisie::xSet_PropLienNQ(const CAny& clValeur, const STProp* pstProp) {
    CChamp::xSet_PropLienNQ(clValeur, pstProp);
    _RAZSaisieAssistee();
}

void CSaisie::vSauveValeurPersistante() {
    // A text-type password is never saved by the automatic saving of values.
    if (bPassword()) return;
    // The return above skips the input history as well as the value, so this method hands a
    // password to neither.
    CChamp::_SauveValeurPersistante();
    _FaaSauveSaisieGestionSaveOnClose();  // assisted input: the history
}

// ---------------------------------------------------------------------------
// Helpers of the property setters

// _RecreeSiVivant: with the geometry (ChampSaisieGeometrie.cpp).

void CSaisie::_AppliqueEchoMotDePasse() {
    // Only the line editor has an echo mode. With a text editor, or before there is a view,
    // nothing happens here and just the flag remembers the setting.
    CVueChampSaisie_QT* pclVue = pclGetVueSaisie();
    if (QLineEdit* p = pclVue ? pclVue->pclGetLineEdit() : nullptr)
        p->setEchoMode(m_bMotDePasse ? QLineEdit::Password : QLineEdit::Normal);
}

// ---------------------------------------------------------------------------
// Properties

void CSaisie::xGet_PropTaille(CAny* pclResultat, const STProp*) {
    // A numeric input reports the stored size itself; the other types go through the computed
    // limit that the view also receives.
    SetCAnyEntier(pclResultat, m_eTypeSaisie == TYPESAISIE_NUMERIQUE ? m_nTailleMax : nGetTailleMaxSaisie());
}

// A value that cannot be read as an integer counts as 0. The view is given the size read back from
// the control, not the argument, so both work with the same limit.
void CSaisie::xSet_PropTaille(const CAny& clValeur, const STProp*) {
    SetTailleMaxSaisieDirect(nGetINTFromCAnyValDefaut(clValeur, 0));
    // 0 is no limit for the view.
    if (IVueChampSaisie* pi = _piGetVueTexte()) pi->vChangeTailleMaxSaisie(nGetTailleMaxSaisie());
}

// Without the focus the saved bounds answer in place of the widget. A negative bound reads as 0,
// since the cast to unsigned would make it a huge position. Both pointers are written without a
// test and must not be null.
void CSaisie::_GetSelectionCourante(unsigned* pnDebut, unsigned* pnFin) {
    *pnDebut = *pnFin = 0;
    if (bIHaveFocus()) {
        GetSelection(pnDebut, pnFin);
        return;
    }
    *pnDebut = static_cast<unsigned>(m_nSauveSelDebut < 0 ? 0 : m_nSauveSelDebut);
    *pnFin = static_cast<unsigned>(m_nSauveSelFin < 0 ? 0 : m_nSauveSelFin);
}

void CSaisie::xGet_PropCurseur(CAny* pclResultat, const STProp*) {
    unsigned nDebut = 0, nFin = 0;
    _GetSelectionCourante(&nDebut, &nFin);
    // The property counts from 1 and the widget from 0: a cursor before the first character reads
    // as 1.
    SetCAnyEntier(pclResultat, static_cast<int32_t>(nDebut) + 1);
}

void CSaisie::_SauveTexteWidget() {
    CTString s;
    GetTextAffiche(&s);
    m_sSauveSaisie = s;
}

void CSaisie::xSet_PropCurseur(const CAny& clValeur, const STProp*) {
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    // Back from the property's count to the widget's: 5 becomes position 4, while 1, 0 and
    // negative values all become 0.
    const int nPos = n < 1 ? 0 : n - 1;
    const bool bFocus = bIHaveFocus();
    if (!bFocus && !bIsWindowVisible()) m_bCurseurPendantCache = 1;
    _SetSelectionWidget(nPos, nPos);
    // Without the focus, _GetSelectionCourante reads these bounds and not the widget, so the new
    // position must be stored here for the property to return it.
    if (!bFocus) {
        m_nSauveSelDebut = nPos;
        m_nSauveSelFin = nPos;
    }
    // The rest of the method serves only a cursor set by the entry code before the focus has
    // arrived. In the other cases the work is done, apart from the saved text of a table column's
    // editor.
    if (bFocus || !vbInPcodeDEntree()) {
        if (m_piTable) _SauveTexteWidget();
        return;
    }
    // Entering: the text saved is the input form, the display form is put back.
    ValeurInterneVersAffichage(1);
    _SauveTexteWidget();
    ValeurInterneVersAffichage(0);
    // Replacing the text twice may have moved the cursor, so it is set again from the bounds
    // stored above.
    _SetSelectionWidget(m_nSauveSelDebut, m_nSauveSelFin);
}

void CSaisie::xGet_PropFinCurseur(CAny* pclResultat, const STProp*) {
    unsigned nDebut = 0, nFin = 0;
    _GetSelectionCourante(&nDebut, &nFin);
    // The end bound is exclusive and, like the start, shifted by one: with characters 2 to 4
    // selected the offsets are 1 and 4, so Curseur reads 2 and FinCurseur reads 5.
    SetCAnyEntier(pclResultat, static_cast<int32_t>(nFin) + 1);
}

void CSaisie::xSet_PropFinCurseur(const CAny& clValeur, const STProp*) {
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    const bool bFocus = bIHaveFocus();
    unsigned nDebut = 0, nFinAvant = 0;
    _GetSelectionCourante(&nDebut, &nFinAvant);
    // The end is never placed before the start: with the start at offset 4, a value of 3 gives 4,
    // an empty selection.
    const int nFin = n - 1 > static_cast<int>(nDebut) ? n - 1 : static_cast<int>(nDebut);
    CTString sTexte;
    GetTextAffiche(&sTexte);
    // A table column's editor out of a cell edit gets a text long enough
    // for the selection.
    if (m_piTable && !m_piTable->vbEnSaisie() && !bFocus && sTexte.nTaille() < nFin) {
        sTexte.Vide();
        sTexte.Complete(nFin, L' ');
        SetTextAffiche(sTexte.pszGet(), 1);
    }
    // Measured after the filling above, so a text just lengthened allows the whole selection.
    const int nLongueur = static_cast<int>(sTexte.nTaille());
    // The end may go at most one past the text: with 5 characters, a value of 20 asks for offset
    // 19 and gets 6.
    const int nFinSel = nFin < nLongueur + 1 ? nFin : nLongueur + 1;
    _SetSelectionWidget(static_cast<int>(nDebut), nFinSel);
    // The end is saved even with the focus, but the start only without it.
    m_nSauveSelFin = nFinSel;
    if (!bFocus) m_nSauveSelDebut = static_cast<int>(nDebut);
    if (m_piTable) _SauveTexteWidget();
}

void CSaisie::xGet_PropMultiligne(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, bMultiligne()); }

void CSaisie::xSet_PropMultiligne(const CAny& clValeur, const STProp*) {
    const bool b = bGetBOOLFromCAny(clValeur);
    // Leaving early on an unchanged value matters because the change below recreates the widget.
    if (b == bMultiligne()) return;
    m_bMultiligne = b ? 1 : 0;
    // Multi-line brings automatic vertical scrolling with it; going back to a single line leaves
    // that flag as it is.
    if (b) m_bDefilAutoV = 1;
    // The two modes use different Qt editor classes, chosen when the widgets are created, so a
    // live control has to be rebuilt.
    _RecreeSiVivant();
}

void CSaisie::xGet_PropMotDePasse(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, m_bMotDePasse != 0); }

void CSaisie::xSet_PropMotDePasse(const CAny& clValeur, const STProp*) {
    m_bMotDePasse = bGetBOOLFromCAny(clValeur) ? 1 : 0;
    // The echo mode can change on the existing editor, so no widget is recreated.
    if (bVivant()) _AppliqueEchoMotDePasse();
}

void CSaisie::xGet_PropValeurAffichee(CAny* pclResultat, const STProp*) {
    CTString s;
    GetTextAffiche(&s);
    AffecteAouWSerlonCompat(s.pszGet(), pclResultat, bUnicode() ? 65001 : dwGetCodePage());
    if (bUnicode()) SetCAnyTexte(pclResultat, s.pszGet());
}

void CSaisie::xGet_PropTypeSaisie(CAny* pclResultat, const STProp*) {
    // Two numeric inputs are told apart by their value type and not by the input type: KLCY reads
    // as 4 and KLDECIMAL as 7. The property therefore does not map one to one to m_eTypeSaisie.
    int n = m_eTypeSaisie;
    if (m_eTypeSaisie == TYPESAISIE_NUMERIQUE && m_wTypeKL == ANYTYPE_KLCY) n = 4;
    else if (m_eTypeSaisie == TYPESAISIE_NUMERIQUE && m_wTypeKL == ANYTYPE_KLDECIMAL) n = 7;
    SetCAnyEntier(pclResultat, n);
}

void CSaisie::xGet_PropCadrageH(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nCadrageH); }

void CSaisie::xSet_PropCadrageH(const CAny& clValeur, const STProp*) {
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    if (n == m_nCadrageH) return;
    m_nCadrageH = n;
    _RecreeSiVivant();
}

void CSaisie::xSet_PropCadrageV(const CAny& clValeur, const STProp*) {
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    if (n == m_nCadrageV) return;
    m_nCadrageV = n;
    // Unlike the horizontal alignment, this one needs no new widget. A multi-line control just
    // stores the value.
    if (bVivant() && !bMultiligne()) MAJZoneNC();
}

void CSaisie::xGet_PropBorneMin(CAny* pclResultat, const STProp*) { _GetBorne(m_clBorneMin, pclResultat); }
void CSaisie::xSet_PropBorneMin(const CAny& clValeur, const STProp*) { _SetBorne(&m_clBorneMin, clValeur); }
void CSaisie::xGet_PropBorneMax(CAny* pclResultat, const STProp*) { _GetBorne(m_clBorneMax, pclResultat); }
void CSaisie::xSet_PropBorneMax(const CAny& clValeur, const STProp*) { _SetBorne(&m_clBorneMax, clValeur); }

void CSaisie::xSet_PropEtat(const CAny& clValeur, const STProp* pstProp) {
    // The state is taken before the base call so that only a real change causes a redraw; the base
    // may leave it as it was.
    const FEN_ETAT eAvant = eGetState();
    CFenCommun::xSet_PropEtat(clValeur, pstProp);
    if (eGetState() != eAvant && bVivant()) Invalidate(nullptr, 0);
}

void CSaisie::xGet_PropDeviseAffichage(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_bEuro && m_pclEuro ? m_pclEuro->wGetDeviseAff() : 0);
}

void CSaisie::xSet_PropDeviseAffichage(const CAny& clValeur, const STProp*) {
    // With the currency setting off the write is ignored without an error, and the getter goes on
    // answering 0.
    if (!m_bEuro || !m_pclEuro) return;
    m_pclEuro->SetDeviseAff(static_cast<uint16_t>(nGetINTFromCAnyValDefaut(clValeur, 0)));
    // The order counts: the manager takes the new currency, then the numeric mask is updated from
    // it, and only then is the displayed text rebuilt. Without a numeric mask the manager is
    // called with null.
    m_pclEuro->UpdateDeviseMasque(m_pclMasque ? m_pclMasque->vpclCastToMasqueNumerique() : nullptr, dwGetCodePage());
    if (bVivant()) ValeurInterneVersAffichage(2);
}

void CSaisie::xGet_PropDeviseMemoire(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_bEuro && m_pclEuro ? m_pclEuro->wGetDeviseMem() : 0);
}

void CSaisie::xSet_PropDeviseMemoire(const CAny& clValeur, const STProp*) {
    if (!m_bEuro || !m_pclEuro) return;
    // Unlike the display currency, nothing is rebuilt here: neither the mask nor the shown text is
    // touched.
    m_pclEuro->SetDeviseMem(static_cast<uint16_t>(nGetINTFromCAnyValDefaut(clValeur, 0)));
}

void CSaisie::xGet_PropEllipse(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nEllipse); }

void CSaisie::xSet_PropEllipse(const CAny& clValeur, const STProp*) {
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    // Any other value is ignored, so the field keeps its last accepted mode.
    if (n != ELLIPSE_AUCUNE && n != ELLIPSE_FIN && n != ELLIPSE_CHEMIN && n != ELLIPSE_MOT) return;
    m_nEllipse = n;
    if (bVivant()) Invalidate(nullptr, 0);
}

void CSaisie::xSet_PropHauteur(const CAny& clValeur, const STProp* pstProp) {
    (void)bAscenceurVNeeded();
    CFenCommun::xSet_PropHauteur(clValeur, pstProp);
}

void CSaisie::xGet_PropVerifieOrthographe(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bVerifieOrthographe != 0);
}
void CSaisie::xSet_PropVerifieOrthographe(const CAny& clValeur, const STProp*) {
    m_bVerifieOrthographe = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}

void CSaisie::xSet_PropPoliceAlphabet(const CAny& clValeur, const STProp* pstProp) {
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    if (n != m_nPoliceAlphabet) {
        m_nPoliceAlphabet = n;
        // 65001 is taken directly as a code page; other numbers are character sets and must be
        // translated to their page. The base call below runs even when the number is unchanged.
        vSetCodePage(n == 65001 ? 65001u : dwGetCodePageFromCharset(n));
    }
    CFenCommun::xSet_PropPoliceAlphabet(clValeur, pstProp);
}

void CSaisie::xGet_PropTexteConseil(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_sTexteConseil.pszGet());
}

void CSaisie::xSet_PropTexteConseil(const CAny& clValeur, const STProp*) {
    // clTravail can hold the converted text that the returned pointer refers to, so it has to live
    // until SetTexteConseil has copied it.
    CAny clTravail;
    int nOk = 0;
    SetTexteConseil(pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk));
}

void CSaisie::xGet_PropEffacementAutomatique(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bEffacementAuto != 0);
}
void CSaisie::xSet_PropEffacementAutomatique(const CAny& clValeur, const STProp*) {
    m_bEffacementAuto = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}

void CSaisie::xGet_PropTexteSelectionne(CAny* pclResultat, const STProp*) {
    CTString sTexte;
    GetTextAffiche(&sTexte);
    unsigned nDebut = 0, nFin = 0;
    GetSelection(&nDebut, &nFin);
    const long nLongueur = sTexte.nTaille();
    // The end is brought into the text first, then the start to the end, so the length below
    // cannot be negative. On a text of 3 characters, 2 to 9 becomes 2 to 3 and gives one
    // character, and 5 to 9 becomes 3 to 3 and gives an empty text.
    if (nFin > static_cast<unsigned>(nLongueur)) nFin = static_cast<unsigned>(nLongueur);
    if (nDebut > nFin) nDebut = nFin;
    SetCAnyTexte(pclResultat, sTexte.clMilieu(static_cast<long>(nDebut), static_cast<long>(nFin - nDebut)).pszGet());
}

void CSaisie::xSet_PropTexteSelectionne(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    CVueChampSaisie_QT* pclVue = pclGetVueSaisie();
    // Both editors replace the selected text, or insert at the cursor when nothing is selected.
    // Without a widget the call has no effect.
    if (QLineEdit* p = pclVue ? pclVue->pclGetLineEdit() : nullptr) p->insert(QString::fromWCharArray(psz));
    else if (QTextEdit* p = pclVue ? pclVue->pclGetTextEdit() : nullptr)
        p->insertPlainText(QString::fromWCharArray(psz));
}

void CSaisie::xGet_PropBoutonCalendrier(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bBoutonCalendrier != 0);
}
void CSaisie::xSet_PropBoutonCalendrier(const CAny& clValeur, const STProp*) {
    m_bBoutonCalendrier = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}

void CSaisie::xGet_PropVideSiZero(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, m_bVideSiZero != 0); }
void CSaisie::xSet_PropVideSiZero(const CAny& clValeur, const STProp*) {
    m_bVideSiZero = bGetBOOLFromCAny(clValeur) ? 1 : 0;
    // The display is rebuilt after the flag is stored, because the text shown for a zero depends
    // on it.
    if (bVivant()) ValeurInterneVersAffichage(2);
}

void CSaisie::xGet_PropNullSiVide(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, m_bNullSiVide != 0); }
void CSaisie::xSet_PropNullSiVide(const CAny& clValeur, const STProp*) {
    m_bNullSiVide = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}

void CSaisie::xGet_PropRetourALaLigneAuto(CAny* pclResultat, const STProp*) {
    // Wrapping has no field of its own: it is on exactly when automatic horizontal scrolling is
    // off.
    SetCAnyBooleen(pclResultat, m_bDefilAutoH == 0);
}
void CSaisie::xSet_PropRetourALaLigneAuto(const CAny& clValeur, const STProp*) {
    SetRetourALaLigneAutomatique(bGetBOOLFromCAny(clValeur));
}

// SetRetourALaLigneAutomatique: with the geometry (ChampSaisieGeometrie.cpp).

void CSaisie::xGet_PropBoutonSuppression(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_nBoutonSuppression);
}
void CSaisie::xSet_PropBoutonSuppression(const CAny& clValeur, const STProp*) {
    m_nBoutonSuppression = nGetINTFromCAnyValDefaut(clValeur, 0);
}

void CSaisie::xGet_PropSelectionEnAffichage(CAny* pclResultat, const STProp*) {
    CAny clOption;
    CChamp::xGet_PropOption(&clOption, nullptr);
    SetCAnyBooleen(pclResultat, (nGetINTFromCAnyValDefaut(clOption, 0) & 0x2) != 0);
}
void CSaisie::xSet_PropSelectionEnAffichage(const CAny& clValeur, const STProp*) {
    CAny clOption;
    // The base accessors are named explicitly here and for the write below. The control's own
    // option setter would also rewrite the scroll, currency and assisted input settings from the
    // word, when only bit 0x2 is meant to change.
    CChamp::xGet_PropOption(&clOption, nullptr);
    int n = nGetINTFromCAnyValDefaut(clOption, 0) & ~0x2;
    if (bGetBOOLFromCAny(clValeur)) n |= 0x2;
    CAny clNouveau;
    SetCAnyEntier(&clNouveau, n);
    CChamp::xSet_PropOption(clNouveau, nullptr);
}

// Builds the word from the base's options plus the edit's bits 0x04 to 0x200. If only automatic
// vertical scrolling and mandatory input are set, the result is 0x10 | 0x80 = 0x90.
uint32_t CSaisie::dwGetOptionSaisie() {
    CAny clBase;
    CChamp::xGet_PropOption(&clBase, nullptr);
    uint32_t n = static_cast<uint32_t>(nGetINTFromCAnyValDefaut(clBase, 0));
    // These two bits tell whether the bars are needed now, not which creation condition is set.
    if (bAscenceurVNeeded()) n |= 0x04;
    if (bAscenceurHNeeded()) n |= 0x08;
    if (m_bDefilAutoV) n |= 0x10;
    if (m_bDefilAutoH) n |= 0x20;
    if (m_bFinSaisieAuto) n |= 0x40;
    if (m_bSaisieObligatoire) n |= 0x80;
    if (m_bEuro) n |= 0x100;
    if (m_bSaisieAssisteeConfig) n |= 0x200;
    return n;
}

void CSaisie::SetOptionSaisie(uint32_t n) {
    CAny clBase;
    SetCAnyEntier(&clBase, static_cast<int32_t>(n));
    CChamp::xSet_PropOption(clBase, nullptr);
    m_bDefilAutoV = (n & 0x10) ? 1 : 0;
    m_bDefilAutoH = (n & 0x20) ? 1 : 0;
    // A single bit can express just always or never. A word that was read and then written back
    // therefore replaces whatever conditions were set before.
    m_eCreeAscV = (n & 0x04) ? CREEASC_TOUJOURS : CREEASC_JAMAIS;
    m_eCreeAscH = (n & 0x08) ? CREEASC_TOUJOURS : CREEASC_JAMAIS;
    m_bFinSaisieAuto = (n & 0x40) ? 1 : 0;
    m_bSaisieObligatoire = (n & 0x80) ? 1 : 0;
    m_bSaisieAssisteeConfig = (n & 0x200) ? 1 : 0;
    // The currency goes through its setter, as it involves a manager object and not just a flag.
    SetEuro((n & 0x100) ? 1 : 0);
    // Comes last, so that the assisted input starts again from the configuration flag and link
    // options just stored.
    _RAZSaisieAssistee();
}

void CSaisie::xGet_PropOption(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, static_cast<int32_t>(dwGetOptionSaisie()));
}
void CSaisie::xSet_PropOption(const CAny& clValeur, const STProp*) {
    SetOptionSaisie(static_cast<uint32_t>(nGetINTFromCAnyValDefaut(clValeur, 0)));
}

void CSaisie::xGet_PropType(CAny* pclResultat, const STProp*) {
    // The default stands for text and for any type the switch does not list. The codes do not
    // follow the order of the input types, hence the explicit mapping; a date with a time also
    // reads as 20002.
    int n = 20001;
    switch (eGetTypeSaisie()) {
    case TYPESAISIE_NUMERIQUE: n = 20004; break;
    case TYPESAISIE_DATE: n = 20002; break;
    case TYPESAISIE_HEURE: n = 20003; break;
    case TYPESAISIE_MONETAIRE: n = 20005; break;
    case TYPESAISIE_DUREE: n = 20006; break;
    default: break;
    }
    SetCAnyEntier(pclResultat, n);
}

void CSaisie::xGet_PropUnicode(CAny* pclResultat, const STProp* pstProp) {
    CChamp::xGet_PropUnicode(pclResultat, pstProp);
}

void CSaisie::xSet_PropUnicode(const CAny& clValeur, const STProp* pstProp) {
    const bool bAvant = bUnicode();
    CChamp::xSet_PropUnicode(clValeur, pstProp);
    // Only a real change rebuilds the widget, and the editor inside a combo is left alone.
    if (bUnicode() != bAvant && !vbEstSaisieDeCombo()) _RecreeSiVivant();
}

void CSaisie::xGet_PropMasqueSaisie(CAny* pclResultat, const STProp*) {
    *pclResultat = m_clValeurMasque;
    // The conversion works on the copy in the result, so the stored mask keeps its own form.
    _GetProp_AW(dwGetCodePage(), !bUnicode(), pclResultat);
}

void CSaisie::xGet_PropMasqueAffichage(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_sMasqueAffichage.pszGet());
}

// ---------------------------------------------------------------------------
// View and controller

CVueBase* CSaisie::vpclCreateVue(int nType) {
    // Any type other than Qt gets null, which the caller must expect.
    return nType == CVueBase::TYPE_QT ? new CVueChampSaisie_QT(this) : nullptr;
}

CControleurBase* CSaisie::vpclCreateControleur(int nType) {
    return nType == CVueBase::TYPE_QT ? new CControleurChampSaisie_QT(this) : nullptr;
}

// Null both when there is no view and when the view is of another class, which is why the callers
// test the result before asking for an editor.
CVueChampSaisie_QT* CSaisie::pclGetVueSaisie() const { return dynamic_cast<CVueChampSaisie_QT*>(pclGetVue()); }

IVueChampSaisie* CSaisie::_piGetVueTexte() const { return dynamic_cast<IVueChampSaisie*>(pclGetVueSaisie()); }

// The kind of editor is fixed here from the current multi-line setting; a later change of that
// setting takes effect through a recreation.
QWidget* CSaisie::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                       CVueBase_QT* pclVue) {
    // The control's dispatcher with the editor inside it (Qt view).
    return CVueChampSaisie_QT::s_pCreeWidgets(clInfo, pclControleur, pclVue, bMultiligne());
}

bool CSaisie::bPremiereLigne() {
    CVueChampSaisie_QT* pclVue = pclGetVueSaisie();
    QTextEdit* pTexte = pclVue ? pclVue->pclGetTextEdit() : nullptr;
    // Without a text editor there is a single line, which is both first and last. Blocks are
    // paragraphs, so a cursor on the second visual row of a wrapped first paragraph still answers
    // true.
    return !pTexte || pTexte->textCursor().block() == pTexte->document()->firstBlock();
}

bool CSaisie::bDerniereLigne() {
    CVueChampSaisie_QT* pclVue = pclGetVueSaisie();
    QTextEdit* pTexte = pclVue ? pclVue->pclGetTextEdit() : nullptr;
    return !pTexte || pTexte->textCursor().block() == pTexte->document()->lastBlock();
}

bool CSaisie::bCaretEstALaFin() {
    CVueChampSaisie_QT* pclVue = pclGetVueSaisie();
    if (!pclVue) return true;
    if (QLineEdit* pLigne = pclVue->pclGetLineEdit()) return pLigne->cursorPosition() == pLigne->text().size();
    if (QTextEdit* pTexte = pclVue->pclGetTextEdit()) return pTexte->textCursor().atEnd();
    // With no editor to ask, the caret counts as being at the end.
    return true;
}

void CSaisie::GetSelection(unsigned* pnDebut, unsigned* pnFin) {
    int nDebut = 0, nFin = 0;
    CVueChampSaisie_QT* pclVue = pclGetVueSaisie();
    if (QLineEdit* pLigne = pclVue ? pclVue->pclGetLineEdit() : nullptr) {
        // Qt gives -1 as the selection start when nothing is selected, so the cursor position
        // serves as both bounds in that case.
        if (pLigne->hasSelectedText()) {
            nDebut = pLigne->selectionStart();
            // The end is exclusive: a selection starting at 2 with 3 characters ends at 5.
            nFin = nDebut + static_cast<int>(pLigne->selectedText().size());
        } else {
            nDebut = nFin = pLigne->cursorPosition();
        }
    } else if (QTextEdit* pTexte = pclVue ? pclVue->pclGetTextEdit() : nullptr) {
        nDebut = pTexte->textCursor().selectionStart();
        nFin = pTexte->textCursor().selectionEnd();
    }
    // Either pointer may be null when the caller wants just one bound. With no editor both bounds
    // are 0.
    if (pnDebut) *pnDebut = static_cast<unsigned>(nDebut);
    if (pnFin) *pnFin = static_cast<unsigned>(nFin);
}

void CSaisie::_SetSelectionWidget(int nDebut, int nFin) {
    CVueChampSaisie_QT* pclVue = pclGetVueSaisie();
    if (QLineEdit* pLigne = pclVue ? pclVue->pclGetLineEdit() : nullptr) {
        // Qt takes a start and a length: bounds 2 and 5 give a length of 3, and equal bounds just
        // place the cursor.
        pLigne->setSelection(nDebut, nFin - nDebut);
    } else if (QTextEdit* pTexte = pclVue ? pclVue->pclGetTextEdit() : nullptr) {
        QTextCursor c = pTexte->textCursor();
        const int nMax = static_cast<int>(pTexte->toPlainText().size());
        // Bounds past the text are brought back to its end, because QTextCursor refuses a position
        // outside the document and would stay where it was. The first move sets the anchor and the
        // second keeps it, which makes the selection.
        c.setPosition(nDebut < nMax ? nDebut : nMax);
        c.setPosition(nFin < nMax ? nFin : nMax, QTextCursor::KeepAnchor);
        // textCursor() returned a copy, so the editor shows nothing of the change until the cursor
        // is given back.
        pTexte->setTextCursor(c);
    }
}

bool CSaisie::bEstSaisieColTable(ITableSaisie** ppiTable) {
    // The pointer is optional. When given, it is written in both cases and receives null for an
    // edit that is not a table column's editor.
    if (ppiTable) *ppiTable = m_piTable;
    return m_piTable != nullptr;
}
