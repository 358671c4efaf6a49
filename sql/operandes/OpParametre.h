// Parameters of a statement, whose values are given when it runs: named ones
// written {name} (with a percent sign before, after or on both sides in LIKE
// patterns) and positional ones written "?", numbered 1, 2, 3 in text order.
// CParameterValueSet holds the values of one execution; before the statement
// runs, each parameter node with a value is replaced by a literal holding it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/strings/kldstr.h"
#include "sql/expressions/OpExpression.h"

class COpLitteral;

enum ePARAMTYPE : int32_t {
    ePARAM_NOMME = 0,           // {p}
    ePARAM_COMMENCE = 1,        // {p}%
    ePARAM_CONTIENT = 2,        // %{p}%
    ePARAM_TERMINE = 3,         // %{p}
    ePARAM_ODBC = 4,            // ?
};

// Where a value set asks for a value by name when it holds no table of its
// own (the statement's execution gives it).
class ISourceValeurParametre {
public:
    virtual CAny* pclGetValeur(const wchar_t* pszNom) = 0;

protected:
    ~ISourceValeurParametre() = default;
};

// The values given for one execution: by name (names compared ignoring case
// and accents), by position, or from a source asked by name. The values are
// the caller's.
class CParameterValueSet {
public:
    CParameterValueSet();
    ~CParameterValueSet();
    CParameterValueSet(const CParameterValueSet&) = delete;
    CParameterValueSet& operator=(const CParameterValueSet&) = delete;

    // Adds a value by name (the table is created on first use).
    void AjouteValeurNom(const wchar_t* pszNom, CAny* pclValeur);
    // Adds the next value by position (the list is created on first use).
    void AjouteValeurPosition(CAny* pclValeur);
    void SetSource(ISourceValeurParametre* pi) { m_piSource = pi; }

    bool bParPosition() const { return m_pvPosition != nullptr; }
    // Null for 0 or past the count; otherwise the value at n - 1.
    CAny* pclGetValueByOrdinal(unsigned n);
    // The source's answer without a table; else the value under the name.
    CAny* pclGetValueByName(const wchar_t* pszNom);
    bool bUtilise() const { return m_bUtilise != 0; }

private:
    struct STNomValeur;
    std::unique_ptr<std::vector<STNomValeur>> m_pvNom;
    std::unique_ptr<std::vector<CAny*>> m_pvPosition;
    ISourceValeurParametre* m_piSource = nullptr;
    int32_t m_bUtilise = 0;
};

class COpParametre : public COpExpression {
public:
    // A parameter with its number, its name as written (braces included) and
    // its kind; pclPosition, when given, is its expression position.
    COpParametre(unsigned nNumero, const wchar_t* pszNom, ePARAMTYPE eType, const CInfoToken* pclPosition);

    bool bHasValeur() const override { return true; }
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    COpExpression* Duplique(int a, int b) const override;
    // The result type, or text (2) while none is known.
    eNQTYPES eGetTypeNQ() const override { return m_eTypeNQ != NQTYPE_AUCUN ? m_eTypeNQ : NQTYPE_TEXTE; }
    // The literal that takes the parameter's place, or null: no value (the
    // condition that holds it drops out), or, when bObligatoire is set, error
    // 42 with the parameter's name.
    COpExpression* pclRemplaceParametre(CParameterValueSet& clValeurs, CGestionErreur* pclErreur,
                                        int bObligatoire) override;

    // A copy in a context carries the kind, name and number, so that a copied
    // statement still replaces its parameters by their values.
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;

    // The check: the type the other side of a comparison expects (0: none
    // known) becomes the parameter's type.
    bool bVerifie(eNQTYPES eTypeAttendu);
    // The same with the type the checker's context holds; the checker also
    // tells whether the value is written to the last column checked (INSERT
    // VALUES, UPDATE SET) or compared with it.
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    // Whether the value is written to an item of the parameter's type.
    bool bEcrite() const { return m_bEcrite; }
    bool vbConstant() const { return false; }
    bool vbConstant(int) const override { return false; }
    bool vbTypeDynamique() const override { return m_eTypeNQ == NQTYPE_AUCUN; }
    CAny* pclGetValueParam(CParameterValueSet& clValeurs) const;
    // Brings a given value to the parameter's language type
    // (bExecuteADO: the statement runs by pass-through). A number an
    // integer type cannot hold (42.5, or 300 for 8 bits) keeps its value
    // and type when it is compared: converted, it would equal one of the
    // item's values. Written to such an item, it is converted (42.5 is
    // written 42).
    void _TransformeNQTypeKLType(CAny& clValeur, int bExecuteADO = 0) const;

    ePARAMTYPE eGetTypeParam() const { return m_eType; }
    const wchar_t* pszGetNom() const { return m_sNom.pszGet(); }
    unsigned nGetNumero() const { return m_nNumero; }
    // The name without its braces.
    CXYString<wchar_t> sGetNomSansAccolade() const;

private:
    ePARAMTYPE m_eType;
    CXYString<wchar_t> m_sNom;
    uint32_t m_nNumero;
    // Set by the check: the value is written to the item of m_eTypeNQ.
    bool m_bEcrite = false;
};
