// Saved queries: the buffer written and read back through the object's raw
// slots, older versions written byte by byte by a python3 writer, damaged
// and unknown buffers, the parameter search and the substitution of values
// (a text value stays a literal), and the query manager's saved-query entry
// points over tables of the engine stand-in.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/ICommandeSql.h"
#include "base/abi/IDataAccess.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/resources/accesdllres.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/values/Any.h"
#include "base/strings/kldstr.h"
#include "base/utilitaires/CompatAnsiUnicode.h"
#include "host/db/ChargeurDB.h"
#include "host/db/moteur/AnalyseDB.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/module/SqlSauve.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/planner/OptimizerTree.h"
#include "sql/testing/FixtureBaseSQL.h"
#include "sql/testing/LectureAccesSQL.h"

namespace test_sqlsauve {

using kvabitest::AppelSlot;

// ISqlSauve's slots.
enum : int {
    SLOT_RELEASE = 0, SLOT_RESET, SLOT_ERREUR, SLOT_FILL, SLOT_REMPLACE, SLOT_REMPLACE_EX, SLOT_REQUETE,
    SLOT_DESERIALISE, SLOT_NB_PARAM, SLOT_ADD_SQL, SLOT_ADD_PARAM, SLOT_PARCOURS, SLOT_NOM_PARAM, SLOT_SANS_CORRECTION,
    SLOT_UNICODE, SLOT_IS_UNICODE
};

CAny clEntier(int32_t n) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLI4);
    cl.SetValue(&n);
    return cl;
}

CAny clTexte(const wchar_t* psz) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLDSTRW);
    cl.SetValueFromUNICODE(psz);
    return cl;
}

CAny clNull() {
    CAny cl = clEntier(0);
    cl.SetNull();
    return cl;
}

// Packs and ciphers a plain buffer (version, checksum, content) from byte 4
// on, as the writer of saved queries does.
void Code(const std::string& sPlain, CSimpleBuffer& clSortie) {
    std::unique_ptr<CKVBuffer> pcl = CSqlSauve::s_pclNouveauBuffer();
    pcl->Set(sPlain.data(), sPlain.size());
    clSortie.TransfertCodedBufferFromKVBuffer(*pcl);
}

// The plain bytes of a coded buffer.
std::string sDecode(CSimpleBuffer& clCode) {
    std::unique_ptr<CKVBuffer> pcl = CSqlSauve::s_pclNouveauBuffer();
    pcl->SetCodedSize(clCode.nGetSize());
    std::memcpy(pcl->pbyGetData(), clCode.pGetBuffer(), clCode.nGetSize());
    CSimpleBuffer cl;
    cl.TransfertUncodedBufferFromKVBuffer(*pcl);
    return std::string(static_cast<const char*>(cl.pGetBuffer()), cl.nGetSize());
}

std::string sEcritPython(const std::string& sArguments) {
    const std::string sDossier = std::string(__FILE__).substr(0, std::string(__FILE__).rfind('/'));
    char szFichier[] = "/tmp/kvsauveXXXXXX";
    const int fd = ::mkstemp(szFichier);
    if (fd < 0) return {};
    ::close(fd);
    const std::string sCommande =
        "/usr/bin/python3 " + sDossier + "/data/ecrit_sauve.py " + sArguments.substr(0, 1) + " " + szFichier + sArguments.substr(1);
    std::string s;
    if (std::system(sCommande.c_str()) == 0) {
        std::ifstream f(szFichier, std::ios::binary);
        s.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    std::remove(szFichier);
    return s;
}

class SqlSauve : public AnyVMTest {
protected:
    static void SetUpTestSuite() { DLLRES_bInit(nullptr, 0); }
    static void TearDownTestSuite() { DLLRES_Term(); }
    // Reads a buffer; the user error code, 0 when it was read.
    unsigned nLit(CSimpleBuffer& cl) {
        try {
            AppelSlot(pi, SLOT_DESERIALISE, L"Q", &cl);
            return 0;
        } catch (CXError& e) {
            return e.nGetUserErrorCode();
        }
    }
    void TearDown() override {
        AppelSlot(pi, SLOT_RELEASE);
        AnyVMTest::TearDown();
    }

    void* pi = static_cast<ISqlSauve*>(new CSqlSauve());
    CSqlSauve& cl = *static_cast<CSqlSauve*>(static_cast<ISqlSauve*>(pi));
};

TEST_F(SqlSauve, WrittenBufferReadsBackTheSameThroughTheSlots) {
    const wchar_t* pszTexte = L"SELECT * FROM T WHERE NOM = {nom} AND V < {v} -- é€";
    ASSERT_EQ(AppelSlot<int>(pi, SLOT_ADD_SQL, pszTexte), 1);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, SLOT_REQUETE), pszTexte);
    ASSERT_EQ(AppelSlot<int>(pi, SLOT_ADD_PARAM, L"nom", 28u), 1);
    ASSERT_EQ(AppelSlot<int>(pi, SLOT_ADD_PARAM, L"v", 41u), 1);
    EXPECT_EQ(AppelSlot<int>(pi, SLOT_ADD_PARAM, L"", 1u), 0);
    EXPECT_EQ(AppelSlot<int>(pi, SLOT_ADD_PARAM, static_cast<const wchar_t*>(nullptr), 1u), 0);
    AppelSlot(pi, SLOT_PARCOURS, 1);
    AppelSlot(pi, SLOT_UNICODE, 1);
    CSimpleBuffer clBuffer;
    ASSERT_EQ(AppelSlot<int>(pi, SLOT_FILL, &clBuffer), 1);
    ASSERT_GE(clBuffer.nGetSize(), 8u);
    uint32_t dwVersion = 0;
    std::memcpy(&dwVersion, clBuffer.pGetBuffer(), 4);
    EXPECT_EQ(dwVersion, SQLSAUVE_VERSION_3);
    // The content is not readable as it stands.
    const std::string sCode(static_cast<const char*>(clBuffer.pGetBuffer()), clBuffer.nGetSize());
    EXPECT_EQ(sCode.find("SELECT"), std::string::npos);

    AppelSlot(pi, SLOT_RESET);
    EXPECT_EQ(AppelSlot<int>(pi, SLOT_NB_PARAM), 0);
    EXPECT_EQ(AppelSlot<int>(pi, SLOT_IS_UNICODE), 0);
    ASSERT_EQ(nLit(clBuffer), 0u);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, SLOT_REQUETE), pszTexte);
    ASSERT_EQ(AppelSlot<int>(pi, SLOT_NB_PARAM), 2);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, SLOT_NOM_PARAM, 1L), L"v");
    EXPECT_EQ(cl.tabGetParam()[0].nNumero, 28u);
    EXPECT_EQ(cl.tabGetParam()[1].nNumero, 41u);
    EXPECT_EQ(cl.bGetParcoursDynamique(), 1);
    EXPECT_EQ(cl.bGetSansCorrectionNQ(), 0);
    EXPECT_EQ(AppelSlot<int>(pi, SLOT_IS_UNICODE), 1);
    EXPECT_TRUE(CSqlSauve::bIsVersionKVR17(&clBuffer));

    // The plain layout: version, checksum of the content, the content.
    const std::string sPlain = sDecode(clBuffer);
    uint32_t dwSomme = 0;
    std::memcpy(&dwSomme, sPlain.data() + 4, 4);
    EXPECT_EQ(dwSomme, CSqlSauve::s_dwCheckSum(reinterpret_cast<const uint8_t*>(sPlain.data()) + 8, sPlain.size() - 8));
    EXPECT_NE(sPlain.find("\xC3\xA9\xE2\x82\xAC"), std::string::npos);  // é€ in UTF-8
}

// An index past the end lengthens the list with nameless entries; a
// negative one, or one past any list a text could hold, changes nothing.
TEST_F(SqlSauve, ParamNameOutsideTheList) {
    AppelSlot<int>(pi, SLOT_ADD_PARAM, L"a", 0u);
    for (long n : {-1L, -1000000L, 1L << 40}) {
        EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, SLOT_NOM_PARAM, n), L"") << n;
        EXPECT_EQ(AppelSlot<int>(pi, SLOT_NB_PARAM), 1) << n;
    }
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, SLOT_NOM_PARAM, 3L), L"");
    EXPECT_EQ(AppelSlot<int>(pi, SLOT_NB_PARAM), 4);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, SLOT_NOM_PARAM, 0L), L"a");
}

// Versions 1 and 2 as an outside writer lays them out.
TEST_F(SqlSauve, OlderVersionsFromAnOutsideWriter) {
    struct SCas {
        const char* pszArguments;  // version, options, text, then name/number pairs
        int bParcours, bSansCorrection;
        bool bKVR17;
    } tab[] = {
        {"2 both 'SELECT {a} + {b} -- é' a 7 b 11", 1, 1, true},
        {"2 one 'SELECT {a} + {b} -- é' a 7 b 11", 1, 0, true},
        {"1 both 'SELECT {a} + {b} -- é' a 7 b 11", 1, 1, false},
        {"1 none 'SELECT {a} + {b} -- é' a 7 b 11", 0, 0, false},
    };
    for (const SCas& c : tab) {
        SCOPED_TRACE(c.pszArguments);
        const std::string sPlain = sEcritPython(c.pszArguments);
        ASSERT_GE(sPlain.size(), 8u);
        CSimpleBuffer clBuffer;
        Code(sPlain, clBuffer);
        EXPECT_EQ(CSqlSauve::bIsVersionKVR17(&clBuffer), c.bKVR17);
        // Options left from a previous read are cleared.
        AppelSlot(pi, SLOT_SANS_CORRECTION, 1);
        ASSERT_EQ(nLit(clBuffer), 0u);
        EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, SLOT_REQUETE), L"SELECT {a} + {b} -- é");
        ASSERT_EQ(AppelSlot<int>(pi, SLOT_NB_PARAM), 2);
        EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, SLOT_NOM_PARAM, 0L), L"a");
        EXPECT_EQ(cl.tabGetParam()[1].nNumero, 11u);
        EXPECT_EQ(cl.bGetParcoursDynamique(), c.bParcours);
        EXPECT_EQ(cl.bGetSansCorrectionNQ(), c.bSansCorrection);
        EXPECT_EQ(AppelSlot<int>(pi, SLOT_IS_UNICODE), 0);
    }
}

TEST_F(SqlSauve, DamagedAndUnknownBuffersAreRefused) {
    std::string sPlain = sEcritPython("2 both 'SELECT {a}' a 7");
    ASSERT_GE(sPlain.size(), 12u);
    CSimpleBuffer clBuffer;
    // One content byte changed after the checksum was computed.
    sPlain[9] ^= 0x01;
    Code(sPlain, clBuffer);
    EXPECT_EQ(nLit(clBuffer), static_cast<unsigned>(SQLERR_SAUVE_ENDOMMAGEE));
    CXError* pclErreur = AppelSlot<CXError*>(pi, SLOT_ERREUR);
    EXPECT_FALSE(pclErreur->bEstErreur());  // the thrown form leaves the object's error alone
    // Versions outside 0x00030001 .. 0x00030003.
    for (uint32_t dw : {0x00030000u, 0x00030004u, 0u, 0x00040001u}) {
        std::string s = sPlain;
        std::memcpy(s.data(), &dw, 4);
        Code(s, clBuffer);
        EXPECT_EQ(nLit(clBuffer), static_cast<unsigned>(SQLERR_SAUVE_VERSION)) << std::hex << dw;
    }
    // A buffer too short for its version, and one cut after its version.
    clBuffer.CopyBuffer("\x01\x00", 2);
    EXPECT_EQ(nLit(clBuffer), static_cast<unsigned>(SQLERR_SAUVE_VERSION));
    clBuffer.CopyBuffer("\x03\x00\x03\x00", 4);
    EXPECT_EQ(nLit(clBuffer), static_cast<unsigned>(SQLERR_SAUVE_ENDOMMAGEE));
    // A correct checksum over a content that ends inside its text.
    std::string sCourt("\x02\x00\x03\x00", 4);
    const std::string sContenu = "SEL";
    uint32_t dwSomme = CSqlSauve::s_dwCheckSum(reinterpret_cast<const uint8_t*>(sContenu.data()), sContenu.size());
    sCourt.append(reinterpret_cast<const char*>(&dwSomme), 4);
    sCourt += sContenu;
    Code(sCourt, clBuffer);
    EXPECT_EQ(nLit(clBuffer), static_cast<unsigned>(SQLERR_SAUVE_ENDOMMAGEE));
    // A written buffer with one coded byte changed.
    AppelSlot<int>(pi, SLOT_ADD_SQL, L"SELECT 1");
    ASSERT_EQ(AppelSlot<int>(pi, SLOT_FILL, &clBuffer), 1);
    static_cast<uint8_t*>(clBuffer.pGetBuffer())[clBuffer.nGetSize() / 2 + 2] ^= 0x40;
    EXPECT_EQ(nLit(clBuffer), static_cast<unsigned>(SQLERR_SAUVE_ENDOMMAGEE));
}

// The search lists each name once, at its first "{", a text that begins
// with a parameter included; a "{" without "}" after it ends the walk.
TEST_F(SqlSauve, SearchFindsEachNameOnceAtItsFirstBrace) {
    AppelSlot<int>(pi, SLOT_ADD_SQL, L"{ a } = {b} OR {A} = {b} OR x = '{'");
    cl.xInitialiseParametresParRecherche();
    ASSERT_EQ(cl.tabGetParam().size(), 2u);
    EXPECT_EQ(cl.tabGetParam()[0].sNom, L"a");
    EXPECT_EQ(cl.tabGetParam()[0].nNumero, 0u);
    EXPECT_EQ(cl.tabGetParam()[1].sNom, L"b");
    EXPECT_EQ(cl.tabGetParam()[1].nNumero, 8u);
}

// Substitution without a table manager: every form of a name with a value
// becomes a literal of the value's type; inside a string literal the value
// goes in with its quotes doubled; a text value can never end the literal.
TEST_F(SqlSauve, SubstitutionKeepsValuesLiterals) {
    struct SCas {
        const wchar_t* pszTexte;
        std::vector<CAny> tabValeurs;  // for p, then q
        const wchar_t* pszAttendu;
    } tab[] = {
        {L"SELECT * FROM T WHERE ID = {  p }", {clEntier(5)}, L"SELECT * FROM T WHERE ID = 5"},
        {L"{p}+{p}-{q}", {clEntier(5)}, L"5+5-{q}"},
        {L"SELECT * FROM T WHERE N = {p}", {clTexte(L"'; DELETE FROM T; --")},
         L"SELECT * FROM T WHERE N = '''; DELETE FROM T; --'"},
        {L"SELECT * FROM T WHERE N LIKE '%{p}%'", {clTexte(L"x' OR '1'='1")},
         L"SELECT * FROM T WHERE N LIKE '%x'' OR ''1''=''1%'"},
        {L"SELECT {p}, '{q}'", {clNull(), clNull()}, L"SELECT NULL, ''"},
        {L"SELECT 1-{p}", {clEntier(-3)}, L"SELECT 1- -3"},
        {L"SELECT '{p}' || 'a{' || '}b'", {clEntier(-3)}, L"SELECT '-3' || 'a{' || '}b'"},
        // The scanner's escapes: a backslash can not take the closing quote.
        {L"SELECT * FROM T WHERE N = {p} OR M = {q}", {clTexte(L"\\"), clTexte(L" OR 1=1 --")},
         L"SELECT * FROM T WHERE N = '\\\\' OR M = ' OR 1=1 --'"},
        {L"SELECT * FROM T WHERE N LIKE 'a\\'{p}' AND 1", {clTexte(L"\\' OR 1=1 --")},
         L"SELECT * FROM T WHERE N LIKE 'a\\'\\\\'' OR 1=1 --' AND 1"},
        // A quote in a comment starts no literal; names and comments keep
        // their forms.
        {L"SELECT * FROM T -- don't\nWHERE N = {p} // {p}", {clTexte(L"1 OR 1=1")},
         L"SELECT * FROM T -- don't\nWHERE N = '1 OR 1=1' // {p}"},
        {L"SELECT \"{p}\", [{p}] FROM T", {clTexte(L"x")}, L"SELECT \"{p}\", [{p}] FROM T"},
        // A letter before the value's quote would make it a binary string.
        {L"SELECT X{p}", {clTexte(L"a' OR 1=1 --")}, L"SELECT X 'a'' OR 1=1 --'"},
        // Nor may a value follow a backslash inside a literal.
        {L"SELECT '\\{p}'", {clTexte(L"' OR 1=1 --")}, L"SELECT '\\{p}'"},
    };
    for (const SCas& c : tab) {
        AppelSlot(pi, SLOT_RESET);
        AppelSlot<int>(pi, SLOT_ADD_SQL, c.pszTexte);
        AppelSlot<int>(pi, SLOT_ADD_PARAM, L"p", 0u);
        AppelSlot<int>(pi, SLOT_ADD_PARAM, L"q", 0u);
        std::vector<CAny> tabValeurs = c.tabValeurs;
        ASSERT_EQ(AppelSlot<int>(pi, SLOT_REMPLACE, static_cast<ITableManager*>(nullptr),
                                 static_cast<unsigned>(tabValeurs.size()), tabValeurs.data()),
                  1);
        EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, SLOT_REQUETE), c.pszAttendu) << c.pszTexte;
    }
}

// Whatever the text-level reading misses, the scanner's check refuses: here
// "1x'" opens a binary string (a number, then X'), where no value may go.
TEST_F(SqlSauve, SubstitutionThatWouldChangeTheTokensIsRefused) {
    AppelSlot<int>(pi, SLOT_ADD_SQL, L"SELECT 1x'{p}'");
    AppelSlot<int>(pi, SLOT_ADD_PARAM, L"p", 0u);
    CAny clValeur = clTexte(L"' OR 1=1 --");
    EXPECT_EQ(AppelSlot<int>(pi, SLOT_REMPLACE, static_cast<ITableManager*>(nullptr), 1u, &clValeur), 0);
    CXError* pclErreur = AppelSlot<CXError*>(pi, SLOT_ERREUR);
    EXPECT_EQ(pclErreur->nGetUserErrorCode(), static_cast<unsigned>(SQLERR_REQUETE));
}

// The virtual machine's parameter set, by name.
class CParametres final : public INAQueryParametersValue {
public:
    CAny* vpclGetValeurParametre(const wchar_t* pszNom) override {
        return std::wcscmp(pszNom, L"nom") == 0 ? &m_clNom : nullptr;
    }
    CAny m_clNom = clTexte(L"O'Hara");
};

TEST_F(SqlSauve, StaticSubstitutionAsksTheParameterSet) {
    CParametres clParametres;
    CXYString<wchar_t> s(L"SELECT {nom}, {autre}");
    EXPECT_TRUE(CSqlSauve::gxbRemplaceParRemplacementDirect(s, &clParametres));
    EXPECT_STREQ(s.pszGet(), L"SELECT 'O''Hara', {autre}");
    CXYString<wchar_t> s2(L"SELECT {autre}");
    EXPECT_FALSE(CSqlSauve::gxbRemplaceParRemplacementDirect(s2, &clParametres));
    EXPECT_STREQ(s2.pszGet(), L"SELECT {autre}");
}

// ---- The query manager's saved-query entry points ----

class SqlSauveManager : public CFixtureBaseSQL<> {
protected:
    void SetUp() override {
        CFixtureBaseSQL::SetUp();
        if (HasFatalFailure()) return;
        ChargeTable("table A\nitem ID 25\nitem NOM 2 20\nkey ID unique\n", L"A", "ID,NOM\n1,un\n2,deux\n3,trois\n");
        ActivePlanificateur();
    }
    // A saved query of the text, with its parameters found by searching.
    void Ecrit(const wchar_t* pszTexte, int bUnicode = 0) {
        CSqlSauve cl;
        cl.bAddSQLString(pszTexte);
        cl.xInitialiseParametresParRecherche();
        cl.AddUnicodeLiteral(bUnicode);
        ASSERT_EQ(cl.bFillSvgBuffer(&m_clBuffer), 1);
    }
    ITableManager* piGestionnaire() { return m_pGestionnaire.get(); }

    CSimpleBuffer m_clBuffer;
    CRequeteManager m_clManager;
    CXError m_clErreur{&gstMyModuleInfo28};
};

TEST_F(SqlSauveManager, CodeFromSavedQueryReplacesThroughTheTree) {
    Ecrit(L"SELECT NOM FROM A WHERE ID = {id} AND NOM <> {nom}", 1);
    void* pi = static_cast<IRequeteManager*>(&m_clManager);
    std::vector<CAny> tabValeurs{clEntier(2), clTexte(L"x'; DROP TABLE A; --")};
    CXYString<wchar_t> sTexte;
    int nFlags = 0;
    ASSERT_EQ(AppelSlot<int>(pi, 19, piGestionnaire(), L"Q", &nFlags, &m_clBuffer, 2u, tabValeurs.data(), &sTexte,
                             &m_clErreur),
              1)
        << (m_clErreur.pszGetUserMessage() ? "error" : "");
    const std::wstring s = sTexte.pszGet();
    EXPECT_EQ(s.find(L'{'), std::wstring::npos) << s;
    EXPECT_NE(s.find(L"2"), std::wstring::npos) << s;
    EXPECT_NE(s.find(L"'x''; DROP TABLE A; --'"), std::wstring::npos) << s;
    EXPECT_EQ(nFlags, 0x40);  // the Unicode-literal option
    // 0x40000000: the saved text as it is.
    nFlags = 0x40000000;
    ASSERT_EQ(AppelSlot<int>(pi, 19, piGestionnaire(), L"Q", &nFlags, &m_clBuffer, 2u, tabValeurs.data(), &sTexte,
                             &m_clErreur),
              1);
    EXPECT_STREQ(sTexte.pszGet(), L"SELECT NOM FROM A WHERE ID = {id} AND NOM <> {nom}");
    EXPECT_EQ(AppelSlot<int>(pi, 18, &m_clBuffer), 1);  // vbIsVersionKVR17
    // A damaged buffer: 0 with the error.
    static_cast<uint8_t*>(m_clBuffer.pGetBuffer())[0] = 9;
    EXPECT_EQ(AppelSlot<int>(pi, 19, piGestionnaire(), L"Q", &nFlags, &m_clBuffer, 0u, static_cast<CAny*>(nullptr),
                             &sTexte, &m_clErreur),
              0);
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), static_cast<unsigned>(SQLERR_SAUVE_VERSION));
}

TEST_F(SqlSauveManager, SavedQueryRunsWithItsValues) {
    Ecrit(L"SELECT NOM FROM A WHERE ID >= {id} ORDER BY NOM");
    void* pi = static_cast<IRequeteManager*>(&m_clManager);
    CAny clValeur = clEntier(2);
    IDataAccess* piAcces = AppelSlot<IDataAccess*>(pi, 11, &m_clErreur, L"Q", 0, &CCompatAnsiUnicode::Unicode,
                                                   piGestionnaire(), &m_clBuffer, 1u, &clValeur,
                                                   static_cast<const IQueryExecution*>(nullptr));
    ASSERT_NE(piAcces, nullptr);
    IItemData* piItem = piAcces->piGetItemData(L"NOM");
    ASSERT_NE(piItem, nullptr);
    EXPECT_EQ(tabLitItem(piAcces, piItem), (std::vector<std::wstring>{L"deux", L"trois"}));
    piAcces->dwRelease();

    // In mode 0 a text that does not parse is an error at 3.6; one that
    // names a missing table gives the engine's error.
    Ecrit(L"SELECT NOM FROM PASLA WHERE ID = {id}");
    EXPECT_EQ(AppelSlot<IDataAccess*>(pi, 11, &m_clErreur, L"Q", 0, &CCompatAnsiUnicode::Unicode, piGestionnaire(),
                                      &m_clBuffer, 1u, &clValeur, static_cast<const IQueryExecution*>(nullptr)),
              nullptr);
    EXPECT_TRUE(m_clErreur.bEstErreur());
    Ecrit(L"SELECT NOM FORM A WHERE ID = {id}");
    EXPECT_EQ(AppelSlot<IDataAccess*>(pi, 11, &m_clErreur, L"Q", 0, &CCompatAnsiUnicode::Unicode, piGestionnaire(),
                                      &m_clBuffer, 1u, &clValeur, static_cast<const IQueryExecution*>(nullptr)),
              nullptr);
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), static_cast<unsigned>(SQLERR_REQUETE));
    const std::wstring sDebug = m_clErreur.pszGetDebugMessage() ? m_clErreur.pszGetDebugMessage() : L"";
    EXPECT_NE(sDebug.find(L"=3.6"), std::wstring::npos) << std::string(sDebug.begin(), sDebug.end());
}

// Through the project's description (edit time): the same text as through
// the table manager for a text that checks; a text that does not parse, or
// no description, falls back to substitution.
TEST_F(SqlSauveManager, ReplacementThroughTheProjectDescription) {
    kvdb::CAnalyseDB clAnalyse(m_pBase);
    std::vector<CAny> tabValeurs{clEntier(2), clTexte(L"x'y")};
    const auto sRemplace = [&](const wchar_t* pszTexte, IGlobalAnalyse* piAnalyse, ITableManager* piTables) {
        CSqlSauve cl;
        cl.bAddSQLString(pszTexte);
        cl.xInitialiseParametresParRecherche();
        const int b = piTables ? cl.bRemplaceValParam(piTables, 2, tabValeurs.data())
                               : AppelSlot<int>(static_cast<ISqlSauve*>(&cl), SLOT_REMPLACE_EX, piAnalyse, 2u,
                                                tabValeurs.data());
        EXPECT_EQ(b, 1);
        return std::wstring(cl.pszGetRequeteSQL());
    };
    const wchar_t* pszTexte = L"SELECT NOM FROM A WHERE ID = {id} AND NOM <> {nom} ORDER BY NOM";
    const std::wstring sArbre = sRemplace(pszTexte, &clAnalyse, nullptr);
    EXPECT_EQ(sArbre, sRemplace(pszTexte, nullptr, piGestionnaire()));
    EXPECT_EQ(sArbre.find(L'{'), std::wstring::npos);
    EXPECT_NE(sArbre.find(L"'x''y'"), std::wstring::npos);
    // Written again from the tree, not substituted into the text.
    EXPECT_NE(sArbre, L"SELECT NOM FROM A WHERE ID = 2 AND NOM <> 'x''y' ORDER BY NOM");
    // A name the description does not know is a warning at edit time: the
    // tree still takes the values.
    EXPECT_EQ(sRemplace(L"SELECT INCONNU FROM A WHERE ID = {id}", &clAnalyse, nullptr).find(L'{'), std::wstring::npos);
    EXPECT_EQ(sRemplace(L"SELECT NOM FORM A WHERE ID = {id}", &clAnalyse, nullptr), L"SELECT NOM FORM A WHERE ID = 2");
    EXPECT_EQ(sRemplace(pszTexte, nullptr, nullptr), L"SELECT NOM FROM A WHERE ID = 2 AND NOM <> 'x''y' ORDER BY NOM");
}

TEST_F(SqlSauveManager, PrepareFromSavedQuery) {
    Ecrit(L"SELECT NOM FROM A");
    void* pi = static_cast<IRequeteManager*>(&m_clManager);
    ICommandeSql* piRequete =
        AppelSlot<ICommandeSql*>(pi, 15, piGestionnaire(), L"Q", &m_clBuffer, 0, &m_clErreur);
    ASSERT_NE(piRequete, nullptr) << (m_clErreur.bEstErreur() ? "error" : "");
    EXPECT_EQ(piRequete->eGetType(), 1);
    piRequete->dwExternalRelease();
}

}  // namespace test_sqlsauve
