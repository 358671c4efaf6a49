// The image control's record (after the control base's) and its style.
#include <memory>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/controles/Ascenseur.h"
#include "gui/controles/ChampImage.h"
#include "gui/style/StyleAscenseur.h"
#include "gui/style/StyleFenPrincipale.h"
#include "gui/valeurs/ValeursOBJ.h"

// Creates the image control's style and converts the control's state to and from a versioned
// binary record. The base control's part is written and read first, so the image part starts
// wherever the base part ended. The writer produces a single layout, while the reader accepts a
// range of versions and picks its fields by version number. From version 5 on, the later fields
// sit in a block that begins with its own byte count. Writer and reader must stay in step: a field
// added to one needs the same place in the other, behind a version test.
int CChampImage::hResCreateStyle() {
    DeleteStyle();
    m_pclStyle = new CStyleChampImage(piGetContextePolice());
    return 0;
}

void CChampImage::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    CChamp::_vSerialize(clBuffer, clOptions);
    SerialiseImage(clBuffer);
}

void CChampImage::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CChamp::_vDeserialize(clBuffer, clOptions);
    // By now the base part has been read, so a throw from here leaves the image members as they
    // were but does not undo what the base call did.
    xDeserialiseImage(clBuffer);
}

namespace {

// Gives null both for a null style and for a style without scrollbars, since dynamic_cast accepts
// a null pointer. Callers test the result.
CStyleAscenseur* pclStyleAscenseurDe(CStyle* pclStyle) {
    auto* pcl = dynamic_cast<CStyleAvecAscenseur*>(pclStyle);
    return pcl ? &pcl->clGetStyleAscenseur() : nullptr;
}

}  // namespace

void CChampImage::SerialiseImage(CKVBuffer& clBuffer) {
    clBuffer << static_cast<uint32_t>(VERSION_ECRITE);
    clBuffer << m_bGereClic;
    clBuffer << m_nXSource << m_nYSource << m_nLargeurSource << m_nHauteurSource;
    clBuffer << m_sNomImage;
    clBuffer << static_cast<const CStyleImage&>(m_clStyleImage);
    clBuffer << m_bAnimationInitiale;
    clBuffer << m_bPrioritaireEveSouris;
    // The size is not known yet, so a zero holds its place and is overwritten at the end.
    const size_t nPosTaille = clBuffer.nGetOffset();
    clBuffer << int32_t{0};
    clBuffer << m_nTypeAnimation;
    // No animation-parameter object exists here: an empty block stands for
    // it whenever an animation type is given.
    if (m_nTypeAnimation != 0) clBuffer << int32_t{0} << int32_t{4};
    clBuffer << m_bAvecDecor9Images;
    // The flag written just before tells the reader whether this object follows; writing one
    // without the other would shift every later field.
    if (m_bAvecDecor9Images) clBuffer << m_clDecor9Images;
    clBuffer << m_nReserveA;
    clBuffer << m_bGestionAutoAscenseur;
    clBuffer << int32_t{0} << int32_t{0};
    clBuffer << m_nReserveB;
    clBuffer << int32_t{0};
    // A scrollbar style is written in either case, because the reader expects one from version 8
    // on without any flag to announce it.
    if (CStyleAscenseur* pcl = pclStyleAscenseurDe(pclGetStyle()))
        clBuffer << *pcl;
    else
        clBuffer << CStyleAscenseur();
    clBuffer << int32_t{0};
    clBuffer << 100.0 << 100.0;
    clBuffer << int32_t{0};
    clBuffer << m_bOrientationEXIF << m_bChargementTache;
    clBuffer << m_nRetraitColonne;
    clBuffer << m_bImageEditable;
    const size_t nFin = clBuffer.nGetOffset();
    clBuffer.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    // The size counts its own four bytes. With the size at offset 100 and the end at 180, 80 is
    // stored, and 100 + 80 leads back to 180.
    clBuffer << static_cast<int32_t>(nFin - nPosTaille);
    // Back to the end, otherwise the next thing written to the buffer would overwrite the block
    // just after its size.
    clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

void CChampImage::xDeserialiseImage(CKVBuffer& clBuffer) {
    const size_t nDebut = clBuffer.nGetOffset();
    // Gives up on a record that is too short or inconsistent: it moves to the buffer's end, then
    // throws with the bytes consumed since the version word and the size expected. It never
    // returns, so its callers need no exit of their own.
    auto Court = [&](unsigned nAttendu) {
        const size_t nLu = clBuffer.nGetOffset() - nDebut;
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), nAttendu);
    };
    auto Lit = [&]() {
        int32_t n = 0;
        if (!clBuffer.Get(&n, 4)) Court(4u);
        return n;
    };
    auto LitReel = [&]() {
        double d = 0;
        if (!clBuffer.Get(&d, 8)) Court(8u);
        return d;
    };
    const uint32_t dwVersion = static_cast<uint32_t>(Lit());
    // A version above VERSION_MAX is refused outright; the block size only lets extra fields
    // through within the accepted versions.
    if (dwVersion < VERSION_MIN || dwVersion > VERSION_MAX) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(dwVersion < VERSION_MIN ? OBJERR_VERSION_ANCIENNE : OBJERR_VERSION_RECENTE, L"KVOBJ");
    }

    // Everything is read into locals; the control takes the values only once
    // the whole record was read.
    const int32_t bGereClic = Lit();
    // The four reads run left to right, as separate declarators do, which matches the order of
    // writing.
    int32_t nX = Lit(), nY = Lit(), nL = Lit(), nH = Lit();
    {
        // The name written with the picture is not applied: the picture comes
        // from the control's value.
        CTString sNom;
        if (!bDeserialiseStrCurrentCP(clBuffer, sNom)) Court(4u);
    }
    CStyleImageLocal clStyleImage;
    clBuffer >> static_cast<CStyleImage&>(clStyleImage);
    // Fields missing from an old record mostly keep the control's present value; mouse priority
    // and animation type start from 1 instead.
    int32_t bAnimInit = m_bAnimationInitiale;
    int32_t bPrioritaire = 1;
    if (dwVersion >= 2) bAnimInit = Lit();
    if (dwVersion >= 3) bPrioritaire = Lit();
    // Up to version 3 the stored width and height are read to advance the buffer, then replaced by
    // -1.
    if (dwVersion <= 3) nL = nH = -1;
    int32_t nTypeAnimation = 1;
    int32_t bAvecDecor = m_bAvecDecor9Images;
    std::unique_ptr<CDecor9Images> pclDecor;
    int32_t nReserveA = m_nReserveA, bAscAuto = m_bGestionAutoAscenseur, nReserveB = m_nReserveB;
    std::unique_ptr<CStyleAscenseur> pclStyleAsc;
    int32_t bExif = m_bOrientationEXIF, bTache = m_bChargementTache, nRetrait = m_nRetraitColonne;
    int32_t bEditable = m_bImageEditable;
    if (dwVersion >= 5) {
        const size_t nPosTaille = clBuffer.nGetOffset();
        const int32_t nTaille = Lit();
        nTypeAnimation = Lit();
        if (nTypeAnimation != 0) {
            // The animation-parameter block: a word, then its byte count
            // counted from the count itself.
            Lit();
            const size_t nPosBloc = clBuffer.nGetOffset();
            const int32_t nBloc = Lit();
            // The test against 4 comes first, so a negative count never reaches the conversion to
            // size_t. The writer's empty block has count 4, which leads exactly to the byte after
            // the count.
            if (nBloc < 4 || nPosBloc + static_cast<size_t>(nBloc) > clBuffer.nGetSize()) Court(static_cast<unsigned>(nBloc));
            clBuffer.SeekNoResize(static_cast<long>(nPosBloc + static_cast<size_t>(nBloc)), CKVBuffer::eBUFFER_SEEK_DEBUT);
        }
        if (dwVersion >= 6) {
            bAvecDecor = Lit();
            if (bAvecDecor) {
                pclDecor = std::make_unique<CDecor9Images>();
                clBuffer >> *pclDecor;
            }
        }
        if (dwVersion >= 7) nReserveA = Lit();
        if (dwVersion >= 8) {
            bAscAuto = Lit();
            // The values dropped here and below match the constants the writer puts in these
            // places; they must still be read to keep the following fields aligned.
            Lit();
            Lit();
            nReserveB = Lit();
            Lit();
            pclStyleAsc = std::make_unique<CStyleAscenseur>();
            clBuffer >> *pclStyleAsc;
        }
        if (dwVersion >= 9) Lit();
        if (dwVersion >= 10) {
            LitReel();
            LitReel();
            Lit();
        }
        if (dwVersion >= 11) {
            bExif = Lit();
            bTache = Lit();
        }
        if (dwVersion >= 13) nRetrait = Lit();
        if (dwVersion >= 14) bEditable = Lit();
        // Whatever was read, the block ends where its size says: a later
        // writer's additions are skipped; a size that ends before what was
        // read or past the buffer is a damaged record.
        if (nTaille < 4) Court(static_cast<unsigned>(nTaille));
        _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nPosTaille), static_cast<uint32_t>(nTaille));
    }

    m_bGereClic = bGereClic;
    m_nXSource = nX;
    m_nYSource = nY;
    m_nLargeurSource = nL;
    m_nHauteurSource = nH;
    m_clStyleImage = clStyleImage;
    m_bAnimationInitiale = bAnimInit;
    // The running state follows the initial one, but only the flag is set here: no animation
    // service is started.
    m_bAnimationActive = bAnimInit;
    m_bPrioritaireEveSouris = bPrioritaire;
    // A stored 0 reads as the first type.
    m_nTypeAnimation = nTypeAnimation != 0 ? nTypeAnimation : 1;
    m_bAvecDecor9Images = bAvecDecor;
    // Without a decor in the record, the present one stays in place even though the flag may have
    // changed.
    if (pclDecor) m_clDecor9Images = *pclDecor;
    m_nReserveA = nReserveA;
    m_bGestionAutoAscenseur = bAscAuto ? 1 : 0;
    SetAscenceurAutoActif(m_bGestionAutoAscenseur != 0);
    m_nReserveB = nReserveB;
    if (pclStyleAsc) {
        // The style read is copied into the control's own style first, then from there into the
        // scrollbars that already exist. If the control's style has no scrollbar part, the style
        // read is dropped.
        if (CStyleAscenseur* pcl = pclStyleAscenseurDe(pclGetStyle())) pcl->CopieFrom(*pclStyleAsc);
        CStyleAscenseur* pclLu = pclStyleAscenseurDe(pclGetStyle());
        if (pclLu) {
            if (CAscenseur* pclV = pclGetAscenseurV()) pclV->CopieStyle(*pclLu);
            if (CAscenseur* pclH = pclGetAscenseurH()) pclH->CopieStyle(*pclLu);
        }
    }
    m_bOrientationEXIF = bExif;
    m_bChargementTache = bTache;
    m_nRetraitColonne = nRetrait;
    m_bImageEditable = bEditable;
    // An image control takes no focus and is no tab stop, whatever the
    // control base's record said.
    SetPrendFocus(false);
    SetTabStop(0);
}
