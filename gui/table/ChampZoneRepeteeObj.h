// The looper (control type 30): a table whose rows each carry a copy of a
// set of controls, shown on support windows. This holds what the looper's
// view, its controller and its support windows work with: the background
// colour behind the rows, the row being drawn and the view.
#pragma once
#include <cstdint>

#include "gui/table/ChampTable.h"

class CAttributZR;

class CConteneurChamp;
class CVueChampTable;

class CChampZoneRepeteeObj : public CChampTable {
public:
    // No colour of its own: the support windows take the window's.
    static constexpr uint32_t COULEUR_AUCUNE = 0xFF000000u;

    CChampZoneRepeteeObj();
    ~CChampZoneRepeteeObj() override;

    uint32_t dwGetId() override { return 30; }
    int nGetIDObjet() override { return 30; }
    int hResCreateStyle() override;

    // The background colour behind the rows, and behind one row (the
    // looper's own colour unless the row has one).
    virtual uint32_t clGetCoulFondFenSupport() { return m_clCouleurFondSupport; }
    virtual uint32_t clGetCoulFondFenSupportAt(long nLigne, int nOption);
    void SetCoulFondFenSupport(uint32_t cl) { m_clCouleurFondSupport = cl; }
    void SetCoulFondFenSupportLigne(long nLigne, uint32_t cl);

    // The looper's table view, or null (while it has no view).
    virtual CVueChampTable* pclGetVueZR() { return pclGetVueTable(); }
    // The row whose controls are being drawn or hosted (-1 none).
    long nGetLigneEnCoursDessin() const { return m_nLigneEnCours; }
    void SetLigneEnCoursDessin(long n) { m_nLigneEnCours = n; }
    // The container of the row controls (null until the looper has one).
    virtual CConteneurChamp* pclGetConteneurZR() { return nullptr; }
    // One internal window per row.
    virtual bool b1FIParLigne() { return false; }

    // ---- Finger scrolling ----
    // A tap that ended a finger scroll, handled as a click on the row and on
    // the row's control under the point (may be null); 0 ends the release
    // there. The looper's row handling overrides it; this one lets the
    // release go on.
    virtual int _bGestionClicSurZR(long, CChamp*, const CInfoEveSouris&) { return 1; }

    // Added for the controllers: the Qt controller of this control (defined
    // with the controller).
    CControleurBase* vpclCreateControleur(int nType) override;
    // ---- Added for the looper's controller: the row clicks it hands over
    // (defaults until the looper's logic lands) ----
    virtual void onDebutClicGaucheZR(const CInfoEveSouris& clInfo, ESystemeCoordonneesListe) { onClicGauche(clInfo); }
    virtual void onFinClicGaucheZR(const CInfoEveSouris&) {}
    // The control of a row under a client point, or null.
    virtual CChamp* pclGetChampZRFromPos(int, int) { return nullptr; }
    // ---- end of the controller's block ----

    // ---- Attributes (ChampZoneRepeteeObj_ObjEtPage.cpp) ----
    // Every column of a looper is an attribute.
    CColonneDeTable* _vpclNewColonneDeTable(const wchar_t* pszNom, int nType) override;
    // A non-automatic attribute of that name (null when it cannot be made).
    CAttributZR* AjouteAttribut(const wchar_t* pszNom);
    using CChampTable::_pclCreeAttribut;
    CAttributZR* _pclCreeAttribut(const wchar_t* pszNom, bool bAuto, int* pnIndice);
    CAttributBase* vpclAjouteAttributRuptureOuZR(const wchar_t* pszNom, int* pnIndice) override;
    // Attributes by number in creation order: "" / nothing / null for a
    // number that names no attribute.
    const wchar_t* pszGetNomAttribut(int n);
    void ChangeNomAttribut(int n, const wchar_t* pszNom);
    CAttributBase* pclGetAttribut(int n);
    void EchangeAttribut(int a, int b);
    // Binds attribute n to the control of that name and the property; a
    // null name removes the binding (and the property stays).
    void SetChampAssocieAttribut(int n, const wchar_t* pszNomChamp, int nPropriete);
    // The bound control's name ("" when none) and, when asked, the property
    // (-100 for an invalid number).
    const wchar_t* pszGetChampAssocieAttribut(int n, int* pnPropriete);
    // Exported attributes: bound property, bit 4 cleared, equal to 1. The
    // k-th one's interface comes with one reference for the caller.
    static bool sbEstAttributExporte(const CAttributBase* pclAttribut);
    int nGetNbAttributExport(int nOption);
    void* PIGetAttributExport(int k, int nOption);
    int _vnRechercheAttributLieARubrique(const wchar_t* pszRubrique) override;

    // Automatic attributes for the controls of the rows.
    // Asks the target for an attribute bound to the control and property and
    // creates one only when it finds none; *pnIndice starts at -1 and takes
    // the attribute's number (found or created).
    static CAttributBase* s_pclCreeAttributPourChampEtProprieteSiEnexistant(IBaseAttribut* piCible, CChamp* pclChamp,
                                                                          int nPropriete, int* pnIndice);
    static bool _sbIlFautCreerUnAttributAutoSurChamp(CChamp* pclChamp);
    static bool _s_bChampDansSuperChampAvecAttributSurValeur(IBaseAttribut* piCible, CChamp* pclChamp);
    static bool _sbEstBoutonOnOff(CChamp* pclChamp);
    static void sCreeAttributsPourUnChamp(IBaseAttribut* piCible, CChamp* pclChamp);
    void _CreeAttributPourSaisie();
    void onModifLiaisonFichierChamp(CChamp* pclChamp);
    CAttributZR* _pclCreeAttributPourChampZR(CChamp* pclChamp, int nPropriete, int* pnIndice);

    // Row stepping (multi-column loopers step by the number of columns).
    bool bMultiColonneZR() override { return nGetNbColonneListe() > 1; }
    bool bMultiColonneZRAvecRuputure() override { return nGetNbColonneListe() >= 2 && nGetNbRupture() >= 1; }
    int64_t _vnGetNumLigneSuivanteDirect(int64_t nLigne, int nOption);
    int64_t _vnGetNumLignePrecedenteDirect(int64_t nLigne, int nOption);
    int64_t _vnGetNumLigneSuivanteDirect(int64_t nLigne) override { return _vnGetNumLigneSuivanteDirect(nLigne, 1); }
    int64_t _vnGetNumLignePrecedenteDirect(int64_t nLigne) override { return _vnGetNumLignePrecedenteDirect(nLigne, 1); }
    bool _vbHauteurLigneDiverse() override;

    // Editability.
    static bool _bEstSaisissable(CChamp* pclChamp, int nOption);
    bool _bAucunChampEnSaisie(int64_t nLigne, int nOption);
    bool bSaisieAutoriseeZR(int64_t nLigne, int nOption);
    bool _vbSaisieAuto() override;

    // Content change of a row, and the browse hooks that show a row in the
    // controls.
    void _vonModifContenuLigne(long nLigne, int nColonne, unsigned nOptions) override;
    void _vParcourtExterne_Term() override;
    // The browse position set (-1: none); a row pushes its attributes.
    virtual void _vSetPosParcourtExterne(int64_t nLigne);
    // The attributes of the row into their bound controls (nAttribut -1:
    // all of them).
    void _AttributVersPropChamp(int64_t nLigne, int nAttribut, unsigned nOptions);
    // Whether a control of the rows has entered edit.
    bool bEnSaisieZR() const { return m_bEnSaisieZR; }
    void SetEnSaisieZR(bool b) { m_bEnSaisieZR = b; }
    // Facets of the looper's row handling answering their defaults until
    // they come: the row's height following its content, the search cache,
    // the background load, the row that carries a break attribute.
    virtual bool _bGestAdapteTailleSelonContenuAt(int64_t) { return false; }
    virtual void _GestCacheRechercheOnModifContenuLigne(int64_t) {}
    virtual void _InitChargementEnTacheDeFond(int64_t) {}
    virtual int64_t _nGetNumLignesSiAttRupture_onModif(int64_t nLigne, int) { return nLigne; }
    virtual bool vbEnTransfert() { return false; }

private:
    bool m_bEnSaisieZR = false;
    bool m_bInModifContenuLigne = false;
    bool m_bInAffectValDansPropChamp = false;
    bool m_bInPCodeAffichageZR = false;

public:

    // The width of a row's cell in screen units: the width set for the row
    // (a row the looper does not have is ignored), else the looper's width.
    void SetLargeurCelluleRZ(int64_t nLigne, int nLargeur);
    int _nGetLargeurCelluleRZ(int64_t nLigne, int nOption);
    // Swiping on a row (kept per row index).
    void SetBalayageActifSurLigne(int64_t nLigne, bool bActif);
    bool bGetBalayageActifSurLigne(int64_t nLigne) const;
    // Names seen from the looper: the looper itself (flags other than 4),
    // one of its columns, else a control of its rows' container.
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) override;
    // The looper's row object (CLigneZoneRepetee).
    CObjetAPCode* _vpiNewObjetIndice(int64_t nLigne) override;

private:
    std::vector<std::pair<int64_t, int>> m_tabLargeurCelluleRZ;
    std::vector<int64_t> m_tabBalayageActif;

public:

private:
    uint32_t m_clCouleurFondSupport = COULEUR_AUCUNE;
    long m_nLigneEnCours = -1;
    std::vector<uint32_t> m_tabCouleurLigne;  // COULEUR_AUCUNE where unset
};
