// What the expression tests share, in the files that hold them
// (test_OpExpression.cpp, test_OpExpressionFils.cpp): the leaf node of their
// trees, and the fixture (one class, so that their tests make one suite).
#pragma once
#include <string>

#include "base/strings/kldstr.h"
#include "sql/expressions/OpExpression.h"
#include "sql/expressions/TabValParser.h"
#include "sql/testing/FixtureServicesSQL.h"

namespace {

// A leaf standing for a column (kind 47), a literal (48) or a parameter
// (49): its text is its SQL; a literal records its place when normalised
// and becomes a numbered marker with flag 0x02; a parameter answers its
// replacement (set by the test), null when it has no value.
class COpFeuille : public COpExpression {
public:
    COpFeuille(eOPEXPRESSION e, const wchar_t* psz) : COpExpression(e, nullptr, nullptr, nullptr), m_s(psz) {}
    COpFeuille() = default;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess*, CGetSqlFlags cl) override {
        if (m_bEchec) return false;
        if (eGetOp() == OPLIT && cl.bFlag(CGetSqlFlags::FLAG_LITTERAL_PARAMETRE)) {
            ps->nAddPrintf(L" {param%u} ", cl.nProchainParametre());
            return true;
        }
        ps->nConcat(m_s.c_str());
        ps->nConcat(L" ");
        return true;
    }
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override {
        ps->nConcat(L" ");
        const int nPlace = ps->nGetLength();
        ps->nConcat(m_s.c_str());
        if (eGetOp() == OPLIT && pclValeurs) {
            CAny cl;
            cl.__SetType(ANYTYPE_KLDSTRW);
            cl.SetValueFromUNICODE(m_s.c_str());
            pclValeurs->xAjoute(cl, nPlace, static_cast<int>(m_s.size()));
        }
    }
    bool operator==(const COpExpression& cl) const override {
        auto* p = dynamic_cast<const COpFeuille*>(&cl);
        return p && p->eGetOp() == eGetOp() && p->m_s == m_s;
    }
    COpExpression* Duplique(int, int) const override {
        auto* p = new COpFeuille(eGetOp(), m_s.c_str());
        DuplicationVers(p);
        return p;
    }
    COpExpression* vxpclCopyContext(CContext* c, CHashTableBounce* t, ICopyContextInfo* i, unsigned n) override {
        auto* p = new COpFeuille();
        p->vxCopyContext(c, this, t, i, n);
        p->m_s = m_s;
        return p;
    }
    COpExpression* pclRemplaceParametre(CParameterValueSet& v, CGestionErreur* e, int n) override {
        if (eGetOp() != OPPARAM) return COpExpression::pclRemplaceParametre(v, e, n);
        if (m_bEchec && e) e->bLeveErreur(1, tagRECT{0, 0, 0, 0}, L"?");
        return m_pclRemplacement;
    }
    IEnumerationVM* piGetEnumerationVM(const ICommandeForOp*, IDataAccessSqlOp*) override { return m_piEnumeration; }
    const wchar_t* pszGetFileName() const override { return m_pszFichier; }
    std::wstring m_s;
    IEnumerationVM* m_piEnumeration = nullptr;
    const wchar_t* m_pszFichier = nullptr;
    bool m_bEchec = false;
    COpExpression* m_pclRemplacement = nullptr;
};

}  // namespace

class Expressions : public CFixtureServicesSQL {};
