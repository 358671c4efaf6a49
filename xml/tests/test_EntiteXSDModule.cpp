// Schema-typed variables through the driver, as the virtual machine makes
// them: declared with an attribute list naming a WSDL fixture and an element
// or a type, their properties, their members reached through the module's
// sub-element interface, the collection of occurrences, and the errors of
// unusable declarations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/abi/CtxInfo.h"
#include "base/abi/IKLLibrary.h"
#include "base/abi/IObjetCollectionModifiable.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/Pilote.h"
#include "host/services/HostListeAttribut.h"

using namespace kvhost;

namespace {

using A = CArgumentPilote;

const std::wstring kDoclit = L"" KV_WSDL_FIXTURES "/doclit.wsdl";

class EntiteXSDModule : public ::testing::Test {
protected:
    void SetUp() override {
        std::string sErreur;
        m_module = CModule::Charge(KV_XMLMOD_PATH, sErreur);
        ASSERT_TRUE(m_module) << sErreur;
        m_pilote = std::make_unique<CPilote>(*m_module);
    }
    void TearDown() override {
        m_pilote.reset();
        m_module.reset();
    }
    // A variable declared with these text attributes; 0 and the error when
    // the constructor refuses.
    int Declare(std::initializer_list<std::pair<int, std::wstring>> attributs, CResultatPilote& r) {
        CHostListeAttribut l;
        for (const auto& a : attributs) l.SetTexte(a.first, a.second);
        std::string e;
        return m_pilote->bCree("xsdEntité", r, e, &l) ? r.nObjet : 0;
    }
    CResultatPilote Lit(int o, const char* psz) {
        CResultatPilote r;
        std::string e;
        m_pilote->bLitPropriete(o, psz, r, e);
        return r;
    }
    // A member through the module's sub-element interface, kept as a handle.
    int Membre(int o, const wchar_t* psz, int nFlags, uint32_t* pnErreur = nullptr) {
        IObjetBase* pb = m_pilote->piObjet(o)->vpiGetObjetBase();
        IObjetSousElement* ps = pb->vpiGetIObjetSousElement();
        pb->vRelease();
        CCtxInfo ctx;
        IObjetBase* r = ps->vpiGetSousElement(psz, nFlags, &ctx, m_module->Objet()->pclGetError());
        ps->vRelease();
        CResultatPilote lu;
        std::string e;
        // Any call reads and clears the module's error: the member's error first.
        m_pilote->bLitPropriete(o, "Existe", lu, e);
        if (pnErreur) *pnErreur = lu.nErreurCode;
        if (!r) return 0;
        IObjetComposante* pc = r->vpiGetIObjetComposante();
        r->vRelease();
        return m_pilote->nGarde(pc);
    }
    std::unique_ptr<CModule> m_module;
    std::unique_ptr<CPilote> m_pilote;
};

TEST_F(EntiteXSDModule, DeclaredByElementItsMembersAndOccurrences) {
    CResultatPilote r;
    const int o = Declare({{8, kDoclit}, {20, L"PasseCommande"}}, r);
    ASSERT_NE(o, 0) << r.nErreurCode;
    EXPECT_EQ(Lit(o, "Type").sTexte, L"PasseCommande");
    // A member read before anything is written: temporary, no occurrence.
    const int client = Membre(o, L"client", 0);
    ASSERT_NE(client, 0);
    EXPECT_EQ(Lit(client, "Existe").nEntier, 0);
    EXPECT_EQ(Lit(client, "Occurrence").nEntier, 0);
    m_pilote->Libere(client);
    // The content given as inner XML, then read member by member.
    CResultatPilote w;
    std::string e;
    ASSERT_TRUE(m_pilote->bEcritPropriete(
        o, "InnerXML",
        A::Texte(L"<client xmlns='urn:exemple:commandes'>Dupont</client>"
                 L"<ligne xmlns='urn:exemple:commandes'><article>vis</article><quantite>3</quantite></ligne>"
                 L"<ligne xmlns='urn:exemple:commandes'><article>clou</article><quantite>5</quantite></ligne>"),
        false, w, e))
        << e;
    const int client2 = Membre(o, L"client", 1);
    ASSERT_NE(client2, 0);
    EXPECT_EQ(Lit(client2, "Existe").nEntier, 1);
    EXPECT_EQ(Lit(client2, "Valeur").sTexte, L"Dupont");
    // A repeated member: its collection of occurrences.
    const int ligne = Membre(o, L"ligne", 1);
    ASSERT_NE(ligne, 0);
    EXPECT_EQ(Lit(ligne, "Occurrence").nEntier, 2);
    std::vector<int> lignes;
    ASSERT_TRUE(m_pilote->bElements(ligne, "Frere", lignes, w, e)) << e;
    ASSERT_EQ(lignes.size(), 2u);
    const int quantite = Membre(lignes[1], L"quantite", 1);
    ASSERT_NE(quantite, 0);
    const CResultatPilote q = Lit(quantite, "Valeur");
    EXPECT_EQ(q.nEntier, 5) << q.nCode;
    // An undeclared member: 40050; Tableau on a member that is not repeated: 40073.
    uint32_t nErreur = 0;
    EXPECT_EQ(Membre(o, L"inconnu", 1, &nErreur), 0);
    EXPECT_EQ(nErreur, 40050u);
    int n = -1;
    EXPECT_FALSE(m_pilote->bNbElement(client2, "Frere", n, w, e));
    EXPECT_EQ(w.nErreurCode, 40073u);
    // SOAPAjouteAttribut puts an attribute without namespace on the element.
    ASSERT_TRUE(m_pilote->bMethode(client2, "SOAPAjouteAttribut", {A::Texte(L"langue"), A::Texte(L"fr")}, w, e)) << e;
    EXPECT_NE(Lit(o, "InnerXML").sTexte.find(L"langue=\"fr\""), std::wstring::npos) << Lit(o, "InnerXML").sTexte;
}

TEST_F(EntiteXSDModule, DeclaredByTypeWithItsNamespaceAndCopied) {
    CResultatPilote r;
    const int o = Declare({{8, kDoclit}, {9, L"urn:exemple:commandes"}, {10, L"Ligne"}}, r);
    ASSERT_NE(o, 0) << r.nErreurCode;
    EXPECT_NE(Membre(o, L"article", 0), 0);
    uint32_t nErreur = 0;
    EXPECT_EQ(Membre(o, L"client", 1, &nErreur), 0);
    EXPECT_EQ(nErreur, 40050u);
    // A copy through the language's assignment into an undeclared variable.
    const int element = Declare({{8, kDoclit}, {20, L"PasseCommande"}}, r);
    CResultatPilote w;
    std::string e;
    ASSERT_TRUE(m_pilote->bEcritPropriete(element, "InnerXML",
                                          A::Texte(L"<client xmlns='urn:exemple:commandes'>Durand</client>"), false,
                                          w, e))
        << e;
    const int copie = Declare({}, r);
    ASSERT_NE(copie, 0);
    ASSERT_TRUE(m_pilote->bCopie(copie, element, w, e)) << e;
    EXPECT_EQ(Lit(Membre(copie, L"client", 1), "Valeur").sTexte, L"Durand");
    // Incompatible: a PasseCommande into a Ligne.
    EXPECT_FALSE(m_pilote->bCopie(o, element, w, e));
    EXPECT_EQ(w.nErreurCode, 40067u);
}

TEST_F(EntiteXSDModule, UnusableDeclarationsAndUnboundVariables) {
    struct {
        std::initializer_list<std::pair<int, std::wstring>> attributs;
        uint32_t nErreur;
    } const cas[] = {
        {{{20, L"PasseCommande"}}, 40046},                                  // no WSDL name
        {{{8, kDoclit}, {20, L"Inconnu"}}, 40046},                          // no such element
        {{{8, kDoclit}, {9, L"urn:autre"}, {10, L"Ligne"}}, 40046},         // not in that namespace
        {{{8, L""}, {20, L"PasseCommande"}}, 40078},                       // an empty WSDL name
    };
    for (const auto& c : cas) {
        CResultatPilote r;
        EXPECT_EQ(Declare(c.attributs, r), 0);
        EXPECT_EQ(r.nErreurCode, c.nErreur);
    }
    // A namespace attribute that is not a text.
    {
        CHostListeAttribut l;
        l.SetTexte(8, kDoclit);
        l.SetTexte(20, L"PasseCommande");
        l.SetAttribut(9, 1, L"1");
        CResultatPilote r;
        std::string e;
        EXPECT_FALSE(m_pilote->bCree("xsdEntité", r, e, &l));
        EXPECT_EQ(r.nErreurCode, 40046u);
    }
    // A WSDL that cannot be loaded: the manager's error, no object.
    CResultatPilote rAbsent;
    EXPECT_EQ(Declare({{8, L"/nonexistent/absent.wsdl"}, {20, L"PasseCommande"}}, rAbsent), 0);
    EXPECT_TRUE(rAbsent.bErreur());
    // Without element or type: an unbound variable.
    CResultatPilote r;
    const int o = Declare({{8, kDoclit}}, r);
    ASSERT_NE(o, 0);
    CResultatPilote v;
    std::string e;
    EXPECT_FALSE(m_pilote->bLitPropriete(o, "Valeur", v, e));
    EXPECT_EQ(v.nErreurCode, 40128u);
    EXPECT_EQ(Lit(o, "Existe").nEntier, 0);
    EXPECT_EQ(Lit(o, "Type").sTexte, L"");
}

}  // namespace
