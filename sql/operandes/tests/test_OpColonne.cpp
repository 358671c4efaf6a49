/*
 * Drives a column node through its life against a two-record table built from a schema and CSV
 * text in a temporary folder. A test creates the node from a table name, a column name and an
 * index, binds it to an item of the open access, moves the access to a record and then reads the
 * node; an unbound node is also checked, as it must stay harmless. The value is fetched when it is
 * asked for, so the position of the access at that moment decides the result. The remaining tests
 * compare the node's SQL text, copies, default value and key forms with what the item or the
 * access gives.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/containers/HashTableBounce.h"
#include "host/db/ChargeurDB.h"
#include "host/db/moteur/AccesDonneesDB.h"
#include "host/db/moteur/NQUtilDB.h"
#include "sql/module/SQLManager.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/expressions/TabValParser.h"
#include "sql/operandes/ListesAnalyse.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/tests/FixtureOperandes.h"

namespace {

// Works for a value of any type, since the value formats itself; the result is copied into a
// wstring because the local string dies on return.
std::wstring TexteDe(const CAny& cl) {
    CXYString<wchar_t> s;
    cl.__nFillString(s, nullptr);
    return s.pszGet();
}

// An item that passes every call to the engine's item and records the index
// of each read.
class CItemEspion final : public IItemData {
public:
    // The item is borrowed, not counted: it must outlive the spy, which in turn must outlive the
    // nodes bound to it.
    explicit CItemEspion(IItemData* pi) : m_pi(pi) {}
    IItem* piGetItem() override { return m_pi->piGetItem(); }
    IDataAccess* piGetDataAccess() override { return m_pi->piGetDataAccess(); }
    void vxConvertitCle(CAny* s, const CAny* v, unsigned n) override { m_pi->vxConvertitCle(s, v, n); }
    int nGetTypeCle() override { return m_pi->nGetTypeCle(); }
    bool bSetValeur(int n, const CAny* v) override { return m_pi->bSetValeur(n, v); }
    void vxCopieDe(IItemData* pi) override { m_pi->vxCopieDe(pi); }
    void vGetValeurDefaut(CAny* v) override { m_pi->vGetValeurDefaut(v); }
    void* hGetCle() override { return m_pi->hGetCle(); }
    const wchar_t* pszGetNom() override { return m_pi->pszGetNom(); }
    // The index and option are noted before the call goes on, so they are recorded even when the
    // engine's read fails.
    bool bGetValeur(CAny* v, int n, unsigned o) override {
        m_nIndice = n;
        m_nOption = o;
        return m_pi->bGetValeur(v, n, o);
    }
    int vnApresLecture(int n) override { return m_pi->vnApresLecture(n); }
    void* hGetHandleVM() override { return nullptr; }
    // A context copy gives back the spy itself, so a copied node would go on reporting to the same
    // counters.
    IItemData* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return this; }
    bool bParcourable() override { return m_pi->bParcourable(); }
    ILocale* piGetCollateur() override { return m_pi->piGetCollateur(); }
    // 99 is none of the values the tests expect (-1, 0 or 2 for the index, 0 or 0x20 for the
    // option), so a read that never reaches the spy cannot pass for a good one.
    int m_nIndice = 99;
    unsigned m_nOption = 99;

private:
    IItemData* m_pi;
};

// A customer table loaded into a copy of the engine stand-in's base.
class OpColonne : public CFixtureOperandes {
protected:
    void SetUp() override {
        CFixtureOperandes::SetUp();
        // mkdtemp writes the final name over the six X, so the template has to be a writable array
        // and not a pointer to a literal.
        char sz[] = "/tmp/kvopcXXXXXX";
        m_sDossier = ::mkdtemp(sz);
        kvdb::SChargement ch;
        ch.sDossier = m_sDossier + "/base";
        // The tests lean on these details: Ville has a default value, Nom has a key that ignores
        // case and accents, and Code has no key. A change here must be followed in the expected
        // types, collations and key forms below.
        ch.sSchema = "table Client\nitem IDClient 25\nitem Nom 2 30\nitem Ville 39 20 default=Paris\nitem Code 40\n"
                     "key IDClient unique\nkey Nom ci ai\nkey Ville\n";
        ch.mapCSV[L"Client"] = "IDClient,Nom,Ville,Code\n1,Martin,Lyon,a\n2,Durand,,b\n";
        std::string sErr;
        m_pBase = kvdb::pCharge(ch, &sErr);
        ASSERT_TRUE(m_pBase) << sErr;
        m_pAcces = kvdb::CAccesDonneesDB::pOuvre(m_pBase, L"Client", &sErr);
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs,
        // which is why it checks the access for null.
        ASSERT_TRUE(m_pAcces) << sErr;
    }
    void TearDown() override {
        // The access is given back before the base it was opened on, and the folder is removed
        // last, once the fixture has let go of both.
        if (m_pAcces) m_pAcces->dwRelease();
        m_pBase.reset();
        std::filesystem::remove_all(m_sDossier);
        CFixtureOperandes::TearDown();
    }
    std::string m_sDossier;
    std::shared_ptr<kvdb::CBase> m_pBase;
    kvdb::CAccesDonneesDB* m_pAcces = nullptr;
};

// Walks the two records by IDClient: Martin, then Durand, then past the end. An unbound node
// answers with a null pointer, whereas a bound node off the records answers with a value that is
// null, so callers have to tell the two apart.
TEST_F(OpColonne, ValeurDeLEnregistrementCourantEtNullEnDehors) {
    auto* pcl = new COpColonne(CColonne(L"Client", L"Nom", -1, CInfoToken(0, 5), CInfoToken(7, 9)), nullptr);
    pcl->AddRef();
    EXPECT_EQ(pcl->pclGetValeur(), nullptr);  // unbound
    // The position joins the two tokens: (0,5) for the table and (7,9) for the name give a range
    // that starts at 0 and ends at 9.
    EXPECT_EQ(pcl->clGetPosition().m_nColonneDebut, 0);
    EXPECT_EQ(pcl->clGetPosition().m_nColonneFin, 9);
    pcl->xpiInitItemData(m_pAcces);
    ASSERT_TRUE(pcl->bEvalue());
    m_pAcces->xParseFirst(L"IDClient", 0);
    CAny* pclValeur = pcl->pclGetValeur();
    ASSERT_TRUE(pclValeur);
    EXPECT_EQ(TexteDe(*pclValeur), L"Martin");
    m_pAcces->xParseNext(L"IDClient", 0, 0);
    // The node owns one value and refills it at each read, so a caller who wants to keep a
    // record's value past the next read must copy it.
    EXPECT_EQ(pcl->pclGetValeur(), pclValeur);  // the same held value, the new record
    EXPECT_EQ(TexteDe(*pclValeur), L"Durand");
    CAny clSortie;
    pcl->Evalue(&clSortie);
    EXPECT_EQ(TexteDe(clSortie), L"Durand");
    // The second step forward from the first of two records leaves the table, which the next line
    // confirms before the value is read.
    m_pAcces->xParseNext(L"IDClient", 0, 0);
    ASSERT_TRUE(m_pAcces->bGetHEnDehors());
    EXPECT_TRUE(pcl->pclGetValeur()->bIsNull());
    pcl->dwRelease();
}

// A value converted into the column's stored format is the form the current
// record's value takes; an unbound node leaves the output as it was.
TEST_F(OpColonne, ConversionAuFormatDeLaRubrique) {
    auto* pcl = new COpColonne(CColonne(L"Client", L"Nom", -1, CInfoToken(), CInfoToken()), nullptr);
    pcl->AddRef();
    CAny clMartin;
    clMartin.__SetType(ANYTYPE_KLPSTRW);
    clMartin.SetValueFromUNICODE(L"Martin");
    CAny clSortie;
    // The output starts as null so that the check after the unbound call can show it was not
    // touched.
    clSortie.SetNull();
    pcl->GetConvertFormat(&clMartin, &clSortie);
    EXPECT_TRUE(clSortie.bIsNull());
    pcl->xpiInitItemData(m_pAcces);
    // The current record must be the one whose Nom is Martin, as the stored form of that record is
    // what the converted literal is compared with.
    m_pAcces->xParseFirst(L"IDClient", 0);
    pcl->GetConvertFormat(&clMartin, &clSortie);
    CAny* pclFormat = pcl->pclGetValeurFormat();
    ASSERT_TRUE(pclFormat);
    // Compares raw bytes with an explicit length, so zero bytes inside the value and any padding
    // count too.
    const auto Octets = [](const CAny& cl) {
        const void* p = nullptr;
        TAILLEANY n = 0;
        cl.nGetUtilDataSize(&n);
        cl.nGetDataAdr(&p);
        return std::string(static_cast<const char*>(p), static_cast<size_t>(n));
    };
    EXPECT_FALSE(clSortie.bIsNull());
    EXPECT_EQ(clSortie.wGetType(), pclFormat->wGetType());
    EXPECT_EQ(Octets(clSortie), Octets(*pclFormat));
    pcl->dwRelease();
}

// An index is written from 1 and read from 0, and -1 stands for no index and passes unchanged: 3
// in the column reaches the item as 2. The second half checks the result type, which is unknown
// until the node is bound and the type is computed.
TEST_F(OpColonne, IndiceDeTableauLuMoinsUnEtTypesDesRubriques) {
    IItemData* piNom = m_pAcces->piGetItemData(L"Nom");
    ASSERT_TRUE(piNom);
    CItemEspion clEspion(piNom);
    m_pAcces->xParseFirst(L"IDClient", 0);
    struct Cas {
        int nEcrit, nLu;
    } tab[] = {{-1, -1}, {1, 0}, {3, 2}};
    for (const Cas& c : tab) {
        COpColonne cl(CColonne(L"", L"Nom", c.nEcrit, CInfoToken(), CInfoToken()), nullptr);
        cl.LieItemData(&clEspion);
        // Binding twice must leave the spy in place; were the second item to win, the reads would
        // go past the spy and its recorded index would not follow the cases.
        cl.LieItemData(piNom);  // the first item kept
        cl.pclGetValeur();
        EXPECT_EQ(clEspion.m_nIndice, c.nLu);
        // From the second case on, the spy still holds 0x20 from the previous turn, so finding 0
        // here proves that a new plain read took place.
        EXPECT_EQ(clEspion.m_nOption, 0u);
        CAny clSortie;
        // With this flag set, the read made by Evalue carries option 0x20, where the plain read
        // above carried 0.
        cl.SetFlagsA(static_cast<uint8_t>(cl.nGetFlagsA() | COpExpression::FLAGA_LITTERAL_ENUMERE));
        cl.Evalue(&clSortie);
        EXPECT_EQ(clEspion.m_nOption, 0x20u);
        // A duplicate shares the item.
        COpExpression* pclDup = cl.Duplique(0, 0);
        pclDup->AddRef();
        EXPECT_EQ(static_cast<COpColonne*>(pclDup)->piGetItemData(), &clEspion);
        pclDup->dwRelease();
    }
    // Item types as results: Unicode memo types as Unicode text, an 8-byte
    // integer stays.
    struct CasType {
        const wchar_t* pszNom;
        eNQTYPES e;
    } tabTypes[] = {{L"Code", NQTYPE_TEXTE_UNICODE}, {L"Ville", NQTYPE_TEXTE_UNICODE}, {L"IDClient", NQTYPE_I8},
                    {L"Nom", NQTYPE_TEXTE}};
    for (const CasType& c : tabTypes) {
        COpColonne cl(CColonne(c.pszNom), nullptr);
        EXPECT_EQ(cl.eGetTypeNQ(), NQTYPE_AUCUN);
        cl.xpiInitItemData(m_pAcces);
        EXPECT_EQ(cl.eCalculeTypeNQ(), c.e) << c.pszNom;
    }
}

// Four columns that differ in one respect each: a has the outer join mark, b the same names in
// another case, c an index, and d no table and a name with a space.
TEST_F(OpColonne, TexteSQLNormaliseEgaliteEtPlanificateur) {
    CColonne clCol(L"Client", L"Nom", -1, CInfoToken(), CInfoToken());
    clCol.SetFlag(CColonne::FLAG_JOINTURE_EXTERNE, true);
    COpColonne a(clCol, nullptr), b(CColonne(L"CLIENT", L"nom", -1, CInfoToken(), CInfoToken()), nullptr),
        c(CColonne(L"Client", L"Nom", 2, CInfoToken(), CInfoToken()), nullptr),
        d(CColonne(L"", L"Ma colonne", -1, CInfoToken(), CInfoToken()), nullptr);
    CXYString<wchar_t> s;
    a.vbGetSQL(&s, nullptr, CGetSqlFlags());
    // The SQL text leaves a simple name bare and puts a space before the outer join mark; the
    // normalized text further down puts brackets around each name and no space before the mark.
    EXPECT_STREQ(s.pszGet(), L" Client.Nom (+) ");
    CXYString<wchar_t> sD;
    d.vbGetSQL(&sD, nullptr, CGetSqlFlags());
    // A name with a space is quoted, and without a table name no dot is written.
    EXPECT_STREQ(sD.pszGet(), L" \"Ma colonne\" ");
    CXYString<wchar_t> sN;
    CTabValParser tab;
    a.vxNormalize(&sN, &tab);
    EXPECT_STREQ(sN.pszGet(), L" [Client].[Nom](+) ");
    // The column's record is in the column list, not among the literals.
    EXPECT_EQ(tab.nGetNbValeur(), 0);
    ASSERT_EQ(tab.tabGetSecondes().nGetNbElement(), 1);
    // The recorded place covers the bracketed name alone: position 1 skips the leading space, and
    // the length is 8 for [Client], 1 for the dot and 5 for [Nom], which makes 14 without the
    // mark.
    EXPECT_EQ(tab.tabGetSecondes()[0]->nGetPosition(), 1);
    EXPECT_EQ(tab.tabGetSecondes()[0]->nGetLongueur(), 14);
    // Equality ignores the case of both names and the outer join mark, but not the index, as the
    // next line shows.
    EXPECT_TRUE(a.operator==(b));
    EXPECT_FALSE(a.operator==(c));
    EXPECT_STREQ(a.pszGetFileName(), L"Client");
    EXPECT_EQ(d.pszGetFileName(), nullptr);
    // The pointer carries the first table name from one call to the next, so the same variable
    // must serve for the whole walk. Client and CLIENT count as one table; Commande is a second
    // one and turns the answer to true.
    const wchar_t* pszPremier = nullptr;
    EXPECT_FALSE(a.vbJointureMultiFichier(&pszPremier));
    EXPECT_FALSE(b.vbJointureMultiFichier(&pszPremier));
    COpColonne e(CColonne(L"Commande", L"Nom", -1, CInfoToken(), CInfoToken()), nullptr);
    EXPECT_TRUE(e.vbJointureMultiFichier(&pszPremier));
    // The table name is matched against the access without any binding: the node answers with
    // itself for Client, and with null when it names another table.
    EXPECT_EQ(a.pclGetBestColonne(m_pAcces), &a);
    EXPECT_EQ(e.pclGetBestColonne(m_pAcces), nullptr);
}

// A column of an outer query written from a sub-query over another access
// is the literal of its current value.
TEST_F(OpColonne, ColonneDeLaRequeteExterneEcriteCommeSaValeur) {
    std::string sErr;
    // Both accesses are open on the same table, so it is the identity of the access, not the
    // table's name, that makes the column an outer one.
    kvdb::CAccesDonneesDB* piAutre = kvdb::CAccesDonneesDB::pOuvre(m_pBase, L"Client", &sErr);
    ASSERT_TRUE(piAutre);
    COpColonne cl(CColonne(L"", L"Nom", -1, CInfoToken(), CInfoToken()), nullptr);
    cl.xpiInitItemData(m_pAcces);
    // The literal is made from the current record, so the outer access must stand on one before
    // the text is asked for.
    m_pAcces->xParseFirst(L"IDClient", 0);
    CXYString<wchar_t> s;
    cl.vbGetSQL(&s, piAutre, CGetSqlFlags());
    EXPECT_STREQ(s.pszGet(), L" L'Martin'");
    CXYString<wchar_t> sPropre;
    cl.vbGetSQL(&sPropre, m_pAcces, CGetSqlFlags());
    EXPECT_STREQ(sPropre.pszGet(), L" Nom ");
    piAutre->dwRelease();
}

}  // namespace

namespace {

// A context copy of a column keeps its column and item; a list of arguments
// copied in the same context reuses the node already copied.
TEST_F(OpColonne, CopieDeContexte) {
    auto* pcl = new COpColonne(CColonne(L"Client", L"Nom", 2, CInfoToken(), CInfoToken()), nullptr);
    pcl->AddRef();
    pcl->xpiInitItemData(m_pAcces);
    CHashTableBounce table;
    // The table remembers which node was copied into which. It has to be prepared before the first
    // copy and shared by all copies of one context, or the list below would get a second copy of
    // the same column.
    InitTableCopieContexte(&table);
    COpExpression* pclCopie = pcl->vxpclCopyContext(nullptr, &table, nullptr, 0);
    ASSERT_TRUE(pclCopie);
    pclCopie->AddRef();
    auto* pclCol = static_cast<COpColonne*>(pclCopie);
    EXPECT_EQ(pclCol->eGetOp(), OPCOL);
    EXPECT_TRUE(pclCol->operator==(*pcl));
    EXPECT_EQ(pclCol->piGetItemData(), pcl->piGetItemData());  // the stand-in's items copy as themselves
    CParameterList clListe;
    clListe.AddParameter(pcl);
    // A missing argument keeps its place as null in the copied list, so the positions of the
    // others do not shift.
    clListe.AddParameter(nullptr);
    CParameterList* pclListe = clListe.vxpclCopyContext(nullptr, &table, nullptr, 0);
    ASSERT_EQ(pclListe->nGetNbElement(), 2);
    EXPECT_EQ(pclListe->pclGetElement(0), pclCopie);
    EXPECT_EQ(pclListe->pclGetElement(1), nullptr);
    delete pclListe;
    pclCopie->dwRelease();
    pcl->dwRelease();
}

// Binding for an evaluable expression: by alias and name (query mode at
// level 2), then by name alone; the first item is kept.
TEST_F(OpColonne, LiaisonPourUneExpressionEvaluable) {
    struct Cas {
        const wchar_t* pszTable;
        int bModeRequete;
        bool bLie;
    } tab[] = {{L"Client", 1, true}, {L"Client", 0, true}, {L"Autre", 0, true}, {L"", 0, true}};
    for (const Cas& c : tab) {
        COpColonne cl(CColonne(c.pszTable, L"Ville", -1, CInfoToken(), CInfoToken()), nullptr);
        EXPECT_EQ(cl.vwGetKLType(), ANYTYPE_KLCONVOYEUR);  // nothing known yet
        cl.vxLieAcces(m_pAcces, c.bModeRequete);
        EXPECT_EQ(cl.bEvalue(), c.bLie) << c.pszTable << c.bModeRequete;
        if (cl.bEvalue()) EXPECT_STREQ(cl.piGetItemData()->pszGetNom(), L"Ville");
    }
    COpColonne clInconnue(CColonne(L"", L"Rien", -1, CInfoToken(), CInfoToken()), nullptr);
    clInconnue.vxLieAcces(m_pAcces, 0);
    EXPECT_FALSE(clInconnue.bEvalue());
    EXPECT_EQ(clInconnue.pclGetValeur(), nullptr);
    // 7 is a witness value: an Evalue that wrote anything, even null, would change it.
    CAny clSortie = AnyI4(7);
    clInconnue.Evalue(&clSortie);  // unbound: the output is left alone
    int n = 0;
    clSortie.nGetI4(&n);
    EXPECT_EQ(n, 7);
}

TEST_F(OpColonne, ValeurParDefautEtCollation) {
    COpColonne clVille(CColonne(L"Ville"), nullptr), clNom(CColonne(L"Nom"), nullptr);
    EXPECT_EQ(clVille.xpiGetCollator(), nullptr);  // unbound
    clVille.xpiInitItemData(m_pAcces);
    clNom.xpiInitItemData(m_pAcces);
    // The default comes from the schema, so no record needs to be current: this test never
    // positions the access.
    EXPECT_EQ(TexteDe(clVille.clGetValeurDefaut(nullptr)), L"Paris");
    EXPECT_NE(clVille.xpiGetCollator(), nullptr);
    EXPECT_EQ(clNom.xpiGetCollator(), nullptr);  // 8-bit text
}

// A literal compared with a key column takes the key form the column's
// item gives the same value: equal keys for the values the key folds alike.
TEST_F(OpColonne, FormeDeCleDesLitterauxCommeLaRubrique) {
    kvdb::CNQUtilDB clUtil;
    INQUtil* piAvant = CSQLManager::ms_piNQUtil;
    // The literal's conversion goes through this static pointer, so the engine's converter is put
    // in place first and the earlier one is restored at the end for the tests that follow.
    CSQLManager::ms_piNQUtil = &clUtil;
    struct Cas {
        const wchar_t* pszRubrique;
        CAny clValeur;
        uint16_t wTypeKL;
        eNQTYPES eType;
        unsigned short wPliage;  // the key's folding: 1 case, 2 accents
        const wchar_t* pszAutre;  // a text the key folds alike, or null
    } tab[] = {
        {L"IDClient", AnyI8(42), ANYTYPE_KLI8, NQTYPE_I8, 0, nullptr},
        {L"Nom", AnyW(L"Émile"), ANYTYPE_KLDSTRW, NQTYPE_TEXTE, 3, L"EMILE"},
        {L"Ville", AnyW(L"Lyon"), ANYTYPE_KLDSTRW, NQTYPE_TEXTE_UNICODE, 0, nullptr},
    };
    const auto Octets = [](const CAny& cl) {
        const void* p = nullptr;
        TAILLEANY n = 0;
        cl.nGetUtilDataSize(&n);
        cl.nGetDataAdr(&p);
        return std::string(static_cast<const char*>(p), static_cast<size_t>(n));
    };
    for (const Cas& c : tab) {
        IItemData* pi = m_pAcces->piGetItemData(c.pszRubrique);
        ASSERT_TRUE(pi);
        CAny clCleRubrique;
        // The item's own conversion is the reference; the literal has to reach the same bytes from
        // the key's folding and types alone.
        pi->vxConvertitCle(&clCleRubrique, &c.clValeur, 0);
        COpLitteral cl(c.clValeur, 0, 0, nullptr);
        const CAny* p = cl.pclGetValeurConvert2(nullptr, c.wPliage, 0, 0, c.wTypeKL, c.eType);
        EXPECT_EQ(Octets(*p), Octets(clCleRubrique)) << c.pszRubrique;
        if (c.pszAutre) {
            // A new literal is needed for the second text, because a literal keeps the first
            // converted value it computes.
            COpLitteral clAutre(AnyW(c.pszAutre), 0, 0, nullptr);
            const CAny* pAutre = clAutre.pclGetValeurConvert2(nullptr, c.wPliage, 0, 0, c.wTypeKL, c.eType);
            EXPECT_EQ(Octets(*pAutre), Octets(clCleRubrique)) << c.pszRubrique;
        }
    }
    CSQLManager::ms_piNQUtil = piAvant;
}

}  // namespace
