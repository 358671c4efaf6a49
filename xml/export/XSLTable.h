// The XSL sheet of a table behind the module's proxy 2: an XSL style sheet
// that shows XML data made of one element per row, with one child element
// per column, as an HTML table. Names are made valid element names; the
// sheet is written beside its target and renamed over it.
#pragma once
#include <string>
#include <vector>

#include "base/abi/IXSLTable.h"
#include "base/errors/XError.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"

class CXSLTable : public IXSLTable {
public:
    static constexpr int nCP_1252 = 1252;
    static constexpr int nCP_UTF8 = 65001;

    int nGetVersion() override { return 1; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 4; }
    int Release() override;
    bool bSetNomTable(const wchar_t* pszNomTable, const wchar_t* pszCheminLignes) override;
    bool bAjouteColonne(const wchar_t* pszNom) override;
    bool bGenereFeuilleXSL(const wchar_t* pszChemin) override;
    CXError* pclGetError() override { return &m_clErreur; }
    bool bSetEncodage(const wchar_t* pszEncodage) override;

    // The sheet's bytes as bGenereFeuilleXSL writes them.
    std::string sGenereFeuille();

private:
    CTString m_sNomTable;
    CTString m_sCheminLignes;
    std::vector<CXYString<wchar_t>> m_tabColonnes;
    CXErrorModule m_clErreur;
    int m_nCodePage = nCP_1252;
    std::vector<CXYString<char>> m_tabColonnesNormalisees;
    CXYString<char> m_sNomTableNormalise;
};
