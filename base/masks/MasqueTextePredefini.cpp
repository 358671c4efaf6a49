#include "base/masks/MasqueTextePredefini.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "base/masks/detail/MasqueTexteTable.h"
#include "base/text/CodePage.h"

namespace {

constexpr int CAR_RETOUR_ARRIERE = 8;  // the Backspace key as a typed character

bool s_bChiffre(wchar_t c) { return c >= L'0' && c <= L'9'; }

// A hexadecimal digit, the full-width forms counted.
bool s_bHexa(wchar_t c) {
    return s_bChiffre(c) || (c >= L'A' && c <= L'F') || (c >= L'a' && c <= L'f') || (c >= 0xFF10 && c <= 0xFF19) ||
           (c >= 0xFF21 && c <= 0xFF26) || (c >= 0xFF41 && c <= 0xFF46);
}

// Compiles a non-empty pattern; one that does not compile stays absent.
void s_Compile(CRegExp& clRegExp, const wchar_t* pszPattern) {
    if (pszPattern != nullptr && *pszPattern != 0) clRegExp.nCompile(pszPattern);
}

// The text without its spaces, counted.
size_t s_nSansEspace(const wchar_t* psz) {
    size_t n = 0;
    for (; *psz; ++psz) n += *psz != L' ';
    return n;
}

// Appends characters at the end of the holder's text and puts the caret
// after them: the keystroke is handled.
bool s_bAjoute(CTString* psTexte, const wchar_t* pszAjout, unsigned* pnDebutSel, unsigned* pnFinSel, int* pbGere) {
    psTexte->Add(pszAjout);
    *pnDebutSel = *pnFinSel = static_cast<unsigned>(psTexte->nTaille());
    *pbGere = 1;
    return true;
}

// The selection is a caret at the end of a non-empty text.
bool s_bEnFin(const CTString& sTexte, unsigned nDebut, unsigned nFin) {
    const long n = sTexte.nTaille();
    return n > 0 && nDebut == nFin && nDebut == static_cast<unsigned>(n);
}

void s_Majuscule(CTString* psTexte) {
    CRegExp clMaj;
    clMaj.nCompile(L"(.*)");
    if (wchar_t* p = clMaj.pszRemplace(psTexte->pszGet(), L"%A1")) {
        psTexte->Set(p);
        std::free(p);
    }
}

}  // namespace

CMasqueTextePredefini::CMasqueTextePredefini() = default;

CMasqueTextePredefini::CMasqueTextePredefini(const wchar_t* pszSaisie, const wchar_t* pszReecritSaisie,
                                             const wchar_t* pszRemplacementSaisie, const wchar_t* pszComplet,
                                             const wchar_t* pszReecritAffichage,
                                             const wchar_t* pszRemplacementAffichage, int nMaxInputChar,
                                             int nIDResErreur) {
    s_Compile(m_clSaisie, pszSaisie);
    s_Compile(m_clReecritSaisie, pszReecritSaisie);
    if (m_clReecritSaisie.bCompile()) m_sRemplacementSaisie.Set(pszRemplacementSaisie);
    s_Compile(m_clComplet, pszComplet);
    s_Compile(m_clReecritAffichage, pszReecritAffichage);
    if (m_clReecritAffichage.bCompile()) m_sRemplacementAffichage.Set(pszRemplacementAffichage);
    m_nMaxInputChar = nMaxInputChar;
    m_nIDResErreur = nIDResErreur;
}

CMasqueTextePredefini::~CMasqueTextePredefini() = default;

CMasqueTextePredefini* CMasque::pclGetNewMasqueTexte(EMASQUETEXTE eType) {
    CMasqueTextePredefini* pclMasque;
    if (const kvmasque::STDefMasqueTexte* d = kvmasque::pstDefMasqueTexte(eType)) {
        pclMasque = new CMasqueTextePredefini(d->sSaisie.c_str(), d->sReecritSaisie.c_str(),
                                              d->sRemplacementSaisie.c_str(), d->sComplet.c_str(),
                                              d->sReecritAffichage.c_str(), d->sRemplacementAffichage.c_str(),
                                              d->nMaxInputChar, d->nIDResErreur);
    } else {
        pclMasque = new CMasqueTextePredefini();
    }
    pclMasque->m_eType = eType;
    // File names are matched as UTF-8 from the start, before any holder
    // hands its code page: in code page 1252 a character it lacks would
    // become a '?', which these kinds refuse.
    if (eType == 10 || eType == 16 || eType == 65) pclMasque->m_nCodePage = 65001;
    return pclMasque;
}

bool CMasqueTextePredefini::bEstVide() const {
    return !m_clSaisie.bCompile() && !m_clReecritSaisie.bCompile() && !m_clComplet.bCompile() &&
           !m_clReecritAffichage.bCompile();
}

int CMasqueTextePredefini::eGetTypeMaskTexte() const { return m_eType; }

bool CMasqueTextePredefini::vbGetTypeMaskTelephone() const {
    return m_eType == 21 || m_eType == 75 || m_eType == 76 || m_eType == 77;
}

bool CMasqueTextePredefini::vbControleSaisieContinu() const {
    switch (m_eType) {
        case 21: case 22: case 24: case 25: case 30: case 35: case 44: case 60: case 61: case 75: case 76: case 77:
            return true;
        default:
            return false;
    }
}

void CMasqueTextePredefini::vSetInfoLangueMasque(IInfoLangue* piInfoLangue, int nFlags, unsigned nCodePage) {
    if (m_eType == 10 || m_eType == 16 || m_eType == 65) nCodePage = 65001;
    CMasque::vSetInfoLangueMasque(piInfoLangue, nFlags, nCodePage);
}

bool CMasqueTextePredefini::bMatchMasque(CRegExp& clRegExp, const wchar_t* pszTexte, bool bComplet) {
    if (pszTexte == nullptr) pszTexte = L"";
    if (m_eType == 62 || m_eType == 63) {
        // A list of addresses separated by ';', optionally ending with one.
        // While typing every address may be partial (or empty); a complete
        // list holds complete addresses only.
        const wchar_t* p = pszTexte;
        for (;;) {
            const wchar_t* pFin = std::wcschr(p, L';');
            const std::wstring sAdresse(p, pFin ? pFin : p + std::wcslen(p));
            if (!(bComplet && pFin == nullptr && p != pszTexte && sAdresse.empty())) {
                CTString sElement(sAdresse.c_str());
                if (!bMatchTexte(clRegExp, sElement.pszGet())) return false;
            }
            if (pFin == nullptr) return true;
            p = pFin + 1;
        }
    }
    return bMatchTexte(clRegExp, pszTexte);
}

bool CMasqueTextePredefini::bMatchTexte(CRegExp& clRegExp, const wchar_t* pszTexte) const {
    const size_t n = std::wcslen(pszTexte);
    if (n == 0) return clRegExp.bMatch("");
    if (n > 0x3FFFFFFF) return false;
    const int nOctets = WideCharToMultiByte(m_nCodePage, 0, pszTexte, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
    if (nOctets <= 0) return false;
    std::string s(static_cast<size_t>(nOctets), '\0');
    if (WideCharToMultiByte(m_nCodePage, 0, pszTexte, static_cast<int>(n), s.data(), nOctets, nullptr, nullptr) !=
        nOctets)
        return false;
    // The engine reads a terminated text: a zero byte would hide the rest.
    if (s.find('\0') != std::string::npos) return false;
    return clRegExp.bMatch(s.c_str());
}

void CMasqueTextePredefini::Reecrit(CRegExp& clRegExp, const CTString& sRemplacement, const wchar_t* pszTexte,
                                    CTString* psSortie) {
    if (pszTexte == nullptr) pszTexte = L"";
    if (wchar_t* p = clRegExp.pszRemplace(pszTexte, sRemplacement.pszGet())) {
        psSortie->Set(p);
        std::free(p);
    } else {
        psSortie->Set(pszTexte);
    }
}

bool CMasqueTextePredefini::bEstValideEnSaisie(const wchar_t* pszTexte) {
    if (!m_clSaisie.bCompile()) return true;
    if (pszTexte == nullptr) pszTexte = L"";
    if (m_eType == 6 || m_eType == 8) {
        // Symbols that code page 1252 counts among the letters and digits.
        if (std::wcspbrk(pszTexte, L"\u00B2\u00B0\u00A3\u00A4\u00A7") != nullptr) return false;
    }
    if (m_eType == 78 || m_eType == 79 || m_eType == 80 || m_eType == 81) {
        size_t nHexa = 0;
        for (const wchar_t* p = pszTexte; *p; ++p) nHexa += s_bHexa(*p);
        if (nHexa > (m_eType == 81 ? 64u : 32u)) return false;
    }
    return bMatchMasque(m_clSaisie, pszTexte, false);
}

bool CMasqueTextePredefini::bEstValide(const wchar_t* pszTexte) {
    if (pszTexte == nullptr) pszTexte = L"";
    if (m_eType == 24) {
        const size_t n = std::wcslen(pszTexte);
        if (n != 0 && n != 9) return false;
        if (n == 9 && std::wcsncmp(pszTexte, L"356", 3) != 0) {
            const CTString sHuit(pszTexte, 8);
            if (pszTexte[8] != static_cast<wchar_t>(L'0' + nCalculLUHN(sHuit))) return false;
        }
    }
    if (!m_clComplet.bCompile()) return true;
    return bMatchMasque(m_clComplet, pszTexte, true);
}

void CMasqueTextePredefini::FormateEnSaisie(const wchar_t* pszValeur, CTString* psSortie) {
    if (m_clReecritSaisie.bCompile()) {
        Reecrit(m_clReecritSaisie, m_sRemplacementSaisie, pszValeur, psSortie);
    } else {
        psSortie->Set(pszValeur);
    }
}

void CMasqueTextePredefini::ReFormateLaSaisie(const wchar_t* pszTexte, CTString* psSortie) {
    FormateEnSaisie(pszTexte, psSortie);
}

void CMasqueTextePredefini::Formate(const wchar_t* pszValeur, CTString* psSortie, CObjetAPCode*) const {
    if (pszValeur == nullptr) pszValeur = L"";
    if (m_eType == 21) {
        // Pairs of digits separated by '.'.
        const size_t n = std::wcslen(pszValeur);
        bool bDejaFormate = n >= 2 && n <= 10;
        for (size_t i = 0; bDejaFormate && i < n; ++i)
            bDejaFormate = i % 3 == 2 ? pszValeur[i] == L'.' : s_bChiffre(pszValeur[i]);
        if (bDejaFormate) {
            psSortie->Set(pszValeur);
            return;
        }
        std::wstring sChiffres;
        for (const wchar_t* p = pszValeur; *p; ++p)
            if (s_bChiffre(*p)) sChiffres += *p;
        std::wstring s;
        for (size_t i = 0; i < sChiffres.size(); ++i) {
            // An odd first digit stands alone.
            if (i > 0 && (sChiffres.size() - i) % 2 == 0) s += L'.';
            s += sChiffres[i];
        }
        psSortie->Set(s.c_str());
        return;
    }
    if (m_eType == 75 || m_eType == 76 || m_eType == 77) {
        FormateTelephone(pszValeur, psSortie);
        return;
    }
    if (m_clReecritAffichage.bCompile()) {
        Reecrit(const_cast<CRegExp&>(m_clReecritAffichage), m_sRemplacementAffichage, pszValeur, psSortie);
    } else {
        psSortie->Set(pszValeur);
    }
    if (m_eType == 30) {
        psSortie->SansEspace();
        std::wstring s = psSortie->pszGet();
        for (size_t i; (i = s.find(L"  ")) != std::wstring::npos;) s.erase(i, 1);
        psSortie->Set(s.c_str());
    }
}

const char* CMasqueTextePredefini::pszFormatTelephone(int eType, const wchar_t* pszTexte) {
    if (pszTexte == nullptr) pszTexte = L"";
    switch (eType) {
        case 75:
            return "0CC CCC CC CC";
        case 77:
            return "CCC CCC-CCCC";
        case 76:
            if (std::wcsncmp(pszTexte, L"047", 3) == 0 || std::wcsncmp(pszTexte, L"048", 3) == 0 ||
                std::wcsncmp(pszTexte, L"049", 3) == 0)
                return "0CCC CC CC CC";
            if (std::wcsncmp(pszTexte, L"02", 2) == 0 || std::wcsncmp(pszTexte, L"03", 2) == 0 ||
                std::wcsncmp(pszTexte, L"04", 2) == 0 || std::wcsncmp(pszTexte, L"09", 2) == 0)
                return "0C CCC CC CC";
            return "0CC CC CC CC";
        default:
            return "";
    }
}

void CMasqueTextePredefini::FormateTelephone(const wchar_t* pszValeur, CTString* psSortie) const {
    const char* pszFormat = pszFormatTelephone(m_eType, pszValeur);
    std::wstring sChiffres;
    for (const wchar_t* p = pszValeur; *p; ++p)
        if (s_bChiffre(*p)) sChiffres += *p;
    size_t nPositions = 0;
    for (const char* f = pszFormat; *f; ++f) nPositions += *f == 'C' || *f == '0';
    psSortie->Set(pszValeur);
    if (nPositions == sChiffres.size() + 1) {
        if (m_eType == 77) return;
        sChiffres.insert(sChiffres.begin(), L'0');
    } else if (nPositions != sChiffres.size()) {
        return;
    }
    std::wstring s;
    size_t i = 0;
    for (const char* f = pszFormat; *f; ++f) {
        if (*f == 'C') {
            s += sChiffres[i++];
        } else if (*f == '0') {
            if (sChiffres[i] != L'0') return;
            s += sChiffres[i++];
        } else {
            s += static_cast<wchar_t>(*f);
        }
    }
    psSortie->Set(s.c_str());
}

bool CMasqueTextePredefini::vbReformatePourColler(const wchar_t* pszColle, CTString* psSortie, CTString&, int) {
    if (pszColle == nullptr) pszColle = L"";
    std::wstring s = pszColle;
    switch (m_eType) {
        case 5: {
            std::wstring sChiffres;
            for (wchar_t c : s)
                if (s_bChiffre(c)) sChiffres += c;
            s = sChiffres;
            break;
        }
        case 10: case 16: case 65:
            if (s.size() > 2 && s.front() == L'"' && s.back() == L'"') s = s.substr(1, s.size() - 2);
            break;
        case 17: case 62: case 66: case 67: {
            std::wstring sSans;
            for (wchar_t c : s)
                if (c != L' ') sSans += c;
            s = sSans;
            break;
        }
        default:
            break;
    }
    psSortie->Set(s.c_str());
    return true;
}

int CMasqueTextePredefini::nCalculLUHN(const CTString& sChiffres) {
    const wchar_t* psz = sChiffres.pszGet();
    const long n = sChiffres.nTaille();
    // Only the sum modulo 10 matters: it is kept reduced (a character other
    // than a digit may count for any value, negative or huge).
    int64_t nSomme = 0;
    for (long i = n - 1, k = 0; i >= 0; --i, ++k) {
        int64_t v = static_cast<int64_t>(psz[i]) - L'0';
        if (k % 2 == 0) {
            v *= 2;
            if (v > 9) v -= 9;
        }
        nSomme = ((nSomme + v) % 10 + 10) % 10;
    }
    return static_cast<int>((10 - nSomme) % 10);
}

wchar_t CMasqueTextePredefini::cCleISBN10(const wchar_t* pszNeufChiffres) {
    int nSomme = 0;
    for (int i = 0; i < 9; ++i) nSomme += (10 - i) * (pszNeufChiffres[i] - L'0');
    const int r = nSomme % 11;
    if (r == 0) return L'0';
    if (r == 1) return L'X';
    return static_cast<wchar_t>(L'0' + 11 - r);
}

wchar_t CMasqueTextePredefini::cCleISBN13(const wchar_t* pszDouzeChiffres) {
    int nSomme = 0;
    for (int i = 0; i < 12; ++i) nSomme += (i % 2 ? 3 : 1) * (pszDouzeChiffres[i] - L'0');
    return static_cast<wchar_t>(L'0' + (10 - nSomme % 10) % 10);
}

bool CMasqueTextePredefini::vbAccepteSaisie(int* pnCaractere, unsigned* pnDebutSel, unsigned* pnFinSel,
                                            CTString* psTexte, int* pbGere, CObjetAPCode*) {
    *pbGere = 0;
    const int c = *pnCaractere;
    const bool bChiffre = c >= '0' && c <= '9';
    const long nTaille = psTexte->nTaille();
    const bool bEnFin = s_bEnFin(*psTexte, *pnDebutSel, *pnFinSel);
    switch (m_eType) {
        case 18:
            _bSupprimeAccent(pnCaractere);
            return true;
        case 21:
            if (bEnFin && bChiffre && nTaille <= 12 && s_bChiffre(psTexte->cGetChar(nTaille - 1))) {
                const wchar_t szAjout[3] = {static_cast<wchar_t>(c), L'.', 0};
                return s_bAjoute(psTexte, szAjout, pnDebutSel, pnFinSel, pbGere);
            }
            return true;
        case 22: {
            if (c == '.' && bEnFin && psTexte->cGetChar(nTaille - 1) == L'.') return false;
            const wchar_t* pszComplete = nullptr;
            if (bEnFin && c == '7' && std::wcscmp(psTexte->pszGet(), L"12") == 0) pszComplete = L"127.0.0.1";
            if (bEnFin && c == '2' && std::wcscmp(psTexte->pszGet(), L"19") == 0) pszComplete = L"192.168.";
            if (pszComplete != nullptr) {
                psTexte->Set(pszComplete);
                *pnDebutSel = 3;
                *pnFinSel = static_cast<unsigned>(psTexte->nTaille());
                *pbGere = 1;
            }
            return true;
        }
        case 24: case 25: case 35: {
            if (!bChiffre) return true;
            // The Luhn key follows the eighth digit (and, for kind 25, the
            // thirteenth). The text must be digits only: a hyphen of kind
            // 35 would otherwise count in the key and the key would land
            // before the last digit.
            bool bQueChiffres = true;
            for (long i = 0; i < nTaille; ++i) bQueChiffres = bQueChiffres && s_bChiffre(psTexte->cGetChar(i));
            if (bQueChiffres && (nTaille == 7 || (m_eType == 25 && nTaille == 12))) {
                CTString sChiffres(psTexte->pszGet());
                sChiffres.Add(static_cast<wchar_t>(c));
                const wchar_t szAjout[3] = {static_cast<wchar_t>(c),
                                            static_cast<wchar_t>(L'0' + nCalculLUHN(sChiffres)), 0};
                return s_bAjoute(psTexte, szAjout, pnDebutSel, pnFinSel, pbGere);
            }
            return true;
        }
        case 30: {
            const size_t nAutres = s_nSansEspace(psTexte->pszGet());
            if (c == ' ') return nAutres % 4 == 0;
            if (nAutres % 4 == 3 && nAutres <= 32 && c != CAR_RETOUR_ARRIERE) {
                const wchar_t szAjout[3] = {static_cast<wchar_t>(c), L' ', 0};
                s_bAjoute(psTexte, szAjout, pnDebutSel, pnFinSel, pbGere);
                if (!bChiffre) s_Majuscule(psTexte);
                return true;
            }
            return true;
        }
        case 61: {
            // Groups of 5, 5, 11 and 2: a space only ends a group (5, 10 or
            // 21 characters, once); the character that completes one of the
            // first three groups at the end of the text brings its space.
            const size_t nAutres = s_nSansEspace(psTexte->pszGet());
            if (c == ' ') {
                const bool bFinGroupe = nAutres == 5 || nAutres == 10 || nAutres == 21;
                return bFinGroupe && !(nTaille > 0 && psTexte->cGetChar(nTaille - 1) == L' ');
            }
            const bool bAlnum = bChiffre || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            if (bAlnum && bEnFin && (nAutres == 4 || nAutres == 9 || nAutres == 20) &&
                psTexte->cGetChar(nTaille - 1) != L' ') {
                CTString sNouveau(psTexte->pszGet());
                const wchar_t szAjout[3] = {static_cast<wchar_t>(c), L' ', 0};
                sNouveau.Add(szAjout);
                if (!bChiffre) s_Majuscule(&sNouveau);
                // The holder inserts (and refuses) what does not fit.
                if (!bEstValideEnSaisie(sNouveau.pszGet())) return true;
                psTexte->Set(sNouveau.pszGet());
                *pnDebutSel = *pnFinSel = static_cast<unsigned>(psTexte->nTaille());
                *pbGere = 1;
            }
            return true;
        }
        case 44: case 60:
            return bAccepteISBN(c, psTexte, pnDebutSel, pnFinSel, pbGere);
        case 75: case 76: case 77:
            if (bEnFin && c != CAR_RETOUR_ARRIERE) return bAccepteTelephone(c, psTexte, pnDebutSel, pnFinSel, pbGere);
            return true;
        default:
            return true;
    }
}

bool CMasqueTextePredefini::bAccepteTelephone(int nCaractere, CTString* psTexte, unsigned* pnDebutSel,
                                              unsigned* pnFinSel, int* pbGere) {
    CTString sNouveau(psTexte->pszGet());
    sNouveau.Add(static_cast<wchar_t>(nCaractere));
    const char* pszFormat = pszFormatTelephone(m_eType, sNouveau.pszGet());
    const size_t nFormat = std::strlen(pszFormat);
    const size_t n = static_cast<size_t>(sNouveau.nTaille());
    if (n > nFormat) return false;
    for (size_t i = 0; i < n; ++i) {
        const wchar_t c = sNouveau.cGetChar(static_cast<long>(i));
        const char f = pszFormat[i];
        const bool bOk = f == 'C' ? s_bChiffre(c) : f == '0' ? c == L'0' : c == static_cast<wchar_t>(f);
        if (!bOk) return true;
    }
    if (n < nFormat && (pszFormat[n] == ' ' || pszFormat[n] == '-')) {
        const wchar_t szAjout[3] = {static_cast<wchar_t>(nCaractere), static_cast<wchar_t>(pszFormat[n]), 0};
        return s_bAjoute(psTexte, szAjout, pnDebutSel, pnFinSel, pbGere);
    }
    return true;
}

bool CMasqueTextePredefini::bAccepteISBN(int nCaractere, CTString* psTexte, unsigned* pnDebutSel,
                                         unsigned* pnFinSel, int* pbGere) {
    const bool bChiffre = nCaractere >= '0' && nCaractere <= '9';
    const bool bTiret = nCaractere == '-';
    if (!bChiffre && !bTiret) return true;
    // The text cut at its hyphens; kind 60 has a prefix part in front.
    std::vector<std::wstring> tabParties(1);
    for (const wchar_t* p = psTexte->pszGet(); *p; ++p) {
        if (*p == L'-') {
            tabParties.emplace_back();
        } else {
            tabParties.back() += *p;
        }
    }
    const size_t nPrefixe = m_eType == 60 ? 1 : 0;
    const size_t nParties = tabParties.size();
    auto nChiffres = [&](size_t nDe, size_t nA) {
        size_t n = 0;
        for (size_t i = nDe; i < nA && i < nParties; ++i)
            for (wchar_t c : tabParties[i]) n += s_bChiffre(c);
        return n;
    };
    const wchar_t szChiffre[2] = {static_cast<wchar_t>(nCaractere), 0};
    if (nPrefixe == 1 && nParties == 1) {
        // The three-digit prefix.
        const size_t n = tabParties[0].size();
        if (n == 3) return bTiret;
        if (n == 2 && bChiffre) {
            const wchar_t szAjout[3] = {szChiffre[0], L'-', 0};
            return s_bAjoute(psTexte, szAjout, pnDebutSel, pnFinSel, pbGere);
        }
        return true;
    }
    switch (nParties - nPrefixe) {
        case 1: {  // the group: at most 5 digits
            const size_t n = tabParties[nPrefixe].size();
            if (n == 5) return bTiret;
            if (n == 4 && bChiffre) {
                const wchar_t szAjout[3] = {szChiffre[0], L'-', 0};
                return s_bAjoute(psTexte, szAjout, pnDebutSel, pnFinSel, pbGere);
            }
            return true;
        }
        case 2: {  // group and publisher: at most 8 digits
            const size_t n = nChiffres(nPrefixe, nPrefixe + 2);
            if (n >= 8) return bTiret;
            if (n == 7 && bChiffre) {
                const wchar_t szAjout[3] = {szChiffre[0], L'-', 0};
                return s_bAjoute(psTexte, szAjout, pnDebutSel, pnFinSel, pbGere);
            }
            return true;
        }
        case 3: {  // group, publisher and title: 9 digits, then the key
            const size_t n = nChiffres(nPrefixe, nPrefixe + 3);
            if (n >= 9) return bTiret;
            if (n == 8 && bChiffre) {
                std::wstring sChiffres;
                for (size_t i = 0; i < nParties; ++i)
                    for (wchar_t c : tabParties[i])
                        if (s_bChiffre(c)) sChiffres += c;
                sChiffres += szChiffre[0];
                wchar_t cCle;
                if (nPrefixe == 1) {
                    if (sChiffres.size() != 12) return true;
                    cCle = cCleISBN13(sChiffres.c_str());
                } else {
                    if (sChiffres.size() != 9) return true;
                    cCle = cCleISBN10(sChiffres.c_str());
                }
                const wchar_t szAjout[4] = {szChiffre[0], L'-', cCle, 0};
                return s_bAjoute(psTexte, szAjout, pnDebutSel, pnFinSel, pbGere);
            }
            return true;
        }
        default:  // the check character: no further hyphen
            return bChiffre;
    }
}
