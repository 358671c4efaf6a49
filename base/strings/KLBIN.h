// The binary value of the application language (a buffer): a run of bytes
// with a length, zeros allowed, never read as text unless a caller says so.
// It lives on the same counted buffers as CXYString (header before the first
// byte, host allocator), so binary values cross between modules and the
// virtual machine as they are; copies share, changes copy on write. Unlike a
// string, no zero is written after the bytes and a value may keep a buffer of
// length 0.
//
// Result codes: 0; 105 a conversion produced nothing; 108 a size out of range
// (0 to 0x7FFFFEFF bytes); other allocator codes passed on; the allocator's
// 100 is thrown as std::bad_alloc. On 108 an assigning or converting
// operation leaves the value empty, an appending or sizing one unchanged.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/strings/kldstr.h"

class CKLBIN : public CBaseStrMem {
public:
    // Largest content in bytes.
    static constexpr int nTAILLE_MAX = 0x7FFFFEFF;

    CKLBIN() noexcept : m_pData(nullptr) {}
    // A copy of n bytes (0, a negative n or a null p: the empty value).
    CKLBIN(const unsigned char* p, int n);
    // Shares the other value's buffer.
    CKLBIN(const CKLBIN& o) noexcept : m_pData(o.m_pData) {
        if (m_pData) s_AddRef(m_pData);
    }
    CKLBIN(CKLBIN&& o) noexcept : m_pData(o.m_pData) { o.m_pData = nullptr; }
    ~CKLBIN() { _Libere(); }
    CKLBIN& operator=(const CKLBIN& o) noexcept {
        if (o.m_pData) s_AddRef(o.m_pData);
        _Libere();
        m_pData = o.m_pData;
        return *this;
    }
    CKLBIN& operator=(CKLBIN&& o) noexcept {
        if (this != &o) {
            _Libere();
            m_pData = o.m_pData;
            o.m_pData = nullptr;
        }
        return *this;
    }

    // ---- Access ----
    // The first byte, or null for the empty value.
    const unsigned char* pGetData() const { return m_pData; }
    // Writable bytes of a buffer made private by a sizing operation.
    unsigned char* pGetBuffer() { return m_pData; }
    int nGetSize() const { return m_pData ? s_pEntete(m_pData)->nLength : 0; }
    // Capacity in bytes of the buffer (0 without one).
    int nGetMemorySize() const { return m_pData ? static_cast<int>(s_pEntete(m_pData)->nCapacity) : 0; }
    bool bEstVide() const { return nGetSize() == 0; }
    unsigned int nGetFlags() const { return m_pData ? s_pEntete(m_pData)->nFlags : 0; }
    // Sets the whole flags word of a buffer the value holds alone.
    void SetFlags(unsigned int nFlags) {
        if (m_pData) s_pEntete(m_pData)->nFlags = nFlags;
    }
    int nGetRefCount() const { return m_pData ? s_nGetRefCount(m_pData) : 0; }
    // Takes over one reference held by the caller; the old content is released.
    void Attache(unsigned char* pData) noexcept {
        _Libere();
        m_pData = pData;
    }
    // Hands the value's reference to the caller and leaves the value empty.
    unsigned char* pDetache() noexcept {
        unsigned char* p = m_pData;
        m_pData = nullptr;
        return p;
    }

    // ---- Sharing and sizing (nOptions goes to the allocator) ----
    // Drops the buffer; n = 0 leaves the value empty; otherwise shares
    // other's buffer and keeps its first n bytes (-1: all of them).
    void Assign(const CKLBIN* other, int n);
    // Assign without the drop: shares, then Tronque(n). An empty other does
    // nothing.
    void _Assign(const CKLBIN* other, int n);
    // Drops the buffer and takes over other's without a new reference;
    // other is left empty.
    void Take(CKLBIN* other) noexcept;
    // On an empty value: a buffer of nSize bytes, length nLen (also when p is
    // null), nLen bytes of p copied in when given. nSize 0 allocates nothing.
    int _nNew(int nSize, const unsigned char* p, int nLen, unsigned nOptions);
    // Copy on write before a change that needs nSize bytes: a shared buffer
    // is left for a private one of nSize bytes holding the first bytes (as
    // many as fit) with a zero flags word; a private one grows when smaller.
    int __nPrepareModification(int nSize, unsigned nOptions);
    // Initialises a value that holds no buffer: a copy of n bytes, empty for
    // a null p or n of 0.
    int nAssignInit(const unsigned char* p, int n);
    // Replaces the content (n = 0 empties). A private buffer is reused, a
    // shared one left for a new one. A null p writes no bytes: a reused
    // buffer keeps its length, a new one gets length n.
    int nAssign(const unsigned char* p, int n, unsigned nOptions = 0);
    // Private with room for n bytes and length n; the bytes past the old
    // length are undefined.
    int nSetSize(int n, unsigned nOptions = 0);
    // Private with room for n bytes, the length unchanged (an empty value
    // gets a buffer of length 0).
    int nSetMemorySize(int n, unsigned nOptions = 0);
    // Sets the stored length of a private buffer; a length beyond its
    // capacity is ignored.
    void SetUtilSize(int n);
    // Copies n bytes to nPos and sets the length to nPos + n; the caller
    // guarantees the capacity. Nothing for a null p.
    void __FillDynBin(const unsigned char* p, int n, int nPos);

    // ---- Editing ----
    // Keeps the first n bytes (nothing for n < 0, above the length or an
    // empty value); clears the end-marker flag and makes the value private.
    void Tronque(int n);
    // Removes up to nCount bytes at nPos.
    void Supprime(int nPos, int nCount);
    // Replaces up to nCount bytes at nPos by the bytes of by.
    int Remplace(int nPos, int nCount, const CKLBIN& by);
    // Appends n bytes; a null p writes none (an existing length is kept).
    int nConcat(const unsigned char* p, int n);
    // This value becomes a followed by b. Bit 0 of nOptions lets a's buffer
    // move into this value when nothing else shares it.
    int nConcatInit(CKLBIN* a, const CKLBIN* b, unsigned nOptions);
    // Appends the bytes of up to three zero-terminated texts (null allowed).
    int nConcatString(const char* a, const char* b = nullptr, const char* c = nullptr);
    // Appends add after sep, without doubling sep; with bNoSepWhenEmpty an
    // empty value gets no separator.
    int nConcatSeparateur(const CKLBIN* sep, const CKLBIN* add, int bNoSepWhenEmpty);
    // The content becomes nCount copies of the n bytes of p.
    int __nRepete(const unsigned char* p, int n, int nCount);

    // ---- Reading ----
    // Bytes compared over the shorter length, then the shorter is smaller;
    // null counts as empty. <0, 0, >0.
    static int nCompare(const CKLBIN* a, const CKLBIN* b);
    // The same over the first n bytes of each.
    static int nCompare(const CKLBIN* a, const CKLBIN* b, int n);
    static bool bCommencePar(const CKLBIN* a, const CKLBIN* b);
    static bool bContient(const CKLBIN* a, const CKLBIN* b);
    static bool bTerminePar(const CKLBIN* a, const CKLBIN* b);
    // First position at or after nStart of the n bytes of p, or -1.
    int nPos(const unsigned char* p, int n, int nStart) const;
    // nCount bytes from nStart (-1 or past the end: to the end); the empty
    // value for a start outside the value, a count of 0 or an allocation
    // failure.
    CKLBIN clMilieu(int nStart, int nCount) const;
    int nMilieu(CKLBIN* out, int nStart, int nCount) const;

    // ---- Text held in a binary value ----
    // n wide characters (n <= 0 empties) as 8-bit text in a code page, with
    // nExtra spare bytes.
    int nAffecteToANSI(const wchar_t* s, int n, int nCodePage, int nFlags, const char* pszDefault,
                       int* pbDefaultUsed, int nExtra = 0);
    // The same from a value holding wide characters (its size / 4); a
    // flagged final 0xFFFFFFFF becomes a final 0xFF (flags word 1) unless the
    // code page is 65001.
    int nAffecteToANSI(const CKLBIN* wide, int nCodePage, int nFlags, const char* pszDefault, int* pbDefaultUsed);
    // 8-bit text (n -1: up to its zero) as wide characters of 4 bytes.
    int nAffecteToUNICODE(const char* s, int n, int nCodePage, int nFlags);
    // 8-bit text from one code page to another.
    int nAffecteANSIToANSI(const char* s, int n, int nFromCodePage, int nToCodePage);

private:
    STStrMemHeader* _pEntete() const { return s_pEntete(m_pData); }
    bool _bPartage() const { return s_nGetRefCount(m_pData) > 1; }
    void _Libere() noexcept {
        if (m_pData) {
            s_ReleaseStrMem(m_pData);
            m_pData = nullptr;
        }
    }
    int _nAffecteConverti(const wchar_t* s, int n, int nCodePage, int nFlags, const char* pszDefault,
                          int* pbDefaultUsed, int nExtra);

    unsigned char* m_pData;
};
static_assert(sizeof(CKLBIN) == sizeof(void*), "a binary value is one pointer");

// A view of a text or binary value without ownership: its buffer pointer and
// its language type (16 wide string, 19 8-bit string, 28 binary).
struct STManipAUB {
    enum : unsigned short { TYPE_CHAINE_UNICODE = 16, TYPE_CHAINE_ANSI = 19, TYPE_BINAIRE = 28 };

    const void* pData;
    unsigned short nType;

    // The buffer as a zero-terminated text, or an empty text for null.
    const char* pszGetStringA() const;
    const wchar_t* pszGetStringW() const;
    // The bytes with the text's terminator (19: length + 1, 16: length + 4,
    // 28: the length). An empty text gives a 32-bit zero of size 1 or 4, an
    // empty binary value size 0; another type a zero of size 0.
    const unsigned char* pbyGetContenu(unsigned long& nSize) const;
    // The bytes without terminator (types 16, 19, 28), else size 0.
    const unsigned char* pbyGetContenuUtile(unsigned long& nSize) const;
    // Characters: 16 bytes / 4, 19 and 28 bytes, else 0.
    int nGetLongueur() const;
    // Bytes for types 16, 19 and 28, else 0.
    int nGetTailleUtile() const;
};
static_assert(offsetof(STManipAUB, pData) == 0);
static_assert(offsetof(STManipAUB, nType) == 8);
static_assert(sizeof(STManipAUB) == 16);
