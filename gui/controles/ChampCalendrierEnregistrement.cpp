// The calendar control's record in compiled windows, after the control
// base's: version 13005 written; any version read, fields by version.
//
//   u32 version, u32 size (from the size field to the end, patched),
//   u32 options, text minimum bound, text maximum bound, text month title
//   format, text weekday letters, text Today caption,
//   from 13003: i32 first day of week, from 13004: text stored-value
//   format, from 13005: text image.
//
// A non-zero size skips what a newer writer added; a record cut short or
// overrun raises 10011 with the reader at the buffer's end. Nothing is
// taken from a record that fails.
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/controles/ChampCalendrier.h"
#include "gui/style/StyleCalendrier.h"
#include "gui/valeurs/ValeursOBJ.h"

void CChampCalendrier::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    CChamp::_vSerialize(clBuffer, clOptions);
    SerialiseCalendrier(clBuffer);
}

void CChampCalendrier::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CChamp::_vDeserialize(clBuffer, clOptions);
    xDeserialiseCalendrier(clBuffer);
}

void CChampCalendrier::SerialiseCalendrier(CKVBuffer& clBuffer) {
    clBuffer << VERSION_ECRITE;
    const size_t nPosTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t{0};
    clBuffer << m_dwOptions;
    clBuffer.SetString(m_clBorneMin.pszGet());
    clBuffer.SetString(m_clBorneMax.pszGet());
    clBuffer.SetString(pszTexte(m_sFormatTitre));
    clBuffer.SetString(pszTexte(m_sLettresJours));
    clBuffer.SetString(pszTexte(m_sLibelleAujourdhui));
    clBuffer << m_nPremierJourSemaine;
    clBuffer.SetString(pszTexte(m_sFormatMemorise));
    clBuffer.SetString(pszTexte(m_sImage));
    const size_t nFin = clBuffer.nGetOffset();
    clBuffer.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    clBuffer << static_cast<uint32_t>(nFin - nPosTaille);
    clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

void CChampCalendrier::xDeserialiseCalendrier(CKVBuffer& clBuffer) {
    const size_t nDebut = clBuffer.nGetOffset();
    auto Echec = [&](size_t nAttendu) {
        const size_t nLu = clBuffer.nGetOffset() - nDebut;
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), static_cast<unsigned>(nAttendu));
    };
    auto Lit4 = [&](auto& v) {
        static_assert(sizeof(v) == 4);
        if (!clBuffer.Get(&v, 4)) Echec(4);
    };
    const CKVBuffer::EModeTString eMode = clBuffer.eGetModeDeserialTString();
    auto LitTexte = [&](CTString& s, unsigned nCodePage) {
        if (!clBuffer.bReadString(s, eMode, nCodePage)) Echec(1);
    };
    uint32_t nVersion = 0;
    Lit4(nVersion);
    const size_t nPosTaille = clBuffer.nGetOffset();
    uint32_t nTaille = 0;
    Lit4(nTaille);
    uint32_t dwOptions = 0;
    Lit4(dwOptions);
    const unsigned nCodePage = vdwGetCodePageDeserial();
    CTString sMin, sMax, sTitre, sLettres, sLibelle, sFormat, sImage;
    LitTexte(sMin, 1252);
    LitTexte(sMax, 1252);
    LitTexte(sTitre, 1252);
    LitTexte(sLettres, nCodePage);
    LitTexte(sLibelle, nCodePage);
    int32_t nPremierJour = 1;
    bool bPremierJour = false, bFormat = false, bImage = false;
    if (nVersion > 13002) {
        Lit4(nPremierJour);
        bPremierJour = true;
    }
    if (nVersion > 13003) {
        LitTexte(sFormat, 1252);
        bFormat = true;
    }
    if (nVersion > 13004) {
        LitTexte(sImage, 1252);
        bImage = true;
    }
    if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nPosTaille), nTaille);

    // Everything read: the control takes it.
    m_dwOptions = dwOptions;
    m_clBorneMin.InitDate(pszTexte(sMin));
    m_clBorneMax.InitDate(pszTexte(sMax));
    m_sFormatTitre = sTitre;
    // Letters of another length than 7 count as unset.
    if (sLettres.nTaille() == 7)
        m_sLettresJours = sLettres;
    else
        m_sLettresJours.Vide();
    CStyleCalendrier::PFN_MODE_MIGRE pfnMigre = CStyleCalendrier::s_pfnGetModeMigreVersNouveau();
    if (pfnMigre && pfnMigre())
        m_sLibelleAujourdhui.Vide();
    else
        m_sLibelleAujourdhui = sLibelle;
    // Fields an older record lacks take their defaults. A first day outside
    // 0..6 is ignored (Monday), as the property ignores it.
    m_nPremierJourSemaine = (bPremierJour && nPremierJour >= 0 && nPremierJour <= 6) ? nPremierJour : 1;
    if (bFormat)
        m_sFormatMemorise = sFormat;
    else
        m_sFormatMemorise = L"AAAAMMJJ";
    if (bImage)
        m_sImage = sImage;
    else
        m_sImage.Vide();
    CalculLettreJoursSemaine();
    __bCorrigeValeur();
    __bCorrigeMoisCourant();
}
