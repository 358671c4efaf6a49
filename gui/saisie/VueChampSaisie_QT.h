// The Qt view of an edit control. The control shows as two widgets: the
// control's own dispatcher (outer, with the controller and this view,
// which draws the edit's frame around the editor) and, inside it, the Qt
// editor: a line edit for a single-line edit, a text edit for a multi-line
// one (inner, with the controller only), which types, places the caret,
// selects and paints itself. The edit control reads and sets its text,
// caret, selection, font, background, alignment and maximum length through
// this view (IVueChampSaisie) and never touches Qt itself. Formatted (RTF)
// text has no rendering here: those operations do nothing or answer 0,
// false or null, and the text shows as plain text.
#pragma once
#include <QtCore/QPointer>

#include "base/gdi/Couleur.h"
#include "gui/champ/VueChamp_QT.h"
#include "gui/saisie/IVueChampSaisie.h"

template <class T>
class CQTDispatcherSaisie;
class CControleurBase_QT;
class CInfoCreationFen;
class CInfoEveFocus;
class CInfoEveSouris;
class CSaisie;
class CStyleSaisie;
class QLineEdit;
class QTextEdit;

class CVueChampSaisie_QT : public CVueChamp_QT, public IVueChampSaisie {
public:
    using CLigne = CQTDispatcherSaisie<QLineEdit>;
    using CTexte = CQTDispatcherSaisie<QTextEdit>;

    explicit CVueChampSaisie_QT(CSaisie* pclSaisie);
    // No later event reaches the controller through an editor that outlives
    // the view.
    ~CVueChampSaisie_QT() override;

    // The outer dispatcher (parent from the record, controller and view)
    // and inside it the editor (a text edit when bMultiligne, else a line
    // edit; controller, no view), stored in the view when one is given.
    // Answers the outer widget.
    static QWidget* s_pCreeWidgets(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                   CVueBase_QT* pclVue, bool bMultiligne);

    // ---- Replaced operations of the bases ----
    // The outer widget is drawn by the view alone.
    bool vbAffichageQT() override { return false; }
    // A single-line edit: its frame around the line edit, and the line
    // edit's style sheet (margin, background).
    void vDessinClientAt(const CInfoDessin& clDessin) override;
    // The outer frame, then the side button beside the editor when the
    // control shows one: the calendar button as the style's picture frame,
    // the delete button as that frame with a cross in the input colour.
    void vDessinNonClient(const CInfoDessin& clDessin) override;
    // The outer widget is going: both editors are forgotten (the outer
    // widget takes its editor with it), then the base is told.
    void vNotifieDestructionDispatcher(IQTDispatcher* piDispatcher) override;
    IVueChampSaisie* vpiGetVueChampSaisie() override { return this; }
    // The editor takes the client area once the widgets exist.
    bool vbOnInitCreeModele() override;

    // ---- IVueChampSaisie ----
    void vSetTexteAffiche(const wchar_t* pszTexte, int nInutilise) override;
    void vGetTexteAffiche(CTString* psTexte) const override { vGetPlainTextAffiche(psTexte); }
    int vnGetTextLength() const override;
    void vGetPlainTextAffiche(CTString* psTexte) const override;
    void vSetPosCurseur(int nPos) override;
    void vSetCurseurSurLigne(int nLigne) override;
    int vnPosCurseur() const override;
    void vSetSelection(unsigned nDebut, unsigned nFin, unsigned nInutilise) override;
    void vGetSelection(unsigned* pnDebut, unsigned* pnFin) const override;
    void vSetPolice(const CPolice& clPolice, int nInutilise) override;
    void vUpdateBackgroundColor(CCouleur clCouleur) override;
    bool vbInPaint() const override { return false; }
    void vGetPosXYCaractere(int, tagPOINT*) override {}
    int vnGetCaractereFromPosXY(int, int) override { return 0; }
    int vnGetNumLigneCaractere(int) override { return 0; }
    int vnGetNumCaractereFromLigne(int) override { return 0; }
    int vnGetNbLigne() const override;
    bool vbDerniereLigne() override { return false; }
    void vChangeTailleMaxSaisie(int nTaille) override;
    bool vbTexteTropLarge(const wchar_t*, int, int*) override { return false; }
    int vnGetHauteurMinSaiseMonoligne() const override;
    int vnGetHauteurLigneAtChar(int) const override { return 0; }
    void vSetModeSaisieSmarthone() override {}
    void vInitCharMotDePasse() override {}
    void vUpdateRectSaisieSysteme() override {}
    bool vbAfficheBalloonTip(const wchar_t*, const wchar_t*) override { return false; }
    int vnEnvoieEveClavierAuControleSysteme(const CInfoEveClavierSaisie& clTouche) override;
    // Editing commands on the editor (VueChampSaisie_QT.cpp, end); the
    // int is set to 1 when the text changed.
    void vRemplaceTexteSelection(const wchar_t* pszTexte) override;
    bool vbCmdUndoPossible() const override;
    void vExeCmdAnnuler() override;
    void vExeCmdCouper(int* pbChange) override;
    void vExeCmdCopier() override;
    void vExeCmdColler(int* pbChange) override;
    void vExeCmdSupprimer(int* pbChange) override;
    void vMajControleSysSelonEtat() override {}
    void vGetRTFGetNeededSize(tagSIZE*, EOPtionRTFSize) override {}
    void vDrawRTFContent(const CInfoDessin&, const tagRECT&) override {}
    void vDrawRTFContentEx(const STParamDrawRtf&) override {}
    int vnGetRTFHauteur(void*, int, int) override { return 0; }
    void vRemplaceSelectionRTF(const wchar_t*) override {}
    bool vbGetZoomRTF(int*, int*) override { return false; }
    bool vbSetZoomRTF(int, int) override { return false; }
    int vnGetHauteurLigneRTFAtChar(int) override { return 0; }
    IDocumentRtf* vpiGetIDocumentRtf() override { return nullptr; }
    void vSetDefaultRTFTextColor(CCouleur) override {}
    void vSetFormatRTFSelection(_charformat*) override {}
    void vSetFormatRTFParagraphe(PARAFORMAT2*) override {}
    void vRTFInverseSouligne() override {}
    void vSetAlignment(EHAlign eAlignement) override;

    // ---- For the edit's controller and logic ----
    QLineEdit* pclGetLineEdit() const;
    QTextEdit* pclGetTextEdit() const;
    void SetLineEdit(CLigne* p);
    void SetTextEdit(CTexte* p);
    // The last background colour applied (unset until one is).
    CCouleur clGetCouleurFond() const { return m_clFond; }
    // Moves and sizes the editor onto the control's client area.
    void PlaceEditeur();
    // Hands the record's focus-in event to the editor's own handling when
    // the record's source is that editor; nothing otherwise.
    void AppelleFocusInChampSysteme(const CInfoEveFocus& clInfo);
    // The same for a mouse press.
    void AppelleMousePressChampSysteme(const CInfoEveSouris& clInfo);

private:
    // The control's edit style, or null.
    CStyleSaisie* _pclGetStyleSaisie() const;

    // Not owned: Qt owns each editor as a child of the outer widget; the
    // guard also forgets an editor destroyed on its own.
    QPointer<CLigne> m_pLigne;
    QPointer<CTexte> m_pTexte;
    CCouleur m_clFond;  // unset until vUpdateBackgroundColor
};
