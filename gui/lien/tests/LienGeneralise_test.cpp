// Generalised links: the choice, operation by operation, between the data
// link (engine stand-in) and the value binding of a dynamic object (the
// host's binding stand-in, which keeps a journal of what it receives).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/IObjGate.h"
#include "base/abi/VMServices.h"
#include "base/component/KLLComposante.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/lien/LienGeneralise.h"
#include "gui/lien/tests/ChampLienEssai.h"
#include "gui/moteur/MoteurNQ.h"
#include "gui/moteur/tests/MoteurEssai.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostObjets.h"
#include "host/services/HostServices.h"

namespace liengeneralise {

using lienessai::CChampLien;

std::wstring sTexte(const CAny& cl) {
    CAny clTravail;
    int nOk = 0;
    return pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
}

CAny Chaine(const wchar_t* psz) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLPSTRW, 0);
    cl.SetValueFromUNICODE(psz);
    return cl;
}

CAny Entier(int64_t n) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLI8);
    cl.SetValue(&n);
    return cl;
}

// The journal entries of the binding stand-in that start with the prefix.
std::vector<std::wstring> Entrees(const wchar_t* pszPrefixe) {
    std::vector<std::wstring> tab;
    for (const std::wstring& s : kvhost::Objets().Journal())
        if (s.rfind(pszPrefixe, 0) == 0) tab.push_back(s);
    return tab;
}

// The source text the binding received last ("" when none).
std::wstring sSourceLiee() {
    std::vector<std::wstring> tab = Entrees(L"cible.SetLiaisonSource ");
    if (tab.empty()) return L"";
    // "cible.SetLiaisonSource <word> <error> <source>"
    const std::wstring& s = tab.back();
    size_t n = s.find(L' ', s.find(L' ', s.find(L' ') + 1) + 1);
    return n == std::wstring::npos ? L"" : s.substr(n + 1);
}

// The binding stand-in as global factory, the option word saved, the
// journal emptied.
class LienGeneralise : public ::testing::Test {
protected:
    void SetUp() override {
        m_piFactoryAvant = CInformationDLL::ms_piGlobalFactory;
        m_dwOptionsAvant = CInformationDLL::ms_dwOptions;
        CInformationDLL::ms_piGlobalFactory = kvhost::GlobalFactory();
        CInformationDLL::ms_dwOptions = 0;
        kvhost::Objets().Efface();
    }
    void TearDown() override {
        kvhost::Objets().Efface();
        CInformationDLL::ms_dwOptions = m_dwOptionsAvant;
        CInformationDLL::ms_piGlobalFactory = m_piFactoryAvant;
    }
    IGlobalFactory* m_piFactoryAvant = nullptr;
    uint32_t m_dwOptionsAvant = 0;
    CChampLien m_clChamp;
};

// ---------------------------------------------------------------------------
// Binding texts

TEST_F(LienGeneralise, EstLienMOSASurSource) {
    struct {
        const wchar_t* pszTexte;
        const wchar_t* pszSource;
        bool bEntier;
        bool bAttendu;
    } cas[] = {
        {L":CLIENT.NAME", L"CLIENT", false, true},
        {L":CLIENT.NAME", L"CLIENT", true, true},         // shorter: the prefix rule
        {L":CLIENT.NAME", L"CLI", false, false},          // next character is neither "." nor ":"
        {L":CLIENT.NAME", L"CLIENT.NAME", true, true},
        {L":CLIENT.NAME", L"CLIENT.NAME", false, false},  // not shorter than the text
        {L":CLIENT.NAME", L"CLIENT.NAMES", true, false},
        {L":CLIENT:NAME", L"CLIENT", false, true},
        {L":CLIENT.NAME", L":CLIENT", false, true},       // the source's own ":" is compared
        {L":client.name", L"CLIENT", false, true},        // case and accents ignored
        {L":CLI\u00C9NT.NAME", L"CLIENT", false, true},
        {L":CLIENT.NAME", L"", false, false},
        {L":CLIENT.NAME", nullptr, true, false},
        {L"CLIENT.NAME", L"CLIENT", false, false},        // a data link
        {nullptr, L"CLIENT", false, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << (c.pszTexte ? c.pszTexte : L"<null>") << " / "
                                        << (c.pszSource ? c.pszSource : L"<null>") << " " << c.bEntier);
        EXPECT_EQ(CLienGeneraliseBase::_bEstLienMOSASurSource(c.pszTexte, c.pszSource, c.bEntier), c.bAttendu);
    }
}

// ":" texts go to the binding and are never parsed as data links; other
// texts go to the data link; "ALIAS=FILE" renames the data link's file only
// when the link is on FILE.
TEST_F(LienGeneralise, TextesEtAlias) {
    struct {
        const wchar_t* pszAvant;  // text set first (null: none)
        const wchar_t* pszTexte;  // then given to bSetLienAlias
        bool bReponse;
        bool bAvecLienNQ;
        const wchar_t* pszFichier;  // the data link's primary file after
        const wchar_t* pszLien;     // the data link's text after (null: not looked at)
        const wchar_t* pszLiee;     // the source the binding received ("": none)
    } cas[] = {
        {nullptr, L":CLIENT.NAME", true, false, L"", L"", L"CLIENT.NAME"},
        {nullptr, L":CLIENT", true, false, L"", L"", L"CLIENT"},
        {nullptr, L"CLIENT.NAME", true, true, L"CLIENT", L"CLIENT.NAME", L""},
        {nullptr, L"", true, false, L"", L"", L""},
        {nullptr, L"NAME", false, true, L"", nullptr, L""},  // 10075: no "."
        {L"CLIENT.NAME", L":CLIENT.NAME", true, false, L"", L"", L"CLIENT.NAME"},
        {L"CLIENT.NAME", L"ALIAS=CLIENT", true, true, L"ALIAS", L"ALIAS.NAME", L""},
        {L"CLIENT.NAME", L"ALIAS=client", true, true, L"ALIAS", L"ALIAS.NAME", L""},
        {L"ORDER.LABEL", L"ALIAS=CLIENT", true, true, L"ORDER", L"ORDER.LABEL", L""},
        {L":CLIENT.NAME", L"ALIAS=CLIENT", true, false, L"", L"", L""},
        {L"CLIENT.NAME", L"=CLIENT", true, true, L"CLIENT", L"CLIENT.NAME", L""},  // no alias
        {L"CLIENT.NAME", L"ALIAS=", true, true, L"CLIENT", L"CLIENT.NAME", L""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << (c.pszAvant ? c.pszAvant : L"") << " then " << c.pszTexte);
        CLienGeneraliseSimple clLien;
        CXError clErreur(KLL_pstGetMyModuleInfo());
        if (c.pszAvant) ASSERT_TRUE(clLien.bSetLien(&m_clChamp, c.pszAvant, &clErreur));
        kvhost::Objets().Efface();
        EXPECT_EQ(clLien.bSetLienAlias(&m_clChamp, c.pszTexte, &clErreur), c.bReponse);
        if (!c.bReponse) EXPECT_EQ(clErreur.nGetUserErrorCode(), LIENERR_TEXTE);
        EXPECT_EQ(clLien.bAvecLienNQ(), c.bAvecLienNQ);
        EXPECT_STREQ(clLien.rclGetLienNQ().stGetPrimaire().m_sFichier.pszGet(), c.pszFichier);
        if (c.pszLien) EXPECT_STREQ(clLien.rclGetLienNQ().sGetLien().pszGet(), c.pszLien);
        EXPECT_EQ(sSourceLiee(), c.pszLiee);
        // A ":" text stays a ":" text through the initialisations.
        if (CLienGeneraliseBase::s_bEstNomRubMosa(clLien.sGetTexte().pszGet())) {
            EXPECT_TRUE(clLien.bInitPourExec(&m_clChamp, &clErreur));
            EXPECT_TRUE(clLien.bInitPourEdition(&m_clChamp, &clErreur));
            EXPECT_STREQ(clLien.rclGetLienNQ().sGetLien().pszGet(), L"");
        }
    }
}

// A binding the virtual machine refuses: false, the binding text first in
// the error's debug message.
TEST_F(LienGeneralise, LiaisonRefusee) {
    kvhost::Objets().bReponseLiaison = false;
    CLienGeneraliseSimple clLien;
    CXError clErreur(KLL_pstGetMyModuleInfo());
    clErreur.AddDebugMessageNoFormat(L"avant");
    EXPECT_FALSE(clLien.bSetLien(&m_clChamp, L":CLIENT.NAME", &clErreur));
    ASSERT_NE(clErreur.pszGetDebugMessage(), nullptr);
    EXPECT_EQ(std::wstring(clErreur.pszGetDebugMessage()).rfind(L":CLIENT.NAME", 0), 0u)
        << clErreur.pszGetDebugMessage();
    // No factory: no binding can be made.
    CInformationDLL::ms_piGlobalFactory = nullptr;
    CLienGeneraliseSimple clSansFactory;
    EXPECT_FALSE(clSansFactory.bSetLien(&m_clChamp, L":CLIENT.NAME", nullptr));
}

// Option bit 0x4: the binding's source text follows the binding text, the
// host binds ":" texts itself, and the source text is what the link is
// refreshed from.
TEST_F(LienGeneralise, OptionSourceHote) {
    CInformationDLL::ms_dwOptions = 0x4;
    CLienGeneraliseSimple clLien;
    EXPECT_TRUE(clLien.bSetLien(&m_clChamp, L":CLIENT.NAME", nullptr));
    EXPECT_STREQ(clLien.rclGetCible().sGetSource().pszGet(), L":CLIENT.NAME");
    EXPECT_TRUE(Entrees(L"cible.SetLiaisonSource").empty());

    clLien.rclGetCible().SetSource(L"ORDER.LABEL");
    EXPECT_TRUE(clLien.bInitPourExec(&m_clChamp, nullptr));
    EXPECT_STREQ(clLien.sGetTexte().pszGet(), L"ORDER.LABEL");
    EXPECT_STREQ(clLien.rclGetLienNQ().stGetPrimaire().m_sFichier.pszGet(), L"ORDER");
    // The alias form tests the source text when the binding text is empty.
    CLienGeneraliseSimple clVide;
    clVide.rclGetCible().SetSource(L"ORDER.LABEL");
    clVide.rclGetLienNQ().bSetLienAsText(L"ORDER.LABEL", &m_clChamp, nullptr);
    EXPECT_TRUE(clVide.bSetLienAlias(&m_clChamp, L"CDE=ORDER", nullptr));
    EXPECT_STREQ(clVide.rclGetLienNQ().sGetLien().pszGet(), L"CDE.LABEL");

    // Without the option, a link given its text and no source text keeps
    // its text through a reset (an empty source does not wipe it).
    CInformationDLL::ms_dwOptions = 0;
    CLienGeneraliseSimple clSansSource;
    EXPECT_TRUE(clSansSource.bSetLien(&m_clChamp, L"CLIENT.NAME", nullptr));
    EXPECT_TRUE(clSansSource.bResetLien(&m_clChamp, nullptr));
    EXPECT_TRUE(clSansSource.bInitPourExec(&m_clChamp, nullptr));
    EXPECT_STREQ(clSansSource.rclGetLienNQ().sGetLien().pszGet(), L"CLIENT.NAME");
}

// A link serving another property than the value names it after a TAB, by
// its language name from the module's component descriptor.
namespace {
class CNomsEssai : public IInformationComposante {
public:
    const wchar_t* pszGetNomFonction(const void*, int) override { return nullptr; }
    const wchar_t* pszGetNomConstante(const void*, int) override { return nullptr; }
    const wchar_t* pszGetNomPropriete(const void* p, int) override {
        return p == &m_pstTable[m_nPropriete] ? L"Libelle" : nullptr;
    }
    const wchar_t* pszGetNomProprieteClasse(int, int, const void*, int) override { return nullptr; }
    const wchar_t* pszGetNomEnumerateurClasse(int, int, const void*, int) override { return nullptr; }
    const STKLPropriete* m_pstTable = nullptr;
    int m_nPropriete = 0;
};
}  // namespace

TEST_F(LienGeneralise, ProprieteNommeeApresTab) {
    static STKLPropriete astProprietes[8] = {};
    STKLComposante stDescripteur{};
    stDescripteur.nModule = OBJGATE_COMPOSANTE;
    stDescripteur.pstProprietes = astProprietes;
    stDescripteur.nNbPropriete = 8;
    stDescripteur.pstSuivant = gpstListeComposante;
    CNomsEssai clNoms;
    clNoms.m_pstTable = astProprietes;
    clNoms.m_nPropriete = 5;
    IInformationComposante* piAvant = CInformationDLL::ms_piInformationComposante;
    gpstListeComposante = &stDescripteur;
    CInformationDLL::ms_piInformationComposante = &clNoms;

    struct {
        EPropriete ePropriete;
        const wchar_t* pszTexte;
        const wchar_t* pszLiee;
    } cas[] = {
        {5, L":CLIENT.NAME", L"CLIENT.NAME\tLibelle"},
        {5, L":CLIENT.NAME\tAutre", L"CLIENT.NAME\tAutre"},  // already names one
        {1, L":CLIENT.NAME", L"CLIENT.NAME"},                // the value
        {6, L":CLIENT.NAME", L"CLIENT.NAME"},                // no name known: nothing added
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.ePropriete << " " << c.pszTexte);
        kvhost::Objets().Efface();
        CLienGeneraliseSimple clLien(c.ePropriete);
        EXPECT_TRUE(clLien.bSetLien(&m_clChamp, c.pszTexte, nullptr));
        EXPECT_EQ(sSourceLiee(), c.pszLiee);
        EXPECT_EQ(clLien.rclGetCible().pclGetProprietaire(), &m_clChamp);
    }
    CInformationDLL::ms_piInformationComposante = piAvant;
    gpstListeComposante = stDescripteur.pstSuivant;
}

// ---------------------------------------------------------------------------
// Transfers, against the engine stand-in

const char gszSchema[] =
    "table CUSTOMER\n"
    "item CUSTID 25\n"
    "item NAME 39 40\n"
    "item PARENT 25\n"
    "key CUSTID unique\n";
const char gszClients[] =
    "CUSTID,NAME,PARENT\n"
    "1,Ana,0\n"
    "2,Bruno,1\n"
    "3,C\xC3\xA9line,2\n";

// A control whose elements are sub-objects (1 to nElements), counted while
// they live.
class CChampElements : public CChampLien {
public:
    CObjetAPCode* PICreeSousObjetIndice(int nIndice, CXError* pclErreur) override {
        if (nIndice < 1 || nIndice > m_nElements) return CChampLien::PICreeSousObjetIndice(nIndice, pclErreur);
        return new CElement(this, nIndice);
    }
    class CElement : public CChampLien {
    public:
        CElement(CChampElements* pclPere, int nIndice) : m_pclPere(pclPere) {
            ++pclPere->m_nVivants;
            pclPere->m_tabIndices.push_back(nIndice);
            m_piContexte = pclPere->m_piContexte;
        }
        ~CElement() override {
            --m_pclPere->m_nVivants;
            m_pclPere->m_tabValeurs.push_back(sTexte(m_clValeur));
        }
        CChampElements* m_pclPere;
    };
    int m_nElements = 0;
    int m_nVivants = 0;
    std::vector<int> m_tabIndices;
    std::vector<std::wstring> m_tabValeurs;  // values of the elements as they went
};

class LienGeneraliseMoteur : public kvmoteuressai::CMoteurEssai {
protected:
    void SetUp() override {
        CMoteurEssai::SetUp();
        ASSERT_TRUE(bCharge(gszSchema, {{L"CUSTOMER", gszClients}})) << m_sErreur;
        m_piFactoryAvant = CInformationDLL::ms_piGlobalFactory;
        CInformationDLL::ms_piGlobalFactory = kvhost::GlobalFactory();
        kvhost::Objets().Efface();
        m_clChamp.m_piContexte = piContexte();
    }
    void TearDown() override {
        kvhost::Objets().Efface();
        CInformationDLL::ms_piGlobalFactory = m_piFactoryAvant;
        CMoteurEssai::TearDown();
    }
    bool bPositionne(int64_t n) {
        CMoteurNQ clMoteur(piContexte());
        return clMoteur.bRecherchePremier(L"CUSTOMER", L"CUSTID", Entier(n), CMoteurNQ::RECHERCHE_PREMIER);
    }
    std::wstring sCourant(const wchar_t* pszRubrique) {
        CMoteurNQ clMoteur(piContexte());
        CAny clValeur;
        EXPECT_TRUE(clMoteur.Rubrique(L"CUSTOMER", pszRubrique).bLit(&clValeur, -1));
        return sTexte(clValeur);
    }
    IGlobalFactory* m_piFactoryAvant = nullptr;
    CChampElements m_clChamp;
};

// The same link object serves the data link or the binding, by its text.
TEST_F(LienGeneraliseMoteur, ChoixParOperation) {
    ASSERT_TRUE(bPositionne(3));
    CLienGeneraliseSimple clLien;
    CXError clErreur(KLL_pstGetMyModuleInfo());
    ASSERT_TRUE(clLien.bSetLien(&m_clChamp, L"CUSTOMER.NAME", &clErreur));
    EXPECT_TRUE(clLien.bSourceVersCible(&m_clChamp, piContexte(), &clErreur));
    EXPECT_EQ(sTexte(m_clChamp.m_clValeur), L"C\u00E9line");

    m_clChamp.m_clValeur = Chaine(L"Claire");
    EXPECT_TRUE(clLien.bCibleVersSource(&m_clChamp, &clErreur));
    EXPECT_EQ(sCourant(L"NAME"), L"Claire") << "the control's value is in the record's item";
    EXPECT_TRUE(Entrees(L"cible.").empty()) << "the binding is not asked for a data link";

    ASSERT_TRUE(clLien.bSetLien(&m_clChamp, L":CUSTOMER.NAME", &clErreur));
    m_clChamp.m_clValeur = Chaine(L"autre");
    EXPECT_TRUE(clLien.bSourceVersCible(&m_clChamp, piContexte(), &clErreur));
    EXPECT_TRUE(clLien.bCibleVersSource(&m_clChamp, &clErreur));
    EXPECT_EQ(sTexte(m_clChamp.m_clValeur), L"autre") << "the data link is not read for a \":\" text";
    EXPECT_EQ(sCourant(L"NAME"), L"Claire") << "nor written";
    EXPECT_EQ(Entrees(L"cible.SourceVersCible ").size(), 1u);
    EXPECT_EQ(Entrees(L"cible.CibleVersSource ").size(), 1u);
    // The binding answers for its owner.
    IObjetBase* pi = clLien.rclGetCible().vpiGetObjetBase();
    EXPECT_EQ(pi, static_cast<IObjetBase*>(&m_clChamp));
    if (pi) pi->vRelease();
}

// Arrays of elements: a ":" text hands element i + 1's sub-object with
// index i to the binding, stopping at the first failure; a data link walks
// elements 1 to n with its index on each, passing over missing elements.
TEST_F(LienGeneraliseMoteur, Tableaux) {
    m_clChamp.m_nElements = 3;
    CLienGeneraliseSimple clLien;
    CXError clErreur(KLL_pstGetMyModuleInfo());
    ASSERT_TRUE(clLien.bSetLien(&m_clChamp, L":CUSTOMER.NAME", &clErreur));
    kvhost::Objets().Efface();
    EXPECT_TRUE(clLien.bSourceVersCibleTableau(&m_clChamp, 3, piContexte(), &clErreur));
    EXPECT_TRUE(clLien.bCibleVersSourceTableau(&m_clChamp, 3, &clErreur));
    std::vector<std::wstring> tabAller = Entrees(L"cible.SourceVersCibleIndiceOBJ ");
    std::vector<std::wstring> tabRetour = Entrees(L"cible.CibleVersSourceIndiceOBJ ");
    ASSERT_EQ(tabAller.size(), 3u);
    ASSERT_EQ(tabRetour.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabAller[i].rfind(L"cible.SourceVersCibleIndiceOBJ " + std::to_wstring(i) + L" ", 0), 0u);
        EXPECT_EQ(tabRetour[i].rfind(L"cible.CibleVersSourceIndiceOBJ " + std::to_wstring(i) + L" ", 0), 0u);
    }
    EXPECT_EQ(m_clChamp.m_tabIndices, (std::vector<int>{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(m_clChamp.m_nVivants, 0) << "every sub-object released";

    // Count 1 is the single form.
    kvhost::Objets().Efface();
    EXPECT_TRUE(clLien.bSourceVersCibleTableau(&m_clChamp, 1, piContexte(), &clErreur));
    EXPECT_EQ(Entrees(L"cible.SourceVersCible ").size(), 1u);
    EXPECT_TRUE(Entrees(L"cible.SourceVersCibleIndiceOBJ").empty());

    // The first failure stops, naming the control.
    kvhost::Objets().Efface();
    kvhost::Objets().bReponseLiaison = false;
    EXPECT_FALSE(clLien.bSourceVersCibleTableau(&m_clChamp, 3, piContexte(), &clErreur));
    EXPECT_EQ(Entrees(L"cible.SourceVersCibleIndiceOBJ ").size(), 1u);
    ASSERT_NE(clErreur.pszGetDebugMessage(), nullptr);
    EXPECT_EQ(std::wstring(clErreur.pszGetDebugMessage()).rfind(L"SAI_Champ", 0), 0u);
    // An element that does not exist is a failure too.
    kvhost::Objets().bReponseLiaison = true;
    EXPECT_FALSE(clLien.bCibleVersSourceTableau(&m_clChamp, 4, &clErreur));
    EXPECT_EQ(m_clChamp.m_nVivants, 0);

    // Data link: elements 1 to 4, the fourth missing and passed over.
    ASSERT_TRUE(bPositionne(2));
    ASSERT_TRUE(clLien.bSetLien(&m_clChamp, L"CUSTOMER.NAME", &clErreur));
    kvhost::Objets().Efface();
    m_clChamp.m_tabIndices.clear();
    m_clChamp.m_tabValeurs.clear();
    CXError clErreurNQ(KLL_pstGetMyModuleInfo());
    EXPECT_TRUE(clLien.bSourceVersCibleTableau(&m_clChamp, 4, piContexte(), &clErreurNQ));
    EXPECT_EQ(m_clChamp.m_tabIndices, (std::vector<int>{1, 2, 3}));
    // Each element read the item at its own index (a plain item has only
    // the first: the others show the error text).
    ASSERT_EQ(m_clChamp.m_tabValeurs.size(), 3u);
    EXPECT_EQ(m_clChamp.m_tabValeurs[0], L"Bruno");
    EXPECT_NE(m_clChamp.m_tabValeurs[1], L"Bruno");
    EXPECT_EQ(clLien.rclGetLienNQ().stGetPrimaire().m_nIndice, 4) << "the index stays at the count";
    EXPECT_EQ(clErreurNQ.nGetUserErrorCode(), 0u) << "a missing element sets no error";
    EXPECT_EQ(m_clChamp.m_nVivants, 0);
    EXPECT_TRUE(Entrees(L"cible.").empty());
}

// ---------------------------------------------------------------------------
// The link of the filling from dynamic objects

TEST_F(LienGeneraliseMoteur, LienDeRemplissage) {
    // bExiste and the item shown.
    CLienGeneralise clLien;
    EXPECT_FALSE(clLien.bExiste());
    clLien.SetRubriqueAffichage(L"CUSTOMER", &m_clChamp, L"NAME");
    EXPECT_TRUE(clLien.bExiste());
    EXPECT_STREQ(clLien.rclGetLienNQ().sGetLien().pszGet(), L"CUSTOMER.NAME");
    clLien.SetRubriqueAffichage(L"OTHER", &m_clChamp, L"CUSTOMER.PARENT");
    EXPECT_STREQ(clLien.rclGetLienNQ().sGetLien().pszGet(), L"CUSTOMER.PARENT") << "an item with \".\" is taken whole";
    clLien.SetRubriqueAffichage(L"CUSTOMER", &m_clChamp, L"");
    EXPECT_FALSE(clLien.bExiste());
    clLien.SetRubriqueAffichage(L"CUSTOMER", &m_clChamp, L":SOURCE.MEMBRE");
    EXPECT_TRUE(clLien.bExiste());
    EXPECT_STREQ(clLien.rclGetLienNQ().sGetLien().pszGet(), L"CUSTOMER.PARENT") << "a \":\" text leaves the data link";

    // Renaming the browsed file: the data link on the old file follows; a
    // link on another file does not; a ":" text renames its source.
    CLienGeneralise clNQ;
    clNQ.SetRubriqueAffichage(L"CUSTOMER", &m_clChamp, L"NAME");
    clNQ.ChangeFichierParcourt(L"customer", L"CLIENT2", &m_clChamp);
    EXPECT_STREQ(clNQ.rclGetLienNQ().sGetLien().pszGet(), L"CLIENT2.NAME");
    clNQ.ChangeFichierParcourt(L"ORDER", L"CDE", &m_clChamp);
    EXPECT_STREQ(clNQ.rclGetLienNQ().sGetLien().pszGet(), L"CLIENT2.NAME");
    clLien.ChangeFichierParcourt(L"SOURCE", L"TAB", &m_clChamp);
    EXPECT_STREQ(clLien.sGetTexte().pszGet(), L":TAB.MEMBRE");
}

// Reading through the chain leaves the browsed file on its record, also
// when a chain step searches that same file.
TEST_F(LienGeneraliseMoteur, LectureLaisseLeFichierEnPlace) {
    CLienGeneralise clLien;
    CAny clValeur = Chaine(L"intact");
    EXPECT_TRUE(clLien.bLitValeurRubNQ(&m_clChamp, piContexte(), nullptr, &clValeur)) << "no file: nothing read";
    EXPECT_EQ(sTexte(clValeur), L"intact");

    clLien.SetRubriqueAffichage(L"", &m_clChamp, L"CUSTOMER.PARENT\tCUSTOMER.CUSTID.NAME");
    ASSERT_TRUE(bPositionne(3));
    EXPECT_TRUE(clLien.bLitValeurRubNQ(&m_clChamp, piContexte(), nullptr, &clValeur));
    EXPECT_EQ(sTexte(clValeur), L"Bruno") << "the parent's name";
    EXPECT_EQ(sCourant(L"CUSTID"), L"3") << "the browsed file is still on its record";

    clLien.SetRubriqueAffichage(L"", &m_clChamp, L"CUSTOMER.NAME");
    EXPECT_TRUE(clLien.bLitValeurRubNQ(&m_clChamp, piContexte(), nullptr, &clValeur));
    EXPECT_EQ(sTexte(clValeur), L"C\u00E9line");
}

// Binding a member before filling; simple bindings read the member's value
// directly.
TEST_F(LienGeneraliseMoteur, LiaisonAvantRemplissage) {
    CLienGeneralise clLien;
    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_TRUE(clLien.bInitLienAvantRemplissageMosa(nullptr, &m_clChamp, L"SRC", &clErreur)) << "empty text";
    EXPECT_TRUE(Entrees(L"cible.SetLiaisonRubrique").empty());

    clLien.SetRubriqueAffichage(L"", &m_clChamp, L"NAME");
    EXPECT_TRUE(clLien.bInitLienAvantRemplissageMosa(nullptr, &m_clChamp, L"SRC", &clErreur));
    ASSERT_EQ(Entrees(L"cible.SetLiaisonRubrique").size(), 1u);
    EXPECT_NE(Entrees(L"cible.SetLiaisonRubrique")[0].find(L" SRC NAME"), std::wstring::npos);
    EXPECT_EQ(clLien.rclGetCible().pclGetProprietaire(), &m_clChamp);

    // The stand-in's binding word 0x51 marks a simple binding.
    CAny clValeur;
    EXPECT_TRUE(clLien.bLienMosaSimple());
    EXPECT_TRUE(clLien.bLitDataLienMosa_Simple(&clValeur, nullptr, &clErreur));
    EXPECT_EQ(Entrees(L"cible.GetValeurSourceObjet").size(), 1u);

    kvhost::Objets().Efface();
    kvhost::Objets().dwMotApresLiaison = 0x50;
    EXPECT_TRUE(clLien.bInitLienAvantRemplissageMosa(nullptr, &m_clChamp, L"SRC", &clErreur));
    EXPECT_FALSE(clLien.bLienMosaSimple());
    EXPECT_TRUE(clLien.bLitDataLienMosa_Simple(&clValeur, nullptr, &clErreur));
    EXPECT_TRUE(Entrees(L"cible.GetValeurSourceObjet").empty()) << "not read for a binding that is not simple";

    kvhost::Objets().bReponseLiaison = false;
    EXPECT_FALSE(clLien.bInitLienAvantRemplissageMosa(nullptr, &m_clChamp, L"SRC", &clErreur));
    ASSERT_NE(clErreur.pszGetDebugMessage(), nullptr);
    EXPECT_EQ(std::wstring(clErreur.pszGetDebugMessage()).rfind(L"NAME", 0), 0u);

    clLien.TermApresRemplissageMosa();
    EXPECT_FALSE(clLien.rclGetCible().bAvecLiaison());
}

}  // namespace liengeneralise
