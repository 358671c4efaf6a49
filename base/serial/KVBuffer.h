// The serialisation buffer: a growable byte buffer with a current position
// through which every persistent object writes itself (operator<<) and reads
// itself back (operator>>). Fixed-width values are stored as their own
// little-endian bytes; strings in a few fixed forms (marked UTF-8, 8-bit in a
// code page, UTF-8 without marks). Everything after a chosen offset, the
// first coded byte, can be held packed as one packed block (Compresseur.h):
// the buffer is then "coded", and the first read or write that reaches past
// that offset unpacks it. Bytes before it (a file header) never need
// unpacking. Positions and sizes always count in the plain content.
//
// A second coding stage can cipher the coded part after packing it, with the
// system's own cipher (CCryptHomeMade, base/codecs/Crypt.h) keyed by 16
// bytes from a password, an explicit key or the library's default pass
// phrase. Coding packs, then ciphers; decoding deciphers, then unpacks. The
// cipher only obscures: it has no integrity check, and a wrong password
// deciphers to garbage without any error from this stage (only the
// unpacking or the readers may notice). Whether a module's buffers can
// cipher at all is a flag of the module's policy (PolitiqueModule.h).
//
// Readers throw the module's error class (CXErrorModule, XError.h) with user
// error KVERR_ENREGISTREMENT_ENDOMMAGE on bad data: a value read past the end
// of the data, a packed part that does not unpack, a string that is not
// there; the debug message says which. Get, dwGet and the bool/int string readers
// report a short read or a missing string by their result instead.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "base/platform/KVUnknown.h"

class CCompresseur;
class CCrypt;
class CNomStandard;
class CSTRStandard;
class CSimpleBuffer;
class CTString;
class CXFile;
class IXStream;
struct tagLOGFONTW;
template <typename T>
class CXYString;

// Start and end marks of a marked UTF-8 string.
constexpr uint32_t nMARK_START_TSTRINGUTF8 = 0xF188CEFFu;
constexpr uint32_t nMARK_END_TSTRINGUTF8 = 0xE198EDFEu;
// Bytes a marked string adds to its UTF-8 text: both marks, the length and
// the zero.
constexpr uint32_t KVBUFFER_TAILLE_ENVELOPPE_CHAINE = 13;

// Types written and read as their own bytes by operator<< and operator>>.
// bool and wchar_t are left out: their width or their valid values differ
// between the platforms that share these files.
template <typename T>
concept CKVBufferFixe = std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, wchar_t> &&
                        !std::is_same_v<T, long double>;

class CKVBuffer : public CKVUnknown {
public:
    // Ciphering of the coded content (after packing).
    enum eBUFFER_CRYPTMETHOD : int32_t {
        eBUFFER_CRYPTMETHOD_AUCUNE = 0,
        eBUFFER_CRYPTMETHOD_HOMEMADE = 1,  // the system's own cipher, CCryptHomeMade
    };
    // Packing of the content after the first coded byte. 1 and 2 both write
    // the LZW packed block; they differ only in the input length handed to
    // the unpacker (the packed length for 2, the unpacked room for 1).
    enum eBUFFER_PACKMETHOD : int32_t {
        eBUFFER_PACKMETHOD_AUCUNE = 0,
        eBUFFER_PACKMETHOD_ZLW = 1,
        eBUFFER_PACKMETHOD_ZLW_TAILLE_PAQUET = 2,
    };
    enum eBUFFER_SEEK : int32_t { eBUFFER_SEEK_DEBUT = 0, eBUFFER_SEEK_COURANT = 1, eBUFFER_SEEK_FIN = 2 };
    // Stored string forms.
    enum EModeTString : int32_t {
        EMTS_AUTOMATIQUE = 0,         // read: marked UTF-8 when a mark is there, else 8-bit
        EMTS_UTF8_MARQUE = 1,         // marked UTF-8, an empty string as one zero byte
        EMTS_ANSI = 2,                // 8-bit text in a code page, then a zero
        EMTS_UTF8_MARQUE_TOUJOURS = 3,  // marked UTF-8 even when empty (13 bytes)
        EMTS_UTF8_SANS_MARQUE = 4,    // UTF-8 bytes, then a zero
    };

    // Receives a string being read: asked for an array of nLength + 1 wide
    // characters (nLength 0 for an empty string, whose array may be null).
    class IStringFiller {
    public:
        virtual wchar_t* pszGetBuffer(int nLength) = 0;

    protected:
        ~IStringFiller() = default;
    };

    static constexpr size_t nPAS_DEFAUT = 65536;

    // ---- Construction ----
    CKVBuffer() = default;
    // A buffer holding nTaille bytes of unset data, position at the start.
    explicit CKVBuffer(size_t nTaille, size_t nPas = nPAS_DEFAUT);
    CKVBuffer(eBUFFER_PACKMETHOD eMethode, size_t nTaille, size_t nPas);
    // Buffers with both coding stages, keyed from a wide password, from an
    // 8-bit password (or by pbyCle when given: an explicit key wins over a
    // password) or by a 16-byte key. A null password keys from the default
    // pass phrase. Method 1 in a module whose policy has no cipher stage
    // gives a buffer that does not cipher.
    CKVBuffer(eBUFFER_CRYPTMETHOD eCrypt, eBUFFER_PACKMETHOD ePack, size_t nTaille, size_t nPas,
              const wchar_t* pszMotDePasse);
    CKVBuffer(eBUFFER_CRYPTMETHOD eCrypt, eBUFFER_PACKMETHOD ePack, size_t nTaille, size_t nPas,
              const char* pszMotDePasse, const uint8_t* pbyCle = nullptr);
    CKVBuffer(eBUFFER_CRYPTMETHOD eCrypt, eBUFFER_PACKMETHOD ePack, size_t nTaille, size_t nPas,
              const uint8_t abyCle[16]);
    // A default buffer holding a copy of the simple buffer's bytes, position at the start.
    explicit CKVBuffer(const CSimpleBuffer& clSource);
    // Takes the source's methods, key, capacity, growth step and first coded
    // byte, then a copy of its plain content (the source is decoded first).
    CKVBuffer(CKVBuffer& clSource);
    CKVBuffer& operator=(CKVBuffer& clSource);
    ~CKVBuffer() override;

    // ---- Whole-buffer operations ----
    // Sets the growth step; reserves exactly nTaille bytes when it is not 0
    // and differs from the capacity; leaves the buffer empty.
    void InitMemoire(size_t nTaille, size_t nPas);
    // Empties the buffer (pack method kept), writes the bytes, position at 0.
    void SetAll(const void* pData, size_t nTaille);
    // This buffer becomes a plain copy of the source's content.
    void SetAll(CKVBuffer* pclSource);
    // Empties the buffer and switches packing and ciphering off.
    void ClearAll();
    // Unpacks this buffer and copies its whole content into pclCible (emptied
    // first); both positions go to the start.
    void GetAll(CKVBuffer* pclCible);
    // Takes over everything of pclSource (cipher and key included), which is
    // left empty, without packing or cipher.
    void Transfert(CKVBuffer* pclSource);
    // Adopts a block from the allocation service (XMalloc.h) as the content.
    void TransfertMemory(void* pBlock, size_t nTaille);
    // Forgets the data block without freeing it; the buffer is left empty.
    void LeakMemory();
    // Lends the buffer an outside block that it reads and writes but never
    // frees; a write that needs more room moves the content to a block of
    // its own. _UnforceMemory forgets the lent block.
    void _ForceMemory(void* pBlock, size_t nTaille);
    void _UnforceMemory();
    // Bring the buffer to coded / plain form and hand over its block (to be
    // freed with free) and used size; the buffer is left empty.
    void TakeCodedMemory(void** ppBlock, size_t* pnTaille);
    void TakeUncodedMemory(void** ppBlock, size_t* pnTaille);

    // ---- Position and size ----
    // Moves the position; a position past the end extends the data to it, a
    // position before the start goes to the start. An unknown origin does
    // nothing.
    void Seek(long nOffset, eBUFFER_SEEK eOrigine);
    // The same, but a position past the end stops at the end.
    void SeekNoResize(long nOffset, eBUFFER_SEEK eOrigine);
    // Sets the used size (growing or giving memory back by the resize
    // rule); 0 frees the memory.
    void SetSize(size_t nTaille);
    // Makes sure nTaille bytes fit from the position on.
    void Resize(size_t nTaille);
    // Sets the used size within the capacity without touching the memory.
    void __SetUsedSize(size_t nTaille);
    // Moves n bytes inside the data (overlap allowed), extending it to
    // nVers + n when needed; the position goes to the start. False, nothing
    // moved, when the source range is not inside the data.
    bool MoveData(size_t nVers, size_t nDepuis, size_t n);

    size_t nGetSize() const { return m_nTailleUtilisee; }
    size_t nGetCapacity() const { return m_nCapacite; }
    size_t nGetOffset() const { return m_nPosition; }
    size_t nGetRemaining() const { return m_nTailleUtilisee - m_nPosition; }
    size_t nGetGrowthStep() const { return m_nPas; }
    // The data block and the byte at the position: the coded image while the
    // buffer is coded. Valid until the next call that may resize.
    uint8_t* pbyGetData() const { return m_pbyData; }
    uint8_t* pbyGetPosition() const { return m_pbyData ? m_pbyData + m_nPosition : nullptr; }

    // ---- Raw bytes ----
    // Writes n bytes at the position, extending the data, and advances.
    void Set(const void* pData, size_t n);
    // Reads n bytes and advances; false, nothing copied and no move, when
    // fewer than n bytes remain.
    bool Get(void* pCible, size_t n);
    // Reads min(n, remaining) bytes and advances by that many.
    size_t dwGet(void* pCible, size_t n);
    // Copies n bytes from the source's position (the source's Get) to this
    // position and advances by n; when the source has fewer, the destination
    // range keeps what it held. False in that case.
    bool Set(CKVBuffer* pclSource, size_t n);
    // Writes raw bytes into the coded image (coding the buffer first when the
    // range reaches past the first coded byte).
    void SetCodedData(const void* pData, size_t n);

    // ---- Fixed-width values ----
    template <typename T>
    void SetValeur(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        // Plain and within the capacity: store, extending the data when the
        // value passes its end (the growth rule only runs past the capacity).
        if (!m_bCode && sizeof(T) <= m_nCapacite - m_nPosition) {
            std::memcpy(m_pbyData + m_nPosition, &v, sizeof(T));
            m_nPosition += sizeof(T);
            if (m_nPosition > m_nTailleUtilisee) m_nTailleUtilisee = m_nPosition;
        } else {
            Set(&v, sizeof(T));
        }
    }
    // Reads a value; throws the module error, nothing read and no move,
    // when fewer bytes remain than its width.
    template <typename T>
    void xGetValeur(T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!m_bCode && sizeof(T) <= m_nTailleUtilisee - m_nPosition) {
            std::memcpy(&v, m_pbyData + m_nPosition, sizeof(T));
            m_nPosition += sizeof(T);
        } else {
            __xGetLent(&v, sizeof(T));
        }
    }
    template <CKVBufferFixe T>
    CKVBuffer& operator<<(T v) {
        SetValeur(v);
        return *this;
    }
    template <CKVBufferFixe T>
    CKVBuffer& operator>>(T& v) {
        xGetValeur(v);
        return *this;
    }

    // ---- Files and streams (defined with the streams, base/files) ----
    // Codes the buffer when it is not coded, then writes the whole used size
    // from the data start at the stream's position (or at nOffset of the
    // file); *pnEcrit (when given) the bytes written. False when a write
    // fails or the size passes 32 bits.
    bool bToFile(IXStream* piStream, uint32_t* pnEcrit);
    bool bToFile(CXFile* pclFichier, uint32_t* pnEcrit);
    bool bToFile(CXFile* pclFichier, int64_t nOffset, uint32_t* pnEcrit);
    // Sets the size to n and reads n bytes into the data start. On success
    // the content is taken as coded (unpacked on first access past the first
    // coded byte), the size becomes the count read when one is asked for,
    // the position goes to the start. On failure false, the size left at n.
    bool bSetAllFromFile(IXStream* piStream, uint32_t n, uint32_t* pnLu);
    bool bSetAllFromFile(CXFile* pclFichier, uint32_t n, uint32_t* pnLu);
    bool bSetAllFromFile(CXFile* pclFichier, int64_t nOffset, uint32_t n, uint32_t* pnLu);
    // Reads n bytes into the coded image at the position (coding the buffer
    // first when the range reaches past the first coded byte), extending the
    // data when needed. When fewer come and the range ended at the end of
    // the data, the size becomes position + count. Advances by the count (by
    // n when none is asked for).
    bool bSetFromFile(IXStream* piStream, uint32_t n, uint32_t* pnLu);
    bool bSetFromFile(CXFile* pclFichier, uint32_t n, uint32_t* pnLu);
    bool bSetFromFile(CXFile* pclFichier, int64_t nOffset, uint32_t n, uint32_t* pnLu);
    // The same into the plain content (the buffer is unpacked first; false
    // when it does not unpack).
    bool bSetFromUncodedFile(IXStream* piStream, uint32_t n, uint32_t* pnLu);
    // The throwing forms: the b-forms above, throwing the module's error
    // built from the stream's error object where they answer false.
    void xToFile(IXStream* piStream, uint32_t* pnEcrit);
    void xToFile(CXFile* pclFichier, uint32_t* pnEcrit);
    void xToFile(CXFile* pclFichier, int64_t nOffset, uint32_t* pnEcrit);
    void xSetAllFromFile(IXStream* piStream, uint32_t n, uint32_t* pnLu);
    void xSetAllFromFile(CXFile* pclFichier, uint32_t n, uint32_t* pnLu);
    void xSetAllFromFile(CXFile* pclFichier, int64_t nOffset, uint32_t n, uint32_t* pnLu);
    void xSetFromFile(IXStream* piStream, uint32_t n, uint32_t* pnLu);
    void xSetFromFile(CXFile* pclFichier, uint32_t n, uint32_t* pnLu);
    void xSetFromFile(CXFile* pclFichier, int64_t nOffset, uint32_t n, uint32_t* pnLu);
    void xSetFromUncodedFile(IXStream* piStream, uint32_t n, uint32_t* pnLu);

    // ---- Tables and placeholders ----
    // 32-bit count, then the elements as raw bytes.
    void SetTableau(const void* pElements, uint32_t n, size_t nTailleElement);
    // Reads the count c, min(nCapacite, c) elements, skips the rest and fills
    // the remaining slots with copies of pRemplissage when given. Returns c.
    uint32_t GetTableau(void* pCible, uint32_t nCapacite, size_t nTailleElement, const void* pRemplissage = nullptr);
    // Write a 32-bit 0 and return the offset it was written at.
    size_t dwReserveNombreElement();
    size_t nReserveTaillePartie();
    // Writes n at a placeholder; the position does not move.
    void SetNombreElement(size_t nOffset, uint32_t n);
    // Writes at a placeholder the bytes written since it (position - offset - 4).
    void SetTaillePartie(size_t nOffset);

    // ---- Nested buffers ----
    // Writes into pclCible the 32-bit byte count of this buffer's plain
    // content, then the content.
    void SerialiseBuffer(CKVBuffer* pclCible);
    static void g_SerialiseBuffer(CKVBuffer* pclSource, CKVBuffer* pclCible);
    // Empties pclCible and fills it with a nested buffer read from here;
    // pclCible's position is then at its start. Throws on truncated data.
    void DeserialiseBuffer(CKVBuffer* pclCible);
    static void g_DeserialiseBuffer(CKVBuffer* pclSource, CKVBuffer* pclCible);

    // ---- Writing strings (a null text counts as empty) ----
    // Modes 1 to 4; any other mode writes nothing.
    void SaveString(const wchar_t* pszTexte, EModeTString eMode, unsigned int nCodePage);
    // The marked form; an empty text as one zero byte when bVideZero. The
    // code page is not used.
    void SaveStringNewUtf8Mark(const wchar_t* pszTexte, bool bVideZero, unsigned int nCodePage = 65001);
    // 8-bit bytes as they are, then a zero.
    void SaveStringOldAnsi(const char* pszTexte);
    // The text converted to the code page (-1: the current one), then a zero.
    void SaveStringOldAnsi(const wchar_t* pszTexte, unsigned int nCodePage);
    void SaveStringUtf8NoMark(const wchar_t* pszTexte);
    // Mode 1.
    void SetString(const wchar_t* pszTexte);
    CKVBuffer& operator<<(const CTString& sTexte);
    CKVBuffer& operator<<(const CNomStandard& clNom);

    // ---- Reading strings ----
    // Reads a stored string into pszCible of nPlace wide characters (the last
    // one written is always a terminator) and advances past it. With nPlace
    // < 0 only measures. Returns the characters of the whole string with its
    // terminator when measuring, else those written with the terminator; -1,
    // no move, when no string of that mode is there. 8-bit text is decoded
    // in nCodePage (-1: the current code page).
    int nReadString(wchar_t* pszCible, int nPlace, EModeTString eMode, unsigned int nCodePage);
    bool bReadString(CXYString<wchar_t>& sCible, EModeTString eMode, unsigned int nCodePage);
    bool bReadString(IStringFiller& iCible, EModeTString eMode, unsigned int nCodePage);
    bool bReadString(CTString& sCible, EModeTString eMode, unsigned int nCodePage);
    // Fills the name and its standard form (STR_nMapStringEx, flags 3); a
    // name of more than 32768 characters is refused (false, no move).
    bool bReadString(CSTRStandard& sCible, EModeTString eMode, unsigned int nCodePage);
    // 8-bit bytes up to their zero, unconverted.
    bool bReadString(CXYString<char>& sCible);
    // A new text (STR_pszCreate, freed with STR_Delete) holding the stored
    // string; null, no move, when none is there, and null for an empty
    // string (skipped) when bNullSiVide.
    wchar_t* pszReadCreateString(bool bNullSiVide, EModeTString eMode, unsigned int nCodePage);
    // Skips a stored string; false, no move, when none is there.
    bool bSeekString(EModeTString eMode);
    // An empty text stored as a lone zero at the position, in bytes that
    // need no unpacking, read in a form that takes it as empty (every form
    // but the always marked one): the position moves past it and the answer
    // is true, as a reader of that form would leave it with an empty text.
    // Otherwise false, nothing moved: the form's reader decides. Inline for
    // the records' readers, most of whose texts are empty.
    bool bPasseTexteVide(EModeTString eMode) {
        if (!__bTexteVideIci(eMode)) return false;
        ++m_nPosition;
        return true;
    }
    int nReadStringOldAnsi(wchar_t* pszCible, int nPlace, unsigned int nCodePage);
    // Reallocates *ppszCible (allocation service) to the string's size and
    // reads into it; throws when no 8-bit string is there.
    void xReadStringOldAnsi(wchar_t** ppszCible, unsigned int nCodePage);
    // The 8-bit string at the position, skipped; null, no move, when the data
    // ends before its zero.
    const char* pszGetStringOldAnsi();
    // Mode 0, code page 1252; throws when no string is there.
    CKVBuffer& operator>>(CXYString<wchar_t>& sCible);
    // In the buffer's string read mode, code page 1252; throw when no
    // string is there.
    CKVBuffer& operator>>(CSTRStandard& sCible);
    CKVBuffer& operator>>(CTString& sCible);

    void SetModeDeserialTString(EModeTString eMode) { m_eModeTString = eMode; }
    EModeTString eGetModeDeserialTString() const { return m_eModeTString; }

    // ---- Packing ----
    // Installs a pack method, unpacking a coded buffer first; false, nothing
    // changed, when its packed part does not unpack.
    bool SetPackMethod(eBUFFER_PACKMETHOD eMethode);
    // Installs a method without converting anything, recording whether the
    // current content is already packed.
    void ChangePackMethod(eBUFFER_PACKMETHOD eMethode, bool bContenuPacke);
    eBUFFER_PACKMETHOD eGetPackMethod() const { return m_ePackMethod; }
    eBUFFER_CRYPTMETHOD eGetCryptMethod() const { return m_eCryptMethod; }
    void DefineFirstCodedByte(size_t nOffset);
    // The same, unpacking a coded buffer first (throws when it does not unpack).
    void ChangeFirstCodedByte(size_t nOffset);
    size_t nGetFirstCodedByte() const { return m_nPremierOctetCode; }
    bool bEstCode() const { return m_bCode; }
    bool bEstPacke() const { return m_bPacke; }
    // Coded form: the content after the first coded byte packed (with a pack
    // method). A packing that throws leaves the buffer plain.
    void __CodeBuffer();
    // Plain form; false, the buffer still coded, when the packed part is
    // unreadable. An unpacking that throws leaves the buffer coded.
    bool __UncodeBuffer();
    // Codes the buffer, then keeps the coded image (packed, ciphered) as
    // plain data: packing and cipher off, flags and first coded byte cleared.
    void ForceCode();
    // Declares the content coded and sets the used size; the caller then
    // fills the data (pbyGetData).
    void SetCodedSize(size_t nTaille);
    // 4 (LZW) for methods below 2, else -1.
    static int g_eGetCompresseurType(eBUFFER_PACKMETHOD eMethode);

    // ---- Ciphering ----
    // The Set forms decode a coded buffer first, so that the content is
    // ciphered again with the new setting when it is next coded; the Change
    // forms only change the setting and leave the data as it is (for bytes
    // that are already ciphered the new way). Without a crypt method the key
    // and password setters do nothing.
    // A new method keyed from the default pass phrase; the same method: nothing.
    void SetCryptMethod(eBUFFER_CRYPTMETHOD eMethode);
    // A key that differs from the current one.
    void SetCryptKey(const uint8_t abyCle[16]);
    void SetCryptMethodAndKey(eBUFFER_CRYPTMETHOD eMethode, const uint8_t abyCle[16]);
    void SetPassword(const wchar_t* pszMotDePasse);
    // bDejaChiffre: the content is already ciphered by the new method (the
    // next read deciphers it).
    void ChangeCryptMethod(eBUFFER_CRYPTMETHOD eMethode, bool bDejaChiffre);
    void ChangeCryptKey(const uint8_t abyCle[16]);
    void ChangePassword(const wchar_t* pszMotDePasse);
    // Size of n plain bytes once ciphered (n without a cipher).
    size_t nGetCodedSizeFromUncodedSize(size_t n);
    // Deciphers in place, with this buffer's key, the bytes of an outside
    // block from the first coded byte up to nLongueur; false when nothing
    // was deciphered (no cipher, or no byte after the first coded byte).
    bool UncryptBuffer(uint8_t* pbyOctets, size_t nLongueur);
    bool bEstChiffre() const { return m_bChiffre; }
    const uint8_t* pbyGetCryptKey() const { return m_abyCle; }
    // The default pass phrase of ciphered buffers: one setting of the base
    // library (KV_PHRASE_BUFFER in base/CMakeLists.txt), 39 characters, the
    // same in every module so that any module reads what another wrote.
    static const wchar_t* s_pszGetPhraseDefaut();

protected:
    // The only places that allocate or free the data block, the work buffer
    // and the compressor, so that a derived buffer can place them elsewhere.
    virtual void __vAllocBuffer(size_t nTaille);
    virtual void __vReallocBuffer(size_t nTaille);
    virtual void __vFreeBuffer();
    virtual void __vAllocZBuffer();
    virtual void __vFreeZBuffer();
    virtual void __vAllocPackObject();
    virtual void __vFreePackObject();
    // Creates the cipher object for method 1 (nothing for another method);
    // frees it.
    virtual void __vAllocCryptObject();
    virtual void __vFreeCryptObject();

    // Worst-case packed size of n plain bytes, the size of the work buffer.
    size_t __nTailleZBuffer(size_t n) const;

    eBUFFER_CRYPTMETHOD m_eCryptMethod = eBUFFER_CRYPTMETHOD_AUCUNE;
    eBUFFER_PACKMETHOD m_ePackMethod = eBUFFER_PACKMETHOD_AUCUNE;
    bool m_bChiffre = false;
    bool m_bPacke = false;
    bool m_bCode = false;
    bool m_bMemoirePretee = false;  // the data block is lent by _ForceMemory
    size_t m_nCapacite = 0;
    size_t m_nTailleUtilisee = 0;
    size_t m_nPremierOctetCode = 0;
    size_t m_nPas = nPAS_DEFAUT;
    uint8_t* m_pbyData = nullptr;
    size_t m_nPosition = 0;  // offset of the position in the data
    uint8_t* m_pbyZBuffer = nullptr;
    size_t m_nTailleZBuffer = 0;
    CCompresseur* m_pclCompresseur = nullptr;
    EModeTString m_eModeTString = EMTS_AUTOMATIQUE;
    CCrypt* m_pclCrypt = nullptr;
    uint8_t m_abyCle[16] = {};

private:
    struct STChaine;

    // The file transfers over any reader or writer of (bytes, n, &count).
    template <typename FN>
    bool __bToFile(FN&& fnEcrit, uint32_t* pnEcrit);
    template <typename FN>
    bool __bSetAllFromFile(FN&& fnLit, uint32_t n, uint32_t* pnLu);
    template <typename FN>
    bool __bSetFromFile(FN&& fnLit, bool bCode, uint32_t n, uint32_t* pnLu);

    [[noreturn]] static void __s_xErreur(const wchar_t* pszDetail);
    // Slow paths of the inline fixed-width reader.
    void __xGetLent(void* pCible, size_t n);
    // Unpacks when the buffer is coded and [position, nFin) reaches past the
    // first coded byte; throws when the packed part does not unpack.
    void __xPlainSi(size_t nFin);
    void __xUncode();
    // The position a seek goes to, with the bytes up to it in plain form;
    // false for an unknown origin.
    bool __xbCibleSeek(long nOffset, eBUFFER_SEEK eOrigine, size_t& nCible);
    // Makes room for n bytes at the position (plain form first when they
    // reach the coded part) and advances; returns where they go.
    uint8_t* __pbyReserve(size_t n);
    // Writes the text converted to page nCodePage, then a zero byte; false,
    // with nothing written, when the text cannot be converted.
    bool __bSaveConvertiZero(const wchar_t* pszTexte, unsigned int nCodePage);
    void __ResizeBuffer(size_t n);
    void __ChangeBufferPack();
    void __InitPack(eBUFFER_PACKMETHOD eMethode);
    // Keys the buffer for the method: from the wide password, else the 8-bit
    // one, else the default pass phrase when no key is given; a given key
    // replaces what was built.
    void __InitCrypt(eBUFFER_CRYPTMETHOD eMethode, const wchar_t* pszMotDePasse, const char* pszMotDePasseAnsi,
                     const uint8_t* pbyCle);
    // The method the module's policy lets this buffer use.
    static eBUFFER_CRYPTMETHOD __s_eMethodeAdmise(eBUFFER_CRYPTMETHOD eMethode);
    // Ciphers / deciphers the coded part in place.
    void __Crypt();
    void __Uncrypt();
    void __Pack();
    bool __bUnpack();
    void __Vide();
    void __LibereTout();
    void __CopieDepuis(CKVBuffer& clSource);

    // Strings.
    // True when a lone zero at the position, in bytes that need no
    // unpacking, is an empty text for the form (every form but the always
    // marked one); nothing moves.
    bool __bTexteVideIci(EModeTString eMode) const {
        if (eMode == EMTS_UTF8_MARQUE_TOUJOURS || static_cast<unsigned>(eMode) > EMTS_UTF8_SANS_MARQUE) return false;
        const size_t nFin =
            m_bCode && m_nTailleUtilisee > m_nPremierOctetCode ? m_nPremierOctetCode : m_nTailleUtilisee;
        return m_nPosition < nFin && m_pbyData[m_nPosition] == 0;
    }
    bool __bReadEnteteString(size_t nFin, bool bVideZero, const uint8_t** ppTexte, uint32_t* pnLongueur,
                             bool* pbIncomplet) const;
    bool __bLocaliseChaine(EModeTString eMode, unsigned int nCodePage, STChaine& stChaine);
    bool __bLocaliseDans(size_t nFin, EModeTString eMode, unsigned int nCodePage, STChaine& stChaine,
                         bool* pbIncomplet) const;
    int __nDecode(const STChaine& stChaine, wchar_t* pszCible, int nPlace) const;
    // Locates the string at the position (page 0: the default page) and
    // counts its characters; -1 when there is none or it cannot be converted.
    int __nLocaliseTexte(EModeTString eMode, unsigned int nCodePage, STChaine& stChaine);
};

// LOGFONT: 28 bytes of fields, then the face name as a marked string (mode 3).
// The reader takes an older 32-byte 8-bit face name in code page 1252 when
// no marked string is there. False when the data is short.
bool bKVBuffer_SerialiseLogFont(CKVBuffer& clBuffer, const tagLOGFONTW& stLogFont);
bool bKVBuffer_DeserialiseLogFont(CKVBuffer& clBuffer, tagLOGFONTW& stLogFont);
