// The server's request and answer types through their language entries, the
// call record filled from a call of an operation, and the call's interface
// through its raw slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/CtxInfo.h"
#include "base/abi/IAppelProcedure.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/soap/ParametreServeurWS.h"
#include "xml/testing/FixtureXML.h"

extern "C" {
IObjetComposante* KLL_CParametreServeurWS_C_0(unsigned char**, CCtxInfo*, CXError*);
void KLL_CParametreServeurWS_C(void*, void*, CCtxInfo*, CXError*);
void KLL_CParametreServeurWS_RAZ(void*, CCtxInfo*, CXError*);
void KLL_CParametreServeurWS_G_SourceXML(void*, CCtxInfo*, CXError*);
void KLL_CParametreServeurWS_FS_SourceXML(void*, unsigned char**, CCtxInfo*, CXError*);
IObjetComposante* KLL_CRetourServeurWS_C_0(unsigned char**, CCtxInfo*, CXError*);
void KLL_CRetourServeurWS_C(void*, void*, CCtxInfo*, CXError*);
void KLL_CRetourServeurWS_RAZ(void*, CCtxInfo*, CXError*);
void KLL_CRetourServeurWS_G_SourceXML(void*, CCtxInfo*, CXError*);
void KLL_CRetourServeurWS_S_SourceXML(void*, unsigned char**, CCtxInfo*, CXError*);
}

namespace {
// A virtual machine that keeps the binary values handed back.
struct CVMRetour : IVM {
    std::vector<std::string> valeurs;
    std::vector<int> codes;
    int nRenvoieValeurPropriete(void*, const void* pValeur, int nCode) override {
        codes.push_back(nCode);
        const auto* p = static_cast<const CKLBIN*>(pValeur);
        // The explicit length keeps zero bytes inside the value, and a null data pointer becomes
        // an empty literal, so an empty binary is recorded as an empty string.
        valeurs.emplace_back(reinterpret_cast<const char*>(p->pGetData() ? p->pGetData() : reinterpret_cast<const unsigned char*>("")),
                             static_cast<size_t>(p->nGetSize()));
        return 0;
    }
};

// Takes the length from the string rather than from a terminator, so bytes after a zero byte are
// kept.
CKLBIN Octets(const std::string& s) {
    return CKLBIN(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
}

// One row holds the entries of one type, so the same test body runs on both. The rows are filled
// by position: two fields of the same signature, such as pfnRAZ and pfnLit, could be swapped
// without a compile error.
struct STEntrees {
    IObjetComposante* (*pfnCree)(unsigned char**, CCtxInfo*, CXError*);
    void (*pfnCopie)(void*, void*, CCtxInfo*, CXError*);
    void (*pfnRAZ)(void*, CCtxInfo*, CXError*);
    void (*pfnLit)(void*, CCtxInfo*, CXError*);
    void (*pfnEcrit)(void*, unsigned char**, CCtxInfo*, CXError*);
};
}  // namespace

class ServeurWS : public FixtureXML {};

TEST_F(ServeurWS, SourceXMLIsReadWrittenSharedOnCopyAndEmptiedOnReset) {
    const STEntrees types[] = {
        {KLL_CParametreServeurWS_C_0, KLL_CParametreServeurWS_C, KLL_CParametreServeurWS_RAZ,
         KLL_CParametreServeurWS_G_SourceXML, KLL_CParametreServeurWS_FS_SourceXML},
        {KLL_CRetourServeurWS_C_0, KLL_CRetourServeurWS_C, KLL_CRetourServeurWS_RAZ, KLL_CRetourServeurWS_G_SourceXML,
         KLL_CRetourServeurWS_S_SourceXML},
    };
    for (const STEntrees& t : types) {
        CVMRetour vm;
        CCtxInfo ctx;
        ctx.m_piVM = &vm;
        IObjetComposante* piA = t.pfnCree(nullptr, &ctx, nullptr);
        IObjetComposante* piB = t.pfnCree(nullptr, &ctx, nullptr);
        ASSERT_TRUE(piA && piB);
        void* pA = piA->vpGetObjetC();
        void* pB = piB->vpGetObjetC();
        // Empty at construction.
        t.pfnLit(pA, &ctx, nullptr);
        // The length is passed because the text has a zero byte in its middle; built from the
        // pointer alone, the string would stop there.
        const std::string sMessage = std::string("<e:Envelope xmlns:e='urn:e'>\0</e:Envelope>", 41);
        CKLBIN clSource = Octets(sMessage);
        // The write entry receives its argument as an array of addresses, here one slot pointing
        // at the CKLBIN object itself and not at its bytes.
        unsigned char* args[] = {reinterpret_cast<unsigned char*>(&clSource)};
        t.pfnEcrit(pA, args, &ctx, nullptr);
        t.pfnLit(pA, &ctx, nullptr);
        // The copy shares the bytes: the same buffer, not a new one.
        t.pfnCopie(pB, pA, &ctx, nullptr);
        // Comparing with clSource, not with pA, shows that the write shared the buffer as well as
        // the copy.
        EXPECT_EQ(static_cast<CMessageServeurWS*>(pB)->clGetSourceXML().pGetData(), clSource.pGetData());
        t.pfnLit(pB, &ctx, nullptr);
        t.pfnCopie(pA, pA, &ctx, nullptr);  // itself: nothing changes
        // Resetting A must leave B's content alone; the two reads that follow check both sides.
        t.pfnRAZ(pA, &ctx, nullptr);
        t.pfnLit(pA, &ctx, nullptr);
        t.pfnLit(pB, &ctx, nullptr);
        // In order: A when new, A after the write, B after the copy, A after its reset, B after
        // A's reset. The last two differ because the reset drops A's hold on the buffer without
        // emptying the buffer.
        const std::vector<std::string> attendu = {"", sMessage, sMessage, "", sMessage};
        EXPECT_EQ(vm.valeurs, attendu);
        // One code for each of the five reads, the same for both types, whether the value is empty
        // or not.
        EXPECT_EQ(vm.codes, std::vector<int>(5, 28));
        piA->vRelease();
        piB->vRelease();
    }
}

namespace {
// A call of an operation: its values, and the slots it was reached through.
struct CAppelTest final : IAppelProcedure {
    // When null, the methods answer without noting anything, which is how the fill tests use this
    // type.
    kvabitest::CJournalSlots* pJournal = nullptr;
    IVM* piVM = nullptr;
    std::vector<CAny> valeurs;
    // Index whose reading is refused; -1 matches no valid index, so nothing is refused by default.
    int nEchec = -1;
    void IAppelProcedureReserved0() override {
        if (pJournal) pJournal->Note(0);
    }
    IVM* piGetVM() override {
        if (pJournal) pJournal->Note(1);
        return piVM;
    }
    int nGetNbParametre() override {
        if (pJournal) pJournal->Note(2);
        return static_cast<int>(valeurs.size());
    }
    bool bGetParametre(int i, CAny* pcl) override {
        if (pJournal) pJournal->Note(3);
        // All refusals come before the element access, and *pcl is left untouched when one
        // applies.
        if (i == nEchec || i < 0 || i >= static_cast<int>(valeurs.size())) return false;
        *pcl = valeurs[static_cast<size_t>(i)];
        return true;
    }
};

CAny Entier(int n) {
    CAny a;
    // The type goes in first, since SetValue is given just the address of the int.
    a.__SetType(8);
    a.SetValue(&n);
    return a;
}
}  // namespace

class ParametreAppelWebService : public FixtureXML {};

TEST_F(ParametreAppelWebService, InterfaceOfACallAtItsSlots) {
    kvabitest::CJournalSlots journal;
    CAppelTest appel;
    appel.pJournal = &journal;
    CAny a;
    // The call holds no values, so slot 3 notes itself and then returns false; the journal is what
    // counts here, and an empty string means that no mismatch was reported.
    const std::string s = kvabitest::sVerifieSlots(
        static_cast<IAppelProcedure*>(&appel), journal,
        {{0, [](void* pi, int n) { kvabitest::AppelSlot<void>(pi, n); }},
         {1, [](void* pi, int n) { kvabitest::AppelSlot<IVM*>(pi, n); }},
         {2, [](void* pi, int n) { kvabitest::AppelSlot<int>(pi, n); }},
         {3, [&a](void* pi, int n) { kvabitest::AppelSlot<bool>(pi, n, 0, &a); }}});
    EXPECT_EQ(s, "");
}

TEST_F(ParametreAppelWebService, FillFromACall) {
    // The narrow constructor must give the same wide name, accent included; the other expectations
    // fix the defaults of a record that was never filled.
    CParametreAppelWebService clVide("Opération");
    EXPECT_EQ(clVide.sGetOperation(), L"Opération");
    EXPECT_EQ(clVide.m_nMethodeHTTP, 2);
    EXPECT_EQ(clVide.m_nAuthentification, 16);
    EXPECT_EQ(clVide.m_nTimeOut, -1);
    EXPECT_EQ(clVide.m_clResultat.nGetTypeCode(), 0);

    CVMRetour vm;
    CAppelTest appel;
    appel.piVM = &vm;
    CParametreAppelWebService cl(L"Op");
    // No parameter: the fill succeeds, parameters stay simple.
    ASSERT_TRUE(cl.bInitialise(&appel, nullptr));
    EXPECT_EQ(cl.nGetNbParametre(), 0);
    EXPECT_EQ(cl.piGetVM(), &vm);
    EXPECT_TRUE(cl.bParametresSimples());

    appel.valeurs = {Entier(4), Entier(7)};
    ASSERT_TRUE(cl.bInitialise(&appel, nullptr));
    ASSERT_EQ(cl.nGetNbParametre(), 2);
    int n = 0;
    // Indexes start at 0, so index 1 is the second value, 7.
    cl.clGetParametre(1).nFillBuffer(&n);
    EXPECT_EQ(n, 7);
    EXPECT_TRUE(cl.bParametresSimples());

    // A parameter holding an object: not simple.
    CAny clObjet;
    // Just the type code is set, with no object behind it; that is enough to make the record not
    // simple.
    clObjet.__SetType(CParametreAppelWebService::kTYPE_OBJET);
    ASSERT_EQ(clObjet.nGetTypeCode(), CParametreAppelWebService::kTYPE_OBJET);
    appel.valeurs.push_back(clObjet);
    ASSERT_TRUE(cl.bInitialise(&appel, nullptr));
    // Three and not five: a fill replaces the two values left by the previous one.
    EXPECT_EQ(cl.nGetNbParametre(), 3);
    EXPECT_FALSE(cl.bParametresSimples());

    // A parameter that cannot be read ends the fill; a new fill starts over.
    appel.nEchec = 1;
    EXPECT_FALSE(cl.bInitialise(&appel, nullptr));
    appel.nEchec = -1;
    // One integer remains, so the count must fall to 1 and the simple flag, false since the object
    // was read, must come back to true.
    appel.valeurs.resize(1);
    ASSERT_TRUE(cl.bInitialise(&appel, nullptr));
    EXPECT_EQ(cl.nGetNbParametre(), 1);
    EXPECT_TRUE(cl.bParametresSimples());
    // A null call is refused with false.
    EXPECT_FALSE(cl.bInitialise(nullptr, nullptr));
}
