// Counted strings: the conversions between 8-bit text in a code page, UTF-8,
// UTF-16 and wide text, the end-marker rule, and the free functions that
// return converted strings. Kept apart from kldstr.cpp so that code that
// never converts does not pull the code-page layer in.
#include "base/strings/kldstrConversion.h"

#include <climits>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>

#include "base/platform/UTF8.h"
#include "base/platform/XMalloc.h"
#include "base/strings/KLBIN.h"
#include "base/strings/detail/CodesChaine.h"
#include "base/strings/kldstr.h"
#include "base/text/CodePage.h"
#include "base/text/STR.h"
#include "base/text/STRCP1252.h"
#include "base/text/xEmulUnicode.h"

using strmem_detail::kOK;
using strmem_detail::kSansEffet;
using strmem_detail::kTropLong;
using strmem_detail::nPage;

namespace {

// Largest converted count plus extra room: one character more fits the limit.
constexpr long long kMaxConversion = 2147483390LL;

// Resolves n = -1 to the zero-terminated length (terminator excluded).
// Returns false, with the code to give back, when there is nothing to
// convert (0) or the text is too long (108).
template <typename T>
bool bLongueurSource(const T* s, int& n, int& nCode) {
    nCode = kOK;
    if (!s) return false;
    if (n == -1) {
        size_t len = std::char_traits<T>::length(s);
        if (len > static_cast<size_t>(CXYString<char>::nLONGUEUR_MAX)) {
            nCode = kTropLong;
            return false;
        }
        n = static_cast<int>(len);
    }
    return n >= 1;
}

// The other kind's end marker at the end of a flagged string.
template <typename T>
bool bMarqueFin(const CXYString<T>& s) {
    int n = s.nGetLength();
    return n >= 1 && (s.nGetFlags() & 1u) && s.pGetData()[n - 1] == CXYString<T>::cMARQUE_FIN;
}

}  // namespace

// ---- Members ----

// The length set, or, when the conversion wrote nothing, no buffer left
// behind (an empty string never holds one) and 105.
template <typename T>
int CXYString<T>::_nFinConversion(int k) {
    if (k <= 0) {
        _Libere();
        return kSansEffet;
    }
    _SetLongueur(k);
    return kOK;
}

template <typename T>
int CXYString<T>::__nConversion(const TAutre* s, int n, int nExtra, int nCodePage, int nFlags, const T* pszDefault) {
    _Libere();
    int nCode;
    if (!bLongueurSource(s, n, nCode)) return nCode;
    if (nExtra < 0) nExtra = 0;
    const unsigned nCP = nPage(nCodePage);
    if constexpr (_bLarge) {
        // UTF-8 gives at most one character per byte: sized by that bound,
        // the text is decoded in a single pass. A result much shorter than
        // the bound (mostly multi-byte characters) moves to a buffer of its
        // own size, so that the string does not keep several times the
        // room it needs.
        if (nCP == 65001 && static_cast<long long>(n) + nExtra < nLONGUEUR_MAX) {
            nCode = __nNew(n + nExtra + 1, nullptr, 0, 0);
            if (nCode) return nCode;
            const int k = UTF8_nDecode(s, n, m_pData, n);
            nCode = _nFinConversion(k);
            if (nCode == kOK && n - k > k && n - k >= 256) {
                // Optional: without memory for the copy the string keeps its
                // larger buffer.
                try {
                    CXYString ajuste;
                    if (ajuste.__nNew(k + nExtra + 1, m_pData, k, 0) == kOK) *this = static_cast<CXYString&&>(ajuste);
                } catch (const std::bad_alloc&) {
                }
            }
            return nCode;
        }
    }
    int nConv;
    bool bTable = false;
    if constexpr (_bLarge) {
        (void)pszDefault;
        bTable = nCP == 1252 && nFlags == 0;
        nConv = bTable ? n : MultiByteToWideChar(nCP, static_cast<unsigned>(nFlags), s, n, nullptr, 0);
    } else {
        nConv = WideCharToMultiByte(nCP, static_cast<unsigned>(nFlags), s, n, nullptr, 0, pszDefault, nullptr);
    }
    if (nConv <= 0) return kSansEffet;
    if (static_cast<long long>(nConv) + nExtra > kMaxConversion) return kTropLong;
    nCode = __nNew(nConv + nExtra + 1, nullptr, 0, 0);
    if (nCode) return nCode;
    int k;
    if constexpr (_bLarge) {
        k = bTable ? STR_CP1252ToWideChar(s, n, m_pData, nConv)
                   : MultiByteToWideChar(nCP, static_cast<unsigned>(nFlags), s, n, m_pData, nConv);
    } else {
        k = WideCharToMultiByte(nCP, static_cast<unsigned>(nFlags), s, n, m_pData, nConv, pszDefault, nullptr);
    }
    return _nFinConversion(k);
}

template <typename T>
int CXYString<T>::nAffecteConversionExplicite(const CXYString<TAutre>& src, int nCodePage, int nFlags,
                                               const T* pszDefault) {
    const unsigned nCP = nPage(nCodePage);
    const TAutre* p = src.pGetData();
    int n = src.nGetLength();
    if (nCP == 65001 || !bMarqueFin(src))
        return __nConversion(p, n, 0, static_cast<int>(nCP), nFlags, pszDefault);
    // The text before the marker, then this kind's marker.
    int nCode = __nConversion(p, n - 1, 1, static_cast<int>(nCP), nFlags, pszDefault);
    if (nCode) return nCode;
    int nLg = nGetLength();
    if (nLg == 0) {
        nCode = __nNew(1, nullptr, 0, 0);
        if (nCode) return nCode;
    }
    m_pData[nLg] = cMARQUE_FIN;
    _SetLongueur(nLg + 1);
    SetFlags(1);
    return kOK;
}

template <typename T>
int CXYString<T>::nAffecteUTF8(const char* s, int n, int nCodePage, int nFlags, const char* pszDefault,
                                int* pbDefaultUsed) {
    if constexpr (_bLarge) {
        return __nConversion(s, n, 0, 65001, 0, nullptr);
    } else {
        _Libere();
        if (pbDefaultUsed) *pbDefaultUsed = 0;
        int nCode;
        if (!bLongueurSource(s, n, nCode)) return nCode;
        if (n >= 0x7FFFFEFF) return kTropLong;
        const unsigned nCP = nPage(nCodePage);
        if (nCP == 65001) return __nNew(n, s, n, 0);
        // Room for as many bytes as the input first; a page whose characters
        // take more bytes than their UTF-8 form gets a larger buffer.
        long long nSortie = n;
        for (;;) {
            nCode = __nNew(static_cast<int>(nSortie) + 1, nullptr, 0, 0);
            if (nCode) return nCode;
            bool bComplet;
            int k = detail::nUTF8ToMultiByte(nCP, s, static_cast<unsigned long>(n), m_pData,
                                             static_cast<unsigned long>(nSortie), static_cast<unsigned>(nFlags),
                                             pszDefault, pbDefaultUsed, bComplet);
            if (bComplet) return _nFinConversion(k);
            _Libere();
            if (nSortie >= nLONGUEUR_MAX - 1) return kTropLong;
            nSortie = nSortie * 2 + 16;
            if (nSortie > nLONGUEUR_MAX - 1) nSortie = nLONGUEUR_MAX - 1;
        }
    }
}

template <typename T>
int CXYString<T>::nAffecteToUTF8(const char* s, int n, int nCodePage) {
    if constexpr (_bLarge) {
        (void)s, (void)n, (void)nCodePage;
        return kOK;
    } else {
        _Libere();
        int nCode;
        if (!bLongueurSource(s, n, nCode)) return nCode;
        const unsigned nCP = nPage(nCodePage);
        if (nCP == 65001) return __nNew(n, s, n, 0);
        // Every byte of a code page takes at most four bytes in UTF-8.
        if (4LL * n >= 0x7FFFFF00LL) return kTropLong;
        nCode = __nNew(4 * n + 1, nullptr, 0, 0);
        if (nCode) return nCode;
        int k = MultiByteToUTF8(nCP, s, static_cast<unsigned long>(n), m_pData, static_cast<unsigned long>(4 * n + 1),
                                0);
        return _nFinConversion(k);
    }
}

template <typename T>
int CXYString<T>::nAffecteToUTF8(const wchar_t* s, int n, int) {
    if constexpr (_bLarge) {
        (void)s, (void)n;
        return kOK;
    } else {
        return __nConversion(s, n, 0, 65001, 0, nullptr);
    }
}

template <typename T>
int CXYString<T>::nAffecteUTF16(const unsigned short* s, int n, int nCodePage, int nFlags, const char* pszDefault) {
    _Libere();
    if (!s) return kOK;
    if (n == -1) {
        size_t len = XALIGN_utf16len(s);
        if (len > static_cast<size_t>(kMaxConversion)) return kTropLong;
        n = static_cast<int>(len);
    }
    if (n < 1) return kOK;
    int k;
    if constexpr (_bLarge) {
        (void)nCodePage, (void)nFlags, (void)pszDefault;
        // At most one character per unit.
        if (n > kMaxConversion) return kTropLong;
        int nCode = __nNew(n + 1, nullptr, 0, 0);
        if (nCode) return nCode;
        k = UTF16ToWideChar(s, n, m_pData, n);
    } else {
        const unsigned nCP = nPage(nCodePage);
        int nConv = UTF16ToMultiByte(nCP, static_cast<unsigned>(nFlags), s, n, nullptr, 0, pszDefault, nullptr);
        if (nConv <= 0) return kSansEffet;
        if (nConv > kMaxConversion) return kTropLong;
        int nCode = __nNew(nConv + 1, nullptr, 0, 0);
        if (nCode) return nCode;
        k = UTF16ToMultiByte(nCP, static_cast<unsigned>(nFlags), s, n, m_pData, nConv, pszDefault, nullptr);
    }
    return _nFinConversion(k);
}

template <typename T>
int CXYString<T>::nAffecteUTF32(const wchar_t* s, int n, int nCodePage, int nFlags, const char* pszDefault) {
    if constexpr (_bLarge) {
        (void)nCodePage, (void)nFlags, (void)pszDefault;
        _Libere();
        return nAffecteConversion(s, n);
    } else {
        return __nConversion(s, n, 0, nCodePage, nFlags, pszDefault);
    }
}

template <typename T>
bool CXYString<T>::bCreateY(TAutre*& pOut, int nCodePage) const {
    pOut = nullptr;
    int n = nGetLength();
    if (n == 0) return true;
    const unsigned nCP = nPage(nCodePage);
    // A flagged end marker is carried over as the other kind's marker; the
    // text before it alone is converted.
    const bool bMarque = nCP != 65001 && bMarqueFin(*this);
    const int nSource = bMarque ? n - 1 : n;
    TAutre* p = nullptr;
    int nLg = 0;
    bool bOk;
    if constexpr (_bLarge)
        bOk = STR_WCharToChar_AnyCodepage(m_pData, nSource, &p, &nLg, static_cast<int>(nCP));
    else
        bOk = STR_CharToWChar_AnyCodepage(m_pData, nSource, static_cast<int>(nCP), &p, &nLg, 0);
    if (!bOk) return false;
    if (bMarque) {
        auto* q = static_cast<TAutre*>(XMALLOC_pResize_(p, (static_cast<size_t>(nLg) + 2) * sizeof(TAutre)));
        if (!q) {
            XMALLOC_Del_(p);
            throw std::bad_alloc();
        }
        p = q;
        p[nLg] = CXYString<TAutre>::cMARQUE_FIN;
        p[nLg + 1] = 0;
    }
    pOut = p;
    return true;
}

template <typename T>
int CXYString<T>::nAffecteBinaire(const CKLBIN& bin) requires(sizeof(T) == 1) {
    return nAffecteConversion(reinterpret_cast<const char*>(bin.pGetData()), bin.nGetSize());
}

template int CXYString<char>::__nConversion(const wchar_t*, int, int, int, int, const char*);
template int CXYString<char>::nAffecteConversionExplicite(const CXYString<wchar_t>&, int, int, const char*);
template int CXYString<char>::nAffecteUTF8(const char*, int, int, int, const char*, int*);
template int CXYString<char>::nAffecteToUTF8(const char*, int, int);
template int CXYString<char>::nAffecteToUTF8(const wchar_t*, int, int);
template int CXYString<char>::nAffecteUTF16(const unsigned short*, int, int, int, const char*);
template int CXYString<char>::nAffecteUTF32(const wchar_t*, int, int, int, const char*);
template int CXYString<char>::_nFinConversion(int);
template bool CXYString<char>::bCreateY(wchar_t*&, int) const;
template int CXYString<char>::nAffecteBinaire(const CKLBIN&);

template int CXYString<wchar_t>::__nConversion(const char*, int, int, int, int, const wchar_t*);
template int CXYString<wchar_t>::nAffecteConversionExplicite(const CXYString<char>&, int, int, const wchar_t*);
template int CXYString<wchar_t>::nAffecteUTF8(const char*, int, int, int, const char*, int*);
template int CXYString<wchar_t>::nAffecteToUTF8(const char*, int, int);
template int CXYString<wchar_t>::nAffecteToUTF8(const wchar_t*, int, int);
template int CXYString<wchar_t>::nAffecteUTF16(const unsigned short*, int, int, int, const char*);
template int CXYString<wchar_t>::nAffecteUTF32(const wchar_t*, int, int, int, const char*);
template int CXYString<wchar_t>::_nFinConversion(int);
template bool CXYString<wchar_t>::bCreateY(char*&, int) const;

// ---- Free functions ----

namespace {
using AStr = CXYString<char>;
using WStr = CXYString<wchar_t>;

// 8-bit text to UTF-8 through a temporary wide string.
AStr VersUTF8(const char* s, int n, int nCodePage) {
    AStr r;
    const unsigned nCP = nPage(nCodePage);
    if (nCP == 65001) {
        r.nAffecteConversion(s, n);
        return r;
    }
    WStr w;
    if (w.__nConversion(s, n, 0, static_cast<int>(nCP), 0, nullptr) == kOK)
        r.__nConversion(w.pGetData(), w.nGetLength(), 0, 65001, 0, nullptr);
    return r;
}

// UTF-8 to 8-bit text through a temporary wide string.
AStr DepuisUTF8(const char* s, int n, int nCodePage) {
    AStr r;
    const unsigned nCP = nPage(nCodePage);
    if (nCP == 65001) {
        r.nAffecteConversion(s, n);
        return r;
    }
    WStr w;
    if (w.nAffecteUTF8(s, n) == kOK) r.__nConversion(w.pGetData(), w.nGetLength(), 0, static_cast<int>(nCP), 0, nullptr);
    return r;
}
}  // namespace

AStr PCWSTR_To_UTF8(const wchar_t* s) { return PCWSTR_N_To_UTF8(s, -1); }

AStr PCWSTR_N_To_UTF8(const wchar_t* s, int n) {
    AStr r;
    r.__nConversion(s, n, 0, 65001, 0, nullptr);
    return r;
}

AStr CWString_To_UTF8(const WStr& s) {
    AStr r;
    r.__nConversion(s.pGetData(), s.nGetLength(), 0, 65001, 0, nullptr);
    return r;
}

AStr PCWSTR_To_CAString(const wchar_t* s, int nCodePage, int n) {
    AStr r;
    r.__nConversion(s, n, 0, nCodePage, 0, nullptr);
    return r;
}

WStr UTF8_To_CWString(const char* s) { return UTF8_To_CWString(s, -1); }

WStr UTF8_To_CWString(const char* s, int n) {
    WStr r;
    r.nAffecteUTF8(s, n);
    return r;
}

WStr PCASTR_To_CWString(const char* s, int nCodePage, int n) {
    WStr r;
    r.__nConversion(s, n, 0, nCodePage, 0, nullptr);
    return r;
}

AStr PCASTR_To_UTF8(const char* s, int nCodePage) { return VersUTF8(s, -1, nCodePage); }

AStr PCASTR_N_To_UTF8(const char* s, int n, int nCodePage) { return VersUTF8(s, n, nCodePage); }

AStr UTF8_To_CAString(const char* s, int nCodePage) { return DepuisUTF8(s, -1, nCodePage); }

AStr UTF8_To_CAString(const char* s, int n, int nCodePage) { return DepuisUTF8(s, n, nCodePage); }

AStr CAString_To_UTF8(const AStr& s, int nCodePage) {
    const unsigned nCP = nPage(nCodePage);
    if (nCP == 65001) return s;
    AStr r;
    WStr w;
    if (w.nAffecteConversionExplicite(s, static_cast<int>(nCP), 0, nullptr) == kOK)
        r.nAffecteConversionExplicite(w, 65001, 0, nullptr);
    return r;
}
