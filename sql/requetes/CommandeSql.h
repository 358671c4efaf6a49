// The root of the statement tree: what every SQL statement holds (its kind,
// flags, text, source position, execution place, settings), its reference
// count and the public face handed to the database engine. The statement
// classes of each kind derive from it.
#pragma once
#include <cstdint>
#include <vector>

#include "base/abi/ICommandeSql.h"
#include "base/platform/KVUnknown.h"
#include "base/strings/TStringArray.h"
#include "base/utilitaires/CompatAnsiUnicode.h"
#include "sql/analyse/InfoToken.h"
#include "sql/analyse/TypeRequete.h"
#include "sql/analyse/ZList.h"
#include "sql/expressions/GetSqlFlags.h"
#include "sql/requetes/InfoParam.h"
#include "sql/requetes/QuiExecute.h"

class CContext;
class CHashTableBounce;
class ICopyContextInfo;
class COpExpression;
class COpParametre;
enum ePARAMTYPE : int32_t;

class CTabFichierRequete : public CTStringArray {};

class CCommandeSql : public CZList, public CKVUnknown, public ICommandeSql {
public:
    // Flag bits.
    static constexpr uint8_t FLAG_VERIF_NQ = 0x01;
    static constexpr uint8_t FLAG_EXPLAIN = 0x02;
    static constexpr uint8_t FLAG_TERMINAISON = 0x04;
    static constexpr uint8_t FLAG_UNION_IMPLICITE = 0x08;
    static constexpr uint8_t FLAG_LITTERAUX_UNICODE = 0x10;
    static constexpr uint8_t MASQUE_OPTIMIZER = 0x60;
    static constexpr uint8_t FLAG_NOM_PHYSIQUE = 0x80;

    CCommandeSql(int bTousLitterauxUnicode, const CCompatAnsiUnicode& clCompat, eOptimizerVersion eVersion,
                 int bNomPhysique);
    // The empty target of a deep copy.
    CCommandeSql();
    CCommandeSql(const CCommandeSql&) = delete;
    CCommandeSql& operator=(const CCommandeSql&) = delete;
    ~CCommandeSql() override;

    virtual void vTerm(int) {}
    // The check of names against the data description; nothing to check here.
    virtual bool bVerification(CCorrecteurSql*) { return true; }
    // Fills the place record shared by the statement tree (pclPlace);
    // false when the checker failed to describe a table. Nothing here.
    virtual bool bVerifieADO(CCorrecteurSql*, CQuiExecute*) { return true; }
    void SetType(eTYPEREQUETE e) { m_eType = e; }
    int nGetNiveauClasse() const { return m_nNiveauClasse; }
    uint8_t nGetFlags() const { return m_nFlags; }
    void SetFlag(uint8_t n, bool b) { m_nFlags = b ? (m_nFlags | n) : (m_nFlags & ~n); }
    const wchar_t* pszGetCodeSQLSousRequete() const { return m_pszTexte; }
    void SetCodeSQLSousRequete(const CXYString<wchar_t>& s);
    CQuiExecute& clGetQuiExecute() { return m_clQuiExecute; }
    const CCompatAnsiUnicode& clGetCompatAnsiUnicode() const { return m_clCompat; }
    CInfoToken& clGetPosition() { return m_clPosition; }
    CSearchOptimContext* pclGetSearchOptimContext() const { return m_pclSearchOptim; }
    void SetSearchOptimContext(CSearchOptimContext* pcl) { m_pclSearchOptim = pcl; }

    bool vbAvecVerifNQ() const { return (m_nFlags & FLAG_VERIF_NQ) != 0; }
    bool vbIsTousLiterauxUnicode() const { return (m_nFlags & FLAG_LITTERAUX_UNICODE) != 0; }
    bool bOldQueryOptimizer() const { return (m_nFlags & 0x40) == 0; }
    bool __bNewQueryOptimizer() const { return (m_nFlags & MASQUE_OPTIMIZER) == 0x40; }
    bool vbOldQueryOptimizerWithoutLink() const { return (m_nFlags & MASQUE_OPTIMIZER) == 0; }
    bool vbUseTablePhysicalName() const { return (m_nFlags & FLAG_NOM_PHYSIQUE) != 0; }

    // The statement's own regeneration; false when its class writes no text.
    virtual int bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags);
    // Copies the base members of a duplicate (kind, level, place, flags 0, 1
    // and 3, search context, text).
    virtual void xDuplique(CCommandeSql* pclSource, int);
    // A completed data-definition or transaction statement receives its
    // whole text with its position; statements that keep nothing ignore it.
    virtual void vSetTokenText(const CInfoTokenTexte&) {}
    // Deep copy into another context: records (source, copy) in the copy
    // table unless the source is there, then copies kind, class level, flags
    // 0 and 3, the place, the settings and the text (a copy that cannot get
    // its text keeps none). The search context and flag 1 stay behind.
    virtual void vxCopyContext(CContext* pclContexte, CCommandeSql* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    // A new empty statement of this class filled by vxCopyContext; null when
    // the copy failed (the half-built copy is deleted).
    virtual CCommandeSql* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                           unsigned nOptions);

    // The public face.
    int eGetType() override { return m_eType; }
    IUpdate* piGetUpdate() override { return nullptr; }
    IInsert* piGetInsert() override { return nullptr; }
    IEnumInfoRubrique* piGetEnumInfoRubrique() override { return nullptr; }
    IExpOpExpression* piGetTreeWhere() override { return nullptr; }
    int nGetNbReqUnion() override { return 0; }
    ICommandeSql* piGetReqUnion(int) override { return nullptr; }
    IDataAccess* piGetDataAccess() override { return nullptr; }
    IExpOpExpression* piGetTreeHaving() override { return nullptr; }
    CTabFichierRequete& clGetTabFichierRequete() override { return m_tabFichiers; }
    uint32_t dwExternalRelease() override { return dwRelease(); }
    bool bUnionImplicite() override { return (m_nFlags & FLAG_UNION_IMPLICITE) != 0; }
    ICommandeSql* piGetInsertSource() override { return nullptr; }
    bool vbGetSQL(CXYString<wchar_t>* psSQL, int n) override;
    ICommandeSql* vpiGetReqSource() override { return nullptr; }
    const wchar_t* vpszGetCreateAlterTableName(tagRECT&) override { return nullptr; }
    const wchar_t* vpszGetDropObjectName(tagRECT&, int) override { return nullptr; }
    ICommandeSql* piGetExplainSource() override { return nullptr; }
    bool vbIsUnionAll() override { return false; }
    const wchar_t* vpszGetGrantTableOrViewName(tagRECT&, int) override { return nullptr; }
    int veGetDropType() override { return 0; }

protected:
    wchar_t* m_pszTexte = nullptr;
    CSearchOptimContext* m_pclSearchOptim = nullptr;
    CTabFichierRequete m_tabFichiers;
    eTYPEREQUETE m_eType = eREQUETE_AUCUNE;
    int32_t m_nNiveauClasse = 0;
    CQuiExecute m_clQuiExecute;
    CCompatAnsiUnicode m_clCompat;
    CInfoToken m_clPosition;
    uint8_t m_nFlags = FLAG_VERIF_NQ;
};

// Statements with columns and tables (level 1) and with a WHERE clause
// (level 2); their clauses are built by the parser's actions.
class CCommandeSqlRub : public CCommandeSql {
public:
    CCommandeSqlRub(eTYPEREQUETE e, int bTousLitterauxUnicode, const CCompatAnsiUnicode& cl, eOptimizerVersion eVersion,
                    int bNomPhysique, int bModeExecution)
        : CCommandeSql(bTousLitterauxUnicode, cl, eVersion, bNomPhysique), m_bModeExecution(bModeExecution) {
        m_eType = e;
        m_nNiveauClasse = 1;
    }
    // The empty target of a deep copy.
    CCommandeSqlRub() : m_bModeExecution(0) { m_nNiveauClasse = 1; }
    ~CCommandeSqlRub() override;
    int bModeExecution() const { return m_bModeExecution; }

    // Registers a parameter met in the statement's text: a new parameter
    // node (number, name as written, kind, position) joins the statement's
    // parameter list, which holds one reference on it.
    void AjouteParametre(unsigned nNumero, const wchar_t* pszNom, ePARAMTYPE eType, CInfoToken* pclPosition);
    int nGetNbParam() const { return m_tabParametres.nGetNbElement(); }
    // The number of parameters the statement's own text holds.
    int nGetNbParamPropre() const { return m_nNbParamPropre; }
    // Parameter i of the list (null outside it) and its name as written.
    COpParametre* pclGetParam(int i) const;
    const wchar_t* pszGetNomParam(int i) const;
    // The next parameter's name from index n (advanced past it), null past
    // the end.
    const wchar_t* pszEnumNomParametre(unsigned& n) const;
    // The named parameter entries of the statement's sub-queries.
    CTableauParam& clGetTableauParam() { return m_tabInfoParam; }

    // The base copy, then the parameters (each one the copy table holds,
    // else its own copy) and the parameter entries.
    void vxCopyContext(CContext* pclContexte, CCommandeSql* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;
    // The walk over the statement tree: this statement's FROM items by the
    // placement rule, then each statement under it, until the place is
    // decided (any statement that must run locally decides it).
    bool bVerifieADO(CCorrecteurSql* pclCorrecteur, CQuiExecute* pclPlace) override;

protected:
    // The FROM items, in order, as the placement rule reads them.
    virtual void _GetElementsFrom(std::vector<STElementFrom>&) {}
    // The statements the walk visits under this one, in order: the FROM
    // sub-queries, the statements of the sub-query operators, the UNION
    // members from the second.
    virtual void _GetSousRequetesADO(std::vector<CCommandeSql*>&) {}

private:
    int m_bModeExecution;
    CTTableau<COpExpression*> m_tabParametres;
    int32_t m_nNbParamPropre = 0;
    CTableauParam m_tabInfoParam;
};

// Makes an empty statement of class C and copies pclSource's base into it.
template <class C>
CCommandeSql* pclCopieContexteRequete(CContext* pclContexte, CCommandeSql* pclSource, CHashTableBounce* pclTable,
                                      ICopyContextInfo* piInfo, unsigned nOptions) {
    C* pclCopie = new C();
    try {
        pclCopie->vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    } catch (...) {
        delete pclCopie;
        return nullptr;
    }
    return pclCopie;
}

class CCommandeSqlWhere : public CCommandeSqlRub {
public:
    template <class... T>
    explicit CCommandeSqlWhere(eTYPEREQUETE e, T... a) : CCommandeSqlRub(e, a...) {
        m_nNiveauClasse = 2;
    }
    CCommandeSqlWhere() { m_nNiveauClasse = 2; }
    ~CCommandeSqlWhere() override;
    // The WHERE condition; the statement takes its own reference (null: none).
    void SetWhere(COpExpression* pcl);
    COpExpression* pclGetWhere() const { return m_pclWhere; }
    CCommandeSql* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override {
        return pclCopieContexteRequete<CCommandeSqlWhere>(pclContexte, this, pclTable, piInfo, nOptions);
    }

private:
    COpExpression* m_pclWhere = nullptr;
};

#define KV_REQUETE_WHERE(C, e)                                                                              \
    class C : public CCommandeSqlWhere {                                                                    \
    public:                                                                                                 \
        C(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys, int bExec)              \
            : CCommandeSqlWhere(e, bLitU, cl, eV, bPhys, bExec) {}                                          \
        C() = default;                                                                                      \
        CCommandeSql* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,                   \
                                       ICopyContextInfo* piInfo, unsigned nOptions) override {              \
            return pclCopieContexteRequete<C>(pclContexte, this, pclTable, piInfo, nOptions);               \
        }                                                                                                   \
    };
KV_REQUETE_WHERE(CRequeteUpdate, eREQUETE_UPDATE)
KV_REQUETE_WHERE(CRequeteDelete, eREQUETE_DELETE)
#undef KV_REQUETE_WHERE

class CRequeteSelect : public CCommandeSqlWhere {
public:
    CRequeteSelect(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys, int bExec)
        : CCommandeSqlWhere(eREQUETE_SELECT, bLitU, cl, eV, bPhys, bExec) {}
    CRequeteSelect() = default;
    void SetModeExplain() { m_nFlags |= FLAG_EXPLAIN; }
    CCommandeSql* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override {
        return pclCopieContexteRequete<CRequeteSelect>(pclContexte, this, pclTable, piInfo, nOptions);
    }
};

class CRequeteInsert : public CCommandeSqlRub {
public:
    CRequeteInsert(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys, int bExec)
        : CCommandeSqlRub(eREQUETE_INSERT, bLitU, cl, eV, bPhys, bExec) {}
    CRequeteInsert() = default;
    CCommandeSql* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override {
        return pclCopieContexteRequete<CRequeteInsert>(pclContexte, this, pclTable, piInfo, nOptions);
    }
};

// Data definition, rights, transactions and EXPLAIN: flags, settings and
// optimizer version only.
#define KV_REQUETE_DDL(C, e)                                                                                \
    class C : public CCommandeSql {                                                                         \
    public:                                                                                                 \
        C(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys)                         \
            : CCommandeSql(bLitU, cl, eV, bPhys) {                                                          \
            m_eType = e;                                                                                    \
        }                                                                                                   \
    };
KV_REQUETE_DDL(CRequeteGrant, eREQUETE_GRANT)
KV_REQUETE_DDL(CRequeteCreateView, eREQUETE_CREATE_VIEW)
KV_REQUETE_DDL(CRequeteDropIndex, eREQUETE_DROP_INDEX)
#undef KV_REQUETE_DDL

// The data-definition and transaction statements that are sent on as they
// were written keep their whole text and its position.
#define KV_REQUETE_DDL_TEXTE(C, e)                                                                          \
    class C : public CCommandeSql {                                                                         \
    public:                                                                                                 \
        C(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys)                         \
            : CCommandeSql(bLitU, cl, eV, bPhys) {                                                          \
            m_eType = e;                                                                                    \
        }                                                                                                   \
        void vSetTokenText(const CInfoTokenTexte& cl) override { m_clTokenTexte = cl; }                     \
        const CInfoTokenTexte& clGetTokenTexte() const { return m_clTokenTexte; }                           \
                                                                                                            \
    private:                                                                                                \
        CInfoTokenTexte m_clTokenTexte;                                                                     \
    };
KV_REQUETE_DDL_TEXTE(CRequeteCreateTable, eREQUETE_CREATE_TABLE)
KV_REQUETE_DDL_TEXTE(CRequeteDrop, eREQUETE_DROP)
KV_REQUETE_DDL_TEXTE(CRequeteAlterTable, eREQUETE_ALTER_TABLE)
KV_REQUETE_DDL_TEXTE(CRequeteTransaction, eREQUETE_TRANSACTION)
#undef KV_REQUETE_DDL_TEXTE

// EXPLAIN of a SELECT: the target keeps one reference from the EXPLAIN.
class CRequeteExplain : public CCommandeSql {
public:
    CRequeteExplain(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys)
        : CCommandeSql(bLitU, cl, eV, bPhys) {
        m_eType = eREQUETE_EXPLAIN;
    }
    CRequeteExplain() = default;
    ~CRequeteExplain() override {
        if (m_pclSource) m_pclSource->dwRelease();
    }
    // Takes over the caller's reference on the SELECT.
    void SetSource(CRequeteSelect* pcl) {
        if (m_pclSource) m_pclSource->dwRelease();
        m_pclSource = pcl;
    }
    ICommandeSql* piGetExplainSource() override { return m_pclSource; }
    // The place is the SELECT's.
    bool bVerifieADO(CCorrecteurSql* pclCorrecteur, CQuiExecute* pclPlace) override;
    CCommandeSql* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override {
        return pclCopieContexteRequete<CRequeteExplain>(pclContexte, this, pclTable, piInfo, nOptions);
    }

private:
    CRequeteSelect* m_pclSource = nullptr;
};
