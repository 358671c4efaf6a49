// Adapters that make every kind of dynamic-object source look like one
// enumerator for the filling of lists: a double or double-ID enumerator
// seen as a simple one, and collections (by position or keyed) seen as a
// simple or a double-ID enumerator. They live on the stack of the fill and
// hold their source interface without counting it (their AddRef and Release
// do nothing); the reads hand out elements with one reference for the
// caller, as the enumerators do (0 an element, 1 the end, 2 an error).
#pragma once
#include <cstdint>

#include "base/abi/IObjetCollection.h"
#include "base/abi/IObjetCollectionModifiable.h"
#include "base/abi/IObjetEnumerateur.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/composante/ErreursOBJ.h"

namespace manipenum {
// A collection by position or keyed, read through one pair of calls.
class CAccesCollection {
public:
    explicit CAccesCollection(IObjetCollection* pi) : m_piCollection(pi) {}
    explicit CAccesCollection(IObjetCollectionCle* pi) : m_piCle(pi) {}
    int nNb(CCtxInfo* pclCtx, CXError* pclErreur) const {
        if (m_piCollection) return m_piCollection->vnGetNbElementCollection(pclCtx, pclErreur);
        return m_piCle ? m_piCle->vnGetNbElementCollectionCle(pclCtx, pclErreur) : 0;
    }
    IObjetBase* piElement(int i, CCtxInfo* pclCtx, CXError* pclErreur) const {
        if (m_piCollection) return m_piCollection->vpiGetElementCollection(i, pclCtx, pclErreur);
        return m_piCle ? m_piCle->vpiGetElementCollectionCle(i, pclCtx, pclErreur) : nullptr;
    }

private:
    IObjetCollection* m_piCollection = nullptr;
    IObjetCollectionCle* m_piCle = nullptr;
};

// The index walk shared by the collection adapters (-1: before the start
// or past the end).
class CIndexCollection {
public:
    template <typename C>
    explicit CIndexCollection(C* pi) : m_clAcces(pi) {}
    int eCourant(IObjetBase** ppi, CCtxInfo* pclCtx, CXError* pclErreur) {
        if (ppi) *ppi = nullptr;
        const int n = m_clAcces.nNb(pclCtx, pclErreur);
        if (m_nIndice >= 0 && m_nIndice < n) {
            IObjetBase* pi = m_clAcces.piElement(static_cast<int>(m_nIndice), pclCtx, pclErreur);
            if (!pi) {
                // The collection gave no element: unless it said why, the
                // element is missing (numbered from 1, as the language does).
                if (pclErreur && pclErreur->eGetErrorLevel() == ERRORLEVEL_AUCUNE)
                    pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), OBJERR_NUM_OPTION_INVALIDE,
                                            static_cast<int>(m_nIndice) + 1, m_pszNom ? m_pszNom : L"", n);
                return 2;
            }
            if (ppi) *ppi = pi;
            else pi->vRelease();
            return 0;
        }
        m_nIndice = -1;
        return 1;
    }
    int ePremier(IObjetBase** ppi, CCtxInfo* pclCtx, CXError* pclErreur) {
        m_nIndice = 0;
        return eCourant(ppi, pclCtx, pclErreur);
    }
    int eSuivant(IObjetBase** ppi, CCtxInfo* pclCtx, CXError* pclErreur) {
        if (ppi) *ppi = nullptr;
        if (m_nIndice == -1) return 1;
        ++m_nIndice;
        return eCourant(ppi, pclCtx, pclErreur);
    }
    int eDernier(IObjetBase** ppi, CCtxInfo* pclCtx, CXError* pclErreur) {
        if (ppi) *ppi = nullptr;
        const int n = m_clAcces.nNb(pclCtx, pclErreur);
        if (n <= 0) {
            m_nIndice = -1;
            return 1;
        }
        m_nIndice = n - 1;
        return eCourant(ppi, pclCtx, pclErreur);
    }
    int ePrecedent(IObjetBase** ppi, CCtxInfo* pclCtx, CXError* pclErreur) {
        if (ppi) *ppi = nullptr;
        if (m_nIndice == -1) return 1;
        --m_nIndice;
        return eCourant(ppi, pclCtx, pclErreur);
    }
    intptr_t nIndice() const { return m_nIndice; }
    void SetIndice(intptr_t n) { m_nIndice = n; }
    // The source's name quoted in errors (not copied).
    void SetNomSource(const wchar_t* psz) { m_pszNom = psz; }

private:
    CAccesCollection m_clAcces;
    intptr_t m_nIndice = -1;
    const wchar_t* m_pszNom = nullptr;
};
}  // namespace manipenum

class CManipObjetEnumerateurSimple {
public:
    // A double enumerator (D: IObjetEnumerateurDouble or ...DoubleID) read
    // forward only.
    template <typename D>
    class CPourDouble final : public IObjetEnumerateurSimple {
    public:
        explicit CPourDouble(D* pi) : m_pi(pi) {}
        int vAddRef() override { return 1; }
        int vRelease() override { return 1; }
        int veGetPremier(IObjetBase** ppi, CCtxInfo* c, CXError* e) override { return m_pi->veGetPremier(ppi, c, e); }
        int veGetSuivant(IObjetBase** ppi, CCtxInfo* c, CXError* e) override { return m_pi->veGetSuivant(ppi, c, e); }
        int veGetCourant(IObjetBase** ppi, CCtxInfo* c, CXError* e) override { return m_pi->veGetCourant(ppi, c, e); }

    private:
        D* m_pi;
    };
    using CManipObjetEnumerateurSimplePourEnumerateurDouble = CPourDouble<IObjetEnumerateurDouble>;
    using CManipObjetEnumerateurSimplePourEnumerateurDoubleID = CPourDouble<IObjetEnumerateurDoubleID>;

    // A collection (C: IObjetCollection or IObjetCollectionCle) walked by
    // index.
    template <typename C>
    class CPourCollection final : public IObjetEnumerateurSimple {
    public:
        explicit CPourCollection(C* pi) : m_clIndex(pi) {}
        void SetNomSource(const wchar_t* psz) { m_clIndex.SetNomSource(psz); }
        int vAddRef() override { return 1; }
        int vRelease() override { return 1; }
        int veGetPremier(IObjetBase** ppi, CCtxInfo* c, CXError* e) override { return m_clIndex.ePremier(ppi, c, e); }
        int veGetSuivant(IObjetBase** ppi, CCtxInfo* c, CXError* e) override { return m_clIndex.eSuivant(ppi, c, e); }
        int veGetCourant(IObjetBase** ppi, CCtxInfo* c, CXError* e) override { return m_clIndex.eCourant(ppi, c, e); }

    private:
        manipenum::CIndexCollection m_clIndex;
    };
    using CManipObjetEnumerateurSimplePourCollection = CPourCollection<IObjetCollection>;
    using CManipObjetEnumerateurSimplePourCollectionCle = CPourCollection<IObjetCollectionCle>;
};

class CManipObjetEnumerateurDoubleID {
public:
    template <typename C>
    class CPourCollection final : public IObjetEnumerateurDoubleID {
    public:
        explicit CPourCollection(C* pi) : m_clIndex(pi) {}
        void SetNomSource(const wchar_t* psz) { m_clIndex.SetNomSource(psz); }
        int vAddRef() override { return 1; }
        int vRelease() override { return 1; }
        int veGetPremier(IObjetBase** ppi, CCtxInfo* c, CXError* e) override { return m_clIndex.ePremier(ppi, c, e); }
        int veGetSuivant(IObjetBase** ppi, CCtxInfo* c, CXError* e) override { return m_clIndex.eSuivant(ppi, c, e); }
        int veGetDernier(IObjetBase** ppi, CCtxInfo* c, CXError* e) override { return m_clIndex.eDernier(ppi, c, e); }
        int veGetPrecedent(IObjetBase** ppi, CCtxInfo* c, CXError* e) override {
            return m_clIndex.ePrecedent(ppi, c, e);
        }
        int veGetCourant(IObjetBase** ppi, CCtxInfo* c, CXError* e) override { return m_clIndex.eCourant(ppi, c, e); }
        intptr_t vnSauvePosition(CCtxInfo*, CXError*) override { return m_clIndex.nIndice(); }
        int veRetourPosition(intptr_t n, IObjetBase** ppi, CCtxInfo* c, CXError* e) override {
            m_clIndex.SetIndice(n);
            return m_clIndex.eCourant(ppi, c, e) == 0 ? 0 : 1;
        }
        void vLiberePosition(intptr_t) override {}

    private:
        manipenum::CIndexCollection m_clIndex;
    };
    using CManipObjetEnumerateurDoubleIDPourCollection = CPourCollection<IObjetCollection>;
    using CManipObjetEnumerateurDoubleIDPourCollectionCle = CPourCollection<IObjetCollectionCle>;
};
