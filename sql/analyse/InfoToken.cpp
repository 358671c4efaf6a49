#include "sql/analyse/InfoToken.h"

#include <cwchar>
#include <vector>

#include "base/strings/kldstrConversion.h"
#include "base/text/CodePage.h"
#include "base/text/Langue.h"
#include "base/text/STRLocale.h"

namespace {

constexpr long nTEXTE_MAX = 2147483390L;

// Characters nDe to nA of psz, nLongueur characters up to its first zero,
// into s (the conventions of the constructor).
void Extrait(CXYString<wchar_t>& s, const wchar_t* psz, long nLongueur, int nDe, int nA) {
    s = CXYString<wchar_t>();
    if (!psz || nDe < 0) return;
    long nFin;
    if (nA == nDe - 2)
        nFin = nLongueur - 1;
    else if (nA < nDe)
        return;
    else
        nFin = nA;
    if (nFin >= nLongueur) nFin = nLongueur - 1;
    const long n = nFin - nDe + 1;
    if (n <= 0 || n > nTEXTE_MAX || nDe >= nLongueur) return;
    s.nConcat(psz + nDe, static_cast<int>(n));
}

void Extrait(CXYString<wchar_t>& s, const wchar_t* psz, int nDe, int nA) {
    Extrait(s, psz, psz ? static_cast<long>(std::wcslen(psz)) : 0, nDe, nA);
}

}  // namespace

CInfoTokenTexte::CInfoTokenTexte(const wchar_t* psz, int nDe, int nA) : CInfoToken(nDe, nA) {
    Extrait(m_sTexte, psz, nDe, nA);
}

CInfoTokenTexte::CInfoTokenTexte(const wchar_t* psz, long nLongueur, int nDe, int nA) : CInfoToken(nDe, nA) {
    Extrait(m_sTexte, psz, nLongueur, nDe, nA);
}

CInfoTokenTexte::CInfoTokenTexte(const CInfoTokenTexteTmp& cl) : CInfoToken(cl) {
    Extrait(m_sTexte, cl.m_psz, cl.m_nColonneDebut, cl.m_nColonneFin);
}

void CInfoTokenTexte::SetTexte(const char* pszUTF8) {
    // A short ASCII token (most of them) is widened in place: the token's
    // buffer is reused when no syntax object shares it.
    if (pszUTF8) {
        wchar_t sz[64];
        int n = 0;
        for (; n < 64 && pszUTF8[n] && static_cast<unsigned char>(pszUTF8[n]) < 0x80; ++n)
            sz[n] = static_cast<wchar_t>(pszUTF8[n]);
        if (!pszUTF8[n]) {
            if (n == 0) m_sTexte = CXYString<wchar_t>();
            else m_sTexte.nAffecteConversion(sz, n);
            return;
        }
    }
    m_sTexte = UTF8_To_CWString(pszUTF8 ? pszUTF8 : "");
}

void CInfoTokenTexte::SetTexteUTF8EncodedCurrentCodePage(const char* pszUTF8) {
    // The wide text written in the current code page, and those bytes read
    // back as the token's text.
    const CXYString<wchar_t> sLarge = UTF8_To_CWString(pszUTF8 ? pszUTF8 : "");
    const int n = sLarge.nGetLength();
    std::vector<char> ab(static_cast<size_t>(n) * 4 + 1);
    const unsigned nPage = dwGetCodePageFromCharset(STR_nGetCurrentChangeCharset());
    const int nOctets = WideCharToMultiByte(nPage, 0, sLarge.pszGet(), n, ab.data(), static_cast<int>(ab.size()) - 1,
                                            nullptr, nullptr);
    ab[nOctets > 0 ? static_cast<size_t>(nOctets) : 0] = 0;
    m_sTexte = UTF8_To_CWString(ab.data());
}

void CInfoTokenTexte::SetTexte(const wchar_t* psz, int nDe, int nA) { Extrait(m_sTexte, psz, nDe, nA); }

void CInfoTokenTexte::CopieTexte(const CInfoTokenTexte* pcl) {
    if (!pcl) return;
    CopieSimple(*pcl);
    CXYString<wchar_t> s;
    s.nConcat(pcl->m_sTexte.pszGet(), pcl->m_sTexte.nGetLength());
    m_sTexte = s;
}
