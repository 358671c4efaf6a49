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
// every character. Both texts are n characters long, compared from their
// end: equal, different, or a character beyond ASCII met in psz before any
// difference (the caller then compares by the locale's folding).
enum eCompare { eEGAL, eDIFFERENT, eHORS_ASCII };
eCompare nCompareDepuisFin(const wchar_t* psz, const wchar_t* pszTable, size_t n) {
    while (n-- > 0) {
        if (static_cast<unsigned>(psz[n]) >= 0x80u) return eHORS_ASCII;
        if (cMinusculeASCII(psz[n]) != cMinusculeASCII(pszTable[n])) return eDIFFERENT;
    }
    return eEGAL;
}

}  // namespace

int CConstante::s_nIndice(const wchar_t* psz) {
    if (!psz || !*psz) return 0;
    const size_t n = std::wcslen(psz);
    // Folding case keeps a text's length (one character for one): only the
    // texts of that length can be equal. The table's texts share their long
    // start, so they are compared from their end, folding ASCII letters;
    // a text with a character beyond ASCII is compared by the locale's
    // folding instead, as a whole. A difference found at an ASCII
    // character on both sides is one for the locale's folding too.
    static const auto s_tabLongueurs = [] {
        std::array<size_t, eNB_CONSTANTES> tab{};
        for (int i = 0; i < eNB_CONSTANTES; ++i) tab[static_cast<size_t>(i)] = std::wcslen(s_TabConstantes[i]);
        return tab;
    }();
    for (int i = 1; i < eNB_CONSTANTES; ++i) {
        if (s_tabLongueurs[static_cast<size_t>(i)] != n) continue;
        switch (nCompareDepuisFin(psz, s_TabConstantes[i], n)) {
            case eEGAL: return i;
            case eHORS_ASCII:
                for (int j = i; j < eNB_CONSTANTES; ++j)
                    if (s_tabLongueurs[static_cast<size_t>(j)] == n && wcscasecmp(psz, s_TabConstantes[j]) == 0) return j;
                return -1;
            default: break;
        }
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
