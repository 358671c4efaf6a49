// Data-file descriptions carried by journal and synchronisation files: for
// each replicated data file its logical name, structure identifier, index in
// the list of replicated files, date item, range of automatic identifiers,
// replicated items (name, type, size, flags, dimension), replication
// settings and, on demand, the engine's serialised table description.
// Record images are built and read item by item in the order of this
// description, so both sides check it against their own structure before
// any record is exchanged.
//
// Stored form (a marked section): header version 4 / lowest reader 3, the
// section's length, name (stored string), structure identifier (16 bytes,
// only when stored), index, a reserved 0, date item (stored string), lowest
// and highest identifier (8 each), item count, items (name, type, size,
// flags, dimension), settings (length, format 1, conflict mode, direction;
// from version 2), table description length (8) and bytes (version 4).
#pragma once
#include <cstdint>
#include <vector>

#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "replication/files/EnregInterne.h"
#include "replication/files/FichierLectureEcriture.h"

class CAny;
class CKVBuffer;
class INQDataSourceDescription;

// The information block of a binary memo from the engine's memo
// description (six fields separated by tabs: kind, file name, number, date
// as eight digits, time as six digits, comment): the file name (UTF-8 and a
// zero), the kind code (20 "IMG", 21 "WAV", 22 "OLE", 23 otherwise), 0, the
// number, the local time of date and time (0 without a time), the comment.
void RPL_AjouteInfoMemo(const wchar_t* pszDescription, CKVBuffer& clBuffer);

// The reference-counted base of every object stored in replication files.
class CFichierSynchroBase : public CAvecComposanteEtContexteNQ {
public:
    enum EReferenceInitiale : int { REF_ZERO = 0, REF_UNE = 1 };
    CFichierSynchroBase(const CAvecComposanteEtContexteNQ& clAvec, EReferenceInitiale eRef)
        : CAvecComposanteEtContexteNQ(clAvec), m_nRef(eRef != REF_ZERO ? 1 : 0) {}
    virtual ~CFichierSynchroBase() = default;
    void AddRef() { ++m_nRef; }
    // Gives one reference back; deletes the object at zero.
    void Release() {
        if (--m_nRef <= 0) delete this;
    }

private:
    long m_nRef;
};

// One replicated item.
class CChampInfo : public CFichierSynchroBase {
public:
    enum : uint32_t { CLE_UNIQUE = 0x1, MEMO = 0x2, MEMO_BINAIRE = 0x4, TABLEAU = 0x8 };
    using CFichierSynchroBase::CFichierSynchroBase;

    CTString m_sNom;
    int32_t m_nType = 0;
    int32_t m_nTaille = 0;
    uint32_t m_dwFlags = 0;
    int32_t m_nDimension = 1;
    int32_t m_nIndiceMemo = -1;  // never stored; taken from the local structure

    bool bEstCleUnique() const { return (m_dwFlags & CLE_UNIQUE) != 0; }
    bool bEstMemoBinaire() const { return (m_dwFlags & MEMO_BINAIRE) != 0; }
    bool bEstMemo() const { return (m_dwFlags & MEMO) != 0; }
    // Same name, ignoring case.
    bool bMemeNom(const wchar_t* pszNom) const;
};

// Replication settings of one data file.
struct STInfoReplicationFichier {
    int32_t nGestionConflit = 0;
    int32_t nSens = 3;
};

class CFichierDescription : public CFichierSynchroBase {
public:
    // Highest version written, lowest reader version written.
    static constexpr uint32_t nVERSION = 4, nVERSION_LECTEUR = 3;

    CFichierDescription(const CAvecComposanteEtContexteNQ& clAvec, EReferenceInitiale eRef);
    // A copy (one reference): the name, structure identifier, index, date
    // item, identifier range, native marks, complete mark, composite key,
    // its components, full description and settings shared (references
    // added), the items shared too, all of them or the unique keys only
    // (COPIE_CLES). The work buffer and the caches start empty.
    enum EConstructeurCopie : int { COPIE_TOUT = 0, COPIE_CLES = 1 };
    CFichierDescription(const CFichierDescription& cl, EConstructeurCopie eCopie);
    ~CFichierDescription() override;

    // Builds the description of data file pszNom from the engine (the
    // context's description of the file): its items in the engine's order
    // (only unique keys when bCleSeule), the key marks from the engine's item
    // descriptions. 180016 "FD154" without an engine description; 180067
    // "FD411" when bCleRequise and the file has no unique key.
    bool bCree(bool bLitParametres, const wchar_t* pszNom, const wchar_t* pszRubriqueDate, int nIndice,
               bool bCleSeule, bool bPlage, bool bCleRequise);

    // Appends the stored form (the table description only when
    // bDescriptionTable and one is held).
    void bSerialise(bool bDescriptionTable, CKVBuffer& clBuffer) const;
    // Reads the stored form at the buffer's position, each count and length
    // checked against the section, then completes and checks it against the
    // local data file (bTolerant: types, sizes, flags and dimensions may
    // differ). Errors: 180033 "FD122", 180034 "FD130"/"FD107" and for a
    // damaged section, 180044 "FD134", 180037 "FD174".
    bool bDeserialise(bool bTolerant, CKVBuffer& clBuffer);

    // Checks against the local data file as described above.
    bool __bCompleteEtVerifieSelonStructureLocale(bool bTolerant);

    int __nGetNbClesUniques() const;
    // Refuses (180066 "FD1368", file and item names) a description in which
    // a unique-key item of type 2 keeps significant spaces (the engine's
    // answer for the local data file).
    bool bVerifieEspacesSignificatifs();
    // ---- Identifier ranges, dates, conflicts, keys ----
    // For a file of the product's own engine with an automatic identifier
    // (first item of type 1 or 28): the engine reserves the replica's range
    // (4294967296 identifiers for type 1, 2097152 for 28), kept as the
    // lowest and highest identifier; bSetPlageID hands the kept range to
    // the engine. Both succeed at once for other files; a refusal copies the
    // engine's error.
    bool bGetPlageID();
    bool bSetPlageID();
    // ---- Automatic structure modification ----
    // For a file of the product's own engine: its table description as the
    // engine serialises it, kept to be stored with the description; a
    // refusal copies the engine's error. Other files keep none.
    bool bLitDescriptionTable();
    // For a file of the product's own engine with a table description: the
    // engine builds a description object from it and modifies the local data
    // file to match (option 64). A refusal answers false with 180045
    // naming the file (the engine's code in the debug message): the file's
    // records are not played without the items the local file lacks.
    bool bAppliqueModificationAuto();
    // The date stamp and date source of an image from the current record:
    // the date item's value (0x20; 180023 "FD464" when it cannot be
    // reached), nothing for a file that is not the product's own (0x30),
    // else the engine's replication date of the record (0x10).
    bool bGetDate(stENREG_INTERNE* pstEnreg);
    // The conflict mode to apply (see the module's per-file settings).
    int eGetGestionConflit() const;
    static bool s_bEstFichierNQ(int nType) { return nType == 51 || nType == 79; }
    // The first unique-key item, else the composite key (cached).
    const CChampInfo* __pclCalculeRubriquePremiereCle();
    const CChampInfo* __pclCalculeRubriquePremiereCleInterne() const;
    // The key image of a full image when the key is composite.
    stENREG_INTERNE* __pstEnregCourtComposeeCleUnique(const stENREG_INTERNE* pstComplet,
                                                     CEnregPersistant& clPersistant);

    // An image of the engine's current record (read through the alias when
    // set, else the name) in clPersistant: every item (unique keys only
    // when bCleSeule) with its flags byte, then a binary memo's block (its
    // content, no information for a file that is not the product's own) or
    // one stored value per element (an element the engine cannot give is
    // empty). The date source is "none" (0x30) and the kind nType. Null
    // with 180023 "EP40" when the buffer is busy.
    stENREG_INTERNE* pstConstruitEnreg(CEnregPersistant& clPersistant, uint8_t nType, bool bCleSeule);
    // Writes an image's body into the engine's record buffer (through
    // pszAlias when given, else the name) and answers the option word of
    // the add: 1024, or 256 when fixed identifiers are on and an automatic
    // identifier (types 1 and 28) lies inside the identifier range; -1 with
    // 180034 "TE45" when the body does not follow this description.
    int nDeduitEnreg(const stENREG_INTERNE* pstEnreg, const wchar_t* pszAlias);

    // The key image of a full image (built in clPersistant): date stamp and
    // kind copied, then for each unique-key item its flags byte and, unless
    // it is a binary memo, its values; every other entry skipped. The body
    // is walked by this description, every length checked against the
    // image: 180034 "TE45" for a body that does not follow it, 180023
    // "EP40" when the buffer is busy. Null on failure.
    stENREG_INTERNE* __pstEnregCourt(const stENREG_INTERNE* pstComplet, CEnregPersistant& clPersistant);
    // Whether the structure identifier is stored; when on, it is refreshed
    // from the engine's description of the data file (when there is one).
    void SetSerialiseGUID(bool b);
    void SetUtiliseFixeIDAuto() { m_bFixeIDAuto = true; }

    CTString m_sNom;
    uint8_t m_abyGUID[16] = {};
    bool m_bGUIDStocke = true;
    int32_t m_nIndice = -1;
    std::vector<uint8_t> m_tabDescriptionTable;
    CTString m_sRubriqueDate;
    int64_t m_nIDMin = 0, m_nIDMax = 0;
    std::vector<CChampInfo*> m_tabChamps;  // one reference each
    bool m_bFichierNQ = false;
    bool m_bSourceNQ = false;                             // the source description's kind is 51 or 79
    CChampInfo* m_pclCleComposee = nullptr;               // one reference; only without a simple unique key
    std::vector<CTString> m_tabComposantes;               // its components' names, in order
    CFichierDescription* m_pclDescriptionComplete = nullptr;  // every item, kept for a keys-only composite one
    const CChampInfo* m_pclPremiereCle = nullptr;         // cache of __pclCalculeRubriquePremiereCle
    bool m_bComplet = false;
    bool m_bFixeIDAuto = false;
    CTString m_sAlias;
    STInfoReplicationFichier m_stParametres;
    // ---- The work buffer of images ----
    CKVBuffer m_clTravail{0, 65536};

private:
    void __VideChamps();
    bool __bErreur(const wchar_t* pszTag, unsigned nCode);
    // Whether the data file is the product's own (type property 12: 51 or
    // 79); 95 (no answer) copies the engine's error, another type is 180039
    // with pszTag.
    bool __bVerifieFichierNQPourDate(const wchar_t* pszTag);
    // The composite key's value of the current record (bCourant) or of the
    // component values given, as the engine composes it.
    bool __bValeurCleComposee(const std::vector<CAny>& tabValeurs, CAny& clCle);
    const wchar_t* __pszFichierLecture() const { return m_sAlias.pszGet()[0] ? m_sAlias.pszGet() : m_sNom.pszGet(); }
};
