// The counted string of the whole system, CXYString<char> (8-bit text in a
// code page or UTF-8) and CXYString<wchar_t> (UTF-32). A string is one
// pointer to the first character of a buffer made by the host's allocator
// (IStrMemAlloc), so buffers cross freely between modules and the virtual
// machine; copies share the buffer, every change first makes it private.
//
// Header words before the characters: see STStrMemHeader. A null pointer is
// the empty string; no operation leaves an empty buffer attached.
// Result codes: 0 success, 108 length out of range, other non-zero values
// come from the allocator unchanged; its 100 is thrown as std::bad_alloc.
//
// The members are compiled once, in kldstr.cpp, kldstrFormat.cpp and (the
// conversions between the kinds of text) kldstrConversion.cpp, for both
// instances.
#pragma once
#include <cstdarg>
#include <type_traits>

#include "base/abi/IStrMemAlloc.h"

class CKLBIN;

// What all counted buffers share, whatever their character width.
class CBaseStrMem {
public:
    // A 32-bit zero: an empty text of either width.
    static const unsigned int ChaineVide;

    // Drops one reference from the buffer at pData (null does nothing) and
    // gives the buffer back to the allocator when it was the last.
    static void s_ReleaseStrMem(unsigned char* pData);

    static STStrMemHeader* s_pEntete(const void* pData) {
        return reinterpret_cast<STStrMemHeader*>(const_cast<unsigned char*>(static_cast<const unsigned char*>(pData)) -
                                                 sizeof(STStrMemHeader));
    }
    static void s_AddRef(const void* pData) { __atomic_add_fetch(&s_pEntete(pData)->nRefCount, 1, __ATOMIC_RELAXED); }
    static int s_nGetRefCount(const void* pData) { return __atomic_load_n(&s_pEntete(pData)->nRefCount, __ATOMIC_ACQUIRE); }

protected:
    // The allocator's answer; 100 (out of memory) is thrown as std::bad_alloc,
    // or returned in a module whose policy does not throw on exhausted memory.
    static int _s_nVerifie(int nCode);
    // Calls of the module's allocator (CInformationModule::ms_piStrMemAlloc).
    static int _s_nAllocStrMem(unsigned char** ppData, unsigned long nBytes, unsigned int nOptions);
    static int _s_nReallocStrMem(unsigned char** ppData, unsigned long nBytes, unsigned int nOptions);
};

template <typename T>
class CXYString : public CBaseStrMem {
    static_assert(sizeof(T) == 1 || sizeof(T) == 4, "8-bit or 32-bit characters");
    // Members of one width only are constrained on sizeof(T) directly rather
    // than on this constant: clang 14 cannot match such out-of-line definitions.
    static constexpr bool _bLarge = sizeof(T) == 4;

public:
    // Padding side of nCompleteTronque and nConcatEntier.
    enum eREMPLISSAGE : int { REMPLISSAGE_AUCUN = 0, REMPLISSAGE_GAUCHE = 1, REMPLISSAGE_DROITE = 2 };
    // Which characters survive when a text is too long.
    enum eTRONCATION : int { TRONCATION_AUCUNE = 0, TRONCATION_GARDE_FIN = 1, TRONCATION_GARDE_DEBUT = 2 };
    // Whole comparison, or the first text taken only over the second's length.
    enum EOptionComparaison : int { COMPARAISON_ENTIERE = 0, COMPARAISON_DEBUT = 1 };

    // Longest content: 0x7FFFFEFF characters, and for wide strings no more
    // bytes than that, so that the 32-bit length word holds them.
    static constexpr int nLONGUEUR_MAX = static_cast<int>(0x7FFFFEFFu / sizeof(T));

    // Zero-terminated texts to hand out for a null string.
    static const T* const ChaineVide;
    static const T* const ChaineEspace;  // " ", wide strings only

    // ---- Construction, copy and release ----
    CXYString() noexcept : m_pData(nullptr) {}
    // Copy of a zero-terminated text; null, empty or too long gives the empty string.
    CXYString(const T* psz);
    CXYString(const CXYString& s) noexcept : m_pData(s.m_pData) {
        if (m_pData) s_AddRef(m_pData);
    }
    CXYString(CXYString&& s) noexcept : m_pData(s.m_pData) { s.m_pData = nullptr; }
    ~CXYString() { _Libere(); }

    // Shares the other's buffer.
    CXYString& operator=(const CXYString& s) noexcept {
        if (s.m_pData) s_AddRef(s.m_pData);
        _Libere();
        m_pData = s.m_pData;
        return *this;
    }
    CXYString& operator=(CXYString&& s) noexcept {
        if (this != &s) {
            _Libere();
            m_pData = s.m_pData;
            s.m_pData = nullptr;
        }
        return *this;
    }
    // Null or empty releases; a text of nLONGUEUR_MAX + 1 characters or more
    // leaves the string unchanged.
    CXYString& operator=(const T* psz);
    // The same with an explicit length (-1: up to the zero); a null text or a
    // length below 1 releases; too long: 108, unchanged.
    int nAffecteConversion(const T* psz, int nLen);

    // ---- Access ----
    // The text, never null.
    const T* pszGet() const { return m_pData ? m_pData : ChaineVide; }
    // The first character, or null for the empty string.
    const T* pGetData() const { return m_pData; }
    // Writable characters of a buffer made private by nSetLength or nUnshare.
    T* pGetBuffer() { return m_pData; }
    int nGetLength() const { return m_pData ? _pEntete()->nLength / static_cast<int>(sizeof(T)) : 0; }
    bool bEstVide() const { return nGetLength() == 0; }
    unsigned int nGetFlags() const { return m_pData ? _pEntete()->nFlags : 0; }
    // Sets the whole flags word (bit 0: the last character is an end marker)
    // of a buffer the string holds alone; nothing on the empty string.
    void SetFlags(unsigned int nFlags) {
        if (m_pData) _pEntete()->nFlags = nFlags;
    }
    // References to the buffer (0 for the empty string).
    int nGetRefCount() const { return m_pData ? s_nGetRefCount(m_pData) : 0; }
    // Takes over one reference held by the caller (a buffer from the host or
    // another module); the previous content is released.
    void Attache(T* pData) noexcept {
        _Libere();
        m_pData = pData;
    }
    // Hands the string's reference to the caller and leaves the string empty.
    T* pDetache() noexcept {
        T* p = m_pData;
        m_pData = nullptr;
        return p;
    }

    // ---- Buffer management ----
    // On an empty string: a buffer for nLen characters, and when pSrc is given
    // nCopy of its characters copied in. 0 characters allocates nothing.
    int __nNew(int nLen, const T* pSrc, int nCopy, unsigned nOptions);
    // Copies nLen characters to nPos, sets the length to nPos + nLen and
    // terminates; the caller guarantees the capacity. Nothing for null pSrc.
    void __FillDynStr(const T* pSrc, int nLen, int nPos);
    // Copy on write before a change that needs room for nLen characters.
    int __nPrepareModification(int nLen, int nOptions);
    int nUnshare() { return m_pData ? __nPrepareModification(nGetLength(), 0) : 0; }
    // Reserves room for nLen characters; the length is left to the caller.
    int nSetLength(int nLen);
    // Sets the length of a private buffer reserved beforehand and terminates
    // there; 0 releases. A length outside the capacity is ignored.
    void SetUtilLength(int nLen);

    // ---- Concatenation ----
    int nConcat(const T* psz, int nLen = -1);
    // An empty string shares s's buffer; otherwise s's end-marker bit comes along.
    int nConcat(const CXYString& s);
    int Add(const T* psz) requires(sizeof(T) == 4) { return nConcat(psz, -1); }
    int AddUTF32(T c) requires(sizeof(T) == 4) { return nConcat(&c, 1); }
    int nPrepend(const T* psz) requires(sizeof(T) == 4);
    // The concatenation of n zero-terminated texts (null counts as empty).
    int __nAffecteMultiple(int n, ...);
    int __nAffecteMultipleArgList(int n, va_list args);
    int __nConcatMultiple(int n, ...);
    int __nConcatMultipleArgList(int n, va_list args);
    // Appends nValue in base nBase (2 to 36), padded with '0' or cut to nWidth digits.
    template <typename TEntier>
    int nConcatEntier(TEntier nValue, int nWidth, eREMPLISSAGE eFill, eTRONCATION eCut, int nBase) requires(sizeof(T) == 4);

    // ---- Formatting (wide formats follow the Windows conventions) ----
    int nPrintf(const T* pszFormat, ...);
    int printf(const T* pszFormat, ...);
    int nPrintfArgList(const T* pszFormat, va_list args);
    int nAddPrintf(const T* pszFormat, ...);
    int nAddPrintfArgList(const T* pszFormat, va_list args);

    // ---- Cutting, padding, trimming ----
    int Tronque(int n);
    int Supprime(int nPos, int nCount);
    int nComplete(int n, T c);
    int nCompleteTronque(int n, T c, eREMPLISSAGE eFill, eTRONCATION eCut) requires(sizeof(T) == 4);
    int RTrim(T c) requires(sizeof(T) == 4);
    int Trim(T c) requires(sizeof(T) == 4);
    // Remove trailing / leading white space: tab, line feed, vertical tab,
    // form feed, carriage return and space, whatever the process locale.
    int SansBlancADroite() requires(sizeof(T) == 1);
    int SansBlancAGauche() requires(sizeof(T) == 1);
    // Maps the content in place through the locale service; 105 when the
    // mapping fails (the string is left as it was).
    int MapString(unsigned nMapFlags);

    // ---- Replacing ----
    // Number of characters replaced.
    int Remplace(T cOld, T cNew, int nStart) requires(sizeof(T) == 4);
    int Remplace(int nPos, int nCount, const T* psz, int nLen);
    int Remplace(const T* pszFind, const T* pszBy, int nStart);
    int RemplaceBinaire(const T* pFind, int nFind, const T* pBy, int nBy, int nStart);

    // ---- Extracting and searching ----
    int nMilieu(CXYString& out, int nStart, int nCount) const;
    bool bExtraitChaine(int n, const T* pszSep, CXYString* pOut) const;
    bool bExtraitChainePos(int n, const T* pszSep, const T** ppStart, int* pnLen) const requires(sizeof(T) == 4);
    int nPos(const T* psz, int nStart = 0) const;
    int nPosBinaire(const T* p, int nLen, int nStart) const requires(sizeof(T) == 1);
    // nPos ignoring case: 8-bit characters are upper-cased by code page
    // 1252's letters (the same answer in every process locale), wide ones
    // by the platform's towupper.
    int nUpPos(const T* psz, int nStart = 0) const;
    int nPosFin(const CXYString* s, int nStart) const requires(sizeof(T) == 4);
    int nPosFin(T c, int nStart) const requires(sizeof(T) == 4);

    // ---- Comparing ----
    bool bCommencePar(const T* psz) const;
    bool bTerminePar(const T* psz) const requires(sizeof(T) == 1);
    bool bTermineParSouple(const T* psz, int nLen) const requires(sizeof(T) == 4);
    int nCompareToBinaire(const T* psz) const;
    static int s_nCompareBinaire(const CXYString& a, const CXYString& b, int n) requires(sizeof(T) == 4);
    // Loose comparisons: case and accents ignored through the locale service,
    // spaces around the texts ignored. Lengths may be -1.
    static int __s_nCompareSouple(const T* a, int nA, const T* b, int nB, EOptionComparaison eOpt) requires(sizeof(T) == 4);
    static int s_nCompareSouple(const T* a, int nA, const T* b, int nB, EOptionComparaison eOpt) requires(sizeof(T) == 4);
    static bool __s_bContientSouple(const T* a, int nA, const T* b, int nB) requires(sizeof(T) == 4);

    // ---- Conversions between the kinds of text (kldstrConversion.cpp) ----
    // Each drops the content first; a null source or a length below 1 (after
    // -1, up to the zero, is resolved) leaves the string empty and returns 0.
    // Code page -1 is the current one. 105: the conversion produced nothing;
    // 108: size out of range (the string is then empty).
    using TAutre = std::conditional_t<_bLarge, char, wchar_t>;
    // The other kind's end marker and this kind's.
    static constexpr T cMARQUE_FIN = static_cast<T>(_bLarge ? 0xFFFFFFFFu : 0xFFu);

    // The other kind's text in nCodePage, with room for nExtra more
    // characters. Towards wide text 1252 without flags converts by table;
    // every other case asks the code-page services for the size first.
    int __nConversion(const TAutre* s, int n, int nExtra, int nCodePage, int nFlags, const T* pszDefault);
    // A whole string of the other kind (embedded zeros included). Unless the
    // code page is 65001, a flagged end marker is not converted: the text
    // before it is, this kind's marker is appended and the flags word set to 1.
    int nAffecteConversionExplicite(const CXYString<TAutre>& src, int nCodePage, int nFlags = 0,
                                    const T* pszDefault = nullptr);
    // UTF-8 input: to wide text (the other arguments are not used), or to
    // 8-bit text in nCodePage (65001 copies).
    int nAffecteUTF8(const char* s, int n, int nCodePage = 65001, int nFlags = 0, const char* pszDefault = nullptr,
                     int* pbDefaultUsed = nullptr);
    // 8-bit text in nCodePage, or wide text, to UTF-8. A wide string holds no
    // UTF-8: both do nothing there and return 0.
    int nAffecteToUTF8(const char* s, int n, int nCodePage);
    int nAffecteToUTF8(const wchar_t* s, int n, int nCodePage = 0);
    // UTF-16 units (-1: up to the zero unit) to this kind; surrogate pairs
    // are joined, lone surrogates kept. nCodePage applies to 8-bit strings.
    int nAffecteUTF16(const unsigned short* s, int n, int nCodePage = -1, int nFlags = 0,
                      const char* pszDefault = nullptr);
    // Wide text to this kind: a copy for wide strings.
    int nAffecteUTF32(const wchar_t* s, int n, int nCodePage = -1, int nFlags = 0, const char* pszDefault = nullptr);
    // A newly allocated zero-terminated copy in the other kind (malloc: free
    // it with free); null and true for the empty string; false when the
    // conversion fails. The end marker is carried over as above.
    bool bCreateY(TAutre*& pOut, int nCodePage) const;
    // The bytes of a binary value become the content.
    int nAffecteBinaire(const CKLBIN& bin) requires(sizeof(T) == 1);

private:
    STStrMemHeader* _pEntete() const { return s_pEntete(m_pData); }
    bool _bPartage() const { return s_nGetRefCount(m_pData) > 1; }
    void _Libere() noexcept {
        if (m_pData) {
            s_ReleaseStrMem(reinterpret_cast<unsigned char*>(m_pData));
            m_pData = nullptr;
        }
    }
    void _SetLongueur(int nLen);
    void _EffaceMarqueFin() { _pEntete()->nFlags &= ~1u; }
    int _nAjouteRepete(T c, int n);
    int _nRemplaceContenu(const T* p, int n);
    int _nFormate(const T* pszFormat, va_list args, bool bAjoute);
    // Ends a conversion that wrote k characters into the buffer
    // (kldstrConversion.cpp).
    int _nFinConversion(int k);

    T* m_pData;
};

static_assert(sizeof(CXYString<char>) == sizeof(void*), "a string is one pointer");
static_assert(sizeof(CXYString<wchar_t>) == sizeof(void*), "a string is one pointer");

template <> const char* const CXYString<char>::ChaineVide;
template <> const wchar_t* const CXYString<wchar_t>::ChaineVide;
template <> const wchar_t* const CXYString<wchar_t>::ChaineEspace;

extern template class CXYString<char>;
extern template class CXYString<wchar_t>;
