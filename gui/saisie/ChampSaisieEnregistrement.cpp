// The edit control's record: the control base's record, then the edit part,
// read from versions 601 to 710 and written in version 646. Each field of
// the edit part is present from a given version on; from 611 the part
// carries its size, counted from the size field to the end of the part,
// which lets this reader skip what newer writers add.
//
// From 628 a control with a calendar button has two calendar blocks after
// the button's flag, read and discarded, except in the records read in
// mode 1 (a container reading with its 0x40 flag), which have none. The
// writer puts two empty blocks there, so that what it writes reads back in
// mode 0 as a stored window's record does, and in run-time copies, which
// are read the same way.
#include <cstdint>
#include <memory>
#include <string>

#include "base/errors/XError.h"
#include "base/masks/Masque.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/STRStandard.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/LecteurChamp.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/controles/GestionEuro.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// Value types of records up to version 605 in today's codes, by old code.
constexpr uint16_t awTypeAncien[] = {0,  2,  3,  4,  5,  1,  6,  7,  8,  9,  11, 12, 12, 10,  4,  9,  81, 110,
                                     16, 21, 22, 23, 24, 25, 26, 27, 31, 28, 34, 35, 37, 15, 41, 45, 43, 42,
                                     46, 44, 48, 40, 47, 49, 32, 33, 51, 134, 50, 52, 36, 29, 38, 39};
static_assert(sizeof(awTypeAncien) / sizeof(awTypeAncien[0]) == 52);

// The checked field reader with the edit part's own forms.
class CLecteurSaisie : public CLecteurChamp {
public:
    explicit CLecteurSaisie(CKVBuffer& clBuffer)
        : CLecteurChamp(clBuffer, clBuffer.nGetOffset()), m_clBuffer(clBuffer) {}

    int32_t xI32() { return xLit<int32_t>(); }
    // The automatic-feature set: a count byte, then one byte per bit.
    void xFaa(CBitOptionFaa& cl) {
        xExige(1);
        xExige(1 + size_t(*m_clBuffer.pbyGetPosition()));
        cl.DeserializeAll(m_clBuffer);
    }
    // A sized block: a size counted from its own first byte (0: the block
    // is the size alone), checked and skipped through the size check.
    void xSauteBloc() {
        const size_t nPos = m_clBuffer.nGetOffset();
        const uint32_t nTaille = xLit<uint32_t>();
        if (nTaille != 0) _xVerifTailleEcrite(m_clBuffer, static_cast<unsigned>(nPos), nTaille);
    }

private:
    CKVBuffer& m_clBuffer;
};


// Each "$", then each "%", then each "-" of an old numeric mask text doubled.
std::wstring sDoubleCaracteresMasque(const wchar_t* psz) {
    std::wstring s;
    for (const wchar_t* p = psz ? psz : L""; *p; ++p) {
        s += *p;
        if (*p == L'$' || *p == L'%' || *p == L'-') s += *p;
    }
    return s;
}

CTString sTexteDe(const CAny& clValeur) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    return CTString(nOk && psz ? psz : L"");
}

bool bModeMigre() { return gpclExe && gpclExe->bEnModeMigreVersNouveau(); }

}  // namespace

// ---------------------------------------------------------------------------
// Reading

void CSaisie::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CChamp::_vDeserialize(clBuffer, clOptions);
    // A copy comes from this writer, which writes the calendar blocks.
    xDeserialiseSaisie(clBuffer, clOptions.nMode == 1);
}

uint16_t CSaisie::swTypeKLDeVersion(uint16_t wType, unsigned nVersion) {
    if (nVersion <= 605) wType = wType >= 1 && wType <= 51 ? awTypeAncien[wType] : 0;
    if (nVersion <= 635 && wType == 18) wType = ANYTYPE_KLPSTRW;
    return wType;
}

void CSaisie::DeserializeCalendrierDansleVide(CKVBuffer& clBuffer) {
    CLecteurSaisie cl(clBuffer);
    for (int i = 0; i < 2; ++i) {
        (void)cl.xI32();
        cl.xSauteBloc();
    }
}

void CSaisie::xDeserialiseSaisie(CKVBuffer& clBuffer, bool bSansCalendrier) {
    CLecteurSaisie cl(clBuffer);
    if (clBuffer.nGetRemaining() < 4) cl.xCoupe(4);
    size_t nPosTaille = 0;
    uint32_t nTaille = 0;
    try {
        const unsigned v = xdwGetCheckVersion(clBuffer, VERSION_SAISIE_MIN, VERSION_SAISIE_MAX);
        // Maximum size, a reserved word, multi-line, input type, value type.
        const int32_t nTailleMax = cl.xI32();
        (void)cl.xI32();
        const int32_t bMultiligne = cl.xI32();
        const int32_t nType = cl.xI32();
        if (nType < TYPESAISIE_TEXTE || nType > TYPESAISIE_DUREE)
            throw _CXErrorModule<1>(OBJERR_TYPE_SAISIE_INVALIDE, pszGetName() ? pszGetName() : L"", nType);
        const ETYPESAISIE eType = static_cast<ETYPESAISIE>(nType);
        uint16_t wTypeKL = cl.xLit<uint16_t>();
        // Alignment to mandatory input; absent ones take their defaults.
        const int32_t nCadrageH = cl.xI32();
        const int32_t bVideSiZero = cl.xI32();
        const int32_t nDrapeaux = cl.xI32();
        int32_t bMotDePasse = 0, bDefilAutoV = 0, bDefilAutoH = 1, bAncienAscV = 0, bAncienAscH = 0;
        int32_t bFinSaisieAuto = 0, bSaisieObligatoire = 0;
        if (v >= 602) bMotDePasse = cl.xI32();
        if (v >= 603) {
            bDefilAutoV = cl.xI32();
            bDefilAutoH = cl.xI32();
            bAncienAscV = cl.xI32();
            bAncienAscH = cl.xI32();
        }
        if (v >= 604) {
            bFinSaisieAuto = cl.xI32();
            bSaisieObligatoire = cl.xI32();
        }
        // The mask value and the memorised format; the value type in today's codes.
        const bool bMasqueEntier = cl.xI32() == 1;
        int32_t nMasque = 0;
        CTString sMasque, sFormat;
        if (bMasqueEntier)
            nMasque = cl.xI32();
        else
            cl.xLitLibelle(*this, sMasque);
        if (v >= 605 && sbDateOuHeureOuDuree(eType)) cl.xLitTexte(sFormat);
        wTypeKL = swTypeKLDeVersion(wTypeKL, v);
        // Currency conversion and its manager, null if empty, the bounds.
        int32_t bEuro = 0, bNullSiVide = 0;
        // The currency manager's own record, read into a manager of its own
        // until the whole record is read.
        auto fnRelache = [](CGestionEuro* p) { p->nRelease(); };
        std::unique_ptr<CGestionEuro, decltype(fnRelache)> clEuroLu(nullptr, fnRelache);
        if (v >= 607) {
            bEuro = cl.xI32();
            if (bEuro) {
                clEuroLu.reset(new CGestionEuro(nullptr, this));
                clBuffer >> *clEuroLu;
            }
        }
        if (v >= 608) bNullSiVide = cl.xI32();
        CTString sBorneMin, sBorneMax;
        if (v >= 609) {
            cl.xLitTexte(sBorneMin);
            cl.xLitTexte(sBorneMax);
        }
        // The automatic erase word alone before 610, else the flags.
        int32_t bEffacementAuto = nDrapeaux, bChangeCouleur = m_bChangeCouleurInactif;
        int32_t bAssisteeConfig = m_bSaisieAssisteeConfig;
        if (v >= 610) {
            bEffacementAuto = nDrapeaux & 1;
            bChangeCouleur = (nDrapeaux >> 1) & 1;
            bAssisteeConfig = (nDrapeaux >> 2) & 1;
        }
        // The block size and the later fields, each from its version.
        if (v >= 611) {
            nPosTaille = clBuffer.nGetOffset();
            nTaille = cl.xLit<uint32_t>();
        }
        int32_t nEllipse = 0, bOuvreSIP = 1, bGardeTab = 0, bMemoriseHistorique = 0, bVerifieOrthographe = 0;
        CTString sMasqueReel;
        bool bMasqueReel = false;
        if (v >= 612) nEllipse = cl.xI32();
        if (v >= 613) bOuvreSIP = cl.xI32();
        if (v >= 614) bGardeTab = cl.xI32();
        if (v >= 615 && cl.xI32() == 1) {
            cl.xLitTexte(sMasqueReel);
            bMasqueReel = true;
        }
        if (v >= 616) bMemoriseHistorique = cl.xI32();
        if (v >= 617) (void)cl.xI32();
        if (v >= 618) (void)cl.xI32();
        if (v >= 619) bVerifieOrthographe = cl.xI32();
        int32_t nCreeAscV = bAncienAscV == 0 ? CREEASC_JAMAIS : CREEASC_TOUJOURS;
        int32_t nCreeAscH = bAncienAscH == 0 ? CREEASC_JAMAIS : CREEASC_TOUJOURS;
        if (v >= 620) {
            nCreeAscV = cl.xI32();
            nCreeAscH = cl.xI32();
        }
        CTString sTexteConseil;
        if (v >= 621) cl.xLitLibelle(*this, sTexteConseil);
        int32_t nUnicode = -1;
        if (v >= 622) nUnicode = cl.xI32() != 0;
        for (unsigned n = 623; n <= 625; ++n)
            if (v >= n) (void)cl.xI32();
        int32_t bCalendrier = 0;
        if (v >= 627) bCalendrier = cl.xI32();
        if (v >= 628 && bCalendrier != 0 && !bSansCalendrier) DeserializeCalendrierDansleVide(clBuffer);
        const int32_t bMigre = bModeMigre() ? 1 : 0;
        int32_t bTexteConseilAuto = bMigre, bBulleAideAuto = 0, nOption1 = 0, bOption2 = bMigre;
        int32_t bNomFichier = 0, nBoutonValidation = 0, nBoutonSuppression = 0;
        if (v >= 629) bTexteConseilAuto = cl.xI32();
        if (v >= 630) bBulleAideAuto = cl.xI32();
        if (v >= 631) nOption1 = cl.xI32();
        if (v >= 632) bOption2 = cl.xI32();
        if (v >= 633) bNomFichier = cl.xI32();
        if (v >= 634) (void)cl.xI32();
        if (v >= 635) (void)cl.xI32();
        CTString sMasqueAffichage, sLibBtnClavier;
        if (v >= 637) cl.xLitTexte(sMasqueAffichage);
        if (v >= 638) (void)cl.xI32();
        if (v >= 639) nBoutonValidation = cl.xI32();
        if (v >= 640) cl.xLitTexte(sLibBtnClavier);
        CBitOptionFaa clFaa = clGetFaaDesactive();
        if (v >= 641) cl.xFaa(clFaa);
        if (v >= 643) nBoutonSuppression = cl.xI32();
        if (v >= 644) {
            (void)cl.xI32();
            CTString sReserve;
            if (!clBuffer.bReadString(sReserve, CKVBuffer::EMTS_AUTOMATIQUE, 1252)) cl.xCoupe(1);
            (void)cl.xI32();
        }
        if (v >= 645) (void)cl.xI32();
        if (v >= 646) (void)cl.xI32();
        if (v <= 618) bVerifieOrthographe = 0;
        // What newer writers add is skipped; a part read past its size fails.
        if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nPosTaille), nTaille);

        // The whole part was read: the control takes it.
        SetTailleMaxSaisieDirect(nTailleMax);
        m_bMultiligne = bMultiligne;
        m_eTypeSaisie = eType;
        m_wTypeKL = wTypeKL;
        m_nCadrageH = nCadrageH;
        m_bVideSiZero = bVideSiZero;
        m_bEffacementAuto = bEffacementAuto;
        m_bChangeCouleurInactif = bChangeCouleur;
        m_bSaisieAssisteeConfig = bAssisteeConfig;
        if (v >= 610) _RAZSaisieAssistee();
        m_bMotDePasse = bMotDePasse;
        m_bDefilAutoV = bDefilAutoV;
        m_bDefilAutoH = bDefilAutoH;
        m_bAncienAscV = bAncienAscV;
        m_bAncienAscH = bAncienAscH;
        m_bFinSaisieAuto = bFinSaisieAuto;
        m_bSaisieObligatoire = bSaisieObligatoire;
        m_bNullSiVide = bNullSiVide;
        if (sBorneMin.nTaille() > 0)
            SetCAnyTexte(&m_clBorneMin, sBorneMin.pszGet());
        else
            m_clBorneMin = CAny();
        if (sBorneMax.nTaille() > 0)
            SetCAnyTexte(&m_clBorneMax, sBorneMax.pszGet());
        else
            m_clBorneMax = CAny();
        m_nEllipse = nEllipse;
        m_bOuvreSIP = bOuvreSIP;
        m_bGardeTab = bGardeTab;
        m_bMemoriseHistorique = bMemoriseHistorique;
        m_bVerifieOrthographe = bVerifieOrthographe;
        m_eCreeAscV = static_cast<ECreeAscenceur>(nCreeAscV);
        m_eCreeAscH = static_cast<ECreeAscenceur>(nCreeAscH);
        m_sTexteConseil.Transfert(sTexteConseil);
        if (nUnicode >= 0) {
            CAny clUnicode;
            SetCAnyBooleen(&clUnicode, nUnicode != 0);
            CChamp::xSet_PropUnicode(clUnicode, nullptr);
        }
        m_bBoutonCalendrier = bCalendrier;
        m_bTexteConseilAuto = bTexteConseilAuto;
        m_bBulleAideAuto = bBulleAideAuto;
        m_nOptionStockee1 = nOption1;
        m_bOptionStockee2 = bOption2;
        m_bSaisieAssisteeNomFichier = bNomFichier;
        m_sMasqueAffichage.Transfert(sMasqueAffichage);
        m_eBoutonValidationClavier = nBoutonValidation;
        m_sLibBtnClavierVirtuel.Transfert(sLibBtnClavier);
        SetFaaDesactive(clFaa);
        m_nBoutonSuppression = nBoutonSuppression;
        m_bEuro = bEuro != 0;
        if (m_pclEuroLu) {
            m_pclEuroLu->nRelease();
            m_pclEuroLu = nullptr;
        }
        if (m_bEuro) {
            _InitEuro();
            if (m_pclEuro) {
                m_pclEuro->CopieReglages(*clEuroLu.get());
            } else {
                // Nothing converts here, but the settings stay for the writer.
                m_pclEuroLu = clEuroLu.release();
            }
        } else {
            _TermEuro();
        }

        // The mask, built again from its value: an integer kind, or the
        // text (the real one when it follows), whose "$", "%" and "-" an
        // old numeric record without currency conversion wrote single.
        CAny clMasque;
        if (bMasqueEntier) {
            SetCAnyEntier(&clMasque, nMasque);
        } else {
            const CTString& sTexte = bMasqueReel ? sMasqueReel : sMasque;
            if (v < 615 && eType == TYPESAISIE_NUMERIQUE && !m_bEuro)
                SetCAnyTexte(&clMasque, sDoubleCaracteresMasque(sTexte.pszGet()).c_str());
            else
                SetCAnyTexte(&clMasque, sTexte.pszGet() ? sTexte.pszGet() : L"");
        }
        vFreeMasque();
        try {
            (void)bChangeMasqueSaisie(clMasque, nullptr, _bDateOuHeureOuDuree() ? sFormat.pszGet() : nullptr,
                                      v < 626 ? 3 : 1);
        } catch (const CXError&) {
            // A mask that cannot be built leaves none: the control reads on.
        }
        if (m_bEuro && m_pclEuro && m_pclMasque)
            m_pclEuro->UpdateDeviseMasque(m_pclMasque->vpclCastToMasqueNumerique(), dwGetCodePage());
    } catch (const CXError&) {
        // The reader is left where the container can go on: at the part's
        // announced end when that lies in the buffer, else at its end.
        if (nTaille != 0 && uint64_t(nPosTaille) + nTaille <= clBuffer.nGetSize())
            clBuffer.SeekNoResize(static_cast<long>(nPosTaille + nTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
        else
            clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw;
    }
}

// ---------------------------------------------------------------------------
// Writing

void CSaisie::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    CChamp::_vSerialize(clBuffer, clOptions);
    SerialiseSaisie(clBuffer);
}

void CSaisie::SerialiseSaisie(CKVBuffer& b) {
    const int32_t nDrapeaux = (m_bEffacementAuto ? 1 : 0) | (m_bChangeCouleurInactif ? 2 : 0) |
                              (m_bSaisieAssisteeConfig ? 4 : 0);
    b << VERSION_SAISIE_ECRITE << m_nTailleMax << int32_t{0} << m_bMultiligne << static_cast<int32_t>(m_eTypeSaisie)
      << m_wTypeKL;
    b << m_nCadrageH << m_bVideSiZero << nDrapeaux << m_bMotDePasse << m_bDefilAutoV << m_bDefilAutoH
      << int32_t{m_eCreeAscV != CREEASC_JAMAIS} << int32_t{m_eCreeAscH != CREEASC_JAMAIS} << m_bFinSaisieAuto
      << m_bSaisieObligatoire;
    // The mask value: an integer kind, or its text; a numeric mask that
    // older readers cannot read gives them its compatible text, the real
    // text following after the real-mask flag.
    const uint8_t nTypeMasque = m_clValeurMasque.nGetTypeCode();
    const bool bMasqueEntier = nTypeMasque >= 2 && nTypeMasque <= 15;
    const bool bMasqueReel =
        !bMasqueEntier && m_eTypeSaisie == TYPESAISIE_NUMERIQUE && m_pclMasque && m_pclMasque->bMasqueNonSupporteEnYQ9VI30();
    b << int32_t{bMasqueEntier};
    if (bMasqueEntier) {
        b << static_cast<int32_t>(nGetINTFromCAny(m_clValeurMasque));
    } else if (bMasqueReel) {
        CTString sCompatible;
        m_pclMasque->GetMasqueCompatibleYQ9VI30(&sCompatible);
        b << sCompatible;
    } else {
        b << sTexteDe(m_clValeurMasque);
    }
    if (_bDateOuHeureOuDuree()) b << CTString(pszGetFormatMemorise());
    b << int32_t{m_bEuro != 0};
    if (m_bEuro) {
        const CGestionEuro clDefaut(nullptr, nullptr);
        const CGestionEuro* pclEuro = m_pclEuro ? m_pclEuro : m_pclEuroLu;
        b << (pclEuro ? *pclEuro : clDefaut);
    }
    b << m_bNullSiVide;
    b << (_bBorneDefinie(m_clBorneMin) ? sTexteDe(m_clBorneMin) : CTString(L""));
    b << (_bBorneDefinie(m_clBorneMax) ? sTexteDe(m_clBorneMax) : CTString(L""));
    const size_t nPosTaille = b.nGetOffset();
    b << int32_t{0};
    b << m_nEllipse << m_bOuvreSIP << m_bGardeTab << int32_t{bMasqueReel};
    if (bMasqueReel) b << sTexteDe(m_clValeurMasque);
    b << m_bMemoriseHistorique << int32_t{0} << int32_t{0} << m_bVerifieOrthographe << static_cast<int32_t>(m_eCreeAscV)
      << static_cast<int32_t>(m_eCreeAscH);
    b << m_sTexteConseil << int32_t{bUnicode()} << int32_t{0} << int32_t{0} << int32_t{0};
    b << m_bBoutonCalendrier;
    // Two empty calendar blocks (a skipped word, then a size that covers
    // the size word alone), where a mode 0 reader looks for them.
    if (m_bBoutonCalendrier != 0)
        for (int i = 0; i < 2; ++i) b << int32_t{0} << int32_t{4};
    b << m_bTexteConseilAuto << m_bBulleAideAuto << m_nOptionStockee1 << m_bOptionStockee2
      << m_bSaisieAssisteeNomFichier << int32_t{0} << int32_t{0};
    b << m_sMasqueAffichage << int32_t{0} << m_eBoutonValidationClavier << m_sLibBtnClavierVirtuel;
    clGetFaaDesactive().SerializeAll(b);
    b << m_nBoutonSuppression << int32_t{0};
    b.SetString(L"");
    b << int32_t{0} << int32_t{1} << int32_t{0};
    const size_t nFin = b.nGetOffset();
    b.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    b << static_cast<int32_t>(nFin - nPosTaille);
    b.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}
