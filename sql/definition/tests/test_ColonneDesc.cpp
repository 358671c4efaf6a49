// The column, type and index descriptions: what each hands to the engine's
// item description (recorded by a fake utility), and the parser's actions
// that build them from CREATE TABLE, ALTER TABLE and DROP texts.
#include <gtest/gtest.h>

#include <cwchar>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "base/abi/INQUtil.h"
#include "base/values/Any.h"
#include "sql/analyse/Litteral.h"
#include "sql/analyse/ParserSql.h"
#include "sql/definition/ColonneDesc.h"
#include "sql/definition/RequeteAlterTable.h"
#include "sql/definition/RequeteCreateTable.h"
#include "sql/definition/RequeteDrop.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/SQLManager.h"
#include "sql/testing/FixtureServicesSQL.h"

namespace {

// An item description that records what it is given.
class CItemEnregistre final : public INQItemDescription {
public:
    void vRelease() override { delete this; }
    void vSetNom(const wchar_t* psz) override { sNom = psz ? psz : L""; }
    void vSetType(int n) override { nType = n; }
    void vSetTaille(uint32_t n) override { nTaille = static_cast<int>(n); }
    void vSetValeurDefaut(const CAny*) override { bDefaut = true; }
    void vSetPropriete(int nPropriete, const CAny* pcl, int nComposante) override {
        int32_t n = 0;
        if (pcl && pcl->nGetTypeCode() == 1) pcl->nFillBuffer(&n);
        mapProprietes[{nPropriete, nComposante}] = pcl && pcl->nGetTypeCode() == 1 ? n : -1;
        if (pcl && pcl->nGetTypeCode() == 1 && pcl->bIsNull()) bProprieteNulle = true;
    }
    void vSetComposantes(const wchar_t* psz) override { sComposantes = psz ? psz : L""; }
    bool vbEstCle() override {
        return mapProprietes.count({PROPRIETE_CLE_UNIQUE, -1}) || mapProprietes.count({PROPRIETE_CLE_DOUBLONS, -1});
    }
    void vSetChiffres(int nE, int nD) override {
        nEntiers = nE;
        nDecimales = nD;
    }
    void vSetDefinitionTexte(const wchar_t* psz, int nFlags, int bP) override {
        sDefinition = psz;
        nFlagsDefinition = nFlags;
        bPersiste = bP;
    }
    void vSetDefautExpression(const wchar_t* psz, int, int nComposante) override {
        sDefaut = psz;
        nComposanteDefaut = nComposante;
    }
    int nPropriete(int n, int nComposante = -1) const {
        auto it = mapProprietes.find({n, nComposante});
        return it == mapProprietes.end() ? -9 : it->second;
    }

    std::wstring sNom, sComposantes, sDefinition, sDefaut;
    int nType = 0, nTaille = -1, nEntiers = -1, nDecimales = -1, nFlagsDefinition = -1, bPersiste = -1;
    int nComposanteDefaut = 0;
    bool bDefaut = false, bProprieteNulle = false;
    std::map<std::pair<int, int>, int> mapProprietes;

private:
    ~CItemEnregistre() = default;
};

// The engine utility: item descriptions that record; nothing else is used.
class CUtilEnregistre final : public INQUtil {
public:
    uint32_t vnGetTaillePhysique(int, uint32_t, int) override { return 0; }
    void vxConvertitPourComparaison(CAny*, const CAny*, int, uint16_t, int) override {}
    void vxGetFormeCle(CAny*, const CAny*, int, uint16_t, int) override {}
    void vxCopieTabItemData(IItemData**, IItemData* const*, int, CHashTableBounce*, ICopyContextInfo*,
                            unsigned) override {}
    uint32_t vdwGetIdFromObject(void*, int) override { return 1; }
    uint16_t vwFusionneTypeCle(uint16_t a, uint16_t) override { return a; }
    const wchar_t* vpszInterneTexte(const wchar_t* psz) override { return m_lTextes.emplace_back(psz).c_str(); }
    void vAddRefTexte(const wchar_t*) override {}
    void vReleaseTexte(const wchar_t*) override {}
    IResolveurKL* vpiGetResolveurKL(CXError*) override { return nullptr; }
    IVM* vpiGetVM(CXError*) override { return nullptr; }
    IUnicodeManager* vpiGetUnicodeManager() override { return nullptr; }
    void* vpGetContexteVM(INQContextExtended*) override { return nullptr; }
    INQItemDescription* vpiCreeItemDescription() override { return new CItemEnregistre(); }
    INQTableDescription* vpiCreeTableDescription() override { return nullptr; }
    void vRendId(uint32_t) override {}
    ICollationFactory* vpiGetFabriqueCollation() override { return nullptr; }
    ISQLStoredProc* vpiCreeSQLStoredProc() override { return nullptr; }

private:
    std::list<std::wstring> m_lTextes;
};

class DescriptionsDefinition : public CFixtureServicesSQL {
protected:
    void SetUp() override {
        CFixtureServicesSQL::SetUp();
        m_piAvant = CSQLManager::ms_piNQUtil;
        CSQLManager::ms_piNQUtil = &m_util;
    }
    void TearDown() override {
        CSQLManager::ms_piNQUtil = m_piAvant;
        CFixtureServicesSQL::TearDown();
    }
    static const CItemEnregistre& Item(const CColonneDesc& cl) {
        return *static_cast<const CItemEnregistre*>(cl.piGetDescription());
    }

    CUtilEnregistre m_util;
    INQUtil* m_piAvant = nullptr;
};

// Sizes and digits by type code; automatic identifiers by integer kind.
TEST_F(DescriptionsDefinition, TypesGiveSizesDigitsAndAutomaticIdentifiers) {
    struct {
        int nType, nTaille, nDecimales;
        int nTailleAttendue, nEntiers, nDecimalesAttendues;
    } tCas[] = {
        {2, 30, 0, 30, -1, -1},  {29, 7, 0, 7, -1, -1},   {23, 16, 0, 16, -1, -1}, {11, 0, 0, 4, -1, -1},
        {14, 0, 0, 8, -1, -1},   {5, 0, 0, -1, -1, -1},   {31, 50, 2, -1, 36, 2},  {31, 10, 12, -1, 0, 12},
        {31, 50, 45, -1, 0, 38}, {31, 10, 0, -1, 10, 0},
    };
    for (const auto& c : tCas) {
        CColonneDesc cl(CSQLType(c.nType, c.nTaille, c.nDecimales));
        const CItemEnregistre& i = Item(cl);
        EXPECT_EQ(i.nType, c.nType);
        EXPECT_EQ(i.nTaille, c.nTailleAttendue) << c.nType;
        EXPECT_EQ(i.nEntiers, c.nEntiers) << c.nType << " " << c.nTaille << "," << c.nDecimales;
        EXPECT_EQ(i.nDecimales, c.nDecimalesAttendues) << c.nType << " " << c.nTaille << "," << c.nDecimales;
    }
    // A new column and a type change do not map type 22 alike.
    const int tAuto[][3] = {{3, 28, 28}, {4, 28, 28}, {5, 28, 28}, {9, 28, 28}, {12, 28, 28}, {22, 28, 1},
                            {19, 1, 1},  {20, 1, 1},  {2, 2, 2},   {6, 6, 6},   {31, 31, 31}};
    for (const auto& t : tAuto) {
        CColonneDesc cl(CSQLType(t[0], 0, 0));
        cl.SetIdAuto();
        EXPECT_EQ(Item(cl).nType, t[1]) << t[0];
        EXPECT_EQ(cl.nGetType(), t[1]) << t[0];
        CSQLType clType(t[0], 0, 0);
        CAlterTypeDesc clAlter(&clType);
        clAlter.SetIdAuto();
        EXPECT_EQ(clAlter.nGetType(), t[2]) << t[0];
    }
}

TEST_F(DescriptionsDefinition, ColumnPropertiesGoToTheItem) {
    CColonneDesc cl(CSQLType(5, 0, 0));
    cl.SetName(L"a");
    cl.SetNotNull();
    cl.SetDefaultNull();
    cl.SetDefault(CXYString<wchar_t>(L"1 + 2"), 1);
    const CItemEnregistre& i = Item(cl);
    EXPECT_EQ(i.sNom, L"a");
    EXPECT_STREQ(cl.pszGetNom(), L"a");
    EXPECT_EQ(i.nPropriete(INQItemDescription::PROPRIETE_NON_NULL), 1);
    // Default-is-NULL is the value 1 itself, not a NULL value.
    EXPECT_EQ(i.nPropriete(INQItemDescription::PROPRIETE_DEFAUT_NULL), 1);
    EXPECT_FALSE(i.bProprieteNulle);
    EXPECT_EQ(i.sDefaut, L"1 + 2");
    EXPECT_EQ(i.nComposanteDefaut, -1);

    CColonneDesc clCalcul(CXYString<wchar_t>(L"b * 2"), 1, 1);
    EXPECT_EQ(Item(clCalcul).sDefinition, L"b * 2");
    EXPECT_EQ(Item(clCalcul).nFlagsDefinition, 1);
    EXPECT_EQ(Item(clCalcul).bPersiste, 1);
}

// The key kinds and the four component options of one options word.
TEST_F(DescriptionsDefinition, KeyOptionsOfASingleColumnIndex) {
    using ID = INQItemDescription;
    CColonneDesc clPrimaire(CSQLType(5, 0, 0));
    clPrimaire.SetKeyOption(0x400 | 0x80, CIndexDesc::eINDEX_PRIMAIRE);
    const CItemEnregistre& p = Item(clPrimaire);
    EXPECT_EQ(p.nPropriete(ID::PROPRIETE_CLE_UNIQUE), 1);
    EXPECT_EQ(p.nPropriete(ID::PROPRIETE_CLE_PRIMAIRE), 1);
    EXPECT_EQ(p.nPropriete(ID::PROPRIETE_COMPOSANTE_ASCENDANTE), 0);  // DESC
    EXPECT_EQ(p.nPropriete(ID::PROPRIETE_COMPOSANTE_CI), 1);          // 0x80
    EXPECT_EQ(p.nPropriete(ID::PROPRIETE_COMPOSANTE_AI), 0);
    EXPECT_EQ(p.nPropriete(ID::PROPRIETE_COMPOSANTE_PI), 0);

    // A key with duplicates only when the column is no key yet.
    CColonneDesc clUnique(CSQLType(5, 0, 0));
    clUnique.SetUnique();
    clUnique.SetKeyOption(0x20, CIndexDesc::eINDEX_DOUBLONS);  // AI alone
    EXPECT_EQ(Item(clUnique).nPropriete(ID::PROPRIETE_CLE_DOUBLONS), -9);
    EXPECT_EQ(Item(clUnique).nPropriete(ID::PROPRIETE_COMPOSANTE_ASCENDANTE), 1);
    EXPECT_EQ(Item(clUnique).nPropriete(ID::PROPRIETE_COMPOSANTE_PI), 0);  // 0x40, third
    EXPECT_EQ(Item(clUnique).nPropriete(ID::PROPRIETE_COMPOSANTE_AI), 1);  // 0x20, fourth
    CColonneDesc clCle(CSQLType(5, 0, 0));
    clCle.SetKeyOption(0, CIndexDesc::eINDEX_DOUBLONS);
    EXPECT_EQ(Item(clCle).nPropriete(ID::PROPRIETE_CLE_DOUBLONS), 1);
}

TEST_F(DescriptionsDefinition, IndexComponentsAndItem) {
    using ID = INQItemDescription;
    CIndexDesc cl(nullptr);
    EXPECT_EQ(cl.eGetType(), CIndexDesc::eINDEX_DOUBLONS);
    cl.AddComposante(L"a", 0);
    cl.AddComposante(L"b", 0x400);
    cl.AddComposante(L"c", 0x80);
    EXPECT_STREQ(cl.pszGetComposantes(), L"a+b+c");
    ASSERT_EQ(cl.nGetNbComposante(), 3);
    cl.SetType(CIndexDesc::eINDEX_PRIMAIRE);
    cl.SetNom(L"pk_1");
    auto* pi = new CItemEnregistre();
    cl.SetItem(pi);
    EXPECT_EQ(pi->sComposantes, L"a+b+c");
    EXPECT_EQ(pi->sNom, L"pk_1");
    // Each component its own options, numbered from 1.
    EXPECT_EQ(pi->nPropriete(ID::PROPRIETE_COMPOSANTE_ASCENDANTE, 1), 1);
    EXPECT_EQ(pi->nPropriete(ID::PROPRIETE_COMPOSANTE_ASCENDANTE, 2), 0);
    EXPECT_EQ(pi->nPropriete(ID::PROPRIETE_COMPOSANTE_CI, 3), 1);
    EXPECT_EQ(pi->nPropriete(ID::PROPRIETE_COMPOSANTE_CI, -1), -9);
    EXPECT_EQ(pi->nPropriete(ID::PROPRIETE_CLE_UNIQUE), 1);
    EXPECT_EQ(pi->nPropriete(ID::PROPRIETE_CLE_PRIMAIRE), 1);
    pi->vRelease();

    // One component: its options for all components.
    CIndexDesc clUn(L"i");
    clUn.AddComposante(L"a", 0x400);
    pi = new CItemEnregistre();
    clUn.SetItem(pi);
    EXPECT_EQ(pi->nPropriete(ID::PROPRIETE_COMPOSANTE_ASCENDANTE, -1), 0);
    EXPECT_EQ(pi->nPropriete(ID::PROPRIETE_CLE_DOUBLONS), 1);
    pi->vRelease();
}

TEST_F(DescriptionsDefinition, DeletingAnUnlinkedDescriptionLeavesTheListAlone) {
    CZList clTete;
    auto* pclLie = new CIndexDesc(L"i");
    clTete.InsereApres(pclLie);
    delete new CIndexDesc(L"j");
    EXPECT_EQ(clTete.pclSuivant(), pclLie);
    delete pclLie;
    EXPECT_TRUE(clTete.bSeul());
}

// ---- The parser's actions ----

class ParseDefinition : public DescriptionsDefinition {
protected:
    void TearDown() override {
        m_pParser.reset();
        m_pErreurs.reset();
        DescriptionsDefinition::TearDown();
    }
    // Parses one statement; null when the parse fails.
    CCommandeSql* Parse(const wchar_t* psz) {
        m_pErreurs = std::make_unique<CSqlErreur>(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        m_pParser = std::make_unique<CParserSql>(CXYString<wchar_t>(psz), m_pErreurs.get(), 1);
        if (!SectionCritique_bParse(m_pParser.get()) || m_pParser->nGetNbRequete() != 1) return nullptr;
        return m_pParser->pclGetRequete(0);
    }
    std::unique_ptr<CSqlErreur> m_pErreurs;
    std::unique_ptr<CParserSql> m_pParser;
};

TEST_F(ParseDefinition, CreateTableColumnsAndIndexes) {
    auto* pcl = dynamic_cast<CRequeteCreateTable*>(
        Parse(L"CREATE TABLE t (a INT DEFAULT (1 + 2) NOT NULL, b VARCHAR(10) COMMENT 'x' UNIQUE, "
              L"c AS b * 2 PERSISTED, PRIMARY KEY (a, b DESC), INDEX ix (c CI))"));
    ASSERT_NE(pcl, nullptr);
    EXPECT_STREQ(pcl->pszGetNom(), L"t");
    ASSERT_EQ(pcl->nGetNbColonne(), 3);
    const CItemEnregistre& a = Item(*pcl->pclGetColonne(0));
    EXPECT_EQ(a.sNom, L"a");
    EXPECT_EQ(a.sDefaut, L"(1 + 2)");
    EXPECT_EQ(a.nPropriete(INQItemDescription::PROPRIETE_NON_NULL), 1);
    const CItemEnregistre& b = Item(*pcl->pclGetColonne(1));
    EXPECT_EQ(b.nType, 2);
    EXPECT_EQ(b.nTaille, 10);
    EXPECT_EQ(b.nPropriete(INQItemDescription::PROPRIETE_CLE_UNIQUE), 1);
    const CItemEnregistre& c = Item(*pcl->pclGetColonne(2));
    EXPECT_EQ(c.sDefinition, L"b * 2");
    EXPECT_EQ(c.bPersiste, 1);
    // The computed column spans from its name to the end of the expression.
    const tagRECT st = pcl->pclGetColonne(2)->clGetPosition().stGetPosition();
    EXPECT_EQ(st.right - st.left + 1, static_cast<int>(std::wcslen(L"c AS b * 2")));
    ASSERT_EQ(pcl->nGetNbIndex(), 2);
    EXPECT_STREQ(pcl->pclGetIndex(0)->pszGetComposantes(), L"a+b");
    EXPECT_EQ(pcl->pclGetIndex(0)->eGetType(), CIndexDesc::eINDEX_PRIMAIRE);
    EXPECT_EQ(pcl->pclGetIndex(0)->nGetOption(1), 0x400u);
    EXPECT_STREQ(pcl->pclGetIndex(1)->pszGetNom(), L"ix");
    EXPECT_EQ(pcl->pclGetIndex(1)->nGetOption(0), 0x80u);
    // The statement text as written.
    CXYString<wchar_t> s;
    pcl->bGetSQL(&s, CGetSqlFlags());
    EXPECT_EQ(std::wstring(s.pszGet()).rfind(L"CREATE TABLE t (", 0), 0u);
}

// A default written as an expression without parentheses keeps its text
// as written, and the options after it still apply.
TEST_F(ParseDefinition, DefaultExpressionWithoutParentheses) {
    struct {
        const wchar_t* pszColonne;
        const wchar_t* pszDefaut;
    } tab[] = {
        {L"a INT DEFAULT 1 + 2", L"1 + 2"},
        {L"a INT DEFAULT 2 * 3 - 1 NOT NULL", L"2 * 3 - 1"},
        {L"a INT DEFAULT -1 + 4 UNIQUE", L"-1 + 4"},
        {L"a VARCHAR(9) DEFAULT 'x' || UPPER('y') NOT NULL", L"'x' || UPPER('y')"},
    };
    for (const auto& c : tab) {
        const std::wstring sTexte = std::wstring(L"CREATE TABLE t (") + c.pszColonne + L", b INT)";
        auto* pcl = dynamic_cast<CRequeteCreateTable*>(Parse(sTexte.c_str()));
        ASSERT_NE(pcl, nullptr) << std::string(sTexte.begin(), sTexte.end());
        ASSERT_EQ(pcl->nGetNbColonne(), 2);
        const CItemEnregistre& a = Item(*pcl->pclGetColonne(0));
        EXPECT_EQ(a.sDefaut, c.pszDefaut);
        if (std::wcsstr(c.pszColonne, L"NOT NULL")) EXPECT_EQ(a.nPropriete(INQItemDescription::PROPRIETE_NON_NULL), 1);
        if (std::wcsstr(c.pszColonne, L"UNIQUE")) EXPECT_EQ(a.nPropriete(INQItemDescription::PROPRIETE_CLE_UNIQUE), 1);
    }
}

TEST_F(ParseDefinition, CreateTableAsSelectKeepsQueryAliasesAndOption) {
    auto* pcl = dynamic_cast<CRequeteCreateTable*>(Parse(L"CREATE TABLE t (x, y) AS SELECT a, b FROM s WITH NO DATA"));
    ASSERT_NE(pcl, nullptr);
    ASSERT_NE(pcl->vpiGetReqSource(), nullptr);
    EXPECT_EQ(pcl->vpiGetReqSource()->eGetType(), eREQUETE_SELECT);
    EXPECT_EQ(pcl->nGetNbAlias(), 2);
    EXPECT_EQ(pcl->bGetAvecDonnees(), 0);
}

TEST_F(ParseDefinition, AlterTableActionsInOrder) {
    using A = CRequeteAlterTable::CInfoAction;
    auto* pcl = dynamic_cast<CRequeteAlterTable*>(
        Parse(L"ALTER TABLE t ADD d INT, DROP COLUMN IF EXISTS (e, f), ALTER g TYPE VARCHAR(5) COLLATE '', "
              L"ALTER h SET DEFAULT 7, ALTER i SET DEFAULT UPPER('x'), ALTER j DROP DEFAULT, "
              L"RENAME COLUMN k TO l, ADD UNIQUE INDEX (m, n), DROP INDEX o"));
    ASSERT_NE(pcl, nullptr);
    EXPECT_STREQ(pcl->pszGetNom(), L"t");
    const int tTypes[] = {A::eAJOUTE_COLONNE, A::eSUPPRIME_COLONNE, A::eSUPPRIME_COLONNE, A::eTYPE,
                          A::eDEFAUT,         A::eDEFAUT_EXPRESSION, A::eSUPPRIME_DEFAUT, A::eRENOMME,
                          A::eAJOUTE_INDEX,   A::eSUPPRIME_INDEX};
    ASSERT_EQ(pcl->nGetNbAction(), static_cast<int>(std::size(tTypes)));
    for (int i = 0; i < pcl->nGetNbAction(); ++i) EXPECT_EQ(pcl->clGetAction(i).eType, tTypes[i]) << i;
    EXPECT_EQ(pcl->clGetAction(1).nOption, 1);
    EXPECT_STREQ(pcl->clGetAction(2).sNom.pszGet(), L"f");
    // COLLATE '' passes an empty collation, none without COLLATE.
    ASSERT_NE(pcl->clGetAction(3).pclType->pszGetCollation(), nullptr);
    EXPECT_STREQ(pcl->clGetAction(3).pclType->pszGetCollation(), L"");
    EXPECT_STREQ(pcl->clGetAction(3).pclType->pszGetNomColonne(), L"g");
    EXPECT_STREQ(pcl->clGetAction(5).sExpression.pszGet(), L"UPPER('x')");
    EXPECT_TRUE(pcl->clGetAction(6).clValeur.bIsNull());
    EXPECT_STREQ(pcl->clGetAction(7).sNouveauNom.pszGet(), L"l");
    EXPECT_EQ(pcl->clGetAction(8).pclIndex->eGetType(), CIndexDesc::eINDEX_UNIQUE);

    auto* pclIndex = dynamic_cast<CRequeteAlterTable*>(Parse(L"CREATE UNIQUE INDEX i ON t (a DESC)"));
    ASSERT_NE(pclIndex, nullptr);
    EXPECT_STREQ(pclIndex->pszGetNom(), L"t");
    ASSERT_EQ(pclIndex->nGetNbAction(), 1);
    EXPECT_EQ(pclIndex->clGetAction(0).pclIndex->eGetType(), CIndexDesc::eINDEX_UNIQUE);
    EXPECT_STREQ(pclIndex->clGetAction(0).pclIndex->pszGetNom(), L"i");
    auto* pclType = dynamic_cast<CRequeteAlterTable*>(Parse(L"ALTER TABLE t ALTER g TYPE INT"));
    ASSERT_NE(pclType, nullptr);
    EXPECT_EQ(pclType->clGetAction(0).pclType->pszGetCollation(), nullptr);
}

TEST_F(ParseDefinition, DropFormsAndDropIndexText) {
    auto* pcl = dynamic_cast<CRequeteDrop*>(Parse(L"DROP VIEW IF EXISTS va, vb CASCADE"));
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->veGetDropType(), 2);
    EXPECT_EQ(pcl->bGetSiExiste(), 1);
    EXPECT_EQ(pcl->eGetOption(), 2);
    tagRECT st{};
    EXPECT_STREQ(pcl->vpszGetDropObjectName(st, 0), L"va");
    EXPECT_STREQ(pcl->vpszGetDropObjectName(st, 1), L"vb");
    EXPECT_EQ(st.left, 24);  // offsets from 0
    EXPECT_EQ(st.right, 25);
    EXPECT_EQ(pcl->vpszGetDropObjectName(st, 2), nullptr);

    auto* pclIndex = dynamic_cast<CRequeteDropIndex*>(Parse(L"DROP INDEX   IF EXISTS i   ON t"));
    ASSERT_NE(pclIndex, nullptr);
    CXYString<wchar_t> s;
    pclIndex->bGetSQL(&s, CGetSqlFlags());
    EXPECT_STREQ(s.pszGet(), L"DROP INDEX IF EXISTS i ON t");
    EXPECT_STREQ(pclIndex->vpszGetDropObjectName(st, 0), L"t");
    EXPECT_EQ(pclIndex->vpszGetDropObjectName(st, 1), nullptr);
}

}  // namespace
