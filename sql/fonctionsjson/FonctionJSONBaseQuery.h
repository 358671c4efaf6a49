// The common base of JSON_VALUE, JSON_QUERY and JSON_EXISTS: two operands,
// the JSON value and the path, and the named PASSING parameters that the
// path reads as variables. The path is compiled once, at the check, which
// also checks that every variable of the path is passed; each evaluation
// reads the JSON operand into a node tree and runs the path over it, the
// parameters being evaluated only when the path meets them and at most once
// per evaluation. The functions add their options and their results.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sql/expressions/OpExpression.h"
#include "sql/json/JsonNode.h"
#include "sql/jsonpath/JsonpathExecutor.h"

class CJsonPath;
class CParserSql;

class CFonctionJSONBaseQuery : public COpExpression, public IJsonPathQuery {
public:
    static constexpr int OPJSON_EXISTS = 189, OPJSON_VALUE = 190, OPJSON_QUERY = 191;

    // Empty PASSING table, no compiled path, counter 1.
    explicit CFonctionJSONBaseQuery(int eOp);
    CFonctionJSONBaseQuery(int eOp, COpExpression* pclJSON, COpExpression* pclChemin, ICommandeForOp* piRequete);
    // Releases every PASSING expression and the compiled path.
    ~CFonctionJSONBaseQuery() override;

    // PASSING expression AS name: false, with the parser's error 94 at the
    // name's position, when the name (compared exactly in UTF-8) is already
    // passed; otherwise the expression is kept (one reference).
    bool bAddParameter(const wchar_t* pszNom, COpExpression* pclExpression, CParserSql* pclParser,
                       const CInfoToken& clPosition);
    int nGetNbParametre() const { return static_cast<int>(m_tabParametres.size()); }
    // The compiled path (shared by duplicates and copies), null before the check.
    CJsonPath* pclGetChemin() const { return m_pclChemin; }
    int32_t nGetCompteur() const { return m_nCompteur; }

    // ---- What the path executor asks ----
    // The node of a PASSING variable, evaluated once per evaluation of the
    // function; null for a name that is not passed.
    const CJsonNodeBase* pclGetParameterValue(const char* pszNom) override;
    bool bParseDate(const wchar_t* pszFormat, const wchar_t* pszTexte, CDateTime& dt) override;

    // ---- Expression node ----
    // Operand 1, operand 2, then the PASSING expressions.
    COpExpression** vppclGetOperande(unsigned& nCurseur) override;
    [[no_unique_address]] SOperandesPropres m_clOperandesPropres{*this};
    bool operator==(const COpExpression& cl) const override;
    int wGetTypeCle() const override { return 0; }
    // The operands and PASSING expressions, then the path compiled (once)
    // and its variables checked (error 95).
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    COpExpression* pclRemplaceParametre(CParameterValueSet& clValeurs, CGestionErreur* pclErreur, int n) override;
    bool vbTypeDynamique() const override { return false; }
    using COpExpression::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, CFonctionJSONBaseQuery* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

protected:
    // Reads the JSON operand (its UTF-8 text kept in the working value) into
    // a tree; null with the reader's error in clErreur.
    const CJsonNodeBase* __EvalueBase(CXError& clErreur, CJsonAllocateur& clNoeuds);
    // Raises the counter and runs the path over the root; a node never
    // checked compiles its path here, a path that does not compile throws.
    CJsonpathExecutor::ERESULT _eExecute(const CJsonNodeBase* pclRacine, CJsonValueList* pclListe,
                                        CJsonAllocateur& clNoeuds);
    // "NAME(json,path[PASSING e AS n, ...]" and its normal form.
    bool _bGetSQStart(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags);
    void _xNormalizeStart(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const;
    // Fills a new node's operands from duplicates of this one's, shares the
    // path and the PASSING expressions, and copies the base fields.
    void _DupliqueVers(CFonctionJSONBaseQuery* pclCible, int a, int b) const;
    // Throws the SQL module's error nCode with the function's name as its
    // argument and the path result's message.
    [[noreturn]] void _xThrowErreurChemin(unsigned nCode, CJsonpathExecutor::ERESULT e) const;
    // Throws "no result" (SQLERR_JSON_VIDE) for a document that does not
    // read, the reader's messages (line and column) kept under it.
    [[noreturn]] void _xThrowDocumentIllisible(CXError& clErreur) const;
    // Throws "no result" for a path that gives no item under ERROR ON EMPTY.
    [[noreturn]] void _xThrowAucunElement() const;

private:
    struct STPARAM {
        std::string sNom;  // UTF-8
        COpExpression* pclExpression = nullptr;
        std::unique_ptr<CJsonNodeStorage> pclNoeud;
        CAny clValeur;      // what the node was stored from
        std::string sCorps;  // a string's body, escaped as in JSON text
        int32_t nStamp = 0;
    };
    STPARAM* __pstCherche(const char* pszNom);
    const STPARAM* __pstCherche(const char* pszNom) const;
    void __AjouteParametre(const std::string& sNom, COpExpression* pclExpression);
    // Compiles the path text; false with the parser's error in clErreur and
    // the faulty token's span in clPosition.
    bool __bCompile(const char* pszTexte, CXError& clErreur, CInfoToken& clPosition);
    bool __bCheckParam(const CJsonPathItem* pclItem, CCorrecteurSql* pclCorrecteur) const;
    void __LiberePath();

    int32_t m_nCompteur = 1;
    std::vector<STPARAM> m_tabParametres;
    CJsonPath* m_pclChemin = nullptr;
};
