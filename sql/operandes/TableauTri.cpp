// Sort items and the ORDER BY list: resolution to SELECT columns, texts and
// copies.
#include "sql/operandes/TableauTri.h"

#include "base/containers/HashTableBounce.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <cwctype>
#include <string>

#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/ExpEvaluable.h"
#include "sql/expressions/OpExpression.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpParametre.h"
#include "sql/requetes/ColonneAgregat.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"

// ---- Sort items ----

CInfoTri::CInfoTri(int nNumColonne, eSENSTRI eSens, const CInfoToken* pclPosition)
    : m_nNumColonne(nNumColonne), m_eSens(eSens) {
    // The column and expression pointers keep their in-class null values here, so the item counts
    // as already resolved whenever the number is 0 or more.
    m_clPosition.CopieSimple(pclPosition);
}

CInfoTri::CInfoTri(CColonne* pclColonne, eSENSTRI eSens, const CInfoToken* pclPosition)
    : m_eSens(eSens), m_pclColonne(pclColonne) {
    m_clPosition.CopieSimple(pclPosition);
}

CInfoTri::CInfoTri(COpExpression* pclExpression, eSENSTRI eSens, const CInfoToken* pclPosition)
    : m_eSens(eSens), m_pclExpression(pclExpression) {
    m_clPosition.CopieSimple(pclPosition);
    // A null expression is accepted and takes no reference, matching the null test that _Vide
    // makes before releasing.
    if (m_pclExpression) m_pclExpression->AddRef();
}

CInfoTri::~CInfoTri() { _Vide(); }

// The column is owned outright and so deleted, while the expression is shared and so only
// released. Both pointers are reset because the SetInfo methods and vxCopyContext refill the item
// afterwards. The number, direction and position are left as they were.
void CInfoTri::_Vide() {
    delete m_pclColonne;
    m_pclColonne = nullptr;
    if (m_pclExpression) m_pclExpression->dwRelease();
    m_pclExpression = nullptr;
}

// The cast of a null expression gives null, so an item that holds only a number is not a
// parameter.
bool CInfoTri::bIsParam() const {
    return !m_pclColonne && dynamic_cast<const COpParametre*>(m_pclExpression) != nullptr;
}

void CInfoTri::SetInfoFromInt(int n) {
    _Vide();
    // INT_MIN is kept as it is because subtracting 1 would overflow. It is still negative, so
    // bVerifie rejects it like any number below 1.
    m_nNumColonne = n > INT_MIN ? n - 1 : INT_MIN;
}

// The text is read from its end: first the direction, then either a number or a column name.
// Without ASC or DESC the item keeps the direction it already had. A name leaves the item
// unresolved until bVerifie looks it up.
void CInfoTri::SetInfoFromString(const wchar_t* pszTexte, const CInfoToken& clPosition) {
    _Vide();
    std::wstring s(pszTexte ? pszTexte : L"");
    const auto Rogne = [](std::wstring& t) {
        while (!t.empty() && t.back() == L' ') t.pop_back();
        size_t i = 0;
        while (i < t.size() && t[i] == L' ') ++i;
        t.erase(0, i);
    };
    Rogne(s);
    const auto bFinit = [&s](const wchar_t* pszMot) {
        const size_t n = std::wcslen(pszMot);
        // The text must be longer than the keyword, which keeps the index of the separator valid
        // and lets a text that is just "DESC" stand as a column name.
        if (s.size() <= n) return false;
        const wchar_t c = s[s.size() - n - 1];
        // A blank or tab must precede the keyword, so a name such as "CODEDESC" is not cut.
        return (c == L' ' || c == L'\t') && ::wcscasecmp(s.c_str() + s.size() - n, pszMot) == 0;
    };
    if (bFinit(L"ASC")) {
        m_eSens = eTRI_ASCENDANT;
        // Four characters go: the three of the keyword and its separator. For DESC it is five, so
        // "Nom DESC" (8 characters) becomes "Nom".
        s.resize(s.size() - 4);
    } else if (bFinit(L"DESC")) {
        m_eSens = eTRI_DESCENDANT;
        s.resize(s.size() - 5);
    }
    // Blanks inside the text go too, so "c . Nom [2]" is read as "c.Nom[2]".
    std::wstring sSans;
    for (wchar_t c : s)
        if (c != L' ') sSans += c;
    // An empty text keeps this true and is handled as number 0. It then gets index -1, which
    // bVerifie reports as out of range.
    bool bChiffres = true;
    for (wchar_t c : sSans) bChiffres = bChiffres && c >= L'0' && c <= L'9';
    if (bChiffres) {
        // A number too large for the SELECT list stays too large.
        const long n = sSans.empty() ? 0 : std::wcstol(sSans.c_str(), nullptr, 10);
        // "3" gives index 2. A huge value is capped at INT_MAX before the subtraction, so the
        // index is at most INT_MAX - 1 and adding 1 back for messages or text cannot overflow.
        m_nNumColonne = static_cast<int>(std::min<long>(n, INT_MAX)) - 1;
        return;
    }
    std::wstring sTable, sColonne = sSans;
    const size_t nPoint = sSans.find(L'.');
    if (nPoint != std::wstring::npos) {
        sTable = sSans.substr(0, nPoint);
        sColonne = sSans.substr(nPoint + 1);
    }
    int nIndice = -1;
    const size_t nCrochet = sColonne.find(L'[');
    if (nCrochet != std::wstring::npos) {
        // The conversion stops at the closing bracket: "Nom[2]" gives index 2, and the name is
        // then cut to "Nom".
        const long n = std::wcstol(sColonne.c_str() + nCrochet + 1, nullptr, 10);
        nIndice = static_cast<int>(std::clamp<long>(n, INT_MIN, INT_MAX));
        sColonne.resize(nCrochet);
    }
    // Token ends are inclusive. With "c.Nom" starting at column 10, the table spans 10 to 10, the
    // dot is at 11 and the column spans 12 to 14, hence the + 2 below.
    const int nDebut = clPosition.m_nColonneDebut;
    const int nFinTable = sTable.empty() ? nDebut - 1 : nDebut + static_cast<int>(sTable.size()) - 1;
    const CInfoToken clTable = sTable.empty() ? CInfoToken() : CInfoToken(nDebut, nFinTable, clPosition.m_nLigneDebut);
    const int nDebutColonne = sTable.empty() ? nDebut : nFinTable + 2;
    const CInfoToken clColonne(nDebutColonne, nDebutColonne + static_cast<int>(sColonne.size()) - 1,
                               clPosition.m_nLigneDebut);
    // The number must be reset, because bGetSQL looks at it before the column and an old value
    // would hide the new name.
    m_nNumColonne = -1;
    m_pclColonne = new CColonne(sTable.c_str(), sColonne.c_str(), nIndice, clTable, clColonne);
}

// A column or expression is replaced by its SELECT index and given up; a bare number goes straight
// to the range test. Two kinds of key return true while still unresolved, with a negative number:
// parameters, and unselected keys of a statement that runs on the server.
bool CInfoTri::bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclSelect, bool* pbAbandon) {
    *pbAbandon = false;
    // A statement that runs on the database server sorts there: keys that
    // are not selected stay as written.
    const bool bExempt = pclSelect->vbExecuteOnNexquilServer();
    CTableauSelect& tabSelect = pclSelect->clGetTableauSelect();
    if (m_pclColonne) {
        if (!m_pclColonne->bVerifie(pclCorrecteur, pclSelect, 0, 0)) return false;
        const int n = pclSelect->vnGetNumColonneSELECT(m_pclColonne);
        if (n < 0 && bExempt) return true;
        // When the column is found, this item's own copy is no longer needed. Otherwise the object
        // itself is handed to the SELECT list, so it must not be deleted here.
        if (n >= 0) {
            delete m_pclColonne;
        } else {
            // The SELECT list takes the column as a hidden item.
            pclSelect->AjouteColonneSelect(m_pclColonne, nullptr, nullptr, nullptr, 1);
        }
        m_pclColonne = nullptr;
        // The hidden item was appended last. For "SELECT Nom ... ORDER BY Ville", the search gives
        // a negative number, Ville becomes the second item and the index is 1.
        m_nNumColonne = n >= 0 ? n : tabSelect.nGetNbElement() - 1;
    } else if (m_pclExpression) {
        if (!m_pclExpression->bVerifie(pclCorrecteur, 0)) return false;
        // A parameter waits for its value.
        if (bIsParam()) return true;
        int n = pclSelect->vnGetNumColonneSELECT(m_pclExpression);
        if (n < 0) {
            if (bExempt) return true;
            // A plain column goes in as a column item rather than an expression. It is copied
            // because the expression keeps its own column object.
            if (auto* pclOp = dynamic_cast<COpColonne*>(m_pclExpression))
                pclSelect->AjouteColonneSelect(new CColonne(*pclOp->pclGetColonne()), nullptr, nullptr, nullptr, 1);
            else
                pclSelect->AjouteExpressionSelect(m_pclExpression, L"", nullptr, nullptr, 1);
            n = tabSelect.nGetNbElement() - 1;
        }
        m_nNumColonne = n;
        // The reference is dropped only after the SELECT list has been given the expression, which
        // must still be alive at that point.
        m_pclExpression->dwRelease();
        m_pclExpression = nullptr;
    }
    // With two SELECT items, "ORDER BY 3" holds index 2 and fails here. "ORDER BY 0" holds -1 and
    // fails as well.
    if (m_nNumColonne < 0 || m_nNumColonne >= tabSelect.nGetNbElement()) {
        if (!pclCorrecteur->pclGetErreur()->bLeveErreur(19, m_clPosition.stGetPosition(), m_nNumColonne + 1))
            return false;
        // Only a warning: the number must never reach the SELECT list.
        *pbAbandon = true;
    }
    return true;
}

bool CInfoTri::bGetSQL(CCommandeSqlRub* pclSelect, CXYString<wchar_t>* ps, CGetSqlFlags clFlags) {
    if (m_nNumColonne >= 0) {
        CInfoSelect* pclItem = pclSelect ? pclSelect->clGetTableauSelect().pclGet(m_nNumColonne) : nullptr;
        // A hidden item is written as its own text instead of its position. Without a SELECT, or
        // without an item at that index, the number is written.
        if (pclItem && pclItem->vbIsInvisible()) {
            pclItem->vbGetSQL(ps, 0, clFlags);
        } else {
            // The longest text is ten digits and a blank, so 16 characters leave room for the
            // terminator.
            wchar_t sz[16];
            std::swprintf(sz, 16, L"%d ", m_nNumColonne + 1);
            ps->nConcat(sz);
        }
    } else if (m_pclExpression) {
        m_pclExpression->vbGetSQL(ps, nullptr, clFlags.clAvec(CGetSqlFlags::FLAG_AJOUTE));
    } else if (m_pclColonne) {
        m_pclColonne->bGetSQL(ps);
    }
    if (m_eSens == eTRI_DESCENDANT) ps->nConcat(L"DESC ");
    return true;
}

CAny* CInfoTri::pclGetParamValue(CParameterValueSet& clValeurs) const {
    if (!bIsParam()) return nullptr;
    CAny* pcl = static_cast<const COpParametre*>(m_pclExpression)->pclGetValueParam(clValeurs);
    if (!pcl || pcl->nGetTypeCode() == ANYTYPE_VIDE || pcl->bIsNull()) return nullptr;
    const int t = pcl->nGetTypeCode();
    // Numbers leave before the cast below, so they keep their type and bRemplaceParametre can tell
    // them from texts.
    if ((t >= 2 && t <= 9) || t == 14) return pcl;
    if (pcl->__nCastTo(ANYTYPE_KLDSTRW, nullptr, 1) >= 100) return nullptr;
    const wchar_t* psz = nullptr;
    if (pcl->__nCastToString(&psz, nullptr) >= 100 || !psz) return nullptr;
    while (*psz == L' ') ++psz;
    return *psz ? pcl : nullptr;
}

CInfoTri* CInfoTri::pclDuplique() const {
    // The column is tested first because each item deletes its own, so two items may not share
    // one. The copy comes back without a reference; _Ajoute takes the first.
    if (m_pclColonne) return new CInfoTri(new CColonne(*m_pclColonne), m_eSens, &m_clPosition);
    if (m_pclExpression) return new CInfoTri(m_pclExpression, m_eSens, &m_clPosition);
    return new CInfoTri(m_nNumColonne, m_eSens, &m_clPosition);
}

IExpEvaluable* CInfoTri::piGetParam() {
    if (!bIsParam() || !CColonneCalcAgregat::ms_pfnNouvelEvaluable) return nullptr;
    CExpEvaluable* pcl = CColonneCalcAgregat::ms_pfnNouvelEvaluable(m_pclExpression);
    if (pcl) pcl->AddRef();
    return pcl;
}

void CInfoTri::vxCopyContext(CContext* pclContexte, IInfoOrderBy* piSource, CHashTableBounce* pclTable,
                             ICopyContextInfo* piInfo, unsigned nOptions) {
    // The expression copies need a copy table: a copy made without one
    // uses its own.
    CHashTableBounce clTableLocale;
    // Entries made in the local table last only for this call, so copies made without a table are
    // not shared between items.
    if (!pclTable) pclTable = &clTableLocale;
    auto* pclSource = static_cast<CInfoTri*>(piSource);
    _Vide();
    m_clPosition = pclSource->m_clPosition;
    m_nNumColonne = pclSource->m_nNumColonne;
    m_eSens = pclSource->m_eSens;
    void* p = nullptr;
    if (pclSource->m_pclColonne) {
        // Even when the table already holds a copy of the column, this item needs another one,
        // since it will delete it. An expression found the same way is shared through one more
        // reference.
        if (pclTable && pclTable->bGetElement(pclSource->m_pclColonne, &p, nullptr))
            m_pclColonne = new CColonne(*static_cast<CColonne*>(p));
        else
            m_pclColonne = pclSource->m_pclColonne->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
    } else if (pclSource->m_pclExpression) {
        COpExpression* pclExpression =
            pclTable && pclTable->bGetElement(pclSource->m_pclExpression, &p, nullptr)
                ? static_cast<COpExpression*>(p)
                : pclSource->m_pclExpression->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
        if (pclExpression) {
            pclExpression->AddRef();
            m_pclExpression = pclExpression;
        }
    }
    // Recorded once complete: a failed copy never stands in the table for
    // its source.
    if (pclTable && bCopieComplete(pclSource) && !pclTable->bGetElement(pclSource, nullptr, nullptr))
        pclTable->xAddElement(pclSource, this);
}

bool CInfoTri::bCopieComplete(const CInfoTri* pclSource) const {
    return (!pclSource->m_pclColonne || m_pclColonne) && (!pclSource->m_pclExpression || m_pclExpression);
}

CInfoTri* CInfoTri::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                     unsigned nOptions) {
    void* p = nullptr;
    if (pclTable && pclTable->bGetElement(this, &p, nullptr)) {
        auto* pclDeja = static_cast<CInfoTri*>(p);
        pclDeja->AddRef();
        return pclDeja;
    }
    CInfoTri* pclCopie = nullptr;
    try {
        pclCopie = new CInfoTri(-1, eTRI_ASCENDANT, nullptr);
        // The reference is taken before filling, so that dwRelease destroys the half-built copy on
        // both failure paths.
        pclCopie->AddRef();
        pclCopie->vxCopyContext(pclContexte, this, pclTable, piInfo, nOptions);
        // A part that could not be copied leaves the copy unusable.
        if (!pclCopie->bCopieComplete(this)) {
            pclCopie->dwRelease();
            return nullptr;
        }
    } catch (...) {
        if (pclCopie) pclCopie->dwRelease();
        return nullptr;
    }
    return pclCopie;
}

// ---- The ORDER BY list ----

void CTableauTri::_Ajoute(CInfoTri* pcl) {
    // If the list cannot grow, the new item has no reference yet and is deleted directly. Once
    // stored, it gets the reference that the list owns.
    try {
        m_v.push_back(pcl);
    } catch (...) {
        delete pcl;
        throw;
    }
    pcl->AddRef();
}

void CTableauTri::AjouteTri(int n, eSENSTRI e, const CInfoToken* pcl) { _Ajoute(new CInfoTri(n, e, pcl)); }
void CTableauTri::AjouteTri(CColonne* p, eSENSTRI e, const CInfoToken* pcl) { _Ajoute(new CInfoTri(p, e, pcl)); }
void CTableauTri::AjouteTri(COpExpression* p, eSENSTRI e, const CInfoToken* pcl) {
    _Ajoute(new CInfoTri(p, e, pcl));
}

bool CTableauTri::bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclSelect) {
    // The index moves on only when the item stays, since erasing brings the next item to the same
    // place.
    for (size_t i = 0; i < m_v.size();) {
        bool bAbandon = false;
        if (!m_v[i]->bVerifie(pclCorrecteur, pclSelect, &bAbandon)) return false;
        if (bAbandon) {
            m_v[i]->dwRelease();
            m_v.erase(m_v.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    // Duplicates can only be seen once every item has been resolved. If Nom is the first SELECT
    // column, "ORDER BY Nom DESC, 1" gives index 0 twice; the second item goes and DESC stays.
    for (size_t i = 0; i < m_v.size(); ++i) {
        const int n = m_v[i]->nGetNumColonne();
        // Unresolved keys share negative numbers without being the same key, so they are not
        // compared.
        if (n < 0) continue;
        for (size_t j = i + 1; j < m_v.size();) {
            if (m_v[j]->nGetNumColonne() == n) {
                m_v[j]->dwRelease();
                m_v.erase(m_v.begin() + static_cast<std::ptrdiff_t>(j));
            } else {
                ++j;
            }
        }
    }
    return true;
}

bool CTableauTri::bGetSQL(CCommandeSqlRub* pclSelect, CXYString<wchar_t>* ps, CGetSqlFlags clFlags) {
    for (size_t i = 0; i < m_v.size(); ++i) {
        if (i) ps->nConcat(L", ");
        if (!m_v[i]->bGetSQL(pclSelect, ps, clFlags)) return false;
    }
    return true;
}

bool CTableauTri::bRemplaceParametre(CParameterValueSet& clValeurs) {
    for (size_t i = 0; i < m_v.size();) {
        CInfoTri* pcl = m_v[i];
        if (!pcl->bIsParam()) {
            ++i;
            continue;
        }
        CAny* pclValeur = pcl->pclGetParamValue(clValeurs);
        if (!pclValeur) {
            pcl->dwRelease();
            m_v.erase(m_v.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const int t = pclValeur->nGetTypeCode();
        // This must stay the same type test as in pclGetParamValue, which has already turned all
        // other values into text.
        if ((t >= 2 && t <= 9) || t == 14) {
            // The cast works on a copy, so the value in the parameter set keeps its type. A failed
            // cast gives 0, hence index -1, which bVerifie refuses.
            CAny cl(*pclValeur);
            int n = 0;
            if (cl.__nCastTo(ANYTYPE_KLI4, nullptr, 1) >= 100 || cl.nGetI4(&n) >= 100) n = 0;
            pcl->SetInfoFromInt(n);
            ++i;
            continue;
        }
        const wchar_t* psz = nullptr;
        pclValeur->__nCastToString(&psz, nullptr);
        const std::wstring sTexte(psz ? psz : L"");
        const CInfoToken clBase(pcl->stGetPosition().top, pcl->stGetPosition().left, pcl->stGetPosition().bottom,
                                pcl->stGetPosition().right);
        // The direction is saved before the first part can change it. With the value "2
        // DESC,Ville" on an ascending item, the first key becomes index 1 descending, and Ville
        // starts out ascending.
        const auto eSens = static_cast<eSENSTRI>(pcl->eGetSensTri());
        size_t nDebut = 0;
        int nDecalage = 0;
        size_t j = i;
        for (bool bPremier = true;; bPremier = false) {
            const size_t nVirgule = sTexte.find(L',', nDebut);
            const std::wstring sPartie = sTexte.substr(nDebut, nVirgule == std::wstring::npos ? nVirgule : nVirgule - nDebut);
            CInfoToken clPosition = clBase;
            // Each part's position is moved by the length of the parts and commas before it. In "2
            // DESC,Ville" the second part is shifted by 6 + 1 = 7.
            clPosition.m_nColonneDebut = clBase.m_nColonneDebut + nDecalage;
            CInfoTri* pclCible = pcl;
            if (!bPremier) {
                pclCible = new CInfoTri(-1, eSens, &clBase);
                // Each further key goes right after the previous one, so the sort priority follows
                // the order of the text.
                m_v.insert(m_v.begin() + static_cast<std::ptrdiff_t>(++j), pclCible);
                pclCible->AddRef();
            }
            pclCible->SetInfoFromString(sPartie.c_str(), clPosition);
            if (nVirgule == std::wstring::npos) break;
            nDecalage += static_cast<int>(sPartie.size()) + 1;
            nDebut = nVirgule + 1;
        }
        // The scan resumes after the last inserted key.
        i = j + 1;
    }
    return true;
}

void CTableauTri::xDuplique(const CTableauTri& cl) {
    for (CInfoTri* pcl : cl.m_v) _Ajoute(pcl->pclDuplique());
}

void CTableauTri::vxCopyContext(CContext* pclContexte, const CTableauTri& cl, CHashTableBounce* pclTable,
                                ICopyContextInfo* piInfo, unsigned nOptions) {
    for (CInfoTri* pclSource : cl.m_v) {
        CInfoTri* pcl = pclSource->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
        if (!pcl) continue;
        try {
            // The copy already carries the reference meant for the list, so it is stored directly;
            // going through _Ajoute would add a second one.
            m_v.push_back(pcl);
        } catch (...) {
            pcl->dwRelease();
            throw;
        }
    }
}

void CTableauTri::Vide() {
    // Items are released rather than deleted, because a caller or another list may still hold a
    // reference to them.
    for (CInfoTri* pcl : m_v) pcl->dwRelease();
    m_v.clear();
}
