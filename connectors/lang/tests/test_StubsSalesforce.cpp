// The Salesforce records' stubs reached through the module's tables as the
// virtual machine reaches them: texts, flags and date-times forced and read
// back with their result codes, the "fields" lines, the getter-only
// compatible locale, the arrays' collections over the records' lists, copy
// and reset.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "base/abi/CtxInfo.h"
#include "base/abi/IObjetCollection.h"
#include "base/abi/IVM.h"
#include "base/abi/KLLClasse.h"
#include "base/abi/KLLDescriptor.h"
#include "base/dates/DateTimeBase.h"
#include "connectors/lang/TablesGGL.h"
#include "connectors/salesforce/SFDeleteResult.h"
#include "connectors/salesforce/SFError.h"
#include "connectors/salesforce/SFGetDeletedResult.h"
#include "connectors/salesforce/SFLeadConvert.h"

namespace stubs_sf {

struct STValeur {
    int nCode = 0;
    std::wstring sTexte;
    long long n = 0;
    void* p = nullptr;
};

class CVMSF final : public IVM {
public:
    int nRenvoieValeurPropriete(void*, const void* pValeur, int nCode) override {
        STValeur v;
        v.nCode = nCode;
        switch (nCode & 0xFF) {
            case 0x01: v.n = *static_cast<const int*>(pValeur); break;
            case 0x1A: v.n = *static_cast<const long long*>(pValeur); break;
            case 0x6F: v.p = *static_cast<void* const*>(pValeur); break;
            case 0x10: v.sTexte = static_cast<const CXYString<wchar_t>*>(pValeur)->pszGet() ?: L""; break;
            default: break;
        }
        resultats.push_back(v);
        return 0;
    }
    std::vector<STValeur> resultats;
};

const STKLOClasse* pstClasse(const char* pszNom) {
    for (int i = 0; i < gstTablesGGL60.nNbClasse; ++i) {
        const STKLOClasse* p = gstTablesGGL60.ppstClasses[i];
        if (std::strstr(p->pszTypeRef, pszNom)) return p;
    }
    return nullptr;
}

class StubsSalesforce : public ::testing::Test {
protected:
    void SetUp() override { m_ctx.m_piVM = &m_vm; }
    const STKLProprieteClasse* pstPropriete(const STKLOClasse* c, const char* pszNom) {
        std::string s(pszNom);
        for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        for (uint32_t i = 0; i < c->nNbPropriete; ++i)
            if (c->pstProprietes[i].nHashNom == KLL_nHashNom(s.c_str())) return &c->pstProprietes[i];
        return nullptr;
    }
    STValeur Lit(const STKLOClasse* c, void* pObjet, const char* pszNom) {
        const STKLProprieteClasse* p = pstPropriete(c, pszNom);
        EXPECT_NE(p, nullptr) << pszNom;
        m_vm.resultats.clear();
        if (!p) return {};
        const void* pfn = p->pfnGetter1 ? p->pfnGetter1 : p->pfnGetter2;
        reinterpret_cast<PFN_KLLGetterStub>(const_cast<void*>(pfn))(pObjet, &m_ctx, nullptr);
        return m_vm.resultats.empty() ? STValeur{} : m_vm.resultats.back();
    }
    // The forced setter of a property; none is a plain setter.
    void Force(const STKLOClasse* c, void* pObjet, const char* pszNom, const void* pValeur) {
        const STKLProprieteClasse* p = pstPropriete(c, pszNom);
        ASSERT_NE(p, nullptr) << pszNom;
        EXPECT_EQ(p->pfnSetter, nullptr) << pszNom;
        ASSERT_NE(p->pfnSetterDirect, nullptr) << pszNom;
        unsigned char* pp[] = {static_cast<unsigned char*>(const_cast<void*>(pValeur))};
        reinterpret_cast<PFN_KLLSetterStub>(const_cast<void*>(p->pfnSetterDirect))(pObjet, pp, &m_ctx, nullptr);
    }
    IObjetCollection* piTableau(const STKLOClasse* c, void* pObjet) {
        if (c->nNbEnumerateur != 1) return nullptr;
        const auto* t = static_cast<const STKLTableauClasse*>(c->pEnumerateurs);
        return reinterpret_cast<PFN_KLLTableauStub>(const_cast<void*>(t->pfnTableau))(pObjet, &m_ctx, nullptr);
    }
    CVMSF m_vm;
    CCtxInfo m_ctx;
};

TEST_F(StubsSalesforce, ChangeResultAndItsErrors) {
    const STKLOClasse* c = pstClasse("GGL:sfR\xc3\x83\xc2\xa9sultatSupprime");
    const STKLOClasse* ce = pstClasse("GGL:sfErreur");
    ASSERT_TRUE(c && ce);
    CSFDeleteResult* r = CSFDeleteResult::s_pclCreeObjet(nullptr, nullptr);
    const CXYString<wchar_t> id(L"001A");
    const int b = 1;
    Force(c, r, "ID", &id);
    Force(c, r, "success", &b);
    EXPECT_EQ(Lit(c, r, "ID").sTexte, L"001A");
    STValeur v = Lit(c, r, "success");
    EXPECT_EQ(v.nCode, 0x01);
    EXPECT_EQ(v.n, 1);
    // Every read of the array is a new collection over the result's list.
    CSFError* e = CSFError::s_pclCreeObjet(nullptr, nullptr);
    const CXYString<wchar_t> champs(L"Name\r\nEmail");
    Force(ce, e, "fields", &champs);
    EXPECT_EQ(Lit(ce, e, "fields").sTexte, L"Name\r\nEmail");
    Force(ce, e, "Message", &id);
    EXPECT_EQ(Lit(ce, e, "message").sTexte, L"001A");
    r->pclCreateListe("errors")->Ajoute(e);
    e->vSetParent(r);
    IObjetCollection* pi = piTableau(c, r);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->vnGetNbElementCollection(&m_ctx, nullptr), 1);
    pi->vRelease();
    // Copy and reset through their stubs.
    CSFDeleteResult* k = CSFDeleteResult::s_pclCreeObjet(nullptr, nullptr);
    reinterpret_cast<PFN_KLLCopieStub>(const_cast<void*>(c->pfnConstruction))(k, r, &m_ctx, nullptr);
    EXPECT_EQ(Lit(c, k, "ID").sTexte, L"001A");
    reinterpret_cast<PFN_KLLRAZStub>(const_cast<void*>(c->pfnRAZ))(r, &m_ctx, nullptr);
    EXPECT_EQ(Lit(c, r, "ID").sTexte, L"");
    EXPECT_EQ(Lit(c, r, "success").n, 0);
    pi = piTableau(c, k);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->vnGetNbElementCollection(&m_ctx, nullptr), 1);
    pi->vRelease();
    k->vRelease();
    r->vRelease();
}

TEST_F(StubsSalesforce, DatesIdsAndTheCompatibleLocale) {
    const STKLOClasse* cm = pstClasse("GGL:sfR\xc3\x83\xc2\xa9sultatRechercheModifi\xc3\x83\xc2\xa9");
    const STKLOClasse* cu = pstClasse("GGL:sfInfoUtilisateur");
    ASSERT_TRUE(cm && cu);
    CSFGetUpdatedResult* m = CSFGetUpdatedResult::s_pclCreeObjet(nullptr, nullptr);
    CDateTime dt;
    dt.InitDate();
    dt.Set(2015, 6, 1, 8, 30, 0, 0);
    Force(cm, m, "latestDateCovered", &dt);
    STValeur v = Lit(cm, m, "latestDateCovered");
    EXPECT_EQ(v.nCode, 0x1A);
    CDateTime lu;
    std::memcpy(&lu, &v.n, sizeof lu);
    EXPECT_EQ(lu.nGetAnnee(), 2015);
    EXPECT_EQ(lu.m_dwHeure, dt.m_dwHeure);
    const CXYString<wchar_t> ids(L"001A\r\n\r\n001C");
    Force(cm, m, "ids", &ids);
    EXPECT_EQ(Lit(cm, m, "ids").sTexte, L"001A\r\n\r\n001C");
    m->vRelease();

    CSFGetUserInfoResult* u = CSFGetUserInfoResult::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_EQ(Lit(cu, u, "userLocale_compat").sTexte, L"");
    const CXYString<wchar_t> loc(L"fr_FR");
    Force(cu, u, "userLocale", &loc);
    EXPECT_EQ(Lit(cu, u, "userLocale_compat").sTexte, L"fr_FR");
    const STKLProprieteClasse* p = pstPropriete(cu, "userLocale_compat");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pfnSetter, nullptr);
    EXPECT_EQ(p->pfnSetterDirect, nullptr);
    u->vRelease();
}

TEST_F(StubsSalesforce, LeadConvertSettersAndTheLoginsUserInformation) {
    const STKLOClasse* cl = pstClasse("GGL:sfConversionPiste");
    const STKLOClasse* cs = pstClasse("GGL:sfInfoSession");
    const STKLOClasse* cp = pstClasse("GGL:sfProduit");
    ASSERT_TRUE(cl && cs && cp);
    EXPECT_EQ(cp->nNbPropriete, 0u);
    CSFLeadConvert* d = CSFLeadConvert::s_pclCreeObjet(nullptr, nullptr);
    const STKLProprieteClasse* p = pstPropriete(cl, "leadId");
    ASSERT_TRUE(p && p->pfnSetter);
    const CXYString<wchar_t> id(L"00Q1");
    unsigned char* pp[] = {reinterpret_cast<unsigned char*>(const_cast<CXYString<wchar_t>*>(&id))};
    reinterpret_cast<PFN_KLLSetterStub>(const_cast<void*>(p->pfnSetter))(d, pp, &m_ctx, nullptr);
    EXPECT_EQ(Lit(cl, d, "leadId").sTexte, L"00Q1");
    d->vRelease();

    CSFLoginResult* l = CSFLoginResult::s_pclCreeObjet(nullptr, nullptr);
    const CXYString<wchar_t> sid(L"SID");
    Force(cs, l, "IdSession", &sid);
    EXPECT_EQ(Lit(cs, l, "IdSession").sTexte, L"SID");
    STValeur v = Lit(cs, l, "InfoUtilisateur");
    EXPECT_EQ(v.nCode, 0x31006F);
    ASSERT_NE(v.p, nullptr);
    static_cast<IObjetComposante*>(v.p)->vRelease();
    l->vRelease();
}

}  // namespace stubs_sf
