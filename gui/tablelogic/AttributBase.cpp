#include "gui/tablelogic/AttributBase.h"

#include <cwchar>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/text/STOCAW.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/LecteurChamp.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/controles/ChampLibelle.h"
#include "gui/controles/Interrupteur.h"
#include "gui/controles/SuperChamp.h"
#include "gui/gate/ObjGate.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/Util_ObjEtPage.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

void AddRefChamp(CChamp* pcl) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->AddRef(); }
void ReleaseChamp(CChamp* pcl) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease(); }

// A record that announces more bytes than the buffer holds: refused before
// any seek, the reader left at the buffer's end.
[[noreturn]] void xTailleHorsBuffer(CKVBuffer& clBuffer, size_t nLu, uint32_t nTaille) {
    clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
    throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu > INT32_MAX ? INT32_MAX : nLu), nTaille);
}

bool bEstTexteVide(const CAny& cl) { return cl.nGetTypeCode() == ANYTYPE_VIDE || bCanyEstChaineVide(cl); }

}  // namespace

CAttributBase::CAttributBase(CChampTable* pclTable, const wchar_t* pszNom, int nType)
    : CColonneDeTable(pclTable, pszNom, nType) {}

CAttributBase::~CAttributBase() {
    m_clValeurPropriete = CAny();
    _SetChampAssocie(nullptr);
    m_clBlocNom.Set(nullptr);
}

// ---------------------------------------------------------------------------
// Binding

const wchar_t* CAttributBase::pszGetNomChampAssocie() const {
    if (const wchar_t* psz = m_clBlocNom.pszGetNom(); psz && *psz) return psz;
    return m_clNomStandard.pszGet();
}

void CAttributBase::_SetChampAssocie(CChamp* pclChamp) {
    if (pclChamp == m_pclChamp) return;
    if (pclChamp) AddRefChamp(pclChamp);
    CChamp* pclAvant = m_pclChamp;
    m_pclChamp = pclChamp;
    // The cached property belonged to the old control.
    m_clValeurPropriete = CAny();
    if (pclAvant) ReleaseChamp(pclAvant);
}

void CAttributBase::SetNomChampAssocieParRef(CChamp* pclChamp) {
    const wchar_t* psz = pclChamp ? pclChamp->pszGetName() : nullptr;
    m_clBlocNom.Set(psz);
    _SetChampAssocie(pclChamp);
}

void CAttributBase::vInitSurOnCreate() {
    CChampTable* pclTable = pclGetTable();
    const wchar_t* pszNom = pszGetNomChampAssocie();
    if (!pclTable || !*pszNom) return;
    if (!m_pclChamp)
        if (CChamp* pcl = pclTable->pclGetChampPourAttribut(pszNom)) _SetChampAssocie(pcl);
    CalculeNumeroRupture(pclTable);
}

void CAttributBase::__OperationsInitialisationInitSurOnCreateApresFils() { vInitSurOnCreate(); }

void CAttributBase::CalculeNumeroRupture(CChampTable* pclTable) {
    m_nFlagsAttribut = static_cast<uint8_t>(m_nFlagsAttribut & ~ATT_RECH_RUPTURE);
    m_nNumeroRupture = -1;
    const wchar_t* pszNom = pszGetNomChampAssocie();
    if (!pclTable || !*pszNom) return;
    CChamp* pclChamp = m_pclChamp;
    if (!pclChamp) pclChamp = dynamic_cast<CChamp*>(pclTable->pclGetChampFromNameDansRuptures(pszNom));
    if (!pclChamp) return;
    // The break whose header or footer holds the control, at any depth.
    for (int i = 0, n = pclTable->nGetNbRupture(); i < n; ++i) {
        CBlocRuptureZR* pclBloc = pclTable->pclGetRupture(i);
        if (!pclBloc) continue;
        for (CConteneurChamp* pclPartie : {static_cast<CConteneurChamp*>(&pclBloc->clGetHaut()),
                                           static_cast<CConteneurChamp*>(&pclBloc->clGetBas())})
            for (int j = 0, m = pclPartie->nGetNbChampTotal(); j < m; ++j)
                if (pclPartie->pclGetChampProfondeur(j) == pclChamp) {
                    m_nNumeroRupture = i;
                    m_nFlagsAttribut |= ATT_RECH_RUPTURE;
                    return;
                }
    }
}

// ---------------------------------------------------------------------------
// Types

uint16_t CAttributBase::wGetKLType() {
    if (!m_pclChamp) return ANYTYPE_KLPSTRW;
    switch (m_nPropriete) {
        case PROP_VALEUR:
            if (auto* pcl = dynamic_cast<CInterrupteur*>(m_pclChamp))
                return pcl->_bValeurEstChaineAvecRC() ? ANYTYPE_KLPSTRW : ANYTYPE_KLBOOL;
            if (auto* pcl = dynamic_cast<CSaisie*>(m_pclChamp)) return pcl->veGetklType();
            if (m_pclChamp->nGetIDObjet() == TYPE_COMBO) return ANYTYPE_KLI4;
            return ANYTYPE_KLPSTRW;
        case PROP_IMAGE_FOND:
        case PROP_AUCUNE:
            return ANYTYPE_KLPSTRW;
        default:
            return CObjGate::wGetTypeKLPropriete(m_nPropriete);
    }
}

uint16_t CAttributBase::vwGetTypePourPropriete() { return m_pclChamp ? m_pclChamp->vwGetTypePourPropriete() : 31; }

int CAttributBase::veGetModeImage() {
    // No image control in this build gives its mode: the column's.
    return CColonneDeTable::veGetModeImage();
}

bool CAttributBase::bVariableCompatibleSaisie(int nGenre, uint16_t wTypeCode) {
    if (nGenre != 1) return false;
    const unsigned n = static_cast<uint8_t>(wTypeCode);
    return n != 0 && ((n >= 1 && n <= 31) || n == 73 || n == 81 || n == 110 || n == 128 || n == 129 || n == 134);
}

// ---------------------------------------------------------------------------
// Values

void CAttributBase::_SetDefautColonne(CAny* pclValeur) {
    CAny cl;
    CColonneDeTable::vSetDefaultValue(&cl);
    if (cl.nGetTypeCode() == ANYTYPE_VIDE) {
        switch (nGetType()) {
            case TYPE_SAISIE:
                if (auto* pcl = dynamic_cast<CSaisie*>(pclGetChamp())) {
                    pcl->GetDefaultValue(&cl);
                    break;
                }
                SetCAnyTexte(&cl, L"");
                break;
            case TYPE_INTERRUPTEUR:
                SetCAnyBooleen(&cl, false);
                break;
            case TYPE_JAUGE:
            case TYPE_COMBO:
            case TYPE_RATING:
                SetCAnyEntier(&cl, 0);
                break;
            default:
                SetCAnyTexte(&cl, L"");
                break;
        }
    }
    *pclValeur = cl;
}

bool CAttributBase::_bGetValeurProprieteDansChampAssocie(CAny* pclValeur) {
    if (!m_pclChamp || !pclValeur) return false;
    if (m_clValeurPropriete.nGetTypeCode() == ANYTYPE_VIDE) {
        CAny cl;
        try {
            if (!m_pclChamp->bGetPropriete(m_nPropriete, &cl, nullptr)) return false;
        } catch (const CXError&) {
            return false;
        }
        m_clValeurPropriete = cl;
    }
    *pclValeur = m_clValeurPropriete;
    return true;
}

void CAttributBase::vSetDefaultValue(CAny* pclValeur) {
    if (!pclValeur) return;
    if (!m_pclChamp) return _SetDefautColonne(pclValeur);
    switch (m_nPropriete) {
        case PROP_COULEUR:
        case PROP_COULEUR_FOND:
            SetCAnyEntier(pclValeur, -3);
            return;
        case PROP_VISIBLE: {
            CAny cl;
            bool bOk = false;
            try {
                bOk = m_pclChamp->bGetPropriete(PROP_VISIBLE, &cl, nullptr);
            } catch (const CXError&) {
                bOk = false;
            }
            if (bOk)
                *pclValeur = cl;
            else
                _SetDefautColonne(pclValeur);
            return;
        }
        case PROP_AUCUNE:
        case PROP_VALEUR:
            // Kind 85 (rating) would give its initial value: no such control here.
            return _SetDefautColonne(pclValeur);
        default:
            if (!_bGetValeurProprieteDansChampAssocie(pclValeur)) _SetDefautColonne(pclValeur);
            return;
    }
}

void CAttributBase::AffecteValeur(CAny* pclCible, const CAny& clSource) {
    if (!pclCible) return;
    const uint16_t t = wGetKLType();
    auto Copie = [&] {
        if (pclCible != &clSource) *pclCible = clSource;
    };
    CChamp* pclChamp = m_pclChamp;
    if (!pclChamp || m_nPropriete == PROP_IMAGE || m_nPropriete == PROP_IMAGE_FOND) return Copie();
    const int nKind = pclChamp->nGetIDObjet();
    if (m_nPropriete == PROP_VALEUR) {
        if (dynamic_cast<CSuperChamp*>(pclChamp)) return Copie();
        if (nKind == TYPE_SAISIE) {
            CChampTable* pclTable = pclGetTable();
            if (pclTable && pclTable->vpclGetAttibutAssocieNomChamp(pszGetNomChampAssocie(), PROP_TYPE_SAISIE, nullptr))
                return Copie();
            if (vbEstNumerique() && bEstTexteVide(clSource)) return Copie();
            if (auto* pclSaisie = dynamic_cast<CSaisie*>(pclChamp)) {
                CAny cl;
                pclSaisie->ConvertionVersValeurInterne(clSource, &cl);
                *pclCible = cl;
                return;
            }
        }
        // Kind 8 (image): no image control in this build; the value is copied below.
        if (nKind == TYPE_INTERRUPTEUR) {
            if (auto* pcl = dynamic_cast<CInterrupteur*>(pclChamp)) {
                if (pcl->bGetTroisEtat()) return Copie();
                if (pcl->_bValeurEstChaineAvecRC() && bCanyEstChaineVide(clSource)) {
                    const CTString s = pcl->GetValeurDefautMultiDansChaine();
                    SetCAnyTexte(pclCible, s.pszGet() ? s.pszGet() : L"");
                    pclCible->__nCastTo(ANYTYPE_KLPSTRW, nullptr, 0);
                    return;
                }
            }
        }
    }
    Copie();
    if (nKind == TYPE_LIBELLE)
        if (auto* pcl = dynamic_cast<CChampLibelle*>(pclChamp); pcl && pcl->veGetTypeSaisie() == 1) return;
    if (t == 73 || t == 31) return;
    // Conversion into the property's type.
    const uint16_t wSource = clSource.nGetTypeCode();
    // A property whose type the module does not know (0) keeps the copy.
    if (t == wSource || t == ANYTYPE_VIDE) return;
    uint16_t wVers = t;
    STOCAW stOptions;
    const STOCAW* pstOptions = nullptr;
    if (t == 121 || t == 122) {
        wVers = ANYTYPE_KLDSTRW;
        stOptions.nCodePage = 1252;
        pstOptions = &stOptions;
    } else if (t == 126 || t == 127) {
        wVers = ANYTYPE_KLDSTRW;
        stOptions.nCodePage = 0;
        pstOptions = &stOptions;
    } else if (t == 130 || t == 131) {
        wVers = ANYTYPE_KLDSTRW;
    }
    int nRes = -1;
    try {
        nRes = pclCible->__nCastTo(wVers, pstOptions, 0);
    } catch (const CXError&) {
        nRes = -1;
    }
    if (nRes != 0) vSetDefaultValue(pclCible);
}

bool CAttributBase::vbGetValRubrique(CAny* pclValeur) {
    if (!CColonneDeTable::vbGetValRubrique(pclValeur)) return false;
    // Trailing spaces of edit and combo values go when the application asks
    // for it; that setting does not exist in this build.
    return true;
}

// ---------------------------------------------------------------------------
// The record

void CAttributBase::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    clBuffer << nVERSION_ATTRIBUT;
    if (clOptions.nMode != 1) {
        clBuffer << clGetNomStandard();
        clBuffer << qwGetID();
    }
    const size_t nPosTaille = clBuffer.nGetOffset();
    clBuffer << int32_t{0};
    clBuffer << static_cast<int32_t>(bGetLieeRubrique() ? 1 : 0);
    clBuffer << sGetLienNQ();
    CSTRStandard clNom;
    clNom.Set(pszGetNomChampAssocie());
    clBuffer << clNom;
    clBuffer << static_cast<int32_t>(m_nPropriete);
    const size_t nFin = clBuffer.nGetOffset();
    clBuffer.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    clBuffer << static_cast<int32_t>(nFin - nPosTaille);
    clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

void CAttributBase::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    const size_t nDebut = clBuffer.nGetOffset();
    CLecteurChamp cl(clBuffer, nDebut);
    const int32_t nVersion = cl.xLit<int32_t>();
    xCheckVersionLue(nVersion, nVERSION_ATTRIBUT_MIN, nVERSION_ATTRIBUT_MAX);
    CSTRStandard clNomObjet;
    uint64_t qwID = 0;
    const bool bIdentite = clOptions.nMode != 1;
    if (bIdentite) {
        if (clBuffer.nGetRemaining() == 0 ||
            !clBuffer.bReadString(clNomObjet, clBuffer.eGetModeDeserialTString(), 1252))
            cl.xCoupe(1);
        qwID = cl.xLit<uint64_t>();
    }
    const size_t nPosTaille = clBuffer.nGetOffset();
    const uint32_t nTaille = cl.xLit<uint32_t>();
    // The size is checked against the buffer before anything is read on (a
    // packed buffer is checked once unpacked, by the closing size check).
    if (nTaille != 0 && !clBuffer.bEstCode() && uint64_t(nPosTaille) + nTaille > clBuffer.nGetSize())
        xTailleHorsBuffer(clBuffer, clBuffer.nGetOffset() - nDebut, nTaille);
    const int32_t bLiee = cl.xLit<int32_t>();
    CTString sRubrique;
    cl.xLitTexte(sRubrique);
    CSTRStandard clNomChamp;
    if (clBuffer.nGetRemaining() == 0 || !clBuffer.bReadString(clNomChamp, clBuffer.eGetModeDeserialTString(), 1252))
        cl.xCoupe(1);
    const int32_t nPropriete = cl.xLit<int32_t>();
    // Fewer bytes read: the rest is skipped; more (a size below what the
    // fields took): 10011.
    if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nPosTaille), nTaille);
    // The whole record is sound: the attribute takes it.
    if (bIdentite) {
        SetName(clNomObjet.pszGetNom());
        SetQWID(qwID);
    }
    (void)bLiee;  // the displayed item decides the link
    SetRubriqueAffichage(sRubrique.pszGet());
    SetNomChampAssocie(clNomChamp.pszGetNom());
    m_nPropriete = nPropriete;
}
