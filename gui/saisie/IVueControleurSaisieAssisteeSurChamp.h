// The two interfaces of an edit control's assisted input: what its manager
// (CSaisieAssisteeSurChamp) asks of the view-controller that opens, fills,
// places and closes the drop-down list and keeps the input history, and what
// it asks of the edit control (the delegate). Operations in slot order.
#pragma once
#include <cstdint>

class CSaisieAssisteeSurChamp;
struct CPoint2D;

// Where the caret goes when a line of the list becomes the control's text.
enum EModePositionnementCurseur : int32_t {
    MPC_LONGUEUR_TEXTE = 0,  // at the length of the text given
    MPC_FIN = 1,             // at the end (the selection from the end to the end)
};

// The text the user typed, for the view-controller's filtering.
struct STInfoModifUtilisateur {
    CSaisieAssisteeSurChamp* pclSaisieAssistee = nullptr;
    const wchar_t* pszTexte = nullptr;
};

class IVueControleurSaisieAssisteeSurChamp {
public:
    virtual int vAddRef() = 0;                                  // 0
    virtual int vRelease() = 0;                                 // 1
    virtual ~IVueControleurSaisieAssisteeSurChamp() = default;  // 2, 3
    // Flags: 1 place mode 2, 2 fill from the history, 4 only the entries
    // that begin with the text, 8 place mode 1, 0x10 position on the text.
    virtual void vOuvrePopup(CSaisieAssisteeSurChamp* pclSA, const wchar_t* pszTexte, unsigned nFlags) = 0;  // 4
    // Reasons: 2 a click on a line, 3 Escape, 4 Enter, 5 left, 7 the
    // program, 9 nothing matches.
    virtual void vFermePopup(CSaisieAssisteeSurChamp* pclSA, int nRaison) = 0;                // 5
    virtual int vnCalculeLargeurPopup(CSaisieAssisteeSurChamp* pclSA, unsigned nFlags) = 0;   // 6
    virtual bool vbPopupOuverte() = 0;                                                        // 7
    virtual void vUpdateTaillePosPopup(CSaisieAssisteeSurChamp* pclSA, int nMode) = 0;        // 8
    virtual int vnCalculeHauteurPopup(CSaisieAssisteeSurChamp* pclSA) = 0;                    // 9
    virtual bool vbOnModifUtilisateur(const STInfoModifUtilisateur& stInfo) = 0;              // 10
    virtual bool vbOnModifListeUtilisateur(CSaisieAssisteeSurChamp* pclSA, int nRaison) = 0;  // 11
    virtual bool vbOnChangeTaillePopup(CSaisieAssisteeSurChamp* pclSA) = 0;                   // 12
    virtual bool vbOnSortieChampParent(CSaisieAssisteeSurChamp* pclSA) = 0;                   // 13
    virtual bool vbOnChangeZoomFen(CSaisieAssisteeSurChamp* pclSA) = 0;                       // 14
    virtual bool vbOnCreate(CSaisieAssisteeSurChamp* pclSA) = 0;                              // 15
    virtual void vOnChangeGabarit(CSaisieAssisteeSurChamp* pclSA) = 0;                        // 16
    virtual void vSetDimensionsPersistantes(int nLargeur, int nHauteur) = 0;                  // 17
    // The size the user gave to the drop-down (when he changed it).
    virtual bool vbTaillePopupModifieeUtilisateur(int* pnLargeur, int* pnHauteur) = 0;                         // 18
    virtual const wchar_t* vpszGetHistoriqueSaisie() = 0;                                                      // 19
    virtual void vVideHistoriqueSaisie(CSaisieAssisteeSurChamp* pclSA) = 0;                                    // 20
    virtual bool vbHistoriqueSaisieModifieUtilisateur() = 0;                                                   // 21
    virtual void vRestaureHistoriqueSaisie(CSaisieAssisteeSurChamp* pclSA) = 0;                                // 22
    virtual void vSupprimeLigneHistoriqueSaisie(CSaisieAssisteeSurChamp* pclSA, const wchar_t* pszTexte) = 0;  // 23
    virtual void vAjouteLigneHistoriqueSaisie(CSaisieAssisteeSurChamp* pclSA, const wchar_t* pszTexte) = 0;    // 24
    virtual void vOnSaisieAssisteeAjoute(CSaisieAssisteeSurChamp* pclSA, const wchar_t* pszTexte) = 0;         // 25
    virtual void vOnSaisieAssisteeSupprimeTout(CSaisieAssisteeSurChamp* pclSA) = 0;                            // 26
};

class IDelegueSaisieAssisteeSurChamp {
public:
    virtual ~IDelegueSaisieAssisteeSurChamp() = default;  // 0, 1
    virtual bool vbOnChangeValeurSurSaisieAssistee(int nFlag, const wchar_t* pszTexte,
                                                   EModePositionnementCurseur eMode) = 0;  // 2
    virtual bool vbSaisieAssisteeNomDeFichier() = 0;                                       // 3
    virtual bool vbOnSortieFermetureChampAssiste() = 0;                                    // 4
    virtual bool vbMasqueRepertoire() = 0;                                                 // 5
    virtual bool vbGetPositionPrefereePopup(CPoint2D& clPoint) = 0;                        // 6
    virtual int vnGetLargeurPrefereePopup() = 0;                                           // 7
    virtual bool vbValeurSaisieAssisteeAutorisee(const wchar_t* pszTexte) = 0;             // 8
};
