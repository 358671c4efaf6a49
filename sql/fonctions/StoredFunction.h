// CGenericFunction, the base of the nodes that call a function by name with
// a list of arguments (name, arguments, result types, argument checks,
// cached constant results, a negated call read as a boolean), and
// CStoredFunction, a call of a stored function of the database server: it
// is accepted only in a statement the server (or ADO) runs, which receives
// it as SQL text. A call by name of one of the module's own functions is
// evaluated here by the module's node wherever the engine binds no function
// of that name.
#pragma once
#include <vector>

#include "base/abi/INQUtil.h"
#include "base/strings/Tstring.h"
#include "base/utilitaires/CompatAnsiUnicode.h"
#include "sql/expressions/OpExpression.h"

class CParameterList;
class IVMRef;

class CGenericFunction : public COpExpression {
public:
    CGenericFunction(eOPEXPRESSION eOp, const wchar_t* pszNom, CParameterList* pclArguments,
                     ICommandeForOp* piRequete);
    CGenericFunction();
    ~CGenericFunction() override;

    CAny* pclGetValeur() override { return m_pclValeur; }
    COpExpression** vppclGetOperande(unsigned& nCurseur) override;
    [[no_unique_address]] SOperandesPropres m_clOperandesPropres{*this};
    int nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces,
                           int bAvecTerminateur) const override;
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool operator==(const COpExpression& cl) const override;
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) override { return m_eTypeNQ; }
    bool bEvalue() override;
    void vxAjouteBorneInfiniePourChaqueColonne(IDataAccess* piAcces, CPreFilter* pclFiltre,
                                               CHashTableBounce* pclVus) override;
    using COpExpression::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, CGenericFunction* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    // The call itself.
    virtual void _xEvalue(CAny* pclResultat) = 0;

    const wchar_t* pszGetNom() const { return m_sNom.pszGet(); }
    const CParameterList* pclGetArguments() const { return m_pclArguments; }

protected:
    // " (", the arguments' SQL texts separated by ",", " )".
    bool _bGetSQLParameter(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags);
    void _xCopy(const CGenericFunction* pclSource);

    CCompatAnsiUnicode m_clCompat;  // the statement's, read at the check
    CParameterList* m_pclArguments = nullptr;
    CTString m_sNom;
    int32_t m_nTaille = 8;
    uint16_t m_wTypeKL = ANYTYPE_KLDSTRA;
    int32_t m_bConstant = 0;
    int32_t m_bEnCours = 0;  // the call is running
};

class CStoredFunction : public CGenericFunction {
public:
    static constexpr int OPFONCTIONSTOCKEE_ = 74;

    CStoredFunction(const wchar_t* pszBase, const wchar_t* pszProprietaire, const wchar_t* pszNom,
                    CParameterList* pclArguments, ICommandeForOp* piRequete);
    CStoredFunction();
    ~CStoredFunction() override;

    // The bound description's type; 0 when none is bound.
    uint16_t vwGetKLType(CCorrecteurSql*) override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    int wGetTypeCle() const override { return 0; }
    COpExpression* Duplique(int a, int b) const override;
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    bool vbOpDeterministic() const override { return false; }
    // Without a bound description the type is known only from the server;
    // types 50 and 31 are known only from the value.
    bool vbTypeDynamique() const override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using CGenericFunction::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, CStoredFunction* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    void _xEvalue(CAny* pclResultat) override;

    const wchar_t* pszGetBase() const { return m_sBase.pszGet(); }
    const wchar_t* pszGetProprietaire() const { return m_sProprietaire.pszGet(); }
    ISQLProcedure* piGetProcedure() const { return m_piProcedure; }
    ISQLProcedureDescription* piGetDescription() const { return m_piDescription; }
    int32_t nGetIndice() const { return m_nIndice; }

    // Binds the function through the statement's stored-procedure access
    // when it is not bound yet: true when a procedure is bound.
    bool __bLie();

    // The module's own node for a call whose name is one of the module's
    // functions (written quoted or with an owner: "UPPER"(a), dbo.UPPER(a)),
    // over the call's own arguments; null for any other name.
    COpExpression* pclGetNoeudLocal() const { return m_pclLocal; }

private:
    void _LibereLiaison();
    // Builds the module's node for the name, once (false when the module has
    // no function of that name or its arguments do not fit).
    bool __bConstruitNoeudLocal();

    CTString m_sBase;
    CTString m_sProprietaire;
    ISQLProcedure* m_piProcedure = nullptr;              // one reference held
    ISQLProcedureDescription* m_piDescription = nullptr;  // one reference held
    int32_t m_nIndice = -1;
    IVMRef* m_piVMRef = nullptr;                          // one reference held
    std::vector<STArgumentProcedure> m_tabArguments;      // filled by every call
    std::vector<CAny> m_tabValeursArguments;              // the values it points to
    COpExpression* m_pclLocal = nullptr;                  // one reference held
};
