#include "host/db/DefautDB.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <limits>

namespace kvdb {

namespace {

// A constant during the evaluation.
struct SConstanteDefaut {
    enum class EGenre { Nul, Entier, Reel, Texte } eGenre = EGenre::Nul;
    int64_t nEntier = 0;
    double dReel = 0;
    std::wstring sTexte;
    double dNombre() const { return eGenre == EGenre::Entier ? static_cast<double>(nEntier) : dReel; }
};

std::wstring sTexteConstanteDefaut(const SConstanteDefaut& c) {
    if (c.eGenre == SConstanteDefaut::EGenre::Entier) return std::to_wstring(c.nEntier);
    if (c.eGenre == SConstanteDefaut::EGenre::Reel) {
        wchar_t sz[40];
        std::swprintf(sz, 40, L"%.17g", c.dReel);
        return sz;
    }
    return c.sTexte;
}

// Recursive descent over the text; the depth is bounded so that nested
// parentheses or signs cannot exhaust the stack.
class CEvaluateurDefaut {
public:
    explicit CEvaluateurDefaut(const std::wstring& s) : m_s(s) {}

    bool bEvalue(SConstanteDefaut* pc) {
        if (!bExpression(pc, 0)) return false;
        Blancs();
        if (m_n < m_s.size()) return bRefus("unexpected text after the value");
        return true;
    }
    const std::string& sErreur() const { return m_sErreur; }

private:
    static constexpr int PROFONDEUR_MAX = 200;

    bool bRefus(const std::string& s) {
        if (m_sErreur.empty()) m_sErreur = s;
        return false;
    }
    void Blancs() {
        while (m_n < m_s.size() && std::iswspace(static_cast<wint_t>(m_s[m_n]))) ++m_n;
    }
    bool bVoit(const wchar_t* psz) {
        Blancs();
        size_t k = 0;
        while (psz[k] && m_n + k < m_s.size() && m_s[m_n + k] == psz[k]) ++k;
        if (psz[k]) return false;
        m_n += k;
        return true;
    }
    bool bExpression(SConstanteDefaut* pc, int nProf) {
        if (!bTerme(pc, nProf)) return false;
        for (;;) {
            if (bVoit(L"||")) {
                SConstanteDefaut d;
                if (!bTerme(&d, nProf)) return false;
                if (pc->eGenre == SConstanteDefaut::EGenre::Nul || d.eGenre == SConstanteDefaut::EGenre::Nul) {
                    *pc = SConstanteDefaut();
                } else {
                    pc->sTexte = sTexteConstanteDefaut(*pc) + sTexteConstanteDefaut(d);
                    pc->eGenre = SConstanteDefaut::EGenre::Texte;
                }
            } else if (bVoit(L"+")) {
                if (!bOperation(pc, L'+', nProf)) return false;
            } else if (bVoit(L"-")) {
                if (!bOperation(pc, L'-', nProf)) return false;
            } else {
                return true;
            }
        }
    }
    bool bTerme(SConstanteDefaut* pc, int nProf) {
        if (!bFacteur(pc, nProf)) return false;
        for (;;) {
            if (bVoit(L"*")) {
                if (!bOperation(pc, L'*', nProf)) return false;
            } else if (bVoit(L"/")) {
                if (!bOperation(pc, L'/', nProf)) return false;
            } else {
                return true;
            }
        }
    }
    bool bOperation(SConstanteDefaut* pc, wchar_t cOp, int nProf) {
        SConstanteDefaut d;
        if (!(cOp == L'+' || cOp == L'-' ? bTerme(&d, nProf) : bFacteur(&d, nProf))) return false;
        using G = SConstanteDefaut::EGenre;
        if (pc->eGenre == G::Texte || d.eGenre == G::Texte) return bRefus("arithmetic on a text");
        if (pc->eGenre == G::Nul || d.eGenre == G::Nul) {
            *pc = SConstanteDefaut();
            return true;
        }
        if (pc->eGenre == G::Entier && d.eGenre == G::Entier && cOp != L'/') {
            int64_t r = 0;
            bool bDeborde = cOp == L'+'   ? __builtin_add_overflow(pc->nEntier, d.nEntier, &r)
                            : cOp == L'-' ? __builtin_sub_overflow(pc->nEntier, d.nEntier, &r)
                                          : __builtin_mul_overflow(pc->nEntier, d.nEntier, &r);
            if (!bDeborde) {
                pc->nEntier = r;
                return true;
            }
        }
        if (pc->eGenre == G::Entier && d.eGenre == G::Entier && cOp == L'/') {
            if (d.nEntier == 0) return bRefus("division by zero");
            if (!(pc->nEntier == std::numeric_limits<int64_t>::min() && d.nEntier == -1) &&
                pc->nEntier % d.nEntier == 0) {
                pc->nEntier /= d.nEntier;
                return true;
            }
        }
        const double a = pc->dNombre(), b = d.dNombre();
        if (cOp == L'/' && b == 0) return bRefus("division by zero");
        const double r = cOp == L'+' ? a + b : cOp == L'-' ? a - b : cOp == L'*' ? a * b : a / b;
        if (!std::isfinite(r)) return bRefus("the value is out of range");
        pc->eGenre = G::Reel;
        pc->dReel = r;
        return true;
    }
    bool bFacteur(SConstanteDefaut* pc, int nProf) {
        if (nProf >= PROFONDEUR_MAX) return bRefus("the expression is nested too deeply");
        using G = SConstanteDefaut::EGenre;
        if (bVoit(L"(")) {
            if (!bExpression(pc, nProf + 1)) return false;
            if (!bVoit(L")")) return bRefus("a parenthesis is not closed");
            return true;
        }
        if (bVoit(L"-")) {
            if (!bFacteur(pc, nProf + 1)) return false;
            if (pc->eGenre == G::Texte) return bRefus("arithmetic on a text");
            if (pc->eGenre == G::Entier) {
                if (pc->nEntier == std::numeric_limits<int64_t>::min()) {
                    pc->eGenre = G::Reel;
                    pc->dReel = -static_cast<double>(pc->nEntier);
                } else {
                    pc->nEntier = -pc->nEntier;
                }
            } else if (pc->eGenre == G::Reel) {
                pc->dReel = -pc->dReel;
            }
            return true;
        }
        if (bVoit(L"+")) {
            if (!bFacteur(pc, nProf + 1)) return false;
            if (pc->eGenre == G::Texte) return bRefus("arithmetic on a text");
            return true;
        }
        Blancs();
        if (m_n >= m_s.size()) return bRefus("a value is missing");
        const wchar_t c = m_s[m_n];
        if (c == L'\'') return bTexte(pc);
        if ((c >= L'0' && c <= L'9') || c == L'.') return bNombre(pc);
        if (std::iswalpha(static_cast<wint_t>(c)) || c == L'_') {
            size_t nFin = m_n;
            while (nFin < m_s.size() && (std::iswalnum(static_cast<wint_t>(m_s[nFin])) || m_s[nFin] == L'_')) ++nFin;
            std::wstring sMot = m_s.substr(m_n, nFin - m_n);
            for (wchar_t& w : sMot) w = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(w)));
            if (sMot == L"NULL" || sMot == L"TRUE" || sMot == L"FALSE") {
                m_n = nFin;
                *pc = SConstanteDefaut();
                if (sMot != L"NULL") pc->eGenre = G::Entier, pc->nEntier = sMot == L"TRUE" ? 1 : 0;
                return true;
            }
            std::string sNom;
            for (wchar_t w : m_s.substr(m_n, nFin - m_n)) sNom += w < 128 ? static_cast<char>(w) : '?';
            return bRefus(sNom + " is not a constant: this engine keeps a constant default only");
        }
        return bRefus("this engine keeps a constant default only (numbers, texts, + - * / ||)");
    }
    bool bTexte(SConstanteDefaut* pc) {
        ++m_n;  // the opening quote
        std::wstring s;
        for (;;) {
            if (m_n >= m_s.size()) return bRefus("a text is not closed");
            const wchar_t c = m_s[m_n++];
            if (c == L'\'') {
                if (m_n < m_s.size() && m_s[m_n] == L'\'') {
                    s += L'\'';
                    ++m_n;
                    continue;
                }
                break;
            }
            s += c;
        }
        pc->eGenre = SConstanteDefaut::EGenre::Texte;
        pc->sTexte = std::move(s);
        return true;
    }
    bool bNombre(SConstanteDefaut* pc) {
        size_t nFin = m_n;
        bool bReel = false;
        while (nFin < m_s.size() && m_s[nFin] >= L'0' && m_s[nFin] <= L'9') ++nFin;
        if (nFin < m_s.size() && m_s[nFin] == L'.') {
            bReel = true;
            ++nFin;
            while (nFin < m_s.size() && m_s[nFin] >= L'0' && m_s[nFin] <= L'9') ++nFin;
        }
        if (nFin < m_s.size() && (m_s[nFin] == L'e' || m_s[nFin] == L'E')) {
            size_t k = nFin + 1;
            if (k < m_s.size() && (m_s[k] == L'+' || m_s[k] == L'-')) ++k;
            if (k < m_s.size() && m_s[k] >= L'0' && m_s[k] <= L'9') {
                bReel = true;
                nFin = k;
                while (nFin < m_s.size() && m_s[nFin] >= L'0' && m_s[nFin] <= L'9') ++nFin;
            }
        }
        std::string s;
        for (size_t k = m_n; k < nFin; ++k) s += static_cast<char>(m_s[k]);
        if (s == ".") return bRefus("a number has no digit");
        m_n = nFin;
        if (!bReel) {
            errno = 0;
            char* pFin = nullptr;
            const long long n = std::strtoll(s.c_str(), &pFin, 10);
            if (errno == 0 && pFin && *pFin == 0) {
                pc->eGenre = SConstanteDefaut::EGenre::Entier;
                pc->nEntier = n;
                return true;
            }
        }
        const double d = std::strtod(s.c_str(), nullptr);
        if (!std::isfinite(d)) return bRefus("the value is out of range");
        pc->eGenre = SConstanteDefaut::EGenre::Reel;
        pc->dReel = d;
        return true;
    }

    const std::wstring& m_s;
    size_t m_n = 0;
    std::string m_sErreur;
};

}  // namespace

bool bDefautDepuisExpression(const SRubrique& r, const std::wstring& sExpression, SValeur* pv, std::string* psErreur) {
    CEvaluateurDefaut ev(sExpression);
    SConstanteDefaut c;
    std::string sTexteUTF8;
    bVersUTF8(sExpression, &sTexteUTF8);
    if (!ev.bEvalue(&c)) {
        *psErreur = "DEFAULT " + sTexteUTF8 + ": " + ev.sErreur();
        return false;
    }
    if (c.eGenre == SConstanteDefaut::EGenre::Nul) {
        *pv = SValeur();
        return true;
    }
    std::string sValeur, sErr;
    if (!bVersUTF8(sTexteConstanteDefaut(c), &sValeur) || !bValeurDepuisTexte(r, sValeur, pv, &sErr)) {
        *psErreur = "DEFAULT " + sTexteUTF8 + ": " + (sErr.empty() ? "the value does not fit the item" : sErr);
        return false;
    }
    return true;
}

}  // namespace kvdb
