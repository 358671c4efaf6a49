// The XSL sheet generator of a table that the XML module hands out as proxy
// 2 of module 4: other modules give it a table's name, the path of its row
// elements and its column names, choose the encoding and write a style sheet
// that shows such XML data as an HTML table. One new object per request,
// given back with Release. The slot order is the product's.
#pragma once
#include "base/abi/VMServices.h"

class CXError;

class IXSLTable : public IStdVersion {
public:
    // Slots 0-5 of IStdVersion: version 1, compatible since 1, module 4.
    // 6: destroys the object; 0.
    virtual int Release() = 0;
    // 7: the table's name and the path of its row elements; true.
    virtual bool bSetNomTable(const wchar_t* pszNomTable, const wchar_t* pszCheminLignes) = 0;
    // 8: appends a column name; true.
    virtual bool bAjouteColonne(const wchar_t* pszNom) = 0;
    // 9: writes the sheet to the file; false with pclGetError telling why.
    virtual bool bGenereFeuilleXSL(const wchar_t* pszChemin) = 0;
    // 10
    virtual CXError* pclGetError() = 0;
    // 11: "UTF-8" (any letter case) or another encoding name (Windows-1252);
    // an empty name changes nothing; true.
    virtual bool bSetEncodage(const wchar_t* pszEncodage) = 0;
    // 12, 13
    virtual ~IXSLTable() = default;
};

namespace XSLTableSlot {
enum : int {
    nGetVersion = 0, nGetCompatSince = 1, nGetDllNum_OBSOLETE = 2, Release = 6, bSetNomTable = 7,
    bAjouteColonne = 8, bGenereFeuilleXSL = 9, pclGetError = 10, bSetEncodage = 11,
};
}  // namespace XSLTableSlot
