// The check box (control type 5): a set of options laid out in columns,
// each with its value (checked or not), an active flag, a pressed mark
// (while the mouse or the Space key holds it down) and a focus mark. The
// current option is the one with the keyboard focus, the hovered option the
// one under the mouse (-1 for none). Its controller
// (ControleurChampInterrupteur_QT.h) turns clicks and keys into option
// changes and runs the modification code (event 17).
// Each option is a COption (Option.h), an object with code the control holds
// one reference to; its value is 1 checked, 2 unchecked or 3 undetermined
// (with three states). The control's record: InterrupteurEnregistrement.cpp.
#pragma once
#include <cstdint>
#include <vector>

#include "base/strings/Tstring.h"
#include "gui/champ/Champ.h"
#include "gui/controles/AvisModifSaisie.h"
#include "gui/controles/ImagesCoche.h"

class COption;
class CStyleImage;
class CStyleInterrupteur;
class IImagePNT;


class CInterrupteur : public CChamp {
public:
    // The modification code.
    static constexpr eID_FEN_TRAITEMENT EVE_MODIFICATION = 17;
    // Option flag: the options take no focus mark of their own.
    static constexpr uint32_t FLAG_SANS_FOCUS_OPTIONS = 0x20;
    // How an option was last drawn.
    enum EDessinOption : int { OPTION_NORMALE = 0, OPTION_SURVOLEE = 1, OPTION_ENFONCEE = 2 };

    // Record versions read and written.
    static constexpr uint32_t nVERSION_ECRITE = 15;
    static constexpr uint32_t nVERSION_MIN = 2;
    static constexpr uint32_t nVERSION_MAX = 104;

    // nOptions options (created by hResInit) in max(1, min(nColonnes, nOptions)) columns.
    explicit CInterrupteur(int nOptions = 0, int nColonnes = 2);
    ~CInterrupteur() override;
    // A new check box of 0 options, one reference, through ppObjet.
    static int32_t hResCreateInstance(void** ppObjet);
    // The base's, then the counted options (pclCreateOption).
    int hResInit() override;

    uint32_t dwGetId() override { return 5; }
    int nGetIDObjet() override { return 5; }
    CInterrupteur* vpclCastToChampInterrupteur() override { return this; }
    int eGetFamille() override { return 1; }
    int _nvGetNomTypeID() override { return 754; }
    const wchar_t* pszGetClassName() const { return L"BUTTON"; }
    virtual int nGetMinimumOption() const { return 1; }
    virtual int eGetDefaultEtat() const { return 0; }
    virtual int eGetDefaultPosition() const { return 2; }
    virtual bool _bEstInterrupteur() const { return true; }
    // A new option of the control's kind, at an index.
    virtual COption* pclCreateOption(int nIndice);
    // Run when an option's state or visibility changes (radio buttons move
    // their choice off a hidden or disabled option).
    virtual void ControleOptionValide() {}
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
    int AjouteOption(const wchar_t* pszLibelle) { return AjouteOptionEtendue(pszLibelle); }
    // Inserts an option at an index (clamped to the options); with
    // bNotifie a current or hovered index at that place moves down with it.
    void InsereOptionEtendue(int nIndice, bool bNotifie, const wchar_t* pszLibelle,
                             const wchar_t* pszSousLibelle = nullptr, const wchar_t* pszImage = nullptr);
    void InsereNouvelleOption(int nIndice) { InsereOptionEtendue(nIndice, false, L"Option"); }
    // Removes an option (refused in edit mode); with bNotifie it is hidden
    // first, so that radio buttons move their choice off it. Answers
    // whether it did.
    bool bSupprimeOption(int nIndice, bool bNotifie = false);
    void EchangeOption(int a, int b);
    // Releases every option and creates n fresh ones.
    void SetOptionCount(int n);
    int nGetNbOption() const { return static_cast<int>(m_tabOptions.size()); }
    bool bOptionValide(int i) const { return i >= 0 && i < nGetNbOption(); }
    COption* pclGetOption(int i) const { return bOptionValide(i) ? m_tabOptions[i] : nullptr; }
    const wchar_t* pszGetLibelleOption(int i) const;
    void SetOptionText(int i, const wchar_t* psz);
    // 1 when the option is checked, 0 otherwise (the controllers' reading).
    int nGetValeurOption(int i) const;
    // Checked for nValeur != 0, unchecked for 0.
    void SetValeurOption(int i, int nValeur);
    // The option's check value (1, 2, 3), 0 out of range; SetCheck ignores
    // an index out of range.
    int eGetCheck(int i) const;
    void SetCheck(int i, int eValeur);
    // An option's tooltip (false / null out of range) and help number.
    bool bModifieBulleOption(int i, const wchar_t* psz);
    const wchar_t* pszGetBulleOption(int i) const;
    void SetNumHelpOption(int i, int n);
    int nGetNumHelpOption(int i) const;
    // The language's access to option i (from 1); outside the options
    // error 10038 (number, control name, option count) and null.
    CObjetAPCode* PICreeSousObjetIndice(int nIndice, CXError* pclErreur) override;
    // Active: state 0 and visible.
    bool bOptionActive(int i) const;
    // Active (state 0) or greyed (state 4).
    void SetOptionActive(int i, bool bActive);
    void SetOptionState(int i, int eEtat);
    bool bOptionEnfoncee(int i) const;
    void SetOptionEnfoncee(int i, bool bEnfoncee);
    bool bOptionFocus(int i) const;
    void SetOptionFocus(int i, bool bFocus);
    // Repaints one option in a look (the whole control until the options
    // draw themselves).
    void RedessineOption(int i, EDessinOption eDessin);
    EDessinOption eGetDessinOption(int i) const;

    // ---- Values ----
    // The language value: false without options; one text of the options'
    // values joined by ";" for several options in a looper or a table
    // column; otherwise the first option's.
    void GetValeurLangage(CAny* pclResultat);
    void SetValeurLangage(const CAny& clValeur);
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) override;
    // Several options in a looper or table column: the value is a text.
    bool _bValeurEstChaineAvecRC();
    // "0" once per option joined by ";".
    CTString GetValeurDefautMultiDansChaine() const;
    bool bGetValeur() const;
    void SetValeur(int n);
    // The click cycle on language values: 0 -> 1, 1 -> -1, -1 -> 0, other -> -1.
    static int snGetValeurOption3EtatApresClic(int n);
    bool bGetTroisEtat() const { return m_bTroisEtat != 0; }
    // Stores the flag and hands it to every option (10090 from an
    // undetermined option turned to two states).
    void SetTroisEtat(bool b);
    void xSet_PropTroisEtat(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTroisEtat(CAny* pclResultat, const STProp* pstProp) override;
    // Every option unchecked, stopping at the first that refuses.
    bool vbResetValue(int nCause) override;
    // The persistent form: with one option the base's, else one character
    // per option joined by ",": "x" checked, "?" undetermined, " " otherwise.
    void _vGetValeurPourPersistance(CAny* pclValeur) override;
    void _vSetValeurPourPersistance(const CAny& clValeur) override;
    void GetTextePersistant(CTString* ps) const;
    // Pieces beyond the options, and pieces of another character, are ignored.
    void SetTextePersistant(const wchar_t* psz);

    // ---- Captions from one text ----
    // Pieces separated by tabs, in order to the options; an empty piece
    // leaves its option.
    void SetLibelleOption(const wchar_t* psz);
    // Before a "\n" (or the character 4): the option captions; after: the
    // control's caption.
    void SetTabLibelle(const wchar_t* psz);
    void xSet_PropLibelle(const CAny& clValeur, const STProp* pstProp) override;
    int vnGetProp_Occurrence() override { return nGetNbOption(); }
    void xSet_PropCompacteOption(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCompacteOption(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropVideSiZero(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropVideSiZero(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropImage(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropImage(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropNombreColonne(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropNombreColonne(CAny* pclResultat, const STProp* pstProp) override;

    int nGetOptionCourante() const { return m_nOptionCourante; }
    int nGetOptionSurvolee() const { return m_nOptionSurvolee; }
    void SetOptionSurvolee(int i) { m_nOptionSurvolee = bOptionValide(i) ? i : -1; }

    // ---- Layout: the options fill the columns top to bottom ----
    // The columns laid out: at least 1, whatever a record stored.
    int nGetNbColonne() const { return m_nNbColonne < 1 ? 1 : m_nNbColonne; }
    // The column count as stored (a record may hold 0 or less).
    int nGetNbColonneEnregistre() const { return m_nNbColonne; }
    // min(columns, options), at least 1.
    int nGetSafeNbColonne() const;
    // Below 1 counts as 1.
    void SetNbColonne(int n) { m_nNbColonne = n < 1 ? 1 : n; }
    int nGetNbLigne() const {
        return nGetNbOption() == 0 ? 0 : (nGetNbOption() + nGetNbColonne() - 1) / nGetNbColonne();
    }
    // The rectangle of an option in client coordinates as last laid out
    // (equal cells before any layout; empty for no option).
    void GetRectOption(int i, tagRECT* prc);
    // The option that holds the point (client coordinates), or -1.
    int nGetOptionFromPos(int nX, int nY);
    // The point (client coordinates) lies in option i as laid out: its option
    // rectangle, or its hit rectangle with the pictogram look.
    bool bPointDansOption(int i, int nX, int nY);

    // ---- Walking the active options ----
    // The first active option after i (from the first for i = -1), or -1.
    int nGetOptionActiveSuivante(int i) const;
    // The last active option before i, or -1.
    int nGetOptionActivePrecedente(int i) const;
    // The first active option of a previous column on i's row, going back
    // one column at a time, or -1.
    int nGetOptionActiveColonnePrecedente(int i) const;
    // The first active option of a next column on i's row, or -1.
    int nGetOptionActiveColonneSuivante(int i) const;
    int nGetPremiereOptionActive() const { return nGetOptionActiveSuivante(-1); }

    // ---- Settings ----
    // Tab moves between the options before it leaves the control (on by
    // default).
    bool bTabEntreOptions() const { return m_bTabEntreOptions; }
    void SetTabEntreOptions(bool b) { m_bTabEntreOptions = b; }
    uint32_t dwGetFlagsInterrupteur() const { return m_dwFlags; }
    void SetFlagsInterrupteur(uint32_t dw) { m_dwFlags = dw; }
    bool bFocusSurOptions() const { return (m_dwFlags & FLAG_SANS_FOCUS_OPTIONS) == 0; }
    int nGetNbEtatImage() const { return m_nNbEtatImage; }
    void SetHauteurAuto(bool b) { m_bHauteurAuto = b; }
    bool bGetHauteurAuto() const { return m_bHauteurAuto != 0; }
    bool bGetColonnesProportionnelles() const { return m_bColonnesProportionnelles != 0; }
    void SetColonnesProportionnelles(bool b) { m_bColonnesProportionnelles = b; }
    bool bGetRepartitUneLigne() const { return m_bRepartitUneLigne != 0; }
    bool bGetGereOptionMultiligne() const { return m_bMultiligne != 0; }
    void SetGereOptionMultiligne(bool b) { m_bMultiligne = b; }
    bool bGetGereOptionRTF() const { return m_bRTF != 0; }
    void SetGereOptionRTF(bool b) { m_bRTF = b; }
    bool bGetLookVista() const { return m_bLookVista != 0; }
    // A live control lays its options out again for the new look.
    void SetLookVista(bool b) {
        const bool bChange = (m_bLookVista != 0) != b;
        m_bLookVista = b;
        if (bChange && bVivant()) UpdateGeometry(0, 0);
    }
    bool bGetValeurRenvoyee() const { return m_bValeurRenvoyee != 0; }
    void SetValeurRenvoyeeMode(bool b) { m_bValeurRenvoyee = b; }
    bool bGetHauteurAjustee() const { return m_bHauteurAjustee != 0; }
    bool vbChampNatif() override { return m_bNatif != 0; }
    // The check image is looked up again for the new look.
    void vSetChampNatif(int b) override {
        m_bNatif = b != 0;
        SetImageCocheACharger();
    }
    bool bGetCompacteOption() const { return m_bCompacte != 0; }
    void SetCompacteOption(bool b) { m_bCompacte = b; }
    bool bOptionVisibleSiZero() const { return m_bInvisibleSiZero != 0; }
    void SetInvisibleSiZero(bool b) { m_bInvisibleSiZero = b; }
    int nGetNbEtapeAnimYCoche() const { return m_nNbEtapeAnimY; }
    // At least 1; the check image is looked up again.
    void SetNbEtapeAnimYCoche(int n) {
        m_nNbEtapeAnimY = n < 1 ? 1 : n;
        SetImageCocheACharger();
    }
    static int nGetNbEtapeAnimXCoche() { return 12; }
    uint32_t nGetVersionLue() const { return m_nVersion; }
    // The check-mark image name (the Image property).
    const CTString& sGetImageCoche() const { return m_sImageCoche; }
    void SetImageCoche(const wchar_t* psz) { m_sImageCoche.Set(psz ? psz : L""); }

    // ---- Style properties, font and identity answers ----
    // (bodies in InterrupteurProprietes.cpp)
    // The option captions' alignment in the style: CadrageH keeps the
    // vertical one, CadrageV the horizontal one (0 to 2, else ignored).
    void xSet_PropCadrageH(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCadrageH(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCadrageV(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCadrageV(CAny* pclResultat, const STProp* pstProp) override;
    // With the pictogram look the pictogram image's states across (at least
    // 1); otherwise the rows of the user check image (ignored in edit mode).
    void xSet_PropImageEtat(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropImageEtat(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropDoubleClic(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropDoubleClic(CAny* pclResultat, const STProp* pstProp) override;
    // Couleur is the option captions' colour; CouleurFond the base's and
    // the captions' background unless the style's frame has a colour.
    uint32_t vclGetPropCouleur() override;
    void vSetPropCouleur(uint32_t nCouleur) override;
    void vSetPropCouleurFond(uint32_t nCouleur) override;
    // The option captions' font; vSetFont also takes the colour unless it
    // is COULEUR_NON_DONNEE.
    CPolice* vpclGetGetPolice() override;
    void vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) override;
    bool vbDesactivegLienClicable() { return bIsGrayed(); }
    bool bDoubleBuffer() override { return true; }
    bool vbAccepteCopieFormulaire() override { return true; }
    bool vbResultatTlmPossible() override { return true; }
    // The base's, but not while no option can take the focus.
    bool vbTabStop(int nMode) override;
    bool _vbTabStopSelonEtat() override { return false; }
    // Entering: the base's acceptance, then the entry code; leaving: the
    // exit code, then the base's acceptance.
    bool _vbAccepteEntree(int nCause) override;
    bool _vbAccepteSortie() override;
    // The base's, then every option's check rectangle measured again.
    void vDiscardFontCache() override;
    // Created by the language: one option without caption.
    void vInitOnFctKLChampCree() override { AjouteOption(L""); }
    // There are options and one is current.
    bool bOptionSelValide() const { return nGetNbOption() > 0 && bOptionValide(m_nOptionCourante); }
    // The first option, active (or greyed with bGriseAussi) and visible,
    // whose cell holds the point; -1 otherwise.
    int nGetClickedOption(int nX, int nY, bool bGriseAussi);
    // The option (active or greyed) under a point of the screen, -1 for
    // none or without widget.
    int nGetOptionSousPointEcran(int nX, int nY);

    // ---- Context menu and remembered value ----
    // (bodies in InterrupteurPersistance.cpp)
    // Context-menu commands and their texts.
    enum : int {
        CMD_MEMORISER_VALEUR = 31938,
        CMD_MEMORISER_CETTE_VALEUR = 31948,
        CMD_COCHER_TOUT = 32112,
        CMD_DECOCHER_TOUT = 32113,
        CMD_COCHER_UNIQUEMENT = 32114,
        CMD_COCHER_TOUT_2 = 32153,
        CMD_DECOCHER_TOUT_2 = 32154,
    };
    enum : unsigned { TXT_COCHER_TOUT = 8187, TXT_DECOCHER_TOUT = 8188, TXT_MEMORISER_VALEUR = 4637 };
    // The automatic feature that remembers values is active (never in a
    // looper row or a table column).
    bool _bPeutMemoriserValeur();
    bool _vbMenuCtxParDefautExiste() override;
    void _vAjouteOptionMenuCtxParDefaut(CMenu* pclMenu) override;
    bool vbGestionMenuCtxAuto(int nIdOption) override;
    // Toggles remembering the value (on: saved at once).
    void _CMD_ChangeFlagMemoriserValeur() override;
    // The option the "check only this one" command acts on (-1: none).
    int nGetOptionMenuCtx() const { return m_nOptionMenuCtx; }
    void SetOptionMenuCtx(int i) { m_nOptionMenuCtx = i; }
    // Every option checked (unchecked), then the user modification.
    void CocheTout(bool bCoche) { _CocheOptions(bCoche, -1); }

private:
    // Every option made non-NULL and checked when bCoche (or, for nSeule
    // from 0, only that one checked), then the user modification.
    void _CocheOptions(bool bCoche, int nSeule);

public:
    // Saved under the control's key with the persistence mark; restoring
    // checks the mark first (the restored value then runs the user
    // modification).
    void vSauveValeurPersistante() override { _SauveValeurPersistante(); }
    void vRestaureValeurPersistante() override { _bRestaureValeurPersistante(); }

    // ---- Language change, translation, looper rows, data binding ----
    void vChangeLangueChamp(CChamp* pclAvant, CChamp* pclApres, eLANGUE eAvant, eLANGUE eApres) override;
    void vVisiteChaineATraduire(IVisiteurTraduction* piVisiteur) override;
    void vSauveParamAvantRedrawZR() override;
    void vRestaureParamApresRedrawZR() override;
    // One option: the base's exchange; several: each option's value with the
    // link's index set to its number (the first failure stops, naming the
    // control).
    bool vbRubriqueVersChamp(int nOptions, CXError* pclErreur) override;
    bool vbChampVersRubrique(int nOptions, CXError* pclErreur) override;

    // ---- Layout and drawing ----
    // (bodies in InterrupteurDisposition.cpp and OptionDessin.cpp)
    // Resource number of the built-in check-mark strip: 12 states across
    // (the appearance codes), 14 rows (the check styles).
    static constexpr uint32_t nIMAGE_COCHE = 6877;
    static constexpr int nNB_LIGNES_IMAGE_COCHE = 14;
    // The style is a CStyleInterrupteur.
    int hResCreateStyle() override;
    CStyleInterrupteur* pclGetStyleInterrupteur() const;
    // Type 3: the check-box view (the product draws).
    CVueBase* vpclCreateVue(int nType) override;
    // Lays the options out in the client area.
    void UpdateGeometry(int nDeltaLargeur, int nDeltaHauteur) override;
    void UpdateGeometryInterrupteur(bool bRedessine);
    // The multi-line layout: multi-line or formatted captions, pictogram
    // look, automatic option height off, or a secondary caption.
    bool bDispositionMultiligne() const;
    // The options laid out: the visible ones in order with compact options,
    // else all; the i-th of them (null past the end).
    int _nGetNbOptionDisposees() const;
    COption* _pclGetOptionsAvecRepositionnementAuto(int i) const;
    // Columns laid out: max(1, min(column count, options laid out)).
    int _nGetNbColonneDisposees() const;
    // ceil(options laid out / columns).
    int _nGetNbLigneParCol() const;
    void UpdateOptionBox(CInfoDessin& clDessin, const tagRECT& rClient);
    void UpdateOptionBoxMultiligne(CInfoDessin& clDessin, const tagRECT& rClient);
    int _nGetHauteurDefautOption(CInfoDessin& clDessin, int nHauteur);
    // The size the control needs for its options (frame included).
    tagSIZE stDonneTailleIdeale();
    // Only with flag bit 2: several lines give L x the first option's
    // optimal height at the given width; one line of two columns or more
    // spread proportionally gives the options' widths at the current height.
    bool vbGetTailleOptimale(tagSIZE* pstOptimale, tagSIZE stLimite, unsigned nFlags) override;
    // Moves the rectangle's right and bottom out until the client area holds
    // the visible options' check marks in their columns (5 between them).
    void DonneTailleCorrecte(tagRECT* prc) override;
    // Repaints one option's check rectangle (with the pictogram look, the
    // option down to its hit rectangle).
    void DrawBitmap(int nIndice, unsigned nFlags);
    // The built-in check image for the style's colours (image factory).
    void UpdateColor();
    IImagePNT* piGetImageCocheSysteme() const;
    CStyleImage* pclGetStyleImageEtatCoche();
    // The user check image (the Image property, else the style's image
    // name), looked up once until dropped.
    void ChargeImageCoche(bool bForce);
    void SetImageCocheACharger();
    IImagePNT* pclGetUserImageCoche();
    CStyleImage* pclGetStyleImageCocheUtilisateur();
    // One state of the user check image, axis 1 across, 0 down, within 14
    // to 96 across and 14 to 48 down, else 13 units.
    int nGetTailleBitmapPerso(int nAxe);
    // Hook for tests: the image factory's answer for the built-in image.
    using PFN_CHARGE_IMAGE_COCHE = IImagePNT* (*)(const uint32_t* pnCouleurs);
    static PFN_CHARGE_IMAGE_COCHE s_pfnChargeImageCoche;

    // ---- Record ----
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    using CChamp::_vDeserialize;
    using CChamp::_vSerialize;
    // The check-box part alone (after the control base's record). With
    // bSansOption the option count is written as 0.
    void SerialiseInterrupteur(CKVBuffer& clBuffer, bool bSansOption) const;
    // Errors (module "KVOBJ"): 10014 / 10084 for a version out of range,
    // 10011 for a record cut short, an option count the bytes left cannot
    // hold (the options then stay as they were) or a size that does not
    // match; the reader then stands at the record's end.
    virtual void xDeserialiseInterrupteur(CKVBuffer& clBuffer);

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
    // Renumbers the options from an index.
    void _Renumerote(int nDepuis = 0);
    // After options were added or removed: a live control lays them out
    // again; the control is repainted.
    void _OnNbOptionChangeExec();
    void _LibereOptions();

    int32_t m_nNbColonne = 1;
    int32_t m_nNbOptionInitial = 0;
    int32_t m_bColonnesProportionnelles = 1;
    uint32_t m_nVersion = nVERSION_ECRITE;
    std::vector<COption*> m_tabOptions;  // one reference each
    int m_nOptionCourante = -1;
    int m_nOptionSurvolee = -1;
    int32_t m_bRepartitUneLigne = 1;
    int32_t m_bTroisEtat = 0;
    bool m_bTabEntreOptions = true;
    int32_t m_nNbEtapeAnimY = 1;
    int32_t m_bMultiligne = 0;
    int32_t m_bRTF = 0;
    int32_t m_bLookVista = 0;
    int32_t m_bValeurRenvoyee = 0;
    int32_t m_nNbEtatImage = 1;
    int32_t m_bHauteurAuto = 1;
    int32_t m_bHauteurAjustee = 0;
    int32_t m_bNatif = 1;
    int32_t m_bCompacte = 1;
    int32_t m_bInvisibleSiZero = 0;
    CTString m_sImageCoche;
    uint32_t m_dwFlags = 0;
    int32_t m_nOptionMenuCtx = -1;
    // Radio buttons: NULL was written as the value (the user's change
    // clears it).
    int32_t m_bValeurNull = 0;
    // The value kept while a looper row is drawn with the control.
    int32_t m_nValeurZR = 0;
    CTString m_sValeurZR;

    // ---- Layout and drawing ----
    CImagesCoche m_clImagesCoche;
};
