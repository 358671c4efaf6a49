// The catalogue of database item types: one CInfoType per code (sizes, digit
// counts, flags, language type, display name), built once when the module
// starts (TYPERUB_Init) and read-only until it ends (TYPERUB_Term); the
// result type of two item types that meet; and the fixed rules on file
// kinds and connection kinds kept beside it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/strings/Tstring.h"
#include "sql/types/TypesNQ.h"

template <class T>
class CTTableau;

class CInfoType {
public:
    static constexpr uint32_t FLAG_IDAUTO = 0x400;
    static constexpr uint32_t FLAG_NON_SIGNE = 0x1000;
    static constexpr uint32_t FLAG_UUID = 0x10000;

    uint16_t m_nTaille = 0;          // default storage size (declared length for 2, 28, 39)
    uint8_t m_nPartieEntiere = 0;    // digits before the decimal separator
    uint8_t m_nPartieDecimale = 0;   // digits after it
    uint32_t m_nRessourceNom = 0;    // message holding the display name
    uint32_t m_dwFlags = 0;
    uint16_t m_wTypeKL = 0;          // language type of a value
    eNQTYPES m_eType = NQTYPE_AUCUN;

    // The display format of the entry (signed unless unsigned).
    CTString clGetFormat() const;
    // The language type of a value read from a file: automatic identifiers
    // and generated UUIDs of file kinds 0, 3, 7, 8 or access code 102 are
    // read as 154 (UUID) or 8; otherwise the entry's language type.
    uint16_t eGetKLTypeBase(uint16_t nGenreFichier, uint16_t nCodeAcces) const;
    // The name resource for a declared size (the time type's depends on it).
    uint32_t nGetIDResTailleVariable(unsigned nTaille) const;

    // "±" when signed, the digits grouped by three from the right with a
    // space, then "," and the decimals: (5, 2, signed) gives ±99 999,99.
    static CTString s_clGetFormat(int nChiffres, int nDecimales, int bSigne);
    // Reads a format text back; true when it holds at least one digit.
    static bool s_bAnalyseFormat(const wchar_t* psz, int* pnChiffres, int* pnDecimales, int* pbSigne);
    // "#", "±" when signed, the digits, ",", the decimals: "#±5,2".
    static CTString s_clCompressFormat(const wchar_t* psz);
    // The format of a compressed text (counts above 255 read as 255); a text
    // without "#" unchanged.
    static CTString s_clDecompressFormat(const wchar_t* psz);
};
static_assert(offsetof(CInfoType, m_nPartieEntiere) == 2);
static_assert(offsetof(CInfoType, m_nRessourceNom) == 4);
static_assert(offsetof(CInfoType, m_dwFlags) == 8);
static_assert(offsetof(CInfoType, m_wTypeKL) == 12);
static_assert(offsetof(CInfoType, m_eType) == 16);
static_assert(sizeof(CInfoType) == 20);

// Connection kinds of the database engine, by number.
enum eCNXTYPE : int32_t {};

// Item types keyed by code, owning their entries: chained buckets whose
// count comes from the prime table (17, 53, 97, 193 ...), the first whose
// half holds the entries; grown to the next prime when more are added.
class CMapTypeRubrique {
public:
    CMapTypeRubrique();
    // Deletes every entry, then the table.
    virtual ~CMapTypeRubrique();
    CMapTypeRubrique(const CMapTypeRubrique&) = delete;
    CMapTypeRubrique& operator=(const CMapTypeRubrique&) = delete;

    // Fills the catalogue once (marks it initialised first); std::bad_alloc
    // when memory runs out.
    void Init();
    bool bEstInit() const { return m_bInit != 0; }
    // The entry of a code, null when unknown.
    const CInfoType* pclGetType(eNQTYPES eType) const;
    unsigned nGetNbElement() const { return m_nNbElement; }
    unsigned nGetNbAlveole() const { return m_nNbAlveole; }

    // ---- Rules on file kinds and connection kinds ----
    static bool s_bFichierAccepteIdAuto(uint16_t nGenreFichier);
    static eNQTYPES s_eTypeCleEtrangereIDAuto(uint16_t nGenreFichier, eNQTYPES eType);
    static void s_xGetTypeCleEtrangereIDAutoCompatible(uint16_t nGenreFichier, eNQTYPES eType,
                                                      CTTableau<eNQTYPES>* ptabTypes);
    static bool s_bConnexionCompatible(uint16_t nGenreFichier, eCNXTYPE eConnexion, uint16_t nCodeAcces);
    static bool s_bFichierConnexionObligatoire(uint16_t nGenreFichier, uint16_t nCodeAcces);
    static int s_eConnectionToType(eCNXTYPE eConnexion, uint16_t* pnCodeAcces);
    static bool s_bConnexionNatif(eCNXTYPE eConnexion);
    static bool s_bFichierAccepteTableau(uint16_t nGenreFichier, eCNXTYPE eConnexion);

protected:
    // Puts every element in the bucket its key hashes to after a resize.
    virtual void _RehashElement();

private:
    struct STElement {
        eNQTYPES eCle;
        CInfoType* pclValeur;
        STElement* pSuivant;
    };
    void _xAjoute(eNQTYPES eCle, CInfoType* pclValeur);
    void _xRedimensionne(unsigned nNbAlveole);

    STElement** m_ppAlveoles = nullptr;
    unsigned m_nNbAlveole = 0;
    unsigned m_nNbElement = 0;
    int m_bInit = 0;
};

// The module's catalogue; null until TYPERUB_Init.
extern CMapTypeRubrique* gpclMapType;

// Creates and fills the catalogue, then publishes it; std::bad_alloc leaves
// gpclMapType null.
void TYPERUB_Init();
// Destroys an initialised catalogue.
void TYPERUB_Term();
bool TYPERUB_bEstInit();
// Copies the entry of a code; false (output untouched) when the catalogue is
// missing or empty or the code unknown.
bool TYPERUB_bGetType(eNQTYPES eType, CInfoType& clInfo);
// Points at the entry (null first once the catalogue exists); false as above.
bool TYPERUB_bGetType(eNQTYPES eType, const CInfoType** ppclInfo);
// The display name of a code; empty for an unknown code.
CTString TYPERUB_csGetNomTypeFromNQType(eNQTYPES eType);

// The type of a value combining values of types a and b (codes 0 to 48).
eNQTYPES eGetAggregatedType(eNQTYPES a, eNQTYPES b);

// The database engine's own item-type numbering.
enum _eHITEMTYPE : int32_t {};
eNQTYPES eConvertHITEMTYPE2NQTYPES(_eHITEMTYPE eType);
