// CObjetCadre: the language's frame object, a dynamic object that describes
// a rectangular frame by four lines (top, left, bottom, right) and four
// corners (top-left, top-right, bottom-left, bottom-right), objects of the
// painter module's line and corner types (base/abi/IMosaTrait.h), with
// whole-frame properties (colour, thickness, line type, rounding) that read
// and write all four at once. Without line or corner objects (no call
// context, no factory, the types unknown) the frame's own values stand.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/objects/ObjetComposante.h"

class CCtxInfo;
class CXError;
class CPropCadreChamp;
class IMosaCoin;
class IMosaCouleur;
class IMosaTrait;
class IProprieteMosa;
class ITypeDescription;

class CObjetCadre : public CClasseVideInterface2, public CObjetComposante {
public:
    static constexpr const wchar_t* TYPE_TRAIT = L"+:061:5:PNT:Trait";
    static constexpr const wchar_t* TYPE_COIN = L"+:061:6:PNT:Coin";
    enum ESansTraitNiCoin { SANS_TRAIT_NI_COIN };
    // Sides and corners, in their order.
    enum : int { HAUT = 0, GAUCHE = 1, BAS = 2, DROITE = 3 };
    enum : int { HAUT_GAUCHE = 0, HAUT_DROITE = 1, BAS_GAUCHE = 2, BAS_DROITE = 3 };

    // The type description the virtual machine registered for the class.
    static ITypeDescription* ms_piType;

    // Defaults, then the four lines and four corners made through the
    // context's object factory (none without a context or a factory).
    CObjetCadre(CCtxInfo* pclCtx, CXError* pclErreur);
    // Defaults only, no line or corner object.
    explicit CObjetCadre(ESansTraitNiCoin);
    static CObjetCadre* s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur);

    // ---- Virtual operations, in their slot order ----
    ~CObjetCadre() override;
    // A hook for derived frames: called after the colour, thickness, line
    // type or rounding changed as a whole.
    virtual void vNotifieModification() {}
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void* vpGetObjetC() override { return this; }
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    int vAddRef() override { return CObjetComposante::vAddRef(); }
    int vRelease() override { return CObjetComposante::vRelease(); }
    int veGetFamille() override { return 5; }
    int vnGetTypeAccesseur() override { return 0; }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }
    // Copies the other object's frame (nothing when it is no frame).
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    virtual CPropCadreChamp* vpclCastToPropCadreChamp() { return nullptr; }

    // ---- Whole-frame values ----
    // Without lines the stored value; with them the lines' common value, or
    // the not-set value (0xFBADC0DE, -1) when they differ. A setter given the
    // not-set value stores it and leaves the lines as they are.
    uint32_t GetCouleur() const;
    void SetCouleur(uint32_t nCouleur);
    double GetEpaisseur() const;
    void SetEpaisseur(double d);
    int32_t GetTypeTrait() const;
    void SetTypeTrait(int32_t e);
    // The same for the corners; these two setters do not notify.
    double GetArrondiLargeur() const;
    void SetArrondiLargeur(double d);
    double GetArrondiHauteur() const;
    void SetArrondiHauteur(double d);
    // With corners: the common rounding when width and height agree, else -1.
    double GetArrondi() const;
    void SetArrondi(double d);
    uint32_t nGetDrapeaux() const { return m_nDrapeaux; }
    void SetDrapeaux(uint32_t n) { m_nDrapeaux = n; }

    // The property object of a line or corner with one more reference; null
    // without it.
    IProprieteMosa* GetObjetTraitHaut() const { return __piGetProprieteMosa(m_apiTraits[HAUT]); }
    IProprieteMosa* GetObjetTraitGauche() const { return __piGetProprieteMosa(m_apiTraits[GAUCHE]); }
    IProprieteMosa* GetObjetTraitBas() const { return __piGetProprieteMosa(m_apiTraits[BAS]); }
    IProprieteMosa* GetObjetTraitDroite() const { return __piGetProprieteMosa(m_apiTraits[DROITE]); }
    IProprieteMosa* GetObjetCoinHautGauche() const { return __piGetProprieteMosa(m_apiCoins[HAUT_GAUCHE]); }
    IProprieteMosa* GetObjetCoinHautDroite() const { return __piGetProprieteMosa(m_apiCoins[HAUT_DROITE]); }
    IProprieteMosa* GetObjetCoinBasGauche() const { return __piGetProprieteMosa(m_apiCoins[BAS_GAUCHE]); }
    IProprieteMosa* GetObjetCoinBasDroite() const { return __piGetProprieteMosa(m_apiCoins[BAS_DROITE]); }
    IMosaTrait* piGetTrait(int n) const { return n >= 0 && n < 4 ? m_apiTraits[n] : nullptr; }
    IMosaCoin* piGetCoin(int n) const { return n >= 0 && n < 4 ? m_apiCoins[n] : nullptr; }

    // Back to the defaults; the lines and corners reset too.
    void RAZObjet(CCtxInfo* pclCtx, CXError* pclErreur);
    CObjetCadre& operator=(const CObjetCadre& o);
    void CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, const CObjetCadre* pclSource);

    // All four lines (corners) are there and the markers let them be used.
    bool bAvecTraits() const;
    bool bAvecCoins() const;

private:
    void _Defauts();
    void _InitTraitEtCoin(CCtxInfo* pclCtx, CXError* pclErreur);
    bool _bMarqueursOk() const { return m_nMarqueur1 == 1 && m_nMarqueur2 > 0; }
    IProprieteMosa* __piGetProprieteMosa(IMosaTrait* pi) const;
    IProprieteMosa* __piGetProprieteMosa(IMosaCoin* pi) const;

    uint32_t m_nCouleur = 0;
    double m_dEpaisseur = 0.0;
    int32_t m_eTypeTrait = 1;
    uint32_t m_nDrapeaux = 15;  // kept by reset and copy, read by no operation here
    double m_dArrondiLargeur = 0.0;
    double m_dArrondiHauteur = 0.0;
    int32_t m_nMarqueur1 = 1;
    int32_t m_nMarqueur2 = 1;
    IMosaTrait* m_apiTraits[4] = {};
    IMosaCoin* m_apiCoins[4] = {};
};

// One line or corner (null gives the value shown).
IMosaCouleur* piGetCouleur(IMosaTrait* pi);                 // null
uint32_t nGetCouleurTrait(IMosaTrait* pi);                  // 0xFBADC0DE
void SetCouleurTrait(IMosaTrait* pi, uint32_t nCouleur);
double dGetEpaisseurTrait(IMosaTrait* pi);                  // -1
void SetEpaisseurTrait(IMosaTrait* pi, double d);
int32_t eGetTypeTrait(IMosaTrait* pi);                      // -1
void SetTypTrait(IMosaTrait* pi, int32_t e);
double dGetArrondiLargeurCoin(IMosaCoin* pi);               // -1
void SetArrondiLargeurCoin(IMosaCoin* pi, double d);
double dGetArrondiHauteurCoin(IMosaCoin* pi);               // -1
void SetArrondiHauteurCoin(IMosaCoin* pi, double d);
