// The result columns that aggregates need: the aggregate column of the
// SELECT list (CColonneAgregat: SUM, COUNT ...) and the argument it reads,
// evaluated per record (CColonneCalcAgregat). Their generated names begin
// with a carriage return and a line feed, so no SQL identifier can equal
// one. Built in sql/operandes/ColonneAgregat.cpp.
#pragma once
#include <cstddef>
#include <memory>

#include "sql/expressions/TabCaracOp.h"
#include "sql/requetes/InfoRubrique.h"

class CExpEvaluable;
class COpExpression;

// The name of an aggregate's column: at most 256 characters, the short ones
// (every generated name) inside the column, a longer one in a block of its
// own. A column of 257 characters inline was a block of over a kilobyte,
// which glibc serves only after merging its small free blocks: a statement
// with aggregates paid that merge for each of its columns.
class CNomColonneAgregat {
public:
    static constexpr size_t TAILLE_MAX = 256;
    const wchar_t* psz() const { return m_pszLong ? m_pszLong.get() : m_sz; }
    // The text's first TAILLE_MAX characters.
    void Set(const wchar_t* psz);
    // pszDebut, then "_" when bSouligne, then nIndice and "_" when
    // nIndice >= 0, then the address as "%p" writes it ("0x" and lower-case
    // hexadecimal digits); cut at TAILLE_MAX.
    void SetGenere(const wchar_t* pszDebut, bool bSouligne, int nIndice, const void* p);

private:
    static constexpr size_t TAILLE_COURTE = 48;
    wchar_t m_sz[TAILLE_COURTE] = {};
    std::unique_ptr<wchar_t[]> m_pszLong;
    void _Set(const wchar_t* psz, size_t n);
};

class CColonneCalcAgregat : public CInfoRubrique {
public:
    static const wchar_t* const ms_StrAlias;  // "\r\nCOLONNECALCAGREGAT"

    // Makes the evaluable form of an expression (unbound, one duplicate of
    // the expression, no reference taken). The evaluable expressions sit in
    // an area above this one, which sets the maker when it is loaded; in a
    // binary without that area an argument has no evaluable form and the
    // operations that hand one out answer null.
    using PFNNOUVELEVALUABLE = CExpEvaluable* (*)(COpExpression* pclExpression);
    static PFNNOUVELEVALUABLE ms_pfnNouvelEvaluable;

    // Keeps one reference on each expression (the second may be null) and
    // on the argument's evaluable form.
    CColonneCalcAgregat(COpExpression* pclArgument, COpExpression* pclSecond);
    ~CColonneCalcAgregat() override;

    COpExpression* pclGetArgument() const { return m_pclArgument; }
    COpExpression* pclGetSecond() const { return m_pclSecond; }
    CExpEvaluable* pclGetEvaluable() const { return m_pclEvaluable; }
    bool operator==(const CColonneCalcAgregat& cl) const;

    // Binds the argument's evaluable form to a data access.
    void xInit(IDataAccess* piAcces);
    // The argument's evaluable form bound to the access, with one reference
    // for the caller (who releases it); null without one.
    IExpEvaluable* piGetNewColonneCalcule(IDataAccess* piAcces) override;
    // A new evaluable of the second expression bound to the access, with
    // one reference for the caller; null without a second expression.
    IExpEvaluable* piGetNewAggExpresion2(IDataAccess* piAcces) override;
    // Prepares the evaluable form and replaces the second expression by its
    // prepared form.
    virtual void InitAnalyse();
    // After a sub-query merge: a new argument rebuilds the name; a new
    // second expression replaces the current one.
    void PatchAferMergeSubQuery(COpExpression* pclArgument, COpExpression* pclSecond);

    int eGetTypeRubrique() override { return m_nGenre; }
    const wchar_t* pszGetNomRubrique() override { return m_clNom.psz(); }
    const wchar_t* vpszGetNomAlias() override { return m_clNom.psz(); }
    const wchar_t* pszGetNomFichier() override;
    const wchar_t* pszGetNomFichierOriginal() override;
    const wchar_t* pszGetNomRubriqueOriginale() override;
    int nGetIndice() override;
    int nGetTaillePhysique(IDataAccess*) override { return 0; }
    int eGetTypeNQ(IDataAccess*) override;
    CAny clGetValeurDefaut(IDataAccess*) override;
    int nGetTaillePhysique() override { return 0; }
    int eGetTypeNQ() override { return 0; }
    CAny clGetValeurDefaut() override;
    CAny* pclGetValeurDefaut() override { return nullptr; }
    tagRECT stGetPosition() override;
    void GetIntegerAndDecimalPart(IDataAccess*, int* pnEntier, int* pnDecimal) override;
    const wchar_t* pszGetUnicodeLocale(IDataAccess*) override { return nullptr; }
    IEnumerationVM* vpiGetDescriptionEnumeration(IDataAccess*) override { return nullptr; }
    ICombinaisonVM* vpiGetDescriptionCombinaison(IDataAccess*) override { return nullptr; }
    int vnGetIntegerPart() override { return 0; }
    int vnGetDecimalPart() override { return 0; }
    CInfoRubrique* vxpclCopyContextAlt(CHashTableBounce*, ICopyContextInfo*, unsigned) override;

private:
    CColonneCalcAgregat();
    void __ConstruitAlias(COpExpression* pclArgument);

    CNomColonneAgregat m_clNom;
    COpExpression* m_pclArgument = nullptr;
    COpExpression* m_pclSecond = nullptr;
    CExpEvaluable* m_pclEvaluable = nullptr;  // one reference
    int32_t m_nGenre = 0;  // 0 a plain column, 1 any other argument
    // Replaces the evaluable form by a new one over the argument.
    void __NouvelEvaluable();
    // Drops the evaluable when making it listed new sub-query nodes (more
    // than nAvant): it is then made at the first binding.
    void __DiffereSiSousRequetes(size_t nAvant);
};

class CColonneAgregat : public CInfoRubrique {
public:
    static const wchar_t* const ms_StrAlias;  // "\r\nCOLONNEAGREGAT"

    // The name is a copy of pszNom (at most 256 characters), or the
    // generated name; with an argument, its computed column.
    CColonneAgregat(eOPEXPRESSION eOp, COpExpression* pclArgument, COpExpression* pclSecond, const wchar_t* pszNom);
    ~CColonneAgregat() override;

    eOPEXPRESSION eGetOp() const { return m_eOp; }
    CColonneCalcAgregat* pclGetArgument() const { return m_pclArgument; }
    // The argument's evaluable form, bound to the access (one reference for
    // the caller), which the data layer evaluates on each record of a
    // group; null without argument.
    IExpEvaluable* piGetNewColonneCalcule(IDataAccess* piAcces) override;
    IExpEvaluable* piGetNewAggExpresion2(IDataAccess* piAcces) override;
    // The argument's preparation.
    virtual void InitAnalyse();
    // Same kind, same expressions and same option.
    bool operator==(const CColonneAgregat& cl) const;
    // The option of the aggregate that reads this column: ALL (1) or
    // DISTINCT (0), and the ON NULL clause of the JSON aggregates (0 none,
    // 1 ABSENT, 2 NULL). Two aggregates that differ only by their option
    // read different columns, so each is computed with its own.
    void SetOption(int32_t nOption, int32_t nJSONOnNull) {
        m_nOption = nOption;
        m_nJSONOnNull = nJSONOnNull;
    }
    int eGetOption() override { return m_nOption; }
    int eGetJSONOnNull() override { return m_nJSONOnNull; }

    int eGetTypeRubrique() override { return CLASSE_AGREGAT; }
    int eGetOpExpression() override { return static_cast<int>(m_eOp); }
    IInfoRubrique* piGetColonneAgregat() override { return this; }
    const wchar_t* pszGetNomRubrique() override { return m_clNom.psz(); }
    const wchar_t* pszGetNomRubriqueOriginale() override { return m_clNom.psz(); }
    const wchar_t* vpszGetNomAlias() override { return m_clNom.psz(); }
    const wchar_t* pszGetNomFichier() override { return L""; }
    const wchar_t* pszGetNomFichierOriginal() override { return L""; }
    const wchar_t* pszGetAliasColInterne() override;
    int nGetIndice() override;
    int nGetTaillePhysique(IDataAccess*) override { return 0; }
    int eGetTypeNQ(IDataAccess*) override;
    CAny clGetValeurDefaut(IDataAccess*) override;
    int nGetTaillePhysique() override { return 0; }
    int eGetTypeNQ() override { return 0; }
    CAny clGetValeurDefaut() override;
    CAny* pclGetValeurDefaut() override { return nullptr; }
    void GetIntegerAndDecimalPart(IDataAccess* pi, int* pnEntier, int* pnDecimal) override;
    const wchar_t* pszGetUnicodeLocale(IDataAccess*) override { return nullptr; }
    IEnumerationVM* vpiGetDescriptionEnumeration(IDataAccess*) override { return nullptr; }
    ICombinaisonVM* vpiGetDescriptionCombinaison(IDataAccess*) override { return nullptr; }
    int vnGetIntegerPart() override { return 0; }
    int vnGetDecimalPart() override { return 0; }
    CInfoRubrique* vxpclCopyContextAlt(CHashTableBounce*, ICopyContextInfo*, unsigned) override;

private:
    CColonneAgregat();

    eOPEXPRESSION m_eOp;
    CNomColonneAgregat m_clNom;
    CColonneCalcAgregat* m_pclArgument = nullptr;
    int32_t m_nOption = 1;
    int32_t m_nJSONOnNull = 0;
};
