// The resource commands of a loaded module, as the virtual machine uses
// them: `CommandeComposante` 2 (install the lookup override), 3 (load a
// message into the caller's buffer) and 4 (usage count), and the embedded
// resources through `DLLRES_pLoadResourceModule`. The request record is
// built here by raw offsets, independently of the modules' headers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>

#include "host/driver/ModuleHost.h"

using namespace kvhost;

struct _stMyModuleInfo;

namespace {

using PFN_Commande = int (*)(int, intptr_t);
// The export as modules declare it (the record type named the same way, so
// that the call goes through the function's own type).
using PFN_Ressource = const void* (*)(const _stMyModuleInfo*, int, const wchar_t*, int*);

// Request of type 3: size@0, number@4, buffer@8, capacity@16, result@20.
struct CDemande {
    unsigned char aby[24] = {};
    CDemande(uint32_t nNumero, wchar_t* psz, int32_t nCapacite) {
        const uint32_t nTaille = 24;
        std::memcpy(aby + 0, &nTaille, 4);
        std::memcpy(aby + 4, &nNumero, 4);
        std::memcpy(aby + 8, &psz, 8);
        std::memcpy(aby + 16, &nCapacite, 4);
        const int32_t nResultat = -99;
        std::memcpy(aby + 20, &nResultat, 4);
    }
    int32_t nResultat() const {
        int32_t n;
        std::memcpy(&n, aby + 20, 4);
        return n;
    }
};

std::map<unsigned, std::wstring> gmTextesVM;
int nOverrideVM(unsigned nNumero, wchar_t* psz, int nCapacite) {
    auto it = gmTextesVM.find(nNumero);
    if (it == gmTextesVM.end()) return 0;
    const int n = static_cast<int>(it->second.size());
    // Asked again with a capacity of exactly the length, when the first buffer was too small.
    if (n <= nCapacite) std::wmemcpy(psz, it->second.c_str(), static_cast<size_t>(n));
    return n;
}

class RessourcesModule : public ::testing::Test {
protected:
    void SetUp() override {
        m_nLangue = Settings().nLangueVM;
        std::string err;
        m_ = CModule::Charge(KV_TESTMOD_PATH, err);
        ASSERT_TRUE(m_) << err;
        m_pfnCommande = m_->Symbole<PFN_Commande>("CommandeComposante");
        ASSERT_NE(m_pfnCommande, nullptr);
    }
    void TearDown() override {
        if (m_pfnCommande) m_pfnCommande(2, 0);
        m_.reset();
        Settings().nLangueVM = m_nLangue;
    }
    int nCharge(uint32_t nNumero, wchar_t* psz, int nCapacite, int32_t* pnResultat = nullptr) {
        CDemande d(nNumero, psz, nCapacite);
        const int n = m_pfnCommande(3, reinterpret_cast<intptr_t>(d.aby));
        if (pnResultat) *pnResultat = d.nResultat();
        return n;
    }
    std::unique_ptr<CModule> m_;
    PFN_Commande m_pfnCommande = nullptr;
    int m_nLangue = 12;
};

TEST_F(RessourcesModule, LoadsMessagesInTheVirtualMachinesLanguage) {
    wchar_t sz[100];
    const struct {
        int nLangue;
        uint32_t nNumero;
        const wchar_t* psz;
    } cas[] = {
        {12, 1001, L"Le fichier \u00ab %s \u00bb est introuvable."},
        {10, 1001, L"No se encuentra el archivo \u00ab%s\u00bb."},
        {9, 1001, L"The file \"%s\" cannot be found."},
        {4, 28003, L"Read error in the file \"%s\"."},  // the base library's messages are there too
    };
    for (const auto& c : cas) {
        // The module reads the language through the pointer the host handed it.
        Settings().nLangueVM = c.nLangue;
        int32_t nResultat = 0;
        const int n = nCharge(c.nNumero, sz, 100, &nResultat);
        EXPECT_EQ(n, static_cast<int>(std::wcslen(c.psz))) << c.nLangue;
        EXPECT_EQ(nResultat, n);
        EXPECT_STREQ(sz, c.psz);
    }
    Settings().nLangueVM = 9;
    EXPECT_EQ(nCharge(1001, sz, 10), 9);
    EXPECT_STREQ(sz, L"The file ");
    EXPECT_EQ(nCharge(1004, sz, 100), 0);
    EXPECT_EQ(nCharge(0, nullptr, 0), 0);  // another module's "initialise your resources"

    EXPECT_EQ(m_pfnCommande(4, 1002), 1);
    EXPECT_EQ(m_pfnCommande(4, 1001), 0);
    EXPECT_EQ(m_pfnCommande(4, 1004), -1);
    EXPECT_EQ(m_pfnCommande(7, 1001), 0);
}

TEST_F(RessourcesModule, TheOverrideAnswersFirst) {
    gmTextesVM = {{1001, L"Texte de la machine virtuelle"}, {7000, std::wstring(400, L'v')}};
    EXPECT_EQ(m_pfnCommande(2, reinterpret_cast<intptr_t>(&nOverrideVM)), 1);
    Settings().nLangueVM = 9;
    wchar_t sz[500];
    EXPECT_EQ(nCharge(1001, sz, 500), 29);
    EXPECT_STREQ(sz, L"Texte de la machine virtuelle");
    // Longer than the buffer: cut to what fits.
    EXPECT_EQ(nCharge(7000, sz, 100), 99);
    EXPECT_EQ(std::wstring(sz), std::wstring(99, L'v'));
    EXPECT_EQ(nCharge(7000, sz, 500), 400);
    // Unknown to the override: the module's own.
    EXPECT_EQ(nCharge(1008, sz, 500), 12);
    EXPECT_STREQ(sz, L"100 %% done.");
    // Removed.
    EXPECT_EQ(m_pfnCommande(2, 0), 1);
    EXPECT_EQ(nCharge(1001, sz, 500), 30);
    EXPECT_STREQ(sz, L"The file \"%s\" cannot be found.");
}

TEST_F(RessourcesModule, EmbeddedResourcesThroughTheExport) {
    auto pfn = m_->Symbole<PFN_Ressource>("DLLRES_pLoadResourceModule");
    ASSERT_NE(pfn, nullptr);
    int nTaille = -1;
    const void* p = pfn(nullptr, 10, L"LOGO", &nTaille);  // null: the module's own record
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(nTaille, 8);
    EXPECT_EQ(std::memcmp(p, "\x89PNG", 4), 0);
    p = pfn(nullptr, 23, L"NOTICE", nullptr);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(static_cast<const char*>(p), "kv250tst64");
    nTaille = -1;
    EXPECT_EQ(pfn(nullptr, 11, L"LOGO", &nTaille), nullptr);
    EXPECT_EQ(pfn(nullptr, 10, L"logo", &nTaille), nullptr);
    EXPECT_EQ(nTaille, -1);
}

}  // namespace
