// A font as the application language sees it: face name, size in points,
// style flags, angle, colour and character set. The property that gives a
// control's font hands one to the virtual machine as a font-description
// value (which may read the fields in place: their layout is fixed), drawing
// code turns it into a LOGFONT, and it stores itself in a marked section.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/platform/KVUnknown.h"

class CKVBufferMark;
struct tagLOGFONTW;

class CDescPolice : public CKVUnknown {
public:
    // Style flags (m_dwStyle).
    enum : uint32_t {
        POLICE_DEFAUT = 1,  // set by RAZ; not derived from a LOGFONT
        POLICE_SOULIGNE = 2,
        POLICE_ITALIQUE = 4,
        POLICE_GRAS = 8,
        POLICE_BARRE = 16,
    };
    // Length of the face name, terminator included.
    static constexpr int nTAILLE_NOM = 32;
    // The colour of a description that was given none.
    static constexpr unsigned int COULEUR_AUCUNE = 0xFFFFFFFDu;

    // Reference count 0, structure size 184, then the defaults of RAZ.
    CDescPolice();
    ~CDescPolice() override = default;

    // Copies the name and every field except the reference count and the
    // structure size.
    CDescPolice& operator=(const CDescPolice& clSource);

    // Defaults: "Arial", flags 1, 12 points, no colour, angle 0, character
    // set 1, the three further values 0.
    void RAZ();
    // Copies at most 32 characters; the 32nd is always the terminator. A null
    // name is taken as empty.
    void SetNom(const wchar_t* pszNom);

    // The LOGFONT of this description at dpi dots per inch (null does
    // nothing): height -MulDiv(size, dpi, 72), escapement and orientation in
    // tenths of a degree, weight 700 or 400, face name of 31 characters at most.
    void DescPoliceToLogFont(tagLOGFONTW* pstLogFont, int nDPI) const;
    // Takes name, flags, size (-MulDiv(height, 72, dpi)), angle and the
    // character set's low byte from the LOGFONT; the colour becomes 0 when
    // bRAZCouleur, else it is kept, as are the character set's upper bytes.
    void DescLogFontToPolice(const tagLOGFONTW& stLogFont, int nDPI, bool bRAZCouleur);

    // Stored form, one marked section: its length, a 32-bit 0 (version), the
    // name as a marked UTF-8 string, then size, flags, colour, angle,
    // character set and the three further values (32-bit each). The
    // section's length is filled in also when a write throws.
    void Serialise(CKVBufferMark& clBuffer) const;
    // Reads that section (the version is not checked; the name may also be
    // an older 8-bit text in code page 1252) and always leaves the position
    // at the section's end, so that fields added later are skipped. Throws
    // the module error (KVERR_ENREGISTREMENT_ENDOMMAGE) on a damaged section,
    // leaving the description as it was.
    void Deserialise(CKVBufferMark& clBuffer);

    // Whether the program runs in a remote terminal-server session: never on
    // this platform.
    static bool bSessionTSE() { return false; }

    // Fields, in the order the virtual machine knows them.
    wchar_t m_szNom[nTAILLE_NOM];  // zero-terminated face name
    uint32_t m_dwStyle;            // POLICE_xxx flags
    int32_t m_nTaille;             // points
    int32_t m_nAngle;              // degrees
    CCouleur m_clCouleur;          // COULEUR_AUCUNE when none was given
    uint64_t m_qwTailleStructure;  // sizeof(CDescPolice), set by the constructor
    uint32_t m_dwCharSet;          // low byte: the LOGFONT character set
    uint32_t m_adwReserve[3];      // copied and stored, otherwise unused
};

// The layout the virtual machine reads: a virtual table and a 32-bit count,
// then the fields packed behind them.
static_assert(sizeof(CDescPolice) == 184);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CDescPolice, m_szNom) == 12);
static_assert(offsetof(CDescPolice, m_dwStyle) == 140);
static_assert(offsetof(CDescPolice, m_nTaille) == 144);
static_assert(offsetof(CDescPolice, m_nAngle) == 148);
static_assert(offsetof(CDescPolice, m_clCouleur) == 152);
static_assert(offsetof(CDescPolice, m_qwTailleStructure) == 160);
static_assert(offsetof(CDescPolice, m_dwCharSet) == 168);
static_assert(offsetof(CDescPolice, m_adwReserve) == 172);
#pragma GCC diagnostic pop
