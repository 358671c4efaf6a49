// The check box (control type 5): a set of options laid out in columns,
// each with its value (checked or not), an active flag, a pressed mark
// (while the mouse or the Space key holds it down) and a focus mark. The
// current option is the one with the keyboard focus, the hovered option the
// one under the mouse (-1 for none). Its controller
// (ControleurChampInterrupteur_QT.h) turns clicks and keys into option
// changes and runs the modification code (event 17).
// The full control (record, properties, drawing) is still to come; this is what the controllers use.
#pragma once
#include <cstdint>
#include <vector>

#include "base/strings/Tstring.h"
#include "gui/champ/Champ.h"

// What a looper or a table does when the user changes the value of one of
// the controls of its rows or columns (they implement it when they land).
class IAvisModifSaisie {
public:
    virtual void vonModifSaisieByUser(CChamp* pclChamp) = 0;

protected:
    ~IAvisModifSaisie() = default;
};

class CInterrupteur : public CChamp {
public:
    // The modification code.
    static constexpr eID_FEN_TRAITEMENT EVE_MODIFICATION = 17;
    // Option flag: the options take no focus mark of their own.
    static constexpr uint32_t FLAG_SANS_FOCUS_OPTIONS = 0x20;
    // How an option was last drawn.
    enum EDessinOption : int { OPTION_NORMALE = 0, OPTION_SURVOLEE = 1, OPTION_ENFONCEE = 2 };

    CInterrupteur() = default;
    // A new check box, one reference, through ppObjet (not listed in the
    // object factory until the full control lands).
    static int32_t hResCreateInstance(void** ppObjet);

    uint32_t dwGetId() override { return 5; }
    int nGetIDObjet() override { return 5; }
    int eGetFamille() override { return 1; }
    // A plain widget that takes the keyboard focus and follows the mouse.
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    // Type 3: the check-box controller, or the table column's one for the
    // control of a table column.
    CControleurBase* vpclCreateControleur(int nType) override;

    // ---- Options (indices from 0) ----
    // Appends an option with its caption (sub-caption and image are kept
    // for the full control); answers its index.
    int AjouteOptionEtendue(const wchar_t* pszLibelle, const wchar_t* pszSousLibelle = nullptr,
                            const wchar_t* pszImage = nullptr);
    int nGetNbOption() const { return static_cast<int>(m_tabOptions.size()); }
    bool bOptionValide(int i) const { return i >= 0 && i < nGetNbOption(); }
    const wchar_t* pszGetLibelleOption(int i) const { return bOptionValide(i) ? m_tabOptions[i].sLibelle.pszGet() : L""; }
    int nGetValeurOption(int i) const { return bOptionValide(i) ? m_tabOptions[i].nValeur : 0; }
    void SetValeurOption(int i, int nValeur);
    bool bOptionActive(int i) const { return bOptionValide(i) && m_tabOptions[i].bActive; }
    void SetOptionActive(int i, bool bActive);
    bool bOptionEnfoncee(int i) const { return bOptionValide(i) && m_tabOptions[i].bEnfoncee; }
    void SetOptionEnfoncee(int i, bool bEnfoncee);
    bool bOptionFocus(int i) const { return bOptionValide(i) && m_tabOptions[i].bFocus; }
    void SetOptionFocus(int i, bool bFocus);
    // Repaints one option in a look (the whole control until the options
    // draw themselves).
    void RedessineOption(int i, EDessinOption eDessin);
    EDessinOption eGetDessinOption(int i) const { return bOptionValide(i) ? m_tabOptions[i].eDessin : OPTION_NORMALE; }

    int nGetOptionCourante() const { return m_nOptionCourante; }
    int nGetOptionSurvolee() const { return m_nOptionSurvolee; }
    void SetOptionSurvolee(int i) { m_nOptionSurvolee = bOptionValide(i) ? i : -1; }

    // ---- Layout: the options fill the columns top to bottom ----
    int nGetNbColonne() const { return m_nNbColonne; }
    // Below 1 counts as 1.
    void SetNbColonne(int n) { m_nNbColonne = n < 1 ? 1 : n; }
    int nGetNbLigne() const { return nGetNbOption() == 0 ? 0 : (nGetNbOption() + m_nNbColonne - 1) / m_nNbColonne; }
    // The cell of an option in client coordinates (empty for no option).
    void GetRectOption(int i, tagRECT* prc);
    // The option whose cell holds the point (client coordinates), or -1.
    int nGetOptionFromPos(int nX, int nY);

    // ---- Walking the active options ----
    // The first active option after i (from the first for i = -1), or -1.
    int nGetOptionActiveSuivante(int i) const;
    // The last active option before i, or -1.
    int nGetOptionActivePrecedente(int i) const;
    // The first active option of a previous column on i's row, going back
    // one column at a time, or -1.
    int nGetOptionActiveColonnePrecedente(int i) const;
    int nGetPremiereOptionActive() const { return nGetOptionActiveSuivante(-1); }

    // ---- Settings ----
    // Tab moves between the options before it leaves the control (on by
    // default).
    bool bTabEntreOptions() const { return m_bTabEntreOptions; }
    void SetTabEntreOptions(bool b) { m_bTabEntreOptions = b; }
    uint32_t dwGetFlagsInterrupteur() const { return m_dwFlags; }
    void SetFlagsInterrupteur(uint32_t dw) { m_dwFlags = dw; }
    bool bFocusSurOptions() const { return (m_dwFlags & FLAG_SANS_FOCUS_OPTIONS) == 0; }

    // ---- What the controllers do ----
    // A click on an option: it becomes the current option (the focus mark
    // moves to it); with bEnfonce it is also marked pressed; with
    // bImmediat it is repainted at once. Nothing for an invalid option.
    // The value does not change: the release (or the Space key's release)
    // toggles it.
    void CliqueSurOption(int nOption, int bEnfonce, int bImmediat);
    // Toggles the option's value (a radio button becomes the selected one).
    virtual void _ChangeValeurOption(int nOption);
    // Runs the modification code (17), holding a reference on the control
    // meanwhile. False when the code let the control go or destroyed its
    // widget: the caller then touches nothing of it.
    bool _onModifByUser();
    // In a looper row or a table column.
    bool bDansZROuColonne();
    // Tells the looper or table that holds the control of the user's change.
    void SignaleModifSaisieAuConteneur();

protected:
    struct STOption {
        CTString sLibelle;
        CTString sSousLibelle;
        CTString sImage;
        int nValeur = 0;
        bool bActive = true;
        bool bEnfoncee = false;
        bool bFocus = false;
        EDessinOption eDessin = OPTION_NORMALE;
    };

    std::vector<STOption> m_tabOptions;
    int m_nOptionCourante = -1;
    int m_nOptionSurvolee = -1;
    int m_nNbColonne = 1;
    bool m_bTabEntreOptions = true;
    uint32_t m_dwFlags = 0;
};
