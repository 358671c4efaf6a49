#include "xml/export/XSLTable.h"

#include <cwctype>

#include "base/strings/kldstrConversion.h"
#include "xml/document/ContenuXMLSortie.h"
#include "xml/gestion/GestionnaireXML.h"

namespace {

constexpr const char* pszNAMESPACE_XSLT = "http://www.w3.org/1999/XSL/Transform";

// Text placed in an attribute value or in element content: the characters
// that would end or break it are written as entities. Valid element names
// come out unchanged; a row path may hold any XPath text.
std::string Echappe(const char* psz) {
    std::string s;
    for (; psz && *psz; ++psz) {
        switch (*psz) {
            case '&': s += "&amp;"; break;
            case '<': s += "&lt;"; break;
            case '>': s += "&gt;"; break;
            case '"': s += "&quot;"; break;
            default: s += *psz;
        }
    }
    return s;
}

bool bEgalSansCasse(const wchar_t* a, const wchar_t* b) {
    for (; *a && *b; ++a, ++b)
        if (std::towupper(static_cast<wint_t>(*a)) != std::towupper(static_cast<wint_t>(*b))) return false;
    return *a == *b;
}

}  // namespace

int CXSLTable::Release() {
    delete this;
    return 0;
}

bool CXSLTable::bSetNomTable(const wchar_t* pszNomTable, const wchar_t* pszCheminLignes) {
    m_sNomTable = pszNomTable;
    m_sCheminLignes = pszCheminLignes;
    return true;
}

bool CXSLTable::bAjouteColonne(const wchar_t* pszNom) {
    m_tabColonnes.emplace_back(pszNom ? pszNom : L"");
    return true;
}

bool CXSLTable::bSetEncodage(const wchar_t* pszEncodage) {
    if (!pszEncodage || !*pszEncodage) return true;
    m_nCodePage = bEgalSansCasse(pszEncodage, L"UTF-8") ? nCP_UTF8 : nCP_1252;
    return true;
}

std::string CXSLTable::sGenereFeuille() {
    // The names made valid element names, anew on every generation.
    const bool bUTF8 = m_nCodePage == nCP_UTF8;
    auto fnNormalise = [bUTF8](const wchar_t* psz) {
        CXYString<char> s;
        if (bUTF8)
            CGestionnaireXML::s_NormaliseNomBaliseXML(psz, &s, 3);
        else
            CGestionnaireXML::s_NormaliseNomBaliseXML_CompatLatin1(psz, &s, 1);
        return s;
    };
    m_sNomTableNormalise = fnNormalise(m_sNomTable.pszGet());
    m_tabColonnesNormalisees.clear();
    for (const CXYString<wchar_t>& s : m_tabColonnes) m_tabColonnesNormalisees.push_back(fnNormalise(s.pszGet()));

    const std::string sTable = Echappe(m_sNomTableNormalise.pszGet());
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"";
    s += bUTF8 ? "UTF-8" : "ISO8859-1";
    s += "\" ?> \r\n<html xsl:version=\"1.0\" xmlns:xsl=\"";
    s += pszNAMESPACE_XSLT;
    s += "\">\r\n<body bgcolor=\"FFFFD9\">\r\n<table border=\"0\" bgcolor=\"0066CC\" width=\"100%\">\r\n<tr>\r\n"
         "<td><font face=\"Tahoma\" color=\"FFFFD9\" size=\"+2\">";
    s += sTable;
    s += "</font></td>\r\n</tr>\r\n</table>\r\n<p/>\r\n<center>\r\n<table border=\"1\" bordercolor=\"FFFFD9\" "
         "cellpadding=\"3\">\r\n<tr>\r\n";
    for (const CXYString<char>& c : m_tabColonnesNormalisees)
        s += "<td bgcolor=\"A0A0A0\"><font face=\"Tahoma\"><b>" + Echappe(c.pszGet()) + "</b></font></td>\r\n";
    // The row path goes into an attribute: escaped, so that a quote or a
    // "<" in it cannot break the sheet.
    const CXYString<char> sChemin = PCWSTR_To_CAString(m_sCheminLignes.pszGet(), m_nCodePage);
    s += "</tr>\r\n<xsl:for-each select=\"" + Echappe(sChemin.pszGet()) + "/" + sTable + "\">\r\n  <tr>\r\n";
    bool bPremiere = true;
    for (const CXYString<char>& c : m_tabColonnesNormalisees) {
        s += std::string("<td bgcolor=\"") + (bPremiere ? "C9E3ED" : "EFEFEF") +
             "\"><font face=\"Tahoma\" size=\"-1\"><xsl:value-of select=\"" + Echappe(c.pszGet()) +
             "\" /></font></td>\r\n";
        bPremiere = false;
    }
    s += "  </tr>\r\n</xsl:for-each>\r\n</table>\r\n</center>\r\n</body>\r\n</html>\r\n";
    return s;
}

bool CXSLTable::bGenereFeuilleXSL(const wchar_t* pszChemin) {
    const std::string s = sGenereFeuille();
    // Written to a temporary file in the target's folder, then renamed over
    // the target: a failed generation leaves the former sheet whole.
    CContenuXMLSortie<const wchar_t*> clSortie(pszChemin);
    m_clErreur.RAZ();
    return clSortie.vbContenuXML(reinterpret_cast<const unsigned char*>(s.data()), static_cast<unsigned>(s.size()),
                                 &m_clErreur);
}
