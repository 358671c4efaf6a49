/*
 * Answers the query operations defined here with a refusal: the not-available error goes into the
 * caller's error object and null or 0 comes back, with the other arguments unread and the outputs
 * untouched. Two parts do real work. The sort-item array is freed by one method that the
 * destructor also runs, and the allocation report is appended to a file, a failed open being
 * thrown rather than returned.
 */
#include "sql/module/RequeteManager.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "base/platform/UTF8.h"
#include "base/strings/kldstr.h"
#include "sql/module/ErreurSQL.h"

namespace {
// The answer of the operations this version does not carry.
void NonDisponible(CXError* pclErreur) {
    // A null error object is accepted; the caller then has only the null or 0 result to tell the
    // refusal by.
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo28, SQLERR_NON_DISPONIBLE);
}
}  // namespace

CRequeteManager::~CRequeteManager() { __FreeTabSortItem(); }

IDataAccess* CRequeteManager::piGetDataAccess(CXError* pclErreur, const wchar_t*, int, const CCompatAnsiUnicode&,
                                              ITableManager*, CXYString<wchar_t>, INAQueryParametersValue*,
                                              const IQueryExecution*) {
    NonDisponible(pclErreur);
    return nullptr;
}

IDataAccess* CRequeteManager::piGetDataAccess(CXError* pclErreur, const wchar_t*, int, const CCompatAnsiUnicode&,
                                              ITableManager*, CSimpleBuffer*, unsigned, CAny*,
                                              const IQueryExecution*) {
    NonDisponible(pclErreur);
    return nullptr;
}

ISQLParserInformation* CRequeteManager::piGetNewSQLParserInformation(CXError* pclErreur, const wchar_t*,
                                                                     ITableManager*, const CXYString<wchar_t>&, int,
                                                                     INAQueryParametersValue*) {
    NonDisponible(pclErreur);
    return nullptr;
}

ISQLParserInformation* CRequeteManager::piGetNewSQLParserInformationEx(CXError* pclErreur, const wchar_t*,
                                                                       ITableManager*, CSimpleBuffer*, int, unsigned,
                                                                       CAny*) {
    NonDisponible(pclErreur);
    return nullptr;
}

ICommandeSql* CRequeteManager::piPrepare(ITableManager*, const wchar_t*, CSimpleBuffer*, int, CXError* pclErreur) {
    NonDisponible(pclErreur);
    return nullptr;
}

ICommandeSql* CRequeteManager::piPrepare(ITableManager*, const wchar_t*, const CXYString<wchar_t>&, int,
                                         CXError* pclErreur) {
    NonDisponible(pclErreur);
    return nullptr;
}

int CRequeteManager::vbGetCodeSQLFromKVR(ITableManager*, const wchar_t*, int*, CSimpleBuffer*, unsigned, CAny*,
                                         CXYString<wchar_t>&, CXError& clErreur) {
    NonDisponible(&clErreur);
    return 0;
}

// The statement passed in is neither changed nor released, so the caller's reference to it stays
// as it was.
ICommandeSql* CRequeteManager::vpiRemplaceParameters(ICommandeSql*, ITTableau<CAny&>&, CXError& clErreur) {
    NonDisponible(&clErreur);
    return nullptr;
}

// The refusal is a null pointer, not an empty array, so a caller must test it before walking the
// result.
ITTableau<ICommandeSql*>* CRequeteManager::piStartAnalyseEdition(CXError* pclErreur, ITableManager*,
                                                                 const CXYString<wchar_t>&, int) {
    NonDisponible(pclErreur);
    return nullptr;
}

int CRequeteManager::vxbConvertViewCodeToServer(const wchar_t*, const CXYString<wchar_t>&, CXYString<wchar_t>&,
                                                ITableManager*, CXError* pclErreur) {
    NonDisponible(pclErreur);
    return 0;
}

IExpEvaluable* CRequeteManager::vpiGetExpression(const CXYString<wchar_t>&, INQDataSourceDescription*,
                                                 IDataAccessSqlOp*, INAConnectionDescription*, int,
                                                 CXError* pclErreur) {
    NonDisponible(pclErreur);
    return nullptr;
}

void CRequeteManager::__FreeTabSortItem() {
    // The names go first because they are reached through the array. With two items, names 0 and 1
    // are freed, then the array; the null pointer and zero count then make a second call, such as
    // the destructor's, do nothing.
    for (int i = 0; i < m_nNbTri; ++i) std::free(m_pstTri[i].pszNom);
    std::free(m_pstTri);
    m_pstTri = nullptr;
    m_nNbTri = 0;
}

void CRequeteManager::vXAllocCountDump(const wchar_t* pszChemin) {
    // A null path is read as an empty text, since wcslen needs a real string.
    if (!pszChemin) pszChemin = L"";
    const int nLongueur = static_cast<int>(std::wcslen(pszChemin));
    // Sized in UTF-8 bytes, not wide characters: a one-character path "é" needs 2. The string adds
    // its own terminator, which fopen relies on.
    std::string sChemin(static_cast<size_t>(UTF8_nEncodedLength(pszChemin, nLongueur)), '\0');
    UTF8_nEncode(pszChemin, nLongueur, sChemin.data(), static_cast<int>(sChemin.size()));
    FILE* f = std::fopen(sChemin.c_str(), "a");
    if (!f) {
        // Read at once, before the calls below can change errno.
        const int nErreur = errno;
        _CXErrorModule28 clErreur;
        clErreur.SetErrorLevel(ERRORLEVEL_FATALE);
        clErreur.InitModInfo(&gstMyModuleInfo28, 1);
        clErreur.SetSystemErrorParam(nErreur);
        clErreur.AddUserMessageFirst(&gstMyModuleInfo28, SQLMSG_CREATION_FICHIER, pszChemin);
        throw clErreur;
    }
    std::fputs("## KV250SQL 25.0.480.1\n", f);
    std::fputs("## XAllocCount disabled\n", f);
    std::fclose(f);
}
