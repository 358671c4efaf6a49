/*
 * Pairs a text with its language and lets the language decide first: two texts in different
 * languages are unequal whatever their characters, and their contents are not compared.
 */
#include "base/strings/TStringML.h"

#include <cwchar>

#include "base/text/STRLocale.h"

CTStringML::CTStringML(eLANGUE eLangue) : m_eLangue(eLangue) {}

CTStringML::CTStringML(const CTString& sTexte, eLANGUE eLangue) : m_sTexte(sTexte), m_eLangue(eLangue) {}

CTStringML& CTStringML::operator=(const wchar_t* psz) {
    m_sTexte = psz;
    return *this;
}

bool CTStringML::operator==(const CTStringML& s) const {
    return m_eLangue == s.m_eLangue && std::wcscmp(m_sTexte.pszGet(), s.m_sTexte.pszGet()) == 0;
}

int CTStringML::nCompare(const CTStringML& s, unsigned int nOptions) const {
    // This -2 is no ordering: swapping the two sides gives -2 again.
    if (m_eLangue != s.m_eLangue) return -2;
    return STR_nCompareW(m_sTexte.pszGet(), s.m_sTexte.pszGet(), nOptions);
}

eLANGUE CTStringML::eSetLangue(eLANGUE eLangue) {
    const eLANGUE ePrecedente = m_eLangue;
    m_eLangue = eLangue;
    return ePrecedente;
}
