// A series: one row of chart data (a value per category) with how it is
// drawn. CSerie is the common base with neutral answers; CSerieValeurs the
// series of values of a chart's series set; CSerieCategories (its own file)
// the series of category labels. Every series owns one source walker.
//
// Values are stored per category at the 64-bit slot nIndice(c) (2c, or
// -2c - 1 below 0), the quiet NaN 0xFFF8000000000000 marking "no value"; a
// category whose slot reaches the slot bound (BornesGraphe.h) is refused:
// nothing changes and nothing is allocated.
#pragma once
#include <atomic>
#include <cstdint>

#include "base/abi/IGraphe.h"
#include "base/containers/Tableau.h"
#include "base/abi/Param9Images.h"
#include "base/strings/Tstring.h"
#include "charts/model/CouleurAltitude.h"
#include "charts/series/InfoMasqueLangue.h"
#include "charts/series/SerieParcours.h"

class CAny;
class CXError;
class IKLVariable;
class INiveauPile;
class IPaletteCouleurGraphe;
struct STAccesIndice;

// The no-value marker of a value slot.
double dValeurAbsente();
bool bValeurAbsente(double d);

class CSerie : public ISerie {
public:
    CSerie();
    CSerie(const CSerie&) = delete;
    CSerie& operator=(const CSerie&) = delete;
    virtual ~CSerie();

    // ---- Counting ----
    void AddRefGrf() override { m_nRef.fetch_add(1); }
    uint32_t dwReleaseGrf() override;
    uint32_t dwGetRefGrf() const override { return m_nRef.load(); }

    // ---- Identity: version 8, compatible since 1, module 6; family 4 ----
    int nGetVersion() const { return 8; }
    int nGetCompatSince() const { return 1; }
    int nGetDllNum_OBSOLETE() const { return 6; }
    virtual int veGetFamille() const { return 4; }
    bool bValide() const override { return true; }
    CSerie* pclGetObjetSerie() override { return this; }

    // ---- The record ----
    int32_t nSerialise(uint8_t** ppbyBloc) override;
    void LibereBufferSerialise(uint8_t* pbyBloc) override;

    // ---- Settings (neutral answers) ----
    const wchar_t* pcszGetSerieLabel() override { return L""; }
    void SetSerieLabel(const wchar_t*) override {}
    int32_t eGetTypeSerie() override { return -1; }
    void SetTypeSerie(int) override {}
    int nGetEpaisseur() override { return 1; }
    void SetEpaisseur(int) override {}
    uint32_t crGetColor() override { return 0; }
    void SetColor(uint32_t) override {}
    int eGetTypePoint() override { return -1; }
    void SetTypePoint(int) override {}
    int bGetAxeSecondaire() override { return 0; }
    void SetAxeSecondaire(int) override {}
    const wchar_t* pcszGetNomImage() override { return L""; }
    void SetNomImage(const wchar_t*) override {}
    STParam9Images stGetParam9Images() override { return STParam9Images(); }
    void SetParam9Images(const STParam9Images&) override {}
    int nGetOpaciteSerie() override { return 255; }
    void SetOpaciteSerie(int) override {}
    int eGetLissage() override { return -1; }
    void SetLissage(int) override {}
    int nGetTaillePoint() override { return -1; }
    void SetTaillePoint(int) override {}
    int eGetDessinValeursNulles() override { return -1; }
    void SetDessinValeursNulles(int) override {}
    int eGetTypeTrait() override { return 0; }
    void SetTypeTrait(int) override {}
    int eGetComplement(int) override { return -1; }
    void SetComplement(int, int) override {}
    int eGetReliePoint() override { return 0; }
    void SetReliePoint(int) override {}
    int eGetTypeProjectionXY() override { return 6; }
    void SetTypeProjectionXY(int) override {}
    int eGetTypeProjectionXZ() override { return 6; }
    void SetTypeProjectionXZ(int) override {}
    int eGetTypeProjectionYZ() override { return 6; }
    void SetTypeProjectionYZ(int) override {}
    virtual CCouleurAltitude& clGetCouleurAltitudeModif();
    virtual const CCouleurAltitude& clGetCouleurAltitude();
    CCouleurAltitude* pclGetCouleurAltitudeModif() override { return &clGetCouleurAltitudeModif(); }
    const CCouleurAltitude* pclGetCouleurAltitude() override { return &clGetCouleurAltitude(); }

    // ---- Per category (the categories series answers them) ----
    uint32_t crGetCouleurCategorie(int) override { return 0xFBADC0DE; }
    int eGetTypeCategorieWaterfall(int) override { return 0; }
    int eGetTypePointCategorie(int, int) override { return -2; }
    int nGetTaillePointCategorie(int, int) override { return -1; }
    uint32_t crGetCouleurPointCategorie(int, int) override { return 0xFBADC0DE; }
    uint32_t crGetCouleurBordurePointCategorie(int, int) override { return 0xFBADC0DE; }
    const wchar_t* pszGetBulleCategorie(int, int) override { return nullptr; }
    uint16_t wGetTypeSource() override { return 0; }
    bool bGetValeur(int c, CAny& clValeur) override;
    bool bGetValeurBrute(int c, CAny& clValeur) override { return bGetValeur(c, clValeur); }
    // The language properties of a series, by number: read onto the stack
    // level, written from a value. Neutral: nothing, 0.
    virtual bool bGetPropriete(int, INiveauPile*, CXError*) { return false; }
    virtual bool bSetPropriete(int, const CAny&, CXError*) { return false; }

    // ---- Values (no body in the base) ----
    virtual bool vbAddValeur(const wchar_t* pszTexte) = 0;
    virtual bool vbAddValeur(CAny* pclValeur, int bNull, unsigned short wType, const STInfoMasqueLangueGRF& stMasques) = 0;
    virtual bool vbAddValeur(IKLVariable* piVariable, STAccesIndice* pstAcces, CXError* pclErreur, unsigned short wType,
                             const STInfoMasqueLangueGRF& stMasques) = 0;
    virtual bool vbExisteValeur(int c) = 0;
    virtual void vPreAjouteValeur(int n) = 0;
    // Resets the first and last category.
    virtual void vVide(int eMode);
    virtual void vEchangeCategorie(int, int) {}
    // Sets x at category c; the base keeps nothing (0).
    virtual bool vbSetValeur(int, double, CXError*) { return false; }
    // x for category c: true with the value (the marker for an empty slot, 0 beyond).
    virtual bool vbGetValeur(int, double* pd, CXError*) {
        if (pd) *pd = 0;
        return false;
    }

    // ---- Source ----
    // Chooses and installs the walker of the description's kind; a kind
    // outside 0..7 writes 60003 and keeps the walker.
    bool bChangeType(const stSERIESOURCEINFO* pstSource, int* pnResultat);
    // The same for the first source of a series made from a description:
    // the walker made then inherits nothing from the placeholder text walker
    // (so every kind but a text of values starts with automatic refresh on).
    bool bChangeTypeInitial(const stSERIESOURCEINFO* pstSource, int* pnResultat);
    CSerieParcours* pclGetParcours() const { return m_pclParcours; }
    int eGetSourceSerie() const { return m_eSource; }
    void SetSource(const wchar_t* p1, const wchar_t* p2, const wchar_t* p3) override;
    void SetSourceCalculee(int eType, double dParam) override;
    const wchar_t* pcszGetSourceParam1() const override;
    const wchar_t* pcszGetSourceParam2() const override;
    const wchar_t* pcszGetSourceParam3() const override;
    bool bGetMajAuto() const override { return m_pclParcours->bGetMajAuto(); }
    void SetMajAuto(bool b) override { m_pclParcours->SetMajAuto(b); }
    int eTypeSourceCalculee() const override { return m_pclParcours->veTypeSerieCalculee(); }
    double dParamSourceCalculee() const override { return m_pclParcours->vdParamSerieCalculee(); }
    void SetInterfaceParcoursPerso(IParcoursSeriePerso* pi) override { m_piParcoursPerso = pi; }

    // ---- Categories held ----
    // The first and last category holding a value (2147483647 and
    // -2147483648 when none), as the chart control reads them.
    int nGetBorneMinimum() const override { return m_nMinCategorie; }
    int nGetBorneMaximum() const override { return m_nMaxCategorie; }
    int nGetMinCategorieSerie() const { return m_nMinCategorie; }
    int nGetMaxCategorieSerie() const { return m_nMaxCategorie; }
    bool bGetExterne() const { return m_bExterne != 0; }
    void SetExterne(bool b) { m_bExterne = b ? 1 : 0; }

protected:
    void _ElargitCategories(int c) {
        if (c < m_nMinCategorie) m_nMinCategorie = c;
        if (c > m_nMaxCategorie) m_nMaxCategorie = c;
    }
    // Copies categories held, external flag (1 when bExterne) and the walker.
    void _CopieDepuis(const CSerie& clSource, bool bExterne);

    CSerieParcours* m_pclParcours = nullptr;
    int32_t m_eSource = 0;
    int32_t m_nMinCategorie = 2147483647;
    int32_t m_nMaxCategorie = -2147483647 - 1;
    int32_t m_bExterne = 0;
    IParcoursSeriePerso* m_piParcoursPerso = nullptr;

private:
    std::atomic<uint32_t> m_nRef{0};
};

class CSerieValeurs : public CSerie {
public:
    CSerieValeurs(uint32_t crCouleur, int nEpaisseur, int eTypePoint, int bAxeSecondaire, int eType);
    CSerieValeurs(uint32_t crCouleur, int nEpaisseur, int eTypePoint, int bAxeSecondaire, int eType,
                  const stSERIESOURCEINFO* pstSource, int* pnResultat);
    ~CSerieValeurs() override;

    // ---- Values ----
    // False (nothing changed) when the slot of c reaches the slot bound or
    // no memory is left.
    bool bSetValeur(int c, double x);
    bool bAddValeur(double x);
    bool bGetValeur(int c, double* px, int* pbVide) const;
    bool bGetAncienneValeur(int c, double* px, int* pbVide) const;
    bool vbGetValeur(int c, double* px, CXError* pclErreur) override;
    // bSetValeur; a refused category fills the error with 60004 and answers 0.
    bool vbSetValeur(int c, double x, CXError* pclErreur) override;
    using CSerie::bGetValeur;
    bool vbExisteValeur(int c) override;
    bool vbAddValeur(const wchar_t* pszTexte) override;
    // The value as a double at the next category. A null value (or one that
    // does not convert) takes the next category without a value and answers
    // false, so the values after it keep their categories.
    bool vbAddValeur(CAny* pclValeur, int bNull, unsigned short wType, const STInfoMasqueLangueGRF& stMasques) override;
    // One element of an array variable, read as a value of the given kind;
    // a failed read takes its category without a value.
    bool vbAddValeur(IKLVariable* piVariable, STAccesIndice* pstAcces, CXError* pclErreur, unsigned short wType,
                     const STInfoMasqueLangueGRF& stMasques) override;
    void vPreAjouteValeur(int n) override;
    void vVide(int eMode) override;
    void vEchangeCategorie(int a, int b) override;
    void SauveAnciennesValeurs();
    double dGetMinValeurSerie() const { return m_dMin; }
    double dGetMaxValeurSerie() const { return m_dMax; }
    bool bToutEntier() const { return m_bEntier != 0; }
    bool bGetValeursModifiees() const { return m_bModifiees != 0; }
    void SetValeursModifiees(bool b) { m_bModifiees = b ? 1 : 0; }
    int nGetNbSlots() const { return m_tabValeurs.nGetNbElement(); }
    int nGetNbSlotsAlloues() const { return m_tabValeurs.nGetNbAlloue(); }
    CSerieValeurs* pclClone(bool bExterne) const;
    // Properties 0 colour (the palette's for -1), 1 name, 2 thickness, 3
    // automatic refresh, 4 and 5 smallest and largest value (read only, 0
    // without value), 7 source kind and 8 source text (read only), 9
    // secondary axis; any other number, or writing a read-only one, fills
    // the error with 60024 and answers 0.
    bool bGetPropriete(int nPropriete, INiveauPile* piPile, CXError* pclErreur) override;
    bool bSetPropriete(int nPropriete, const CAny& clValeur, CXError* pclErreur) override;

    // ---- Settings ----
    const wchar_t* pcszGetSerieLabel() override { return m_sNom.pszGet() ? m_sNom.pszGet() : L""; }
    void SetSerieLabel(const wchar_t* psz) override { m_sNom.Set(psz); }
    int32_t eGetTypeSerie() override { return m_eTypeSerie; }
    int eGetTypeSerieValeurs() const { return m_eTypeSerie; }
    void SetTypeSerie(int e) override { m_eTypeSerie = e; }
    int nGetEpaisseur() override { return m_nEpaisseur == 0 ? 1 : m_nEpaisseur; }
    void SetEpaisseur(int n) override { m_nEpaisseur = n; }
    uint32_t crGetColor() override { return m_crCouleur; }
    void SetColor(uint32_t cr) override { m_crCouleur = cr; }
    int eGetTypePoint() override { return m_eTypePoint; }
    void SetTypePoint(int e) override { m_eTypePoint = e; }
    int bGetAxeSecondaire() override { return m_bAxeSecondaire; }
    bool bGetAxeSecondaireSerie() const { return m_bAxeSecondaire != 0; }
    void SetAxeSecondaire(int b) override { m_bAxeSecondaire = b ? 1 : 0; }
    const wchar_t* pcszGetNomImage() override { return m_sImage.pszGet() ? m_sImage.pszGet() : L""; }
    void SetNomImage(const wchar_t* psz) override { m_sImage.Set(psz); }
    STParam9Images stGetParam9Images() override { return m_st9Images; }
    void SetParam9Images(const STParam9Images& st) override { m_st9Images = st; }
    int nGetOpaciteSerie() override { return m_nOpacite; }
    void SetOpaciteSerie(int n) override { m_nOpacite = n; }
    int eGetLissage() override { return m_pclParcours->eGetSource() == 7 ? 1 : m_eLissage; }
    void SetLissage(int e) override { m_eLissage = e; }
    int nGetTaillePoint() override { return m_nTaillePoint; }
    void SetTaillePoint(int n) override { m_nTaillePoint = n; }
    int eGetDessinValeursNulles() override { return m_eDessinNul; }
    void SetDessinValeursNulles(int e) override { m_eDessinNul = e; }
    int eGetTypeTrait() override { return m_eTypeTrait; }
    void SetTypeTrait(int e) override { m_eTypeTrait = e; }
    int eGetComplement(int c) override { return c >= 0 && c < 5 ? m_aeComplements[c] : -1; }
    void SetComplement(int c, int e) override {
        if (c >= 0 && c <= 4) m_aeComplements[c] = e;
    }
    int eGetReliePoint() override { return m_eRelie; }
    void SetReliePoint(int e) override { m_eRelie = e; }
    int eGetTypeProjectionXY() override { return m_aeProjections[0]; }
    void SetTypeProjectionXY(int e) override { m_aeProjections[0] = e; }
    int eGetTypeProjectionXZ() override { return m_aeProjections[1]; }
    void SetTypeProjectionXZ(int e) override { m_aeProjections[1] = e; }
    int eGetTypeProjectionYZ() override { return m_aeProjections[2]; }
    void SetTypeProjectionYZ(int e) override { m_aeProjections[2] = e; }
    CCouleurAltitude& clGetCouleurAltitudeModif() override { return m_clAltitudes; }
    const CCouleurAltitude& clGetCouleurAltitude() override { return m_clAltitudes; }
    int nGetNumSerie() const { return m_nNumSerie; }
    void SetNumSerie(int n) { m_nNumSerie = n; }

private:
    CTString m_sNom;
    uint32_t m_crCouleur;
    int32_t m_nEpaisseur;
    CTTableau<double> m_tabValeurs{10, 30};
    CTTableau<double> m_tabAnciennes{10, 30};
    double m_dMin = 1.7976931348623157e308;
    double m_dMax = -1.7976931348623157e308;
    int32_t m_bEntier = 1;
    int32_t m_eTypePoint;
    int32_t m_bAxeSecondaire;
    int32_t m_bModifiees = 0;
    CTString m_sImage;
    STParam9Images m_st9Images;
    int32_t m_nNumSerie = 0;
    int32_t m_eTypeSerie;
    int32_t m_nOpacite = -1;
    int32_t m_eLissage = -1;
    int32_t m_nTaillePoint = -1;
    int32_t m_eDessinNul = -1;
    int32_t m_eTypeTrait = 0;
    int32_t m_eRelie = 0;
    CCouleurAltitude m_clAltitudes;
    int32_t m_aeProjections[3] = {6, 6, 6};
    int32_t m_aeComplements[5] = {-1, -1, -1, -1, 0};
    IPaletteCouleurGraphe* m_piPalette = nullptr;
};
