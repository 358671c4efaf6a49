// The column of a condition that best serves as a key of a data access:
// the choice between two columns (an automatic identifier, then an item
// walked by its key that is cheap to read, then one cheap to read, then
// the first; an item the access does not know counts for nothing), and the
// best column of comparisons of a column with an expression, of an
// expression with a column and of two columns of two tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cwchar>
#include <filesystem>
#include <string>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "host/db/ChargeurDB.h"
#include "host/db/moteur/AccesDonneesDB.h"
#include "sql/acces/DataAccessProxy.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/operandes/tests/FixtureOperandes.h"

namespace {

// An item that passes every call on and says it is costly to read.
class CItemCouteux final : public IItemData {
public:
    explicit CItemCouteux(IItemData* pi) : m_pi(pi) {}
    IItem* piGetItem() override { return m_pi->piGetItem(); }
    IDataAccess* piGetDataAccess() override { return m_pi->piGetDataAccess(); }
    void vxConvertitCle(CAny* s, const CAny* v, unsigned n) override { m_pi->vxConvertitCle(s, v, n); }
    int nGetTypeCle() override { return m_pi->nGetTypeCle(); }
    bool bSetValeur(int n, const CAny* v) override { return m_pi->bSetValeur(n, v); }
    void vxCopieDe(IItemData* pi) override { m_pi->vxCopieDe(pi); }
    void vGetValeurDefaut(CAny* v) override { m_pi->vGetValeurDefaut(v); }
    void* hGetCle() override { return m_pi->hGetCle(); }
    bool vbLectureCouteuse() override { return true; }
    const wchar_t* pszGetNom() override { return m_pi->pszGetNom(); }
    bool bGetValeur(CAny* v, int n, unsigned o) override { return m_pi->bGetValeur(v, n, o); }
    int vnApresLecture(int n) override { return m_pi->vnApresLecture(n); }
    void* hGetHandleVM() override { return nullptr; }
    IItemData* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return this; }
    bool bParcourable() override { return m_pi->bParcourable(); }
    ILocale* piGetCollateur() override { return m_pi->piGetCollateur(); }

private:
    IItemData* m_pi;
};

// Table T as the engine gives it, but its items C and Y costly to read.
class CAccesCouteux final : public IDataAccessProxy {
public:
    explicit CAccesCouteux(IDataAccess* pi)
        : IDataAccessProxy(pi), m_clC(pi->piGetItemData(L"C")), m_clY(pi->piGetItemData(L"Y")) {}
    IItemData* piGetItemData(const wchar_t* psz) override {
        if (!std::wcscmp(psz, L"C")) return &m_clC;
        if (!std::wcscmp(psz, L"Y")) return &m_clY;
        return IDataAccessProxy::piGetItemData(psz);
    }

private:
    CItemCouteux m_clC;
    CItemCouteux m_clY;
};

class MeilleureColonne : public CFixtureOperandes {
protected:
    void SetUp() override {
        CFixtureOperandes::SetUp();
        char sz[] = "/tmp/kvmcolXXXXXX";
        m_sDossier = ::mkdtemp(sz);
        kvdb::SChargement ch;
        ch.sDossier = m_sDossier + "/base";
        // T: AUTO an automatic identifier (no key), K and C keys, X and Y
        // no keys. U: ID its unique key.
        ch.sSchema = "table T\nitem AUTO 24\nitem K 25\nitem C 25\nitem X 25\nitem Y 25\nkey K\nkey C\n"
                     "table U\nitem ID 25\nitem V 25\nkey ID unique\n";
        ch.mapCSV[L"T"] = "AUTO,K,C,X,Y\n1,1,1,1,1\n";
        ch.mapCSV[L"U"] = "ID,V\n1,1\n";
        std::string sErr;
        m_pBase = kvdb::pCharge(ch, &sErr);
        ASSERT_TRUE(m_pBase) << sErr;
        m_pT = kvdb::CAccesDonneesDB::pOuvre(m_pBase, L"T", &sErr);
        m_pU = kvdb::CAccesDonneesDB::pOuvre(m_pBase, L"U", &sErr);
        ASSERT_TRUE(m_pT && m_pU) << sErr;
    }
    void TearDown() override {
        for (COpExpression* pcl : m_tabNoeuds) pcl->dwRelease();
        if (m_pT) m_pT->dwRelease();
        if (m_pU) m_pU->dwRelease();
        m_pBase.reset();
        std::filesystem::remove_all(m_sDossier);
        CFixtureOperandes::TearDown();
    }
    // A column of a table, kept until the end of the test.
    COpColonne* Col(const wchar_t* pszTable, const wchar_t* pszNom) {
        auto* pcl = new COpColonne(CColonne(pszTable, pszNom, -1, CInfoToken(), CInfoToken()), nullptr);
        return Garde(pcl);
    }
    COpExpression* Op(int eOp, COpExpression* a, COpExpression* b) {
        return Garde(new COpExpression(static_cast<eOPEXPRESSION>(eOp), a, b, nullptr));
    }
    COpExpression* Un() {
        CAny cl;
        cl.__SetType(ANYTYPE_KLI4);
        const int32_t n = 1;
        cl.SetValue(&n);
        return Garde(new COpLitteral(cl, 0, 1, nullptr));
    }
    template <typename N>
    N* Garde(N* pcl) {
        pcl->AddRef();
        m_tabNoeuds.push_back(pcl);
        return pcl;
    }
    static std::wstring sNom(const COpColonne* pcl) { return pcl ? pcl->clGetColonne().pszGetNom() : L"(none)"; }

    std::string m_sDossier;
    std::shared_ptr<kvdb::CBase> m_pBase;
    kvdb::CAccesDonneesDB* m_pT = nullptr;
    kvdb::CAccesDonneesDB* m_pU = nullptr;
    std::vector<COpExpression*> m_tabNoeuds;
};

TEST_F(MeilleureColonne, TheBetterOfTwoColumns) {
    auto* pclAcces = new CAccesCouteux(m_pT);
    pclAcces->AddRef();
    struct Cas {
        const wchar_t* a;  // null: no column
        const wchar_t* b;
        const wchar_t* pszAttendu;
    } tab[] = {
        {L"X", L"K", L"K"},        {L"K", L"X", L"K"},          // a key first
        {L"K", L"AUTO", L"AUTO"},  {L"AUTO", L"K", L"AUTO"},    // an automatic identifier before a key
        {L"C", L"X", L"X"},        {L"X", L"C", L"X"},          // a costly key after a cheap item
        {L"C", L"Y", L"C"},        {L"Y", L"C", L"Y"},          // both costly: the first
        {L"X", L"Y", L"X"},        {L"Y", L"X", L"X"},          // the cheap one
        {L"V", L"X", L"X"},        {L"V", L"Y", L"V"},          // V is no item of T
        {L"V", L"ID", L"V"},       {L"X", L"V", L"X"},
        {nullptr, L"K", L"K"},     {L"K", nullptr, L"K"},
    };
    for (const Cas& c : tab) {
        COpColonne* a = c.a ? Col(L"T", c.a) : nullptr;
        COpColonne* b = c.b ? Col(L"T", c.b) : nullptr;
        EXPECT_EQ(sNom(COpColonne::sBestColonne(a, b, pclAcces)), c.pszAttendu)
            << (c.a ? "a" : "-") << " " << (c.b ? "b" : "-");
    }
    EXPECT_EQ(COpColonne::sBestColonne(nullptr, nullptr, pclAcces), nullptr);
    pclAcces->dwRelease();
}

// A comparison's best column for each of its tables: the better of its
// operands' (a column of another table counts for none); a constant has
// none.
TEST_F(MeilleureColonne, ComparisonsOfColumnsAndExpressions) {
    struct Cas {
        const char* psz;
        COpExpression* pcl;
        const wchar_t* pszT;  // the best column for T
        const wchar_t* pszU;  // for U
    } tab[] = {
        {"T.X = T.K + 1", Op(OPEGAL, Col(L"T", L"X"), Op(OPPLUS, Col(L"T", L"K"), Un())), L"K", L"(none)"},
        {"T.K + 1 = T.X", Op(OPEGAL, Op(OPPLUS, Col(L"T", L"K"), Un()), Col(L"T", L"X")), L"K", L"(none)"},
        {"T.X = T.Y", Op(OPEGAL, Col(L"T", L"X"), Col(L"T", L"Y")), L"X", L"(none)"},
        {"T.X = U.ID", Op(OPEGAL, Col(L"T", L"X"), Col(L"U", L"ID")), L"X", L"ID"},
        {"U.V = T.K", Op(OPEGAL, Col(L"U", L"V"), Col(L"T", L"K")), L"K", L"V"},
        {"T.AUTO < U.ID * 1", Op(OPINFERIEUR, Col(L"T", L"AUTO"), Op(OPMULTIPLIE, Col(L"U", L"ID"), Un())), L"AUTO",
         L"ID"},
        {"1 = 1", Op(OPEGAL, Un(), Un()), L"(none)", L"(none)"},
    };
    for (const Cas& c : tab) {
        EXPECT_EQ(sNom(c.pcl->pclGetBestColonne(m_pT)), c.pszT) << c.psz;
        EXPECT_EQ(sNom(c.pcl->pclGetBestColonne(m_pU)), c.pszU) << c.psz;
    }
}

}  // namespace
