// The groupware's calling stubs reached through its generated tables, as the
// virtual machine reaches them: the results handed back through the call
// record (slot 133) or the member context (slot 181), the special names in
// both languages, the shared "not available" stub, and the class stubs over
// the user and OAuth parameter objects (strings shared, not copied).
#include <gtest/gtest.h>

#include <string>

#include "base/abi/CtxInfo.h"
#include "base/abi/KLLClasse.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/lang/StubsGPU.h"
#include "groupware/lang/TablesGPU.h"
#include "groupware/objects/KLUtilisateur.h"
#include "groupware/session/Groupware.h"
#include "host/services/HostServices.h"
#include "host/tests/partage/FixtureServicesHote.h"

namespace {

class StubsGPU : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        m_bUSAvant = CGroupware::ms_bVersionUS;
    }
    void TearDown() override {
        CGroupware::ms_bVersionUS = m_bUSAvant;
        CFixtureServicesHote::TearDown();
    }
    // Calls syntax k of the function numbered n through the table, as the
    // virtual machine does, and takes the value it handed back.
    kvhost::CHostResultat Appelle(int nFonction, int k, void** pp = nullptr) {
        const STKLFonction& f = __gstTabFonction2[nFonction - 1];
        EXPECT_EQ(f.nElement, static_cast<uint32_t>(nFonction));
        STKLAppel appel{};
        appel.piVM = &kvhost::VM();
        appel.nIndice = f.nPosition;
        appel.nSlotResultat = ++m_nId;
        kvhost::CHostResultat r;
        EXPECT_EQ(f.pstSyntaxes[k].pfnHandler(&appel, &m_compo, pp), 0);
        kvhost::VM().bPrendResultat(m_nId, r);
        return r;
    }
    const STKLOClasse& Classe(int i) { return *__gpstTabClasse_2[i]; }
    const STKLProprieteClasse& Propriete(int nClasse, const char* pszNomMajuscule) {
        const STKLOClasse& c = Classe(nClasse);
        for (uint32_t i = 0; i < c.nNbPropriete; ++i)
            if (c.pstProprietes[i].nHashNom == KLL_nHashNom(pszNomMajuscule)) return c.pstProprietes[i];
        ADD_FAILURE() << pszNomMajuscule;
        return c.pstProprietes[0];
    }

    CCompoGPU m_compo;
    uint32_t m_nId = 1000;
    int m_bUSAvant = 0;
};

TEST_F(StubsGPU, SpecialNamesInBothLanguages) {
    struct SCas {
        int nFonction;
        const wchar_t* pszFR;
        const wchar_t* pszUS;
    };
    const SCas cas[] = {
        {33, L"SUPERVISEUR", L"SUPERVISOR"},
        {34, L"DEFAUT", L"DEFAULT"},
        {35, L"<AUCUN>", L"<NONE>"},
        {36, L"Visiteur (non connect\u00e9)", L"Visitor (not connected)"},
        {37, L"Utilisateurs enregistr\u00e9s", L"Registered users"},
    };
    for (const SCas& c : cas)
        for (int bUS : {0, 1}) {
            CGroupware::ms_bVersionUS = bUS;
            const kvhost::CHostResultat r = Appelle(c.nFonction, 0);
            EXPECT_EQ(r.nCode, 121) << c.nFonction;
            EXPECT_EQ(r.sTexte, bUS ? c.pszUS : c.pszFR) << c.nFonction;
        }
}

TEST_F(StubsGPU, LdapInformationIsAnIntegerForKindsZeroTwoThree) {
    for (int n : {0, 1, 2, 3, 4, -1, 999}) {
        void* pp[1] = {&n};
        const kvhost::CHostResultat r = Appelle(17, 0, pp);
        EXPECT_EQ(r.nCode, 31) << n;
        if (n == 0 || n == 2 || n == 3) {
            EXPECT_EQ(r.wTypeAny, ANYTYPE_KLI4) << n;
            EXPECT_EQ(r.nEntier, 0) << n;
        } else {
            EXPECT_EQ(r.wTypeAny, ANYTYPE_KLDSTRW) << n;
            EXPECT_EQ(r.sTexte, L"") << n;
        }
    }
    // A frame slot without an address: nothing handed back, nothing called.
    void* pp[1] = {nullptr};
    EXPECT_EQ(Appelle(17, 0, pp).nCode, 0);
}

TEST_F(StubsGPU, SharedStubRaisesNotAvailable) {
    STKLAppel appel{};
    appel.piVM = &kvhost::VM();
    EXPECT_EQ(KLL_GPU_NonDisponible(&appel, &m_compo, nullptr), 0);
    EXPECT_EQ(m_compo.pclGetError()->nGetUserErrorCode(), static_cast<unsigned>(GPUERR_NON_DISPONIBLE));
    m_compo.RAZError();
    EXPECT_EQ(KLL_GPU_NonDisponible(nullptr, nullptr, nullptr), 0);
    m_compo.RAZError();
    // Functions 1 and 28 run the same syntaxes.
    EXPECT_EQ(__gstTabFonction2[27].pstSyntaxes, __gstTabFonction2[0].pstSyntaxes);
    EXPECT_EQ(__gstTabFonction2[27].nPosition, 27);
}

TEST_F(StubsGPU, AuthLoginGivesNoObject) {
    int n = 1, m = 2;
    void* pp[2] = {&n, &m};
    for (int k : {0, 1}) {
        const kvhost::CHostResultat r = Appelle(39, k, pp);
        EXPECT_EQ(r.pObjet, nullptr) << k;
        EXPECT_EQ(m_compo.pclGetError()->nGetUserErrorCode(), 0u) << k;
    }
}

TEST_F(StubsGPU, UserPropertiesShareTheirStrings) {
    const STKLOClasse& c = Classe(0);
    CCtxInfo ctx;
    ctx.m_piVM = &kvhost::VM();
    auto pfnC0 = KLL_pfnDepuisSyntaxe<PFN_KLLConstructeurStub>(c.pstConstructeurs[0].pfnHandler);
    IObjetComposante* pi = pfnC0(nullptr, &ctx, nullptr);
    ASSERT_NE(pi, nullptr);
    auto* p = static_cast<CKLUtilisateur*>(pi->vpGetObjetC());
    EXPECT_EQ(reinterpret_cast<PFN_KLLGlobalStub>(const_cast<void*>(c.pfnGOG))(&ctx, nullptr), nullptr);

    // The setter shares the caller's string: one buffer, two holders.
    CXYString<wchar_t> sNom(L"Dupont");
    unsigned char* args[1] = {reinterpret_cast<unsigned char*>(&sNom)};
    const STKLProprieteClasse& nom = Propriete(0, "NOM");
    reinterpret_cast<PFN_KLLSetterStub>(const_cast<void*>(nom.pfnSetter))(p, args, &ctx, nullptr);
    EXPECT_EQ(p->m_sNom.pszGet(), sNom.pszGet());
    reinterpret_cast<PFN_KLLGetterStub>(const_cast<void*>(nom.pfnGetter1))(p, &ctx, nullptr);
    kvhost::CHostResultat r;
    ASSERT_TRUE(kvhost::VM().bPrendResultatContexte(&ctx, r));
    EXPECT_EQ(r.nCode, 121);
    EXPECT_EQ(r.sTexte, L"Dupont");

    // Booleans are 32-bit; Active is the activation flag.
    int32_t b = 1;
    args[0] = reinterpret_cast<unsigned char*>(&b);
    reinterpret_cast<PFN_KLLSetterStub>(const_cast<void*>(Propriete(0, "ACTIVE").pfnSetter))(p, args, &ctx, nullptr);
    EXPECT_EQ(p->m_bActivationOk, 1);
    EXPECT_EQ(p->m_bSuperviseur, 0);

    // Copy into a second object, then reset the first: the copy keeps its values.
    IObjetComposante* pi2 = pfnC0(nullptr, &ctx, nullptr);
    auto* p2 = static_cast<CKLUtilisateur*>(pi2->vpGetObjetC());
    reinterpret_cast<PFN_KLLCopieStub>(const_cast<void*>(c.pfnConstruction))(p2, p, &ctx, nullptr);
    reinterpret_cast<PFN_KLLRAZStub>(const_cast<void*>(c.pfnRAZ))(p, &ctx, nullptr);
    EXPECT_STREQ(p->m_sNom.pszGet(), L"");
    EXPECT_EQ(p->m_bActivationOk, 0);
    EXPECT_STREQ(p2->m_sNom.pszGet(), L"Dupont");
    EXPECT_EQ(p2->m_bActivationOk, 1);
    pi->vRelease();
    pi2->vRelease();
}

TEST_F(StubsGPU, OAuthIdentifierIs64Bit) {
    const STKLOClasse& c = Classe(1);
    CCtxInfo ctx;
    ctx.m_piVM = &kvhost::VM();
    // The type stub keeps the description the machine hands over.
    ITypeDescription* piAvant = CKLOAuthParametres::ms_piType;
    auto* piType = reinterpret_cast<ITypeDescription*>(&ctx);
    ITypeDescription** ppi = reinterpret_cast<PFN_KLLTypeStub>(const_cast<void*>(c.pfnTypeDescr))(piType);
    EXPECT_EQ(ppi, &CKLOAuthParametres::ms_piType);
    EXPECT_EQ(*ppi, piType);
    CKLOAuthParametres::ms_piType = piAvant;

    IObjetComposante* pi = KLL_pfnDepuisSyntaxe<PFN_KLLConstructeurStub>(c.pstConstructeurs[0].pfnHandler)(
        nullptr, &ctx, nullptr);
    ASSERT_NE(pi, nullptr);
    auto* p = static_cast<CKLOAuthParametres*>(pi->vpGetObjetC());
    int64_t n = 0x123456789LL;
    unsigned char* args[1] = {reinterpret_cast<unsigned char*>(&n)};
    const STKLProprieteClasse& id = Propriete(1, "IDENTIFIANT");
    EXPECT_EQ(id.nType, 9u);
    reinterpret_cast<PFN_KLLSetterStub>(const_cast<void*>(id.pfnSetter))(p, args, &ctx, nullptr);
    EXPECT_EQ(p->m_nIdentifiant, 0x123456789LL);
    reinterpret_cast<PFN_KLLGetterStub>(const_cast<void*>(id.pfnGetter1))(p, &ctx, nullptr);
    kvhost::CHostResultat r;
    ASSERT_TRUE(kvhost::VM().bPrendResultatContexte(&ctx, r));
    EXPECT_EQ(r.nEntier, 0x123456789LL);
    // A setter given no value leaves the field as it was.
    args[0] = nullptr;
    reinterpret_cast<PFN_KLLSetterStub>(const_cast<void*>(id.pfnSetter))(p, args, &ctx, nullptr);
    EXPECT_EQ(p->m_nIdentifiant, 0x123456789LL);
    pi->vRelease();
}

}  // namespace
