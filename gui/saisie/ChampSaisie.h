// The edit control (object type 2, class "EDIT"): one line (Qt line edit)
// or several lines (Qt text edit) of text typed by the user. What it
// accepts and shows depends on its input type (text, numeric, currency,
// date, time, duration), its input and display masks, its bounds and its
// value type (the language type of the value handed to the application).
// The same class is the edit part of a combo box and the editor of a table
// column.
//
// Bodies: ChampSaisie.cpp (identity, fields, properties, the view's and
// controller's needs), ChampSaisieValeur.cpp (internal value, displayed
// text, NULL and empty, bounds, currency conversion, GUID and duration
// values, maximum size), ChampSaisieMasque.cpp (masks and input-type
// changes).
#pragma once
#include <cstdint>

#include "base/serial/STRStandard.h"
#include "gui/champ/Champ.h"
#include "gui/saisie/IVueControleurSaisieAssisteeSurChamp.h"  // assisted input

class CGestionEuro;
class CInfoEveClavierSaisie;
class CInfoEveSouris;
class CMasque;
class CMasqueNumerique;
struct CMoney;
class CSaisieAssisteeSurChamp;
class CVueChampSaisie_QT;
class ITableSaisie;
class IPourChangeMasque;
class CMosaMasqueDeSaisie;
class IVueChampSaisie;
// ---- Geometry and look ----
class CCadre;
class CStyleSaisie;
class CLibelle;
class CPolice;
struct CLogFont96;
// ---- end of geometry and look ----

// Input type, 32-bit. TYPESAISIE_MONETAIRE is accepted as an argument and
// reported by eGetTypeSaisie but never stored: a currency control is stored
// as numeric with the currency value type (10).
enum ETYPESAISIE : int32_t {
    TYPESAISIE_TEXTE = 0,
    TYPESAISIE_NUMERIQUE = 1,
    TYPESAISIE_DATE = 2,
    TYPESAISIE_HEURE = 3,
    TYPESAISIE_MONETAIRE = 4,
    TYPESAISIE_DUREE = 5,
};

// ECreeAscenceur (when a scroll bar is created) lives in a small
// header the list's interface shares
#include "gui/saisie/CreeAscenceur.h"

class CSaisie : public CChamp {
public:
    // The modification code.
    static constexpr eID_FEN_TRAITEMENT EVE_MODIFICATION = 17;
    // Ellipsis modes the Ellipse property takes.
    static constexpr int32_t ELLIPSE_AUCUNE = 0;
    static constexpr int32_t ELLIPSE_FIN = 16384;
    static constexpr int32_t ELLIPSE_CHEMIN = 32768;
    static constexpr int32_t ELLIPSE_MOT = 262144;
    // The module's forced code page stands for the control's own.
    static constexpr uint32_t CODE_PAGE_MODULE = 0xFFFFFFFFu;
    // The automatic colour of the cue text.
    static constexpr uint32_t COULEUR_AUTO = 0xFF000001u;

    CSaisie();
    // Releases the currency manager, then the mask, the scroll bars (base),
    // and the assisted-input manager when owned.
    ~CSaisie() override;
    // A new edit, one reference, through ppObjet; 0x80004005 when its
    // initialisation fails.
    static int32_t hResCreateInstance(void** ppObjet);
    // The edit's style (CStyleSaisie) on the control's font context.
    int hResCreateStyle() override;
    // A plain edit's style, as its creation left it, is shared with the
    // edits read before it from an equal style record (gui/style/README.md,
    // "Sharing"): every writer of it goes through _pclGetStyleSaisieModif.
    bool _vbStylePartageable() const override;
    // The style to change (the control base's pclGetStyleModif), as an edit style.
    CStyleSaisie* _pclGetStyleSaisieModif();
    // The input frame's rectangle the view draws it at, kept as the edit's
    // own: put back into a shared style before it is read.
    void NoteRectCadreSaisie(const tagRECT& r);

    // ---- Identity ----
    uint32_t dwGetId() override { return 2; }
    int nGetIDObjet() override { return 2; }
    int eGetFamille() override { return 1; }
    int _nvGetNomTypeID() override { return 748; }
    const wchar_t* pszGetClassName() { return L"EDIT"; }
    bool vbSupporteNULLNQ() override { return true; }
    bool vbValeurEstNULLNQ() override { return m_clValeur.bIsNullBD(); }
    virtual void* vpclCastToChamptSaisieTBLR() { return nullptr; }
    CSaisie* vpclCastToChampSaisie() override { return this; }
    const int32_t* pclGetTablePcodeUtilise() override;
    const int32_t* _vpclGetTablePcodeOptionnelUtilise() override;
    // Property selector 1 of a date control: 26 when its mask holds a time,
    // else 24; of a time control 25; otherwise 31.
    uint16_t vwGetTypePourPropriete(int nSelecteur);
    uint16_t vwGetTypePourPropriete() override { return vwGetTypePourPropriete(0); }

    // ---- Input type ----
    // The stored type (never 4).
    virtual ETYPESAISIE veGetTypeSaisie() { return m_eTypeSaisie; }
    // 4 for a numeric control of the currency value type.
    ETYPESAISIE eGetTypeSaisie() const { return bEstMonetaire() ? TYPESAISIE_MONETAIRE : m_eTypeSaisie; }
    bool bEstMonetaire() const { return m_eTypeSaisie == TYPESAISIE_NUMERIQUE && m_wTypeKL == 10; }
    virtual bool vbEstMonetaire() { return bEstMonetaire(); }
    static bool sbDateOuHeure(ETYPESAISIE e) { return e == TYPESAISIE_DATE || e == TYPESAISIE_HEURE; }
    static bool sbDateOuHeureOuDuree(ETYPESAISIE e) { return sbDateOuHeure(e) || e == TYPESAISIE_DUREE; }
    bool _bDateOuHeure() const { return sbDateOuHeure(m_eTypeSaisie); }
    bool _bDateOuHeureOuDuree() const { return sbDateOuHeureOuDuree(m_eTypeSaisie); }
    // Numeric and duration take bounds.
    bool _bTypeAvecBorne() const { return (m_eTypeSaisie & ~4) == 1; }
    // A date control whose date mask also holds a time.
    bool bEstTypeSaisieDateHeure() const;
    // Stores the type as it is (the mask code changes it with its effects).
    void SetTypeSaisieDirect(ETYPESAISIE e) { m_eTypeSaisie = e; }

    // ---- Value type ----
    virtual uint16_t veGetklType() { return m_wTypeKL; }
    virtual void vSetklType(uint16_t w) { m_wTypeKL = w; }
    uint16_t wGetTypeKL() const { return m_wTypeKL; }
    // Only for the numeric type.
    void SetTypeKL(uint16_t w) {
        if (m_eTypeSaisie == TYPESAISIE_NUMERIQUE) m_wTypeKL = w;
    }
    // The type the value is converted to: 154/155 for a GUID mask, ANSI
    // strings in ANSI compatibility mode without the Unicode flag.
    uint16_t klGetTypeKL();

    // ---- Mask (owned) ----
    virtual CMasque* vpclGetMasque() { return m_pclMasque; }
    CMasque* pclGetMasque() const { return m_pclMasque; }
    // Deletes the previous mask and takes this one.
    virtual void vSetMasque(CMasque* pclMasque);
    virtual void vFreeMasque() { vSetMasque(nullptr); }
    // The mask value as the application gave it.
    const CAny& clGetValeurMasque() const { return m_clValeurMasque; }
    virtual void vSetMasqueGenerator(const CAny& clValeur) { m_clValeurMasque = clValeur; }
    const CTString& sGetMasqueAffichage() const { return m_sMasqueAffichage; }
    void SetMasqueAffichageDirect(const wchar_t* psz) { m_sMasqueAffichage.Set(psz ? psz : L""); }
    // The mask's kind (EMASQUETEXTE), 0 without a mask.
    int eGetTypeMaskTexte() const;
    // A text control whose mask is absent or empty: the widget's text is the value.
    bool bTexteSansMasque() const;

    // ---- Internal value ----
    const CAny& clGetValeurInterne() const { return m_clValeur; }
    CAny& rclGetValeurInterne() { return m_clValeur; }
    void SetNULLNQ(bool b);
    const CAny& clGetBorneMin() const { return m_clBorneMin; }
    const CAny& clGetBorneMax() const { return m_clBorneMax; }

    // ---- Settings (simple accessors) ----
    bool bPassword() const { return m_bMotDePasse != 0 && m_eTypeSaisie == TYPESAISIE_TEXTE; }
    bool bGetMotDePasse() const { return m_bMotDePasse != 0; }
    void SetPassword(bool b) { m_bMotDePasse = b ? 1 : 0; }
    bool bMultiligne() const { return m_bMultiligne != 0; }
    void SetMultiligne(bool b) { m_bMultiligne = b ? 1 : 0; }
    // The language setting that keeps the Tab key in the edit.
    bool bGardeToucheTab() const { return m_bGardeTab != 0; }
    bool bGetGardeToucheTab() const { return m_bGardeTab != 0; }
    void SetGardeToucheTab(int b) { m_bGardeTab = b != 0; }
    int nGetTailleMaxSaisieStockee() const { return m_nTailleMax; }
    void SetTailleMaxSaisieDirect(int n) { m_nTailleMax = n < 0 ? 0 : n; }
    virtual void vSetTailleMaxSaisieDefaut() { m_nTailleMax = 0; }
    int nGetCadrageH() const { return m_nCadrageH; }
    int veGetHAlign() { return m_nCadrageH; }
    int nGetCadrageV() const { return m_nCadrageV; }
    bool bGetVideSiZero() const { return m_bVideSiZero != 0; }
    bool bGetVideSiNull() const { return m_bVideSiZero != 0; }
    void SetVideSiNull(bool b) { m_bVideSiZero = b ? 1 : 0; }
    bool bGetNullSiVide() const { return m_bNullSiVide != 0; }
    bool bGetRechercheMulticritere() const { return m_bNullSiVide != 0; }
    void SetRechercheMulticritere(bool b) { m_bNullSiVide = b ? 1 : 0; }
    bool bGetEffacementAuto() const { return m_bEffacementAuto != 0; }
    void SetEffacementAuto(bool b) { m_bEffacementAuto = b ? 1 : 0; }
    bool bGetVerifieOrthographe() const { return m_bVerifieOrthographe != 0; }
    bool bGetDefilementAutoV() const { return m_bDefilAutoV != 0; }
    bool bGetDefilementAutoH() const { return m_bDefilAutoH != 0; }
    bool bGetFinSaisieAuto() const { return m_bFinSaisieAuto != 0; }
    bool bGetSaisieObligatoire() const { return m_bSaisieObligatoire != 0; }
    ECreeAscenceur eGetCreeAscenceurV() const { return m_eCreeAscV; }
    ECreeAscenceur eGetCreeAscenceurH() const { return m_eCreeAscH; }
    bool bGetAncienAscenceurV() const { return m_bAncienAscV != 0; }
    bool bGetAncienAscenceurH() const { return m_bAncienAscH != 0; }
    bool bGetChangeCouleurInactif() const { return m_bChangeCouleurInactif != 0; }
    bool bGetEnModification() const { return m_bEnModification != 0; }
    void SetEnModification(bool b) { m_bEnModification = b ? 1 : 0; }
    int nGetBoutonSuppression() const { return m_nBoutonSuppression; }
    int nGetEllipse() const { return m_nEllipse; }
    bool bGetOuvreSIP_CE() const { return m_bOuvreSIP != 0; }
    void SetOuvreSIP_CE(bool b) { m_bOuvreSIP = b ? 1 : 0; }
    bool bGetFaaMemoriseHistoriqueSaisie() const { return m_bMemoriseHistorique != 0; }
    void SetFaaMemoriseHistoriqueSaisie(bool b) { m_bMemoriseHistorique = b ? 1 : 0; }
    const CTString& sGetTexteConseil() const { return m_sTexteConseil; }
    void SetTexteConseil(const wchar_t* psz);
    uint32_t clGetCouleurTexteConseilChamp() const { return m_clCouleurTexteConseil; }
    bool bGetTexteConseilAffiche() const { return m_bTexteConseilAffiche != 0; }
    bool bGetBoutonCalendrier() const { return m_bBoutonCalendrier != 0; }
    bool bGetTexteConseilAuto() const { return m_bTexteConseilAuto != 0; }
    // The automatic cue text applies (ChampSaisieApparence.cpp).
    bool _bTexteConseilAuto() const;
    void SetTexteConseilAuto(bool b) { m_bTexteConseilAuto = b ? 1 : 0; }
    bool bGetBulleAideAuto() const { return m_bBulleAideAuto != 0; }
    void SetBulleAideAuto(bool b) { m_bBulleAideAuto = b ? 1 : 0; }
    bool bGeSaisieAssisteeNomDeFichier() const { return m_bSaisieAssisteeNomFichier != 0; }
    void SetSaisieAssisteeNomDeFichier(bool b) { m_bSaisieAssisteeNomFichier = b ? 1 : 0; }
    int32_t eGetTypeBoutonValidationClavierMobile() const { return m_eBoutonValidationClavier; }
    void SetTypeBoutonValidationClavierMobile(int32_t e) { m_eBoutonValidationClavier = e; }
    const wchar_t* pszGetLibBtnClavierVirtuel() const { return m_sLibBtnClavierVirtuel.pszGet(); }
    void SetLibBtnClavierVirtuel(const wchar_t* psz) { m_sLibBtnClavierVirtuel.Set(psz ? psz : L""); }
    const CTString& sGetSourceChaineGraphique() const { return m_sSourceChaineGraph; }
    int32_t nGetOption1Stockee() const { return m_nOptionStockee1; }
    bool bGetOption2Stockee() const { return m_bOptionStockee2 != 0; }
    void SetOptionsStockees(int32_t n1, bool b2) {
        m_nOptionStockee1 = n1;
        m_bOptionStockee2 = b2 ? 1 : 0;
    }
    bool bGetPremiereModifVue() const { return m_bPremiereModif != 0; }
    void SetPremiereModifVue(bool b) { m_bPremiereModif = b ? 1 : 0; }
    bool bGetCaretPlaceParFormat() const { return m_byCaretPlaceParFormat != 0; }
    void SetCaretPlaceParFormat(bool b) { m_byCaretPlaceParFormat = b ? 1 : 0; }
    int nGetPoliceAlphabet() const { return m_nPoliceAlphabet; }
    bool bGetSaisieAssisteeConfiguree() const { return m_bSaisieAssisteeConfig != 0; }
    bool bGetSaisieAssisteeActive() const { return m_bSaisieAssisteeActive != 0; }
    // Both scroll-bar need caches to -1.
    void InvalideCacheAscNeeded() {
        m_nCacheAscVNeeded[0] = m_nCacheAscVNeeded[1] = -1;
        m_nCacheAscHNeeded[0] = m_nCacheAscHNeeded[1] = -1;
    }
    // Text and selection kept while the control has no focus.
    const CTString& sGetSauveSaisie() const { return m_sSauveSaisie; }
    void GetSauveSelection(int* pnDebut, int* pnFin) const {
        *pnDebut = m_nSauveSelDebut;
        *pnFin = m_nSauveSelFin;
    }
    void SetSauveSaisie(const wchar_t* psz, int nDebut, int nFin) {
        m_sSauveSaisie.Set(psz ? psz : L"");
        m_nSauveSelDebut = nDebut;
        m_nSauveSelFin = nFin;
    }
    void RAZSauveSaisie() { SetSauveSaisie(L"", 0, 0); }

    // ---- Code page ----
    // 65001 with the Unicode flag; else the control's, or the module's when unset.
    unsigned dwGetCodePage() override;
    void vSetCodePage(unsigned n) override { m_dwCodePage = n; }
    uint32_t dwGetCodePageStockee() const { return m_dwCodePage; }
    virtual uint32_t vnGetCodePagePourMasque();
    static bool bCodePageNecessitantUnicode(uint32_t n) { return n != 0 && n != 1252; }
    bool _vbForceAnsi() override;
    bool bUnicode() const { return (byGetStatut1() & STATUT1_UNICODE) != 0; }

    // ---- Small operations ----
    bool vbWantCtrlMouseWheeld() override { return false; }
    virtual bool vbEstSaisieInPlace() { return false; }
    void* piGetCalculAutoFormule() { return nullptr; }
    bool _bGerePlusMoisDate() { return true; }
    void __AjouteMargeNative(int* pnMargeH, int* pnMargeV) {
        *pnMargeH += 2;
        *pnMargeV += 2;
    }
    void VideListeSaisieSuccesive() {}
    void _GestionFinSaisieAuto() {}
    void InvalidePosFauteEtChampSiFaute() {}
    virtual void vInitRetrait() {}
    virtual CChamp* vpclGetChampTexteconseil() { return this; }
    virtual uint32_t vclGetCouleurTexteConseil() { return m_clCouleurTexteConseil; }
    virtual bool vbEllipseTexteconseil() { return _bTexteConseilAuto(); }
    virtual CLienNQ* vpclGetLienNQ() { return &rclGetLienNQ(); }
    virtual INQContextExtended* vpclGetNQContext() { return pclGetNQContext(); }
    void vResetLienNQ() override;
    bool vbSetLienAsText(const wchar_t* pszLien, CXError* pclErreur) override;
    // The assisted input follows its configuration; the database context goes.
    void _RAZSaisieAssistee() {
        m_bSaisieAssisteeActive = m_bSaisieAssisteeConfig;
        m_piContexteSaisieAssistee = nullptr;
    }
    // Saves the value through the base, except for a text-type password.
    void vSauveValeurPersistante() override;
    // A change of state: a focused control greyed shows its value in the
    // display form first; the editor follows the state; during the exit
    // code a non-zero state shows the value without focus.
    void SetState(FEN_ETAT eEtat) override;

    // ---- Properties answered by the control ----
#define KV_SAISIE_GET(nom) void xGet_Prop##nom(CAny* pclResultat, const STProp* pstProp) override;
#define KV_SAISIE_SET(nom) void xSet_Prop##nom(const CAny& clValeur, const STProp* pstProp) override;
    KV_SAISIE_GET(Taille)
    KV_SAISIE_SET(Taille)
    KV_SAISIE_GET(Curseur)
    KV_SAISIE_SET(Curseur)
    KV_SAISIE_GET(FinCurseur)
    KV_SAISIE_SET(FinCurseur)
    KV_SAISIE_GET(Multiligne)
    KV_SAISIE_SET(Multiligne)
    KV_SAISIE_GET(MotDePasse)
    KV_SAISIE_SET(MotDePasse)
    KV_SAISIE_GET(ValeurAffichee)
    KV_SAISIE_GET(TypeSaisie)
    KV_SAISIE_SET(TypeSaisie)  // with the masks (ChampSaisieMasque.cpp)
    KV_SAISIE_GET(MasqueSaisie)
    KV_SAISIE_GET(MasqueAffichage)
    KV_SAISIE_GET(CadrageH)
    KV_SAISIE_SET(CadrageH)
    KV_SAISIE_SET(CadrageV)
    KV_SAISIE_GET(BorneMin)
    KV_SAISIE_SET(BorneMin)
    KV_SAISIE_GET(BorneMax)
    KV_SAISIE_SET(BorneMax)
    KV_SAISIE_SET(Etat)
    KV_SAISIE_GET(DeviseAffichage)
    KV_SAISIE_SET(DeviseAffichage)
    KV_SAISIE_GET(DeviseMemoire)
    KV_SAISIE_SET(DeviseMemoire)
    KV_SAISIE_GET(Ellipse)
    KV_SAISIE_SET(Ellipse)
    KV_SAISIE_SET(Hauteur)
    KV_SAISIE_GET(VerifieOrthographe)
    KV_SAISIE_SET(VerifieOrthographe)
    KV_SAISIE_SET(PoliceAlphabet)
    KV_SAISIE_GET(TexteConseil)
    KV_SAISIE_SET(TexteConseil)
    KV_SAISIE_GET(EffacementAutomatique)
    KV_SAISIE_SET(EffacementAutomatique)
    KV_SAISIE_GET(TexteSelectionne)
    KV_SAISIE_SET(TexteSelectionne)
    KV_SAISIE_GET(BoutonCalendrier)
    KV_SAISIE_SET(BoutonCalendrier)
    KV_SAISIE_GET(VideSiZero)
    KV_SAISIE_SET(VideSiZero)
    KV_SAISIE_GET(NullSiVide)
    KV_SAISIE_SET(NullSiVide)
    KV_SAISIE_GET(RetourALaLigneAuto)
    KV_SAISIE_SET(RetourALaLigneAuto)
    KV_SAISIE_GET(BoutonSuppression)
    KV_SAISIE_SET(BoutonSuppression)
    KV_SAISIE_GET(SelectionEnAffichage)
    KV_SAISIE_SET(SelectionEnAffichage)
    KV_SAISIE_GET(Option)
    KV_SAISIE_SET(Option)
    KV_SAISIE_GET(Type)
    KV_SAISIE_GET(Unicode)
    KV_SAISIE_SET(Unicode)
    KV_SAISIE_SET(LienNQ)
    KV_SAISIE_GET(Valeur)
    KV_SAISIE_SET(Valeur)
#undef KV_SAISIE_GET
#undef KV_SAISIE_SET
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    // Automatic horizontal scrolling becomes the negation; a multi-line
    // control is recreated.
    void SetRetourALaLigneAutomatique(bool bRetour);
    // Option bits read back.
    uint32_t dwGetOptionSaisie();
    void SetOptionSaisie(uint32_t dwOption);

    // ---- Value, displayed text and formatting (ChampSaisieValeur.cpp) ----
    void GetValeur(CAny* pclValeur);
    void SetValeur(const CAny& clValeur) { _SetValeurInternal(clValeur); }
    void _SetValeurInternal(const CAny& clValeur);
    // Internal value to displayed text; flags 2: focus taken from the
    // widget, else bit 1; 0x100 keeps trailing spaces.
    void ValeurInterneVersAffichage(int nFlags);
    virtual void vValeurInterneVersAffichage();
    void AffichageVersValeurInterne();
    void _GetValeurAffichage(CAny* pclValeur);
    bool GetValeurMoneyAffichage(CMoney* pclMontant);
    void FormateValeur(const CAny& clValeur, CTString* psSortie, int nFlags);
    void _FormateValeur(const CAny& clValeur, CTString* psSortie, int bFocus);
    void _ValeurKLVersChaine(const CAny& clValeur, CTString* psSortie, int bFocus);
    void ValeurKLVersChaine(const CAny& clValeur, CAny* pclSortie);
    void Deformate(CTString* psTexte);
    void ConvertionVersValeurInterne(const CAny& clValeur, CAny* pclSortie);
    void GetDefaultValue(CAny* pclValeur);
    bool vbResetValue(int nCause) override;
    bool bEstNull();
    bool _bEstNull(const CAny& clValeur);
    static bool sbEstNull(const CAny& clValeur, ETYPESAISIE eType, int bAvecHeure);
    static bool sbDateHeureEstNull(const CAny& clValeur, int bAvecHeure);
    bool bEstVide();
    bool _bEstVideEtNull();
    virtual void vRecupValeurAfficheSiTexteSansMasque();
    // Bounds.
    bool _bBorneDefinie(const CAny& clBorne) const;
    bool _bValeurHorsBornes(const CAny& clValeur, unsigned nFlags);
    bool _bValeurSaisieHorsBornes();
    void _AfficheMsgErrHorsBornes();
    // Checks used when leaving the control.
    bool bTestDateValide();
    bool bTestTexteValide();
    bool bTestSaisieObligatoire();
    void _AfficheMsgErrVide();
    // Currency conversion.
    void SetEuro(int bEuro);
    virtual bool vbEuro() { return m_bEuro != 0; }
    virtual CGestionEuro* vpclGetEuro() { return m_pclEuro; }
    void _InitEuro();
    void _TermEuro();
    CGestionEuro* pIGetGestionEuro() { return m_bEuro ? m_pclEuro : nullptr; }
    // A manager handed in (one more reference taken), replacing the one held.
    void SetGestionEuro(CGestionEuro* pclEuro);
    // The component whose library holds the exchange rates.
    static constexpr int COMPOSANTE_TAUX_DE_CHANGE = 1;
    void SetNomDevise(const wchar_t* pszNom);
    bool bCalcRoundErrorEuro(CMoney* pclEcart);
    void SetEuroValChampRelie(const CMoney& clMontant, uint16_t wDevise, CTString* psTexte);
    uint16_t wGetDeviseAff();
    // GUID values.
    bool bEstGuid() const;
    const wchar_t* _pszGetGuidNull() const;
    void _CompleteGuidAvecZero(CAny* pclValeur);
    void _DeformateGuid(CTString* psTexte);
    // Stored forms.
    static void sStrAnyVersDuree(const CAny& clValeur, CAny* pclSortie);
    void DeformateDuree(CTString* psTexte);
    void DeformateDate(CTString* psTexte);
    void DeformateHeure(CTString* psTexte);
    void DeformateNombre(CTString* psTexte);
    // The widget's text.
    void SetTextAffiche(const wchar_t* pszTexte, int bGardeEspaces);
    void GetTextAffiche(CTString* psTexte);
    void GetPlainTextAffiche(CTString* psTexte, int nFlags);
    int nGetTextLength();
    bool _bTexteTropLarge(const wchar_t* pszTexte);
    bool bChaineGraphAAfficher();
    // Maximum input size: 0 is none.
    int nGetTailleMaxSaisie();
    void _TronquePourTailleMax(CTString* psTexte);
    void _TronqueValAffPourTailleMax();
    // The text a paste inserts: reformatted by the mask, one line for a
    // single-line control, cut to what the maximum size leaves.
    void _GetTexteValidePourInsertion(const wchar_t* pszTexte, int nMode, CTString* psSortie);

    // ---- Caret tests (on the editor widget; true without one) ----
    virtual bool bPremiereLigne();
    virtual bool bDerniereLigne();
    virtual bool bCaretEstALaFin();
    // The selected range; both 0 when the caret is at the start with
    // nothing selected (and without an editor).
    virtual void GetSelection(unsigned* pnDebut, unsigned* pnFin);

    // ---- Where the edit stands ----
    // The edit of a table column: gives the table.
    virtual bool bEstSaisieColTable(ITableSaisie** ppiTable);
    void SetTableColonne(ITableSaisie* pi) { m_piTable = pi; }
    // The edit part of a combo box: the combo (null otherwise).
    bool vbEstSaisieDeCombo() override { return m_pclCombo != nullptr; }
    CChamp* pclGetComboParent() const { return m_pclCombo; }
    void SetComboParent(CChamp* pcl) { m_pclCombo = pcl; }
    // The drop-down list of earlier entries is open.
    virtual bool bListeDDFaaSauveSaisieEstOuverte();  // (SaisieAssisteeSurChamp.cpp)

    // ---- Input logic ----
    // A virtual key; 0 consumes it (ChampSaisieClavier.cpp).
    virtual int nGereKeyDown(const CInfoEveClavierSaisie& clTouche);
    // A typed character (the code may be changed); 0 consumes it.
    virtual int nGereChar(CInfoEveClavierSaisie& clTouche);
    // The widget gained or lost the focus (ChampSaisieEntreeSortie.cpp).
    virtual void onPriseFocusMvc();
    virtual void onPerteFocusMvc();
    // A left click on the edit (ChampSaisieClavier.cpp).
    virtual void onClicGauche(const CInfoEveSouris& clClic);

    // ---- Keyboard, characters, clipboard and selection ----
    // (ChampSaisieClavier.cpp.) The native editor types; the control
    // decides which keys reach it, lets the mask accept, change or refuse
    // each character, then checks and reformats the text and tells the
    // value, the window and the application of every change.
    // Flags of onModification: the change was made by the user.
    static constexpr unsigned MODIF_PAR_UTILISATEUR = 1;
    // A key handed to the editor and the text compared before and after.
    int _lTraitementEveToucheStandard(const CInfoEveClavierSaisie& clTouche);
    // A single line drops the line breaks a key (a paste) brought.
    void _RetireFinsDeLigneApresTouche();
    // After a change by a key: the mask's check (beep and restore when it
    // refuses), its reformatting, then the notification.
    void _GestionApresModifClavier(const wchar_t* pszAvant, int nFinSelAvant, const wchar_t* pszApres);
    // Every change of the text ends here. pszAvant/pszApres may be null,
    // nFinSelAvant -1 when not given.
    void onModification(unsigned nFlags, CTString* psTexteEuro, const wchar_t* pszAvant, const wchar_t* pszApres,
                        int nFinSelAvant);
    // Backspace and Delete of a date or time edit, keypad plus and minus
    // of a date edit without time: true when handled here.
    bool bGereKeyDownDateHeure(const CInfoEveClavierSaisie& clTouche);
    void _SelectionneMotPrecedent();
    static bool _bEstCaractMot(wchar_t c);
    int vlGereKeyDown(int, unsigned, unsigned) { return 0; }
    int nGereClavierAvantAncetre(const CInfoEveClavierSaisie& clTouche);
    int _nGereClavierAvantAncetreSiObserver(const CInfoEveClavierSaisie&) { return 0; }
    // Selection and caret through the view (nothing, 0 or false without one).
    void ChangeSelection(unsigned nDebut, unsigned nFin, int bDessin);
    void ChangeSelectionSansDessin(unsigned nDebut, unsigned nFin) { ChangeSelection(nDebut, nFin, 0); }
    void SelectionneTout(int bDessin) { ChangeSelection(0, static_cast<unsigned>(-1), bDessin); }
    void ChangePosCurseur(int nPos);
    int nPosCurseur();
    int nGetNumLigneFromPosCurseur(int nPos);
    int nGetPosCurseurFromNumLigne(int nLigne);
    int nGetNumLigneCurseur();
    int nGetNumColonneCurseur();
    int nGetNbLigne();
    void ChangeLigne(int nLigne);
    int _nGetCharFromPos(int x, int y);
    int _nGetNumPremierLigneVisible();
    bool _bPointDansSelection(int x, int y);
    // The selected text (option 1: the saved selection when the control has
    // no focus and nothing is selected).
    void _GetTexteSelection(CTString* psTexte, int nOption);
    void _GetTexteSelectionnePlain(CTString* psTexte, int nOption) { _GetTexteSelection(psTexte, nOption); }
    void _SupprimeSelection();
    void RemplaceTexteSelection(const wchar_t* pszTexte, int nInutilise);
    void RestoreSelection();
    // The text and selection of the last accepted state.
    void SauveSaisie();
    void RestoreSaisie();
    void vRAZPositionCurseur() override;
    void MetCaretAuDebut() {}
    void MetCaretAtChar(int) {}
    // Commands (a menu or another caller binds them).
    void _CMD_Annuler();
    void _CMD_Couper();
    void _CMD_Copier();
    void _CMD_Coller();
    void _CMD_Supprimer();
    void _CMD_CollerSansFormat();
    void _CMD_InsereDateDuJour();
    void _CMD_InsereHeureCourante();
    // The current date ("%04d%02d%02d") or time ("%02d%02d%02d") through
    // the control's date mask replaces the whole text.
    void _CMD_InsereDateOuHeureCourante(const wchar_t* pszValeur, int bDate);
    // Inserts at a position within the maximum size; the count inserted.
    int _nInsereTexteAt(const wchar_t* pszTexte, int nPosition);
    // Shows the text as typed (a date edit's one character through the
    // mask); no modification is notified.
    void SimuleSaisieDeTexte(const wchar_t* pszTexte);
    // The maximum size given to the view while the control lives.
    void ChangeTailleMaxSaisie();
    void _TronquePourTailleMax(CTString* psTexte, int nTaille) const;
    // A text about to replace the selection, cut to the room left.
    void _TronqueValPressePapierPourTailleMax(CTString* psTexte);
    void _TronqueValAffPourTailleMax(const wchar_t*& pszTexte, CTString* psTampon);
    void _VersPressePapier(const wchar_t*) {}
    void _PressePapier(CTString*) {}
    void onTripleClic(const CInfoEveSouris& clClic);
    bool bPrendFocus() override;
    // The input-history drop-down (filled by assisted input).
    virtual void OuvreListeDDFaaSauveSaisie(int bFiltre);  // (SaisieAssisteeSurChamp.cpp)
    // The magnifier edit of a table.
    bool _bEstSaisieLoupe();
    // The context-menu hooks this platform leaves empty.
    bool _vbMenuCtxParDefautExiste() override;
    bool bGestionMenuCtxAutoSaise() { return false; }
    void* hCreateRTFContextMenu() { return nullptr; }
    bool bFormatRTFDispoDansPP() { return false; }
    void vInitFaaMemoriser() override {}
    bool bGetCaractereTape() const { return m_bCaractereTapeSaisieAssistee != 0; }
    int nGetPosCurseurSaisieAssistee() const { return m_nPosCurseurSaisieAssistee; }
    bool bGetClicEnCours() const { return m_bClicEnCours != 0; }
    // ---- end of keyboard, characters, clipboard and selection ----

    // ---- View and controller ----
    CVueBase* vpclCreateVue(int nType) override;
    CControleurBase* vpclCreateControleur(int nType) override;
    // The control's dispatcher holding its editor: a line edit, or a text
    // edit for a multi-line edit; the view is told.
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    CVueChampSaisie_QT* pclGetVueSaisie() const;
    // The view's edit interface, null until the view gives one.
    IVueChampSaisie* _piGetVueTexte() const;

    // ---- Masks and input types ----
    // (ChampSaisieMasque.cpp.) The control reaches the mask code through
    // IPourChangeMasque (PourChangeMasque.h).
    // Applies a mask value: the relative date-duration mask for a date
    // control whose display mask asks for it, else the mask the value
    // gives; then the display mask. False only when a "regexp:" mask cannot
    // be built (pclErreur filled, the empty text mask in place). Mode bits:
    // 1 keeps the maximum input size for text kinds 10, 16 and 17; 2 lets a
    // numeric mask set the value type of a decimal control.
    bool bChangeMasqueSaisie(CAny& clValeur, CXError* pclErreur, const wchar_t* pszFormat, int nMode);
    // Builds the mask of a control from a mask value (kept as the owner's
    // mask value); the owner redisplays its value where the kind needs it.
    static bool sbChangeMasqueSaisie(IPourChangeMasque* piOwner, CAny& clValeur, CXError* pclErreur,
                                     const wchar_t* pszFormat, int nMode, unsigned nCodePage);
    static void svCreeMasqueDureeRelative(IPourChangeMasque* piOwner, CAny& clValeur, const wchar_t* pszFormat);
    // The text holds "0xFF" (so any of the 2, 4, 8 and 16-digit runs).
    static bool sbEstUnMasqueHexaDecimal(const wchar_t* pszTexte);
    // Language, digit and currency settings given to the owner's mask.
    static void sInitParametreMasque(IPourChangeMasque* piOwner);
    virtual void vInitParametreMasque() { _InitParametreMasque(); }
    void _InitParametreMasque();
    // Outside edit mode, the mask settings.
    void vInitAltCreation() override;
    // A new input type (0 to 5, and 4 for currency) with its default mask,
    // value, value type and automatic erase; nothing for the current type.
    void SetTypeSaisie(ETYPESAISIE eType);
    void SetTypeSaisieEtMajMAsque(ETYPESAISIE eType);
    // The memorised format of date, time and duration masks ("" otherwise).
    void _SetFormatMemorise(const wchar_t* pszFormat);
    const wchar_t* pszGetFormatMemorise();
    virtual const wchar_t* vpszGetFormatMemorise() { return pszGetFormatMemorise(); }
    // The language mask object a value holds (type 111 holding an object of
    // the language class, found through the global factory); no reference
    // is given. False (and null) for any other value.
    static bool bGetMosaMasqueFromAny(const CAny& clValeur, CMosaMasqueDeSaisie** ppclMasque);
    // Lets go of a mask the control held: a language mask object gives back
    // the control's reference, any other mask is deleted. Null does nothing.
    static void sLibereMasque(CMasque* pclMasque);
    // The combo box of an edit part, the table column of a column's
    // editor, else the control itself.
    CChamp* _pclGetCallerPourMosaMasque();
    // A numeric control whose mask is not hexadecimal (the numeric mask,
    // or null when the mask is of another class).
    bool bMasqueEstNumerique(CMasqueNumerique** ppclMasque);
    // The mask's effective mask text, else the mask value.
    void GetValeurMasqueEffectif(CAny* pclValeur);
    void SetInfoLangue_OBJ(IInfoLangue* piInfoLangue);
    void InitApresPCodeInit() override;
    // The mask part of widget creation: the settings outside edit mode, the
    // mask value applied when there is no mask yet, the maximum input size
    // given to the widget; a column's editor drops both bounds.
    void _InitMasqueSurCreation();
    // The base's creation, then the mask part.
    int InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) override;
    void xSet_PropMasqueSaisie(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropMasqueAffichage(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropFormatMemorise(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropFormatMemorise(const CAny& clValeur, const STProp* pstProp) override;
    // ---- end of masks and input types ----

    // ---- Stream record ----
    // (ChampSaisieEnregistrement.cpp.) The edit's record: the control-base
    // record, then the edit part, versions 601 to 710 read (10014 below,
    // 10084 above, nothing of the control changed), 646 written. An input
    // type above 5 throws 10152 (the control's name, the value); a record
    // cut short or whose sizes do not fit throws 10011. The edit part is
    // read whole before the control takes it. The calendar block of a
    // control with a calendar button is expected unless the options' mode
    // is 1; the writer writes an empty one, so that its records (run-time
    // copies too) read back in mode 0.
    static constexpr unsigned VERSION_SAISIE_MIN = 601;
    static constexpr unsigned VERSION_SAISIE_MAX = 710;
    static constexpr int32_t VERSION_SAISIE_ECRITE = 646;
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    using CChamp::_vDeserialize;
    using CChamp::_vSerialize;
    // The edit part alone.
    void SerialiseSaisie(CKVBuffer& clBuffer);
    void xDeserialiseSaisie(CKVBuffer& clBuffer, bool bSansCalendrier);
    // Reads and discards a calendar block (two sized blocks).
    static void DeserializeCalendrierDansleVide(CKVBuffer& clBuffer);
    // The value type of a record of that version in today's codes.
    static uint16_t swTypeKLDeVersion(uint16_t wType, unsigned nVersion);
    // ---- end of stream record ----

    // ---- Entering and leaving ----
    // (ChampSaisieEntreeSortie.cpp.) Entering shows the value in its input
    // form and selects it with automatic erase; leaving shows it in its
    // display form after the checks: mandatory input (10076), date or time
    // (beep), bounds (10083, 10087, 10086), mask completeness (beep), the
    // language mask object's own check, then the exit code.
    bool _vbAccepteEntree(int nCause) override;
    bool _vbAccepteSortie() override { return bAccepteSortieEx(0); }
    // Cause 1: the combo box asks for its edit part (its own check is then
    // not run again). False when the control died during the checks.
    bool bAccepteSortieEx(unsigned nCause);
    bool _bAccepteSortieInternal();
    bool bTestConditionDeSortieSurValeur();
    void _MajValeurAfficheeEnPerteDeFocus();
    bool _bReformateonPriseFocus();
    bool _bReaffecteAvecFormatEnEntreeSortie();
    void _SelectionneToutEnEntree();
    bool bSelectAllOnFocus() const { return !m_byCaretPlaceParFormat && m_bEffacementAuto != 0; }
    // The saved selection again when the text is still the saved one.
    void RestaureValEtSelAvantPriseFocus();
    bool _bEnEntreeDeColConteneur() const;
    // A read-only control is not enabled already, so the added condition
    // never changes the base answer (_vbTabStopSelonEtat stays true).
    bool vbTabStop(int nMode) override;
    bool vbPrendClicDansZR() override;
    QWidget* vpclGetWidgetPourTabulation() override;
    bool vbAccepteCopieFormulaire() override { return !(m_eTypeSaisie == TYPESAISIE_TEXTE && m_bMotDePasse); }
    void vonModifDeviseAffParDefaut() override;
    bool vbInPcodeDeModif() override { return m_bEnCodeModif != 0; }
    virtual bool vbTransmetClicEnFermetureDD() { return false; }
    bool vbResultatTlmPossible() override { return true; }
    void SetSaisieObligatoire(bool b) { m_bSaisieObligatoire = b ? 1 : 0; }

private:
    int32_t m_bEnAccepteSortieSaisie = 0;  // the exit checks are running

public:
    // ---- end of entering and leaving ----

    // ---- Interface aggregate ----
    // (CISaisie.cpp.) The edit's aggregate is CISaisie (ISaisie), made on
    // the first request; it reads and writes the settings directly.
    void CreateAgregat() override;
    friend class CISaisie;
    // ---- end of interface aggregate ----

    // ---- Geometry and look ----
    // (ChampSaisieGeometrie.cpp) The editor widget on the client area, the
    // optimal size of the text, the scroll-bar settings and conditions, the
    // widget state put back after a setting that changes it.
    // The control base's state bit (second flag byte) that marks a widget
    // update in progress.
    static constexpr uint8_t FLAG2_MAJ_WIDGET = 0x40;
    // Flags bit 0: the size counts as changed.
    void UpdateGeometryEx(unsigned nFlags, int bTailleChange, int bForce);
    void UpdateGeometry(int nDeltaLargeur, int nDeltaHauteur) override;
    // The non-client zone on this back end is the room the editor leaves:
    // the editor is placed again (a side button may have come or gone).
    void MAJZoneNC() override;
    // Indents in product units (negative counts as 0); the widget follows.
    void SetRetraitGaucheKV(int nRetrait);
    void SetRetraitDroitKV(int nRetrait);
    int nGetRetraitGaucheAPI();
    int nGetRetraitDroitAPI();
    // Text, selection, focus and (multi-line) first visible line put back
    // on the editor after a setting that changes it.
    void _DestroyAndRecreate();
    bool bGetRetourALaLigneAutomatique() const { return m_bDefilAutoH == 0; }
    bool bGetAutoHScroll() const { return m_bDefilAutoH != 0; }
    void SetAutoVScroll(int b);
    void SetAutoHScroll(int b);
    // The condition of one scroll bar (vertical when bVertical).
    void SetConditionCreationAscenceur(ECreeAscenceur eCondition, int bVertical);
    ECreeAscenceur GetConditionCreationAscenceur(int bVertical) const { return bVertical ? m_eCreeAscV : m_eCreeAscH; }
    ECreeAscenceur eGetQuandCreeAscenceurV() const { return m_eCreeAscV; }
    ECreeAscenceur eGetQuandCreeAscenceurH() const { return m_eCreeAscH; }
    // Condition 0 when visible, 2 when not; 1 when anything changed, else 0.
    int veSetVisibleAscenceurXXX(int bVertical, int bVisible) override;
    // False when the four settings are the current ones or the control
    // does not live (they are stored all the same).
    bool _bSetFlagScroll(int bAutoV, int bAutoH, ECreeAscenceur eV, ECreeAscenceur eH);
    void GetFlagScroll(int* pbAutoV, int* pbAutoH, int* pbVNeeded, int* pbHNeeded);
    void SetFlagScroll_OBSOLETE(int, int, int, int) {}
    void _UpdateCreationAscenceurAuBesoin();
    void _UpdateCreationAscenceurV() {}
    // The control's edit style, null without one.
    CStyleSaisie* _pclGetStyleSaisie() const;
    void _UpdateCreationAscenceurH() {}
    // Whether the text needs a scroll bar for that inner size (a size of 0
    // or less always does); answers cached for the same size.
    bool _vbAscenceurVReallyNeeded(int nHauteur) override;
    bool _vbAscenceurHReallyNeeded(int nLargeur) override;
    void _vGetRectHScrollbar(tagRECT* prc) override;
    uint32_t _vclGetCouleurFondScrollbar() override;
    void _vCopieStyleAscenceur(CAscenseur* pclAscenseur) override;
    bool _vbScrollBarModeTreeView() override { return true; }
    void OnCommandVScroll();
    void OnCommandHScroll();
    long _lonVScrollEx(unsigned long, long, int) { return 0; }
    void _ScrollTableParentAuPixelCaretInView() {}
    // Optimal size. Mode 1 answers false; mode bit 1 fits the content.
    bool vbGetTailleOptimale(tagSIZE* pstTaille, tagSIZE stMaximum, unsigned nMode) override;
    // Flags: 0x40 measures the cue text, 0x10 with margins and the minimum
    // height of one line, 8 a single-line control too, 2 no cut of lines,
    // 0x200 the non-client size added.
    bool bGetTailleOptimaleEx(tagSIZE* pstTaille, tagSIZE stMaximum, int nFlags);
    bool vbGetTailleOptimalePourTexte(CTString& sTexte, tagSIZE* pstTaille, tagSIZE stMaximum, int nFlags);
    using CFenCommun::vbGetTailleOptimalePourTexte;
    void __InitialiseLibellePourTailleOptimale(CLibelle& clLibelle, tagSIZE stMaximum, int nFlags);
    bool __bGetTailleOptimalePourTexteGenerique(CLibelle& clLibelle, CTString& sTexte, tagSIZE* pstTaille,
                                                tagSIZE stMaximum, bool bMarges, int nFlags);
    // The text ends before the line feed that closes nLignes lines; true when cut.
    static bool _bTronqueNbLigneMax(CTString& sTexte, int nLignes);
    // The text's height at which a cut of lines no longer applies.
    static constexpr int HAUTEUR_MAX_TRONCAGE = 2000;
    bool vbEstAdapteAuContenu(int* pnMode) override;
    int nGetHauteurMinSaiseMonoligne();
    int nvGetHauteurMinPourSpliter() override;
    int _nGetHauteurEnTropMonoligne(int) const { return 0; }
    void _GetRectSaisieAvecMarges(tagRECT* prc);
    void GetRectSaisieSysteme(tagRECT* prc) { _GetRectSaisieAvecMarges(prc); }
    void vGetRectPourTexteHauteur(tagRECT* prc) override { _GetRectSaisieAvecMarges(prc); }
    void _UpdateRectSaisieSysteme();
    // The input frame, the password shift, the indents (not with flag 8),
    // the caption frame, the side button (not with flag 0x10).
    void vReduitDesDimentionsDuCadreEx(const CInfoDessin& clDessin, tagRECT* prc, int nOptions) override;
    int nGetLargeurCadreInterne() override;
    int vnGetPosXCadreSaisie() override { return m_nDecalageClientX; }
    bool bBugCaretWin32Invisible();
    bool _bAffichageEnOverflow();
    bool bInPaint();
    // Deferred anchoring: a single-line control whose height follows asks
    // its widget be redrawn whole.
    void vDeferAutoRedim(STParamAncrage& stParam) override;
    // The memory estimate of a dump.
    int vnGetTaillePourDump(unsigned nFlags) override;
    void xGet_PropRetraitGauche(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropRetraitGauche(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropRetraitDroit(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropRetraitDroit(const CAny& clValeur, const STProp* pstProp) override;

    // (ChampSaisieApparence.cpp) Colours, frame as background, side buttons,
    // cue text, password display and the settings kept without effect.
    uint32_t vclGetPropCouleur() override;
    void vSetPropCouleur(uint32_t nCouleur) override;
    uint32_t vclGetPropCouleurFond() override;
    void vSetPropCouleurFond(uint32_t nCouleur) override;
    // The view gets the effective background colour.
    void UpdateBackgroundColor();
    uint32_t _vclGetBackGroundColor() override;
    bool _bCouleurFondForceParEtat();
    void SetChangeCouleurInactif(bool b) { m_bChangeCouleurInactif = b ? 1 : 0; }
    void SetBoutonSuppression(int n) { m_nBoutonSuppression = n; }
    bool vbCadreNCEstFondZoneClient() override;
    bool bDoubleBuffer() override { return vbCadreNCEstFondZoneClient(); }
    bool vbClientTransparent() override;
    bool vbNCTransparent() override;
    // The style's input frame for the control, with the background for
    // frames 24, 27 and 29.
    void InitCadreSaisie(CCadre* pclCadre);
    // The numeric mask's colour for the value, else 0xFBADC0DE.
    uint32_t dwGetCouleurPourValeur(const CAny* pclValeur);
    // Input font and (unless 0xFBADC0DE) text colour.
    void vSetFont(const CLogFont96& stPolice, uint32_t nCouleur) override;
    CPolice* vpclGetGetPolice() override;
    // Side buttons.
    bool bAvecBtnCalendrier();
    int nGetLargeurBoutonCalendrier();
    void _GetRectNcBoutonCalendrierOuCalc(tagRECT* prc);
    bool bAssezLargePourAjoutCalendrier();
    // Operation 1: whether it would show for a non-empty control.
    bool bAvecBoutonSuppression(int nOperation);
    bool bAvecBoutonFaaADroite() { return bAvecBtnCalendrier() || bAvecBoutonSuppression(0); }
    void _onClicBoutonSupprimer();
    // The side button comes or goes with the text and the focus (the
    // delete button's modes): the non-client zone is laid out again and the
    // control repainted when its presence changed.
    void _MAJBoutonFaaADroite();
    void _onClicBtnOuvreCalendrier() {}
    void _ChangeEtatBoutonDDCalendrierOuCalc(int) {}
    void* piGetCalendrier() { return nullptr; }
    // Cue text.
    void GetTexteConseil(CTString* psTexte);
    bool _bTexteConseilExiste();
    bool _bBulleAuto();
    bool _bTexteConseilOuBulleAutoSurBorne() const;
    // The automatic cue text (1938, or 5944, 5946, 5947 with the bounds).
    void _GetTexteConseilOuBulleAuto(CTString* psTexte);
    bool bTexteConseilActif();
    virtual bool vbDrawTexteConseil();
    bool bLibelleDansTexteIndication();
    const wchar_t* _vpszGetLibelleCadre() override;
    uint32_t clGetCouleurTexteConseil();
    uint32_t _clGetCoulDefautTexteConseil();
    virtual uint32_t vclGetCouleurFondTexteConseil();
    virtual bool vbPersonnaliseTexteConseil(CLibelle* pclLibelle);
    virtual bool vbGetMultiligneTexteconseil() { return bMultiligne(); }
    tagRECT stGetRectTexteConseil() { return clGetRectClient(); }
    void _EffaceTexteConseilImmediat() {}
    void _AnimTexteConseilVersLibelleEnEntree() {}
    void xGet_PropCouleurTexteIndication(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleurTexteIndication(const CAny& clValeur, const STProp* pstProp) override;
    // Password and settings this back end keeps without effect.
    void _InitCharMotDePasse();
    void SetAffichageMotPasseEnClairRemanent(bool) {}
    bool bGetAffichageMotPasseEnClairRemanent() const { return false; }
    void SetModeSystemSmartphone(int) {}
    bool bGetModeSystemSmartphone() const { return false; }
    void SetBarreOutilRTF(int) {}
    bool bGetBarreOutilRTF() const { return false; }
    void SetBarreOutilRTFToujoursVisible(int) {}
    bool bGetBarreOutilRTFToujoursVisible() const { return false; }
    void SetFormatHtml(int) {}
    bool bGetFormatHtml() const { return false; }
    bool bEstRTF() const { return false; }
    void JetonAjouteEd(const wchar_t*) {}
    void JetonSupprimeToutEd() {}
    void SetFocusChampSaisieJeton() {}
    void* pGetFenChampSaisieJeton() { return nullptr; }
    // This back end shows no formatted text.
    void SetTexteRTFAffiche(const wchar_t*, int) {}
    bool bDessinRtfSansLimiteDroite();
    void SetVerifieOrthographe(int b) { m_bVerifieOrthographe = b != 0; }
    IVueChampSaisie* piGetVueSaisie() const { return _piGetVueTexte(); }

protected:
    // A change by the user through the delete button (the text before it
    // and the caret position then): notified as a change by the user.
    virtual void _vOnModifParBoutonSuppression(const CTString& sAvant, int nPosCurseur);

public:
    // ---- end of geometry and look ----

    // ---- Persistence ----
    // (ChampSaisiePersistance.cpp.) The value kept between runs under the
    // control's configuration key, the ciphered form of a password, the
    // edit's part of the configuration check sum and the size the user gave
    // to the input-history drop-down list ("TailleDD").
    // GetValeur, or for a text password its text ciphered and in Base64.
    void _vGetValeurPourPersistance(CAny* pclValeur) override;
    // Takes a stored value back: today's date for a date whose
    // MemoriserLaValeur is 2, the deciphered text of a password (a text that
    // does not decode is refused), else the value with the modification
    // handling when it differs from the current one.
    void _vSetValeurPourPersistance(const CAny& clValeur) override;
    void vRestaureValeurPersistante() override;
    // Base check sum + input type * 46461 + password * 87 + multi-line * 7858.
    void _vCalcCheckSumConfiguration(CTString& sCheckSum) override;
    // The drop-down list's size, saved when the user changed it and restored
    // when the window opens.
    void vSauveConfigurationEnFermeture() override;
    void vRestaureConfigurationOuverture() override;
    // The password that ciphers the kept text of password controls: a setting
    // of the module, "Mirk Tolp Quasem 71 08 913" unless the installation sets
    // another (null or empty: the default again). A text saved under one
    // password comes back only under the same one. Never logged.
    static void s_SetMotDePassePersistance(const wchar_t* pszMotDePasse);
    static const wchar_t* s_pszGetMotDePassePersistance();
    // The kept form of a password text and back: the text as 8-bit text in
    // that code page (bAnsi) or as its 4-byte wide characters, ciphered, in
    // Base64. Decoding fails (false, *psTexte untouched) on a text that is not
    // such a form.
    static void s_ChiffreTextePersistance(const wchar_t* pszTexte, bool bAnsi, unsigned nCodePage,
                                          CTString* psSortie);
    static bool s_bDechiffreTextePersistance(const wchar_t* pszForme, bool bAnsi, unsigned nCodePage,
                                             CTString* psTexte);
    // "TailleDD": "width,height", both above 0; false for anything else.
    static bool s_bLitTailleDD(const wchar_t* psz, int* pnLargeur, int* pnHauteur);
    // The assisted input's drop-down list: its size when the user changed
    // it, and the persistent size it takes; false without a list.
    virtual bool _vbGetTaillePopupModifieeUtilisateur(int* pnLargeur, int* pnHauteur);
    virtual bool _vbSetDimensionsPersistantesPopup(int nLargeur, int nHauteur);
    // Whether the input history may be saved (nIgnoreEtat: disabled or
    // read-only does not count).
    bool _bFaaSauveHistoriqueSaisiePossible(int nIgnoreEtat);
    // A persisted value is being taken back (assisted input stays still).
    bool bRestaurationPersistanceEnCours() const { return m_bRestaurePersistance != 0; }
    // ---- end of persistence ----

    // ---- Assisted input ----
    // (SaisieAssisteeSurChamp.cpp.) Completion from the linked key item, the
    // input history and the programmed suggestions, sharing the manager's
    // drop-down list.
    // The manager, made with a new view-controller on first call (null
    // while the list area is not linked in).
    CSaisieAssisteeSurChamp* pclGetOrCreateSaisieAssistee();
    CSaisieAssisteeSurChamp* pclGetSaisieAssistee() const { return m_pclSaisieAssistee; }
    IVueControleurSaisieAssisteeSurChamp* piGetVueControleurSaisieAssistee() const;
    // Hands in another manager (the previous one deleted when it differs);
    // the control no longer owns it.
    void SetGestSaisieAssistee(CSaisieAssisteeSurChamp* pcl);
    void SetSaisieAssistee(int b);
    bool _bSaisieAssisteeActive() const { return m_eTypeSaisie != TYPESAISIE_NUMERIQUE && m_bSaisieAssisteeActive; }
    void _ReinitSaisieAssistee() { _RAZSaisieAssistee(); }
    // Whether completion from the linked key item can run (it stops being
    // active when it cannot).
    bool _bInitSaisieAssistee();
    void _GestionSaisieAssisteonModifUser();
    // Completes the typed text from the linked item; the search result, -1
    // when nothing was completed.
    int nCompleteSaisieAssistee();
    int _nRechercheValeurDirect(const wchar_t* pszTexte, CAny& clValeur);
    void _UpdateSaisieUtilisateur(const wchar_t* pszAvant, const wchar_t* pszApres, int bGardeCasse);
    static void s_UpdateSaisieUtilisateur(CTString* psTape, int* pnPosCurseur, const wchar_t* pszAvant,
                                          const wchar_t* pszApres, int bGardeCasse);
    void _SaisieAssistee_RestaureTexteReelSaisie();
    const CTString& sGetTexteSaisieAssistee() const { return m_sTexteSaisieAssistee; }
    bool vbFaaSauveSaisieDansListe() override;
    bool _bFaaSauveSaisiePossible() override;
    void _CMD_ChangeFlagMemoriserHistoriqueSaisie();
    bool vbFermeSiComboOuverte(int nRaison) override;
    using CChamp::onModifListeByUser;
    void onModifListeByUser(CChamp* pclListe, int nRaison);
    // The history menu at a screen point for a line of the list (remove
    // the entry, empty the history): false when none opens.
    bool bOuvreMenuFaaListeDD(long nLigne, tagPOINT stPoint);
    bool vbGestionMenuCtxAuto(int nIdOption) override;
    void _CMD_Del1HistoriqueSaisie();
    void _CMD_VideHistoriqueSaisie();
    void _FaaSauveSaisieGestionSaveOnClose();
    void _AffecteValeurSaisieFromListeDD(const CTString& sTexte, EModePositionnementCurseur eMode);
    // The screen rectangle of the input frame.
    void GetRectPourFenPopUp(tagRECT* prc);
    bool bMasqueRepertoire() const;
    bool _bSaisieNomDeFichier() const;
    bool _bSaisieNomDeFichierSansRep() const;
    bool _bSaisieNomDeFichierComplet() const;
    bool _bSaisieRepertoireComplet() const;
    void _SauveFaaMemoriserHistoriqueSaisie() {}
    // Leaving: the history's rule on the value (after the exit checks).
    void _SaisieAssisteeSurSortie();
    // The history restored from the persistent value, once, when the list
    // is made for a control that keeps a history.
    void _RestaureHistoriqueSaisie();
    static constexpr eID_FEN_TRAITEMENT EVE_FERMETURE_SAISIE_ASSISTEE = 166;
    IDelegueSaisieAssisteeSurChamp* piGetDelegueSaisieAssistee() { return &m_clDelegueSA; }

private:
    // The control's answers to its manager.
    class CDelegueSA final : public IDelegueSaisieAssisteeSurChamp {
    public:
        explicit CDelegueSA(CSaisie* p) : m_p(p) {}
        bool vbOnChangeValeurSurSaisieAssistee(int nFlag, const wchar_t* pszTexte,
                                               EModePositionnementCurseur eMode) override;
        bool vbSaisieAssisteeNomDeFichier() override { return false; }
        bool vbOnSortieFermetureChampAssiste() override;
        bool vbMasqueRepertoire() override { return m_p->bMasqueRepertoire(); }
        bool vbGetPositionPrefereePopup(CPoint2D&) override { return false; }
        int vnGetLargeurPrefereePopup() override { return -1; }
        bool vbValeurSaisieAssisteeAutorisee(const wchar_t*) override { return true; }

    private:
        CSaisie* m_p;
    };
    CDelegueSA m_clDelegueSA{this};
    void _LibereSaisieAssistee();

public:
    // ---- end of assisted input ----

    // ---- Run-time creation ----
    // The input type the language's creation gives (none when -1; an
    // unknown type leaves the control as it is).
    void vSetInfoSupplCreationExec(const STInfoSupplCreationExec& stInfo) override;
    // ---- end of run-time creation ----

private:
    // The input frame's rectangle the view last drew it at.
    tagRECT m_rCadreSaisieDessin{0, 0, 0, 0};
    bool m_bRectCadreSaisieDessin = false;
    // Recreates the widget with the new settings when alive.
    void _RecreeSiVivant();
    // The line edit echoes masked characters for a password control.
    void _AppliqueEchoMotDePasse();
    // Bound setter shared by BorneMin and BorneMax.
    void _SetBorne(CAny* pclBorne, const CAny& clValeur);
    void _GetBorne(const CAny& clBorne, CAny* pclResultat);
    // Selects from nDebut to nFin in the editor widget.
    void _SetSelectionWidget(int nDebut, int nFin);
    // The widget's selection with the focus, else the saved one.
    void _GetSelectionCourante(unsigned* pnDebut, unsigned* pnFin);
    // The widget's text becomes the saved text.
    void _SauveTexteWidget();
    // The value pieces of ChampSaisieValeur.cpp.
    void _SetValeurInternalTexteSansMasque(const CAny& clValeur);
    // The mask's text for NULL of a numeric mask, else "".
    void _SetTexteAfficheNull();
    bool _bTexteWidgetVide();
    // Decimals of the raw text of a real, currency or decimal value.
    int _nDecimalesPourChaine(int bFocus);
    // The hexadecimal mask's text as its decimal form.
    void _DeformateHexadecimal(CTString* psTexte);
    // The module's message nMessage with its arguments, in an information
    // box over the control's window when the window has a virtual machine.
    void _AfficheMessage(unsigned nMessage, ...);
    // The numeric mask of a numeric control, null otherwise.
    CMasqueNumerique* _pclMasqueNumerique();

    ITableSaisie* m_piTable = nullptr;  // not owned
    CChamp* m_pclCombo = nullptr;       // not owned: the combo owns its edit part

    // In declaration order of the control's data model.
    CMasque* m_pclMasque = nullptr;  // owned
    CAny m_clValeur;                 // type 110, ""
    CAny m_clBorneMin;               // no type: no bound
    CAny m_clBorneMax;
    int32_t m_nOptionStockee1 = 0;
    int32_t m_bOptionStockee2 = 1;
    int32_t m_bVerifieOrthographe = 0;
    int32_t m_nTailleMax = 0;
    int32_t m_bMultiligne = 0;
    ETYPESAISIE m_eTypeSaisie = TYPESAISIE_TEXTE;
    uint16_t m_wTypeKL = 110;
    int32_t m_nCadrageH = 0;
    int32_t m_bVideSiZero = 1;
    int32_t m_bEffacementAuto = 0;
    int32_t m_bMotDePasse = 0;
    int32_t m_bDefilAutoV = 0;
    int32_t m_bDefilAutoH = 1;
    int32_t m_bAncienAscV = 0;
    int32_t m_bAncienAscH = 0;
    int32_t m_bFinSaisieAuto = 0;
    int32_t m_bSaisieObligatoire = 0;
    ECreeAscenceur m_eCreeAscV = CREEASC_JAMAIS;
    ECreeAscenceur m_eCreeAscH = CREEASC_JAMAIS;
    int32_t m_bEuro = 0;
    CGestionEuro* m_pclEuro = nullptr;  // one reference
    // The currency settings read from a record while no exchange-rate
    // table is there to convert with (one reference): written back as read.
    CGestionEuro* m_pclEuroLu = nullptr;
    int32_t m_bNullSiVide = 0;
    int32_t m_bChangeCouleurInactif = 1;
    int32_t m_bEnModification = 0;
    int32_t m_nBoutonSuppression = 0;
    int32_t m_bBoutonADroitePlace = 0;  // the side button had its room at the last layout
    CTString m_sSauveSaisie;
    int32_t m_nSauveSelDebut = 0;
    int32_t m_nSauveSelFin = 0;
    CAny m_clValeurMasque;  // type 110, ""
    int32_t m_bCommandeDefilV = 0;
    CTString m_sMasqueAffichage;
    int32_t m_bClicEnCours = 0;
    int32_t m_bCurseurPendantCache = 0;
    int32_t m_bEnCodeModif = 0;
    int32_t m_bSaisieAssisteeActive = 0;
    int32_t m_bSaisieAssisteeConfig = 0;
    INQContextExtended* m_piContexteSaisieAssistee = nullptr;  // not owned
    CTString m_sTexteSaisieAssistee;
    int32_t m_nPosCurseurSaisieAssistee = 0;
    int32_t m_bCaractereTapeSaisieAssistee = 0;
    int32_t m_bPossedeSaisieAssistee = 1;
    int32_t m_nEllipse = 0;
    int32_t m_bOuvreSIP = 1;
    int32_t m_nCadrageV = -1;
    int32_t m_nEtatNC = 0;
    int32_t m_bGardeTab = 0;
    int32_t m_bMemoriseHistorique = 0;
    int32_t m_bRestaurePersistance = 0;
    int32_t m_bLectureRubrique = 0;
    CSTRStandard m_clNomStandard;
    int32_t m_nCacheAscVNeeded[2] = {-1, 0};
    int32_t m_nCacheAscHNeeded[2] = {-1, 0};
    uint32_t m_dwCodePage = CODE_PAGE_MODULE;
    CTString m_sTexteConseil;
    uint32_t m_clCouleurTexteConseil = COULEUR_AUTO;
    int32_t m_bTexteConseilAffiche = 1;
    int32_t m_bCreationAscEnCours = 0;
    int32_t m_nPoliceAlphabet = -1;
    int32_t m_bBoutonCalendrier = 0;
    int32_t m_bTexteConseilAuto = 1;
    int32_t m_bBulleAideAuto = 0;
    int32_t m_bGestionTouche = 0;
    int32_t m_bSaisieAssisteeNomFichier = 0;
    int32_t m_eBoutonValidationClavier = 0;
    CTString m_sLibBtnClavierVirtuel;
    CTString m_sSourceChaineGraph;
    int32_t m_bPremiereModif = 0;
    CTString m_sLigneHistorique;
    int32_t m_bEnResetValeur = 0;
    uint8_t m_byCaretPlaceParFormat = 0;
    uint8_t m_byNCEstFondClient = 0;
    CSaisieAssisteeSurChamp* m_pclSaisieAssistee = nullptr;  // owned when m_bPossedeSaisieAssistee
};
