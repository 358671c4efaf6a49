// ORDER BY keys given as the text of a parameter value ("t.col[3] DESC,
// 2 ASC"): any text becomes sort items without fault, each item a column
// number or a column reference, and their SQL text can be written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzServices.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstrConversion.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpParametre.h"
#include "sql/operandes/TableauTri.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n > 1 << 12) return 0;
    const std::string s(reinterpret_cast<const char*>(pby), n);
    const CXYString<wchar_t> sTexte = UTF8_To_CWString(s.c_str(), static_cast<int>(s.size()));
    CAny clValeur;
    clValeur.__SetType(ANYTYPE_KLDSTRW);
    clValeur.SetValueFromUNICODE(sTexte.pszGet() ? sTexte.pszGet() : L"");
    CParameterValueSet clValeurs;
    clValeurs.AjouteValeurNom(L"p", &clValeur);
    CTableauTri t;
    const CInfoToken clPosition(10, 12);
    t.AjouteTri(new COpParametre(1, L"{p}", ePARAM_NOMME, &clPosition), eTRI_DESCENDANT, &clPosition);
    if (!t.bRemplaceParametre(clValeurs)) std::abort();
    for (int i = 0; i < t.nGetNbElement(); ++i) {
        CInfoTri* pcl = t.pclGet(i);
        // Every key is a number (digits only: -1 when empty) or a column.
        if (pcl->pclGetExpression()) std::abort();
        if (!pcl->pclGetColonne() && pcl->nGetNumColonne() < -1) std::abort();
    }
    CXYString<wchar_t> sSQL;
    t.bGetSQL(nullptr, &sSQL, CGetSqlFlags());
    return 0;
}
