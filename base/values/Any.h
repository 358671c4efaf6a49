// CAny, the value of any type of the application language, and the one form
// in which values cross every boundary: between the virtual machine and the
// controls, as arguments and results of language functions, in table columns
// and in replication files. The record is exchanged with the virtual machine
// as it stands, so its 56 bytes are a fixed layout:
//   @0  leading word (0 from the constructor; not part of the value)
//   @4  the holder: a pointer to its table of operations (8 bytes),
//   @12 the type word: type code in bits 0-7, Null flag 0x100, database
//       NULL flag 0x400,
//   @16 40 bytes of value storage, read by the holder of the type.
// One holder per language type (AnyHolder.h) decides how the storage is
// read, copied, released and shown. The holder's table has the slot order of
// a C++ virtual table (the virtual machine's own holders are C++ objects), but
// a C++ object cannot live at offset 4 of a record, so the tables are built
// by hand and every field is read and written with memcpy.
//
// Status codes (32-bit): 0 success; 1-99 success with a remark of the virtual
// machine; 100 out of memory; 102 the value is empty; 103 an operand is Null;
// 104 not convertible; 105 the operation does not apply; 108 too long.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

class CAny;
class CKVBuffer;
class IAppelMethode;
struct STManipAUB;
struct STOCAW;
template <typename T>
class CXYString;

// Sizes and lengths of the holder interface; signed, since -1 stands for
// "up to the terminator" where a text is read.
using TAILLEANY = long;

// Type codes (low byte of the type word).
enum EAnyType : uint8_t {
    ANYTYPE_VIDE = 0,
    ANYTYPE_KLBOOL = 1,
    ANYTYPE_KLUI1 = 2,
    ANYTYPE_KLUI2 = 3,
    ANYTYPE_KLUI4 = 4,
    ANYTYPE_KLUI8 = 5,
    ANYTYPE_KLI1 = 6,
    ANYTYPE_KLI2 = 7,
    ANYTYPE_KLI4 = 8,
    ANYTYPE_KLI8 = 9,
    ANYTYPE_KLCY = 10,
    ANYTYPE_KLR4 = 11,
    ANYTYPE_KLR8 = 12,
    ANYTYPE_KLDECIMAL = 13,
    ANYTYPE_KLUIX = 14,
    ANYTYPE_KLI8_ALIAS = 15,  // asked for, stored as 9
    ANYTYPE_KLDSTRW = 16,
    ANYTYPE_KLCARA = 17,
    ANYTYPE_KLPSTRA = 18,
    ANYTYPE_KLDSTRA = 19,
    ANYTYPE_KLDATEW = 24,
    ANYTYPE_KLTIMEW = 25,
    ANYTYPE_KLDATETIME = 26,
    ANYTYPE_KLDUREE = 27,
    ANYTYPE_KLBIN = 28,
    ANYTYPE_KLBUFFER = 29,
    ANYTYPE_KLMEMOIMG = 30,
    ANYTYPE_KLCONVOYEUR = 50,
    ANYTYPE_KLPOLICE = 65,
    ANYTYPE_KLCARW = 81,
    ANYTYPE_KLTABVALANY = 83,
    ANYTYPE_KLOBJET = 108,
    ANYTYPE_KLPSTRW = 110,
    ANYTYPE_KLMOSA = 111,
    ANYTYPE_KLDATEA = 128,
    ANYTYPE_KLTIMEA = 129,
    ANYTYPE_KLOBJET_135 = 135,
    ANYTYPE_KLOBJET_136 = 136,
    ANYTYPE_KLPROCEDURE = 141,
    ANYTYPE_KLOBJET_142 = 142,
    ANYTYPE_KLOBJET_ANY = 143,
    ANYTYPE_KLDSTRW_148 = 148,
    ANYTYPE_KLDSTRW_149 = 149,
    ANYTYPE_KLPOINT = 150,
    ANYTYPE_KLRECTANGLE = 151,
    ANYTYPE_KLUUID_128 = 154,
    ANYTYPE_KLUUID_256 = 155,
};

// Flags of the type word.
constexpr uint16_t ANY_FLAG_NULL = 0x100;     // the language's Null
constexpr uint16_t ANY_FLAG_NULLBD = 0x400;   // stands for a database NULL
constexpr uint16_t ANY_FLAGS = ANY_FLAG_NULL | ANY_FLAG_NULLBD;
constexpr uint16_t ANY_MASQUE_SANS_FLAG = 0xFAFF;

// The holder interface, in slot order. Each operation receives the holder's
// address (the record's address + 4) first, as a C++ member function receives
// `this`. Slots 29-31 exist only in the zero-terminated string holders.
struct STAnyVTable {
    void (*Destructeur)(void* pHolder);
    void (*DestructeurSuppression)(void* pHolder);  // never frees the record
    void (*Duplique)(const void* pHolder, CAny* pCible);
    int (*nGetSize)(const void* pHolder, TAILLEANY* pnTaille);
    int (*nGetAdr)(void* pHolder, void** ppAdr);
    int (*nFillBuffer)(const void* pHolder, void* pOut);
    int (*nGetDataSize)(const void* pHolder, TAILLEANY* pnTaille);
    int (*nGetDataAdr)(void* pHolder, void** ppAdr);
    int (*nFillDataBuffer)(const void* pHolder, void* pOut);
    void (*SetValue)(void* pHolder, const void* p);
    void (*SetValueN)(void* pHolder, const void* p, TAILLEANY n);
    int (*nGetPCASTR)(const void* pHolder, const char** ppsz);
    int (*nGetPCWSTR)(const void* pHolder, const wchar_t** ppsz);
    int (*nGetSTRLEN)(const void* pHolder, TAILLEANY* pnLongueur);
    bool (*bIsPositive)(const void* pHolder);
    int (*nGetUtilDataSize)(const void* pHolder, TAILLEANY* pnTaille);
    int (*nFillUtilDataBuffer)(const void* pHolder, void* pOut);
    int (*nIncremente)(void* pHolder);
    int (*nDecremente)(void* pHolder);
    void (*SetValueFromANSI)(void* pHolder, const char* p);
    void (*SetValueFromANSIN)(void* pHolder, const char* p, TAILLEANY n);
    void (*SetValueFromUNICODE)(void* pHolder, const wchar_t* p);
    void (*SetValueFromUNICODEN)(void* pHolder, const wchar_t* p, TAILLEANY n);
    void (*SetValueFromANSI_CP)(void* pHolder, int nCodePage, const char* p);
    void (*SetValueFromANSI_CPN)(void* pHolder, int nCodePage, const char* p, TAILLEANY n);
    void (*SetValueFromUNICODE_CP)(void* pHolder, int nCodePage, const wchar_t* p);
    void (*SetValueFromUNICODE_CPN)(void* pHolder, int nCodePage, const wchar_t* p, TAILLEANY n);
    void (*SetValueOption)(void* pHolder, const void* p, TAILLEANY n, unsigned nOptions);
    void (*__CreateStr)(void* pHolder, const void* p);
    void (*__CreateStrN)(void* pHolder, const void* p, TAILLEANY n);
    void (*__DeleteStr)(void* pHolder);
};

// The slots are function pointers in declaration order; a few fixed points.
static_assert(offsetof(STAnyVTable, Duplique) == 2 * sizeof(void*));
static_assert(offsetof(STAnyVTable, SetValue) == 9 * sizeof(void*));
static_assert(offsetof(STAnyVTable, nIncremente) == 17 * sizeof(void*));
static_assert(offsetof(STAnyVTable, SetValueOption) == 27 * sizeof(void*));
static_assert(sizeof(STAnyVTable) == 31 * sizeof(void*));

class alignas(4) CAny {
public:
    static constexpr size_t OFFSET_HOLDER = 4;
    static constexpr size_t OFFSET_TYPE = 12;
    static constexpr size_t OFFSET_VALEUR = 16;
    static constexpr size_t TAILLE_VALEUR = 40;

    // An empty value (type 0), leading word 0.
    CAny() noexcept;
    // A copy of source (see operator=).
    CAny(const CAny& source);
    // Becomes a copy of source through source's holder: strings and binary
    // values share their buffer, objects take a reference of their own. The
    // leading word is not copied. Self-assignment does nothing.
    CAny& operator=(const CAny& source);
    // Releases what the holder owns.
    ~CAny();

    // ---- Type word ----
    uint16_t wGetType() const {
        uint16_t w;
        std::memcpy(&w, m_abyType, 2);
        return w;
    }
    uint8_t nGetTypeCode() const { return m_abyType[0]; }
    bool bIsNull() const { return (wGetType() & ANY_FLAG_NULL) != 0; }
    bool bIsNullBD() const { return (wGetType() & ANY_FLAG_NULLBD) != 0; }
    // Clears both flags.
    void EffaceFlags() { _SetTypeWord(static_cast<uint16_t>(wGetType() & ANY_MASQUE_SANS_FLAG)); }
    // Sets the flags of wFlags that are Null or database NULL flags.
    void AjouteFlags(uint16_t wFlags) { _SetTypeWord(static_cast<uint16_t>(wGetType() | (wFlags & ANY_FLAGS))); }
    void SetNull() { AjouteFlags(ANY_FLAG_NULL); }
    void SetNullBD() { AjouteFlags(ANY_FLAG_NULLBD); }

    // Switches to the holder of type's low byte (15 gives 9, unknown codes the
    // empty value) and, unless bGarde, initialises its storage. A value whose
    // whole type word already equals nType is kept as it is; a value carrying
    // a flag therefore is re-initialised, flags cleared.
    void __SetType(uint16_t nType, int bGarde = 0);

    // Exchanges holders, type words and storages; no reference count
    // changes; the leading words stay.
    void swap(CAny& autre) noexcept;

    // Takes over a raw 40-byte value of the virtual machine: what the value
    // held is released, the holder of nType is installed without
    // initialisation and pbyBrut is copied into the storage. The raw value's
    // resources belong to this value from then on.
    void __TransfertValeurInterne(uint16_t nType, const unsigned char* pbyBrut);

    // Makes the buffer of a string value (whole type word 16, 19, 148 or 149)
    // private before it is changed in place. 0, 108, or the allocator's
    // status (out of memory throws std::bad_alloc). Other types: 0.
    int nUnshare();

    // Becomes a zero-terminated wide string (type 110) holding a copy of
    // psz; flags cleared.
    void SetPSTRX(const wchar_t* psz);

    // ---- Stored form (AnySerialise.h) ----
    // Appends the value in the current stored form at the buffer's position.
    void Serialise(CKVBuffer& clBuffer) const;
    // Reads one stored value (current or older form) at the buffer's position
    // into this value and moves past it. A record that claims more bytes than
    // the buffer holds is read from the bytes present. Throws the buffer's
    // reading error when even the header is missing (or a packed buffer does
    // not unpack); this value and the position are then unchanged.
    void Deserialise(CKVBuffer& clBuffer);

    // ---- Typed readers (on the whole type word: a flag set answers 105) ----
    // Types 1, 8 as they are; 2, 3 zero-extended; 6, 7 sign-extended. Other
    // types 105 with *pn = 0.
    int nGetINT(int* pn) const;
    // Types 1, 8, 6, 7 sign-extended; 2, 3, 4 zero-extended; 9. Other types
    // 105 with *pll = 0.
    int nGetINT_64(int64_t* pll) const;
    // Types 2, 3, 4 zero-extended; 5, 9, 14; 6, 7, 8 sign-extended. Other
    // types 105 with n = 0.
    int nGetBitField_64(uint64_t& n) const;
    // Types 11 (widened) and 12; other types 105, *pd untouched.
    int nGetREAL(double* pd) const;
    // Types 1, 4, 8 through the holder's nFillBuffer; other types 105.
    int nGetI4(int* pn) const;
    // Types 16, 19, 28, 148, 149: the buffer pointer and the type word, the
    // rest of the record zero; other types 105.
    int nGetManipAUB(STManipAUB* pst) const;
    // For a procedure object (type 141): the object's call interface.
    IAppelMethode* piGetTraitement() const;
    // Hash for hash tables keyed by values: over the first 261 bytes of the
    // useful data (a decimal's own data), h = h * 33 + byte from 5381, plus
    // 33 x the type code; the type code alone when there is no data.
    uint32_t dwGetHash() const;

    // ---- Conversions and text forms (AnyConversion.cpp) ----
    // Every conversion goes through the virtual machine's conversion routine;
    // a status of 100 or more leaves the value as it was.
    //
    // Converts the value in place to nType (0 at once when its type code is
    // already nType). On success the value takes the converted value, keeps
    // its Null and database NULL flags, and the routine's result is released
    // through "FinConversion". nFlags and pstOptions go to the routine.
    int __nCastTo(uint16_t nType, const STOCAW* pstOptions, uint32_t nFlags);
    // The value as a zero-terminated 8-bit (wide) text; a value that is not
    // already one is itself converted to type 19 (16). *ppsz, when given,
    // receives the text; 0 or the failing status.
    int __nCastToString(const char** ppsz, const STOCAW* pstOptions);
    int __nCastToString(const wchar_t** ppsz, const STOCAW* pstOptions);
    // Puts the value's text into s without changing the value: a counted
    // string of the same kind is shared, a text is copied (108 when too
    // long), anything else is converted (options 0). 0 or the status.
    int __nFillString(CXYString<char>& s, const STOCAW* pstOptions) const;
    int __nFillString(CXYString<wchar_t>& s, const STOCAW* pstOptions) const;
    // Becomes an 8-bit string (type 19) holding psz (nLongueur characters,
    // -1 up to the terminator) converted in the options' code page, or the
    // locale service's current one without options; flags cleared. Below 100
    // the value is set; otherwise unchanged.
    int __nSetString(const wchar_t* psz, int nLongueur, const STOCAW* pstOptions);
    // Converts a zero-terminated wide text to the raw 40-byte value of nType
    // in pResultat; the caller owns what it then holds.
    static int __s_nCastTo(void* pResultat, const wchar_t* psz, uint16_t nType, const STOCAW* pstOptions);
    // A binary value (type 28) of exactly 8 bytes becomes a date-time (26) /
    // a duration (27) made of those bytes, flags cleared: 0. Otherwise 104,
    // value unchanged.
    int nCastFrom_BIN_DATEHEURE_To_DATEHEURE();
    int nCastFrom_BIN_DUREE_To_DUREE();

    // ---- The holder interface ----
    // Setters store a new value and then clear both flags; the other
    // operations leave the type word alone.
    void Duplique(CAny* pCible) const { _pT()->Duplique(_pH(), pCible); }
    int nGetSize(TAILLEANY* pn) const { return _pT()->nGetSize(_pH(), pn); }
    int nGetAdr(void** pp) { return _pT()->nGetAdr(_pH(), pp); }
    int nFillBuffer(void* pOut) const { return _pT()->nFillBuffer(_pH(), pOut); }
    int nGetDataSize(TAILLEANY* pn) const { return _pT()->nGetDataSize(_pH(), pn); }
    int nGetDataAdr(void** pp) { return _pT()->nGetDataAdr(_pH(), pp); }
    int nGetDataAdr(const void** pp) const {
        return _pT()->nGetDataAdr(const_cast<void*>(_pH()), const_cast<void**>(pp));
    }
    int nFillDataBuffer(void* pOut) const { return _pT()->nFillDataBuffer(_pH(), pOut); }
    void SetValue(const void* p) {
        _pT()->SetValue(_pH(), p);
        EffaceFlags();
    }
    void SetValue(const void* p, TAILLEANY n) {
        _pT()->SetValueN(_pH(), p, n);
        EffaceFlags();
    }
    int nGetPCASTR(const char** ppsz) const { return _pT()->nGetPCASTR(_pH(), ppsz); }
    int nGetPCWSTR(const wchar_t** ppsz) const { return _pT()->nGetPCWSTR(_pH(), ppsz); }
    int nGetSTRLEN(TAILLEANY* pn) const { return _pT()->nGetSTRLEN(_pH(), pn); }
    bool bIsPositive() const { return _pT()->bIsPositive(_pH()); }
    int nGetUtilDataSize(TAILLEANY* pn) const { return _pT()->nGetUtilDataSize(_pH(), pn); }
    int nFillUtilDataBuffer(void* pOut) const { return _pT()->nFillUtilDataBuffer(_pH(), pOut); }
    // Add or subtract one in place: 1 on overflow, else 0; 105 for types
    // that do not step.
    int nIncremente() { return _pT()->nIncremente(_pH()); }
    int nDecremente() { return _pT()->nDecremente(_pH()); }
    void SetValueFromANSI(const char* p) {
        _pT()->SetValueFromANSI(_pH(), p);
        EffaceFlags();
    }
    void SetValueFromANSI(const char* p, TAILLEANY n) {
        _pT()->SetValueFromANSIN(_pH(), p, n);
        EffaceFlags();
    }
    void SetValueFromUNICODE(const wchar_t* p) {
        _pT()->SetValueFromUNICODE(_pH(), p);
        EffaceFlags();
    }
    void SetValueFromUNICODE(const wchar_t* p, TAILLEANY n) {
        _pT()->SetValueFromUNICODEN(_pH(), p, n);
        EffaceFlags();
    }
    void SetValueFromANSI_CP(int nCodePage, const char* p) {
        _pT()->SetValueFromANSI_CP(_pH(), nCodePage, p);
        EffaceFlags();
    }
    void SetValueFromANSI_CP(int nCodePage, const char* p, TAILLEANY n) {
        _pT()->SetValueFromANSI_CPN(_pH(), nCodePage, p, n);
        EffaceFlags();
    }
    void SetValueFromUNICODE_CP(int nCodePage, const wchar_t* p) {
        _pT()->SetValueFromUNICODE_CP(_pH(), nCodePage, p);
        EffaceFlags();
    }
    void SetValueFromUNICODE_CP(int nCodePage, const wchar_t* p, TAILLEANY n) {
        _pT()->SetValueFromUNICODE_CPN(_pH(), nCodePage, p, n);
        EffaceFlags();
    }
    void SetValueOption(const void* p, TAILLEANY n, unsigned nOptions) {
        _pT()->SetValueOption(_pH(), p, n, nOptions);
        EffaceFlags();
    }

    // ---- Raw access (for the holders and the virtual machine's routines) ----
    unsigned char* pbyGetValeur() { return m_abyValeur; }
    const unsigned char* pbyGetValeur() const { return m_abyValeur; }
    const STAnyVTable* pstGetTable() const {
        const STAnyVTable* p;
        std::memcpy(&p, m_abyTable, sizeof p);
        return p;
    }
    // The holder's address, which every holder operation receives.
    void* pGetHolder() { return m_abyTable; }
    const void* pGetHolder() const { return m_abyTable; }
    // The record of a holder address.
    static CAny* s_pDepuisHolder(void* pHolder) {
        return reinterpret_cast<CAny*>(static_cast<unsigned char*>(pHolder) - OFFSET_HOLDER);
    }
    static const CAny* s_pDepuisHolder(const void* pHolder) {
        return reinterpret_cast<const CAny*>(static_cast<const unsigned char*>(pHolder) - OFFSET_HOLDER);
    }
    uint32_t dwGetMotEntete() const {
        uint32_t dw;
        std::memcpy(&dw, m_abyEntete, 4);
        return dw;
    }
    void SetMotEntete(uint32_t dw) { std::memcpy(m_abyEntete, &dw, 4); }
    // Writes the whole type word as it stands (no holder change).
    void _SetTypeWord(uint16_t w) { std::memcpy(m_abyType, &w, 2); }
    // Installs a holder table without running any operation.
    void _SetTable(const STAnyVTable* p) { std::memcpy(m_abyTable, &p, sizeof p); }

    static constexpr bool s_bVerifieDisposition();

private:
    const STAnyVTable* _pT() const { return pstGetTable(); }
    void* _pH() { return m_abyTable; }
    const void* _pH() const { return m_abyTable; }
    // Destroys the holder and installs the empty one, type word 0.
    void _Vide();

    unsigned char m_abyEntete[4];
    unsigned char m_abyTable[8];
    unsigned char m_abyType[2];
    unsigned char m_abyBourrage[2];
    unsigned char m_abyValeur[40];
};

constexpr bool CAny::s_bVerifieDisposition() {
    return offsetof(CAny, m_abyEntete) == 0 && offsetof(CAny, m_abyTable) == OFFSET_HOLDER &&
           offsetof(CAny, m_abyType) == OFFSET_TYPE && offsetof(CAny, m_abyValeur) == OFFSET_VALEUR &&
           sizeof(CAny::m_abyValeur) == TAILLE_VALEUR;
}
static_assert(CAny::s_bVerifieDisposition(), "the shared value record layout");
static_assert(sizeof(CAny) == 56, "the shared value record is 56 bytes");
