#include "connectors/google/Constante.h"

#include <array>
#include <cwchar>
#include <string>

#include "connectors/entry/ModuleGGL.h"

namespace Ggl {

#define KV_GDATA(f) L"http://schemas.google.com/g/2005" f
const wchar_t* const CConstante::s_TabConstantes[eNB_CONSTANTES] = {
    L"",
    KV_GDATA(L"#home"),
    KV_GDATA(L"#other"),
    KV_GDATA(L"#work"),
    KV_GDATA(L"#fax"),
    KV_GDATA(L"#home_fax"),
    KV_GDATA(L"#mobile"),
    KV_GDATA(L"#pager"),
    KV_GDATA(L"#work_fax"),
    KV_GDATA(L"#AIM"),
    KV_GDATA(L"#MSN"),
    KV_GDATA(L"#YAHOO"),
    KV_GDATA(L"#SKYPE"),
    KV_GDATA(L"#QQ"),
    KV_GDATA(L"#GOOGLE_TALK"),
    KV_GDATA(L"#ICQ"),
    KV_GDATA(L"#JABBER"),
};
#undef KV_GDATA

CXmlObject* CConstante::s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                    const char* pszNom) {
    return _s_pclCree<CConstante>(piNoeud, eType, pclParent, pszNom);
}

namespace {

wchar_t cMinusculeASCII(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + (L'a' - L'A')) : c; }

// The table's texts are ASCII: an ASCII text is compared with them by
// folding ASCII letters only, far cheaper than the locale's folding of
// every character.
// Both texts are n characters long.
bool bEgalASCIISansCasseDepuisFin(const wchar_t* psz, const wchar_t* pszTable, size_t n) {
    while (n-- > 0)
        if (cMinusculeASCII(psz[n]) != cMinusculeASCII(pszTable[n])) return false;
    return true;
}

}  // namespace

int CConstante::s_nIndice(const wchar_t* psz) {
    if (!psz || !*psz) return 0;
    bool bASCII = true;
    size_t n = 0;
    for (; psz[n]; ++n) bASCII = bASCII && static_cast<unsigned>(psz[n]) < 0x80u;
    // Folding case keeps a text's length (one character for one): only the
    // texts of that length can be equal. The table's texts share their long
    // start, so an ASCII text is compared from its end.
    static const auto s_tabLongueurs = [] {
        std::array<size_t, eNB_CONSTANTES> tab{};
        for (int i = 0; i < eNB_CONSTANTES; ++i) tab[static_cast<size_t>(i)] = std::wcslen(s_TabConstantes[i]);
        return tab;
    }();
    for (int i = 1; i < eNB_CONSTANTES; ++i) {
        if (s_tabLongueurs[static_cast<size_t>(i)] != n) continue;
        if (bASCII ? bEgalASCIISansCasseDepuisFin(psz, s_TabConstantes[i], n) : wcscasecmp(psz, s_TabConstantes[i]) == 0)
            return i;
    }
    return -1;
}

bool CConstante::vbSet(const wchar_t* psz, CXError&) {
    const int n = s_nIndice(psz);
    m_sHorsTable = n < 0 ? CXYString<wchar_t>(psz) : CXYString<wchar_t>();
    m_Valeur = n < 0 ? 0 : n;
    m_bAValeur = 1;
    return true;
}

bool CConstante::vbGet(CXYString<wchar_t>& s, CXError& clErreur) const {
    if (static_cast<unsigned>(m_Valeur) >= static_cast<unsigned>(eNB_CONSTANTES)) {
        s = L"";
        clErreur.SetUserError(&gstMyModuleInfo60, GGLERR_CONSTANTE);
        return false;
    }
    s = m_Valeur == 0 && !m_sHorsTable.bEstVide() ? m_sHorsTable : CXYString<wchar_t>(s_TabConstantes[m_Valeur]);
    return true;
}

bool CConstante::vbApplyToXml(CXError& clErreur) {
    if (vbIsNouvelObjet() || !m_bAValeur) return false;
    std::string sActuel;
    XmlObjectDetail::bGetXmlContent(*this, sActuel);
    const CXYString<wchar_t> w = XmlObjectDetail::sVersLarge(sActuel);
    const int nActuel = s_nIndice(w.pszGet());
    // The node already says it: the same table text in any case, or the
    // same text outside the table.
    if (nActuel >= 0 ? nActuel == m_Valeur && (m_Valeur != 0 || m_sHorsTable.bEstVide())
                     : m_Valeur == 0 && std::wcscmp(w.pszGet() ? w.pszGet() : L"", m_sHorsTable.pszGet()) == 0)
        return false;
    return XmlObject::Entier::vbApplyToXml(clErreur);
}

void CConstante::vAccepte(CVisiteur* pclVisiteur) {
    if (pclVisiteur) pclVisiteur->m_tabSlots[eSLOT_VISITEUR] = this;
}

CXmlObject* CConstante::vpclClone(CXmlObjectMulti* pclParent) {
    CXmlObject* p = _s_pclClone<CConstante>(this, pclParent);
    CVisiteur clVisiteur;
    p->vAccepte(&clVisiteur);
    if (auto* pcl = static_cast<CConstante*>(clVisiteur.m_tabSlots[eSLOT_VISITEUR])) {
        pcl->m_sHorsTable = m_sHorsTable;
        pcl->m_bAValeur = m_bAValeur;
    }
    return p;
}

}  // namespace Ggl
