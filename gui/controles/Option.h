// One option of a check box (COption, object id 50) or of radio buttons
// (COptionSelecteur, id 51): an object with code that the language reaches
// by indexing its control. It holds its texts, its state (0 active, 1
// display only, 2 invisible, 4 greyed), its check value (1 checked, 2
// unchecked, 3 undetermined) and the image state of its check mark (1 to 12:
// checked, unchecked, undetermined groups of normal, pressed, greyed,
// hovered). The control owns one reference.
#pragma once
#include <cstdint>

#include "base/platform/WinGDI.h"
#include "base/strings/Tstring.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

class CAny;
class CInfoDessin;
class CInterrupteur;
class CStyleImage;
class CStyleInterrupteur;
class IImagePNT;
class CKVBuffer;
class IOption;

class COption : public CObjetAPCodeOBJ {
public:
    enum POSITION : int32_t { COCHE = 1, DECOCHE = 2, INDETERMINE = 3 };
    enum : int32_t { ETAT_ACTIF = 0, ETAT_AFFICHAGE = 1, ETAT_INVISIBLE = 2, ETAT_GRISE = 4 };
    // Version of the option record written.
    static constexpr uint32_t dwVersionOption = 14;

    COption(CInterrupteur* pclControle, const wchar_t* pszLibelle, int eEtat, int eValeur, int nIndice,
            bool bTroisEtat = false);
    // An option without control, caption "Option", active and undetermined.
    static int32_t hResCreateInstance(void** ppObjet);

    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 50; }
    int _nvGetNomTypeID() override { return 1242; }
    virtual bool vbEstOptionSelecteur() const { return false; }
    bool vbSupporteNULLNQ() override { return true; }
    bool vbValeurEstNULLNQ() override { return m_bValeurNull != 0; }

    // ---- Language properties ----
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropLibelle(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropLibelle(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropSousLibelle(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropSousLibelle(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropValeurRenvoyee(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropValeurRenvoyee(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropImage(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropImage(const CAny& clValeur, const STProp* pstProp) override;
    int vnGetProp_Etat() override { return m_eEtat; }
    void xSet_PropEtat(const CAny& clValeur, const STProp* pstProp) override;
    bool vbGetProp_Visible() override { return bEstVisible(); }
    void xSet_PropVisible(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTroisEtat(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropTroisEtat(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropNumeroAide(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropNumeroAide(const CAny& clValeur, const STProp* pstProp) override;
    int vnGetProp_Hauteur() override { return m_nHauteur; }
    void xSet_PropHauteur(const CAny& clValeur, const STProp* pstProp) override;
    // The control style's caption colour and caption background (0 without
    // control); -3 sets the control's colour of creation. Every option of
    // the control shares them.
    void xGet_PropCouleur(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCouleurFond(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleurFond(const CAny& clValeur, const STProp* pstProp) override;
    // An option has no name of its own for the language.
    void xGet_PropNom(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropNom(const CAny& clValeur, const STProp* pstProp) override;
    // The control's full name followed by "[n]" (n from 1).
    void vGetNomCompletPourTrad(CTString& sNom) override;

    // The language value read: an empty text marked NULL, the integer 1, -1
    // or 0 with three states, else the boolean.
    void GetValeurLangage(CAny* pclResultat) const;
    // A language value converted to a check value; false leaves the option
    // unchanged. -1 on an option without three states throws 10091.
    bool bConvertionAnyVersNPos(const CAny& clValeur, int* peValeur);

    // A language value's text ("" when it has none).
    static CTString s_sTexte(const CAny& clValeur);

    // ---- Fields ----
    const CTString& sGetLibelle() const { return m_sLibelle; }
    void SetLibelle(const wchar_t* psz) { m_sLibelle.Set(psz ? psz : L""); }
    const CTString& sGetSousLibelle() const { return m_sSousLibelle; }
    void SetSousLibelle(const wchar_t* psz) { m_sSousLibelle.Set(psz ? psz : L""); }
    const CTString& sGetImage() const { return m_sImage; }
    void SetImage(const wchar_t* psz) { m_sImage.Set(psz ? psz : L""); }
    const CTString& sGetBulle() const { return m_sBulle; }
    void SetBulle(const wchar_t* psz) { m_sBulle.Set(psz ? psz : L""); }
    const CTString& sGetValeurRenvoyee() const { return m_sValeurRenvoyee; }
    void SetValeurRenvoyee(const wchar_t* psz) { m_sValeurRenvoyee.Set(psz ? psz : L""); }
    int nGetNumHelp() const { return m_nNumAide; }
    void SetNumHelp(int n) { m_nNumAide = n; }
    int nGetHauteurOptionEd() const { return m_nHauteur; }
    // Stores the own height; a live control lays its options out again.
    void SetHauteurOptionEd(int n);
    // The own height in screen units.
    int nGetHauteurAPI() const;
    // With the control's automatic option height off and an own height
    // above 0: that height in screen units in both outputs, true.
    bool bGetHauteurOptionPerso(int* pnLargeur, int* pnHauteur) const;

    int eGetEtat() const { return m_eEtat; }
    // Stores the state and recomputes the appearance.
    void SetState(int eEtat);
    bool bEstVisible() const { return m_eEtat != ETAT_INVISIBLE && m_bVisible; }
    bool bGetVisibleFlag() const { return m_bVisible != 0; }
    // Stores the flag; an invisible state becomes active.
    void SetVisible(bool b);
    bool bEstActiveEtVisible() const { return m_eEtat == ETAT_ACTIF && bEstVisible(); }
    void SetEtat(wchar_t cLettre);
    wchar_t cGetEtat() const;
    void SetPosition(wchar_t cLettre);
    wchar_t cGetPosition() const;

    int eGetValeur() const { return m_eValeur; }
    // Stores the value; answers whether the value or the appearance changed.
    bool SetValeur(int eValeur, bool bSurvole, bool bEnfonce);
    void SetValeurDirect(int eValeur) { m_eValeur = eValeur; }
    bool bGetTroisEtat() const { return m_bTroisEtat != 0; }
    void SetTroisEtatDirect(bool b) { m_bTroisEtat = b; }
    bool bValeurNull() const { return m_bValeurNull != 0; }
    void SetValeurNull(bool b) { m_bValeurNull = b; }

    int nGetApparence() const { return m_nApparence; }
    // Computes the appearance code; answers whether it changed.
    bool bModifyAppearance(bool bSurvole, bool bEnfonce, bool bUtilisateur);
    bool bEnfonce() const { return m_bEnfonce != 0; }
    void SetEnfonce(bool b) { m_bEnfonce = b; }
    bool bFocus() const { return m_bFocus != 0; }
    void SetFocus(bool b) { m_bFocus = b; }

    CInterrupteur* pclGetControle() const { return m_pclControle; }
    void SetControle(CInterrupteur* pcl) { m_pclControle = pcl; }
    int nGetIndice() const { return m_nIndice; }
    void SetIndice(int n) { m_nIndice = n; }
    int nGetNbEtatImage() const;
    int nGetDessin() const { return m_nDessin; }
    void SetDessin(int n) { m_nDessin = n; }

    // The option rectangle (laid out by the control) and the height the
    // option needs (0 until the layout is built).
    tagRECT GetRectOption() const { return m_rcOption; }
    void SetRectOption(const tagRECT& rc) { m_rcOption = rc; }
    // The height the option needs for an unbounded width (0 without
    // control or style).
    int nGetHauteurOptimale();
    // Runs the control's user modification.
    void ModifUser();

    // ---- Interface aggregate (CIOption.h) ----
    void CreateAgregat() override;
    // The option's interface, one reference.
    IOption* PIGetIOption();
    // The aggregate frees itself on its own: the option forgets it.
    void OublieAgregat(const void* pAgregat) {
        if (pGetAgregat() == pAgregat) SetAgregat(nullptr);
    }

    // ---- Layout and drawing ----
    // (bodies in OptionDessin.cpp)
    // The check-mark size, axis 1 the width and 0 the height: the control's
    // user check image state size when it has one, else 13 product units
    // (13 raw units without control).
    int nTailleBitmapCoche(int nAxe);
    // The size the option needs for a width: mode 0 with the current check
    // rectangle, mode 1 with the check-mark size, mode 2 with the option
    // image's height as the pictogram height.
    tagSIZE _stGetNeededSize(CInfoDessin& clDessin, CStyleInterrupteur& clStyle, int nLargeur, int nMode);
    tagSIZE stGetNeededSize(CInfoDessin& clDessin, CStyleInterrupteur& clStyle, int nLargeur) {
        return _stGetNeededSize(clDessin, clStyle, nLargeur, 0);
    }
    tagSIZE stGetRawNeededSize(CInfoDessin& clDessin, CStyleInterrupteur& clStyle, int nLargeur) {
        return _stGetNeededSize(clDessin, clStyle, nLargeur, 1);
    }
    // (check-rectangle width, check-mark height).
    tagSIZE stGetMinSize();
    // Places the option in a rectangle: check, caption, secondary caption,
    // option, hit and pictogram rectangles, and the option's name.
    void UpdateOptionRect(CInfoDessin& clDessin, int nGauche, int nHaut, int nDroite, int nBas,
                          CStyleInterrupteur& clStyle, int nDecalage);
    void UpdateBitmapBox(const tagRECT& rInterne, CStyleInterrupteur& clStyle, int nDecalage);
    void UpdateLibelleBox(CInfoDessin& clDessin, const tagRECT& rInterne, CStyleInterrupteur& clStyle);
    // The check rectangle resized to the check-mark size (top-left kept).
    void RecalculeCadreBitmap();
    const tagRECT& rGetRectCoche() const { return m_rcCoche; }
    void SetRectCoche(const tagRECT& r) { m_rcCoche = r; }
    const tagRECT& rGetRectLibelle() const { return m_rcLibelle; }
    const tagRECT& rGetRectSousLibelle() const { return m_rcSousLibelle; }
    const tagRECT& rGetRectHit() const { return m_rcHit; }
    const tagRECT& rGetRectPicto() const { return m_rcPicto; }
    // Draws the option (nGrise flag 1: greyed text; flag 4 in either flags:
    // no check mark; context flag 4: no background nor band).
    void RedrawOption(CInfoDessin& clDessin, IImagePNT* piImage, CStyleInterrupteur& clStyle, unsigned nGrise,
                      unsigned nFlagsDessin, CStyleImage* pclStyleImage);
    // Draws the check mark of the appearance (3, 7, 11 when greyed) at row
    // s - 1 (s - 2 above 10; row 0 for a user image) of the strip. A state
    // outside the image style's strip draws nothing: answers whether it drew.
    bool DrawCaseACocherRect(const CInfoDessin& clDessin, const tagRECT& r, IImagePNT* piImage, int nStyleCoche,
                             bool bGrise, CStyleImage* pclStyleImage, bool bImageUtilisateur);
    // The band's state for the appearance, value and greying (-1: no band).
    int _nGetNumEtatImgBandeauPourDessin();
    // The option rectangle invalidated with flag 64 / flag 1.
    void EffaceFocus();
    void InvalidateOption();
    // Whether a focus frame would be dotted.
    bool _bDrawFocusParPointille();

    // ---- Record ----
    void SerialiseOption(CKVBuffer& clBuffer) const;
    // Throws 10011 on a record cut short or a size that does not match.
    void xDeserialiseOption(CKVBuffer& clBuffer);

protected:
    // A live control lays its options out again and repaints.
    void MAJControle();
    // Raises a module error carrying the option's name.
    void _RaiseErreurNom(int nErreur);

    int32_t m_eEtat = ETAT_ACTIF;
    int32_t m_bVisible = 1;
    int32_t m_eValeur = DECOCHE;
    CTString m_sLibelle;
    CTString m_sBulle;
    int32_t m_bTroisEtat = 0;
    int32_t m_nNumAide = 0;
    CTString m_sSousLibelle;
    CTString m_sImage;
    int32_t m_nHauteur = 0;
    CTString m_sValeurRenvoyee;
    int32_t m_nApparence = 5;
    int32_t m_bEnfonce = 0;
    int32_t m_bFocus = 0;
    CInterrupteur* m_pclControle = nullptr;  // not owned
    int32_t m_nIndice = 0;
    int32_t m_bValeurNull = 0;
    // How the controllers last asked the option to be drawn.
    int32_t m_nDessin = 0;
    tagRECT m_rcOption{0, 0, 0, 0};

    // ---- Layout and drawing ----
    tagRECT m_rcCoche{0, 0, 13, 13};
    tagRECT m_rcLibelle{0, 0, 0, 0};
    tagRECT m_rcSousLibelle{0, 0, 0, 0};
    tagRECT m_rcHit{0, 0, 0, 0};
    tagRECT m_rcPicto{0, 0, 0, 0};
};

// An option of radio buttons: its value is set on the control.
class COptionSelecteur : public COption {
public:
    using COption::COption;
    static int32_t hResCreateInstance(void** ppObjet);
    int nGetIDObjet() override { return 51; }
    int _nvGetNomTypeID() override { return 1241; }
    bool vbEstOptionSelecteur() const override { return true; }
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) override;
};
