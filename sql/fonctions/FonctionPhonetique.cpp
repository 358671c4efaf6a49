// SOUNDEX: letter codes, coding of a text, the node's operations.
#include "sql/fonctions/FonctionPhonetique.h"

#include <cwctype>

#include "base/strings/kldstr.h"
#include "base/text/STRLocale.h"
#include "sql/requetes/CorrecteurSql.h"

namespace {
// Digits of A to Z.
constexpr char szCodes[] = "01230120022455012623010202";
}  // namespace

CFonctionPhonetique::CFonctionPhonetique(eOPEXPRESSION eOp, COpExpression* pclOp1, ICommandeForOp* piRequete)
    : COpExpression(eOp, pclOp1, nullptr, piRequete) {}

CFonctionPhonetique::CFonctionPhonetique() = default;
CFonctionPhonetique::~CFonctionPhonetique() = default;

wchar_t CFonctionPhonetique::__GetSoundExCode(wchar_t c) {
    wchar_t m = c;
    if (STR_nMapCharIgnoreCaseAccent(&m, c) == 0) m = c;
    m = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(m)));
    return m >= L'A' && m <= L'Z' ? static_cast<wchar_t>(szCodes[m - L'A']) : L'0';
}

std::wstring CFonctionPhonetique::s_sSoundEx(const wchar_t* psz) {
    if (!psz) return {};
    const wchar_t* p = psz;
    while (*p && !std::iswalpha(static_cast<wint_t>(*p))) ++p;
    if (!*p) return {};
    std::wstring s = L"0000";
    s[0] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(*p)));
    wchar_t cDernier = __GetSoundExCode(*p);
    size_t n = 1;
    for (++p; *p && n < 4; ++p) {
        if (!std::iswalpha(static_cast<wint_t>(*p))) continue;
        const wchar_t c = __GetSoundExCode(*p);
        // A vowel neither writes nor separates: equal digits around it are
        // written once.
        if (c != cDernier && c != L'0') {
            s[n++] = c;
            cDernier = c;
        }
    }
    return s;
}

bool CFonctionPhonetique::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    if (m_pclOperande1 && !m_pclOperande1->bVerifie(pclCorrecteur, nMode)) return false;
    eGetTypeNQ(pclCorrecteur, pclGetRequete(), nullptr);
    return true;
}

eNQTYPES CFonctionPhonetique::eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) {
    m_eTypeNQ = NQTYPE_TEXTE;
    return m_eTypeNQ;
}

void CFonctionPhonetique::Evalue(CAny* pclResultat) {
    std::wstring sCode;
    if (m_pclOperande1) {
        m_pclOperande1->Evalue(pclResultat);
        if (!pclResultat->bIsNull()) {
            CXYString<wchar_t> s;
            pclResultat->__nFillString(s, nullptr);
            sCode = s_sSoundEx(s.pszGet());
        }
    }
    pclResultat->__SetType(ANYTYPE_KLPSTRA);
    pclResultat->__nSetString(sCode.c_str(), static_cast<int>(sCode.size()), nullptr);
    pclResultat->EffaceFlags();
}

bool CFonctionPhonetique::bEvalue() {
    auto* pcl = new CAny;
    try {
        Evalue(pcl);
    } catch (...) {
        delete pcl;
        return false;
    }
    SetValeur(pcl);
    return true;
}

bool CFonctionPhonetique::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    ps->nConcat(L"SOUNDEX( ");
    if (m_pclOperande1) m_pclOperande1->vbGetSQL(ps, piCible, clFlags);
    ps->nConcat(L") ");
    return true;
}

void CFonctionPhonetique::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    ps->nConcat(L" SOUNDEX(");
    if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
    ps->nConcat(L")");
}

COpExpression* CFonctionPhonetique::Duplique(int a, int b) const {
    CFonctionPhonetique* pclNouveau = _pclDupliqueSur(a, b, [&](COpExpression* pcl1, COpExpression*) {
        return new CFonctionPhonetique(m_eOp, pcl1, pclGetRequete());
    });
    return pclNouveau;
}

void CFonctionPhonetique::vxCopyContext(CContext* pclContexte, CFonctionPhonetique* pclSource,
                                        CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
}

COpExpression* CFonctionPhonetique::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                     ICopyContextInfo* piInfo, unsigned nOptions) {
    return _pclCopieContexteVers(new CFonctionPhonetique(), this, pclContexte, pclTable, piInfo, nOptions);
}
