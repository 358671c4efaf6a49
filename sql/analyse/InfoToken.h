// Where a syntax element came from: line and column pairs of the statement
// text (every line is 0; a column is the 0-based index of a character in the
// whole text, ends inclusive), with the element's text for CInfoTokenTexte.
// Positions are 32-bit so that texts longer than 65535 characters keep
// exact positions.
#pragma once
#include <cstdint>

#include "base/platform/WinGDI.h"
#include "base/strings/kldstr.h"

class CInfoToken {
public:
    CInfoToken() : m_nLigneDebut(0), m_nLigneFin(0), m_nColonneDebut(0), m_nColonneFin(0) {}
    CInfoToken(int nDebut, int nFin) : m_nLigneDebut(0), m_nLigneFin(0), m_nColonneDebut(nDebut), m_nColonneFin(nFin) {}
    CInfoToken(int nDebut, int nFin, int nLigne)
        : m_nLigneDebut(nLigne), m_nLigneFin(nLigne), m_nColonneDebut(nDebut), m_nColonneFin(nFin) {}
    CInfoToken(int nLigneDebut, int nColonneDebut, int nLigneFin, int nColonneFin)
        : m_nLigneDebut(nLigneDebut), m_nLigneFin(nLigneFin), m_nColonneDebut(nColonneDebut), m_nColonneFin(nColonneFin) {}

    void SetPosition(int nLigneDebut, int nColonneDebut, int nLigneFin, int nColonneFin) {
        m_nLigneDebut = nLigneDebut;
        m_nColonneDebut = nColonneDebut;
        m_nLigneFin = nLigneFin;
        m_nColonneFin = nColonneFin;
    }
    void CopieSimple(const CInfoToken& cl) { *this = cl; }
    void CopieSimple(const CInfoToken* pcl) {
        if (pcl) *this = *pcl;
    }
    // From the start of clPremier to the end of clDernier.
    void Merge(const CInfoToken& clPremier, const CInfoToken& clDernier) {
        m_nLigneDebut = clPremier.m_nLigneDebut;
        m_nColonneDebut = clPremier.m_nColonneDebut;
        m_nLigneFin = clDernier.m_nLigneFin;
        m_nColonneFin = clDernier.m_nColonneFin;
    }
    tagRECT stGetPosition() const { return tagRECT{m_nColonneDebut, m_nLigneDebut, m_nColonneFin, m_nLigneFin}; }

    int32_t m_nLigneDebut;
    int32_t m_nLigneFin;
    int32_t m_nColonneDebut;
    int32_t m_nColonneFin;
};

class CInfoTokenTexteTmp;

class CInfoTokenTexte : public CInfoToken {
public:
    CInfoTokenTexte() = default;
    // Position (0, nDe, 0, nA) and characters nDe to nA of psz; nA = nDe - 2
    // runs to the end of the text; any other nA below nDe gives no text.
    CInfoTokenTexte(const wchar_t* psz, int nDe, int nA);
    // The same over a text of nLongueur characters up to its first zero.
    CInfoTokenTexte(const wchar_t* psz, long nLongueur, int nDe, int nA);
    explicit CInfoTokenTexte(const CInfoTokenTexteTmp& cl);

    const wchar_t* pszGetTexte() const { return m_sTexte.pszGet(); }
    const CXYString<wchar_t>& sGetTexte() const { return m_sTexte; }
    // The UTF-8 text converted to wide characters; the position stays.
    void SetTexte(const char* pszUTF8);
    // The UTF-8 text converted to the current code page and read back.
    void SetTexteUTF8EncodedCurrentCodePage(const char* pszUTF8);
    void SetTexte(const wchar_t* psz, int nDe, int nA);
    void CopieTexte(const CInfoTokenTexte* pcl);

private:
    CXYString<wchar_t> m_sTexte;
};

// The same layout, pointing into a text that someone else owns.
class CInfoTokenTexteTmp : public CInfoToken {
public:
    CInfoTokenTexteTmp(const wchar_t* psz, int nDe, int nA) : CInfoToken(nDe, nA), m_psz(psz) {}
    const wchar_t* m_psz;
};

// The grammar's location of a token: its CInfoToken in this order.
struct SQLLTYPE {
    int32_t first_line;
    int32_t first_column;
    int32_t last_line;
    int32_t last_column;
};

inline CInfoToken __CreateToken(const SQLLTYPE& a) {
    return CInfoToken(a.first_line, a.first_column, a.last_line, a.last_column);
}
inline CInfoToken __CreateToken(const SQLLTYPE& a, const SQLLTYPE& b) {
    return CInfoToken(a.first_line, a.first_column, b.last_line, b.last_column);
}
