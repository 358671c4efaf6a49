// Rebuilding a series from the series record that the chart control keeps
// (the block a series writes with nSerialise), for the two chart factories.
//
// The record, little-endian, fields by format version V:
//   version, source kind, label, colour, thickness, three source texts;
//   V >= 1 automatic refresh; V >= 2 point type; V >= 3 secondary axis;
//   V >= 4 image name and the 17 words of the nine-image parameters;
//   V >= 6 series kind, computed kind, computed parameter (double), opacity;
//   V >= 7 smoothing, point size, drawing of null values, line type.
// Texts: for V > 4 marked UTF-8 strings; for V <= 4 a presence word then,
// when it is not 0, a zero-terminated 8-bit text (the label in the caller's
// code page, the other texts in code page 1252).
//
// Nothing is read past the given length: a block shorter than its version
// promises (or whose string runs past the end, or an 8-bit string without
// its zero) gives null, builds nothing and says why in the error slot.
#pragma once
#include <cstdint>

#include "base/abi/IGraphe.h"
#include "base/platform/KVUnknown.h"

class IGraphe;
class ISerie;
struct stSERIESOURCEINFO;

// Why the reader refused a block (the error slot of s_piCreeSerie).
enum ELectureSerie : int {
    LECTURE_SERIE_OK = 0,
    LECTURE_SERIE_COURTE = 1,   // a number is cut by the end of the block
    LECTURE_SERIE_CHAINE = 2,   // a text is cut by the end or has no end
};

// ---- The run-time chart factory (its chart operations are in charts/module/InterfaceGRF.cpp) ----
// The run-time chart factory of the module object: charts registered by name
// in its registry. Counted; the module object holds one reference and
// forgets itself (SetGRF(null)) when it goes, after which the factory makes
// nothing.
class CGRF;
class CGRFInterfaceExec : public IGrf, public CKVUnknown {
public:
    explicit CGRFInterfaceExec(CGRF* pclGRF) : m_pclGRF(pclGRF) {}
    CGRF* pclGetGRF() const { return m_pclGRF; }
    void SetGRF(CGRF* pclGRF) { m_pclGRF = pclGRF; }

    int nGetVersion() override { return 3; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 6; }
    void AddRefGrf() override { AddRef(); }
    uint32_t dwReleaseGrf() override { return dwRelease(); }
    bool bValide() override { return m_pclGRF != nullptr; }
    IGraphe* piCreeGraphe(const wchar_t* pszNom, int nType) override;
    void LibereGraphe(IGraphe* piGraphe) override;
    IGraphe* piGetGraphe_OBSOLETE(CTString* psNom) override;
    ISerie* piCreeSerie(const uint8_t* pbyBloc, uint32_t nLongueur, stSERIESOURCEINFO* pstInfo, IGraphe* piGraphe,
                        uint32_t dwCodePage) override;
    ISerie* piCreeSerie() override;
    ISerie* piCreeSerieEtiquettesCategories(const uint8_t* pbyBloc, uint32_t nLongueur, stSERIESOURCEINFO* pstInfo,
                                            IGraphe* piGraphe, uint32_t dwCodePage) override;
    ISerie* piCreeSerieEtiquettesCategories() override;
    IGraphe* vpiGetGraphe(const wchar_t* pszNom) override;
    // A new empty value series (colour 0xFFFFFFFF, thickness 2, no point
    // type, primary axis, kind -1) and a new empty labels series, counted.
    static ISerie* s_piCreeSerieVide();
    static ISerie* s_piCreeSerieEtiquettesVide();
    // The series of the block, holding one reference; null without bytes or
    // for a block the reader refuses (*pnLecture, when given, then says why;
    // LECTURE_SERIE_OK otherwise). With bEtiquettesCategories the series of
    // category labels (colour, thickness, point type and axis read and
    // ignored). A source kind outside 0..7 leaves 60003 in *pnResultat (when
    // given) and still answers the series; otherwise *pnResultat holds what
    // the source wrote into the slot, which starts at 0.
    static ISerie* s_piCreeSerie(const uint8_t* pbyBloc, uint32_t nLongueur, const stSERIESOURCEINFO* pstSource,
                                 IGraphe* piGraphe, int bEtiquettesCategories, unsigned int nCodePage,
                                 int* pnResultat = nullptr, int* pnLecture = nullptr);

private:
    CGRF* m_pclGRF;
};
