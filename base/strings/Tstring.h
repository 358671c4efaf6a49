// The everyday owned strings: CTString (wide) and CTStringAnsi (8-bit, code
// page 1252 by default), and the wide strings that format themselves when
// built (CTStringFormat, CTStringFormatMessage). Each is one pointer to an
// exact heap block (malloc/realloc/free) holding a zero-terminated text, or
// null for the empty text: no count, no stored length, no spare capacity.
// Copies copy the text; blocks handed over or taken must come from the
// process heap. Out of memory throws std::bad_alloc. Indexes and counts the
// caller passes must lie within the text where a member says so.
#pragma once
#include <cstdarg>

template <typename T>
class CXYString;
// Where "..." goes in a shortened text (values in STR.h).
enum eELLIPSISPOSITION : int;

class CTString {
public:
    CTString() = default;
    CTString(const CTString& s);
    CTString(CTString&& s) noexcept : m_psz(s.m_psz) { s.m_psz = nullptr; }
    CTString(const wchar_t* s);  // null gives empty
    CTString(const wchar_t* s, long n);
    CTString(const wchar_t* a, const wchar_t* b, const wchar_t* c);
    // An 8-bit text in code page 1252.
    CTString(const char* s);
    ~CTString();

    CTString& operator=(const CTString& s);
    CTString& operator=(CTString&& s) noexcept;
    CTString& operator=(const wchar_t* s);
    CTString& operator=(wchar_t* s);
    CTString& operator=(wchar_t c);

    // Copy of s; null or empty s frees the block; the block is reused when
    // the text keeps its length. s may point into this string's own text.
    void Set(const wchar_t* s);
    void SetUNICODE(const wchar_t* s);
    // The first n characters of s, or all of s when it is shorter.
    void Set(const wchar_t* s, unsigned long n);
    // Exactly n characters of s, zeros included, then a terminator.
    void SetFromBinary(const wchar_t* s, unsigned long n);
    // The one-character text c; 0 empties the string.
    void Set(wchar_t c);
    // The concatenation of up to four texts (null counts as empty).
    void Set(const wchar_t* a, const wchar_t* b, const wchar_t* c, const wchar_t* d = nullptr);
    // A copy of the counted string's characters (null or empty: empty).
    void Set(const CXYString<wchar_t>& s);
    void Set(const CXYString<wchar_t>* s);
    // n bytes of s (-1: up to its terminator) converted from code page cp
    // (0 and 1252 by the library's table, 65001 UTF-8, -1 the current code
    // page of the locale service). Null s empties the string; an empty s or a
    // text that does not convert gives an empty block.
    void SetANSIEx(const char* s, int n, unsigned int cp);
    // The standard form of s (upper case without accents, by the locale
    // service); s may be the string's own text.
    void SetStandard(const wchar_t* s);
    void SetI4(int n);
    void SetI8(long n);

    void Vide();
    // Takes p (a heap block holding a zero-terminated text, or null).
    void SetBuffer(wchar_t* p);
    // Takes the other's block; the other becomes empty.
    void Transfert(CTString& other);
    // Resizes the block to n + 1 characters, keeping what fits; writes no
    // terminator.
    void _SetBufferSize(unsigned long n);

    // Never null.
    const wchar_t* pszGet() const;
    long nTaille() const;
    // 0 <= i <= length. Reading an empty string gives 0; writing into one
    // does nothing.
    wchar_t cGetChar(long i) const;
    void SetChar(long i, wchar_t c);

    // Appending and inserting; null texts count as empty.
    void Add(const wchar_t* s);
    // The first n characters of s (n >= 1), the last not counted when it is
    // a terminator.
    void Add(const wchar_t* s, int n);
    void Add(wchar_t c);
    void Add(const wchar_t* a, const wchar_t* b, const wchar_t* c);
    void Add(const CXYString<wchar_t>& s);
    void Add(const CXYString<wchar_t>* s);
    void AddI4(int n);
    void AddI8(long n);
    void Insert(wchar_t c);
    // The first n characters of s (-1: all) at index pos (>= 0; past the end
    // appends).
    void Insert(const wchar_t* s, int n, int pos);
    CTString operator+(const wchar_t* s) const;

    // Windows-style printf ("%s" a wide text, "%S" an 8-bit one, see
    // WinPrintf.h) into the string; returns the formatter's result (-1 on a
    // malformed format).
    int FormatV(const wchar_t* format, va_list args);
    int printf(const wchar_t* format, ...);
    int AddPrintf(const wchar_t* format, ...);
    // Messages through the FormatMessage calls of FormatMessage.h with an
    // allocated output from a text: FormatMessageW (printf-style) and
    // FormatMessageWin (numbered inserts). On a non-zero result the text is
    // replaced; 0 leaves it unchanged.
    unsigned int FormatMessageW(const wchar_t* format, ...);
    unsigned int FormatMessageWin(const wchar_t* format, ...);
    // Creates a new, empty file with a unique name in the temporary directory
    // ($TMPDIR, else /tmp), exclusively and readable by its owner only, and
    // sets the string to its path; the caller removes the file. A '/' in the
    // prefix becomes '_'. The string becomes empty when no file could be
    // created.
    void FichierTemporaire(const wchar_t* prefix);

    // Cutting, padding, case and mapping, in place.
    void Tronque(long i);
    void TronqueDebut(long n);
    void Coupe(long start, long n);
    // Pads with c, or cuts, to exactly n characters.
    void Complete(long n, wchar_t c);
    // src shortened to max characters with "..." at the end, in the middle
    // or at the start (STR_Ellipsis); null or empty src, max below 3 or an
    // unknown pos empty the string. src may be the string's own text.
    void Ellipse(const wchar_t* src, unsigned long max, eELLIPSISPOSITION pos);
    void Trim();
    void Trim(wchar_t c);
    void LTrim(wchar_t c);
    void RTrim(wchar_t c);
    // Removes trailing U+0020 only.
    void SansEspace();
    void Renverse();
    // Case and accents through the module's locale service, which must be
    // set (as for every locale-aware function of the string library).
    void Majuscule();
    void Minuscule();
    void SansAccent();
    void MapStringEx(unsigned int flags);
    // U+0020 becomes U+00A0.
    void Insecable();

    // Extracting.
    CTString clGauche(long n) const;
    CTString clDroite(long n) const;
    CTString clMilieu(long start, long n) const;
    CTString clMilieu(long start) const;
    CTString clContientUniquement(const wchar_t* set) const;
    CTString clExclu(const wchar_t* set) const;
    // The string becomes the part of s before (Debut) or after (Fin) the
    // first (Premier) or last (Dernier) c, and the result points after that
    // c in s. When s has no c: the string becomes all of s and the result is
    // null; the Existant forms instead empty the string and return s. s must
    // not be this string's own text.
    const wchar_t* pszSetDebutPremier(const wchar_t* s, wchar_t c);
    const wchar_t* pszSetDebutDernier(const wchar_t* s, wchar_t c);
    const wchar_t* pszSetDebutPremierExistant(const wchar_t* s, wchar_t c);
    const wchar_t* pszSetDebutDernierExistant(const wchar_t* s, wchar_t c);
    const wchar_t* pszSetFinPremier(const wchar_t* s, wchar_t c);
    const wchar_t* pszSetFinDernier(const wchar_t* s, wchar_t c);
    const wchar_t* pszSetFinPremierExistant(const wchar_t* s, wchar_t c);
    const wchar_t* pszSetFinDernierExistant(const wchar_t* s, wchar_t c);

    // Searching (-1: not found, or an empty string).
    long nPos(wchar_t c, long start = 0) const;
    long nPos(const wchar_t* p, long start = 0) const;
    long nRPos(wchar_t c) const;
    long nRPos(const wchar_t* p) const;
    // Case ignored by the platform's towupper.
    long nUpPos(const wchar_t* p, long start = 0) const;
    long nPosParmi(const wchar_t* set) const;
    long nNbOcc(const wchar_t* p) const;
    bool bCommencePar(const wchar_t* p) const;
    bool bTerminePar(const wchar_t* p) const;
    bool bTerminePar(wchar_t c) const;
    // Case and accents ignored by the locale service.
    bool bCommenceParI(const wchar_t* p) const;
    bool bTermineParI(const wchar_t* p) const;
    bool operator==(const CTString& s) const;
    bool operator!=(const CTString& s) const { return !(*this == s); }
    bool operator==(const wchar_t* s) const { return bEstEgal(s); }
    bool operator!=(const wchar_t* s) const { return !bEstEgal(s); }
    bool bEstEgal(const wchar_t* s) const;
    bool bEstEgalI(const wchar_t* s) const;
    bool bEstEgalI(const CTString& s) const { return bEstEgalI(s.pszGet()); }

    // Replacing: every occurrence of p at or after start, left to right
    // without overlap; RemplaceI ignores case by the platform's towupper.
    void Remplace(const wchar_t* p, const wchar_t* r, long start = 0);
    void RemplaceI(const wchar_t* p, const wchar_t* r, long start = 0);
    void Remplace(wchar_t a, wchar_t b, long start = 0);
    // The n characters at start (within the text) become r.
    void Remplace(long start, long n, const wchar_t* r);

    // Separated fields: field i (from 0) lies between the i-th and the
    // (i+1)-th separator, the last runs to the end. False when there are
    // fewer fields, the separator is empty, or the string holds nothing
    // (null; an empty block has one empty field). Outputs are left alone on
    // failure.
    bool bExtraitChainePos(long i, const wchar_t* sep, const wchar_t** start, long* len) const;
    bool bExtraitChaine(long i, const wchar_t* sep, CTString* out) const;
    bool bExtraitPosTailleChaine(long i, const wchar_t* sep, int* pos, long* len) const;
    // Field i becomes r.
    bool bExtraitEtRemplaceChaine(long i, const wchar_t* sep, const wchar_t* r);
    bool bExtraitChainePos(unsigned long i, wchar_t sep, const wchar_t** start, long* len) const;
    // Finds no field in an empty block either.
    bool bExtraitChaine(unsigned long i, wchar_t sep, CTString* out) const;
    // Token i of the text split on runs of delims (no empty tokens).
    bool bExtraitChaineTok(long i, const wchar_t* delims, CTString* out) const;

    // The unsigned number in base (digits 0-9, then letters either case for
    // 10-35) at the start of the n characters at start (-1: to the end); the
    // first character that is not a digit of the base ends it.
    unsigned long nVal(int base, int start = 0, int n = -1) const;

private:
    wchar_t* m_psz = nullptr;
};
static_assert(sizeof(CTString) == sizeof(void*), "a CTString is one pointer");

class CTStringFormat : public CTString {
public:
    explicit CTStringFormat(const wchar_t* format, ...);
};

// A string formatted by its constructor as a message of the modules
// (printf-style placeholders, FormatMessageW with an allocated output). The
// formatting goes through ms_pfnFormate, which the resource layer may point
// at its own formatter; by default it formats with FormatMessageW. The hook
// fills out and returns the number of characters produced (0 on failure,
// out then left empty).
class CTStringFormatMessage : public CTString {
public:
    using PFNFORMATE = unsigned int (*)(const wchar_t* format, CTString* out, va_list* args);
    static PFNFORMATE ms_pfnFormate;
    // The default hook.
    static unsigned int s_nFormateParDefaut(const wchar_t* format, CTString* out, va_list* args);

    explicit CTStringFormatMessage(const wchar_t* format, ...);
};

class CTStringAnsi {
public:
    CTStringAnsi() = default;
    CTStringAnsi(const char* s);
    CTStringAnsi(const CTStringAnsi& s);
    CTStringAnsi(CTStringAnsi&& s) noexcept : m_psz(s.m_psz) { s.m_psz = nullptr; }
    // A wide text converted to code page 1252.
    CTStringAnsi(const wchar_t* s);
    ~CTStringAnsi();

    CTStringAnsi& operator=(const CTStringAnsi& s);
    CTStringAnsi& operator=(CTStringAnsi&& s) noexcept;
    CTStringAnsi& operator=(const char* s);
    CTStringAnsi& operator=(char* s);
    CTStringAnsi& operator=(char c);

    // n characters of s (-1: all) converted to code page cp (no default
    // character); null or empty s, or a text that does not convert, empties
    // the string.
    void _Set(const wchar_t* s, int n, unsigned int cp);
    void Set(const char* s);
    // min(n, length of s) bytes; s must be zero-terminated.
    void Set(const char* s, int n);
    void Set(char c);

    CTStringAnsi& Vide();
    bool bEstVide() const { return !m_psz || !*m_psz; }
    void SetBuffer(char* p);
    void _SetBufferSize(unsigned long n);
    const char* pszGet() const;
    int nTaille() const;
    // The byte as an unsigned value.
    unsigned char cGetChar(int i) const;
    void SetChar(int i, char c);

    void Add(const char* s);
    void Add(const char* s, int n);
    void Add(char c);
    // s converted to code page cp; null or empty s does nothing.
    void Add(const wchar_t* s, unsigned int cp);
    CTStringAnsi operator+(const char* s) const;
    void Insert(char c);
    void Insert(const char* s, int n, int pos);

    // The platform's printf conventions ("%s" an 8-bit text).
    int FormatV(const char* format, va_list args);
    int printf(const char* format, ...);

    void Tronque(int i);
    void Coupe(int start, int n);
    void Complete(int n, char c);
    void Trim();
    void LTrim(char c);
    void RTrim(char c);
    void SansEspace();
    // Byte by byte through the platform's toupper/tolower.
    void Majuscule();
    void Minuscule();
    void MapStringEx(unsigned int flags);

    CTStringAnsi clGauche(int n) const;
    CTStringAnsi clDroite(int n) const;
    CTStringAnsi clMilieu(int start, int n) const;
    CTStringAnsi clMilieu(int start) const;
    CTStringAnsi clContientUniquement(const char* set) const;

    int nPos(char c, int start = 0) const;
    int nPos(const char* p, int start = 0) const;
    int nRPos(char c) const;
    int nRPos(const char* p) const;
    // ASCII case ignored through the platform's toupper.
    int nUpPos(const char* p, int start = 0) const;
    int nPosParmi(const char* set) const;
    int nNbOcc(const char* p) const;
    bool bEstEgal(const char* s) const;
    bool bCommencePar(const char* p) const;
    bool bTerminePar(const char* p) const;
    // ASCII case ignored (strcasecmp); accents count.
    bool bEstEgalI(const char* s) const;
    bool bCommenceParI(const char* p) const;
    bool bTermineParI(const char* p) const;

    // Every occurrence of p from the start; an empty p changes nothing.
    void Remplace(const char* p, const char* r);
    void Remplace(char a, char b, int start = 0);
    void Remplace(int start, int n, const char* r);

    bool bExtraitChainePos(int i, const char* sep, const char** start, int* len) const;
    bool bExtraitChaine(int i, const char* sep, CTStringAnsi* out) const;

private:
    char* m_psz = nullptr;
};
static_assert(sizeof(CTStringAnsi) == sizeof(void*), "a CTStringAnsi is one pointer");
