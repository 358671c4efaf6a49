// The partial result a SELECT asks for: its first or last rows (TOP, BOTTOM,
// optionally as a percentage) or a window of rows (LIMIT with an offset). The
// count and the offset are numbers or expressions (in practice query
// parameters, replaced by their values before the statement runs).
#pragma once
#include <cstdint>

#include "base/strings/kldstr.h"
#include "sql/expressions/GetSqlFlags.h"

class CGestionErreur;
class COpExpression;
class CParameterValueSet;

// The kinds of partial result (the data access's part option).
enum eOPTIONSELECTPARTIEL : int32_t;
inline constexpr auto eSELECTPARTIEL_AUCUN = static_cast<eOPTIONSELECTPARTIEL>(0);
inline constexpr auto eSELECTPARTIEL_TOP = static_cast<eOPTIONSELECTPARTIEL>(1);
inline constexpr auto eSELECTPARTIEL_BOTTOM = static_cast<eOPTIONSELECTPARTIEL>(2);
inline constexpr auto eSELECTPARTIEL_LIMIT = static_cast<eOPTIONSELECTPARTIEL>(3);         // LIMIT [offset,] count
inline constexpr auto eSELECTPARTIEL_LIMIT_OFFSET = static_cast<eOPTIONSELECTPARTIEL>(4);  // LIMIT count OFFSET offset

class CInfoSelectPartiel {
public:
    CInfoSelectPartiel() = default;
    virtual ~CInfoSelectPartiel();
    CInfoSelectPartiel(const CInfoSelectPartiel&) = delete;
    CInfoSelectPartiel& operator=(const CInfoSelectPartiel&) = delete;

    // Sets the four fields; a number replaces the expression on its side, an
    // expression is taken with one reference and its number set to 0.
    void SetSelectPartiel(eOPTIONSELECTPARTIEL eOption, int nNbEnreg, int nOffset, int bPourcent);
    void SetSelectPartiel(eOPTIONSELECTPARTIEL eOption, COpExpression* pclNbEnreg, int nOffset, int bPourcent);
    void SetSelectPartiel(eOPTIONSELECTPARTIEL eOption, int nNbEnreg, COpExpression* pclOffset, int bPourcent);
    void SetSelectPartiel(eOPTIONSELECTPARTIEL eOption, COpExpression* pclNbEnreg, COpExpression* pclOffset,
                          int bPourcent);
    void _SetNbEnreg(int n);
    void _SetNbEnreg(COpExpression* pcl);
    void _SetOffset(int n);
    void _SetOffset(COpExpression* pcl);
    // The four fields, with duplicates of the expressions.
    void CopieSimple(const CInfoSelectPartiel& cl);

    // The count's parameter, then (when that succeeded) the offset's, by
    // their values: a missing or NULL count switches the clause off, a
    // missing or NULL offset is 0; a value that is no integer of 0 or more
    // raises error 61 at the parameter's position (false).
    bool bRemplaceParametre(CParameterValueSet& clValeurs, CGestionErreur* pclErreur);
    // The count and the offset as expressions: the expression with one more
    // reference, or a new 4-byte integer literal; the caller owns the result.
    COpExpression* piGetPartielNbElement() const;
    COpExpression* piGetPartielOffset() const;

    // "TOP n [PERCENT] " / "BOTTOM n [PERCENT] " for kinds 1 and 2.
    bool bGetSQL_TopBottom(CXYString<wchar_t>* ps);
    // "LIMIT [offset,]count [PERCENT ][ OFFSET offset]" for kinds 3 and 4.
    bool bGetSQL_Limit(CXYString<wchar_t>* ps, CGetSqlFlags clFlags);

    eOPTIONSELECTPARTIEL eGetOption() const { return m_eOption; }
    int nGetNbEnreg() const { return m_nNbEnreg; }
    int nGetOffset() const { return m_nOffset; }
    bool bPourcent() const { return m_bPourcent != 0; }
    COpExpression* pclGetNbEnreg() const { return m_pclNbEnreg; }
    COpExpression* pclGetOffset() const { return m_pclOffset; }

private:
    bool _bRemplaceParametreNbEnreg(CParameterValueSet& clValeurs, CGestionErreur* pclErreur);
    bool _bRemplaceParametreOffset(CParameterValueSet& clValeurs, CGestionErreur* pclErreur);
    void _Off();

    eOPTIONSELECTPARTIEL m_eOption = eSELECTPARTIEL_AUCUN;
    int32_t m_nNbEnreg = 0;
    int32_t m_nOffset = 0;
    int32_t m_bPourcent = 0;
    COpExpression* m_pclNbEnreg = nullptr;
    COpExpression* m_pclOffset = nullptr;
};
