// The query manager's text conversions: the 8-bit form of a wide query text
// and back, token by token, so that string literals keep their characters
// (as UTF-8 literals) while the rest of the text goes through a fixed code
// page; the texts of a query for the log; the text of a view for the server.
#include <cstring>
#include <cwchar>
#include <new>
#include <string>
#include <vector>

#include "base/platform/GardeReference.h"
#include "base/strings/AUStringManip.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/text/CodePage.h"
#include "base/text/Langue.h"
#include "base/text/STRLocale.h"
#include "base/text/xEmulUnicode.h"
#include "sql/analyse/ParserSql.h"
#include "sql/analyse/TokensSQL.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/execution/DecoupeTokens.h"
#include "sql/execution/detail/PagesCode.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/module/SectionCritique.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/vues/RequeteCreateView.h"

using execution_detail::CP_1252;

namespace {
constexpr unsigned CP_UTF8 = 65001;

// The three literal kinds whose content follows the literal rules. Any other token is converted as
// SQL text in code page 1252.
bool bLitteral(int nType) { return nType == SQL_STRINGW || nType == SQL_STRINGUTF8 || nType == SQL_STRING; }

// The code page of the module's current character set.
unsigned nPageCourante() { return dwGetCodePageFromCharset(STR_nGetCurrentChangeCharset()); }

// Wide text into code page nPage, appended.
void AjouteDansPage(std::string& s, const wchar_t* psz, int n, unsigned nPage) {
    // WideCharToMultiByte fails on a length of 0 and takes -1 to mean "up to the terminator", so
    // neither may reach it.
    if (n <= 0) return;
    // The first call measures, the second writes. The output size can't be derived from n: in
    // UTF-8 "é" is one wide character but two bytes.
    const int nTaille = WideCharToMultiByte(nPage, 0, psz, n, nullptr, 0, nullptr, nullptr);
    if (nTaille <= 0) return;
    const size_t nAvant = s.size();
    s.resize(nAvant + static_cast<size_t>(nTaille));
    const int nEcrit = WideCharToMultiByte(nPage, 0, psz, n, s.data() + nAvant, nTaille, nullptr, nullptr);
    // Cut back to what was really written: if the second call fails, s ends as it was on entry
    // instead of keeping a tail of zero bytes.
    s.resize(nAvant + static_cast<size_t>(nEcrit > 0 ? nEcrit : 0));
}

// UTF-8 bytes into code page nPage, appended.
void AjouteUTF8DansPage(std::string& s, const char* psz, size_t n, unsigned nPage) {
    // Already in the target encoding: the bytes are copied as they are, without the trip through
    // wide text that other pages need.
    if (nPage == CP_UTF8) {
        s.append(psz, n);
        return;
    }
    const CXYString<wchar_t> sLarge = UTF8_To_CWString(psz, static_cast<int>(n));
    AjouteDansPage(s, sLarge.pszGet(), sLarge.nGetLength(), nPage);
}

// 8-bit bytes in code page nPage as wide text, appended.
void AjouteDepuisPage(std::wstring& s, const char* psz, size_t n, unsigned nPage) {
    if (n == 0) return;
    const CXYString<wchar_t> sLarge = nPage == CP_UTF8 ? UTF8_To_CWString(psz, static_cast<int>(n))
                                                       : PCASTR_To_CWString(psz, static_cast<int>(nPage),
                                                                            static_cast<int>(n));
    s.append(sLarge.pszGet(), static_cast<size_t>(sLarge.nGetLength()));
}
}  // namespace

// Writes one form per call. With 0x40 and psWide the wide form is written and psAnsi is left
// alone. Otherwise the 8-bit form goes to psAnsi, and psWide is never written: being non-null, it
// merely tells that wide literals are to be kept as utf8 literals.
void CRequeteManager::vQueryStringConversion(const CXYString<wchar_t>& sTexte, int nFlags, CXYString<char>* psAnsi,
                                             CXYString<wchar_t>* psWide, CAUStringManip* pclResultat) {
    const unsigned nPage = nPageCourante();
    // 1: the wide form asked for, taken token by token from the UTF-8 form.
    if (psWide && (nFlags & 0x40)) {
        // The tokenizer works on bytes, so nDebut and nFin are offsets into this UTF-8 copy, not
        // into sTexte; they differ after the first non-ASCII character.
        const CXYString<char> sUTF8 = CWString_To_UTF8(sTexte);
        std::wstring s;
        for (const STTokenTexte& st : tabDecoupeTokens(sUTF8.pszGet(), static_cast<size_t>(sUTF8.nGetLength())))
            AjouteDepuisPage(s, sUTF8.pszGet() + st.nDebut, st.nFin - st.nDebut, CP_UTF8);
        *psWide = s.c_str();
        // Set after the assignment, so that the pointer given is that of the caller's string and
        // not of the local s.
        if (pclResultat) pclResultat->SetLarge(psWide->pszGet());
        return;
    }
    if (!psAnsi) return;
    const std::wstring sLarge(sTexte.pszGet(), static_cast<size_t>(sTexte.nGetLength()));
    std::string s;
    // A quick test that may match too often: 'SEUL' also contains L' and merely sends the text
    // down the token path. The page must be 1252 as well, because then literals and the rest share
    // one page and need no splitting.
    if (nPage == CP_1252 && sLarge.find(L"L'") == std::wstring::npos) {
        // 2: no wide literal can be there: the whole text in code page 1252.
        AjouteDansPage(s, sLarge.data(), static_cast<int>(sLarge.size()), CP_1252);
    } else {
        // 3: token by token.
        const CXYString<char> sUTF8 = CWString_To_UTF8(sTexte);
        const char* psz = sUTF8.pszGet();
        for (const STTokenTexte& st : tabDecoupeTokens(psz, static_cast<size_t>(sUTF8.nGetLength()))) {
            const char* p = psz + st.nDebut;
            const size_t n = st.nFin - st.nDebut;
            // Example: L'é' gives utf8'é', the prefix skipped through nPrefixe and é written as
            // the bytes C3 A9, whatever the current page is.
            if (psWide && (st.nType == SQL_STRINGW || st.nType == SQL_STRINGUTF8)) {
                s += "utf8";
                s.append(p + st.nPrefixe, n - st.nPrefixe);
            } else if (bLitteral(st.nType)) {
                // Here the prefix is dropped and the literal becomes a plain one in the module's
                // current page; a character which that page lacks is replaced during conversion.
                AjouteUTF8DansPage(s, p + st.nPrefixe, n - st.nPrefixe, nPage);
            } else {
                AjouteUTF8DansPage(s, p, n, CP_1252);
            }
        }
    }
    *psAnsi = s.c_str();
    if (pclResultat) pclResultat->SetAnsi(psAnsi->pszGet());
}

// The reverse direction. The result is appended to what sSortie already holds, and a null text
// leaves sSortie unchanged.
void CRequeteManager::vQueryStringConversionA16ToWide(const char* pszTexte, CXYString<wchar_t>& sSortie) {
    if (!pszTexte) return;
    const unsigned nPage = nPageCourante();
    const size_t n = std::strlen(pszTexte);
    std::wstring s(sSortie.pszGet(), static_cast<size_t>(sSortie.nGetLength()));
    for (const STTokenTexte& st : tabDecoupeTokens(pszTexte, n)) {
        const char* p = pszTexte + st.nDebut;
        const size_t nOctets = st.nFin - st.nDebut;
        // Both prefixed kinds hold UTF-8 bytes and come back as wide literals: utf8'é' gives L'é'.
        if (st.nType == SQL_STRINGW || st.nType == SQL_STRINGUTF8) {
            s += L'L';
            AjouteDepuisPage(s, p + st.nPrefixe, nOctets - st.nPrefixe, CP_UTF8);
        } else if (st.nType == SQL_STRING) {
            // A plain literal is read in the current page, the one used to write it above; reading
            // it as 1252 would change its characters under another character set.
            AjouteDepuisPage(s, p, nOctets, nPage);
        } else {
            AjouteDepuisPage(s, p, nOctets, CP_1252);
        }
    }
    sSortie = s.c_str();
}

namespace {
// The first statement of the text parsed with the Unicode-literal option and
// the optimizer version 2, with one reference; null when the text does not
// parse or holds none.
CCommandeSql* pclPremiereRequete(const CXYString<wchar_t>& sTexte, CSqlErreur& clErreurs) {
    CParserSql clParser(sTexte, &clErreurs, 1);
    clParser.SetParametresRequete(0, 0, eOPTIMIZER_NOUVEAU, 0, 0);
    if (!SectionCritique_bParse(&clParser) || clParser.nGetNbRequete() == 0) return nullptr;
    CCommandeSql* pcl = clParser.pclGetRequete(0);
    // The parser is destroyed on return, so the caller gets a reference of its own, which it must
    // release.
    pcl->AddRef();
    return pcl;
}
}  // namespace

// Returns 1 when the requested texts were written, 0 when there is nothing to log or something
// failed. Errors, exceptions included, are not reported to the caller.
int CRequeteManager::vxbConvertCodeForLog(const CXYString<wchar_t>& sTexte, CXYString<wchar_t>* psSortie1,
                                          CXYString<wchar_t>* psSortie2, ITableManager* piTableManager) {
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    SGardeReference<CCommandeSql> clRequete;
    try {
        clRequete.pi = pclPremiereRequete(sTexte, clErreurs);
    } catch (...) {
        return 0;
    }
    if (!clRequete.pi) return 0;
    const int eType = clRequete.pi->eGetType();
    auto* pclRub = dynamic_cast<CCommandeSqlRub*>(clRequete.pi);
    if ((eType != eREQUETE_SELECT && eType != eREQUETE_UNION) || !pclRub) return 0;
    CTableauFrom& tabFrom = pclRub->clGetTableauFrom();
    if (tabFrom.nGetNbElement() == 0) return 0;
    // A SELECT whose one source is DUAL reads no table, so it yields 0. The sub-query test comes
    // first, so that an item holding a query isn't judged by its name.
    if (tabFrom.nGetNbElement() == 1 && !tabFrom.pclGet(0)->pclGetSousRequete() &&
        std::wcscmp(tabFrom.pclGet(0)->pszGetNom(), L"DUAL") == 0)
        return 0;
    try {
        // Without a table manager the texts keep the table names as they were written.
        if (piTableManager) {
            pclRub->ConvertTableToPhysicalName(piTableManager, 1);
            pclRub->vAddFromSubQueryInTabFromAndProcessSubQueryInJoin();
        }
        // Both texts are built in temporaries first: if the second fails, neither output has been
        // touched.
        CXYString<wchar_t> s1, s2;
        if (psSortie1 && !clRequete.pi->bGetSQL(&s1, CGetSqlFlags(0))) return 0;
        if (psSortie2 && !clRequete.pi->bGetSQL(&s2, CGetSqlFlags(CGetSqlFlags::FLAG_LITTERAL_PARAMETRE))) return 0;
        if (psSortie1) *psSortie1 = s1;
        if (psSortie2) *psSortie2 = s2;
    } catch (...) {
        return 0;
    }
    return 1;
}

// Returns 1 with sSortie filled, or 0 with the error in pclErreur if one was given. The location
// numbers tell the stage: 22 parsing, 23 not a usable SELECT, 24 the check of the view.
int CRequeteManager::vxbConvertViewCodeToServer(const wchar_t* pszVue, const CXYString<wchar_t>& sTexte,
                                                CXYString<wchar_t>& sSortie, ITableManager* piTableManager,
                                                CXError* pclErreur) {
    try {
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        SGardeReference<CCommandeSql> clRequete;
        {
            CParserSql clParser(sTexte, &clErreurs, 1);
            clParser.SetParametresRequete(0, 0, eOPTIMIZER_NOUVEAU, 0, 0);
            if (!SectionCritique_bParse(&clParser))
                xThrowErrorSQL(sTexte.pszGet(), 1, &clErreurs, 1, 22, SQLERR_REQUETE, pszVue ? pszVue : L"",
                               clErreurs.pszGetMessage());
            // An empty text parses without giving a statement; clRequete.pi then stays null and
            // the call ends in error 23.
            if (clParser.nGetNbRequete() > 0) {
                clRequete.pi = clParser.pclGetRequete(0);
                clRequete.pi->AddRef();
            }
        }
        const int eType = clRequete.pi ? clRequete.pi->eGetType() : 0;
        if (eType != eREQUETE_SELECT && eType != eREQUETE_UNION)
            xThrowErrorSQL(1, 23, SQLERR_REQUETE, pszVue ? pszVue : L"", L"");
        // A CREATE VIEW over that query writes the text the server stores:
        // checked by name against the table manager, then over physical names.
        auto* pclSelect = dynamic_cast<CRequeteSelect*>(clRequete.pi);
        // The type alone is not enough: the view needs a CRequeteSelect, and this cast also stops
        // a null statement.
        if (!pclSelect) xThrowErrorSQL(1, 23, SQLERR_REQUETE, pszVue ? pszVue : L"", L"");
        SGardeReference<CCommandeSql> clVue{
            new CRequeteCreateView(0, CCompatAnsiUnicode::Unicode, eOPTIMIZER_NOUVEAU, 0)};
        clVue.pi->AddRef();
        auto* pclVue = static_cast<CRequeteCreateView*>(clVue.pi);
        pclVue->SetViewQueryAndOption(pclSelect, CInfoToken(), 0, 1);
        pclVue->vSetTableManager(piTableManager);
        // Shares clErreurs with the parser, so the message thrown when bPrepare fails is read from
        // the same object.
        CCorrecteurSqlNQExec clCorrecteur(&clErreurs, piTableManager);
        if (!pclVue->bPrepare(&clCorrecteur))
            xThrowErrorSQL(sTexte.pszGet(), 1, &clErreurs, 1, 24, SQLERR_REQUETE, pszVue ? pszVue : L"",
                           clErreurs.pszGetMessage());
        sSortie = pclVue->csGetViewSQL();
        return 1;
    } catch (CXError& e) {
        // Without pclErreur the caller learns of the failure through the 0 alone.
        if (pclErreur) pclErreur->vCopy(&e);
    } catch (const std::bad_alloc&) {
        if (pclErreur) pclErreur->SetErrorNoMemory();
    }
    return 0;
}
