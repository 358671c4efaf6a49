// The YAML factory of the loaded XML module (proxy 565), asked for as the
// virtual machine asks for it and driven through raw slot indexes; the
// caller's own visitor walks a document.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "base/abi/IYAML.h"
#include "base/strings/NomStandard.h"
#include "host/driver/ModuleHost.h"

namespace {

using PFN_QueryYAML = void* (*)(int);

template <typename F>
F SlotYAML(void* pi, int n) {
    return reinterpret_cast<F>((*reinterpret_cast<void***>(pi))[n]);
}

// A value lent by the module, read by its raw layout: the type word at 12,
// the value at 16.
std::string sValeurBruteYAML(const void* pAny) {
    uint16_t wType;
    std::memcpy(&wType, static_cast<const unsigned char*>(pAny) + 12, 2);
    std::string s = std::to_string(wType);
    if (wType == 8 || wType == 1) {
        int32_t n;
        std::memcpy(&n, static_cast<const unsigned char*>(pAny) + 16, 4);
        s += ":" + std::to_string(n);
    }
    return s;
}

// The caller's visitor; it reaches the module's views by raw slots only.
class CVisiteurModuleYAML final : public IVisiteurYAML {
public:
    int vnGetVersionIVisiteurYAML() override { return 1; }
    int veVisiteValeur(CAny* p) override {
        m_s += sValeurBruteYAML(p) + ",";
        return 1;
    }
    int veVisiteObjet(IObjetYAML* p) override {
        EXPECT_EQ(SlotYAML<int (*)(void*)>(p, ObjetYAMLSlot::vnGetVersionIObjetYAML)(p), 1);
        m_s += "{";
        SlotYAML<int (*)(void*, IVisiteurYAML&)>(p, ObjetYAMLSlot::veParcourtMembre)(p, *this);
        m_s += "}";
        return 1;
    }
    int veVisiteMembre(const CNomStandard& clNom, IElementYAML* p) override {
        const wchar_t* psz = clNom.pszGetNom();
        for (; *psz; ++psz) m_s += static_cast<char>(*psz);
        m_s += "=";
        // A pointer kept on the node: the alias reaches the anchor's node.
        void* pKept = SlotYAML<void* (*)(void*)>(p, ElementYAMLSlot::vpGetPointeurOpaque)(p);
        if (pKept) m_s += "(kept)";
        SlotYAML<void (*)(void*, void*)>(p, ElementYAMLSlot::vSetPointeurOpaque)(p, this);
        SlotYAML<int (*)(void*, IVisiteurYAML&)>(p, ElementYAMLSlot::veParcourt)(p, *this);
        return 1;
    }
    int veVisiteTableau(ITableauYAML* p) override {
        m_s += "[" + std::to_string(SlotYAML<int (*)(void*)>(p, TableauYAMLSlot::vnGetNbElement)(p)) + ":";
        SlotYAML<int (*)(void*, IVisiteurYAML&)>(p, TableauYAMLSlot::veParcourtElement)(p, *this);
        m_s += "]";
        return 1;
    }
    int veVisiteElement(IElementYAML* p) override {
        return SlotYAML<int (*)(void*, IVisiteurYAML&)>(p, ElementYAMLSlot::veParcourt)(p, *this);
    }
    std::string m_s;
};

}  // namespace

TEST(FactoryYAMLModule, TheVirtualMachineWalksADocument) {
    std::string sErreur;
    std::unique_ptr<kvhost::CModule> m = kvhost::CModule::Charge(KV_XMLMOD_PATH, sErreur);
    ASSERT_TRUE(m) << sErreur;
    auto query = m->Symbole<PFN_QueryYAML>("pQueryProxy");
    void* piFactory = query(565);
    ASSERT_NE(piFactory, nullptr);
    EXPECT_EQ(query(565), piFactory);
    EXPECT_EQ(SlotYAML<int (*)(void*)>(piFactory, FactoryYAMLSlot::vnGetVersionIFactoryYAML)(piFactory), 1);
    auto pfnAnalyse = SlotYAML<void* (*)(void*, const char*, void*)>(piFactory, FactoryYAMLSlot::vpiAnalyse);

    void* piDoc = pfnAnalyse(piFactory, "a: 1\nb: [true, ~, x]\nc: &m {d: 2}\ne: *m\n", nullptr);
    ASSERT_NE(piDoc, nullptr);
    EXPECT_EQ(SlotYAML<int (*)(void*)>(piDoc, ElementYAMLSlot::vnGetVersionIElementYAML)(piDoc), 1);
    CVisiteurModuleYAML v;
    EXPECT_EQ(SlotYAML<int (*)(void*, IVisiteurYAML&)>(piDoc, ElementYAMLSlot::veParcourt)(piDoc, v), 1);
    EXPECT_EQ(v.m_s, "{a=8:1,b=[3:1:1,275,16,]c={d=8:2,}e=(kept){d=(kept)8:2,}}");
    SlotYAML<void (*)(void*)>(piDoc, ElementYAMLSlot::vRelease)(piDoc);

    EXPECT_EQ(pfnAnalyse(piFactory, "a: [1, 2", nullptr), nullptr);
    // Through the loaded module: empty quoted texts and a tagged number are
    // strings, a plain empty value null; broken documents give nothing.
    void* piTypes = pfnAnalyse(piFactory, "a: ''\nb: !!str 12\nc:\nd: |\nz\n", nullptr);
    ASSERT_EQ(piTypes, nullptr);  // "z", not indented, ends the block scalar and is no key
    piTypes = pfnAnalyse(piFactory, "a: ''\nb: !!str 12\nc:\n", nullptr);
    ASSERT_NE(piTypes, nullptr);
    CVisiteurModuleYAML vTypes;
    SlotYAML<int (*)(void*, IVisiteurYAML&)>(piTypes, ElementYAMLSlot::veParcourt)(piTypes, vTypes);
    EXPECT_EQ(vTypes.m_s, "{a=16,b=16,c=275,}");
    SlotYAML<void (*)(void*)>(piTypes, ElementYAMLSlot::vRelease)(piTypes);
    for (const char* psz : {"key: value\nno colon\n", "[a, , b]\n", "--- a\n... b\n", "a: \"open\n"}) {
        EXPECT_EQ(pfnAnalyse(piFactory, psz, nullptr), nullptr) << psz;
    }
    // A writer and a presentation from the factory, each given back.
    void* piGen = SlotYAML<void* (*)(void*, void*)>(piFactory, FactoryYAMLSlot::vpiConstruitGenerateur)(piFactory,
                                                                                                   nullptr);
    ASSERT_NE(piGen, nullptr);
    EXPECT_EQ(SlotYAML<int (*)(void*)>(piGen, GenerateurYAMLSlot::vnGetVersionIGenerateurYAML)(piGen), 3);
    EXPECT_EQ(SlotYAML<void* (*)(void*)>(piGen, GenerateurYAMLSlot::vpclGetErreur)(piGen), nullptr);
    SlotYAML<void (*)(void*)>(piGen, GenerateurYAMLSlot::vRelease)(piGen);
    void* piPres = SlotYAML<void* (*)(void*)>(piFactory, FactoryYAMLSlot::vpiConstruitPresentation)(piFactory);
    ASSERT_NE(piPres, nullptr);
    EXPECT_EQ(SlotYAML<int (*)(void*)>(piPres, PresentationYAMLSlot::vnGetVersionIPresentationYAML)(piPres), 1);
    EXPECT_EQ(SlotYAML<int32_t (*)(void*)>(piPres, PresentationYAMLSlot::AddRef)(piPres), 2);
    EXPECT_EQ(SlotYAML<int32_t (*)(void*)>(piPres, PresentationYAMLSlot::Release)(piPres), 1);
    EXPECT_EQ(SlotYAML<int32_t (*)(void*)>(piPres, PresentationYAMLSlot::Release)(piPres), 0);
}
