// The static text (control type 3, class "STATIC"): a text shown through
// the caption frame of its style, optionally formatted by an input type and
// a display mask (number, currency, date, time, duration). It can shrink
// its font, down to a minimum size, until the text fits the control, and a
// static text named "RADTITRE" copies its value into its window's title.
#pragma once
#include <cstdint>

#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/champ/Champ.h"

class CCadreLibelle;
class CMasque;
class CInfoDessin;
class IInfoLangue;

class CChampLibelle : public CChamp {
public:
    // Own record: written 10, read 1 to 101.
    static constexpr int32_t VERSION_LIBELLE = 10;
    static constexpr unsigned VERSION_LIBELLE_MIN = 1;
    static constexpr unsigned VERSION_LIBELLE_MAX = 101;
    // Control records of this version or below carry no own record.
    static constexpr unsigned VERSION_CHAMP_SANS_LIBELLE = 606;
    // Input types (ETYPESAISIE).
    enum ETYPESAISIE : int32_t {
        TYPE_TEXTE = 0,
        TYPE_NUMERIQUE = 1,
        TYPE_DATE = 2,
        TYPE_HEURE = 3,
        TYPE_MONETAIRE = 4,
        TYPE_DUREE = 5,
    };
    // The text a small non-zero amount gets with empty-if-zero on, when it
    // rounds to zero: it still shows the mask's zero digits.
    static constexpr const wchar_t* TEXTE_PRESQUE_ZERO = L"0.000000000000000000000000001";

    CChampLibelle();
    ~CChampLibelle() override;

    // The factory's creation function: a new static text with its style
    // initialised, one reference, through ppObjet.
    static int32_t hResCreateInstance(void** ppObjet);

    // ---- Constant answers ----
    uint32_t dwGetId() override { return 3; }
    int nGetIDObjet() override { return 3; }
    int _nvGetNomTypeID() override { return 750; }
    const wchar_t* pszGetClassName() { return L"STATIC"; }
    int veGetklType() { return 16; }
    void vSetklType(int) {}
    bool vbSupporteNULLNQ() override { return true; }
    int eGetFamille() override { return 1; }
    // Mouse events go through only with code for the click (18) or for
    // events 152 and 153.
    bool vbIgnoreSouris() override;
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    bool bEraseBackground(const CInfoDessin&) override { return false; }
    // Views 3, 5 and 7: the static text view (the mask applied again for a
    // formatted static text); controller 3: the static text controller.
    CVueBase* vpclCreateVue(int nType) override;
    CControleurBase* vpclCreateControleur(int nType) override;
    // The caption frame is the whole look: no room taken from the client area.
    void vReduitDesDimentionsDuCadreEx(const CInfoDessin&, tagRECT*, int) override {}
    // The background in the caption frame's frame, as the base colour of its
    // gradient when it has one, and in the caption's background.
    void vSetPropCouleurFond(uint32_t nCouleur) override;
    // Transparent when the style's frame has transparent parts or the
    // background colour is none (-1 or 0xFF000000).
    bool vbClientTransparent() override;
    CChampLibelle* vpclCastToLibelle() override { return this; }
    const int32_t* pclGetTablePcodeUtilise() override;
    const int32_t* _vpclGetTablePcodeOptionnelUtilise() override;
    int hResCreateStyle() override;
    int hResInit() override;
    // UTF-8 flag: the code page is then 65001.
    unsigned dwGetCodePage() override;
    // The caption's font.
    CPolice* vpclGetGetPolice() override;
    // The caption font and, unless 0xFBADC0DE, its text colour.
    void vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) override;
    bool bGetUtf8() const { return m_bUtf8 != 0; }
    void SetUtf8(bool b) { m_bUtf8 = b ? 1 : 0; }

    // ---- Text and value ----
    // The text, null flag cleared, redrawn when alive.
    void SetLibelle(const wchar_t* psz) override;
    // Nothing when equal and not NULL; otherwise stored and, when alive,
    // invalidated (0x102000) and the size adapted to the content.
    void SetValeurLib(const wchar_t* psz);
    // The application's NULL text with the null flag, else the text.
    const wchar_t* pszGetTexte();
    // The text shown: for a formatted static text the view's formatted text
    // (the view and controller are made first when the control has none,
    // as the record writer does), else pszGetTexte.
    const wchar_t* pszGetTextAffiche();
    bool bGetNull() const { return m_bNull != 0; }
    const wchar_t* pszGetTexteInitial() const { return m_sTexteInitial.pszGet(); }
    bool vbResetValue(int nCause) override;
    int InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) override;
    // The Valeur algorithm: text in the code page, numbers rounded to the
    // mask's decimals, the title label copied into the window's title.
    void SetValeurDepuisAny(const CAny& clValeur);
    // A control named "RADTITRE" / "RADTITLE" in a window of border type 2.
    bool bEstLibTitreFen();

    // ---- Input type and mask ----
    int32_t eGetTypeLibFormate() const { return m_eTypeSaisie; }
    // Currency answers as numeric.
    int32_t veGetTypeSaisie() const { return m_eTypeSaisie == TYPE_MONETAIRE ? TYPE_NUMERIQUE : m_eTypeSaisie; }
    bool vbEstMonetaire() const { return m_eTypeSaisie == TYPE_MONETAIRE; }
    // Ignored for 6 and above (and negative) or the current type; otherwise
    // the type's default text and mask value.
    void SetTypeLibFormate(int32_t eType);
    // The default display mask and text of an input type (0 to 5; any other
    // type gives the text type's).
    static void sInitMasqueGenDefautFromTypeSaisie(int32_t eType, CAny* pclMasque, CTString* psTexte);
    bool bEstLibelleFormate() const;
    const CAny& clGetMasqueValeur() const { return m_clMasqueValeur; }
    CMasque* vpclGetMasque() const { return m_pclMasque; }
    void vSetMasque(CMasque* pclMasque);
    void vFreeMasque();
    // The mask property: builds the mask (throws the mask's error when bErreur).
    void SetMasqueSaisie(const CAny& clValeur, bool bErreur);
    // New language settings: given to the mask (flags 6 for currency, 4
    // otherwise, with the code page), then, when alive, the text redisplayed.
    void SetInfoLangue_OBJ(IInfoLangue* piInfoLangue);
    // A date input type whose mask holds a date and a time.
    bool bEstTypeDatePlusHeure() const;
    // Decimals of a numeric mask (+2 for a percentage), else 0.
    int nGetNbDecimaleNumerique() const;
    bool bGetVideSiZero() const { return m_bVideSiZero != 0; }
    void SetVideSiZero(bool b) { m_bVideSiZero = b ? 1 : 0; }
    const wchar_t* pszGetFormatMemorise() const { return m_sFormatMemorise.pszGet(); }
    void _SetFormatMemorise(const wchar_t* psz);

    // ---- Font shrinking ----
    double _dGetPoliceTailleMin() const { return m_dPoliceTailleMin; }
    void _SetPoliceTailleMin(double d);
    // A minimum above 0 and below the control's font size.
    bool bAdapteTaillePolice();
    // Shrinks the caption font of the frame (a copy of the style's) until
    // the text fits the control, not below the minimum.
    void AdapteTaillePoliceSelonTexte(const wchar_t* pszTexte, CCadreLibelle* pclCadre);
    // The optimal size of the text in the frame (see the control base).
    bool _bGetTailleOptimalePourTexte(const wchar_t* pszTexte, CCadreLibelle& clCadre, tagSIZE* pst,
                                      tagSIZE stLimite, unsigned nFlags);
    bool vbGetTailleOptimale(tagSIZE* pst, tagSIZE stLimite, unsigned nFlags) override;
    void UpdateGeometry(int nDeltaLargeur, int nDeltaHauteur) override;

    // ---- Language properties ----
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) override;
    // The value for the language: with the null flag an empty string marked
    // NULL, else the text as ANSI or Unicode by the compatibility mode.
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    void xSet_PropLibelle(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropLibelle(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropValeurAffichee(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropTypeSaisie(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTypeSaisie(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropMasqueSaisie(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropMasqueSaisie(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropVideSiZero(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropVideSiZero(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropPoliceTailleMin(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropPoliceTailleMin(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropEllipse(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropEllipse(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCadrageH(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCadrageH(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCadrageV(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCadrageV(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropRetourALaLigneAuto(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropRetourALaLigneAuto(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropGereEtCommercial(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropGereEtCommercial(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropFormatMemorise(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropFormatMemorise(CAny* pclResultat, const STProp* pstProp) override;
    // The control base's option; bit 0x100 also goes to the style's
    // blurred-shadow flag and, set, updates the geometry.
    void xSet_PropOption(const CAny& clValeur, const STProp* pstProp) override;
    // One side of the caption margins of the style's caption frame.
    void xSet_PropRetraitGauche(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropRetraitGauche(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropRetraitDroit(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropRetraitDroit(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropRetraitHaut(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropRetraitHaut(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropRetraitBas(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropRetraitBas(CAny* pclResultat, const STProp* pstProp) override;
    // The side's index in a rectangle: 1 top (341), 3 bottom (342), 2 right
    // (268), 0 left.
    static int _nGetOffsetStructRectKV(int nPropriete);
    // Not available on a static text: CXPropNomImplemente.
    void xSet_PropValeurInitiale(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropValeurInitiale(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropTabOrder(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTabOrder(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropMenuContextuel(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropMenuContextuel(CAny* pclResultat, const STProp* pstProp) override;

    // ---- Record ----
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    using CChamp::_vDeserialize;
    using CChamp::_vSerialize;
    void SerializeInfosLibelle(CKVBuffer& clBuffer);
    void DeserializeInfosLibelle(CKVBuffer& clBuffer);
    // Mask value: word 1 and a 32-bit integer for a number, else word 0 and
    // the text.
    static void _SerialiseMasque(CKVBuffer& clBuffer, const CAny& clValeur);
    static void _DeserialiseMasque(CKVBuffer& clBuffer, CAny* pclValeur);

private:
    // Builds the mask of the value for the input type; false when it does
    // not build (nothing changes then).
    bool _bChangeMasqueLibFormate(const CAny& clValeur);
    void _Redessine();
    void _SetRetrait(int nPropriete, const CAny& clValeur);
    void _GetRetrait(int nPropriete, CAny* pclResultat);

    CTString m_sTexteInitial;
    int32_t m_bNull = 0;
    int32_t m_eTypeSaisie = TYPE_TEXTE;
    CAny m_clMasqueValeur;
    int32_t m_bVideSiZero = 1;
    CMasque* m_pclMasque = nullptr;  // owned
    double m_dPoliceTailleMin = 0;
    int32_t m_bUtf8 = 0;
    CTString m_sFormatMemorise;
    CTString m_sAffiche;  // the NULL text, when it is not a wide text
};
