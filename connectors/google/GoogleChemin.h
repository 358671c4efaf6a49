// The language type gglChemin: a path of a static map (colour, opacity,
// weight) and its points, at most 100. The path is the language's
// collection of its points: the points are shared, not copied, each one
// holding a reference for the path.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/abi/IObjetCollection.h"
#include "base/abi/IObjetCollectionModifiable.h"
#include "connectors/google/ObjetCarte.h"

class CCtxInfo;
class CGooglePoint;
class CXError;
class ITypeDescription;

class CGoogleChemin final : public CObjetCarte<CGoogleChemin>, public IObjetCollectionModifiable, public IObjetCollection {
public:
    static inline ITypeDescription* ms_piType = nullptr;
    static constexpr int kNB_POINTS_MAX = 100;

    CGoogleChemin() = default;
    static CGoogleChemin* s_pclCreeObjet(CCtxInfo*, CXError*) { return new CGoogleChemin(); }

    int vAddRef() override { return CObjetCarte::vAddRef(); }
    int vRelease() override { return CObjetCarte::vRelease(); }
    CGoogleChemin& operator=(const CGoogleChemin& cl);
    void RAZObjet(CCtxInfo*, CXError*);

    // "color:0x%06X%02X|weight:%d" (red-green-blue, alpha from the
    // opacity), then "|" and each point's text. An opacity above 100 is
    // brought back to 100.
    const wchar_t* pszTexte();

    // 600014 (argument 100) and 0x80000001 when the path is full.
    int _eAjoutePoint(CGooglePoint* pclPoint, int& nPosition, CCtxInfo*, CXError* pclErreur);
    int _eInserePoint(int nPosition, CGooglePoint* pclPoint, CCtxInfo*, CXError* pclErreur);

    IObjetCollection* piGetIObjetCollection() { return this; }
    int nGetNbPoints() const { return static_cast<int>(m_tabPoints.size()); }
    CGooglePoint* pclGetPoint(int i) const { return m_tabPoints[static_cast<size_t>(i)]; }

    // ---- IObjetCollection ----
    int vnGetNbElementCollection(CCtxInfo*, CXError*) override { return nGetNbPoints(); }
    IObjetBase* vpiGetElementCollection(int i, CCtxInfo*, CXError*) override;
    IObjetCollectionModifiable* vpiGetIObjetCollectionModifiable() override {
        vAddRef();
        return this;
    }
    // ---- IObjetCollectionModifiable ----
    int veAjouteElementCollection(IObjetBase* pi, int& nNb, CCtxInfo* pclCtx, CXError* pclErreur) override;
    int veInsereElementCollection(int i, IObjetBase* pi, CCtxInfo* pclCtx, CXError* pclErreur) override;
    int veSupprimeElementCollection(int i, CCtxInfo*, CXError*) override;
    int veSupprimeToutElementCollection(CCtxInfo*, CXError*) override;
    int veEchangeElementCollection(int a, int b, CCtxInfo*, CXError*) override;
    int veDeplaceElementCollection(int a, int b, CCtxInfo*, CXError*) override;

    int32_t m_nCouleur = 255;
    int32_t m_nOpacite = 50;
    int32_t m_nEpaisseur = 5;

protected:
    ~CGoogleChemin() override;

private:
    std::vector<CGooglePoint*> m_tabPoints;
    std::wstring m_sTexte;
};
