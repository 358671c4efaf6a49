// Binary values on counted buffers: sharing and copy on write in bytes,
// editing, searching, and text held in a binary value.
#include "base/strings/KLBIN.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>

#include "base/platform/XMath.h"
#include "base/strings/detail/CodesChaine.h"
#include "base/strings/detail/GardeBuffer.h"
#include "base/text/CodePage.h"
#include "base/text/STR.h"

using strmem_detail::CGardeBuffer;
using strmem_detail::kOK;
using strmem_detail::kSansEffet;
using strmem_detail::kTropLong;
using strmem_detail::nPage;

namespace {

// Takes a long long so that callers can test a sum or product before narrowing it to int.
bool bTailleValide(long long n) { return n >= 0 && n <= CKLBIN::nTAILLE_MAX; }

int nTaille(const CKLBIN* p) { return p ? p->nGetSize() : 0; }

}  // namespace

// ---- Sharing and sizing ----

CKLBIN::CKLBIN(const unsigned char* p, int n) : m_pData(nullptr) {
    // The code of _nNew is dropped, so a caller that must detect a failure tests for an empty
    // value afterwards.
    if (p && n > 0) _nNew(n, p, n, 0);
}

// Takes the first n bytes of other. A negative n, or one beyond its length, takes the whole value,
// because Tronque ignores such counts; n = 0 empties.
void CKLBIN::Assign(const CKLBIN* other, int n) {
    if (other == this) {
        if (n == 0) _Libere();
        else Tronque(n);
        return;
    }
    _Libere();
    if (n == 0) return;
    _Assign(other, n);
}

void CKLBIN::_Assign(const CKLBIN* other, int n) {
    if (!other || !other->m_pData) return;
    // The buffer is shared first; Tronque then makes a private copy if n falls within the length.
    if (other != this) *this = *other;
    Tronque(n);
}

// Moves the buffer without touching its reference count: other ends empty and the old content is
// released.
void CKLBIN::Take(CKLBIN* other) noexcept {
    if (!other || other == this) return;
    _Libere();
    m_pData = other->m_pData;
    other->m_pData = nullptr;
}

// Replaces the content with a new buffer of capacity nSize and length nLen, the latter brought
// into 0 to nSize. With a null p the bytes are not written here, so a caller passing a length must
// fill them. The old content is gone even when the call fails.
int CKLBIN::_nNew(int nSize, const unsigned char* p, int nLen, unsigned nOptions) {
    CGardeBuffer garde;
    // p may point into the current buffer, so the guard is set before that buffer is released.
    garde.Garde(m_pData, p);
    _Libere();
    if (nSize == 0) return kOK;
    if (!bTailleValide(nSize)) return kTropLong;
    if (nLen < 0) nLen = 0;
    if (nLen > nSize) nLen = nSize;
    unsigned char* q = nullptr;
    int nCode = _s_nVerifie(_s_nAllocStrMem(&q, static_cast<unsigned long>(nSize), nOptions));
    if (nCode) return nCode;
    m_pData = q;
    if (p && nLen > 0) std::memcpy(m_pData, p, static_cast<size_t>(nLen));
    _pEntete()->nLength = nLen;
    return kOK;
}

// Gives the value a private buffer with room for nSize bytes, keeping as many old bytes as fit. A
// shared buffer of 10 bytes asked for 4 yields a copy of length 4, whereas a private one keeps all
// 10, as it is never shrunk here. If the allocation fails, a value that was sharing ends empty.
// With nSize = 0 a shared value also ends without a buffer while the code is kOK, so callers must
// test m_pData.
int CKLBIN::__nPrepareModification(int nSize, unsigned nOptions) {
    if (!bTailleValide(nSize)) return kTropLong;
    if (!m_pData) return _nNew(nSize, nullptr, 0, nOptions);
    if (_bPartage()) {
        // The value leaves the shared buffer in every case.
        unsigned char* pAncien = m_pData;
        m_pData = nullptr;
        int nCode = kOK;
        if (nSize > 0) {
            unsigned char* q = nullptr;
            nCode = _s_nAllocStrMem(&q, static_cast<unsigned long>(nSize), nOptions);
            if (nCode == kOK) {
                m_pData = q;
                int nAncien = s_pEntete(pAncien)->nLength;
                int n = nAncien < nSize ? nAncien : nSize;
                if (n > 0) std::memcpy(m_pData, pAncien, static_cast<size_t>(n));
                _pEntete()->nLength = n;
            }
        }
        // Released only now, because the copy above still reads from it.
        s_ReleaseStrMem(pAncien);
        return _s_nVerifie(nCode);
    }
    if (_pEntete()->nCapacity >= static_cast<unsigned>(nSize)) return kOK;
    unsigned char* q = m_pData;
    int nCode = _s_nReallocStrMem(&q, static_cast<unsigned long>(nSize), nOptions);
    if (nCode == kOK) m_pData = q;
    return _s_nVerifie(nCode);  // on failure the value keeps its buffer
}

// Unlike nAssign, a null p empties the value here.
int CKLBIN::nAssignInit(const unsigned char* p, int n) {
    if (!p || n == 0) {
        _Libere();
        return kOK;
    }
    if (!bTailleValide(n)) {
        _Libere();
        return kTropLong;
    }
    return _nNew(n, p, n, 0);
}

int CKLBIN::nAssign(const unsigned char* p, int n, unsigned nOptions) {
    if (n == 0) {
        _Libere();
        return kOK;
    }
    if (!bTailleValide(n)) {
        _Libere();
        return kTropLong;
    }
    CGardeBuffer garde;
    garde.Garde(m_pData, p);
    // A private buffer is reused and grown only if too small; otherwise the value gets a new one
    // and other holders keep theirs.
    if (m_pData && !_bPartage()) {
        if (_pEntete()->nCapacity < static_cast<unsigned>(n)) {
            unsigned char* q = m_pData;
            int nCode = _s_nVerifie(_s_nReallocStrMem(&q, static_cast<unsigned long>(n), nOptions));
            if (nCode) return nCode;
            m_pData = q;
        }
        // With a null p, a private buffer only gains room: its bytes and length stay.
        if (p) {
            std::memmove(m_pData, p, static_cast<size_t>(n));
            _pEntete()->nLength = n;
            _pEntete()->nFlags &= ~1u;  // the bytes are new: so is their last one
        }
        return kOK;
    }
    return _nNew(n, p, n, nOptions);
}

// Changes the length itself; bytes gained by growing are not filled here.
int CKLBIN::nSetSize(int n, unsigned nOptions) {
    if (!bTailleValide(n)) return kTropLong;
    if (!m_pData) return _nNew(n, nullptr, n, nOptions);
    int nCode = __nPrepareModification(n, nOptions);
    if (nCode) return nCode;
    // Setting a shared value to size 0 leaves no buffer whose length could be written.
    if (m_pData) _pEntete()->nLength = n;
    return kOK;
}

int CKLBIN::nSetMemorySize(int n, unsigned nOptions) {
    if (!bTailleValide(n)) return kTropLong;
    if (!m_pData) return _nNew(n, nullptr, 0, nOptions);
    // A private copy keeps every byte, whatever the room asked for.
    int nLg = nGetSize();
    // For a shared value of 10 bytes and a request for 4, asking for 4 would cut the copy to 4
    // bytes, so 10 is passed.
    return __nPrepareModification(n > nLg ? n : nLg, nOptions);
}

// Declares how many bytes are in use after a direct write. It neither allocates nor makes a
// private copy, so the buffer must already belong to this value alone.
void CKLBIN::SetUtilSize(int n) {
    if (!m_pData || n < 0 || static_cast<unsigned>(n) > _pEntete()->nCapacity) return;
    _pEntete()->nLength = n;
}

// Writes n bytes at nPos and ends the value right after them, even if it was longer before. It
// never grows the buffer: a write past the capacity is ignored.
void CKLBIN::__FillDynBin(const unsigned char* p, int n, int nPos) {
    if (!p || !m_pData || n < 0 || nPos < 0) return;
    // The sum is made in 64 bits so that two large ints cannot wrap past the test.
    if (static_cast<unsigned long long>(nPos) + static_cast<unsigned>(n) > _pEntete()->nCapacity) return;
    if (n > 0) std::memmove(m_pData + nPos, p, static_cast<size_t>(n));
    _pEntete()->nLength = nPos + n;
}

// ---- Editing ----

void CKLBIN::Tronque(int n) {
    int nLg = nGetSize();
    // n equal to the length is let through: the bytes stay but the flag is still cleared.
    if (n < 0 || nLg == 0 || n > nLg) return;
    if (_bPartage()) {
        __nPrepareModification(n, 0);  // n = 0: the value is left empty
        if (m_pData) _pEntete()->nFlags &= ~1u;
        return;
    }
    _pEntete()->nLength = n;
    // Bit 0 goes with a mark held in the last character (see nAffecteToANSI), which a cut may have
    // removed.
    _pEntete()->nFlags &= ~1u;
}

void CKLBIN::Supprime(int nPos, int nCount) {
    int nLg = nGetSize();
    if (nLg == 0 || nPos < 0 || nPos >= nLg || nCount <= 0) return;
    // For 10 bytes, removing 5 from position 7 removes only the 3 that exist.
    int k = nCount < nLg - nPos ? nCount : nLg - nPos;
    if (k == nLg) {
        _Libere();
        return;
    }
    // Room is asked for the old length, not the new one: a private copy cut shorter would lose the
    // tail that is about to move.
    if (__nPrepareModification(nLg, 0)) return;
    std::memmove(m_pData + nPos, m_pData + nPos + k, static_cast<size_t>(nLg - nPos - k));
    _pEntete()->nLength = nLg - k;
}

// Replaces nCount bytes at nPos by another value of any length; a position at or past the end does
// nothing. In 10 bytes, replacing 3 at position 2 by 5 gives 12, and the tail of 5 bytes moves
// from 5 to 7.
int CKLBIN::Remplace(int nPos, int nCount, const CKLBIN& by) {
    int nLg = nGetSize();
    if (nLg == 0 || nPos < 0 || nPos >= nLg) return kOK;
    if (nCount < 0) nCount = 0;
    int k = nCount < nLg - nPos ? nCount : nLg - nPos;
    int nBy = by.nGetSize();
    long long nNouveau = static_cast<long long>(nLg) - k + nBy;
    if (!bTailleValide(nNouveau)) return kTropLong;
    if (nNouveau == 0) {
        _Libere();
        return kOK;
    }
    // The extra reference also makes the buffer count as shared in that case, which steers the
    // code away from the in-place branch that would overwrite its own source.
    CKLBIN garde(by);  // by may be this very value
    const int nQueue = nLg - nPos - k;
    if (!_bPartage() && _pEntete()->nCapacity >= static_cast<unsigned long long>(nNouveau)) {
        // The tail moves first, before the new bytes cover it; its old and new places may overlap,
        // hence memmove.
        std::memmove(m_pData + nPos + nBy, m_pData + nPos + k, static_cast<size_t>(nQueue));
        if (nBy > 0) std::memcpy(m_pData + nPos, garde.m_pData, static_cast<size_t>(nBy));
        _pEntete()->nLength = static_cast<int>(nNouveau);
        return kOK;
    }
    // The result is built aside and taken at the end, so a failed allocation leaves the value
    // unchanged.
    CKLBIN r;
    int nCode = r._nNew(static_cast<int>(nNouveau), nullptr, static_cast<int>(nNouveau), 0);
    if (nCode) return nCode;
    std::memcpy(r.m_pData, m_pData, static_cast<size_t>(nPos));
    if (nBy > 0) std::memcpy(r.m_pData + nPos, garde.m_pData, static_cast<size_t>(nBy));
    std::memcpy(r.m_pData + nPos + nBy, m_pData + nPos + k, static_cast<size_t>(nQueue));
    Take(&r);
    return kOK;
}

int CKLBIN::nConcat(const unsigned char* p, int n) {
    if (n == 0) return kOK;
    if (n < 0) return kTropLong;
    // Without a buffer there is nothing to keep, so this is a plain assignment.
    if (!m_pData) return nAssign(p, n, 0);
    int nLg = nGetSize();
    if (!bTailleValide(static_cast<long long>(nLg) + n)) return kTropLong;
    CGardeBuffer garde;
    garde.Garde(m_pData, p);
    unsigned nFlags = _pEntete()->nFlags;
    bool bCopie = _bPartage();
    int nCode = __nPrepareModification(nLg + n, 0);
    if (nCode) return nCode;
    if (bCopie) _pEntete()->nFlags = nFlags;  // the copy keeps the flags word
    // With a null p only the room is made; the length does not change.
    if (p) {
        std::memcpy(m_pData + nLg, p, static_cast<size_t>(n));
        _pEntete()->nLength = nLg + n;
    }
    return kOK;
}

// Makes this value a followed by b, avoiding a copy where one side is empty or where a's buffer
// can be taken over. Either operand may be this value.
int CKLBIN::nConcatInit(CKLBIN* a, const CKLBIN* b, unsigned nOptions) {
    if (a == this) return b ? nConcat(b->m_pData, b->nGetSize()) : kOK;
    // The release below would lose b if it were this value, so a second holder is made first.
    CKLBIN gardeB;
    if (b == this) {
        gardeB = *b;
        b = &gardeB;
    }
    _Libere();
    int nB = nTaille(b);
    if (nTaille(a) == 0) {
        if (b && b->m_pData) *this = *b;
        return kOK;
    }
    if (nOptions & 1u) {
        // a may be consumed: its buffer moves when nothing else holds it.
        m_pData = a->m_pData;
        // A sole holder gives its buffer up and ends empty. Otherwise both hold it, and nConcat
        // makes a private copy before writing, leaving a intact.
        if (a->nGetRefCount() < 2) a->m_pData = nullptr;
        else s_AddRef(m_pData);
        return nB ? nConcat(b->m_pData, nB) : kOK;
    }
    if (nB == 0) {
        *this = *a;
        return kOK;
    }
    int nA = a->nGetSize();
    long long nTotal = static_cast<long long>(nA) + nB;
    if (!bTailleValide(nTotal)) return kTropLong;
    int nCode = _nNew(static_cast<int>(nTotal), nullptr, static_cast<int>(nTotal), nOptions);
    if (nCode) return nCode;
    std::memcpy(m_pData, a->m_pData, static_cast<size_t>(nA));
    std::memcpy(m_pData + nA, b->m_pData, static_cast<size_t>(nB));
    // The last byte of the result comes from b, so only b's bit 0 describes it.
    _pEntete()->nFlags = b->nGetFlags() & 1u;
    return kOK;
}

// Null texts are skipped and terminating zeros are not copied. An error stops the loop, but the
// texts already added remain.
int CKLBIN::nConcatString(const char* a, const char* b, const char* c) {
    for (const char* p : {a, b, c}) {
        if (!p) continue;
        size_t n = std::strlen(p);
        if (n > static_cast<size_t>(nTAILLE_MAX)) return kTropLong;
        int nCode = nConcat(reinterpret_cast<const unsigned char*>(p), static_cast<int>(n));
        if (nCode) return nCode;
    }
    return kOK;
}

// Adds the separator only where neither side has it: "a" and "b" joined by "/" give "a/b", as do
// "a/" and "b", or "a" and "/b". Nothing is removed, so "a/" and "/b" give "a//b".
int CKLBIN::nConcatSeparateur(const CKLBIN* sep, const CKLBIN* add, int bNoSepWhenEmpty) {
    CKLBIN gardeSep, gardeAdd;  // either may be this very value
    if (sep == this) {
        gardeSep = *sep;
        sep = &gardeSep;
    }
    if (add == this) {
        gardeAdd = *add;
        add = &gardeAdd;
    }
    // A null or empty separator counts as already present in bTerminePar, so sep can be
    // dereferenced inside this block.
    if (!(bEstVide() && bNoSepWhenEmpty) && !bTerminePar(this, sep)) {
        // An addition without a buffer ends here, so no separator is left dangling.
        if (add && !add->m_pData) return kOK;
        bool bSansSep = !add || add->nGetSize() == 0 || bCommencePar(add, sep);
        if (!bSansSep) {
            int nCode;
            if (bEstVide()) {
                *this = *sep;
                nCode = kOK;
            } else {
                nCode = nConcat(sep->m_pData, sep->nGetSize());
            }
            if (nCode) return nCode;
        }
    }
    if (!add) return kOK;
    if (bEstVide()) {
        if (add->m_pData) *this = *add;
        return kOK;
    }
    return nConcat(add->m_pData, add->nGetSize());
}

int CKLBIN::__nRepete(const unsigned char* p, int n, int nCount) {
    CGardeBuffer garde;
    garde.Garde(m_pData, p);
    _Libere();
    if (n < 0 || nCount < 0) return kTropLong;
    // Computed in 64 bits: two non-negative ints cannot overflow it, and the size is then tested
    // before narrowing.
    long long nTotal = static_cast<long long>(n) * nCount;
    if (!p || nTotal == 0) return kOK;
    if (!bTailleValide(nTotal)) return kTropLong;
    int nCode = _nNew(static_cast<int>(nTotal), nullptr, static_cast<int>(nTotal), 0);
    if (nCode) return nCode;
    // Copy i starts at i * n; for 3 bytes repeated 4 times, at 0, 3, 6 and 9.
    for (int i = 0; i < nCount; ++i) std::memcpy(m_pData + static_cast<size_t>(i) * n, p, static_cast<size_t>(n));
    return kOK;
}

// ---- Reading ----

int CKLBIN::nCompare(const CKLBIN* a, const CKLBIN* b) { return nCompare(a, b, -1); }

// Orders by unsigned bytes, then by length, and returns exactly -1, 0 or 1. A non-negative n looks
// only at the first n bytes: {1,2} against {1,2,3} gives -1, but 0 with n = 2. A null value
// compares as an empty one.
int CKLBIN::nCompare(const CKLBIN* a, const CKLBIN* b, int n) {
    int nA = nTaille(a), nB = nTaille(b);
    if (n >= 0) {
        if (nA > n) nA = n;
        if (nB > n) nB = n;
    }
    int nMin = nA < nB ? nA : nB;
    if (nMin > 0) {
        int r = std::memcmp(a->m_pData, b->m_pData, static_cast<size_t>(nMin));
        if (r) return r < 0 ? -1 : 1;
    }
    return nA < nB ? -1 : (nA > nB ? 1 : 0);
}

bool CKLBIN::bCommencePar(const CKLBIN* a, const CKLBIN* b) {
    int nB = nTaille(b);
    // Every value, even a null one, begins with nothing; past this test both buffers exist
    // whenever memcmp is reached.
    if (nB == 0) return true;
    return nTaille(a) >= nB && std::memcmp(a->m_pData, b->m_pData, static_cast<size_t>(nB)) == 0;
}

bool CKLBIN::bContient(const CKLBIN* a, const CKLBIN* b) {
    int nB = nTaille(b);
    if (nB == 0) return true;
    int nA = nTaille(a);
    return nA >= nB && xmemmem(a->m_pData, static_cast<size_t>(nA), b->m_pData, static_cast<size_t>(nB)) != nullptr;
}

bool CKLBIN::bTerminePar(const CKLBIN* a, const CKLBIN* b) {
    int nB = nTaille(b);
    if (nB == 0) return true;
    int nA = nTaille(a);
    return nA >= nB && std::memcmp(a->m_pData + (nA - nB), b->m_pData, static_cast<size_t>(nB)) == 0;
}

// The offset returned counts from the start of the value, not from nStart. An empty pattern is not
// found, whereas bContient accepts it.
int CKLBIN::nPos(const unsigned char* p, int n, int nStart) const {
    int nLg = nGetSize();
    if (!p || n <= 0 || nStart < 0 || nLg == 0 || nStart > nLg || nLg - nStart < n) return -1;
    const void* q = xmemmem(m_pData + nStart, static_cast<size_t>(nLg - nStart), p, static_cast<size_t>(n));
    return q ? static_cast<int>(static_cast<const unsigned char*>(q) - m_pData) : -1;
}

CKLBIN CKLBIN::clMilieu(int nStart, int nCount) const {
    CKLBIN r;
    try {
        // The code is lost to the caller: a failure looks the same as an empty range.
        if (nMilieu(&r, nStart, nCount) != kOK) return CKLBIN();
    } catch (const std::bad_alloc&) {
        return CKLBIN();
    }
    return r;
}

int CKLBIN::nMilieu(CKLBIN* out, int nStart, int nCount) const {
    if (!out) return kOK;
    // out is released before the bytes are read, so a second holder must keep them.
    if (out == this) {
        CKLBIN copie(*this);
        return copie.nMilieu(out, nStart, nCount);
    }
    out->_Libere();
    int nLg = nGetSize();
    // A range that selects nothing is not an error: out is left empty.
    if (nStart < 0 || nStart >= nLg || nCount == 0 || nCount < -1) return kOK;
    // A count of -1 means up to the end; from position 7 of 10 bytes, a count of 5 becomes 3.
    if (nCount == -1 || nCount > nLg - nStart) nCount = nLg - nStart;
    return out->_nNew(nCount, m_pData + nStart, nCount, 0);
}

// ---- Text held in a binary value ----

int CKLBIN::_nAffecteConverti(const wchar_t* s, int n, int nCodePage, int nFlags, const char* pszDefault,
                              int* pbDefaultUsed, int nExtra) {
    CGardeBuffer garde;
    garde.Garde(m_pData, s);
    _Libere();
    if (pbDefaultUsed) *pbDefaultUsed = 0;
    if (!s || n <= 0) return kOK;
    if (nExtra < 0) nExtra = 0;
    const unsigned nCP = nPage(nCodePage);
    // This first call only measures, which lets the buffer be allocated at its exact size before
    // the real conversion.
    int nConv = WideCharToMultiByte(nCP, static_cast<unsigned>(nFlags), s, n, nullptr, 0, pszDefault, nullptr);
    if (nConv <= 0) return kSansEffet;
    if (!bTailleValide(static_cast<long long>(nConv) + nExtra)) return kTropLong;
    // nExtra bytes are reserved but left out of the length, for a caller that appends to the
    // result.
    int nCode = _nNew(nConv + nExtra, nullptr, 0, 0);
    if (nCode) return nCode;
    int k = WideCharToMultiByte(nCP, static_cast<unsigned>(nFlags), s, n, reinterpret_cast<char*>(m_pData), nConv,
                                pszDefault, pbDefaultUsed);
    if (k <= 0) {
        _Libere();
        return kSansEffet;
    }
    _pEntete()->nLength = k;
    return kOK;
}

int CKLBIN::nAffecteToANSI(const wchar_t* s, int n, int nCodePage, int nFlags, const char* pszDefault,
                           int* pbDefaultUsed, int nExtra) {
    return _nAffecteConverti(s, n, nCodePage, nFlags, pszDefault, pbDefaultUsed, nExtra);
}

int CKLBIN::nAffecteToANSI(const CKLBIN* wide, int nCodePage, int nFlags, const char* pszDefault,
                           int* pbDefaultUsed) {
    CKLBIN source;  // keeps the characters alive when wide is this very value
    if (wide) source = *wide;
    const int n = source.nGetSize() / static_cast<int>(sizeof(wchar_t));
    const wchar_t* w = reinterpret_cast<const wchar_t*>(source.m_pData);
    const unsigned nCP = nPage(nCodePage);
    // A last character of -1 counts as a mark only when flag bit 0 is set too. It is carried over
    // as a final 0xFF byte, except towards UTF-8 (65001), where everything is converted as text.
    const bool bMarque = nCP != 65001 && n >= 1 && (source.nGetFlags() & 1u) && w[n - 1] == static_cast<wchar_t>(-1);
    if (!bMarque) return _nAffecteConverti(w, n, static_cast<int>(nCP), nFlags, pszDefault, pbDefaultUsed, 0);
    // The mark is held back from the conversion and one spare byte is reserved for it: two letters
    // and a mark become two letters and 0xFF, length 3 in a single-byte code page.
    int nCode = _nAffecteConverti(w, n - 1, static_cast<int>(nCP), nFlags, pszDefault, pbDefaultUsed, 1);
    if (nCode) return nCode;
    int nLg = nGetSize();
    // The mark stood alone, so nothing was converted and no buffer exists yet.
    if (!m_pData) {
        nCode = _nNew(1, nullptr, 0, 0);
        if (nCode) return nCode;
    }
    m_pData[nLg] = 0xFF;
    _pEntete()->nLength = nLg + 1;
    _pEntete()->nFlags = 1;
    return kOK;
}

int CKLBIN::nAffecteToUNICODE(const char* s, int n, int nCodePage, int nFlags) {
    CGardeBuffer garde;
    garde.Garde(m_pData, s);
    _Libere();
    if (!s) return kOK;
    if (n == -1) {
        size_t len = std::strlen(s);
        if (len > static_cast<size_t>(nTAILLE_MAX)) return kTropLong;
        n = static_cast<int>(len);
    }
    if (n <= 0) return kOK;
    const unsigned nCP = nPage(nCodePage);
    int nConv = MultiByteToWideChar(nCP, static_cast<unsigned>(nFlags), s, n, nullptr, 0);
    if (nConv <= 0) return kSansEffet;
    // The limit applies to bytes, not characters; passing it also keeps the multiplication below
    // within an int.
    if (!bTailleValide(static_cast<long long>(nConv) * sizeof(wchar_t))) return kTropLong;
    int nCode = _nNew(nConv * static_cast<int>(sizeof(wchar_t)), nullptr, 0, 0);
    if (nCode) return nCode;
    int k = MultiByteToWideChar(nCP, static_cast<unsigned>(nFlags), s, n, reinterpret_cast<wchar_t*>(m_pData), nConv);
    if (k <= 0) {
        _Libere();
        return kSansEffet;
    }
    // k counts characters, while the stored length is in bytes.
    _pEntete()->nLength = k * static_cast<int>(sizeof(wchar_t));
    return kOK;
}

int CKLBIN::nAffecteANSIToANSI(const char* s, int n, int nFromCodePage, int nToCodePage) {
    CXYString<wchar_t> w;  // converted before the content is dropped: s may point into it
    int nCode = w.__nConversion(s, n, 0, nFromCodePage, 0, nullptr);
    if (nCode) {
        _Libere();
        return nCode;
    }
    // The text goes through wide characters, so the second code page applies only to this half.
    return _nAffecteConverti(w.pGetData(), w.nGetLength(), nToCodePage, 0, nullptr, nullptr, 0);
}

// ---- STManipAUB ----

namespace {
// Gives empty contents a valid address, so the readers below do not return null for them.
const unsigned char* pZero() { return reinterpret_cast<const unsigned char*>(&CBaseStrMem::ChaineVide); }
int nOctets(const void* p) { return p ? CBaseStrMem::s_pEntete(p)->nLength : 0; }
}  // namespace

const char* STManipAUB::pszGetStringA() const {
    return pData ? static_cast<const char*>(pData) : CXYString<char>::ChaineVide;
}

const wchar_t* STManipAUB::pszGetStringW() const {
    return pData ? static_cast<const wchar_t*>(pData) : CXYString<wchar_t>::ChaineVide;
}

// The size includes the terminator for text: 3 wide characters of 4 bytes give 16, and 3 bytes of
// 8-bit text give 4. A binary buffer has none. Empty text still reports its terminator, read from
// the shared zero.
const unsigned char* STManipAUB::pbyGetContenu(unsigned long& nSize) const {
    const int n = nOctets(pData);
    switch (nType) {
    case TYPE_CHAINE_ANSI:
        nSize = static_cast<unsigned long>(n) + 1;
        return n ? static_cast<const unsigned char*>(pData) : pZero();
    case TYPE_CHAINE_UNICODE:
        nSize = static_cast<unsigned long>(n) + 4;
        return n ? static_cast<const unsigned char*>(pData) : pZero();
    case TYPE_BINAIRE:
        nSize = static_cast<unsigned long>(n);
        return n ? static_cast<const unsigned char*>(pData) : pZero();
    default:
        nSize = 0;
        return pZero();
    }
}

// Same contents without the terminator; the size may be 0 but the pointer is still valid.
const unsigned char* STManipAUB::pbyGetContenuUtile(unsigned long& nSize) const {
    switch (nType) {
    case TYPE_CHAINE_ANSI:
    case TYPE_CHAINE_UNICODE:
    case TYPE_BINAIRE: {
        const int n = nOctets(pData);
        nSize = static_cast<unsigned long>(n);
        return n ? static_cast<const unsigned char*>(pData) : pZero();
    }
    default:
        nSize = 0;
        return pZero();
    }
}

// Counts characters, so wide text of 12 bytes gives 3 here and 12 from nGetTailleUtile. An unknown
// kind gives 0 whatever the record holds.
int STManipAUB::nGetLongueur() const {
    switch (nType) {
    case TYPE_CHAINE_UNICODE: return nOctets(pData) / static_cast<int>(sizeof(wchar_t));
    case TYPE_CHAINE_ANSI:
    case TYPE_BINAIRE: return nOctets(pData);
    default: return 0;
    }
}

int STManipAUB::nGetTailleUtile() const {
    switch (nType) {
    case TYPE_CHAINE_UNICODE:
    case TYPE_CHAINE_ANSI:
    case TYPE_BINAIRE: return nOctets(pData);
    default: return 0;
    }
}
