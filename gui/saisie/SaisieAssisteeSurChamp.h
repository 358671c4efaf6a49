// The assisted-input manager of an edit control: it holds the drop-down list
// (a list control in drop-down mode, made on first need) that the input
// history, the completion and the programmed suggestions share, and the
// view-controller that opens, fills, places and closes it.
//
// The list control lives in the area above the edit control's: the manager's
// operations are virtual and their bodies lie with the list
// (gui/listes/SaisieAssisteeSurChampListe.cpp), which also makes the manager
// (s_pfnCree, set when the list area is linked in). Without it an edit has
// no manager and its assisted-input operations do nothing.
#pragma once
#include <cstdint>

#include "gui/saisie/IVueControleurSaisieAssisteeSurChamp.h"

class CChampListe;
class CInfoEveClavier;
class CSaisie;
class CTString;

class CSaisieAssisteeSurChamp {
public:
    // Search modes of the programmed list.
    static constexpr int32_t RECHERCHE_DEBUT = 31979;     // a suggestion begins with the text
    static constexpr int32_t RECHERCHE_CONTIENT = 31980;  // a suggestion contains it
    // The list's largest height and optimal width, product units.
    static constexpr int HAUTEUR_MAX_KV = 200;
    static constexpr int LARGEUR_MAX_KV = 1024;

    // Makes a manager with a new view-controller for an edit control; null
    // while the list area is not linked in.
    using PFNCree = CSaisieAssisteeSurChamp* (*)(CSaisie& rclProprietaire);
    static PFNCree s_pfnCree;

    CSaisieAssisteeSurChamp(CSaisie& rclProprietaire, IDelegueSaisieAssisteeSurChamp* piDelegue);
    // Releases the list and the view-controller.
    virtual ~CSaisieAssisteeSurChamp();
    CSaisieAssisteeSurChamp(const CSaisieAssisteeSurChamp&) = delete;
    CSaisieAssisteeSurChamp& operator=(const CSaisieAssisteeSurChamp&) = delete;

    CSaisie& rclGetProprietaire() const { return m_rclProprietaire; }
    IDelegueSaisieAssisteeSurChamp* piGetDelegue() const { return m_piDelegue; }
    IVueControleurSaisieAssisteeSurChamp* piGetVueControleur() const { return m_piVueControleur; }
    // Takes a reference on the new one, releases the old one.
    void SetVueControleur(IVueControleurSaisieAssisteeSurChamp* pi);
    CChampListe* pclGetListe() const { return m_pclListe; }

    // ---- The list ----
    // The list, made when absent (null when that fails).
    virtual CChampListe* pclCreeGetListePourFaaSauveSaisie();
    virtual CChampListe* __pclCreeListePourFaaSauveSaisie();
    // Detaches the list from its parent control and releases it.
    virtual void LibereListePourFaaSauveSaisie();
    // The owner's look on the list.
    virtual void InitStyleListeeFaaFromThis(CChampListe* pclListe);
    // The list's line count (0 without one); the list's text of a line.
    virtual long nGetNbLignesListe() const;
    virtual bool bGetTexteLigneListe(long nLigne, CTString* psTexte) const;
    // A key for the open list (its line moves); false without a list.
    virtual bool vbToucheVersListe(const CInfoEveClavier& clTouche);

    // ---- The programmed list ----
    int nSaisieAssisteeAjoute(const wchar_t* pszTexte) { return nSaisieAssisteeAjouteEx(pszTexte, nullptr, 0); }
    // Bit 0 of the flags: an open drop-down is not placed again.
    virtual int nSaisieAssisteeAjouteEx(const wchar_t* pszTexte, const wchar_t* pszLien, unsigned nFlags);
    virtual void SaisieAssisteeOuvre(unsigned nFlags);
    virtual void SaisieAssisteeFerme();
    virtual void SaisieAssisteeSupprimeTout();
    virtual int nGetSaisieAssisteeNbElements();
    void onChangeZoomFen() {}

    int32_t nGetModeRecherche() const { return m_nModeRecherche; }
    void SetModeRecherche(int32_t n) { m_nModeRecherche = n; }
    bool bGetListeProgActive() const { return m_bListeProgActive != 0; }
    void SetListeProgActive(bool b) { m_bListeProgActive = b ? 1 : 0; }
    int32_t nGetLongueurMinProg() const { return m_nLongueurMin; }
    void SetLongueurMinProg(int32_t n) { m_nLongueurMin = n; }
    bool bGetComparaisonSouple() const { return m_bComparaisonSouple != 0; }
    void SetComparaisonSouple(bool b) { m_bComparaisonSouple = b ? 1 : 0; }
    bool bGetModeProg() const { return m_bModeProg != 0; }
    void SetModeProg(bool b) { m_bModeProg = b ? 1 : 0; }

protected:
    CChampListe* m_pclListe = nullptr;  // one reference
    CSaisie& m_rclProprietaire;
    IDelegueSaisieAssisteeSurChamp* m_piDelegue;
    int32_t m_nModeRecherche = RECHERCHE_DEBUT;
    int32_t m_bListeProgActive = 1;
    int32_t m_nLongueurMin = 0;
    int32_t m_bComparaisonSouple = 1;
    int32_t m_bModeProg = 0;
    IVueControleurSaisieAssisteeSurChamp* m_piVueControleur = nullptr;  // one reference
};
