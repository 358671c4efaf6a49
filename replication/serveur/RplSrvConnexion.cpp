/*
 * Talks to a replication server over HTTP: each call posts a function name in the address, usually
 * with a binary content, and reads back a binary answer. bInitAndCheckVersion must come first,
 * since it creates the HTTP client and stores the address and credentials; bSynchronizeClock then
 * measures the clock offset that every authenticated request is stamped with. Most calls go
 * through __bEnvoieAvecContenu, which adds the authentication, sends, and checks the HTTP status,
 * the error line in the headers and the error header in the body. Downloads go to a temporary file
 * that is renamed once checked. CRplSrvConnexion chains these calls to open a server and set up a
 * new subscriber.
 */
#include "replication/serveur/RplSrvConnexion.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/abi/IFormulaireHTTP.h"
#include "base/abi/IHTTP.h"
#include "base/codecs/SHA.h"
#include "base/codecs/TransferEncoding.h"
#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBufferMark.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "replication/entry/EffaceTexte.h"
#include "replication/entry/InfoSynchro.h"
#include "replication/entry/ModuleRPL.h"

namespace fs = std::filesystem;

namespace {

constexpr int nPROXY_HTTP = 105;
constexpr int nCOMPOSANTE_HTTP = 10;
constexpr int nOPTION_HTTP = 3;
// Three different markers: this one is looked for in the answer's body, the next two in its
// headers.
constexpr const char kSTXERREUR[] = "STXErreur";
constexpr const char kTALMEK[] = "TalmekError";
// Thirteen characters with the colon and space; s_bLitErreurTK skips exactly that many to reach
// the number, so the two must change together.
constexpr const char kTALMEK_LIGNE[] = "TalmekError: ";
constexpr const char kDISPOSITION[] = "Content-Disposition: Attachment; filename=";

// ---- Texts ----

std::string sUTF8(const wchar_t* psz) { return UTF8_sEncodeValide(psz); }

// UTF-8 to wide text; a byte that does not start a valid sequence stands
// for itself (U+FFFD).
std::wstring sDepuisUTF8(const std::string& s) {
    std::wstring w;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes the lead byte announces: 110xxxxx gives 1,
        // 1110xxxx gives 2, 11110xxx gives 3. A stray continuation byte or any other pattern gives
        // -1.
        const int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n < 0) {
            w += L'\uFFFD';
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for n of 1, 2 or
        // 3. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        uint32_t v = n == 0 ? c : (c & (0x3F >> n));
        bool bOk = true;
        for (int k = 1; k <= n; ++k) {
            // The length test comes first, so a sequence cut off by the end of the text is refused
            // without reading past it.
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                bOk = false;
                break;
            }
            v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (!bOk) {
            w += L'\uFFFD';
            // Only the lead byte is skipped, not the announced length, so a valid character right
            // after a broken sequence survives: E2 41 gives U+FFFD then "A".
            ++i;
            continue;
        }
        w += static_cast<wchar_t>(v);
        i += static_cast<size_t>(n) + 1;
    }
    return w;
}

// Code page 1252 to wide text (the host name).
std::wstring s1252(const std::string& s) {
    // Only 0x80 to 0x9F differ from the Unicode value in this code page, so the table is indexed
    // by byte minus 0x80 and other bytes, such as 0xE9, pass unchanged.
    static const uint16_t k80[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                     0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    std::wstring w;
    // The loop variable is unsigned on purpose: with a signed char, bytes from 0x80 up would be
    // negative and would miss the range test.
    for (unsigned char c : s) w += static_cast<wchar_t>(c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : c);
    return w;
}

// The machine's host name, at most 1025 bytes; empty when it cannot be read.
std::string sNomHote() {
    char sz[1026] = {};
    if (gethostname(sz, 1025) != 0) return {};
    // gethostname need not terminate a name it had to cut, so the last byte of the buffer is
    // forced to zero.
    sz[1025] = 0;
    return sz;
}

// Low byte first whatever the machine's own order: 1 is written 01 00 00 00. n32 reads the same
// layout back.
void Ajoute32(std::string& s, uint32_t n) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((n >> (8 * i)) & 0xFF);
}
// The zero byte ends the field, so an empty text still takes one byte and the fields after it keep
// their place.
void AjouteTexte(std::string& s, const wchar_t* psz) {
    s += sUTF8(psz);
    s += '\0';
}
// The caller must have checked that four bytes can be read at p. Each byte is widened before its
// shift, so a high byte of 0x80 or more does not overflow a signed int.
uint32_t n32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
// The subscriber number given as decimal text, sent as its 32-bit value.
uint32_t nAbonne(const wchar_t* psz) { return psz ? static_cast<uint32_t>(std::wcstoll(psz, nullptr, 10)) : 0; }

// The directory with its backslashes read as slashes and a final "/" when
// it is not empty.
std::string sRepertoireComplete(const wchar_t* pszRepertoire) {
    std::string s = sUTF8(pszRepertoire);
    for (char& c : s)
        if (c == '\\') c = '/';
    if (!s.empty() && s.back() != '/') s += '/';
    return s;
}

// A new empty file in the directory whose name starts with the prefix;
// empty when none can be made.
std::string sFichierTemporaire(const std::string& sRepertoire, const char* pszPrefixe) {
    // mkstemp needs a name ending in six X and a writable buffer, hence the copy into a vector
    // with its own final zero. An empty directory means the current one.
    std::string s = (sRepertoire.empty() ? std::string("./") : sRepertoire) + pszPrefixe + "XXXXXX";
    std::vector<char> v(s.begin(), s.end());
    v.push_back(0);
    const int fd = mkstemp(v.data());
    if (fd < 0) return {};
    // Only the name is wanted. The file stays on disk, which keeps the name taken, so each caller
    // must either rename it or pass it to Supprime.
    close(fd);
    return v.data();
}

// Used on failure paths: an empty name or a removal error is ignored, so the error already
// recorded for the caller stays the one reported.
void Supprime(const std::string& s) {
    std::error_code ec;
    if (!s.empty()) fs::remove(s, ec);
}

// sContenu is left untouched when the file cannot be opened. Binary mode and the whole-buffer copy
// keep zero bytes in the content.
bool bChargeFichier(const std::string& sChemin, std::string& sContenu) {
    std::ifstream f(sChemin, std::ios::binary);
    if (!f) return false;
    std::ostringstream o;
    o << f.rdbuf();
    sContenu = o.str();
    return !f.bad();
}

// A text value as 8-bit text: a wide text's characters above 255 become
// "?"; an 8-bit or binary value as its bytes.
std::string sTexte8(const CAny& cl) {
    std::string s;
    const int nType = cl.nGetTypeCode();
    if (nType == ANYTYPE_KLDSTRW) {
        const wchar_t* psz = nullptr;
        TAILLEANY n = 0;
        cl.nGetPCWSTR(&psz);
        cl.nGetSTRLEN(&n);
        // The stated length bounds the loop rather than a zero, so embedded zeros are kept. The
        // cast to unsigned makes a negative wchar_t count as above 255.
        for (TAILLEANY i = 0; psz && i < n; ++i)
            s += static_cast<char>(static_cast<uint32_t>(psz[i]) < 256 ? psz[i] : L'?');
    } else if (nType == ANYTYPE_KLDSTRA || nType == ANYTYPE_KLBIN) {
        STManipAUB st{};
        cl.nGetManipAUB(&st);
        unsigned long n = 0;
        if (const unsigned char* p = st.pbyGetContenuUtile(n)) s.assign(reinterpret_cast<const char*>(p), n);
    }
    return s;
}

// The size is tested before compare, which would throw if nPos were past the end of the text.
bool bCommencePar(const std::string& s, size_t nPos, const char* psz) {
    const size_t n = std::strlen(psz);
    return s.size() >= nPos + n && s.compare(nPos, n, psz) == 0;
}

}  // namespace

// ---- The answer of the last request ----

struct CRplSrvConnexion19::CReponse {
    // Holds raw bytes, zeros included; p() points into it and is valid only while this answer
    // lives and the text is not changed.
    std::string sCorps;
    const uint8_t* p() const { return reinterpret_cast<const uint8_t*>(sCorps.data()); }
    size_t n() const { return sCorps.size(); }
    size_t nPos = 0;  // reading position after the error header
};

// Replaceable clock shared by all connections. A replacement must return milliseconds on the scale
// of s_llVersMs, counted from 0001-01-01, because its value is subtracted from dates converted
// that way.
CRplSrvConnexion19::FnHorloge CRplSrvConnexion19::s_pfnHorloge = &CRplSrvConnexion19::s_llHorlogeLocale;

CRplSrvConnexion19::CRplSrvConnexion19() = default;

CRplSrvConnexion19::~CRplSrvConnexion19() {
    if (m_piHTTP) m_piHTTP->Release();
    EffaceTexte(m_sMotDePasse);
}

// ---- Static readers ----

CTString CRplSrvConnexion19::s_sConstruitURL(const wchar_t* pszAdresse) {
    // "host" and "host/" both lead to host/SRVRPL_WEB/FR/srvrpl.rqsp, while "host/app" keeps its
    // own path and gives host/app/FR/srvrpl.rqsp. http is assumed when no scheme is given.
    std::wstring s = pszAdresse ? pszAdresse : L"";
    size_t nDepuis = 0;
    const size_t nSchema = s.find(L"://");
    if (nSchema != std::wstring::npos) {
        nDepuis = nSchema + 3;
    } else {
        s = L"http://" + s;
        nDepuis = 7;
    }
    // The search starts after the scheme; otherwise the two slashes of "://" would be taken for
    // the start of a path.
    const size_t nBarre = s.find(L'/', nDepuis);
    if (nBarre == std::wstring::npos)
        s += L"/SRVRPL_WEB";
    else if (nBarre == s.size() - 1)
        s += L"SRVRPL_WEB";
    s += L"/FR/srvrpl.rqsp";
    return CTString(s.c_str());
}

// A body that does not begin with "V" and a TAB, an empty one or an error page for instance, is
// classed as a server too old, not as a separate failure.
int CRplSrvConnexion19::s_nLitVersion(const uint8_t* p, size_t n) {
    if (!p || n < 2 || p[0] != 'V' || p[1] != '\t') return eVERSION_TROP_ANCIEN;
    // Fields cut at TAB; field 1 the server's level, field 3 the level it
    // requires of the client (an absent field reads 0).
    std::vector<std::string> tab(1);
    for (size_t i = 0; i < n; ++i) {
        if (p[i] == '\t')
            tab.emplace_back();
        else
            tab.back() += static_cast<char>(p[i]);
    }
    // strtoul stops at the first non-digit and gives 0 for an empty field, so a damaged level for
    // the server reads as a low one.
    auto nChamp = [&](size_t k) -> unsigned long {
        if (k >= tab.size()) return 0;
        return std::strtoul(tab[k].c_str(), nullptr, 10);
    };
    // The server's own level is judged first: when both tests would fail, the answer is that the
    // server is too old.
    if (nChamp(1) < nNIVEAU_PROTOCOLE) return eVERSION_TROP_ANCIEN;
    if (nChamp(3) > nNIVEAU_PROTOCOLE) return eVERSION_CLIENT_TROP_ANCIEN;
    return eVERSION_OK;
}

// dwDate packs year, month and day as year << 16 | month << 8 | day, and dwHeure counts
// milliseconds from midnight. 0x07E8030F with 45296789 gives "20240315123456789".
std::string CRplSrvConnexion19::s_sHorodatage(const STDateHeureRPL& st) {
    const unsigned nJour = st.dwDate & 0xFF, nMois = (st.dwDate >> 8) & 0xFF, nAnnee = st.dwDate >> 16;
    const unsigned nMs = st.dwHeure % 1000, nS = st.dwHeure / 1000 % 60, nMin = st.dwHeure / 60000 % 60,
                   nH = st.dwHeure / 3600000;
    char sz[40];
    // The remainders hold each field to its printed width, so the text is 17 digits even for
    // out-of-range input. s_Preuve hashes this text, so its form is part of the exchange with the
    // server.
    std::snprintf(sz, sizeof sz, "%04u%02u%02u%02u%02u%02u%03u", nAnnee % 10000, nMois % 100, nJour % 100, nH % 100,
                  nMin, nS, nMs);
    return sz;
}

// The proof is the SHA-512 of the password in lower case followed by the timestamp text, both as
// UTF-16 with the low byte first. The password itself is not sent, and its letter case does not
// matter. abyPreuve receives 64 bytes.
void CRplSrvConnexion19::s_Preuve(const wchar_t* pszMotDePasse, const STDateHeureRPL& st, uint8_t abyPreuve[64]) {
    CTString s(pszMotDePasse);
    s.Minuscule();
    std::string sOctets;
    auto AjouteUnite = [&](uint16_t u) {
        sOctets += static_cast<char>(u & 0xFF);
        sOctets += static_cast<char>(u >> 8);
    };
    auto AjouteCar = [&](uint32_t c) {
        // A character beyond 16 bits is split into a surrogate pair: U+1F600 leaves 0xF600 after
        // the subtraction and gives D83D then DE00. Without this the upper bits would be lost and
        // the digest would differ.
        if (c >= 0x10000) {
            c -= 0x10000;
            AjouteUnite(static_cast<uint16_t>(0xD800 | (c >> 10)));
            AjouteUnite(static_cast<uint16_t>(0xDC00 | (c & 0x3FF)));
        } else {
            AjouteUnite(static_cast<uint16_t>(c));
        }
    };
    for (const wchar_t* p = s.pszGet(); p && *p; ++p) AjouteCar(static_cast<uint32_t>(*p));
    for (char c : s_sHorodatage(st)) AjouteCar(static_cast<unsigned char>(c));
    CSHA clSHA(eSHA_512);
    clSHA.AddData(sOctets.data(), static_cast<uint32_t>(sOctets.size()));
    clSHA.FinalDigest(abyPreuve);
    // The password's bytes are not left behind.
    std::memset(sOctets.data(), 0, sOctets.size());
    EffaceTexte(s);
}

// Eight bytes are needed: the packed date, then the milliseconds of the day. Extra bytes are
// ignored and st is untouched on refusal.
bool CRplSrvConnexion19::s_bLitDateHeure(const uint8_t* p, size_t n, STDateHeureRPL& st) {
    if (!p || n < 8) return false;
    st.dwDate = n32(p);
    st.dwHeure = n32(p + 4);
    return true;
}

namespace {
// Days from 0001-01-01 of a proleptic Gregorian date.
int64_t nJours(int64_t a, int64_t m, int64_t j) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the end of its year.
    a -= m <= 2;
    const int64_t era = (a >= 0 ? a : a - 399) / 400;
    const int64_t yoe = a - era * 400;
    // (153 * k + 2) / 5 gives the days before the k-th month counted from March: k = 1, April,
    // gives 31.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + j - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 0001-01-01 gives 306 days from 1 March of year 0, and -719468 + 719162 takes those 306 away,
    // so that date is day 0. An era is 400 years, or 146097 days.
    return era * 146097 + doe - 719468 + 719162;  // 719162: days from 0001-01-01 to 1970-01-01
}
}  // namespace

// Puts a date-time on one linear scale, so two of them can be subtracted across midnight or a
// month end. s_stDepuisMs is the inverse.
int64_t CRplSrvConnexion19::s_llVersMs(const STDateHeureRPL& st) {
    return nJours(st.dwDate >> 16, (st.dwDate >> 8) & 0xFF, st.dwDate & 0xFF) * 86400000LL + st.dwHeure;
}

// Expects a value of 0 or more, since division and remainder round toward zero. 0 gives z = 306,
// then mp = 10, month 1, day 1 and year 1.
STDateHeureRPL CRplSrvConnexion19::s_stDepuisMs(int64_t llMs) {
    int64_t z = llMs / 86400000LL - 719162 + 719468;
    const int64_t nHeure = llMs % 86400000LL;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Removes the leap days already counted so that the division by 365 gives the year within the
    // era, 0 to 399; the / 146096 term keeps the era's last day in year 399.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t j = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    const int64_t a = yoe + era * 400 + (m <= 2);
    STDateHeureRPL st;
    st.dwDate = static_cast<uint32_t>(a << 16 | m << 8 | j);
    st.dwHeure = static_cast<uint32_t>(nHeure);
    return st;
}

int64_t CRplSrvConnexion19::s_llHorlogeLocale() {
    using namespace std::chrono;
    const auto t = system_clock::now();
    // localtime_r works in whole seconds, so the milliseconds are kept from the same reading and
    // added back below; a second reading of the clock could fall in another second.
    const int64_t llMs = duration_cast<milliseconds>(t.time_since_epoch()).count();
    const std::time_t tt = static_cast<std::time_t>(llMs / 1000);
    std::tm tmLocal{};
    localtime_r(&tt, &tmLocal);
    STDateHeureRPL st;
    st.dwDate = static_cast<uint32_t>((tmLocal.tm_year + 1900) << 16 | (tmLocal.tm_mon + 1) << 8 | tmLocal.tm_mday);
    st.dwHeure = static_cast<uint32_t>((tmLocal.tm_hour * 3600 + tmLocal.tm_min * 60 + tmLocal.tm_sec) * 1000 +
                                       llMs % 1000);
    // The result is local wall time, not UTC. The offset taken in bSynchronizeClock therefore also
    // absorbs a time zone difference with the server.
    return s_llVersMs(st);
}

// Layout: a 32-bit code, then a message ended by a zero. nSuite is where the function's own data
// starts: with no message it is 5. If the final zero is absent the message runs to the end and
// nSuite is n.
bool CRplSrvConnexion19::s_bLitEnteteErreur(const uint8_t* p, size_t n, uint32_t& nCode, std::string& sMessage,
                                            size_t& nSuite) {
    if (!p || n < 4) return false;
    nCode = n32(p);
    size_t i = 4;
    while (i < n && p[i] != 0) ++i;
    sMessage.assign(reinterpret_cast<const char*>(p + 4), i - 4);
    nSuite = i < n ? i + 1 : n;
    return true;
}

bool CRplSrvConnexion19::s_bLitErreurTK(const std::string& sEntetes, long& nErreur) {
    if (sEntetes.find(kTALMEK) == std::string::npos) return false;
    std::string s = sEntetes;
    // Carriage returns become line feeds so that any line ending cuts the lines; a CR LF pair only
    // adds an empty line, which matches nothing.
    for (char& c : s)
        if (c == '\r') c = '\n';
    size_t nDebut = 0;
    while (nDebut <= s.size()) {
        size_t nFin = s.find('\n', nDebut);
        if (nFin == std::string::npos) nFin = s.size();
        // The text must stand at the start of a line. "TalmekError: 22" gives 22, and a line with
        // no digits after the space gives 0 but still counts as an error.
        if (bCommencePar(s, nDebut, kTALMEK_LIGNE) && nDebut + 13 <= nFin) {
            nErreur = std::strtol(s.substr(nDebut + 13, nFin - nDebut - 13).c_str(), nullptr, 10);
            return true;
        }
        nDebut = nFin + 1;
    }
    // The word without a line of that form: an error all the same.
    nErreur = 0;
    return true;
}

// Lines are compared with case, and the last matching one wins. An empty result means no name was
// given, which s_bNomFichierSimple then refuses.
std::string CRplSrvConnexion19::s_sNomFichierDisposition(const std::string& sEntetes) {
    std::string sNom;
    size_t nDebut = 0;
    while (nDebut < sEntetes.size()) {
        size_t nFin = sEntetes.find("\r\n", nDebut);
        if (nFin == std::string::npos) nFin = sEntetes.size();
        const std::string sLigne = sEntetes.substr(nDebut, nFin - nDebut);
        if (sLigne.find(kDISPOSITION) != std::string::npos) {
            // Trailing spaces go before the quotes; in the other order a space after the closing
            // quote would leave that quote in the name.
            std::string s = sLigne.substr(sLigne.find('=') + 1);
            while (!s.empty() && s.back() == ' ') s.pop_back();
            while (!s.empty() && s.front() == '"') s.erase(0, 1);
            while (!s.empty() && s.back() == '"') s.pop_back();
            sNom = s;
        }
        nDebut = nFin + 2;
    }
    return sNom;
}

bool CRplSrvConnexion19::s_bNomFichierSimple(const std::string& sNom) {
    if (sNom.empty() || sNom == "." || sNom == "..") return false;
    // The explicit length 3 makes the zero byte part of the set; built from the literal alone, the
    // text would stop before it.
    if (sNom.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return false;
    // Two dots are refused anywhere in the name, so "a..rpa" is turned down as well.
    return sNom.find("..") == std::string::npos;
}

bool CRplSrvConnexion19::s_bContientSTXErreur(const uint8_t* p, size_t n) {
    if (!p || n < 2) return false;
    // The search begins at the second byte, so the marker at offset 0 does not match, and an empty
    // or one-byte answer never does.
    const std::string_view v(reinterpret_cast<const char*>(p) + 1, n - 1);
    return v.find(kSTXERREUR) != std::string_view::npos;
}

// ---- Connection ----

bool CRplSrvConnexion19::__bInitCom(CXError& clErreur) {
    // Each initialisation starts with a new client; the old one is released first, and the pointer
    // is cleared so that a failure below does not leave it dangling for the destructor.
    if (m_piHTTP) {
        m_piHTTP->Release();
        m_piHTTP = nullptr;
    }
    ILibShop* piBoutique = CInformationDLL::ms_piLibShop;
    if (!piBoutique) return false;
    m_piHTTP = static_cast<IHTTP*>(piBoutique->pQueryProxy(nPROXY_HTTP, nCOMPOSANTE_HTTP, L"HTTP", &clErreur));
    if (!m_piHTTP) return false;
    m_piHTTP->SetOption(nOPTION_HTTP);
    return true;
}

void CRplSrvConnexion19::__CopieErreurClient(CXError& clErreur) const {
    if (m_piHTTP)
        if (CXError* pcl = m_piHTTP->pclGetDerniereErreur()) clErreur.vCopy(pcl);
}

CTString CRplSrvConnexion19::__sAdresseFonction(const wchar_t* pszFonction) const {
    return CTString(m_sAdresse.pszGet(), L"?FONCTION=", pszFonction);
}

bool CRplSrvConnexion19::bInitAndCheckVersion(const wchar_t* pszAdresse, const wchar_t* pszUtilisateur,
                                              const wchar_t* pszMotDePasse, bool& bTropAncien, CXError& clErreur) {
    bTropAncien = false;
    if (!__bInitCom(clErreur)) return false;
    // The header is rebuilt on each initialisation and sent with every request. When the host name
    // cannot be read it stays empty and the requests go without it.
    m_sEntete.Vide();
    const std::string sHote = sNomHote();
    if (!sHote.empty()) m_sEntete = (L"x-srvrpl-hostname: " + s1252(sHote) + L"\r\n").c_str();
    m_sUtilisateur = pszUtilisateur;
    // The previous password is wiped before the new one takes its place, as the assignment alone
    // gives no assurance that the old characters are overwritten.
    EffaceTexte(m_sMotDePasse);
    m_sMotDePasse = pszMotDePasse;
    m_sAdresse = s_sConstruitURL(pszAdresse);
    CReponse r;
    // This exchange carries no authentication, and its HTTP status is not examined: the body alone
    // decides.
    if (!__bEnvoie(L"VERSION", nullptr, r, clErreur)) return false;
    switch (s_nLitVersion(r.p(), r.n())) {
    case eVERSION_TROP_ANCIEN:
        // Set only when the server is the older side, so a caller can tell that case from a client
        // too old and from a transport failure, which also return false.
        bTropAncien = true;
        clErreur.SetUserError(&gstMyModuleInfo18, 180058);
        return false;
    case eVERSION_CLIENT_TROP_ANCIEN:
        clErreur.SetUserError(&gstMyModuleInfo18, 180059);
        return false;
    default:
        return true;
    }
}

bool CRplSrvConnexion19::bSynchronizeClock(CXError& clErreur) {
    CReponse r;
    if (!__bEnvoie(L"DATEHEURE2", nullptr, r, clErreur)) return false;
    // Tested before the date is read, because an error text of eight bytes or more would otherwise
    // be taken for a date-time.
    if (s_bContientSTXErreur(r.p(), r.n())) {
        clErreur.SetUserError(&gstMyModuleInfo18, 180062, 1);
        return false;
    }
    STDateHeureRPL st;
    // An answer too short for its date-time is refused as one too short for
    // an error header.
    if (!s_bLitDateHeure(r.p(), r.n(), st)) {
        clErreur.SetUserError(&gstMyModuleInfo18, 180062, 0);
        return false;
    }
    // Local time minus server time. With the local clock at 10:00:05 and the server at 10:00:00
    // the offset is 5000, and a request made at local 10:01:05 is stamped 10:01:00.
    m_llDecalageMs = s_pfnHorloge() - s_llVersMs(st);
    return true;
}

bool CRplSrvConnexion19::bVideParametre(CXError&) {
    m_tabFiltres.clear();
    return true;
}

bool CRplSrvConnexion19::bAjouteParametre(const wchar_t* pszMarqueur, const wchar_t* pszValeur, CXError&) {
    // Filters add up in call order, duplicates included, until bVideParametre. bCreeAbonnement
    // sends them but does not clear them, so a second subscription would carry them again.
    m_tabFiltres.push_back({CTString(pszMarqueur), CTString(pszValeur)});
    return true;
}

// Appends the user name with its zero, the date, the time and the 64-byte proof: "bob" takes 4 + 4
// + 4 + 64 = 76 bytes. The function's own fields must follow this block.
void CRplSrvConnexion19::__FixeAuthentification(std::string& sContenu) const {
    AjouteTexte(sContenu, m_sUtilisateur.pszGet());
    // The same st is sent and hashed; reading the clock twice could give a proof that does not
    // match the timestamp beside it.
    const STDateHeureRPL st = s_stDepuisMs(s_pfnHorloge() - m_llDecalageMs);
    Ajoute32(sContenu, st.dwDate);
    Ajoute32(sContenu, st.dwHeure);
    uint8_t aby[64];
    s_Preuve(m_sMotDePasse.pszGet(), st, aby);
    sContenu.append(reinterpret_cast<const char*>(aby), 64);
}

// One exchange: plain (psContenu null) or with the content as a binary
// value; the answer's body into r. False with the client's error on a
// transport failure.
bool CRplSrvConnexion19::__bEnvoie(const wchar_t* pszFonction, const std::string* psContenu, CReponse& r,
                                   CXError& clErreur) {
    if (!m_piHTTP) return false;
    const CTString sAdresse = __sAdresseFonction(pszFonction);
    int bOk = 0;
    if (!psContenu) {
        bOk = m_piHTTP->bRequete(sAdresse.pszGet(), 0, m_sEntete.pszGet(), 0, 0);
    } else {
        CKLBIN clBin(reinterpret_cast<const unsigned char*>(psContenu->data()), static_cast<int>(psContenu->size()));
        CAny clContenu;
        clContenu.__SetType(ANYTYPE_KLBIN);
        clContenu.SetValue(&clBin);
        bOk = m_piHTTP->bRequeteContenu(sAdresse.pszGet(), 0, m_sEntete.pszGet(), &clContenu,
                                        L"application/octet-stream", 0, 0);
    }
    if (!bOk) {
        __CopieErreurClient(clErreur);
        return false;
    }
    CAny cl;
    // Reset before reading: a missing, null or non-binary body leaves r empty and still counts as
    // a completed exchange, so the callers' length checks have to refuse it.
    r.sCorps.clear();
    r.nPos = 0;
    if (m_piHTTP->bGetResultat(&cl, IHTTP::eRESULTAT_CORPS) && cl.nGetTypeCode() == ANYTYPE_KLBIN && !cl.bIsNull()) {
        STManipAUB st{};
        cl.nGetManipAUB(&st);
        unsigned long n = 0;
        if (const unsigned char* p = st.pbyGetContenuUtile(n)) r.sCorps.assign(reinterpret_cast<const char*>(p), n);
    }
    return true;
}

// Must follow a request directly, since it questions the client about the last answer.
// nTailleContenu is the size sent and serves only to explain a 404.
bool CRplSrvConnexion19::__bCheckCodeHTTPEtErreurTK(size_t nTailleContenu, CReponse& r, CXError& clErreur) {
    CAny cl;
    int nStatut = 0;
    const bool bStatut = m_piHTTP->bGetResultat(&cl, IHTTP::eRESULTAT_STATUT) && cl.nGetINT(&nStatut) <= 99;
    if (!bStatut || nStatut != 200) {
        clErreur.SetUserError(&gstMyModuleInfo18, 180057, nStatut);
        // A 404 for a content above the limit gets an extra message with its size, since the
        // refusal may then be about the size and not the address.
        if (bStatut && nStatut == 404 && nTailleContenu > nTAILLE_MAX_CONTENU)
            clErreur.AddUserMessage(&gstMyModuleInfo18,
                                    CXError::nGetRessourceIdFromUserErrorCode(&gstMyModuleInfo18, 180063),
                                    static_cast<int>(nTailleContenu));
        return false;
    }
    CAny clEntetes;
    std::string sEntetes;
    if (m_piHTTP->bGetResultat(&clEntetes, IHTTP::eRESULTAT_ENTETES))
        sEntetes = sTexte8(clEntetes);
    else
        __CopieErreurClient(clErreur);
    long nErreur = 0;
    // A status of 200 is not enough: the server can report its error in a header line, with the
    // body then used as the message text.
    if (s_bLitErreurTK(sEntetes, nErreur)) {
        const std::wstring sCorps = sDepuisUTF8(r.sCorps);
        const unsigned nCode = nErreur == 22 ? 180071 : nErreur == 51 ? 180070 : 180072;
        clErreur.SetUserError(&gstMyModuleInfo18, nCode, sCorps.c_str());
        return false;
    }
    return true;
}

// Returns true only for code 0, with nSuite at the function's data. Otherwise clErreur is rebuilt
// from the answer and the result is false.
bool CRplSrvConnexion19::s_bLitErreurServeur(const uint8_t* p, size_t n, CXError& clErreur, size_t& nSuite) {
    uint32_t nCode = 0;
    std::string sMessage;
    nSuite = 0;
    if (!s_bLitEnteteErreur(p, n, nCode, sMessage, nSuite)) {
        clErreur.SetUserError(&gstMyModuleInfo18, 180062, 0);
        return false;
    }
    if (nCode == 0) return true;
    clErreur.RAZ();
    // The first word is also the length of a serialised error that follows
    // it; one that would reach past the answer is not read.
    if (n > 24 && size_t(nCode) <= n - 4) {
        CKVBufferMark clBuffer;
        clBuffer.SetAll(p + 4, nCode);
        clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        // A failed read may leave the error half filled, so it is reset. The code, message and
        // level set below apply in either case.
        if (!clErreur.bDeserialise(clBuffer)) clErreur.RAZ();
        clErreur.RAZUserMessage();
    }
    clErreur.SetUserErrorCode(nCode);
    clErreur.AddUserMessageFirst(sDepuisUTF8(sMessage).c_str());
    clErreur.SetErrorLevel(ERRORLEVEL_FATALE);
    return false;
}

bool CRplSrvConnexion19::s_bLitNumeroAbonne(const uint8_t* p, size_t n, size_t nPos, uint64_t& nAbonne) {
    // nPos is compared with n before the subtraction: these are unsigned, and n - nPos would
    // otherwise wrap to a huge value and pass the test.
    if (!p || nPos > n || n - nPos < 8) return false;
    nAbonne = uint64_t(n32(p + nPos)) | uint64_t(n32(p + nPos + 4)) << 32;
    return true;
}

bool CRplSrvConnexion19::s_bLitEtat(const uint8_t* p, size_t n, size_t nPos, uint32_t& nEtat) {
    if (!p || nPos > n || n - nPos < 4) return false;
    nEtat = n32(p + nPos);
    return true;
}

bool CRplSrvConnexion19::s_bLitDescription(const uint8_t* p, size_t n, size_t nPos, const uint8_t*& pDonnees,
                                           size_t& nLongueur) {
    if (!p || nPos > n || n - nPos < 4) return false;
    nLongueur = n32(p + nPos);
    // Compared by subtraction, which cannot overflow. With n = 20 and nPos = 5, at most 11 bytes
    // may be announced. pDonnees points into the answer and is not a copy.
    if (nLongueur > n - nPos - 4) return false;
    pDonnees = p + nPos + 4;
    return true;
}

bool CRplSrvConnexion19::__bEnvoieAvecContenu(const wchar_t* pszFonction, const std::string& sChamps, CReponse& r,
                                              CXError& clErreur) {
    std::string sContenu;
    __FixeAuthentification(sContenu);
    sContenu += sChamps;
    const bool bOk = __bEnvoie(pszFonction, &sContenu, r, clErreur);
    // Wiped whether or not the sending worked. The bytes become zero but the size stays, so it can
    // still be passed to the 404 check below.
    std::memset(sContenu.data(), 0, sContenu.size());
    if (!bOk) return false;
    if (!__bCheckCodeHTTPEtErreurTK(sContenu.size(), r, clErreur)) return false;
    // Tested before the error header, whose first four bytes would otherwise be letters of this
    // text read as a code.
    if (s_bContientSTXErreur(r.p(), r.n())) {
        clErreur.SetUserError(&gstMyModuleInfo18, 180062, 1);
        return false;
    }
    return s_bLitErreurServeur(r.p(), r.n(), clErreur, r.nPos);
}

bool CRplSrvConnexion19::bCreeAbonnement(const wchar_t* pszNom, CTString& sAbonne, CXError& clErreur) {
    std::string s;
    AjouteTexte(s, pszNom);
    s += sNomHote();
    s += '\0';
    // The count goes before the pairs so that the reader knows how many marker and value texts
    // follow; it is sent even when it is 0.
    Ajoute32(s, static_cast<uint32_t>(m_tabFiltres.size()));
    for (const STFILTRE& st : m_tabFiltres) {
        AjouteTexte(s, st.sMarqueur.pszGet());
        AjouteTexte(s, st.sValeur.pszGet());
    }
    CReponse r;
    if (!__bEnvoieAvecContenu(L"ABONNE2", s, r, clErreur)) return false;
    uint64_t n = 0;
    if (!s_bLitNumeroAbonne(r.p(), r.n(), r.nPos, n)) {
        clErreur.SetUserError(&gstMyModuleInfo18, 180062, 0);
        return false;
    }
    // sAbonne is written only on success. The decimal text is what the other calls expect as
    // pszAbonne.
    sAbonne = std::to_wstring(static_cast<int64_t>(n)).c_str();
    return true;
}

bool CRplSrvConnexion19::bCreeRPAMaitre(const wchar_t* pszAbonne, CXError& clErreur) {
    std::string s;
    Ajoute32(s, nAbonne(pszAbonne));
    CReponse r;
    return __bEnvoieAvecContenu(L"CREATE_RPA2", s, r, clErreur);
}

// Returns 0 on failure, which a state sent by the server could also be; clErreur tells the two
// apart.
int CRplSrvConnexion19::nEtatRPAMaitre(const wchar_t* pszAbonne, CXError& clErreur) {
    std::string s;
    Ajoute32(s, nAbonne(pszAbonne));
    CReponse r;
    if (!__bEnvoieAvecContenu(L"CHECK_RPA2", s, r, clErreur)) return 0;
    uint32_t nEtat = 0;
    if (!s_bLitEtat(r.p(), r.n(), r.nPos, nEtat)) {
        clErreur.SetUserError(&gstMyModuleInfo18, 180062, 0);
        return 0;
    }
    return static_cast<int>(nEtat);
}

bool CRplSrvConnexion19::bSupprimeAbonnement(const wchar_t* pszAbonne, CXError& clErreur) {
    std::string s;
    Ajoute32(s, nAbonne(pszAbonne));
    CReponse r;
    if (__bEnvoieAvecContenu(L"DELETE_SUB", s, r, clErreur)) return true;
    // Code 3 is lowered to non-fatal after s_bLitErreurServeur has marked it fatal. The call still
    // returns false, so a caller must look at the level to let it pass.
    if (clErreur.nGetUserErrorCode() == 3) clErreur.SetErrorLevel(ERRORLEVEL_NONFATALE);
    return false;
}

// A download: the answer's body goes to the file; false on a transport
// failure (download setting cleared, client's error copied) or a refused
// status or error line.
bool CRplSrvConnexion19::__bTelecharge(const wchar_t* pszFonction, const wchar_t* pszAbonne, const std::string& sFichier,
                                       CReponse& r, CXError& clErreur) {
    if (!m_piHTTP) return false;
    const std::wstring wFichier = sDepuisUTF8(sFichier);
    // Set before the request so that the body lands in the file, and cleared on a transport
    // failure so that the setting does not carry over to the next request.
    m_piHTTP->bSetFichierTelechargement(wFichier.c_str());
    std::string s;
    __FixeAuthentification(s);
    Ajoute32(s, nAbonne(pszAbonne));
    const bool bOk = __bEnvoie(pszFonction, &s, r, clErreur);
    std::memset(s.data(), 0, s.size());
    if (!bOk) {
        m_piHTTP->bSetFichierTelechargement(nullptr);
        return false;
    }
    // The error header is not read here, because the body is a file and has none. Each caller
    // therefore checks the file itself before keeping it.
    return __bCheckCodeHTTPEtErreurTK(s.size(), r, clErreur);
}

bool CRplSrvConnexion19::bGetRPL(const wchar_t* pszAbonne, const wchar_t* pszRepertoire, const wchar_t* pszNom,
                                 CXError& clErreur) {
    const std::string sRepertoire = sRepertoireComplete(pszRepertoire);
    std::error_code ec;
    // A failure to create the directory is not tested here: the temporary file then cannot be made
    // either, and that is reported.
    if (!sRepertoire.empty()) fs::create_directories(sRepertoire, ec);
    const std::string sCible = sRepertoire + sUTF8(pszNom) + ".rpl";
    // The answer goes to a temporary file beside the target: a failed
    // download leaves the subscriber's replica file as it was.
    const std::string sTemp = sFichierTemporaire(sRepertoire, "RPLTmp");
    if (sTemp.empty()) {
        clErreur.SetUserError(&gstMyModuleInfo18, 180060);
        return false;
    }
    CReponse r;
    if (!__bTelecharge(L"GET_RPL2", pszAbonne, sTemp, r, clErreur)) {
        Supprime(sTemp);
        return false;
    }
    std::string sContenu;
    // The marker tells a replica file from an error page that came with status 200; without this
    // test such a page would replace the good file.
    if (!bChargeFichier(sTemp, sContenu) || sContenu.find("[MAIN]") == std::string::npos) {
        clErreur.SetUserError(&gstMyModuleInfo18, 180060);
        Supprime(sTemp);
        return false;
    }
    // Both names are in the same directory, so the rename stays on one file system and replaces an
    // existing target in one step.
    fs::rename(sTemp, sCible, ec);
    if (ec) {
        clErreur.SetUserError(&gstMyModuleInfo18, 180060);
        Supprime(sTemp);
        return false;
    }
    return true;
}

bool CRplSrvConnexion19::bGetRPAMaitre(const wchar_t* pszAbonne, const wchar_t* pszRepertoire, CTString& sChemin,
                                       CXError& clErreur) {
    const std::string sRepertoire = sRepertoireComplete(pszRepertoire);
    const std::string sTemp = sFichierTemporaire(sRepertoire, "RPATmp");
    if (sTemp.empty()) return false;
    CReponse r;
    if (!__bTelecharge(L"GET_RPA2", pszAbonne, sTemp, r, clErreur)) {
        Supprime(sTemp);
        return false;
    }
    // The answer's headers (item 1) as 8-bit text.
    std::string sEntetes;
    CAny cl;
    // Has to be read before any other request, as the client answers for its last exchange only.
    if (m_piHTTP->bGetResultat(&cl, IHTTP::eRESULTAT_ENTETES_TEXTE)) sEntetes = sTexte8(cl);
    std::error_code ec;
    const auto nTaille = fs::file_size(sTemp, ec);
    // The temporary file exists from the start, so its presence proves nothing; a size of 0 means
    // that no journal arrived.
    if (ec || nTaille == 0) {
        clErreur.SetUserError(&gstMyModuleInfo18, 180061);
        Supprime(sTemp);
        return false;
    }
    // The name the server gives is kept only as a plain file name of the
    // directory: a path in it would write elsewhere.
    const std::string sNom = s_sNomFichierDisposition(sEntetes);
    if (!s_bNomFichierSimple(sNom)) {
        clErreur.SetUserError(&gstMyModuleInfo18, 180061);
        Supprime(sTemp);
        return false;
    }
    const std::string sFinal = sRepertoire + sNom;
    fs::rename(sTemp, sFinal, ec);
    if (ec) {
        sChemin.Vide();
        clErreur.SetUserError(&gstMyModuleInfo18, 180061);
        Supprime(sTemp);
        return false;
    }
    sChemin = sDepuisUTF8(sFinal).c_str();
    return true;
}

bool CRplSrvConnexion19::bEnvoieRPAAbonne(const wchar_t* pszAbonne, const wchar_t* pszJournal, CXError& clErreur) {
    if (!m_piHTTP) return false;
    std::string s;
    __FixeAuthentification(s);
    Ajoute32(s, nAbonne(pszAbonne));
    char* pszBase64 = nullptr;
    int nBase64 = 0;
    // The block holds zeros and raw digest bytes, which a text field of a form cannot carry, so it
    // is sent as Base64.
    const bool bCode = TransferEncode(s.data(), static_cast<int>(s.size()), &pszBase64, &nBase64, false);
    std::memset(s.data(), 0, s.size());
    if (!bCode) return false;
    const std::string sBase64(pszBase64, static_cast<size_t>(nBase64));
    // The encoder hands over its buffer, which is released here once copied.
    std::free(pszBase64);
    ILibShop* piBoutique = CInformationDLL::ms_piLibShop;
    auto* piFormulaire = piBoutique ? static_cast<IFormulaireHTTP*>(piBoutique->pQueryProxy(
                                          IFormulaireHTTP::kPROXY, IFormulaireHTTP::kCOMPOSANTE, IFormulaireHTTP::kNOM,
                                          &clErreur))
                                    : nullptr;
    if (!piFormulaire) return false;
    piFormulaire->bAjouteParametre(L"parametres", sBase64.data(), static_cast<unsigned>(sBase64.size()), &clErreur);
    if (!piFormulaire->bAjouteFichier(L"fichier", pszJournal, L"", &clErreur)) {
        piFormulaire->Release();
        return false;
    }
    const int bOk = m_piHTTP->bRequeteFormulaire(__sAdresseFonction(L"UPLOAD_RPA2").pszGet(), 0, m_sEntete.pszGet(),
                                                 piFormulaire, 0, 0, 0, 2);
    // Released once the request is over and before its result is examined, so every path below is
    // free of it.
    piFormulaire->Release();
    if (!bOk) {
        __CopieErreurClient(clErreur);
        return false;
    }
    CReponse r;
    CAny cl;
    if (m_piHTTP->bGetResultat(&cl, IHTTP::eRESULTAT_CORPS) && cl.nGetTypeCode() == ANYTYPE_KLBIN && !cl.bIsNull()) {
        STManipAUB st{};
        cl.nGetManipAUB(&st);
        unsigned long n = 0;
        if (const unsigned char* p = st.pbyGetContenuUtile(n)) r.sCorps.assign(reinterpret_cast<const char*>(p), n);
    }
    std::error_code ec;
    const auto nJournal = fs::file_size(sUTF8(pszJournal), ec);
    // Both the encoded block and the journal count toward the size sent. A journal whose size
    // cannot be read counts as 0, which affects only the extra message on a 404.
    if (!__bCheckCodeHTTPEtErreurTK(sBase64.size() + (ec ? 0 : nJournal), r, clErreur)) return false;
    if (s_bContientSTXErreur(r.p(), r.n())) {
        clErreur.SetUserError(&gstMyModuleInfo18, 180062, 1);
        return false;
    }
    return s_bLitErreurServeur(r.p(), r.n(), clErreur, r.nPos);
}

bool CRplSrvConnexion19::bGetKIR(const wchar_t* pszAbonne, const wchar_t* pszChemin, CXError& clErreur) {
    std::string sChemin = sUTF8(pszChemin);
    for (char& c : sChemin)
        if (c == '\\') c = '/';
    const size_t nBarre = sChemin.find_last_of('/');
    // The slash is kept with the directory, because the temporary file's prefix is appended
    // directly to it.
    const std::string sRepertoire = nBarre == std::string::npos ? std::string() : sChemin.substr(0, nBarre + 1);
    std::error_code ec;
    if (!sRepertoire.empty()) fs::create_directories(sRepertoire, ec);
    std::string s;
    Ajoute32(s, nAbonne(pszAbonne));
    CReponse r;
    if (!__bEnvoieAvecContenu(L"GET_KIR", s, r, clErreur)) return false;
    // The announced length is taken only as far as the answer holds it.
    const uint8_t* pDonnees = nullptr;
    size_t nLongueur = 0;
    // Here the data comes inside the answer, after the error header: with no message the length is
    // at offset 5 and the bytes start at 9.
    if (!s_bLitDescription(r.p(), r.n(), r.nPos, pDonnees, nLongueur)) {
        clErreur.SetUserError(&gstMyModuleInfo18, 180062, 0);
        return false;
    }
    // Written beside the path and renamed: a failure keeps the old file.
    const std::string sTemp = sFichierTemporaire(sRepertoire, "KIRTmp");
    if (sTemp.empty()) return false;
    {
        // The block closes the stream before the rename, so what is still buffered is written out
        // before the file takes its final name.
        std::ofstream f(sTemp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(pDonnees), static_cast<std::streamsize>(nLongueur));
        if (!f) {
            Supprime(sTemp);
            return false;
        }
    }
    fs::rename(sTemp, sChemin, ec);
    if (ec) {
        Supprime(sTemp);
        return false;
    }
    return true;
}

// ---- The engine's handle ----

bool CRplSrvConnexion::bInitServeur(const wchar_t* pszAdresse, const wchar_t* pszUtilisateur,
                                    const wchar_t* pszMotDePasse, CXError& clErreur) {
    // The flag is not passed on: callers of the handle see only false and the error code for a
    // server too old.
    bool bTropAncien = false;
    if (!m_cl.bInitAndCheckVersion(pszAdresse, pszUtilisateur, pszMotDePasse, bTropAncien, clErreur)) return false;
    // Comes after the version check, which creates the client and sets the address. Until it
    // succeeds, authenticated calls would be stamped with an offset that was not measured.
    return m_cl.bSynchronizeClock(clErreur);
}

bool CRplSrvConnexion::bInitialiseReplication(const wchar_t* pszNom, const wchar_t* pszRepertoire,
                                              IInfoSynchro* piProgression, CXError& clErreur) {
    if (piProgression) piProgression->vInfoEtape(25584);
    CTString sAbonne;
    // Gives the subscriber number that the three calls below need, so it has to come first.
    if (!m_cl.bCreeAbonnement(pszNom, sAbonne, clErreur)) return false;
    if (piProgression) piProgression->vInfoEtape(25585);
    if (!m_cl.bGetRPL(sAbonne.pszGet(), pszRepertoire, pszNom, clErreur)) return false;
    // Built from the same directory and name as bGetRPL uses, so the .kir file lies beside the
    // .rpl one.
    const std::wstring sKIR = sDepuisUTF8(sRepertoireComplete(pszRepertoire)) + (pszNom ? pszNom : L"") + L".kir";
    {
        // This file is optional: its failure goes to a separate error and its result is ignored,
        // so neither stops the setup nor marks clErreur.
        CXError clIgnoree(&gstMyModuleInfo18);
        m_cl.bGetKIR(sAbonne.pszGet(), sKIR.c_str(), clIgnoree);
    }
    if (piProgression) piProgression->vInfoEtape(25581);
    // Last step, and its result is the result of the whole call: the server is asked for the
    // journal once the replica file is in place.
    return m_cl.bCreeRPAMaitre(sAbonne.pszGet(), clErreur);
}
