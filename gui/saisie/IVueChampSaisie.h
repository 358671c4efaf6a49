// What an edit control asks of its view: the displayed text, the caret and
// the selection, the font, background and alignment of the editor, its
// maximum length, the keys handed to the native editor, and the formatted
// (RTF) text operations. The order of the operations after the sixteen
// casts of IVueChamp is a calling contract: other modules call them by
// place (the slot of each is noted beside it).
#pragma once
#include <cstdint>

#include "gui/fenetre/IVueChamp.h"

class CCouleur;
class CInfoDessin;
class CInfoEveClavierSaisie;
class CPolice;
class CTString;
class IDocumentRtf;
struct STParamDrawRtf;
struct _charformat;
struct PARAFORMAT2;
struct tagPOINT;
struct tagRECT;
struct tagSIZE;
// The horizontal alignments (gui/habillage/Libelle.h): 0 left, 1 centre,
// 2 right, 3 justified.
enum EHAlign : int32_t;
// What a formatted-text size request measures.
enum EOPtionRTFSize : int32_t;

class IVueChampSaisie : public IVueChamp {
public:
    // ---- Text ----
    // The integer is not read (the edit control passes -1).
    virtual void vSetTexteAffiche(const wchar_t* pszTexte, int nInutilise) = 0;                    // 16
    virtual void vGetTexteAffiche(CTString* psTexte) const = 0;                                     // 17
    virtual int vnGetTextLength() const = 0;                                                        // 18
    // The editor's text as plain text; empty without an editor.
    virtual void vGetPlainTextAffiche(CTString* psTexte) const = 0;                                 // 19

    // ---- Caret and selection ----
    virtual void vSetPosCurseur(int nPos) = 0;                                                      // 20
    virtual void vSetCurseurSurLigne(int nLigne) = 0;                                               // 21
    virtual int vnPosCurseur() const = 0;                                                           // 22
    // An end of -1 selects up to the end of the text.
    virtual void vSetSelection(unsigned nDebut, unsigned nFin, unsigned nInutilise) = 0;            // 23
    // Nothing when either pointer is null.
    virtual void vGetSelection(unsigned* pnDebut, unsigned* pnFin) const = 0;                       // 24

    // ---- Look ----
    virtual void vSetPolice(const CPolice& clPolice, int nInutilise) = 0;                           // 25
    virtual void vUpdateBackgroundColor(CCouleur clCouleur) = 0;                                    // 26
    virtual bool vbInPaint() const = 0;                                                             // 27

    // ---- Character geometry ----
    virtual void vGetPosXYCaractere(int nCaractere, tagPOINT* ppt) = 0;                             // 28
    virtual int vnGetCaractereFromPosXY(int x, int y) = 0;                                          // 29
    virtual int vnGetNumLigneCaractere(int nCaractere) = 0;                                         // 30
    virtual int vnGetNumCaractereFromLigne(int nLigne) = 0;                                         // 31
    virtual int vnGetNbLigne() const = 0;                                                           // 32
    virtual bool vbDerniereLigne() = 0;                                                             // 33

    // ---- Input ----
    // 0 means no limit.
    virtual void vChangeTailleMaxSaisie(int nTaille) = 0;                                           // 34
    virtual bool vbTexteTropLarge(const wchar_t* pszTexte, int nLargeur, int* pnLargeurTexte) = 0;  // 35
    virtual int vnGetHauteurMinSaiseMonoligne() const = 0;                                          // 36
    virtual int vnGetHauteurLigneAtChar(int nCaractere) const = 0;                                  // 37
    virtual void vSetModeSaisieSmarthone() = 0;                                                     // 38
    virtual void vInitCharMotDePasse() = 0;                                                         // 39
    virtual void vUpdateRectSaisieSysteme() = 0;                                                    // 40
    virtual bool vbAfficheBalloonTip(const wchar_t* pszTitre, const wchar_t* pszTexte) = 0;         // 41
    // A key the edit's own logic let through, to the native editor: 1 when
    // the editor left it unhandled.
    virtual int vnEnvoieEveClavierAuControleSysteme(const CInfoEveClavierSaisie& clTouche) = 0;     // 42
    virtual void vRemplaceTexteSelection(const wchar_t* pszTexte) = 0;                              // 43

    // ---- Commands ----
    virtual bool vbCmdUndoPossible() const = 0;                                                     // 44
    virtual void vExeCmdAnnuler() = 0;                                                              // 45
    virtual void vExeCmdCouper(int* pnResultat) = 0;                                                // 46
    virtual void vExeCmdCopier() = 0;                                                               // 47
    virtual void vExeCmdColler(int* pnResultat) = 0;                                                // 48
    virtual void vExeCmdSupprimer(int* pnResultat) = 0;                                             // 49
    virtual void vMajControleSysSelonEtat() = 0;                                                    // 50

    // ---- Formatted text ----
    virtual void vGetRTFGetNeededSize(tagSIZE* pst, EOPtionRTFSize eOption) = 0;                    // 51
    virtual void vDrawRTFContent(const CInfoDessin& clDessin, const tagRECT& rc) = 0;               // 52
    virtual void vDrawRTFContentEx(const STParamDrawRtf& stParam) = 0;                              // 53
    virtual int vnGetRTFHauteur(void* pContexte, int nLargeur, int nFlags) = 0;                     // 54
    virtual void vRemplaceSelectionRTF(const wchar_t* pszRtf) = 0;                                  // 55
    virtual bool vbGetZoomRTF(int* pnNumerateur, int* pnDenominateur) = 0;                          // 56
    virtual bool vbSetZoomRTF(int nNumerateur, int nDenominateur) = 0;                              // 57
    virtual int vnGetHauteurLigneRTFAtChar(int nCaractere) = 0;                                     // 58
    virtual IDocumentRtf* vpiGetIDocumentRtf() = 0;                                                 // 59
    virtual void vSetDefaultRTFTextColor(CCouleur clCouleur) = 0;                                   // 60
    virtual void vSetFormatRTFSelection(_charformat* pstFormat) = 0;                                // 61
    virtual void vSetFormatRTFParagraphe(PARAFORMAT2* pstFormat) = 0;                               // 62
    virtual void vRTFInverseSouligne() = 0;                                                         // 63

    // ---- Alignment ----
    virtual void vSetAlignment(EHAlign eAlignement) = 0;                                            // 64

protected:
    // Not deleted through the interface: the view's model owns the view.
    ~IVueChampSaisie() = default;
};
