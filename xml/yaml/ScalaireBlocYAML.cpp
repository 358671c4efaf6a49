#include "xml/yaml/ScalaireBlocYAML.h"

#include <vector>

namespace {

struct SLigneBlocYAML {
    size_t nRetrait;   // leading spaces
    size_t nDebut;     // first byte of the line
    size_t nFin;       // its line break (or the end of the text)
    bool bVide;        // spaces only, or nothing
};

inline bool bFinLigne(const char* p, size_t i, size_t n) { return i >= n || p[i] == '\n' || p[i] == '\r'; }

size_t nLigneSuivante(const char* p, size_t i, size_t n) {
    while (!bFinLigne(p, i, n)) ++i;
    if (i < n && p[i] == '\r') ++i;
    if (i < n && p[i] == '\n') ++i;
    return i;
}

}  // namespace

bool YAML_bLitScalaireBloc(const char* p, size_t n, size_t i, int nParent, std::string& sValeur, size_t& nFin) {
    const bool bPlie = p[i] == '>';
    char cChomp = 0;  // '-' strip, '+' keep, 0 clip
    int nIndicateur = 0;
    size_t j = i + 1;
    for (int k = 0; k < 2 && j < n; ++k) {
        if ((p[j] == '-' || p[j] == '+') && !cChomp) {
            cChomp = p[j++];
        } else if (p[j] >= '1' && p[j] <= '9' && !nIndicateur) {
            nIndicateur = p[j++] - '0';
        }
    }
    // The rest of the header: blanks, then a comment or nothing.
    size_t k = j;
    while (k < n && (p[k] == ' ' || p[k] == '\t')) ++k;
    if (!bFinLigne(p, k, n) && (p[k] != '#' || k == j)) {
        nFin = k;
        return false;
    }
    // The lines of the scalar.
    std::vector<SLigneBlocYAML> tab;
    size_t nRetrait = nIndicateur ? static_cast<size_t>(nParent < 0 ? 0 : nParent) + static_cast<size_t>(nIndicateur)
                                  : 0;
    size_t d = nLigneSuivante(p, k, n);
    nFin = d;
    size_t nMaxVide = 0;
    bool bFixe = nIndicateur != 0;  // the indentation is known
    while (d < n) {
        SLigneBlocYAML l{0, d, d, false};
        while (d + l.nRetrait < n && p[d + l.nRetrait] == ' ') ++l.nRetrait;
        l.nFin = d + l.nRetrait;
        while (!bFinLigne(p, l.nFin, n)) ++l.nFin;
        l.bVide = l.nFin == d + l.nRetrait;
        if (!l.bVide && l.nRetrait == 0 && l.nFin - d >= 3 &&
            (p[d] == '-' || p[d] == '.') && p[d + 1] == p[d] && p[d + 2] == p[d] &&
            (d + 3 >= n || p[d + 3] == ' ' || p[d + 3] == '\t' || bFinLigne(p, d + 3, n))) {
            break;  // a document marker
        }
        if (!bFixe && !l.bVide) {
            // The first non-empty line sets the indentation, deeper than
            // the parent's (and than the leading empty lines).
            if (static_cast<int>(l.nRetrait) <= nParent || l.nRetrait < nMaxVide) break;
            nRetrait = l.nRetrait;
            bFixe = true;
        }
        if (l.bVide) {
            if (bFixe && l.nRetrait > nRetrait) l.bVide = false;  // spaces beyond the indentation are text
            if (!bFixe && l.nRetrait > nMaxVide) nMaxVide = l.nRetrait;
        } else if (l.nRetrait < nRetrait) {
            break;
        }
        tab.push_back(l);
        d = nLigneSuivante(p, l.nFin, n);
        nFin = d;
    }
    // Trailing empty lines are the chomping's; the text stops at the last
    // line with content.
    size_t nContenu = tab.size();
    while (nContenu > 0 && tab[nContenu - 1].bVide) --nContenu;
    sValeur.clear();
    bool bPrecedentPlus = false;  // the previous text line was more indented (folded scalars)
    size_t nVidesEnAttente = 0;
    bool bTexte = false;
    for (size_t m = 0; m < nContenu; ++m) {
        const SLigneBlocYAML& l = tab[m];
        if (l.bVide) {
            ++nVidesEnAttente;
            continue;
        }
        const size_t nDebutTexte = l.nDebut + nRetrait;
        const bool bPlus = nDebutTexte < l.nFin && (p[nDebutTexte] == ' ' || p[nDebutTexte] == '\t');
        if (bTexte) {
            if (!bPlie || bPlus || bPrecedentPlus) {
                sValeur.append(1 + nVidesEnAttente, '\n');
            } else if (nVidesEnAttente) {
                sValeur.append(nVidesEnAttente, '\n');
            } else {
                sValeur += ' ';
            }
        } else {
            sValeur.append(nVidesEnAttente, '\n');
        }
        nVidesEnAttente = 0;
        sValeur.append(p + nDebutTexte, l.nFin - nDebutTexte);
        bTexte = true;
        bPrecedentPlus = bPlus;
    }
    if (cChomp == '+') {
        if (bTexte) sValeur += '\n';
        sValeur.append(nVidesEnAttente + (tab.size() - nContenu), '\n');
    } else if (cChomp == 0 && bTexte) {
        sValeur += '\n';
    }
    return true;
}

namespace {

// From the line break at i: past it, the blanks and the empty lines that
// follow (counted in nVides), to the next line's first character.
size_t nPlieLigne(const char* p, size_t n, size_t i, size_t& nVides) {
    i += (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ? 2 : 1;
    while (true) {
        while (i < n && (p[i] == ' ' || p[i] == '\t')) ++i;
        if (i < n && (p[i] == '\n' || p[i] == '\r')) {
            ++nVides;
            i += (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        return i;
    }
}

void AjouteUTF8(std::string& s, unsigned long c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

bool YAML_bLitScalaireCite(const char* p, size_t n, size_t i, std::string& sValeur, size_t& nFin) {
    const char q = p[i++];
    sValeur.clear();
    size_t nGarde = 0;  // the text up to here is kept whole (escapes): blanks before a break are dropped after it
    while (i < n) {
        const char c = p[i];
        if (c == q) {
            if (q == '\'' && i + 1 < n && p[i + 1] == '\'') {
                sValeur += '\'';
                i += 2;
                nGarde = sValeur.size();
                continue;
            }
            nFin = i;
            return true;
        }
        if (c == '\n' || c == '\r') {
            // Folding: trailing blanks go, then the empty lines count.
            while (sValeur.size() > nGarde && (sValeur.back() == ' ' || sValeur.back() == '\t')) sValeur.pop_back();
            size_t nVides = 0;
            i = nPlieLigne(p, n, i, nVides);
            if (nVides) {
                sValeur.append(nVides, '\n');
            } else {
                sValeur += ' ';
            }
            nGarde = sValeur.size();
            continue;
        }
        if (q == '"' && c == '\\' && i + 1 < n) {
            const char e = p[++i];
            ++i;
            unsigned long nCode = 0;
            int nChiffres = 0;
            switch (e) {
                case '0': sValeur += '\0'; break;
                case 'a': sValeur += '\a'; break;
                case 'b': sValeur += '\b'; break;
                case 't': case '\t': sValeur += '\t'; break;
                case 'n': sValeur += '\n'; break;
                case 'v': sValeur += '\v'; break;
                case 'f': sValeur += '\f'; break;
                case 'r': sValeur += '\r'; break;
                case 'e': sValeur += '\x1b'; break;
                case ' ': case '"': case '/': case '\\': sValeur += e; break;
                case 'N': AjouteUTF8(sValeur, 0x85); break;
                case '_': AjouteUTF8(sValeur, 0xA0); break;
                case 'L': AjouteUTF8(sValeur, 0x2028); break;
                case 'P': AjouteUTF8(sValeur, 0x2029); break;
                case 'x': nChiffres = 2; break;
                case 'u': nChiffres = 4; break;
                case 'U': nChiffres = 8; break;
                case '\r':
                case '\n':
                    // An escaped break: the lines join, the next one's
                    // leading blanks dropped.
                    if (e == '\r' && i < n && p[i] == '\n') ++i;
                    while (i < n && (p[i] == ' ' || p[i] == '\t')) ++i;
                    break;
                default: sValeur += e; break;  // the library refuses the others first
            }
            for (int k = 0; k < nChiffres && i < n; ++k, ++i) {
                const char h = p[i];
                nCode = nCode * 16 + static_cast<unsigned long>(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
            }
            if (nChiffres) AjouteUTF8(sValeur, nCode);
            nGarde = sValeur.size();
            continue;
        }
        sValeur += c;
        ++i;
    }
    nFin = n;
    return false;
}

namespace {

inline bool bIndicateurDeFlux(char c) { return c == ',' || c == '[' || c == ']' || c == '{' || c == '}'; }
inline bool bBlancOuFinDeLigne(const char* p, size_t i, size_t n) {
    return i >= n || p[i] == ' ' || p[i] == '\t' || p[i] == '\n' || p[i] == '\r';
}

}  // namespace

std::string YAML_sLitScalaireSimpleFlux(const char* p, size_t n, size_t i) {
    std::string s;
    auto Coupe = [&s] {
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    };
    while (i < n) {
        const char c = p[i];
        if (bIndicateurDeFlux(c)) break;
        if (c == ':' && !s.empty() && (bBlancOuFinDeLigne(p, i + 1, n) || bIndicateurDeFlux(p[i + 1]))) break;
        if ((c == ' ' || c == '\t') && i + 1 < n && p[i + 1] == '#') break;
        if (c == '\n' || c == '\r') {
            Coupe();
            size_t nVides = 0;
            i = nPlieLigne(p, n, i, nVides);
            if (i >= n || p[i] == '#' || bIndicateurDeFlux(p[i]) ||
                (p[i] == ':' && (bBlancOuFinDeLigne(p, i + 1, n) || bIndicateurDeFlux(p[i + 1])))) {
                break;
            }
            if (nVides) {
                s.append(nVides, '\n');
            } else {
                s += ' ';
            }
            continue;
        }
        s += c;
        ++i;
    }
    Coupe();
    return s;
}

std::string YAML_sTexteBibliotheque(const char* p, size_t n, std::vector<bool>& tabFlux) {
    std::string s(p, n);
    tabFlux.assign(n, false);
    int nFlux = 0;
    char cAvant = 0;  // the last byte of content in the flow collection
    for (size_t i = 0; i < n; ++i) {
        const char c = p[i];
        tabFlux[i] = nFlux > 0;
        // A quote opens a scalar only where a token begins ("it's" is plain).
        const bool bDebut = i == 0 || p[i - 1] == ' ' || p[i - 1] == '\t' || p[i - 1] == '\n' || p[i - 1] == '\r' ||
                            bIndicateurDeFlux(p[i - 1]) || p[i - 1] == ':' || p[i - 1] == '?' || p[i - 1] == '-';
        if ((c == '"' || c == '\'') && bDebut) {
            // A quoted scalar, its line breaks joined inside a flow collection.
            for (++i; i < n; ++i) {
                tabFlux[i] = nFlux > 0;
                if (c == '"' && p[i] == '\\') {
                    ++i;
                    if (i < n) tabFlux[i] = nFlux > 0;
                    if (i < n && nFlux > 0 && (p[i] == '\n' || p[i] == '\r')) s[i] = ' ';
                    continue;
                }
                if (p[i] == c) {
                    if (c == '\'' && i + 1 < n && p[i + 1] == '\'') {
                        ++i;
                        tabFlux[i] = nFlux > 0;
                        continue;
                    }
                    break;
                }
                if (nFlux > 0 && (p[i] == '\n' || p[i] == '\r')) s[i] = ' ';
            }
            cAvant = c;
            continue;
        }
        if (c == '#' && (i == 0 || p[i - 1] == ' ' || p[i - 1] == '\t' || p[i - 1] == '\n' || p[i - 1] == '\r')) {
            for (; i < n && p[i] != '\n' && p[i] != '\r'; ++i) {
                tabFlux[i] = nFlux > 0;
                if (nFlux > 0) s[i] = ' ';
            }
            if (i < n) {
                tabFlux[i] = nFlux > 0;
                if (nFlux > 0) s[i] = ' ';
            }
            continue;
        }
        if (nFlux == 0) {
            // Block context: only the start of a flow collection matters
            // here; block scalars and plain text pass as they are.
            if (c == '[' || c == '{') {
                ++nFlux;
                tabFlux[i] = true;
                cAvant = c;
            } else if (c == '|' || c == '>') {
                // A block scalar's text may hold brackets: skip to the end
                // of its lines, which the library reads as they are.
                std::string sValeur;
                size_t nFin = 0;
                size_t nLigne = i;
                while (nLigne > 0 && p[nLigne - 1] != '\n') --nLigne;
                size_t nRetrait = 0;
                while (nLigne + nRetrait < i && p[nLigne + nRetrait] == ' ') ++nRetrait;
                if (YAML_bLitScalaireBloc(p, n, i, static_cast<int>(nRetrait), sValeur, nFin) && nFin > i) i = nFin - 1;
            } else if ((c == '-' || c == '?' || c == ':') && bBlancOuFinDeLigne(p, i + 1, n)) {
                // an indicator
            } else if (c == '&' || c == '!' || c == '*') {
                while (i + 1 < n && !bBlancOuFinDeLigne(p, i + 1, n)) ++i;
            } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                // Plain text of block context runs to the end of its line,
                // ": " or " #".
                while (i + 1 < n && p[i + 1] != '\n' && p[i + 1] != '\r' &&
                       !((p[i + 1] == ' ' || p[i + 1] == '\t') && i + 2 < n && p[i + 2] == '#') &&
                       !(p[i + 1] == ':' && bBlancOuFinDeLigne(p, i + 2, n))) {
                    ++i;
                }
            }
            continue;
        }
        if (c == '[' || c == '{') {
            ++nFlux;
        } else if (c == ']' || c == '}') {
            --nFlux;
        } else if (c == '\n' || c == '\r') {
            s[i] = ' ';
            continue;
        } else if ((c == '?' || c == ':') && i + 1 < n && !bBlancOuFinDeLigne(p, i + 1, n) && !bIndicateurDeFlux(p[i + 1]) &&
                   (cAvant == '[' || cAvant == '{' || cAvant == ',' || cAvant == ':' || cAvant == '?')) {
            // A plain scalar that begins with an indicator character.
            s[i] = 'x';
        }
        if (c != ' ' && c != '\t') cAvant = c;
    }
    return s;
}
