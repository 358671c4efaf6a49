// The root of the statement tree: what every SQL statement holds (its kind,
// flags, text, source position, execution place, settings), its reference
// count and the public face handed to the database engine. The statement
// classes of each kind derive from it.
#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "base/abi/ICommandeSql.h"
#include "base/abi/IDataAccess.h"
#include "base/platform/KVUnknown.h"
#include "base/strings/TStringArray.h"
#include "base/utilitaires/CompatAnsiUnicode.h"
#include "sql/analyse/InfoToken.h"
#include "sql/analyse/TypeRequete.h"
#include "base/containers/ZList.h"
#include "sql/expressions/GetSqlFlags.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/requetes/EnumInfoRubriqueNop.h"
#include "sql/requetes/InfoRubriqueNop.h"
#include "sql/requetes/InfoAccesNQ.h"
#include "sql/requetes/InfoFrom.h"
#include "sql/requetes/InfoParam.h"
#include "sql/requetes/InfoSelect.h"
#include "sql/requetes/QuiExecute.h"

class CContext;
class CRequeteManager;
class ITableManager;
class CHashTableBounce;
class ICopyContextInfo;
class COpExpression;
class COpParametre;
class CParameterValueSet;
class CGestionErreur;
class CMapVue;
class CInfoSelectPartiel;
class CJointureParser;
class CTableauGroupBy;
class CTableauTri;
class COpAnalyse;
class CSelection;
class CTString;
class CHaving;
class IGlobalAnalyse;
enum ePARAMTYPE : int32_t;
enum eSENSTRI : int32_t;

class CTabFichierRequete : public CTStringArray {};
class CCommandeSqlRub;
class CCommandeSqlWhere;
class CRequeteSelect;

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

    // The statement as the statement class it is, or null: what a
    // dynamic_cast answers, without its walk of the class tree (several on
    // every statement's way). pclComme<T> reads them.
    virtual CCommandeSqlRub* vpclCommeRub() noexcept { return nullptr; }
    virtual CCommandeSqlWhere* vpclCommeWhere() noexcept { return nullptr; }
    virtual CRequeteSelect* vpclCommeSelect() noexcept { return nullptr; }

    virtual void vTerm(int) {}
    // A prepared statement (kept by its caller to run again) keeps its
    // clauses, parameters and sub-queries when a run ends it (vTerm): only
    // its release ends it whole. Duplicates and copies are not prepared.
    // Each hand-out of a prepared statement through the interface (the
    // preparation, a run without values) counts one external reference;
    // the release of the last (dwExternalRelease) ends the statement whole,
    // which breaks the cycles its sub-queries make with it.
    bool bPrepare() const { return m_bPrepare; }
    void SetPrepare(bool b) {
        m_bPrepare = b;
        m_nExternesPrepare = b ? 1 : 0;
    }
    void AjouteExternePrepare() {
        if (m_bPrepare) ++m_nExternesPrepare;
    }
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
    // Table names back to the data description's logical names: nothing for
    // the statements without tables.
    virtual void ConvertTableToLogicalName(IGlobalAnalyse*) {}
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
    uint32_t dwExternalRelease() override {
        if (m_bPrepare && --m_nExternesPrepare <= 0) {
            m_bPrepare = false;
            vTerm(1);
        }
        return dwRelease();
    }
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
    // See bPrepare; the destructors clear it before they end the statement.
    bool m_bPrepare = false;
    int32_t m_nExternesPrepare = 0;
};

// The FROM sub-queries of a statement (sub-queries written in FROM and the
// definitions of views), each held with one reference.
class CTableauSousRequete {
public:
    int nGetNbElement() const { return static_cast<int>(m_v.size()); }
    CCommandeSqlRub* pclGet(int i) const { return i >= 0 && i < nGetNbElement() ? m_v[static_cast<size_t>(i)] : nullptr; }
    std::vector<CCommandeSqlRub*> m_v;
};

// Statements with columns and tables (level 1) and with a WHERE clause
// (level 2); their clauses are built by the parser's actions. The FROM list
// numbers the tables; the data-file columns are the distinct columns the
// expressions read; the check, view replacement and name rewriting passes
// run over the statement before it is executed.
class CCommandeSqlRub : public CCommandeSql, public IEnumInfoRubrique, public ICommandeForOp {
public:
    CCommandeSqlRub* vpclCommeRub() noexcept override { return this; }
    // Flag bits of the statement with columns.
    static constexpr uint8_t RUB_CORRELATION = 0x01;
    static constexpr uint8_t RUB_REF_PRINCIPALE = 0x04;  // holds a reference on its main statement
    static constexpr uint8_t RUB_PARENTE = 0x08;         // the link is the parent, not a main statement
    static constexpr uint8_t RUB_MODE_EXECUTION = 0x10;
    static constexpr uint8_t RUB_DISTINCT = 0x20;
    static constexpr uint8_t RUB_VUE = 0x40;  // the query of a view
    // The deepest chain of views defined through one another.
    static constexpr int NB_VUES_IMBRIQUEES_MAX = 64;

    CCommandeSqlRub(eTYPEREQUETE e, int bTousLitterauxUnicode, const CCompatAnsiUnicode& cl, eOptimizerVersion eVersion,
                    int bNomPhysique, int bModeExecution);
    // The empty target of a deep copy.
    CCommandeSqlRub();
    ~CCommandeSqlRub() override;
    int bModeExecution() const { return (m_nFlagsRub & RUB_MODE_EXECUTION) != 0; }
    uint8_t nGetFlagsRub() const { return m_nFlagsRub; }
    void SetFlagRub(uint8_t n, bool b) { m_nFlagsRub = b ? (m_nFlagsRub | n) : (m_nFlagsRub & ~n); }
    uint64_t nGetCorrelation() const { return m_nCorrelation; }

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
    const wchar_t* pszEnumNomParametre(unsigned& n) override;
    // A parameter of a sub-query of an expression joins the list; the
    // sub-query keeps the ownership of it.
    void AjouteParametreSousRequete(COpExpression* pcl) { m_tabParametres.xAjoute(pcl); }
    // The named parameter entries of the statement's sub-queries.
    CTableauParam& clGetTableauParam() { return m_tabInfoParam; }

    // ---- Building ----
    // The FROM item of that alias (name without alias), a new one when none.
    // With bDoublon (a table written in the text) a second item of the same
    // alias is added all the same, so that the FROM check refuses it.
    int nAjouteTable(const wchar_t* pszNom, const wchar_t* pszAlias, CInfoToken* pclPositionNom,
                     CInfoToken* pclPositionAlias, bool bDoublon = false);
    // A sub-query of FROM under its alias: marked parent, this statement as
    // its parent, one reference; answers its index.
    int SousRequeteFrom(CCommandeSqlRub* pclSousRequete, const wchar_t* pszAlias);
    // SELECT items: a column (the list owns it), an expression, an
    // aggregate function; each item holds one reference.
    void AjouteColonneSelect(CColonne* pclColonne, const wchar_t* pszNom, CInfoToken* pclPosition,
                             CInfoToken* pclPositionAlias, int bInvisible);
    void AjouteExpressionSelect(COpExpression* pclExpression, const wchar_t* pszNom, CInfoToken* pclPosition,
                                CInfoToken* pclPositionAlias, int bInvisible);
    void AjouteFonctionSelect(COpExpression* pclExpression, const wchar_t* pszNom, CInfoToken* pclPositionAlias);
    void SetRequetePrincipale(ICommandeForOp* pi);
    void SetRequeteParente(ICommandeForOp* pi);
    void vSetTableManager(ITableManager* pi) {
        if (pi) m_piGestionnaire = pi;
    }
    void SetAliasSousRequete(const wchar_t* psz);
    // An expression of a clause that the parser could not build yet (its
    // operators have no nodes): the statement cannot write its text back.
    void SetClauseSansNoeud() { m_bClauseSansNoeud = 1; }
    bool bClauseSansNoeud() const { return m_bClauseSansNoeud != 0; }
    const wchar_t* pszGetAliasSousRequete() const { return m_sAlias.pszGet() ? m_sAlias.pszGet() : L""; }

    // ---- Lists ----
    CTableauFrom& clGetTableauFrom() { return m_tabFrom; }
    CTableauSelect& clGetTableauSelect() { return m_tabSelect; }
    CTableauAccesNQ& clGetTableauAccesNQ() { return m_tabAccesNQ; }
    CTableauSousRequete& clGetSousRequetesFrom() { return m_tabSousRequetesFrom; }
    // The sub-query operators of the statement's expressions.
    const std::vector<COpSousRequete*>& tabGetOpSousRequetes() const { return m_tabOpSousRequetes; }
    // Gives each of them the statement's data access as their outer one, so
    // that a correlated sub-query reads the outer row (defined with the
    // sub-query nodes, which callers of this link).
    void _SetDataAccessSR(IDataAccess* piAcces) const;
    // On an error that ends the statement before its data access is handed
    // to its sub-queries: each sub-query operator (of this statement, of its
    // FROM sub-queries and UNION parts, and of the inner statements in turn)
    // lets go of its inner data access. A correlated inner access's filter
    // holds the outer statement until the outer access is handed over, and
    // the outer statement holds the operator: the cycle would keep them all.
    // Defined with the sub-query nodes, as above.
    void LacheAccesSousRequetes();
    // A run from the top starts: this statement, its FROM sub-queries and
    // UNION parts, an INSERT's source query and the inner statements of its
    // sub-query operators (in turn) take the run mark n
    // (ICommandeForOp::nGetExecution), and each SELECT among them lets go
    // of the data access it built in the former run. Defined with the
    // sub-query nodes, as above.
    void MarqueExecution(uint32_t n);
    // A new run mark, never given before.
    static uint32_t s_nNouvelleExecution();
    // Takes a sub-query operator out of the list (one replaced at analysis
    // and released with the old tree).
    void RetireSousRequete(const COpSousRequete* pclSousRequete);
    // Ends a sub-query operator's inner statement when the statement ends
    // (registered by the sub-query area, which this area does not link).
    static void (*ms_pfnTermeSousRequete)(COpSousRequete* pclSousRequete);
    // A sub-query operator's inner statement (registered the same way).
    static CCommandeSqlRub* (*ms_pfnRequeteSousRequete)(COpSousRequete* pclSousRequete);
    int nGetNbColonneAgregat() const { return static_cast<int>(m_tabAgregats.size()); }
    CColonneAgregat* pclGetColonneAgregat(int i) const { return m_tabAgregats[static_cast<size_t>(i)]; }
    CInfoSelect* pclGetInfoSelect(int i) const;
    // The first SELECT item of that alias and its position, or null.
    CInfoSelect* pclGetColonneSELECT(const wchar_t* pszAlias, int* pnPosition);
    const wchar_t* pszGetNomSelect(int i);
    const wchar_t* pszGetNomSelectOrigine(int i);
    int nGetIndiceSelect(int i);
    bool bIsAlias(int i);
    int nNumTable(const wchar_t* psz) { return m_tabFrom.nNumTable(psz); }
    int nPremierNumTableParNom(const wchar_t* psz) { return m_tabFrom.nPremierNumParNom(psz); }
    const wchar_t* pszGetItemName(int i);
    // The next SELECT item, invisible items skipped unless asked.
    IInfoRubrique* piEnumRubriqueSelect(unsigned& n, int bInvisibles);

    // ---- Checks and passes over the statement ----
    bool bVerification(CCorrecteurSql* pclCorrecteur) override;
    virtual bool _bVerifie(CCorrecteurSql* pclCorrecteur);
    bool _bVerifieStart(CCorrecteurSql* pclCorrecteur);
    bool _bVerifieEnd(CCorrecteurSql* pclCorrecteur);
    bool __bVerifieSousRequete(CCorrecteurSql* pclCorrecteur);
    virtual void vAjouteSousRequeteFrom();
    void __AjouteFichierSousRequeteFrom(CTableauFrom* pclListe, CCommandeSqlRub* pclSousRequete);
    void AddSubQueryInEachFromArray();
    virtual void vAddFromSubQueryInTabFromAndProcessSubQueryInJoin();
    virtual void __RemplieParamSousRequetes();
    void InitTabFichierRequete(int bRecursif) { _InitTabFichierRequete(bRecursif, m_tabFichiers); }
    void _InitTabFichierRequete(int bRecursif, CTStringArray& tab);
    // Views of FROM replaced by their definitions; map: alias -> view name
    // (keys ignoring case), may be null. False with the error filled when a
    // lookup failed.
    virtual bool vbReplaceView(ITableManager* piGestionnaire, CMapVue* pclMap, CXError* pclErreur);
    void AddViewNameInFrom(const wchar_t* pszVue);
    // A view's text parsed into its statement (one reference for the
    // caller); a text that does not parse is thrown as an error of the
    // module naming the view.
    static CCommandeSqlRub* s_pclAnalyseVue(const wchar_t* pszVue, const CXYString<wchar_t>& sTexte,
                                            int bModeExecution, ITableManager* piGestionnaire);
    virtual void _vRemplaceTableByQueryInJoin(int, int) {}
    // The names of the tables read (ignoring case, each once).
    virtual void GetTableDependancy(std::vector<CXYString<wchar_t>>& tab);
    // FROM names become physical names (views and items of a view's
    // definition stay); an alias-less item keeps its former name as alias.
    // A failed lookup is thrown as an error of the module.
    virtual void ConvertTableToPhysicalName(ITableManager* piGestionnaire, int bRecursif);
    // FROM names become the data description's logical names (an alias-less
    // item whose name changes keeps its former name as alias, so that the
    // columns written with it still find it), then the same in the FROM
    // sub-queries and in the statement of every sub-query operator of the
    // statement's clauses. Names the description does not know stay.
    void ConvertTableToLogicalName(IGlobalAnalyse* piAnalyse) override;
    // The FROM names of the text replaced by the table manager's current
    // names, from the last item to the first.
    virtual void vNormalizeFrom(CXYString<wchar_t>* psTexte, ITableManager* piGestionnaire) const;
    void __RemplaceNom(CXYString<wchar_t>* psTexte, const CInfoFrom* pclFrom, const wchar_t* pszNom,
                       int bGardeAlias) const;
    virtual bool bRemplaceParamArbre(CParameterValueSet& clValeurs, CGestionErreur* pclErreurs);
    // "\r\nFROM " and the FROM list's text.
    virtual bool bGetSQL_FROM(CXYString<wchar_t>* ps, const CGetSqlFlags& clFlags);
    void Analyse(ITableManager*);
    void vTerm(int n) override;
    void DetachSubQuery();

    // ---- ICommandeForOp ----
    void vAddRef() override { AddRef(); }
    void vRelease() override { dwRelease(); }
    int eGetType() override { return m_eType; }
    ITableManager* vpiGetTableManager() override { return m_piGestionnaire; }
    bool vbIsModeSearchOptimKVREQ() override;
    bool vbIsModeSearchOptimServer() override { return false; }
    bool vbModeExecution() override { return bModeExecution() != 0; }
    bool vbOldQueryOptimizer() override { return bOldQueryOptimizer(); }
    bool vbOldQueryOptimizerWithoutLink() override { return CCommandeSql::vbOldQueryOptimizerWithoutLink(); }
    bool vbAvecVerifNQ() override { return CCommandeSql::vbAvecVerifNQ(); }
    bool vbIsTousLiterauxUnicode() override { return CCommandeSql::vbIsTousLiterauxUnicode(); }
    bool vbRequeteUnion() override { return false; }
    bool vbIsColonneUtiliseParUsingouNatural(CCorrecteurSql*, const wchar_t*, const wchar_t*, int*) override {
        return false;
    }
    void vSetCorrelation(int nTable) override;
    int vnGetNbTable() override { return m_tabFrom.nGetNbElement(); }
    CInfoFrom* vpclGetTable(int nTable) override { return m_tabFrom.pclGet(nTable); }
    const wchar_t* vpszGetNomFrom(int nTable) override;
    const wchar_t* vpszGetAliasFrom(int nTable) override;
    int vnNumTable(const wchar_t* pszNom) override { return m_tabFrom.nNumTable(pszNom); }
    int vnNumTableParNom(const wchar_t* pszNom) override { return m_tabFrom.nNumTableParNom(pszNom); }
    int vnNumParAliasPuisNom(const wchar_t* pszNom) override { return m_tabFrom.nNumParAliasPuisNom(pszNom); }
    int vnGetNbColonne() override { return m_tabAccesNQ.nGetNbElement(); }
    bool vbExecuteADO() override { return m_clQuiExecute.bExecuteADO(m_pclSearchOptim); }
    bool vbExecuteOnNexquilServer() override { return m_clQuiExecute.bExecuteOnNexquilServer(m_pclSearchOptim); }
    CTableauSousRequete* vpclGetTabSub() override { return &m_tabSousRequetesFrom; }
    int vnNumTableAccesNQ(int nColonne) override;
    int vnGetNbColonneSELECT() override;
    int vnGetNumColonneSELECT(const CColonne* pclColonne) override;
    int vnGetNumColonneSELECT(const COpExpression* pclExpression) override;
    bool vbIsAliasColonne(int nColonne) override;
    const wchar_t* vpszGetNomAlias(int nColonne) override;
    const wchar_t* vpszGetAliasTableFromRubrique(const wchar_t* pszRubrique) override;
    CInfoSelect* vpclGetInfoSelect(int nColonne) override { return pclGetInfoSelect(nColonne); }
    // (alias, column, array index, outer flag): the data-file column of the
    // alias's FROM number (-2 for an outer statement's column).
    int vnAjouteAccesNQ(const wchar_t* pszAlias, const wchar_t* pszRubrique, int nIndice, int bExterne) override;
    CInfoAccesNQ* vpclGetAccesNQ(int nColonne) override { return m_tabAccesNQ.pclGet(nColonne); }
    const wchar_t* vpszGetNomFromAlias(const wchar_t* pszRubrique, const wchar_t* pszFichier) override;
    ICommandeForOp* vpclGetRequetePrincipale() override;
    ICommandeForOp* vpclGetRequetePrincipaleOuParente() override { return m_piPrincipale; }
    IDataAccess* pclGetDataAccess() override { return m_piDataAccess; }
    IDataAccess* piGetDataAccess() override { return m_piDataAccess; }
    CCompatAnsiUnicode vclGetCompatAnsiUnicode() override { return m_clCompat; }
    CColonneAgregat* vpclRechercheColonneAgregat(eOPEXPRESSION eOp, COpExpression* pclExpression1,
                                                 COpExpression* pclExpression2) override;
    void vxAjouteColonneAgregat(CColonneAgregat* pclColonne) override;
    void vAjouteSousRequete(COpSousRequete* pclSousRequete) override;
    bool vbUseTablePhysicalName() override { return CCommandeSql::vbUseTablePhysicalName(); }
    bool bDistinct() override { return false; }
    ICommandeForOp* vxpiCopyContext(CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions) override;
    bool bGetInterfaceHashReference(ICommandeForOp** ppiCopie, CHashTableBounce* pclTable, unsigned nOptions) override;

    // ---- IEnumInfoRubrique ----
    IEnumInfoRubrique* piGetEnumInfoRubrique() override { return this; }
    IInfoRubrique* piEnumRubriqueOUT(unsigned& n) override { return piEnumRubriqueSelect(n, 0); }
    IInfoRubrique* piEnumRubriqueInvisibleEtOUT(unsigned& n) override { return piEnumRubriqueSelect(n, 1); }
    IInfoRubrique* piEnumRubriqueHaving(unsigned&) override { return nullptr; }
    IInfoRubrique* piEnumRubriqueGroupe(unsigned&) override { return nullptr; }
    IInfoRubrique* piEnumRubriqueAll(unsigned& n) override;
    int nGetNbRubriqueGroupe() override { return 0; }
    IInfoRubrique* piEnumRubriqueOrderBy(unsigned&) override { return nullptr; }
    IInfoFrom* piEnumFichierFrom(unsigned& n) override;
    IInfoRubrique* piEnumRubriqueClauseOrder(unsigned&) override { return nullptr; }
    IInfoRubrique* piEnumRubriqueClauseGroupe(unsigned&) override { return nullptr; }
    const wchar_t* pszGetNomUnion() override { return nullptr; }
    ITTableau<IExpOpExpression*>* vpiEnumJointureON() override { return nullptr; }
    eOPTIONSELECTPARTIEL ePartiel() override { return static_cast<eOPTIONSELECTPARTIEL>(0); }
    bool bPourCent() override { return false; }
    IInfoRubrique* piEnumRubriqueUpdate(unsigned&) override { return nullptr; }
    IInfoRubrique* piEnumRubriqueInsert(unsigned&) override { return nullptr; }
    int eGetOptionJointure() override { return 0; }
    ITTableau<IInfoJointure*>* piGetListeInfoJointure() override { return nullptr; }
    IExpEvaluable* piGetPartielOffset() override { return nullptr; }
    IExpEvaluable* piGetPartielNbElement() override { return nullptr; }

    // ---- Copies ----
    void xDuplique(CCommandeSql* pclSource, int n) override;
    // The base copy, then the parameters (each one the copy table holds,
    // else its own copy), the parameter entries, the flags, the FROM, SELECT
    // and data-file lists, the aggregate columns and FROM sub-queries.
    using ICommandeForOp::vxCopyContext;
    void vxCopyContext(CContext* pclContexte, CCommandeSql* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;
    // The walk over the statement tree: this statement's FROM items by the
    // placement rule, then each statement under it, until the place is
    // decided (any statement that must run locally decides it).
    bool bVerifieADO(CCorrecteurSql* pclCorrecteur, CQuiExecute* pclPlace) override;

protected:
    // MarqueExecution's walk: marks the statements not marked n yet and
    // appends each, with a reference, to tab.
    void _MarqueArbre(uint32_t n, std::vector<CCommandeSqlRub*>& tab);
    // The FROM items, in order, as the placement rule reads them.
    virtual void _GetElementsFrom(std::vector<STElementFrom>&);
    // The statements the walk visits under this one, in order: the FROM
    // sub-queries, the statements of the sub-query operators, the UNION
    // members from the second.
    virtual void _GetSousRequetesADO(std::vector<CCommandeSql*>&);
    // Appends a copy of each SELECT item of the source.
    void _CopieSelect(const CTableauSelect& clSource);
    // A duplicate's FROM sub-queries: a duplicate of each of the source's
    // becomes this statement's, in the same order, and the FROM items that
    // named a source sub-query name its duplicate (parameter values then go
    // into the duplicates; the source keeps its markers). Defined with the
    // SELECT statement (sql/operandes/RequeteSelect.cpp).
    void _DupliqueSousRequetesFrom(CCommandeSqlRub* pclSource);

    CTableauAccesNQ m_tabAccesNQ;
    std::vector<bool> m_vProjection;
    CTableauFrom m_tabFrom;
    CTableauSelect m_tabSelect;
    std::vector<CColonneAgregat*> m_tabAgregats;
    IDataAccess* m_piDataAccess = nullptr;
    CTTableau<COpExpression*> m_tabParametres;
    int32_t m_nNbParamPropre = 0;
    CTableauSousRequete m_tabSousRequetesFrom;
    ICommandeForOp* m_piPrincipale = nullptr;
    std::vector<COpSousRequete*> m_tabOpSousRequetes;
    ITableManager* m_piGestionnaire = nullptr;
    uint64_t m_nCorrelation = 0;
    uint8_t m_nFlagsRub = 0;
    CXNomPartage m_sAlias;
    CTableauParam m_tabInfoParam;
    int32_t m_bClauseSansNoeud = 0;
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

// The statements with a WHERE clause (SELECT, UPDATE, DELETE, and the
// statement that wraps a filter condition): the condition as written and its
// position. With the old optimizer the statement also keeps the condition
// "without joins", the one the text shows, apart from the condition it
// executes (the two are the same object until joins are merged in).
class CCommandeSqlWhere : public CCommandeSqlRub {
public:
    CCommandeSqlWhere* vpclCommeWhere() noexcept override { return this; }
    // The pseudo-table of a SELECT without FROM (one row, no column).
    static constexpr const wchar_t* PSZ_TABLE_DUAL = L"###DUAL0###";
    template <class... T>
    explicit CCommandeSqlWhere(eTYPEREQUETE e, T... a) : CCommandeSqlRub(e, a...) {
        m_nNiveauClasse = 2;
    }
    CCommandeSqlWhere() { m_nNiveauClasse = 2; }
    ~CCommandeSqlWhere() override;

    // ---- Building ----
    // The WHERE clause the parser read: a null condition clears it (the
    // position stays); otherwise the condition is bound to this statement
    // and the position, when given, recorded.
    void Where(COpExpression* pcl, const CInfoToken* pclPosition);
    // Sets the condition (the statement takes its own reference; null:
    // none); with the old optimizer the condition without joins too.
    void SetClauseWhere(COpExpression* pcl);
    void SetExpressionFiltre(COpExpression* pcl) { SetClauseWhere(pcl); }
    void SetWhere(COpExpression* pcl) { SetClauseWhere(pcl); }
    COpExpression* pclGetWhere() const { return m_pclWhere; }
    COpExpression* pclGetWhereSansJointure() const { return m_pclWhereSansJointure; }
    // Whether an outer join of FROM has no faithful WHERE form (its optional
    // side not one table, a part of its ON condition on the kept side alone
    // beside another outer join, a FULL join, a FROM sub-query below it, or
    // a written OR across tables beside it): the older optimizer then
    // reads the joins as FROM writes them, and WHERE is the condition as
    // written (the joins are kept, their conditions not merged into it).
    bool bJointureExterneSansFormeWhere() const { return m_bJointureExterneSansFormeWhere; }
    // A SELECT whose joins the older optimizer reads as FROM writes them.
    bool bJointuresDepuisFrom() const {
        return m_bJointureExterneSansFormeWhere && (m_eType == eREQUETE_SELECT || m_eType == eREQUETE_UNION);
    }
    // Registers a join of the FROM clause: the joins below it leave the
    // roots (it takes the place of the last one that left), and the
    // statement holds one reference on it.
    void AjouteJointureParser(CJointureParser* pcl);
    // The roots of the join trees, in the order of their places.
    std::vector<CJointureParser*> tabGetJointures() const;
    // The views of every join root's ON conditions, roots in order (a new
    // array, possibly empty, that releases its views).
    ITTableau<IExpOpExpression*>* vpiEnumJointureON() override;
    // The join roots in order, one reference each that the array releases;
    // null without join.
    ITTableau<IInfoJointure*>* piGetListeInfoJointure() override;
    // The FROM sub-queries join the FROM list; the joins' sub-query sides
    // then take their FROM numbers.
    void vAddFromSubQueryInTabFromAndProcessSubQueryInJoin() override;
    // A view of FROM replaced by a FROM sub-query: the joins follow.
    void _vRemplaceTableByQueryInJoin(int nTable, int nSousRequete) override;
    // Whether a join names that column of that table in its USING list.
    bool vbIsColonneUtiliseParUsingouNatural(CCorrecteurSql* pclCorrecteur, const wchar_t* pszTable,
                                             const wchar_t* pszColonne, int* pbExterne) override;
    // The start and end columns of the condition, 0 without one.
    int nGetWhereClauseStart() const { return m_pclWhere ? m_clPositionWhere.m_nColonneDebut : 0; }
    int nGetWhereClauseStop() const { return m_pclWhere ? m_clPositionWhere.m_nColonneFin : 0; }
    const CInfoToken& clGetPositionWhere() const { return m_clPositionWhere; }

    // ---- Checks ----
    // The statement's check: FROM sub-queries and items, the place, the
    // SELECT list, then the condition under the checker's WHERE flag.
    bool _bVerifie(CCorrecteurSql* pclCorrecteur) override;
    // Decided places and search-optimisation statements need no walk.
    bool bVerifieADO(CCorrecteurSql* pclCorrecteur, CQuiExecute* pclPlace) override;
    // The condition alone (a filter wrapped in a statement); the caller
    // guarantees a condition.
    bool bVerificationFiltre(CCorrecteurSql* pclCorrecteur);
    // The condition becomes its analysis form.
    void InitAnalyseFiltre();
    // When the statement has a condition and a FROM sub-query, the first
    // sub-query takes the condition (ANDed to its own) and this one loses it.
    void __MoveWhereClauseInFirstSubQuery();

    // ---- Text and parameters ----
    // "\r\nFROM " and the FROM items, then the FROM sub-queries not yet in
    // the list (before the check); nothing without either.
    bool bGetSQL_FROM(CXYString<wchar_t>* ps, const CGetSqlFlags& clFlags) override;
    // "\r\nWHERE " and the condition; nothing without one.
    bool bGetSQL_WHERE(CXYString<wchar_t>* ps, const CGetSqlFlags& clFlags);
    // The FROM sub-queries' parameters, then the condition's.
    bool bRemplaceParamArbre(CParameterValueSet& clValeurs, CGestionErreur* pclErreurs) override;
    void ConvertTableToPhysicalName(ITableManager* piGestionnaire, int bRecursif) override;
    void ConvertTableToLogicalName(IGlobalAnalyse* piAnalyse) override;

    // ---- Copies and termination ----
    // The base duplicate, then a duplicate of the condition (the condition
    // without joins shares it when the source's did).
    void xDuplique(CCommandeSql* pclSource, int n) override;
    using CCommandeSqlRub::vxCopyContext;
    // The base copy, the position and the condition (through the copy table).
    void vxCopyContext(CContext* pclContexte, CCommandeSql* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;
    CCommandeSql* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override {
        return pclCopieContexteRequete<CCommandeSqlWhere>(pclContexte, this, pclTable, piInfo, nOptions);
    }
    void vTerm(int n) override;

protected:
    // Old optimizer: the executed condition becomes the AND of the joins'
    // conditions (each root's, in order) and the condition as written.
    void __CompleteWhere();
    // Old optimizer: the outer sides of the joins are marked in their
    // conditions' WHERE forms.
    void __ModifOptionJointure();
    // Each join root's check: its ON condition, its FROM sub-queries.
    bool _bVerifieJointures(CCorrecteurSql* pclCorrecteur);
    // After the check: each unqualified column of the tree that an outer
    // USING or NATURAL join merges becomes the COALESCE of its tables'
    // columns; false on an error the checker holds.
    bool _bFusionneColonnesUsing(CCorrecteurSql* pclCorrecteur, COpExpression*& pclRacine);
    // Releases every join root.
    void _LibereJointures();
    // The query parameters of the joins' ON conditions; false at a failure.
    bool _bRemplaceParamJointures(CParameterValueSet& clValeurs, CGestionErreur* pclErreurs);
    // Appends the join roots of another statement: the same nodes, or
    // copies when bCopie.
    void _CopieJointures(const CCommandeSqlWhere& cl, bool bCopie);
    // Appends the context copies of another statement's join roots.
    void _CopieJointuresContexte(CContext* pclContexte, const CCommandeSqlWhere& cl, CHashTableBounce* pclTable,
                                 ICopyContextInfo* piInfo, unsigned nOptions);

    static void s_Remplace(COpExpression*& pclChamp, COpExpression* pcl);

private:

    COpExpression* m_pclWhere = nullptr;
    CInfoToken m_clPositionWhere;
    // The join roots (a free place holds null); one reference each.
    std::vector<CJointureParser*> m_tabJointures;
    COpExpression* m_pclWhereSansJointure = nullptr;
    bool m_bJointureExterneSansFormeWhere = false;
};

// INSERT, UPDATE, DELETE and the transaction statements:
// sql/requetes/RequetesEcriture.h.

// The SELECT statement: DISTINCT, its partial result (TOP, BOTTOM, LIMIT),
// GROUP BY with HAVING and ORDER BY over the clauses of the statement with a
// WHERE clause. The clause lists are the operand area's classes, held by
// pointer and made on first use; the operations that need them are defined
// with them (sql/operandes/RequeteSelect.cpp).
class CRequeteSelect : public CCommandeSqlWhere {
public:
    CRequeteSelect* vpclCommeSelect() noexcept override { return this; }
    CRequeteSelect(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys, int bExec)
        : CCommandeSqlWhere(eREQUETE_SELECT, bLitU, cl, eV, bPhys, bExec) {}
    CRequeteSelect() = default;
    ~CRequeteSelect() override;
    void SetModeExplain() { m_nFlags |= FLAG_EXPLAIN; }
    // The name its data access is asked for under (a sub-query's).
    void SetNomRequete(const wchar_t* psz) { m_sNomRequete = CXYString<wchar_t>(psz ? psz : L""); }
    const wchar_t* pszGetNomRequete() const { return m_sNomRequete.pszGet() ? m_sNomRequete.pszGet() : L""; }
    // The name as a sub-query of FROM ("SOUSREQUETE_FROM_<address>" when
    // empty); a statement without query name takes it as its query name.
    void SetAlias(const wchar_t* psz) {
        SetAliasSousRequete(psz);
        if (!*pszGetNomRequete()) SetNomRequete(pszGetAliasSousRequete());
    }
    // A duplicate (xDuplique), with one reference for the caller.
    CRequeteSelect* xpclDuplique() {
        auto* pcl = new CRequeteSelect();
        pcl->AddRef();
        try {
            pcl->xDuplique(this, 0);
        } catch (...) {
            pcl->dwRelease();
            throw;
        }
        return pcl;
    }
    CCommandeSql* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override {
        return pclCopieContexteRequete<CRequeteSelect>(pclContexte, this, pclTable, piInfo, nOptions);
    }

    // The query-mode flags word of the last execution, written by the query
    // manager before it builds the data access. Bit 0x1000000: the result is
    // not filled at once, and a join on a NULL value is still read.
    static constexpr uint32_t FLAGEXEC_SANS_REMPLISSAGE = 0x1000000;
    uint32_t dwGetFlagsExecution() const { return m_dwFlagsExecution; }
    void SetFlagsExecution(uint32_t dw) { m_dwFlagsExecution = dw; }

    // ---- Clauses the parser fills ----
    void SetDistinct(bool b) { SetFlagRub(RUB_DISTINCT, b); }
    bool bDistinct() override { return (m_nFlagsRub & RUB_DISTINCT) != 0; }
    // The partial result (made on first use).
    CInfoSelectPartiel& clGetSelectPartiel();
    // An ORDER BY key on an expression (one reference taken) or on the n-th
    // SELECT column, n counting from 1.
    void AjouteSpecificationTri(COpExpression* pclExpression, eSENSTRI eSens, const CInfoToken& clPosition);
    void AjouteSpecificationTri(int n, eSENSTRI eSens, const CInfoToken* pclPosition);
    void SetTokenOrder(const CInfoToken& cl) { m_clPositionOrder = cl; }
    void AjouteSpecificationGroupe(COpExpression* pclExpression, const CInfoToken& clPosition);
    void SetTokenGroup(const CInfoToken* pcl) { m_clPositionGroup.CopieSimple(pcl); }
    // Replaces the HAVING condition (null: none), bound to this statement;
    // the position is recorded when given.
    void Having(COpExpression* pclExpression, const CInfoToken* pclPosition);
    COpExpression* pclGetHaving() const { return m_pclHaving; }
    // The lists, null while the clause is absent.
    CTableauTri* pclGetTableauTri() const { return m_pclTri; }
    CTableauGroupBy* pclGetTableauGroupBy() const { return m_pclGroupBy; }
    const CInfoSelectPartiel* pclGetSelectPartiel() const { return m_pclPartiel; }
    int nGetOrderByStart() const { return m_pclTri ? m_clPositionOrder.m_nColonneDebut : 0; }
    int nGetOrderByStop() const { return m_pclTri ? m_clPositionOrder.m_nColonneFin : 0; }
    int nGetGroupByStart() const { return m_pclGroupBy ? m_clPositionGroup.m_nColonneDebut : 0; }
    int nGetGroupByStop() const { return m_pclGroupBy ? m_clPositionGroup.m_nColonneFin : 0; }
    int nGetHavingClauseStart() const { return m_pclHaving ? m_clPositionHaving.m_nColonneDebut : 0; }
    int nGetHavingClauseStop() const { return m_pclHaving ? m_clPositionHaving.m_nColonneFin : 0; }

    // ---- What the engine reads ----
    eOPTIONSELECTPARTIEL ePartiel() override;
    bool bPourCent() override;
    int nGetNbRubriqueGroupe() override;
    IInfoRubrique* piEnumRubriqueGroupe(unsigned& n) override;
    IInfoRubrique* piEnumRubriqueClauseGroupe(unsigned& n) override { return piEnumRubriqueGroupe(n); }
    // The SELECT item the n-th ORDER BY key designates; the cursor advances.
    IInfoRubrique* piEnumRubriqueOrderBy(unsigned& n) override;
    // The items the HAVING condition reads (rebuilt when n is 0): the
    // aggregate column of each aggregate, the SELECT item or the data-file
    // column of each column, each once; null at the end (the list emptied).
    IInfoRubrique* piEnumRubriqueHaving(unsigned& n) override;
    // The HAVING condition as the grouped access evaluates it, bound to
    // piAcces, one reference for the caller; null without HAVING or when it
    // cannot be bound.
    CHaving* xpclGetHaving(IDataAccess* piAcces);
    // Every item the statement computes, in three ranges on one cursor: the
    // SELECT items (an aggregate item as its aggregate's computed argument,
    // skipped without one), the GROUP BY items, then the HAVING items (an
    // aggregate as its computed argument); null at the end.
    IInfoRubrique* piEnumRubriqueAll(unsigned& n) override;
    // ---- Reading in ORDER BY order through a key ----
    // Every ORDER BY key designates a SELECT item that is a plain column.
    bool bColonneTri();
    // With one ORDER BY key: the simple key of the table read through piAcces
    // named as that key's source column (either direction serves).
    bool bGetCleSimplePourTri(IDataAccess* piAcces, CXYString<wchar_t>* psCle);
    // The maker the filter area sets: the name of the full-text index a
    // full-text search expression runs on the access (false without one).
    // An ORDER BY item that is such a search is read through that index.
    static bool (*s_pfnCleFullTextTri)(COpExpression* pclExpression, IDataAccess* piAcces,
                                       CXYString<wchar_t>* psCle);
    // From key *pnCurseur of the table on, the next composite key whose
    // components give the ORDER BY order; *pnCurseur is left past it.
    bool bEnumClefCompPourTri(unsigned* pnCurseur, IDataAccess* piAcces, CXYString<wchar_t>* psCle);

    // ---- Passes ----
    // The statement with a WHERE clause's check, then (unless the server
    // runs the statement) GROUP BY, HAVING and ORDER BY.
    bool _bVerifie(CCorrecteurSql* pclCorrecteur) override;
    // The WHERE clause's, then HAVING, the partial result, ORDER BY.
    bool bRemplaceParamArbre(CParameterValueSet& clValeurs, CGestionErreur* pclErreurs) override;
    // The whole statement: SELECT [DISTINCT] [TOP n] list, FROM, WHERE,
    // GROUP BY, HAVING, ORDER BY, LIMIT. Without FLAG_AJOUTE the text is
    // emptied first. False when a clause cannot be written.
    int bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags) override;

    // ---- UNION ----
    // Appends a part (one reference taken). The chain reads left to right:
    // a UNION drops the repeated rows of every part before it, a UNION ALL
    // keeps them; so the chain is the distinct rows of the parts up to the
    // last UNION, then every row of the parts after it. vbIsUnionAll tells
    // how the last part was joined.
    int Union(CRequeteSelect* pclPartie, int bAll);
    int nGetNbUnion() const { return static_cast<int>(m_tabUnion.size()); }
    CRequeteSelect* pclGetUnion(int i) const { return m_tabUnion[static_cast<size_t>(i)]; }
    // The words before part i of the list (0 is the first after the
    // statement): "UNION" up to the last UNION, "UNION ALL" after it.
    const wchar_t* pszSeparateurUnion(int i) const {
        return i < m_nPartiesDistinctes ? L"\r\nUNION\r\n" : L"\r\nUNION ALL\r\n";
    }
    // UNION parts followed by UNION ALL parts: two union accesses, the
    // second over the first (see piCreeAccesUnion).
    bool bUnionMixte() const {
        return m_nPartiesDistinctes > 0 && m_nPartiesDistinctes < static_cast<int32_t>(m_tabUnion.size());
    }
    // The statement itself counts as part 0. While a mixed chain builds its
    // accesses, the parts the engine is shown are those of the step: the
    // statement and the parts up to the last UNION, then the statement (read
    // through the first union) and the parts after it.
    int nGetNbReqUnion() override {
        if (m_nEtapeUnion == 1) return m_nPartiesDistinctes + 1;
        if (m_nEtapeUnion == 2) return nGetNbUnion() - m_nPartiesDistinctes + 1;
        return nGetNbUnion() + 1;
    }
    ICommandeSql* piGetReqUnion(int i) override;
    // The engine's union access over the statement's parts as they are now
    // (one reference for the caller, one kept as the statement's union
    // access), repeated rows dropped as the chain says; null when the engine
    // refuses it. A mixed chain is the distinct union of the parts up to the
    // last UNION, read as part 0 of a union with the parts after it.
    IDataAccess* piCreeAccesUnion(ITableManager* piGestionnaire);
    bool vbIsUnionAll() override { return m_nEtapeUnion ? m_nEtapeUnion == 2 : m_bUnionAll != 0; }
    void SetNomUnion(const wchar_t* psz) { m_sNomUnion = CXYString<wchar_t>(psz ? psz : L""); }
    const wchar_t* pszGetNomUnion() override;
    // The union access once built, else the principal access.
    IDataAccess* piGetDataAccess() override { return m_piAccesUnion ? m_piAccesUnion : m_piDataAccess; }
    // As its expressions' nodes see it: the statement's own rows, also when
    // UNION parts follow (a correlated sub-query reads this part's row).
    IDataAccess* pclGetDataAccess() override { return m_piDataAccess; }
    IDataAccess* piGetAccesPrincipal() const { return m_piDataAccess; }
    // The access a run on another database gave, kept as the principal
    // access (referenced; the one held released).
    void SetAccesPassThrough(IDataAccess* pi) { _SetDataAccessPrincipal(pi); }
    // The access whose rows a UNION part's or a FROM sub-query's are: the
    // old one released, the new one referenced (the same again: nothing).
    void SetDataAccessUnion(IDataAccess* pi) { s_Remplace(m_piSourceUnion, pi); }
    void SetDataAccessFrom(IDataAccess* pi) { s_Remplace(m_piSourceFrom, pi); }
    IDataAccess* piGetDataAccessFrom() const { return m_piSourceFrom; }

    // The base's, then each UNION part's in turn.
    void __RemplieParamSousRequetes() override;
    bool vbReplaceView(ITableManager* piGestionnaire, CMapVue* pclMap, CXError* pclErreur) override;
    void GetTableDependancy(std::vector<CXYString<wchar_t>>& tab) override;
    void ConvertTableToPhysicalName(ITableManager* piGestionnaire, int bRecursif) override;
    void ConvertTableToLogicalName(IGlobalAnalyse* piAnalyse) override;

    // ---- Rewrites before execution ----
    // MIN, MAX or EVERY of a key column alone among the aggregates of a
    // one-table statement without GROUP BY: read one record in key order;
    // true when rewritten. *ppclTelQuel (when given) then receives a copy of
    // the statement as written (one reference), which answers the one row
    // of NULL when no record qualifies.
    bool OptimiseMinMax(ITableManager* piGestionnaire, CRequeteSelect** ppclTelQuel = nullptr);
    // UNION (not ALL) of parts over the same table with the same SELECT
    // list: one statement, DISTINCT, whose WHERE ORs the parts'.
    void vOptimiseUnion(ITableManager* piGestionnaire);
    bool __bUnionOptimisable();
    // COUNT(*) (or COUNT of an expression, without DISTINCT) alone over at
    // most one table, without WHERE, HAVING or GROUP BY.
    bool bCountTrivial();

    // ---- Sorting ----
    // Whether a sort is still needed for ORDER BY (1) or a key of the only
    // table gives the order (0, its name in *psCle).
    int xbRecupCleTri(CCorrecteurSqlNQExec* pclCorrecteur, CXYString<wchar_t>* psCle);
    bool __xbGetCleTabTri(CCorrecteurSqlNQExec* pclCorrecteur, CXYString<wchar_t>* psCle);
    bool __bCleCompOkPourTri(IItem* piCle);
    bool bGetClePourTriDansFichier(int, IDataAccess* piAcces, CXYString<wchar_t>* psCle);
    // The engine's sort list from ORDER BY: the designated SELECT items'
    // aliases (copies from the base allocator), 1011 descending, else 1010.
    void xFillTabSortItem(std::vector<_stITEMNAMEORDERED>* ptab);
    static void s_LibereTabSortItem(std::vector<_stITEMNAMEORDERED>* ptab);

    // ---- The data access chain ----
    // Each answers one reference for the caller (null: no access). With the
    // join planner: the planner's access over the tables, the engine's
    // query result over it (grouped, DISTINCT, partial), then the union
    // access when the statement has UNION parts (executed with option bit
    // 0x02); *pbTriNecessaire tells whether ORDER BY still needs a sort.
    IDataAccess* xpclCreeDataAccess(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte,
                                    CCorrecteurSqlNQExec* pclCorrecteur, int nOption, int nFlags,
                                    int* pbTriNecessaire);
    // The same over the older optimizer's analysis tree.
    IDataAccess* pclCreeDataAccess_OldOptimizer(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte,
                                                ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur,
                                                int bExecuteUnion, int nFlags);
    // Older optimizer: the analysis tree of the WHERE condition (none
    // without one), then its decomposition into joins and products,
    // completed with the tables it lacks, each table's access given the
    // record filter of its conditions and read in *psCle when the filter
    // keeps that key. True when *psCle is not empty and the tables are read
    // in it (no sort needed); *psCle may be changed by the filters.
    void AnalyseOldOptimizer();
    bool bOptimise_OldOptimizer(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur, CTString* psCle);
    // The implicit UNION split: when the WHERE condition's tree is a union
    // of branches, the first branch's condition stays with this statement
    // and each further one goes to a duplicate appended as a UNION part;
    // the statement is marked as an implicit union (whose union gives each
    // set of records once). Not applied where parts would each compute
    // what the whole statement computes once: aggregates, grouping, a
    // partial result, UNION parts, sub-queries in expressions. Answers
    // whether it was applied.
    int xbDecoupeUnionImplicite();
    // The WHERE condition, its form without joins and HAVING bound to this
    // statement again (after a split gave it another condition).
    void SetRequeteExpression();
    void __CreeeGroupDataAccess(IDataAccess** ppiSortie, ITableManager* piGestionnaire, const wchar_t* pszNom,
                                const CXYString<wchar_t>& sTexte, int nFlags, IDataAccess* piSource);
    IDataAccess* __CreeUnionDataAccess(ITableManager* piGestionnaire, int bExecute, const CXYString<wchar_t>& sTexte,
                                       int nFlags, IDataAccess* piSource);

    // ---- Sub-query merging and views written through ----
    // The statement to run from now on: its FROM sub-queries that add
    // nothing but tables and conditions are merged into it, then it gives
    // way to its only FROM sub-query when it adds nothing to it (old
    // optimizer, server and pass-through statements: itself, unchanged).
    CRequeteSelect* vpclMergeSubQuery();
    CRequeteSelect* __pclMergeSubQueryDown();
    // Each FROM sub-query that can be merged becomes tables of this
    // statement: its tables and joins join the FROM clause, its condition
    // the WHERE clause (or the ON condition of the join that held it on its
    // optional side), and the columns that read it read its items'
    // expressions. Then the sub-queries left merge their own.
    void __MergeSubQueryUp();
    // The tree of CROSS joins over the sub-query's tables, its own join
    // trees first (one reference for the caller).
    CJointureParser* __pclCreateCartesienSubQuery(CRequeteSelect* pclSous);
    // The sub-query's WHERE condition leaves it for this statement's (ANDed
    // after this one's).
    void __MergeWhereSubQuery(CRequeteSelect* pclSous);
    // The WHERE condition rewritten for the merge of pclSous, bound here.
    void __PatchWhereAferMergeSubQuery(CRequeteSelect* pclSous);
    // No HAVING, aggregate, GROUP BY, DISTINCT, partial result or UNION.
    bool bIsMergeableUp() const;
    // A column an INSERT or an UPDATE writes through a view: its name and
    // its place in the statement's text.
    struct SColonneEcrite {
        const wchar_t* pszNom = nullptr;
        tagRECT stPosition{0, 0, 0, 0};
    };
    // Whether an INSERT (pInsert: its columns) or an UPDATE (pAffectations:
    // its SET columns) may write through this statement as the definition
    // of an updatable view (RUB_VUE); otherwise error 74 is raised through
    // the checker's error manager and the answer is false. A statement not
    // marked as such a view answers true.
    int bVerifieVueUpdatable(CCorrecteurSql* pclCorrecteur, const std::vector<SColonneEcrite>* pInsert,
                             const std::vector<SColonneEcrite>* pAffectations);

    // ---- Copies and termination ----
    void xDuplique(CCommandeSql* pclSource, int n) override;
    using CCommandeSqlWhere::vxCopyContext;
    void vxCopyContext(CContext* pclContexte, CCommandeSql* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;
    void vTerm(int n) override;

private:
    // Whether pclSous (at FROM position nPosition) can be merged up here.
    bool __bFusionPossible(CRequeteSelect* pclSous, int nPosition);
    // Merges pclSous, at FROM position nPosition and joined there or not.
    void __FusionneSousRequete(CRequeteSelect* pclSous, int nPosition, bool bJointe);
    CTableauTri& _clTri();
    CTableauGroupBy& _clGroupBy();
    static void s_Remplace(IDataAccess*& piChamp, IDataAccess* pi) {
        if (pi == piChamp) return;
        if (pi) pi->AddRef();
        if (piChamp) piChamp->dwRelease();
        piChamp = pi;
    }
    // The view of the first member of a union, made at once without a sort.
    void _CreeVueUnion(IDataAccess* pi, uint32_t dwFlags);
    void _xCreateFilter(COpAnalyse* pclNoeud, ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur,
                        CTString* psCle, CTString* psCleParcours);
    void _xCreateFilterSelection(CSelection* pclSelection, ITableManager* piGestionnaire,
                                 CCorrecteurSqlNQExec* pclCorrecteur, CTString* psCle, CTString* psCleParcours);
    // The older optimizer over joins as FROM writes them (bJointuresDepuisFrom):
    // each join the engine's join of its kind over its two sides, its ON
    // condition the join's filter, the WHERE parts on one table that no
    // outer join completes with NULLs in that table's filter, the other
    // parts tested on the rows of the whole FROM. Always false: the rows
    // come in no key's order.
    bool _xbOptimiseDepuisFrom(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur);
    // The principal access (the base's member), referenced.
    void _SetDataAccessPrincipal(IDataAccess* pi) { s_Remplace(m_piDataAccess, pi); }

    // The older optimizer's analysis tree behind the principal access (its
    // accesses live as long as the tree), freed by the area that made it.
    COpAnalyse* m_pclArbre = nullptr;
    void (*m_pfnLibereArbre)(COpAnalyse*) = nullptr;
    std::vector<CRequeteSelect*> m_tabUnion;
    int32_t m_bUnionAll = 0;
    // The parts of m_tabUnion up to the last joined by UNION (0: none).
    int32_t m_nPartiesDistinctes = 0;
    // The step of a mixed chain's accesses being built (0: none).
    int32_t m_nEtapeUnion = 0;
    CXYString<wchar_t> m_sNomUnion;
    IDataAccess* m_piAccesUnion = nullptr;
    IDataAccess* m_piSourceUnion = nullptr;
    IDataAccess* m_piSourceFrom = nullptr;

    CXYString<wchar_t> m_sNomRequete;
    uint32_t m_dwFlagsExecution = 0;
    CInfoSelectPartiel* m_pclPartiel = nullptr;
    CTableauTri* m_pclTri = nullptr;
    CInfoToken m_clPositionOrder;
    CTableauGroupBy* m_pclGroupBy = nullptr;
    CInfoToken m_clPositionGroup;
    COpExpression* m_pclHaving = nullptr;
    CInfoToken m_clPositionHaving;
    // The HAVING items (not owned), between two enumerations.
    std::vector<IInfoRubrique*> m_tabHaving;
    void __xBuildTabHaving(COpExpression* pclExpression);
    void __xAjouteDansTabHaving(IInfoRubrique* pi);
};

// CREATE TABLE, ALTER TABLE, DROP and DROP INDEX as the parse leaves them
// when no data-definition builder is installed (CActionsDefinition): their
// kind and whole text only. The data-definition area builds its own classes.
class CRequeteDefinitionTexte : public CCommandeSql {
public:
    CRequeteDefinitionTexte(eTYPEREQUETE e, int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys)
        : CCommandeSql(bLitU, cl, eV, bPhys) {
        m_eType = e;
    }
    void vSetTokenText(const CInfoTokenTexte& cl) override { m_clTokenTexte = cl; }
    const CInfoTokenTexte& clGetTokenTexte() const { return m_clTokenTexte; }

private:
    CInfoTokenTexte m_clTokenTexte;
};

// EXPLAIN of a SELECT, INSERT, UPDATE or DELETE: the target keeps one
// reference from the EXPLAIN.
class CRequeteExplain : public CCommandeSql, public CEnumInfoRubriqueNop {
public:
    // The only item of the result: "EXPLAIN", kind 0, engine item type 29.
    class CInfoRubriqueExplain final : public CInfoRubriqueNop {
    public:
        // Embedded in its statement: one reference of its own, so that the
        // engine's references never delete it.
        CInfoRubriqueExplain() { AddRef(); }
        const wchar_t* vpszGetNomAlias() override { return L"EXPLAIN"; }
        int eGetTypeRubrique() override { return 0; }
        int eGetTypeNQ() override { return 29; }
    };

    CRequeteExplain(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys)
        : CCommandeSql(bLitU, cl, eV, bPhys) {
        m_eType = eREQUETE_EXPLAIN;
    }
    CRequeteExplain() = default;
    ~CRequeteExplain() override {
        if (m_pclSource) m_pclSource->dwRelease();
    }
    // Takes over the caller's reference on the explained statement.
    void SetSource(CCommandeSql* pcl) {
        if (m_pclSource) m_pclSource->dwRelease();
        m_pclSource = pcl;
    }
    ICommandeSql* piGetExplainSource() override { return m_pclSource; }
    // The result's items: the output item for cursor 0 (then 1), nothing after.
    IEnumInfoRubrique* piGetEnumInfoRubrique() override { return this; }
    IInfoRubrique* piEnumRubriqueOUT(unsigned& nIndice) override {
        if (nIndice != 0) return nullptr;
        nIndice = 1;
        return &m_clSortie;
    }
    IInfoRubrique* piEnumRubriqueInvisibleEtOUT(unsigned& nIndice) override { return piEnumRubriqueOUT(nIndice); }
    // "EXPLAIN " then the explained statement's text (appended unless the
    // text is to be emptied first).
    int bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags) override {
        if (!clFlags.bFlag(CGetSqlFlags::FLAG_AJOUTE)) *psSQL = CXYString<wchar_t>();
        psSQL->nConcat(L"EXPLAIN ");
        return !m_pclSource || m_pclSource->bGetSQL(psSQL, clFlags.clAvec(CGetSqlFlags::FLAG_AJOUTE));
    }
    // Ends the explained statement too (its data access goes with it), once
    // under the termination bit.
    void vTerm(int n) override {
        if (m_nFlags & FLAG_TERMINAISON) return;
        m_nFlags |= FLAG_TERMINAISON;
        if (m_pclSource) m_pclSource->vTerm(n);
        m_nFlags &= ~FLAG_TERMINAISON;
    }
    // Runs the explained statement in explain mode (a SELECT under the name
    // "__EXPLAIN__", a write under its own name, planned without writing)
    // and answers a one-record result whose item "EXPLAIN" holds the plan as
    // XML text (defined with the query manager, execution/RequeteExplain.cpp);
    // the caller owns one reference.
    IDataAccess* xpclCreeDataAccess(CRequeteManager* pclManager, ITableManager* piTableManager, const wchar_t* pszNom,
                                    int nFlags);
    // The place is the explained statement's, decided once: nothing to do
    // when it is already decided or under a search-optimisation context.
    // Always true: the explained statement's own check reports its errors.
    bool bVerifieADO(CCorrecteurSql* pclCorrecteur, CQuiExecute* pclPlace) override;
    // Run on the database server, the EXPLAIN lists the data files of the
    // explained statement (and of its FROM sub-queries) as its own. Always
    // true: the explained statement is checked when it runs.
    bool bVerification(CCorrecteurSql* pclCorrecteur) override;
    CCommandeSql* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override {
        return pclCopieContexteRequete<CRequeteExplain>(pclContexte, this, pclTable, piInfo, nOptions);
    }
    // The base's copy, then the explained statement: the copy the table
    // holds, else a new copy (one reference kept).
    void vxCopyContext(CContext* pclContexte, CCommandeSql* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;

private:
    CInfoRubriqueExplain m_clSortie;
    CCommandeSql* m_pclSource = nullptr;
};

// A statement as one of the statement classes (null for null or another
// class): dynamic_cast<T*> of a CCommandeSql, answered by the statement.
template <class T>
T* pclComme(CCommandeSql* pcl) noexcept {
    if (!pcl) return nullptr;
    if constexpr (std::is_same_v<T, CCommandeSqlRub>) return pcl->vpclCommeRub();
    else if constexpr (std::is_same_v<T, CCommandeSqlWhere>) return pcl->vpclCommeWhere();
    else {
        static_assert(std::is_same_v<T, CRequeteSelect>);
        return pcl->vpclCommeSelect();
    }
}
