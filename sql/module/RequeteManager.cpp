#include "sql/module/RequeteManager.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "base/platform/UTF8.h"
#include "sql/module/ErreurSQL.h"

CRequeteManager::~CRequeteManager() { __FreeTabSortItem(); }

void CRequeteManager::__FreeTabSortItem() {
    for (int i = 0; i < m_nNbTri; ++i) std::free(m_pstTri[i].pszNom);
    std::free(m_pstTri);
    m_pstTri = nullptr;
    m_nNbTri = 0;
}

void CRequeteManager::vXAllocCountDump(const wchar_t* pszChemin) {
    if (!pszChemin) pszChemin = L"";
    const int nLongueur = static_cast<int>(std::wcslen(pszChemin));
    std::string sChemin(static_cast<size_t>(UTF8_nEncodedLength(pszChemin, nLongueur)), '\0');
    UTF8_nEncode(pszChemin, nLongueur, sChemin.data(), static_cast<int>(sChemin.size()));
    FILE* f = std::fopen(sChemin.c_str(), "a");
    if (!f) {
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
