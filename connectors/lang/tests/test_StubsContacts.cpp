// The contact types reached through the tables: constructors and type
// descriptions, members through the classes' operations, the hidden arrays
// that show the same lists as their newer names, the author's forced
// setters, copy and reset.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/abi/CtxInfo.h"
#include "base/abi/IObjetCollection.h"
#include "base/abi/IObjetCollectionModifiable.h"
#include "base/abi/IVM.h"
#include "base/abi/KLLClasse.h"
#include "base/abi/KLLDescriptor.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/ElementsContactGGL.h"
#include "connectors/google/GoogleContact.h"
#include "connectors/lang/TablesGGL.h"

namespace stubs_contacts {

class CVMContacts final : public IVM {
public:
    int nRenvoieValeurPropriete(void*, const void* pValeur, int nCode) override {
        codes.push_back(nCode);
        if ((nCode & 0xFF) == 0x10) textes.push_back(static_cast<const CXYString<wchar_t>*>(pValeur)->pszGet());
        if ((nCode & 0xFF) == 0x01 || (nCode & 0xFF) == 0x08) entiers.push_back(*static_cast<const int*>(pValeur));
        return 0;
    }
    std::vector<int> codes, entiers;
    std::vector<std::wstring> textes;
};

const STKLOClasse* pstClasseCT(const char* pszNom) {
    for (int i = 0; i < gstTablesGGL60.nNbClasse; ++i)
        if (std::strstr(gstTablesGGL60.ppstClasses[i]->pszTypeRef, pszNom)) return gstTablesGGL60.ppstClasses[i];
    return nullptr;
}
template <typename F>
F pfnDeCT(const void* p) {
    return reinterpret_cast<F>(const_cast<void*>(p));
}

class StubsContacts : public ::testing::Test {
protected:
    void SetUp() override { m_ctx.m_piVM = &m_vm; }
    void TearDown() override {
        for (IObjetComposante* pi : m_objets) pi->vRelease();
        for (ITypeDescription** ppi : m_types) *ppi = nullptr;
    }
    IObjetComposante* Cree(const char* pszType) {
        const STKLOClasse* c = pstClasseCT(pszType);
        EXPECT_NE(c, nullptr) << pszType;
        m_types.push_back(pfnDeCT<PFN_KLLTypeStub>(c->pfnTypeDescr)(reinterpret_cast<ITypeDescription*>(&m_acTypes[m_types.size()])));
        IObjetComposante* pi =
            KLL_pfnDepuisSyntaxe<PFN_KLLConstructeurStub>(c->pstConstructeurs[0].pfnHandler)(nullptr, &m_ctx, &m_erreur);
        EXPECT_NE(pi, nullptr);
        m_objets.push_back(pi);
        return pi;
    }
    const STKLProprieteClasse* Membre(const char* pszType, const char* pszNom) {
        const STKLOClasse* c = pstClasseCT(pszType);
        for (uint32_t i = 0; i < c->nNbPropriete; ++i)
            if (c->pstProprietes[i].nHashNom == KLL_nHashNom(pszNom)) return &c->pstProprietes[i];
        ADD_FAILURE() << pszNom;
        return nullptr;
    }
    IObjetCollection* Tableau(const char* pszType, void* p, int i) {
        const STKLOClasse* c = pstClasseCT(pszType);
        const auto& t = static_cast<const STKLTableauClasse*>(c->pEnumerateurs)[i];
        return pfnDeCT<PFN_KLLTableauStub>(t.pfnTableau)(p, &m_ctx, &m_erreur);
    }
    void EcritTexte(const char* pszType, void* p, const char* pszNom, const wchar_t* psz, bool bForce = false) {
        CXYString<wchar_t> s(psz);
        unsigned char* pp[] = {reinterpret_cast<unsigned char*>(&s)};
        const STKLProprieteClasse* m = Membre(pszType, pszNom);
        pfnDeCT<PFN_KLLSetterStub>(bForce ? m->pfnSetterDirect : m->pfnSetter)(p, pp, &m_ctx, &m_erreur);
    }
    std::wstring LitTexte(const char* pszType, void* p, const char* pszNom) {
        m_vm.textes.clear();
        pfnDeCT<PFN_KLLGetterStub>(Membre(pszType, pszNom)->pfnGetter1)(p, &m_ctx, &m_erreur);
        return m_vm.textes.empty() ? L"?" : m_vm.textes.back();
    }
    CVMContacts m_vm;
    CCtxInfo m_ctx;
    CXError m_erreur{&gstMyModuleInfo60};
    char m_acTypes[16] = {};
    std::vector<IObjetComposante*> m_objets;
    std::vector<ITypeDescription**> m_types;
};

TEST_F(StubsContacts, MembersThroughTheClasses) {
    struct Cas {
        const char* pszType;
        const char* pszMembre;
    };
    const Cas cas[] = {{"GGL:gglEmail", "ADRESSE"},          {"GGL:gglEmail", "LIBELLE"},
                       {"GGL:gglMessagerieInstantan", "ADRESSE"}, {"GGL:gglT", "NUMERO"},
                       {"GGL:gglAdressePostale", "VALEUR"},  {"GGL:gglSoci", "TITRE"},
                       {"GGL:gglSoci", "NOM"},               {"GGL:gglContact", "NOM"},
                       {"GGL:gglContact", "NOTES"},          {"GGL:gglGroupeContact", "NOM"}};
    for (const Cas& c : cas) {
        void* p = Cree(c.pszType)->vpGetObjetC();
        EcritTexte(c.pszType, p, c.pszMembre, L"valeur é");
        EXPECT_EQ(LitTexte(c.pszType, p, c.pszMembre), L"valeur é") << c.pszType << "." << c.pszMembre;
    }
    // The integer and boolean members of a part.
    void* p = Cree("GGL:gglMessagerieInstantan")->vpGetObjetC();
    int n = 12;
    unsigned char* pp[] = {reinterpret_cast<unsigned char*>(&n)};
    pfnDeCT<PFN_KLLSetterStub>(Membre("GGL:gglMessagerieInstantan", "MESSAGERIE")->pfnSetter)(p, pp, &m_ctx, &m_erreur);
    m_vm.entiers.clear();
    pfnDeCT<PFN_KLLGetterStub>(Membre("GGL:gglMessagerieInstantan", "MESSAGERIE")->pfnGetter1)(p, &m_ctx, &m_erreur);
    ASSERT_EQ(m_vm.entiers.size(), 1u);
    EXPECT_EQ(m_vm.entiers[0], 12);
    // The author: read only to the application, its forced setters write.
    void* pA = Cree("GGL:gglAuteur")->vpGetObjetC();
    EXPECT_EQ(Membre("GGL:gglAuteur", "NOM")->pfnSetter, nullptr);
    EcritTexte("GGL:gglAuteur", pA, "NOM", L"Ann", true);
    EcritTexte("GGL:gglAuteur", pA, "EMAIL", L"a@x", true);
    EXPECT_EQ(LitTexte("GGL:gglAuteur", pA, "NOM"), L"Ann");
    EXPECT_EQ(LitTexte("GGL:gglAuteur", pA, "EMAIL"), L"a@x");
}

TEST_F(StubsContacts, HiddenArraysShowTheSameListsCopyAndReset) {
    const char* pszContact = "GGL:gglContact";
    IObjetComposante* piContact = Cree(pszContact);
    void* p = piContact->vpGetObjetC();
    Cree("GGL:gglT");  // the telephone type's description
    EcritTexte(pszContact, p, "NOM", L"Ana");
    // Telephone (array 1) and Telephone_compat (array 5): one list; a view
    // made before the contact has any telephone binds to none.
    IObjetCollection* piTel = Tableau(pszContact, p, 1);
    ASSERT_NE(piTel, nullptr);
    IObjetComposante* piNumero = Cree("GGL:gglT");
    IObjetCollectionModifiable* piM = piTel->vpiGetIObjetCollectionModifiable();
    ASSERT_NE(piM, nullptr);
    int n = -1;
    IObjetBase* piBase = piNumero->vpiGetObjetBase();
    EXPECT_EQ(piM->veAjouteElementCollection(piBase, n, &m_ctx, &m_erreur), 0);
    piBase->vRelease();
    EXPECT_EQ(n, 0);
    IObjetCollection* piCompat = Tableau(pszContact, p, 5);
    ASSERT_NE(piCompat, nullptr);
    EXPECT_EQ(piCompat->vnGetNbElementCollection(&m_ctx, &m_erreur), 1);
    EXPECT_EQ(piTel->vnGetNbElementCollection(&m_ctx, &m_erreur), 1);
    // Each view goes with its one reference.
    piM->vRelease();
    piM->vRelease();
    IObjetCollectionModifiable* piR = piCompat->vpiGetIObjetCollectionModifiable();
    piR->vRelease();
    piR->vRelease();
    // Copy, then reset: the copy keeps the name.
    const STKLOClasse* c = pstClasseCT(pszContact);
    void* pCopie = Cree(pszContact)->vpGetObjetC();
    pfnDeCT<PFN_KLLCopieStub>(c->pfnConstruction)(pCopie, p, &m_ctx, &m_erreur);
    pfnDeCT<PFN_KLLRAZStub>(c->pfnRAZ)(p, &m_ctx, &m_erreur);
    EXPECT_EQ(LitTexte(pszContact, pCopie, "NOM"), L"Ana");
    EXPECT_EQ(LitTexte(pszContact, p, "NOM"), L"");
}

}  // namespace stubs_contacts
