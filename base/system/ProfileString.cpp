/*
 * Reads and changes ini-style settings files, in 8-bit or UTF-16LE form, and offers helpers to
 * read lines and write text on an open stream. A read loads the whole file, turns the section and
 * key into the file's own units, walks the lines and copies the answer or the default into the
 * caller's buffer. A write loads the file the same way, edits the text in memory and replaces the
 * file on disk only when the text changed or the file was missing. The A forms take code page 1252
 * text, and the forms without a file name work on .ZTA.conf in the home directory. Nothing is
 * cached between calls: every read or write opens the file again.
 */
#include "base/system/ProfileString.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <string>
#include <vector>

#include "base/platform/UTF8.h"
#include "base/system/detail/CheminMax.h"
#include "base/text/STRCP1252.h"

// The file is held in memory as a string of units: its bytes for an 8-bit
// file, its 16-bit units for a UTF-16 file. Caller texts are turned into the
// file's units (code page 1252 or UTF-16) before they are looked for or
// written, so that the rest of an 8-bit file is kept byte for byte.

using systeme_detail::kMAX_CHEMIN;

namespace {

using Unites = std::wstring;

// The defaults describe a missing file, so a file created by a write starts out 8-bit. The byte
// order mark is not part of sTexte: stLitFichier drops it and bEcritFichier puts it back when
// bUTF16 is set.
struct STFichierIni {
    bool bExiste = false;
    bool bIllisible = false;  // there, but it could not be read: never replaced
    bool bUTF16 = false;
    Unites sTexte;
};

// ---------------------------------------------------------------------------
// Texts and units

Unites sUnitesDepuisLarge(const wchar_t* psz, bool bUTF16) {
    Unites s;
    for (; *psz; ++psz) {
        const uint32_t c = static_cast<uint32_t>(*psz);
        if (!bUTF16) {
            s += static_cast<wchar_t>(static_cast<unsigned char>(STR_ToCP1252(*psz, '?', nullptr)));
        } else if (c > 0xFFFF && c <= 0x10FFFF) {
            // Splits a character above 0xFFFF into a surrogate pair. For U+1F600, c - 0x10000 is
            // 0xF600: the high ten bits 0x3D give 0xD83D, the low ten bits 0x200 give 0xDE00.
            s += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
            s += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            s += static_cast<wchar_t>(c & 0xFFFF);
        }
    }
    return s;
}

// Inverse of sUnitesDepuisLarge. In UTF-16 a high surrogate is joined with the next unit only when
// that one is a low surrogate (0xD83D 0xDE00 gives U+1F600); a lone half is passed on as it
// stands, so damaged text never swallows its neighbour.
std::wstring sLargeDepuisUnites(const Unites& s, bool bUTF16) {
    std::wstring r;
    for (size_t i = 0; i < s.size(); ++i) {
        const uint32_t u = static_cast<uint32_t>(s[i]);
        if (!bUTF16) {
            r += STR_FromCP1252(static_cast<unsigned char>(u));
        } else if (u >= 0xD800 && u < 0xDC00 && i + 1 < s.size() && static_cast<uint32_t>(s[i + 1]) >= 0xDC00 &&
                   static_cast<uint32_t>(s[i + 1]) < 0xE000) {
            r += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (static_cast<uint32_t>(s[i + 1]) - 0xDC00));
            ++i;
        } else {
            r += static_cast<wchar_t>(u);
        }
    }
    return r;
}

std::wstring sLargeDepuisAnsi(const char* psz) {
    std::wstring r;
    for (; *psz; ++psz) r += STR_FromCP1252(static_cast<unsigned char>(*psz));
    return r;
}

std::string sAnsiDepuisLarge(const std::wstring& s) {
    std::string r;
    for (wchar_t c : s) r += STR_ToCP1252(c, '?', nullptr);
    return r;
}

// Case is ignored through the character the unit stands for.
wchar_t cPlie(wchar_t u, bool bUTF16) {
    // An 8-bit unit is a page byte, not a character, so it is decoded before folding. A to Z are
    // folded by hand and do not depend on the locale; other letters go through towlower, whose
    // result depends on the current LC_CTYPE.
    wchar_t c = bUTF16 ? u : STR_FromCP1252(static_cast<unsigned char>(u));
    if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c + 32);
    return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

// The text at p (up to nFin) begins with s, case ignored.
bool bCommenceParI(const Unites& sTexte, size_t p, size_t nFin, const Unites& s, bool bUTF16) {
    // The subtraction is unsigned, so callers must keep p <= nFin. An empty s matches at every
    // position.
    if (nFin - p < s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (cPlie(sTexte[p + i], bUTF16) != cPlie(s[i], bUTF16)) return false;
    return true;
}

bool bBlanc(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f'; }

// ---------------------------------------------------------------------------
// Paths and files

bool bRepertoireUtilisateur(std::wstring& sRep) {
    // HOME wins over the password database; an empty HOME counts as unset.
    const char* pszHome = std::getenv("HOME");
    std::string s;
    if (pszHome != nullptr && *pszHome != '\0') {
        s = pszHome;
    } else {
        // sysconf may answer -1 when there is no fixed limit, hence the fallback size. The strings
        // of stPw point into aTampon, so pw_dir has to be copied while the buffer is alive.
        long nTaille = sysconf(_SC_GETPW_R_SIZE_MAX);
        std::vector<char> aTampon(nTaille > 0 ? static_cast<size_t>(nTaille) : 16384);
        passwd stPw{};
        passwd* pRes = nullptr;
        if (getpwuid_r(getuid(), &stPw, aTampon.data(), aTampon.size(), &pRes) != 0 || pRes == nullptr ||
            pRes->pw_dir == nullptr)
            return false;
        s = pRes->pw_dir;
    }
    sRep.resize(static_cast<size_t>(UTF8_nDecodedLength(s.c_str(), static_cast<int>(s.size()))));
    UTF8_nDecode(s.c_str(), static_cast<int>(s.size()), sRep.data(), static_cast<int>(sRep.size()));
    return true;
}

std::string sUTF8(const std::wstring& s) {
    std::string r(static_cast<size_t>(UTF8_nEncodedLength(s.c_str(), static_cast<int>(s.size()))), '\0');
    UTF8_nEncode(s.c_str(), static_cast<int>(s.size()), r.data(), static_cast<int>(r.size()));
    return r;
}

// Turns the caller's file name into a UTF-8 path. A bare name goes to the home directory: with
// HOME=/home/u, "appli.ini" becomes "/home/u/appli.ini", while "conf\appli.ini" becomes
// "conf/appli.ini", relative to the current directory. The test for a separator runs before
// backslashes are converted, so it has to look for both kinds. If no home directory is found, a
// bare name stays relative too.
bool bCheminFichier(const wchar_t* pszNom, std::string& sChemin) {
    if (pszNom == nullptr || *pszNom == L'\0') return false;
    std::wstring s = pszNom;
    std::wstring sRep;
    if (s.find_first_of(L"/\\") == std::wstring::npos && bRepertoireUtilisateur(sRep)) s = sRep + L"/" + s;
    for (wchar_t& c : s)
        if (c == L'\\') c = L'/';
    // The limit counts wide characters after the home directory is added, not the bytes of the
    // UTF-8 path.
    if (s.size() > kMAX_CHEMIN) return false;
    sChemin = sUTF8(s);
    return true;
}

bool bCheminZTA(std::string& sChemin) {
    wchar_t sz[kMAX_CHEMIN + 1];
    if (!bGetZTACONFPath(sz)) return false;
    sChemin = sUTF8(sz);
    return true;
}

// Has three outcomes: read (bExiste), missing (both flags false) and present but unreadable
// (bIllisible). Readers treat the last two alike and give the default; bEcrit must tell them
// apart, because it may create a missing file but must not replace one it could not read.
STFichierIni stLitFichier(const std::string& sChemin) {
    STFichierIni st;
    FILE* pf = std::fopen(sChemin.c_str(), "rb");
    if (pf == nullptr) {
        // Only ENOENT means there is no file; errno has to be tested before another call can
        // change it.
        st.bIllisible = errno != ENOENT;
        return st;
    }
    std::string sOctets;
    char aby[4096];
    size_t n;
    while ((n = std::fread(aby, 1, sizeof aby, pf)) > 0) sOctets.append(aby, n);
    // Opening a directory for reading succeeds on Linux and only the read fails, so a successful
    // fopen does not prove there is content. The error flag must be taken before fclose.
    const bool bErreur = std::ferror(pf) != 0;
    std::fclose(pf);
    if (bErreur) {
        st.bIllisible = true;
        return st;
    }
    st.bExiste = true;
    st.bUTF16 = sOctets.size() >= 2 && static_cast<unsigned char>(sOctets[0]) == 0xFF &&
                static_cast<unsigned char>(sOctets[1]) == 0xFE;
    if (st.bUTF16) {
        // Starts after the two mark bytes and joins pairs low byte first: 0x41 0x00 gives 0x0041.
        // An odd last byte is dropped.
        for (size_t i = 2; i + 1 < sOctets.size(); i += 2)
            st.sTexte += static_cast<wchar_t>(static_cast<unsigned char>(sOctets[i]) |
                                              (static_cast<unsigned char>(sOctets[i + 1]) << 8));
    } else {
        // The cast through unsigned char keeps bytes from 0x80 up in the range 128 to 255; a
        // signed char would turn into a negative unit and match nothing.
        for (char c : sOctets) st.sTexte += static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    return st;
}

// Writes the new content into a file beside the target and renames it over
// the target, so that a failed or interrupted update leaves the old file
// whole. The target keeps its permissions; a symbolic link is followed.
bool bEcritFichier(const std::string& sChemin, const STFichierIni& st) {
    std::string sOctets;
    if (st.bUTF16) {
        sOctets = "\xFF\xFE";
        for (wchar_t u : st.sTexte) {
            sOctets += static_cast<char>(u & 0xFF);
            sOctets += static_cast<char>((u >> 8) & 0xFF);
        }
    } else {
        for (wchar_t u : st.sTexte) sOctets += static_cast<char>(u);
    }
    // The real target is resolved first, because rename over a link would replace the link itself
    // and not the file it points to. A link whose target does not exist makes realpath fail, and
    // the write is refused.
    std::string sCible = sChemin;
    struct stat stInfo {};
    bool bExiste = lstat(sCible.c_str(), &stInfo) == 0;
    if (bExiste && S_ISLNK(stInfo.st_mode)) {
        char* psz = realpath(sCible.c_str(), nullptr);
        if (psz == nullptr) return false;
        sCible = psz;
        std::free(psz);
        bExiste = stat(sCible.c_str(), &stInfo) == 0;
    }
    static std::atomic<unsigned> s_nCompteur{0};
    std::string sTemp;
    int fd = -1;
    for (int nEssai = 0; nEssai < 100 && fd < 0; ++nEssai) {
        // The temporary file sits in the target's directory since rename cannot cross file
        // systems. The process number and the atomic counter keep processes and threads apart;
        // O_EXCL catches a leftover of the same name, and the loop then tries the next number.
        sTemp = sCible + ".kv" + std::to_string(getpid()) + "_" + std::to_string(s_nCompteur++);
        fd = open(sTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool bOk = true;
    for (size_t nFait = 0; bOk && nFait < sOctets.size();) {
        ssize_t n = write(fd, sOctets.data() + nFait, sOctets.size() - nFait);
        // No progress was made, so the same bytes are tried again; a short write simply moves
        // nFait forward.
        if (n < 0 && errno == EINTR) continue;
        bOk = n > 0;
        if (bOk) nFait += static_cast<size_t>(n);
    }
    // open applied the umask to 0666, which is right for a new file only; an existing target's
    // mode is copied before the rename so that the file never shows up with other permissions.
    if (bOk && bExiste) bOk = fchmod(fd, stInfo.st_mode & 07777) == 0;
    // The data must reach the disk before the rename: otherwise a crash could leave the new name
    // on an empty or partial file.
    if (bOk) bOk = fsync(fd) == 0;
    // Closed on failure too, and its result counts, since a write error may be reported only here.
    if (close(fd) != 0) bOk = false;
    if (bOk) bOk = rename(sTemp.c_str(), sCible.c_str()) == 0;
    if (!bOk) unlink(sTemp.c_str());
    return bOk;
}

// ---------------------------------------------------------------------------
// Reading

struct STLecture {
    // Lets a caller tell an existing section without entries from a missing one. It is not set
    // when section names are listed.
    bool bSectionTrouvee = false;
    bool bTrouve = false;
    // Either one value, or a list of names each followed by CR LF.
    Unites sResultat;
};

// Walks the lines of the file: each line runs up to and including its line
// feed; pfn receives the start and end of the line, leading white space
// skipped, and returns false to stop.
template <typename F>
void ParcourtLignes(const Unites& s, F pfn) {
    size_t p = 0;
    while (p < s.size()) {
        size_t nFin = s.find(L'\n', p);
        nFin = nFin == Unites::npos ? s.size() : nFin + 1;
        size_t q = p;
        while (q < nFin && bBlanc(s[q])) ++q;
        // A line of white space alone arrives as q == nFin, which is why the callbacks test p <
        // nFin before they look at s[p].
        if (!pfn(q, nFin)) return;
        p = nFin;
    }
}

// Three questions in one walk: a null section lists the section names, a null key lists the keys
// of the section, and with both the first matching value is fetched. Both texts must already be in
// the file's units.
STLecture stLit(const STFichierIni& st, const Unites* psSection, const Unites* psCle) {
    STLecture r;
    const Unites& s = st.sTexte;
    const bool b16 = st.bUTF16;
    static const Unites kCRLF = L"\r\n";
    if (psSection == nullptr) {
        ParcourtLignes(s, [&](size_t p, size_t nFin) {
            if (p < nFin && s[p] == L'[') {
                // For "[A]\n[B]\n" the result is "A\r\nB\r\n". A header without its closing
                // bracket on the same line is left out.
                size_t f = s.find(L']', p);
                if (f != Unites::npos && f < nFin) r.sResultat += s.substr(p + 1, f - p - 1) + kCRLF;
            }
            return true;
        });
        return r;
    }
    bool bDans = false;
    ParcourtLignes(s, [&](size_t p, size_t nFin) {
        const bool bEntete = p < nFin && s[p] == L'[';
        if (!bDans) {
            // The bracket right after the name forces a full match: looking for "Vue", "[Vue2]" is
            // refused because '2' stands where ']' must be.
            if (bEntete && bCommenceParI(s, p + 1, nFin, *psSection, b16) && p + 1 + psSection->size() < nFin &&
                s[p + 1 + psSection->size()] == L']') {
                bDans = true;
                r.bSectionTrouvee = true;
            }
            // The header line itself ends here too, so that it is never parsed as an entry.
            return true;
        }
        // A failed find gives npos, larger than any nFin, so one comparison covers both "not
        // found" and "found on a later line"; the searches for '=' below rely on the same thing.
        // Stopping here also means that a second section of the same name is not read.
        if (bEntete && s.find(L']', p) < nFin) return false;  // next section
        if (p < nFin && s[p] == L':') return true;              // comment
        const size_t nEgal = s.find(L'=', p);
        if (nEgal >= nFin) return true;
        if (psCle == nullptr) {
            // Blanks before the equals sign are not part of the name: "Nom  = x" lists "Nom".
            size_t f = nEgal;
            while (f > p && bBlanc(s[f - 1])) --f;
            r.sResultat += s.substr(p, f - p) + kCRLF;
            return true;
        }
        const size_t nApres = p + psCle->size();
        if (!bCommenceParI(s, p, nFin, *psCle, b16) || nApres >= nFin) return true;
        const wchar_t c = s[nApres];
        // The key must end here: for "Nom", the line "Nom2 = x" has '2' at this place and is
        // skipped.
        if (c != L'=' && c != L' ' && c != L'\t') return true;
        size_t v = s.find(L'=', nApres);
        if (v >= nFin) return true;
        ++v;
        while (v < nFin && (s[v] == L' ' || s[v] == L'\t')) ++v;
        // Blanks after the equals sign were skipped, but those at the end of the value are kept:
        // "Nom = a b \r\n" gives "a b ". Quotes get no special treatment.
        size_t f = v;
        while (f < nFin && s[f] != L'\r' && s[f] != L'\n') ++f;
        r.sResultat = s.substr(v, f - v);
        r.bTrouve = true;
        return false;
    });
    return r;
}

// Copies s into out (nTaille characters with the terminator); returns the
// characters copied. A zero character in the file ends the text there, so
// that the count is always the length of the text the caller sees.
template <typename T>
unsigned int nCopie(const std::basic_string<T>& s, T* pszSortie, unsigned int nTaille) {
    // Also keeps nTaille - 1 below from wrapping round for a size of zero.
    if (pszSortie == nullptr || nTaille == 0) return 0;
    size_t n = s.find(T(0));
    if (n == std::basic_string<T>::npos) n = s.size();
    // Too long a text is cut without an error: "abcdef" with nTaille 4 gives "abc" and returns 3.
    if (n > nTaille - 1) n = nTaille - 1;
    std::memcpy(pszSortie, s.data(), n * sizeof(T));
    pszSortie[n] = 0;
    return static_cast<unsigned int>(n);
}

// The common part of the reading forms: the file's units of the answer, or
// false when the default applies.
bool bLitValeur(const STFichierIni& st, const Unites* psSection, const Unites* psCle, Unites& sValeur) {
    STLecture r = stLit(st, psSection, psCle);
    // A list of sections is an answer even when empty, and so is the key list of a section that
    // exists. A single key must have been found, but its value may be empty: "Nom =" gives an
    // empty text, not the default.
    if (psSection == nullptr || (psCle == nullptr && r.bSectionTrouvee) || r.bTrouve) {
        sValeur = r.sResultat;
        return true;
    }
    return false;
}

// Without a default the answer is 0, and the buffer is emptied only if the file was read; with no
// readable file it is left untouched, so the caller cannot count on a terminator there.
template <typename T>
unsigned int nDefaut(const STFichierIni& st, const T* pszDefaut, T* pszSortie, unsigned int nTaille) {
    if (pszDefaut != nullptr) return nCopie(std::basic_string<T>(pszDefaut), pszSortie, nTaille);
    if (st.bExiste && pszSortie != nullptr && nTaille > 0) pszSortie[0] = 0;
    return 0;
}

// Shared by the wide string and integer readers. A null psChemin stands for a path that could not
// be built and leads to the default, like a missing file.
unsigned int nGetW(const std::string* psChemin, const wchar_t* pszSection, const wchar_t* pszCle,
                   const wchar_t* pszDefaut, wchar_t* pszSortie, unsigned int nTaille) {
    STFichierIni st;
    if (psChemin != nullptr) st = stLitFichier(*psChemin);
    if (!st.bExiste) return nDefaut(st, pszDefaut, pszSortie, nTaille);
    Unites sSection, sCle, sValeur;
    // Possible only after the file is read, since its encoding decides the units. The null
    // pointers are passed on separately below because null asks for a list, while an empty text is
    // a name to look for.
    if (pszSection) sSection = sUnitesDepuisLarge(pszSection, st.bUTF16);
    if (pszCle) sCle = sUnitesDepuisLarge(pszCle, st.bUTF16);
    if (!bLitValeur(st, pszSection ? &sSection : nullptr, pszCle ? &sCle : nullptr, sValeur))
        return nDefaut(st, pszDefaut, pszSortie, nTaille);
    // Converted before it is cut, so nTaille counts wide characters and a surrogate pair takes one
    // place.
    return nCopie(sLargeDepuisUnites(sValeur, st.bUTF16), pszSortie, nTaille);
}

// ---------------------------------------------------------------------------
// Writing

// The file's units of the entry line, empty for a null value.
Unites sLigneEntree(const Unites& sCle, const Unites* psValeur) {
    // The empty line is what makes deletion work in Modifie: replacing an entry with it removes
    // the entry, and inserting it changes nothing.
    if (psValeur == nullptr) return Unites();
    return sCle + L" = " + *psValeur + L"\n";
}

// Text appended at the end: after a line feed when the last line lacks one,
// so that it never joins that line.
void AjouteALaFin(Unites& s, const Unites& sAjout) {
    if (sAjout.empty()) return;
    if (!s.empty() && s.back() != L'\n') s += L'\n';
    s += sAjout;
}

// Edits the text in place. A null key removes the whole section, a null value removes one entry,
// otherwise the entry is replaced or added. Lines it does not touch keep their exact units,
// including their line ends.
void Modifie(Unites& s, bool b16, const Unites& sSection, const Unites* psCle, const Unites* psValeur) {
    const Unites sEntete = L"[" + sSection + L"]";
    auto fnFinLigne = [&](size_t p) {
        size_t f = s.find(L'\n', p);
        return f == Unites::npos ? s.size() : f + 1;
    };
    size_t p = 0;
    while (p < s.size() && !bCommenceParI(s, p, s.size(), sEntete, b16)) p = fnFinLigne(p);
    if (p >= s.size()) {
        // Removing a section that is not there changes nothing.
        if (psCle != nullptr) AjouteALaFin(s, sEntete + L"\n" + sLigneEntree(*psCle, psValeur));
        return;
    }
    const size_t nDebutEntete = p;
    p = fnFinLigne(p);
    if (psCle == nullptr) {
        while (p < s.size() && s[p] != L'[') p = fnFinLigne(p);
        // Erases from the header up to the next line that starts with '[', or to the end of the
        // text, so comments and blank lines in between go too.
        s.erase(nDebutEntete, p - nDebutEntete);
        return;
    }
    const Unites sLigne = sLigneEntree(*psCle, psValeur);
    while (p < s.size()) {
        const size_t nFin = fnFinLigne(p);
        // The bound check comes first: the key may fill the last line up to the end of the text,
        // with no unit after it to read.
        if (bCommenceParI(s, p, nFin, *psCle, b16) && p + psCle->size() < nFin) {
            const wchar_t c = s[p + psCle->size()];
            if (c == L'=' || c == L' ' || c == L'\t') {
                s.replace(p, nFin - p, sLigne);
                return;
            }
        }
        // The entry was not met before the first empty line or the next header, so it goes in
        // front of that line and stays in its section. Writing Y = 2 into section A of "[A]\nX =
        // 1\n\n[B]\n" gives "[A]\nX = 1\nY = 2\n\n[B]\n".
        if (s[p] == L'\n' || s[p] == L'[' || s[p] == L'\r') {
            s.insert(p, sLigne);
            return;
        }
        p = nFin;
    }
    // The section runs to the end of the file, whose last line may lack its line feed.
    AjouteALaFin(s, sLigne);
}

// A line break in a section, key or value would add lines to the file (the
// format has no escape): such a write is refused with EINVAL, the file
// untouched.
bool bSansSautDeLigne(const std::wstring* ps) { return ps == nullptr || ps->find_first_of(L"\r\n") == std::wstring::npos; }

// The common path of all writing forms: check, load, edit, save. The load and the save are
// separate steps without a lock, so when two writers overlap the later rename wins.
bool bEcrit(const std::string& sChemin, const std::wstring* psSection, const std::wstring* psCle,
            const std::wstring* psValeur) {
    if (!bSansSautDeLigne(psSection) || !bSansSautDeLigne(psCle) || !bSansSautDeLigne(psValeur)) {
        errno = EINVAL;
        return false;
    }
    STFichierIni st = stLitFichier(sChemin);
    // Going on with an unreadable file would start from an empty text and replace all its content.
    if (psSection == nullptr || st.bIllisible) return false;
    const Unites sSection = sUnitesDepuisLarge(psSection->c_str(), st.bUTF16);
    Unites sCle, sValeur;
    if (psCle) sCle = sUnitesDepuisLarge(psCle->c_str(), st.bUTF16);
    if (psValeur) sValeur = sUnitesDepuisLarge(psValeur->c_str(), st.bUTF16);
    const Unites sAvant = st.sTexte;
    Modifie(st.sTexte, st.bUTF16, sSection, psCle ? &sCle : nullptr, psValeur ? &sValeur : nullptr);
    // Saves the disk write when the edit had no effect, such as the same value again or the
    // removal of an absent key. A missing file is still created.
    if (st.bExiste && st.sTexte == sAvant) return true;
    return bEcritFichier(sChemin, st);
}

// Loses the difference between null and empty, so callers test the original pointer again when
// they pass the result on.
std::wstring sOuVide(const wchar_t* psz) { return psz ? std::wstring(psz) : std::wstring(); }

}  // namespace

// ---------------------------------------------------------------------------

unsigned int GetPrivateProfileStringW(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszDefaut,
                                      wchar_t* pszSortie, unsigned int nTaille, const wchar_t* pszFichier) {
    std::string sChemin;
    const bool bChemin = bCheminFichier(pszFichier, sChemin);
    return nGetW(bChemin ? &sChemin : nullptr, pszSection, pszCle, pszDefaut, pszSortie, nTaille);
}

unsigned int GetPrivateProfileString(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszDefaut,
                                     wchar_t* pszSortie, unsigned int nTaille, const wchar_t* pszFichier) {
    return GetPrivateProfileStringW(pszSection, pszCle, pszDefaut, pszSortie, nTaille, pszFichier);
}

unsigned int GetPrivateProfileStringA(const char* pszSection, const char* pszCle, const char* pszDefaut,
                                      char* pszSortie, unsigned int nTaille, const char* pszFichier) {
    std::string sChemin;
    STFichierIni st;
    // The name is decoded as code page 1252 and then follows the same path rules as in the wide
    // form. If it is null or unusable, st keeps its defaults and the default text is returned.
    if (pszFichier != nullptr && bCheminFichier(sLargeDepuisAnsi(pszFichier).c_str(), sChemin))
        st = stLitFichier(sChemin);
    if (!st.bExiste) return nDefaut(st, pszDefaut, pszSortie, nTaille);
    // An 8-bit file is matched byte for byte; a UTF-16 one through wide text.
    auto fnUnites = [&](const char* psz) {
        if (st.bUTF16) return sUnitesDepuisLarge(sLargeDepuisAnsi(psz).c_str(), true);
        Unites s;
        // Raw bytes, without passing through the page, so even bytes the page does not define can
        // be matched.
        for (; *psz; ++psz) s += static_cast<wchar_t>(static_cast<unsigned char>(*psz));
        return s;
    };
    Unites sSection, sCle, sValeur;
    if (pszSection) sSection = fnUnites(pszSection);
    if (pszCle) sCle = fnUnites(pszCle);
    if (!bLitValeur(st, pszSection ? &sSection : nullptr, pszCle ? &sCle : nullptr, sValeur))
        return nDefaut(st, pszDefaut, pszSortie, nTaille);
    std::string sSortie;
    // Only a UTF-16 file needs converting; characters outside the page become '?'. The value of an
    // 8-bit file comes back with its own bytes.
    if (st.bUTF16)
        sSortie = sAnsiDepuisLarge(sLargeDepuisUnites(sValeur, true));
    else
        for (wchar_t u : sValeur) sSortie += static_cast<char>(u);
    return nCopie(sSortie, pszSortie, nTaille);
}

unsigned int GetProfileString(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszDefaut,
                              wchar_t* pszSortie, unsigned int nTaille) {
    std::string sChemin;
    const bool bChemin = bCheminZTA(sChemin);
    return nGetW(bChemin ? &sChemin : nullptr, pszSection, pszCle, pszDefaut, pszSortie, nTaille);
}

namespace {
int nEntierDepuis(const std::string* psChemin, const wchar_t* pszSection, const wchar_t* pszCle, int nDefaut) {
    // The default is passed as text, so a found value and the default go through the same parsing.
    // Its longest form, "-2147483648", has 11 characters and fits in the buffer of 20.
    const std::wstring sDefaut = std::to_wstring(nDefaut);
    wchar_t sz[20];
    nGetW(psChemin, pszSection, pszCle, sDefaut.c_str(), sz, 20);
    const wchar_t* p = sz;
    while (bBlanc(*p)) ++p;
    bool bNegatif = false;
    if (*p == L'-' || *p == L'+') bNegatif = *p++ == L'-';
    // At most 19 digits: they fit in 64 bits without a sign (not always with
    // one); the answer is the low 32 bits of the signed value, as before.
    uint64_t n = 0;
    // Stops at the first character that is not a digit: "12abc" gives 12. A value that is present
    // but has no leading digits gives 0, not the default.
    for (; *p >= L'0' && *p <= L'9'; ++p) n = n * 10 + static_cast<uint64_t>(*p - L'0');
    // The negation is done unsigned, where wrapping is defined: for "-5" the low 32 bits are
    // 0xFFFFFFFB, which is -5. "4294967295" comes out as -1.
    return static_cast<int>(static_cast<uint32_t>(bNegatif ? 0 - n : n));
}
}  // namespace

int GetPrivateProfileInt(const wchar_t* pszSection, const wchar_t* pszCle, int nDefaut, const wchar_t* pszFichier) {
    std::string sChemin;
    const bool bChemin = bCheminFichier(pszFichier, sChemin);
    return nEntierDepuis(bChemin ? &sChemin : nullptr, pszSection, pszCle, nDefaut);
}

int GetProfileInt(const wchar_t* pszSection, const wchar_t* pszCle, int nDefaut) {
    std::string sChemin;
    const bool bChemin = bCheminZTA(sChemin);
    return nEntierDepuis(bChemin ? &sChemin : nullptr, pszSection, pszCle, nDefaut);
}

bool WritePrivateProfileStringW(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszValeur,
                                const wchar_t* pszFichier) {
    std::string sChemin;
    // A null section is refused here, so no call can clear the whole file. A null key or value is
    // allowed and asks for a removal.
    if (pszSection == nullptr || !bCheminFichier(pszFichier, sChemin)) return false;
    const std::wstring sSection = pszSection, sCle = sOuVide(pszCle), sValeur = sOuVide(pszValeur);
    return bEcrit(sChemin, &sSection, pszCle ? &sCle : nullptr, pszValeur ? &sValeur : nullptr);
}

bool WritePrivateProfileString(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszValeur,
                               const wchar_t* pszFichier) {
    return WritePrivateProfileStringW(pszSection, pszCle, pszValeur, pszFichier);
}

bool WritePrivateProfileStringA(const char* pszSection, const char* pszCle, const char* pszValeur,
                                const char* pszFichier) {
    // The 8-bit texts are code page 1252: through wide text they come back to
    // the same bytes in an 8-bit file (the five bytes the page leaves
    // undefined become '?').
    if (pszSection == nullptr || pszFichier == nullptr) return false;
    const std::wstring sSection = sLargeDepuisAnsi(pszSection), sFichier = sLargeDepuisAnsi(pszFichier);
    // The strings live in locals until the call returns, since only their c_str pointers are
    // handed over. A null stays null so that it still means removal and not an empty text.
    const std::wstring sCle = pszCle ? sLargeDepuisAnsi(pszCle) : std::wstring();
    const std::wstring sValeur = pszValeur ? sLargeDepuisAnsi(pszValeur) : std::wstring();
    return WritePrivateProfileStringW(sSection.c_str(), pszCle ? sCle.c_str() : nullptr,
                                      pszValeur ? sValeur.c_str() : nullptr, sFichier.c_str());
}

bool WriteProfileString(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszValeur) {
    std::string sChemin;
    if (pszSection == nullptr || !bCheminZTA(sChemin)) return false;
    const std::wstring sSection = pszSection, sCle = sOuVide(pszCle), sValeur = sOuVide(pszValeur);
    return bEcrit(sChemin, &sSection, pszCle ? &sCle : nullptr, pszValeur ? &sValeur : nullptr);
}

// The output must have room for kMAX_CHEMIN + 1 wide characters; no size is passed to check it. It
// is written only on success.
bool bGetZTACONFPath(wchar_t* pszSortie) {
    std::wstring sRep;
    if (pszSortie == nullptr || !bRepertoireUtilisateur(sRep)) return false;
    sRep += L"/.ZTA.conf";
    if (sRep.size() > kMAX_CHEMIN) return false;
    std::memcpy(pszSortie, sRep.c_str(), (sRep.size() + 1) * sizeof(wchar_t));
    return true;
}

// Tests for the UTF-16LE mark at the start of the file and leaves the stream ready for reading.
// From position 0 with a mark, the stream stays just after it, at byte 2; in the other cases it
// goes back to where it was, so a caller in the middle of the file loses nothing.
bool bFichierUnicode(FILE* pFichier) {
    const long nPosition = std::ftell(pFichier);
    unsigned char aby[2];
    if (nPosition != 0) std::fseek(pFichier, 0, SEEK_SET);
    const bool bUnicode = std::fread(aby, 1, 2, pFichier) == 2 && aby[0] == 0xFF && aby[1] == 0xFE;
    if (nPosition != 0)
        std::fseek(pFichier, nPosition, SEEK_SET);
    else if (!bUnicode)
        std::fseek(pFichier, 0, SEEK_SET);
    return bUnicode;
}

namespace {
// Grows a line buffer by nPas characters; false when memory runs out.
template <typename T>
bool bAgranditLigne(T** pp, int* pnTaille, int nPas) {
    // The block must be null or come from malloc, and the caller frees it. If realloc fails the
    // old block is still valid, so *pp and the size are changed only after success.
    T* p = static_cast<T*>(std::realloc(*pp, static_cast<size_t>(*pnTaille + nPas) * sizeof(T)));
    if (p == nullptr) return false;
    *pp = p;
    *pnTaille += nPas;
    return true;
}

// Reads characters through pfnLit (which returns false at the end of the
// file and adds the bytes it consumed) up to and including a line feed.
template <typename T, typename F>
int nLitLigne(T** pp, int* pnTaille, int nPas, F pfnLit) {
    // nLu counts characters and nOctets the bytes taken from the file; the two differ for wide
    // text. The same buffer can be passed again for the next line, and it grows only when needed.
    int nLu = 0, nOctets = 0;
    if (*pp == nullptr) *pnTaille = 0;
    for (;;) {
        // Keeps room for one more character and the terminator. With a step of 64 the second
        // growth comes at nLu = 63. Growing before reading means that no character is taken from
        // the file and then lost when memory runs out.
        if (nLu + 1 >= *pnTaille && !bAgranditLigne(pp, pnTaille, nPas)) {
            // The part already read is terminated, so the caller still has a valid text to use and
            // free.
            if (*pnTaille > 0) (*pp)[nLu < *pnTaille ? nLu : *pnTaille - 1] = 0;
            return STRG_MEMOIRE_EPUISEE;
        }
        T c;
        if (!pfnLit(c, nOctets)) break;
        (*pp)[nLu++] = c;
        if (c == T('\n')) break;
    }
    (*pp)[nLu] = 0;
    // -1 means that nothing was left to read. An empty line still holds its line feed and counts
    // as read; a last line without a line feed is returned normally, and the next call gives -1.
    return nLu == 0 ? -1 : nOctets;
}
}  // namespace

int STRG_nGetLine(FILE* pFichier, char** ppLigne, int* pnTaille) {
    return nLitLigne(ppLigne, pnTaille, 64, [&](char& c, int& nOctets) {
        int n = std::fgetc(pFichier);
        // Tested while still an int, so that a byte 0xFF is not taken for the end of the file.
        if (n == EOF) return false;
        c = static_cast<char>(n);
        ++nOctets;
        return true;
    });
}

int STRG_nGetLine(FILE* pFichier, wchar_t** ppLigne, int* pnTaille, bool bUTF16) {
    // The step is given in bytes and divided down because nLitLigne counts characters: 64 of them
    // with a 4-byte wchar_t.
    const int nPas = 256 / static_cast<int>(sizeof(wchar_t));
    if (bUTF16) {
        return nLitLigne(ppLigne, pnTaille, nPas, [&](wchar_t& c, int& nOctets) {
            int b0 = std::fgetc(pFichier);
            if (b0 == EOF) return false;
            int b1 = std::fgetc(pFichier);
            // Half a unit at the end of the file is dropped and not counted.
            if (b1 == EOF) return false;
            // Each unit is stored separately: a surrogate pair takes two places in the line and is
            // not joined.
            c = static_cast<wchar_t>(b0 | (b1 << 8));
            nOctets += 2;
            return true;
        });
    }
    return nLitLigne(ppLigne, pnTaille, nPas, [&](wchar_t& c, int& nOctets) {
        // fgetwc does not tell how many bytes it used, so the position is compared before and
        // after. Where ftell fails, as on a pipe, each character counts as one byte.
        const long nAvant = std::ftell(pFichier);
        wint_t w = std::fgetwc(pFichier);
        if (w == WEOF) return false;
        c = static_cast<wchar_t>(w);
        const long nApres = std::ftell(pFichier);
        nOctets += (nAvant >= 0 && nApres >= nAvant) ? static_cast<int>(nApres - nAvant) : 1;
        return true;
    });
}

bool __bWriteText(FILE* pFichier, const char* pszTexte) {
    const size_t n = std::strlen(pszTexte);
    return std::fwrite(pszTexte, 1, n, pFichier) == n;
}

// Writes UTF-16LE whatever the size of wchar_t, and adds no byte order mark: a caller starting a
// new file has to write the mark itself.
bool __bWriteText(FILE* pFichier, const wchar_t* pszTexte) {
    const Unites s = sUnitesDepuisLarge(pszTexte, true);
    std::string sOctets;
    for (wchar_t u : s) {
        sOctets += static_cast<char>(u & 0xFF);
        sOctets += static_cast<char>((u >> 8) & 0xFF);
    }
    return std::fwrite(sOctets.data(), 1, sOctets.size(), pFichier) == sOctets.size();
}

// A null value writes nothing and counts as success. The layout "key = value" plus a line feed is
// the one stLit reads back. The chain stops at the first failed write, so part of the line may
// already be in the stream.
bool __bWriteKey(FILE* pFichier, const char* pszCle, const char* pszValeur) {
    if (pszValeur == nullptr) return true;
    return __bWriteText(pFichier, pszCle) && __bWriteText(pFichier, " = ") && __bWriteText(pFichier, pszValeur) &&
           __bWriteText(pFichier, "\n");
}

bool __bWriteKey(FILE* pFichier, const wchar_t* pszCle, const wchar_t* pszValeur) {
    if (pszValeur == nullptr) return true;
    return __bWriteText(pFichier, pszCle) && __bWriteText(pFichier, L" = ") && __bWriteText(pFichier, pszValeur) &&
           __bWriteText(pFichier, L"\n");
}
