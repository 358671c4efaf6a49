/*
 * Keeps a wide-character text in one heap block that the string owns and releases with std::free;
 * a null pointer and a block starting with zero both read as empty. No length is stored, so the
 * methods measure the text up to its first zero whenever they need it. The setters, appenders and
 * formatters build or resize a block and then install it in m_psz, taking care of arguments that
 * point into the current text. Extraction methods return copies, or positions inside the text, and
 * searches report -1 when nothing matches. The two self-formatting classes at the end fill
 * themselves on construction, one of them through a replaceable formatting function.
 */
#include "Tstring.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>

#include <unistd.h>

#include "CodePage.h"
#include "DLLExecution.h"
#include "FormatMessage.h"
#include "IInfoLocale.h"
#include "STR.h"
#include "WinPrintf.h"
#include "XMath.h"
#include "detail/TstringOutils.h"
#include "kldstr.h"

using namespace tstring_detail;

namespace {
const wchar_t kVide[1] = {0};

// A code page as the conversions take it: -1 is the locale service's
// current one (1252 without a service).
unsigned int nPageReelle(unsigned int cp) {
    if (cp != static_cast<unsigned int>(-1)) return cp;
    int n = STR_nGetCurrentCodePage();
    return n > 0 ? static_cast<unsigned int>(n) : 1252u;
}

// Equality ignoring case and accents (comparison flags 0x003) under the
// user's default locale.
bool bEgalSouple(const wchar_t* a, const wchar_t* b) { return STR_nUpCompareW(a, b, LCMAP_KV_NOACCENT) == 0; }

// The first occurrence of p (length lp) at or after s ignoring case by the
// platform's towupper.
const wchar_t* pszChercheI(const wchar_t* s, const wchar_t* p, size_t lp) {
    for (; *s; ++s) {
        size_t k = 0;
        // The test on s[k] stops at the end of the text, so a pattern longer than what remains
        // fails instead of reading on.
        while (k < lp && s[k] && std::towupper(static_cast<wint_t>(s[k])) == std::towupper(static_cast<wint_t>(p[k])))
            ++k;
        if (k == lp) return s;
    }
    // Reached only at the terminator: an empty pattern still matches there, while any other has
    // run out of text.
    return lp == 0 ? s : nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------
// Construction and storage

CTString::CTString(const CTString& s) { Set(s.m_psz); }
// The constructors count on m_psz already being null, because the setters they call read it and
// may free it.
CTString::CTString(const wchar_t* s) { Set(s); }
CTString::CTString(const wchar_t* s, long n) {
    if (n > 0) Set(s, static_cast<unsigned long>(n));
}
CTString::CTString(const wchar_t* a, const wchar_t* b, const wchar_t* c) { Set(a, b, c, nullptr); }
// Narrow text given without a code page is read as 1252, not as the current page of the locale
// service.
CTString::CTString(const char* s) { SetANSIEx(s, -1, 1252); }
CTString::~CTString() { std::free(m_psz); }

CTString& CTString::operator=(const CTString& s) {
    if (this != &s) Set(s.m_psz);
    return *this;
}
// The block changes hands without a copy and the source is left empty. The self test matters,
// since otherwise the text would be freed and then lost.
CTString& CTString::operator=(CTString&& s) noexcept {
    if (this != &s) {
        std::free(m_psz);
        m_psz = s.m_psz;
        s.m_psz = nullptr;
    }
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

bool CTString::bDansBloc(const wchar_t* p) const {
    return m_psz && bDans(p, m_psz, std::wcslen(m_psz));
}

// Returns the current block when the text keeps its length, otherwise a new one for n characters
// plus the terminator. It never frees anything: the caller compares the result with m_psz after
// writing and frees the old block only if they differ.
wchar_t* CTString::pszPrepare(long nAncien, long n) {
    if (m_psz && nAncien == n) return m_psz;
    return pxAlloue<wchar_t>(static_cast<size_t>(n));
}

void CTString::Set(const wchar_t* s) {
    if (!s || !*s) {
        Vide();
        return;
    }
    if (s == m_psz) return;
    // The cast turns -1 into the largest unsigned long, so the length is limited only by the
    // terminator.
    Set(s, static_cast<unsigned long>(-1));
}

void CTString::SetUNICODE(const wchar_t* s) { Set(s); }

void CTString::Set(const wchar_t* s, unsigned long n) {
    if (!s || n == 0) {
        Vide();
        return;
    }
    // n is an upper limit: a zero found earlier ends the copy, so n may exceed the real length.
    // With n = 10 and "abc", k is 3.
    size_t k = wcsnlen(s, n);
    if (k == 0) {
        Vide();
        return;
    }
    if (s == m_psz && k == std::wcslen(m_psz)) return;
    // A source inside the current text gets a block of its own, and the old one is freed only
    // after the copy.
    const bool bAlias = bDansBloc(s);
    wchar_t* p = bAlias ? pxAlloue<wchar_t>(k) : pszPrepare(nTaille(), static_cast<long>(k));
    std::wmemcpy(p, s, k);
    p[k] = 0;
    if (p != m_psz) {
        std::free(m_psz);
        m_psz = p;
    }
}

// Copies exactly n characters, zeros included, unlike Set. Methods that measure the text still see
// it end at the first zero. Since the old block is freed last, s may point into it.
void CTString::SetFromBinary(const wchar_t* s, unsigned long n) {
    if (!s || n == 0) {
        Vide();
        return;
    }
    wchar_t* p = pxAlloue<wchar_t>(n);
    std::wmemcpy(p, s, n);
    p[n] = 0;
    std::free(m_psz);
    m_psz = p;
}

void CTString::Set(wchar_t c) {
    if (c == 0) {
        Vide();
        return;
    }
    wchar_t s[2] = {c, 0};
    Set(s);
}

void CTString::Set(const wchar_t* a, const wchar_t* b, const wchar_t* c, const wchar_t* d) {
    const wchar_t* parts[4] = {a, b, c, d};
    size_t lens[4];
    size_t n = 0;
    bool bAlias = false;
    for (int i = 0; i < 4; ++i) {
        lens[i] = parts[i] ? std::wcslen(parts[i]) : 0;
        n += lens[i];
        // Parts taken from the current text rule out reusing the block. With "abc", joining m_psz
        // + 1 and "x" also gives three characters, and writing "bc" at the front would overlap its
        // own source, which wmemcpy does not allow.
        bAlias = bAlias || bDansBloc(parts[i]);
    }
    if (n == 0) {
        Vide();
        return;
    }
    wchar_t* p = bAlias ? pxAlloue<wchar_t>(n) : pszPrepare(nTaille(), static_cast<long>(n));
    wchar_t* o = p;
    for (int i = 0; i < 4; ++i) {
        if (lens[i]) std::wmemcpy(o, parts[i], lens[i]);
        o += lens[i];
    }
    *o = 0;
    if (p != m_psz) {
        std::free(m_psz);
        m_psz = p;
    }
}

void CTString::SetANSIEx(const char* s, int n, unsigned int cp) {
    if (!s || n < -1) {
        Vide();
        return;
    }
    // A length of -1 means up to the terminator, capped at INT_MAX because the conversion takes an
    // int.
    if (n == -1) n = static_cast<int>(strnlen(s, INT_MAX));
    cp = nPageReelle(cp);
    // The first call only counts the wide characters and the second fills the block. The given
    // length leaves out the terminator, so it is written by hand afterwards. An empty source or a
    // failed conversion gives an allocated empty text, not a null pointer.
    int k = n > 0 ? MultiByteToWideChar(cp, 0, s, n, nullptr, 0) : 0;
    if (k < 0) k = 0;
    wchar_t* p = pxAlloue<wchar_t>(static_cast<size_t>(k));
    int w = k > 0 ? MultiByteToWideChar(cp, 0, s, n, p, k) : 0;
    p[w > 0 ? w : 0] = 0;
    std::free(m_psz);
    m_psz = p;
}

// Stores s in upper case without accents. The mapping may write at most n characters, the length
// of s, which leaves the last place of the block for the terminator. A result of zero or less
// gives an empty text.
void CTString::SetStandard(const wchar_t* s) {
    if (!s || !*s) {
        Vide();
        return;
    }
    const int n = static_cast<int>(std::wcslen(s));
    // The string's own text is mapped in place; a pointer further inside it goes through a new
    // block below.
    if (s == m_psz) {
        int k = STR_nMapStringEx(LCMAP_KV_UPPER | LCMAP_KV_NOACCENT, m_psz, n, m_psz, n);
        m_psz[k > 0 ? k : 0] = 0;
        return;
    }
    wchar_t* p = bDansBloc(s) ? pxAlloue<wchar_t>(static_cast<size_t>(n)) : pszPrepare(nTaille(), n);
    int k = STR_nMapStringEx(LCMAP_KV_UPPER | LCMAP_KV_NOACCENT, p, n, s, n);
    p[k > 0 ? k : 0] = 0;
    if (p != m_psz) {
        std::free(m_psz);
        m_psz = p;
    }
}

void CTString::Set(const CXYString<wchar_t>& s) {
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

// Goes back to the null state; the setters end here for null or empty input.
void CTString::Vide() {
    std::free(m_psz);
    m_psz = nullptr;
}

// Takes ownership of p, which must therefore come from the malloc family. Passing the block
// already held does nothing, as freeing it would leave m_psz dangling.
void CTString::SetBuffer(wchar_t* p) {
    if (p == m_psz) return;
    std::free(m_psz);
    m_psz = p;
}

// Moves the text over without copying and leaves the other string empty.
void CTString::Transfert(CTString& other) {
    if (&other == this) return;
    std::free(m_psz);
    m_psz = other.m_psz;
    other.m_psz = nullptr;
}

void CTString::_SetBufferSize(unsigned long n) { m_psz = pxRealloue(m_psz, n); }

const wchar_t* CTString::pszGet() const { return m_psz ? m_psz : kVide; }

// Walks the whole text on every call, so keep the result in a local when a loop needs it.
long CTString::nTaille() const { return m_psz ? static_cast<long>(std::wcslen(m_psz)) : 0; }

wchar_t CTString::cGetChar(long i) const { return m_psz && i >= 0 ? m_psz[i] : 0; }

void CTString::SetChar(long i, wchar_t c) {
    // Writing over the terminator would leave the text unterminated.
    if (!m_psz || i < 0 || (m_psz[i] == 0 && c != 0)) return;
    m_psz[i] = c;
}

// ---------------------------------------------------------------------------
// Appending, inserting, formatting

namespace {
// Appends the parts to the block p holding a text of length n; parts may
// point into p (they are found again after the block moves).
wchar_t* pxAjoute(wchar_t* p, size_t n, const wchar_t* const* parts, const size_t* lens, int nParts) {
    size_t total = n;
    // Room for three parts, the most that the callers below pass.
    std::ptrdiff_t decalages[3];
    for (int i = 0; i < nParts; ++i) {
        total += lens[i];
        // Only the offset survives the reallocation. With "ab" and an added part at p + 1, the
        // offset 1 is kept, the block grows to three characters and 'b' is read again from q + 1,
        // giving "abb".
        decalages[i] = bDans(parts[i], p, n) ? parts[i] - p : -1;
    }
    wchar_t* q = pxRealloue(p, total);
    wchar_t* o = q + n;
    for (int i = 0; i < nParts; ++i) {
        const wchar_t* src = decalages[i] >= 0 ? q + decalages[i] : parts[i];
        // The lengths were measured beforehand, so overwriting the old terminator with the first
        // part does not disturb the later ones.
        if (lens[i]) std::wmemcpy(o, src, lens[i]);
        o += lens[i];
    }
    *o = 0;
    return q;
}
}  // namespace

void CTString::Add(const wchar_t* s) {
    if (!s || !*s) return;
    size_t l = std::wcslen(s);
    m_psz = pxAjoute(m_psz, static_cast<size_t>(nTaille()), &s, &l, 1);
}

void CTString::Add(const wchar_t* s, int n) {
    if (!s || n < 1) return;
    // A count that includes the terminator is accepted: "abc" passed with n = 4 adds three
    // characters. Only one final zero is dropped, and zeros further in are copied.
    if (s[n - 1] == 0) --n;
    if (n == 0) return;
    if (nTaille() == 0) {
        SetFromBinary(s, static_cast<unsigned long>(n));
        return;
    }
    size_t l = static_cast<size_t>(n);
    m_psz = pxAjoute(m_psz, static_cast<size_t>(nTaille()), &s, &l, 1);
}

void CTString::Add(wchar_t c) {
    if (c == 0) return;
    wchar_t s[2] = {c, 0};
    Add(s);
}

void CTString::Add(const wchar_t* a, const wchar_t* b, const wchar_t* c) {
    if (nTaille() == 0) {
        Set(a, b, c, nullptr);
        return;
    }
    // Null parts count as empty, and if all three add nothing the block is left alone.
    const wchar_t* parts[3] = {a, b, c};
    size_t lens[3];
    for (int i = 0; i < 3; ++i) lens[i] = parts[i] ? std::wcslen(parts[i]) : 0;
    if (lens[0] + lens[1] + lens[2] == 0) return;
    m_psz = pxAjoute(m_psz, static_cast<size_t>(nTaille()), parts, lens, 3);
}

void CTString::Add(const CXYString<wchar_t>& s) {
    if (s.nGetLength() == 0) return;
    const wchar_t* p = s.pGetData();
    size_t l = static_cast<size_t>(s.nGetLength());
    m_psz = pxAjoute(m_psz, static_cast<size_t>(nTaille()), &p, &l, 1);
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

// Puts the character in front of the text.
void CTString::Insert(wchar_t c) {
    wchar_t s[2] = {c, 0};
    if (nTaille() == 0) {
        Set(c);
        return;
    }
    Insert(s, 1, 0);
}

void CTString::Insert(const wchar_t* s, int n, int pos) {
    if (!s || !*s || n < -1) return;
    // -1 takes the whole of s; any other n is a limit that stops early at the terminator.
    size_t k = n == -1 ? std::wcslen(s) : wcsnlen(s, static_cast<size_t>(n));
    if (k == 0) return;
    const size_t len = static_cast<size_t>(nTaille());
    if (len == 0) {
        Set(s, static_cast<unsigned long>(k));
        return;
    }
    // Positions outside the text are clamped: with "abcd", -3 inserts at the front and 9 appends.
    size_t at = pos < 0 ? 0 : std::min(static_cast<size_t>(pos), len);
    wchar_t* p = pxAlloue<wchar_t>(len + k);
    std::wmemcpy(p, m_psz, at);
    std::wmemcpy(p + at, s, k);
    // The extra character carries the terminator along. The old block is freed after this, so s
    // may point into it.
    std::wmemcpy(p + at + k, m_psz + at, len - at + 1);
    std::free(m_psz);
    m_psz = p;
}

CTString CTString::operator+(const wchar_t* s) const {
    CTString r;
    r.Set(m_psz, s, nullptr, nullptr);
    return r;
}

// Returns the number of characters written, or a negative value on failure; a null format empties
// the text and returns -1. Each pass consumes its own va_copy, so args is still intact for the
// next one.
int CTString::FormatV(const wchar_t* format, va_list args) {
    if (!format) {
        Vide();
        return -1;
    }
    va_list ap;
    va_copy(ap, args);
    int nEstime = STRG_nCalculeLongueurPrintf(format, ap);
    va_end(ap);
    if (nEstime >= 0) {
        // One block sized by the estimate; format and arguments may point
        // into the current text, which is freed only afterwards.
        wchar_t* p = pxAlloue<wchar_t>(static_cast<size_t>(nEstime));
        va_copy(ap, args);
        int r = vswprintfWin(p, static_cast<size_t>(nEstime) + 1, format, ap);
        va_end(ap);
        // Only EOVERFLOW leads on to the second method. Success and every other error end here,
        // with the new block installed and r returned.
        if (r >= 0 || errno != EOVERFLOW) {
            if (r >= 0 && r < nEstime) {
                void* q = std::realloc(p, (static_cast<size_t>(r) + 1) * sizeof(wchar_t));
                // Shrinking is optional: if realloc fails, the larger block is still valid and is
                // kept. An estimate of 20 with 5 characters written shrinks to 6 places.
                if (q) p = static_cast<wchar_t*>(q);
            }
            std::free(m_psz);
            m_psz = p;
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
        // Lack of memory is thrown before the old text is touched, whereas other failures empty
        // the string.
        if (errno == ENOMEM) throw std::bad_alloc();
        Vide();
        return r;
    }
    std::free(m_psz);
    m_psz = p;
    return r;
}

int CTString::printf(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    int r = FormatV(format, args);
    va_end(args);
    return r;
}

// Formats into a separate string before appending, so the arguments may point into the current
// text. The result is that of the formatting alone, not the new total length.
int CTString::AddPrintf(const wchar_t* format, ...) {
    CTString t;
    va_list args;
    va_start(args, format);
    int r = t.FormatV(format, args);
    va_end(args);
    Add(t.m_psz);
    return r;
}

unsigned int CTString::FormatMessageW(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    wchar_t* p = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is really the address of a pointer
    // to fill, hence the cast. The old text is released only after success, so arguments may point
    // into it and a zero result leaves it unchanged.
    unsigned r = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_STRING, format, 0, 0,
                                  reinterpret_cast<wchar_t*>(&p), 0, &args);
    va_end(args);
    if (r) SetBuffer(p);
    else std::free(p);
    return r;
}

unsigned int CTString::FormatMessageWin(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    wchar_t* p = nullptr;
    unsigned r = ::FormatMessageWin(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_STRING, format, 0, 0,
                                    reinterpret_cast<wchar_t*>(&p), 0, &args);
    va_end(args);
    if (r) SetBuffer(p);
    else std::free(p);
    return r;
}

// Creates an empty file and stores its path as the text. The file stays on disk after it is
// closed, so removing it is up to the caller.
void CTString::FichierTemporaire(const wchar_t* prefix) {
    // The prefix in UTF-8, the form in which names reach the system; a '/'
    // would lead out of the directory.
    std::string sPrefixe;
    if (prefix && *prefix) {
        // Converting with length -1 counts the terminator too: "ab" gives 3, the bytes are written
        // into a string of that size, and the final resize to 2 drops the zero.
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
    // TMPDIR is tried first, then the system default. A directory that is unset or refuses the
    // file is skipped, and if both fail the text ends up empty.
    for (const char* dir : dirs) {
        if (!dir || !*dir) continue;
        std::string sChemin = std::string(dir) + "/" + sPrefixe + "XXXXXX";
        // mkstemp replaces the six X characters in the string itself, so sChemin holds the real
        // name afterwards.
        int fd = mkstemp(sChemin.data());
        if (fd < 0) continue;
        close(fd);
        SetANSIEx(sChemin.c_str(), -1, 65001);
        return;
    }
    Vide();
}

// ---------------------------------------------------------------------------
// Cutting, padding, case and mapping

void CTString::Tronque(long i) {
    // wcsnlen confirms that position i lies within the text without reading past its end. With
    // five characters, i = 9 yields 5 and nothing is cut.
    if (m_psz && i >= 0 && wcsnlen(m_psz, static_cast<size_t>(i)) == static_cast<size_t>(i)) m_psz[i] = 0;
}

void CTString::TronqueDebut(long n) {
    if (!m_psz || n <= 0) return;
    size_t len = std::wcslen(m_psz);
    // Asking for more than the text holds changes nothing, while removing exactly its length
    // leaves it empty.
    if (static_cast<size_t>(n) > len) return;
    std::wmemmove(m_psz, m_psz + n, len - static_cast<size_t>(n) + 1);
}

void CTString::Coupe(long start, long n) {
    if (!m_psz || start < 0 || n <= 0) return;
    size_t len = std::wcslen(m_psz);
    size_t s = static_cast<size_t>(start);
    if (s >= len) return;
    // Compared by subtraction, so a very large n cannot overflow; it just cuts everything from
    // start.
    if (static_cast<size_t>(n) >= len - s) {
        m_psz[s] = 0;
        return;
    }
    // With "abcdef", start 1 and n 2, four characters move down ("def" and the terminator), giving
    // "adef". The two ranges may overlap, hence wmemmove.
    std::wmemmove(m_psz + s, m_psz + s + n, len - s - static_cast<size_t>(n) + 1);
}

// Brings the text to exactly n characters for a nonzero c: "ab" with n = 5 and '.' becomes
// "ab...", and a longer text is cut at n.
void CTString::Complete(long n, wchar_t c) {
    if (n < 0) return;
    size_t len = static_cast<size_t>(nTaille());
    size_t k = static_cast<size_t>(n);
    if (len >= k) {
        if (m_psz) m_psz[k] = 0;
        return;
    }
    m_psz = pxRealloue(m_psz, k);
    std::wmemset(m_psz + len, c, k - len);
    m_psz[k] = 0;
}

void CTString::Ellipse(const wchar_t* src, unsigned long max, eELLIPSISPOSITION pos) {
    // The upper limit protects the cast to int below. Arguments outside the ranges empty the text
    // instead of leaving the old one.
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
    p[0] = 0;
    STR_Ellipsis(p, src, static_cast<int>(max), pos);
    std::free(m_psz);
    m_psz = p;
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

void CTString::SansAccent() {
    if (!m_psz) return;
    for (wchar_t* p = m_psz; *p; ++p) {
        wchar_t c = 0;
        // A character for which the mapping yields nothing stays as it is, because storing a zero
        // would cut the text.
        if (STR_nMapCharEx(LCMAP_KV_NOACCENT, &c, *p) > 0 && c) *p = c;
    }
}

void CTString::MapStringEx(unsigned int flags) {
    // Without a locale service the text is left unmapped.
    if (!m_psz || !CInformationDLL::ms_piInfoLocale) return;
    int len = static_cast<int>(std::wcslen(m_psz));
    int k = STR_nMapStringEx(flags, m_psz, len + 1, m_psz, len);
    // The terminator is written only when it falls inside the existing block; a negative result
    // writes none.
    if (k >= 0 && k <= len) m_psz[k] = 0;
}

void CTString::Insecable() {
    if (!m_psz) return;
    for (wchar_t* p = m_psz; *p; ++p) {
        if (*p == L' ') *p = L'\u00A0';
    }
}

// ---------------------------------------------------------------------------
// Extracting

CTString CTString::clGauche(long n) const {
    CTString r;
    // Set stops at the end of the text, so an n beyond it simply copies everything.
    if (n > 0) r.Set(m_psz, static_cast<unsigned long>(n));
    return r;
}

CTString CTString::clDroite(long n) const {
    CTString r;
    long len = nTaille();
    if (n <= 0 || len == 0) return r;
    // With "abcdef" and n = 2 the copy starts at index 4 and gives "ef".
    r.Set(n >= len ? m_psz : m_psz + len - n);
    return r;
}

CTString CTString::clMilieu(long start, long n) const {
    CTString r;
    if (start < 0 || n <= 0 || start >= nTaille()) return r;
    r.Set(m_psz + start, static_cast<unsigned long>(n));
    return r;
}

CTString CTString::clMilieu(long start) const {
    CTString r;
    if (start < 0 || start >= nTaille()) return r;
    r.Set(m_psz + start);
    return r;
}

// Returns the leading run made up only of characters from set: "123ab" with "0123456789" gives
// "123". Later matches are ignored.
CTString CTString::clContientUniquement(const wchar_t* set) const {
    CTString r;
    if (m_psz && set) r.Set(m_psz, static_cast<unsigned long>(std::wcsspn(m_psz, set)));
    return r;
}

// Returns what precedes the first character found in set: "key=val" with "=" gives "key", and the
// whole text if there is none.
CTString CTString::clExclu(const wchar_t* set) const {
    CTString r;
    if (m_psz && set) r.Set(m_psz, static_cast<unsigned long>(std::wcscspn(m_psz, set)));
    return r;
}

namespace {
const wchar_t* pszTrouve(const wchar_t* s, wchar_t c, bool bDernier) {
    // A zero character is refused because wcschr and wcsrchr would match the terminator.
    if (!s || c == 0) return nullptr;
    return bDernier ? std::wcsrchr(s, c) : std::wcschr(s, c);
}
}  // namespace

// Stores what precedes the separator and returns the position after it. For "a;b;c" the first ';'
// stores "a" and returns "b;c"; the last stores "a;b" and returns "c". If it is missing, bExistant
// decides: false stores all of s and returns null, true empties the text and returns s. The
// returned pointer refers to s, so s must outlive its use.
#define KV_SET_DEBUT(nom, bDernier, bExistant)                   \
    const wchar_t* CTString::nom(const wchar_t* s, wchar_t c) {  \
        const wchar_t* q = pszTrouve(s, c, bDernier);            \
        if (!q) {                                                \
            if (bExistant) Vide();                               \
            else Set(s);                                         \
            return bExistant ? s : nullptr;                      \
        }                                                        \
        Set(s, static_cast<unsigned long>(q - s));               \
        return q + 1;                                            \
    }
// Same search and same results when the separator is missing, but stores what follows it: "a;b;c"
// gives "b;c" for the first ';' and "c" for the last. A separator at the very end stores an empty
// text and still returns a non-null pointer.
#define KV_SET_FIN(nom, bDernier, bExistant)                     \
    const wchar_t* CTString::nom(const wchar_t* s, wchar_t c) {  \
        const wchar_t* q = pszTrouve(s, c, bDernier);            \
        if (!q) {                                                \
            if (bExistant) Vide();                               \
            else Set(s);                                         \
            return bExistant ? s : nullptr;                      \
        }                                                        \
        Set(q + 1);                                              \
        return q + 1;                                            \
    }
// Feeding the result back in walks the fields: "a;b" stores "a" and returns "b", then stores "b"
// and returns null, which ends the loop.
KV_SET_DEBUT(pszSetDebutPremier, false, false)
KV_SET_DEBUT(pszSetDebutDernier, true, false)
KV_SET_DEBUT(pszSetDebutPremierExistant, false, true)
KV_SET_DEBUT(pszSetDebutDernierExistant, true, true)
KV_SET_FIN(pszSetFinPremier, false, false)
KV_SET_FIN(pszSetFinDernier, true, false)
KV_SET_FIN(pszSetFinPremierExistant, false, true)
KV_SET_FIN(pszSetFinDernierExistant, true, true)
#undef KV_SET_DEBUT
#undef KV_SET_FIN

// ---------------------------------------------------------------------------
// Searching and comparing

long CTString::nPos(wchar_t c, long start) const {
    // start may equal the length, where nothing is found, but not exceed it. The index returned
    // counts from the beginning of the text, not from start.
    if (!m_psz || c == 0 || start < 0 || wcsnlen(m_psz, static_cast<size_t>(start)) < static_cast<size_t>(start))
        return -1;
    const wchar_t* q = std::wcschr(m_psz + start, c);
    return q ? q - m_psz : -1;
}

long CTString::nPos(const wchar_t* p, long start) const {
    if (!m_psz || !p || start < 0 || wcsnlen(m_psz, static_cast<size_t>(start)) < static_cast<size_t>(start))
        return -1;
    // An empty p matches right at start, unlike in nRPos and nUpPos, which return -1 for it.
    const wchar_t* q = std::wcsstr(m_psz + start, p);
    return q ? q - m_psz : -1;
}

long CTString::nRPos(wchar_t c) const {
    const wchar_t* q = pszTrouve(m_psz, c, true);
    return q ? q - m_psz : -1;
}

long CTString::nRPos(const wchar_t* p) const {
    if (!m_psz || !p || !*p) return -1;
    size_t len = std::wcslen(m_psz), lp = std::wcslen(p);
    if (lp > len) return -1;
    // The decrement inside the test lets the unsigned index reach 0 without wrapping. With length
    // 5 and a pattern of 2, positions 3 down to 0 are tried.
    for (size_t i = len - lp + 1; i-- > 0;) {
        if (std::wmemcmp(m_psz + i, p, lp) == 0) return static_cast<long>(i);
    }
    return -1;
}

// Ignores case only: an accented letter does not match its plain form, as it can in bCommenceParI
// and bTermineParI.
long CTString::nUpPos(const wchar_t* p, long start) const {
    if (!m_psz || !p || !*p || start < 0 || wcsnlen(m_psz, static_cast<size_t>(start)) < static_cast<size_t>(start))
        return -1;
    const wchar_t* q = pszChercheI(m_psz + start, p, std::wcslen(p));
    return q ? q - m_psz : -1;
}

long CTString::nPosParmi(const wchar_t* set) const {
    if (!m_psz || !set) return -1;
    const wchar_t* q = std::wcspbrk(m_psz, set);
    return q ? q - m_psz : -1;
}

long CTString::nNbOcc(const wchar_t* p) const {
    if (!m_psz || !p || !*p) return 0;
    size_t lp = std::wcslen(p);
    long n = 0;
    // Resumes after the whole match, so overlapping occurrences are not counted: "aa" occurs twice
    // in "aaaa".
    for (const wchar_t* q = std::wcsstr(m_psz, p); q; q = std::wcsstr(q + lp, p)) ++n;
    return n;
}

bool CTString::bCommencePar(const wchar_t* p) const {
    if (!p) return false;
    return std::wcsncmp(pszGet(), p, std::wcslen(p)) == 0;
}

bool CTString::bTerminePar(const wchar_t* p) const {
    if (!p) return false;
    size_t len = static_cast<size_t>(nTaille()), lp = std::wcslen(p);
    // The length test comes first, because the subtraction would otherwise go below the start of
    // the text.
    return lp <= len && std::wmemcmp(pszGet() + len - lp, p, lp) == 0;
}

bool CTString::bTerminePar(wchar_t c) const {
    long len = nTaille();
    return len > 0 && m_psz[len - 1] == c;
}

bool CTString::bCommenceParI(const wchar_t* p) const {
    if (!p) return false;
    size_t len = static_cast<size_t>(nTaille()), lp = std::wcslen(p);
    if (lp > len) return false;
    // The prefix is copied because the comparison takes terminated strings; a suffix already ends
    // at the terminator and needs no copy.
    return lp == 0 || bEgalSouple(clGauche(static_cast<long>(lp)).pszGet(), p);
}

bool CTString::bTermineParI(const wchar_t* p) const {
    if (!p) return false;
    size_t len = static_cast<size_t>(nTaille()), lp = std::wcslen(p);
    if (lp > len) return false;
    return lp == 0 || bEgalSouple(m_psz + len - lp, p);
}

// Exact comparison by character value. Going through pszGet makes a null block equal to an
// allocated empty one.
bool CTString::operator==(const CTString& s) const { return std::wcscmp(pszGet(), s.pszGet()) == 0; }

bool CTString::bEstEgal(const wchar_t* s) const { return std::wcscmp(pszGet(), s ? s : kVide) == 0; }

bool CTString::bEstEgalI(const wchar_t* s) const {
    if (!s) s = kVide;
    // If either side is empty the answer is settled here, so the locale comparison never receives
    // a null m_psz.
    if (nTaille() == 0 || !*s) return nTaille() == 0 && !*s;
    return bEgalSouple(m_psz, s);
}

// ---------------------------------------------------------------------------
// Replacing

void CTString::Remplace(const wchar_t* p, const wchar_t* r, long start) {
    if (!m_psz || !p || !*p || start < 0) return;
    size_t len = std::wcslen(m_psz);
    if (static_cast<size_t>(start) > len) return;
    if (!r) r = kVide;
    size_t lp = std::wcslen(p), lr = std::wcslen(r), n = 0;
    wchar_t* q = pxRemplaceTout(
        m_psz, len, static_cast<size_t>(start), lp, r, lr, [p](const wchar_t* s) { return std::wcsstr(s, p); }, n);
    // A null result leaves the current text in place. Otherwise the old block is freed only now,
    // so r may point into it.
    if (!q) return;
    std::free(m_psz);
    m_psz = q;
}

void CTString::RemplaceI(const wchar_t* p, const wchar_t* r, long start) {
    if (!m_psz || !p || !*p || start < 0) return;
    size_t len = std::wcslen(m_psz);
    if (static_cast<size_t>(start) > len) return;
    if (!r) r = kVide;
    size_t lp = std::wcslen(p), lr = std::wcslen(r), n = 0;
    wchar_t* q = pxRemplaceTout(
        m_psz, len, static_cast<size_t>(start), lp, r, lr,
        [p, lp](const wchar_t* s) { return pszChercheI(s, p, lp); }, n);
    if (!q) return;
    std::free(m_psz);
    m_psz = q;
}

void CTString::Remplace(wchar_t a, wchar_t b, long start) {
    if (!m_psz || start < 0 || a == 0) return;
    if (wcsnlen(m_psz, static_cast<size_t>(start)) < static_cast<size_t>(start)) return;
    // With b equal to zero, the text then reads as ending at the first replaced character.
    for (wchar_t* q = m_psz + start; *q; ++q) {
        if (*q == a) *q = b;
    }
}

void CTString::Remplace(long start, long n, const wchar_t* r) {
    if (!m_psz || start < 0 || n < 0) return;
    size_t len = std::wcslen(m_psz);
    // The range must lie wholly inside the text, as it is not clipped. Subtracting avoids an
    // overflow in start + n. An empty text is left alone even for start 0 and n 0.
    if (len == 0 || static_cast<size_t>(start) > len || static_cast<size_t>(n) > len - static_cast<size_t>(start))
        return;
    if (!r) r = kVide;
    size_t lr = std::wcslen(r);
    size_t s = static_cast<size_t>(start), k = static_cast<size_t>(n);
    // With "abcdef", start 2, n 3 and "XY", the new length is 6 - 3 + 2 = 5 and the result
    // "abXYf". With n = 0 this is a plain insertion.
    wchar_t* q = pxAlloue<wchar_t>(len - k + lr);
    std::wmemcpy(q, m_psz, s);
    std::wmemcpy(q + s, r, lr);
    std::wmemcpy(q + s + lr, m_psz + s + k, len - s - k + 1);
    std::free(m_psz);
    m_psz = q;
}

// ---------------------------------------------------------------------------
// Separated fields and numbers

bool CTString::bExtraitChainePos(long i, const wchar_t* sep, const wchar_t** start, long* len) const {
    const wchar_t* d;
    size_t n;
    if (!bChamp(m_psz, i, sep, &d, &n)) return false;
    if (start) *start = d;
    if (len) *len = static_cast<long>(n);
    return true;
}

bool CTString::bExtraitChaine(long i, const wchar_t* sep, CTString* out) const {
    const wchar_t* d;
    size_t n;
    if (!out || !bChamp(m_psz, i, sep, &d, &n)) return false;
    // out may be this very string: Set copies text from its own block before freeing it.
    out->Set(d, static_cast<unsigned long>(n));
    return true;
}

bool CTString::bExtraitPosTailleChaine(long i, const wchar_t* sep, int* pos, long* len) const {
    const wchar_t* d;
    size_t n;
    if (!bChamp(m_psz, i, sep, &d, &n)) return false;
    if (pos) *pos = static_cast<int>(d - m_psz);
    if (len) *len = static_cast<long>(n);
    return true;
}

bool CTString::bExtraitEtRemplaceChaine(long i, const wchar_t* sep, const wchar_t* r) {
    const wchar_t* d;
    size_t n;
    if (!bChamp(m_psz, i, sep, &d, &n)) return false;
    if (!r) r = kVide;
    size_t len = std::wcslen(m_psz), s = static_cast<size_t>(d - m_psz), lr = std::wcslen(r);
    // When nothing would remain, the existing block is simply marked empty.
    if (len - n + lr == 0) {
        m_psz[0] = 0;
        return true;
    }
    wchar_t* q = pxAlloue<wchar_t>(len - n + lr);
    std::wmemcpy(q, m_psz, s);
    std::wmemcpy(q + s, r, lr);
    // For "a;bb;c" with the field at s = 2 and n = 2 replaced by "X", this copies ";c" and the
    // terminator, giving "a;X;c".
    std::wmemcpy(q + s + lr, m_psz + s + n, len - s - n + 1);
    std::free(m_psz);
    m_psz = q;
    return true;
}

// Fields count from 0 and empty ones are kept: in "a;;c" field 1 has length 0 and field 2 is "c".
// With a zero separator the whole text is field 0 and no other exists.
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
    // An empty text has no field here, although the position variant reports an empty field 0 for
    // an allocated empty block.
    if (!out || !m_psz || !*m_psz || !bExtraitChainePos(i, sep, &d, &n)) return false;
    out->Set(d, static_cast<unsigned long>(n));
    return true;
}

bool CTString::bExtraitChaineTok(long i, const wchar_t* delims, CTString* out) const {
    if (!out || !delims || !m_psz || i < 0) return false;
    // wcstok writes zeros into the text it splits, so it works on a copy. It also treats a run of
    // delimiters as one: in "a;;c" item 1 is "c", not an empty field.
    std::wstring copie(m_psz);
    wchar_t* etat = nullptr;
    wchar_t* t = std::wcstok(copie.data(), delims, &etat);
    for (long k = 0; t && k < i; ++k) t = std::wcstok(nullptr, delims, &etat);
    if (!t) return false;
    out->Set(t);
    return true;
}

unsigned long CTString::nVal(int base, int start, int n) const {
    // -1 reads to the end of the text. A start outside the text gives an empty piece and so the
    // value 0.
    CTString m = n == -1 ? clMilieu(start) : clMilieu(start, n);
    unsigned long v = 0;
    for (const wchar_t* p = m.pszGet(); *p; ++p) {
        int d;
        if (*p >= L'0' && *p <= L'9') d = *p - L'0';
        else if (*p >= L'a' && *p <= L'z') d = *p - L'a' + 10;
        else if (*p >= L'A' && *p <= L'Z') d = *p - L'A' + 10;
        else break;
        // Reading stops at the first character that is not a digit of the base: "1Fg" in base 16
        // gives 1 * 16 + 15 = 31. Signs and spaces are not skipped, so "-5" gives 0. A value too
        // large wraps around, as unsigned arithmetic does.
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
    FormatV(format, args);
    va_end(args);
}

unsigned int CTStringFormatMessage::s_nFormateParDefaut(const wchar_t* format, CTString* out, va_list* args) {
    wchar_t* p = nullptr;
    unsigned r = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_STRING, format, 0, 0,
                                  reinterpret_cast<wchar_t*>(&p), 0, args);
    if (r) out->SetBuffer(p);
    else std::free(p);
    return r;
}

// Shared by all instances. The address is a constant, so the pointer is already set when static
// objects in other files are constructed.
CTStringFormatMessage::PFNFORMATE CTStringFormatMessage::ms_pfnFormate = &CTStringFormatMessage::s_nFormateParDefaut;

CTStringFormatMessage::CTStringFormatMessage(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    // A null hook falls back to the default. The formatter's result is ignored, so a failure of
    // the default one shows only as an empty string.
    PFNFORMATE pfn = ms_pfnFormate ? ms_pfnFormate : &s_nFormateParDefaut;
    pfn(format, this, &args);
    va_end(args);
}
