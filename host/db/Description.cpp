/*
 * Reads and writes the text that describes a database, and turns item values into text or bytes
 * and back. The parser builds a private schema line by line, checks it, and only then replaces the
 * caller's; the writer produces the same syntax. A record is its values end to end in item order,
 * each led by a kind byte, so decoding needs the table description used to encode. Computed items
 * are parsed again at each use, evaluated as a small tree, and their result passes through the
 * same text-to-value checks as a default.
 */
#include "host/db/Description.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <memory>
#include <sstream>

#include "base/text/CharHexa.h"

namespace kvdb {

namespace {

// In a record this byte stands where a value's kind byte would, so it must stay different from
// each EGenre value that EncodeValeur writes.
constexpr uint8_t MARQUE_MEMO = MARQUE_VALEUR_MEMO;

// Used for error messages: a name that cannot be converted shows as "?", so building the message
// never fails.
std::string sNarrow(const std::wstring& s) {
    std::string r;
    if (!bVersUTF8(s, &r)) return "?";
    return r;
}

// The words of a line, split on white space as a stream in the C locale
// splits them (without making a stream for each line: every opening of a
// database reads its schema text).
std::vector<std::string> tabMots(const std::string& sLigne) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed, so
    // the carriage return of a CRLF line never sticks to its last word.
    std::vector<std::string> tab;
    const auto bBlanc = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t i = 0;
    while (i < sLigne.size()) {
        while (i < sLigne.size() && bBlanc(sLigne[i])) ++i;
        size_t j = i;
        while (j < sLigne.size() && !bBlanc(sLigne[j])) ++j;
        // After trailing blanks j equals i; the test keeps an empty word out, so a blank line
        // gives an empty list.
        if (j > i) tab.emplace_back(sLigne, i, j - i);
        i = j;
    }
    return tab;
}

// The whole text must be a number: "12a" stops at the a and is refused. errno is cleared first
// because strtoll sets it on overflow but never resets it. *pn is written only on success.
bool bLitEntier(const std::string& s, int64_t* pn) {
    if (s.empty()) return false;
    errno = 0;
    char* pFin = nullptr;
    long long n = std::strtoll(s.c_str(), &pFin, 10);
    if (errno != 0 || *pFin != 0) return false;
    *pn = n;
    return true;
}

// strtoull accepts "-1" and wraps it to 18446744073709551615, so a leading minus is refused
// beforehand, and a leading space too, since strtoull would skip it.
bool bLitNonSigne(const std::string& s, uint64_t* pn) {
    if (s.empty() || s[0] == '-' || s[0] == ' ') return false;
    errno = 0;
    char* pFin = nullptr;
    unsigned long long n = std::strtoull(s.c_str(), &pFin, 10);
    if (errno != 0 || *pFin != 0) return false;
    *pn = n;
    return true;
}

// nHaut holds a high digit waiting for its low one, or -1. "4a" gives 4*16+10 = 74, while "4a6"
// ends with a digit still waiting and is refused. With bTirets, dashes are skipped wherever they
// stand. Empty text succeeds with no bytes.
bool bLitHexa(const std::string& s, std::string* pOctets, bool bTirets) {
    std::string r;
    int nHaut = -1;
    for (char c : s) {
        if (bTirets && c == '-') continue;
        int n = nChiffreHexaAscii(c);
        if (n < 0) return false;
        if (nHaut < 0) {
            nHaut = n;
        } else {
            r += static_cast<char>(nHaut * 16 + n);
            nHaut = -1;
        }
    }
    if (nHaut >= 0) return false;
    *pOctets = std::move(r);
    return true;
}

// The caller must have checked that s is all digits and has the length of its type, since
// std::stoi throws on anything else. nJour is where the month digits start: for type 14,
// "20240501" has its month at 4 (05) and its day at 6 (01). Type 11 has no date part and returns
// early.
bool bDateValide(const std::wstring& s, int nType) {
    auto n = [&](size_t i, size_t k) { return std::stoi(std::wstring(s, i, k)); };
    size_t nJour = 0;
    if (nType == 14 || nType == 34) nJour = 4;
    else if (nType == 10) nJour = 2;
    else if (nType == 11) return n(0, 2) < 24 && n(2, 2) < 60 && n(4, 2) < 60;
    int nMois = n(nJour, 2), nJ = n(nJour + 2, 2);
    if (nMois < 1 || nMois > 12 || nJ < 1 || nJ > 31) return false;
    if (nType == 34) return n(8, 2) < 24 && n(10, 2) < 60 && n(12, 2) < 60;
    return true;
}

// Seven bits go out at a time, lowest first, and the high bit says that another byte follows: 300
// is written AC 02. Zero still takes one byte.
void EcritVarint(std::string& s, uint64_t n) {
    while (n >= 0x80) {
        s += static_cast<char>(0x80 | (n & 0x7F));
        n >>= 7;
    }
    s += static_cast<char>(n);
}

// Reads at most ten bytes, enough for 64 bits at seven a byte. It fails when the input ends or the
// tenth byte still announces another. p has moved even on failure, so the caller must then give up
// on the buffer.
bool bLitVarint(const uint8_t*& p, const uint8_t* pFin, uint64_t* pn) {
    uint64_t n = 0;
    for (int nDecalage = 0; nDecalage < 64; nDecalage += 7) {
        if (p >= pFin) return false;
        uint8_t b = *p++;
        n |= static_cast<uint64_t>(b & 0x7F) << nDecalage;
        if (!(b & 0x80)) {
            *pn = n;
            return true;
        }
    }
    return false;
}

// Wide text as UTF-8, with units beyond U+10FFFF written 0xF8 + 4 bytes.
void EcritTexte(std::string& s, const std::wstring& t) {
    // The length prefix is the byte count: count first, then write in place.
    size_t n = 0;
    // These size classes must match the branches of the writing loop below exactly: the string is
    // resized once to n, and a difference would write past it or leave stray zero bytes. For
    // U+00E9 both give two bytes, C3 A9.
    for (wchar_t wc : t) {
        uint32_t c = static_cast<uint32_t>(wc);
        n += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : c <= 0x10FFFF ? 4 : 5;
    }
    EcritVarint(s, n);
    size_t k = s.size();
    s.resize(k + n);
    char* r = s.data() + k;
    for (wchar_t wc : t) {
        uint32_t c = static_cast<uint32_t>(wc);
        if (c < 0x80) {
            *r++ = static_cast<char>(c);
        } else if (c < 0x800) {
            *r++ = static_cast<char>(0xC0 | (c >> 6));
            *r++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *r++ = static_cast<char>(0xE0 | (c >> 12));
            *r++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *r++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c <= 0x10FFFF) {
            *r++ = static_cast<char>(0xF0 | (c >> 18));
            *r++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *r++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *r++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *r++ = static_cast<char>(0xF8);
            // The four bytes go most significant first.
            for (int i = 3; i >= 0; --i) *r++ = static_cast<char>((c >> (8 * i)) & 0xFF);
        }
    }
}

}  // namespace

// Only a to z are folded, so accented letters, which bNomValide lets into names, must match
// exactly: U+00E9 and U+00C9 make two different names.
bool bMemeNom(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        wchar_t x = a[i], y = b[i];
        if (x >= L'a' && x <= L'z') x -= 32;
        if (y >= L'a' && y <= L'z') y -= 32;
        if (x != y) return false;
    }
    return true;
}

// The length limit counts characters, not UTF-8 bytes. *psErreur is written only on refusal. A
// name may begin with a digit.
bool bNomValide(std::wstring_view s, std::string* psErreur) {
    if (s.empty()) {
        *psErreur = "empty name";
        return false;
    }
    if (s.size() > LONGUEUR_MAX_NOM) {
        *psErreur = "name longer than 256 characters";
        return false;
    }
    for (wchar_t c : s) {
        // Blanks and . + - # = are all left out, and the schema text relies on that: it uses them
        // as separators and marks without any quoting. Allowing one of them here would make
        // bAnalyseSchema cut names apart.
        bool bBon = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_' ||
                    (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
        if (!bBon) {
            *psErreur = "invalid character in name \"" + sNarrow(std::wstring(s)) + "\"";
            return false;
        }
    }
    return true;
}

// The result is the item's position, which keys, full-text indexes and record encoding all use to
// refer to it; -1 when no item has the name.
int STable::nRubrique(std::wstring_view s) const {
    for (size_t i = 0; i < tabRubriques.size(); ++i)
        if (bMemeNom(tabRubriques[i].sNom, s)) return static_cast<int>(i);
    return -1;
}

int STable::nCle(std::wstring_view s) const {
    for (size_t i = 0; i < tabCles.size(); ++i)
        if (bMemeNom(tabCles[i].sNom, s)) return static_cast<int>(i);
    return -1;
}

// The folding flags belong to the whole key and are repeated for each component, while the
// direction is per component. cle.tabRubriques and cle.tabDescendant must have the same length.
std::vector<SComposanteCle> STable::Composantes(const SCle& cle) const {
    std::vector<SComposanteCle> tab;
    for (size_t i = 0; i < cle.tabRubriques.size(); ++i)
        tab.push_back({tabRubriques[cle.tabRubriques[i]].nType, cle.dwPliage, static_cast<bool>(cle.tabDescendant[i])});
    return tab;
}

// Each block pointer is exchanged with null, so a block has a single owner and the source ends up
// empty. Without the self-assignment test Libere would free the very blocks to be moved. The
// blocks move one by one, so no other thread may use either list meanwhile.
CTablesStables& CTablesStables::operator=(CTablesStables&& o) noexcept {
    if (this == &o) return *this;
    Libere();
    for (size_t b = 0; b < NB_BLOCS; ++b) m_apBlocs[b].store(o.m_apBlocs[b].exchange(nullptr));
    m_nTaille.store(o.m_nTaille.exchange(0));
    return *this;
}

CTablesStables::~CTablesStables() { Libere(); }

// Taking each pointer out before deleting makes a second call harmless, as deleting null does
// nothing. References to tables of this list are dangling afterwards.
void CTablesStables::Libere() {
    for (auto& p : m_apBlocs) delete[] p.exchange(nullptr);
    m_nTaille.store(0);
}

// Tables never move once added, because a full block is followed by a new one instead of being
// reallocated. With ten tables a block, the table numbered 23 would go to block 2, slot 3. The
// size is read and later stored without a compare, so additions must come from one writer at a
// time. False means that the list is full.
bool CTablesStables::push_back(STable t, bool bCourante) {
    size_t n = m_nTaille.load();
    if (n >= TAILLE_BLOC * NB_BLOCS) return false;
    SElement* pBloc = m_apBlocs[n / TAILLE_BLOC].load();
    if (!pBloc) {
        pBloc = new SElement[TAILLE_BLOC];
        // Release order makes the constructed elements visible to a thread that loads this pointer
        // with acquire order.
        m_apBlocs[n / TAILLE_BLOC].store(pBloc, std::memory_order_release);
    }
    pBloc[n % TAILLE_BLOC].t = std::move(t);
    pBloc[n % TAILLE_BLOC].bCourante.store(bCourante);
    // The size is published last: a reader that sees n + 1 with acquire order also sees the block
    // and the table moved into it. Storing it earlier would expose a slot still being filled.
    m_nTaille.store(n + 1, std::memory_order_release);
    return true;
}

// Entries that are not current stay in the list and may share a name with a current one, so they
// are skipped and the search runs from the newest. The test i-- > 0 compares before decrementing,
// which keeps the unsigned index from wrapping at 0.
int SSchema::nTable(std::wstring_view s) const {
    for (size_t i = tabTables.size(); i-- > 0;)
        if (tabTables.bCourante(i) && bMemeNom(tabTables[i].sNom, s)) return static_cast<int>(i);
    return -1;
}

// Writes the schema as it will be after a change that has not been applied yet: entry nRetiree is
// left out and entry nAjoutee is written even if it is not marked current. A negative number
// matches no entry. *psTexte is replaced only on success.
bool bTexteSchema(const SSchema& schema, std::string* psTexte, std::string* psErreur, int nRetiree, int nAjoutee) {
    std::string s;
    auto nom = [](const std::wstring& w) {
        std::string u;
        bVersUTF8(w, &u);
        return u;
    };
    auto courante = [&](size_t nT) {
        if (static_cast<int>(nT) == nRetiree) return false;
        return static_cast<int>(nT) == nAjoutee || schema.tabTables.bCourante(nT);
    };
    // The current table of a name, as the change will leave it.
    auto table = [&](const std::wstring& sNom) {
        // The added table is tried first, because nTable ignores it until it is marked current and
        // could return the older entry of the same name.
        if (nAjoutee >= 0 && bMemeNom(schema.tabTables[nAjoutee].sNom, sNom)) return nAjoutee;
        int n = schema.nTable(sNom);
        return n == nRetiree ? -1 : n;
    };
    for (size_t nT = 0; nT < schema.tabTables.size(); ++nT) {
        if (!courante(nT)) continue;
        const STable& t = schema.tabTables[nT];
        s += "table " + nom(t.sNom) + "\n";
        for (const SRubrique& r : t.tabRubriques) {
            s += "item " + nom(r.sNom) + " " + std::to_string(r.nType);
            if (r.nTaille) s += " " + std::to_string(r.nTaille);
            if (r.bDefaut) {
                // The default is written as a single word, and the reader splits on blanks and
                // cuts the line at '#'. A default of "a b" would come back as "default=a" followed
                // by a stray "b", so it is refused here instead.
                std::string sV = sTexteValeur(r.vDefaut);
                if (sV.empty() || sV.find_first_of(" \t\r\n#") != std::string::npos) {
                    *psErreur = "the default of item " + nom(r.sNom) + " cannot be kept (empty, blanks or '#')";
                    return false;
                }
                s += " default=" + sV;
            }
            if (r.bNonNull) s += " notnull";
            if (!r.sCalcul.empty()) {
                std::string sCalcul;
                if (!bVersUTF8(r.sCalcul, &sCalcul) || sCalcul.find_first_of("\r\n#") != std::string::npos) {
                    *psErreur = "the expression of item " + nom(r.sNom) + " cannot be kept (line break or '#')";
                    return false;
                }
                // The expression goes last because the reader takes the whole rest of the line.
                // The blank before the sign matters too: it is how bAnalyseSchema tells this form
                // from "default=".
                s += " = " + sCalcul;
            }
            s += "\n";
        }
        for (const SCle& c : t.tabCles) {
            s += "key " + nom(c.sNom) + " ";
            // Components are joined by "+" and a descending one ends in "-", as in "A+B-".
            for (size_t i = 0; i < c.tabRubriques.size(); ++i) {
                if (i) s += "+";
                s += nom(t.tabRubriques[c.tabRubriques[i]].sNom);
                if (c.tabDescendant[i]) s += "-";
            }
            if (c.bUnique) s += " unique";
            if (c.dwPliage & PLIAGE_CI) s += " ci";
            if (c.dwPliage & PLIAGE_AI) s += " ai";
            if (c.dwPliage & PLIAGE_PI) s += " pi";
            s += "\n";
        }
        for (const SIndexTexte& ix : t.tabIndexTexte) {
            s += "fulltext " + nom(ix.sNom) + " ";
            for (size_t i = 0; i < ix.tabRubriques.size(); ++i)
                s += (i ? "+" : "") + nom(t.tabRubriques[ix.tabRubriques[i]].sNom);
            s += "\n";
        }
    }
    // A negative cardinality is written as the letter n, which the reader turns back into -1.
    auto card = [](int n) { return n < 0 ? std::string("n") : std::to_string(n); };
    for (const SLien& l : schema.tabLiens) {
        int n1 = table(l.sTable1), n2 = table(l.sTable2);
        if (n1 < 0 || n2 < 0 || schema.tabTables[n1].nRubrique(l.sRubrique1) < 0 ||
            schema.tabTables[n2].nRubrique(l.sRubrique2) < 0)
            continue;  // a link whose table or item went with a change
        s += "link " + nom(l.sTable1) + "." + nom(l.sRubrique1) + " " + nom(l.sTable2) + "." + nom(l.sRubrique2) + " " +
             card(l.nMin1) + " " + card(l.nMax1) + " " + card(l.nMin2) + " " + card(l.nMax2) + "\n";
    }
    *psTexte = std::move(s);
    return true;
}

// One pass, stopping at the first error. Keys, full-text indexes and links can therefore name only
// items declared above them, whereas expressions are checked after the last line and may name
// later items of their table. On failure *pSchema keeps its former content.
bool bAnalyseSchema(const std::string& sTexte, SSchema* pSchema, std::string* psErreur) {
    SSchema schema;
    // The text's lines as getline splits them, without a stream (opening a
    // database would otherwise set up the stream locale for this alone).
    size_t nDebutLigne = 0;
    std::string sLigne;
    auto bLigneSuivante = [&] {
        // A final line feed does not produce an extra empty line: "a\nb\n" gives two lines, and so
        // does "a\nb".
        if (nDebutLigne >= sTexte.size()) return false;
        size_t nFin = sTexte.find('\n', nDebutLigne);
        if (nFin == std::string::npos) nFin = sTexte.size();
        sLigne.assign(sTexte, nDebutLigne, nFin - nDebutLigne);
        nDebutLigne = nFin + 1;
        return true;
    };
    int nLigne = 0;
    auto erreur = [&](const std::string& s) {
        *psErreur = "line " + std::to_string(nLigne) + ": " + s;
        return false;
    };
    auto nom = [&](const std::string& s, std::wstring* pw) {
        std::string sErr;
        if (!bDepuisUTF8(s, pw)) return erreur("name is not UTF-8");
        if (!bNomValide(*pw, &sErr)) return erreur(sErr);
        return true;
    };
    while (bLigneSuivante()) {
        ++nLigne;
        // The cut is made before anything else is looked at, so '#' starts a comment even inside a
        // quoted text of an expression.
        size_t nDiese = sLigne.find('#');
        if (nDiese != std::string::npos) sLigne.resize(nDiese);
        // A computed item: its expression is the rest of the line.
        std::string sCalcul;
        bool bCalcul = false;
        // Only the first '=' counts, and only after a blank. In "item TTC 7 = HT*1.2" the three
        // words before it make a computed item, and the line is cut back to them. In "item N 25
        // default=3" the sign follows a letter, so the line is read as an ordinary item.
        if (size_t nEgal = sLigne.find('='); nEgal != std::string::npos && nEgal > 0 &&
                                             (sLigne[nEgal - 1] == ' ' || sLigne[nEgal - 1] == '\t')) {
            const std::vector<std::string> tabAvant = tabMots(sLigne.substr(0, nEgal));
            if (tabAvant.size() >= 3 && tabAvant[0] == "item") {
                sCalcul = sLigne.substr(nEgal + 1);
                sLigne.resize(nEgal);
                bCalcul = true;
            }
        }
        std::vector<std::string> tab = tabMots(sLigne);
        if (tab.empty()) continue;
        const std::string& sMot = tab[0];
        if (sMot == "table") {
            if (tab.size() != 2) return erreur("table takes one name");
            STable t;
            if (!nom(tab[1], &t.sNom)) return false;
            if (schema.nTable(t.sNom) >= 0) return erreur("table \"" + tab[1] + "\" declared twice");
            if (!schema.tabTables.push_back(std::move(t))) return erreur("too many tables");
        } else if (sMot == "item" || sMot == "key") {
            if (schema.tabTables.empty()) return erreur(sMot + " outside a table");
            STable& t = schema.tabTables.back();
            if (tab.size() < 2) return erreur(sMot + " without a name");
            std::wstring sNom;
            if (!nom(tab[1], &sNom)) return false;
            if (sMot == "item") {
                if (tab.size() < 3) return erreur("item without a type");
                if (t.nRubrique(sNom) >= 0) return erreur("item \"" + tab[1] + "\" declared twice");
                SRubrique r;
                r.sNom = sNom;
                int64_t n;
                if (!bLitEntier(tab[2], &n) || eGenreType(static_cast<int>(n)) == EGenre::Aucun)
                    return erreur("unknown item type \"" + tab[2] + "\"");
                r.nType = static_cast<int>(n);
                // The word is taken off the end first, so that only an optional size and then an
                // optional default remain to be read by position. "item N 25 default=3 notnull"
                // leaves default=3 at index 3.
                if (tab.back() == "notnull" && tab.size() > 3) {
                    r.bNonNull = true;
                    tab.pop_back();
                }
                size_t i = 3;
                // rfind with position 0 is a prefix test. A word here that does not begin with
                // default= has to be a size from 1 to 65535.
                if (i < tab.size() && tab[i].rfind("default=", 0) != 0) {
                    if (!bLitEntier(tab[i], &n) || n <= 0 || n > 65535) return erreur("bad size \"" + tab[i] + "\"");
                    r.nTaille = static_cast<uint32_t>(n);
                    ++i;
                }
                if (i < tab.size()) {
                    if (tab[i].rfind("default=", 0) != 0 || i + 1 != tab.size())
                        return erreur("unexpected \"" + tab[i] + "\"");
                    std::string sErr;
                    if (bMemoType(r.nType)) return erreur("a memo item has no default");
                    // 8 is the length of "default=". The type and size must already be in r, since
                    // the default is checked against both.
                    if (!bValeurDepuisTexte(r, tab[i].substr(8), &r.vDefaut, &sErr)) return erreur(sErr);
                    r.bDefaut = true;
                }
                if (bCalcul) {
                    while (!sCalcul.empty() && std::isspace(static_cast<unsigned char>(sCalcul.back()))) sCalcul.pop_back();
                    while (!sCalcul.empty() && std::isspace(static_cast<unsigned char>(sCalcul.front()))) sCalcul.erase(0, 1);
                    if (sCalcul.empty()) return erreur("a computed item without its expression");
                    if (!bDepuisUTF8(sCalcul, &r.sCalcul)) return erreur("expression is not UTF-8");
                }
                // The expression is stored unread at this point; bVerifieCalcul parses it once the
                // table is complete.
                t.tabRubriques.push_back(std::move(r));
            } else {
                if (t.nCle(sNom) >= 0) return erreur("key \"" + tab[1] + "\" declared twice");
                SCle c;
                c.sNom = sNom;
                bool bDesc = false;
                std::string sListe;
                // Option words may come in any order, and the item list is recognised only as the
                // first word after the name. In "key K A+B- unique" the list is "A+B-"; in "key
                // NOM unique" there is none.
                for (size_t i = 2; i < tab.size(); ++i) {
                    const std::string& o = tab[i];
                    if (o == "unique") c.bUnique = true;
                    else if (o == "desc") bDesc = true;
                    else if (o == "ci") c.dwPliage |= PLIAGE_CI;
                    else if (o == "ai") c.dwPliage |= PLIAGE_AI;
                    else if (o == "pi") c.dwPliage |= PLIAGE_PI;
                    else if (i == 2) sListe = o;
                    else return erreur("unexpected \"" + o + "\"");
                }
                // Without a list the key covers the item that bears its own name, and desc becomes
                // the "-" suffix. With a list, each component carries its own suffix, so a general
                // desc is refused.
                if (sListe.empty()) sListe = tab[1] + (bDesc ? "-" : "");
                else if (bDesc) return erreur("desc applies to a simple key");
                size_t nDebut = 0;
                // For "A+B-" the loop takes "A" from 0 to 1, then "B-" from 2 to 4, and stops at
                // 5. The <= lets the list "A+" produce a last empty component, which nom then
                // refuses.
                while (nDebut <= sListe.size()) {
                    size_t nFin = sListe.find('+', nDebut);
                    if (nFin == std::string::npos) nFin = sListe.size();
                    std::string sComp = sListe.substr(nDebut, nFin - nDebut);
                    // The suffix has to go before the name check, because '-' is not allowed in a
                    // name.
                    bool bD = !sComp.empty() && sComp.back() == '-';
                    if (bD) sComp.pop_back();
                    std::wstring wComp;
                    if (!nom(sComp, &wComp)) return false;
                    int nR = t.nRubrique(wComp);
                    if (nR < 0) return erreur("key component \"" + sComp + "\" is no item of the table");
                    if (bMemoType(t.tabRubriques[nR].nType)) return erreur("a memo item cannot be a key");
                    // Both lists grow together: Composantes and bTexteSchema read them with the
                    // same index.
                    c.tabRubriques.push_back(nR);
                    c.tabDescendant.push_back(bD);
                    nDebut = nFin + 1;
                }
                // A key's items may be longer than LMDB's 511-byte keys allow:
                // the declaration stands and a value whose form is longer is
                // refused when it is written (CEcriture::bFormeEnregistrement).
                t.tabCles.push_back(std::move(c));
            }
        } else if (sMot == "fulltext") {
            if (schema.tabTables.empty()) return erreur("fulltext outside a table");
            STable& t = schema.tabTables.back();
            if (tab.size() != 3) return erreur("fulltext takes a name and its items");
            SIndexTexte ix;
            if (!nom(tab[1], &ix.sNom)) return false;
            for (const SIndexTexte& autre : t.tabIndexTexte)
                if (bMemeNom(autre.sNom, ix.sNom)) return erreur("fulltext \"" + tab[1] + "\" declared twice");
            size_t nDebut = 0;
            while (nDebut <= tab[2].size()) {
                size_t nFin = tab[2].find('+', nDebut);
                if (nFin == std::string::npos) nFin = tab[2].size();
                std::wstring w;
                if (!nom(tab[2].substr(nDebut, nFin - nDebut), &w)) return false;
                int nR = t.nRubrique(w);
                // An unknown item is given the kind Aucun, so the single test after it refuses
                // both a missing item and one that is not text.
                EGenre e = nR < 0 ? EGenre::Aucun : eGenreType(t.tabRubriques[nR].nType);
                if (e != EGenre::Texte8 && e != EGenre::TexteW) return erreur("a full-text index takes text items");
                ix.tabRubriques.push_back(nR);
                nDebut = nFin + 1;
            }
            t.tabIndexTexte.push_back(std::move(ix));
        } else if (sMot == "link") {
            if (tab.size() != 7) return erreur("link takes two items and four cardinalities");
            SLien l;
            // Side k is word 1 + k, and its table and item go to entries 2k and 2k + 1: the second
            // side, k = 1, reads tab[2] into sTable2 and sRubrique2.
            std::wstring* aps[4] = {&l.sTable1, &l.sRubrique1, &l.sTable2, &l.sRubrique2};
            for (int k = 0; k < 2; ++k) {
                size_t nPoint = tab[1 + k].find('.');
                if (nPoint == std::string::npos) return erreur("link side \"" + tab[1 + k] + "\" is not table.item");
                if (!nom(tab[1 + k].substr(0, nPoint), aps[2 * k]) || !nom(tab[1 + k].substr(nPoint + 1), aps[2 * k + 1]))
                    return false;
                int nT = schema.nTable(*aps[2 * k]);
                if (nT < 0 || schema.tabTables[nT].nRubrique(*aps[2 * k + 1]) < 0)
                    return erreur("link side \"" + tab[1 + k] + "\" names no declared item");
            }
            // Words 3 to 6 fill these in order, so "1 n 0 1" sets nMin1 to 1, nMax1 to -1, nMin2
            // to 0 and nMax2 to 1.
            int* apn[4] = {&l.nMin1, &l.nMax1, &l.nMin2, &l.nMax2};
            for (int k = 0; k < 4; ++k) {
                int64_t n;
                if (tab[3 + k] == "n" || tab[3 + k] == "N") *apn[k] = -1;
                else if (bLitEntier(tab[3 + k], &n) && n >= 0 && n <= 1000000) *apn[k] = static_cast<int>(n);
                else return erreur("bad cardinality \"" + tab[3 + k] + "\"");
            }
            schema.tabLiens.push_back(std::move(l));
        } else {
            return erreur("unknown statement \"" + sMot + "\"");
        }
    }
    // These checks need whole tables: an expression may name an item declared after it, and a key
    // that uses a computed item comes later in the text. Their messages name the table instead of
    // a line.
    for (const STable& t : schema.tabTables) {
        if (t.tabRubriques.empty()) {
            *psErreur = "table \"" + sNarrow(t.sNom) + "\" has no item";
            return false;
        }
        for (size_t i = 0; i < t.tabRubriques.size(); ++i)
            if (!t.tabRubriques[i].sCalcul.empty() && !bVerifieCalcul(t, static_cast<int>(i), psErreur)) {
                *psErreur = "table \"" + sNarrow(t.sNom) + "\": " + *psErreur;
                return false;
            }
    }
    *pSchema = std::move(schema);
    return true;
}

// Folding is done on a copy, so the caller's text is untouched. Words keep the order of the text,
// repeats and single characters included. The characters of a word are those of a name without the
// underscore.
std::vector<std::wstring> tabMotsTexte(const std::wstring& s) {
    std::wstring t = s;
    PlieTexte(t, PLIAGE_CI | PLIAGE_AI, false);
    std::vector<std::wstring> tab;
    std::wstring sMot;
    // The added blank ends the last word; without it a text that finishes on a letter would lose
    // that word.
    for (wchar_t c : t + L" ") {
        bool bLettre = (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') ||
                       (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c <= 0x24F);
        if (bLettre) {
            sMot += c;
        } else if (!sMot.empty()) {
            tab.push_back(sMot);
            sMot.clear();
        }
    }
    return tab;
}

// The type's kind decides how the text is read. *pv is written only when the value is accepted,
// and *psErreur only when it is refused; each refusal uses a comma expression that sets the
// message and yields false.
bool bValeurDepuisTexte(const SRubrique& r, const std::string& s, SValeur* pv, std::string* psErreur) {
    switch (eGenreType(r.nType)) {
    case EGenre::Entier:
    case EGenre::NonSigne: {
        int64_t nMin;
        uint64_t nMax;
        bBornesEntier(r.nType, &nMin, &nMax);
        if (eGenreType(r.nType) == EGenre::Entier) {
            int64_t n;
            if (!bLitEntier(s, &n)) return (*psErreur = "not an integer: \"" + s + "\"", false);
            // The upper bound is unsigned, so n is cast only when positive: -5 cast to unsigned
            // would be 18446744073709551611 and would exceed any bound.
            if (n < nMin || (n > 0 && static_cast<uint64_t>(n) > nMax))
                return (*psErreur = "integer out of range: " + s, false);
            *pv = SValeur::Entier(n);
        } else {
            uint64_t n;
            if (!bLitNonSigne(s, &n)) return (*psErreur = "not an unsigned integer: \"" + s + "\"", false);
            if (n > nMax) return (*psErreur = "integer out of range: " + s, false);
            *pv = SValeur::NonSigne(n);
        }
        return true;
    }
    case EGenre::Reel: {
        errno = 0;
        char* pFin = nullptr;
        // strtod is not called on empty text and pFin then stays null, which is why the next test
        // looks at s.empty() before it reads *pFin.
        double d = s.empty() ? 0 : std::strtod(s.c_str(), &pFin);
        if (s.empty() || *pFin != 0 || std::isnan(d) || s.find_first_of(" \t") != std::string::npos)
            return (*psErreur = "not a real: \"" + s + "\"", false);
        // Type 6 keeps only what a float can hold. A finite value too large for it is refused
        // before the cast, while an infinity passes. The value kept is rounded to float, so 0.1
        // becomes 0.10000000149011612.
        if (r.nType == 6 && std::isfinite(d) && std::fabs(d) > 3.4028234663852886e38)
            return (*psErreur = "real out of range: " + s, false);
        *pv = SValeur::Reel(r.nType == 6 ? static_cast<double>(static_cast<float>(d)) : d);
        return true;
    }
    case EGenre::Decimal: {
        std::wstring w(s.begin(), s.end()), sCanon;
        for (char c : s)
            if (static_cast<uint8_t>(c) >= 0x80) return (*psErreur = "not a decimal: \"" + s + "\"", false);
        // What is kept is the form that bDecimalCanonique returns, not the text as given.
        if (!bDecimalCanonique(w, &sCanon)) return (*psErreur = "not a decimal: \"" + s + "\"", false);
        *pv = SValeur::Texte(EGenre::Decimal, sCanon);
        return true;
    }
    case EGenre::Chiffres: {
        size_t n = static_cast<size_t>(nChiffresType(r.nType));
        // Length and digits are settled before bDateValide is called, because its std::stoi calls
        // would throw on a short text or on letters.
        bool bBon = s.size() == n;
        for (char c : s) bBon = bBon && c >= '0' && c <= '9';
        std::wstring w(s.begin(), s.end());
        if (!bBon || !bDateValide(w, r.nType))
            return (*psErreur = "not a " + std::to_string(n) + "-digit date or time: \"" + s + "\"", false);
        *pv = SValeur::Texte(EGenre::Chiffres, w);
        return true;
    }
    case EGenre::Texte8:
    case EGenre::TexteW: {
        std::wstring w;
        if (!bDepuisUTF8(s, &w)) return (*psErreur = "text is not UTF-8", false);
        bool b8 = eGenreType(r.nType) == EGenre::Texte8;
        if (b8) {
            // The bytes produced here are thrown away; the call only tells whether each character
            // can be stored in the 8-bit form.
            std::string sForme;
            if (!bAjouteForme(sForme, {r.nType, 0, false}, SValeur::Texte(EGenre::Texte8, w)))
                return (*psErreur = "text has a character outside code page 1252", false);
        }
        // Type 12 without a size holds one character; for the other types 0 means no limit. The
        // length is counted in characters, not in UTF-8 bytes.
        uint32_t nTaille = r.nTaille ? r.nTaille : (r.nType == 12 ? 1 : 0);
        if (nTaille && !bMemoType(r.nType) && w.size() > nTaille)
            return (*psErreur = "text longer than " + std::to_string(nTaille) + " characters", false);
        *pv = SValeur::Texte(b8 ? EGenre::Texte8 : EGenre::TexteW, std::move(w));
        return true;
    }
    case EGenre::Octets: {
        std::string o;
        // A non-zero result marks a type of fixed size. Dashes are accepted only for those, and
        // the decoded length must match exactly. Otherwise the item's size is an upper limit in
        // bytes, that is, half the number of digits.
        int nFixe = nTailleOctetsType(r.nType);
        if (!bLitHexa(s, &o, nFixe != 0)) return (*psErreur = "not hexadecimal: \"" + s + "\"", false);
        if (nFixe && static_cast<int>(o.size()) != nFixe)
            return (*psErreur = "a UUID of " + std::to_string(nFixe) + " bytes expected", false);
        if (!nFixe && r.nTaille && !bMemoType(r.nType) && o.size() > r.nTaille)
            return (*psErreur = "binary value longer than " + std::to_string(r.nTaille) + " bytes", false);
        *pv = SValeur::Octets(std::move(o));
        return true;
    }
    default:
        return (*psErreur = "unknown item type", false);
    }
}

// The opposite of bValeurDepuisTexte, which reads this text back when it is a default in the
// schema. A null gives an empty text, exactly like an empty string, so a caller that must tell
// them apart has to test the value first.
std::string sTexteValeur(const SValeur& v) {
    switch (v.eGenre) {
    case EGenre::Aucun: return "";
    case EGenre::Entier: return std::to_string(v.nEntier);
    case EGenre::NonSigne: return std::to_string(v.nNonSigne);
    case EGenre::Reel: {
        char sz[40];
        // Seventeen significant digits are enough to read back the same double, at the price of
        // longer texts: 0.1 is written 0.10000000000000001.
        std::snprintf(sz, sizeof sz, "%.17g", v.dReel);
        return sz;
    }
    case EGenre::Octets: {
        static const char kszHexa[] = "0123456789abcdef";
        std::string r;
        for (char c : v.sOctets) {
            // The cast comes first because char may be signed, and a byte such as A7 would then
            // give a negative index.
            r += kszHexa[static_cast<uint8_t>(c) >> 4];
            r += kszHexa[static_cast<uint8_t>(c) & 15];
        }
        return r;
    }
    default: {
        std::string r;
        if (!bVersUTF8(v.sTexte, &r)) return "?";
        return r;
    }
    }
}

// The numeric value of EGenre is written as the first byte, so renumbering the enumeration would
// make stored data unreadable. After it come nothing for null, eight bytes for a number, or a
// length and its bytes. The result is appended to s.
void EncodeValeur(std::string& s, const SValeur& v) {
    s += static_cast<char>(v.eGenre);
    // Shifting puts the lowest byte first whatever the machine's byte order: 258 is written 02 01
    // followed by six zero bytes.
    auto le = [&](uint64_t n) {
        char ac[8];
        for (int i = 0; i < 8; ++i) ac[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
        s.append(ac, 8);
    };
    switch (v.eGenre) {
    case EGenre::Aucun: break;
    case EGenre::Entier: le(static_cast<uint64_t>(v.nEntier)); break;
    case EGenre::NonSigne: le(v.nNonSigne); break;
    case EGenre::Reel: {
        uint64_t b;
        // The bit pattern is copied, not converted, so the real comes back exactly.
        std::memcpy(&b, &v.dReel, 8);
        le(b);
        break;
    }
    case EGenre::Octets:
        EcritVarint(s, v.sOctets.size());
        s += v.sOctets;
        break;
    default: EcritTexte(s, v.sTexte); break;
    }
}

// The length is compared with what remains before p + n is formed, so a damaged length cannot lead
// outside the buffer. p reaches the end of the text only on success; after a failure p may have
// moved and *ps may hold unfinished text.
bool bLitTexteDans(const uint8_t*& p, const uint8_t* pFin, std::wstring* ps) {
    uint64_t n;
    if (!bLitVarint(p, pFin, &n) || n > static_cast<uint64_t>(pFin - p)) return false;
    const uint8_t* q = p;
    const uint8_t* const qFin = p + n;
    // At least one byte a character: written through a pointer, then cut.
    ps->resize(static_cast<size_t>(n));
    wchar_t* const pDebut = ps->data();
    wchar_t* w = pDebut;
    while (q < qFin) {
        if (*q < 0x80) {
            *w++ = static_cast<wchar_t>(*q++);
            continue;
        }
        uint32_t c;
        if (!bLitCaractereStocke(q, qFin, &c)) return false;
        *w++ = static_cast<wchar_t>(c);
    }
    // The string was sized for one character a byte: the two bytes C3 A9 reserve two places and
    // fill one.
    ps->resize(static_cast<size_t>(w - pDebut));
    p = qFin;
    return true;
}

// Writes straight into *pv, so its buffers can serve again from one value to the next. Only the
// field of the decoded kind is set and the others keep their old content, so the reader must go by
// eGenre.
bool bDecodeValeurDans(const uint8_t*& p, const uint8_t* pFin, SValeur* pv) {
    if (p >= pFin) return false;
    const EGenre e = static_cast<EGenre>(*p++);
    auto le = [&](uint64_t* pn) {
        if (pFin - p < 8) return false;
        uint64_t n = 0;
        for (int i = 0; i < 8; ++i) n |= static_cast<uint64_t>(p[i]) << (8 * i);
        p += 8;
        *pn = n;
        return true;
    };
    uint64_t n;
    switch (e) {
    case EGenre::Aucun: break;
    case EGenre::Entier:
        if (!le(&n)) return false;
        pv->nEntier = static_cast<int64_t>(n);
        break;
    case EGenre::NonSigne:
        if (!le(&pv->nNonSigne)) return false;
        break;
    case EGenre::Reel:
        if (!le(&n)) return false;
        std::memcpy(&pv->dReel, &n, 8);
        break;
    case EGenre::Octets:
        if (!bLitVarint(p, pFin, &n) || n > static_cast<uint64_t>(pFin - p)) return false;
        pv->sOctets.assign(reinterpret_cast<const char*>(p), n);
        p += n;
        break;
    case EGenre::Decimal:
    case EGenre::Chiffres:
    case EGenre::Texte8:
    case EGenre::TexteW:
        if (!bLitTexteDans(p, pFin, &pv->sTexte)) return false;
        break;
    default: return false;
    }
    // The kind is set after its data was read in full. A failure leaves the old kind, though the
    // data field may already have changed.
    pv->eGenre = e;
    return true;
}

// Decodes into a new value, so a failure leaves *pv as it was and a success leaves no data from an
// earlier value. p may have moved either way.
bool bDecodeValeur(const uint8_t*& p, const uint8_t* pFin, SValeur* pv) {
    SValeur v;
    if (!bDecodeValeurDans(p, pFin, &v)) return false;
    *pv = std::move(v);
    return true;
}

// Steps over a value without building it. It must know the same kinds and lengths as
// bDecodeValeurDans, so a kind added to one has to be added to the other. The content of texts is
// not checked.
bool bSauteValeur(const uint8_t*& p, const uint8_t* pFin) {
    if (p >= pFin) return false;
    EGenre e = static_cast<EGenre>(*p++);
    uint64_t n;
    switch (e) {
    case EGenre::Aucun: return true;
    case EGenre::Entier: case EGenre::NonSigne: case EGenre::Reel:
        if (pFin - p < 8) return false;
        p += 8;
        return true;
    case EGenre::Octets: case EGenre::Decimal: case EGenre::Chiffres: case EGenre::Texte8: case EGenre::TexteW:
        if (!bLitVarint(p, pFin, &n) || n > static_cast<uint64_t>(pFin - p)) return false;
        p += n;
        return true;
    default: return false;
    }
}

// ---- computed items ----

namespace {

// A value while a computed item's expression is evaluated.
struct SValeurCalcul {
    // This nested EGenre hides the namespace's own inside the struct; elsewhere the full name
    // SValeurCalcul::EGenre is needed, and the two enumerations do not convert into each other.
    enum class EGenre { Nul, Entier, Reel, Texte } eGenre = EGenre::Nul;
    int64_t nEntier = 0;
    double dReel = 0;
    std::wstring sTexte;
    // Meant for the kinds Entier and Reel. An integer beyond 2^53 may be rounded.
    double dNombre() const { return eGenre == EGenre::Entier ? static_cast<double>(nEntier) : dReel; }
};

// The expression's tree: a leaf (literal or item) or an operator over one
// or two operands.
struct SNoeudCalcul {
    // The operator fixes which fields count: 'r' uses nRubrique, 'n' has only pGauche, and the
    // binary operators have both operands. EvalueCalcul follows these pointers without testing
    // them, which holds because pLit hands out no tree once an error was noted.
    char cOp = 0;  // 0 literal, 'r' item, 'n' unary minus, '+', '-', '*', '/', '|'
    SValeurCalcul valeur;
    int nRubrique = -1;
    std::unique_ptr<SNoeudCalcul> pGauche, pDroite;
};

// A recursive-descent reader of a computed expression over a table's items.
class CLecteurCalcul {
public:
    // Keeps references to the table and the text, so both must outlive the reader. The position is
    // never reset: one reader reads one expression.
    CLecteurCalcul(const STable& t, const std::wstring& s) : m_t(t), m_s(s) {}
    // Returns a complete tree, or null with the reason in *psErreur. The text must be used up: in
    // "1 2" the 2 remains and is an error.
    std::unique_ptr<SNoeudCalcul> pLit(std::string* psErreur) {
        auto p = pConcatene(0);
        Blancs();
        if (m_sErreur.empty() && m_n < m_s.size()) m_sErreur = "unexpected text in the expression";
        if (!m_sErreur.empty()) {
            *psErreur = m_sErreur;
            return nullptr;
        }
        return p;
    }

private:
    // Bounds the recursion, in parsing and so also down the tree's signs and parentheses, so that
    // a long run of "(" or "-" ends in an error instead of exhausting the stack.
    static constexpr int PROFONDEUR_MAX = 200;
    void Blancs() {
        while (m_n < m_s.size() && std::iswspace(m_s[m_n])) ++m_n;
    }
    // On a match the position moves past the token; otherwise only the blanks are skipped, so the
    // callers can try one token after another.
    bool bVoit(const wchar_t* psz) {
        Blancs();
        size_t n = std::wcslen(psz);
        if (m_s.compare(m_n, n, psz) != 0) return false;
        m_n += n;
        return true;
    }
    std::unique_ptr<SNoeudCalcul> pBinaire(char cOp, std::unique_ptr<SNoeudCalcul> a, std::unique_ptr<SNoeudCalcul> b) {
        auto p = std::make_unique<SNoeudCalcul>();
        p->cOp = cOp;
        p->pGauche = std::move(a);
        p->pDroite = std::move(b);
        return p;
    }
    // Sums and differences, then products, then ||, then unary operators.
    std::unique_ptr<SNoeudCalcul> pConcatene(int nProfondeur) { return pSomme(nProfondeur); }
    // The loop makes the operators group from the left: 10-4-3 is (10-4)-3 = 3. If a right operand
    // fails, the node has a null child, but the noted error ends the loop and pLit drops the tree.
    std::unique_ptr<SNoeudCalcul> pSomme(int nProfondeur) {
        auto p = pProduit(nProfondeur);
        while (p && m_sErreur.empty()) {
            if (bVoit(L"+")) p = pBinaire('+', std::move(p), pProduit(nProfondeur));
            else if (bVoit(L"-")) p = pBinaire('-', std::move(p), pProduit(nProfondeur));
            else break;
        }
        return p;
    }
    std::unique_ptr<SNoeudCalcul> pProduit(int nProfondeur) {
        // Its operands are chains, so || binds tighter than * and /: 2*3||4 is 2 times the text
        // "34", which gives 68.
        auto p = pChaine(nProfondeur);
        while (p && m_sErreur.empty()) {
            if (bVoit(L"*")) p = pBinaire('*', std::move(p), pChaine(nProfondeur));
            else if (bVoit(L"/")) p = pBinaire('/', std::move(p), pChaine(nProfondeur));
            else break;
        }
        return p;
    }
    std::unique_ptr<SNoeudCalcul> pChaine(int nProfondeur) {
        auto p = pUnaire(nProfondeur);
        while (p && m_sErreur.empty() && bVoit(L"||")) p = pBinaire('|', std::move(p), pUnaire(nProfondeur));
        return p;
    }
    // Each sign and each parenthesis adds one to the depth. The minus becomes a node of its own
    // over its operand and is never part of a literal.
    std::unique_ptr<SNoeudCalcul> pUnaire(int nProfondeur) {
        if (nProfondeur > PROFONDEUR_MAX) {
            m_sErreur = "the expression is nested too deeply";
            return nullptr;
        }
        if (bVoit(L"-")) {
            auto p = std::make_unique<SNoeudCalcul>();
            p->cOp = 'n';
            p->pGauche = pUnaire(nProfondeur + 1);
            return p->pGauche ? std::move(p) : nullptr;
        }
        // A plus leaves no node, so +'12' is still a text.
        if (bVoit(L"+")) return pUnaire(nProfondeur + 1);
        return pPrimaire(nProfondeur);
    }
    std::unique_ptr<SNoeudCalcul> pPrimaire(int nProfondeur) {
        Blancs();
        if (m_n >= m_s.size()) return pErreur("the expression ends too early");
        const wchar_t c = m_s[m_n];
        auto p = std::make_unique<SNoeudCalcul>();
        if (c == L'(') {
            ++m_n;
            // If the inner expression failed, its error is already noted and the null is simply
            // passed on.
            p = pSomme(nProfondeur + 1);
            if (p && !bVoit(L")")) return pErreur("a parenthesis is not closed");
            return p;
        }
        if (c == L'\'') {
            ++m_n;
            std::wstring s;
            for (;;) {
                if (m_n >= m_s.size()) return pErreur("a text is not closed");
                if (m_s[m_n] == L'\'') {
                    // Two quotes in a row stand for one and do not end the text: 'it''s' gives
                    // it's.
                    if (m_n + 1 < m_s.size() && m_s[m_n + 1] == L'\'') {
                        s += L'\'';
                        m_n += 2;
                        continue;
                    }
                    ++m_n;
                    break;
                }
                s += m_s[m_n++];
            }
            p->valeur.eGenre = SValeurCalcul::EGenre::Texte;
            p->valeur.sTexte = std::move(s);
            return p;
        }
        if (std::iswdigit(c) || c == L'.') {
            // The scan takes more than a valid number on purpose: "1.2.3", "." and "1e" are
            // swallowed whole, and strtod, stopping before their end, then has them refused.
            size_t nDebut = m_n;
            bool bReel = false;
            while (m_n < m_s.size() && (std::iswdigit(m_s[m_n]) || m_s[m_n] == L'.')) bReel |= m_s[m_n++] == L'.';
            if (m_n < m_s.size() && (m_s[m_n] == L'e' || m_s[m_n] == L'E')) {
                bReel = true;
                ++m_n;
                if (m_n < m_s.size() && (m_s[m_n] == L'+' || m_s[m_n] == L'-')) ++m_n;
                while (m_n < m_s.size() && std::iswdigit(m_s[m_n])) ++m_n;
            }
            const std::string sNombre(m_s.begin() + static_cast<std::ptrdiff_t>(nDebut),
                                      m_s.begin() + static_cast<std::ptrdiff_t>(m_n));
            char* pFin = nullptr;
            errno = 0;
            if (!bReel) {
                // An integer that does not fit 64 bits falls through to strtod and becomes a real:
                // 9223372036854775808 is read as about 9.22e18.
                long long n = std::strtoll(sNombre.c_str(), &pFin, 10);
                if (*pFin == 0 && errno == 0) {
                    p->valeur.eGenre = SValeurCalcul::EGenre::Entier;
                    p->valeur.nEntier = n;
                    return p;
                }
            }
            errno = 0;
            double d = std::strtod(sNombre.c_str(), &pFin);
            if (*pFin != 0 || !std::isfinite(d)) return pErreur("a number is not valid");
            p->valeur.eGenre = SValeurCalcul::EGenre::Reel;
            p->valeur.dReel = d;
            return p;
        }
        if (std::iswalpha(c) || c == L'_') {
            size_t nDebut = m_n;
            while (m_n < m_s.size() && (std::iswalnum(m_s[m_n]) || m_s[m_n] == L'_')) ++m_n;
            const std::wstring sNom = m_s.substr(nDebut, m_n - nDebut);
            // Tested before the items, so NULL always means the null literal. The fresh node
            // already is one.
            if (bMemeNom(sNom, L"NULL")) return p;
            const int n = m_t.nRubrique(sNom);
            if (n < 0) return pErreur("the expression names no item of the table");
            // Since no computed item can name another, there are no cycles and no order of
            // evaluation to respect; the stored values are enough.
            if (!m_t.tabRubriques[n].sCalcul.empty()) return pErreur("the expression names a computed item");
            const EGenre e = eGenreType(m_t.tabRubriques[n].nType);
            if (e == EGenre::Octets || bMemoType(m_t.tabRubriques[n].nType))
                return pErreur("the expression names a binary or memo item");
            p->cOp = 'r';
            p->nRubrique = n;
            return p;
        }
        return pErreur("unexpected character in the expression");
    }
    std::unique_ptr<SNoeudCalcul> pErreur(const char* psz) {
        // The first message is kept, because later ones are only consequences of it.
        if (m_sErreur.empty()) m_sErreur = psz;
        return nullptr;
    }

    const STable& m_t;
    const std::wstring& m_s;
    size_t m_n = 0;
    std::string m_sErreur;
};

// A stored value as the expression reads it: numbers, and texts (digit
// texts of decimals, dates and times are numbers).
SValeurCalcul ValeurCalculDepuis(const SValeur& v) {
    // Starts as null, which is what nulls and binary values stay. An unsigned value above
    // INT64_MAX becomes a real and may lose its last digits.
    SValeurCalcul r;
    switch (v.eGenre) {
    case EGenre::Entier: r.eGenre = SValeurCalcul::EGenre::Entier, r.nEntier = v.nEntier; break;
    case EGenre::NonSigne:
        if (v.nNonSigne <= static_cast<uint64_t>(INT64_MAX)) {
            r.eGenre = SValeurCalcul::EGenre::Entier;
            r.nEntier = static_cast<int64_t>(v.nNonSigne);
        } else {
            r.eGenre = SValeurCalcul::EGenre::Reel;
            r.dReel = static_cast<double>(v.nNonSigne);
        }
        break;
    case EGenre::Reel: r.eGenre = SValeurCalcul::EGenre::Reel, r.dReel = v.dReel; break;
    case EGenre::Decimal:
    case EGenre::Chiffres: {
        // Digit texts become integers when they are read to their end, so leading zeros disappear:
        // "083000" gives 83000. A decimal with a point stops strtoll and is read again as a real.
        const std::string s(v.sTexte.begin(), v.sTexte.end());
        char* pFin = nullptr;
        errno = 0;
        long long n = std::strtoll(s.c_str(), &pFin, 10);
        if (!s.empty() && *pFin == 0 && errno == 0) {
            r.eGenre = SValeurCalcul::EGenre::Entier, r.nEntier = n;
        } else {
            r.eGenre = SValeurCalcul::EGenre::Reel, r.dReel = std::strtod(s.c_str(), nullptr);
        }
        break;
    }
    case EGenre::Texte8:
    case EGenre::TexteW: r.eGenre = SValeurCalcul::EGenre::Texte, r.sTexte = v.sTexte; break;
    default: break;
    }
    return r;
}

std::wstring sTexteCalcul(const SValeurCalcul& v) {
    switch (v.eGenre) {
    case SValeurCalcul::EGenre::Entier: return std::to_wstring(v.nEntier);
    case SValeurCalcul::EGenre::Reel: {
        // As SQLite writes a real: 15 significant digits, ".0" when whole.
        wchar_t sz[48];
        // 3 comes out of the format as "3" and becomes "3.0". The searched letters also cover
        // exponents, inf and nan, which get no ".0".
        std::swprintf(sz, 48, L"%.15g", v.dReel);
        std::wstring s = sz;
        if (s.find_first_of(L".eEni") == std::wstring::npos) s += L".0";
        return s;
    }
    case SValeurCalcul::EGenre::Texte: return v.sTexte;
    default: return std::wstring();
    }
}

// A text operand of an arithmetic operator: the number its text begins
// with (blanks skipped), 0 when none, as SQLite reads it.
SValeurCalcul NombreCalcul(const SValeurCalcul& v) {
    if (v.eGenre != SValeurCalcul::EGenre::Texte) return v;
    SValeurCalcul r;
    std::string s;
    // A character outside ASCII becomes a byte that ends the number. A plain cast could turn it
    // into a digit: U+0131 would become '1'.
    for (wchar_t c : v.sTexte) s += c < 0x80 ? static_cast<char>(c) : '\x01';
    char* pFinEntier = nullptr;
    char* pFinReel = nullptr;
    errno = 0;
    const long long n = std::strtoll(s.c_str(), &pFinEntier, 10);
    const bool bEntier = errno == 0;
    // strtod also reads hexadecimal numbers, which SQLite does not.
    const size_t nChiffre = s.find_first_not_of(" \t\n\r\f\v+-");
    const bool bHexa = nChiffre != std::string::npos && s.compare(nChiffre, 1, "0") == 0 && nChiffre + 1 < s.size() &&
                       (s[nChiffre + 1] == 'x' || s[nChiffre + 1] == 'X');
    const double d = bHexa ? 0 : std::strtod(s.c_str(), &pFinReel);
    // Both functions read from the start and the one that gets further decides. "12abc" stops both
    // after 12 and gives the integer 12, "12.5kg" takes strtod further and gives 12.5, and "abc"
    // moves neither and gives 0. An integer too large for 64 bits is taken as a real. "0x10"
    // counts as 0.
    if (bHexa || (bEntier && pFinEntier >= pFinReel)) {
        r.eGenre = SValeurCalcul::EGenre::Entier, r.nEntier = pFinEntier == s.c_str() ? 0 : n;
    } else {
        r.eGenre = SValeurCalcul::EGenre::Reel, r.dReel = std::isfinite(d) ? d : 0;
    }
    return r;
}

SValeurCalcul EvalueCalcul(const SNoeudCalcul& n, std::span<const SValeur> tabValeurs) {
    using G = SValeurCalcul::EGenre;
    if (n.cOp == 0) return n.valeur;
    // An item beyond the values supplied reads as null.
    if (n.cOp == 'r')
        return n.nRubrique < static_cast<int>(tabValeurs.size()) ? ValeurCalculDepuis(tabValeurs[n.nRubrique])
                                                                  : SValeurCalcul();
    SValeurCalcul a = EvalueCalcul(*n.pGauche, tabValeurs), r;
    if (n.cOp == 'n') {
        a = NombreCalcul(a);
        // INT64_MIN has no positive counterpart in 64 bits, so its negation is done as a real. A
        // null operand leaves r null.
        if (a.eGenre == G::Entier && a.nEntier != INT64_MIN) r.eGenre = G::Entier, r.nEntier = -a.nEntier;
        else if (a.eGenre != G::Nul) r.eGenre = G::Reel, r.dReel = -a.dNombre();
        return r;
    }
    SValeurCalcul b = EvalueCalcul(*n.pDroite, tabValeurs);
    // Comes before the test for ||, so joining a text with null gives null, not the text.
    if (a.eGenre == G::Nul || b.eGenre == G::Nul) return r;
    if (n.cOp == '|') {
        r.eGenre = G::Texte;
        r.sTexte = sTexteCalcul(a) + sTexteCalcul(b);
        return r;
    }
    a = NombreCalcul(a);
    b = NombreCalcul(b);
    if (a.eGenre == G::Nul || b.eGenre == G::Nul) return r;
    // Integers stay integers while the result fits. On overflow control falls to the real
    // arithmetic below: 9223372036854775807 + 1 gives about 9.22e18.
    if (a.eGenre == G::Entier && b.eGenre == G::Entier) {
        int64_t x = 0;
        bool bDeborde = false;
        switch (n.cOp) {
        case '+': bDeborde = __builtin_add_overflow(a.nEntier, b.nEntier, &x); break;
        case '-': bDeborde = __builtin_sub_overflow(a.nEntier, b.nEntier, &x); break;
        case '*': bDeborde = __builtin_mul_overflow(a.nEntier, b.nEntier, &x); break;
        default:
            // Integers divide as SQLite divides them: the quotient
            // truncated; by zero, NULL.
            if (b.nEntier == 0) return r;
            // This one quotient does not fit 64 bits and the division itself would be undefined,
            // so it counts as an overflow. Other quotients lose their fraction: 7/2 is 3 and -7/2
            // is -3.
            if (a.nEntier == INT64_MIN && b.nEntier == -1) bDeborde = true;
            else x = a.nEntier / b.nEntier;
            break;
        }
        if (!bDeborde) {
            r.eGenre = G::Entier, r.nEntier = x;
            return r;
        }
    }
    const double x = a.dNombre(), y = b.dNombre();
    double d = 0;
    switch (n.cOp) {
    case '+': d = x + y; break;
    case '-': d = x - y; break;
    case '*': d = x * y; break;
    default:
        if (y == 0) return r;
        d = x / y;
        break;
    }
    // A result that overflows a double leaves r null instead of storing an infinity.
    if (std::isfinite(d)) r.eGenre = G::Reel, r.dReel = d;
    return r;
}

// The kind an expression gives: 't' text, 'r' real, 'i' integer.
char cGenreCalcul(const STable& t, const SNoeudCalcul& n) {
    // Goes by the operators and the declared item types alone, with no values at hand. The case
    // 'r' means an item node, whereas the returned 'r' means a real.
    switch (n.cOp) {
    case 0:
        return n.valeur.eGenre == SValeurCalcul::EGenre::Texte ? 't'
               : n.valeur.eGenre == SValeurCalcul::EGenre::Reel ? 'r'
                                                                : 'i';
    case 'r': {
        const int nType = t.tabRubriques[n.nRubrique].nType;
        switch (eGenreType(nType)) {
        case EGenre::Texte8: case EGenre::TexteW: return 't';
        case EGenre::Reel: case EGenre::Decimal: return 'r';
        default: return 'i';
        }
    }
    case '|': return 't';
    case 'n': return cGenreCalcul(t, *n.pGauche) == 'r' ? 'r' : 'i';
    default: {
        const char a = cGenreCalcul(t, *n.pGauche), b = cGenreCalcul(t, *n.pDroite);
        return a == 'r' || b == 'r' ? 'r' : 'i';
    }
    }
}

}  // namespace

bool bVerifieCalcul(const STable& t, int nRubrique, std::string* psErreur) {
    const SRubrique& r = t.tabRubriques[static_cast<size_t>(nRubrique)];
    std::string sNom;
    bVersUTF8(r.sNom, &sNom);
    auto erreur = [&](const std::string& s) {
        *psErreur = "computed item " + sNom + ": " + s;
        return false;
    };
    // The tree is only a syntax check here and is dropped at once. pLit puts its message in
    // *psErreur, and the helper puts the item's name before it.
    if (!CLecteurCalcul(t, r.sCalcul).pLit(psErreur)) return erreur(*psErreur);
    const EGenre e = eGenreType(r.nType);
    if (e == EGenre::Octets || bMemoType(r.nType)) return erreur("a binary or memo item cannot be computed");
    if (r.bDefaut || r.bNonNull) return erreur("it takes no default and no NOT NULL");
    // Relies on the table's keys and full-text indexes being complete, so it must run after they
    // have all been declared.
    for (const SCle& c : t.tabCles)
        for (int n : c.tabRubriques)
            if (n == nRubrique) return erreur("it cannot be part of a key");
    for (const SIndexTexte& ix : t.tabIndexTexte)
        for (int n : ix.tabRubriques)
            if (n == nRubrique) return erreur("it cannot be in a full-text index");
    return true;
}

// Gives the type number for the result of an expression, 39 for text, 7 for real and 25 for
// integer, or 0 with the reason in *psErreur when it cannot be read.
int nTypeCalcul(const STable& t, const std::wstring& sExpression, std::string* psErreur) {
    auto p = CLecteurCalcul(t, sExpression).pLit(psErreur);
    if (!p) return 0;
    switch (cGenreCalcul(t, *p)) {
    case 't': return 39;
    case 'r': return 7;
    default: return 25;
    }
}

// Parses the expression at each call and reports no error: whatever goes wrong, from parsing to a
// result that does not fit the item, gives null.
SValeur ValeurCalculee(const STable& t, int nRubrique, std::span<const SValeur> tabValeurs) {
    const SRubrique& r = t.tabRubriques[static_cast<size_t>(nRubrique)];
    std::string sErr;
    auto p = CLecteurCalcul(t, r.sCalcul).pLit(&sErr);
    if (!p) return SValeur();
    SValeurCalcul v = EvalueCalcul(*p, tabValeurs);
    if (v.eGenre == SValeurCalcul::EGenre::Nul) return SValeur();
    // A real kept by an integer item is truncated, as CAST does.
    const EGenre e = eGenreType(r.nType);
    if (v.eGenre == SValeurCalcul::EGenre::Reel && (e == EGenre::Entier || e == EGenre::NonSigne)) {
        // Written as a negated "less than" so that a NaN is caught too. The bound keeps the cast
        // below within 64 bits; within it, 7.9 becomes 7 and -7.9 becomes -7.
        if (!(std::fabs(v.dReel) < 9.2e18)) return SValeur();
        v.eGenre = SValeurCalcul::EGenre::Entier;
        v.nEntier = static_cast<int64_t>(v.dReel);
    }
    // Going through text gives the result the bounds and size limits of any other value of the
    // item: -1 for an unsigned item is refused and so becomes null. Integer items need the
    // truncation above first, since a text such as "3.0" is no integer.
    std::string sTexte;
    if (!bVersUTF8(sTexteCalcul(v), &sTexte)) return SValeur();
    SValeur res;
    return bValeurDepuisTexte(r, sTexte, &res, &sErr) ? res : SValeur();
}

// Appends one entry per item in declared order, with no count and no names, so tabValeurs needs a
// value for each item.
void EncodeEnregistrement(std::string& s, const STable& t, std::span<const SValeur> tabValeurs) {
    for (size_t i = 0; i < t.tabRubriques.size(); ++i) {
        // A computed item is worked out again at each encoding, and whatever the caller put in its
        // place is ignored. For a memo that is not null only the mark is written, not its content;
        // a null memo is written as an ordinary null.
        if (!t.tabRubriques[i].sCalcul.empty()) EncodeValeur(s, ValeurCalculee(t, static_cast<int>(i), tabValeurs));
        else if (bMemoType(t.tabRubriques[i].nType) && !tabValeurs[i].bNull()) s += static_cast<char>(MARQUE_MEMO);
        else EncodeValeur(s, tabValeurs[i]);
    }
}

std::string sEncodeEnregistrement(const STable& t, std::span<const SValeur> tabValeurs) {
    std::string s;
    EncodeEnregistrement(s, t, tabValeurs);
    return s;
}

// The number of items comes from t, not from the bytes. Both output lists are reset first, and
// after a failure they hold the items read so far.
bool bDecodeEnregistrement(const STable& t, const void* pv, size_t n, std::vector<SValeur>* ptab,
                           std::vector<bool>* ptabMemo) {
    const uint8_t* p = static_cast<const uint8_t*>(pv);
    const uint8_t* pFin = p + n;
    ptab->assign(t.tabRubriques.size(), SValeur());
    ptabMemo->assign(t.tabRubriques.size(), false);
    for (size_t i = 0; i < t.tabRubriques.size(); ++i) {
        // Must come before the decoding, because the mark sits where a kind byte would. The value
        // stays null and the flag is set, which lets the caller tell a memo with content from a
        // null one.
        if (p < pFin && *p == MARQUE_MEMO) {
            ++p;
            (*ptabMemo)[i] = true;
        } else if (!bDecodeValeur(p, pFin, &(*ptab)[i])) {
            return false;
        }
    }
    // Bytes left over mean that the record does not match this description, so the decoding counts
    // as failed.
    return p == pFin;
}

}  // namespace kvdb
