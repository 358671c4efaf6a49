// The calendar types reached through the tables as the virtual machine
// reaches them: constructors, type descriptions, the text members and
// their state rules (an event compares first, a calendar always marks),
// the constant and shared members, the collections, copy and reset, and
// the calendar methods of the connection given no calendar.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/abi/CtxInfo.h"
#include "base/abi/IObjetCollection.h"
#include "base/abi/IVM.h"
#include "base/abi/KLLClasse.h"
#include "base/abi/KLLDescriptor.h"
#include "base/abi/IObjetCollectionModifiable.h"
#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/GoogleAgenda.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/google/GoogleEvenement.h"
#include "connectors/lang/TablesGGL.h"

namespace stubs_agenda {

// One value as a stub sent it. The type code decides which of the other fields is filled; the rest
// keep their defaults, so a test should look at the field that fits the code.
struct STValeur {
    int nCode = 0;
    std::wstring sTexte;
    int64_t n = 0;
    void* p = nullptr;
};

class CVMAgenda final : public IVM {
public:
    // Copies the value during the call, because the stubs may pass the address of a temporary.
    int nRenvoieValeurPropriete(void*, const void* pValeur, int nCode) override {
        STValeur v;
        v.nCode = nCode;
        // The low byte gives the kind and the bits above it the type reference: 0x1F006F & 0xFF is
        // 0x6F, so an object pointer is read. An unknown kind is still recorded, with its code
        // alone.
        switch (nCode & 0xFF) {
            case 0x01: v.n = *static_cast<const int*>(pValeur); break;
            case 0x1A: v.n = *static_cast<const int64_t*>(pValeur); break;
            case 0x10: v.sTexte = static_cast<const CXYString<wchar_t>*>(pValeur)->pszGet(); break;
            case 0x6F: case 0x70: v.p = *static_cast<void* const*>(pValeur); break;
            default: break;
        }
        resultats.push_back(v);
        // Zero means accepted. For an object this passes its reference to the test, which then has
        // to release it.
        return 0;
    }
    std::vector<STValeur> resultats;
};

// Finds a class by a part of its type reference and takes the first match in table order, so
// "GGL:gglEv" is enough for the event. Null when nothing matches, which the callers may assert on.
const STKLOClasse* pstClasseAG(const char* pszNom) {
    for (int i = 0; i < gstTablesGGL60.nNbClasse; ++i)
        if (std::strstr(gstTablesGGL60.ppstClasses[i]->pszTypeRef, pszNom)) return gstTablesGGL60.ppstClasses[i];
    return nullptr;
}
// The tables hold the handlers as untyped pointers. F must be the real prototype, as nothing
// checks it.
template <typename F>
F pfnDeAG(const void* p) {
    return reinterpret_cast<F>(const_cast<void*>(p));
}

class StubsAgenda : public ::testing::Test {
protected:
    // The stubs reach the recording machine through this context, so it must be set before any of
    // them is called.
    void SetUp() override { m_ctx.m_piVM = &m_vm; }
    // The type's description set through its stub (restored after), then a
    // new object from its constructor.
    void* Cree(const STKLOClasse* c) {
        // The address of m_cType serves as a recognisable marker for the description; the test
        // compares it and never reads through it. The stub answers with the class's static slot.
        ITypeDescription** ppi = pfnDeAG<PFN_KLLTypeStub>(c->pfnTypeDescr)(reinterpret_cast<ITypeDescription*>(&m_cType));
        // Kept for TearDown: the slot is static and would otherwise still point into this fixture
        // after its end.
        m_types.push_back(ppi);
        IObjetComposante* pi = KLL_pfnDepuisSyntaxe<PFN_KLLConstructeurStub>(c->pstConstructeurs[0].pfnHandler)(
            nullptr, &m_ctx, &m_erreur);
        EXPECT_NE(pi, nullptr);
        m_objets.push_back(pi);
        // Two pointers to one object: the component interface is kept for the release, the C++
        // object is what the member stubs expect.
        return pi ? pi->vpGetObjetC() : nullptr;
    }
    void TearDown() override {
        for (IObjetComposante* pi : m_objets) pi->vRelease();
        for (ITypeDescription** ppi : m_types) *ppi = nullptr;
    }
    const STKLProprieteClasse* Membre(const STKLOClasse* c, const char* pszNom) {
        // The entries carry a hash of the member's name, so the name is hashed the same way and
        // compared. A missing member is reported as a failure by name.
        for (uint32_t i = 0; i < c->nNbPropriete; ++i)
            if (c->pstProprietes[i].nHashNom == KLL_nHashNom(pszNom)) return &c->pstProprietes[i];
        ADD_FAILURE() << pszNom;
        return nullptr;
    }
    STValeur Lit(const STKLOClasse* c, void* p, const char* pszNom) {
        // Emptied first, so that the last result belongs to this read. A getter that sends nothing
        // yields an empty STValeur, with code 0.
        m_vm.resultats.clear();
        // Object-valued members are read through the object getter.
        const STKLProprieteClasse* m = Membre(c, pszNom);
        pfnDeAG<PFN_KLLGetterStub>(m->pfnGetter1 ? m->pfnGetter1 : m->pfnGetter2)(p, &m_ctx, &m_erreur);
        return m_vm.resultats.empty() ? STValeur{} : m_vm.resultats.back();
    }
    void Ecrit(const STKLOClasse* c, void* p, const char* pszNom, const CXYString<wchar_t>& s, bool bForce = false) {
        const STKLProprieteClasse* m = Membre(c, pszNom);
        // A frame of one slot holding the address of the string object itself. bForce then chooses
        // the direct setter instead of the ordinary one.
        unsigned char* pp[] = {reinterpret_cast<unsigned char*>(const_cast<CXYString<wchar_t>*>(&s))};
        pfnDeAG<PFN_KLLSetterStub>(bForce ? m->pfnSetterDirect : m->pfnSetter)(p, pp, &m_ctx, &m_erreur);
    }
    CVMAgenda m_vm;
    CCtxInfo m_ctx;
    CXError m_erreur{&gstMyModuleInfo60};
    char m_cType = 0;
    std::vector<IObjetComposante*> m_objets;
    std::vector<ITypeDescription**> m_types;
};

TEST_F(StubsAgenda, TextMembersAndTheirStates) {
    const STKLOClasse* cA = pstClasseAG("GGL:gglAgenda");
    const STKLOClasse* cE = pstClasseAG("GGL:gglEv");
    const STKLOClasse* cP = pstClasseAG("GGL:gglPersonne");
    const STKLOClasse* cL = pstClasseAG("GGL:gglLieu");
    ASSERT_TRUE(cA && cE && cP && cL);
    auto* pA = static_cast<CGoogleAgenda*>(Cree(cA));
    auto* pE = static_cast<CGoogleEvenement*>(Cree(cE));
    auto* pP = static_cast<CWho*>(Cree(cP));
    auto* pL = static_cast<CWhere*>(Cree(cL));
    EXPECT_EQ(CGoogleAgenda::ms_piType, reinterpret_cast<ITypeDescription*>(&m_cType));
    // The same text: an event in step stays so, a calendar becomes changed.
    pA->SetEtatSynchro(0);
    // Both start from state 0, in step, so a move to 1 can come only from the setter called below.
    pE->SetEtatSynchro(0);
    pE->m_sTitre = L"T";
    pA->m_sTitre = L"T";
    Ecrit(cE, pE, "TITRE", CXYString<wchar_t>(L"T"));
    Ecrit(cA, pA, "TITRE", CXYString<wchar_t>(L"T"));
    EXPECT_EQ(pE->eGetEtatSynchro(), 0);
    EXPECT_EQ(pA->eGetEtatSynchro(), 1);
    Ecrit(cE, pE, "CONTENU", CXYString<wchar_t>(L"c"));
    EXPECT_EQ(pE->eGetEtatSynchro(), 1);
    EXPECT_EQ(Lit(cE, pE, "CONTENU").sTexte, L"c");
    // Forced setters leave the state alone.
    Ecrit(cA, pA, "IDENTIFIANT", CXYString<wchar_t>(L"id@x"), true);
    Ecrit(cA, pA, "FUSEAUHORAIRE", CXYString<wchar_t>(L"UTC"), true);
    EXPECT_EQ(Lit(cA, pA, "IDENTIFIANT").sTexte, L"id@x");
    EXPECT_EQ(Lit(cA, pA, "FUSEAUHORAIRE").sTexte, L"UTC");
    EXPECT_EQ(pA->eGetEtatSynchro(), 1);
    // A new attendee or place becomes to be created; the label falls back on the e-mail.
    Ecrit(cP, pP, "EMAIL", CXYString<wchar_t>(L"a@x"));
    EXPECT_EQ(pP->eGetEtatSynchro(), 2);
    EXPECT_EQ(Lit(cP, pP, "LIBELLE").sTexte, L"a@x");
    Ecrit(cP, pP, "LIBELLE", CXYString<wchar_t>(L"Ann"));
    EXPECT_EQ(Lit(cP, pP, "LIBELLE").sTexte, L"Ann");
    // A new place would be in state 2, to be created, and a change would not show as 1; hence the
    // reset to 0.
    pL->SetEtatSynchro(0);
    Ecrit(cL, pL, "DESCRIPTION", CXYString<wchar_t>(L"Salle"));
    EXPECT_EQ(pL->eGetEtatSynchro(), 1);
    EXPECT_EQ(Lit(cL, pL, "DESCRIPTION").sTexte, L"Salle");
    // The all-day flag through its setter, a boolean back.
    int n = 1;
    unsigned char* pp[] = {reinterpret_cast<unsigned char*>(&n)};
    pfnDeAG<PFN_KLLSetterStub>(Membre(cE, "JOURNEEENTIERE")->pfnSetter)(pE, pp, &m_ctx, &m_erreur);
    EXPECT_EQ(Lit(cE, pE, "JOURNEEENTIERE").n, 1);
    EXPECT_EQ(Lit(cE, pE, "JOURNEEENTIERE").nCode, 0x01);
}

TEST_F(StubsAgenda, ConstantSharedMembersCollectionsCopyAndReset) {
    const STKLOClasse* cA = pstClasseAG("GGL:gglAgenda");
    const STKLOClasse* cE = pstClasseAG("GGL:gglEv");
    auto* pA = static_cast<CGoogleAgenda*>(Cree(cA));
    auto* pE = static_cast<CGoogleEvenement*>(Cree(cE));
    for (const char* psz : {"DATEPUBLICATION", "DATEMISEAJOUR"}) {
        const STValeur v = Lit(cA, pA, psz);
        EXPECT_EQ(v.nCode, 0x1A);
        EXPECT_EQ(v.n, 0);
    }
    EXPECT_EQ(Lit(cE, pE, "DATEPUBLICATION").n, 0);
    // A calendar's author: a new one each time; an event's: its own.
    const STValeur a1 = Lit(cA, pA, "AUTEUR"), a2 = Lit(cA, pA, "AUTEUR");
    EXPECT_EQ(a1.nCode, 0x1F006F);
    // Both authors are still held here, so different addresses do mean different objects; after an
    // early release the memory could have been reused.
    EXPECT_NE(a1.p, a2.p);
    const STValeur e1 = Lit(cE, pE, "AUTEUR"), e2 = Lit(cE, pE, "AUTEUR");
    EXPECT_EQ(e1.p, e2.p);
    // Each read brought a reference of its own, so the event's author, read twice, is released
    // twice.
    for (const STValeur& v : {a1, a2, e1, e2}) static_cast<IObjetComposante*>(v.p)->vRelease();
    // The events collection over the calendar's array.
    pA->SetTitre(CXYString<wchar_t>(L"A"));
    CGoogleAgenda::TEvenements tab{CGoogleEvenement::s_pclCreeObjet(nullptr, nullptr)};
    pA->DonneTableauEvenements(tab);
    ASSERT_EQ(cA->nNbEnumerateur, 1u);
    const auto& t = static_cast<const STKLTableauClasse*>(cA->pEnumerateurs)[0];
    IObjetCollection* pi = pfnDeAG<PFN_KLLTableauStub>(t.pfnTableau)(pA, &m_ctx, &m_erreur);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->vnGetNbElementCollection(&m_ctx, &m_erreur), 1);
    IObjetCollectionModifiable* piM = pi->vpiGetIObjetCollectionModifiable();
    ASSERT_NE(piM, nullptr);
    EXPECT_EQ(piM->veSupprimeElementCollection(0, &m_ctx, &m_erreur), 0);
    // Two releases for two references: the one the collection stub handed over and the one taken
    // by asking for the modifiable view.
    piM->vRelease();
    piM->vRelease();
    // Removing through the collection keeps the event in the calendar's array and marks it 3, so
    // element 0 can still be read.
    EXPECT_EQ(pA->tabGetEvenements()[0]->eGetEtatSynchro(), 3);
    // Copy onto another calendar, then reset the source.
    void* pB = Cree(cA);
    pfnDeAG<PFN_KLLCopieStub>(cA->pfnConstruction)(pB, pA, &m_ctx, &m_erreur);
    EXPECT_EQ(Lit(cA, pB, "TITRE").sTexte, L"A");
    // The marked event is copied as well. The source is reset only afterwards, so its empty array
    // below shows what the reset does.
    EXPECT_EQ(static_cast<CGoogleAgenda*>(pB)->tabGetEvenements().size(), 1u);
    pfnDeAG<PFN_KLLRAZStub>(cA->pfnRAZ)(pA, &m_ctx, &m_erreur);
    EXPECT_EQ(Lit(cA, pA, "TITRE").sTexte, L"");
    EXPECT_TRUE(pA->tabGetEvenements().empty());
    // After a reset the calendar is in state 2, to be created, and no longer in the changed state
    // its title had given it.
    EXPECT_EQ(pA->eGetEtatSynchro(), 2);
}

TEST_F(StubsAgenda, ConnectionMethodsWithoutACalendar) {
    // GglRemplitAgenda (3) and GglRemplitAgendaParRequete (7) in their
    // method forms: no calendar, 600004 and false, nothing sent.
    CGoogleConnexion* pclCnx = CGoogleConnexion::s_pclCreeObjet(nullptr, nullptr);
    for (uint32_t nFonction : {3u, 7u}) {
        const STKLFonction* f = nullptr;
        for (int i = 0; i < gstTablesGGL60.nNbFonction; ++i)
            if (gstTablesGGL60.pstFonctions[i].nElement == nFonction) f = &gstTablesGGL60.pstFonctions[i];
        ASSERT_NE(f, nullptr);
        // Bit 0x100 marks the method form, whose handler takes the object as its first parameter;
        // the call below relies on it.
        ASSERT_TRUE(f->pstSyntaxes[0].nSyntaxe & 0x100);
        const wchar_t* pszVide = L"";
        // Slot 0 is null: no calendar. Slot 1 holds the address of a text pointer, one level more
        // than the string objects Ecrit passes.
        unsigned char* pp[] = {nullptr, reinterpret_cast<unsigned char*>(&pszVide)};
        // A new error for each function, so that the code left by the first cannot satisfy the
        // check on the second.
        CXError e(&gstMyModuleInfo60);
        m_vm.resultats.clear();
        KLL_pfnDepuisSyntaxe<PFN_KLLMethodeStub>(f->pstSyntaxes[0].pfnHandler)(pclCnx, pp, &m_ctx, &e);
        EXPECT_EQ(e.nGetUserErrorCode(), 600004u) << nFonction;
        ASSERT_EQ(m_vm.resultats.size(), 1u);
        EXPECT_EQ(m_vm.resultats[0].n, 0);
    }
    // This connection was not made by Cree, so TearDown does not know it and it is released here.
    pclCnx->vRelease();
}

}  // namespace stubs_agenda
