// Calls of the application language from SQL, written "KL.name(...)" and
// "KL.name": CKLFunction (kind 73) calls a language procedure for every
// evaluation, resolved once at the check by the language's resolver (which
// the engine's utility object hands out) into the component, function and
// syntax numbers the virtual machine calls it by; CConstanteKL (kind 171) is
// a language constant, fetched once at the check.
#pragma once
#include <cstdint>

#include "base/utilitaires/CompatAnsiUnicode.h"
#include "sql/fonctions/StoredFunction.h"
#include "sql/module/ErreurSQL.h"

class IVMRef;

class CKLFunction : public CGenericFunction {
public:
    // The procedure-call descriptor has room for this many argument types: a
    // call with more is refused at the check.
    static constexpr int NB_ARGUMENT_MAX = 11;
    // The language's any-type, given for a parameter argument.
    static constexpr uint16_t TYPEKL_CONVOYEUR = 50;
    // A text result whose kind follows the arguments' (8-bit or wide).
    static constexpr uint16_t TYPEKL_TEXTE_SELON_ARGUMENTS = 75;
    // The component whose procedures bind the virtual machine reference
    // without the statement's database context at the check.
    static constexpr int COMPOSANTE_SANS_CONTEXTE = 7;

    // Takes the argument list.
    CKLFunction(const wchar_t* pszNom, CParameterList* pclArguments, ICommandeForOp* piRequete);
    // An empty node that a context copy fills.
    CKLFunction();
    ~CKLFunction() override;

    uint16_t vwGetKLType(CCorrecteurSql*) override { return m_wTypeResultat; }
    // " KL.", the name, the arguments.
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    int wGetTypeCle() const override { return 0; }
    // The same call over duplicated arguments, resolved like this one; the
    // procedure flags are not copied (a duplicate is not deterministic).
    COpExpression* Duplique(int a, int b) const override;
    // Resolves the call once; true when resolved (or run by the server).
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    bool vbOpDeterministic() const override { return (m_dwFlags & 1) != 0; }
    // The any-type (50) and 31 are known only when the procedure answers.
    bool vbTypeDynamique() const override { return m_wTypeResultat == 50 || m_wTypeResultat == 31; }
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using CGenericFunction::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, CKLFunction* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    // One call of the procedure through the virtual machine.
    void _xEvalue(CAny* pclResultat) override;

    int nGetComposante() const { return m_nComposante; }
    int nGetFonction() const { return m_nFonction; }
    int nGetSyntaxe() const { return m_nSyntaxe; }
    uint32_t dwGetFlags() const { return m_dwFlags; }
    IVMRef* piGetVMRef() const { return m_piVMRef; }

private:
    // The result's item type, size and declared language type from the
    // procedure's language type (nothing for 0, 50 and 31).
    void _CalculeType(uint16_t wTypeKL);
    // Warning 84000001 when the procedure is a language function that SQL
    // has a function of its own for.
    void __CheckWarning(CCorrecteurSql* pclCorrecteur);
    void _SetVMRef(IVMRef* piVMRef);

    _CXErrorModule28 m_clErreur;
    CCompatAnsiUnicode m_clCompat;
    uint16_t m_wTypeResultat = 0;
    int32_t m_nComposante = -1;
    int32_t m_nFonction = -1;
    int32_t m_nSyntaxe = -1;
    uint32_t m_dwFlags = 0;
    IVMRef* m_piVMRef = nullptr;  // counted
};

// The error of a missing resolver or virtual machine: the engine's own,
// made an error when it did not set a level, or "not available" when there
// is no engine (bDuMoteur false).
void CompleteErreurMoteur(CXError& clErreur, bool bDuMoteur);

// The SQL function that replaces a language function (by component and
// function number), null when none does.
const wchar_t* pszGetFonctionSQLRemplacante(int nComposante, int nFonction);
