/*
 * Parses a JSON path and supplies the compiled expressions of its like_regex items. bParse has the
 * parser build the items in the path's allocator, then takes over the root and mode. piGetRegExp
 * compiles a pattern on first request and caches the result under its pattern and flags. The cache
 * owns the expressions until the destructor releases them, so callers only borrow the pointers.
 */
#include "sql/jsonpath/JsonPath.h"

#include <cstring>
#include <vector>

#include "base/abi/INQUtil.h"
#include "base/text/xEmulUnicode.h"
#include "sql/jsonpath/ParserJsonPath.h"
#include "sql/module/SQLManager.h"

namespace {

const CJsonPathItem* pclItem(const void* p) { return static_cast<const CJsonPathItem*>(p); }

// Two like_regex items share a compiled expression when both their pattern
// and their flags are equal.
int nCompareRegExp(const void* p1, const void* p2) {
    const CJsonPathItem* a = pclItem(p1);
    const CJsonPathItem* b = pclItem(p2);
    if (a->m_nFlags != b->m_nFlags) return 1;
    return std::strcmp(a->m_arg2.pszTexte, b->m_arg2.pszTexte);
}

// Must cover the same fields as nCompareRegExp, so that equal items get equal hashes.
uint32_t dwHashRegExp(const void* p) {
    const CJsonPathItem* a = pclItem(p);
    uint32_t h = 5381;
    for (const char* s = a->m_arg2.pszTexte; *s; ++s) h = h * 33 + static_cast<uint32_t>(static_cast<signed char>(*s));
    return h * 33 + a->m_nFlags;
}

}  // namespace

CJsonPath::CJsonPath() {
    m_clCacheRegExp.SetCmp(nCompareRegExp);
    m_clCacheRegExp.SetHashVal(dwHashRegExp);
}

CJsonPath::~CJsonPath() {
    uint32_t nPosition = 0;
    void* pValeur = nullptr;
    // Entries can be null, because failed compilations are cached too.
    while (m_clCacheRegExp.bParseTable(&nPosition, false, &pValeur, nullptr))
        if (pValeur) static_cast<IRegExp*>(pValeur)->vRelease();
}

bool CJsonPath::bParse(const char* pszTexte, CXError& err, CInfoToken& pos) {
    // Items made before a failure stay in the allocator until the path goes;
    // the scratch blocks go with the parser.
    CParserJsonPath clParser(m_clAllocateur, pszTexte);
    // On failure the mode and root keep their earlier values.
    if (!clParser.bParse(err, pos)) return false;
    m_bLax = clParser.bLax();
    m_pclRacine = clParser.pclGetResultat();
    return true;
}

IRegExp* CJsonPath::piGetRegExp(const CJsonPathItem* pclLikeRegex) {
    if (!pclLikeRegex || pclLikeRegex->m_eType != CJsonPathItem::LIKEREGEX || !pclLikeRegex->m_arg2.pszTexte)
        return nullptr;
    // A cached null is returned as it is, so a pattern that failed isn't compiled again.
    if (void** pp = m_clCacheRegExp.pGetElement(pclLikeRegex)) return static_cast<IRegExp*>(*pp);

    INQUtil* piUtil = CSQLManager::ms_piNQUtil;
    IUnicodeManager* piUnicode = piUtil ? piUtil->vpiGetUnicodeManager() : nullptr;
    IRegExp* piRegExp = piUnicode ? piUnicode->piCreeRegExp(0) : nullptr;
    if (piRegExp) {
        const char* pszMotif = pclLikeRegex->m_arg2.pszTexte;
        // One more element for the terminator.
        std::vector<wchar_t> sMotif(static_cast<size_t>(UTF8ToWideLen(pszMotif)) + 1);
        UTF8ToWide(sMotif.data(), sMotif.size(), pszMotif);
        if (!piRegExp->vnCompile(sMotif.data(), pclLikeRegex->m_nFlags, nullptr)) {
            piRegExp->vRelease();
            piRegExp = nullptr;
        }
    }
    if (!m_clCacheRegExp.bAddElement(pclLikeRegex, piRegExp)) {
        // The cache didn't take ownership, so the expression is released here before the throw.
        if (piRegExp) piRegExp->vRelease();
        throw std::bad_alloc();
    }
    return piRegExp;
}
