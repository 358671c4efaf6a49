// What the YAML tests share: the fixture (the stand-in virtual machine's
// value conversions, the host's allocator and locale, a decimal factory, no
// buffer left behind), a visitor that writes a whole walk as one canonical
// text, and PyYAML as a peer.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/abi/IYAML.h"
#include "base/strings/NomStandard.h"
#include "base/strings/kldstrConversion.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/testing/PeerTool.h"
#include "base/testing/TestDecimal.h"
#include "base/values/Any.h"

class YAMLTest : public AnyVMTest {
protected:
    void SetUp() override {
        AnyVMTest::SetUp();
        m_piFactory = gpiVMFactory;
        gpiVMFactory = &m_clFactory;
    }
    void TearDown() override {
        EXPECT_EQ(m_clFactory.nVivants(), 0) << "decimal objects leaked or released twice";
        gpiVMFactory = m_piFactory;
        AnyVMTest::TearDown();
    }
    CTestFactory m_clFactory;

private:
    IVMFactory* m_piFactory = nullptr;
};

inline std::string sUTF8DeYAML(const wchar_t* p, int n) {
    if (!p || n <= 0) return std::string();
    CXYString<char> s = PCWSTR_N_To_UTF8(p, n);
    return std::string(s.pszGet(), static_cast<size_t>(s.nGetLength()));
}
inline std::string sUTF8DeYAML(const CXYString<wchar_t>& s) { return sUTF8DeYAML(s.pszGet(), s.nGetLength()); }

// "<type word in decimal>:<text>": the text of strings as they are, of
// binaries in hexadecimal, of the rest through the language's conversion.
inline std::string sValeurYAML(const CAny& v) {
    std::string s = std::to_string(v.wGetType()) + ":";
    if (v.bIsNull()) return s + "null";
    if (v.nGetTypeCode() == ANYTYPE_KLBIN) {
        TAILLEANY n = 0;
        const void* p = nullptr;
        v.nGetDataSize(&n);
        v.nGetDataAdr(&p);
        return s + sHex(std::string(static_cast<const char*>(p), static_cast<size_t>(n)));
    }
    if (v.nGetTypeCode() == ANYTYPE_KLBOOL) {
        int32_t b;
        std::memcpy(&b, v.pbyGetValeur(), 4);
        return s + (b ? "true" : "false");
    }
    if (v.nGetTypeCode() == ANYTYPE_KLR8) {
        double d;
        std::memcpy(&d, v.pbyGetValeur(), 8);
        char a[40];
        std::snprintf(a, sizeof a, "%.17g", d);
        return s + a;
    }
    CXYString<wchar_t> w;
    if (v.__nFillString(w, nullptr) >= 100) return s + "<?>";
    return s + sUTF8DeYAML(w);
}

// The whole tree walked as a caller does: {name=value,...}, [value,...];
// "&name" after a member whose value bears an alias name, "#tag" when asked.
class CVisiteurTexteYAML final : public IVisiteurYAML {
public:
    explicit CVisiteurTexteYAML(bool bTags = false) : m_bTags(bTags) {}
    int vnGetVersionIVisiteurYAML() override { return 1; }
    int veVisiteValeur(CAny* pclValeur) override {
        m_s += sValeurYAML(*pclValeur);
        return 1;
    }
    int veVisiteObjet(IObjetYAML* pi) override {
        m_s += "{";
        pi->veParcourtMembre(*this);
        m_s += "}";
        return 1;
    }
    int veVisiteMembre(const CNomStandard& clNom, IElementYAML* pi) override {
        const wchar_t* psz = clNom.pszGetNom();
        m_s += sUTF8DeYAML(psz, static_cast<int>(std::wcslen(psz))) + "=";
        _Element(pi);
        return 1;
    }
    int veVisiteTableau(ITableauYAML* pi) override {
        m_s += "[";
        pi->veParcourtElement(*this);
        m_s += "]";
        return 1;
    }
    int veVisiteElement(IElementYAML* pi) override {
        _Element(pi);
        return 1;
    }
    std::string m_s;

private:
    void _Element(IElementYAML* pi) {
        const std::string sAlias = sUTF8DeYAML(pi->vcszGetNomAlias());
        if (m_bTags) m_s += "#" + sUTF8DeYAML(pi->vcszGetTag()) + " ";
        if (!sAlias.empty()) m_s += "&" + sAlias + " ";
        pi->veParcourt(*this);
        m_s += ",";
    }
    bool m_bTags;
};
