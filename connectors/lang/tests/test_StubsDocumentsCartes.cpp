// The stubs of gglDocument and of the static map types reached through the
// module's tables as the virtual machine reaches them: the type
// descriptions kept by the classes, the validating setters, the position
// flag of a coordinate, the member objects and collections handed out (the
// owner's own), the document's read-only members, and the gglConnexion
// methods over documents and the free request.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/abi/CtxInfo.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/IObjetCollection.h"
#include "base/abi/IObjetCollectionModifiable.h"
#include "base/abi/IVM.h"
#include "base/abi/KLLClasse.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/google/GoogleChemin.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/google/GoogleDocument.h"
#include "connectors/google/GoogleMarqueur.h"
#include "connectors/google/GoogleParametre.h"
#include "connectors/google/GooglePoint.h"
#include "connectors/lang/TablesGGL.h"
#include "connectors/testing/ServicesEssaiGGL.h"
#include "host/services/HostTableauKL.h"

namespace stubs_cartes {

struct STValeur {
    int nCode = 0;
    int64_t n = 0;
    double d = 0;
    std::wstring sTexte;
    std::string sOctets;
    void* p = nullptr;
};

class CVMCartes final : public IVM {
public:
    int nRenvoieValeurPropriete(void*, const void* pValeur, int nCode) override {
        STValeur v;
        v.nCode = nCode;
        switch (nCode & 0xFF) {
            case 0x01: case 0x08: v.n = *static_cast<const int*>(pValeur); break;
            case 0x11: v.n = *static_cast<const unsigned char*>(pValeur); break;
            case 0x1A: v.n = *static_cast<const int64_t*>(pValeur); break;
            case 0x0C: v.d = *static_cast<const double*>(pValeur); break;
            case 0x10: v.sTexte = static_cast<const CXYString<wchar_t>*>(pValeur)->pszGet(); break;
            case 0x7A: v.sTexte = *static_cast<const wchar_t* const*>(pValeur); break;
            case 0x13: {
                const auto& s = *static_cast<const CXYString<char>*>(pValeur);
                v.sOctets.assign(s.pszGet(), static_cast<size_t>(s.nGetLength()));
                break;
            }
            case 0x6F: case 0x70: v.p = *static_cast<void* const*>(pValeur); break;
            default: break;
        }
        resultats.push_back(v);
        return 0;
    }
    IKLTableau* piNouveauTableau(int n) override { return kvhost::piCreeTableauKL(n); }
    std::vector<STValeur> resultats;
};

const STKLOClasse* pstClasse(const char* pszNom) {
    for (int i = 0; i < gstTablesGGL60.nNbClasse; ++i) {
        const STKLOClasse* p = gstTablesGGL60.ppstClasses[i];
        if (std::strstr(p->pszTypeRef, pszNom)) return p;
    }
    return nullptr;
}
const STKLFonction* pstFonction(uint32_t n) {
    for (int i = 0; i < gstTablesGGL60.nNbFonction; ++i)
        if (gstTablesGGL60.pstFonctions[i].nElement == n) return &gstTablesGGL60.pstFonctions[i];
    return nullptr;
}
template <typename F>
F pfnDe(const void* p) {
    return reinterpret_cast<F>(const_cast<void*>(p));
}

class StubsCartes : public ::testing::Test {
protected:
    void SetUp() override { m_ctx.m_piVM = &m_vm; }
    void TearDown() override {
        for (auto* pp : {&CGoogleDocument::ms_piType, &CGooglePoint::ms_piType, &CGoogleMarqueur::ms_piType,
                         &CGoogleChemin::ms_piType, &CGoogleParametre::ms_piType})
            *pp = nullptr;
    }
    // The class with its type description given, and a new object of it.
    void* Cree(const char* pszType, const STKLOClasse*& c) {
        c = pstClasse(pszType);
        EXPECT_NE(c, nullptr) << pszType;
        if (!c) return nullptr;
        ITypeDescription** pp = pfnDe<PFN_KLLTypeStub>(c->pfnTypeDescr)(reinterpret_cast<ITypeDescription*>(&m_nType[m_nTypes++]));
        EXPECT_NE(pp, nullptr);
        IObjetComposante* pi = KLL_pfnDepuisSyntaxe<PFN_KLLConstructeurStub>(c->pstConstructeurs[0].pfnHandler)(
            nullptr, &m_ctx, m_cl.pclGetError());
        EXPECT_NE(pi, nullptr);
        m_objets.push_back(pi);
        return pi ? pi->vpGetObjetC() : nullptr;
    }
    const STKLProprieteClasse* Propriete(const STKLOClasse* c, const char* pszNom) {
        for (uint32_t i = 0; i < c->nNbPropriete; ++i)
            if (c->pstProprietes[i].nHashNom == KLL_nHashNom(pszNom)) return &c->pstProprietes[i];
        ADD_FAILURE() << pszNom;
        return nullptr;
    }
    STValeur Lit(const STKLOClasse* c, void* pObjet, const char* pszNom) {
        const STKLProprieteClasse* p = Propriete(c, pszNom);
        m_vm.resultats.clear();
        if (p) pfnDe<PFN_KLLGetterStub>(p->pfnGetter1 ? p->pfnGetter1 : p->pfnGetter2)(pObjet, &m_ctx, m_cl.pclGetError());
        return m_vm.resultats.empty() ? STValeur{} : m_vm.resultats.back();
    }
    void Ecrit(const STKLOClasse* c, void* pObjet, const char* pszNom, void* pArgument, bool bForce = false) {
        const STKLProprieteClasse* p = Propriete(c, pszNom);
        ASSERT_NE(p, nullptr);
        const void* pfn = bForce ? p->pfnSetterDirect : p->pfnSetter;
        ASSERT_NE(pfn, nullptr) << pszNom;
        unsigned char* pp[] = {static_cast<unsigned char*>(pArgument)};
        pfnDe<PFN_KLLSetterStub>(pfn)(pObjet, pp, &m_ctx, m_cl.pclGetError());
    }
    IObjetCollection* Tableau(const STKLOClasse* c, void* pObjet) {
        EXPECT_EQ(c->nNbEnumerateur, 1u);
        const auto* pst = static_cast<const STKLTableauClasse*>(c->pEnumerateurs);
        return pfnDe<PFN_KLLTableauStub>(pst->pfnTableau)(pObjet, &m_ctx, m_cl.pclGetError());
    }
    unsigned ErreurEtEfface() {
        CXError* e = m_cl.pclGetError();
        const unsigned n = e->bEstErreur() ? e->nGetUserErrorCode() : 0;
        e->SetErrorLevel(ERRORLEVEL_AUCUNE);
        return n;
    }
    void Libere() {
        for (IObjetComposante* pi : m_objets) pi->vRelease();
        m_objets.clear();
    }

    CVMCartes m_vm;
    CCtxInfo m_ctx;
    CComposanteGGL m_cl;
    char m_nType[8] = {};
    int m_nTypes = 0;
    std::vector<IObjetComposante*> m_objets;
};

TEST_F(StubsCartes, CoordinateAndMarker) {
    const STKLOClasse *cp = nullptr, *cm = nullptr;
    auto* p = static_cast<CGooglePoint*>(Cree("GGL:gglCoordonn", cp));
    auto* m = static_cast<CGoogleMarqueur*>(Cree("GGL:gglMarqueur", cm));
    ASSERT_TRUE(p && m);
    EXPECT_NE(CGooglePoint::ms_piType, nullptr);
    double d = 0;
    Ecrit(cp, p, "LATITUDE", &d);
    EXPECT_EQ(p->m_nDefini, 1);  // raised even by 0
    d = -33.5;
    Ecrit(cp, p, "LONGITUDE", &d);
    EXPECT_EQ(Lit(cp, p, "LONGITUDE").d, -33.5);
    Ecrit(cm, m, "LATITUDE", &d);
    EXPECT_EQ(Lit(cm, m, "LATITUDE").d, -33.5);
    // Sizes: the four texts exactly; a refused one keeps the previous size.
    struct {
        const wchar_t* psz;
        unsigned nErreur;
        const wchar_t* pszApres;
    } const tailles[] = {{L"mid", 0, L"mid"}, {L"Small", 600016, L"mid"}, {L"", 0, L""}, {L"huge", 600016, L""}};
    for (const auto& t : tailles) {
        const wchar_t* psz = t.psz;
        Ecrit(cm, m, "TAILLE", &psz);
        EXPECT_EQ(ErreurEtEfface(), t.nErreur) << t.psz;
        const STValeur v = Lit(cm, m, "TAILLE");
        EXPECT_EQ(v.nCode, 0x7A);
        EXPECT_EQ(v.sTexte, t.pszApres);
    }
    int n = 123;
    Ecrit(cm, m, "COULEUR", &n);
    EXPECT_EQ(ErreurEtEfface(), 600015u);
    EXPECT_EQ(Lit(cm, m, "COULEUR").n, 255);
    n = 65535;
    Ecrit(cm, m, "COULEUR", &n);
    EXPECT_EQ(ErreurEtEfface(), 0u);
    char c = 'q';
    Ecrit(cm, m, "LETTRE", &c);
    EXPECT_EQ(Lit(cm, m, "LETTRE").n, 'q');
    EXPECT_STREQ(m->pszGetStyle(), L"size:|color:yellow|label:Q");
    // Copy and reset through the type-level stubs.
    const STKLOClasse* cm2 = nullptr;
    auto* m2 = static_cast<CGoogleMarqueur*>(Cree("GGL:gglMarqueur", cm2));
    pfnDe<PFN_KLLCopieStub>(cm->pfnConstruction)(m2, m, &m_ctx, m_cl.pclGetError());
    EXPECT_STREQ(m2->pszGetStyle(), L"size:|color:yellow|label:Q");
    pfnDe<PFN_KLLRAZStub>(cm->pfnRAZ)(m2, &m_ctx, m_cl.pclGetError());
    EXPECT_STREQ(m2->pszGetStyle(), L"size:|color:");
    Libere();
}

TEST_F(StubsCartes, MapParametersHandOutTheirOwnObjects) {
    const STKLOClasse *cc = nullptr, *cp = nullptr, *cpt = nullptr;
    auto* p = static_cast<CGoogleParametre*>(Cree("GGL:gglParam", cc));
    auto* pt = static_cast<CGooglePoint*>(Cree("GGL:gglCoordonn", cpt));
    const STKLOClasse* cch = pstClasse("GGL:gglChemin");
    ASSERT_TRUE(p && pt && cch);
    pfnDe<PFN_KLLTypeStub>(cch->pfnTypeDescr)(reinterpret_cast<ITypeDescription*>(&m_nType[7]));
    (void)cp;
    const wchar_t* psz = L"jpg-baseline";
    Ecrit(cc, p, "FORMAT", &psz);
    EXPECT_EQ(ErreurEtEfface(), 0u);
    psz = L"JPG";
    Ecrit(cc, p, "FORMAT", &psz);
    EXPECT_EQ(ErreurEtEfface(), 600018u);
    EXPECT_EQ(Lit(cc, p, "FORMAT").sTexte, L"jpg-baseline");
    int n = -4;  // no range is tested
    Ecrit(cc, p, "ECHELLE", &n);
    EXPECT_EQ(Lit(cc, p, "ECHELLE").n, -4);
    n = 1;
    Ecrit(cc, p, "MOBILE", &n);
    // The zone: the same object twice, the parameters' own.
    const STValeur z1 = Lit(cc, p, "ZONE");
    const STValeur z2 = Lit(cc, p, "ZONE");
    EXPECT_EQ(z1.nCode, 0x000D006F);
    ASSERT_NE(z1.p, nullptr);
    EXPECT_EQ(z1.p, z2.p);
    auto* piZone = static_cast<IObjetComposante*>(z1.p);
    EXPECT_EQ(piZone->vpGetObjetC(), p->pclGetZone());
    piZone->vRelease();
    static_cast<IObjetComposante*>(z2.p)->vRelease();
    // The path and its points through the path's array.
    const STValeur ch = Lit(cc, p, "CHEMIN");
    EXPECT_EQ(ch.nCode, 0x002C006F);
    auto* piChemin = static_cast<IObjetComposante*>(ch.p);
    ASSERT_EQ(piChemin->vpGetObjetC(), p->pclGetChemin());
    IObjetCollection* piPoints = Tableau(cch, piChemin->vpGetObjetC());
    ASSERT_NE(piPoints, nullptr);
    IObjetCollectionModifiable* piModif = piPoints->vpiGetIObjetCollectionModifiable();
    int nPos = -1;
    EXPECT_EQ(piModif->veAjouteElementCollection(pt->pGetIObjetBase(), nPos, &m_ctx, m_cl.pclGetError()), 0);
    EXPECT_EQ(nPos, 0);
    EXPECT_EQ(p->pclGetChemin()->nGetNbPoints(), 1);
    piModif->vRelease();
    piPoints->vRelease();
    piChemin->vRelease();
    // The markers' array is the parameters' collection.
    const STKLOClasse* cm = nullptr;
    auto* m = static_cast<CGoogleMarqueur*>(Cree("GGL:gglMarqueur", cm));
    IObjetCollection* piMarqueurs = Tableau(cc, p);
    ASSERT_NE(piMarqueurs, nullptr);
    IObjetCollectionModifiable* piM = piMarqueurs->vpiGetIObjetCollectionModifiable();
    EXPECT_EQ(piM->veAjouteElementCollection(m->pGetIObjetBase(), nPos, &m_ctx, m_cl.pclGetError()), 0);
    EXPECT_EQ(piMarqueurs->vnGetNbElementCollection(&m_ctx, nullptr), 1);
    piM->vRelease();
    piMarqueurs->vRelease();
    EXPECT_STREQ(p->pszTexte(), L"format=jpg-baseline&mobile=true&path=color:0xFF00007F|weight:5|0.000000,0.000000"
                                L"&markers=size:|color:|0.000000,0.000000");
    Libere();
}

TEST_F(StubsCartes, DocumentMembersAreReadOnly) {
    const STKLOClasse* c = nullptr;
    auto* d = static_cast<CGoogleDocument*>(Cree("GGL:gglDocument", c));
    ASSERT_NE(d, nullptr);
    d->SetEtatSynchro(CCMosaGglBase::eSYNCHRO_A_JOUR);
    for (const char* psz : {"TITRE", "IDENTIFIANT", "TYPEMIME", "SUIVI", "DATEMISEAJOUR"})
        EXPECT_EQ(Propriete(c, psz)->pfnSetter, nullptr) << psz;
    CXYString<wchar_t> s(L"Rapport");
    Ecrit(c, d, "TITRE", &s, true);
    int n = 1;
    Ecrit(c, d, "SUIVI", &n, true);
    EXPECT_EQ(Lit(c, d, "TITRE").sTexte, L"Rapport");
    EXPECT_EQ(Lit(c, d, "SUIVI").n, 1);
    EXPECT_EQ(d->eGetEtatSynchro(), CCMosaGglBase::eSYNCHRO_A_JOUR);
    EXPECT_EQ(Lit(c, d, "DATEMISEAJOUR").n, 0);
    const STValeur a1 = Lit(c, d, "AUTEUR");
    const STValeur a2 = Lit(c, d, "AUTEUR");
    EXPECT_EQ(a1.nCode, 0x001F006F);
    ASSERT_TRUE(a1.p && a2.p);
    EXPECT_NE(a1.p, a2.p);
    static_cast<IObjetComposante*>(a1.p)->vRelease();
    static_cast<IObjetComposante*>(a2.p)->vRelease();
    pfnDe<PFN_KLLRAZStub>(c->pfnRAZ)(d, &m_ctx, m_cl.pclGetError());
    EXPECT_EQ(Lit(c, d, "TITRE").sTexte, L"");
    Libere();
}

TEST_F(StubsCartes, ConnectionMethods) {
    CGoogleConnexion* pcl = CGoogleConnexion::s_pclCreeObjet(nullptr, nullptr);
    pcl->stGetToken(eSERVICE_DOCUMENTLIST).m_sAccessToken = L"AT";
    auto appelle = [&](uint32_t nFonction, int k, unsigned char** pp) {
        const STKLFonction* f = pstFonction(nFonction);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->pstSyntaxes[k].nSyntaxe & 0x100);
        m_vm.resultats.clear();
        KLL_pfnDepuisSyntaxe<PFN_KLLMethodeStub>(f->pstSyntaxes[k].pfnHandler)(pcl, pp, &m_ctx, m_cl.pclGetError());
    };
    // GglRequete (functions 5 and 75) with method 3: nothing sent, an empty buffer.
    int nService = 8, nMethode = 3;
    const wchar_t* pszAdresse = L"http://127.0.0.1:9/x";
    unsigned char* pp[] = {reinterpret_cast<unsigned char*>(&nService), reinterpret_cast<unsigned char*>(&pszAdresse),
                           reinterpret_cast<unsigned char*>(&nMethode)};
    for (uint32_t nF : {5u, 75u}) {
        appelle(nF, 1, pp);
        ASSERT_EQ(m_vm.resultats.size(), 1u);
        EXPECT_EQ(m_vm.resultats[0].nCode, 0x13);
        EXPECT_EQ(m_vm.resultats[0].sOctets, "");
        EXPECT_EQ(ErreurEtEfface(), 0u);
    }
    nService = 3;
    appelle(5, 1, pp);
    EXPECT_EQ(ErreurEtEfface(), 600013u);
    // GglSupprime of a document without identifier; GglRecupereDocument of
    // one without download address.
    CGoogleDocument* d = CGoogleDocument::s_pclCreeObjet(nullptr, nullptr);
    CXYString<wchar_t> sChemin(L"/tmp/x");
    unsigned char* ppDoc[] = {reinterpret_cast<unsigned char*>(d), reinterpret_cast<unsigned char*>(&sChemin)};
    appelle(18, 4, ppDoc);
    ASSERT_EQ(m_vm.resultats.size(), 1u);
    EXPECT_EQ(m_vm.resultats[0].n, 0);
    EXPECT_EQ(ErreurEtEfface(), 600044u);
    appelle(95, 0, ppDoc);
    EXPECT_EQ(ErreurEtEfface(), 600051u);
    d->vRelease();
    // GglEnvoieDocument with an 8-bit path to a file that does not exist.
    const char* pszA = "/nonexistent/dossier/f.txt";
    CXYString<char> sA(pszA);
    STManipAUB st{};
    st.pData = *reinterpret_cast<void* const*>(&sA);
    st.nType = STManipAUB::TYPE_CHAINE_ANSI;
    unsigned char* ppEnvoi[] = {reinterpret_cast<unsigned char*>(&st)};
    appelle(9, 0, ppEnvoi);
    EXPECT_EQ(m_vm.resultats.at(0).n, 0);
    EXPECT_EQ(ErreurEtEfface(), 600008u);
    pcl->vRelease();
}

}  // namespace stubs_cartes
