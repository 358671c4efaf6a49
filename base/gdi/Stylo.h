// Drawing records handed to the painter (base/abi/IPeintre.h): the pen
// CStylo. Like the other records it starts with a size marker, and a field
// is honoured only when the marker covers it, so that a pen built by an
// older module is read with the defaults of what it lacks. Pens, brushes and
// text formats are also stored in compiled windows, each in a marked section;
// CSectionTrace is the bounded reader those records share.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/gdi/Couleur.h"

class CKVBuffer;
class CKVBufferMark;
class CXError;

enum ETypeStylo : int32_t { STYLO_PLEIN = 0, STYLO_TIRET = 1, STYLO_POINTILLE = 2, STYLO_AUCUN = 6 };
// Caps and joins are passed to the painter unchanged.
using ETerminaisonStylo = int32_t;
using ETypeJointureStylo = int32_t;

struct CStylo {
    int32_t nTaille = 72;                    // size marker
    int32_t eType = STYLO_PLEIN;
    int32_t nLargeur = 1;
    CCouleur clCouleur = CCouleur(0);        // black
    int32_t nRendu = 0;                      // flag: 1 asks for antialiasing (rounded frames)
    uint8_t nOpacite = 255;
    int32_t eTerminaison = 0;                // end cap
    int32_t eJointure = 2;                   // join type (from marker 29)
    double dLimitePointe = 10.0;             // miter limit (from marker 33)
    int32_t eTerminaisonTiret = 0;           // dash end cap (from marker 33)
    const double* pdTirets = nullptr;        // dash lengths, not owned (from marker 57)
    int32_t nNbTirets = 0;
    double dLargeurF = 1.0;                  // fractional width (from marker 65)

    CStylo() = default;
    CStylo(ETypeStylo e, int nLarg, CCouleur cl) : eType(e), nLargeur(nLarg), clCouleur(cl), dLargeurF(nLarg) {}
    // Every field as it is; the marker becomes 72.
    CStylo(const CStylo& o);
    // Honours only what the source's marker covers (a pen of an older
    // module): the join, the miter limit and the dashes get their defaults
    // otherwise. The marker stays.
    CStylo& operator=(const CStylo& o);

    // 6 when the pen draws nothing (no colour, width 0 or less), else the type.
    int nGetTypeStylo() const;
    ETypeJointureStylo eGetTypeJointureStylo() const { return nTaille > 28 ? eJointure : 3; }
    double dGetLimitePointe() const { return nTaille >= 33 ? dLimitePointe : 10.0; }
    ETerminaisonStylo eGetTerminaisonTiretStylo() const { return nTaille > 32 ? eTerminaisonTiret : 4; }
    // The dash lengths and their count (none below marker 57).
    const double* pdGetTabTirets(int* pnNb) const;
    // The fractional width when the marker covers it and the integer width
    // is its ceiling, else the integer width.
    double dGetLargeurF() const;
    // Integer width = ceiling of w; fractional width = w when covered.
    void SetLargeurF(double w);
    void SetTerminaisonStylo(ETerminaisonStylo e) { eTerminaison = e; }
    void SetTypeJointureStylo(ETypeJointureStylo e) { eJointure = e; }

    // Record, in a marked section: version 1, type, width (double), colour
    // with opacity, flag, end cap, join, miter limit (double), dash count and
    // the dash lengths (doubles).
    void Serialise(CKVBuffer& clBuffer) const;
    // Reads that record. The integer width becomes the ceiling of the stored
    // width; the dash lengths are skipped (the pen keeps its own). A damaged
    // record (see CSectionTrace), or a dash count that the section's bytes do
    // not hold, leaves the pen unchanged and answers false.
    bool bDeserialise(CKVBuffer& clBuffer, CXError* pclErreur = nullptr);
};
static_assert(offsetof(CStylo, nRendu) == 16);
static_assert(offsetof(CStylo, nOpacite) == 20);
static_assert(offsetof(CStylo, eJointure) == 28);
static_assert(offsetof(CStylo, dLimitePointe) == 32);
static_assert(offsetof(CStylo, eTerminaisonTiret) == 40);
static_assert(offsetof(CStylo, pdTirets) == 48);
static_assert(offsetof(CStylo, nNbTirets) == 56);
static_assert(offsetof(CStylo, dLargeurF) == 64);
static_assert(sizeof(CStylo) == 72);

// -1 and 0xFF000000: the record draws nothing with this colour.
inline bool bSansCouleurTrace(CCouleur cl) { return cl.nGetValeur() == 0xFFFFFFFFu || cl.nGetValeur() == 0xFF000000u; }

// The colour-with-opacity word of the stored records: opacity in bits 24-31,
// then red, green, blue (the colour's red and blue exchanged), and back.
uint32_t dwCouleurOpaciteVersMot(CCouleur cl, uint8_t nOpacite);
void MotVersCouleurOpacite(uint32_t dw, CCouleur* pclCouleur, uint8_t* pnOpacite);

// Reading of one record of a compiled window in its marked section, bounded
// by the section and by the data: a read never goes past either. Open() reads
// the section's length and the version and checks the version against the
// reader's range; Get() fails once the section holds too few bytes. On any
// failure the error object (when given) receives the GUI module's code, and
// Ferme(false) leaves the position at the section's end, or at the data's end
// when the section claims more than the data holds.
class CSectionTrace {
public:
    // Codes of the GUI module.
    static constexpr unsigned nERR_TAILLE_BLOC = 10011;       // short section or data
    static constexpr unsigned nERR_VERSION_ANCIENNE = 10014;  // below the reader's range
    static constexpr unsigned nERR_VERSION_RECENTE = 10084;   // above it

    CSectionTrace(CKVBuffer& clBuffer, CXError* pclErreur) : m_clBuffer(clBuffer), m_pclErreur(pclErreur) {}
    // The section's length and version; false (error filled) when the data
    // ends first or the version is outside nMin..nMax.
    bool bOuvre(uint32_t nMin, uint32_t nMax, uint32_t* pnVersion = nullptr);
    // n bytes of the section; false (error filled) when fewer remain.
    bool bGet(void* p, size_t n);
    template <typename T>
    bool bLit(T& v) { return bGet(&v, sizeof v); }
    // Skips n bytes of the section; false (error filled) when fewer remain.
    bool bSaute(uint64_t n);
    size_t nGetReste() const;
    // Puts the position at the section's end (within the data); answers b.
    bool bFerme(bool b);

private:
    bool bErreur(unsigned nCode);
    CKVBuffer& m_clBuffer;
    CXError* m_pclErreur;
    size_t m_nDebut = 0;
    uint64_t m_nFin = 0;     // the section's end as announced
    size_t m_nFinLue = 0;    // the same, within the data
    bool m_bErreur = false;
};

// The header check shared by the marked records that carry one (size, the
// record's version, the lowest reader version able to read it): true when
// accepted; otherwise the error object gets 10203 (the record is older than
// nVersionMin), 10202 (it needs a reader newer than nVersionLecteur) or 10201
// (the header cannot be read), and the answer is false.
bool __bLectureEntete(CKVBufferMark& clBuffer, uint32_t nVersionLecteur, uint32_t nVersionMin,
                      uint32_t* pnVersion, CXError* pclErreur);
