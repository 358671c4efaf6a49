// One column of a table control (CChampTable): a language object of its own
// (object id 56) that owns the column control, an ordinary control of the
// column's kind made off screen, through which every cell of the column is
// drawn and edited. The table keeps the rows' values; what is the same for
// every cell of the column lives here: title, widths, alignments, state and
// visibility, the bound data item, totals and custom formulas, the column
// style and the cell drawer. The column's record is read and written here
// (ColonneDeTableEnregistrement.cpp).
//
// Widths: product units (KV, 96 DPI, the description's) and screen units
// (API, the table's window); every conversion goes through the table, and a
// column without a table passes values unchanged.
#pragma once
#include <cstdint>
#include <vector>

#include "base/gdi/Couleur.h"
#include "base/platform/WinGDI.h"
#include "base/serial/STRStandard.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/draw/ImagePourProp.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/habillage/Libelle.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

class CAttributBase;
class CCadreLibelleAvecSurcharge;
class CChamp;
class CChampTable;
class CKVBuffer;
class CPolice;
class CPourCalculPersoCol;
class CSimpleBuffer;
class CStyleCellule;
class CStyleColonne;
class IPourCalculPerso;

class CColonneDeTable : public CObjetAPCodeOBJ {
public:
    // Object and type-name ids.
    static constexpr int nID_OBJET = 56;
    static constexpr int nNOM_TYPE = 745;
    // Record versions: written, oldest and newest read; 619 to 705 read as 618.
    static constexpr uint32_t nVERSION = 618;
    static constexpr uint32_t nVERSION_MIN = 601;
    static constexpr uint32_t nVERSION_MAX = 705;
    static constexpr uint32_t nMARQUE_FIN = 0xABBAABBAu;
    // At most five custom formulas: totals rows 0x7FFF0006 to 0x7FFF000A.
    static constexpr int nMAX_FORMULE = 5;
    static constexpr int64_t nLIGNE_FORMULE_PREMIERE = 0x7FFF0006;
    // The right indent that takes the table's column margins.
    static constexpr int32_t nRETRAIT_MARGE_TABLE = 3;
    // Kinds the column accepts (control type ids).
    enum : int32_t {
        TYPE_SAISIE = 2, TYPE_LIBELLE = 3, TYPE_INTERRUPTEUR = 5, TYPE_IMAGE = 8, TYPE_JAUGE = 10,
        TYPE_COMBO = 14, TYPE_HTML = 23, TYPE_FENETRE_INTERNE = 31, TYPE_CONTENEUR = 40, TYPE_RATING = 85,
        TYPE_GANTT = 110,
    };

    // A column of that kind (sbTypeEstValide), named when the name is not
    // null, with its column control; the factory's failures pass. Kinds 8,
    // 23, 85 and 110 have no control in this build.
    CColonneDeTable(CChampTable* pclTable, const wchar_t* pszNom, int nType);
    CColonneDeTable(const CColonneDeTable&) = delete;
    CColonneDeTable& operator=(const CColonneDeTable&) = delete;
    ~CColonneDeTable() override;
    // The factory entry of object id 56: no table, no name, kind 2.
    static int32_t hResCreateInstance(void** ppObjet);
    static bool sbTypeEstValide(int nType);
    // Releases every custom formula (the table's window is being destroyed).
    void TermSurOnDestroy();

    // ---- The object ----
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return nID_OBJET; }
    int _nvGetNomTypeID() override { return nNOM_TYPE; }
    CColonneDeTable* pclCastToColonneDeTable() override { return this; }
    bool vbEstColonneDeTable() override { return true; }
    // The table's full name, ".", the column's name; nothing without a table.
    void GetNomComplet(CTString& sNom) override;
    const wchar_t* pszGetNameTable();
    const wchar_t* _pszGetNomFen();
    // The base test, then for an indexed column ("NOM[3]") the name before
    // the last "[" without regard to case.
    bool vbIsNamedStandard(const CNomStandard& clNom) const override;
    bool bEstColIndice() const;
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) override;
    CObjetAPCodeOBJ* vpclGetParentKL() override;
    // Forwards to the table (null or false without one).
    IVM* piGetVM() override;
    CFenPrincipale* _vpclGetFenPrincipale() override;
    INQContextExtended* pclGetNQContext() override;
    bool vbIsValidExec() override;
    IObjetAPCodeOBJ* vpiGetParentGpu() override;
    CFenCommun* vpclGetFenCommunProtegeDelThis() override;
    // Forwards to the column control.
    bool vbInPcodeDeSortie() override;
    bool vbSetTraitementChamp(void* pi) override;
    void* vpiGetTraitementChamp() override;
    void* vpiGetITestableControleur() override;
    void* vpiCastToIModeleGanttAddRef() override;
    void* vpiCastToIModeleAgendaAddRef() override;
    uint16_t vwGetTypePourPropriete() override;
    int nGetNumHelp();
    void SetNumHelp(int n);
    uint32_t dwGetCodePage();
    QWidget* hGetHwndChamp() override { return nullptr; }
    // The column's event code through the table's window: nothing without
    // one, nor for an event other than 0 while it cannot run code yet.
    void ExecutePCode(eID_FEN_TRAITEMENT eEvenement, int nParametre);
    bool _vbAccepteSortie() override;
    void vVisiteChaineATraduire(IVisiteurTraduction* piVisiteur) override;
    CPolice* vpclGetGetPolice() override;
    bool vbValeurARenvoyerEnAnsi();
    // The rectangle (a tagRECT) becomes the cell of the table's current row
    // in this column, clipped to the table's own rectangle.
    void vAjusteRectOuverturePopUp(CFenPrincipale* pclFenetre, int n, void* prc) override;

    // ---- Virtual operations the column adds, in slot order ----
    virtual void vDrawFondValue() {}
    virtual bool bIsVisible() { return m_bVisible != 0; }
    virtual void* PIGetCellule() { return nullptr; }
    virtual void* piGetColonneDeTableConteneur() { return nullptr; }
    // SetLargeurColAPIEtMaj(w, 0).
    virtual void SetLargeurEd(int nLargeur, int nFlags);
    virtual void* piGetMiseEnFormeConditonnelle() { return nullptr; }
    virtual int vnGetLargeurHierarchieEd() { return 0; }
    virtual bool vbGetFixeeADroite() { return false; }
    // The table's window is created: widths and state from the initial
    // ones, the control parked at (-2000, -2000) and made on screen.
    virtual void vInitSurOnCreate();
    // Places the control over the cell (rect in the table's client
    // coordinates; null: only the value), shows it and gives it the value
    // (null: none).
    virtual void vMAJSaisie(tagRECT* prc, const CAny* pclValeur, class CPositionneurFen* pclPositionneur);
    // The control asked to accept the entry (cause 3), then the focus.
    virtual void vSetFocusColonne();
    virtual bool vbGetValRubrique(CAny*) { return false; }
    // The value put into a cell: a copy, converted to the column control's
    // value type where the control gives one.
    virtual void AffecteValeur(CAny* pclCellule, const CAny& clValeur);
    virtual int vnGetLargeurDataEx() { return nGetLargeurColAPI(); }
    virtual bool vbConverveDessinOnSize();
    virtual void* vpclCastToColonneHtml() { return nullptr; }
    // The value as its displayed text.
    virtual void GetValeurAffFromMem(const CAny& clValeur, CTString& sTexte);
    virtual bool vbChampSaisieAvecCadre() { return false; }
    virtual bool vbSauveConfigUser() { return true; }
    virtual int veGetModeImage() { return 6; }
    virtual bool vbEstSaisissable() { return m_bSaisissable != 0; }
    virtual bool vbEstTexte();
    virtual bool vbEstNumerique();
    virtual bool vbEstDateHeure();
    virtual CAttributBase* vpclCastToAttributBase() { return nullptr; }
    virtual void* vpclCastToAttributBaseRupture() { return nullptr; }
    virtual void* vpclCastToAttributColonneConteneur() { return nullptr; }
    virtual void* vpclCastToAttributZR() { return nullptr; }
    virtual void* vpclCastToColonneDeTableConteneur() { return nullptr; }
    virtual void vExecutePCodeInit() { ExecutePCode(14, 0); }
    // The language type of the column's values.
    virtual uint16_t wGetKLType();
    virtual void vSetDefaultValue(CAny* pclValeur);
    // Sets the property on the column control (the control's error passes
    // to the caller; nothing without a control). Option 1 or 2 also redraws
    // the whole table when it is alive and its control flag 0x40 is clear.
    virtual void _vSetPropChamp(int nPropriete, const CAny& clValeur, int nOption);
    // The property read from the column control into *pclResultat; when the
    // control does not answer (or there is none) the fallback: a copy of the
    // value, an integer of type 8, a boolean of type 1, a text of type 110.
    // True when the control answered.
    virtual bool _vGetPropChampAny(int nPropriete, CAny* pclResultat, const CAny& clDefaut);
    virtual bool _vGetPropChampInt(int nPropriete, CAny* pclResultat, int nDefaut);
    virtual bool _vGetPropChampBool(int nPropriete, CAny* pclResultat, bool bDefaut);
    virtual bool _vGetPropChampStr(int nPropriete, CAny* pclResultat, const wchar_t* pszDefaut);
    // Sets the property on the control given, then redraws as above.
    void _SetPropUnChamp(CChamp* pclChamp, int nPropriete, const CAny& clValeur, int nOption);
    virtual bool vbEstSaisissable(int nOption);
    virtual bool _vbGetPropChampInterne(int, CAny*) { return false; }
    virtual void vonChangeHauteurLigneParDefaut() {}
    virtual bool vbEstAttributDeColConteneur() { return false; }
    virtual bool vbEstAttributDePCColConteneur() { return false; }
    virtual bool vbEstAttributDeRupture() { return false; }
    virtual bool vbEstAttribut() { return false; }
    // A cell object of the table for the row (null until cells exist).
    virtual CObjetAPCodeOBJ* _vpclCreateCellule(int64_t nLigne, int nFlags);
    // A cell object of the table for the row whose count starts at 0: the
    // caller's AddRef is its first reference and the release that brings it
    // back to 0 deletes it. Null without a table.
    CObjetAPCodeOBJ* pclCreateCelluleModeDeleteOnReleaseFirstRef(int64_t nLigne);
    virtual void vOnLargeurChanged() {}
    virtual void vOnPositionChanged() {}
    virtual bool vbGetLibelleHierarchie(CTString&) { return false; }
    // A check-box column, a control whose state is not its initial one, or
    // a column enterable in mode 3.
    virtual bool vbAvecChampSurLigneEnSaisie();
    virtual bool _vbSetHAlignChampSaisie(EHAlign eAlign);
    virtual void _vDrawSaisieValue() {}
    virtual void _vDrawSuperChampValue() {}
    // The control of the container a container column stands for (null
    // without one); a plain column has none. The state the column control
    // starts in is read from it (vInitSurOnCreate).
    virtual CChamp* vpclGetChampConteneur() { return nullptr; }

    // ---- Widths ----
    int nGetLargeurColAPI() const { return m_nLargeurCourante; }
    int nGetLargeurCol96();
    int nGetLargeurCol() { return nGetLargeurCol96(); }
    void SetLargeurColEcr(int n) { m_nLargeurCourante = n; }
    int nGetLargeurInitialeColKV() const { return m_nLargeurInitiale; }
    void SetLargeurInitialeColKV(int n) { m_nLargeurInitiale = n; }
    int nGetLargeurInitialeColAPI();
    void SetLargeurInitialeColAPI(int n);
    int nGetLargeurRefAncrage() const { return m_nLargeurRefAncrage; }
    void SetLargeurRefAncrage(int n) { m_nLargeurRefAncrage = n; }
    int nGetTauxAncrage() const { return m_nTauxAncrage; }
    // the settings the table's sizes read, set as the column's
    // properties set them
    void SetTauxAncrage(int n) { m_nTauxAncrage = n; }
    void SetMultiligne(bool b);
    void SetRetourALaLigneAuto(bool b) { m_bRetourLigneAuto = b ? 1 : 0; }
    void SetRechercheAutorisee(bool b) { m_bRecherche = b ? 1 : 0; }
    int nGetLargeurMin96();
    int nGetLargeurMinEcr();
    void SetLargeurMinEcr(int n);
    // Raised to the minimum (not with flag 0x10), at most 65535, then the
    // table changes the width and redraws the titles. Nothing when the
    // column is not in its table.
    void SetLargeurColAPIEtMaj(int nLargeur, int nFlags);
    void SetLargeurColKV(int nLargeur);
    void RestaureParametreDefautColonne();
    bool bConfigurationModifie();
    // The conversions through the table (unchanged without one).
    int nConvert96DpiVersEcran(int n);
    int nConvertAPIVersKV(int n);

    // ---- State and visibility ----
    CFenCommun::FEN_ETAT eGetEtatCol();
    bool bColEstGrisee() { return eGetEtatCol() == CFenCommun::FEN_GRISE_4; }
    void SetEtatCol(CFenCommun::FEN_ETAT eEtat);
    void SetVisible(bool b);
    bool bGetVisibleInitial() const { return m_bVisibleInitial != 0; }
    bool bGetVisibleDansMenuFaa() const { return m_bVisibleDansMenuFaa != 0 && m_sTitre.nTaille() > 0; }

    // ---- Totals (operations 0 to 9) ----
    static uint32_t _dwOpTableGetBitForEnum(int nOperation);
    void SetOperationAutomatiqueEx(int nOperation, bool bActive, bool bCachee);
    void SetOperationAutomatique(int nOperation, bool bActive);
    bool bGetOperationAutomatique(int nOperation) const;
    bool bGetOperationAutomatiqueVisible(int nOperation) const;
    bool bOperationAutomatiqueVisible() const;
    uint32_t dwGetOperationsAutomatiques() const { return m_dwOperations; }
    uint32_t dwGetOperationsCachees() const { return m_dwOperationsCachees; }

    // ---- Custom formulas ----
    void SetFormulePerso(int64_t nLigne, CPourCalculPersoCol* pclFormule);
    IPourCalculPerso* piGetFormulePerso(int64_t nLigne);
    void AjouteFormulePerso(const wchar_t* pszInit, const wchar_t* pszItere, const wchar_t* pszFin);
    void SupprimeToutFormulePerso();
    // Presents the three procedure names of each formula in order.
    class IVisiteurFormule {
    public:
        virtual void vVisite(const CTString& sInit, const CTString& sItere, const CTString& sFin) = 0;

    protected:
        ~IVisiteurFormule() = default;
    };
    int VisiteToutFormulePerso(IVisiteurFormule* piVisiteur);
    int nGetNbFormulePerso() const { return static_cast<int>(m_tabFormules.size()); }

    // ---- Style ----
    CStyleColonne* piGetSurchargeStyleColonne();
    bool bStyleColonneAvecSurcharge();
    CCadreLibelleAvecSurcharge* pclGetSurchargeStyleTitre();
    void InitStyleCol();
    void _CreeStyleSiInexistant();
    void RAZStyleColonne() { _DeleteLibDrawer(); }
    void _DeleteLibDrawer();
    CStyleCellule* pclGetLibDrawer() const { return m_pclLibDrawer; }
    CCouleur clGetCouleurFondSurcharge(int64_t nLigne);

    // ---- Margins (screen units) ----
    int nGetMargeGauche(int nMode);
    int nGetMargeDroite();
    int nGetMargeHaut();
    int nGetMargeBas();
    tagRECT stGetMarge();
    void ReduitDesMarge(tagRECT* prc);
    void InverseReduitDesMarge(tagRECT* prc);
    void SetDessinCombo(bool b) { m_bDessinCombo = b ? 1 : 0; }

    // ---- Small queries ----
    bool bGetAjustable() const { return m_bAjustable != 0; }
    bool bGetEstTriable() const { return m_bTriable != 0; }
    void SetEstTriable(bool b) { m_bTriable = b ? 1 : 0; }
    bool bGetDeplacable() const { return m_bDeplacable != 0; }
    void SetDeplacable(bool b) { m_bDeplacable = b ? 1 : 0; }
    EHAlign eGetHAlign() const { return static_cast<EHAlign>(m_eHAlign); }
    // An alignment outside 0 to 4 is the left one, as the record reads it.
    void SetHAlign(int e) { m_eHAlign = e >= 0 && e <= 4 ? e : HALIGN_GAUCHE; }
    // The selection mark of a column selected by the user (selection by column).
    bool bGetSelectionnee() const { return m_bSelectionnee != 0; }
    void SetSelectionnee(bool b) { m_bSelectionnee = b ? 1 : 0; }
    EVAlign eGetVAlign() const { return static_cast<EVAlign>(m_eVAlign); }
    bool bMultiligne() const { return m_bMultiligne != 0; }
    bool bGetSaisissable() const { return m_bSaisissable != 0; }
    void SetSaisissable(bool b) { m_bSaisissable = b ? 1 : 0; }
    bool bGetRechercheAutorisee() const { return m_bRecherche != 0; }
    int nGetCodePageTitre() const { return m_nCodePageTitre; }
    const CTString& sGetTitre() const { return m_sTitre; }
    const wchar_t* pszGetTitre() const { return m_sTitre.pszGet(); }
    void SetTitre(const wchar_t* psz) { m_sTitre.Set(psz); }
    bool bGetSansBandeau();
    // Outside the selection band, as the column record sets it
    void SetSansBandeau(bool b) { m_bSansBandeau = b ? 1 : 0; }
    const wchar_t* pszGetFormatMemorise();
    bool bExecuteCodeAssocieAuClicDroit() { return false; }
    bool bEmuleMobile() { return false; }
    int nGetNumColDansTableParent();
    bool bGetFixeeAGauche() { return false; }
    void SetFixeeAGauche(bool) {}
    int32_t nGetModeBoutonCombo() const { return m_nModeBoutonCombo; }
    int32_t nGetEllipse() const { return m_nEllipse; }
    bool bGetRetourALaLigneAuto() const { return m_bRetourLigneAuto != 0; }
    int32_t nGetOptionTri() const { return m_nOptionTri; }
    int32_t nGetModeRechercheDefaut() const { return m_nModeRechercheDefaut; }
    int32_t nGetVisibleExportImpression() const { return m_nVisibleExport; }
    int32_t nGetRetraitDroit() const { return m_nRetraitDroit; }
    void SetRetraitDroit(int32_t n) { m_nRetraitDroit = n; }
    bool bGetLieeRubrique() const { return m_bLieeRubrique != 0; }
    const CTString& sGetLienNQ() const { return m_sLienNQ; }
    const CTString& sGetLienNQDescription() const { return m_sLienNQDescription; }
    // The displayed item: an empty text clears the link; else the bound
    // flag is set, the text kept, and the data link takes the text (the
    // table's browsed file and a dot before an item without one). A text
    // the link refuses clears the link and keeps the text.
    void SetRubriqueAffichage(const wchar_t* pszLien);
    void SetRubriqueAffichageDirect(const wchar_t* pszRubrique, int nOption);
    void _VideLienNQ();
    bool bLienNQ() const { return m_bLieeRubrique != 0; }
    bool bLienNQComplexe();
    bool bLienSurFichier(const wchar_t* pszFichier);
    // The item the column shows for the row ("" when none); never null.
    const wchar_t* pszGetRubriqueAffichage(int64_t nLigne);
    const wchar_t* pszGetRubriqueAffichageDirect();
    int nGetIndiceRubriqueAffichage(int64_t nLigne);
    bool bEstLieARubriqueAffichage(const wchar_t* pszRubrique);
    void ChangeFichierParcourt(const wchar_t* pszAncien, const wchar_t* pszNouveau);
    void ChangeFichierParcourtDirect(const wchar_t* pszFichier);
    const wchar_t* _pszGetNomFichierParcourt(int64_t nLigne);
    // The column's data link and Mosa binding (made on first need).
    class CLienGeneralise& rclGetLienColonne();
    // Default values.
    bool _bSetDefaultValueLienNQ(CAny* pclValeur);
    static void _SetDefaultValue(CAny* pclValeur, CChamp* pclChamp, int nType);
    void _SetDefaultValuePourChamp(CAny* pclValeur) { _SetDefaultValue(pclValeur, m_pclChamp, m_nType); }
    // Classification of a column control of that kind.
    static int _eGetTypeSaisie(int nType, CChamp* pclChamp);
    static bool _bEstNumerique(int nType, CChamp* pclChamp);
    static bool _bEstDateHeure(int nType, CChamp* pclChamp);
    static bool _bEstComboTexte(CChamp* pclChamp);
    static bool _bEstTexte(int nType, CChamp* pclChamp);
    static uint16_t _nGetKLTypeFromIdChamp(int nType, CChamp* pclChamp);
    static uint16_t __wGetKLTypeImage() { return 110; }
    // Properties.
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropSelectionnee(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropSelectionnee(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropModeLoupe(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropModeLoupe(CAny* pclResultat, const STProp* pstProp) override;
    int nGetModeLoupeColonne() const { return m_nModeRechercheDefaut; }
    // Layout permissions from the move flags (0x1/0x10 no move or insert
    // after, 0x2/0x20 no move or insert before).
    uint32_t dwGetFlagsDeplacement() const { return m_stLienCol.dwFlagsDeplacement; }
    void SetFlagsDeplacement(uint32_t dw) { m_stLienCol.dwFlagsDeplacement = dw; }
    bool bDeplacePossible() const { return (dwGetFlagsDeplacement() & 0x33) == 0; }
    bool bInsereColonneAvantPossible() const { return (dwGetFlagsDeplacement() & 0x22) == 0; }
    bool bInsereColonneApresPossible() const { return (dwGetFlagsDeplacement() & 0x11) == 0; }
    int eGetDeplaceInsere();
    bool _bAvecSurEnteteColonneFusionneCote(bool bGauche, bool bDroite);
    // Mosa binding.
    bool bLienMosaSurColonne();
    bool bLienMosaSimple();
    bool bInitColAvantRemplissageMosa(class IObjetBase* piObjet, const wchar_t* pszSource, CXError* pclErreur);
    bool bInitColAvantRemplissageMosaSurRub(class IObjetBase* piObjet, const wchar_t* pszSource, const wchar_t* pszMembre,
                                            CXError* pclErreur);
    void TermColApresRemplissageMosa();
    bool bLitDataMosa_Simple(CAny* pclValeur, class IObjetBase* piObjet, CXError* pclErreur);
    bool bLitDataMosa_Avance(int64_t nLigne, int nCol, class IObjetBase* piObjet, CXError* pclErreur);
    bool bEcritDataMosa(int64_t nLigne, int nCol, class IObjetBase* piObjet, CXError* pclErreur);
    // The column's designation in messages: its name, or for an automatic
    // attribute the bound control's name, ".." and the property's name.
    CTString sGetDesignationMosa();
    bool bEstAttributDePCColConteneur(CColonneDeTable* pclColonneConteneur);
    // A combo column's source name (its combo's); null for other kinds.
    const wchar_t* pszGetNomSource() override;

private:
    struct STLienColonne {
        class CLienGeneralise* pclLien = nullptr;  // owned
        CTString sSourceMosa;                      // the source named at fill time
        uint32_t dwFlagsDeplacement = 0;
        STLienColonne() = default;
        STLienColonne(const STLienColonne&) = delete;
        STLienColonne& operator=(const STLienColonne&) = delete;
        ~STLienColonne();
    };
    STLienColonne m_stLienCol;

public:
    void ResetLienNQ() { SetRubriqueAffichage(m_sLienNQDescription.pszGet()); }
    CImagePourProp& clGetImageTitre() { return m_clImageTitre; }
    bool bRubNQLieEstNumerique();
    int32_t nGetFusion() const { return m_nFusion; }
    void SetFusion(int32_t n) { m_nFusion = n; }
    void SetFromConstruitTableFichier(bool b) { m_bConstruitTableFichier = b ? 1 : 0; }

    // ---- Table and control ----
    CChampTable* pclGetTable() const { return m_pclTable; }
    void SetTable(CChampTable* pclTable) {
        m_pclTable = pclTable;
        _LieChampSaisieATable();
    }
    void _LieChampSaisieATable();
    CChamp* pclGetChamp() const { return m_pclChamp; }
    int nGetType() const { return m_nType; }
    // Aligns the column control's look on the column; 1 at construction,
    // 0 after a description read (ColonneDeTableSaisie.cpp).
    void _UpdateStyleChampSaisie(int nFlag);
    // (left margin, top margin + 1, right margin + 1, bottom margin); top
    // 1 and bottom 0 without a table.
    tagRECT stGetReductionSaisie();
    // Creating and placing the control. The control waits at (-2000,
    // -2000) between entries.
    static constexpr int nPOS_HORS_ECRAN = -2000;
    bool bCreateChampColWin32();
    // Made on screen inside the table at the rectangle (client coordinates).
    void CreeCtrlSysteme(tagRECT* prc);
    void SetRectSaisie(tagRECT* prc);
    bool bChampEstHorsEcran();
    // The control's widget while the table is in edit (else null), and
    // the control's widget.
    QWidget* hGetHwndSaisie();
    QWidget* hGetSafeHwndSaisie();
    CChamp* _pclGetSaisiePourDraw() const { return m_pclChamp; }
    // Kind 2, with the edit control when asked.
    bool bEstSaisie(class CSaisie** ppclSaisie = nullptr);
    bool _bDoubleBuffer();
    // The edit's (kind 2) or the combo's edit part's (kind 14) frame takes
    // the margins and the colour.
    void UpdateMargeSaisie(CCouleur clCouleur, int nReserve = 0);

    // Values and selection. The saved entry state: the selection and the
    // control's value (counting only when its type is not 0).
    struct CSauveValSaisie {
        uint32_t nDebut = 0;
        uint32_t nFin = 0;
        CAny clValeur;
    };
    // The value goes to the control (an edit's SetValeur, else its Valeur
    // property); with notify the edit selects all when it should and the
    // cursor is reset. The value is kept as the value before the entry.
    void _SetValSaisie(const CAny* pclValeur, int bNotifie);
    void CopieValSaisieSauveSelection(CSauveValSaisie* pstSauve);
    void RestaureValSaisiEtSelection(CSauveValSaisie& stSauve);
    // (0, 0), or the selection of the edit (kind 2) or the combo (kind 14).
    void _GetSelection(unsigned* pnDebut, unsigned* pnFin);
    void _ChangeSelection(unsigned nDebut, unsigned nFin);
    bool bSelectionDeTexteEnCours();
    bool _bRestaureSelectionApresEntree();
    const CAny& clGetValeurAvantSaisie() const { return m_clValeurAvantSaisie; }

    // Entering the column. True at once while the column is already in
    // this test (its entry code entering again).
    bool _vbAccepteEntree(int nCause) override;
    bool _bAccepteEntreeSansVerifReentrance(int nCause);
    void ChangeTailleMaxSaisie(int nTaille);
    // The cell of the table's current row gets the value before the entry.
    void AnnuleSaisie();
    // The control's value goes into the current row's cell.
    void onModifChampSaisie();
    bool bPourCalculEvolutionPeriode();
    void InvalidateColonne();
    void InvalidateCellule(int64_t nLigne);

    // Generic (per-row) properties. The saved table maps a property number
    // to the value the control had before.
    void _SetPropGeneriqueEtSauve(int64_t nLigne, class CHTablePropVal** ppclSauve);
    void _SetPropGeneriqueAvantDessin(int64_t nLigne, class CHTablePropVal** ppclSauve) {
        _SetPropGeneriqueEtSauve(nLigne, ppclSauve);
    }
    void _RestaurePropGeneriqueApresDessin(int64_t, class CHTablePropVal** ppclSauve) {
        _RestaurePropGeneriqueEtLibere(*ppclSauve);
        *ppclSauve = nullptr;
    }
    void _RestaurePropGeneriqueEtLibere(class CHTablePropVal* pclSauve);
    void _SetUnePropAvantAffEtSauve(int nPropriete, const CAny& clValeur, class CHTablePropVal** ppclSauve);
    void _SetPropGenerique(class CHTablePropVal* pclValeurs);
    static void _LibererPropGenerique(class CHTablePropVal* pclSauve);
    void SetPropGeneriquePourSaisie(int64_t nLigne);
    void RestaurePropGeneriquePourSaisie();
    // Applies the row's generic properties for its lifetime (painting).
    class CAppliquePropGenerique {
    public:
        CAppliquePropGenerique(CColonneDeTable* pclColonne, int64_t nLigne) : m_pclColonne(pclColonne), m_nLigne(nLigne) {
            m_pclColonne->_SetPropGeneriqueAvantDessin(nLigne, &m_pclSauve);
        }
        ~CAppliquePropGenerique() {
            if (m_pclSauve) m_pclColonne->_RestaurePropGeneriqueApresDessin(m_nLigne, &m_pclSauve);
        }
        CAppliquePropGenerique(const CAppliquePropGenerique&) = delete;
        CAppliquePropGenerique& operator=(const CAppliquePropGenerique&) = delete;

    private:
        CColonneDeTable* m_pclColonne;
        int64_t m_nLigne;
        class CHTablePropVal* m_pclSauve = nullptr;
    };

    // Data items: whether the displayed item is a key of the browsed file
    // (its item description cached with the item and file names).
    bool bRubriqueNQEstCle();
    void FreeCacheNQItemData();
    // Indexed columns ("NOM[2]"): the count of siblings "NOM[1]", "NOM[2]"
    // ... following each other from 1, and the search-cache name (the
    // base name of an indexed column).
    int nGetNbColIndiceAssocie();
    const CNomStandard* vczGetNomCacheRechKL() override;
    bool bEstComboTexteAvecGLien();
    bool bEstComboTexteFichierAvecRubAff();

private:
    int32_t m_bDansAccepteEntree = 0;
    class CHTablePropVal* m_pclPropGeneriqueSaisie = nullptr;  // owned
    class IItemData* m_piCacheItemData = nullptr;
    CTString m_sCacheItemRubrique, m_sCacheItemFichier;

public:

    // ---- The record (ColonneDeTableEnregistrement.cpp) ----
    using CObjetAPCodeOBJ::_vDeserialize;
    using CObjetAPCodeOBJ::_vSerialize;
    void _vSerialize(CKVBuffer& clBuffer) override { _vSerialize(clBuffer, COptionsSerializeObj{}); }
    void _vDeserialize(CKVBuffer& clBuffer) override { _vDeserialize(clBuffer, COptionsDeserializeObj{}); }
    // Version 618 written. Mode 1 leaves out the name and the control's record.
    virtual void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions);
    // Versions 601 to 705: 10014 below, 10084 above ("KVOBJ"); a record cut
    // short, a block longer than its size or a formula count above five or
    // above what the bytes left hold raises 10011.
    virtual void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions);
    void SeraliseCalculPerso(CKVBuffer& clBuffer);
    void DeseraliseCalculPerso(CKVBuffer& clBuffer);
    // A container column's record read into a column of a table without
    // container columns: the container is read and dropped, the column
    // becomes an edit column with the container's name and title, and the
    // container's columns are skipped by their block size.
    void DeserialiseColConteneurAVide(CKVBuffer& clBuffer);
    // The record (mode 0) coded into / read from a simple buffer.
    void xToBuffer(CSimpleBuffer* pclSortie);
    void xFromBuffer(CSimpleBuffer* pclEntree);
    // The control record of a kind without a control in this build, as read
    // (type id included); empty until a record is read.
    const std::vector<uint8_t>& tabGetEnregistrementSansChamp() const { return m_tabSansChamp; }

    // Cell values: storing, reading, displayed text, measuring, painting
    // The value of this column's cell in a row, as the language reads it.
    void GetValeur(CAny* pclSortie, int64_t nLigne);
    // The displayed text of a stored value, by kind, through the control.
    void GetValeurAffFromMem(int64_t nLigne, const CAny& clValeur, CTString* psTexte);
    static void _sGetValeurAffFromMem(int64_t nLigne, const CAny& clValeur, CTString* psTexte, int nType,
                                      CChamp* pclChamp, CColonneDeTable* pclColonne);
    // The stored form of a value for a column of that kind and control.
    void _AffecteValeurFromTypeEtChamp(CAny* pclDest, const CAny& clSource, int nType, CChamp* pclChamp);
    // Null handling of edit columns.
    bool bEstVideEtNull(const CAny& clValeur);
    bool _bEstVideEtNull(const CAny* pclValeur);
    bool bGetVideSiNull();
    // The edit control's entry type (kind 2), else -1.
    int eGetTypeSaisie();
    bool bEstDuree() { return eGetTypeSaisie() == 5; }
    bool bEstTexteNonRTF() { return m_nType == TYPE_SAISIE && eGetTypeSaisie() == 0; }
    bool bEstTexteRTF() { return false; }
    bool bEstMotDePasse();
    bool bGetRetourALaLigne();
    bool bEstMonetaire() { return eGetTypeSaisie() == 4; }
    bool bEstMonetaireEuro();
    // Currency followers: the currency name of the edit's numeric mask
    // ("" unless a currency column with a manager), and the index of the
    // table column the manager's linked-control name names (-1: none).
    const wchar_t* pszGetNomDevise();
    int nGetNumColonneEuroSuiveur();
    // The follower column (when the manager names one) receives the value:
    // SetEuroValColonneRelie with this column's memory currency. psNoms
    // holds the columns already updated in this chain, each followed by
    // ","; null starts a chain with this column's name.
    void GestionColonneEuroSuiveur(const CAny& clValeur, CTString* psNoms);
    // An amount in the linked currency, converted to this column's memory
    // currency, goes into the cell of the table's current row (a new row
    // first on the automatic-input row), then on to this column's follower.
    void SetEuroValColonneRelie(const struct CMoney& stMontant, uint16_t wDevise, CTString* psNoms);
    // Combo columns: the drop-down button's width, whether a row shows it
    // (mode 0 never, 1 on the current row, 2 always; enterable columns
    // only) and the button and text rectangles of a cell.
    int nGetLargeurBoutonCombo();
    void SetModeBoutonCombo(int32_t n) { m_nModeBoutonCombo = n; }
    bool bBoutonComboVisible(bool bLigneCourante);
    void GetRectBtnCombo(const tagRECT& rCellule, tagRECT* prBouton, tagRECT* prTexte);
    // Painting: the drawer's background over the rectangle (nothing for
    // the colours -1 and 0xFF000000), then the cell by kind. With a width
    // pointer, kinds 2 and 3 measure their text instead.
    void DrawEmptyCell(CInfoDessin& clInfo, CLibelle* pclDrawer, const tagRECT& rc);
    void DrawValueCellRect(CInfoDessin& clInfo, const CAny& clValeur, int64_t nLigne, const tagRECT& rc,
                           CLibelle* pclDrawer, int bCourante, int bGrise, int nFlags, const wchar_t* pszLibelle,
                           int* pnLargeur, int bCase);
    // The text an edit cell shows for a value (empty: nothing painted),
    // through the column's edit control or the edit part given (a combo's).
    void _TexteSaisieAPeindre(const CAny& clValeur, CTString* psTexte, class CSaisie* pclSaisie = nullptr);
    // Whether a number is too wide for the width (excess of at least half
    // the width of "0").
    bool _bNumeriqueTropLarge(const CInfoDessin& clInfo, CLibelle* pclDrawer, const wchar_t* pszTexte, int nLargeur);
    // The room a value needs.
    int nGetHauteurData(CLibelle* pclDrawer, const CAny& clValeur, int nLargeur, int bForce, int nHauteur);
    int nGetLargeurData(CLibelle* pclDrawer, const CAny& clValeur, unsigned nMode);
    int vnGetLargeurDataEx(const CInfoDessin& clInfo, CLibelle* pclDrawer, const CAny& clValeur, unsigned nMode);
    // The format a duration column parses its stored texts with: the
    // stored-format property when it holds a non-empty text, else "JHHMMSSLLL".
    static CTString ssFormatDuree(const CAny& clPropriete);
    // The text hash the height cache keys on (5381, then h * 33 + c).
    static uint32_t sdwHashTexte(const wchar_t* psz);

    // The accessors the column answers itself or passes on to its control.
#define KV_COL_PROP_GS(nom)                                                    \
    void xSet_Prop##nom(const CAny& clValeur, const STProp* pstProp) override; \
    void xGet_Prop##nom(CAny* pclResultat, const STProp* pstProp) override;
#define KV_COL_PROP_G(nom) void xGet_Prop##nom(CAny* pclResultat, const STProp* pstProp) override;
#define KV_COL_PROP_S(nom) void xSet_Prop##nom(const CAny& clValeur, const STProp* pstProp) override;
    KV_COL_PROP_GS(Titre) KV_COL_PROP_GS(Libelle) KV_COL_PROP_GS(Note) KV_COL_PROP_GS(TitreNote)
    KV_COL_PROP_GS(Message) KV_COL_PROP_GS(ClicDroit) KV_COL_PROP_GS(MenuContextuel) KV_COL_PROP_GS(MasqueSaisie)
    KV_COL_PROP_GS(MasqueAffichage) KV_COL_PROP_GS(Filtre) KV_COL_PROP_GS(FormatMemorise) KV_COL_PROP_GS(Groupe)
    KV_COL_PROP_GS(TexteSelectionne) KV_COL_PROP_GS(FichierParcouru) KV_COL_PROP_GS(BorneMin)
    KV_COL_PROP_GS(BorneMax) KV_COL_PROP_GS(EtatInitial) KV_COL_PROP_GS(FinCurseur)
    KV_COL_PROP_GS(DeviseAffichage) KV_COL_PROP_GS(DeviseMemoire) KV_COL_PROP_GS(Taille)
    KV_COL_PROP_GS(TypeSaisie) KV_COL_PROP_GS(ImageMode) KV_COL_PROP_GS(CouleurJauge)
    KV_COL_PROP_GS(ModeTransparence) KV_COL_PROP_GS(MotDePasse) KV_COL_PROP_GS(Unicode)
    KV_COL_PROP_GS(GereEtCommercial) KV_COL_PROP_GS(Triee) KV_COL_PROP_GS(EffacementAutomatique)
    KV_COL_PROP_GS(VideSiZero) KV_COL_PROP_GS(Curseur) KV_COL_PROP_GS(AffichageActif) KV_COL_PROP_S(Visible)
    KV_COL_PROP_GS(VisibleInitial) KV_COL_PROP_GS(VisibleEnExportEtImpression) KV_COL_PROP_S(Etat)
    KV_COL_PROP_S(Modifie) KV_COL_PROP_GS(Triable) KV_COL_PROP_GS(Deplacable) KV_COL_PROP_GS(Multiligne)
    KV_COL_PROP_GS(BandeauVisible) KV_COL_PROP_GS(Option) KV_COL_PROP_GS(OptionTri)
    KV_COL_PROP_GS(TauxAncrageLargeur) KV_COL_PROP_GS(Largeur) KV_COL_PROP_GS(LargeurInitiale)
    KV_COL_PROP_GS(LargeurMin) KV_COL_PROP_G(Hauteur) KV_COL_PROP_GS(CadrageH) KV_COL_PROP_GS(CadrageV)
    KV_COL_PROP_GS(Ellipse) KV_COL_PROP_GS(RetourALaLigneAuto) KV_COL_PROP_GS(VerifieOrthographe)
    KV_COL_PROP_GS(RetraitGauche) KV_COL_PROP_GS(RetraitDroit) KV_COL_PROP_GS(Couleur) KV_COL_PROP_GS(CouleurFond)
    KV_COL_PROP_GS(StyleFond) KV_COL_PROP_GS(CouleurTitre) KV_COL_PROP_GS(CouleurFondTitre)
    KV_COL_PROP_GS(ImageTitre) KV_COL_PROP_GS(BulleTitre) KV_COL_PROP_GS(LienNQ) KV_COL_PROP_GS(Fusion)
    KV_COL_PROP_S(PoliceAlphabet) KV_COL_PROP_G(Type) KV_COL_PROP_G(ContenuInitial) KV_COL_PROP_G(ValeurAffichee)
#undef KV_COL_PROP_GS
#undef KV_COL_PROP_G
#undef KV_COL_PROP_S
    // The plain getters of the base path (Visible, Etat, Modifie, Occurrence,
    // Colonne / Ligne, Largeur, Hauteur) and the value on the language stack.
    bool vbGetProp_Visible() override { return bIsVisible(); }
    int vnGetProp_Etat() override { return static_cast<int>(eGetEtatCol()); }
    bool vbGetProp_Modifie() override;
    int vnGetProp_Occurrence() override;
    int vnGetProp_X() override;
    int vnGetProp_Y() override;
    int vnGetProp_Largeur() override;
    int vnGetProp_Hauteur() override;
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    // The drawer's font and, unless 0xFBADC0DE, its text colour.
    void vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) override;
    // The alignment offered to the control without redraw nor error: false
    // for a kind that takes none.
    bool bSetHAlign(int eAlign);
    void SetMultiligneFixeParFAA(bool b);
    bool bGetMultiligneFixeParFAA() const { return m_bMultiligneFixeParFAA != 0; }
    // -1, -3 and 0xFF000000 put the default back.
    void SetPropCouleurFond(uint32_t dwCouleur);
    // The cell object of column[index] (language index i: row i - 1; a
    // direct automatic-total index: that row), with its reference; null with
    // the error filled for an invalid index, or when the column is not in a
    // table.
    CObjetAPCode* PIGetCellule(int nIndice, CXError* pclErreur);
    // An indexed column ("NOM[2]") takes its first subscript as the sibling
    // column "NOM[index]" (error 10074 without one), marked so that its own
    // next subscript reaches a row; other columns reach the cell.
    CObjetAPCode* PICreeSousObjetIndice(int nIndice, CXError* pclErreur) override;
    // Releasing the column clears that mark.
    int nRelease() override;
    bool bSousIndiceVersLigne() const { return m_bSousIndiceVersLigne != 0; }

private:
    // Passes the value to the control's property; a property the control
    // does not have is ignored.
    void _SetPropChampSiExiste(int nPropriete, const CAny& clValeur, int nOption);
    // Error 10069 for a property the column's control takes no part in.
    [[noreturn]] void _xErreurProprieteInterdite();
    bool _bTableAvecFenetre();
    void _RedessineTable();
    int32_t m_bSousIndiceVersLigne = 0;
    int32_t m_bCurseurParProgramme = 0;
    int32_t m_bAvecDegrade = 0;  // a gradient background was set
    int32_t m_nRetraitColImage = 0;  // the indent of an image column (no image control here)

public:

private:
    // One cached height: the text's hash and the font it was measured in.
    uint32_t m_dwHauteurCacheHash = 0;
    uint64_t m_nHauteurCachePolice = 0;
    int32_t m_nHauteurCache = -1;
    CTString _sTexteAffichePourMesure(const CAny& clValeur);

public:

    // The column's interface aggregate (IColonneDeTable.h), which writes the plain flags directly
    friend class CIColonneDeTable;
    void CreateAgregat() override;

private:
    void _CreeChamp();
    void _LibereFormules();
    int _nConvertKVVersAPI(int n);
    int _nConvertAPIVersKV(int n);
    // The control record of a control-less kind: read into / written from
    // m_tabSansChamp.
    void _xLitEnregistrementSansChamp(CKVBuffer& clBuffer, size_t nDebut);
    void _EcritEnregistrementSansChamp(CKVBuffer& clBuffer);

    int32_t m_nLargeurCourante = 100;
    int32_t m_nLargeurInitiale = 100;
    int32_t m_nLargeurRefAncrage = 100;
    int32_t m_nType = TYPE_SAISIE;
    CTString m_sTitre;
    CChampTable* m_pclTable = nullptr;  // not counted
    CChamp* m_pclChamp = nullptr;       // one reference; null for a kind without control
    int32_t m_eHAlign = HALIGN_GAUCHE;
    int32_t m_eVAlign = VALIGN_CENTRE;
    int32_t m_bSelectionnee = 0;  // never stored
    int32_t m_nLargeurMin = 14;
    int32_t m_bTriable = 1;
    int32_t m_bDeplacable = 1;
    int32_t m_nReserve = 0;
    int32_t m_bSaisissable = 1;
    int32_t m_bMultiligne = 0;
    int32_t m_bMultiligneFixeParFAA = 0;
    int32_t m_bRecherche = 1;
    int32_t m_bLieeRubrique = 0;
    int32_t m_bAjustable = 1;
    CTString m_sLienNQ;
    CTString m_sLienNQDescription;
    int32_t m_bVisible = 1;
    int32_t m_bVisibleInitial = 1;
    int32_t m_nModeBoutonCombo = 1;
    CStyleCellule* m_pclLibDrawer = nullptr;  // owned
    int32_t m_eEtat = CFenCommun::FEN_ACTIF;
    CStyleColonne* m_pclStyleColonne = nullptr;  // owned
    int32_t m_bConstruitTableFichier = 0;
    int32_t m_nTauxAncrage = 0;
    CTString m_sBulleTitre;
    int32_t m_nEllipse = 0;
    uint32_t m_dwOperations = 0;
    uint32_t m_dwOperationsCachees = 0;  // never stored
    int32_t m_bRetourLigneAuto = 0;
    int32_t m_bVisibleDansMenuFaa = 1;
    CSTRStandard m_clAlias;
    int32_t m_nOptionTri = -1;
    int32_t m_bSansBandeau = 0;
    CImagePourProp m_clImageTitre;
    int32_t m_nCodePageTitre = -1;
    int32_t m_nPoliceAlphabet = 1;
    int32_t m_nFlagsSaisie = 0;
    CAny m_clValeurAvantSaisie;
    int32_t m_nVisibleExport = -1;
    std::vector<CPourCalculPersoCol*> m_tabFormules;  // one reference each; null slots allowed
    CCouleur m_clCouleurTitre = CCouleur(0xFF000001u);
    CCouleur m_clCouleurFondTitre = CCouleur(0xFF000001u);
    int32_t m_nRetraitDroit = nRETRAIT_MARGE_TABLE;
    int32_t m_bDessinCombo = 0;
    int32_t m_nModeRechercheDefaut = -1;
    int32_t m_nFusion = 0;
    std::vector<uint8_t> m_tabSansChamp;
};

// Number tests and PDF detection on values
bool bCanyRepresenteUnNombre(const CAny& clValeur);
bool bCanyRepresenteUnI4Strict(const CAny& clValeur);
bool bEstNomImagePDF(const wchar_t* pszNom);
bool _bEstPDF(const CAny& clValeur);
