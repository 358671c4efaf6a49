// Counted strings: buffers, sharing and copy on write, concatenation,
// cutting, replacing, searching and binary comparison. Formatting, integer
// text, locale mapping and the loose comparisons are in kldstrFormat.cpp.
#include "base/strings/kldstr.h"

#include <cstdint>
#include <cstring>
#include <cwctype>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "base/platform/PolitiqueModule.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/detail/CodesChaine.h"
#include "base/strings/detail/GardeBuffer.h"

using strmem_detail::CGardeBuffer;
using strmem_detail::kOK;
using strmem_detail::kTropLong;

// ---- CBaseStrMem ----

const unsigned int CBaseStrMem::ChaineVide = 0;

// Gives up one reference to a buffer; the caller must not use the pointer afterwards. The atomic
// subtraction yields the count before it, so 1 means this was the last owner and only that caller
// goes on to hand the memory back. Acquire-release order makes the writes of the other owners
// visible before the memory is returned.
void CBaseStrMem::s_ReleaseStrMem(unsigned char* pData) {
    if (!pData) return;
    if (__atomic_fetch_sub(&s_pEntete(pData)->nRefCount, 1, __ATOMIC_ACQ_REL) != 1) return;
    // Without an allocator (module already cut off from its host) the buffer
    // is left alone rather than handed to nobody.
    if (IStrMemAlloc* pi = CInformationModule::ms_piStrMemAlloc) pi->ReleaseStrMem(pData);
}

// Single place where running out of memory becomes an exception: std::bad_alloc is thrown unless
// the module policy bSansExceptionMemoire asks for plain codes. Other codes pass through
// unchanged, so callers must still test the result. Since it may throw, call it only once the
// string is in a consistent state and nothing is left to release.
int CBaseStrMem::_s_nVerifie(int nCode) {
    if (nCode == STRMEM_NOMEMORY && !KV_stGetPolitiqueModule().bSansExceptionMemoire) throw std::bad_alloc();
    return nCode;
}

// Returns the raw code and does not throw by itself, so that a caller such as the detach branch of
// __nPrepareModification can finish its clean-up before passing the code to _s_nVerifie.
int CBaseStrMem::_s_nAllocStrMem(unsigned char** ppData, unsigned long nBytes, unsigned int nOptions) {
    IStrMemAlloc* pi = CInformationModule::ms_piStrMemAlloc;
    if (!pi) return STRMEM_NOMEMORY;  // no memory source before the host hands it over
    return pi->nAllocStrMem(ppData, nBytes, nOptions);
}

int CBaseStrMem::_s_nReallocStrMem(unsigned char** ppData, unsigned long nBytes, unsigned int nOptions) {
    IStrMemAlloc* pi = CInformationModule::ms_piStrMemAlloc;
    if (!pi) return STRMEM_NOMEMORY;
    return pi->nReallocStrMem(ppData, nBytes, nOptions);
}

// These explicit specialisations have to stand before the explicit instantiations that close the
// file, since a member may not be specialised once it has been instantiated.
template <> const char* const CXYString<char>::ChaineVide = "";
template <> const wchar_t* const CXYString<wchar_t>::ChaineVide = L"";
template <> const wchar_t* const CXYString<wchar_t>::ChaineEspace = L" ";

namespace {

template <typename T>
using TVue = std::basic_string_view<T>;

// Length of a zero-terminated text, or -1 when it exceeds the limit.
template <typename T>
int nLongueurTexte(const T* psz) {
    // The length is compared as size_t before it is narrowed; converting to int first could turn a
    // huge length into a small or negative one that passes the test.
    size_t n = std::char_traits<T>::length(psz);
    return n > static_cast<size_t>(CXYString<T>::nLONGUEUR_MAX) ? -1 : static_cast<int>(n);
}

// memmove rather than memcpy, because callers shift text inside one buffer and the two ranges may
// overlap. The test on n also lets a null pSrc through when its length is 0, as nCopieTextes
// relies on for null arguments.
template <typename T>
void Copie(T* pDst, const T* pSrc, int n) {
    if (n > 0) std::memmove(pDst, pSrc, static_cast<size_t>(n) * sizeof(T));
}

// Field n of the text d[0..nTexte) cut by pszSep; an empty separator gives an
// empty field.
template <typename T>
bool bChercheChamp(const T* d, int nTexte, int n, const T* pszSep, const T** ppDebut, int* pnLg) {
    if (n < 0) return false;
    if (!pszSep || !*pszSep) {
        *ppDebut = d;
        *pnLg = 0;
        return true;
    }
    // Example with the text "a;b;;c", separator ";" and n = 2: the loop finds separators at 1 and
    // 3, leaving pos = 4; the next separator is at 4 as well, so the field is empty and the result
    // true. With n = 3, pos is 5 and no separator follows, so the field runs to the end and has
    // length 1. With n = 4 the loop runs out of separators and the result is false.
    TVue<T> texte(d, static_cast<size_t>(nTexte));
    TVue<T> sep(pszSep);
    size_t pos = 0;
    for (int k = 0; k < n; ++k) {
        size_t f = texte.find(sep, pos);
        if (f == TVue<T>::npos) return false;
        pos = f + sep.size();
    }
    size_t fin = texte.find(sep, pos);
    if (fin == TVue<T>::npos) fin = texte.size();
    *ppDebut = d + pos;
    *pnLg = static_cast<int>(fin - pos);
    return true;
}

// Upper case of a code page 1252 byte by the code page's own letters, so
// that 8-bit searches give the same answer whatever locale the process has
// set: the ASCII letters, the accented letters 0xE0-0xFE (0xF7 is the
// division sign) and the four pairs that the code page places in 0x80-0x9F
// or at 0xFF. A letter whose upper case has no byte (sharp s, micro sign,
// f with hook) stays as it is.
unsigned char cMajuscule1252(unsigned char c) {
    // Lower and upper case are 0x20 apart in these ranges, for example 0xE9 gives 0xC9. The two
    // bytes next to the rule must stay out of it: 0xF7 would become 0xD7, the multiplication sign,
    // and 0xFF would become 0xDF, the sharp s.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<unsigned char>(c - 0x20);
    switch (c) {
        case 0x9A: return 0x8A;  // s caron
        case 0x9C: return 0x8C;  // oe
        case 0x9E: return 0x8E;  // z caron
        case 0xFF: return 0x9F;  // y diaeresis
        default: return c;
    }
}

// White space of an 8-bit text: tab, line feed, vertical tab, form feed,
// carriage return and space, the bytes that the C library's white-space
// tests accept in every locale; code page 1252 has no other blank byte
// (0xA0 is the no-break space).
bool bBlanc8(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Upper case for the case-blind search: 8-bit characters by code page 1252,
// wide ones by the platform's wide upper-casing.
template <typename T>
wint_t cMajuscule(T c) {
    // The cast to unsigned char matters where plain char is signed: an accented letter would
    // otherwise arrive as a negative value. Both branches return wint_t so that nUpPos can compare
    // the results in the same way for either width.
    if constexpr (sizeof(T) == 1)
        return cMajuscule1252(static_cast<unsigned char>(c));
    else
        return std::towupper(static_cast<wint_t>(c));
}

// Temporary array of lengths for the lists of texts.
class CLongueurs {
public:
    // Up to 16 lengths live inside the object and need no allocation; a longer list goes to the
    // heap and is freed by m_tas even when an exception passes. The entries start uninitialised,
    // so nMesureTextes has to fill them before nCopieTextes reads them. Pass the object by
    // reference, since m_p may point into the object itself.
    explicit CLongueurs(int n) : m_p(m_local) {
        if (n > kLocal) {
            m_tas.reset(new int[static_cast<size_t>(n)]);
            m_p = m_tas.get();
        }
    }
    int& operator[](int i) { return m_p[i]; }

private:
    static constexpr int kLocal = 16;
    int m_local[kLocal];
    std::unique_ptr<int[]> m_tas;
    int* m_p;
};

// Measures the n texts of args (null counts as empty, a text past the limit
// as one character more than the limit) into lg and returns their total.
// garde keeps pBuffer alive when a text points into it. args is left unread.
template <typename T>
long long nMesureTextes(int n, va_list args, CLongueurs& lg, CGardeBuffer& garde, const void* pBuffer) {
    long long nTotal = 0;
    va_list a;
    // Measuring walks a copy of the list, because the same arguments are read a second time by
    // nCopieTextes once the buffer is large enough.
    va_copy(a, args);
    for (int i = 0; i < n; ++i) {
        const T* p = va_arg(a, const T*);
        int nLg = p ? nLongueurTexte(p) : 0;
        // Counting an oversized text as limit plus one pushes the total over the limit, so the
        // callers reject the whole list with their single test on the total. The sum is a long
        // long so that several long texts cannot wrap it round.
        lg[i] = nLg < 0 ? CXYString<T>::nLONGUEUR_MAX + 1 : nLg;
        nTotal += lg[i];
        garde.Garde(pBuffer, p);
    }
    va_end(a);
    return nTotal;
}

// Copies the n texts of args, measured into lg, one after another from
// pDest; returns the number of characters written.
template <typename T>
int nCopieTextes(T* pDest, int n, va_list args, CLongueurs& lg) {
    // Consumes args itself, without a copy, so the list cannot be read again afterwards. The
    // count, the order and the lengths must be those of the preceding nMesureTextes call, as
    // nothing here checks the room at pDest.
    int nPos = 0;
    for (int i = 0; i < n; ++i) {
        const T* p = va_arg(args, const T*);
        Copie(pDest + nPos, p, lg[i]);
        nPos += lg[i];
    }
    return nPos;
}

}  // namespace

// ---- Construction and buffer management ----

template <typename T>
CXYString<T>::CXYString(const T* psz) : m_pData(nullptr) {
    if (!psz || !*psz) return;
    int n = nLongueurTexte(psz);
    if (n > 0) __nNew(n, psz, n, 0);
}

// Records the length in bytes and ends the text. Five wide characters of 4 bytes give nLength 20
// and zeros in bytes 20 to 23; five narrow ones give nLength 5 and zeros in bytes 5 to 8. Callers
// compare only the text with nCapacity, so the buffer must have these 4 bytes beyond its stated
// capacity. The buffer must exist and be private.
template <typename T>
void CXYString<T>::_SetLongueur(int nLen) {
    _pEntete()->nLength = nLen * static_cast<int>(sizeof(T));
    std::memset(m_pData + nLen, 0, 4);  // the zero word, for either width
}

// Drops the present content and starts a new buffer for nLen characters, filled with at most nCopy
// characters of pSrc. The old buffer goes first, so the string is empty after any failure. With a
// null pSrc nothing is written here and the caller has to fill the text and set its length.
template <typename T>
int CXYString<T>::__nNew(int nLen, const T* pSrc, int nCopy, unsigned nOptions) {
    // The guard has to be taken before _Libere: pSrc may point into the string's own buffer, which
    // must outlive the copy made at the end.
    CGardeBuffer garde;
    garde.Garde(m_pData, pSrc);
    _Libere();
    if (nLen == 0) return kOK;
    if (nLen < 0 || nLen > nLONGUEUR_MAX) return kTropLong;
    unsigned char* p = nullptr;
    int nCode = _s_nVerifie(_s_nAllocStrMem(&p, static_cast<unsigned long>(nLen) * sizeof(T), nOptions));
    if (nCode) return nCode;
    m_pData = reinterpret_cast<T*>(p);
    if (pSrc) __FillDynStr(pSrc, nCopy < 0 ? 0 : (nCopy < nLen ? nCopy : nLen), 0);
    return kOK;
}

// Writes nLen characters at index nPos and ends the text right after them, so whatever followed is
// cut off. It checks neither capacity nor sharing; __nNew or __nPrepareModification must have run
// first.
template <typename T>
void CXYString<T>::__FillDynStr(const T* pSrc, int nLen, int nPos) {
    if (!pSrc || !m_pData) return;
    Copie(m_pData + nPos, pSrc, nLen);
    _SetLongueur(nPos + nLen);
}

// Gate before every change in place: on success the buffer is private and has room for nLen
// characters, or stays null when nLen is 0. A private buffer keeps its length and is not shrunk. A
// shared one is replaced by a copy cut to nLen, so a caller that still needs the tail must ask for
// at least the old length. On failure a shared string ends up empty, which is why callers test the
// length limit before coming here.
template <typename T>
int CXYString<T>::__nPrepareModification(int nLen, int nOptions) {
    if (!m_pData) return nLen == 0 ? kOK : __nNew(nLen, nullptr, 0, static_cast<unsigned>(nOptions));
    if (_bPartage()) {
        // Detach: the string leaves the shared buffer in every case, with a
        // private copy of (at most) the first nLen characters when it can.
        T* pAncien = m_pData;
        // From here the string no longer refers to the old buffer, while its reference is still
        // held through pAncien. That keeps the source readable for the copy and leaves the string
        // empty if the allocation fails.
        m_pData = nullptr;
        int nCode = kOK;
        if (nLen < 0 || nLen > nLONGUEUR_MAX) {
            nCode = kTropLong;
        } else if (nLen > 0) {
            unsigned char* p = nullptr;
            nCode = _s_nAllocStrMem(&p, static_cast<unsigned long>(nLen) * sizeof(T), static_cast<unsigned>(nOptions));
            if (nCode == kOK) {
                m_pData = reinterpret_cast<T*>(p);
                const STStrMemHeader* pe = s_pEntete(pAncien);
                int nAncien = pe->nLength / static_cast<int>(sizeof(T));
                int n = nAncien < nLen ? nAncien : nLen;
                Copie(m_pData, pAncien, n);
                // The flags travel with the copy, so detaching by itself does not lose the end
                // marker; the method that changes the last character clears it.
                _pEntete()->nFlags = pe->nFlags;
                _SetLongueur(n);
            }
        }
        // The reference is given up after the copy and before _s_nVerifie, which may throw; the
        // other way round the old buffer would keep a reference that nobody owns.
        s_ReleaseStrMem(reinterpret_cast<unsigned char*>(pAncien));
        return _s_nVerifie(nCode);
    }
    if (nLen < 0 || nLen > nLONGUEUR_MAX) return kTropLong;
    // nCapacity counts bytes, so the length is scaled by the character size: 10 wide characters of
    // 4 bytes need a capacity of 40.
    if (_pEntete()->nCapacity >= static_cast<unsigned long>(nLen) * sizeof(T)) return kOK;
    unsigned char* p = reinterpret_cast<unsigned char*>(m_pData);
    int nCode = _s_nReallocStrMem(&p, static_cast<unsigned long>(nLen) * sizeof(T), static_cast<unsigned>(nOptions));
    if (nCode == kOK) m_pData = reinterpret_cast<T*>(p);
    return _s_nVerifie(nCode);  // on failure the string keeps its buffer
}

// Makes room without setting the text length of a private buffer that already exists;
// SetUtilLength does that once the characters have been written. For a shared string a smaller
// nLen cuts the text, as the detached copy holds only the first nLen characters.
template <typename T>
int CXYString<T>::nSetLength(int nLen) {
    if (!m_pData) return __nNew(nLen, nullptr, 0, 0);
    return __nPrepareModification(nLen, 0);
}

// Declares how many characters of the buffer count as text, typically after a direct write into
// it. It works in place and does not detach, so the buffer must already be private, as nSetLength
// leaves it. A negative length, or one beyond the capacity, is ignored without any report; zero
// frees the buffer.
template <typename T>
void CXYString<T>::SetUtilLength(int nLen) {
    if (!m_pData || nLen < 0) return;
    if (nLen == 0) {
        _Libere();
        return;
    }
    // Refuse to write the terminator beyond what the buffer holds.
    if (static_cast<unsigned long>(nLen) * sizeof(T) > _pEntete()->nCapacity) return;
    _SetLongueur(nLen);
}

// ---- Assignment ----

// The content becomes the n (>= 1) characters at p.
template <typename T>
int CXYString<T>::_nRemplaceContenu(const T* p, int n) {
    // p may lie inside the present buffer, for instance when a string is assigned a part of its
    // own text, and both the reallocation and __nNew could otherwise take the source away before
    // it is copied.
    CGardeBuffer garde;
    garde.Garde(m_pData, p);
    if (m_pData && !_bPartage()) {
        if (_pEntete()->nCapacity < static_cast<unsigned long>(n) * sizeof(T)) {
            // The reallocation works on a local pointer and m_pData changes only on success, so a
            // failure leaves the old text in place.
            unsigned char* q = reinterpret_cast<unsigned char*>(m_pData);
            int nCode = _s_nReallocStrMem(&q, static_cast<unsigned long>(n) * sizeof(T), 0);
            if (nCode) return _s_nVerifie(nCode);
            m_pData = reinterpret_cast<T*>(q);
        }
        Copie(m_pData, p, n);
        _EffaceMarqueFin();
        _SetLongueur(n);
        return kOK;
    }
    return __nNew(n, p, n, 0);
}

template <typename T>
CXYString<T>& CXYString<T>::operator=(const T* psz) {
    if (!psz || !*psz) {
        _Libere();
        return *this;
    }
    int n = nLongueurTexte(psz);
    if (n > 0) _nRemplaceContenu(psz, n);
    return *this;
}

// Length -1 means zero-terminated text to be measured; a given length is taken as it is, so zeros
// inside the text are kept. A null pointer, length 0 or any length below -1 empties the string. A
// text past the limit is refused with the old content untouched.
template <typename T>
int CXYString<T>::nAffecteConversion(const T* psz, int nLen) {
    if (!psz || nLen == 0 || nLen < -1) {
        _Libere();
        return kOK;
    }
    if (nLen == -1) {
        if (!*psz) {
            _Libere();
            return kOK;
        }
        nLen = nLongueurTexte(psz);
        if (nLen < 0) return kTropLong;
    } else if (nLen > nLONGUEUR_MAX) {
        return kTropLong;
    }
    return _nRemplaceContenu(psz, nLen);
}

// ---- Concatenation ----

template <typename T>
int CXYString<T>::nConcat(const T* psz, int nLen) {
    if (!psz) return kOK;
    if (nLen == -1) {
        nLen = nLongueurTexte(psz);
        if (nLen < 0) return kTropLong;
    }
    if (nLen < 1) return kOK;
    int nAncien = nGetLength();
    if (nAncien == 0) return __nNew(nLen, psz, nLen, 0);
    // The common case of a run of appends: room left in a private buffer.
    // Nothing moves or is freed, so an argument inside the string stays valid.
    STStrMemHeader* pe = _pEntete();
    // The sum is made in 64 bits and compared in bytes. For narrow text, 3 characters plus 5 in a
    // buffer of capacity 16 need 8, so they are added in place without an allocation.
    if ((static_cast<unsigned long long>(nAncien) + static_cast<unsigned>(nLen)) * sizeof(T) <= pe->nCapacity &&
        !_bPartage()) {
        Copie(m_pData + nAncien, psz, nLen);
        // Bit 0 of nFlags is the end marker and belongs to the last character of the text. Methods
        // that put another character at the end clear it; those that only change the start or the
        // middle leave it alone.
        pe->nFlags &= ~1u;
        _SetLongueur(nAncien + nLen);
        return kOK;
    }
    if (static_cast<long long>(nAncien) + nLen > nLONGUEUR_MAX) return kTropLong;
    CGardeBuffer garde;
    garde.Garde(m_pData, psz);
    int nCode = __nPrepareModification(nAncien + nLen, 0);
    if (nCode) return nCode;
    _EffaceMarqueFin();
    __FillDynStr(psz, nLen, nAncien);
    return kOK;
}

// Appends by stored length, so zeros inside s are copied too. Appending a string to itself works
// because its length, pointer and marker are read before the buffer is prepared: "ab" gives n = 2,
// room for 4, and the two old characters are copied to index 2.
template <typename T>
int CXYString<T>::nConcat(const CXYString& s) {
    int n = s.nGetLength();
    if (n == 0) return kOK;
    int nAncien = nGetLength();
    if (nAncien == 0) {
        *this = s;
        return kOK;
    }
    if (static_cast<long long>(nAncien) + n > nLONGUEUR_MAX) return kTropLong;
    const T* p = s.m_pData;  // s may be this very string
    // Read now, because when s is this very string the preparation below may replace the header it
    // comes from.
    unsigned nMarque = s._pEntete()->nFlags & 1u;
    CGardeBuffer garde;
    garde.Garde(m_pData, p);
    int nCode = __nPrepareModification(nAncien + n, 0);
    if (nCode) return nCode;
    __FillDynStr(p, n, nAncien);
    // The last character is now s's: so is the end marker.
    _pEntete()->nFlags = (_pEntete()->nFlags & ~1u) | nMarque;
    return kOK;
}

// Inserts psz in front of the text. The last character remains the same, so the end marker is left
// as it is.
template <typename T>
int CXYString<T>::nPrepend(const T* psz) requires(sizeof(T) == 4) {
    if (!psz || !*psz) return kOK;
    int n = nLongueurTexte(psz);
    if (n < 0) return kTropLong;
    int nAncien = nGetLength();
    if (nAncien == 0) return __nNew(n, psz, n, 0);
    if (static_cast<long long>(nAncien) + n > nLONGUEUR_MAX) return kTropLong;
    CGardeBuffer garde;
    garde.Garde(m_pData, psz);
    int nCode = __nPrepareModification(nAncien + n, 0);
    if (nCode) return nCode;
    // The old text has to move up before the new one is written, or its first n characters would
    // be overwritten. With "cd" and the prefix "ab", "cd" goes to index 2 and "ab" then fills 0
    // and 1.
    Copie(m_pData + n, m_pData, nAncien);
    Copie(m_pData, psz, n);
    _SetLongueur(nAncien + n);
    return kOK;
}

// Adds c n times at the end; it serves nComplete and the padding of nCompleteTronque. A count of 0
// or less does nothing.
template <typename T>
int CXYString<T>::_nAjouteRepete(T c, int n) {
    if (n <= 0) return kOK;
    int nAncien = nGetLength();
    if (static_cast<long long>(nAncien) + n > nLONGUEUR_MAX) return kTropLong;
    int nCode = nAncien == 0 ? __nNew(n, nullptr, 0, 0) : __nPrepareModification(nAncien + n, 0);
    if (nCode) return nCode;
    for (int i = 0; i < n; ++i) m_pData[nAncien + i] = c;
    _EffaceMarqueFin();
    _SetLongueur(nAncien + n);
    return kOK;
}

template <typename T>
int CXYString<T>::__nAffecteMultiple(int n, ...) {
    va_list args;
    va_start(args, n);
    int nCode;
    // Memory exceptions can come from the array of lengths or from the string buffer, and va_end
    // must run on that way out too.
    try {
        nCode = __nAffecteMultipleArgList(n, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
    return nCode;
}

// Replaces the content by the n texts joined together, in two passes: measure, then copy into a
// buffer of the right size. A total of 0, or one above the limit, empties the string, the latter
// with kTropLong. The texts may point into the string itself, for which the guard is set during
// measuring.
template <typename T>
int CXYString<T>::__nAffecteMultipleArgList(int n, va_list args) {
    if (n < 0) n = 0;
    CLongueurs lg(n);
    CGardeBuffer garde;
    long long nTotal = nMesureTextes<T>(n, args, lg, garde, m_pData);
    if (nTotal == 0) {
        _Libere();
        return kOK;
    }
    if (nTotal > nLONGUEUR_MAX) {
        _Libere();
        return kTropLong;
    }
    // A private buffer is reused when possible; a shared one is left to its other owners, since
    // none of its content is needed in the result.
    int nCode = (m_pData && !_bPartage()) ? __nPrepareModification(static_cast<int>(nTotal), 0)
                                          : __nNew(static_cast<int>(nTotal), nullptr, 0, 0);
    if (nCode) return nCode;
    int nPos = nCopieTextes(m_pData, n, args, lg);
    _EffaceMarqueFin();
    _SetLongueur(nPos);
    return kOK;
}

template <typename T>
int CXYString<T>::__nConcatMultiple(int n, ...) {
    va_list args;
    va_start(args, n);
    int nCode;
    try {
        nCode = __nConcatMultipleArgList(n, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
    return nCode;
}

// Same two passes as the assignment, but the old text stays in front and an excessive total leaves
// the string unchanged. An empty string is passed on to the assignment.
template <typename T>
int CXYString<T>::__nConcatMultipleArgList(int n, va_list args) {
    int nAncien = nGetLength();
    if (nAncien == 0) return __nAffecteMultipleArgList(n, args);
    if (n < 0) n = 0;
    CLongueurs lg(n);
    CGardeBuffer garde;
    long long nTotal = nMesureTextes<T>(n, args, lg, garde, m_pData);
    if (nTotal == 0) return kOK;
    if (nAncien + nTotal > nLONGUEUR_MAX) return kTropLong;
    int nCode = __nPrepareModification(static_cast<int>(nAncien + nTotal), 0);
    if (nCode) return nCode;
    _EffaceMarqueFin();
    _SetLongueur(nAncien + nCopieTextes(m_pData + nAncien, n, args, lg));
    return kOK;
}

// ---- Cutting, padding, trimming ----

template <typename T>
int CXYString<T>::Tronque(int n) {
    int nAncien = nGetLength();
    if (n < 0 || nAncien == 0 || n >= nAncien) return kOK;
    if (n == 0) {
        _Libere();
        return kOK;
    }
    // Only a shared buffer needs the preparation, which then copies just the n characters kept. A
    // private one is shortened in place and holds on to its capacity.
    if (_bPartage()) {
        int nCode = __nPrepareModification(n, 0);
        if (nCode) return nCode;
    }
    _EffaceMarqueFin();
    _SetLongueur(n);
    return kOK;
}

// Removes up to nCount characters from nPos. In "abcdef" with nPos 1 and nCount 2, the last 3
// characters move from index 3 to 1 and the length becomes 4: "adef". Removing the end goes
// through Tronque, which clears the end marker; here the last character survives and so does the
// marker.
template <typename T>
int CXYString<T>::Supprime(int nPos, int nCount) {
    int nAncien = nGetLength();
    if (nAncien == 0 || nPos < 0 || nPos >= nAncien || nCount <= 0) return kOK;
    if (nCount > nAncien - nPos) nCount = nAncien - nPos;
    if (nCount == nAncien) {
        _Libere();
        return kOK;
    }
    if (nPos + nCount == nAncien) return Tronque(nPos);
    // Asks for the full old length, not the shorter new one: a detached copy limited to the new
    // length would lack the tail that is moved next.
    int nCode = __nPrepareModification(nAncien, 0);
    if (nCode) return nCode;
    Copie(m_pData + nPos, m_pData + nPos + nCount, nAncien - nPos - nCount);
    _SetLongueur(nAncien - nCount);
    return kOK;
}

// Brings the text to exactly n characters, cutting or padding on the right; a negative n leaves it
// unchanged because Tronque ignores it.
template <typename T>
int CXYString<T>::nComplete(int n, T c) {
    int nAncien = nGetLength();
    if (nAncien >= n) return Tronque(n);
    return _nAjouteRepete(c, n - nAncien);
}

template <typename T>
int CXYString<T>::nCompleteTronque(int n, T c, eREMPLISSAGE eFill, eTRONCATION eCut) requires(sizeof(T) == 4) {
    if (n < 0) return kOK;
    int nAncien = nGetLength();
    if (nAncien > n) {
        if (eCut == TRONCATION_AUCUNE) return kOK;
        if (eCut != TRONCATION_GARDE_FIN) return Tronque(n);
        if (n == 0) {
            _Libere();
            return kOK;
        }
        // The characters to keep are at the end, so the whole text must survive a detach. For
        // "abcdef" and n = 4, the copy starts at index 2 and leaves "cdef".
        int nCode = __nPrepareModification(nAncien, 0);
        if (nCode) return nCode;
        Copie(m_pData, m_pData + nAncien - n, n);
        _SetLongueur(n);
        return kOK;
    }
    if (nAncien == n || eFill == REMPLISSAGE_AUCUN) return kOK;
    if (eFill != REMPLISSAGE_GAUCHE || nAncien == 0) return _nAjouteRepete(c, n - nAncien);
    // Padding on the left: "ab" completed to 5 gives nAjout = 3, the text moves to index 3 and
    // then indexes 0 to 2 are filled. Filling first would destroy the text.
    int nCode = __nPrepareModification(n, 0);
    if (nCode) return nCode;
    int nAjout = n - nAncien;
    Copie(m_pData + nAjout, m_pData, nAncien);
    for (int i = 0; i < nAjout; ++i) m_pData[i] = c;
    _SetLongueur(n);
    return kOK;
}

// Scans before touching the buffer, so a string with nothing to trim is neither copied nor
// detached.
template <typename T>
int CXYString<T>::RTrim(T c) requires(sizeof(T) == 4) {
    int nAncien = nGetLength();
    int nFin = nAncien;
    while (nFin > 0 && m_pData[nFin - 1] == c) --nFin;
    if (nFin == nAncien) return kOK;
    if (nFin == 0) {
        _Libere();
        return kOK;
    }
    return Tronque(nFin);
}

// Finds both ends first, then moves the text once. For "  ab " nFin is 4 and nDebut is 2, so 2
// characters move to the front. When all characters are c, or the string is empty, the two indexes
// meet and the buffer is freed.
template <typename T>
int CXYString<T>::Trim(T c) requires(sizeof(T) == 4) {
    int nAncien = nGetLength();
    int nFin = nAncien;
    while (nFin > 0 && m_pData[nFin - 1] == c) --nFin;
    int nDebut = 0;
    while (nDebut < nFin && m_pData[nDebut] == c) ++nDebut;
    if (nDebut == nFin) {
        _Libere();
        return kOK;
    }
    if (nDebut == 0) return Tronque(nFin);
    int nCode = __nPrepareModification(nAncien, 0);
    if (nCode) return nCode;
    Copie(m_pData, m_pData + nDebut, nFin - nDebut);
    // The marker goes only if characters were removed on the right; trimming the left alone keeps
    // the last character.
    if (nFin < nAncien) _EffaceMarqueFin();
    _SetLongueur(nFin - nDebut);
    return kOK;
}

template <typename T>
int CXYString<T>::SansBlancADroite() requires(sizeof(T) == 1) {
    int nFin = nGetLength();
    while (nFin > 0 && bBlanc8(m_pData[nFin - 1])) --nFin;
    if (nFin == 0) {
        _Libere();
        return kOK;
    }
    return Tronque(nFin);
}

template <typename T>
int CXYString<T>::SansBlancAGauche() requires(sizeof(T) == 1) {
    int nLg = nGetLength();
    int nDebut = 0;
    while (nDebut < nLg && bBlanc8(m_pData[nDebut])) ++nDebut;
    // Supprime covers the edge cases: a count of 0 changes nothing, and a text made only of blanks
    // is freed.
    return Supprime(0, nDebut);
}

// ---- Replacing ----

template <typename T>
int CXYString<T>::Remplace(T cOld, T cNew, int nStart) requires(sizeof(T) == 4) {
    int nLg = nGetLength();
    if (cOld == cNew || nLg == 0 || nStart < 0 || nStart >= nLg) return 0;
    int nFin = nStart;
    while (nFin < nLg && m_pData[nFin] != 0) ++nFin;  // up to the first zero
    int i = nStart;
    while (i < nFin && m_pData[i] != cOld) ++i;
    if (i == nFin) return 0;
    // Called only once a match is known, so a shared buffer is not copied for nothing. Index i
    // stays valid, since the whole text is kept.
    if (__nPrepareModification(nLg, 0) != kOK) return 0;
    int nNb = 0;
    for (; i < nFin; ++i) {
        if (m_pData[i] == cOld) {
            m_pData[i] = cNew;
            ++nNb;
        }
    }
    return nNb;
}

// Replaces nCount characters from nPos by nLen characters of psz. A null psz only deletes, and
// length -1 measures psz. nPos must fall on an existing character, so this method does not append
// at the very end.
template <typename T>
int CXYString<T>::Remplace(int nPos, int nCount, const T* psz, int nLen) {
    int nAncien = nGetLength();
    if (nAncien == 0 || nPos < 0 || nPos >= nAncien || nCount < 0) return kOK;
    if (!psz) {
        nLen = 0;
    } else if (nLen == -1) {
        nLen = nLongueurTexte(psz);
        if (nLen < 0) return kTropLong;
    } else if (nLen < 0) {
        return kOK;
    }
    if (nCount > nAncien - nPos) nCount = nAncien - nPos;
    long long nNouveau = static_cast<long long>(nAncien) - nCount + nLen;
    if (nNouveau == 0) {
        _Libere();
        return kOK;
    }
    if (nNouveau > nLONGUEUR_MAX) return kTropLong;
    CGardeBuffer garde;
    garde.Garde(m_pData, psz);
    // Room is needed for the longer of the two texts: the new one must fit, and the old tail must
    // still be there to be moved when the text shrinks.
    int nCode = __nPrepareModification(nNouveau > nAncien ? static_cast<int>(nNouveau) : nAncien, 0);
    if (nCode) return nCode;
    int nQueue = nAncien - nPos - nCount;
    // The tail moves before the replacement is written. In "abcdef" with nPos 1, nCount 2 and
    // "XYZ", "def" goes from index 3 to 4 first; writing "XYZ" over 1 to 3 beforehand would have
    // lost the "d". The result is "aXYZdef", 7 characters.
    Copie(m_pData + nPos + nLen, m_pData + nPos + nCount, nQueue);
    Copie(m_pData + nPos, psz, nLen);
    if (nQueue == 0) _EffaceMarqueFin();
    _SetLongueur(static_cast<int>(nNouveau));
    return kOK;
}

template <typename T>
int CXYString<T>::Remplace(const T* pszFind, const T* pszBy, int nStart) {
    if (!pszFind || !*pszFind) return kOK;
    int nFind = nLongueurTexte(pszFind);
    int nBy = pszBy ? nLongueurTexte(pszBy) : 0;
    if (nFind < 0 || nBy < 0) return kTropLong;
    return RemplaceBinaire(pszFind, nFind, pszBy, nBy, nStart);
}

// Replaces every occurrence from nStart on, with lengths given so that zeros may be part of the
// pattern or the replacement. A first pass counts the matches to size the result, a second builds
// it. Matches do not overlap, and inserted text is not searched again.
template <typename T>
int CXYString<T>::RemplaceBinaire(const T* pFind, int nFind, const T* pBy, int nBy, int nStart) {
    int nAncien = nGetLength();
    if (nAncien == 0 || !pFind || nFind <= 0 || nStart < 0 || nBy < 0) return kOK;
    if (static_cast<long long>(nAncien) < static_cast<long long>(nFind) + nStart) return kOK;
    if (!pBy) nBy = 0;
    TVue<T> texte(m_pData, static_cast<size_t>(nAncien));
    TVue<T> motif(pFind, static_cast<size_t>(nFind));
    size_t nPremier = texte.find(motif, static_cast<size_t>(nStart));
    if (nPremier == TVue<T>::npos) return kOK;
    long long nNb = 0;
    size_t nFinDernier = 0;
    for (size_t i = nPremier; i != TVue<T>::npos; i = texte.find(motif, i + motif.size())) {
        ++nNb;
        nFinDernier = i + motif.size();
    }
    // For "a-b-c" with "-" replaced by "::", nNb is 2 and the new length 5 + 2 * (2 - 1) = 7. The
    // arithmetic is in 64 bits because many matches with a long replacement can exceed an int
    // before the limit is tested.
    long long nNouveau = nAncien + nNb * (static_cast<long long>(nBy) - nFind);
    if (nNouveau == 0) {
        _Libere();
        return kOK;
    }
    if (nNouveau > nLONGUEUR_MAX) return kTropLong;
    // The result is built in a new buffer; the old one (where the pattern or
    // the replacement may live) is dropped only afterwards.
    unsigned char* p = nullptr;
    int nCode = _s_nAllocStrMem(&p, static_cast<unsigned long>(nNouveau) * sizeof(T), 0);
    // Nothing in the string has changed yet, so a returned code or an exception leaves the old
    // text whole.
    if (nCode) return _s_nVerifie(nCode);
    T* d = reinterpret_cast<T*>(p);
    Copie(d, m_pData, static_cast<int>(nPremier));
    size_t nSrc = nPremier;
    T* pEcrit = d + nPremier;
    for (size_t i = nPremier; i != TVue<T>::npos; i = texte.find(motif, i + motif.size())) {
        Copie(pEcrit, m_pData + nSrc, static_cast<int>(i - nSrc));
        pEcrit += i - nSrc;
        Copie(pEcrit, pBy, nBy);
        pEcrit += nBy;
        nSrc = i + motif.size();
    }
    Copie(pEcrit, m_pData + nSrc, static_cast<int>(static_cast<size_t>(nAncien) - nSrc));
    unsigned nFlags = _pEntete()->nFlags;
    // If the last match reached the end of the text, the last character was replaced or removed
    // and the marker goes with it; otherwise the old flags are carried over.
    if (nFinDernier == static_cast<size_t>(nAncien)) nFlags &= ~1u;
    T* pAncien = m_pData;
    m_pData = d;
    _pEntete()->nFlags = nFlags;
    _SetLongueur(static_cast<int>(nNouveau));
    s_ReleaseStrMem(reinterpret_cast<unsigned char*>(pAncien));
    return kOK;
}

// ---- Extracting and searching ----

template <typename T>
int CXYString<T>::nMilieu(CXYString& out, int nStart, int nCount) const {
    // The result would overwrite its own source, so a local copy serves as the source. The inner
    // call has two distinct strings and does not come through here again.
    if (&out == this) {
        CXYString copie(*this);
        return copie.nMilieu(out, nStart, nCount);
    }
    // Emptied before the range is checked, so a start outside the text or an unusable count gives
    // an empty result with kOK. A count of -1 means up to the end.
    out._Libere();
    int nLg = nGetLength();
    if (nStart < 0 || nStart >= nLg || nCount == 0 || nCount < -1) return kOK;
    if (nCount == -1 || nCount > nLg - nStart) nCount = nLg - nStart;
    if (nStart == 0 && nCount == nLg) {
        out = *this;
        return kOK;
    }
    int nCode = out.__nNew(nCount, m_pData + nStart, nCount, 0);
    // An extract that reaches the end has the same last character, so it takes over the end
    // marker.
    if (nCode == kOK && nStart + nCount == nLg) out._pEntete()->nFlags |= _pEntete()->nFlags & 1u;
    return nCode;
}

template <typename T>
bool CXYString<T>::bExtraitChaine(int n, const T* pszSep, CXYString* pOut) const {
    int nLg = nGetLength();
    if (!pOut || nLg == 0) return false;
    // Fields are looked for only before the first zero character, even when the stored length goes
    // beyond it.
    const T* pZero = std::char_traits<T>::find(m_pData, static_cast<size_t>(nLg), T(0));
    int nTexte = pZero ? static_cast<int>(pZero - m_pData) : nLg;
    const T* pDebut;
    int nChamp;
    if (!bChercheChamp(m_pData, nTexte, n, pszSep, &pDebut, &nChamp)) return false;
    // An empty field empties pOut and still counts as found. pOut may be this very string, since
    // the assignment guards a source lying in its own buffer.
    pOut->nAffecteConversion(pDebut, nChamp);
    return true;
}

// Gives the place of the field instead of a copy. The pointer leads into this string's buffer, so
// it holds only until the string is changed or freed, and the field is not zero-terminated: use
// the returned length.
template <typename T>
bool CXYString<T>::bExtraitChainePos(int n, const T* pszSep, const T** ppStart, int* pnLen) const requires(sizeof(T) == 4) {
    int nLg = nGetLength();
    if (!ppStart || !pnLen || nLg == 0) return false;
    const T* pZero = std::char_traits<T>::find(m_pData, static_cast<size_t>(nLg), T(0));
    int nTexte = pZero ? static_cast<int>(pZero - m_pData) : nLg;
    return bChercheChamp(m_pData, nTexte, n, pszSep, ppStart, pnLen);
}

template <typename T>
int CXYString<T>::nPos(const T* psz, int nStart) const {
    if (!psz || !*psz || nStart < 0) return -1;
    size_t nMotif = std::char_traits<T>::length(psz);
    int nLg = nGetLength();
    // Also ends the search for an empty string or a start past the end, before a view is built on
    // m_pData, which may be null.
    if (static_cast<long long>(nLg) - nStart < static_cast<long long>(nMotif)) return -1;
    size_t r = TVue<T>(m_pData, static_cast<size_t>(nLg)).find(TVue<T>(psz, nMotif), static_cast<size_t>(nStart));
    return r == TVue<T>::npos ? -1 : static_cast<int>(r);
}

template <typename T>
int CXYString<T>::nPosBinaire(const T* p, int nLen, int nStart) const requires(sizeof(T) == 1) {
    if (!p || nLen <= 0 || nStart < 0) return -1;
    int nLg = nGetLength();
    if (static_cast<long long>(nLg) - nStart < nLen) return -1;
    size_t r = TVue<T>(m_pData, static_cast<size_t>(nLg)).find(TVue<T>(p, static_cast<size_t>(nLen)), static_cast<size_t>(nStart));
    return r == TVue<T>::npos ? -1 : static_cast<int>(r);
}

// Case-blind search giving the first index or -1. Upper-casing maps one character to one
// character, so pattern and text positions stay aligned and the index applies to the original
// text.
template <typename T>
int CXYString<T>::nUpPos(const T* psz, int nStart) const {
    if (!psz || !*psz || nStart < 0) return -1;
    long long nMotif = static_cast<long long>(std::char_traits<T>::length(psz));
    int nLg = nGetLength();
    if (nLg - nStart < nMotif) return -1;
    for (long long i = nStart; i + nMotif <= nLg; ++i) {
        long long j = 0;
        while (j < nMotif && cMajuscule(m_pData[i + j]) == cMajuscule(psz[j])) ++j;
        if (j == nMotif) return static_cast<int>(i);
    }
    return -1;
}

// Searches backwards; nStart is the last index at which a match may begin, and a value outside the
// text means from the end. In "abcabc", "abc" is found at 3 with nStart -1 and at 0 with nStart 2.
template <typename T>
int CXYString<T>::nPosFin(const CXYString* s, int nStart) const requires(sizeof(T) == 4) {
    int nLg = nGetLength();
    int nMotif = s ? s->nGetLength() : 0;
    if (nLg == 0 || nMotif == 0 || nMotif > nLg) return -1;
    size_t nDepuis = (nStart < 0 || nStart >= nLg) ? static_cast<size_t>(nLg - 1) : static_cast<size_t>(nStart);
    size_t r = TVue<T>(m_pData, static_cast<size_t>(nLg)).rfind(TVue<T>(s->m_pData, static_cast<size_t>(nMotif)), nDepuis);
    return r == TVue<T>::npos ? -1 : static_cast<int>(r);
}

template <typename T>
int CXYString<T>::nPosFin(T c, int nStart) const requires(sizeof(T) == 4) {
    int nLg = nGetLength();
    if (nLg == 0) return -1;
    size_t nDepuis = (nStart < 0 || nStart >= nLg) ? static_cast<size_t>(nLg - 1) : static_cast<size_t>(nStart);
    size_t r = TVue<T>(m_pData, static_cast<size_t>(nLg)).rfind(c, nDepuis);
    return r == TVue<T>::npos ? -1 : static_cast<int>(r);
}

// ---- Comparing ----

template <typename T>
bool CXYString<T>::bCommencePar(const T* psz) const {
    if (!psz || !*psz) return true;
    size_t n = std::char_traits<T>::length(psz);
    int nLg = nGetLength();
    if (static_cast<size_t>(nLg) < n) return false;
    return std::memcmp(m_pData, psz, n * sizeof(T)) == 0;
}

template <typename T>
bool CXYString<T>::bTerminePar(const T* psz) const requires(sizeof(T) == 1) {
    if (!psz || !*psz) return true;
    size_t n = std::char_traits<T>::length(psz);
    int nLg = nGetLength();
    if (static_cast<size_t>(nLg) < n) return false;
    return std::memcmp(m_pData + (static_cast<size_t>(nLg) - n), psz, n * sizeof(T)) == 0;
}

namespace {
// Byte comparison over the shorter length, then the shorter is the smaller.
int nCompareOctets(const void* a, size_t nA, const void* b, size_t nB, size_t nTailleCar) {
    size_t n = nA < nB ? nA : nB;
    // With nothing in common to compare, memcmp is skipped, as either pointer may then be null.
    // "ab" against "abc" is equal over 2 characters, so the lengths decide and the result is -1.
    int r = n ? std::memcmp(a, b, n * nTailleCar) : 0;
    if (r) return r < 0 ? -1 : 1;
    return nA < nB ? -1 : nA > nB ? 1 : 0;
}
}  // namespace

// A null psz counts as empty. The string's side uses its stored length, so characters after an
// inner zero still count, whereas psz ends at its first zero.
template <typename T>
int CXYString<T>::nCompareToBinaire(const T* psz) const {
    size_t nB = psz ? std::char_traits<T>::length(psz) : 0;
    return nCompareOctets(m_pData, static_cast<size_t>(nGetLength()), psz, nB, sizeof(T));
}

// A negative n compares the whole texts; otherwise both lengths are capped at n, so "abcd" and
// "abxy" are equal for n = 2, and n = 0 gives 0 for any pair.
template <typename T>
int CXYString<T>::s_nCompareBinaire(const CXYString& a, const CXYString& b, int n) requires(sizeof(T) == 4) {
    size_t nA = static_cast<size_t>(a.nGetLength());
    size_t nB = static_cast<size_t>(b.nGetLength());
    if (n >= 0) {
        if (nA > static_cast<size_t>(n)) nA = static_cast<size_t>(n);
        if (nB > static_cast<size_t>(n)) nB = static_cast<size_t>(n);
    }
    return nCompareOctets(a.m_pData, nA, b.m_pData, nB, sizeof(T));
}

// The member templates are defined in this source file, so other files can link only against the
// two instantiations made here. A member with a requires clause is instantiated only for the type
// whose size satisfies it.
template class CXYString<char>;
template class CXYString<wchar_t>;
