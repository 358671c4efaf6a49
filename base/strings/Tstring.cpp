/*
 * Implements the owned wide string as short members around one heap pointer, m_psz. Members that
 * build a new text fill a block first and hand it to Adopte at the end, while edits in place pass
 * m_psz by reference to the tstring_detail helpers, which can then exchange the block. Null and an
 * empty block both read as the empty text, but the field functions tell them apart. printf-style
 * formatting runs through FormatV and messages through nFormateMessage, which the self-formatting
 * classes at the end reuse from their constructors. Pointers into the text, from pszGet or a field
 * search, must not be kept across a change of the string.
 */
#include "base/strings/Tstring.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <string>

#include <unistd.h>

#include "base/abi/IInfoLocale.h"
#include "base/format/FormatMessage.h"
#include "base/format/WinPrintf.h"
#include "base/platform/XMath.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/detail/TstringOutils.h"
#include "base/strings/kldstr.h"
#include "base/text/CodePage.h"
#include "base/text/STR.h"

using namespace tstring_detail;

namespace {
// What readers get in place of a null block, so that they can scan the text without testing the
// pointer.
const wchar_t kVide[1] = {0};

// Equality ignoring case and accents (comparison flags 0x003) under the
// user's default locale.
bool bEgalSouple(const wchar_t* a, const wchar_t* b) { return STR_nUpCompareW(a, b, LCMAP_KV_NOACCENT) == 0; }
}  // namespace

// ---------------------------------------------------------------------------
// Construction and storage

CTString::CTString(const CTString& s) { Set(s.m_psz); }
// Set looks at the current m_psz, so the constructors rely on the null initializer in the class:
// there is no old block to reuse or free yet.
CTString::CTString(const wchar_t* s) { Set(s); }
// A negative n would turn into a huge count when converted to unsigned long; zero or less
// therefore leaves the string empty.
CTString::CTString(const wchar_t* s, long n) {
    if (n > 0) Set(s, static_cast<unsigned long>(n));
}
CTString::CTString(const wchar_t* a, const wchar_t* b, const wchar_t* c) { Set(a, b, c, nullptr); }
CTString::CTString(const char* s) { SetANSIEx(s, -1, 1252); }
CTString::~CTString() { std::free(m_psz); }

CTString& CTString::operator=(const CTString& s) {
    if (this != &s) Set(s.m_psz);
    return *this;
}
CTString& CTString::operator=(CTString&& s) noexcept {
    Prend(m_psz, s.m_psz);
    return *this;
}
CTString& CTString::operator=(const wchar_t* s) {
    Set(s);
    return *this;
}
CTString& CTString::operator=(wchar_t* s) {
    Set(static_cast<const wchar_t*>(s));
    return *this;
}
CTString& CTString::operator=(wchar_t c) {
    Set(c);
    return *this;
}

void CTString::Set(const wchar_t* s) {
    // Assigning the string's own text is a no-op. An own block that is empty does not stop here:
    // it goes on to Affecte, as an empty text releases the block.
    if (s && *s && s == m_psz) return;
    Affecte(m_psz, s, static_cast<size_t>(-1));
}

void CTString::SetUNICODE(const wchar_t* s) { Set(s); }

void CTString::Set(const wchar_t* s, unsigned long n) { Affecte(m_psz, s, n); }

// Goes by the count alone and does not stop at a zero. Zeros inside are stored, yet members that
// measure with wcslen later see only the part before the first one.
void CTString::SetFromBinary(const wchar_t* s, unsigned long n) {
    if (!s || n == 0) {
        Vide();
        return;
    }
    // The block has room for n characters plus the terminator. It is filled before the old one is
    // given up, so s may lie in the current text.
    wchar_t* p = pxAlloue<wchar_t>(n);
    std::wmemcpy(p, s, n);
    p[n] = 0;
    Adopte(m_psz, p);
}

// With c equal to 0 the array is an empty text, which is how the string gets emptied.
void CTString::Set(wchar_t c) {
    const wchar_t s[2] = {c, 0};
    Affecte(m_psz, s, 1);
}

// Measures all the parts first so that one block of the final size is enough. For "ab", null, "c",
// null the lengths are 2, 0, 1, 0, n is 3 and the result is "abc".
void CTString::Set(const wchar_t* a, const wchar_t* b, const wchar_t* c, const wchar_t* d) {
    const wchar_t* parts[4] = {a, b, c, d};
    size_t lens[4];
    size_t n = 0;
    bool bAlias = false;
    for (int i = 0; i < 4; ++i) {
        lens[i] = parts[i] ? std::wcslen(parts[i]) : 0;
        n += lens[i];
        // Remembers whether one of the parts lies in the current block; pxBlocPour is told,
        // because those characters must stay intact until they have been copied.
        bAlias = bAlias || bDansBloc(m_psz, parts[i]);
    }
    if (n == 0) {
        Vide();
        return;
    }
    wchar_t* p = pxBlocPour(m_psz, n, bAlias);
    wchar_t* o = p;
    for (int i = 0; i < 4; ++i) {
        if (lens[i]) std::wmemcpy(o, parts[i], lens[i]);
        o += lens[i];
    }
    *o = 0;
    Adopte(m_psz, p);
}

// Converts in two passes: the first call only counts the wide characters, the second writes them
// into a block of that size. The three letters "été" are 3 bytes in code page 1252 and 5 in UTF-8,
// and k is 3 either way.
void CTString::SetANSIEx(const char* s, int n, unsigned int cp) {
    if (!s || n < -1) {
        Vide();
        return;
    }
    // The length is held in an int, so the scan for the terminator stops at INT_MAX. Passing a
    // real byte count rather than -1 also keeps the terminator out of k.
    if (n == -1) n = static_cast<int>(strnlen(s, INT_MAX));
    cp = nPageReelle(cp);
    int k = n > 0 ? MultiByteToWideChar(cp, 0, s, n, nullptr, 0) : 0;
    if (k < 0) k = 0;
    wchar_t* p = pxAlloue<wchar_t>(static_cast<size_t>(k));
    int w = k > 0 ? MultiByteToWideChar(cp, 0, s, n, p, k) : 0;
    // The terminator is written here because a conversion with an explicit byte count adds none.
    // If nothing was converted, the string owns a block holding just this zero and is not null.
    p[w > 0 ? w : 0] = 0;
    Adopte(m_psz, p);
}

void CTString::SetStandard(const wchar_t* s) {
    if (!s || !*s) {
        Vide();
        return;
    }
    const int n = static_cast<int>(std::wcslen(s));
    // The string's own text is mapped in place. The output is limited to n characters, so the
    // terminator at k still falls inside the block; a failed mapping leaves an empty text.
    if (s == m_psz) {
        int k = STR_nMapStringEx(LCMAP_KV_UPPER | LCMAP_KV_NOACCENT, m_psz, n, m_psz, n);
        m_psz[k > 0 ? k : 0] = 0;
        return;
    }
    // s can still point further into the own text, past its start; bDansBloc detects that, so that
    // the source is not overwritten while it is being read.
    wchar_t* p = pxBlocPour(m_psz, static_cast<size_t>(n), bDansBloc(m_psz, s));
    int k = STR_nMapStringEx(LCMAP_KV_UPPER | LCMAP_KV_NOACCENT, p, n, s, n);
    p[k > 0 ? k : 0] = 0;
    Adopte(m_psz, p);
}

void CTString::Set(const CXYString<wchar_t>& s) {
    // Goes by the counted length, so zeros inside the counted string are copied too.
    if (s.nGetLength() == 0) Vide();
    else SetFromBinary(s.pGetData(), static_cast<unsigned long>(s.nGetLength()));
}

void CTString::Set(const CXYString<wchar_t>* s) {
    if (s) Set(*s);
    else Vide();
}

void CTString::SetI4(int n) {
    wchar_t buf[ITOA_BUFFER_SIZE];
    Set(itow(n, buf, 10));
}

void CTString::SetI8(long n) {
    wchar_t buf[ITOA_BUFFER_SIZE];
    Set(i64tow(n, buf, 10));
}

// Resetting the pointer matters as much as the free: the destructor and later Set calls free or
// reuse whatever m_psz holds.
void CTString::Vide() {
    std::free(m_psz);
    m_psz = nullptr;
}

// The string owns p from here on and releases it with std::free, so p must come from malloc or
// realloc and the caller must not free it.
void CTString::SetBuffer(wchar_t* p) { Adopte(m_psz, p); }

void CTString::Transfert(CTString& other) { Prend(m_psz, other.m_psz); }

// After a resize the caller has to write a terminator before calling a member that measures the
// text, since lengths are found by scanning for the zero.
void CTString::_SetBufferSize(unsigned long n) { m_psz = pxRealloue(m_psz, n); }

const wchar_t* CTString::pszGet() const { return m_psz ? m_psz : kVide; }

long CTString::nTaille() const { return static_cast<long>(nTailleBloc(m_psz)); }

// An index equal to the length reads the terminator and gives 0; larger ones are the caller's
// responsibility.
wchar_t CTString::cGetChar(long i) const { return m_psz && i >= 0 ? m_psz[i] : 0; }

void CTString::SetChar(long i, wchar_t c) { EcritCar(m_psz, i, c); }

// ---------------------------------------------------------------------------
// Appending, inserting, formatting

void CTString::Add(const wchar_t* s) {
    if (s && *s) Ajoute(m_psz, s, std::wcslen(s));
}

void CTString::Add(const wchar_t* s, int n) {
    if (!s || n < 1) return;
    // Lets callers pass a count that includes the terminator: "ab" with n = 3 is taken as 2
    // characters. s[n - 1] is read in any case, so s must really hold n characters.
    if (s[n - 1] == 0) --n;
    if (n == 0) return;
    if (nTaille() == 0) SetFromBinary(s, static_cast<unsigned long>(n));
    else Ajoute(m_psz, s, static_cast<size_t>(n));
}

void CTString::Add(wchar_t c) {
    const wchar_t s[2] = {c, 0};
    if (c) Ajoute(m_psz, s, 1);
}

// Appends the three parts with a single growth of the block instead of one for each part. An empty
// string takes the route through Set.
void CTString::Add(const wchar_t* a, const wchar_t* b, const wchar_t* c) {
    if (nTaille() == 0) {
        Set(a, b, c, nullptr);
        return;
    }
    const wchar_t* parts[3] = {a, b, c};
    size_t lens[3];
    for (int i = 0; i < 3; ++i) lens[i] = parts[i] ? std::wcslen(parts[i]) : 0;
    if (lens[0] + lens[1] + lens[2] == 0) return;
    m_psz = pxAjoute(m_psz, static_cast<size_t>(nTaille()), parts, lens, 3);
}

void CTString::Add(const CXYString<wchar_t>& s) {
    if (s.nGetLength() > 0) Ajoute(m_psz, s.pGetData(), static_cast<size_t>(s.nGetLength()));
}

void CTString::Add(const CXYString<wchar_t>* s) {
    if (s) Add(*s);
}

void CTString::AddI4(int n) {
    wchar_t buf[ITOA_BUFFER_SIZE];
    Add(itow(n, buf, 10));
}

void CTString::AddI8(long n) {
    wchar_t buf[ITOA_BUFFER_SIZE];
    Add(i64tow(n, buf, 10));
}

void CTString::Insert(wchar_t c) { InsereCar(m_psz, c); }

void CTString::Insert(const wchar_t* s, int n, int pos) { Insere(m_psz, s, n, pos); }

// A null m_psz or s counts as an empty part, and the result is allocated once at its final size.
CTString CTString::operator+(const wchar_t* s) const {
    CTString r;
    r.Set(m_psz, s, nullptr, nullptr);
    return r;
}

// Tries a block sized by nEstimeFormat first and falls back to a formatter that allocates for
// itself. The current text is replaced only once the formatting is done.
int CTString::FormatV(const wchar_t* format, va_list args) {
    if (!format) {
        Vide();
        return -1;
    }
    int nEstime = nEstimeFormat(format, args);
    va_list ap;
    if (nEstime >= 0) {
        // One block sized by the estimate; format and arguments may point
        // into the current text, which is freed only afterwards.
        wchar_t* p = pxAlloue<wchar_t>(static_cast<size_t>(nEstime));
        // Formatting consumes a va_list, so each attempt works on its own copy; args must remain
        // usable for the second attempt below.
        va_copy(ap, args);
        int r = vswprintfWin(p, static_cast<size_t>(nEstime) + 1, format, ap);
        va_end(ap);
        // Only an overflow of the estimated block leads to the second attempt; any other outcome
        // is final and its result goes back to the caller.
        if (r >= 0 || errno != EOVERFLOW) {
            // Gives back the surplus to keep the block exact: with an estimate of 12 and 5
            // characters written, it shrinks to 5 plus the terminator.
            if (r >= 0 && r < nEstime) p = pxAjuste(p, static_cast<size_t>(r));
            Adopte(m_psz, p);
            return r;
        }
        std::free(p);
    }
    // A format the estimate does not bound (positional arguments, other
    // conversions, floating values longer than it counts): the formatter
    // sizes the block itself.
    wchar_t* p = nullptr;
    va_copy(ap, args);
    int r = vaswprintf(&p, format, ap);
    va_end(ap);
    if (r < 0) {
        // Lack of memory is reported by exception, as elsewhere in the class; any other failure
        // empties the string and returns the negative result.
        if (errno == ENOMEM) throw std::bad_alloc();
        Vide();
        return r;
    }
    Adopte(m_psz, p);
    return r;
}

int CTString::printf(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    int r = FormatV(format, args);
    va_end(args);
    return r;
}

// Formats into a separate string, because FormatV replaces the text it is called on. The arguments
// may therefore point into the current text, and the result counts only the added part.
int CTString::AddPrintf(const wchar_t* format, ...) {
    CTString t;
    va_list args;
    va_start(args, format);
    int r = t.FormatV(format, args);
    va_end(args);
    Add(t.m_psz);
    return r;
}

namespace {
using PFNFORMATMESSAGE = unsigned int (*)(unsigned int, const void*, unsigned int, unsigned int, wchar_t*, unsigned int,
                                          va_list*);

// A message from the text format by pfn with an allocated output, which
// replaces the text of out on a non-zero result.
unsigned int nFormateMessage(PFNFORMATMESSAGE pfn, const wchar_t* format, CTString* out, va_list* args) {
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the output parameter receives the address of a pointer,
    // hence the cast of &p. The block comes back through p and either passes to out or is freed
    // here.
    wchar_t* p = nullptr;
    unsigned r = pfn(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_STRING, format, 0, 0,
                     reinterpret_cast<wchar_t*>(&p), 0, args);
    if (r) out->SetBuffer(p);
    else std::free(p);
    return r;
}
}  // namespace

unsigned int CTString::FormatMessageW(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    // The leading :: selects the global function; without it the name would mean this member. The
    // arguments travel by address because the function takes a va_list*.
    unsigned r = nFormateMessage(&::FormatMessageW, format, this, &args);
    va_end(args);
    return r;
}

unsigned int CTString::FormatMessageWin(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    unsigned r = nFormateMessage(&::FormatMessageWin, format, this, &args);
    va_end(args);
    return r;
}

void CTString::FichierTemporaire(const wchar_t* prefix) {
    // The prefix in UTF-8, the form in which names reach the system; a '/'
    // would lead out of the directory.
    std::string sPrefixe;
    if (prefix && *prefix) {
        // The length -1 makes the count include the terminator: "ab" gives n = 3, the buffer is
        // sized to 3 and then cut back to 2. A result of 1 would be an empty prefix.
        int n = WideCharToMultiByte(65001, 0, prefix, -1, nullptr, 0, nullptr, nullptr);
        if (n > 1) {
            sPrefixe.resize(static_cast<size_t>(n));
            WideCharToMultiByte(65001, 0, prefix, -1, sPrefixe.data(), n, nullptr, nullptr);
            sPrefixe.resize(static_cast<size_t>(n - 1));
            std::replace(sPrefixe.begin(), sPrefixe.end(), '/', '_');
        }
    }
    // The name is made and the file created in one step (O_CREAT | O_EXCL,
    // mode 0600), so that no other process can take it in between.
    const char* dirs[2] = {std::getenv("TMPDIR"), P_tmpdir};
    // The directories are tried in order; one that is unset, empty or refuses the file passes the
    // turn to the next.
    for (const char* dir : dirs) {
        if (!dir || !*dir) continue;
        std::string sChemin = std::string(dir) + "/" + sPrefixe + "XXXXXX";
        // mkstemp overwrites the six X in place, so it needs the string's writable buffer, which
        // afterwards holds the final path.
        int fd = mkstemp(sChemin.data());
        if (fd < 0) continue;
        // Only the descriptor is closed. The file stays on disk and so keeps the name reserved for
        // the caller.
        close(fd);
        SetANSIEx(sChemin.c_str(), -1, 65001);
        return;
    }
    Vide();
}

// ---------------------------------------------------------------------------
// Cutting, padding, case and mapping

void CTString::Tronque(long i) { tstring_detail::Tronque(m_psz, i); }

void CTString::TronqueDebut(long n) {
    if (!m_psz || n <= 0) return;
    size_t len = std::wcslen(m_psz);
    // Removing more characters than there are changes nothing, whereas n equal to the length
    // empties the text.
    if (static_cast<size_t>(n) > len) return;
    // The ranges overlap, hence wmemmove, and the + 1 brings the terminator along: "abcd" with n =
    // 1 moves 4 characters, "bcd" and its zero. The block keeps its size.
    std::wmemmove(m_psz, m_psz + n, len - static_cast<size_t>(n) + 1);
}

// The qualified name reaches the helper; unqualified, the lookup would stop at this member.
void CTString::Coupe(long start, long n) { tstring_detail::Coupe(m_psz, start, n); }

void CTString::Complete(long n, wchar_t c) { tstring_detail::Complete(m_psz, n, c); }

void CTString::Ellipse(const wchar_t* src, unsigned long max, eELLIPSISPOSITION pos) {
    // Below 3 there is no room for the "..." itself, and the upper limit exists because
    // STR_Ellipsis takes the length as an int.
    if (!src || !*src || max < 3 || max > INT_MAX || pos < ELLIPSIS_FIN || pos > ELLIPSIS_DEBUT) {
        Vide();
        return;
    }
    size_t len = std::wcslen(src);
    if (len <= max) {
        Set(src);
        return;
    }
    // A new block: src may be the string's own text.
    wchar_t* p = pxAlloue<wchar_t>(max);
    // Makes the block a valid empty text before the call, whatever STR_Ellipsis then writes.
    p[0] = 0;
    STR_Ellipsis(p, src, static_cast<int>(max), pos);
    Adopte(m_psz, p);
}

void CTString::Trim() { STR_SuppressSideSpaces(m_psz); }

void CTString::Trim(wchar_t c) {
    if (c) STR_SuppressSideCar(m_psz, c);
}

void CTString::LTrim(wchar_t c) {
    if (c) STR_SuppressLeftCar(m_psz, c);
}

void CTString::RTrim(wchar_t c) {
    if (c) STR_SuppressRightCar(m_psz, c);
}

void CTString::SansEspace() { RTrim(L' '); }

void CTString::Renverse() {
    if (m_psz) std::reverse(m_psz, m_psz + std::wcslen(m_psz));
}

void CTString::Majuscule() {
    if (m_psz) STR_ToUpper(m_psz);
}

void CTString::Minuscule() {
    if (m_psz) STR_ToLower(m_psz);
}

// Maps one character at a time so that the length cannot change. A character without a usable
// mapping stays as it is.
void CTString::SansAccent() {
    if (!m_psz) return;
    for (wchar_t* p = m_psz; *p; ++p) {
        wchar_t c = 0;
        if (STR_nMapCharEx(LCMAP_KV_NOACCENT, &c, *p) > 0 && c) *p = c;
    }
}

void CTString::MapStringEx(unsigned int flags) {
    // Without a locale service the text is left unchanged.
    if (CInformationDLL::ms_piInfoLocale) Mappe(m_psz, flags);
}

void CTString::Insecable() {
    if (!m_psz) return;
    for (wchar_t* p = m_psz; *p; ++p) {
        if (*p == L' ') *p = L'\u00A0';
    }
}

// ---------------------------------------------------------------------------
// Extracting

CTString CTString::clGauche(long n) const { return clMilieu(0, n); }

CTString CTString::clDroite(long n) const {
    CTString r;
    ExtraitFin(r.m_psz, m_psz, n);
    return r;
}

CTString CTString::clMilieu(long start, long n) const {
    CTString r;
    Extrait(r.m_psz, m_psz, start, n);
    return r;
}

// LONG_MAX stands for "up to the end of the text".
CTString CTString::clMilieu(long start) const { return clMilieu(start, LONG_MAX); }

// Keeps the longest start of the text made only of characters from set: "123ab" with the ten
// digits gives "123".
CTString CTString::clContientUniquement(const wchar_t* set) const {
    CTString r;
    if (m_psz && set) r.Set(m_psz, static_cast<unsigned long>(std::wcsspn(m_psz, set)));
    return r;
}

// Keeps what comes before the first character found in set: "ab;c" with ";" gives "ab", and the
// whole text when none occurs.
CTString CTString::clExclu(const wchar_t* set) const {
    CTString r;
    if (m_psz && set) r.Set(m_psz, static_cast<unsigned long>(std::wcscspn(m_psz, set)));
    return r;
}

namespace {
// The pszSet... family: str becomes the part of s before (bFin false) or
// after (bFin true) the first or last c (bDernier), and the result points
// after that c; without a c in s, see bExistant in Tstring.h.
const wchar_t* pszAutourDe(CTString& str, const wchar_t* s, wchar_t c, bool bDernier, bool bExistant, bool bFin) {
    // A zero c counts as not found. wcschr would otherwise return the terminator, and q + 1 would
    // point past the end of s.
    const wchar_t* q = !s || c == 0 ? nullptr : bDernier ? std::wcsrchr(s, c) : std::wcschr(s, c);
    if (!q) {
        if (bExistant) str.Vide();
        else str.Set(s);
        return bExistant ? s : nullptr;
    }
    // For "a.b.c" and '.', the part before is "a" at the first dot and "a.b" at the last; the part
    // after is "b.c" and "c". The returned pointer lies in s, so it lives only as long as s does.
    if (bFin) str.Set(q + 1);
    else str.Set(s, static_cast<unsigned long>(q - s));
    return q + 1;
}
}  // namespace

// Suits a walk over fields: "a;b" sets "a" and returns the rest "b", the next call sets "b" and
// returns null, which ends the loop.
const wchar_t* CTString::pszSetDebutPremier(const wchar_t* s, wchar_t c) {
    return pszAutourDe(*this, s, c, false, false, false);
}
const wchar_t* CTString::pszSetDebutDernier(const wchar_t* s, wchar_t c) {
    return pszAutourDe(*this, s, c, true, false, false);
}
// Here null comes back only for a null s, so the result cannot serve to detect a missing separator
// by a null test.
const wchar_t* CTString::pszSetDebutPremierExistant(const wchar_t* s, wchar_t c) {
    return pszAutourDe(*this, s, c, false, true, false);
}
const wchar_t* CTString::pszSetDebutDernierExistant(const wchar_t* s, wchar_t c) {
    return pszAutourDe(*this, s, c, true, true, false);
}
const wchar_t* CTString::pszSetFinPremier(const wchar_t* s, wchar_t c) {
    return pszAutourDe(*this, s, c, false, false, true);
}
const wchar_t* CTString::pszSetFinDernier(const wchar_t* s, wchar_t c) {
    return pszAutourDe(*this, s, c, true, false, true);
}
const wchar_t* CTString::pszSetFinPremierExistant(const wchar_t* s, wchar_t c) {
    return pszAutourDe(*this, s, c, false, true, true);
}
const wchar_t* CTString::pszSetFinDernierExistant(const wchar_t* s, wchar_t c) {
    return pszAutourDe(*this, s, c, true, true, true);
}

// ---------------------------------------------------------------------------
// Searching and comparing

long CTString::nPos(wchar_t c, long start) const { return nPosCar(m_psz, c, start); }

long CTString::nPos(const wchar_t* p, long start) const { return nPosTexte(m_psz, p, start); }

long CTString::nRPos(wchar_t c) const { return nRPosCar(m_psz, c); }

long CTString::nRPos(const wchar_t* p) const { return nRPosTexte(m_psz, p); }

long CTString::nUpPos(const wchar_t* p, long start) const { return nPosTexteI(m_psz, p, start); }

long CTString::nPosParmi(const wchar_t* set) const { return nPosParmiTexte(m_psz, set); }

long CTString::nNbOcc(const wchar_t* p) const { return nCompte(m_psz, p); }

bool CTString::bCommencePar(const wchar_t* p) const { return bCommence(pszGet(), p); }

bool CTString::bTerminePar(const wchar_t* p) const { return bTermine(pszGet(), p); }

bool CTString::bTerminePar(wchar_t c) const {
    // The length test also covers a null block, which must not be indexed.
    long len = nTaille();
    return len > 0 && m_psz[len - 1] == c;
}

bool CTString::bCommenceParI(const wchar_t* p) const {
    if (!p) return false;
    size_t len = static_cast<size_t>(nTaille()), lp = std::wcslen(p);
    if (lp > len) return false;
    // The comparison takes terminated texts, so the start has to be copied out first. Only a start
    // with as many characters as p is considered.
    return lp == 0 || bEgalSouple(clGauche(static_cast<long>(lp)).pszGet(), p);
}

bool CTString::bTermineParI(const wchar_t* p) const {
    if (!p) return false;
    size_t len = static_cast<size_t>(nTaille()), lp = std::wcslen(p);
    if (lp > len) return false;
    // The end of the text already has its terminator and needs no copy. An empty p is settled
    // first, since m_psz may then be null.
    return lp == 0 || bEgalSouple(m_psz + len - lp, p);
}

bool CTString::operator==(const CTString& s) const { return std::wcscmp(pszGet(), s.pszGet()) == 0; }

bool CTString::bEstEgal(const wchar_t* s) const { return std::wcscmp(pszGet(), s ? s : kVide) == 0; }

bool CTString::bEstEgalI(const wchar_t* s) const {
    if (!s) s = kVide;
    // Null and empty texts are equal to each other and to nothing else; past this line both sides
    // have characters and m_psz is not null.
    if (nTaille() == 0 || !*s) return nTaille() == 0 && !*s;
    // The same text is equal under any locale: the locale's
    // comparison only for texts that differ ----
    if (std::wcscmp(m_psz, s) == 0) return true;
    return bEgalSouple(m_psz, s);
}

// ---------------------------------------------------------------------------
// Replacing

void CTString::Remplace(const wchar_t* p, const wchar_t* r, long start) { RemplaceTout(m_psz, p, r, start, false); }

void CTString::RemplaceI(const wchar_t* p, const wchar_t* r, long start) { RemplaceTout(m_psz, p, r, start, true); }

void CTString::Remplace(wchar_t a, wchar_t b, long start) { RemplaceCar(m_psz, a, b, start); }

void CTString::Remplace(long start, long n, const wchar_t* r) { RemplacePlage(m_psz, start, n, r); }

// ---------------------------------------------------------------------------
// Separated fields and numbers

bool CTString::bExtraitChainePos(long i, const wchar_t* sep, const wchar_t** start, long* len) const {
    return bChampPos(m_psz, i, sep, start, len);
}

bool CTString::bExtraitChaine(long i, const wchar_t* sep, CTString* out) const {
    // Passes the private pointer of out, so the helper replaces that string's block directly.
    return out && bChampCopie(m_psz, i, sep, out->m_psz);
}

bool CTString::bExtraitPosTailleChaine(long i, const wchar_t* sep, int* pos, long* len) const {
    const wchar_t* d;
    if (!bChampPos(m_psz, i, sep, &d, len)) return false;
    // The helper returns a pointer into the text; the position is its distance from the start.
    if (pos) *pos = static_cast<int>(d - m_psz);
    return true;
}

// Swaps one field and leaves the separators alone: in "a;bb;c", field 1 starts at s = 2 with n =
// 2, and the replacement "X" gives "a;X;c", 6 - 2 + 1 = 5 characters.
bool CTString::bExtraitEtRemplaceChaine(long i, const wchar_t* sep, const wchar_t* r) {
    const wchar_t* d;
    size_t n;
    if (!bChamp(m_psz, i, sep, &d, &n)) return false;
    if (!r) r = kVide;
    size_t len = std::wcslen(m_psz), s = static_cast<size_t>(d - m_psz), lr = std::wcslen(r);
    // When nothing would remain, the block is kept with an empty text instead of becoming null. An
    // empty block still has one empty field, so field 0 can be replaced again later.
    if (len - n + lr == 0) m_psz[0] = 0;
    else Substitue(m_psz, len, s, n, r, lr);
    return true;
}

// Skips i separators and measures up to the next one or the end: in "a;bb" field 1 starts at index
// 2 and has length 2. A zero separator matches nothing, so field 0 is then the whole text and
// higher fields fail. Outputs are written only on success.
bool CTString::bExtraitChainePos(unsigned long i, wchar_t sep, const wchar_t** start, long* len) const {
    if (!m_psz) return false;
    const wchar_t* pos = m_psz;
    for (unsigned long k = 0; k < i; ++k) {
        const wchar_t* q = sep ? std::wcschr(pos, sep) : nullptr;
        if (!q) return false;
        pos = q + 1;
    }
    const wchar_t* fin = sep ? std::wcschr(pos, sep) : nullptr;
    if (start) *start = pos;
    if (len) *len = fin ? fin - pos : static_cast<long>(std::wcslen(pos));
    return true;
}

bool CTString::bExtraitChaine(unsigned long i, wchar_t sep, CTString* out) const {
    const wchar_t* d;
    long n;
    if (!out || !m_psz || !*m_psz || !bExtraitChainePos(i, sep, &d, &n)) return false;
    // An empty field is still a success: n is 0, out becomes empty and the result is true.
    out->Set(d, static_cast<unsigned long>(n));
    return true;
}

bool CTString::bExtraitChaineTok(long i, const wchar_t* delims, CTString* out) const {
    if (!out || !delims || !m_psz || i < 0) return false;
    // wcstok writes zeros over the delimiters, so it works on a copy and the method can stay
    // const. Leading and repeated delimiters are skipped: token 1 of ";;a;b" is "b".
    std::wstring copie(m_psz);
    wchar_t* etat = nullptr;
    wchar_t* t = std::wcstok(copie.data(), delims, &etat);
    for (long k = 0; t && k < i; ++k) t = std::wcstok(nullptr, delims, &etat);
    if (!t) return false;
    out->Set(t);
    return true;
}

// Accumulates digit by digit: "1F" in base 16 gives 1 * 16 + 15 = 31, and "19" in base 8 stops at
// the 9 and gives 1. There is no sign or space handling, no digits give 0, and a value too large
// wraps around.
unsigned long CTString::nVal(int base, int start, int n) const {
    CTString m = n == -1 ? clMilieu(start) : clMilieu(start, n);
    unsigned long v = 0;
    for (const wchar_t* p = m.pszGet(); *p; ++p) {
        int d;
        if (*p >= L'0' && *p <= L'9') d = *p - L'0';
        else if (*p >= L'a' && *p <= L'z') d = *p - L'a' + 10;
        else if (*p >= L'A' && *p <= L'Z') d = *p - L'A' + 10;
        else break;
        if (d >= base) break;
        v = v * static_cast<unsigned long>(base) + static_cast<unsigned long>(d);
    }
    return v;
}

// ---------------------------------------------------------------------------
// Self-formatting strings

CTStringFormat::CTStringFormat(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    // The result is dropped, so a caller of the constructor learns nothing about a failed format.
    FormatV(format, args);
    va_end(args);
}

unsigned int CTStringFormatMessage::s_nFormateParDefaut(const wchar_t* format, CTString* out, va_list* args) {
    return nFormateMessage(&::FormatMessageW, format, out, args);
}

// Initialized with a constant address, hence already set when constructors of static objects run.
CTStringFormatMessage::PFNFORMATE CTStringFormatMessage::ms_pfnFormate = &CTStringFormatMessage::s_nFormateParDefaut;

CTStringFormatMessage::CTStringFormatMessage(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    // Resetting the hook to null restores the default formatter. The CTString base is complete at
    // this point, so the hook may use this as an ordinary empty string.
    PFNFORMATE pfn = ms_pfnFormate ? ms_pfnFormate : &s_nFormateParDefaut;
    pfn(format, this, &args);
    va_end(args);
}
