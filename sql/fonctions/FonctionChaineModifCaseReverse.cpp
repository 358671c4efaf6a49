// Case change and reverse of texts.
#include "sql/fonctions/FonctionChaineModifCaseReverse.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>

#include "base/abi/ITableDesc.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/text/STRLocale.h"
#include "sql/fonctions/OutilsChaines.h"
#include "sql/types/GetType.h"

namespace {

constexpr int OPUPPER = 45, OPLOWER = 46, OPUCASE = 118, OPLCASE = 119, OPINITCAP = 145, OPREVERSE = 122;
constexpr unsigned MAP_MAJUSCULES = 1, MAP_MINUSCULES = 256;

bool bSeparateur(wchar_t c) {
    return std::iswspace(static_cast<wint_t>(c)) || std::iswpunct(static_cast<wint_t>(c));
}

}  // namespace

CFonctionChaineModifCaseReverse::CFonctionChaineModifCaseReverse(eOPEXPRESSION eOp, COpExpression* pclOp,
                                                                 ICommandeForOp* piRequete)
    : CFonctionChaine(eOp, pclOp, piRequete) {}

CFonctionChaineModifCaseReverse::CFonctionChaineModifCaseReverse() = default;

eNQTYPES CFonctionChaineModifCaseReverse::eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                                     IDataAccessSqlOp* piAcces) {
    if (m_eTypeNQ != NQTYPE_AUCUN) return m_eTypeNQ;
    if (!m_pclOperande1) return m_eTypeNQ = NQTYPE_MEMO_TEXTE;
    const eNQTYPES t = m_pclOperande1->eGetTypeNQ(pclCorrecteur, piRequete, piAcces);
    m_eTypeNQ = t == NQTYPE_BINAIRE || t == NQTYPE_MEMO_TEXTE || t == NQTYPE_MEMO_BINAIRE ? NQTYPE_MEMO_TEXTE
                : t == NQTYPE_MEMO_UNICODE                                               ? NQTYPE_MEMO_UNICODE
                : t == NQTYPE_TEXTE_UNICODE                                              ? NQTYPE_TEXTE_UNICODE
                                                                                         : NQTYPE_TEXTE;
    return m_eTypeNQ;
}

int CFonctionChaineModifCaseReverse::nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                                        IDataAccessSqlOp* piAcces, int bAvecTerminateur) const {
    if (!m_pclOperande1) return 8;
    const int n = CGetType::nGetSizeMaxAfterStringAConversion(
        m_pclOperande1->eGetTypeNQ(pclCorrecteur, piRequete, piAcces));
    if (n >= 0) return n + 1;
    return m_pclOperande1->nGetTaillePhysique(pclCorrecteur, piRequete, piAcces, bAvecTerminateur);
}

bool CFonctionChaineModifCaseReverse::_vbGetEval(CXYString<char>* ps) const {
    switch (static_cast<int>(m_eOp)) {
        case OPUPPER: case OPUCASE: ps->MapString(MAP_MAJUSCULES); break;
        case OPLOWER: case OPLCASE: ps->MapString(MAP_MINUSCULES); break;
        case OPINITCAP: {
            ps->MapString(MAP_MINUSCULES);
            CXYString<wchar_t> w = PCASTR_To_CWString(ps->pszGet(), -1, ps->nGetLength());
            if (w.nUnshare() >= 100) xLeveCodeChaine(100);
            wchar_t* p = w.pGetBuffer();
            bool bDansMot = false;
            for (int i = 0; p && i < w.nGetLength(); ++i) {
                if (bSeparateur(p[i])) {
                    bDansMot = false;
                } else if (!bDansMot) {
                    wchar_t tab[2] = {p[i], 0};
                    STR_ToUpper(tab);
                    p[i] = tab[0];
                    bDansMot = true;
                }
            }
            *ps = PCWSTR_To_CAString(w.pszGet(), -1, w.nGetLength());
            break;
        }
        case OPREVERSE:
            if (ps->nGetLength() >= 2) {
                if (ps->nUnshare() >= 100) xLeveCodeChaine(100);
                std::reverse(ps->pGetBuffer(), ps->pGetBuffer() + ps->nGetLength());
            }
            break;
        default: break;
    }
    return false;
}

bool CFonctionChaineModifCaseReverse::_vbGetEval(CXYString<wchar_t>* ps) const {
    const int e = m_eOp;
    if (e == OPREVERSE) {
        if (ps->nGetLength() >= 2) {
            if (ps->nUnshare() >= 100) xLeveCodeChaine(100);
            std::reverse(ps->pGetBuffer(), ps->pGetBuffer() + ps->nGetLength());
        }
        return false;
    }
    if (e != OPUPPER && e != OPUCASE && e != OPLOWER && e != OPLCASE && e != OPINITCAP) return false;
    ILocale* piLocale = nullptr;
    ICollator* piCollator = nullptr;
    xpiGetCollatorWithError(&piLocale, &piCollator, 11);
    // The column's collation maps; under the global collator, the locale
    // mapping of the base library.
    auto Majuscules = [&](wchar_t* p) {
        if (piLocale) piLocale->vMajuscule(p);
        else STR_ToUpper(p);
    };
    auto Minuscules = [&](wchar_t* p) {
        if (piLocale) piLocale->vMinuscule(p);
        else STR_ToLower(p);
    };
    if (ps->bEstVide()) return false;
    if (ps->nUnshare() >= 100) xLeveCodeChaine(100);
    // The mappings work up to a terminator: a text with zeros is mapped
    // piece by piece.
    auto Chaque = [&](auto&& f) {
        wchar_t* p = ps->pGetBuffer();
        const int n = ps->nGetLength();
        for (int i = 0; i < n; i += static_cast<int>(std::wcslen(p + i)) + 1) f(p + i);
    };
    if (e == OPUPPER || e == OPUCASE) {
        Chaque(Majuscules);
        return false;
    }
    Chaque(Minuscules);
    if (e == OPINITCAP) {
        wchar_t* p = ps->pGetBuffer();
        bool bDansMot = false;
        for (int i = 0; i < ps->nGetLength(); ++i) {
            if (bSeparateur(p[i])) {
                bDansMot = false;
            } else if (!bDansMot) {
                wchar_t tab[2] = {p[i], 0};
                Majuscules(tab);
                p[i] = tab[0];
                bDansMot = true;
            }
        }
    }
    return false;
}

bool CFonctionChaineModifCaseReverse::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    ps->nConcat(s_pszGetOperateur(m_eOp));
    ps->nConcat(L"( ");
    if (m_pclOperande1) m_pclOperande1->vbGetSQL(ps, piCible, clFlags);
    ps->nConcat(L" ) ");
    return true;
}

void CFonctionChaineModifCaseReverse::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    ps->nConcat(L" ");
    ps->nConcat(s_pszGetOperateur(m_eOp));
    ps->nConcat(L"(");
    if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
    ps->nConcat(L")");
}

COpExpression* CFonctionChaineModifCaseReverse::Duplique(int a, int b) const {
    CFonctionChaineModifCaseReverse* pclNouveau = _pclDupliqueSur(a, b, [&](COpExpression* pcl1, COpExpression*) {
        return new CFonctionChaineModifCaseReverse(m_eOp, pcl1, pclGetRequete());
    });
    return pclNouveau;
}

COpExpression* CFonctionChaineModifCaseReverse::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                                 ICopyContextInfo* piInfo, unsigned nOptions) {
    return _pclCopieContexteVers(new CFonctionChaineModifCaseReverse(), this, pclContexte, pclTable, piInfo, nOptions);
}
