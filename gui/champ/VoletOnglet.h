// The pane of the tab control (CVoletOnglet, object type 57): a pane
// (VoletBase.h) with what its tab button needs (button width and line,
// image, background and text colours, alias) and a support window, the
// widget laid over the pane area in which the pane's controls live, so
// that showing and hiding that widget shows and hides them together.
// Controls whose rectangle does not meet the pane area (external
// controls) are created in the tab control's parent widget instead and
// shown and hidden one by one.
//
// Its record (version 602; 601 and a record without version word read
// too) is written by _vSerialize and read by _vDeserialize:
// version, caption, image name, initial state, second text (601),
// initial visibility (602), the pane's controls as a container stream.
#pragma once
#include <cstdint>

#include <QPointer>
#include <QWidget>

#include "base/gdi/Couleur.h"
#include "base/serial/STRStandard.h"
#include "gui/champ/VoletBase.h"

class CChampAVoletBase;
class CFenPrincipale;
class CFenSupportOnglet;
class CLibelle;
class IImagePNT;
class QWidget;
struct STParamAncrage;

class CVoletOnglet : public CVoletBase {
public:
    static constexpr int32_t VERSION_ENREGISTREMENT = 602;
    static constexpr int32_t VERSION_TEXTE2 = 601;
    static constexpr int32_t VERSION_SANS_NUMERO = 600;
    static constexpr uint32_t COULEUR_NON_DEFINIE = 0xFBADC0DEu;

    // A pane of the tab control pclOnglet at nIndice, alias
    // "ALIAS_S_<nIndice + 1>"; its support window's widget is made by
    // vbCreate (until then its place is only recorded).
    CVoletOnglet(CChampAVoletBase* pclOnglet, int nIndice);
    ~CVoletOnglet() override;

    // ---- Overrides, in slot order ----
    // The pane's interface aggregate (CIVoletOnglet).
    void CreateAgregat() override;
    int nGetIDObjet() override { return 57; }
    int eGetFamille() override { return 1; }
    // The standard form of the alias, or that of the pane's own name, is
    // the one asked for.
    bool vbIsNamedStandard(const CNomStandard& clNom) const override;
    // The record (see above). A first word other than 601 or 602 is the
    // start of a record of version 600, which has no version word; 10011
    // when the bytes end inside the pane's own fields, and the container
    // stream's errors for its part. A refused record changes nothing in
    // the pane: its fields are stored only once all were read, and the
    // controls read before an error leave again.
    void _vSerialize(CKVBuffer& clBuffer) override;
    void _vDeserialize(CKVBuffer& clBuffer) override;
    // The alias, or an empty text.
    const wchar_t* vpszGetNameEnumereChamp() override { return pszGetAlias(); }
    CVoletOnglet* pclCastToVoletOnglet() override { return this; }
    bool vbGetProp_Visible() override { return bGetVisible(); }
    int vnGetProp_Etat() override { return nGetEtat(); }
    // The container's modified flag.
    bool vbGetProp_Modifie() override { return bGetModifieConteneur(); }
    void xGet_PropType(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropLibelle(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropLibelle(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropImage(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropImage(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCouleur(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCouleurFond(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleurFond(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropEtat(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropEtat(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropEtatInitial(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropEtatInitial(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropVisible(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropVisible(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropVisibleInitial(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropVisibleInitial(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropAlias(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropAlias(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropModifie(CAny* pclResultat, const STProp* pstProp) override;
    int _nvGetNomTypeID() override { return 744; }
    // The initial state and visibility are applied, the colours saved as
    // those of creation, the button image loaded; the support window is
    // created in pParent at rc, which becomes the anchoring reference
    // rectangle, and every control of the pane is created in z-order.
    // False at the first control that cannot be created, or when the
    // support window gets no widget.
    bool vbCreate(QWidget* pParent, const tagRECT& rc) override;
    QWidget* hGetHwnd() override { return nullptr; }
    // Container part: removing (unless flag 4) takes an external control
    // back, or gives another control's initial position in window
    // coordinates again.
    void vDelChampEx(CChamp* pclChamp, unsigned nFlags) override;
    // The walk from a pane's control to its window: the pane's client
    // area lies at the support window's place in the tab control, which
    // lies in the tab control's container.
    void vConvertPointClientConteneurVersClientConteneurParent(tagPOINT* pst) override;
    CConteneurChamp* pclGetConteneurParent() override;
    void vGetDecalageOnglet(int* pnX, int* pnY) override;
    QWidget* vhGetParentPourClonage() override { return pGetFenetre(); }
    CVoletOnglet* vpclGetVoletOnglet() override { return this; }

    // ---- Operations added, in slot order ----
    virtual bool vbEstVoletDynamique() { return false; }
    // Places the support window (only recorded while it has no widget);
    // with controls, anchors them by the growth (given, or the new size
    // against the reference rectangle).
    virtual void vSetRectVolet(int nX, int nY, int nLargeur, int nHauteur, const STParamAncrage* pstAncrage,
                               unsigned nFlags);
    // The offset of a control of the pane in window coordinates.
    virtual void vGetDecalageOnglet(const CChamp* pclChamp, tagPOINT* pst);
    // No highlighted second text on a tab pane.
    virtual bool vbAvecTexteSurligne(CLibelle** /*ppclLibelle*/, CTString* /*psTexte*/) { return false; }
    virtual void vConvertPointClientConteneurVersClientConteneurParent(CChamp* pclChamp, tagPOINT* pst);
    // The control's initial rectangle (moved back by the pane offset when
    // it is marked external) does not meet the pane area. Type 118 never.
    virtual bool _bChampExterne(const CChamp* pclChamp);
    tagSIZE vstGetGrowAncrageConteneur(CFenPrincipale* pclFen) override;
    // Stores the alias (null clears it), full stops replaced by
    // underscores.
    virtual void vSetAlias(const wchar_t* pszAlias);

    // ---- Other operations ----
    // The support window's widget, null until the pane is created.
    QWidget* pGetFenetre() const { return m_pFenSupport.data(); }
    // Whether the support window is live (its widget exists).
    bool bSupportVivant() const { return !m_pFenSupport.isNull(); }
    // The support window object (made with the pane, released with it).
    CFenSupportOnglet* pclGetFenSupport() const { return m_pclFenSupport; }
    // The support window's outer rectangle in its parent (the recorded
    // one while it has no widget).
    void GetRectVolet(tagRECT* prc) const;
    // The support window's size against the anchoring reference rectangle.
    tagSIZE stGetGrowAncrageVolet() const;
    // Loads the button image from the image name through the tab control
    // (released without a name).
    void ChargeImageBoutonInt();
    // Repaints the support window; InvalidateAll also every control of the
    // pane that has a widget.
    void InvalidateCadre();
    void InvalidateAll();

    // External controls: AddChampExterne adds a control to the pane,
    // external or not, and creates it when the pane is live;
    // ReRentreChampExterne takes a control out of the external list.
    void AddChampExterne(CChamp* pclChamp);
    void ReRentreChampExterne(CChamp* pclChamp);
    // Creates a control of the pane: external ones in the tab control's
    // parent widget, the others in the support window.
    bool _bCreeChamp(CChamp* pclChamp, int bAffiche);
    bool _bCreeChampDansVolet(CChamp* pclChamp) { return _bCreeChamp(pclChamp, 1); }
    // Offsets: the pane area's origin in the window (_GetDecalage), and
    // the origin the pane's controls are placed from (direct).
    void _GetDecalage(tagPOINT* pst);
    void GetDecalageOngletDirect(const CChamp* pclChamp, tagPOINT* pst);

    const wchar_t* pszGetAlias() const { return m_clAlias.pszGet(); }
    const CSTRStandard& czGetAlias() const { return m_clAlias; }
    // The background (or, not set, the tab style's pane frame colour) is
    // transparent.
    bool bVoletEstTransparent();
    // Some control of the tab control lists this pane among its panes.
    bool bAvecChampDansUnAutreVoletAussi();
    // The caption rule for graphic-string markup: an image in the value
    // (escape, "BN", up to "[]") goes to the image property.
    void _GestionSetLibGImage_55(const wchar_t* psz);

    // Tab button fields, for the tab layout and view.
    int nGetLargeurBouton() const { return m_nLargeurBouton; }
    void SetLargeurBouton(int n, bool bTronquee) {
        m_nLargeurBouton = n;
        m_bLargeurTronquee = bTronquee ? 1 : 0;
    }
    bool bLargeurTronquee() const { return m_bLargeurTronquee != 0; }
    int nGetLigne() const { return m_nLigne; }
    void SetLigne(int n) { m_nLigne = n; }
    IImagePNT* piGetImageBouton() const { return m_piImageBouton; }
    CCouleur clGetCouleurFond() const { return m_clCouleurFond; }
    CCouleur clGetCouleurTexte() const { return m_clCouleurTexte; }

private:
    void _ReleaseImageBouton();
    // The tab control recomputes its button widths and repaints (when it
    // has a widget).
    void _ApresChangementBouton();

    // In declared order.
    int32_t m_nLargeurBouton = 0;
    int32_t m_bLargeurTronquee = 0;
    int32_t m_nLigne = 0;
    IImagePNT* m_piImageBouton = nullptr;  // owned reference
    CCouleur m_clCouleurFond{COULEUR_NON_DEFINIE};
    CCouleur m_clCouleurFondCreation{COULEUR_NON_DEFINIE};
    CCouleur m_clCouleurTexte{COULEUR_NON_DEFINIE};
    CCouleur m_clCouleurTexteCreation{COULEUR_NON_DEFINIE};
    CSTRStandard m_clAlias;
    // The support window (owned reference), its widget once created, and
    // the position and size recorded while it has none.
    CFenSupportOnglet* m_pclFenSupport = nullptr;
    QPointer<QWidget> m_pFenSupport;
    tagRECT m_rcSupport{0, 0, 0, 0};
};
