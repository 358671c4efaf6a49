// A string builder of the bar-code module: a buffer that grows by a fixed
// step and to which texts, converted texts and numbers are appended (the
// EAN-128 human-readable text is built with the wide form). Instantiated for
// char and wchar_t.
//
// Every append reports whether it was made: a buffer that cannot grow keeps
// its text and its capacity, the append is dropped and the builder remembers
// the failure (bEchec), so that a caller never hands out a shorter text
// without knowing it.
#pragma once
#include <cstddef>
#include <cstdint>

template <typename T>
class CXYStringConcat {
public:
    explicit CXYStringConcat(uint64_t nPas = 1024) : m_nPas(nPas ? nPas : 1) {}
    ~CXYStringConcat();
    CXYStringConcat(const CXYStringConcat&) = delete;
    CXYStringConcat& operator=(const CXYStringConcat&) = delete;

    // ---- Appends: false when the buffer could not grow (text unchanged) ----
    // A null text or a count not above 0 appends nothing (true).
    bool AddAnsi(const char* s, long n, unsigned int nCodePage);
    bool AddAnsiToUTF8(const char* s, long n, unsigned int nCodePage);
    bool AddWide(const wchar_t* s, long n, unsigned int nCodePage);
    // The text itself, n characters.
    bool Add(const T* s, long n);
    // UTF-8 converted into out (char: to the code page; wchar_t: from UTF-8);
    // out holds n + 1 characters. Returns the characters written.
    static long _nUTF8ToX(const char* s, long n, T* out, int nCodePage);

    // Pads a digit text with leading "0" up to nWidth characters (the buffer
    // holds nWidth + 1).
    static void _AddPrefix0(T* pszDigits, int nWidth);
    // The decimal text of v, padded with "0" to nWidth when v is above 0 and
    // nWidth is not -1; the whole text is appended, never cut.
    bool AddNumber(int v, int nWidth);
    bool AddNumber(long v, int nWidth);
    // The 8 binary digits of v, most significant first when bPoidsFort is not 0.
    bool AddNumberBinary(unsigned char v, int bPoidsFort);
    // Upper-case hexadecimal: 2, 4, 8 and 16 digits.
    bool AddNumberHexa(unsigned char v);
    bool AddNumberHexa(unsigned short v);
    bool AddNumberHexa(unsigned int v);
    bool AddNumberHexa(unsigned long v);

    // ---- Reading ----
    // First occurrence at or after nFrom; -1 when absent or the text is empty.
    long nPos(T c, long nFrom) const;
    long nPos(const T* s, long nFrom) const;
    void Majuscule();
    bool bEstEgal(const T* s) const;

    const T* pszGet() const { return m_pBuffer ? m_pBuffer : ChaineVide; }
    uint64_t nGetLongueur() const { return m_nLongueur; }
    uint64_t nGetCapacite() const { return m_nCapacite; }
    // An append was dropped since the builder was made (or Vide).
    bool bEchec() const { return m_bEchec; }
    void Vide();

    static constexpr T ChaineVide[1] = {0};

    // The reallocation, replaceable by tests (null: realloc).
    static inline void* (*ms_pfnRealloc)(void*, size_t) = nullptr;

private:
    // Makes room for n more characters (and the terminator).
    bool _bReserve(uint64_t n);
    bool _bAddAscii(const char* s, size_t n);
    // v in nChiffres upper-case hexadecimal digits, zeros in front.
    bool _bAddHexa(unsigned long long v, int nChiffres);

    T* m_pBuffer = nullptr;
    uint64_t m_nLongueur = 0;
    uint64_t m_nCapacite = 0;
    uint64_t m_nPas;
    bool m_bEchec = false;
};

// Defined for char and wchar_t in XYStringConcat.cpp.
