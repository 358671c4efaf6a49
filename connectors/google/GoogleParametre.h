// The language type gglParamètreCarte: the parameters of a static map
// request (image format, language, mobile rendering, scale, one path, the
// markers, a visible zone, a frame flag) and their query text. The path,
// the markers and the zone are the parameters' own objects, handed out with
// a reference: changing them changes the parameters.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/abi/IObjetCollection.h"
#include "base/abi/IObjetCollectionModifiable.h"
#include "base/objects/AddRefRelease.h"
#include "connectors/google/ObjetCarte.h"

class CCtxInfo;
class CGoogleChemin;
class CGoogleMarqueur;
class CGooglePoint;
class CXError;
class ITypeDescription;

// The markers of a parameters object: a counted collection without a
// language type, holding a reference on each marker, and the "markers="
// groups of their query text (markers of equal style share one group).
class CGestionMarqueurs final : public CImplInterfaceAddRefRelease<IObjetCollectionModifiable, CAddRefRelease>,
                                public IObjetCollection {
public:
    CGestionMarqueurs() = default;
    int vAddRef() override { return AddRef(); }
    int vRelease() override { return Release(); }
    IObjetCollection* piGetIObjetCollection() { return this; }

    const wchar_t* pszTexte();
    void RAZ();
    // The target's markers replaced by the source's, shared (a reference each).
    void Copie(const CGestionMarqueurs& cl);
    int nGetNbMarqueurs() const { return static_cast<int>(m_tabMarqueurs.size()); }
    CGoogleMarqueur* pclGetMarqueur(int i) const { return m_tabMarqueurs[static_cast<size_t>(i)]; }

    // ---- IObjetCollection ----
    int vnGetNbElementCollection(CCtxInfo*, CXError*) override { return nGetNbMarqueurs(); }
    IObjetBase* vpiGetElementCollection(int i, CCtxInfo*, CXError*) override;
    IObjetCollectionModifiable* vpiGetIObjetCollectionModifiable() override {
        AddRef();
        return this;
    }
    // ---- IObjetCollectionModifiable ----
    int veAjouteElementCollection(IObjetBase* pi, int& nNb, CCtxInfo*, CXError* pclErreur) override;
    int veInsereElementCollection(int i, IObjetBase* pi, CCtxInfo*, CXError* pclErreur) override;
    int veSupprimeElementCollection(int i, CCtxInfo*, CXError*) override;
    int veSupprimeToutElementCollection(CCtxInfo*, CXError*) override;
    int veEchangeElementCollection(int a, int b, CCtxInfo*, CXError*) override;
    int veDeplaceElementCollection(int a, int b, CCtxInfo*, CXError*) override;

protected:
    ~CGestionMarqueurs() override;

private:
    std::vector<CGoogleMarqueur*> m_tabMarqueurs;
    std::wstring m_sTexte;
};

class CGoogleParametre final : public CObjetCarte<CGoogleParametre> {
public:
    static inline ITypeDescription* ms_piType = nullptr;

    CGoogleParametre();
    static CGoogleParametre* s_pclCreeObjet(CCtxInfo*, CXError*) { return new CGoogleParametre(); }

    CGoogleParametre& operator=(const CGoogleParametre& cl);
    void RAZObjet(CCtxInfo*, CXError*);

    // "gif", "jpg", "jpg-baseline", "png8" or "png32" (compared exactly);
    // else 600018.
    static bool _bCheckFormat(const wchar_t* psz, CXError* pclErreur);
    // The format written when it passes the check.
    void SetFormat(const wchar_t* psz, CXError* pclErreur);

    // The query text: "format=", "language=", "mobile=true", "scale=",
    // "path=" and the markers' groups, joined by "&". Nothing is encoded.
    const wchar_t* pszTexte();
    // The zone around a centre, "%lf,%lf|%lf,%lf" (south-west then
    // north-east); false when the zone was never set or a half-span is not
    // above 0.
    bool bGetZoneVisible(double dLatitude, double dLongitude, std::wstring& sTexte) const;

    CGoogleChemin* pclGetChemin() const { return m_pclChemin; }
    CGestionMarqueurs* pclGetMarqueurs() const { return m_pclMarqueurs; }
    // The zone's half-spans; a counted object of its own, owned by the
    // parameters, so that it stays valid while the application holds it.
    CGooglePoint* pclGetZone() const { return m_pclZone; }

    std::wstring m_sFormat;
    int32_t m_bCadre = 0;
    std::wstring m_sLangue;
    int32_t m_bMobile = 0;
    int32_t m_nEchelle = 1;

protected:
    ~CGoogleParametre() override;

private:
    CGoogleChemin* m_pclChemin;
    CGooglePoint* m_pclZone;
    CGestionMarqueurs* m_pclMarqueurs;
    std::wstring m_sTexte;
};
