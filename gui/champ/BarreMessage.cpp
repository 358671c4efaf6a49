/*
 * Reads the status-bar record of a main window and drops what it describes, leaving the stream
 * just after the record. The bar's reader takes the cell count, refuses one the remaining bytes
 * cannot hold, runs the cell reader on a temporary object for each cell, then handles the tail
 * size. Both readers note where a size word begins and check it after the last field, so new
 * fields must be read before that check. A refused record leaves by an exception, with the bar
 * unchanged.
 */
#include "gui/champ/BarreMessage.h"

#include <climits>

#include "base/errors/XError.h"
#include "base/gdi/StyleImage.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/STRStandard.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/habillage/Libelle.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr unsigned nERREUR_TAILLE_BLOC = 10011;

// Reads a size word counted from its own first byte; answers where it began.
size_t nLitTaille(CKVBuffer& clBuffer, uint32_t* pnTaille) {
    // The offset is taken before the read because the size includes its own word; taken
    // afterwards, it would shift the expected end by four bytes.
    const size_t nDebut = clBuffer.nGetOffset();
    clBuffer >> *pnTaille;
    return nDebut;
}

void VerifieTaille(CKVBuffer& clBuffer, size_t nDebut, uint32_t nTaille) {
    if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nDebut), nTaille);
}

}  // namespace

// ---------------------------------------------------------------------------
// Cells

CKVBuffer& operator>>(CKVBuffer& clBuffer, CCaseStatusBar& clCase) {
    const unsigned nVersion = xdwGetCheckVersion(clBuffer, CCaseStatusBar::VERSION_MIN, CCaseStatusBar::VERSION_MAX);
    uint32_t nTaille = 0;
    const size_t nDebut = nLitTaille(clBuffer, &nTaille);
    // With the size word at offset 104 and a size of 40, the cell ends at 144, so a 143-byte
    // buffer is refused. The sum is made in 64 bits so that a huge size cannot wrap round and
    // pass.
    if (nTaille != 0 && !clBuffer.bEstCode() && uint64_t(nDebut) + nTaille > clBuffer.nGetSize()) {
        // The cell claims more bytes than the record holds: damaged, and
        // reading its fields would only run into the end.
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw CXErrorModule(nERREUR_TAILLE_BLOC, 4, nTaille);
    }

    CSTRStandard clNom;
    clBuffer >> clNom;
    clCase.SetName(clNom.pszGet());
    uint64_t qwID = 0;
    clBuffer >> qwID;
    clCase.SetQWID(qwID);
    clCase.bDeserialiseStrCurrentCP(clBuffer, clCase.m_sTexte1);
    clBuffer >> clCase.m_nValeur1;
    {
        // The cell's caption is not shown: read and dropped.
        CLibelle clLibelle;
        clLibelle.DeserialiseLibelle(clBuffer, static_cast<EFlagMigre20>(1));
    }
    clCase.bDeserialiseStrCurrentCP(clBuffer, clCase.m_sTexte2);
    clBuffer >> clCase.m_nValeur2;
    if (nVersion >= 2) clBuffer >> clCase.m_nReserve;
    if (nVersion >= 3)
        for (int32_t& n : clCase.m_anValeurs3) clBuffer >> n;
    if (nVersion >= 4) clBuffer >> clCase.m_sTexte3;
    if (nVersion >= 5) {
        // The flag is consumed from version 5 on even when it is 0; the style follows it only when
        // it is not 0.
        int32_t nStyleImage = 0;
        clBuffer >> nStyleImage;
        if (nStyleImage != 0) {
            CStyleImage clStyle;
            clBuffer >> clStyle;
        }
    }
    VerifieTaille(clBuffer, nDebut, nTaille);
    return clBuffer;
}

// ---------------------------------------------------------------------------
// The bar

CBarreMessage::CBarreMessage(CFenPrincipale* pclFenetre)
    : m_pclFenetre(pclFenetre), m_pclLibelle(new CLibelle(pclFenetre ? pclFenetre->piGetContextePolice() : nullptr)) {}

CBarreMessage::~CBarreMessage() {
    for (int i = 0; i < m_tabCases.nGetNbElement(); ++i) delete m_tabCases[i];
    delete m_pclLibelle;
}

IContextePolice* CBarreMessage::piGetContextePolice() {
    return m_pclFenetre ? m_pclFenetre->piGetContextePolice() : nullptr;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CBarreMessage&) {
    xdwGetCheckVersion(clBuffer, CBarreMessage::VERSION_MIN, CBarreMessage::VERSION_MAX);
    int32_t nCases = 0;
    clBuffer >> nCases;
    if (nCases > 0) {
        // Each cell builds an object: a count that the bytes left cannot
        // hold is a damaged record, refused before any is built.
        const size_t nReste = clBuffer.nGetRemaining();
        // Dividing avoids a product that could overflow. TAILLE_MIN is 27, so 100 bytes left allow
        // 100 / 27 = 3 cells and a count of 4 is refused. The count is positive here, so the cast
        // to size_t keeps its value.
        if (static_cast<size_t>(nCases) > nReste / CCaseStatusBar::TAILLE_MIN) {
            const uint64_t nAnnonce = uint64_t(nCases) * CCaseStatusBar::TAILLE_MIN;
            // Both figures are capped at INT_MAX so that neither turns negative in the error's int
            // arguments.
            throw CXErrorModule(nERREUR_TAILLE_BLOC, int(nReste > INT_MAX ? INT_MAX : nReste),
                                int(nAnnonce > INT_MAX ? INT_MAX : nAnnonce));
        }
        for (int32_t i = 0; i < nCases; ++i) {
            CCaseStatusBar clCase;
            clBuffer >> clCase;
        }
    }
    // The tail size is read even when there are no cells, since the record still carries it.
    uint32_t nTaille = 0;
    const size_t nDebut = nLitTaille(clBuffer, &nTaille);
    VerifieTaille(clBuffer, nDebut, nTaille);
    return clBuffer;
}
