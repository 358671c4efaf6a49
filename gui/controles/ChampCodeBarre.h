// The bar-code control (control type 26): an image control whose picture is
// a bar code generated from its parameters by the bar-code object of the
// bar-code module. The control keeps the parameters up to date from its
// properties, stores the persistent ones in its record (after the image
// control's), and renders the symbol into the image control's off-screen
// painter. Talking to the bar-code module is its view's business
// (VueChampCodeBarre.h): the control never calls the bar-code object itself.
#pragma once
#include <cstdint>

#include "base/gdi/ParamCodeBarre.h"
#include "base/strings/Tstring.h"
#include "gui/controles/ChampImage.h"

class IVueChampCodeBarre;

class CChampCodeBarre : public CChampImage {
public:
    // Record versions read, and the version written.
    static constexpr uint32_t VERSION_CB_MIN = 1, VERSION_CB_MAX = 101, VERSION_CB_ECRITE = 3;
    // Options after construction: human-readable text, centred both ways.
    static constexpr uint32_t OPTIONS_DEFAUT = 0x12400000u;
    // Alignment bits of the options word, by property value 0, 1, 2.
    static constexpr uint32_t CADRAGE_H_GAUCHE = 0x04000000u, CADRAGE_H_CENTRE = 0x02000000u,
                              CADRAGE_H_DROITE = 0x08000000u, MASQUE_CADRAGE_H = 0x0E000000u;
    static constexpr uint32_t CADRAGE_V_HAUT = 0x01000000u, CADRAGE_V_CENTRE = 0x00400000u,
                              CADRAGE_V_BAS = 0x00800000u, MASQUE_CADRAGE_V = 0x01C00000u;
    // The colour a colour property gives for "the colour at creation".
    static constexpr uint32_t COULEUR_INITIALE = 0xFFFFFFFDu;

    // Type UPC-A, the default options, no tab stop.
    CChampCodeBarre();
    ~CChampCodeBarre() override;

    // The factory's creation of a type-26 control: a new control with one
    // reference, answered through the image control's initialisation
    // (0x80004005 when it fails, else 0).
    static int32_t hResCreateInstance(void** ppObjet);

    uint32_t dwGetId() override { return 26; }
    int nGetIDObjet() override { return 26; }
    int _nvGetNomTypeID() override { return 3459; }
    // The bar-code view for view/controller kinds 3, 5 and 7; none otherwise.
    CVueBase* vpclCreateVue(int nType) override;
    // ---- Interface aggregate ----
    // The aggregate CIChampCodeBarre, made on the first request (CIChampCodeBarre.cpp).
    void CreateAgregat() override;

    // ---- Parameters ----
    CParamCodeBarre& clGetParam() { return m_clParam; }
    const CParamCodeBarre& clGetParam() const { return m_clParam; }
    const wchar_t* pszGetValeurInitialeCB() const {
        return m_sValeurInitiale.pszGet() ? m_sValeurInitiale.pszGet() : L"";
    }
    // The control's bar-code view, or null.
    IVueChampCodeBarre* piGetVueCodeBarre() const;

    // ---- Record ----
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    using CChampImage::_vDeserialize;
    using CChampImage::_vSerialize;
    // The control's own part, after the image control's.
    void SerialiseCodeBarre(CKVBuffer& clBuffer);
    // Reads the whole part before applying it: a record that fails (10014,
    // 10084, 10011) leaves the control as it was.
    void xDeserialiseCodeBarre(CKVBuffer& clBuffer);

    // ---- Regeneration ----
    // Asks the view to initialise the bar-code object (from the value when
    // one is given) and draws the symbol into the off-screen painter on
    // white: whether it was drawn (0 without a view or painter).
    bool _bInitCodeBarre(const CAny* pclValeur);
    // The same, then the whole control invalidated when alive (its window
    // updated at once with bImmediat).
    bool _bInitCodeBarreAvecRedessin(const CAny* pclValeur, bool bImmediat);

    // ---- Operations of the interface aggregate ----
    // Store, set the initial value again in edit mode, regenerate.
    bool SetTypeCodeBarre(eTYPECODEBARRE eType);
    bool SetSousTypeEncodage(ETypeSousEncodage eSousType);
    // Store and regenerate, even when unchanged.
    bool SetOptionCodeBarre(unsigned int dwOptions);
    // The view's last bar-code error, or "" without a view.
    const wchar_t* pszGetMessageErreur() const;
    // The off-screen painter's native handle, the painter made at the
    // control's size times the drawing scale when missing; null when none.
    void* hGetDCMemoireExtCodeBarre();
    void* hGetDCMemoireExt() { return hGetDCMemoireExtCodeBarre(); }

    // ---- Language properties ----
    // The control base's: the control's type (26), not the symbology, and
    // not the clickable image's type the image control answers.
    void xGet_PropType(CAny* pclResultat, const STProp* pstProp = nullptr) override {
        CChamp::xGet_PropType(pclResultat, pstProp);
    }
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    void xGet_PropValeurInitiale(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xSet_PropValeurInitiale(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xSet_PropLibelle(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropOption(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xSet_PropOption(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropCadrageH(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xSet_PropCadrageH(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropCadrageV(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xSet_PropCadrageV(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    // -3 reaches the colour step as 0xFFFFFFFD (the colour at creation);
    // every other value goes through the control base.
    void xSet_PropCouleur(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xSet_PropCouleurFond(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    uint32_t vclGetPropCouleur() override { return m_clParam.vcoGetCouleurBarre(); }
    void vSetPropCouleur(uint32_t nCouleur) override;
    uint32_t vclGetPropCouleurFond() override { return m_clParam.vcoGetCouleurFond(); }
    void vSetPropCouleurFond(uint32_t nCouleur) override;
    // The alignment of a property value (0 to 2) from the options; 1 when
    // no bit is set.
    static int snCadrageDepuisOptions(uint32_t dwOptions, bool bHorizontal);

    // ---- Lifecycle ----
    int InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) override;
    void UpdateGeometry(int nDx, int nDy) override;
    bool vbResetValue(int nCause) override;

protected:
    // Colour change (bar or background): resolved against the off-screen
    // painter, stored, handed to the view and regenerated when accepted.
    void _bCalculeCouleur(uint32_t nCouleur, bool bFond);
    void _SetCadrage(const CAny& clValeur, bool bHorizontal);

    CParamCodeBarre m_clParam;
    CTString m_sValeurInitiale;
};
