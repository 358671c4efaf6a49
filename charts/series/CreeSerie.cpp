/*
 * Turns the bytes of a series record into a live series in two stages. A bounded cursor first
 * decodes the whole record into a local structure, whose defaults stand for fields the version
 * lacks; the series is built from that structure once the reading has succeeded, so a refused
 * block leaves nothing to undo. The source description handed to the constructor mixes the
 * caller's values with those of the record, and the remaining settings are applied afterwards, by
 * version.
 */
#include "charts/series/CreeSerie.h"

#include <cstring>
#include <new>

#include "base/abi/IGraphe.h"
#include "base/abi/Param9Images.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "charts/model/Graphe.h"
#include "charts/series/Serie.h"
#include "charts/series/SerieCategories.h"

namespace {

// A cursor over the caller's bytes that never reads past their length.
class CLecteurSerie {
public:
    CLecteurSerie(const uint8_t* pby, uint32_t n) : m_pby(pby), m_n(n) {}

    bool bLit(void* p, size_t n) {
        // The position does not pass the length, so this subtraction cannot wrap, whereas m_nPos +
        // n could. With 10 bytes and the position at 8, a 4-byte number is refused (4 > 2) and the
        // position stays at 8.
        if (n > m_n - m_nPos) return false;
        std::memcpy(p, m_pby + m_nPos, n);
        m_nPos += n;
        return true;
    }
    template <typename T>
    bool bLit(T& v) {
        return bLit(&v, sizeof v);
    }
    // A marked UTF-8 text (an empty one is a single zero byte), or for old
    // blocks a presence word then, when it is not 0, a zero-terminated
    // 8-bit text in the code page.
    bool bLitChaine(CTString& s, bool bMarquee, unsigned int nCodePage) {
        s.Set(static_cast<const wchar_t*>(nullptr));
        if (!bMarquee) {
            uint32_t dwPresent = 0;
            if (!bLit(dwPresent)) return false;
            if (!dwPresent) return true;
            // The search for the zero is limited to the bytes left, so a text without its end is
            // refused instead of being followed past the block.
            const void* pZero = std::memchr(m_pby + m_nPos, 0, m_n - m_nPos);
            if (!pZero) return false;
            const size_t nOctets = static_cast<const uint8_t*>(pZero) - (m_pby + m_nPos);
            if (nOctets > 0x7FFFFFFF) return false;
            if (nOctets) s.SetANSIEx(reinterpret_cast<const char*>(m_pby + m_nPos), static_cast<int>(nOctets), nCodePage);
            // The zero is skipped with the text: "AB" and its zero move the position by 3, after
            // the 4 bytes of the presence word.
            m_nPos += nOctets + 1;
            return true;
        }
        // The marked form is read by the serialisation buffer over a copy of
        // what is left, so a length that passes the end is refused there.
        if (m_nPos >= m_n) return false;
        CKVBuffer clTampon;
        clTampon.SetAll(m_pby + m_nPos, m_n - m_nPos);
        if (!clTampon.bReadString(s, CKVBuffer::EMTS_UTF8_MARQUE, 65001)) return false;
        // Moves by what the buffer consumed, so that the next field starts right after the text.
        m_nPos += clTampon.nGetOffset();
        return true;
    }

private:
    const uint8_t* m_pby;
    size_t m_n;
    size_t m_nPos = 0;
};

// The fields of a record, with the defaults of the fields a version lacks.
struct STEnregistrement {
    int32_t nVersion = 0;
    int32_t eSource = 0;
    CTString sLabel;
    uint32_t crCouleur = 0;
    int32_t nEpaisseur = 0;
    CTString sParam1, sParam2, sParam3;
    int32_t bMajAuto = 0;
    int32_t eTypePoint = -1;
    int32_t bAxeSecondaire = 0;
    CTString sNomImage;
    STParam9Images st9Images;
    int32_t eTypeSerie = -1;
    // -100 is the constant kind; with the parameter 0 below, it is what a record before version 6
    // hands to its source.
    int32_t eTypeCalcul = -100;
    double dParamCalcul = 0;
    int32_t nOpacite = -1;
    int32_t eLissage = -1;
    uint32_t nTaillePoint = 0xFFFFFFFFu;
    uint32_t eDessinNul = 0xFFFFFFFFu;
    int32_t eTypeTrait = 0;
};

// Fields have no tags, so they must be read in exactly the order they were written. The version
// tests add up: version 3 reads 8-bit texts and stops after the secondary axis. A version above 7
// is read like 7, and bytes after the last known field are ignored.
int nLit(CLecteurSerie& l, STEnregistrement& e, unsigned int nCodePage) {
    if (!l.bLit(e.nVersion) || !l.bLit(e.eSource)) return LECTURE_SERIE_COURTE;
    const int v = e.nVersion;
    const bool bMarquee = v > 4;
    if (!l.bLitChaine(e.sLabel, bMarquee, nCodePage)) return LECTURE_SERIE_CHAINE;
    if (!l.bLit(e.crCouleur) || !l.bLit(e.nEpaisseur)) return LECTURE_SERIE_COURTE;
    if (!l.bLitChaine(e.sParam1, bMarquee, 1252) || !l.bLitChaine(e.sParam2, bMarquee, 1252) ||
        !l.bLitChaine(e.sParam3, bMarquee, 1252))
        return LECTURE_SERIE_CHAINE;
    if (v >= 1 && !l.bLit(e.bMajAuto)) return LECTURE_SERIE_COURTE;
    if (v >= 2 && !l.bLit(e.eTypePoint)) return LECTURE_SERIE_COURTE;
    if (v >= 3 && !l.bLit(e.bAxeSecondaire)) return LECTURE_SERIE_COURTE;
    if (v >= 4) {
        if (!l.bLitChaine(e.sNomImage, bMarquee, 1252)) return LECTURE_SERIE_CHAINE;
        // The 17 words (68 bytes) are read whole, then copied over the parameters, which must
        // therefore stay plain data of at least that size.
        int32_t an[17];
        if (!l.bLit(an, sizeof an)) return LECTURE_SERIE_COURTE;
        std::memcpy(&e.st9Images, an, sizeof an);
    }
    if (v >= 6 && (!l.bLit(e.eTypeSerie) || !l.bLit(e.eTypeCalcul) || !l.bLit(e.dParamCalcul) ||
                   !l.bLit(e.nOpacite)))
        return LECTURE_SERIE_COURTE;
    if (v >= 7 && (!l.bLit(e.eLissage) || !l.bLit(e.nTaillePoint) || !l.bLit(e.eDessinNul) ||
                   !l.bLit(e.eTypeTrait)))
        return LECTURE_SERIE_COURTE;
    return LECTURE_SERIE_OK;
}

}  // namespace

ISerie* CGRFInterfaceExec::s_piCreeSerie(const uint8_t* pbyBloc, uint32_t nLongueur, const stSERIESOURCEINFO* pstSource,
                                         IGraphe* piGraphe, int bEtiquettesCategories, unsigned int nCodePage,
                                         int* pnResultat, int* pnLecture) {
    if (pnLecture) *pnLecture = LECTURE_SERIE_OK;
    if (!pbyBloc) return nullptr;
    stSERIESOURCEINFO stInfo{};
    // Works on a copy, so the caller's description is not changed by the record's fields.
    if (pstSource) stInfo = *pstSource;

    STEnregistrement e;
    CLecteurSerie l(pbyBloc, nLongueur);
    const int nLecture = nLit(l, e, nCodePage);
    if (nLecture != LECTURE_SERIE_OK) {
        if (pnLecture) *pnLecture = nLecture;
        return nullptr;
    }
    const int v = e.nVersion;

    stInfo.eSource = e.eSource;
    Graphe* pclGraphe = piGraphe ? piGraphe->pclCastToGrapheImpl() : nullptr;
    // Without a chart argument, the chart given in the caller's description is kept.
    if (piGraphe) stInfo.pclGraphe = pclGraphe;
    // These pointers lead into the strings of e, which are destroyed on return; they can be used
    // only during this call.
    stInfo.pszParam1 = e.sParam1.pszGet();
    stInfo.pszParam2 = e.sParam2.pszGet();
    stInfo.pszParam3 = e.sParam3.pszGet();
    stInfo.eTypeCalcul = e.eTypeCalcul;
    stInfo.dParamCalcul = e.dParamCalcul;

    int nResultat = 0;
    CSerie* pclSerie;
    if (bEtiquettesCategories)
        pclSerie = new CSerieCategories(&stInfo, &nResultat);
    else
        pclSerie = new CSerieValeurs(e.crCouleur, e.nEpaisseur, e.eTypePoint, e.bAxeSecondaire,
                                     pclGraphe ? pclGraphe->eGetTypeGraphe() : -1, &stInfo, &nResultat);
    // A code from the source does not stop the building: the caller must look at it as well as at
    // the returned pointer.
    if (pnResultat) *pnResultat = nResultat;
    pclSerie->AddRefGrf();
    CSerie* piSerie = pclSerie;
    piSerie->SetSerieLabel(e.sLabel.pszGet());
    // The setters run just for fields the record holds, so an older record keeps what the
    // constructor chose. For a value series, the kind taken from the chart above is replaced from
    // version 6 on.
    if (v >= 4) {
        piSerie->SetNomImage(e.sNomImage.pszGet());
        piSerie->SetParam9Images(e.st9Images);
    }
    if (v >= 6) {
        piSerie->SetTypeSerie(e.eTypeSerie);
        piSerie->SetOpaciteSerie(e.nOpacite);
    }
    if (v >= 7) {
        piSerie->SetLissage(e.eLissage);
        piSerie->SetTaillePoint(static_cast<int>(e.nTaillePoint));
        piSerie->SetDessinValeursNulles(static_cast<int>(e.eDessinNul));
        piSerie->SetTypeTrait(e.eTypeTrait);
    }
    if (v >= 1) piSerie->SetMajAuto(e.bMajAuto);
    return pclSerie;
}
