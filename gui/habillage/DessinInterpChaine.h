// The graphic-string interpreter: measures and draws a caption or value text
// that carries inline markup (ESC, 27, and a command letter: colours, fonts,
// lines, rectangles, ellipses, gradients, cursor moves, framed sub-texts,
// image references, hidden link targets, value markers), and strips that
// markup to plain text. The small tests and extractions on graphic strings
// are ChaineGraphique.h's.
//
// Numbers in the markup are 96-dpi units converted to screen units through
// the window the string is drawn for (none: used as they are); every number
// is saturated (coordinates and sizes at +-32767, point sizes at 1638) before
// any arithmetic, so a long digit run cannot overflow. Malformed markup never
// fails: a command without its opening parenthesis leaves the rest as text,
// one without its closing parenthesis is not drawn, a hidden part without
// its closing marker hides nothing.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/platform/WinGDI.h"
#include "gui/draw/DessinDC.h"
#include "gui/habillage/Libelle.h"

class CFenPrincipale;
class CInfoDessin;
class CTString;
class IContextePolice;
template <typename T>
class CXYString;

class CDessinInterpChaine : public CDessinDC {
public:
    // Flags of DessinPeintre.
    static constexpr unsigned DESSIN_ALIGNE = 0x1;            // align the whole drawing in the zone
    static constexpr unsigned DESSIN_CLIP = 0x2;              // clip to the zone
    static constexpr unsigned DESSIN_DEGRADES_SEULS = 0x4;    // gradients only
    static constexpr unsigned DESSIN_SANS_DEGRADES = 0x8;     // everything but gradients
    static constexpr unsigned DESSIN_SANS_ALIGNEMENT = 0x10;  // do not align
    // Flag of SupprimePartieGraphique: no separator ESC and no image names.
    static constexpr unsigned SUPPRIME_SANS_SEPARATEUR = 0x1000;
    // Saturation bounds of the markup's numbers.
    static constexpr int MAX_UNITES = 32767;
    static constexpr int MAX_POINTS = 1638;
    // Framed sub-texts nested deeper than this are taken as plain text.
    static constexpr int MAX_IMBRICATION = 16;

    // What the interpreter asks of the window a string is drawn for; the
    // window part installs them (this folder cannot see the window class).
    // Without them 96-dpi units are used as they are and the plain-text
    // label has no font context. The caller keeps the record alive.
    struct STCrochetsFenetre {
        // A length in 96-dpi units in the window's screen units.
        int (*pfnConvertit96VersEcran)(CFenPrincipale*, int nValeur);
        // The window's font context.
        IContextePolice* (*pfnContextePolice)(CFenPrincipale*);
    };
    static void s_SetCrochetsFenetre(const STCrochetsFenetre* pst);
    static const STCrochetsFenetre* s_pstGetCrochetsFenetre();

    // A drawer of the text (not copied: it must outlive the drawer) for a
    // label (copied; its colours are those of colours '1' and '2'). A null
    // label gives a default one.
    CDessinInterpChaine(const CLibelle* pclLibelle, const wchar_t* pszTexte);
    ~CDessinInterpChaine() override;

    bool bDessinEnCours() override { return true; }
    // The painter of the current drawing (not counted), with the current
    // pen, brush and font selected; null outside a drawing or measure.
    IPeintre* vpiGetPeintre() override;
    void _vFinDeTrace() override {}

    // Draws the text in the label's zone (DESSIN_* flags). The label's own
    // font is back after the drawing.
    void DessinPeintre(const CInfoDessin& clInfo, CFenPrincipale* pclFen, unsigned nFlags);
    void DessinPeintreGLC(const CInfoDessin& clInfo, CFenPrincipale* pclFen, unsigned nFlags) {
        DessinPeintre(clInfo, pclFen, nFlags);
    }
    // A native device wrapped in a drawing context first.
    void Dessin(void* hDC, CFenPrincipale* pclFen, unsigned nFlags);
    // The size of the drawing, measured with the module's scratch painter.
    void GetDimentionDessin(CFenPrincipale* pclFen, int* pnLargeur, int* pnHauteur);
    // The last background (ESC F) and text (ESC T) colours of the text;
    // COULEUR_INDEFINIE when the text has none.
    void GetCoulFondEtTexte(CCouleur* pclFond, CCouleur* pclTexte);
    // The first and last of each.
    void GetCoulFond2EtTexte2(CCouleur* pclFond1, CCouleur* pclFond2, CCouleur* pclTexte1, CCouleur* pclTexte2);
    // Walks the text's commands; there is no image cache here, so it frees nothing.
    static void LibereCacheGraphique(const wchar_t* pszTexte, CFenPrincipale* pclFen);
    // Keeps runs of a multi-line label inside the rectangle (null: the label's zone).
    void SetModeRespecteZone(bool bActif, const tagRECT* prZone = nullptr);

    // The plain text of the drawer's text (the output emptied first):
    // without SUPPRIME_SANS_SEPARATEUR one ESC separates the runs and marks
    // each command (never two in a row, never at the start) and image
    // references write their names.
    void SupprimePartieGraphique(const wchar_t* pszTexte, CTString* psSortie, CFenPrincipale* pclFen, unsigned nFlags);

    const CLibelle& clGetLibelle() const { return m_clLibelle; }

private:
    struct STParcours;
    // Walking modes.
    enum EMode : int { MODE_TOUT = 0, MODE_MESURE = 1, MODE_DEGRADES = 2, MODE_SAUF_DEGRADES = 4, MODE_TEXTE = 0x100 };

    void _ParcourtChaine(const wchar_t* pszTexte, int nMode, int* pnHauteur, unsigned nFlags, CTString* psSortie);
    const wchar_t* _pszCommande(STParcours& st, const wchar_t* p);
    int _nAfficheTexte(STParcours& st, const wchar_t* pszDebut, const wchar_t* pszFin);
    int _nAfficheLigne(STParcours& st, const wchar_t* pszDebut, const wchar_t* pszFin, bool* pbRetour);
    const wchar_t* _pszPolice(STParcours& st, const wchar_t* p);
    const wchar_t* _pszCadre(STParcours& st, const wchar_t* p);
    const wchar_t* _pszForme(STParcours& st, const wchar_t* p, wchar_t cCommande);
    const wchar_t* _pszDegrade(STParcours& st, const wchar_t* p);
    void _AddSeperatorESC(STParcours& st);
    void _SauvePolice();
    void _RestaurePolice();
    // A 96-dpi length in screen units (saturated first).
    int _nEcran(int nValeur) const;
    tagRECT _rcZone() const;
    int _nHauteur1Ligne();
    void _MesureRun(const wchar_t* psz, int* pnLargeur, int* pnHauteur, bool bDansZone);

    const wchar_t* m_pszTexte;
    CLibelle m_clLibelle;
    const CLibelle* m_pclLibelleOrigine;
    CInfoDessin* m_pclInfo = nullptr;  // the current drawing's context (owned during a walk)
    CFenPrincipale* m_pclFen = nullptr;
    int m_nX = 0;
    int m_nY = 0;
    bool m_bRespecteZone = false;
    tagRECT m_rRespecteZone{};
    bool m_bPoliceChangee = false;
    tagLOGFONTW m_stPoliceSauvee{};
    CCouleur m_clFondPremier, m_clFondDernier, m_clTextePremier, m_clTexteDernier;
    // Nesting of framed sub-texts: bounded, so that a text of nested frames
    // cannot exhaust the stack.
    int m_nProfondeur = 0;
};

// The plain text of a graphic string drawn in that window (a label on the
// window's font context); without a window the output is left untouched.
void SupprimePartieGraphique(const wchar_t* pszTexte, CTString* psSortie, CFenPrincipale* pclFen, unsigned nFlags);
// The same for an 8-bit text, through the locale's code page both ways.
void SupprimePartieGraphiqueA(const char* pszTexte, CXYString<char>* psSortie, CFenPrincipale* pclFen,
                              unsigned nFlags);
