// CTStringAnsi: the 8-bit twin of CTString (declared in Tstring.h).
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "base/format/NombresEnC.h"
#include "base/platform/ConversionFormat.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/Tstring.h"
#include "base/strings/detail/TstringOutils.h"
#include "base/text/CodePage.h"
#include "base/text/STR.h"

using namespace tstring_detail;

namespace {
// Stands in for the null block where a terminated text is needed. It is static storage, so it must
// not end up in m_psz, which goes to free.
const char kVideA[1] = {0};

// s (n characters, -1: all) converted to code page cp, in a new block with
// its length in nOut; null when s is null or empty or does not convert.
char* pxConvertit(const wchar_t* s, int n, unsigned int cp, size_t& nOut) {
    if (!s || n < -1 || n == 0) return nullptr;
    if (n == -1) n = static_cast<int>(wcsnlen(s, INT_MAX));
    if (n == 0) return nullptr;
    cp = nPageReelle(cp);
    // This pass only measures. n leaves out the terminator, so k does too: L"é€" gives k = 2 in
    // page 1252 and 5 in 65001 (UTF-8). pxAlloue adds room for the zero.
    int k = WideCharToMultiByte(cp, 0, s, n, nullptr, 0, nullptr, nullptr);
    if (k <= 0) return nullptr;
    char* p = pxAlloue<char>(static_cast<size_t>(k));
    int w = WideCharToMultiByte(cp, 0, s, n, p, k, nullptr, nullptr);
    if (w <= 0) {
        std::free(p);
        return nullptr;
    }
    p[w] = 0;
    nOut = static_cast<size_t>(w);
    return p;
}
}  // namespace

CTStringAnsi::CTStringAnsi(const char* s) { Set(s); }
CTStringAnsi::CTStringAnsi(const CTStringAnsi& s) { Set(s.m_psz); }
CTStringAnsi::CTStringAnsi(const wchar_t* s) { _Set(s, -1, 1252); }
CTStringAnsi::~CTStringAnsi() { std::free(m_psz); }

CTStringAnsi& CTStringAnsi::operator=(const CTStringAnsi& s) {
    if (this != &s) Set(s.m_psz);
    return *this;
}
CTStringAnsi& CTStringAnsi::operator=(CTStringAnsi&& s) noexcept {
    Prend(m_psz, s.m_psz);
    return *this;
}
CTStringAnsi& CTStringAnsi::operator=(const char* s) {
    Set(s);
    return *this;
}
CTStringAnsi& CTStringAnsi::operator=(char* s) {
    Set(static_cast<const char*>(s));
    return *this;
}
CTStringAnsi& CTStringAnsi::operator=(char c) {
    Set(c);
    return *this;
}

// A null from pxConvertit reaches Adopte too, so input that is null, empty or not convertible
// empties the string instead of keeping the old text.
void CTStringAnsi::_Set(const wchar_t* s, int n, unsigned int cp) {
    size_t k = 0;
    Adopte(m_psz, pxConvertit(s, n, cp, k));
}

void CTStringAnsi::Set(const char* s) {
    // The string's own block changes nothing. A pointer further in also works: with "abcdef",
    // Set(pszGet() + 2) copies "cdef" into a new block before the old one is freed.
    if (s != m_psz) Affecte(m_psz, s, INT_MAX);
}

// Unlike in _Set, n = -1 does not mean the whole text: any n below 1 empties the string.
void CTStringAnsi::Set(const char* s, int n) { Affecte(m_psz, s, n > 0 ? static_cast<size_t>(n) : 0); }

void CTStringAnsi::Set(char c) {
    const char s[2] = {c, 0};
    Affecte(m_psz, s, 1);
}

CTStringAnsi& CTStringAnsi::Vide() {
    std::free(m_psz);
    m_psz = nullptr;
    return *this;
}

// Takes ownership of p, which must be a zero-terminated block that free accepts; null empties the
// string.
void CTStringAnsi::SetBuffer(char* p) { Adopte(m_psz, p); }

// Makes room for n characters and a terminator but writes no terminator, so the caller must ensure
// one before a method measures the text.
void CTStringAnsi::_SetBufferSize(unsigned long n) { m_psz = pxRealloue(m_psz, n); }

const char* CTStringAnsi::pszGet() const { return m_psz ? m_psz : kVideA; }

int CTStringAnsi::nTaille() const { return static_cast<int>(nTailleBloc(m_psz)); }

unsigned char CTStringAnsi::cGetChar(int i) const {
    return m_psz && i >= 0 ? static_cast<unsigned char>(m_psz[i]) : 0;
}

void CTStringAnsi::SetChar(int i, char c) { EcritCar(m_psz, i, c); }

void CTStringAnsi::Add(const char* s) {
    // s may be this string's own text: pxAjoute notes its offset before the block moves, so "abc"
    // added to itself gives "abcabc".
    if (s && *s) Ajoute(m_psz, s, std::strlen(s));
}

void CTStringAnsi::Add(const char* s, int n) {
    if (!s || n < 1) return;
    // One final zero counted in n is dropped: "abc" passed with n = 4 appends 3 characters.
    if (s[n - 1] == 0) --n;
    if (nTaille() == 0) {
        // An empty block when nothing is left, as the wide string's binary
        // copy would give.
        char* p = pxAlloue<char>(static_cast<size_t>(n));
        std::memcpy(p, s, static_cast<size_t>(n));
        p[n] = 0;
        Adopte(m_psz, p);
        return;
    }
    if (n > 0) Ajoute(m_psz, s, static_cast<size_t>(n));
}

void CTStringAnsi::Add(char c) {
    const char s[2] = {c, 0};
    if (c) Ajoute(m_psz, s, 1);
}

void CTStringAnsi::Add(const wchar_t* s, unsigned int cp) {
    size_t k = 0;
    char* p = pxConvertit(s, -1, cp, k);
    if (!p) return;
    Ajoute(m_psz, static_cast<const char*>(p), k);
    std::free(p);
}

CTStringAnsi CTStringAnsi::operator+(const char* s) const {
    CTStringAnsi r(*this);
    r.Add(s);
    return r;
}

void CTStringAnsi::Insert(char c) { InsereCar(m_psz, c); }

void CTStringAnsi::Insert(const char* s, int n, int pos) { Insere(m_psz, s, n, pos); }

// The old text stays until the new one is complete, so an argument may point into it, as in
// s.printf("%s!", s.pszGet()). A negative result means the string was emptied.
int CTStringAnsi::FormatV(const char* format, va_list args) {
    // "%n" writes through its argument: refused, as by the wide formatters.
    if (!format || FMT_bEcritArgument(format)) {
        Vide();
        return -1;
    }
    int nEstime = nEstimeFormat(format, args);
    CNombresEnC nombres;  // numbers as "C" writes them, whatever the process locale
    va_list ap;
    // The platform's formatter, bounded by the block: it tells the length it
    // needed, so a short estimate costs one more pass instead of an overrun.
    size_t nCap = nEstime >= 0 ? static_cast<size_t>(nEstime) : 255;
    // vsnprintf reports the full length even when it cuts the output. With nCap = 10 and a
    // 14-character result, the first pass gives r = 14, its block is freed and the second pass
    // fits exactly.
    for (int essai = 0; essai < 2; ++essai) {
        char* p = pxAlloue<char>(nCap);
        // Formatting consumes the list, so each pass works on its own copy.
        va_copy(ap, args);
        int r = std::vsnprintf(p, nCap + 1, format, ap);
        va_end(ap);
        if (r < 0) {
            std::free(p);
            Vide();
            return r;
        }
        if (static_cast<size_t>(r) <= nCap) {
            if (static_cast<size_t>(r) < nCap) p = pxAjuste(p, static_cast<size_t>(r));
            Adopte(m_psz, p);
            return r;
        }
        std::free(p);
        nCap = static_cast<size_t>(r);
    }
    Vide();
    return -1;
}

int CTStringAnsi::printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int r = FormatV(format, args);
    va_end(args);
    return r;
}

// The qualifier is needed: inside the class the plain name finds this member, not the helper.
void CTStringAnsi::Tronque(int i) { tstring_detail::Tronque(m_psz, i); }

void CTStringAnsi::Coupe(int start, int n) { tstring_detail::Coupe(m_psz, start, n); }

void CTStringAnsi::Complete(int n, char c) { tstring_detail::Complete(m_psz, n, c); }

void CTStringAnsi::Trim() { STR_SuppressSideSpaces(m_psz); }

void CTStringAnsi::LTrim(char c) {
    if (c) STR_SuppressLeftCar(m_psz, c);
}

void CTStringAnsi::RTrim(char c) {
    if (c) STR_SuppressRightCar(m_psz, c);
}

void CTStringAnsi::SansEspace() { RTrim(' '); }

void CTStringAnsi::Majuscule() {
    if (!m_psz) return;
    // toupper is undefined for negative values other than EOF, hence the unsigned char cast. It
    // sees one byte at a time, so a multibyte character is not mapped as a unit.
    for (char* p = m_psz; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
}

void CTStringAnsi::Minuscule() {
    if (!m_psz) return;
    for (char* p = m_psz; *p; ++p) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
}

void CTStringAnsi::MapStringEx(unsigned int flags) {
    if (CInformationDLL::ms_piInfoLocale) Mappe(m_psz, flags);
}

CTStringAnsi CTStringAnsi::clGauche(int n) const { return clMilieu(0, n); }

CTStringAnsi CTStringAnsi::clDroite(int n) const {
    CTStringAnsi r;
    ExtraitFin(r.m_psz, m_psz, n);
    return r;
}

CTStringAnsi CTStringAnsi::clMilieu(int start, int n) const {
    CTStringAnsi r;
    Extrait(r.m_psz, m_psz, start, n);
    return r;
}

CTStringAnsi CTStringAnsi::clMilieu(int start) const { return clMilieu(start, INT_MAX); }

CTStringAnsi CTStringAnsi::clContientUniquement(const char* set) const {
    CTStringAnsi r;
    // Keeps only the leading run of characters found in set: "12a3" with "0123456789" gives a span
    // of 2, hence "12". A span of 0 gives an empty string.
    if (m_psz && set) r.Set(m_psz, static_cast<int>(std::strspn(m_psz, set)));
    return r;
}

int CTStringAnsi::nPos(char c, int start) const { return static_cast<int>(nPosCar(m_psz, c, start)); }

// In a non-null text an empty p is found at start itself, whereas nRPos and nUpPos return -1 for
// it.
int CTStringAnsi::nPos(const char* p, int start) const { return static_cast<int>(nPosTexte(m_psz, p, start)); }

int CTStringAnsi::nRPos(char c) const { return static_cast<int>(nRPosCar(m_psz, c)); }

int CTStringAnsi::nRPos(const char* p) const { return static_cast<int>(nRPosTexte(m_psz, p)); }

int CTStringAnsi::nUpPos(const char* p, int start) const { return static_cast<int>(nPosTexteI(m_psz, p, start)); }

int CTStringAnsi::nPosParmi(const char* set) const { return static_cast<int>(nPosParmiTexte(m_psz, set)); }

int CTStringAnsi::nNbOcc(const char* p) const { return static_cast<int>(nCompte(m_psz, p)); }

bool CTStringAnsi::bEstEgal(const char* s) const { return std::strcmp(pszGet(), s ? s : kVideA) == 0; }

bool CTStringAnsi::bCommencePar(const char* p) const { return bCommence(pszGet(), p); }

bool CTStringAnsi::bTerminePar(const char* p) const { return bTermine(pszGet(), p); }

bool CTStringAnsi::bEstEgalI(const char* s) const { return strcasecmp(pszGet(), s ? s : kVideA) == 0; }

bool CTStringAnsi::bCommenceParI(const char* p) const {
    return p && strncasecmp(pszGet(), p, std::strlen(p)) == 0;
}

bool CTStringAnsi::bTermineParI(const char* p) const {
    if (!p) return false;
    size_t len = static_cast<size_t>(nTaille()), lp = std::strlen(p);
    // The length test must come first, or len - lp would wrap around. For "report.TXT" and ".txt",
    // 10 - 4 = 6 is where the comparison starts.
    return lp <= len && strcasecmp(pszGet() + len - lp, p) == 0;
}

void CTStringAnsi::Remplace(const char* p, const char* r) { RemplaceTout(m_psz, p, r, 0, false); }

void CTStringAnsi::Remplace(char a, char b, int start) { RemplaceCar(m_psz, a, b, start); }

// The range must lie wholly within the text, otherwise nothing changes; Coupe shortens it instead.
// On "abcdef", start 1 and n 2 with "X" give "aXdef"; n = 0 inserts.
void CTStringAnsi::Remplace(int start, int n, const char* r) { RemplacePlage(m_psz, start, n, r); }

// *start points into this string's block and the field is not terminated there, so it lasts only
// until the text changes. In "a;b;;c" field 2 is found with length 0, and field 4 is not found.
bool CTStringAnsi::bExtraitChainePos(int i, const char* sep, const char** start, int* len) const {
    return bChampPos(m_psz, i, sep, start, len);
}

bool CTStringAnsi::bExtraitChaine(int i, const char* sep, CTStringAnsi* out) const {
    // A field that is found but empty returns true and empties out; a missing field returns false
    // and leaves out as it was.
    return out && bChampCopie(m_psz, i, sep, out->m_psz);
}
