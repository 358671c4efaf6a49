// The push button's record (after the control base's) and the style
// properties it keeps with the control.
#include <algorithm>
#include <memory>

#include "base/errors/XError.h"
#include "base/gdi/StyleImage.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/controles/Bouton.h"
#include "gui/valeurs/ValeursOBJ.h"

void CBouton::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    CChamp::_vSerialize(clBuffer, clOptions);
    SerialiseBouton(clBuffer);
}

void CBouton::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CChamp::_vDeserialize(clBuffer, clOptions);
    xDeserialiseBouton(clBuffer);
}

void CBouton::SerialiseBouton(CKVBuffer& clBuffer) {
    clBuffer << static_cast<uint32_t>(VERSION_ECRITE);
    clBuffer << static_cast<int32_t>(m_eEtatEnfoncement) << static_cast<int32_t>(m_ePositionCheck) << m_nReserve;
    clBuffer << m_clCadre;
    clBuffer << CTString(pszGetLibelle());
    clBuffer << m_sNomImageFond << m_nNbEtatImageFond;
    clBuffer << m_sNomImage << m_nNbEtatImage;
    clBuffer << static_cast<int32_t>(m_eTypeBouton);
    const size_t nPosTaille = clBuffer.nGetOffset();
    clBuffer << int32_t{0};
    clBuffer << m_bOnOff;
    CStyleBouton* pclStyle = pclGetStyleBouton();
    const CLibelle* pclLibelle = pclStyle ? pclStyle->clGetCadreBouton().pclGetLibelleConst(BOUTON_NORMAL) : nullptr;
    clBuffer << static_cast<int32_t>(pclLibelle ? pclLibelle->dwGetModeEllipse() : 0);
    clBuffer << int32_t{0};                                      // 8: background vertical states
    clBuffer << int32_t{0};                                      // 9
    clBuffer << int32_t{0} << CTString(L"") << CTString(L"");  // 10
    clBuffer << int32_t{0};                                      // 11
    clBuffer << int32_t{0};                                      // 12
    const bool bAnim = m_pclParamAnim && m_pclParamAnim->bAvecAnim();
    clBuffer << int32_t{bAnim ? 1 : 0};
    if (bAnim) m_pclParamAnim->Serialise(clBuffer);
    clBuffer << static_cast<int32_t>(m_eAppleType) << static_cast<int32_t>(m_eAppleStyle);
    const size_t nFin = clBuffer.nGetOffset();
    clBuffer.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    clBuffer << static_cast<int32_t>(nFin - nPosTaille);
    clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

void CBouton::xDeserialiseBouton(CKVBuffer& clBuffer) {
    const size_t nDebut = clBuffer.nGetOffset();
    auto Lit = [&]() {
        int32_t n = 0;
        // A plain buffer with the word in it is read in place (no call).
        if (!clBuffer.bEstCode() && clBuffer.nGetRemaining() >= 4) {
            clBuffer.xGetValeur(n);
            return n;
        }
        if (!clBuffer.Get(&n, 4)) {
            const size_t nLu = clBuffer.nGetOffset() - nDebut;
            clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
            throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), 4u);
        }
        return n;
    };
    const uint32_t dwVersion = static_cast<uint32_t>(Lit());
    if (dwVersion < VERSION_MIN) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_VERSION_ANCIENNE, L"KVOBJ");
    }
    if (dwVersion > VERSION_MAX) {
        // Where a newer record ends is only known from its fields: the
        // reader stops at the buffer's end.
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_VERSION_RECENTE, L"KVOBJ");
    }
    auto NbEtat = [](int32_t n) { return n >= 1 && n <= NB_ETAT_IMAGE_MAX ? n : 1; };

    const int32_t nEtat = Lit();
    const int32_t nCheck = Lit();
    const int32_t nReserve = Lit();
    CCadre clCadre(CADRE_FOND, 1);
    clBuffer >> clCadre;
    CTString sLibelle;
    if (!bDeserialiseStrCurrentCP(clBuffer, sLibelle)) Lit();
    CTString sNomFond, sNom;
    clBuffer >> sNomFond;
    const int32_t nNbEtatFond = NbEtat(Lit());
    clBuffer >> sNom;
    const int32_t nNbEtat = NbEtat(Lit());
    int32_t nType = m_eTypeBouton;
    if (dwVersion >= 4) nType = Lit();
    size_t nPosTaille = 0;
    int32_t nTaille = 0;
    if (dwVersion >= 5) {
        nPosTaille = clBuffer.nGetOffset();
        nTaille = Lit();
    }
    int32_t bOnOff = m_bOnOff;
    if (dwVersion >= 6) bOnOff = Lit() ? 1 : 0;
    bool bEllipse = false;
    uint32_t dwEllipse = 0;
    if (dwVersion >= 7) {
        dwEllipse = static_cast<uint32_t>(Lit());
        bEllipse = true;
    }
    int32_t nNbEtatFondY = 0;
    if (dwVersion >= 8) nNbEtatFondY = Lit();
    if (dwVersion >= 9) Lit();
    if (dwVersion >= 10) {
        Lit();
        CTString s;
        clBuffer >> s;
        clBuffer >> s;
    }
    if (dwVersion >= 11) Lit();
    if (dwVersion >= 12) Lit();
    std::unique_ptr<CParamAnimBouton> pclParamAnim;
    if (dwVersion >= 13 && Lit() == 1) {
        pclParamAnim = std::make_unique<CParamAnimBouton>();
        pclParamAnim->xDeserialise(clBuffer);
    }
    int32_t nAppleType = m_eAppleType, nAppleStyle = m_eAppleStyle;
    if (dwVersion >= 14) {
        nAppleType = Lit();
        nAppleStyle = Lit();
    }
    // Skips what a newer writer added; 10011 when the size is shorter than
    // what was read or runs past the buffer. The button takes the values
    // only once the whole record was read.
    if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nPosTaille), static_cast<uint32_t>(nTaille));

    m_clCadre = clCadre;
    if (pclParamAnim) SetParamAnimBouton(pclParamAnim.release());
    m_eAppleType = static_cast<EBtnAppleSignInType>(nAppleType);
    m_eAppleStyle = static_cast<EBtnAppleSignInStyle>(nAppleStyle);

    m_eEtatEnfoncement = bBoutonEtatEstvalide(nEtat) ? static_cast<BOUTON_ETAT>(nEtat) : BOUTON_NORMAL;
    m_ePositionCheck = static_cast<BOUTON_POSITION>(nCheck);
    m_nReserve = nReserve;
    CChamp::SetLibelle(sLibelle.pszGet() ? sLibelle.pszGet() : L"");
    m_sNomImageFond = sNomFond;
    m_sNomImage = sNom;
    m_nNbEtatImageFond = nNbEtatFond;
    m_nNbEtatImage = nNbEtat;
    m_bOnOff = bOnOff;
    SetTypeBouton(nType);
    _AppliqueVarianteStyle({bEllipse ? 1 : 0, dwEllipse, m_nNbEtatImageFond, m_nNbEtatImage, nNbEtatFondY});
}

namespace {

// Whether the image style's horizontal count set to nX (its vertical one
// kept, or set to nY when given) would change it: it keeps each count
// between 1 and 65535 and starts again at its first image.
bool bChangeNbEtat(const CStyleImage* p, int nX, int nY = -1) {
    if (!p) return false;
    const auto Borne = [](int n) { return std::clamp(n, 1, 65535); };
    return p->nGetNbEtatX() != Borne(nX) || p->nGetNbEtatY() != (nY < 0 ? p->nGetNbEtatY() : Borne(nY)) ||
           p->nGetCurrentImage() != 0;
}

// Whether the record's settings would change the style.
bool bChangeStyle(const CStyleBouton& cl, const CStyleBouton::STVariante& st) {
    if (st.bEllipse)
        for (int e = 0; e < NB_BOUTON_ETAT; ++e)
            if (cl.clGetCadreBouton().pclGetLibelleConst(e)->dwGetModeEllipse() != st.dwEllipse) return true;
    const CStyleImage* pFond = cl.pclGetStyleImageFond();
    if (bChangeNbEtat(pFond, st.nNbEtatFond) || bChangeNbEtat(cl.pclGetStyleImage(), st.nNbEtat)) return true;
    return st.nNbEtatFondY > 1 && pFond && pFond->nGetNbEtatY() <= 1;
}

// The record's settings, in the order the record gives them.
void AppliqueVariante(CStyleBouton& cl, const CStyleBouton::STVariante& st) {
    if (st.bEllipse) cl.clGetCadreBouton().SetEllipse(st.dwEllipse);
    CStyleImage* pFond = cl.pclGetStyleImageFond();
    if (pFond) pFond->SetNbImageEtat(st.nNbEtatFond, pFond->nGetNbEtatY());
    if (CStyleImage* p = cl.pclGetStyleImage()) p->SetNbImageEtat(st.nNbEtat, p->nGetNbEtatY());
    if (st.nNbEtatFondY > 1 && pFond && pFond->nGetNbEtatY() <= 1) pFond->SetNbImageEtat(st.nNbEtatFond, st.nNbEtatFondY);
}

}  // namespace

void CBouton::_AppliqueVarianteStyle(const CStyleBouton::STVariante& st) {
    CStyleBouton* pclStyle = pclGetStyleBouton();
    if (!pclStyle || !bChangeStyle(*pclStyle, st)) return;
    if (!pclStyle->bEnPartage()) {
        AppliqueVariante(*pclGetStyleBoutonModif(), st);
        return;
    }
    // A style on offer stays as read: the button takes the variant that
    // buttons of the same settings share, made the first time.
    CStyleBouton* pclVariante = pclStyle->pclChercheVariante(st);
    if (pclVariante) {
        pclVariante->AddRef();
    } else {
        pclVariante = pclStyle->pclCreeVariante(st);
        AppliqueVariante(*pclVariante, st);
    }
    _PrendVarianteStyle(pclVariante);
}

void CBouton::_vSauvePropStyle(CKVBuffer& clBuffer) {
    clBuffer << m_sNomImageFond << m_nNbEtatImageFond << int32_t{0};
    CChamp::_vSauvePropStyle(clBuffer);
}

bool CBouton::_vbChagePropStyle(CKVBuffer& clBuffer, int bPourAgencement) {
    ArreteAnimation();
    // The record is read into a style of the button's own.
    pclGetStyleBoutonModif();
    CTString sNom;
    clBuffer >> sNom;
    if (!(bPourAgencement & 1)) {
        m_sNomImageFond = sNom;
        _ChargeImageFond();
    }
    uint32_t nNbEtat = 0;
    if (!clBuffer.Get(&nNbEtat, 4) || nNbEtat > NB_ETAT_IMAGE_MAX) return false;
    uint32_t nSecond = 0;
    if (!clBuffer.Get(&nSecond, 4) || nSecond > 500) return false;
    m_nNbEtatImageFond = static_cast<int32_t>(nNbEtat);
    if (!CChamp::_vbChagePropStyle(clBuffer, bPourAgencement)) return false;
    if (CStyleBouton* pclStyle = pclGetStyleBoutonModif())
        if (CStyleImage* p = pclStyle->pclGetStyleImageFond()) p->SetNbImageEtat(m_nNbEtatImageFond, 0);
    return true;
}
