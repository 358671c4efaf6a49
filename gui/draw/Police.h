// The font of a control, a style or a caption: a logical font held at 96 dpi,
// a colour, a resolution and a zoom, bound to a font context (the window or
// style that knows the screen's resolution). Drawing code turns it into a
// painter font with piConstruitIPolice, which scales it by resolution / 96.
// Fonts saved by the mobile edition in half units are migrated on reading.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "gui/valeurs/LogFont96.h"

class CKVBuffer;
class CXError;
class IPeintre;
class IPolice;
struct CLogFontEcran;
struct STLOGFONTRES;

// What a font asks of the window or style it belongs to.
class IContextePolice {
public:
    // The resolution in dots per inch.
    virtual int nGetResolutionContextePolice() = 0;
    // Whether the context counts font sizes in the mobile edition's half units.
    virtual bool bContexteDemiKM() = 0;
    // The context's code page; -1 when it has none.
    virtual int nGetCodePageContextePolice() { return -1; }

protected:
    ~IContextePolice() = default;
};

// A resolution in dots per inch.
using CDPIUnit = int;

// How a font read from a record is migrated (MigrePolice).
enum EFlagMigre20 : int32_t {
    MIGRE_AUCUNE = 0,
    MIGRE_VERS_DEMI = 2,         // 2 and 6: to half units
    MIGRE_VERS_NORMAL = 3,       // 3 and 7: to normal units
    MIGRE_VERS_NORMAL_DEMI = 4,  // normal units; an unset setting first counts as half units
    MIGRE_DEPUIS_192 = 5,        // half units at 192 dpi, to normal units
    MIGRE_VERS_DEMI_2 = 6,
    MIGRE_VERS_NORMAL_2 = 7,
};

class CPolice {
public:
    // "Tahoma", height -11, weight 400, black, zoom 100; the resolution is
    // the context's (96 without one).
    explicit CPolice(IContextePolice* piContexte = nullptr);
    // Colour and the four words after it, zoom, the logical font and the
    // context; resolution 96, no alternative font.
    CPolice(const CPolice& o);
    CPolice& operator=(const CPolice& o);
    virtual ~CPolice();
    // What the assignment followed by SetLogFont(&o.stGetLogFont()) leaves:
    // the source's attributes, its logical font as it stands and no
    // alternative font. A custom font's copy does not first ask the painter
    // for its empty font, which the assignment takes only to drop it.
    void CopieAvecFonteLogique(const CPolice& o);

    void InitContextePolice(IContextePolice* pi) { m_piContexte = pi; }
    IContextePolice* piGetContextePolice() const { return m_piContexte; }

    // ---- Logical font
    // Drops the alternative font and takes the font (null: the painter's
    // empty font, 0 when no painter can be made). Answers 1.
    int SetLogFont(const CLogFont96* pst);
    void GetLogFont(CLogFont96* pst) const { *pst = m_stLogFont; }
    const CLogFont96& stGetLogFont() const { return m_stLogFont; }
    // The font with its height times 96 / dpi.
    void GetLogFontPourDPI(tagLOGFONTW* pst, int nDPI) const;
    // A font at screen resolution: height and width times 96 / resolution.
    void SetLogFontEcran(const CLogFontEcran* pst);
    // The screen font, system font, default font and cache repairs are the
    // other platform's; here they do nothing.
    void GetLogFontEcran(CLogFontEcran*) const {}
    int nGetTailleCurrentDpi() const { return 0; }
    void RepareSiInvalide() {}
    static void s_DiscardCache() {}

    // The stored font of a cache record as the platform's LOGFONT: a zoom
    // other than 100 scales the height (a positive cell height h counts as
    // -h - 3 first); the forced character set replaces the record's unless
    // it is 2 (symbols).
    void _ConvertFontDataVersLogFontWin32(const STLOGFONTRES& st, tagLOGFONTW* pst, int nReserve) const;

    // ---- Attributes (each goes through SetLogFont)
    // Cut to 31 characters.
    void SetNomPolice(const wchar_t* pszFace);
    void SetGras(bool b);
    void SetItalique(bool b);
    void SetSouligne(bool b);
    void SetBarre(bool b);
    void SetCharSet(int nCharSet);
    // Escapement and orientation = degrees x 10.
    void SetAngle(int nDegres);
    // Height -|MulDiv(size, 96, dpi)|, width 0.
    void SetTaille(int nTaille, CDPIUnit nDPI);
    void SetTaille96Dpi(int nTaille) { SetTaille(nTaille, 96); }
    void SetTailleEnDurDeminKM(int nTaille) { SetTaille(nTaille, 96); }
    // Height -int(points x 96 / 72 + 0.5), width 0.
    void SetTailleKL(double dPoints);
    // The other font's height (14 when it is 0).
    void CopiePoliceTaille(const CPolice& o);
    // The other font's whole logical font; the colour stays.
    void CopiePoliceSaufCouleur(const CPolice& o);
    void SetCouleur(CCouleur cl) { m_clCouleur = cl; }
    CCouleur clGetCouleur() const { return m_clCouleur; }
    void SetAngleActif(bool b) { m_bAngle = b; }
    void SetPoliceCustom(int n) { m_nPoliceCustom = n; }

    // ---- Queries
    const wchar_t* GetNomPolice() const { return m_stLogFont.lfFaceName; }
    int nGetCharSet() const { return m_stLogFont.lfCharSet; }
    bool bEstGras() const { return m_stLogFont.lfWeight >= 700; }
    bool bEstItalique() const { return m_stLogFont.lfItalic != 0; }
    bool bEstSouligne() const { return m_stLogFont.lfUnderline != 0; }
    bool bEstBarre() const { return m_stLogFont.lfStrikeOut != 0; }
    int nGetTaille96Dpi() const { return m_stLogFont.lfHeight; }
    // Escapement / 10; 0 while the angle switch is off.
    double dGetAngle() const { return m_bAngle ? m_stLogFont.lfEscapement / 10.0 : 0.0; }
    // The alternative font's resolution when there is one.
    int nGetResolutionPolice() const;
    int nGetZoom() const { return m_nZoom; }
    // Faces drawn without a left bearing: Tahoma, Verdana, Arial (any case).
    bool bSansRetraitGauche() const;
    static int _nConvertValeurEnDurDemiKMVersKV(int v) { return v; }
    // -1 for c = 0, else a x b / c truncated, in 32 bits.
    static int MulDiv_Low(int a, int b, int c);
    static bool _bWindows95_98_ME_NT4() { return false; }
    // Whether both describe the same realised font.
    bool bMemeFonte(const CPolice& o) const;
    const CPolice* pclGetAlternative() const { return m_pclAlternative; }
    // The native handle (followed through the alternative fonts): null here,
    // where no cache record is attached.
    void* hGetFont();

    // ---- Resolution and cache
    void SetResolutionPolice(int nDPI);
    void SetZoom(int nPourcent);
    // Binds the context and takes its resolution (96 without); rebuilds the
    // font when the resolution changed or the context counts half units.
    void DiscardCache(IContextePolice* piContexte);
    // Drops the alternative font; for a character set other than 127 makes
    // one (same context) with that character set.
    void ForceAlphabetEdition(int nCharSet);

    // ---- Painter fonts
    // With a context: SetEchelleDPIIPolice(resolution / 96).
    void AppliqueDPIIPolice(IPolice* piPolice) const;
    // A new painter font of this font, scaled; the caller releases it. Null
    // without a painter or when the painter gives none.
    IPolice* piConstruitIPolice(IPeintre* piPeintre) const;

    // ---- Records
    // Reads a logical font and a colour (CKVBuffer's logical-font form), then
    // SetLogFont; a flag other than 0 then migrates (MigrePolice) and answers
    // 0, flag 0 answers SetLogFont's. Short data leaves the font as it was
    // and answers 0, with error 10011 when an error object is given.
    int DeserialisePoliceEtMigre(CKVBuffer& clBuffer, EFlagMigre20 eFlag, CXError* pclErreur = nullptr);
    // The same read for a caller that only needs to know whether the record
    // was whole (no error object made): false on short data, the font left
    // as it was and the reader at the buffer's end.
    bool bDeserialisePoliceEtMigre(CKVBuffer& clBuffer, EFlagMigre20 eFlag);
    // Whether a font record of n bytes at p, as just read whole, was read from
    // its own bytes alone: false for a marked face name read in the older
    // form (too few bytes were left for the name it announces), whose
    // reading depends on what follows. Only such a record may be taken again
    // from bytes equal to it.
    static bool sbLueDeSesOctets(const uint8_t* p, size_t n);

    // ---- Half units of the mobile edition
    void SetUnitDemiKMDeserial(int v) { m_nDemiKM = v; }
    int nGetUnitDemiKMDeserial() const { return m_nDemiKM; }
    // Setting 0: false; 1: true; unset: the context counts half units and
    // the resolution is 192.
    bool bUnitDemiKM() const;
    static bool sbUnitDemiKM(IContextePolice* pi);
    static bool sbUnitDemiKMSelonDpi(IContextePolice* pi, int nDPI);
    void MigrePolice(EFlagMigre20 eFlag);

    // ---- Module-wide
    // The character set forced by the application's alphabet (127: none).
    static uint8_t ms_byCharSetForce;

private:
    // What the assignment copies besides the fonts: colour, angle switch,
    // first word, zoom, custom number, and the context with its resolution
    // when the target has none.
    void _CopieAttributs(const CPolice& o);
    void _SupprimeAlternative();
    // Reads the logical font and the colour; false on short data.
    static bool _sbLitPolice(CKVBuffer& clBuffer, CLogFont96& st, uint32_t& nCouleur);
    // The read once the record is in st and nCouleur.
    int _nAppliquePoliceLue(const CLogFont96& st, uint32_t nCouleur, EFlagMigre20 eFlag);
    void _MigrePoliceSelonDemiKMLU(bool bCibleDemi);

    void* m_hFont = nullptr;                 // native handle: null on this platform
    STLOGFONTRES* m_pstCache = nullptr;      // font-cache record: none attached here
    CCouleur m_clCouleur = CCouleur(0);
    int32_t m_bAngle = 0;                    // angle switch
    int32_t m_nMot1 = 0;
    int32_t m_nPoliceCustom = 0;             // 0: described by the logical font
    int32_t m_nMot2 = 1;
    int32_t m_nResolution = 96;
    int32_t m_nZoom = 100;
    CPolice* m_pclAlternative = nullptr;     // owned
    IContextePolice* m_piContexte = nullptr; // not owned
    CLogFont96 m_stLogFont;
    int32_t m_bReconstruction = 0;           // set while DiscardCache rebuilds
    [[maybe_unused]] int64_t m_nMot64 = 0;
    int32_t m_nDemiKM = -2;                  // -2 unset, 0 no, 1 yes
};

// A font's logical font and colour in CKVBuffer's forms.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CPolice& clPolice);
