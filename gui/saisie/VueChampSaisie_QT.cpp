/*
 * Shows an edit control through Qt: an outer widget holds one editor, a QLineEdit for a single
 * line or a QTextEdit for several, and the control's text, caret, font and commands go to
 * whichever exists. s_pCreeWidgets makes both widgets and records the editor in the view;
 * PlaceEditeur then fits it into the client area, and the drawing takes the frame's rectangle from
 * the line edit's geometry. Both editor pointers can be null, before creation or after the
 * destruction notice, so the methods test them. Key, focus and mouse events return through the
 * Systeme calls for Qt's own handling.
 */
#include "gui/saisie/VueChampSaisie_QT.h"

#include <QtGui/QFont>
#include <QtGui/QPalette>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"
#include "base/strings/Tstring.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/Police.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/fenetre/QtHelper.h"
#include "gui/habillage/Libelle.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/DispatcherSaisie_QT.h"
#include "gui/style/CadrePicto.h"
#include "gui/style/StyleSaisie.h"

namespace {
namespace vue_saisie {

// The widest text a line edit takes without a limit of its own.
constexpr int nTAILLE_MAX_QT = 32767;

// A line edit as it was made: no text, no edit history, nothing selected.
// Setting an empty text again (which setMaxLength does too) leaves it as it
// is: Qt would only lay the empty text out again and announce the cursor.
bool bLigneVierge(const QLineEdit& l) {
    return l.text().isEmpty() && !l.isModified() && !l.isUndoAvailable() && !l.isRedoAvailable() &&
           !l.hasSelectedText() && l.cursorPosition() == 0;
}

// A QString as wide characters (one per code point).
void VersTexte(const QString& s, CTString* ps) {
    const QVector<uint> v = s.toUcs4();
    // An empty vector may have a null data pointer, so the empty text is set apart.
    if (v.isEmpty()) {
        ps->Set(L"");
        return;
    }
    // The vector has no terminating null, which is why the length is passed with the data.
    std::vector<wchar_t> t(v.begin(), v.end());
    ps->Set(t.data(), static_cast<unsigned long>(t.size()));
}

// The Qt font of a painter font: its description at its DPI scale.
QFont clQFontDe(IPolice* piPolice) {
    tagLOGFONTW st{};
    piPolice->GetLogFontIPolice(&st);
    const double dEchelle = piPolice->dGetEchelleDPIIPolice();
    QFont f;
    // A name that fills the whole array may come without its null; the last character is forced to
    // 0 before the name is read as a string.
    st.lfFaceName[std::size(st.lfFaceName) - 1] = 0;
    if (st.lfFaceName[0]) f.setFamily(QString::fromWCharArray(st.lfFaceName));
    // The sign of the height is dropped and a scale of 0 or less counts as 1. Example: height -13
    // at scale 1.5 gives 19.5, rounded to 20 pixels. Height 0 leaves Qt's default size.
    if (st.lfHeight != 0) {
        const double d = std::abs(static_cast<double>(st.lfHeight)) * (dEchelle > 0 ? dEchelle : 1.0);
        f.setPixelSize(std::clamp(static_cast<int>(d + 0.5), 1, 4096));
    }
    // Weights are sorted into bands: 650 gives DemiBold, 300 gives Light, 400 gives Normal. A
    // weight of 0 is not treated as very light but as Normal.
    const int w = st.lfWeight;
    f.setWeight(w >= 700 ? QFont::Bold : w >= 600 ? QFont::DemiBold : w >= 500 ? QFont::Medium
                : (w > 0 && w <= 300) ? QFont::Light : QFont::Normal);
    f.setItalic(st.lfItalic != 0);
    f.setUnderline(st.lfUnderline != 0);
    f.setStrikeOut(st.lfStrikeOut != 0);
    return f;
}

// A text cursor position kept inside the document.
int nDansDocument(const QTextEdit* p, int nPos) {
    // Qt counts the closing paragraph mark as a character: "abc" counts 4, so the last caret
    // position is 3, and an empty document allows only 0.
    return std::clamp(nPos, 0, std::max(0, p->document()->characterCount() - 1));
}

// The editor calls its controller no more, and the controller's list does
// not keep it (it would not be told when the editor goes).
void Detache(IQTDispatcher* pi, CControleurBase_QT* pclControleur) {
    if (pclControleur) pclControleur->RemoveDispatcher(pi);
    pi->ResetVueEtControleur();
}

}  // namespace vue_saisie
}  // namespace

CVueChampSaisie_QT::CVueChampSaisie_QT(CSaisie* pclSaisie) : CVueChamp_QT(pclSaisie) {}

// The widgets can outlive the view, so an editor still there is cut off from its controller before
// the view goes.
CVueChampSaisie_QT::~CVueChampSaisie_QT() {
    if (m_pLigne) vue_saisie::Detache(m_pLigne.data(), m_pLigne->pclGetControleur());
    if (m_pTexte) vue_saisie::Detache(m_pTexte.data(), m_pTexte->pclGetControleur());
}

// Both widgets get the same controller, but only the outer one gets the view. The caller receives
// the outer widget; the editor is then reached through the view's pointer, which is set only if
// the view is of this class.
QWidget* CVueChampSaisie_QT::s_pCreeWidgets(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                            CVueBase_QT* pclVue, bool bMultiligne) {
    auto* pExterne = new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
    // Creation data built on the outer widget, so that the editor is made inside it.
    const CInfoCreationFen clInterne(pExterne);
    auto* pclVueSaisie = dynamic_cast<CVueChampSaisie_QT*>(pclVue);
    QWidget* pEditeur = nullptr;
    if (bMultiligne) {
        auto* p = new CTexte(clInterne, pclControleur, nullptr);
        if (pclVueSaisie) pclVueSaisie->SetTextEdit(p);
        pEditeur = p;
    } else {
        auto* p = new CLigne(clInterne, pclControleur, nullptr);
        if (pclVueSaisie) pclVueSaisie->SetLineEdit(p);
        pEditeur = p;
    }
    // Giving the control the focus gives it to its editor.
    pExterne->setFocusProxy(pEditeur);
    return pExterne;
}

QLineEdit* CVueChampSaisie_QT::pclGetLineEdit() const { return m_pLigne.data(); }
QTextEdit* CVueChampSaisie_QT::pclGetTextEdit() const { return m_pTexte.data(); }
void CVueChampSaisie_QT::SetLineEdit(CLigne* p) { m_pLigne = p; }
void CVueChampSaisie_QT::SetTextEdit(CTexte* p) { m_pTexte = p; }
int CVueChampSaisie_QT::vnGetNbLigne() const { return m_pLigne ? 1 : 0; }

// Null without a control, or when its style is of another class; callers test it before drawing or
// measuring.
CStyleSaisie* CVueChampSaisie_QT::_pclGetStyleSaisie() const {
    CChamp* pclChamp = _pclGetChamp();
    return pclChamp ? dynamic_cast<CStyleSaisie*>(pclChamp->pclGetStyle()) : nullptr;
}

// ---------------------------------------------------------------------------
// Widgets

void CVueChampSaisie_QT::vNotifieDestructionDispatcher(IQTDispatcher* piDispatcher) {
    // Both pointers are dropped before the base class goes on: later calls then take their branch
    // without an editor, and the destructor detaches nothing.
    m_pLigne = nullptr;
    m_pTexte = nullptr;
    CVueChamp_QT::vNotifieDestructionDispatcher(piDispatcher);
}

bool CVueChampSaisie_QT::vbOnInitCreeModele() {
    PlaceEditeur();
    return CVueChamp_QT::vbOnInitCreeModele();
}

// Gives the editor the client rectangle computed for the control. It has to run again when that
// rectangle changes, since the frame is drawn around the editor's geometry.
void CVueChampSaisie_QT::PlaceEditeur() {
    QWidget* pEditeur = m_pLigne ? static_cast<QWidget*>(m_pLigne.data()) : m_pTexte.data();
    CChamp* pclChamp = _pclGetChamp();
    if (!pEditeur || !pclChamp) return;
    CInfoDessin clDessin;
    tagRECT rc{0, 0, 0, 0};
    s_bCalculeOffsetZoneClient(pclChamp, &clDessin, &rc);
    // A control smaller than its borders would give a negative width or height; these are brought
    // to 0.
    pEditeur->setGeometry(rc.left, rc.top, std::max(0, rc.right - rc.left), std::max(0, rc.bottom - rc.top));
}

// ---------------------------------------------------------------------------
// Drawing

void CVueChampSaisie_QT::vDessinClientAt(const CInfoDessin& clDessin) {
    // Only the line edit gets its frame and style sheet here; with a text edit the method returns
    // at once.
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    if (!m_pLigne || !pclStyle) return;
    CCadre& clCadre = pclStyle->clGetCadreSaisie();
    const QRect r = m_pLigne->geometry();
    // The edit's frame lies exactly around the line edit.
    const tagRECT rc{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
    clCadre.SetRect(rc);
    // The control keeps a note of the rectangle the frame was really drawn in.
    if (auto* pclSaisie = dynamic_cast<CSaisie*>(_pclGetChamp())) pclSaisie->NoteRectCadreSaisie(rc);
    clCadre.Draw(clDessin);

    // As long as no background was given, the line edit is painted white.
    const CCouleur clFond = m_clFond.nGetValeur() == COULEUR_INDEFINIE ? CCouleur::Blanc : m_clFond;
    // Red is in the low byte, then green, then blue: 0x0080FF gives rgb(255, 128, 0).
    const unsigned nRVB = static_cast<unsigned int>(clFond);
    // The margin equals the frame's thickness, which keeps the text and its background inside the
    // frame.
    const QString sFeuille = QString::asprintf(
        " QLineEdit { margin : %dpx; border: 0px white; background-color : rgb(%d, %d, %d); }",
        clCadre.nGetEpaisseur(), static_cast<int>(nRVB & 0xFF), static_cast<int>((nRVB >> 8) & 0xFF),
        static_cast<int>((nRVB >> 16) & 0xFF));
    // Setting a style sheet makes Qt polish the widget and repaint it. Doing so at each drawing
    // would call for another drawing, so it is set only when its text changes.
    if (m_pLigne->styleSheet() != sFeuille) m_pLigne->setStyleSheet(sFeuille);
}

void CVueChampSaisie_QT::vDessinNonClient(const CInfoDessin& clDessin) {
    CVueChamp_QT::vDessinNonClient(clDessin);
    CSaisie* pclSaisie = dynamic_cast<CSaisie*>(_pclGetChamp());
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    // Past this point the control has a button on its right: a calendar drawn according to its
    // state, or else a frame with a cross.
    if (!pclSaisie || !pclStyle || !pclSaisie->bAvecBoutonFaaADroite()) return;
    tagRECT rc{};
    pclSaisie->_GetRectNcBoutonCalendrierOuCalc(&rc);
    // An empty rectangle means there is no room for the button.
    if (rc.right <= rc.left || rc.bottom <= rc.top) return;
    CCadrePicto& clPicto = pclStyle->clGetCadrePicto();
    clPicto.SetRect(rc);
    const int nEtat = pclSaisie->bIsEnabled() ? 0 : 2;
    if (pclSaisie->bAvecBtnCalendrier()) {
        clPicto.DessinCadreSelonEtat(clDessin, nEtat);
        return;
    }
    clPicto.Draw(clDessin);
    // The painter is obtained through a method that is not const, hence the cast. Without a
    // painter the frame stays without its cross.
    IPeintre* pi = const_cast<CInfoDessin&>(clDessin).piGetPeintreNoRef(nullptr);
    if (!pi) return;
    // The cross: a centred square of half the button's smaller side.
    tagRECT r{};
    clPicto.GetInternalRect(&r);
    // The lines go straight to the painter, so the drawing offset has to be added by hand.
    clDessin.AppliqueOffset(&r);
    // At least 4 pixels. Example: an inner rectangle of 16 by 20 at the origin gives a side of 8,
    // and the cross starts at x = 4, y = 6.
    const int nCote = std::max(4, std::min(r.right - r.left, r.bottom - r.top) / 2);
    const int x = (r.left + r.right - nCote) / 2, y = (r.top + r.bottom - nCote) / 2;
    const CStylo clStylo(STYLO_PLEIN, 2, pclStyle->clGetPoliceSaisie().clGetCouleur());
    pi->DessineLigne(&clStylo, CPoint2D(x, y), CPoint2D(x + nCote, y + nCote));
    pi->DessineLigne(&clStylo, CPoint2D(x + nCote, y), CPoint2D(x, y + nCote));
}

// Measures a single line holding the 95 printable ASCII characters in the edit's font, so that
// capitals, accents of the set and descending letters all count in the height. Returns 0 without a
// control or style.
int CVueChampSaisie_QT::vnGetHauteurMinSaiseMonoligne() const {
    CSaisie* pclSaisie = dynamic_cast<CSaisie*>(_pclGetChamp());
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    if (!pclSaisie || !pclStyle) return 0;
    CLibelle clLibelle(pclSaisie->piGetContextePolice());
    clLibelle.SetPoliceLibelle(pclStyle->clGetPoliceSaisie().stGetLogFont());
    // The printable ASCII characters, space to tilde.
    wchar_t szTexte[96];
    for (int i = 0; i < 95; ++i) szTexte[i] = static_cast<wchar_t>(32 + i);
    szTexte[95] = 0;
    CInfoDessin clDessin(CInfoDessin::s_piGetPeintreTemp());
    int nHauteur = 0;
    // Only the height is asked for; the null pointer stands for the width.
    clLibelle.GetNeededSizePeintre(clDessin, szTexte, nullptr, &nHauteur, 0, 0);
    return nHauteur;
}

// The font passes through a painter font because the DPI scale is applied to that one. If the
// painter or its font cannot be made, the editor keeps its current font.
void CVueChampSaisie_QT::vSetPolice(const CPolice& clPolice, int) {
    if (!m_pLigne && !m_pTexte) return;
    CLogFont96 st;
    clPolice.GetLogFont(&st);
    // A small in-memory picture, used only to obtain a font object and never shown.
    IPeintre* piPeintre = CInfoDessin::piCreePeintreMemoire(CSize2D(10, 10), 1, 0, nullptr);
    if (!piPeintre) return;
    if (IPolice* piPolice = piPeintre->piCreeIPolice()) {
        piPolice->SetLogFontIPolice(&st);
        // Must come before the conversion, which reads this scale to compute the pixel size.
        clPolice.AppliqueDPIIPolice(piPolice);
        const QFont f = vue_saisie::clQFontDe(piPolice);
        if (m_pLigne)
            m_pLigne->setFont(f);
        else
            m_pTexte->setFont(f);
        // The font and the painter each hold a reference taken here, given back once the Qt font
        // exists.
        piPolice->Release();
    }
    piPeintre->Release();
}

void CVueChampSaisie_QT::vUpdateBackgroundColor(CCouleur clCouleur) {
    const unsigned nValeur = clCouleur.nGetValeur();
    // These two values are not taken as colours: the previous background stays.
    if (nValeur == 0xFFFFFFFFu || nValeur == 0xFF000000u) return;
    // Kept even without an editor, because vDessinClientAt builds the style sheet from it.
    m_clFond = clCouleur;
    QWidget* pEditeur = m_pLigne ? static_cast<QWidget*>(m_pLigne.data()) : m_pTexte.data();
    if (!pEditeur) return;
    const unsigned nRVB = static_cast<unsigned int>(clCouleur);
    // A copy of the editor's palette in which only the background role changes, so its other
    // colours are kept.
    QPalette clPalette = pEditeur->palette();
    clPalette.setBrush(QPalette::All, pEditeur->backgroundRole(),
                       QBrush(QColor(nRVB & 0xFF, (nRVB >> 8) & 0xFF, (nRVB >> 16) & 0xFF, 255)));
    pEditeur->setPalette(clPalette);
}

void CVueChampSaisie_QT::vSetAlignment(EHAlign eAlignement) {
    if (m_pTexte) {
        // The alignment itself is not applied to the text edit.
        CSaisie* pclSaisie = dynamic_cast<CSaisie*>(_pclGetChamp());
        // Tab moves to the next control unless this control keeps the key for its text.
        m_pTexte->setTabChangesFocus(!(pclSaisie && pclSaisie->bGardeToucheTab()));
        return;
    }
    if (!m_pLigne) return;
    // Left serves for 0 and for values not listed below.
    Qt::Alignment eQt = Qt::AlignLeft;
    switch (static_cast<int>(eAlignement)) {
        case 1: eQt = Qt::AlignHCenter; break;
        case 2: eQt = Qt::AlignRight; break;
        case 3: eQt = Qt::AlignJustify; break;
        default: break;
    }
    m_pLigne->setAlignment(eQt);
}

// ---------------------------------------------------------------------------
// Text

void CVueChampSaisie_QT::vSetTexteAffiche(const wchar_t* pszTexte, int) {
    QString s;
    CQtHelper::ConvertToQString(pszTexte ? pszTexte : L"", s);
    // Read before the text changes, because setPlainText sends the caret back to the start. It
    // serves the text edit only: setText leaves a line edit's caret at the end, so a caller that
    // wants the old selection restores it, as _SaisieAssistee_RestaureTexteReelSaisie does.
    const int nCurseur = vnPosCurseur();
    if (m_pLigne) {
        if (!s.isEmpty() || !vue_saisie::bLigneVierge(*m_pLigne)) m_pLigne->setText(s);
    } else if (m_pTexte) {
        m_pTexte->setPlainText(s);
        // The position is bounded to the new text: caret 5 in "abcdef" becomes 2 when the text is
        // now "ab".
        vSetPosCurseur(nCurseur);
    }
}

void CVueChampSaisie_QT::vGetPlainTextAffiche(CTString* psTexte) const {
    if (!psTexte) return;
    if (m_pLigne)
        vue_saisie::VersTexte(m_pLigne->text(), psTexte);
    else if (m_pTexte)
        vue_saisie::VersTexte(m_pTexte->document()->toPlainText(), psTexte);
    else
        psTexte->Set(L"");
}

// The same measure that vSetSelection uses for an end given as -1.
int CVueChampSaisie_QT::vnGetTextLength() const {
    CTString s;
    vGetTexteAffiche(&s);
    return static_cast<int>(s.nTaille());
}

void CVueChampSaisie_QT::vChangeTailleMaxSaisie(int nTaille) {
    // No limit (0, or a size that means nothing) is Qt's own maximum: a
    // limit of 0 would refuse every character.
    if (!m_pLigne) return;
    const int nMax = nTaille > 0 ? nTaille : vue_saisie::nTAILLE_MAX_QT;
    // The call is skipped only if the limit is the same and the line is blank. With text present
    // it is made even for the same limit, since setMaxLength sets the text again and so drops the
    // selection and the undo history.
    if (nMax != m_pLigne->maxLength() || !vue_saisie::bLigneVierge(*m_pLigne)) m_pLigne->setMaxLength(nMax);
}

// ---------------------------------------------------------------------------
// Caret and selection

void CVueChampSaisie_QT::vSetPosCurseur(int nPos) {
    if (m_pLigne) {
        // Positions outside the text are brought to its nearest end.
        m_pLigne->setCursorPosition(std::clamp(nPos, 0, static_cast<int>(m_pLigne->text().size())));
    } else if (m_pTexte) {
        QTextCursor cl = m_pTexte->textCursor();
        cl.setPosition(vue_saisie::nDansDocument(m_pTexte, nPos), QTextCursor::MoveAnchor);
        // textCursor gives a copy: the move has no effect on the editor until the cursor is set
        // back.
        m_pTexte->setTextCursor(cl);
    }
}

void CVueChampSaisie_QT::vSetCurseurSurLigne(int nLigne) {
    if (m_pLigne) {
        m_pLigne->setCursorPosition(0);
    } else if (m_pTexte) {
        QTextCursor cl = m_pTexte->textCursor();
        cl.setPosition(0);
        // Lines count from 0, so 2 goes down twice to the third line. The move follows lines as
        // laid out, and stops where there is no further line.
        if (nLigne > 0) cl.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, nLigne);
        m_pTexte->setTextCursor(cl);
    }
}

int CVueChampSaisie_QT::vnPosCurseur() const {
    if (m_pLigne) return m_pLigne->cursorPosition();
    if (m_pTexte) return m_pTexte->textCursor().position();
    return 0;
}

void CVueChampSaisie_QT::vSetSelection(unsigned nDebut, unsigned nFin, unsigned) {
    if (!m_pLigne) return;
    // An end of -1 stands for the text length. Qt wants a start and a length, not two bounds: 2
    // and -1 on "DUPONT" become start 2, length 4. Equal bounds give length 0, which selects
    // nothing.
    const int nFinReelle = nFin == static_cast<unsigned>(-1) ? vnGetTextLength() : static_cast<int>(nFin);
    m_pLigne->setSelection(static_cast<int>(nDebut), nFinReelle - static_cast<int>(nDebut));
}

// Without an editor the two outputs are not written, so the caller has to give them a starting
// value.
void CVueChampSaisie_QT::vGetSelection(unsigned* pnDebut, unsigned* pnFin) const {
    if (!pnDebut || !pnFin) return;
    if (m_pLigne) {
        int nDebut = m_pLigne->selectionStart();
        int nFin = nDebut + static_cast<int>(m_pLigne->selectedText().size());
        // Qt answers -1 when nothing is selected; both bounds then become the caret position.
        if (nDebut == -1) nDebut = nFin = m_pLigne->cursorPosition();
        *pnDebut = static_cast<unsigned>(nDebut);
        *pnFin = static_cast<unsigned>(nFin);
    } else if (m_pTexte) {
        const QTextCursor cl = m_pTexte->textCursor();
        *pnDebut = static_cast<unsigned>(cl.selectionStart());
        *pnFin = static_cast<unsigned>(cl.selectionEnd());
    }
}

// ---------------------------------------------------------------------------
// Events to the editor's own handling

int CVueChampSaisie_QT::vnEnvoieEveClavierAuControleSysteme(const CInfoEveClavierSaisie& clTouche) {
    // Gives the key to Qt's own handling, only if it came from the current editor. Returns 0 when
    // the editor accepted the key and 1 when it did not or when there was nothing to send it to.
    QKeyEvent* e = clTouche.pclGetEvenementNatifQT();
    if (!e || !clTouche.m_pclWidget) return 1;
    if (m_pLigne && clTouche.m_pclWidget == m_pLigne.data()) {
        m_pLigne->KeyPressSysteme(e);
        return e->isAccepted() ? 0 : 1;
    }
    if (m_pTexte && clTouche.m_pclWidget == m_pTexte.data()) {
        m_pTexte->KeyPressSysteme(e);
        return e->isAccepted() ? 0 : 1;
    }
    return 1;
}

void CVueChampSaisie_QT::AppelleFocusInChampSysteme(const CInfoEveFocus& clInfo) {
    // The cast is not checked: the information must carry a real focus event.
    auto* e = static_cast<QFocusEvent*>(clInfo.m_pclEvenementNatif);
    if (!e || !clInfo.m_pclSource) return;
    if (m_pLigne && clInfo.m_pclSource == m_pLigne.data())
        m_pLigne->FocusInSysteme(e);
    else if (m_pTexte && clInfo.m_pclSource == m_pTexte.data())
        m_pTexte->FocusInSysteme(e);
}

// Same rule as for the focus: the native event must be a mouse event, and it goes on only if its
// source is the editor held now.
void CVueChampSaisie_QT::AppelleMousePressChampSysteme(const CInfoEveSouris& clInfo) {
    auto* e = static_cast<QMouseEvent*>(clInfo.m_pclEvenementNatif);
    if (!e || !clInfo.m_pclSource) return;
    if (m_pLigne && clInfo.m_pclSource == m_pLigne.data())
        m_pLigne->MousePressSysteme(e);
    else if (m_pTexte && clInfo.m_pclSource == m_pTexte.data())
        m_pTexte->MousePressSysteme(e);
}

// ---------------------------------------------------------------------------
// Editing commands

namespace {
namespace vue_saisie_cmd {
// Runs a command on the editor; *pbChange is set to 1 when the text
// changed and left as it is otherwise.
template <class FL, class FT>
void Commande(QLineEdit* pLigne, QTextEdit* pTexte, int* pbChange, FL&& fnLigne, FT&& fnTexte) {
    // The change is found by comparing the text before and after, since Qt's commands return
    // nothing. Pasting "b" over a selected "b" therefore counts as no change. The caller sets
    // *pbChange to 0 beforehand, as it is never cleared here.
    bool bChange = false;
    if (pLigne) {
        const QString sAvant = pLigne->text();
        fnLigne(pLigne);
        bChange = pLigne->text() != sAvant;
    } else if (pTexte) {
        const QString sAvant = pTexte->toPlainText();
        fnTexte(pTexte);
        bChange = pTexte->toPlainText() != sAvant;
    }
    if (pbChange && bChange) *pbChange = 1;
}
}  // namespace vue_saisie_cmd
}  // namespace

// Inserts at the caret when nothing is selected. A null text counts as empty, which just deletes
// the selection.
void CVueChampSaisie_QT::vRemplaceTexteSelection(const wchar_t* pszTexte) {
    QString s;
    CQtHelper::ConvertToQString(pszTexte ? pszTexte : L"", s);
    vue_saisie_cmd::Commande(
        m_pLigne.data(), m_pTexte.data(), nullptr, [&](QLineEdit* p) { p->insert(s); },
        [&](QTextEdit* p) { p->insertPlainText(s); });
}

bool CVueChampSaisie_QT::vbCmdUndoPossible() const {
    if (m_pLigne) return m_pLigne->isUndoAvailable();
    if (m_pTexte) return m_pTexte->document()->isUndoAvailable();
    return false;
}

// The null pointer means that no change is reported to the caller, even if the undo altered the
// text.
void CVueChampSaisie_QT::vExeCmdAnnuler() {
    vue_saisie_cmd::Commande(
        m_pLigne.data(), m_pTexte.data(), nullptr, [](QLineEdit* p) { p->undo(); }, [](QTextEdit* p) { p->undo(); });
}

void CVueChampSaisie_QT::vExeCmdCouper(int* pbChange) {
    vue_saisie_cmd::Commande(
        m_pLigne.data(), m_pTexte.data(), pbChange, [](QLineEdit* p) { p->cut(); }, [](QTextEdit* p) { p->cut(); });
}

void CVueChampSaisie_QT::vExeCmdCopier() {
    vue_saisie_cmd::Commande(
        m_pLigne.data(), m_pTexte.data(), nullptr, [](QLineEdit* p) { p->copy(); }, [](QTextEdit* p) { p->copy(); });
}

// A paste may do nothing, with an empty clipboard or a line already at its maximum length; the
// comparison in Commande then reports no change.
void CVueChampSaisie_QT::vExeCmdColler(int* pbChange) {
    vue_saisie_cmd::Commande(
        m_pLigne.data(), m_pTexte.data(), pbChange, [](QLineEdit* p) { p->paste(); },
        [](QTextEdit* p) { p->paste(); });
}

// With nothing selected, QLineEdit's del would erase the character after the caret, hence the
// test. removeSelectedText needs none, since it does nothing without a selection.
void CVueChampSaisie_QT::vExeCmdSupprimer(int* pbChange) {
    vue_saisie_cmd::Commande(
        // The selection only: nothing selected deletes nothing.
        m_pLigne.data(), m_pTexte.data(), pbChange, [](QLineEdit* p) { if (p->hasSelectedText()) p->del(); },
        [](QTextEdit* p) { p->textCursor().removeSelectedText(); });
}
