// The input-mask type as the virtual machine reaches it: the class record
// of the module's class table and the glue its record points at (type
// receiver, constructor, copy, reset, global object, the five procedure
// members' getters and setters), driven as the virtual machine drives them,
// over the stand-in virtual machine's procedures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/abi/CtxInfo.h"
#include "base/abi/IVM.h"
#include "base/abi/KLLClasse.h"
#include "base/abi/KLLDescriptor.h"
#include "gui/saisie/ClasseMasqueDeSaisie.h"
#include "gui/saisie/MosaMasqueDeSaisie.h"
#include "host/services/HostVM.h"

namespace test_classe_masque_de_saisie {

using PFNLecture = IAppelMethode* (CMosaMasqueDeSaisie::*)() const;

// One member: its number, language name, glue and the object's own reader.
struct SMembre {
    uint32_t nNumero;
    const char* pszNomMajuscule;
    PFN_KLLGetterStub pfnGet;
    PFN_KLLSetterStub pfnSet;
    PFNLecture pfnLecture;
};
const SMembre kMembres[] = {
    {2367, "FORMATEENSAISIE", KLL_CMosaMasqueDeSaisie_G_formateEnSaisie, KLL_CMosaMasqueDeSaisie_S_formateEnSaisie,
     &CMosaMasqueDeSaisie::piGetformateEnSaisie},
    {2368, "VALIDEENSAISIE", KLL_CMosaMasqueDeSaisie_G_valideEnSaisie, KLL_CMosaMasqueDeSaisie_S_valideEnSaisie,
     &CMosaMasqueDeSaisie::piGetvalideEnSaisie},
    {2369, "VALIDEENSORTIE", KLL_CMosaMasqueDeSaisie_G_valideEnSortie, KLL_CMosaMasqueDeSaisie_S_valideEnSortie,
     &CMosaMasqueDeSaisie::piGetvalideEnSortie},
    {2370, "FORMATEENENTREE", KLL_CMosaMasqueDeSaisie_G_formateEnEntree, KLL_CMosaMasqueDeSaisie_S_formateEnEntree,
     &CMosaMasqueDeSaisie::piGetformateEnEntree},
    {2371, "FORMATEENSORTIE", KLL_CMosaMasqueDeSaisie_G_formateEnSortie, KLL_CMosaMasqueDeSaisie_S_formateEnSortie,
     &CMosaMasqueDeSaisie::piGetformateEnSortie},
};

class ClasseMasque : public ::testing::Test {
protected:
    void SetUp() override {
        m_nProceduresAvant = kvhost::CHostVM::s_nGetProceduresVivantes();
        m_clCtx.m_piVM = &m_vm;
        for (int i = 0; i < 5; ++i) {
            const std::wstring sNom = L"Procedure" + std::to_wstring(i);
            m_vm.EnregistreProcedure(sNom, [](const std::vector<kvhost::CHostParametre>&, CAny*) { return 1; });
            m_apiProcedure[i] = m_vm.piTrouveProcedure(sNom.c_str(), nullptr, nullptr);
            ASSERT_NE(m_apiProcedure[i], nullptr);
        }
    }
    void TearDown() override {
        for (IAppelMethode* pi : m_apiProcedure)
            if (pi) pi->nRelease();
        // Every reference the objects took went back with them.
        EXPECT_EQ(kvhost::CHostVM::s_nGetProceduresVivantes(), m_nProceduresAvant);
    }
    // A new object as the virtual machine makes one: its native object.
    CMosaMasqueDeSaisie* Nouveau() {
        const STKLSyntaxe& st = KLL_CMosaMasqueDeSaisie.pstConstructeurs[0];
        auto pfn = KLL_pfnDepuisSyntaxe<PFN_KLLConstructeurStub>(st.pfnHandler);
        IObjetComposante* pi = pfn(nullptr, &m_clCtx, nullptr);
        return pi ? static_cast<CMosaMasqueDeSaisie*>(pi->vpGetObjetC()) : nullptr;
    }
    // The procedure a getter hands back through the context (checked to be
    // handed as a procedure).
    IAppelMethode* Lit(CMosaMasqueDeSaisie* pcl, const SMembre& m) {
        m.pfnGet(pcl, &m_clCtx, nullptr);
        kvhost::CHostResultat r;
        EXPECT_TRUE(m_vm.bPrendResultatContexte(&m_clCtx, r));
        EXPECT_EQ(r.nCode, 0x8D);
        return static_cast<IAppelMethode*>(r.pObjet);
    }
    // The setter given the procedure as the virtual machine gives it: slot 0
    // points at the stored reference.
    void Ecrit(CMosaMasqueDeSaisie* pcl, const SMembre& m, IAppelMethode* pi) {
        IAppelMethode* piStocke = pi;
        unsigned char* ppArgs[1] = {reinterpret_cast<unsigned char*>(&piStocke)};
        m.pfnSet(pcl, ppArgs, &m_clCtx, nullptr);
    }

    kvhost::CHostVM m_vm;
    CCtxInfo m_clCtx;
    IAppelMethode* m_apiProcedure[5] = {};
    int m_nProceduresAvant = 0;
};

// The record as the virtual machine reads it, and the one-entry table.
TEST_F(ClasseMasque, ClassRecordAndMemberTable) {
    const STKLOClasse& c = KLL_CMosaMasqueDeSaisie;
    EXPECT_EQ(__gpstTabClasse_1[0], &c);
    EXPECT_EQ(c.nElement, 2366u);
    EXPECT_STREQ(c.pszTypeRef, "+:001:5:OBJ:MasqueDeSaisie");
    EXPECT_EQ(c.nFlags, 0x808469204298ULL);
    EXPECT_EQ(c.nDeux, 2u);
    EXPECT_EQ(c.pfnConstruction, reinterpret_cast<const void*>(KLL_CMosaMasqueDeSaisie_C));
    EXPECT_EQ(c.pfnTypeDescr, reinterpret_cast<const void*>(KLL_CMosaMasqueDeSaisie_T));
    EXPECT_EQ(c.pfnGOG, reinterpret_cast<const void*>(KLL_CMosaMasqueDeSaisie_GOG));
    EXPECT_EQ(c.pfnRAZ, reinterpret_cast<const void*>(KLL_CMosaMasqueDeSaisie_RAZ));
    ASSERT_EQ(c.nNbConstructeur, 1u);
    EXPECT_EQ(c.pstConstructeurs[0].nSyntaxe, 2u);
    EXPECT_EQ(c.nNbAliasMethode, 0u);
    EXPECT_EQ(c.nNbEnumerateur, 0u);
    EXPECT_EQ(KLL_CMosaMasqueDeSaisie_GOG(&m_clCtx, nullptr), nullptr);
    ASSERT_EQ(c.nNbPropriete, 5u);
    for (uint32_t i = 0; i < 5; ++i) {
        const STKLProprieteClasse& p = c.pstProprietes[i];
        SCOPED_TRACE(kMembres[i].pszNomMajuscule);
        EXPECT_EQ(p.nElement, kMembres[i].nNumero);
        EXPECT_EQ(p.nHashNom, KLL_nHashNom(kMembres[i].pszNomMajuscule));
        EXPECT_EQ(p.nFlags, 0x808469204298ULL);
        EXPECT_EQ(p.nType, 0x8Du);
        EXPECT_EQ(p.pfnGetter1, reinterpret_cast<const void*>(kMembres[i].pfnGet));
        EXPECT_EQ(p.pfnGetter2, nullptr);
        EXPECT_EQ(p.pfnSetter, reinterpret_cast<const void*>(kMembres[i].pfnSet));
        EXPECT_EQ(p.pfnSetterDirect, nullptr);
        EXPECT_EQ(p.nGenere, 2u);
    }
}

// The receiver keeps the last description given, always in the same static.
TEST_F(ClasseMasque, TypeReceiverKeepsTheLastDescription) {
    ITypeDescription* piAvant = CMosaMasqueDeSaisie::ms_piType;
    int a = 0, b = 0;
    ITypeDescription** pp1 = KLL_CMosaMasqueDeSaisie_T(reinterpret_cast<ITypeDescription*>(&a));
    ITypeDescription** pp2 = KLL_CMosaMasqueDeSaisie_T(reinterpret_cast<ITypeDescription*>(&b));
    EXPECT_EQ(pp1, &CMosaMasqueDeSaisie::ms_piType);
    EXPECT_EQ(pp1, pp2);
    EXPECT_EQ(*pp2, reinterpret_cast<ITypeDescription*>(&b));
    KLL_CMosaMasqueDeSaisie_T(piAvant);
}

// New objects read back empty; each setter sets its own member only, which
// its getter hands back; the copy takes the five procedures; the reset
// empties every member of the object reset and of no other.
TEST_F(ClasseMasque, NewSetCopyAndReset) {
    CMosaMasqueDeSaisie* pclSource = Nouveau();
    CMosaMasqueDeSaisie* pclCible = Nouveau();
    ASSERT_NE(pclSource, nullptr);
    ASSERT_NE(pclCible, nullptr);
    for (const SMembre& m : kMembres) EXPECT_EQ(Lit(pclSource, m), nullptr);

    for (int i = 0; i < 5; ++i) {
        Ecrit(pclSource, kMembres[i], m_apiProcedure[i]);
        EXPECT_EQ((pclSource->*kMembres[i].pfnLecture)(), m_apiProcedure[i]);
        for (int j = i + 1; j < 5; ++j) EXPECT_EQ((pclSource->*kMembres[j].pfnLecture)(), nullptr);
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Lit(pclSource, kMembres[i]), m_apiProcedure[i]);

    KLL_CMosaMasqueDeSaisie_C(pclCible, pclSource, &m_clCtx, nullptr);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Lit(pclCible, kMembres[i]), m_apiProcedure[i]);

    KLL_CMosaMasqueDeSaisie_RAZ(pclSource, &m_clCtx, nullptr);
    for (const SMembre& m : kMembres) EXPECT_EQ(Lit(pclSource, m), nullptr);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Lit(pclCible, kMembres[i]), m_apiProcedure[i]);

    // A null procedure given to a setter empties the member.
    Ecrit(pclCible, kMembres[2], nullptr);
    EXPECT_EQ(Lit(pclCible, kMembres[2]), nullptr);
    pclSource->vRelease();
    pclCible->vRelease();
}

}  // namespace test_classe_masque_de_saisie
