// The looper's own record: its settings, the two break parts older writers
// left in it, the break section, and the options it keeps unchanged.
#include <climits>
#include <memory>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/application/Exe.h"
#include "gui/champ/LecteurChamp.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/TailleEcrite.h"
#include "gui/tablelogic/Util_ObjEtPage.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// Without a running application there is no migration, so the answer is false.
bool bModeMigreZR() { return gpclExe && gpclExe->bEnModeMigreVersNouveau(); }

// Temporary break parts are given up through nRelease, not delete; held by CRuptureTemp, they are
// also released when a read or write throws.
struct CLacheRupture {
    void operator()(CRuptureZR* p) const {
        if (p) static_cast<CObjetAPCodeOBJ*>(p)->nRelease();
    }
};
using CRuptureTemp = std::unique_ptr<CRuptureZR, CLacheRupture>;

// Skips n bytes of a record that ends at nFin (the buffer's end when the
// record announces no size): when they are not all there, the reader stops
// at the record's end, or the buffer's when that comes first, and 10011 is
// raised.
void xSauteDansBloc(CKVBuffer& b, size_t nDebut, uint64_t nFin, size_t n) {
    const uint64_t nTailleBuffer = b.nGetSize();
    const uint64_t nBorne = nFin < nTailleBuffer ? nFin : nTailleBuffer;
    const uint64_t nPos = b.nGetOffset();
    // The position is compared first because the unsigned subtraction would wrap if it were
    // already past the bound. With a bound of 100, a position of 90 and n = 16, only 10 bytes
    // remain, so the reader goes to 100 and the error is raised.
    if (nPos > nBorne || nBorne - nPos < n) {
        b.SeekNoResize(static_cast<long>(nBorne), CKVBuffer::eBUFFER_SEEK_DEBUT);
        // Counted from the start of the record with the position taken before the seek; both
        // counts are capped to fit the exception's narrower types.
        const uint64_t nLu = nPos - nDebut;
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu > INT_MAX ? INT_MAX : nLu),
                                static_cast<unsigned>(nLu + n > UINT_MAX ? UINT_MAX : nLu + n));
    }
    b.SeekNoResize(static_cast<long>(nPos + n), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

}  // namespace

// Writes every field, whatever the options in use, in exactly the order xDeserialiseZR reads them:
// a field added or moved here needs the same change there, under a version test.
void CChampZoneRepeteeObj::SerialiseZR(CKVBuffer& b, const COptionsSerializeObj& clOptions) {
    b << VERSION_ZR << static_cast<int32_t>(bLargeurColonneFixe()) << m_nLargeurColonneInitiale << m_nHauteurLigneZR
      << static_cast<int32_t>(vbAdapteNbColonne());
    CTailleEcrite clTaille(b);
    // Placeholders for the two integers, text and integer that the reader drops from 1002 on.
    b << int32_t{0} << int32_t{0} << CTString(L"") << int32_t{0};
    // The two break parts older readers expect, written from one fresh part.
    {
        CRuptureTemp pclPartie(new CRuptureZR(piGetContextePolice()));
        pclPartie->_vSerialize(b, clOptions);
        pclPartie->_vSerialize(b, clOptions);
    }
    _SerialiseRupture(b, VERSION_ZR, clOptions);
    b << m_bUserRedimLargeurElement << m_bRefSansAscenceurV << m_bFaaEnrouleRupture << m_sTexteTableConserve
      << int32_t{0} << m_anOptionConservee[0] << static_cast<int32_t>(nConvertAPIVersKV(m_nLargeurCelluleRef))
      << m_bCodeSelectionSurClicChamp << m_bScrollDernierDeuxFois << m_anOptionConservee[1] << m_nModeRecherche
      << m_nOptionGalerie << m_sChampGalerie << m_anOptionConservee[2] << m_eModeAncrageColonne;
    // Must follow the last field, since the size has to cover the whole record.
    clTaille.Patche();
}

// The version decides how far the record goes. Fields it is too old to hold keep their current
// value, except those given a default here.
void CChampZoneRepeteeObj::xDeserialiseZR(CKVBuffer& b, const COptionsDeserializeObj& clOptions) {
    const size_t nDebut = b.nGetOffset();
    CLecteurChamp cl(b, nDebut);
    auto I32 = [&]() { return cl.xLit<int32_t>(); };
    cl.xExige(4);
    const int32_t v = static_cast<int32_t>(cl.xLit<uint32_t>());
    xCheckVersionLue(v, VERSION_ZR_MIN, VERSION_ZR_MAX);
    // Kept along with m_bAdapteNbColonneLue because records before 1018 derive the column
    // anchoring from the two.
    m_bLargeurFixeLue = I32() != 0;
    SetLargeurColonneInitialeBrute(I32());
    m_nHauteurLigneZR = I32();
    m_bAdapteNbColonneLue = I32() != 0;
    const size_t nPosTaille = b.nGetOffset();
    const uint32_t nTaille = cl.xLit<uint32_t>();
    // The size counts from its own word: at offset 40, a size of 200 ends the record at 240. Zero
    // means no size was announced.
    const uint64_t nFin = nTaille != 0 ? uint64_t(nPosTaille) + nTaille : uint64_t(b.nGetSize());
    // What older records leave to the running application.
    m_bFaaEnrouleRupture = bModeMigreZR();
    // A 1005 record read in migration mode thus ends with m_bFaaEnrouleRupture true and this one
    // false; later versions overwrite both with stored values.
    if (v < 1013) m_bCodeSelectionSurClicChamp = !bModeMigreZR();

    if (v >= 1002) {
        (void)I32();
        (void)I32();
        CTString sReserve;
        cl.xLitTexte(sReserve);
        (void)I32();
    }
    if (v == 1002) xSauteDansBloc(b, nDebut, nFin, TAILLE_RESERVE_1002);
    if (v >= 1003) {
        for (int i = 0; i < 2; ++i) {
            // Read only to move past its bytes, then released at the end of each turn.
            CRuptureTemp pclPartie(new CRuptureZR(piGetContextePolice()));
            pclPartie->_vDeserialize(b, clOptions);
        }
        // The section opens with its writer's version word; its blocks are
        // read at the record's version.
        (void)I32();
        _DeserialiseRupture(b, v, clOptions);
    }
    // The tests are cumulative and follow the written order: a 1007 record stops after
    // m_sTexteTableConserve, a 1008 one goes on with two more integers.
    if (v >= 1004) m_bUserRedimLargeurElement = I32();
    if (v >= 1005) m_bRefSansAscenceurV = I32();
    if (v >= 1006) {
        m_bFaaEnrouleRupture = I32();
        if (v >= 1007) cl.xLitTexte(m_sTexteTableConserve);
        if (v >= 1008) {
            (void)I32();
            m_anOptionConservee[0] = I32();
        }
        // Stored in the converted form SerialiseZR writes, so it is converted back here.
        if (v >= 1011) m_nLargeurCelluleRef = nConvertKVVersAPI(I32());
        if (v >= 1013) m_bCodeSelectionSurClicChamp = I32();
        if (v >= 1014) m_bScrollDernierDeuxFois = I32();
        if (v >= 1015) m_anOptionConservee[1] = I32();
        if (v >= 1016) m_nModeRecherche = I32();
        if (v >= 1017) {
            m_nOptionGalerie = I32();
            cl.xLitTexte(m_sChampGalerie);
            m_anOptionConservee[2] = I32();
        }
    }
    m_eModeAncrageColonne = v >= 1018 ? I32()
                                      : _eMigre23VersModeAncrageColZR(m_bAdapteNbColonneLue != 0, m_bLargeurFixeLue != 0);
    // Has to stay after the last read, as it checks the announced size against where reading
    // ended.
    if (nTaille != 0) _xVerifTailleEcrite(b, static_cast<unsigned>(nPosTaille), nTaille);
}

// The table's part, the looper's record, then the template's container; _vDeserialize must keep
// this order.
void CChampZoneRepeteeObj::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    CChampTable::_vSerialize(clBuffer, clOptions);
    SerialiseZR(clBuffer, clOptions);
    m_clModele.SerializeConteneur(clBuffer, COptionsSerializeConteneur{});
}

void CChampZoneRepeteeObj::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CChampTable::_vDeserialize(clBuffer, clOptions);
    xDeserialiseZR(clBuffer, clOptions);
    m_clModele.xDeserialiseConteneur(clBuffer, 0, COptionsDeserializeConteneur{});
}
