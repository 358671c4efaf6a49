// TOP, BOTTOM and LIMIT of a SELECT: setting, copying, parameter replacement
// and SQL text.
#include "sql/operandes/InfoSelectPartiel.h"

#include <cwchar>

#include "sql/erreurs/GestionErreur.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/operandes/OpParametre.h"

namespace {

// Takes one reference on pclNouveau and releases the old expression.
void Remplace(COpExpression*& pcl, COpExpression* pclNouveau) {
    // The new reference is taken before the old one is released, so passing the expression already
    // held cannot destroy it in between. A null pclNouveau just empties the field.
    if (pclNouveau) pclNouveau->AddRef();
    if (pcl) pcl->dwRelease();
    pcl = pclNouveau;
}

COpExpression* pclEntier(int32_t n) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLI4);
    cl.SetValue(&n);
    auto* pcl = new COpLitteral(cl, 0, 1, nullptr);
    // The caller receives this one reference and must release it.
    pcl->AddRef();
    return pcl;
}

// The value a parameter node stands for: 0 (not a parameter), 1 (a
// number of 0 or more in *pn), 2 (no value or NULL), 3 (a value that is no
// such number).
int nValeurParametre(COpExpression* pcl, CParameterValueSet& clValeurs, int32_t* pn) {
    auto* pclParam = dynamic_cast<COpParametre*>(pcl);
    // A null expression also ends here, since dynamic_cast of null gives null. A count or offset
    // held as a plain integer is therefore reported as "not a parameter" and left alone.
    if (!pclParam) return 0;
    CAny* pclValeur = pclParam->pclGetValueParam(clValeurs);
    if (!pclValeur || pclValeur->nGetTypeCode() == ANYTYPE_VIDE || pclValeur->bIsNull()) return 2;
    // The conversion works on a copy, so the parameter set keeps its value in the type it was
    // given. A value of 10 gives 1 with *pn = 10; a value of -5 converts but is refused with 3.
    CAny cl(*pclValeur);
    int n = 0;
    if (cl.__nCastTo(ANYTYPE_KLI4, nullptr, 1) >= 100 || cl.nGetI4(&n) >= 100 || n < 0) return 3;
    *pn = n;
    return 1;
}

void Entier(CXYString<wchar_t>* ps, int32_t n) {
    // Large enough for any 32-bit value: -2147483648 takes 11 characters plus the terminator.
    wchar_t sz[16];
    std::swprintf(sz, 16, L"%d", n);
    ps->nConcat(sz);
}

bool bErreur61(COpExpression* pcl, CGestionErreur* pclErreur) {
    // pcl is not null here: the callers come with result 3, which requires a parameter node.
    // Without an error object the failure is reported by the false result alone.
    if (pclErreur) pclErreur->bLeveErreur(61, pcl->clGetTokenExpression().stGetPosition());
    return false;
}

}  // namespace

CInfoSelectPartiel::~CInfoSelectPartiel() {
    Remplace(m_pclNbEnreg, nullptr);
    Remplace(m_pclOffset, nullptr);
}

void CInfoSelectPartiel::_SetNbEnreg(int n) {
    // The count is held either as an expression or as an integer, and the expression wins wherever
    // both could be read. Each setter therefore resets the other form; a leftover expression would
    // hide the new number. The offset follows the same rule.
    Remplace(m_pclNbEnreg, nullptr);
    m_nNbEnreg = n;
}
void CInfoSelectPartiel::_SetNbEnreg(COpExpression* pcl) {
    Remplace(m_pclNbEnreg, pcl);
    m_nNbEnreg = 0;
}
void CInfoSelectPartiel::_SetOffset(int n) {
    Remplace(m_pclOffset, nullptr);
    m_nOffset = n;
}
void CInfoSelectPartiel::_SetOffset(COpExpression* pcl) {
    Remplace(m_pclOffset, pcl);
    m_nOffset = 0;
}

void CInfoSelectPartiel::SetSelectPartiel(eOPTIONSELECTPARTIEL eOption, int nNbEnreg, int nOffset, int bPourcent) {
    m_eOption = eOption;
    _SetNbEnreg(nNbEnreg);
    _SetOffset(nOffset);
    m_bPourcent = bPourcent;
}
void CInfoSelectPartiel::SetSelectPartiel(eOPTIONSELECTPARTIEL eOption, COpExpression* pclNbEnreg, int nOffset,
                                          int bPourcent) {
    m_eOption = eOption;
    _SetNbEnreg(pclNbEnreg);
    _SetOffset(nOffset);
    m_bPourcent = bPourcent;
}
void CInfoSelectPartiel::SetSelectPartiel(eOPTIONSELECTPARTIEL eOption, int nNbEnreg, COpExpression* pclOffset,
                                          int bPourcent) {
    m_eOption = eOption;
    _SetNbEnreg(nNbEnreg);
    _SetOffset(pclOffset);
    m_bPourcent = bPourcent;
}
void CInfoSelectPartiel::SetSelectPartiel(eOPTIONSELECTPARTIEL eOption, COpExpression* pclNbEnreg,
                                          COpExpression* pclOffset, int bPourcent) {
    m_eOption = eOption;
    _SetNbEnreg(pclNbEnreg);
    _SetOffset(pclOffset);
    m_bPourcent = bPourcent;
}

void CInfoSelectPartiel::CopieSimple(const CInfoSelectPartiel& cl) {
    if (&cl == this) return;
    m_eOption = cl.m_eOption;
    m_nNbEnreg = cl.m_nNbEnreg;
    m_nOffset = cl.m_nOffset;
    m_bPourcent = cl.m_bPourcent;
    // The expressions are duplicated rather than shared, so replacing a parameter in one object
    // leaves the other's fields as they were.
    Remplace(m_pclNbEnreg, cl.m_pclNbEnreg ? cl.m_pclNbEnreg->Duplique(0, 0) : nullptr);
    Remplace(m_pclOffset, cl.m_pclOffset ? cl.m_pclOffset->Duplique(0, 0) : nullptr);
}

void CInfoSelectPartiel::_Off() {
    m_eOption = eSELECTPARTIEL_AUCUN;
    // The literal 0 selects the int overload, an exact match, and not the pointer one. Both
    // expressions are released as well.
    _SetNbEnreg(0);
    _SetOffset(0);
}

bool CInfoSelectPartiel::_bRemplaceParametreNbEnreg(CParameterValueSet& clValeurs, CGestionErreur* pclErreur) {
    int32_t n = 0;
    switch (nValeurParametre(m_pclNbEnreg, clValeurs, &n)) {
        case 0: return true;
        case 1: _SetNbEnreg(n); return true;
        // A count without value removes the whole clause, offset included. The offset step that
        // follows then finds no expression and succeeds.
        case 2: _Off(); return true;
        default: return bErreur61(m_pclNbEnreg, pclErreur);
    }
}

bool CInfoSelectPartiel::_bRemplaceParametreOffset(CParameterValueSet& clValeurs, CGestionErreur* pclErreur) {
    int32_t n = 0;
    switch (nValeurParametre(m_pclOffset, clValeurs, &n)) {
        case 0: return true;
        case 1: _SetOffset(n); return true;
        // Unlike a missing count, a missing offset keeps the clause and simply starts at 0.
        case 2: _SetOffset(0); return true;
        default: return bErreur61(m_pclOffset, pclErreur);
    }
}

bool CInfoSelectPartiel::bRemplaceParametre(CParameterValueSet& clValeurs, CGestionErreur* pclErreur) {
    // The count goes first because it may switch the clause off. An error on it stops there; an
    // error on the offset comes after the count was replaced, so with 10 and -1 the count is
    // already 10 when false is returned.
    return _bRemplaceParametreNbEnreg(clValeurs, pclErreur) && _bRemplaceParametreOffset(clValeurs, pclErreur);
}

COpExpression* CInfoSelectPartiel::piGetPartielNbElement() const {
    // Both ways out give the caller one reference to release: on a new literal made from the
    // integer, or on the expression held here.
    if (!m_pclNbEnreg) return pclEntier(m_nNbEnreg);
    m_pclNbEnreg->AddRef();
    return m_pclNbEnreg;
}

COpExpression* CInfoSelectPartiel::piGetPartielOffset() const {
    if (!m_pclOffset) return pclEntier(m_nOffset);
    m_pclOffset->AddRef();
    return m_pclOffset;
}

bool CInfoSelectPartiel::bGetSQL_TopBottom(CXYString<wchar_t>* ps) {
    // Any other option adds nothing and still succeeds, so a caller can call this and
    // bGetSQL_Limit in turn without testing the option.
    if (m_eOption != eSELECTPARTIEL_TOP && m_eOption != eSELECTPARTIEL_BOTTOM) return true;
    ps->nConcat(m_eOption == eSELECTPARTIEL_TOP ? L"TOP " : L"BOTTOM ");
    if (m_pclNbEnreg) {
        m_pclNbEnreg->vbGetSQL(ps, nullptr, CGetSqlFlags(CGetSqlFlags::FLAG_AJOUTE));
        ps->nConcat(L" ");
    } else {
        Entier(ps, m_nNbEnreg);
        ps->nConcat(L" ");
    }
    // The text ends with a space so that the select list can follow directly: a count of 10 with
    // percent gives "TOP 10 PERCENT ".
    if (m_bPourcent) ps->nConcat(L"PERCENT ");
    return true;
}

bool CInfoSelectPartiel::bGetSQL_Limit(CXYString<wchar_t>* ps, CGetSqlFlags clFlags) {
    if (m_eOption != eSELECTPARTIEL_LIMIT && m_eOption != eSELECTPARTIEL_LIMIT_OFFSET) return true;
    // Keeps the caller's flags and adds the appending one, as the nodes write after text already
    // in ps.
    const CGetSqlFlags clAjoute = clFlags.clAvec(CGetSqlFlags::FLAG_AJOUTE);
    ps->nConcat(L"LIMIT ");
    // This form puts the offset before the count and writes it even when it is 0: count 10 and
    // offset 20 give "LIMIT 20,10 ", and no offset gives "LIMIT 0,10 ".
    if (m_eOption == eSELECTPARTIEL_LIMIT) {
        if (m_pclOffset) m_pclOffset->vbGetSQL(ps, nullptr, clAjoute);
        else Entier(ps, m_nOffset);
        ps->nConcat(L",");
    }
    if (m_pclNbEnreg) m_pclNbEnreg->vbGetSQL(ps, nullptr, clAjoute);
    else Entier(ps, m_nNbEnreg);
    ps->nConcat(L" ");
    if (m_bPourcent) ps->nConcat(L"PERCENT ");
    // Here the offset comes last, after any PERCENT, and no space follows it: count 10 and offset
    // 20 end in "OFFSET 20".
    if (m_eOption == eSELECTPARTIEL_LIMIT_OFFSET) {
        ps->nConcat(L" OFFSET ");
        if (m_pclOffset) m_pclOffset->vbGetSQL(ps, nullptr, clAjoute);
        else Entier(ps, m_nOffset);
    }
    return true;
}
