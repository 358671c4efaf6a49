#include "host/db/Description.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace kvdb {

namespace {

constexpr uint8_t MARQUE_MEMO = MARQUE_VALEUR_MEMO;

std::string sNarrow(const std::wstring& s) {
    std::string r;
    if (!bVersUTF8(s, &r)) return "?";
    return r;
}

std::vector<std::string> tabMots(const std::string& sLigne) {
    std::vector<std::string> tab;
    std::istringstream in(sLigne);
    std::string sMot;
    while (in >> sMot) tab.push_back(sMot);
    return tab;
}

bool bLitEntier(const std::string& s, int64_t* pn) {
    if (s.empty()) return false;
    errno = 0;
    char* pFin = nullptr;
    long long n = std::strtoll(s.c_str(), &pFin, 10);
    if (errno != 0 || *pFin != 0) return false;
    *pn = n;
    return true;
}

bool bLitNonSigne(const std::string& s, uint64_t* pn) {
    if (s.empty() || s[0] == '-' || s[0] == ' ') return false;
    errno = 0;
    char* pFin = nullptr;
    unsigned long long n = std::strtoull(s.c_str(), &pFin, 10);
    if (errno != 0 || *pFin != 0) return false;
    *pn = n;
    return true;
}

int nHexa(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool bLitHexa(const std::string& s, std::string* pOctets, bool bTirets) {
    std::string r;
    int nHaut = -1;
    for (char c : s) {
        if (bTirets && c == '-') continue;
        int n = nHexa(c);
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

void EcritVarint(std::string& s, uint64_t n) {
    while (n >= 0x80) {
        s += static_cast<char>(0x80 | (n & 0x7F));
        n >>= 7;
    }
    s += static_cast<char>(n);
}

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
            for (int i = 3; i >= 0; --i) *r++ = static_cast<char>((c >> (8 * i)) & 0xFF);
        }
    }
}

bool bLitTexte(const uint8_t*& p, const uint8_t* pFin, std::wstring* ps) {
    uint64_t n;
    if (!bLitVarint(p, pFin, &n) || n > static_cast<uint64_t>(pFin - p)) return false;
    const uint8_t* q = p;
    const uint8_t* qFin = p + n;
    std::wstring r;
    while (q < qFin) {
        uint8_t b = *q++;
        uint32_t c;
        int k;
        if (b < 0x80) { c = b; k = 0; }
        else if (b == 0xF8) { c = 0; k = -4; }
        else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; k = 1; }
        else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; k = 2; }
        else if ((b & 0xF8) == 0xF0) { c = b & 0x07; k = 3; }
        else return false;
        if (k < 0) {
            if (qFin - q < 4) return false;
            for (int i = 0; i < 4; ++i) c = (c << 8) | *q++;
        } else {
            if (qFin - q < k) return false;
            for (int i = 0; i < k; ++i) {
                if ((*q & 0xC0) != 0x80) return false;
                c = (c << 6) | (*q++ & 0x3F);
            }
        }
        r += static_cast<wchar_t>(c);
    }
    p = qFin;
    *ps = std::move(r);
    return true;
}

}  // namespace

bool bMemeNom(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        wchar_t x = a[i], y = b[i];
        if (x >= L'a' && x <= L'z') x -= 32;
        if (y >= L'a' && y <= L'z') y -= 32;
        if (x != y) return false;
    }
    return true;
}

bool bNomValide(const std::wstring& s, std::string* psErreur) {
    if (s.empty()) {
        *psErreur = "empty name";
        return false;
    }
    if (s.size() > LONGUEUR_MAX_NOM) {
        *psErreur = "name longer than 256 characters";
        return false;
    }
    for (wchar_t c : s) {
        bool bBon = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_' ||
                    (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
        if (!bBon) {
            *psErreur = "invalid character in name \"" + sNarrow(s) + "\"";
            return false;
        }
    }
    return true;
}

int STable::nRubrique(const std::wstring& s) const {
    for (size_t i = 0; i < tabRubriques.size(); ++i)
        if (bMemeNom(tabRubriques[i].sNom, s)) return static_cast<int>(i);
    return -1;
}

int STable::nCle(const std::wstring& s) const {
    for (size_t i = 0; i < tabCles.size(); ++i)
        if (bMemeNom(tabCles[i].sNom, s)) return static_cast<int>(i);
    return -1;
}

std::vector<SComposanteCle> STable::Composantes(const SCle& cle) const {
    std::vector<SComposanteCle> tab;
    for (size_t i = 0; i < cle.tabRubriques.size(); ++i)
        tab.push_back({tabRubriques[cle.tabRubriques[i]].nType, cle.dwPliage, static_cast<bool>(cle.tabDescendant[i])});
    return tab;
}

CTablesStables& CTablesStables::operator=(CTablesStables&& o) noexcept {
    if (this == &o) return *this;
    Libere();
    for (size_t b = 0; b < NB_BLOCS; ++b) m_apBlocs[b].store(o.m_apBlocs[b].exchange(nullptr));
    m_nTaille.store(o.m_nTaille.exchange(0));
    return *this;
}

CTablesStables::~CTablesStables() { Libere(); }

void CTablesStables::Libere() {
    for (auto& p : m_apBlocs) delete[] p.exchange(nullptr);
    m_nTaille.store(0);
}

bool CTablesStables::push_back(STable t, bool bCourante) {
    size_t n = m_nTaille.load();
    if (n >= TAILLE_BLOC * NB_BLOCS) return false;
    SElement* pBloc = m_apBlocs[n / TAILLE_BLOC].load();
    if (!pBloc) {
        pBloc = new SElement[TAILLE_BLOC];
        m_apBlocs[n / TAILLE_BLOC].store(pBloc, std::memory_order_release);
    }
    pBloc[n % TAILLE_BLOC].t = std::move(t);
    pBloc[n % TAILLE_BLOC].bCourante.store(bCourante);
    m_nTaille.store(n + 1, std::memory_order_release);
    return true;
}

int SSchema::nTable(const std::wstring& s) const {
    for (size_t i = tabTables.size(); i-- > 0;)
        if (tabTables.bCourante(i) && bMemeNom(tabTables[i].sNom, s)) return static_cast<int>(i);
    return -1;
}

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
                std::string sV = sTexteValeur(r.vDefaut);
                if (sV.empty() || sV.find_first_of(" \t\r\n#") != std::string::npos) {
                    *psErreur = "the default of item " + nom(r.sNom) + " cannot be kept (empty, blanks or '#')";
                    return false;
                }
                s += " default=" + sV;
            }
            if (r.bNonNull) s += " notnull";
            s += "\n";
        }
        for (const SCle& c : t.tabCles) {
            s += "key " + nom(c.sNom) + " ";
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

bool bAnalyseSchema(const std::string& sTexte, SSchema* pSchema, std::string* psErreur) {
    SSchema schema;
    std::istringstream in(sTexte);
    std::string sLigne;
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
    while (std::getline(in, sLigne)) {
        ++nLigne;
        size_t nDiese = sLigne.find('#');
        if (nDiese != std::string::npos) sLigne.resize(nDiese);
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
                if (tab.back() == "notnull" && tab.size() > 3) {
                    r.bNonNull = true;
                    tab.pop_back();
                }
                size_t i = 3;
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
                    if (!bValeurDepuisTexte(r, tab[i].substr(8), &r.vDefaut, &sErr)) return erreur(sErr);
                    r.bDefaut = true;
                }
                t.tabRubriques.push_back(std::move(r));
            } else {
                if (t.nCle(sNom) >= 0) return erreur("key \"" + tab[1] + "\" declared twice");
                SCle c;
                c.sNom = sNom;
                bool bDesc = false;
                std::string sListe;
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
                if (sListe.empty()) sListe = tab[1] + (bDesc ? "-" : "");
                else if (bDesc) return erreur("desc applies to a simple key");
                size_t nDebut = 0;
                while (nDebut <= sListe.size()) {
                    size_t nFin = sListe.find('+', nDebut);
                    if (nFin == std::string::npos) nFin = sListe.size();
                    std::string sComp = sListe.substr(nDebut, nFin - nDebut);
                    bool bD = !sComp.empty() && sComp.back() == '-';
                    if (bD) sComp.pop_back();
                    std::wstring wComp;
                    if (!nom(sComp, &wComp)) return false;
                    int nR = t.nRubrique(wComp);
                    if (nR < 0) return erreur("key component \"" + sComp + "\" is no item of the table");
                    if (bMemoType(t.tabRubriques[nR].nType)) return erreur("a memo item cannot be a key");
                    c.tabRubriques.push_back(nR);
                    c.tabDescendant.push_back(bD);
                    nDebut = nFin + 1;
                }
                std::vector<uint32_t> tabTaille;
                for (int nR : c.tabRubriques) {
                    const SRubrique& r = t.tabRubriques[nR];
                    uint32_t n = r.nTaille;
                    if (n == 0 && nTailleOctetsType(r.nType)) n = nTailleOctetsType(r.nType);
                    if (n == 0 && r.nType == 12) n = 1;
                    if (n == 0 && (r.nType == 2 || r.nType == 39 || r.nType == 28)) n = 50;
                    if (n == 0 && r.nType == 23) n = 260;
                    tabTaille.push_back(n);
                }
                if (nTailleMaxForme(t.Composantes(c), tabTaille) > TAILLE_MAX_FORME_CLE)
                    return erreur("key \"" + tab[1] + "\" may exceed the 511-byte key limit");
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
                EGenre e = nR < 0 ? EGenre::Aucun : eGenreType(t.tabRubriques[nR].nType);
                if (e != EGenre::Texte8 && e != EGenre::TexteW) return erreur("a full-text index takes text items");
                ix.tabRubriques.push_back(nR);
                nDebut = nFin + 1;
            }
            t.tabIndexTexte.push_back(std::move(ix));
        } else if (sMot == "link") {
            if (tab.size() != 7) return erreur("link takes two items and four cardinalities");
            SLien l;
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
    for (const STable& t : schema.tabTables)
        if (t.tabRubriques.empty()) {
            *psErreur = "table \"" + sNarrow(t.sNom) + "\" has no item";
            return false;
        }
    *pSchema = std::move(schema);
    return true;
}

std::vector<std::wstring> tabMotsTexte(const std::wstring& s) {
    std::wstring t = s;
    PlieTexte(t, PLIAGE_CI | PLIAGE_AI, false);
    std::vector<std::wstring> tab;
    std::wstring sMot;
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
        double d = s.empty() ? 0 : std::strtod(s.c_str(), &pFin);
        if (s.empty() || *pFin != 0 || std::isnan(d) || s.find_first_of(" \t") != std::string::npos)
            return (*psErreur = "not a real: \"" + s + "\"", false);
        if (r.nType == 6 && std::isfinite(d) && std::fabs(d) > 3.4028234663852886e38)
            return (*psErreur = "real out of range: " + s, false);
        *pv = SValeur::Reel(r.nType == 6 ? static_cast<double>(static_cast<float>(d)) : d);
        return true;
    }
    case EGenre::Decimal: {
        std::wstring w(s.begin(), s.end()), sCanon;
        for (char c : s)
            if (static_cast<uint8_t>(c) >= 0x80) return (*psErreur = "not a decimal: \"" + s + "\"", false);
        if (!bDecimalCanonique(w, &sCanon)) return (*psErreur = "not a decimal: \"" + s + "\"", false);
        *pv = SValeur::Texte(EGenre::Decimal, sCanon);
        return true;
    }
    case EGenre::Chiffres: {
        size_t n = static_cast<size_t>(nChiffresType(r.nType));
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
            std::string sForme;
            if (!bAjouteForme(sForme, {r.nType, 0, false}, SValeur::Texte(EGenre::Texte8, w)))
                return (*psErreur = "text has a character outside code page 1252", false);
        }
        uint32_t nTaille = r.nTaille ? r.nTaille : (r.nType == 12 ? 1 : 0);
        if (nTaille && !bMemoType(r.nType) && w.size() > nTaille)
            return (*psErreur = "text longer than " + std::to_string(nTaille) + " characters", false);
        *pv = SValeur::Texte(b8 ? EGenre::Texte8 : EGenre::TexteW, std::move(w));
        return true;
    }
    case EGenre::Octets: {
        std::string o;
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

std::string sTexteValeur(const SValeur& v) {
    switch (v.eGenre) {
    case EGenre::Aucun: return "";
    case EGenre::Entier: return std::to_string(v.nEntier);
    case EGenre::NonSigne: return std::to_string(v.nNonSigne);
    case EGenre::Reel: {
        char sz[40];
        std::snprintf(sz, sizeof sz, "%.17g", v.dReel);
        return sz;
    }
    case EGenre::Octets: {
        static const char kszHexa[] = "0123456789abcdef";
        std::string r;
        for (char c : v.sOctets) {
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

void EncodeValeur(std::string& s, const SValeur& v) {
    s += static_cast<char>(v.eGenre);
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

bool bDecodeValeur(const uint8_t*& p, const uint8_t* pFin, SValeur* pv) {
    if (p >= pFin) return false;
    uint8_t nGenre = *p++;
    SValeur v;
    v.eGenre = static_cast<EGenre>(nGenre);
    auto le = [&](uint64_t* pn) {
        if (pFin - p < 8) return false;
        uint64_t n = 0;
        for (int i = 0; i < 8; ++i) n |= static_cast<uint64_t>(p[i]) << (8 * i);
        p += 8;
        *pn = n;
        return true;
    };
    uint64_t n;
    switch (v.eGenre) {
    case EGenre::Aucun: break;
    case EGenre::Entier:
        if (!le(&n)) return false;
        v.nEntier = static_cast<int64_t>(n);
        break;
    case EGenre::NonSigne:
        if (!le(&v.nNonSigne)) return false;
        break;
    case EGenre::Reel:
        if (!le(&n)) return false;
        std::memcpy(&v.dReel, &n, 8);
        break;
    case EGenre::Octets:
        if (!bLitVarint(p, pFin, &n) || n > static_cast<uint64_t>(pFin - p)) return false;
        v.sOctets.assign(reinterpret_cast<const char*>(p), n);
        p += n;
        break;
    case EGenre::Decimal:
    case EGenre::Chiffres:
    case EGenre::Texte8:
    case EGenre::TexteW:
        if (!bLitTexte(p, pFin, &v.sTexte)) return false;
        break;
    default: return false;
    }
    *pv = std::move(v);
    return true;
}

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

void EncodeEnregistrement(std::string& s, const STable& t, std::span<const SValeur> tabValeurs) {
    for (size_t i = 0; i < t.tabRubriques.size(); ++i) {
        if (bMemoType(t.tabRubriques[i].nType) && !tabValeurs[i].bNull()) s += static_cast<char>(MARQUE_MEMO);
        else EncodeValeur(s, tabValeurs[i]);
    }
}

std::string sEncodeEnregistrement(const STable& t, std::span<const SValeur> tabValeurs) {
    std::string s;
    EncodeEnregistrement(s, t, tabValeurs);
    return s;
}

bool bDecodeEnregistrement(const STable& t, const void* pv, size_t n, std::vector<SValeur>* ptab,
                           std::vector<bool>* ptabMemo) {
    const uint8_t* p = static_cast<const uint8_t*>(pv);
    const uint8_t* pFin = p + n;
    ptab->assign(t.tabRubriques.size(), SValeur());
    ptabMemo->assign(t.tabRubriques.size(), false);
    for (size_t i = 0; i < t.tabRubriques.size(); ++i) {
        if (p < pFin && *p == MARQUE_MEMO) {
            ++p;
            (*ptabMemo)[i] = true;
        } else if (!bDecodeValeur(p, pFin, &(*ptab)[i])) {
            return false;
        }
    }
    return p == pFin;
}

}  // namespace kvdb
