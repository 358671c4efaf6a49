// Record images: the self-contained byte form in which replication moves
// records. A full image holds every replicated item of a record, a key image
// only the items of its unique key (the record's identity in synchronisation
// files and in the failed and deleted lists of journals). All integers are
// little-endian.
//
//   offset 0  4  date stamp (signed)
//   offset 4  1  kind: low four bits the operation (ENREG_*), high four the
//                date source (ENREG_DATE_*)
//   offset 5  4  total length, these 9 bytes included
//   offset 9  .. body: per item, one flags byte (bit 0 unique key, bit 2
//                binary memo) then a memo block (content length, content,
//                information length, information) or one stored value per
//                element
//
// A short image (journals' failed and deleted lists) is a key image without
// its first five bytes: a 32-bit length (total - 5) and the body.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class CComposanteRPL;
class CKVBuffer;

// Kinds (low four bits of the kind byte).
enum : uint8_t {
    ENREG_REFUSE = 0,      // refused by the filtering procedure, never stored
    ENREG_INCHANGE = 1,    // unchanged since the last synchronisation
    ENREG_ECHEC = 2,       // its earlier application failed on the other side
    ENREG_AJOUT = 3,       // added since the last synchronisation
    ENREG_MODIF = 4,       // modified since the last synchronisation
    ENREG_ETAT_MOTEUR = 5, // found by the engine in record state 2
    ENREG_SUPPRIME = 6,    // deleted since the last synchronisation
};
// Date sources (high four bits).
enum : uint8_t {
    ENREG_DATE_MOTEUR = 0x10,
    ENREG_DATE_RUBRIQUE = 0x20,
    ENREG_DATE_AUCUNE = 0x30,
};
// Entry flags of a body entry.
enum : uint8_t { ENTREE_CLE_UNIQUE = 0x01, ENTREE_MEMO_BINAIRE = 0x04 };

constexpr uint32_t nTAILLE_ENTETE_ENREG = 9;
constexpr uint32_t nTAILLE_ENTETE_ENREGMINI = 4;

// The 9-byte header of a full or key image; the body follows it.
#pragma pack(push, 1)
struct stENREG_INTERNE {
    int32_t nDate;
    uint8_t byType;
    uint32_t dwTaille;  // header included

    uint8_t byOperation() const { return byType & 0x0F; }
    void SetOperation(uint8_t n) { byType = static_cast<uint8_t>((byType & 0xF0) | (n & 0x0F)); }
    uint8_t byOrigineDate() const { return byType & 0xF0; }
    const uint8_t* pbyCorps() const { return reinterpret_cast<const uint8_t*>(this) + nTAILLE_ENTETE_ENREG; }
    uint8_t* pbyCorps() { return reinterpret_cast<uint8_t*>(this) + nTAILLE_ENTETE_ENREG; }
    uint32_t dwTailleCorps() const { return dwTaille - nTAILLE_ENTETE_ENREG; }
};
// A short image: a key image without its date stamp and kind.
struct stENREGMINI_INTERNE {
    uint32_t dwTaille;  // key image's total length - 5
    const uint8_t* pbyCorps() const { return reinterpret_cast<const uint8_t*>(this) + nTAILLE_ENTETE_ENREGMINI; }
    uint32_t dwTailleCorps() const { return dwTaille - nTAILLE_ENTETE_ENREGMINI; }
};
#pragma pack(pop)
static_assert(sizeof(stENREG_INTERNE) == 9);
static_assert(sizeof(stENREGMINI_INTERNE) == 4);

// Identity of images: equal total lengths and equal bodies (the date stamp
// and the kind do not count). The hash runs over the body only, from 0:
// hash = hash * 65599 + byte, unsigned 32-bit.
uint32_t RPL_dwHashEnreg(const stENREG_INTERNE* pstEnreg);
bool RPL_bMemeEnreg(const stENREG_INTERNE* pstA, const stENREG_INTERNE* pstB);

// Skips one stored value at the buffer's position (FakeLoadAnyFromBuffer):
// false, the position unchanged, when the value is damaged or runs beyond
// the buffer.
bool FakeLoadAnyFromBuffer(CKVBuffer& clBuffer);

// A reusable image buffer owned by a description or a journal: state 0
// free, 1 holds an image, 2 holds an image shortened by 5 (short form).
// Grown by reallocation, never shrunk.
class CEnregPersistant {
public:
    enum : int { LIBRE = 0, OCCUPE = 1, OCCUPE_COURT = 2 };
    explicit CEnregPersistant(CComposanteRPL* pclComposante) : m_pclComposante(pclComposante) {}

    // Takes the free buffer for an image of nTaille bytes (at least 9) and
    // marks it holding one; 180023 "EP40" when it is not free (the image it
    // holds is left intact), null then.
    stENREG_INTERNE* pstPrend(uint32_t nTaille);
    // The image held; 180023 "EP64" and null when none.
    stENREG_INTERNE* pstGet();
    int nGetEtat() const { return m_nEtat; }
    // ---- The bytes the buffer holds room for ----
    size_t nGetCapacite() const { return m_tabOctets.size(); }
    void SetEtat(int nEtat) { m_nEtat = nEtat; }
    void Libere() { m_nEtat = LIBRE; }

private:
    CComposanteRPL* m_pclComposante;
    int m_nEtat = LIBRE;
    std::vector<uint8_t> m_tabOctets;
};

// A list of separately held blocks, each a copy of one image, with the
// running total of their sizes.
class CTableauLibre {
public:
    // Copies n bytes into a new block; answers its address.
    uint8_t* pbyAjoute(const void* pData, uint32_t n);
    void Vide();
    size_t nGetNombre() const { return m_tabBlocs.size(); }
    const uint8_t* pbyGet(size_t i) const { return i < m_tabBlocs.size() ? m_tabBlocs[i].data() : nullptr; }
    uint32_t nGetTailleBloc(size_t i) const {
        return i < m_tabBlocs.size() ? static_cast<uint32_t>(m_tabBlocs[i].size()) : 0;
    }
    uint64_t nGetTotal() const { return m_nTotal; }

private:
    std::vector<std::vector<uint8_t>> m_tabBlocs;
    uint64_t m_nTotal = 0;
};

// The images of one table of a journal or a synchronisation part, in order.
template <typename ENREG>
class CTabEnregs : public CTableauLibre {
public:
    const ENREG* pstGet(size_t i) const { return reinterpret_cast<const ENREG*>(pbyGet(i)); }
};

// Splits a block of nNombre consecutive images (full or key images when
// bCourts is false, their length at offset 5; short images otherwise, their
// length in their first 4 bytes) taken from pData, n bytes, into
// clTableau, each image a block of its own. *pnLu receives the bytes used.
// False (clTableau left with the images split so far) when an image is
// shorter than its header or runs beyond the block; the caller reports it.
bool RPL_bDecoupeEnregs(const uint8_t* pData, size_t n, uint32_t nNombre, bool bCourts, CTableauLibre& clTableau,
                        size_t* pnLu);

// Short form of a key image (into clCourt), and the key image back from a
// short one with a date stamp and a kind.
void RPL_EnregVersCourt(const stENREG_INTERNE* pstEnreg, std::vector<uint8_t>& tabCourt);
void RPL_CourtVersEnreg(const stENREGMINI_INTERNE* pstCourt, int32_t nDate, uint8_t byType,
                        std::vector<uint8_t>& tabEnreg);
