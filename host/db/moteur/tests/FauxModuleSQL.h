// Small hand-written stand-ins of the SQL module's interfaces, as the engine
// sees them: a record filter with ranges of intervals and a verdict, an
// evaluable expression, result columns (IInfoRubrique) and a description
// (IEnumInfoRubrique). Each answers what the test sets and counts what the
// engine asks.
#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/abi/ICommandeSql.h"
#include "base/abi/IExpEvaluable.h"
#include "base/abi/ISQLFilter.h"
#include "base/abi/ITableDesc.h"
#include "base/containers/Tableau.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"

namespace kvdbtest {

[[noreturn]] inline void xLeve(const wchar_t* psz) {
    CXError e(nullptr);
    e.SetSystemErrorMessage(psz);
    throw e;
}

// An interval of key values; the count starts at 1 for its creator.
class CFauxIntervalle final : public ISQLInterval, public CKVUnknown {
public:
    CFauxIntervalle(std::optional<CAny> min, bool bMinIn, std::optional<CAny> max, bool bMaxIn)
        : CKVUnknown(1), m_min(std::move(min)), m_max(std::move(max)), m_bMinIn(bMinIn), m_bMaxIn(bMaxIn) {}
    CAny* pclGetValMin() override { return m_min ? &*m_min : nullptr; }
    bool bIsMinIn() override { return m_bMinIn; }
    CAny* pclGetValMax() override { return m_max ? &*m_max : nullptr; }
    bool bIsMaxIn() override { return m_bMaxIn; }
    bool bIsActif() override { return true; }
    ISQLInterval* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return this; }
    bool bGetInterfaceHashReference(ISQLInterval**, CHashTableBounce*, unsigned) override { return false; }

private:
    std::optional<CAny> m_min, m_max;
    bool m_bMinIn, m_bMaxIn;
};

inline CAny Entier(int64_t n) {
    CAny a;
    a.__SetType(ANYTYPE_KLI8);
    a.SetValue(&n);
    return a;
}
inline CAny Texte(const wchar_t* psz) {
    CAny a;
    a.SetPSTRX(psz);
    return a;
}
inline CAny Nul() {
    CAny a;
    a.__SetType(ANYTYPE_VIDE);
    a.AjouteFlags(ANY_FLAGS);
    return a;
}

struct SBorne {
    std::optional<CAny> val;
    bool bIn = true;
};
struct SIntervalleFaux {
    SBorne min, max;
};

// A record filter: a browse key, ranges of intervals and a verdict on the
// current record. Created with one reference for the test.
class CFauxFiltre final : public ISQLFilter {
public:
    CFauxFiltre() : m_tab(1) { AddRef(); }
    ~CFauxFiltre() override { Vide(); }

    std::wstring sCle;
    std::vector<std::vector<SIntervalleFaux>> tabPlages;  // empty: one range, no interval
    std::function<bool()> fnVerdict;
    bool bAucun = false, bSequentiel = false, bDoublons = false;
    int nEvaluations = 0, nResets = 0;
    std::wstring sConditionRecue;

    const wchar_t* pszGetParseKey() override { return sCle.c_str(); }
    CTTableau<ISQLInterval*>* pclGetTabInterval() override { return &m_tab; }
    int nGetNbInterval() override { return m_tab.nGetNbElement(); }
    INQFilter* piGetNQFilter() override { return nullptr; }
    int bDuplicateRecord() override { return bDoublons; }
    int nGetNbPlage() override { return tabPlages.empty() ? 1 : static_cast<int>(tabPlages.size()); }
    int nGetPlageEnCours() override { return m_nPlage; }
    void xChangePlage(int n) override { Charge(n); }
    void xPremierePlage() override { Charge(0); }
    void xDernierePlage() override { Charge(nGetNbPlage() - 1); }
    bool xbPlageSuivante() override {
        if (m_nPlage + 1 >= nGetNbPlage()) return false;
        Charge(m_nPlage + 1);
        return true;
    }
    bool xbPlagePrecedente() override {
        if (m_nPlage <= 0) return false;
        Charge(m_nPlage - 1);
        return true;
    }
    void xReset(int) override { ++nResets; }
    bool bAucunEnreg() override { return bAucun; }
    bool bConditionDansFiltre() override { return false; }
    bool xbEvalue(int) override {
        ++nEvaluations;
        return !fnVerdict || fnVerdict();
    }
    void SwitchFilter(const wchar_t*, int) override {}
    int xnSauvePosition() override {
        m_tabPositions.push_back(m_nPlage);
        return static_cast<int>(m_tabPositions.size()) - 1;
    }
    void xRestaurePosition(int n, int bLibere) override {
        Charge(m_tabPositions.at(static_cast<size_t>(n)));
        if (bLibere) ++nLiberees;
    }
    ISQLFilter* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return this; }
    bool bGetInterfaceHashReference(ISQLFilter**, CHashTableBounce*, unsigned) override { return false; }
    bool bPlageVide() override { return false; }
    void xSetParseKey(const wchar_t* psz) override { sCle = psz ? psz : L""; }
    int nGetVersionInterface() override { return 1; }
    bool bRepositionneDansPlage(ISQLFilter*, const CAny&, int*) override { return false; }
    void AddRefPosition(int) override {}
    void ReleasePosition(int) override { ++nLiberees; }
    void ReleasePosition(int, unsigned) override {}
    void AddRefPositionCopyOfContext(CContext*, CHashTableBounce*, ICopyContextInfo*, ISQLFilter*, int) override {}
    uint32_t dwGetIdFromObject() override { return 0; }
    void GetSQLCode(CXYString<wchar_t>*, IDataAccess*) override {}
    int vnIgnoreCondition(IDataAccess*) override { return 0; }
    bool vbGlobalParseOnOrderBy(IDataAccess*, IItem*, ECmpSortOrder*) override { return false; }
    bool vbPlageParseOnOrderBy(IDataAccess*, IItem*, ECmpSortOrder*) override { return false; }
    void vRemplitTabItemDataRestant() override {}
    bool vbSequentialScan() override { return bSequentiel; }
    // The engine's application filter: the text and the key it hands over.
    void xInit(const CXYString<wchar_t>& s, int, const wchar_t* pszCle) override {
        sConditionRecue = s.pszGet() ? s.pszGet() : L"";
        if (sConditionRecue == L"bad") xLeve(L"syntax error in the filter");
        if (pszCle) sCle = pszCle;
    }
    void xInit(const wchar_t*, const CAny*, int, const CAny*, int, const CXYString<wchar_t>&, int) override {}

    int nLiberees = 0;

private:
    void Vide() {
        for (int i = 0; i < m_tab.nGetNbElement(); ++i) static_cast<CFauxIntervalle*>(m_tab[i])->dwRelease();
        m_tab.Supprime(0, m_tab.nGetNbElement());
    }
    void Charge(int n) {
        Vide();
        m_nPlage = n;
        if (tabPlages.empty()) return;
        for (const auto& iv : tabPlages.at(static_cast<size_t>(n)))
            m_tab.xAjoute(new CFauxIntervalle(iv.min.val, iv.min.bIn, iv.max.val, iv.max.bIn));
    }
    CTTableau<ISQLInterval*> m_tab;
    int m_nPlage = 0;
    std::vector<int> m_tabPositions;
};

}  // namespace kvdbtest
